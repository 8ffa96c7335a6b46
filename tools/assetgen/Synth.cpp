/*
 * Sums mono voices into a fixed-length buffer at a given time and pan, then scales the total once
 * to a chosen peak. The noise and filters carry state from call to call, so samples must be fed in
 * order, and an instance shared between voices passes on its history. Times become frames through
 * kSampleRate.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Mix::Mix(double seconds, int channels, bool loop)
    : frames_(static_cast<size_t>(std::llround(seconds * kSampleRate))),
      channels_(channels),
      loop_(loop),
      samples_(frames_ * channels, 0.0f) {}

void Mix::Add(double start, const std::vector<float>& mono, double gain, double pan) {
  const size_t first = static_cast<size_t>(std::llround(start * kSampleRate));
  // Equal-power pan.
  const double angle = (pan + 1) * M_PI / 4;
  const float left = static_cast<float>(gain * (channels_ == 1 ? 1.0 : std::cos(angle)));
  const float right = static_cast<float>(gain * std::sin(angle));
  for (size_t i = 0; i < mono.size(); ++i) {
    size_t frame = first + i;
    if (frame >= frames_) {
      if (!loop_) break;
      // The modulo lets a voice longer than the loop wrap more than once.
      frame %= frames_;
    }
    if (channels_ == 1) {
      samples_[frame] += left * mono[i];
    } else {
      samples_[frame * 2] += left * mono[i];
      samples_[frame * 2 + 1] += right * mono[i];
    }
  }
}

Audio Mix::Finish(double peak) {
  float top = 0.0f;
  for (float s : samples_) top = std::max(top, std::abs(s));
  const float scale = top > 0 ? static_cast<float>(peak / top) : 1.0f;
  for (float& s : samples_) s *= scale;
  // The samples are moved out, so the Mix must not be used afterwards.
  return {channels_, std::move(samples_)};
}

float Noise::Next() {
  // xorshift32: the same sequence on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

double NoteHz(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

float LowPass::Run(float in, double cutoffHz) {
  const double a = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / kSampleRate);
  state_ += static_cast<float>(a * (in - state_));
  return state_;
}

float BandPass::Run(float in, double centreHz, double q) {
  // The cap of 7350 Hz keeps f at or below 1, as 2 * sin(pi / 6) = 1; larger values bring the
  // filter towards instability.
  const double f = 2.0 * std::sin(M_PI * std::min(centreHz, kSampleRate / 6.0) / kSampleRate);
  const double damp = 1.0 / q;
  const float high = static_cast<float>(in - low_ - damp * band_);
  band_ += static_cast<float>(f * high);
  low_ += static_cast<float>(f * band_);
  return band_;
}

double Pluck(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0.0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  // During the attack the exponent is 0, so decay starts only once the rise is complete.
  const double fall = std::exp(-(t - std::min(t, attack)) / decay);
  const double fade = std::min(1.0, (length - t) / 0.01);
  return rise * fall * fade;
}

}  // namespace assetgen
