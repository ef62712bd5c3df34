/*
 * Builds sprites and keeps texture, rectangle, rotation flag and content size in step. The
 * creators take a texture or frame from the caches, make an autoreleased sprite and let the
 * setters fill it; a picture or frame that is not found gives nullptr, not an empty sprite.
 * Setting a different texture drops the held frame, and setting a frame replaces the texture.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/GLProgram.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  return t ? createWithTexture(t) : nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return nullptr;
  Sprite* s = create();
  // Stored directly, since setTexture() would first size the sprite to the whole picture.
  s->texture_ = texture;
  s->setTextureRect(rect, rotated);
  return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* s = create();
  s->setSpriteFrame(frame);
  return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Each field that Sprite adds to Node must be put back here, or a reused sprite would start with
// the look of its previous use. Clearing the two pointers also gives up this sprite's hold on
// them.
void Sprite::resetForReuse() {
  texture_ = nullptr;
  frame_ = nullptr;
  rect_ = Rect();
  rotated_ = false;
  flippedX_ = flippedY_ = false;
  effect_ = 0;
  blend_ = BlendFunc();
  Node::resetForReuse();
}

bool Sprite::init() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  return true;
}

bool Sprite::setTexture(const std::string& filename) {
  Texture2D* t = TextureCache::getInstance()->addImage(filename);
  if (!t) return false;
  setTexture(t);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  // Setting the texture already shown changes nothing: a partial rectangle stays and does not grow
  // to the whole picture.
  if (texture == texture_.get()) return;
  texture_ = texture;
  frame_.reset();
  setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
  rect_ = rect;
  rotated_ = rotated;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Holds the frame for the whole call, so it outlives the assignments below until frame_ takes
  // it.
  RefPtr<SpriteFrame> keep(frame);
  texture_ = frame->getTexture();
  rect_ = frame->getRect();
  rotated_ = frame->isRotated();
  // The node takes the untrimmed size: a 20x10 rectangle cut from a 32x32 picture still makes a
  // 32x32 node, while rect_ stays 20x10.
  setContentSize(frame->getOriginalSize());
  frame_ = frame;
}

bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!f) return false;
  setSpriteFrame(f);
  return true;
}

SpriteFrame* Sprite::getSpriteFrame() {
  // Made on first request and kept, so repeated calls return the same object; without a texture
  // the result is nullptr.
  if (!frame_ && texture_) frame_ = SpriteFrame::createWithTexture(texture_.get(), rect_);
  return frame_.get();
}

// Compares texture and rectangle, not the frame pointer, so a clone of the shown frame counts as
// displayed too.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

Color4B Sprite::getPixelRGBA(int x, int y) const {
  if (!texture_ || x < 0 || y < 0 || x >= rect_.size.width || y >= rect_.size.height) return {0, 0, 0, 0};
  // Pictures store rows from the top.
  int px = static_cast<int>(rect_.origin.x) + x;
  // For a rectangle at (10, 20) of size 30x40, y = 0 reads row 20 + 40 - 1 - 0 = 59, its lowest,
  // and y = 39 reads row 20.
  int py = static_cast<int>(rect_.origin.y + rect_.size.height) - 1 - y;
  return texture_->getImage().getPixel(px, py);
}

std::string Sprite::describe() const {
  std::string s = Node::describe();
  if (texture_) s += " texture=" + texture_->getPath();
  if (effect_) s += " effect=" + std::to_string(effect_);
  return s;
}

}  // namespace engine
