/*
 * Follows each texture path through loading, loaded and pending removal, while the pixels stay in
 * the engine's caches. Three process-wide maps carry this: records by path, paths by group, and
 * callbacks waiting for a load. The first asynchronous request opens a waiting list and starts the
 * loader, later ones join that list, and onLoaded() answers them together. removeTexture() and the
 * sweeps end in release(), which picks the engine cache from the record's flags.
 */
#include "core/base/TextureCache.h"

#include "core/base/Logging.h"
#include "core/managers/ResourceLoader.h"
#include "platform/base/Error.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/CSpriteRuntimeCache.h"

namespace core {

namespace {

struct State {
  std::map<std::string, TextureCache::Record> records;
  std::map<std::string, std::set<std::string>> groups;
  std::map<std::string, std::vector<TextureCache::Callback>> waiting;
};

State& state() {
  static State s;
  return s;
}

// The pointer stays valid while other paths are added, since std::map keeps its nodes in place,
// but not once this record is erased.
TextureCache::Record* find(const std::string& path) {
  auto it = state().records.find(path);
  return it == state().records.end() ? nullptr : &it->second;
}

engine::TextureCache& engineTextures() { return *engine::TextureCache::getInstance(); }

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string TextureCache::plistPathOf(const std::string& imagePath) {
  // "ui/bag.png" becomes "ui/bag.plist". The dot is kept from the image path, so the extension
  // must have three letters. A path shorter than that gives just "plist".
  return imagePath.substr(0, imagePath.size() >= 3 ? imagePath.size() - 3 : 0) + "plist";
}

bool TextureCache::isCspritePath(const std::string& path) { return endsWith(path, ".csprite"); }

void TextureCache::init() { state().waiting.clear(); }

TextureCache::Found TextureCache::getTexture(const std::string& path) {
  Found f;
  const Record* r = find(path);
  // A texture the engine holds is not answered while its record is still loading or waiting for
  // removal. A LOADED record can also answer none, once the engine has let the texture go.
  if (!r || r->loadState != LOAD_STATE_LOADED) return f;
  if (r->isCsprite)
    f.csprite = CSpriteRuntimeCache::getInstance()->getCSprite(path);
  else
    f.texture = engineTextures().getTextureForKey(path);
  return f;
}

void TextureCache::addGTextureSync(const std::string& path, bool isCsprite) {
  if (getTexture(path)) return;
  addGTextureSyncForce(path, isCsprite);
}

void TextureCache::addGTextureSyncForce(const std::string& path, bool isCsprite) {
  // The outcome is not tested: a file that cannot be read leaves a LOADED
  // record and getTexture answers none; callers fall back.
  if (isCsprite)
    ResourceLoader::loadCSpriteSync(path);
  else
    ResourceLoader::loadImageSync(path);
  // An existing record is reused, so its group, plist flag and resident mark survive a reload. An
  // asynchronous load still under way finds the record LOADED and answers its waiters as usual.
  Record& r = state().records[path];
  r.loadState = LOAD_STATE_LOADED;
  r.isCsprite = isCsprite;
}

void TextureCache::addGTextureAsync(const std::string& path, Callback callback, std::optional<int> priority,
                                    bool isCsprite) {
  const bool present = static_cast<bool>(getTexture(path));
  const int prio = priority.value_or(ResourceLoader::PRIORITY_ROLE);
  Record& r = state().records[path];
  if (present) {
    r.loadState = LOAD_STATE_LOADED;
    r.isCsprite = isCsprite;
    // For a texture already present the callback runs before this call returns, so the caller must
    // be ready for it by then.
    if (callback) callback();
    return;
  }
  // This also overwrites REMOVE, so a new request cancels a removal that was waiting for the load
  // to end.
  r.loadState = LOAD_STATE_LOADING;
  r.isCsprite = isCsprite;
  auto& waiting = state().waiting;
  auto it = waiting.find(path);
  // An existing list means a load has already been asked for, and its end will answer this
  // callback too.
  if (it != waiting.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  // List and state are in place before the load starts: the pool may answer
  // inside the call.
  waiting[path].push_back(std::move(callback));
  // The path is captured by value, because the load may end after the caller's string is gone.
  auto done = [path] { onLoaded(path, false, std::string()); };
  if (isCsprite)
    ResourceLoader::loadCSpriteAsync(path, prio, done);
  else
    ResourceLoader::loadImageAsync(path, prio, done);
}

void TextureCache::onLoaded(const std::string& path, bool plist, const std::string& plistPath) {
  Record* r = find(path);
  // A sweep or removeSpriteFramesFromFile() may erase the record during the load. The waiting
  // callbacks are then dropped without being called.
  if (!r) {
    state().waiting.erase(path);
    return;
  }
  if (r->loadState == LOAD_STATE_REMOVE) {
    // The state is now REMOVE, not LOADING, so this second call passes the deferral in
    // removeTexture() and really releases the texture.
    removeTexture(path);
    return;
  }
  r->loadState = LOAD_STATE_LOADED;
  // The callbacks are taken out and their list erased before any of them runs, so a callback can
  // ask for the same path again without touching the vector being walked.
  std::vector<Callback> callbacks;
  auto it = state().waiting.find(path);
  if (it != state().waiting.end()) {
    callbacks = std::move(it->second);
    state().waiting.erase(it);
  }
  if (plist) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, path);
  } else if (!getTexture(path)) {
    // The waiting list is gone with the error, so a later request starts a
    // new load instead of waiting for ever.
    platform::raise("texture is nil, path = " + path);
  }
  for (Callback& cb : callbacks)
    if (cb) cb();
}

void TextureCache::release(const std::string& path, const Record& r) {
  if (r.isPlist) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPathOf(path));
  if (r.isCsprite)
    CSpriteRuntimeCache::getInstance()->removeCSprite(path);
  else
    engineTextures().removeTextureForKey(path);
}

