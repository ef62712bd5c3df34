// Sprite: a display object over an engine sprite node, filled from an image
// file, a sprite frame or a texture. An image not yet in memory is loaded
// synchronously or on the resource loader's threads at a priority; a late
// completion never overwrites a picture that was changed meanwhile. Every
// sprite made here starts with its anchor at the bottom-left corner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/DisplayObject.h"
#include "core/base/Shader.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace core {

class Sprite : public DisplayObject {
  CLIENT_CLASS(Sprite, DisplayObject, "core.base.Sprite")

 public:
  static constexpr const char* UI_SPRITE_TYPE = "Sprite";
  static constexpr bool isSprite = true;

  // A sprite showing the image at fileUrl; nullptr when no node could be made.
  static std::shared_ptr<Sprite> create(const std::string& name, const std::optional<std::string>& fileUrl = std::nullopt,
                                        bool isSyn = false, std::optional<int> priority = std::nullopt,
                                        std::function<void()> asynCompCallback = nullptr);
  static std::shared_ptr<Sprite> createWithSpriteFrame(const std::string& name, engine::SpriteFrame* frame);
  // Looks up spriteFrameName + ".png"; the name defaults to spriteFrameName.
  static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& spriteFrameName,
                                                           const std::optional<std::string>& name = std::nullopt);
  static std::shared_ptr<Sprite> createWithTexture(const std::string& name, engine::Texture2D* texture,
                                                   const std::optional<engine::Rect>& rect = std::nullopt);
  // The one empty frame of the client, made from "ui/common/non.png" on first request.
  static engine::SpriteFrame* getEmptyFrame(const std::optional<engine::Rect>& rect = std::nullopt);

  engine::Sprite* sprite() const { return dynamic_cast<engine::Sprite*>(node()); }
  const std::optional<std::string>& textureUrl() const { return _textureUrl; }
  std::optional<int> priority() const { return _priority; }

  void setSpriteFrame(engine::SpriteFrame* frame);
  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrameByName(const std::string& frameName);
  void setTexture(const std::string& path);
  void setTexture(engine::Texture2D* texture);
  void setTextureAsync(const std::string& url);
  engine::Texture2D* getTexture() const;
  engine::SpriteFrame* getSpriteFrame() const;
  engine::Color4B getPixelRGBA(int x, int y) const;
  void shader(const std::optional<std::string>& shaderName, const Shader::Params& params = {});
  std::shared_ptr<Sprite> clone() const;

  // Hook for an image that is already cached when the sprite is made.
  virtual void addTexture(const std::string&) {}

 private:
  static std::shared_ptr<Sprite> make(const std::string& name, std::optional<int> priority);
  std::optional<std::string> _textureUrl;
  std::optional<int> _priority;
};

}  // namespace core
