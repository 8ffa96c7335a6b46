#include "engine/audio/MixerAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/ThreadPriority.h"

namespace tev {

namespace {

constexpr int kInitialChannels = 16;

int MixerVolume(float volume) {
  // Scales 0..1 to the mixer's integer range and rounds to the nearest step; with a maximum of
  // 128, 0.3 gives 38.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioPlayer::MixerAudioPlayer(bool openNow) {
  if (openNow) Launch();
}

void MixerAudioPlayer::Launch() const {
  if (launched_) return;
  launched_ = true;
  auto* self = const_cast<MixerAudioPlayer*>(this);  // the opening fills in the player
  opener_ = std::thread([self] {
    self->OpenDevice();
    SDL_TLSCleanup();  // SDL's per-thread state, which it frees by itself only on its own threads
  });
}

void MixerAudioPlayer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log("Audio: no audio device (%s); sound is off", SDL_GetError());
    FinishOpening();
    return;
  }
  sdlAudio_ = true;
  Mix_Init(MIX_INIT_OGG);  // OGG may also decode without it; a failure shows when loading
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log("Audio: no audio device (%s); sound is off", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    FinishOpening();
    return;
  }
  open_ = true;
  voices_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
  FinishOpening();
}

void MixerAudioPlayer::FinishOpening() {
  // Only now: the mixer's own thread, started by the opening, keeps its priority.
  MoveThisThreadBehindFrames();
  std::unique_lock<std::mutex> lock(pendingMutex_);
  while (open_ && !pending_.empty()) {
    const std::string path = std::move(pending_.front());
    pending_.erase(pending_.begin());
    lock.unlock();
    Load(path);
    lock.lock();
  }
  pending_.clear();
  opening_ = false;
}

void MixerAudioPlayer::AwaitDevice() const {
  Launch();
  if (opener_.joinable()) opener_.join();
}

bool MixerAudioPlayer::HasDevice() const {
  AwaitDevice();
  return open_;
}

MixerAudioPlayer::~MixerAudioPlayer() {
  if (launched_) AwaitDevice();  // a device never asked for is not opened to be closed
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
      if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioPlayer::Load(const std::string& path) {
  if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const auto bytes = FileUtils::ReadBytes(path);
  if (!bytes) {
    Log("Audio: cannot read %s", path.c_str());
  } else if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
    Log("Audio: %s is too large", path.c_str());
  } else {
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The source reads straight from bytes, which must outlive this call. The 1 makes the mixer
    // close the source, even on failure; the chunk has its own memory.
    chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) Log("Audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
  }
  // Failures are remembered too, so a missing sound costs one log line, not one per play.
  chunks_.emplace(path, chunk);
  return chunk;
}

int MixerAudioPlayer::FindChannel(int id) const {
  if (id <= 0) return -1;  // no sound of ours, and no reason to wait for the device
  AwaitDevice();
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].id == id) {
      return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
    }
  }
  return -1;
}

int MixerAudioPlayer::FreeChannel() {
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (Mix_Playing(static_cast<int>(channel)) == 0) return static_cast<int>(channel);
  }
  const int first = static_cast<int>(voices_.size());
  // With all 16 channels busy this asks for 32 and returns 16, the first new one.
  voices_.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2)));
  return static_cast<int>(voices_.size()) > first ? first : -1;
}

int MixerAudioPlayer::Play(const std::string& path, bool loop, float volume) {
  AwaitDevice();
  if (!open_) return -1;
  Mix_Chunk* chunk = Load(path);
  if (chunk == nullptr) return -1;
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  Voice& voice = voices_[static_cast<size_t>(channel)];
  voice = Voice{nextId_, loop, std::clamp(volume, 0.0f, 1.0f)};
  // The volume is set before the channel starts, so the first samples are already right.
  Mix_Volume(channel, MixerVolume(voice.volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log("Audio: cannot play %s: %s", path.c_str(), Mix_GetError());
    voice.id = 0;
    return -1;
  }
  return nextId_++;
}

void MixerAudioPlayer::Stop(int id) {
  const int channel = FindChannel(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<size_t>(channel)].id = 0;
}

void MixerAudioPlayer::StopAll() {
  AwaitDevice();
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Voice& voice : voices_) voice.id = 0;
}

bool MixerAudioPlayer::IsLooping(int id) const {
  const int channel = FindChannel(id);
  return channel >= 0 && voices_[static_cast<size_t>(channel)].loop;
}

float MixerAudioPlayer::GetVolume(int id) const {
  const int channel = FindChannel(id);
  // The value set is kept as given: fades step it by fractions the mixer would round off.
  return channel >= 0 ? voices_[static_cast<size_t>(channel)].volume : 0.0f;
}

void MixerAudioPlayer::SetVolume(int id, float volume) {
  const int channel = FindChannel(id);
  if (channel < 0) return;
  Voice& voice = voices_[static_cast<size_t>(channel)];
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(channel, MixerVolume(voice.volume));
}

void MixerAudioPlayer::Preload(const std::string& path) {
  {
    const std::lock_guard<std::mutex> lock(pendingMutex_);
    if (opening_) {
      pending_.push_back(path);
      return;
    }
  }
  AwaitDevice();
  if (open_) Load(path);
}

}  // namespace tev
