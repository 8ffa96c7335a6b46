// Small synthesis kit for the game's sounds: a sample buffer that can wrap around (so music
// loops without a seam), oscillators, envelopes, filters and deterministic noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Audio {
  int channels = 1;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return samples.size() / channels; }
};

// A mono or stereo mix of fixed length. In a looping mix, sound that runs past the end is
// added back at the start, so the last sample flows into the first.
class Mix {
 public:
  Mix(double seconds, int channels, bool loop);
  size_t Frames() const { return frames_; }
  // Adds `mono` starting at `start` seconds with a pan from -1 (left) to 1 (right).
  void Add(double start, const std::vector<float>& mono, double gain, double pan = 0.0);
  // Scales to the given peak and hands the samples out.
  Audio Finish(double peak);

 private:
  size_t frames_;
  int channels_;
  bool loop_;
  std::vector<float> samples_;
};

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

double NoteHz(int midi);  // 69 = A4 = 440 Hz

// One-pole low-pass filter; set the cut-off every sample for sweeps.
class LowPass {
 public:
  float Run(float in, double cutoffHz);

 private:
  float state_ = 0.0f;
};

// Band-pass (state variable filter), for scrapes and hats.
class BandPass {
 public:
  float Run(float in, double centreHz, double q);

 private:
  float low_ = 0.0f, band_ = 0.0f;
};

// A rendered voice: `seconds` long, with the sample at time t (seconds) given by `f`.
template <typename F>
std::vector<float> Render(double seconds, F f) {
  std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(f(double(i) / kSampleRate));
  return out;
}

// Attack-decay envelope: rises over `attack`, then falls exponentially with time constant
// `decay`; silent after `length`, with a short fade so nothing clicks.
double Pluck(double t, double attack, double decay, double length);

}  // namespace assetgen
