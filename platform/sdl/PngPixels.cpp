/*
 * Decodes a PNG file into reusable buffers and wraps the pixels in an SDL surface.
 * decodePlainPng() loads the file and first tries decodeSimple(), which walks the chunks itself,
 * inflates the data with zlib row by row and undoes the filters. When that returns false,
 * decodeRows() starts over from the same bytes with libpng, and when that refuses too the result
 * is nullptr. Both paths use the same row pitch and write into room.pixels, so the surface is laid
 * out the same whichever one succeeded.
 */
#include "platform/sdl/PngPixels.h"

#include <SDL.h>
#include <png.h>
#include <setjmp.h>
#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdl {

namespace {

struct Reader {
  const unsigned char* data;
  size_t size, at;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // at never passes size, so the subtraction cannot wrap. png_error does not return, so the copy
  // below runs only when n bytes are left.
  if (n > r->size - r->at) png_error(png, "truncated");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

// Errors end the decode (back to its setjmp) without a word; warnings are dropped.
[[noreturn]] void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet(png_structp, png_const_charp) {}

bool readFile(const std::string& file, std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  // An empty file counts as a failure. The resize below sets the exact length, so no bytes of a
  // longer earlier file remain in view.
  ok = size > 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  return ok;
}

// The rows of a plain picture into `room.pixels`; false for any other.
// Nothing here may own memory across the jumps libpng takes on an error.
bool decodeRows(png_structp png, png_infop info, const Reader& reader, std::vector<unsigned char>& pixels,
                int& w, int& h, int& pitch, bool& alpha) {
  // A libpng error comes back here with 1, and the caller then destroys the structures as it does
  // after success.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, const_cast<Reader*>(&reader), readBytes);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  if (depth != 8 || interlace != PNG_INTERLACE_NONE || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA))
    return false;
  if (png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM |
                                   PNG_INFO_sBIT | PNG_INFO_PLTE))
    return false;
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
  alpha = colour == PNG_COLOR_TYPE_RGBA;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  // RGB rows are rounded up to a multiple of four: 5 pixels are 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  pitch = alpha ? w * 4 : (w * 3 + 3) & ~3;
  const size_t need = static_cast<size_t>(pitch) * static_cast<size_t>(h);
  if (pixels.size() < need) pixels.resize(need);
  for (int y = 0; y < h; ++y) png_read_row(png, pixels.data() + static_cast<size_t>(y) * pitch, nullptr);
  png_read_end(png, nullptr);
  return true;
}

std::uint32_t bigEndian(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// One row (`in`: a filter byte and `rowBytes` filtered bytes) undone into
// `out`, the row above being `prev`; false for an unknown filter.
bool unfilter(const unsigned char* in, unsigned char* out, const unsigned char* prev, size_t rowBytes, size_t bpp) {
  const unsigned char* src = in + 1;
  switch (in[0]) {
    case 0:
      std::memcpy(out, src, rowBytes);
      return true;
    case 1:
      // Sums wrap at 256: 200 plus a left neighbour of 100 stores 44. The row has to be undone
      // from left to right, since out[i - bpp] is read as already undone; the first pixel takes 0
      // for its left neighbour.
      for (size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<unsigned char>(src[i] + (i >= bpp ? out[i - bpp] : 0));
      return true;
    case 2:
      for (size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<unsigned char>(src[i] + prev[i]);
      return true;
    case 3:
      for (size_t i = 0; i < rowBytes; ++i)
        out[i] = static_cast<unsigned char>(src[i] + (((i >= bpp ? out[i - bpp] : 0) + prev[i]) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < rowBytes; ++i) {
        // The neighbour closest to a + b - c is added, ties going to a, then b. With a 10, b 20
        // and c 12, p is 18, the distances are 8, 2 and 6, and b is taken.
        const int a = i >= bpp ? out[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        out[i] = static_cast<unsigned char>(src[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
      }
      return true;
    default:
      return false;
  }
}

// The commonest plain picture read here whole: a header, its data, its end
// and nothing else, every checksum right. False for anything else, left to
// the image library's decoder (which decides as it always did).
bool decodeSimple(PngRoom& room, int& w, int& h, int& pitch, bool& alpha) {
  const std::vector<unsigned char>& b = room.bytes;
  size_t at = 8;
  bool header = false, ended = false;
  std::uint32_t width = 0, height = 0;
  room.compressed.clear();
  while (!ended) {
    // Twelve bytes are a chunk's length, type and checksum. Comparing what is left, rather than
    // adding to at, keeps a huge length from overflowing, and at stays within the file.
    if (b.size() - at < 12) return false;
    const std::uint32_t length = bigEndian(&b[at]);
    if (length > 0x7fffffffu || b.size() - at - 12 < length) return false;
    const unsigned char* type = &b[at + 4];
    const unsigned char* data = type + 4;
    // The checksum covers the type and the data but not the length field, hence length + 4.
    if (crc32(crc32(0, nullptr, 0), type, length + 4) != bigEndian(data + length)) return false;
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      width = bigEndian(data);
      height = bigEndian(data + 4);
      // 8 bits a channel, RGB or RGBA, the one compression and filtering, not interlaced.
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
        return false;
      if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
      alpha = data[9] == 6;
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      room.compressed.insert(room.compressed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      if (length != 0 || room.compressed.empty()) return false;
      ended = true;
    } else {
      return false;
    }
    at += 12 + length;
  }
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  const size_t bpp = alpha ? 4 : 3, rowBytes = bpp * width;
  pitch = alpha ? w * 4 : (w * 3 + 3) & ~3;
  const size_t need = static_cast<size_t>(pitch) * height;
  if (room.pixels.size() < need) room.pixels.resize(need);
  // Inflated a row at a time (a row's room, not the whole picture's), each
  // row summed and undone as it comes.
  room.inflated.assign(2 * (rowBytes + 1), 0);
  unsigned char* row = room.inflated.data();
  // The second half of the buffer stays zero and serves as the row above the first one; each half
  // has room for a filter byte and a row.
  const unsigned char* zeros = row + rowBytes + 1;
  z_stream z{};
  // The window the stream's own header names; its checksum is checked here.
  if (inflateInit2(&z, 0) != Z_OK) return false;
  bool whole = inflateValidate(&z, 0) == Z_OK;
  z.next_in = room.compressed.data();
  z.avail_in = static_cast<uInt>(room.compressed.size());
  std::uint32_t adler = 1;
  for (int y = 0; whole && y < h; ++y) {
    z.next_out = row;
    z.avail_out = static_cast<uInt>(rowBytes + 1);
    const bool last = y == h - 1;
    const int done = inflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    // Each row must fill exactly, and the last must also end the stream, so data for too few or
    // too many rows is refused.
    whole = z.avail_out == 0 && (last ? done == Z_STREAM_END : done == Z_OK);
    if (!whole) break;
    // Summed before the filter is undone, filter byte included, because the stored checksum covers
    // the inflated bytes as they are.
    adler = adler32Of(adler, row, rowBytes + 1);
    unsigned char* out = room.pixels.data() + static_cast<size_t>(y) * pitch;
    whole = unfilter(row, out, y == 0 ? zeros : out - pitch, rowBytes, bpp);
  }
  // A zlib stream has a two-byte header and a four-byte checksum at its end; with six bytes or
  // more consumed, the read four bytes back stays inside the buffer.
  whole = whole && z.avail_in == 0 && z.total_in >= 6;
  inflateEnd(&z);
  return whole && adler == bigEndian(room.compressed.data() + z.total_in - 4);
}

}  // namespace

// s1 is the running sum of the bytes and s2 the sum of the values s1 takes, both modulo kBase.
// Starting from 1, the single byte 97 gives 98 in each half, 0x00620062.
std::uint32_t adler32Of(std::uint32_t adler, const unsigned char* data, size_t n) {
  constexpr std::uint32_t kBase = 65521;
  constexpr size_t kMost = 5552;  // bytes whose sums cannot overflow before they are reduced
  std::uint32_t s1 = adler & 0xffff, s2 = adler >> 16;
  while (n > 0) {
    size_t block = std::min(n, kMost);
    n -= block;
#if defined(__SSE2__)
    const size_t chunks = block / 16;
    if (chunks > 0) {
      const __m128i zero = _mm_setzero_si128();
      const __m128i high = _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16), low = _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8);
      __m128i sums = zero, before = zero, weighted = zero;
      for (size_t k = 0; k < chunks; ++k, data += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        // Over 16 bytes s2 gains 16 times the s1 from before them, plus the bytes weighted 16 down
        // to 1. before gathers the earlier sums for the first part, so it must be updated ahead of
        // sums; weighted holds the second part.
        before = _mm_add_epi32(before, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(v, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), high));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), low));
      }
      alignas(16) std::uint32_t s[4], p[4], q[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(s), sums);
      _mm_store_si128(reinterpret_cast<__m128i*>(p), before);
      _mm_store_si128(reinterpret_cast<__m128i*>(q), weighted);
      const std::uint64_t bytes = 16 * chunks;
      const std::uint64_t sum = static_cast<std::uint64_t>(s[0]) + s[2];
      // This uses the old s1, so it has to be computed before s1 is reduced below.
      const std::uint64_t two = s2 + bytes * s1 + 16 * (static_cast<std::uint64_t>(p[0]) + p[2]) +
                                (static_cast<std::uint64_t>(q[0]) + q[1] + q[2] + q[3]);
      s1 = static_cast<std::uint32_t>((s1 + sum) % kBase);
      s2 = static_cast<std::uint32_t>(two % kBase);
      block -= bytes;
    }
#endif
    for (; block > 0; --block) {
      s1 += *data++;
      s2 += s1;
    }
    s1 %= kBase;
    s2 %= kBase;
  }
  return s2 << 16 | s1;
}

SDL_Surface* decodePlainPng(const std::string& file, PngRoom& room) {
  if (!readFile(file, room.bytes) || room.bytes.size() < 8 || png_sig_cmp(room.bytes.data(), 0, 8) != 0) return nullptr;
  {
    int w = 0, h = 0, pitch = 0;
    bool alpha = false;
    if (decodeSimple(room, w, h, pitch, alpha))
      return SDL_CreateRGBSurfaceWithFormatFrom(room.pixels.data(), w, h, alpha ? 32 : 24, pitch,
                                                alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24);
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const Reader reader{room.bytes.data(), room.bytes.size(), 0};
  int w = 0, h = 0, pitch = 0;
  bool alpha = false;
  // A null info skips the decode, and the destroy call below still frees what was created.
  const bool ok = info && decodeRows(png, info, reader, room.pixels, w, h, pitch, alpha);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(room.pixels.data(), w, h, alpha ? 32 : 24, pitch,
                                            alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24);
}

}  // namespace sdl
