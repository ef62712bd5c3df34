// The engine's texture cache: textures by key (the file's full path; a name is
// resolved through the search paths first, so two spellings of one file share
// a texture). Each key has a load state. Asynchronous loads read the file on a
// worker thread of the cache and finish on the main thread; any number of
// requests for one key share one load. Main thread only, except that loads run
// on the worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"

namespace engine {

enum class TextureLoadState { None, Loading, Loaded, Failed };

class TextureCache {
 public:
  static TextureCache* getInstance();

  // Loads now. nullptr when the file is missing or not a picture (the key's
  // state is then Failed). An ETC1 picture "x.pkm" takes its alpha from
  // "x.pkm@alpha" when that file exists.
  Texture2D* addImage(const std::string& path);
  // Adds a picture already read (the resource pool's completions).
  Texture2D* addImage(const Image& image, const std::string& key);
  // Loads in the background; the callback runs on the main thread with the
  // texture, or nullptr when the load failed. A texture already cached is
  // handed over at once, inside the call.
  void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
  // Forgets the callbacks waiting for a path (the load itself goes on).
  void unbindImageAsync(const std::string& path);
  void unbindAllImageAsync();

  Texture2D* getTextureForKey(const std::string& key) const;
  TextureLoadState getLoadState(const std::string& key) const;
  // The key a path is cached under.
  std::string keyFor(const std::string& path) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nobody but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t getTextureCount() const { return textures_.size(); }
  std::vector<std::string> getKeys() const;
  std::string getCachedTextureInfo() const;

  // Waits (bounded) until the worker has no load left; the completions are
  // then queued on the director. For tests.
  bool waitForWorkerIdle(double seconds);

 private:
  TextureCache();
  Texture2D* makeTexture(const Image& image);
  void worker();

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::map<std::string, TextureLoadState> states_;
  std::map<std::string, std::vector<std::function<void(Texture2D*)>>> waiting_;

  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace engine