void TextureCache::removeTexture(const std::string& path) {
  // Requests still waiting are forgotten, not answered, even when the removal itself is put off
  // below.
  state().waiting.erase(path);
  Record* r = find(path);
  if (!r) return;
  // The record has to stay until the load ends, because onLoaded() learns of the removal from its
  // state.
  if (r->loadState == LOAD_STATE_LOADING) {
    r->loadState = LOAD_STATE_REMOVE;
    return;
  }
  // Erasing destroys *r, and release() still needs its flags.
  const Record copy = *r;
  state().records.erase(path);
  release(path, copy);
}

void TextureCache::addGPlistTextureSync(const std::string& imagePath, const std::string& plistPath) {
  if (getTexture(imagePath)) return;
  Record& r = state().records[imagePath];
  r.isPlist = true;
  // Set before the check below, since getTexture() answers only for LOADED records.
  r.loadState = LOAD_STATE_LOADED;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
  if (!getTexture(imagePath)) platform::raise(imagePath + " is nil");
}

void TextureCache::addGPlistTextureAsync(const std::string& imagePath, const std::string& plistPath,
                                         Callback callback, std::optional<int> priority) {
  const int prio = priority.value_or(ResourceLoader::PRIORITY_ROLE);
  if (getTexture(imagePath)) {
    if (callback) callback();
    return;
  }
  Record& r = state().records[imagePath];
  r.isPlist = true;
  r.loadState = LOAD_STATE_LOADING;
  auto& waiting = state().waiting;
  auto it = waiting.find(imagePath);
  if (it != waiting.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  waiting[imagePath].push_back(std::move(callback));
  ResourceLoader::loadImageAsync(imagePath, prio, [imagePath, plistPath] { onLoaded(imagePath, true, plistPath); });
}

bool TextureCache::isSpriteFrameRelease(const std::string& imagePath, const std::string& frameName) {
  // False therefore has two meanings: the frame is still there, or the image has no record here.
  if (!find(imagePath)) return false;
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName) == nullptr;
}

engine::SpriteFrame* TextureCache::getSpriteFrame(const std::string& imagePath, const std::string& plistPath,
                                                  const std::string& frameName) {
  // The engine may have dropped the frames while the record stayed, so the frame list is read
  // again before the lookup. An image without a record loads nothing and gives null.
  if (isSpriteFrameRelease(imagePath, frameName))
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath);
  if (!find(imagePath)) return nullptr;
  return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
}

void TextureCache::removeSpriteFramesFromFile(const std::string& imagePath) {
  // Unlike removeTexture(), this does not wait for a load under way: the record goes at once, and
  // onLoaded() later finds none.
  if (!find(imagePath)) return;
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPathOf(imagePath));
  engineTextures().removeTextureForKey(imagePath);
  state().records.erase(imagePath);
}

// --- groups ---

