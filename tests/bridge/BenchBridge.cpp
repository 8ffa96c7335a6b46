// The bridge's hot paths: a host message through the length check, the bridge and a screen's
// worth of listeners (the game scene gets one `e` a second in a match), and the host call log's
// line for the largest message the game sends, the cloud save of a player with every stage.
#include <benchmark/benchmark.h>

#include <vector>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "host/HostCallLog.h"

namespace {

void BM_ReceiveInterMsg(benchmark::State& state) {
  NetworkManager* network = NetworkManager::GetInstance();
  std::vector<tev::RefPtr<tev::Node>> keys;
  int heard = 0;
  for (int i = 0; i < state.range(0); ++i) {
    keys.emplace_back(tev::Node::Create());
    network->PushRefreshCallback(keys.back().Get(), [&heard](const HostProtocol::HostMessage& m) {
      heard += *m.Get<HostProtocol::kOpponentBoxes>();
    });
  }
  const signed char message[] = {'e', 0, 0, 0, 3};
  for (auto _ : state) network->ReceiveInterMsg(message, sizeof message);
  benchmark::DoNotOptimize(heard);
  for (const auto& key : keys) network->PopRefreshCallback(key.Get());
  state.SetLabel(std::to_string(state.range(0)) + " listeners");
}
BENCHMARK(BM_ReceiveInterMsg)->Arg(1)->Arg(8);

void BM_HostCallLine(benchmark::State& state) {
  std::string save = R"({"saveCount":12,"gold":100,"starList":[)";
  for (int stage = 0; stage < 1000; ++stage) save += "3,";
  save += R"(3],"moveList":[)";
  for (int stage = 0; stage < 1000; ++stage) save += std::to_string(40 + stage) + ",";
  save += "1]}";
  const std::vector<tev::JavaValue> args{int32_t{HostProtocol::kGooglePlaySave}, save};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tev::host::HostCallLine(HostProtocol::kSendText.cls,
                                                     HostProtocol::kSendText.name,
                                                     HostProtocol::kSendText.signature, args));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * save.size()));
}
BENCHMARK(BM_HostCallLine);

}  // namespace

BENCHMARK_MAIN();
