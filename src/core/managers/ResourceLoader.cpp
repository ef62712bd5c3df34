/*
 * Thin forwarding to the one shared resource pool, with no state kept here; asynchronous callers
 * get a bare signal, not the loaded object.
 */
#include "core/managers/ResourceLoader.h"

#include "core/base/TextureCache.h"
#include "platform/native/ResourceThreadPool.h"

namespace ResourceLoader {

namespace {
ResourceThreadPool& pool() { return *ResourceThreadPool::getInstance(); }
}  // namespace

engine::Texture2D* loadImageSync(const std::string& path) { return pool().syncLoadImage(path); }

void loadImageAsync(const std::string& path, int priority, Callback callback) {
  pool().asyncLoadImage(path, priority, [cb = std::move(callback)](engine::Texture2D*) {
    // Calling an empty std::function throws, so this test lets a request pass no callback.
    if (cb) cb();
  });
}

CSprite* loadCSpriteSync(const std::string& path) { return pool().syncLoadCSprite(path); }

void loadCSpriteAsync(const std::string& path, int priority, Callback callback) {
  pool().asyncLoadCSprite(path, priority, [cb = std::move(callback)](CSprite*) {
    if (cb) cb();
  });
}

void clearWorkingQueue(int priority) { pool().clearAsyncLoadQueue(priority); }

void clearScene() {
  clearWorkingQueue(PRIORITY_MAP);
  // Effects share queue 3 with roles, so their waiting requests go too; front requests such as -2
  // (3 - 5) also wait there.
  clearWorkingQueue(PRIORITY_ROLE);
  clearWorkingQueue(PRIORITY_SCENE_OBJ);
  core::TextureCache::clearAsyncRequestList();
}

void enableFastMode(bool flag) { pool().enableFastMode(flag); }
bool isFastMode() { return pool().isFastMode(); }

}  // namespace ResourceLoader