namespace {
TextureCache::Record& requireRecord(const std::optional<std::string>& path) {
  if (!path) platform::raise("imagePath is nil");
  TextureCache::Record* r = find(*path);
  if (!r) platform::raise(*path + "没有缓存");
  return *r;
}
void leaveGroup(const std::string& path, TextureCache::Record& r) {
  if (!r.groupName) return;
  auto it = state().groups.find(*r.groupName);
  // The set may be gone already, since removeAllTempTexture() can drop a group while a kept record
  // still carries its name.
  if (it != state().groups.end()) {
    it->second.erase(path);
    // Empty groups are not kept, so hasGroup() turns false when the last member leaves.
    if (it->second.empty()) state().groups.erase(it);
  }
  r.groupName.reset();
}
}  // namespace

void TextureCache::setTextureGroup(const std::optional<std::string>& path, const std::optional<std::string>& groupName) {
  if (!path) platform::raise("imagePath is nil");
  if (!groupName) platform::raise("groupName is nil");
  Record& r = requireRecord(path);
  // Leaving the old group first keeps a path in one group at most.
  leaveGroup(*path, r);
  r.groupName = *groupName;
  state().groups[*groupName].insert(*path);
}

std::string TextureCache::getTextureGroup(const std::optional<std::string>& path) {
  Record& r = requireRecord(path);
  if (!r.groupName) platform::raise("groupName is nil");
  return *r.groupName;
}

void TextureCache::removeTextureGroup(const std::optional<std::string>& path) {
  Record& r = requireRecord(path);
  if (!r.groupName) platform::raise("groupName is nil");
  leaveGroup(*path, r);
}

void TextureCache::removeTextureByGroup(const std::optional<std::string>& groupName) {
  if (!groupName) platform::raise("groupName is nil");
  auto it = state().groups.find(*groupName);
  if (it == state().groups.end()) platform::raise("group is nil");
  const std::set<std::string> members = it->second;
  // A member still loading is only marked here and goes when its load ends.
  for (const std::string& p : members) removeTexture(p);
}

bool TextureCache::hasGroup(const std::string& groupName) { return state().groups.count(groupName) != 0; }

std::vector<std::string> TextureCache::groupMembers(const std::string& groupName) {
  auto it = state().groups.find(groupName);
  if (it == state().groups.end()) return {};
  return {it->second.begin(), it->second.end()};
}

// --- resident marks and sweeps ---

void TextureCache::setGTextureMark(const std::string& path) {
  Record* r = find(path);
  if (!r) platform::raise(path + "没有缓存");
  clog("设置常驻缓存 " + path);
  r->gTexture = true;
  // The file ending decides this, not the record's isCsprite flag.
  if (isCspritePath(path)) CSpriteRuntimeCache::getInstance()->setReserveForRemove(path, true);
}

void TextureCache::delGTextureMark(const std::string& path) {
  Record* r = find(path);
  if (!r) return;
  clog("取消常驻缓存 " + path);
  r->gTexture = false;
  if (isCspritePath(path)) CSpriteRuntimeCache::getInstance()->setReserveForRemove(path, false);
}

void TextureCache::delAllGTextureMark() {
  for (auto& [path, r] : state().records) r.gTexture = false;
}

void TextureCache::removeAllTempTexture(const std::set<std::string>& keepList) {
  auto& records = state().records;
  for (auto it = records.begin(); it != records.end();) {
    if (!it->second.gTexture && !keepList.count(it->first)) {
      const std::string path = it->first;
      const Record copy = it->second;
      // The path and record are copied first because erasing frees both. Records still loading are
      // swept too, and their callbacks are dropped when the load ends.
      it = records.erase(it);
      release(path, copy);
    } else {
      ++it;
    }
  }
  auto& groups = state().groups;
  for (auto it = groups.begin(); it != groups.end();) {
    if (!keepList.count(it->first))
      it = groups.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeAllTexture() {
  // Resident marks do not count here. The map is emptied before the releases, so lookups made
  // meanwhile find nothing.
  auto records = std::move(state().records);
  state().records.clear();
  state().groups.clear();
  for (const auto& [path, r] : records) release(path, r);
}

// Loads under way still finish and mark their records LOADED, but the callbacks that waited for
// them are never called.
void TextureCache::clearAsyncRequestList() { state().waiting.clear(); }

const TextureCache::Record* TextureCache::record(const std::string& path) { return find(path); }
size_t TextureCache::recordCount() { return state().records.size(); }
bool TextureCache::hasWaitingList(const std::string& path) { return state().waiting.count(path) != 0; }
size_t TextureCache::waitingCount(const std::string& path) {
  auto it = state().waiting.find(path);
  return it == state().waiting.end() ? 0 : it->second.size();
}

}  // namespace core
