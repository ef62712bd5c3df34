// Plain PNG pictures decoded into kept room come out as the image library
// decodes them (same layout, same bytes); any other PNG is left to it.
#include "platform/sdl/PngPixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TempDir.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Layout {
  const char* name;
  int w, h;
  int colour;  // PNG_COLOR_TYPE_*
  bool interlaced = false;
  bool gamma = false;
  bool transparentColour = false;
  int depth = 8;
  int filters = PNG_ALL_FILTERS;  // the row filters the writer may choose among
};

// Writes a picture of varied pixels (every alpha among them) in `layout`.
bool writePng(const std::string& file, const Layout& layout) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, layout.w, layout.h, layout.depth, layout.colour,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, 0, layout.filters);
  png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {10, 20, 30}};
  if (layout.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
  if (layout.gamma) png_set_gAMA(png, info, 0.7);
  png_color_16 key{0, 10, 20, 30, 0};
  if (layout.transparentColour) png_set_tRNS(png, info, nullptr, 0, &key);
  png_write_info(png, info);
  const int channels = layout.colour == PNG_COLOR_TYPE_RGBA ? 4 : layout.colour == PNG_COLOR_TYPE_RGB ? 3 : 1;
  const int bytes = layout.depth / 8;
  std::vector<unsigned char> row(static_cast<size_t>(layout.w) * channels * bytes);
  for (int pass = png_set_interlace_handling(png); pass-- > 0;)
    for (int y = 0; y < layout.h; ++y) {
      for (size_t i = 0; i < row.size(); ++i)
        row[i] = layout.colour == PNG_COLOR_TYPE_PALETTE ? static_cast<unsigned char>((i + y) % 4)
                                                         : static_cast<unsigned char>(i * 37 + y * 101 + (i >> 2) * y);
      png_write_row(png, row.data());
    }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// Two pictures of one size and layout hold the same pixels, row by row.
void expectSamePixels(const SDL_Surface& ours, const SDL_Surface& theirs) {
  ASSERT_EQ(ours.w, theirs.w);
  ASSERT_EQ(ours.h, theirs.h);
  const size_t row = static_cast<size_t>(ours.w) * ours.format->BytesPerPixel;
  for (int y = 0; y < ours.h; ++y)
    ASSERT_EQ(std::memcmp(static_cast<const char*>(ours.pixels) + static_cast<size_t>(y) * ours.pitch,
                          static_cast<const char*>(theirs.pixels) + static_cast<size_t>(y) * theirs.pitch, row),
              0)
        << "row " << y;
}

TEST(PngPixels, PlainPicturesDecodeAsTheImageLibraryDoes) {
  engine::testing::TempDir dir;
  sdl::PngRoom room;
  // Widths whose RGB rows need padding, a picture larger than the one before
  // (the room grows) and a smaller one after it (the room is reused).
  const Layout cases[] = {{"rgb_odd", 5, 3, PNG_COLOR_TYPE_RGB},     {"rgba_small", 7, 9, PNG_COLOR_TYPE_RGBA},
                          {"rgb_large", 301, 97, PNG_COLOR_TYPE_RGB}, {"rgba_large", 260, 130, PNG_COLOR_TYPE_RGBA},
                          {"rgb_after", 2, 2, PNG_COLOR_TYPE_RGB},    {"rgba_after", 33, 1, PNG_COLOR_TYPE_RGBA},
                          // Every row filter alone, in both kinds.
                          {"rgb_none", 31, 17, PNG_COLOR_TYPE_RGB, false, false, false, 8, PNG_FILTER_NONE},
                          {"rgb_sub", 31, 17, PNG_COLOR_TYPE_RGB, false, false, false, 8, PNG_FILTER_SUB},
                          {"rgb_up", 31, 17, PNG_COLOR_TYPE_RGB, false, false, false, 8, PNG_FILTER_UP},
                          {"rgb_avg", 31, 17, PNG_COLOR_TYPE_RGB, false, false, false, 8, PNG_FILTER_AVG},
                          {"rgb_paeth", 31, 17, PNG_COLOR_TYPE_RGB, false, false, false, 8, PNG_FILTER_PAETH},
                          {"rgba_sub", 29, 13, PNG_COLOR_TYPE_RGBA, false, false, false, 8, PNG_FILTER_SUB},
                          {"rgba_up", 29, 13, PNG_COLOR_TYPE_RGBA, false, false, false, 8, PNG_FILTER_UP},
                          {"rgba_avg", 29, 13, PNG_COLOR_TYPE_RGBA, false, false, false, 8, PNG_FILTER_AVG},
                          {"rgba_paeth", 29, 13, PNG_COLOR_TYPE_RGBA, false, false, false, 8, PNG_FILTER_PAETH}};
  for (const Layout& layout : cases) {
    SCOPED_TRACE(layout.name);
    const std::string file = dir.str() + layout.name + ".png";
    ASSERT_TRUE(writePng(file, layout));
    Surface ours(sdl::decodePlainPng(file, room), SDL_FreeSurface);
    Surface theirs(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(ours && theirs);
    EXPECT_EQ(ours->format->format, theirs->format->format);
    EXPECT_EQ(ours->pitch, theirs->pitch);
    expectSamePixels(*ours, *theirs);
  }
}

TEST(PngPixels, OtherPicturesAreLeftToTheImageLibrary) {
  engine::testing::TempDir dir;
  sdl::PngRoom room;
  const Layout cases[] = {{"interlaced", 9, 9, PNG_COLOR_TYPE_RGBA, true},
                          {"gamma", 9, 9, PNG_COLOR_TYPE_RGB, false, true},
                          {"keyed", 9, 9, PNG_COLOR_TYPE_RGB, false, false, true},
                          {"palette", 9, 9, PNG_COLOR_TYPE_PALETTE},
                          {"gray", 9, 9, PNG_COLOR_TYPE_GRAY},
                          {"deep", 9, 9, PNG_COLOR_TYPE_RGB, false, false, false, 16}};
  for (const Layout& layout : cases) {
    SCOPED_TRACE(layout.name);
    const std::string file = dir.str() + layout.name + ".png";
    ASSERT_TRUE(writePng(file, layout));
    EXPECT_EQ(sdl::decodePlainPng(file, room), nullptr);
  }
  // Broken or missing files, and a file cut short in its pixels.
  const Layout whole{"whole", 64, 64, PNG_COLOR_TYPE_RGB};
  const std::string file = dir.str() + "whole.png";
  ASSERT_TRUE(writePng(file, whole));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir.str() + "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(dir.str() + "text.png", std::ios::binary) << "not a picture";
  // The picture data's own checksum wrong (each chunk's right), and a chunk's checksum wrong.
  auto lastChunk = [&](const std::string& b, const char* type) { return b.rfind(type) - 4; };
  auto be = [](const std::string& b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
  };
  {
    std::string b = bytes;
    // The checksum ends the last data chunk.
    const size_t idat = lastChunk(b, "IDAT"), length = be(b, idat);
    b[idat + 8 + length - 1] = static_cast<char>(b[idat + 8 + length - 1] ^ 1);
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const unsigned char*>(b.data()) + idat + 4, static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) b[idat + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    std::ofstream(dir.str() + "adler.png", std::ios::binary) << b;
    b = bytes;
    b[idat + 8 + length + 3] = static_cast<char>(b[idat + 8 + length + 3] ^ 1);
    std::ofstream(dir.str() + "crc.png", std::ios::binary) << b;
  }
  for (const char* name : {"cut.png", "text.png", "absent.png", "adler.png", "crc.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sdl::decodePlainPng(dir.str() + name, room), nullptr);
  }
}

// The checksum as zlib computes it, over every length around the steps it
// is worked out in (16 bytes, and the most it sums before reducing).
TEST(PngPixels, AdlerChecksumIsZlibs) {
  std::vector<unsigned char> data(3 * 5552 + 100);
  std::uint32_t seed = 7;
  for (unsigned char& c : data) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<unsigned char>(seed >> 23);
  }
  std::vector<unsigned char> full(data.size(), 255);
  for (const auto* bytes : {&data, &full})
    for (size_t n : {0, 1, 15, 16, 17, 31, 32, 100, 5551, 5552, 5553, 5552 + 16, 2 * 5552 + 7, 3 * 5552 + 100}) {
      SCOPED_TRACE(n);
      EXPECT_EQ(sdl::adler32Of(1, bytes->data(), n), adler32(1, bytes->data(), static_cast<uInt>(n)));
      EXPECT_EQ(sdl::adler32Of(0x12345678u % 65521u, bytes->data(), n),
                adler32(0x12345678u % 65521u, bytes->data(), static_cast<uInt>(n)));
    }
}

}  // namespace

// Damaged pictures whose chunks still carry right checksums (bytes changed in
// the header or the compressed data, or rows changed before they were
// compressed, then every chunk's checksum made right again): a picture decoded
// here is one the image library decodes to the same pixels; anything else is
// refused here and left to it.
TEST(PngPixels, DamagedPicturesWithRightChunkChecksumsAreDecodedAsTheImageLibraryDoesOrLeftToIt) {
  engine::testing::TempDir dir;
  sdl::PngRoom room;
  const std::string source = dir.str() + "source.png";
  ASSERT_TRUE(writePng(source, {"source", 24, 11, PNG_COLOR_TYPE_RGBA}));
  std::ifstream in(source, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto be = [](const std::string& b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<unsigned char>(b[at + 3]);
  };
  // Every chunk's checksum made right for its (possibly changed) bytes.
  auto rechecksum = [&](std::string& b) {
    for (size_t at = 8; b.size() - at >= 12;) {
      const std::uint32_t length = be(b, at);
      if (b.size() - at - 12 < length) return;
      const auto crc = static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const unsigned char*>(b.data()) + at + 4, static_cast<uInt>(length + 4)));
      for (int i = 0; i < 4; ++i) b[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
      at += 12 + length;
    }
  };
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  // The picture's rows as stored (a filter byte, then the filtered bytes),
  // and a file of the source's header and these rows, compressed anew.
  const size_t rowBytes = 1 + 24 * 4, rows = 11;
  std::string stored;
  {
    std::string packed;
    for (size_t at = 8; bytes.size() - at >= 12;) {
      const std::uint32_t length = be(bytes, at);
      if (bytes.compare(at + 4, 4, "IDAT") == 0) packed += bytes.substr(at + 8, length);
      at += 12 + length;
    }
    stored.resize(rowBytes * rows);
    uLongf size = stored.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(stored.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    ASSERT_EQ(size, stored.size());
  }
  auto withRows = [&](const std::string& raw) {
    std::string packed(compressBound(raw.size()), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6);
    packed.resize(size);
    std::string b = bytes.substr(0, 8 + 12 + 13);  // the signature and the header chunk
    auto chunk = [&b](const char* type, const std::string& data) {
      for (int i = 0; i < 4; ++i) b += static_cast<char>(data.size() >> (24 - 8 * i));
      b += type;
      b += data;
      b += "0000";  // made right below
    };
    chunk("IDAT", packed);
    chunk("IEND", "");
    return b;
  };
  int decodedHere = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    std::string b;
    if (round % 2 == 0) {
      b = bytes;
      // Past the signature and the header chunk's length and type.
      for (int n = 1 + static_cast<int>(next() % 3); n-- > 0;) {
        const size_t at = 16 + next() % (b.size() - 16 - 12);
        b[at] = static_cast<char>(round % 4 == 0 ? next() : b[at] ^ (1 << (next() % 8)));
      }
    } else {
      // The rows changed before compression: their filters (now and then one
      // no picture may name) and their bytes; now and then a row more or less.
      std::string raw = stored;
      for (size_t r = 0; r < rows; ++r) {
        const uint32_t pick = next() % 16;
        raw[r * rowBytes] = static_cast<char>(pick < 15 ? pick % 5 : 5 + next() % 251);
      }
      for (int n = static_cast<int>(next() % 40); n-- > 0;) raw[next() % raw.size()] = static_cast<char>(next());
      if (round % 10 == 1) raw.resize(raw.size() - 1 - next() % rowBytes);
      if (round % 10 == 3) raw += std::string(1 + next() % rowBytes, '\0');
      b = withRows(raw);
    }
    rechecksum(b);
    const std::string file = dir.str() + "damaged.png";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
    Surface ours(sdl::decodePlainPng(file, room), SDL_FreeSurface);
    if (!ours) continue;
    Surface theirs(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(theirs) << "decoded here, refused by the image library";
    ASSERT_EQ(ours->format->format, theirs->format->format);
    expectSamePixels(*ours, *theirs);
    if (HasFatalFailure()) return;
    ++decodedHere;
  }
  // Rows changed before compression mostly make a whole picture.
  EXPECT_GT(decodedHere, 40);
}
