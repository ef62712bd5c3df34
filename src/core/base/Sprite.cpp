/*
 * Makes sprites from files, frames or textures and swaps their pictures later. The factories start
 * with make(), then obtain an engine node, attach it and move its anchor to the corner.
 * _textureUrl records which file the sprite is meant to show: a late asynchronous load compares
 * its own url with it and gives up on a mismatch, so setters that change the picture must update
 * or clear it.
 */
#include "core/base/Sprite.h"

#include "core/base/Event.h"
#include "core/base/Stage.h"
#include "core/managers/ResourceLoader.h"
#include "platform/base/Error.h"
#include "platform/engine/Actions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"

namespace core {

// Sets the fields the factories share. The result has no node yet; the caller must attach one
// before handing it out.
std::shared_ptr<Sprite> Sprite::make(const std::string& name, std::optional<int> priority) {
  auto s = core::create<Sprite>();
  s->_name = name;
  s->_uiType = UI_SPRITE_TYPE;
  s->_priority = priority;
  return s;
}

// Three cases: no url gives an empty sprite, a cached image is shown at once, and another image is
// loaded now or in the background. The callback belongs to asynchronous requests; with isSyn it is
// not called.
std::shared_ptr<Sprite> Sprite::create(const std::string& name, const std::optional<std::string>& fileUrl, bool isSyn,
                                       std::optional<int> priority, std::function<void()> asynCompCallback) {
  auto s = make(name, priority.value_or(ResourceLoader::PRIORITY_UI));
  engine::Sprite* n = nullptr;
  if (!fileUrl) {
    n = engine::Sprite::create();
  } else if (engine::TextureCache::getInstance()->getTextureForKey(*fileUrl)) {
    s->_textureUrl = *fileUrl;
    // The hook runs before setNode(), so an override cannot use node() yet.
    s->addTexture(*fileUrl);
    n = engine::Sprite::create(*fileUrl);
    // This path sends no TextureLoadEnd; the callback is the sole notice that the picture is
    // there.
    if (n && !isSyn && asynCompCallback) {
      // Deferred, so that it never runs before the sprite is returned.
      n->runAction(engine::Sequence::create(
          {engine::DelayTime::create(0.01f), engine::CallFunc::create(std::move(asynCompCallback))}));
    }
  } else {
    s->_textureUrl = *fileUrl;
    n = engine::Sprite::create();
    if (n) {
      if (isSyn) {
        // A picture that cannot be read leaves the sprite empty.
        if (engine::Texture2D* t = ResourceLoader::loadImageSync(*fileUrl)) n->setTexture(t);
      } else {
        // Weak references let the sprite and its node go away while the load is pending. The url
        // is copied because the caller's string may be gone by then.
        std::weak_ptr<Sprite> weak = s;
        engine::Weak<engine::Node> alive(n);
        const std::string url = *fileUrl;
        ResourceLoader::loadImageAsync(url, *s->_priority, [weak, alive, url, cb = std::move(asynCompCallback)] {
          auto self = weak.lock();
          engine::Node* node = alive.get();
          // If the sprite was given "b.png" while "a.png" was loading, the completion for "a.png"
          // stops here, without callback or event.
          if (!self || !node || self->_textureUrl != url) return;
          Stage::instance().setDirty("texture");
          if (engine::Texture2D* t = engine::TextureCache::getInstance()->getTextureForKey(url))
            static_cast<engine::Sprite*>(node)->setTexture(t);
          // The callback and the event follow even when no texture was found in the cache, so they
          // mark the end of the load and not its success.
          if (cb) cb();
          self->dispatchEvent(Event::TextureLoadEnd, Value::table({{"textureUrl", url}}));
        });
      }
    }
  }
  if (!n) return nullptr;
  s->setNode(n);
  n->setAnchorPoint(engine::Vec2(0, 0));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const std::string& name, engine::SpriteFrame* frame) {
  auto s = make(name, std::nullopt);
  engine::Sprite* n = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  // A null frame gives nullptr here, while the lookups by frame name and by texture raise an
  // error.
  if (!n) return nullptr;
  s->setNode(n);
  n->setAnchorPoint(engine::Vec2(0, 0));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& spriteFrameName,
                                                          const std::optional<std::string>& name) {
  auto s = make(name.value_or(spriteFrameName), std::nullopt);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName + ".png");
  engine::Sprite* n = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
  if (!n) platform::raise("### spr._ccnode is nil! spriteFrameName: " + spriteFrameName);
  s->setNode(n);
  n->setAnchorPoint(engine::Vec2(0, 0));
  return s;
}

