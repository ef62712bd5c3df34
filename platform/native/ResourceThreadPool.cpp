/*
 * Runs queued jobs on detached worker threads and passes each job's follow-up to the director for
 * the main thread. One mutex guards the queues, the running count and both mode flags, but jobs
 * themselves run outside it. The asynchronous loads answer from a cache when they can; otherwise
 * the worker only reads the file, and the follow-up fills the cache and calls back.
 */
#include "platform/native/ResourceThreadPool.h"

#include <chrono>

#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/CSpriteRuntimeCache.h"

namespace {
constexpr int kWorkers = 4;
constexpr int kNormalLimit = 2;
}  // namespace

ResourceThreadPool* ResourceThreadPool::getInstance() {
  // Never deleted, so the detached workers never outlive the object they use.
  static ResourceThreadPool* instance = new ResourceThreadPool();
  return instance;
}

ResourceThreadPool::ResourceThreadPool() {
  for (int i = 0; i < kWorkers; ++i) {
    workers_.emplace_back([this] { workerLoop(); });
    workers_.back().detach();
  }
}

std::pair<int, bool> ResourceThreadPool::placeOf(int priority) {
  // Values out of range are clamped: -7 goes to the head of queue 0, and 9 to the tail of queue 4.
  if (priority < 0) {
    int q = priority + PRIORITY_COUNT;
    return {q < 0 ? 0 : q, true};
  }
  return {priority >= PRIORITY_COUNT ? PRIORITY_COUNT - 1 : priority, false};
}

void ResourceThreadPool::push(int priority, Job job) {
  auto [q, front] = placeOf(priority);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front)
      queues_[q].push_front(std::move(job));
    else
      queues_[q].push_back(std::move(job));
  }
  cv_.notify_one();
}

// The caller must hold mutex_. Leaves the job untouched when every queue is empty.
bool ResourceThreadPool::takeLocked(Job& job) {
  for (auto& q : queues_)
    if (!q.empty()) {
      job = std::move(q.front());
      q.pop_front();
      return true;
    }
  return false;
}

void ResourceThreadPool::runJob(Job& job) {
  if (job.work) job.work();
  // The follow-up is only posted here, so a job counts as finished before its callback has run.
  if (job.done) engine::Director::getInstance()->runOnMainThread(std::move(job.done));
}

void ResourceThreadPool::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The limit is tested and running_ raised under the same lock, so two workers can't both
      // claim the last slot. It also proves a job is waiting, which is why the result of
      // takeLocked() is ignored.
      cv_.wait(lock, [&] {
        if (deterministic_) return false;
        int limit = fast_ ? kWorkers : kNormalLimit;
        if (running_ >= limit) return false;
        for (auto& q : queues_)
          if (!q.empty()) return true;
        return false;
      });
      takeLocked(job);
      ++running_;
    }
    runJob(job);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
    }
    // A finished job frees a slot, so workers held back by the limit must look again.
    cv_.notify_all();
    idle_.notify_all();
  }
}

void ResourceThreadPool::submit(int priority, std::function<void()> work, std::function<void()> done) {
  push(priority, Job{std::move(work), std::move(done)});
}

engine::Texture2D* ResourceThreadPool::syncLoadImage(const std::string& path) {
  return engine::TextureCache::getInstance()->addImage(path);
}

void ResourceThreadPool::asyncLoadImage(const std::string& path, int priority,
                                        std::function<void(engine::Texture2D*)> callback) {
  auto* cache = engine::TextureCache::getInstance();
  if (engine::Texture2D* t = cache->getTextureForKey(path)) {
    if (callback) callback(t);
    return;
  }
  auto image = std::make_shared<engine::Image>();
  // Shared by both closures: the worker writes the outcome and the follow-up reads it later.
  auto ok = std::make_shared<bool>(false);
  std::string key = cache->keyFor(path);
  submit(priority, [image, ok, key] { *ok = image->initWithImageFile(key); },
         [image, ok, key, callback = std::move(callback)] {
           auto* c = engine::TextureCache::getInstance();
           // After a failed read the cache is still asked, as another load may have stored the key
           // meanwhile.
           engine::Texture2D* t = *ok ? c->addImage(*image, key) : c->getTextureForKey(key);
           if (callback) callback(t);
         });
}

CSprite* ResourceThreadPool::syncLoadCSprite(const std::string& path) {
  auto* cache = CSpriteRuntimeCache::getInstance();
  if (CSprite* s = cache->getCSprite(path)) return s;
  CSprite* s = CSprite::createWithFile(path);
  // A failed load isn't cached, so the next call tries the file again.
  if (s) cache->addCSprite(path, s);
  return s;
}

void ResourceThreadPool::asyncLoadCSprite(const std::string& path, int priority,
                                          std::function<void(CSprite*)> callback) {
  auto* cache = CSpriteRuntimeCache::getInstance();
  if (CSprite* s = cache->getCSprite(path)) {
    if (callback) callback(s);
    return;
  }
  auto data = std::make_shared<CSprite::Data>();
  auto ok = std::make_shared<bool>(false);
  submit(priority, [data, ok, path] { *ok = CSprite::readFile(path, *data); },
         [data, ok, path, callback = std::move(callback)] {
           auto* c = CSpriteRuntimeCache::getInstance();
           // Looks again because another request for the same path may have finished since; its
           // sprite is then used and the data read here is dropped.
           CSprite* s = c->getCSprite(path);
           if (!s && *ok) {
             s = CSprite::createWithData(path, *data);
             c->addCSprite(path, s);
           }
           if (callback) callback(s);
         });
}

void ResourceThreadPool::clearAsyncLoadQueue(int queue) {
  if (queue < 0 || queue >= PRIORITY_COUNT) return;
  // Declared outside the locked block so that the dropped closures, and whatever they own, are
  // destroyed after the mutex is released.
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(queues_[queue]);
  }
  idle_.notify_all();
}

// Switching off interrupts nothing: with four jobs running, no new one starts until fewer than two
// remain.
void ResourceThreadPool::enableFastMode(bool on) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fast_ = on;
  }
  cv_.notify_all();
}

bool ResourceThreadPool::isFastMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fast_;
}

void ResourceThreadPool::setDeterministic(bool on) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Jobs already taken by a worker still run to their end.
    deterministic_ = on;
  }
  cv_.notify_all();
}

bool ResourceThreadPool::isDeterministic() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deterministic_;
}

// The lock is released around each job, so work may submit more, and this same call picks it up
// while max allows. These jobs aren't counted in running_.
std::size_t ResourceThreadPool::runQueued(std::size_t max) {
  std::size_t n = 0;
  while (n < max) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!takeLocked(job)) break;
    }
    runJob(job);
    ++n;
  }
  return n;
}

std::size_t ResourceThreadPool::queuedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = 0;
  for (auto& q : queues_) n += q.size();
  return n;
}

std::size_t ResourceThreadPool::queuedCount(int queue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue >= 0 && queue < PRIORITY_COUNT ? queues_[queue].size() : 0;
}

// Returns false when the time runs out first. True doesn't mean that the callbacks posted to the
// main thread have run.
bool ResourceThreadPool::waitIdle(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
    if (running_ > 0) return false;
    for (auto& q : queues_)
      if (!q.empty()) return false;
    return true;
  });
}
