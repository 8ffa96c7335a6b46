// The audio player the game plays music and effects through. The desktop program installs the
// SDL2_mixer player; tests and headless runs use the silent RecordingAudioPlayer, which can be
// asked what was played, looped, stopped and at what volume.
#pragma once

#include <string>
#include <vector>

namespace tev {

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Starts a sound; returns its id (> 0), or -1 when it cannot be played. Volume 0..1.
  virtual int Play(const std::string& path, bool loop, float volume) = 0;
  virtual void Stop(int id) = 0;
  virtual void StopAll() = 0;
  // False for ids that are unknown or finished.
  virtual bool IsLooping(int id) const = 0;
  // 0 for ids that are unknown or finished.
  virtual float GetVolume(int id) const = 0;
  virtual void SetVolume(int id, float volume) = 0;
  virtual void Preload(const std::string& path) = 0;
};

// The current player; never null (a silent recorder until one is set). The engine does not
// own it: whoever sets a player keeps it alive, and sets null to go back to the recorder.
AudioPlayer* GetAudioPlayer();
void SetAudioPlayer(AudioPlayer* player);

class RecordingAudioPlayer : public AudioPlayer {
 public:
  struct Sound {
    int id = 0;
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    bool stopped = false;
  };

  int Play(const std::string& path, bool loop, float volume) override;
  void Stop(int id) override;
  void StopAll() override;
  bool IsLooping(int id) const override;
  float GetVolume(int id) const override;
  void SetVolume(int id, float volume) override;
  void Preload(const std::string& path) override;

  // Every sound ever started, in order. Sounds never end by themselves here: a sound plays
  // until it is stopped.
  const std::vector<Sound>& Sounds() const { return sounds_; }
  const Sound* Find(int id) const;
  std::vector<Sound> Playing() const;
  int CountPlays(const std::string& path) const;
  const std::vector<std::string>& Preloaded() const { return preloaded_; }
  int StopAllCount() const { return stopAllCount_; }
  // Forgets everything recorded; ids keep counting up.
  void Clear();

 private:
  Sound* FindPlaying(int id);
  const Sound* FindPlaying(int id) const;

  std::vector<Sound> sounds_;
  std::vector<std::string> preloaded_;
  int firstId_ = 1;  // id of sounds_[0]
  int nextId_ = 1;
  int stopAllCount_ = 0;
};

}  // namespace tev
