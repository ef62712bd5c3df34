// Reading picture files headless: the size and kind come from the file's
// header (PNG, JPEG, ETC1 .pkm) or from our own placeholder format, a text
// header "QVIMG <width> <height> [r g b a]" describing a plain picture of one
// colour. Pixels of the real formats are decoded by the desktop back end.
// Thread-safe (worker threads decode).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

class Image {
 public:
  enum class Format { Unknown, PNG, JPEG, ETC1, Placeholder };

  // Reads the header of a file (a full path or a name found through the
  // search paths). False when the file is missing or not a picture.
  bool initWithImageFile(const std::string& path);
  // The same from bytes in memory.
  bool initWithImageData(const std::string& bytes);

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  Format getFormat() const { return format_; }
  bool hasAlpha() const { return hasAlpha_; }
  const std::string& getFilePath() const { return path_; }
  // The colour of a pixel: the placeholder's colour, opaque white for other
  // formats (their pixels are not decoded here), transparent outside.
  Color4B getPixel(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  Format format_ = Format::Unknown;
  bool hasAlpha_ = false;
  Color4B fill_{255, 255, 255, 255};
  std::string path_;
};

}  // namespace engine
