// Sound names to paths, the switches and the music fade-out.
#include "audio/AudioManager.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Node.h"
#include "engine/platform/AudioPlayer.h"

namespace {

constexpr const char* kFormatNames[] = {"mp3", "ogg", "wav"};
constexpr int kFormatOgg = 1;

// Sounds that must play without a loading delay: the first screen's music, the button click,
// the board's sounds and the result sound.
constexpr const char* kPreloadedBgm = "7";
constexpr const char* kPreloadedEffs[] = {"1", "2", "3", "4", "5", "6"};

// A fade lowers the volume once every 1/30 s. Far longer fades than any screen asks for are
// cut short, so the step count always fits.
constexpr float kFadeStepTime = 1.0f / 30.0f;
constexpr float kFadeStepsPerSecond = 30.0f;
constexpr float kMaxFadeSteps = 1.0e6f;

tev::AudioPlayer& Player() {
  return *tev::GetAudioPlayer();
}

}  // namespace

void AudioManager::OnCacheDataLoad() {
  soundFormat = kFormatOgg;
  Player().Preload(BgmPath(kPreloadedBgm));
  for (const char* name : kPreloadedEffs) Player().Preload(EffPath(name));
}

void AudioManager::SetBgm(bool on) {
  if (on == isBgmOn) return;
  isBgmOn = on;
  if (!RestartBgm()) Player().Stop(bgmAudioId);
}

void AudioManager::SetEff(bool on) {
  isEffOn = on;
}

void AudioManager::SetSoundFullAds(bool allowed) {
  if (allowed == soundFullAds) return;
  soundFullAds = allowed;
  if (!RestartBgm()) Player().StopAll();
}

void AudioManager::playBgm(const char* name, bool /*flag*/, float fadeTime, tev::Node* node) {
  if (Player().IsLooping(bgmAudioId) && bgmName == name) return;
  bgmName = name;
  if (!CanPlayBgm()) return;

  const std::string path = BgmPath(bgmName);
  if (fadeTime != 0.0f && node != nullptr) {
    // Silence or the music switch may have come during the fade (an ad opening with the
    // result popup); the name is kept and starts when music is allowed again.
    RunFadeOut(*node, fadeTime, [this, path] {
      Player().Stop(bgmAudioId);
      if (CanPlayBgm()) StartBgm(path);
    });
  } else {
    stopBgm();
    StartBgm(path);
  }
}

void AudioManager::stopBgm(float fadeTime, tev::Node* node) {
  if (fadeTime != 0.0f && node != nullptr) {
    RunFadeOut(*node, fadeTime, [this] { stopBgm(); });
  } else {
    Player().Stop(bgmAudioId);
  }
}

int AudioManager::playEff(const char* name, bool loop) {
  if (!isEffOn || !soundFullAds) return -1;
  const int id = Player().Play(EffPath(name), loop, 1.0f);
  if (loop) loopEffectIds.push_back(id);
  return id;
}

void AudioManager::stopLoopEffect(int id) {
  if (id == -1) {
    for (int loopId : loopEffectIds) Player().Stop(loopId);
    loopEffectIds.clear();
    return;
  }
  Player().Stop(id);
  loopEffectIds.erase(std::remove(loopEffectIds.begin(), loopEffectIds.end(), id),
                      loopEffectIds.end());
}

float AudioManager::getBgmVolume() const {
  return Player().GetVolume(bgmAudioId);
}

void AudioManager::setBgmVolume(float volume) {
  Player().SetVolume(bgmAudioId, volume);
}

std::string AudioManager::BgmPath(const std::string& name) const {
  const std::string ext = kFormatNames[soundFormat];
  return "audio/" + ext + "/bgm/" + name + "." + ext;
}

std::string AudioManager::EffPath(const std::string& name) const {
  const std::string ext = kFormatNames[soundFormat];
  return "audio/" + ext + "/eff/" + name + "." + ext;
}

void AudioManager::StartBgm(const std::string& path) {
  bgmAudioId = Player().Play(path, true, 1.0f);
}

bool AudioManager::RestartBgm() {
  if (!CanPlayBgm()) return false;
  StartBgm(BgmPath(bgmName));
  return true;
}

void AudioManager::RunFadeOut(tev::Node& node, float fadeTime, std::function<void()> done) {
  const float steps = fadeTime * kFadeStepsPerSecond;
  const unsigned count = steps >= 1.0f ? static_cast<unsigned>(std::min(steps, kMaxFadeSteps)) : 0;
  const float stepVolume = 1.0f / steps;
  tev::FiniteTimeAction* step = tev::Sequence::Create(
      {tev::DelayTime::Create(kFadeStepTime),
       tev::CallFunc::Create([this, stepVolume] { setBgmVolume(getBgmVolume() - stepVolume); })});
  node.RunAction(tev::Sequence::Create(
      {tev::Repeat::Create(step, count), tev::CallFunc::Create(std::move(done))}));
}
