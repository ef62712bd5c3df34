// A texture: a picture the GPU would hold. Headless it keeps its size, its
// source file and, for ETC1 pictures, the separate alpha texture.
#pragma once

#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  static Texture2D* createWithImage(const Image& image);
  bool init(const Image& image);
  bool initWithImage(const Image& image) { return init(image); }
  ~Texture2D() override;

  int getPixelsWide() const { return image_.getWidth(); }
  int getPixelsHigh() const { return image_.getHeight(); }
  Size getContentSize() const {
    return {static_cast<float>(image_.getWidth()), static_cast<float>(image_.getHeight())};
  }
  bool hasPremultipliedAlpha() const { return image_.hasAlpha(); }
  bool hasAlpha() const { return image_.hasAlpha(); }
  const std::string& getPath() const { return image_.getFilePath(); }
  const Image& getImage() const { return image_; }

  // The alpha of an ETC1 texture, kept in a texture of its own.
  Texture2D* getAlphaTexture() const { return alpha_; }
  void setAlphaTexture(Texture2D* alpha);

  void setAntiAliasTexParameters() { antiAlias_ = true; }
  void setAliasTexParameters() { antiAlias_ = false; }
  bool isAntiAlias() const { return antiAlias_; }

 private:
  Image image_;
  Texture2D* alpha_ = nullptr;
  bool antiAlias_ = true;
};

}  // namespace engine
