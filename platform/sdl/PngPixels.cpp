#include "platform/sdl/PngPixels.h"

#include <SDL.h>
#include <png.h>
#include <setjmp.h>

#include <cstdio>
#include <cstring>

namespace sdl {

namespace {

struct Reader {
  const unsigned char* data;
  size_t size, at;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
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
  pitch = alpha ? w * 4 : (w * 3 + 3) & ~3;
  const size_t need = static_cast<size_t>(pitch) * static_cast<size_t>(h);
  if (pixels.size() < need) pixels.resize(need);
  for (int y = 0; y < h; ++y) png_read_row(png, pixels.data() + static_cast<size_t>(y) * pitch, nullptr);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

SDL_Surface* decodePlainPng(const std::string& file, PngRoom& room) {
  if (!readFile(file, room.bytes) || room.bytes.size() < 8 || png_sig_cmp(room.bytes.data(), 0, 8) != 0) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const Reader reader{room.bytes.data(), room.bytes.size(), 0};
  int w = 0, h = 0, pitch = 0;
  bool alpha = false;
  const bool ok = info && decodeRows(png, info, reader, room.pixels, w, h, pitch, alpha);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(room.pixels.data(), w, h, alpha ? 32 : 24, pitch,
                                            alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24);
}

}  // namespace sdl
