/*
 * Makes autoreleased frames that hold a counted reference to their texture, so a frame keeps its
 * picture alive even after the texture cache drops it.
 */
#include "platform/engine/SpriteFrame.h"

#include "platform/engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  return t ? createWithTexture(t, rect) : nullptr;
}

// Describes an untrimmed, unrotated frame: no offset, and an original size equal to the
// rectangle's.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

// The copy shares the texture but has its own rectangle, so setRect() on one does not move the
// other.
SpriteFrame* SpriteFrame::clone() const {
  return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

}  // namespace engine
