// A writer killed at any moment of a save must leave a whole record behind: the old one or
// the new one. A child process saves in a loop and is killed with SIGKILL at random times.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/render/SpriteFrameCache.h"
#include "state/FileManager.h"
#include "tests/support/StateFixture.h"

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

// Reports each finished save with one byte on `saved`.
[[noreturn]] void SaveForever(MainManager* manager, int saved) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
  ::fcntl(saved, F_SETFL, O_NONBLOCK);
  manager->InitUserInfoFromFile();
  for (;;) {
    SaveNext(manager);
    if (::write(saved, "s", 1) < 0) {
      // The parent only waits for the first save; a full pipe changes nothing.
    }
  }
}

TEST_F(CrashSaveTest, KilledWriterLeavesAWholeRecord) {
  MainManager* manager = InitPlayer();
  // Start-up decodes the sprite sheets on worker threads. Fork only once they are done: a
  // child forked while a worker holds a lock (the sanitizer's allocator's) never saves.
  tev::SpriteFrameCache::GetInstance().GetSpriteFrameByName("");
  SaveNext(manager);

  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int lastCount = manager->GetUser()->saveCount;
  for (int round = 0; round < 300; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(manager, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Once one save of this round is done, kill at a random point of the saves that follow.
    char saved = 0;
    ASSERT_EQ(::read(pipeEnds[0], &saved, 1), 1) << "round " << round;
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    const auto record = FileManager::GetInstance()->ReadUserFile();
    ASSERT_NE(record, nullptr) << "round " << round;
    ASSERT_GT(record->saveCount, lastCount) << "round " << round << ": a finished save was lost";
    ASSERT_EQ(record->starList.size(), StarsFor(record->saveCount)) << "round " << round;
    ASSERT_EQ(record->moveList.size(), record->starList.size()) << "round " << round;
    lastCount = record->saveCount;
  }
}

}  // namespace
