// Sprite frames by name, filled from sheet files. A sheet ("*.plist") is our
// own JSON:
//   {"texture": "ui/common/sheet.png",                       (optional)
//    "frames": {"icon.png": {"frame": [x, y, w, h], "rotated": false,
//                            "offset": [0, 0], "sourceSize": [w, h]}}}
// Without "texture" (and without a texture named by the caller) the picture is
// the sheet's path with its extension replaced by ".png". Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Adds the frames of a sheet; the picture is loaded now. False when the
  // sheet or its picture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFramesFromTexture(Texture2D* texture);
  // Drops every frame that nobody but the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  std::size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> byFile_;
};

}  // namespace engine
