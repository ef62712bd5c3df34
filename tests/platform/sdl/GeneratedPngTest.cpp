// The generated pictures as the desktop build decodes them: written with
// unfiltered rows, they hold the very pixels Cairo's own PNG writer gives.
#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/TempDir.h"
#include "tools/artgen/Painter.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The caller owns the decoded surface; a failed load gives a null pointer, which the test checks
// before it looks at pixels.
Surface decode(const std::string& file) { return Surface(IMG_Load(file.c_str()), SDL_FreeSurface); }

// Every pixel byte of two decoded pictures, row by row.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  // The bytes are compared raw, so the pixel formats must match first: a three-channel file never
  // equals a four-channel one, even with the same colours.
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  // Only the visible bytes of a row count; the pitch may add padding whose content means nothing.
  const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + y * b->pitch, row) != 0)
      return false;
  return true;
}

// The filter byte of every row of a non-interlaced 8-bit PNG.
std::vector<int> rowFilters(const std::string& png) {
  const auto* d = reinterpret_cast<const unsigned char*>(png.data());
  auto be32 = [&](size_t i) { return uint32_t(d[i]) << 24 | uint32_t(d[i + 1]) << 16 | uint32_t(d[i + 2]) << 8 | d[i + 3]; };
  // After the 8-byte signature and the 8-byte header of IHDR, the width stands at byte 16, the
  // height at 20, the bit depth at 24 and the colour type at 25.
  const uint32_t w = be32(16), h = be32(20);
  const int channels = d[25] == 6 ? 4 : d[25] == 2 ? 3 : d[25] == 4 ? 2 : 1;
  std::string packed;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the step of n
  // + 12. IDAT chunks are joined before unpacking because together they form one zlib stream.
  for (size_t i = 8; i + 12 <= png.size();) {
    const uint32_t n = be32(i);
    if (png.compare(i + 4, 4, "IDAT") == 0) packed.append(png, i + 8, n);
    i += n + 12;
  }
  // One filter byte leads each row: 120 pixels of four channels make 481 bytes, so 48 rows unpack
  // to 23088.
  const size_t stride = static_cast<size_t>(w) * channels + 1;
  std::vector<unsigned char> rows(stride * h);
  uLongf size = static_cast<uLongf>(rows.size());
  // The data must unpack to exactly the expected size; otherwise the empty result fails the
  // caller's row count.
  if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      size != rows.size())
    return {};
  std::vector<int> filters;
  for (uint32_t y = 0; y < h; ++y) filters.push_back(rows[y * stride]);
  return filters;
}

TEST(GeneratedPng, HoldsCairosPixelsInUnfilteredRows) {
  using artgen::Painter;
  struct Case {
    const char* what;
    int w, h;
    std::function<void(Painter&)> paint;
  };
  const Case cases[] = {
      // Soft edges and text: every alpha, and rows Cairo filters each its own way.
      {"soft panel with text", 120, 48,
       [](Painter& p) {
         p.vgradient(0, 48, artgen::palette::kBronzeTop, artgen::withAlpha(artgen::palette::kBronzeBottom, 90));
         p.roundRect({2, 2, 116, 44}, 12);
         cairo_fill(p.cr());
         p.text("领取奖励", {4, 4, 112, 40}, 22, artgen::palette::kText, true, {0, 0, 0, 200});
       }},
      // Opaque throughout: Cairo writes three channels.
      {"opaque gradient", 97, 61,
       [](Painter& p) {
         p.vgradient(0, 61, artgen::palette::kPanelTop, artgen::palette::kPanelBottom);
         cairo_paint(p.cr());
         p.fillEllipse(40, 30, 25, 18, artgen::palette::kRed);
       }},
      {"nothing drawn", 33, 9, [](Painter&) {}},
      {"clear or opaque only", 33, 9, [](Painter& p) { p.fillRect({3, 0, 10, 9}, artgen::palette::kBlue); }},
      {"one pixel", 1, 1, [](Painter& p) { p.fillRect({0, 0, 1, 1}, {10, 200, 30, 77}); }},
  };
  engine::testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Painter p(c.w, c.h);
    c.paint(p);
    const std::string cairoFile = dir.str() + "cairo.png", ours = dir.str() + "ours.png";
    // Both files come from the same painted surface, so a difference can only come from the
    // writing or decoding.
    ASSERT_EQ(cairo_surface_write_to_png(cairo_get_target(p.cr()), cairoFile.c_str()), CAIRO_STATUS_SUCCESS);
    ASSERT_TRUE(p.writePng(ours));
    Surface want = decode(cairoFile), got = decode(ours);
    ASSERT_TRUE(want && got) << IMG_GetError();
    EXPECT_TRUE(samePixels(want.get(), got.get()));
    const std::vector<int> filters = rowFilters(readAll(ours));
    // The count is checked first, since the loop below would pass on an empty list without
    // checking a row.
    ASSERT_EQ(filters.size(), static_cast<size_t>(c.h));
    for (int f : filters) EXPECT_EQ(f, 0);
  }
}

}  // namespace
