/*
 * Shows a picture on a widget at once when the store reports it present, and otherwise queues the
 * request and downloads it. A repeating timer, alive only while there is work, starts one download
 * at a time; the report comes back through loadUICallBack, which matches it to the waiting
 * request. The queue belongs to the current Runtime, while the store of functions behind it is a
 * single static object. saveMD5 writes the list of present pictures after arrivals.
 */
#include "core/uiutil/PackagePictures.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

// ------------------------------------------------------ package pictures

namespace {

// The handle a download carries back: which widget asked.
struct PictureRequester : Referent {
  // Only a lookup key into the queue: it may point at a dead widget, so whether the widget lives
  // is asked of the weak reference.
  const qv::Widget* key = nullptr;
  engine::Weak<qv::Widget> widget;
};

struct PendingPicture {
  engine::Weak<qv::Widget> widget;
  std::string path;
  std::function<void()> done;
};

struct PictureQueue {
  std::map<const qv::Widget*, PendingPicture> pending;
  TimerId poll = kNoTimer;
  bool inFlight = false;
  double deadline = 0;
  bool arrived = false;
  const qv::Widget* last = nullptr;  // whose download started last
};

PictureQueue& pictureQueue() { return Runtime::current().get<PictureQueue>(); }

void showPicture(qv::Widget* w, const std::string& path) {
  w->setPicture(path);
  w->sizeToPicture();
}

void pollPictures() {
  PictureQueue& q = pictureQueue();
  auto& tm = TimerManager::instance();
  if (q.inFlight) {
    // After the deadline the request stays pending and gets another turn, and a late report is
    // still accepted.
    if (tm.getCurrentTime() > q.deadline) q.inFlight = false;
    return;
  }
  for (auto it = q.pending.begin(); it != q.pending.end();) {
    if (it->second.widget.get() == nullptr) {
      it = q.pending.erase(it);
    } else {
      ++it;
    }
  }
  if (!q.pending.empty()) {
    // Take turns: the request after the one started last, so one picture
    // that never arrives does not keep the others waiting.
    auto it = q.pending.upper_bound(q.last);
    // With widgets A < B < C and last = B the search gives C; after C it wraps round to A. last
    // may already have left the map, as upper_bound needs only its address.
    if (it == q.pending.end()) it = q.pending.begin();
    q.last = it->first;
    auto handle = std::make_shared<PictureRequester>();
    handle->key = it->first;
    handle->widget = it->second.widget;
    const std::string path = it->second.path;
    // Flag and deadline are set, and the path copied, before the call: a download that reports at
    // once clears the flag and erases the entry.
    q.inFlight = true;
    q.deadline = tm.getCurrentTime() + 2;
    auto& download = PackagePictures::pictureStore().download;
    if (download) download(path, Value(handle));
    return;
  }
  tm.removeTimer(q.poll);
  q.poll = kNoTimer;
}

}  // namespace

PackagePictures::PictureStore& PackagePictures::pictureStore() {
  static PictureStore store{
      [](const std::string& path) { return update::FileMd5Data::instance().haveLoadUI(path); },
      [](const std::string& path, Value widget) {
        auto& logic = update::DownloadExtLogic::instance();
        logic.setUiImageHandler(
            [](const std::string& p, const Value& w) { UIUtil::instance().loadUICallBack(p, w); });
        logic.downUIFile(path, std::move(widget));
      },
      [](const std::string& path) { update::FileMd5Data::instance().setLoadUI(path); },
      [] { update::FileMd5Data::instance().saveUI(); },
  };
  return store;
}

bool PackagePictures::pictureDownloadInFlight() const { return pictureQueue().inFlight; }
bool PackagePictures::picturePollRunning() const { return pictureQueue().poll != kNoTimer; }
size_t PackagePictures::pendingPictureCount() const { return pictureQueue().pending.size(); }

void PackagePictures::setImgAsync(qv::Widget* w, const std::string& path) {
  if (w) w->setPicture(path);
}

void PackagePictures::setRoleImgAsync(qv::Widget* w, const std::string& path, std::function<void()> done) {
  if (!w) return;
  auto& store = pictureStore();
  if (store.present && store.present(path)) {
    showPicture(w, path);
    if (done) done();
    return;
  }
  PictureQueue& q = pictureQueue();
  // Read before the assignment below, which creates the entry; a second request replaces the path
  // and callback of the first, whose done is then dropped.
  const bool waiting = q.pending.count(w) != 0;
  q.pending[w] = PendingPicture{w, path, std::move(done)};
  if (q.poll == kNoTimer) q.poll = TimerManager::instance().addTimer([](double) { pollPictures(); }, 0.1);
  if (!waiting) w->subscribeEvent("Destroy", [w](const qv::EventArgs&) { pictureQueue().pending.erase(w); });
}

void PackagePictures::loadUICallBack(const std::string& path, const Value& widget) {
  PictureQueue& q = pictureQueue();
  q.inFlight = false;
  if (auto handle = widget.as<PictureRequester>()) {
    auto it = q.pending.find(handle->key);
    qv::Widget* w = handle->widget.get();
    // The address alone is not enough, since a new widget may reuse it, and the path must match
    // too: a widget that asked for a.png and then b.png ignores the arrival of a.png and keeps
    // waiting.
    if (it != q.pending.end() && w && it->second.widget.get() == w && it->second.path == path && !w->isDestroyed()) {
      std::function<void()> done = std::move(it->second.done);
      // The entry goes before done runs, so done can queue a new request for the same widget.
      q.pending.erase(it);
      showPicture(w, path);
      if (done) done();
    }
  }
  // Counts as arrived even when no widget wants the picture any more.
  q.arrived = true;
  if (auto& add = pictureStore().addPresent) add(path);
}

void PackagePictures::saveMD5() {
  PictureQueue& q = pictureQueue();
  if (q.arrived) {
    if (auto& save = pictureStore().save) save();
  }
  q.arrived = false;
}

}  // namespace core
