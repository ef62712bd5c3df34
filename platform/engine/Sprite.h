// A sprite: a node that shows a texture, a rectangle of it or a sprite frame.
// It also carries the shader-effect number of the client's sprite nodes
// (0 none, 1 highlight, 2 gray, 3 red, 4 second highlight), recorded for the
// renderer.
#pragma once

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

namespace engine {

struct BlendFunc {
  unsigned src = 1;      // GL_ONE
  unsigned dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  static const BlendFunc ALPHA_PREMULTIPLIED, ALPHA_NON_PREMULTIPLIED, ADDITIVE, DISABLE;
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{1, 0x0303};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302, 1};
inline constexpr BlendFunc BlendFunc::DISABLE{1, 0};

class Sprite : public Node {
 public:
  static Sprite* create();
  // nullptr when the picture cannot be loaded.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // nullptr when the sprite-frame cache has no such frame.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  void resetForReuse() override;
  const char* kindName() const override { return "Sprite"; }

  // Loads the picture through the texture cache; false when it cannot.
  bool setTexture(const std::string& filename);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  void setTextureRect(const Rect& rect, bool rotated = false);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  void setSpriteFrame(SpriteFrame* frame);
  // By name in the sprite-frame cache; false when there is none.
  bool setSpriteFrame(const std::string& name);
  // The frame shown (made from the texture and rectangle when none was set).
  SpriteFrame* getSpriteFrame();
  bool isFrameDisplayed(SpriteFrame* frame) const;

  void setFlippedX(bool f) { flippedX_ = f; }
  void setFlippedY(bool f) { flippedY_ = f; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setEffect(int effect) { effect_ = effect; }
  int getEffect() const { return effect_; }
  void setBlendFunc(const BlendFunc& b) { blend_ = b; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  // The colour of a pixel of the shown rectangle, in the sprite's own
  // coordinates (origin bottom left).
  Color4B getPixelRGBA(int x, int y) const;

  std::string describe() const override;

 protected:
  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  bool rotated_ = false;
  bool flippedX_ = false, flippedY_ = false;
  int effect_ = 0;
  BlendFunc blend_;
};

}  // namespace engine
