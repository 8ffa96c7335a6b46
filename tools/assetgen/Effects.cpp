/*
 * Synthesises the short sounds of the game from sines, square waves and filtered noise. Each
 * function opens a Mix of a fixed length, passes Render a formula for the sample at time t, adds
 * each rendered layer at a start time and gain, and returns the finished mix. Where a phase,
 * filter or noise source is captured by reference, it carries state from one call of the formula
 * to the next, so the formulas need to run once per sample in time order. That state is local to
 * each function, so the effects do not depend on each other.
 */
#include "tools/assetgen/Effects.h"

#include <cmath>

namespace assetgen {

Audio ClickEffect() {
  Mix mix(0.07, 1, false);
  double phase = 0;
  Noise noise(11);
  mix.Add(0,
          Render(0.07,
                 [&](double t) {
                   // The pitch glides from 1500 Hz to 800 Hz in the first 30 ms and then holds.
                   // Adding frequency / kSampleRate per sample keeps the wave continuous while the
                   // pitch moves.
                   phase += (1500 - 700 * std::min(1.0, t / 0.03)) / kSampleRate;
                   const double body = std::sin(2 * M_PI * phase) * Pluck(t, 0.001, 0.015, 0.07);
                   return body + 0.3 * noise.Next() * Pluck(t, 0.0005, 0.002, 0.01);
                 }),
          1.0);
  return mix.Finish(0.8);
}

Audio PushEffect() {
  // Wood on stone: band-passed noise that wobbles, over a low thud.
  Mix mix(0.34, 1, false);
  Noise noise(22);
  BandPass scrape;
  LowPass rumble;
  mix.Add(0,
          Render(0.34,
                 [&](double t) {
                   const double wobble = 700 + 250 * std::sin(2 * M_PI * 23 * t);
                   // Fades in over 30 ms and out over the last 80 ms, reaching zero at 0.34 s, so
                   // the noise neither starts nor stops with a click. The 0.34 has to match the
                   // length given to Render.
                   const double env = std::min(1.0, t / 0.03) * std::min(1.0, (0.34 - t) / 0.08);
                   // One draw feeds both filters, so the scrape and the rumble are shaped from the
                   // same noise.
                   const float n = noise.Next();
                   return (scrape.Run(n, wobble, 2.5) * 0.9 + rumble.Run(n, 220) * 1.6) * env;
                 }),
          1.0);
  mix.Add(0,
          Render(0.2,
                 [](double t) {
                   return std::sin(2 * M_PI * (70 + 60 * std::exp(-t / 0.02)) * t) *
                          Pluck(t, 0.002, 0.05, 0.2);
                 }),
          0.6);
  return mix.Finish(0.7);
}

Audio StepEffect() {
  Mix mix(0.11, 1, false);
  Noise noise(33);
  LowPass soft;
  mix.Add(0,
          Render(0.11,
                 [&](double t) {
                   const double tap = soft.Run(noise.Next(), 1400) * Pluck(t, 0.002, 0.018, 0.11);
                   const double thump = std::sin(2 * M_PI * 140 * t) * Pluck(t, 0.002, 0.025, 0.11);
                   return 2.2 * tap + 0.5 * thump;
                 }),
          1.0);
  return mix.Finish(0.55);
}

Audio BombEffect() {
  Mix mix(1.5, 1, false);
  Noise noise(44);
  LowPass blast, body;
  mix.Add(0,
          Render(1.5,
                 [&](double t) {
                   const float n = noise.Next();
                   // The blast starts bright and dulls quickly: the cutoff is 6200 Hz at t = 0,
                   // about 2400 Hz at 0.12 s, and then sinks toward 200 Hz.
                   const double cutoff = 200 + 6000 * std::exp(-t / 0.12);
                   return blast.Run(n, cutoff) * 2.0 * Pluck(t, 0.003, 0.32, 1.5) +
                          body.Run(n, 120) * 4.0 * Pluck(t, 0.01, 0.45, 1.5);
                 }),
          1.0);
  double phase = 0;
  mix.Add(0,
          Render(1.0,
                 [&](double t) {
                   // A boom that drops from 102 Hz toward 32 Hz, with its phase accumulated
                   // because the pitch changes.
                   phase += (32 + 70 * std::exp(-t / 0.08)) / kSampleRate;
                   return std::sin(2 * M_PI * phase) * Pluck(t, 0.002, 0.3, 1.0);
                 }),
          0.9);
  // Falling debris: sparse clicks.
  Noise crackle(45);
  for (int i = 0; i < 18; ++i) {
    // Each click takes two draws from the same generator, first for its time and then for its
    // pitch, so swapping these lines changes the pattern. The gain falls from 0.25 for the first
    // click to about 0.04 for the last.
    const double at = 0.15 + 0.06 * i + 0.03 * crackle.Next();
    const double pitch = 900 + 600 * crackle.Next();
    mix.Add(at,
            Render(0.03,
                   [&](double t) {
                     return std::sin(2 * M_PI * pitch * t) * Pluck(t, 0.0005, 0.006, 0.03);
                   }),
            0.25 * std::exp(-i / 9.0));
  }
  return mix.Finish(0.9);
}

Audio TeleportEffect() {
  // A shimmer that rises as the worker fades out and settles as it lands.
  const double length = 1.3;
  Mix mix(length, 1, false);
  for (int voice = 0; voice < 3; ++voice) {
    double phase = 0;
    // The three voices start at 330, 495 and 660 Hz and keep those ratios throughout the glide.
    const double base = 330 * (1 + voice * 0.5);
    mix.Add(0,
            Render(length,
                   [&](double t) {
                     // Climbs from 0 to 1 in half a second, then falls to 0.4 at 1.3 s. The lowest
                     // voice therefore goes from 330 Hz up to 1155 Hz and settles at 660 Hz. The
                     // 0.8 is what remains of `length` after the rise, so the two change together.
                     const double rise = t < 0.5 ? t / 0.5 : 1 - (t - 0.5) / 0.8 * 0.6;
                     phase += base * (1 + 2.5 * rise) / kSampleRate;
                     const double tremolo = 0.6 + 0.4 * std::sin(2 * M_PI * 14 * t);
                     const double env = std::min(1.0, t / 0.08) * std::min(1.0, (length - t) / 0.4);
                     return std::sin(2 * M_PI * phase) * tremolo * env;
                   }),
            0.3);
  }
  Noise sparkle(55);
  for (int i = 0; i < 14; ++i) {
    // The last of the 14 sparkles starts at 1.09 s and ends at 1.21 s, inside the 1.3 s mix.
    const double at = 0.05 + i * 0.08;
    const double hz = 2000 + 1500 * (sparkle.Next() + 1);
    mix.Add(
        at,
        Render(0.12,
               [&](double t) { return std::sin(2 * M_PI * hz * t) * Pluck(t, 0.001, 0.03, 0.12); }),
        0.12);
  }
  return mix.Finish(0.75);
}

Audio ResultEffect() {
  // Four bell notes up the major chord, then a shimmer.
  Mix mix(1.8, 1, false);
  const int notes[4] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    const double hz = NoteHz(notes[i]);
    // Notes start 0.11 s apart and ring over each other. The last one is louder and ends at 1.73
    // s, just within the mix.
    mix.Add(i * 0.11,
            Render(1.4,
                   [&](double t) {
                     return (std::sin(2 * M_PI * hz * t) +
                             0.3 * std::sin(2 * M_PI * hz * 2.76 * t) * std::exp(-t / 0.1)) *
                            Pluck(t, 0.002, 0.4, 1.4);
                   }),
            i == 3 ? 0.5 : 0.35);
  }
  Noise noise(66);
  BandPass air;
  mix.Add(
      0.3,
      Render(1.2,
             [&](double t) { return air.Run(noise.Next(), 7000, 2.0) * Pluck(t, 0.2, 0.35, 1.2); }),
      0.1);
  return mix.Finish(0.8);
}

