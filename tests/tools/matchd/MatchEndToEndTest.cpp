// Two desktop programs race each other through the match service, all real processes on
// loopback: they match, one plays the map's solution and wins, both ask for a rematch, a new
// map starts on both, and the loser closes its program, which tells the winner it won. The
// same race runs through one service, and through two instances sharing one Redis with one
// program connected to each.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/HostProtocol.h"
#include "engine/platform/FileUtils.h"
#include "state/FileManager.h"
#include "tests/support/MatchTestClient.h"
#include "tests/tools/matchd/ChildProcess.h"
#include "tests/tools/matchd/RedisServer.h"

namespace {

namespace fs = std::filesystem;
namespace hp = HostProtocol;
using std::chrono::seconds;

const std::string kBin = std::string(TEVALON_BINARY_DIR) + "/bin/";
// The rematch button of the result popup in a match, in design units.
constexpr const char* kRematchTap = "tap 592 451";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The code and first number of every numbered message in a host log.
std::vector<std::pair<int, int>> CodesOfHostLog(const fs::path& path) {
  std::vector<std::pair<int, int>> codes;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    rapidjson::Document call;
    call.Parse(line.c_str());
    if (call.HasParseError() || !call.IsObject() || !call.HasMember("signature") ||
        std::string(call["signature"].GetString()) != "(IIII)V") {
      continue;
    }
    const auto& args = call["args"];
    codes.emplace_back(args[0].GetInt(), args[1].GetInt());
  }
  return codes;
}

int CountCode(const std::vector<std::pair<int, int>>& codes, int code) {
  return int(std::count_if(codes.begin(), codes.end(),
                           [code](const auto& entry) { return entry.first == code; }));
}

// The first number sent with each message of this code.
std::vector<int> ArgsOfCode(const std::vector<std::pair<int, int>>& codes, int code) {
  std::vector<int> args;
  for (const auto& entry : codes) {
    if (entry.first == code) args.push_back(entry.second);
  }
  return args;
}

// What the result popup of a scene dump shows: the outcome image drawn on each side, the
// names and the reward, read from the visible nodes under the popup.
struct ResultShown {
  bool found = false;
  std::string leftOutcome, rightOutcome;  // "win", "lose" or "draw"
  std::vector<std::string> texts;         // labels, in drawing order
};

void Walk(const rapidjson::Value& node, bool inPopup, ResultShown* shown) {
  if (!node["visible"].GetBool()) return;
  inPopup = inPopup || std::string(node["kind"].GetString()) == "GameResultPopup";
  shown->found = shown->found || inPopup;
  if (inPopup && node.HasMember("frame")) {
    const std::string frame = node["frame"].GetString();
    const float x = node["position"][0].GetFloat();
    for (const char* outcome : {"win", "lose", "draw"}) {
      if (frame.find(std::string("result_multi_") + outcome + ".webp") == std::string::npos) {
        continue;
      }
      (x < 360 ? shown->leftOutcome : shown->rightOutcome) = outcome;
    }
  }
  if (inPopup && node.HasMember("text")) shown->texts.push_back(node["text"].GetString());
  for (const auto& child : node["children"].GetArray()) Walk(child, inPopup, shown);
}

ResultShown ReadResult(const fs::path& dump) {
  rapidjson::Document tree;
  tree.Parse(ReadFile(dump).c_str());
  ResultShown shown;
  if (!tree.HasParseError() && tree.IsObject()) Walk(tree, false, &shown);
  return shown;
}

bool Shows(const ResultShown& shown, const std::string& text) {
  return std::find(shown.texts.begin(), shown.texts.end(), text) != shown.texts.end();
}

int GoldOf(const fs::path& writable) {
  rapidjson::Document user;
  user.Parse(ReadFile(writable / "userInfo.json").c_str());
  return !user.HasParseError() && user.IsObject() && user.HasMember("gold") ? user["gold"].GetInt()
                                                                            : -1;
}

class MatchEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/tevalon-match-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root_ = folder;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  fs::path Path(const std::string& name) const { return root_ / name; }

  std::unique_ptr<ChildProcess> StartPlayer(const std::string& who, const std::string& flag,
                                            const std::string& script, uint16_t port) {
    fs::create_directories(Path(who));
    std::ofstream(Path(who + ".script")) << script;
    std::string error;
    auto player = ChildProcess::Start(
        {kBin + "tevalon", "--headless", "--assets", std::string(TEVALON_BINARY_DIR) + "/assets",
         "--writable", Path(who).string(), "--seed", "7", "--match-server",
         "127.0.0.1:" + std::to_string(port), "--name", who, "--flag", flag, "--host-log",
         Path(who + ".hostlog").string(), "--script", Path(who + ".script").string()},
        Path(who + ".out").string(), Path(who + ".err").string(), &error);
    EXPECT_NE(player, nullptr) << error;
    return player;
  }

  // The service on a port the system picks, its output in `name`.out and `name`.err; the
  // port is 0 when it named none. `extra`: more flags.
  std::unique_ptr<ChildProcess> StartService(const std::string& name, uint16_t* port,
                                             std::vector<std::string> extra = {}) {
    std::string error;
    extra.insert(extra.begin(), {kBin + "tevalon-matchd", "--port", "0"});
    auto service = ChildProcess::Start(extra, Path(name + ".out").string(),
                                       Path(name + ".err").string(), &error);
    EXPECT_NE(service, nullptr) << error;
    const auto listening = WaitForLine(Path(name + ".out").string(), "listening on", seconds(10));
    *port = listening
                ? static_cast<uint16_t>(std::stoi(listening->substr(listening->rfind(':') + 1)))
                : 0;
    return service;
  }

  void RaceRematchAndLeave(bool cluster);

  fs::path root_;
};

// Through one service, or two instances sharing a Redis (Alice's and Bob's).
void MatchEndToEndTest::RaceRematchAndLeave(bool cluster) {
  uint16_t port = 0, bobPort = 0;
  std::unique_ptr<ChildProcess> service, bobService;
  if (cluster) {
    const std::vector<std::string> redis = {"--redis", SharedRedis().Address(), "--instance"};
    std::vector<std::string> flags = redis;
    flags.push_back("alices");
    service = StartService("matchd", &port, flags);
    flags.back() = "bobs";
    bobService = StartService("bobs", &bobPort, flags);
    for (const char* log : {"matchd.err", "bobs.err"}) {
      ASSERT_TRUE(WaitForLine(Path(log).string(), "sharing the queue", seconds(10))) << log;
    }
  } else {
    service = StartService("matchd", &port);
    bobPort = port;
  }
  ASSERT_NE(port, 0) << "the service named no port";
  ASSERT_NE(bobPort, 0) << "Bob's service named no port";

  // Alice asks first, so she chooses both maps. Once Bob's count shows that his game runs (a
  // count that comes before it is lost), she solves the first map and asks for a rematch.
  const std::string alice =
      "wait 120\n"
      "match\n"
      "await paired 30\n"
      "await start 30\n"
      "wait 150\n"
      "await count 30\n"
      "solve 20\n"
      "wait 240\n"
      "dump " +
      Path("Alice/result1.json").string() + "\n" + kRematchTap +
      "\n"
      "await start 30\n"
      "wait 150\n"
      "await left 30\n"
      "wait 240\n"
      "dump " +
      Path("Alice/result2.json").string() + "\n";
  // Bob loses, answers the rematch request, plays three seconds of the new map (by then
  // Alice's game runs it too) and closes.
  const std::string bob =
      "wait 120\n"
      "match\n"
      "await start 30\n"
      "wait 150\n"
      "await rematch 60\n"
      "wait 240\n"
      "dump " +
      Path("Bob/result1.json").string() + "\n" + kRematchTap +
      "\n"
      "await start 30\n"
      "pace 180\n";
  const auto aliceProgram = StartPlayer("Alice", "kr", alice, port);
  ASSERT_TRUE(WaitForLine(Path("matchd.err").string(), "waits for an opponent", seconds(30)))
      << "Alice never asked for a match";
  const auto bobProgram = StartPlayer("Bob", "jp", bob, bobPort);
  EXPECT_EQ(bobProgram->Wait(seconds(90)), 0) << ReadFile(Path("Bob.err"));
  EXPECT_EQ(aliceProgram->Wait(seconds(60)), 0) << ReadFile(Path("Alice.err"));

  // Host logs: Alice chose both maps; each side reported counts and asked for the rematch
  // once; each sent its start once, Bob when his request completed the pair, Alice when it
  // reached her.
  const auto aliceCodes = CodesOfHostLog(Path("Alice.hostlog"));
  const auto bobCodes = CodesOfHostLog(Path("Bob.hostlog"));
  const std::vector<int> maps = ArgsOfCode(aliceCodes, hp::kMultiplayMapIndex);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(CountCode(bobCodes, hp::kMultiplayMapIndex), 0);
  EXPECT_GT(CountCode(aliceCodes, hp::kGameRemainBlock), 0);
  EXPECT_GT(CountCode(bobCodes, hp::kGameRemainBlock), 0);
  EXPECT_EQ(CountCode(aliceCodes, hp::kGameRematch), 1);
  EXPECT_EQ(CountCode(bobCodes, hp::kGameRematch), 1);
  EXPECT_EQ(CountCode(aliceCodes, hp::kGameStartRematch), 1);
  EXPECT_EQ(CountCode(bobCodes, hp::kGameStartRematch), 1);

  const ResultShown aliceFirst = ReadResult(Path("Alice") / "result1.json");
  ASSERT_TRUE(aliceFirst.found);
  EXPECT_EQ(aliceFirst.leftOutcome, "win");
  EXPECT_EQ(aliceFirst.rightOutcome, "lose");
  EXPECT_TRUE(Shows(aliceFirst, "Alice") && Shows(aliceFirst, "Bob"));
  EXPECT_TRUE(Shows(aliceFirst, "10")) << "the winner's reward";
  const ResultShown bobFirst = ReadResult(Path("Bob") / "result1.json");
  ASSERT_TRUE(bobFirst.found);
  EXPECT_EQ(bobFirst.leftOutcome, "lose");
  EXPECT_EQ(bobFirst.rightOutcome, "win");
  EXPECT_TRUE(Shows(bobFirst, "0"));
  const ResultShown aliceSecond = ReadResult(Path("Alice") / "result2.json");
  ASSERT_TRUE(aliceSecond.found) << "Bob's leaving ends Alice's rematch";
  EXPECT_EQ(aliceSecond.leftOutcome, "win");

  // Two wins of 10 gold; Bob won nothing. Alice's first map keeps her race as its ghost, the
  // match Bob left keeps none.
  EXPECT_EQ(GoldOf(Path("Alice")) - GoldOf(Path("Bob")), 20);
  // Read as the game reads it, from Alice's folder.
  tev::FileUtils::SetWritablePath(Path("Alice").string() + "/");
  const std::vector<int> samples = FileManager::GetInstance()->ReadGhostFile(maps[0]);
  ASSERT_FALSE(samples.empty()) << "no ghost of map " << maps[0];
  EXPECT_EQ(samples.back(), *std::max_element(samples.begin(), samples.end()))
      << "a won race ends with every box on a goal";
  if (maps[1] != maps[0]) {
    EXPECT_TRUE(FileManager::GetInstance()->ReadGhostFile(maps[1]).empty()) << maps[1];
  }

  // The match ran on Alice's service; Bob's, in a cluster, stood in for him there.
  const std::string serviceLog = ReadFile(Path("matchd.err"));
  EXPECT_NE(serviceLog.find(cluster ? ": peers 1 and 2147483648" : ": peers 1 and 2"),
            std::string::npos)
      << serviceLog;
  EXPECT_EQ(serviceLog.find("dropped"), std::string::npos) << serviceLog;
  if (cluster) EXPECT_EQ(ReadFile(Path("bobs.err")).find("dropped"), std::string::npos);
}

