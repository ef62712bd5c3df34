// TextureCache: the process-wide registry of the textures the world loads by
// path. Pixels live in the engine's texture and sprite-frame caches and in the
// packed-sprite runtime cache; this keeps one record per path with a load
// state, so that every asynchronous request for a path shares one load, a
// removal asked for during a load takes effect when it ends, and resident
// marks decide what survives a sweep.
//
// The records outlive a restart of the game (the textures they describe stay
// in the engine); init() starts the waiting lists afresh.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"

class CSprite;

namespace core {

class TextureCache {
 public:
  static constexpr int LOAD_STATE_NIL = 0;
  static constexpr int LOAD_STATE_LOADING = 1;
  static constexpr int LOAD_STATE_LOADED = 2;
  static constexpr int LOAD_STATE_REMOVE = 3;

  struct Record {
    int loadState = LOAD_STATE_NIL;
    bool isCsprite = false;
    bool isPlist = false;
    std::optional<std::string> groupName;
    bool gTexture = false;  // resident mark
  };
  using Callback = std::function<void()>;

  // What getTexture answers: a texture or a packed sprite, or neither.
  struct Found {
    engine::Texture2D* texture = nullptr;
    CSprite* csprite = nullptr;
    explicit operator bool() const { return texture || csprite; }
  };

  // Starts the waiting lists afresh; the records stay.
  static void init();

  static Found getTexture(const std::string& path);
  static void addGTextureSync(const std::string& path, bool isCsprite = false);
  static void addGTextureSyncForce(const std::string& path, bool isCsprite = false);
  // Default priority: ResourceLoader::PRIORITY_ROLE.
  static void addGTextureAsync(const std::string& path, Callback callback, std::optional<int> priority = std::nullopt,
                               bool isCsprite = false);
  static void removeTexture(const std::string& path);

  static void addGPlistTextureSync(const std::string& imagePath, const std::string& plistPath);
  static void addGPlistTextureAsync(const std::string& imagePath, const std::string& plistPath, Callback callback,
                                    std::optional<int> priority = std::nullopt);
  static engine::SpriteFrame* getSpriteFrame(const std::string& imagePath, const std::string& plistPath,
                                             const std::string& frameName);
  static bool isSpriteFrameRelease(const std::string& imagePath, const std::string& frameName);
  static void removeSpriteFramesFromFile(const std::string& imagePath);

  // Groups: named sets of paths released together. Missing arguments are
  // passed as nullopt and raise the group errors.
  static void setTextureGroup(const std::optional<std::string>& path, const std::optional<std::string>& groupName);
  static std::string getTextureGroup(const std::optional<std::string>& path);
  static void removeTextureGroup(const std::optional<std::string>& path);
  static void removeTextureByGroup(const std::optional<std::string>& groupName);
  static bool hasGroup(const std::string& groupName);
  static std::vector<std::string> groupMembers(const std::string& groupName);

  static void setGTextureMark(const std::string& path);
  static void delGTextureMark(const std::string& path);
  static void delAllGTextureMark();
  static void removeAllTempTexture(const std::set<std::string>& keepList = {});
  static void removeAllTexture();
  static void clearAsyncRequestList();

  // --- observation ---
  static const Record* record(const std::string& path);
  static size_t recordCount();
  static bool hasWaitingList(const std::string& path);
  static size_t waitingCount(const std::string& path);

  // The frame-list path of an image: its last three characters become "plist".
  static std::string plistPathOf(const std::string& imagePath);
  static bool isCspritePath(const std::string& path);

 private:
  static void onLoaded(const std::string& path, bool plist, const std::string& plistPath);
  static void release(const std::string& path, const Record& r);
};

}  // namespace core
