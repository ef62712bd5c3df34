/*
 * Raises and takes down waiting masks, kept in one registry per Runtime that owns them by packet
 * id. create puts a mask on the UI layer with a one-shot timer; the timer, remove,
 * removeWaittingUI and cleanup all end in takeDown. That detaches the mask at once but leaves its
 * release to a scheduled sweep, so a mask may be taken down from its own callbacks.
 */
#include "qvgame/global/view/WaittingUI.h"

#include <vector>

#include "core/base/Runtime.h"
#include "core/oldui/UIManager.h"
#include "qvgame/global/view/TipsUI.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

// Owns every mask: `byId` holds those that are up, `retired` those taken down and waiting for the
// sweep.
struct Masks {
  std::map<int64_t, std::shared_ptr<WaittingUI>> byId;
  std::vector<std::shared_ptr<WaittingUI>> retired;
  ~Masks() {
    // The scheduled sweep captures this object, so it must be cancelled before the object goes.
    engine::Director::getInstance()->getScheduler()->unschedule("waitting.sweep", this);
    for (auto& [id, m] : byId) retired.push_back(m);
    for (auto& m : retired) m->clear();
  }
  // A mask taken down inside its own callbacks is freed after this frame's work.
  void retire(std::shared_ptr<WaittingUI> m) {
    retired.push_back(std::move(m));
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) {
          // The list is moved out first, so a mask retired while these are being cleared lands in
          // a fresh list and does not disturb the loop.
          auto dead = std::move(retired);
          retired.clear();
          for (auto& d : dead) d->clear();
        },
        this, 0, "waitting.sweep");
  }
};
Masks& masks() { return core::Runtime::current().get<Masks>(); }

}  // namespace

int WaittingUI::uiEffect() const { return oldui::UIManager::FIRST_TEMP_LABEL; }

WaittingUI* WaittingUI::find(int64_t packetId) {
  auto it = masks().byId.find(packetId);
  return it == masks().byId.end() ? nullptr : it->second.get();
}

// The returned pointer does not own the mask; the registry does. An existing mask of the same id
// goes first, whatever its count, and the new one starts again at 1.
WaittingUI* WaittingUI::create(int64_t packetId, double timeout) {
  if (WaittingUI* old = find(packetId)) old->takeDown();
  core::DisplayObject* layer = oldui::UIManager::uiLayer();
  if (!layer || !layer->node()) platform::raise("no UI layer for the waiting mask (root scene not set)");
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
  auto m = core::create<WaittingUI>();
  oldui::SkinNode skin = *oldui::loadSkin(SKIN);
  skin.name = "WaittingUI";
  m->initFromSkin(skin);
  m->packetId = packetId;
  m->timeout = timeout;
  core::Stage& stage = core::Stage::instance();
  m->dim = oldui::LayerColor::make("TopWaitting", engine::Color4B(0, 0, 0, 100), stage.width, stage.height);
  m->addChild(*m->dim, -1);
  std::weak_ptr<int> life = m->life();
  WaittingUI* raw = m.get();
  // A time-out of 0 or less becomes 0.001, so the mask still ends through its timer and not inside
  // create.
  m->timer = stage.addTimer(
      [raw, life](void*, core::StageTimer&, core::Stage&) {
        if (!life.expired()) raw->onTimer();
      },
      timeout > 0 ? timeout : 0.001, 1);
  layer->addChild(*m, Z_ORDER);
  m->counter = 1;
  masks().byId[packetId] = m;
  return raw;
}

void WaittingUI::onTimer() {
  timer = nullptr;  // a one-shot timer is gone once it has fired
  std::weak_ptr<int> life = lifeToken();
  dispatchEvent(Timeout, core::Value::table({{"etype", "timeout"}, {"packetId", packetId}}));
  // A listener may already have taken the mask down; the second takeDown then finds nothing left
  // to do.
  if (!life.expired()) takeDown();
}

void WaittingUI::takeDown() {
  if (timer && core::Runtime::current().has<core::Stage>()) core::Stage::instance().delTimer(timer);
  timer = nullptr;
  if (getParent()) removeFromParent(true);
  Masks& all = masks();
  auto it = all.byId.find(packetId);
  // Compares the mask as well as the id, because a listener may have raised a new mask under the
  // same id, which must stay.
  if (it != all.byId.end() && it->second.get() == this) {
    // Holds the mask while its registry entry is erased, which could otherwise free the object
    // this method runs on.
    std::shared_ptr<WaittingUI> keep = it->second;
    all.byId.erase(it);
    all.retire(std::move(keep));
  }
}

void WaittingUI::remove(int64_t packetId) {
  WaittingUI* m = find(packetId);
  if (!m) return;
  m->counter -= 1;
  if (m->counter <= 0) m->takeDown();
}

void WaittingUI::removeWaittingUI(WaittingUI* ui) {
  if (ui) ui->takeDown();
}

void WaittingUI::cleanup() {
  std::vector<WaittingUI*> all;
  // Collected first, because takeDown erases from the map being walked.
  for (auto& [id, m] : masks().byId) all.push_back(m.get());
  for (WaittingUI* m : all) m->takeDown();
}

WaittingUI* WaittingUI::addWaittingUI(double timeout) {
  WaittingUI* m = create(GENERAL, timeout);
  m->addEventListener(Timeout, core::HandlerKey::token(m), [] { TipsUI::showTopTipsOnlyConfirm("网络超时"); });
  return m;
}
