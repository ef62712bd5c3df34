/*
 * Draws three boxes from the config and the server's flags and sends the player's take. A take
 * button is open when its box has an item, its server flag is clear and no take of it is pending.
 * take sets the pending mark; active, a failed take and onServerState clear it. redraw reads the
 * activity data afresh, so the window keeps no copy of the floor or the flags.
 */
#include "qvgame/ringfuben/view/ringBoxAward.h"

#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/ringfuben/RingRules.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ringfuben.view.ringBoxAward", ringBoxAward);
CLIENT_REGISTER_UI("ringBoxAward", {.filename = "qvgame.ringfuben.view.ringBoxAward", .ctrl = "fubenController",
                                    .order = core::UI_ORDER_FRAME + 1});

namespace {
using core::Value;
}  // namespace

void ringBoxAward::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ringBoxAward.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&ringBoxAward::onClose)}});
}

void ringBoxAward::active(const ViewArgs& args) {
  BaseView::active(args);
  pending_ = {};
  for (int i = 1; i <= 3; ++i)
    if (qv::Widget* b = widgetAt("box" + std::to_string(i) + "/takeBtn"))
      bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<ringBoxAward&>(v).take(i); });
  // The server's refusal gives a held button back (its box flags come through the panel).
  addGlobalEventHandler(core::Event::SystemFailed, [this](const Value& e) {
    // A failure of another message leaves the held buttons as they are.
    if (e.get("msg_id").asInt() != kChooseMsg) return;
    // The box isn't read from the failure, so the marks of all three are cleared together.
    pending_ = {};
    redraw();
  });
  redraw();
}

void ringBoxAward::redraw() {
  const Value v = fubenController::getActivityData(FubenConst::MAP_RING).get("InitValues");
  const Value floorValue = v.get(ring::VALUE_FLOOR);
  // Until the floor is known, the boxes of floor 10 are drawn.
  const int64_t floor = floorValue.isNumber() ? floorValue.asInt() : 10;
  const auto boxes = ring::boxesOf(ConfigManager::getTeJieConfig().get("boxAward"), floor);
  const auto taken = ring::boxBits(v.get(ring::VALUE_BOXES).asInt(0));
  for (int i = 1; i <= 3; ++i) {
    const std::string base = "box" + std::to_string(i) + "/";
    const size_t k = static_cast<size_t>(i - 1);
    // A list shorter than three leaves an empty Box: item 0 blanks the cost and keeps the button
    // shut.
    const ring::Box b = k < boxes.size() ? boxes[k] : ring::Box{};
    qv::Widget* box = widget("box" + std::to_string(i));
    // The item's icon (its tip on a tap), its name in its quality colour and the count.
    ItemTiles::drawAward(*this, box, b.item, b.count);
    if (qv::Widget* c = widgetAt(base + "cost")) c->setText(b.item ? ring::costText(b.cost) : "");
    if (qv::Widget* t = widgetAt(base + "takeBtn")) {
      const bool open = b.item && !taken[k] && !pending_[k];
      setWidgetEnabled(t, open);
      t->setGrey(!open);
    }
  }
}

void ringBoxAward::take(int i) {
  const size_t k = static_cast<size_t>(i - 1);
  if (pending_[k]) return;
  // The mark is set before sending, so a second tap returns above and asks nothing.
  pending_[k] = true;
  if (qv::Widget* t = widgetAt("box" + std::to_string(i) + "/takeBtn")) {
    setWidgetEnabled(t, false);
    t->setGrey(true);
  }
  core::Network::instance().sendMsg("choose_ring_fb_award", {Value(static_cast<long long>(i))});
}

}  // namespace game
