// The generated pictures are written for a quick first decode: every row
// stored unfiltered (a decoder only copies it) and the pixel data deflated at
// a low level, which inflates faster than a dense stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// zlib level of the pixel data.
inline constexpr int kPngLevel = 1;

// A non-interlaced 8-bit PNG of `pixels` (`height` rows of `width` pixels,
// `channels` bytes each: 3 for RGB, 4 for RGBA, no padding), rows unfiltered.
// Empty when it cannot be made.
std::string unfilteredPng(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                          int level = kPngLevel);

}  // namespace artgen
