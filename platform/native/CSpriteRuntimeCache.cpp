/*
 * Turns the text of a packed-sprite file into a CSprite and keeps finished sprites in a map by
 * path. Reading and parsing touch no cache state, and createWithFile does not register its result:
 * callers add it through addCSprite. Reservations live in a second map, independent of whether a
 * sprite is stored under that path.
 */
#include "platform/native/CSpriteRuntimeCache.h"

#include <sstream>

#include "platform/engine/FileUtils.h"

bool CSprite::readFile(const std::string& path, Data& out) {
  std::string text;
  if (!engine::FileUtils::getInstance()->readFile(path, text)) return false;
  return parse(text, out);
}

// A bad header leaves `out` untouched, but a failure further down leaves it partly filled, so use
// it only when the result is true.
bool CSprite::parse(const std::string& text, Data& out) {
  std::istringstream in(text);
  std::string magic;
  int version = 0;
  if (!(in >> magic >> version) || magic != "CSPRITE" || version != 1) return false;
  out = Data{};
  bool sized = false;
  std::string word;
  while (in >> word) {
    if (word == "size") {
      if (!(in >> out.size.width >> out.size.height) || out.size.width <= 0 || out.size.height <= 0) return false;
      sized = true;
    } else if (word == "frame") {
      Frame f;
      if (!(in >> f.rect.origin.x >> f.rect.origin.y >> f.rect.size.width >> f.rect.size.height >> f.offset.x >>
            f.offset.y))
        return false;
      out.frames.push_back(f);
    } else {
      return false;
    }
  }
  // The size line may stand anywhere after the header, so its presence can only be checked once
  // all words are read.
  if (!sized) return false;
  // With "size 64 32" alone, the single frame is the rectangle 0, 0, 64, 32 with no offset.
  if (out.frames.empty()) out.frames.push_back({engine::Rect(engine::Vec2::ZERO, out.size), engine::Vec2::ZERO});
  return true;
}

CSprite* CSprite::createWithFile(const std::string& path) {
  Data d;
  return readFile(path, d) ? createWithData(path, d) : nullptr;
}

CSprite* CSprite::createWithData(const std::string& path, const Data& data) {
  return engine::makeAutoreleased<CSprite>(path, data);
}

bool CSprite::init(const std::string& path, const Data& data) {
  path_ = path;
  data_ = data;
  return true;
}

CSpriteRuntimeCache* CSpriteRuntimeCache::getInstance() {
  static CSpriteRuntimeCache* instance = new CSpriteRuntimeCache();
  return instance;
}

CSprite* CSpriteRuntimeCache::getCSprite(const std::string& path) const {
  auto it = sprites_.find(path);
  return it == sprites_.end() ? nullptr : it->second.get();
}

// A null sprite is ignored; a path already present gets the new sprite in place of the old.
void CSpriteRuntimeCache::addCSprite(const std::string& path, CSprite* sprite) {
  if (sprite) sprites_[path] = sprite;
}

void CSpriteRuntimeCache::removeCSprite(const std::string& path) { sprites_.erase(path); }

void CSpriteRuntimeCache::setReserveForRemove(const std::string& path, bool reserve) {
  if (reserve)
    reserved_[path] = true;
  else
    reserved_.erase(path);
}

bool CSpriteRuntimeCache::isReserveForRemove(const std::string& path) const { return reserved_.count(path) > 0; }

void CSpriteRuntimeCache::removeUnusedCSprites() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    // A count of 1 is the map's own reference.
    if (it->second->getReferenceCount() == 1 && !reserved_.count(it->first))
      it = sprites_.erase(it);
    else
      ++it;
  }
}

// Reservations stay, so they also cover sprites added later under the same paths.
void CSpriteRuntimeCache::removeAllCSprites() { sprites_.clear(); }
