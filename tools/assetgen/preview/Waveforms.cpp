/*
 * Each required sound becomes one row of a single tall picture, in list order from the top. A file
 * is decoded to the float samples of its first channel, the samples are cut into 1600 equal slices
 * of time, and each slice is drawn as a vertical line from its highest to its lowest sample. A
 * sound that cannot be opened or a picture that cannot be written throws, so the caller gets no
 * partial result to report as done.
 */
#include "tools/assetgen/preview/Waveforms.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FrameList.h"

namespace assetgen {
namespace {

// The first channel of a sound file.
std::vector<float> Decode(const std::string& path, long& rate) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0)
    throw std::runtime_error("preview: cannot decode " + path);
  // Read before ov_clear, which frees the info this pointer leads to.
  rate = ov_info(&file, -1)->rate;
  std::vector<float> samples;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    // Zero marks the end of the stream and a negative value an error; either way the samples read
    // so far are kept.
    if (n <= 0) break;
    // pcm points into the decoder's own buffer, which the next read reuses, so the samples are
    // copied out now.
    samples.insert(samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&file);
  return samples;
}

}  // namespace

void WriteWaveforms(const std::string& assets, const std::string& folder) {
  const std::vector<std::string> sounds = RequiredSounds();
  const int width = 1600, rowH = 120;
  Surface image = NewImage(width, rowH * int(sounds.size()));
  Context cr = NewContext(image);
  SetColor(cr.get(), palette::kCream);
  cairo_paint(cr.get());
  for (size_t row = 0; row < sounds.size(); ++row) {
    long rate = 0;
    const std::vector<float> s = Decode(assets + "/" + sounds[row], rate);
    // Music rows span their whole length; effects share one time scale of 2 seconds.
    const bool music = sounds[row].find("/bgm/") != std::string::npos;
    const double seconds = music ? double(s.size()) / rate : 2.0;
    const double perColumn = seconds * rate / width;
    const double mid = row * rowH + rowH / 2.0;
    for (int x = 0; x < width; ++x) {
      const size_t from = size_t(x * perColumn),
                   to = std::min(s.size(), size_t((x + 1) * perColumn));
      // Leaves the rest of the row blank once the samples run out. At 44100 Hz an effect has
      // 55.125 samples per column, so a one-second sound stops at column 800 of 1600.
      if (from >= to) break;
      const auto [low, high] = std::minmax_element(s.begin() + from, s.begin() + to);
      // Cairo's y grows downwards, hence the minus. A full-scale sample reaches 54 of the 60
      // pixels on its side of the middle line.
      cairo_move_to(cr.get(), x + 0.5, mid - *high * rowH * 0.45);
      cairo_line_to(cr.get(), x + 0.5, mid - *low * rowH * 0.45 + 0.5);
    }
    SetColor(cr.get(), music ? palette::kBlue : palette::kWood);
    cairo_set_line_width(cr.get(), 1);
    // Strokes the columns of this row as one path and clears it, so the next row starts empty.
    cairo_stroke(cr.get());
    cairo_move_to(cr.get(), 6, row * rowH + 16);
    cairo_set_font_size(cr.get(), 14);
    SetColor(cr.get(), palette::kOutline);
    const std::string label = sounds[row] + (music ? " (whole loop)" : " (2 s across)");
    cairo_show_text(cr.get(), label.c_str());
  }
  const std::string path = folder + "/sounds.png";
  if (cairo_surface_write_to_png(image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace assetgen
