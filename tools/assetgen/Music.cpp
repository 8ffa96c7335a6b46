#include "tools/assetgen/Music.h"

#include <cmath>

namespace assetgen {
namespace {

// Plucked bass: a saw through a closing low-pass.
std::vector<float> Bass(int midi, double length) {
  const double hz = NoteHz(midi);
  LowPass filter;
  double phase = 0;
  return Render(length + 0.05, [&](double t) {
    phase += hz / kSampleRate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    const double env = Pluck(t, 0.005, 0.18, length + 0.05);
    return filter.Run(static_cast<float>(saw), 300 + 1800 * std::exp(-t / 0.06)) * env;
  });
}

// Soft organ chord stab: three triangle voices.
std::vector<float> Stab(const int (&chord)[3], double length) {
  return Render(length + 0.08, [&](double t) {
    double v = 0;
    for (int midi : chord) {
      const double p = NoteHz(midi) * t;
      v += 2 * std::abs(2 * (p - std::floor(p + 0.5))) - 1;
    }
    return v / 3 * Pluck(t, 0.008, 0.09, length + 0.08);
  });
}

// Lead: a narrow square with a little vibrato, softened by a low-pass.
std::vector<float> Lead(int midi, double length) {
  const double hz = NoteHz(midi);
  LowPass filter;
  double phase = 0;
  return Render(length + 0.1, [&](double t) {
    phase +=
        hz * (1 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.15)) / kSampleRate;
    const double square = (phase - std::floor(phase)) < 0.3 ? 1.0 : -1.0;
    const double env = Pluck(t, 0.01, 0.35, length + 0.1) * 0.8 + 0.2 * (t < length ? 1 : 0);
    return filter.Run(static_cast<float>(square), 2600) * env;
  });
}

// Bell: sine with an inharmonic partial and a long ring.
std::vector<float> Bell(int midi, double length) {
  const double hz = NoteHz(midi);
  return Render(length, [&](double t) {
    const double env = Pluck(t, 0.002, 0.45, length);
    return (std::sin(2 * M_PI * hz * t) +
            0.35 * std::sin(2 * M_PI * hz * 2.76 * t) * std::exp(-t / 0.12)) *
           env;
  });
}

std::vector<float> Kick() {
  double phase = 0;
  return Render(0.3, [&](double t) {
    phase += (45 + 120 * std::exp(-t / 0.03)) / kSampleRate;
    return std::sin(2 * M_PI * phase) * Pluck(t, 0.001, 0.09, 0.3);
  });
}

std::vector<float> Snare(uint32_t seed) {
  Noise noise(seed);
  BandPass band;
  return Render(0.22, [&](double t) {
    const double tone = std::sin(2 * M_PI * 190 * t) * std::exp(-t / 0.03);
    const double hiss = band.Run(noise.Next(), 3000, 0.8) * std::exp(-t / 0.06);
    return (0.5 * tone + 1.2 * hiss) * Pluck(t, 0.001, 1.0, 0.22);
  });
}

std::vector<float> Hat(uint32_t seed, double decay) {
  Noise noise(seed);
  BandPass band;
  return Render(decay * 4, [&](double t) {
    return band.Run(noise.Next(), 9000, 1.5) * Pluck(t, 0.001, decay, decay * 4);
  });
}

}  // namespace

Audio GameMusic() {
  const double beat = 0.5;  // 120 beats a minute
  const int bars = 8;
  Mix mix(bars * 4 * beat, 2, true);
  // C, A minor, F, G, twice, as (bass root, chord).
  struct Bar {
    int root;
    int chord[3];
  };
  const Bar progression[4] = {
      {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}};
  // Eighth-note bass figure per bar: root, root, fifth, root, octave, root, fifth, sixth.
  const int bassFigure[8] = {0, 0, 7, 0, 12, 0, 7, 9};
  // A pentatonic tune over two bars, repeated with a different ending; -1 = rest.
  const int tuneA[16] = {72, -1, 76, 79, -1, 76, 74, -1, 72, -1, 69, 72, -1, 74, 76, -1};
  const int tuneB[16] = {72, -1, 76, 79, -1, 81, 79, -1, 76, -1, 74, 72, -1, 67, 72, -1};
  for (int bar = 0; bar < bars; ++bar) {
    const Bar& b = progression[bar % 4];
    const double t0 = bar * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      mix.Add(t0 + e * beat / 2, Bass(b.root + bassFigure[e], beat / 2 * 0.9), 0.55);
    }
    for (int off = 0; off < 4; ++off) {
      mix.Add(t0 + off * beat + beat / 2, Stab(b.chord, beat * 0.3), 0.22, off % 2 ? 0.35 : -0.35);
    }
    for (int k = 0; k < 4; ++k) mix.Add(t0 + k * beat, Kick(), k % 2 ? 0.3 : 0.42);
    mix.Add(t0 + beat, Snare(101u + bar), 0.35);
    mix.Add(t0 + 3 * beat, Snare(202u + bar), 0.35);
    for (int e = 0; e < 8; ++e) {
      mix.Add(t0 + e * beat / 2, Hat(303u + bar * 8 + e, e % 2 ? 0.02 : 0.035), 0.12, 0.4);
    }
    // The tune plays over bars 2 to 7, leaving the first and last bars to the groove.
    if (bar >= 1 && bar <= 6) {
      const int* tune = ((bar - 1) / 2) % 2 ? tuneB : tuneA;
      const int half = (bar - 1) % 2;
      for (int s = 0; s < 8; ++s) {
        const int midi = tune[half * 8 + s];
        if (midi >= 0) mix.Add(t0 + s * beat / 2, Lead(midi, beat * 0.42), 0.2, -0.1);
      }
    }
  }
  return mix.Finish(0.8);
}

Audio ResultMusic() {
  const double beat = 0.6;  // 100 beats a minute
  const int bars = 4;
  Mix mix(bars * 4 * beat, 2, true);
  // C, F, G, C as arpeggios of bells over a held bass.
  const int roots[4] = {48, 53, 55, 48};
  const int arps[4][4] = {{72, 76, 79, 84}, {72, 77, 81, 84}, {74, 79, 83, 86}, {72, 76, 79, 84}};
  for (int bar = 0; bar < bars; ++bar) {
    const double t0 = bar * 4 * beat;
    mix.Add(t0, Bass(roots[bar], beat * 3.6), 0.5);
    mix.Add(t0 + 2 * beat, Bass(roots[bar] + 7, beat * 1.6), 0.35);
    for (int n = 0; n < 8; ++n) {
      // Up the chord, then back down.
      const int midi = n < 4 ? arps[bar][n] : arps[bar][7 - n];
      mix.Add(t0 + n * beat / 2, Bell(midi, 1.4), n == 0 ? 0.32 : 0.22, n % 2 ? 0.4 : -0.4);
    }
    for (int k = 0; k < 4; ++k) {
      mix.Add(t0 + k * beat, Hat(404u + bar * 4 + k, 0.03), 0.1, 0.3);
    }
    mix.Add(t0, Kick(), 0.45);
    mix.Add(t0 + 2 * beat, Kick(), 0.35);
  }
  return mix.Finish(0.75);
}

}  // namespace assetgen
