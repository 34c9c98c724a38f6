/*
 * Encodes generated samples to disk in two forms. WriteWav lays down a 44-byte RIFF header with
 * little-endian fields and then one 16-bit value per sample. WriteOgg drives libvorbis in its
 * required order: set up the encoder, emit and flush the three header packets, feed the samples in
 * chunks, drain each chunk through blocks, packets and pages, signal the end with a zero-length
 * write, then tear everything down.
 */
#include "tools/assetgen/audio_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {
namespace {
void Put16(std::ofstream& out, std::uint16_t v) {
  // Low byte first, as RIFF fields are little-endian: 0x1234 is written as 34 12.
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  // The low half goes first, so 0x12345678 becomes 78 56 34 12.
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

bool WriteWav(const std::string& path, const Samples& mono) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after its own field: the 36 remaining header bytes plus the
  // sample data.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);          // format chunk size
  Put16(out, 1);           // PCM
  Put16(out, 1);           // one channel
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);
  Put16(out, 2);           // bytes per frame
  Put16(out, 16);          // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float v : mono) {
    // Clamping first keeps out-of-range samples from wrapping; scaling by 32767 maps 1 to 32767
    // and -1 to -32767, and 0.5 rounds from 16383.5 to 16384.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  // A failed open leaves the stream failed, so this result also reports a file that could not be
  // created.
  return static_cast<bool>(out);
}

bool WriteOgg(const std::string& path, const Samples& left, const Samples& right, float quality) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x436f7276);  // a fixed serial number keeps the bytes the same

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

  // Samples beyond the end of the shorter channel are dropped.
  const std::size_t frames = std::min(left.size(), right.size());
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0;; at += kChunk) {
    // Once at passes the end, n becomes 0: 10000 frames go in as 4096, 4096 and 1808, and a fourth
    // pass writes 0 to end the stream; with no samples the first pass ends it at once.
    const std::size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      std::copy_n(left.begin() + at, n, buffer[0]);
      std::copy_n(right.begin() + at, n, buffer[1]);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
    bool ended = false;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // Passing no packet hands the block to the bitrate manager, from which the packets are then
      // flushed.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          WritePage(out, page);
          ended = ended || ogg_page_eos(&page);
        }
      }
    }
    if (n == 0 || ended) break;
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(out);
}

}  // namespace assetgen