Audio RefuseEffect() {
  // Two falling buzzy tones: "uh-uh".
  Mix mix(0.46, 1, false);
  const int notes[2] = {57, 53};
  for (int i = 0; i < 2; ++i) {
    const double hz = NoteHz(notes[i]);
    LowPass filter;
    // The second tone starts at 0.2 s, 20 ms before the first ends, so there is no gap. The filter
    // is declared inside the loop to give each tone a fresh state.
    mix.Add(i * 0.2,
            Render(0.22,
                   [&](double t) {
                     const double p = hz * t;
                     // The fractional part of p is the position within the cycle: +1 in the first
                     // half, -1 in the second. The pitch is constant here, so hz * t serves as the
                     // phase.
                     const double square = (p - std::floor(p)) < 0.5 ? 1.0 : -1.0;
                     return filter.Run(static_cast<float>(square), 1200) *
                            Pluck(t, 0.005, 0.15, 0.22);
                   }),
            0.8);
  }
  return mix.Finish(0.7);
}

Audio PurchaseEffect() {
  // The classic coin: a short high note, then a higher one that rings.
  Mix mix(0.8, 1, false);
  const int notes[2] = {83, 88};
  const double starts[2] = {0.0, 0.07};
  const double lengths[2] = {0.09, 0.7};
  for (int i = 0; i < 2; ++i) {
    const double hz = NoteHz(notes[i]);
    const double length = lengths[i];
    // The second note enters at 0.07 s, while the first still has 20 ms to run, and ends at 0.77 s
    // of the 0.8 s mix.
    mix.Add(starts[i],
            Render(length,
                   [&](double t) {
                     const double p = hz * t;
                     const double square = (p - std::floor(p)) < 0.5 ? 1.0 : -1.0;
                     return (0.5 * square + std::sin(2 * M_PI * hz * t)) *
                            Pluck(t, 0.001, i == 0 ? 0.05 : 0.22, length);
                   }),
            0.5);
  }
  return mix.Finish(0.75);
}

}  // namespace assetgen
