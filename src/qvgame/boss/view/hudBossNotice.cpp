/*
 * Registers a timed notice window and fills its label with a boss and a map looked up by id.
 * Opening it starts a half-second tick that adds up the time shown and closes the window at the
 * limit; either button closes it sooner. updateInfo replaces the text and restarts that time,
 * whether active calls it or a caller does so on a notice already open.
 */
#include "qvgame/boss/view/hudBossNotice.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/boss/bossController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.hudBossNotice", hudBossNotice);
CLIENT_REGISTER_UI("hudBossNotice", {.filename = "qvgame.boss.view.hudBossNotice", .ctrl = "bossController",
                                     .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr double kTick = 0.5;
}  // namespace

void hudBossNotice::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudBossNotice.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"btnGo", [](BaseView& view, const qv::EventArgs&) {
                             view.close();
                             bossController::openView();
                           }}});
}

std::string hudBossNotice::textOf(int64_t monsterId, int64_t mapId) {
  // The names are put into rich text below, so both are escaped there: a markup character in a
  // name must not be read as a tag.
  const std::string boss = ConfigManager::getConfig("MonsterTypeData", L(monsterId)).get("name").toText();
  const std::string map = ConfigManager::getConfig("MapData", L(mapId)).get("name").toText();
  return "<font color='#f0c868'>" + core::UIUtil::escapeMarkup(boss) + "</font>已刷新<br/>地图：" +
         core::UIUtil::escapeMarkup(map);
}

void hudBossNotice::active(const ViewArgs& args) {
  BaseView::active(args);
  setTimer(kTick, [](BaseView& v, double) {
    auto& self = static_cast<hudBossNotice&>(v);
    self.shown_ += kTick;
    // With ticks of 0.5 and a limit of 10, the 20th tick after the last updateInfo closes the
    // notice.
    if (self.shown_ >= kShownFor) self.close();
  });
  if (args.size() >= 2) updateInfo(args[0].asInt(), args[1].asInt());
}

void hudBossNotice::updateInfo(int64_t monsterId, int64_t mapId) {
  monsterId_ = monsterId;
  mapId_ = mapId;
  shown_ = 0;
  if (qv::Widget* t = widget("s_dest")) t->setText(textOf(monsterId, mapId));
}

}  // namespace game
