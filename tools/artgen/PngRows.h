// The generated pictures are written for a quick first decode: every row
// stored unfiltered (a decoder only copies it) and the pixel data deflated at
// a low level, which inflates faster than a dense stream. The pixels and
// every other chunk stay as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace artgen {

// zlib level of the rewritten pixel data.
inline constexpr int kPngLevel = 1;

// `png` with its image data rewritten as unfiltered rows deflated at `level`,
// in one data chunk where the first one stood. Empty when `png` is not a PNG
// this can rewrite (damaged, interlaced, or of a bit depth below 8).
std::optional<std::string> unfilteredPng(std::string_view png, int level = kPngLevel);

}  // namespace artgen
