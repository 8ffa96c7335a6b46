// Every sound decodes as OGG Vorbis, is neither silent nor clipped, and has a length that
// fits its use; the two music tracks loop without a click or a fade at the seam.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<std::vector<float>> samples;  // per channel
  double Seconds() const { return samples.empty() ? 0 : double(samples[0].size()) / rate; }
};

bool Decode(const std::string& relative, Decoded& out) {
  OggVorbis_File file;
  if (ov_fopen(assettest::AssetPath(relative).c_str(), &file) != 0) return false;
  const vorbis_info* info = ov_info(&file, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  out.samples.assign(out.channels, {});
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n <= 0) break;
    for (int c = 0; c < out.channels; ++c)
      out.samples[c].insert(out.samples[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&file);
  return true;
}

double Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / count);
}

TEST(Sounds, DecodeWithLengthsThatFitTheirUse) {
  const struct {
    const char* file;
    double least, most;  // seconds
  } cases[] = {
      {"audio/ogg/bgm/7.ogg", 15.99, 16.01}, {"audio/ogg/bgm/8.ogg", 9.59, 9.61},
      {"audio/ogg/eff/1.ogg", 0.03, 0.15},   {"audio/ogg/eff/2.ogg", 0.2, 0.4},
      {"audio/ogg/eff/3.ogg", 0.05, 0.2},    {"audio/ogg/eff/4.ogg", 0.8, 2.0},
      {"audio/ogg/eff/5.ogg", 0.8, 1.6},     {"audio/ogg/eff/6.ogg", 1.0, 2.5},
      {"audio/ogg/eff/snd05.ogg", 0.2, 0.8}, {"audio/ogg/eff/snd07.ogg", 0.3, 1.0},
  };
  ASSERT_EQ(std::size(cases), assetgen::RequiredSounds().size());
  for (const auto& c : cases) {
    Decoded sound;
    ASSERT_TRUE(Decode(c.file, sound)) << c.file;
    EXPECT_EQ(sound.rate, 44100) << c.file;
    EXPECT_GE(sound.Seconds(), c.least) << c.file;
    EXPECT_LE(sound.Seconds(), c.most) << c.file;
    float peak = 0;
    for (const auto& channel : sound.samples) {
      for (float s : channel) peak = std::max(peak, std::abs(s));
    }
    EXPECT_GT(peak, 0.2f) << c.file << " is nearly silent";
    EXPECT_LE(peak, 1.0f) << c.file << " clips";
  }
}

TEST(Sounds, MusicLoopsWithoutASeam) {
  for (const char* file : {"audio/ogg/bgm/7.ogg", "audio/ogg/bgm/8.ogg"}) {
    Decoded music;
    ASSERT_TRUE(Decode(file, music)) << file;
    const size_t n = music.samples[0].size();
    const size_t tenth = music.rate / 10;
    for (const auto& channel : music.samples) {
      // The step from the last sample to the first is no bigger than a normal step there.
      double typical = 0;
      for (size_t i = n - tenth; i + 1 < n; ++i)
        typical = std::max(typical, double(std::abs(channel[i + 1] - channel[i])));
      EXPECT_LE(std::abs(channel.front() - channel.back()), typical * 1.5 + 0.01) << file;
      // No fade out before the seam and no fade in after it.
      EXPECT_GT(Rms(channel, 0, tenth), 0.02) << file;
      EXPECT_GT(Rms(channel, n - tenth, tenth), 0.02) << file;
    }
  }
}

}  // namespace