TEST_F(MatchEndToEndTest, TwoProgramsMatchRaceRematchAndOneLeaves) {
  RaceRematchAndLeave(false);
}

TEST_F(MatchEndToEndTest, TwoProgramsOnTwoInstancesMatchRaceRematchAndOneLeaves) {
  RaceRematchAndLeave(true);
}

// A headless program stopped by a signal says goodbye on its way out: its opponent hears at
// once, not after the connection's time-out of 5 to 10 seconds.
TEST_F(MatchEndToEndTest, AProgramStoppedBySignalTellsItsOpponentAtOnce) {
  for (const int signal : {SIGTERM, SIGINT}) {
    // Files of their own for each service: a file the last one wrote may still hold its lines
    // when the next is started (an emulator's spawn returns before the child opens its files).
    const std::string serviceFiles = "stop" + std::to_string(signal);
    uint16_t port = 0;
    const auto service = StartService(serviceFiles, &port);
    ASSERT_NE(port, 0) << "the service named no port";
    auto program =
        StartPlayer("Stopped", "kr", "wait 60\nmatch\nawait start 60\npace 36000\n", port);
    ASSERT_TRUE(
        WaitForLine(Path(serviceFiles + ".err").string(), "waits for an opponent", seconds(30)));
    MatchTestClient opponent(port);
    const auto pump = [&](const std::function<bool()>& done, std::chrono::milliseconds limit) {
      const auto deadline = std::chrono::steady_clock::now() + limit;
      while (std::chrono::steady_clock::now() < deadline) {
        opponent.Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return false;
    };
    ASSERT_TRUE(pump([&] { return opponent.IsConnected(); }, seconds(5)));
    opponent.Send(tev::match::MakeTextMessage(tev::match::MatchKind::Join, "jp", "Ken"));
    ASSERT_TRUE(pump([&] { return !opponent.Received(tev::match::MatchKind::Start).empty(); },
                     seconds(30)));
    kill(program->Pid(), signal);
    EXPECT_TRUE(
        pump([&] { return !opponent.Received(tev::match::MatchKind::OpponentLeft).empty(); },
             std::chrono::milliseconds(2500)))
        << "signal " << signal << ": the opponent waited for the time-out";
    EXPECT_EQ(program->Wait(seconds(10)), 0) << ReadFile(Path("Stopped.err"));
    fs::remove_all(Path("Stopped"));
  }
}

}  // namespace
