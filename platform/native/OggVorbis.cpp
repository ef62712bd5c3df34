/*
 * Turns mono float samples into an Ogg Vorbis stream held in a string. Samples enter the analysis
 * state in chunks, leave it as blocks, become packets and then pages, and each page's bytes are
 * appended to the result. The header packets must go in before any sound, and the end of input
 * must be signalled before the last drain and flush.
 */
#include "platform/native/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace cc {

std::optional<std::string> encodeOggVorbis(const float* samples, std::size_t count, int rate, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A rate of zero or less never reaches the encoder, and a quality of 2.0 is taken as 1.0.
  if (rate <= 0 || vorbis_encode_init_vbr(&vi, 1, rate, std::clamp(quality, -0.1f, 1.0f)) != 0) {
    vorbis_info_clear(&vi);
    return std::nullopt;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);

  std::string out;
  ogg_page og;
  auto writePage = [&out](const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);  // the headers stand on pages of their own

  // Runs after every write, since one chunk may complete no block or several.
  auto drain = [&] {
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) writePage(og);
      }
    }
  };
  constexpr std::size_t kChunk = 1024;
  for (std::size_t at = 0; at < count; at += kChunk) {
    // The last chunk takes the remainder: 2500 samples go in as 1024, 1024 and 452.
    const std::size_t n = std::min(kChunk, count - at);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    std::copy(samples + at, samples + at + n, buffer[0]);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  // Torn down in reverse order of set-up, because the block refers to the analysis state and that
  // state to vi.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace cc
