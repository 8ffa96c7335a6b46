// The audio player of the desktop program, on SDL2_mixer. Music and effects alike are decoded
// once into memory and played on mixer channels, so every sound gets its own id, volume and
// loop, and music loops without a gap. Without an audio device it stays silent: one log line,
// and every Play answers -1.
//
// Opening the device and decoding what is preloaded meanwhile take longer than a frame, so
// they run on a thread of their own, started by the constructor or, when a program asks,
// later by StartOpening: start-up draws its first frame without waiting, and the first call
// that needs the device waits for it (starting it first when nothing did).
//
// SDL2_mixer is one global mixer: keep one MixerAudioPlayer at a time. Call it from one
// thread, and initialise no other SDL subsystem while the device opens.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioPlayer.h"

struct Mix_Chunk;

namespace tev {

class MixerAudioPlayer : public AudioPlayer {
 public:
  // With `openNow` false the device waits for StartOpening: a program's first frame need not
  // share the machine with it.
  explicit MixerAudioPlayer(bool openNow = true);
  ~MixerAudioPlayer() override;
  void StartOpening() { Launch(); }
  MixerAudioPlayer(const MixerAudioPlayer&) = delete;
  MixerAudioPlayer& operator=(const MixerAudioPlayer&) = delete;

  // False when no audio device could be opened (the player is silent). Waits for the opening.
  bool HasDevice() const;

  // Paths are assets-relative or absolute (FileUtils).
  int Play(const std::string& path, bool loop, float volume) override;
  void Stop(int id) override;
  void StopAll() override;
  bool IsLooping(int id) const override;
  float GetVolume(int id) const override;
  void SetVolume(int id, float volume) override;
  void Preload(const std::string& path) override;

 private:
  // What plays on one mixer channel; id 0 = nothing of ours.
  struct Voice {
    int id = 0;
    bool loop = false;
    float volume = 1.0f;
  };

  // On the opening thread: the device, then the sounds preloaded while it opened.
  void Launch() const;
  void OpenDevice();
  void FinishOpening();
  void AwaitDevice() const;
  // The decoded sound, cached; null (logged once) when it cannot be loaded.
  Mix_Chunk* Load(const std::string& path);
  // The channel playing `id`, or -1 when it is unknown or has finished.
  int FindChannel(int id) const;
  int FreeChannel();

  mutable std::thread opener_;  // joined by the first call that needs the device
  mutable bool launched_ = false;
  std::mutex pendingMutex_;
  bool opening_ = true;               // guarded by pendingMutex_
  std::vector<std::string> pending_;  // preloads asked for while opening; guarded too
  bool open_ = false;
  bool sdlAudio_ = false;
  int nextId_ = 1;
  std::vector<Voice> voices_;  // index = mixer channel
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace tev
