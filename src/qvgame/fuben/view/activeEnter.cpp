/*
 * Builds the window of an entry NPC and turns the enter press into a dialogue event, a way home,
 * or both. active collects the player's map, coins and fireworks and passes them to shownFor,
 * which works out the texts and awards without touching a widget; active then writes the result to
 * the widgets. onUpdate keeps the enter button's state in step with the NPC's offers, and
 * onEnterPress tests the same conditions again before it sends anything. npcId_ decides all of
 * this, so active sets it first.
 */
#include "qvgame/fuben/view/activeEnter.h"

#include "config/ActivityHallData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.activeEnter", activeEnter);
CLIENT_REGISTER_UI("activeEnter", {.filename = "qvgame.fuben.view.activeEnter", .ctrl = "fubenController",
                                   .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// Falls back to the plain text when the colour expression yields nothing, so the line is never
// lost.
std::string coloured(const std::string& t, bool ok) { return core::AwardFormats::setTextColorExp(t, ok).value_or(t); }
// Parallel lists of item types and counts (count 1 where the counts run out),
// each piece of equipment in the player's own version.
std::vector<std::pair<int64_t, int64_t>> awardsOf(const Value& items, const Value& counts) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (size_t i = 1; i <= items.size(); ++i) {
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    // A skipped type takes its count with it, so later pairs still match: types 5, 0, 7 with
    // counts 2, 9 give 5 with 2 and 7 with 1, before the equipment mapping.
    if (type <= 0) continue;
    const Value n = counts.get(static_cast<int64_t>(i));
    out.emplace_back(BagController::getMainPlayerEquip(type), n.isNumber() && n.asInt() > 0 ? n.asInt() : 1);
  }
  return out;
}
}  // namespace

void activeEnter::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/activeEnter.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", bind(&activeEnter::onClose)}, {"enterBtn", bind(&activeEnter::onEnterPress)}});
}

// Both ends of the range count, so 21001 and 21401 are inside it; 10320 lies outside and is tested
// on its own.
bool activeEnter::isDemonRealmNpc(int64_t npcId) { return npcId == 10320 || (npcId >= 21001 && npcId <= 21401); }

// The NPC's row gives the defaults, and the two special cases below may then replace the awards
// and fill in the cost. need stays empty for other NPCs, which is how active knows to hide the
// cost line.
activeEnter::Shown activeEnter::shownFor(int64_t npcId, const Player& p, const Value& floors) {
  Shown s;
  const Value row = ConfigManager::getConfig("activeEnterDate", L(npcId));
  if (row.isTable()) {
    s.dest1 = row.get("dest1").toText();
    s.dest2 = row.get("dest2").toText();
    s.awards = awardsOf(row.get("award"), row.get("amount"));
    const std::string title = row.get("title").toText();
    // A row without a title gets the same picture as an NPC without a row.
    s.titlePicture = "ui/title/" + (title.empty() ? std::string("jzlx") : title) + ".png";
  } else {
    s.dest1 = "缺少配置";
    s.titlePicture = "ui/title/jzlx.png";
  }
  if (npcId == kGoldNpc) {
    // The amount is the second value of req_item. With 300 coins against 500 the line reads
    // 300/500 in the colour for an unmet condition; exactly 500 already meets it.
    const int64_t need = row.get("req_item").get(2).asInt();
    s.need = "<font align='center'>消耗金币:" +
             coloured(std::to_string(p.coins) + "/" + std::to_string(need), p.coins >= need);
    const Value prizes = ConfigManager::getActivityShowDataById(kGoldActivity, ConfigManager::kActivityTypeLimit)
                             .get("prize_item");
    // The row's awards are dropped only when the activity really lists prizes. These are shown
    // with a count of 1 and, unlike those from awardsOf, are not mapped to the player's version of
    // the equipment.
    if (prizes.isTable() && prizes.size() > 0) {
      s.awards.clear();
      for (size_t i = 1; i <= prizes.size(); ++i)
        if (const int64_t t = prizes.get(static_cast<int64_t>(i)).asInt(); t > 0) s.awards.emplace_back(t, 1);
    }
  }
  if (isDemonRealmNpc(npcId) && floors.isTable()) {
    const Value here = floors.get(core::Key(p.mapId));
    // Away from the floors only the awards change and no cost is shown. On a floor the row's
    // awards stay and the cost line is filled.
    if (!here.isTable()) {
      // Every floor of the day carries the same prizes: the lowest floor's are shown.
      int64_t lowest = 0;
      Value first;
      floors.asTable()->forEach([&](const core::Key& k, const Value& floor) {
        // No visiting order is assumed; a lowest of 0 means that nothing is taken yet. Keys 503,
        // 501, 502 take 503, replace it with 501 and pass over 502.
        if (!floor.isTable() || (lowest != 0 && k.asInt() >= lowest)) return;
        lowest = k.asInt();
        first = floor;
      });
      if (first.isTable()) s.awards = awardsOf(first.get("award"), first.get("amount"));
    } else {
      const int64_t need = here.get("num").asInt();
      s.need = "<font align='center'>消耗焰火：" +
               coloured(std::to_string(p.fireworks) + "/" + std::to_string(need), p.fireworks >= need);
    }
  }
  return s;
}

