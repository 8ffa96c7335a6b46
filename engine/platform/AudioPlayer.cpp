// The current-player slot and the silent recorder.
#include "engine/platform/AudioPlayer.h"

#include <algorithm>

namespace tev {

namespace {
// Routes sound calls to whichever player is installed, with an in-memory recorder standing in
// while the slot is null. The recorder appends a Sound for each Play and only marks it stopped
// later, so its history stays in order and an id maps straight to an index. Stop, SetVolume and
// the queries go through FindPlaying, which treats stopped and unknown ids alike.
AudioPlayer* g_player = nullptr;

// Built on first use and then shared, so what it recorded is still there after another player was
// set and removed.
AudioPlayer& Fallback() {
  static RecordingAudioPlayer recorder;
  return recorder;
}

float ClampVolume(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioPlayer* GetAudioPlayer() {
  return g_player != nullptr ? g_player : &Fallback();
}

void SetAudioPlayer(AudioPlayer* player) {
  g_player = player;
}

int RecordingAudioPlayer::Play(const std::string& path, bool loop, float volume) {
  Sound sound;
  sound.id = nextId_++;
  sound.path = path;
  sound.loop = loop;
  sound.volume = ClampVolume(volume);
  sounds_.push_back(sound);
  return sound.id;
}

void RecordingAudioPlayer::Stop(int id) {
  if (Sound* sound = FindPlaying(id)) sound->stopped = true;
}

void RecordingAudioPlayer::StopAll() {
  ++stopAllCount_;
  for (Sound& sound : sounds_) sound.stopped = true;
}

bool RecordingAudioPlayer::IsLooping(int id) const {
  const Sound* sound = FindPlaying(id);
  return sound != nullptr && sound->loop;
}

float RecordingAudioPlayer::GetVolume(int id) const {
  const Sound* sound = FindPlaying(id);
  return sound != nullptr ? sound->volume : 0.0f;
}

void RecordingAudioPlayer::SetVolume(int id, float volume) {
  if (Sound* sound = FindPlaying(id)) sound->volume = ClampVolume(volume);
}

void RecordingAudioPlayer::Preload(const std::string& path) {
  preloaded_.push_back(path);
}

// Stopped sounds are found too. The pointer goes into sounds_, so a later Play or Clear can leave
// it dangling.
const RecordingAudioPlayer::Sound* RecordingAudioPlayer::Find(int id) const {
  // Ids count up from firstId_ without gaps, so the id is the index.
  if (id < firstId_ || id >= nextId_) return nullptr;
  return &sounds_[static_cast<size_t>(id - firstId_)];
}

std::vector<RecordingAudioPlayer::Sound> RecordingAudioPlayer::Playing() const {
  std::vector<Sound> playing;
  for (const Sound& sound : sounds_) {
    if (!sound.stopped) playing.push_back(sound);
  }
  return playing;
}

int RecordingAudioPlayer::CountPlays(const std::string& path) const {
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(),
                                        [&](const Sound& sound) { return sound.path == path; }));
}

void RecordingAudioPlayer::Clear() {
  sounds_.clear();
  preloaded_.clear();
  // Keeps id and index in step: after ids 1 to 3, firstId_ becomes 4, old ids find nothing and the
  // next sound, id 4, sits at index 0.
  firstId_ = nextId_;
  stopAllCount_ = 0;
}

RecordingAudioPlayer::Sound* RecordingAudioPlayer::FindPlaying(int id) {
  return const_cast<Sound*>(static_cast<const RecordingAudioPlayer*>(this)->FindPlaying(id));
}

const RecordingAudioPlayer::Sound* RecordingAudioPlayer::FindPlaying(int id) const {
  const Sound* sound = Find(id);
  return sound != nullptr && !sound->stopped ? sound : nullptr;
}

}  // namespace tev
