/*
 * Gives each state test its own files, time and host, and reads back what the tested code did to
 * them. SetUp has to run first, since it sets the folder that the file helpers work in and
 * installs the backend whose calls SentMessages reads. A test then writes its files, starts the
 * player with InitPlayer, and checks the saved files or the sent messages.
 */
#include "tests/support/StateFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/HostMethods.h"
#include "tests/support/WritableFolder.h"

namespace fs = std::filesystem;

ScopedAssetsRoot::ScopedAssetsRoot(const std::string& folder)
    : previous_(tev::FileUtils::GetAssetsRoot()) {
  // The old root was already saved in the initializer list; nested scopes therefore restore
  // correctly, innermost first.
  tev::FileUtils::SetAssetsRoot(folder);
}

ScopedAssetsRoot::~ScopedAssetsRoot() {
  tev::FileUtils::SetAssetsRoot(previous_);
}

void StateTest::SetUp() {
  folder_ = UseFreshWritableFolder();
  // Noon UTC leaves a test twelve hours either way before the UTC day changes.
  SetNow(kNewYear2020 + 12 * 3600);
  DeclareHostMessageMethods(host_);
  tev::JavaCall::SetBackend(&host_);
  ConnectHostReports();
}

void StateTest::TearDown() {
  // The backend is a pointer to this fixture's own member, so it must be withdrawn before the
  // fixture is destroyed.
  tev::JavaCall::SetBackend(nullptr);
  tev::UseRealClock();
}

void StateTest::SetNow(int64_t seconds, int64_t micros) {
  tev::SetFixedClockMicroseconds(seconds * 1000000 + micros);
}

void StateTest::WriteFile(const std::string& name, const std::string& content) const {
  // The temporary stream closes at the end of this statement, so a read on the next line sees the
  // whole content. An existing file is replaced.
  std::ofstream(PathOf(name), std::ios::binary) << content;
}

std::string StateTest::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool StateTest::FileExists(const std::string& name) const {
  return fs::exists(PathOf(name));
}

std::vector<std::string> StateTest::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

MainManager* StateTest::InitPlayer() {
  MainManager* manager = MainManager::GetInstance();
  manager->Init();
  // Drops the calls and log lines of start-up itself, so a test sees only what it causes
  // afterwards.
  host_.ClearCalls();
  log_.Clear();
  return manager;
}

std::vector<std::string> StateTest::SentMessages() const {
  std::vector<std::string> messages;
  for (const auto& call : host_.CallsTo(HostProtocol::kSendNumbers.name)) {
    std::string line;
    for (const tev::JavaValue& arg : call.args) {
      // The numbers 7, 1 and 2 become "7 1 2"; a byte array of 40 shows only its length, as
      // "bytes:40".
      if (!line.empty()) line += ' ';
      if (const auto* number = std::get_if<int32_t>(&arg)) line += std::to_string(*number);
      if (const auto* text = std::get_if<std::string>(&arg)) line += *text;
      if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&arg)) {
        line += "bytes:" + std::to_string(bytes->size());
      }
    }
    messages.push_back(line);
  }
  return messages;
}
