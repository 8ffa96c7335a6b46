// Music and sound effects of the game, played through the engine's audio player: short sound
// names become packaged file paths, one looping music track at a time, the player's music and
// effect switches, silence while the host asks for it (around full-screen ads), preloading of
// the common sounds and music fade-outs run as actions on a node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/TemplateSingleton.h"

namespace tev {
class Node;
}

class AudioManager : public TemplateSingleton<AudioManager> {
 public:
  // Switches to the packaged format and preloads the start-up music and the common effects.
  void OnCacheDataLoad();

  // The player's music and effect switches. Turning music on starts the current music;
  // turning effects off leaves effects already playing alone.
  void SetBgm(bool on);
  void SetEff(bool on);
  // The host's sound permission; while it is withheld nothing plays at all.
  void SetSoundFullAds(bool allowed);

  // Starts music `name`, looping at full volume, unless it already loops. With a fade time and
  // a node, the old music first fades out on the node. While music may not play only the name
  // is kept, to start when music is allowed again. `flag` has no effect.
  void playBgm(const char* name, bool flag = true, float fadeTime = 0.0f,
               tev::Node* node = nullptr);
  // Stops the music, at once or after a fade-out on `node`. The name is kept.
  void stopBgm(float fadeTime = 0.0f, tev::Node* node = nullptr);

  // The engine audio id of the effect, or -1 when effects may not play now.
  int playEff(const char* name, bool loop = false);
  // Stops one effect started with looping, or all of them for -1.
  void stopLoopEffect(int id);

  float getBgmVolume() const;
  void setBgmVolume(float volume);

 private:
  std::string BgmPath(const std::string& name) const;
  std::string EffPath(const std::string& name) const;
  void StartBgm(const std::string& path);
  // Starts the current music from its beginning if music may play now; false if not.
  bool RestartBgm();
  // Lowers the music volume in steps of 1/30 s over `fadeTime` on `node`, then calls `done`.
  void RunFadeOut(tev::Node& node, float fadeTime, std::function<void()> done);
  bool CanPlayBgm() const { return isBgmOn && soundFullAds; }

  std::string bgmName;
  int bgmAudioId = 0;
  std::vector<int> loopEffectIds;
  bool isBgmOn = true;
  bool isEffOn = true;
  bool soundFullAds = true;
  int soundFormat = 2;  // index into the format names: mp3, ogg, wav
};
