// Picture headers and packed-sprite files arrive with content updates; their
// readers must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Image.h"
#include "platform/native/CSpriteRuntimeCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  engine::Image image;
  if (image.initWithImageData(bytes)) {
    (void)image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
  }
  CSprite::Data sprite;
  CSprite::parse(bytes, sprite);
  return 0;
}
