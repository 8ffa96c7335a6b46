/*
 * Encodes interleaved samples as Ogg Vorbis and writes the result to a file. Samples enter the
 * encoder in chunks, come out as blocks, then packets, then Ogg pages, and each page goes to the
 * file as soon as libogg hands it out. The three header packets must enter the stream before the
 * audio. The codec objects are C structs, so they are set up and cleared by hand.
 */
#include "tools/assetgen/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace assetgen {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void WritePage(std::FILE* out, const ogg_page& page) {
  std::fwrite(page.header, 1, page.header_len, out);
  std::fwrite(page.body, 1, page.body_len, out);
}

}  // namespace

void WriteOggVorbis(const Audio& audio, const std::string& path, uint32_t serial, float quality) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) throw std::runtime_error("cannot write " + path);

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, audio.channels, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis encoder refused the settings for " + path);
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "tevalon-assetgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing forces the headers out even when the page is not full, so that the audio starts on a
  // fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out.get(), page);

  const size_t frames = audio.Frames();
  const size_t chunk = 1024;
  bool ended = false;
  for (size_t done = 0; !ended;) {
    // A sound of 2500 frames goes in as 1024, 1024 and 452; the next n is 0, which tells the
    // encoder to finish.
    const size_t n = std::min(chunk, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        // The encoder wants one array per channel: in stereo, frame 3 of channel 1 is sample 3 * 2
        // + 1 = 7.
        for (int c = 0; c < audio.channels; ++c) {
          buffer[c][i] = audio.samples[(done + i) * audio.channels + c];
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          WritePage(out.get(), page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  // The dsp state keeps a pointer to info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (std::ferror(out.get())) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
