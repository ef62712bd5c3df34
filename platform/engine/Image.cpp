/*
 * Reads just enough of a picture's bytes to tell its size, its kind and whether it has alpha.
 * initWithImageFile() loads the bytes and passes them to initWithImageData(), which picks a branch
 * by the leading signature and accepts the picture only after a final check of the size.
 * getPixel() answers from what was stored there.
 */
#include "platform/engine/Image.h"

#include <sstream>

#include "platform/engine/FileUtils.h"

namespace engine {

namespace {
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t be16(const unsigned char* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
}  // namespace

bool Image::initWithImageFile(const std::string& path) {
  std::string bytes;
  if (!FileUtils::getInstance()->readFile(path, bytes)) return false;
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  // Set before parsing, so a readable file that is no picture still leaves its path; an unreadable
  // one changes nothing.
  path_ = full.empty() ? path : full;
  return initWithImageData(bytes);
}

bool Image::initWithImageData(const std::string& bytes) {
  const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  width_ = height_ = 0;
  format_ = Format::Unknown;
  // The colour type at offset 25 is the last header byte read, hence the 26.
  if (n >= 26 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && bytes.compare(12, 4, "IHDR") == 0) {
    width_ = static_cast<int>(be32(d + 16));
    height_ = static_cast<int>(be32(d + 20));
    unsigned colourType = d[25];
    hasAlpha_ = colourType == 4 || colourType == 6 || bytes.find("tRNS") != std::string::npos;
    format_ = Format::PNG;
  } else if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    std::size_t i = 2;
    // Walks the segments until a frame header gives the size. A segment's length counts its own
    // two bytes but not the marker: one at 2 with length 16 puts the next at 20.
    while (i + 9 < n) {
      if (d[i] != 0xFF) return false;
      unsigned marker = d[i + 1];
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      std::size_t len = be16(d + i + 2);
      bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        height_ = be16(d + i + 5);
        width_ = be16(d + i + 7);
        format_ = Format::JPEG;
        break;
      }
      if (len < 2) return false;
      i += 2 + len;
    }
    hasAlpha_ = false;
  } else if (n >= 16 && bytes.compare(0, 4, "PKM ") == 0) {
    width_ = be16(d + 12);
    height_ = be16(d + 14);
    hasAlpha_ = false;
    format_ = Format::ETC1;
  } else if (bytes.compare(0, 5, "QVIMG") == 0) {
    std::istringstream in(bytes.substr(5, bytes.find('\n') == std::string::npos ? std::string::npos
                                                                                 : bytes.find('\n') - 5));
    int r = 255, g = 255, b = 255, a = 255;
    in >> width_ >> height_;
    if (!in) return false;
    if (in >> r >> g >> b) {
      // A failed read can leave 0 in a, which would make an opaque colour transparent.
      if (!(in >> a)) a = 255;
    }
    fill_ = Color4B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                    static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a));
    hasAlpha_ = a < 255;
    format_ = Format::Placeholder;
  }
  // A JPEG that ends before its frame header, or a picture with a zero side, is refused here.
  if (format_ == Format::Unknown || width_ <= 0 || height_ <= 0) {
    format_ = Format::Unknown;
    width_ = height_ = 0;
    return false;
  }
  return true;
}

Color4B Image::getPixel(int x, int y) const {
  // With no picture loaded both sides are 0, so any pixel is outside.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
  return format_ == Format::Placeholder ? fill_ : Color4B(255, 255, 255, 255);
}

}  // namespace engine
