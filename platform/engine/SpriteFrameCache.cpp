/*
 * Reads JSON sheets into frames shared by name. The three loading overloads end in the one that
 * takes a texture, which checks the sheet, finds the picture if none was given, and only then
 * changes the cache, so a failed load leaves the cached frames as they were. frames_ owns the
 * frames, while byFile_ remembers which names each sheet brought so that they can be removed
 * together.
 */
#include "platform/engine/SpriteFrameCache.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {
// Resolving the path lets two spellings of one sheet share an entry; a name that cannot be
// resolved is its own key.
std::string sheetKey(const std::string& plist) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  return full.empty() ? plist : full;
}

// Tolerates malformed sheets: for [5, "a"], index 0 gives 5, while index 1 (not a number) and
// index 2 (past the end) give 0.
float num(const nlohmann::json& a, std::size_t i) {
  return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.0f;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* instance = new SpriteFrameCache();
  return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, static_cast<Texture2D*>(nullptr));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  Texture2D* t = TextureCache::getInstance()->addImage(textureFile);
  if (!t) {
    platform::log::write(platform::log::Level::Error, "SpriteFrameCache: no texture " + textureFile);
    return false;
  }
  return addSpriteFramesWithFile(plist, t);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  std::string text;
  if (!FileUtils::getInstance()->readFile(plist, text)) {
    platform::log::write(platform::log::Level::Error, "SpriteFrameCache: no sheet " + plist);
    return false;
  }
  // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object() test
  // below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("frames") || !j["frames"].is_object()) {
    platform::log::write(platform::log::Level::Error, "SpriteFrameCache: unreadable sheet " + plist);
    return false;
  }
  if (!texture) {
    std::string picture;
    if (j.contains("texture") && j["texture"].is_string() && !j["texture"].get<std::string>().empty()) {
      picture = j["texture"].get<std::string>();
    } else {
      picture = plist;
      auto dot = picture.find_last_of('.');
      // The dot counts as an extension only if no slash follows it: "ui/sheet.plist" becomes
      // "ui/sheet.png", but "ui.v2/sheet" keeps its folder and becomes "ui.v2/sheet.png".
      if (dot != std::string::npos && picture.find('/', dot) == std::string::npos) picture.resize(dot);
      picture += ".png";
    }
    texture = TextureCache::getInstance()->addImage(picture);
    if (!texture) {
      platform::log::write(platform::log::Level::Error, "SpriteFrameCache: no texture " + picture);
      return false;
    }
  }
  // Creates the entry even if no frame below is usable, so a sheet with an empty "frames" object
  // still counts as loaded.
  auto& names = byFile_[sheetKey(plist)];
  for (auto& [name, f] : j["frames"].items()) {
    if (!f.is_object() || !f.contains("frame")) continue;
    const auto& r = f["frame"];
    Rect rect(num(r, 0), num(r, 1), num(r, 2), num(r, 3));
    bool rotated = f.contains("rotated") && f["rotated"].is_boolean() && f["rotated"].get<bool>();
    Vec2 offset;
    if (f.contains("offset")) offset = Vec2(num(f["offset"], 0), num(f["offset"], 1));
    // Without "sourceSize" the frame counts as untrimmed.
    Size source = rect.size;
    if (f.contains("sourceSize")) source = Size(num(f["sourceSize"], 0), num(f["sourceSize"], 1));
    // Replaces a frame already cached under this name; sprites showing the old one keep it through
    // their own reference.
    frames_[name] = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
    // Loading a sheet again must not list its names twice.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return byFile_.count(sheetKey(plist)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

// The cache keeps ownership, so a caller that stores the frame beyond a later removal must retain
// it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = byFile_.find(sheetKey(plist));
  if (it == byFile_.end()) return;
  // A name already removed on its own is simply not found here.
  for (const auto& name : it->second) frames_.erase(name);
  byFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
  for (auto it = frames_.begin(); it != frames_.end();)
    it = it->second->getTexture() == texture ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 is the map's own reference. A sprite displaying the frame adds another, which
  // keeps the entry.
  for (auto it = frames_.begin(); it != frames_.end();)
    it = it->second->getReferenceCount() == 1 ? frames_.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  byFile_.clear();
}

}  // namespace engine
