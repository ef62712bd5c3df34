/*
 * Builds a complete PNG in memory: the signature, a header chunk, one chunk holding all deflated
 * rows, and the end chunk. unfilteredPng checks its input and compresses the rows, and putChunk
 * frames each part with its length and checksum. Failure is reported as an empty string.
 */
#include "tools/artgen/PngRows.h"

#include <zlib.h>

namespace artgen {

namespace {

// PNG integers are big-endian; shifting gives that order on any host, so 258 becomes 0, 0, 1, 2.
void putBe32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

// The length counts the data alone, but the checksum also covers the four type bytes, so it starts
// at the position noted before the type is added.
void putChunk(std::string& out, const char* type, const unsigned char* data, size_t size) {
  putBe32(out, static_cast<std::uint32_t>(size));
  const size_t at = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  putBe32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(out.data() + at), static_cast<uInt>(size + 4))));
}

}  // namespace

std::string unfilteredPng(const std::vector<std::uint8_t>& pixels, int width, int height, int channels, int level) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // The row copies below are unchecked, so the size must match exactly: 2 by 2 RGB needs 12 bytes.
  if (pixels.size() != stride * static_cast<size_t>(height)) return {};
  // Each row behind its filter byte, 0: none.
  std::vector<unsigned char> rows;
  rows.reserve((stride + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), pixels.begin() + static_cast<std::ptrdiff_t>(stride * y),
                pixels.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)));
  }
  // This is the worst-case size, so compress2 has room enough. compress2 then overwrites it with
  // the real length, which the IDAT chunk must use instead of packed.size().
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), level) != Z_OK) return {};
  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
    header[4 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
  }
  header[8] = 8;                        // bits a channel
  header[9] = channels == 4 ? 6 : 2;    // RGBA or RGB; compression, filter method and interlace 0
  putChunk(out, "IHDR", header, sizeof header);
  putChunk(out, "IDAT", packed.data(), packedSize);
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace artgen
