// A sprite frame: a rectangle of a texture, as a sheet lists it.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // A frame over a rectangle of a picture file (loaded through the cache).
  static SpriteFrame* create(const std::string& filename, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);
  bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
            const Size& originalSize);

  Texture2D* getTexture() const { return texture_.get(); }
  void setTexture(Texture2D* t) { texture_ = t; }
  const Rect& getRect() const { return rect_; }
  void setRect(const Rect& r) { rect_ = r; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }
  SpriteFrame* clone() const;

 private:
  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
