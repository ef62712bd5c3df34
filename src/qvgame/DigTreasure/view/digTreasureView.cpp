/*
 * Drives a dig through two flags: walking_ runs from walk to arrive, and digging_ follows
 * setDigging, which callers reach through DigWindowApi. pressGo walks at once on the site's map;
 * elsewhere it asks for a flight, and the MapChange handler starts the walk after landing.
 * onUpdate catches a missed arrival and moves the bar.
 */
#include "qvgame/DigTreasure/view/digTreasureView.h"

#include <cstdlib>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.DigTreasure.view.digTreasureView", digTreasureView);
CLIENT_REGISTER_UI("digTreasureView", {.filename = "qvgame.DigTreasure.view.digTreasureView",
                                       .ctrl = "DigTreasureController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace DC = DigTreasureConst;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void digTreasureView::ctor(const ViewOptions&) {
  // dtor clears this flag again; the two calls have to stay paired.
  DigTreasureController::setWindowLoaded(true);
  onClick<digTreasureView>(*this, widget("closeBtn"), [](digTreasureView& v) { v.close(); });
  onClick<digTreasureView>(*this, widget("btn_go"), [](digTreasureView& v) { v.pressGo(); });
}

void digTreasureView::dtor() {
  DigTreasureController::setWindowLoaded(false);
  if (SceneController* s = SceneController::instance()) s->stopMove();
  if (HudController* hud = HudController::instance()) hud->enterFubenMap(true);
}

void digTreasureView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Without a site the window is about to close, so the button, the AI state and the updates are
  // left alone.
  if (!showSite()) return;
  setDigging(false);
  AIController::setAIState(0);
  enableUpdate(true);
}

void digTreasureView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::MapChange, [this](const Value& e) {
    // mapId_ is 0 until a site is shown; the second test keeps a change to map 0 from starting a
    // walk then.
    if (e.get("mapId").asInt() == mapId_ && mapId_ != 0) walk();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_TREASURE_MAP_INFO) showSite();
  });
}

// The current site, or the window closes.
bool digTreasureView::showSite() {
  const auto site = DigTreasureController::getIsHasTreasure();
  // level_ and mapId_ keep their former values on this path, so callers go by the returned false.
  if (!site) {
    // Nothing left to dig: the window goes on the next frame.
    core::TimerManager::instance().delayToNextFrame([](double) { core::UI::instance().close("digTreasureView"); });
    return false;
  }
  level_ = site->level;
  mapId_ = site->mapId;
  const auto [x, y] = DigTreasureController::getPosBylevel(level_);
  if (qv::Widget* w = widget("mapName"))
    w->setText(ConfigManager::getConfig("MapData").get(mapId_).get("name").asString() + "（" + num(x) + "," + num(y) + "）");
  // A record change may arrive in the middle of a dig; the running bar must then stay visible.
  if (!digging_)
    if (qv::Widget* w = widget("probg")) w->setVisible(false);
  return true;
}

void digTreasureView::pressGo() {
  if (digging_ || level_ == 0) return;
  AIController::setAIState(0);
  if (MainPlayData::instance().getMapId() != mapId_) {
    core::Network::instance().sendMsg("fly_to_treasure_map", {Value(level_)});
    return;
  }
  walk();
}

// The reach counts on each axis apart: for a site at (50,60) and a reach of 1, cell (51,61) is on
// the site and (52,60) is not.
bool digTreasureView::atSite() const {
  SceneController* scene = SceneController::instance();
  const auto at = scene ? scene->getMainPlayerPosition() : std::nullopt;
  if (!at || MainPlayData::instance().getMapId() != mapId_) return false;
  const auto [x, y] = DigTreasureController::getPosBylevel(level_);
  const auto cell = MapUtil::getGridByPixel(static_cast<int>(mapId_), at->x, at->y);
  return cell && std::abs(cell->x - x) <= DC::DigReachCells && std::abs(cell->y - y) <= DC::DigReachCells;
}

// On the site: the dig is asked once per walk.
void digTreasureView::arrive() {
  // The scene's callback and onUpdate can both report one arrival. The first clears the flag and
  // sends; the second stops here.
  if (!walking_) return;
  walking_ = false;
  core::Network::instance().sendMsg("start_grub_treasure", {Value(level_)});
  if (qv::Widget* w = widget("lab1")) w->setText("挖宝");
}

void digTreasureView::walk() {
  SceneController* scene = SceneController::instance();
  const auto [x, y] = DigTreasureController::getPosBylevel(level_);
  const auto px = MapUtil::getPixelByGrid(static_cast<int>(mapId_), static_cast<int>(x), static_cast<int>(y));
  if (!scene || !px) return;
  // Set before the atSite test, because arrive does nothing unless a walk is marked as running.
  walking_ = true;
  if (atSite()) return arrive();
  // The callback finds the window by name instead of holding this, since the window may be closed
  // before the walk ends.
  scene->mainPlayerMoveTo(static_cast<int>(mapId_), px->x, px->y, [] {
    if (auto* v = dynamic_cast<digTreasureView*>(core::UI::instance().getOpenedUI("digTreasureView"))) v->arrive();
  }, static_cast<int>(DC::DigReachCells));
}

// Start and end share this reset: the clock and bar go back to zero either way, and the button is
// the opposite of the digging state.
void digTreasureView::setDigging(bool digging) {
  digging_ = digging;
  digTime_ = 0;
  if (qv::Widget* w = widget("probg")) w->setVisible(digging);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pro"))) bar->setPercent(0);
  if (qv::Widget* w = widget("lab1")) w->setText(digging ? "挖宝" : "前往挖宝");
  setWidgetEnabled(widget("btn_go"), !digging);
}

void digTreasureView::onUpdate(double dt) {
  // A walk whose arrival the scene did not report still ends on the site.
  if (walking_ && atSite()) arrive();
  if (!digging_) return;
  // After 2.5 seconds the bar stands at 50 percent. At 7 seconds the sum gives 140 and is held at
  // 100, where it stays until the dig ends or the give-up time passes.
  digTime_ += dt;
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pro")))
    bar->setPercent(std::min(100.0, digTime_ / DC::DigSeconds * 100));
  if (digTime_ >= DC::DigGiveUpSeconds) setDigging(false);
}

}  // namespace game
