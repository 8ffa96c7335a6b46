// A writer killed at any moment of a save must leave a whole record behind: the old one or
// the new one. A child process saves in a loop and is killed with SIGKILL at random times.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "StateFixture.h"
#include "state/FileManager.h"

namespace {

using CrashSaveTest = StateTest;

// The star list's length follows the save count, so a record mixing two saves shows.
size_t StarsFor(int saveCount) {
  return static_cast<size_t>(saveCount % 997) + 1;
}

void SaveNext(MainManager* manager) {
  UserInfo* user = manager->GetUser();
  user->starList.assign(StarsFor(user->saveCount + 1), 3);
  user->moveList.assign(StarsFor(user->saveCount + 1), 12345);
  manager->WriteUserInfo(false, false);
}

[[noreturn]] void SaveForever(MainManager* manager) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
  manager->InitUserInfoFromFile();
  for (;;) SaveNext(manager);
}

TEST_F(CrashSaveTest, KilledWriterLeavesAWholeRecord) {
  MainManager* manager = InitPlayer();
  SaveNext(manager);

  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int lastCount = 1;
  int advanced = 0;
  for (int round = 0; round < 300; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(manager);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    const auto record = FileManager::GetInstance()->ReadUserFile();
    ASSERT_NE(record, nullptr) << "round " << round;
    ASSERT_GE(record->saveCount, lastCount) << "round " << round;
    ASSERT_EQ(record->starList.size(), StarsFor(record->saveCount)) << "round " << round;
    ASSERT_EQ(record->moveList.size(), record->starList.size()) << "round " << round;
    if (record->saveCount > lastCount) ++advanced;
    lastCount = record->saveCount;
  }
  EXPECT_GT(advanced, 100);  // most kills landed while saves were going on
}

}  // namespace
