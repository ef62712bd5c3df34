/*
 * Holds the picture's data and a manually counted reference to an optional alpha texture.
 */
#include "platform/engine/Texture2D.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) { return makeAutoreleased<Texture2D>(image); }

bool Texture2D::init(const Image& image) {
  if (image.getWidth() <= 0) return false;
  image_ = image;
  return true;
}

Texture2D::~Texture2D() {
  if (alpha_) alpha_->release();
}

void Texture2D::setAlphaTexture(Texture2D* alpha) {
  // Retaining before releasing keeps the texture alive when the same one is set again.
  if (alpha) alpha->retain();
  if (alpha_) alpha_->release();
  alpha_ = alpha;
}

}  // namespace engine
