// Decoding of the plain PNG pictures the client draws (8-bit RGB or RGBA,
// not interlaced, with no palette, transparency, gamma or colour-space
// chunk) into memory the caller keeps between pictures: a large picture's
// pixels are written where the last one's were, not into memory the system
// must hand over and clear page by page for each picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace sdl {

// Room kept between decodes: the file's bytes, the compressed and the
// inflated picture data, and the pixels.
struct PngRoom {
  std::vector<unsigned char> bytes;
  std::vector<unsigned char> compressed, inflated;
  std::vector<unsigned char> pixels;
};

// zlib's Adler-32 checksum of `n` bytes, carried on from `adler` (1 to start).
std::uint32_t adler32Of(std::uint32_t adler, const unsigned char* data, size_t n);

// The picture in `file` decoded into `room`, as the image library lays it
// out (RGB24 rows padded to four bytes, or ABGR8888); the surface returned
// does not own its pixels: it must be freed before `room` is used again.
// nullptr when the file cannot be read, is broken, or is not a plain PNG
// (the caller decodes it its own way).
SDL_Surface* decodePlainPng(const std::string& file, PngRoom& room);

}  // namespace sdl