void activeEnter::active(const ViewArgs& args) {
  BaseView::active(args);
  // Opened without arguments, the window works with NPC 0.
  npcId_ = args.empty() ? 0 : args[0].asInt();
  const core::Value npc = ConfigManager::getNpc(core::Value(static_cast<long long>(npcId_)));
  if (qv::Widget* t = widget("title")) t->setText(npc.get("name").toText());
  Player p;
  if (SceneController* scene = SceneController::instance()) p.mapId = scene->getCurMapId();
  p.coins = static_cast<int64_t>(MainPlayData::instance().getMoney());
  if (BagController* bag = BagController::instance()) p.fireworks = bag->getItemCount(kFirework);
  // The floors are fetched only for demon realm NPCs; the empty value given for others fails
  // shownFor's table test.
  const Shown s = shownFor(npcId_, p, isDemonRealmNpc(npcId_) ? fubenController::getSWMYConfig() : Value());
  if (qv::Widget* w = widget("imgTitle")) w->setPicture(s.titlePicture);
  if (qv::Widget* w = widget("s_dest1")) w->setText(s.dest1);
  if (qv::Widget* w = widget("s_dest2")) w->setText(s.dest2);
  if (qv::Widget* w = widget("s_need")) {
    w->setText(s.need);
    w->setVisible(!s.need.empty());
  }
  ItemTiles::drawStrip(*this, widget("s_startItem"), s.awards);
  if (takesHome()) {
    if (qv::Widget* b = widget("enterBtn")) b->setText("回到本服");
  }
  enableUpdate(true);
  // Sets the enter button's state at once instead of leaving it to the first regular update.
  onUpdate(0);
}

// The NPC's offers arrive with its dialogue, after the window opened.
void activeEnter::onUpdate(double) {
  HudController* hud = HudController::instance();
  const bool offers = hud && !hud->model().getCurEvents().empty();
  // A way-home NPC keeps the button enabled even with no events, since its press does not depend
  // on them.
  if (qv::Widget* b = widget("enterBtn")) setWidgetEnabled(b, offers || takesHome());
}

// The cross server's characters that take the player back to the home server.
bool activeEnter::takesHome() const { return npcId_ == 90004 || npcId_ == 120001; }

void activeEnter::onEnterPress(const qv::EventArgs&) {
  HudController* hud = HudController::instance();
  const bool offers = hud && !hud->model().getCurEvents().empty();
  // The events are read anew because they may have changed since the last update enabled the
  // button.
  if (!offers && !takesHome()) return;
  // offers can only be true when hud exists, so the pointer needs no further test. A way-home NPC
  // with offers sends its event first and then asks to leave the server.
  if (offers) hud->send_task_event(1);
  if (takesHome()) GlobalController::instance().queryLeaveServer();
  close();
}

}  // namespace game
