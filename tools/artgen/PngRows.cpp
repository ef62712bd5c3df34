#include "tools/artgen/PngRows.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace artgen {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void putBe32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

void putChunk(std::string& out, const char* type, const unsigned char* data, size_t size) {
  putBe32(out, static_cast<std::uint32_t>(size));
  const size_t at = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  putBe32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(out.data() + at), static_cast<uInt>(size + 4))));
}

bool inflateAll(const std::vector<unsigned char>& in, std::vector<unsigned char>& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && z.avail_out == 0;
  inflateEnd(&z);
  return whole;
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the row filters in place: `rows` holds `height` rows of a filter
// byte and `stride` bytes, `bpp` bytes a pixel. False on an unknown filter.
bool unfilter(std::vector<unsigned char>& rows, size_t height, size_t stride, size_t bpp) {
  const std::vector<unsigned char> zero(stride, 0);
  const unsigned char* prev = zero.data();
  for (size_t y = 0; y < height; ++y) {
    unsigned char* row = rows.data() + y * (stride + 1);
    const unsigned char filter = row[0];
    unsigned char* px = row + 1;
    for (size_t x = 0; x < stride; ++x) {
      const int a = x >= bpp ? px[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0: break;
        case 1: add = a; break;
        case 2: add = b; break;
        case 3: add = (a + b) >> 1; break;
        case 4: add = paeth(a, b, c); break;
        default: return false;
      }
      px[x] = static_cast<unsigned char>(px[x] + add);
    }
    row[0] = 0;
    prev = px;
  }
  return true;
}

}  // namespace

std::optional<std::string> unfilteredPng(std::string_view png, int level) {
  if (png.size() < kSignature.size() || png.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  const auto* d = reinterpret_cast<const unsigned char*>(png.data());
  struct Chunk {
    size_t at, size;  // the chunk's data
    std::string type;
  };
  std::vector<Chunk> chunks;
  std::vector<unsigned char> packed;
  for (size_t i = kSignature.size(); i < png.size();) {
    if (png.size() - i < 12) return std::nullopt;
    const size_t size = be32(d + i);
    if (size > png.size() - i - 12) return std::nullopt;
    Chunk c{i + 8, size, std::string(png.substr(i + 4, 4))};
    if (c.type == "IDAT") packed.insert(packed.end(), d + c.at, d + c.at + size);
    const bool end = c.type == "IEND";
    chunks.push_back(std::move(c));
    i += size + 12;
    if (end) break;
  }
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().size != 13 || chunks.back().type != "IEND")
    return std::nullopt;
  const unsigned char* h = d + chunks.front().at;
  const size_t width = be32(h), height = be32(h + 4);
  const unsigned depth = h[8], colourType = h[9], interlace = h[12];
  size_t channels = 0;
  switch (colourType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return std::nullopt;
  }
  if (interlace != 0 || (depth != 8 && depth != 16) || width == 0 || height == 0 || width > (1u << 16) ||
      height > (1u << 16))
    return std::nullopt;
  const size_t bpp = channels * depth / 8, stride = width * bpp;
  std::vector<unsigned char> rows(height * (stride + 1));
  if (!inflateAll(packed, rows) || !unfilter(rows, height, stride, bpp)) return std::nullopt;
  uLongf deflatedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> deflated(deflatedSize);
  if (compress2(deflated.data(), &deflatedSize, rows.data(), static_cast<uLong>(rows.size()), level) != Z_OK)
    return std::nullopt;
  std::string out(kSignature);
  bool written = false;
  for (const Chunk& c : chunks) {
    if (c.type == "IDAT") {
      if (!written) putChunk(out, "IDAT", deflated.data(), deflatedSize);
      written = true;
      continue;
    }
    // Every other chunk as it stood, its check sum included.
    out.append(png.substr(c.at - 8, c.size + 12));
  }
  if (!written) return std::nullopt;
  return out;
}

}  // namespace artgen
