/*
 * Turns picture files into textures shared by resolved path, either at once or through a detached
 * worker thread. An asynchronous request parks its callback in waiting_, queues a job and wakes
 * the worker, which reads the file and posts a completion to the main thread. The completion
 * stores the texture, sets the load state and runs the callbacks. The maps have no lock because
 * they belong to the main thread; the job queue and busy count cross threads and are guarded by
 * the mutex.
 */
#include "platform/engine/TextureCache.h"

#include <chrono>
#include <sstream>

#include "platform/base/Guard.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace engine {

struct TextureCache::Shared {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::pair<std::string, std::string>> jobs;  // key, path
  int busy = 0;
};

TextureCache* TextureCache::getInstance() {
  static TextureCache* instance = new TextureCache();
  return instance;
}

TextureCache::TextureCache() : shared_(std::make_shared<Shared>()) {
  // The thread uses this for as long as it runs, which works because getInstance() never deletes
  // the instance.
  thread_ = std::thread([this] { worker(); });
  thread_.detach();
}

std::string TextureCache::keyFor(const std::string& path) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  return full.empty() ? path : full;
}

Texture2D* TextureCache::makeTexture(const Image& image) {
  Texture2D* t = Texture2D::createWithImage(image);
  if (t && image.getFormat() == Image::Format::ETC1) {
    Image alpha;
    // A missing or unreadable alpha file is no error; the texture is then returned without one.
    if (alpha.initWithImageFile(image.getFilePath() + "@alpha")) {
      if (Texture2D* a = Texture2D::createWithImage(alpha)) t->setAlphaTexture(a);
    }
  }
  return t;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string key = keyFor(path);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  Image image;
  if (!image.initWithImageFile(key)) {
    // If a background load of this key is pending, its completion will settle the state.
    if (states_[key] != TextureLoadState::Loading) states_[key] = TextureLoadState::Failed;
    return nullptr;
  }
  return addImage(image, key);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
  // The first texture under a key wins and the new image is ignored, so pointers already handed
  // out stay current.
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  Texture2D* t = makeTexture(image);
  if (!t) return nullptr;
  textures_[key] = t;
  states_[key] = TextureLoadState::Loaded;
  return t;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
  std::string key = keyFor(path);
  if (auto it = textures_.find(key); it != textures_.end()) {
    if (callback) platform::guarded([&] { callback(it->second.get()); });
    return;
  }
  auto& list = waiting_[key];
  // Three requests before the load finishes make one job and three callbacks. An empty callback is
  // stored too, so the list still shows that a load was started.
  bool start = list.empty();  // nobody waits: no load of ours is awaited
  list.push_back(std::move(callback));
  if (!start) return;
  states_[key] = TextureLoadState::Loading;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->jobs.emplace_back(key, key);
  }
  shared_->cv.notify_one();
}

void TextureCache::worker() {
  auto shared = shared_;
  for (;;) {
    std::pair<std::string, std::string> job;
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->cv.wait(lock, [&] { return !shared->jobs.empty(); });
      // Taking the job and raising busy under one lock leaves no moment when waitForWorkerIdle()
      // could see an empty queue and a zero count with this job unfinished.
      job = std::move(shared->jobs.front());
      shared->jobs.pop_front();
      ++shared->busy;
    }
    // The file is read without the lock, so the main thread can go on queueing jobs meanwhile.
    auto image = std::make_shared<Image>();
    bool ok = image->initWithImageFile(job.second);
    std::string key = job.first;
    // Posted before busy is lowered, so once waitForWorkerIdle() succeeds the completion is
    // already with the director.
    Director::getInstance()->runOnMainThread([this, key, image, ok] {
      Texture2D* t = nullptr;
      if (ok) {
        // Returns the existing texture if a direct load cached this key in the meantime.
        t = addImage(*image, key);
      } else if (!textures_.count(key)) {
        states_[key] = TextureLoadState::Failed;
      } else {
        t = textures_[key].get();
      }
      auto it = waiting_.find(key);
      // The waiters were unbound; the texture stays cached all the same.
      if (it == waiting_.end()) return;
      // The list is moved out and its entry erased before any callback runs, so a callback may
      // request the same key again without changing the vector being walked.
      auto callbacks = std::move(it->second);
      waiting_.erase(it);
      for (auto& cb : callbacks)
        if (cb) platform::guarded([&] { cb(t); });
    });
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      --shared->busy;
    }
    // The worker and waitForWorkerIdle() wait on the same condition, so all are woken.
    shared->cv.notify_all();
  }
}

// Returns false if time runs out with jobs still queued or being read.
bool TextureCache::waitForWorkerIdle(double seconds) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->cv.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return shared_->jobs.empty() && shared_->busy == 0; });
}

void TextureCache::unbindImageAsync(const std::string& path) { waiting_.erase(keyFor(path)); }
void TextureCache::unbindAllImageAsync() { waiting_.clear(); }

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(keyFor(key));
  return it == textures_.end() ? nullptr : it->second.get();
}

TextureLoadState TextureCache::getLoadState(const std::string& key) const {
  auto it = states_.find(keyFor(key));
  return it == states_.end() ? TextureLoadState::None : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (it->second == texture) {
      // A pending background load keeps its Loading state for its completion to settle. The state
      // goes first because the key belongs to the texture entry erased next.
      if (states_[it->first] != TextureLoadState::Loading) states_.erase(it->first);
      textures_.erase(it);
      return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  std::string k = keyFor(key);
  textures_.erase(k);
  // The lookup may insert a None state for an unknown key, which the erase then takes out again.
  if (states_[k] != TextureLoadState::Loading) states_.erase(k);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means the map holds the last reference.
    if (it->second->getReferenceCount() == 1) {
      states_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  // Textures held elsewhere live on, but a later load of the same path makes a separate texture.
  textures_.clear();
  for (auto it = states_.begin(); it != states_.end();)
    it = it->second == TextureLoadState::Loading ? std::next(it) : states_.erase(it);
}

std::vector<std::string> TextureCache::getKeys() const {
  std::vector<std::string> out;
  for (auto& [k, t] : textures_) out.push_back(k);
  return out;
}

std::string TextureCache::getCachedTextureInfo() const {
  std::ostringstream out;
  for (auto& [k, t] : textures_)
    out << "\"" << k << "\" rc=" << t->getReferenceCount() << " " << t->getPixelsWide() << " x "
        << t->getPixelsHigh() << "\n";
  out << "TextureCache: " << textures_.size() << " textures";
  return out.str();
}

}  // namespace engine