// With a rect the sprite shows just that part of the texture, otherwise the whole of it.
std::shared_ptr<Sprite> Sprite::createWithTexture(const std::string& name, engine::Texture2D* texture,
                                                  const std::optional<engine::Rect>& rect) {
  auto s = make(name, std::nullopt);
  engine::Sprite* n = nullptr;
  if (texture) n = rect ? engine::Sprite::createWithTexture(texture, *rect) : engine::Sprite::createWithTexture(texture);
  if (!n) platform::raise("### spr._ccnode is nil! sprite name: " + name);
  s->setNode(n);
  n->setAnchorPoint(engine::Vec2(0, 0));
  return s;
}

engine::SpriteFrame* Sprite::getEmptyFrame(const std::optional<engine::Rect>& rect) {
  // The RefPtr holds the frame between calls. The rect counts only for the call that creates it;
  // later callers get the same frame whatever they pass.
  static engine::RefPtr<engine::SpriteFrame> empty;
  if (!empty) empty = engine::SpriteFrame::create("ui/common/non.png", rect.value_or(engine::Rect(0, 0, 2, 2)));
  return empty.get();
}

void Sprite::setSpriteFrame(engine::SpriteFrame* frame) {
  if (!frame) platform::raise("invalid frame. " + _name);
  // Clearing the url makes a pending load fail its comparison, and lets a later setTexture() with
  // the former path take effect instead of returning early.
  _textureUrl.reset();
  sprite()->setSpriteFrame(frame);
}

// Takes the full cache name with its extension; setSpriteFrameByName("icon") arrives here as
// "icon.png".
void Sprite::setSpriteFrame(const std::string& frameName) {
  engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!f) platform::raise("no sprite frame: " + frameName);
  setSpriteFrame(f);
}

void Sprite::setSpriteFrameByName(const std::string& frameName) { setSpriteFrame(frameName + ".png"); }

void Sprite::setTexture(const std::string& path) {
  if (_textureUrl && *_textureUrl == path) return;
  // Recorded before the image is fetched, so an earlier pending load of another file no longer
  // matches.
  _textureUrl = path;
  engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(path);
  if (!t) platform::raise("no texture: " + path);
  sprite()->setTexture(t);
}

void Sprite::setTexture(engine::Texture2D* texture) {
  _textureUrl.reset();
  sprite()->setTexture(texture);
}

// The present picture stays until the new one has loaded. Asking again for the recorded url starts
// no second load.
void Sprite::setTextureAsync(const std::string& url) {
  if (_textureUrl && *_textureUrl == url) return;
  _textureUrl = url;
  // Sprites made from a frame or texture have no priority; they get the UI one here and keep it.
  if (!_priority) _priority = ResourceLoader::PRIORITY_UI;
  std::weak_ptr<int> life = lifeToken();
  Sprite* self = this;
  engine::Weak<engine::Node> alive(node());
  ResourceLoader::loadImageAsync(url, *_priority, [life, self, alive, url] {
    engine::Node* n = alive.get();
    // life must be tested before self is read, since self is a raw pointer to a sprite that may be
    // destroyed.
    if (life.expired() || !n || self->_textureUrl != url) return;
    Stage::instance().setDirty("texture");
    if (engine::Texture2D* t = engine::TextureCache::getInstance()->getTextureForKey(url))
      static_cast<engine::Sprite*>(n)->setTexture(t);
    self->dispatchEvent(Event::TextureLoadEnd, Value::table({{"textureUrl", url}}));
  });
}

engine::Texture2D* Sprite::getTexture() const { return sprite() ? sprite()->getTexture() : nullptr; }
engine::SpriteFrame* Sprite::getSpriteFrame() const { return sprite() ? sprite()->getSpriteFrame() : nullptr; }
engine::Color4B Sprite::getPixelRGBA(int x, int y) const { return sprite()->getPixelRGBA(x, y); }
// Goes through Shader::setShader(), so it has an effect only if the texture has an alpha texture.
void Sprite::shader(const std::optional<std::string>& shaderName, const Shader::Params& params) {
  Shader::setShader(node(), shaderName, params);
}

// Copies the name and the current frame; url, priority, position and shader are not carried over.
// Gives nullptr when there is no frame.
std::shared_ptr<Sprite> Sprite::clone() const { return createWithSpriteFrame(_name, getSpriteFrame()); }

}  // namespace core
