/*
 * Checks the audio player that keeps a record of calls, then the global slot that hands out the
 * current player. Play returns an id, and the tests use it to ask about looping and volume, or to
 * look up the stored record.
 */
#include "engine/platform/AudioPlayer.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(RecordingAudioPlayer, RecordsPlaysLoopsVolumesAndStops) {
  RecordingAudioPlayer player;
  const int music = player.Play("audio/7.ogg", true, 0.5f);
  const int click = player.Play("audio/1.ogg", false, 2.0f);  // clamped
  EXPECT_GT(music, 0);
  EXPECT_NE(music, click);
  EXPECT_TRUE(player.IsLooping(music));
  EXPECT_FALSE(player.IsLooping(click));
  EXPECT_FLOAT_EQ(player.GetVolume(click), 1.0f);

  player.SetVolume(music, 0.25f);
  EXPECT_FLOAT_EQ(player.GetVolume(music), 0.25f);
  player.Stop(music);
  EXPECT_FALSE(player.IsLooping(music));  // a stopped id answers like an unknown one
  EXPECT_FLOAT_EQ(player.GetVolume(music), 0.0f);
  player.SetVolume(music, 1.0f);  // ignored
  // The record outlives the stop and keeps its last volume, which shows that the call above
  // changed nothing.
  EXPECT_FLOAT_EQ(player.Find(music)->volume, 0.25f);

  ASSERT_EQ(player.Playing().size(), 1u);
  EXPECT_EQ(player.Playing()[0].path, "audio/1.ogg");
  player.StopAll();
  EXPECT_TRUE(player.Playing().empty());
  EXPECT_EQ(player.StopAllCount(), 1);
  // Counts plays that were started, so the click still counts after being stopped.
  EXPECT_EQ(player.CountPlays("audio/1.ogg"), 1);
  EXPECT_FALSE(player.IsLooping(999));
}

TEST(RecordingAudioPlayer, ClearForgetsButIdsStayUnique) {
  RecordingAudioPlayer player;
  player.Preload("audio/2.ogg");
  const int first = player.Play("audio/2.ogg", false, 1.0f);
  player.Clear();
  EXPECT_TRUE(player.Sounds().empty());
  EXPECT_TRUE(player.Preloaded().empty());
  EXPECT_EQ(player.Find(first), nullptr);
  const int second = player.Play("audio/2.ogg", true, 1.0f);
  // Ids keep rising across Clear, so an old id cannot point at a newer sound.
  EXPECT_GT(second, first);
  EXPECT_TRUE(player.IsLooping(second));
}

TEST(AudioPlayerSlot, FallsBackToASilentRecorder) {
  AudioPlayer* fallback = GetAudioPlayer();
  ASSERT_NE(fallback, nullptr);
  RecordingAudioPlayer mine;
  SetAudioPlayer(&mine);
  EXPECT_EQ(GetAudioPlayer(), &mine);
  // Puts the fallback back before `mine`, a local object, goes out of scope.
  SetAudioPlayer(nullptr);
  EXPECT_EQ(GetAudioPlayer(), fallback);
}

}  // namespace
}  // namespace tev
