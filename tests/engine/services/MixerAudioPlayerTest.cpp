/*
 * Plays generated WAV files through MixerAudioPlayer and checks the ids, volumes and loop states
 * it reports, not the sound itself. The fixture selects SDL's dummy driver and writes a long and a
 * short tone; the last test names a driver that does not exist, to see the player without a
 * device. The driver is chosen through the environment, so it has to be set before a player is
 * constructed. Several tests count captured log lines, so a repeated message fails them just as a
 * missing one does.
 */
#include "engine/audio/MixerAudioPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/engine/services/TempFolder.h"

namespace {

using tev::MixerAudioPlayer;

// Appends the low `bytes` bytes of `value`, lowest first, as WAV stores its numbers: 22050
// (0x5622) in 4 bytes becomes 22 56 00 00.
void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV of a quiet tone.
std::string MakeWav(double seconds) {
  const uint32_t rate = 22050;
  // The fraction is cut off: 0.05 s is 1102.5 samples and gives 1102.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::string wav = "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 8 + 16 of the format chunk
  // and 8 of the data header make 36, plus 2 bytes per sample. One second gives 36 + 44100 =
  // 44136.
  PutLE(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  PutLE(wav, 16, 4);
  PutLE(wav, 1, 2);  // PCM
  PutLE(wav, 1, 2);  // mono
  PutLE(wav, rate, 4);
  // Bytes per second, followed by bytes per sample frame: one channel of 2 bytes.
  PutLE(wav, rate * 2, 4);
  PutLE(wav, 2, 2);
  PutLE(wav, 16, 2);
  wav += "data";
  PutLE(wav, samples * 2, 4);
  // A square wave, 25 samples up and 25 down, so 22050 / 50 = 441 Hz. The cast to uint16_t keeps
  // the two's complement bits of -2000, of which PutLE writes the low 2 bytes.
  for (uint32_t i = 0; i < samples; ++i)
    PutLE(wav, (i % 50 < 25) ? 2000 : static_cast<uint16_t>(-2000), 2);
  return wav;
}

// Runs every case on SDL's dummy driver: it consumes sound in real time without hardware.
class MixerAudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = MakeTestFolder();
    loopPath_ = folder_ + "loop.wav";
    shortPath_ = folder_ + "short.wav";
    ASSERT_TRUE(tev::FileUtils::WriteText(loopPath_, MakeWav(1.0)));
    ASSERT_TRUE(tev::FileUtils::WriteText(shortPath_, MakeWav(0.05)));
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  std::string folder_, loopPath_, shortPath_;
};

TEST_F(MixerAudioPlayerTest, LoopingSoundKeepsItsIdVolumeAndStops) {
  MixerAudioPlayer player;
  ASSERT_TRUE(player.HasDevice());
  const int music = player.Play(loopPath_, true, 1.0f);
  const int effect = player.Play(loopPath_, true, 0.5f);
  ASSERT_GT(music, 0);
  ASSERT_GT(effect, 0);
  EXPECT_NE(music, effect);
  EXPECT_TRUE(player.IsLooping(music));
  EXPECT_EQ(player.GetVolume(effect), 0.5f);

  // A fade steps by fifteenths; the volume read back is the one set, not the mixer's 1/128.
  player.SetVolume(music, 1.0f - 1.0f / 15.0f);
  // 14/15 of 128 is 119.47, so a volume read back from whole mixer steps would be 119/128 = 0.9297
  // and fail this exact comparison.
  EXPECT_EQ(player.GetVolume(music), 1.0f - 1.0f / 15.0f);

  player.Stop(music);
  EXPECT_FALSE(player.IsLooping(music));
  EXPECT_EQ(player.GetVolume(music), 0.0f);
  EXPECT_TRUE(player.IsLooping(effect)) << "stopping one leaves the others";
  player.StopAll();
  EXPECT_FALSE(player.IsLooping(effect));
  EXPECT_FALSE(player.IsLooping(12345));
}

TEST_F(MixerAudioPlayerTest, OneShotSoundFinishesByItself) {
  MixerAudioPlayer player;
  const int id = player.Play(shortPath_, false, 1.0f);
  ASSERT_GT(id, 0);
  EXPECT_FALSE(player.IsLooping(id));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // A sound that has ended reads as volume 0, so the volume serves as the sign that it still
  // plays. The deadline keeps a sound that never ends from hanging the test.
  while (player.GetVolume(id) > 0.0f && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(player.GetVolume(id), 0.0f);
}

TEST_F(MixerAudioPlayerTest, MoreSoundsThanChannelsEachGetTheirOwnId) {
  MixerAudioPlayer player;
  player.Preload(loopPath_);
  std::set<int> ids;
  for (int i = 0; i < 40; ++i) ids.insert(player.Play(loopPath_, true, 1.0f));
  EXPECT_EQ(ids.size(), 40u);
  // A single failed Play would still leave 40 different values in the set, so -1 is ruled out
  // separately.
  EXPECT_EQ(ids.count(-1), 0u);
  for (int id : ids) EXPECT_TRUE(player.IsLooping(id));
}

TEST_F(MixerAudioPlayerTest, UnplayableFilesAnswerMinusOneAndLogOnce) {
  ASSERT_TRUE(tev::FileUtils::WriteText(folder_ + "noise.ogg", "not a sound at all"));
  MixerAudioPlayer player;
  for (const std::string& path : {folder_ + "missing.ogg", folder_ + "noise.ogg"}) {
    SCOPED_TRACE(path);
    tev::LogCapture log;
    EXPECT_EQ(player.Play(path, false, 1.0f), -1);
    EXPECT_EQ(player.Play(path, true, 1.0f), -1);
    // The capture is new for each path, so this one line stands for both plays: the second fails
    // without logging again.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

// The device opens behind the constructor, or once asked to; what is preloaded before or
// meanwhile is decoded then, and a play right after waits for the device instead of failing.
TEST_F(MixerAudioPlayerTest, PreloadsAskedBeforeTheDeviceIsOpenAreNotLost) {
  for (const bool openNow : {true, false}) {
    SCOPED_TRACE(openNow);
    tev::LogCapture log;
    MixerAudioPlayer player(openNow);
    player.Preload(folder_ + "missing.ogg");
    player.Preload(loopPath_);
    // In this round both preloads were asked while nothing had begun to open the device, so the
    // player has to keep them until now.
    if (!openNow) player.StartOpening();
    const int id = player.Play(loopPath_, true, 0.5f);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(player.IsLooping(id));
    // The missing one was tried once, by the preload, and its failure is remembered.
    EXPECT_EQ(player.Play(folder_ + "missing.ogg", false, 1.0f), -1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot read"), std::string::npos);
  }
}

// Does not use the fixture, whose SetUp would select the dummy driver. Each call must be harmless
// without a device, including those for id 1, which no Play has returned.
TEST(MixerAudioPlayerNoDevice, StaysSilentWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  tev::LogCapture log;
  {
    MixerAudioPlayer player;
    EXPECT_FALSE(player.HasDevice());
    player.Preload("audio/ogg/bgm/7.ogg");
    EXPECT_EQ(player.Play("audio/ogg/bgm/7.ogg", true, 1.0f), -1);
    player.SetVolume(1, 0.5f);
    player.Stop(1);
    player.StopAll();
    EXPECT_FALSE(player.IsLooping(1));
    EXPECT_EQ(player.GetVolume(1), 0.0f);
  }
  unsetenv("SDL_AUDIODRIVER");
  // Counted after the player is gone, so the single line covers its whole life, destructor
  // included.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("sound is off"), std::string::npos);
}

}  // namespace
