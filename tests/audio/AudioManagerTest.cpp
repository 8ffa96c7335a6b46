/*
 * Runs the audio manager against a recording player and checks what was started, stopped, looped
 * and preloaded, and how loud it was. The player is installed globally, so it goes in before the
 * manager is used and is taken out before it is destroyed. The recorder keeps stopped sounds in
 * its list, in the order of their start, which lets a test look at old music by index; its list of
 * playing sounds leaves them out. The fade tests add a running scene and a node to carry the fade,
 * and move time on by stepping the director.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/platform/AudioPlayer.h"

namespace {

// What the player is given for the short names once ogg is chosen: playBgm("7") becomes this path,
// and playEff("1") the one with eff/1.
const std::string kBgm7 = "audio/ogg/bgm/7.ogg";
const std::string kBgm8 = "audio/ogg/bgm/8.ogg";
const std::string kEff1 = "audio/ogg/eff/1.ogg";
const std::string kEff4 = "audio/ogg/eff/4.ogg";

// A manager after start-up (ogg format) over a silent recorder.
class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Comes first, because the cache load below preloads through the installed player.
    tev::SetAudioPlayer(&player_);
    manager_.OnCacheDataLoad();
  }
  void TearDown() override { tev::SetAudioPlayer(nullptr); }

  // Paths of the sounds not yet stopped. Comparing the whole list with one path shows both that
  // this sound plays and that nothing else does.
  std::vector<std::string> PlayingPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : player_.Playing()) paths.push_back(sound.path);
    return paths;
  }

  tev::RecordingAudioPlayer player_;
  AudioManager manager_;
};

// Builds its own player and manager, because the fixture has already run the cache load and so
// left the wav stage.
TEST(AudioManagerFormat, PathsUseWavUntilTheCacheLoadPicksOgg) {
  tev::RecordingAudioPlayer player;
  tev::SetAudioPlayer(&player);
  AudioManager manager;
  manager.playEff("1");
  manager.playBgm("7");
  EXPECT_EQ(player.Sounds()[0].path, "audio/wav/eff/1.wav");
  EXPECT_EQ(player.Sounds()[1].path, "audio/wav/bgm/7.wav");

  manager.OnCacheDataLoad();
  const std::vector<std::string> preloaded = {kBgm7,
                                              kEff1,
                                              "audio/ogg/eff/2.ogg",
                                              "audio/ogg/eff/3.ogg",
                                              kEff4,
                                              "audio/ogg/eff/5.ogg",
                                              "audio/ogg/eff/6.ogg"};
  // Compared whole, so order and number count too: music 7, then effects 1 to 6. Music 8 is not
  // preloaded, and the two wav sounds played earlier add nothing.
  EXPECT_EQ(player.Preloaded(), preloaded);
  tev::SetAudioPlayer(nullptr);
}

TEST_F(AudioManagerTest, MusicLoopsAtFullVolumeAndIsNotRestarted) {
  manager_.playBgm("7");
  manager_.playBgm("7");
  ASSERT_EQ(player_.CountPlays(kBgm7), 1);
  EXPECT_TRUE(player_.Sounds()[0].loop);
  EXPECT_EQ(player_.Sounds()[0].volume, 1.0f);

  manager_.playBgm("8");
  // The list holds 8 alone, so the switch has stopped 7 as well.
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});

  // Music that no longer plays is started again, even under the same name.
  manager_.stopBgm();
  EXPECT_TRUE(PlayingPaths().empty());
  manager_.playBgm("8");
  // The second start shows that the same name is skipped just while its music still plays.
  EXPECT_EQ(player_.CountPlays(kBgm8), 2);
}

TEST_F(AudioManagerTest, MusicSwitchedOffKeepsTheNameForLater) {
  manager_.SetBgm(false);
  manager_.playBgm("7");
  EXPECT_TRUE(player_.Sounds().empty());

  manager_.SetBgm(true);
  manager_.SetBgm(true);  // no change, no second start
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm7});
  EXPECT_EQ(player_.CountPlays(kBgm7), 1);

  manager_.SetBgm(false);
  EXPECT_TRUE(PlayingPaths().empty());
  // A name given while music is off replaces the kept one, so switching on starts 8 and not 7.
  manager_.playBgm("8");
  manager_.SetBgm(true);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
}

TEST_F(AudioManagerTest, HostSilenceStopsEverythingAndRestartsTheMusic) {
  manager_.playBgm("7");
  const int loopId = manager_.playEff("4", true);
  manager_.playEff("1");

  manager_.SetSoundFullAds(false);
  EXPECT_EQ(player_.StopAllCount(), 1);
  EXPECT_TRUE(PlayingPaths().empty());

  // Nothing plays while silent; the music asked for meanwhile starts afterwards.
  EXPECT_EQ(manager_.playEff("1"), -1);
  manager_.playBgm("8");
  manager_.SetSoundFullAds(false);  // no change
  EXPECT_EQ(player_.StopAllCount(), 1);
  // Still the three sounds from before the silence: neither the refused effect nor the held music
  // reached the player.
  EXPECT_EQ(player_.Sounds().size(), 3u);

  manager_.SetSoundFullAds(true);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
  EXPECT_EQ(player_.Sounds().back().volume, 1.0f);
  EXPECT_TRUE(player_.Sounds().back().loop);
  // The music comes back after the silence, but a looping effect does not; whoever wants it has to
  // play it again.
  EXPECT_FALSE(player_.IsLooping(loopId));
}

// The music switch and the host's silence are separate conditions, and music needs both to allow
// it: the end of the silence must not override the switch.
TEST_F(AudioManagerTest, SilenceEndingWithMusicOffPlaysNothing) {
  manager_.playBgm("7");
  manager_.SetBgm(false);
  manager_.SetSoundFullAds(false);
  manager_.SetSoundFullAds(true);
  EXPECT_TRUE(PlayingPaths().empty());
  EXPECT_EQ(player_.CountPlays(kBgm7), 1);
}

TEST_F(AudioManagerTest, EffectSwitchLeavesPlayingLoopsAlone) {
  const int id = manager_.playEff("4", true);
  // Ids of started effects are positive, which leaves -1 free. It has two meanings: playEff
  // returns it for a refused effect, and stopLoopEffect takes it as a request to stop the loops
  // still running.
  EXPECT_GT(id, 0);
  EXPECT_TRUE(player_.IsLooping(id));

  manager_.SetEff(false);
  EXPECT_EQ(manager_.playEff("1"), -1);
  EXPECT_EQ(player_.CountPlays(kEff1), 0);
  EXPECT_TRUE(player_.IsLooping(id));

  manager_.stopLoopEffect(-1);
  EXPECT_FALSE(player_.IsLooping(id));
}

TEST_F(AudioManagerTest, LoopEffectsAreStoppedOneByOneOrAllTogether) {
  const int loopA = manager_.playEff("4", true);
  const int loopB = manager_.playEff("5", true);
  const int once = manager_.playEff("1");
  // The recorder must know the id, as the result of Find is used unchecked; stopped sounds can
  // still be found.
  const auto stopped = [&](int id) { return player_.Find(id)->stopped; };

  manager_.stopLoopEffect(loopA);
  EXPECT_TRUE(stopped(loopA));
  EXPECT_FALSE(stopped(loopB));

  // An id that was never looping is only stopped.
  manager_.stopLoopEffect(once);
  EXPECT_TRUE(stopped(once));
  EXPECT_FALSE(stopped(loopB));

  manager_.stopLoopEffect(-1);
  EXPECT_TRUE(stopped(loopB));
}

TEST_F(AudioManagerTest, VolumeBelongsToTheCurrentMusic) {
  manager_.playEff("1");
  manager_.playBgm("7");
  manager_.setBgmVolume(0.25f);
  EXPECT_FLOAT_EQ(manager_.getBgmVolume(), 0.25f);
  // Sound 0 is the effect, started before the music: the music volume must not touch it.
  EXPECT_FLOAT_EQ(player_.Sounds()[0].volume, 1.0f);

  manager_.playBgm("8");
  // Back at full volume: the 0.25 set for music 7 is not carried over to the next one.
  EXPECT_FLOAT_EQ(manager_.getBgmVolume(), 1.0f);
}

// Fades run as actions on a node of the running scene, stepped frame by frame (1/60 s).
class AudioFadeTest : public AudioManagerTest {
 protected:
  void SetUp() override {
    AudioManagerTest::SetUp();
    // The director is shared between tests, so what an earlier one left is cleared first. The
    // player is already in place by then, which makes music 7 the recorder's sound 0.
    director_->Reset();
    scene_ = tev::Scene::Create();
    director_->RunWithScene(scene_);
    node_ = tev::Node::Create();
    scene_->AddChild(node_);
    manager_.playBgm("7");
  }
  void TearDown() override {
    // The scene goes, with any fade still on its node, before the player is taken away.
    director_->Reset();
    AudioManagerTest::TearDown();
  }
  const tev::RecordingAudioPlayer::Sound& Music7() const { return player_.Sounds()[0]; }

  tev::Director* director_ = tev::Director::GetInstance();
  tev::Scene* scene_ = nullptr;
  tev::Node* node_ = nullptr;
};

TEST_F(AudioFadeTest, HalfASecondIsFifteenStepsThenTheNewMusicAtFullVolume) {
  manager_.playBgm("8", true, 0.5f, node_);
  // Half a second is 30 frames, two for each step: the odd frame leaves the volume as it was and
  // the even one lowers it by 1/15. Step 1 reads 1.0 and then 14/15, step 14 reads 2/15 and then
  // 1/15.
  for (int step = 1; step <= 14; ++step) {
    director_->StepFrames(1);
    EXPECT_NEAR(Music7().volume, 1.0f - static_cast<float>(step - 1) / 15.0f, 1e-5f) << step;
    director_->StepFrames(1);
    EXPECT_NEAR(Music7().volume, 1.0f - static_cast<float>(step) / 15.0f, 1e-5f) << step;
  }
  director_->StepFrames(1);
  // At frame 29 the old music still plays at 1/15 and the new one has not started: the two do not
  // overlap.
  EXPECT_EQ(player_.CountPlays(kBgm8), 0);
  EXPECT_FALSE(Music7().stopped);

  director_->StepFrames(1);  // the fifteenth step, then the switch in the same frame
  EXPECT_NEAR(Music7().volume, 0.0f, 1e-5f);
  EXPECT_TRUE(Music7().stopped);
  ASSERT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
  EXPECT_EQ(player_.Sounds().back().volume, 1.0f);
  EXPECT_TRUE(player_.Sounds().back().loop);
}

TEST_F(AudioFadeTest, RemovingTheNodeEndsTheFadeAtTheVolumeReached) {
  manager_.playBgm("8", true, 0.5f, node_);
  director_->StepFrames(10);
  node_->RemoveFromParent();
  director_->StepFrames(60);
  // Ten frames make five steps, so 1 - 5/15 = 10/15 is left. The switch was part of the fade and
  // is lost with it, so 7 plays on.
  EXPECT_NEAR(Music7().volume, 10.0f / 15.0f, 1e-5f);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm7});
}

TEST_F(AudioFadeTest, SilenceDuringTheFadeHoldsTheNewMusicBack) {
  manager_.playBgm("8", true, 0.5f, node_);
  director_->StepFrames(10);
  manager_.SetSoundFullAds(false);
  // Takes the count to 40 frames, past the fade's end at 30, so the switch to 8 falls within the
  // silence.
  director_->StepFrames(30);
  EXPECT_TRUE(PlayingPaths().empty());
  EXPECT_EQ(player_.CountPlays(kBgm8), 0);

  manager_.SetSoundFullAds(true);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
}

TEST_F(AudioFadeTest, StopFadesOutAndKeepsTheName) {
  manager_.stopBgm(0.5f, node_);
  director_->StepFrames(29);
  EXPECT_FALSE(Music7().stopped);
  director_->StepFrames(1);
  EXPECT_TRUE(PlayingPaths().empty());

  // Off and then on, because switching on what is already on changes nothing. The restart proves
  // that the faded stop kept the name.
  manager_.SetBgm(false);
  manager_.SetBgm(true);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm7});
}

TEST_F(AudioFadeTest, WithoutANodeOrTimeTheSwitchIsImmediate) {
  manager_.playBgm("8", true, 0.5f, nullptr);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
  manager_.playBgm("7", true, 0.0f, node_);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm7});
  // No action is left on any node, so neither call took the fade's way.
  EXPECT_EQ(director_->GetActionManager()->GetNumberOfRunningActions(), 0);
}

TEST_F(AudioFadeTest, AFadeShorterThanOneStepSwitchesOnTheNextFrame) {
  // Steps are 1/30 s apart, so none fits into 0.02 s and the old music ends at full volume. Unlike
  // a time of zero, the switch still waits for the next frame.
  manager_.playBgm("8", true, 0.02f, node_);
  EXPECT_EQ(player_.CountPlays(kBgm8), 0);
  director_->StepFrames(1);
  EXPECT_EQ(Music7().volume, 1.0f);
  EXPECT_EQ(PlayingPaths(), std::vector<std::string>{kBgm8});
}

}  // namespace
