/*
 * Lists the floor's bosses by kill state and leads the player to them or on to the next floor.
 * onEnter loads the floor's row into floor_, which supplies the boss ids, the firework need and
 * the guide for everything else. updataInfo then gathers kills in dead_, passes them to the shared
 * boss records and rebuilds order_, which both the drawing and the taps read. Firework counts
 * follow the bag through an item event rather than the map values.
 */
#include "qvgame/activity/view/mainSWMYPanel.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneController.h"
#include "config/WorldData.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainSWMYPanel", mainSWMYPanel);
CLIENT_REGISTER_UI("mainSWMYPanel", {.filename = "qvgame.activity.view.mainSWMYPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kBossValueTypes = 100;  // value types above this are bosses' monster ids

// "{npc,map,x,y}" as its four numbers.
std::vector<int64_t> guideOf(const Value& row) {
  std::string s = std::string(row.get("des").asView());
  std::vector<int64_t> out;
  std::string part;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      part.push_back(c);
    } else if (!part.empty()) {
      out.push_back(std::stoll(part));
      part.clear();
    }
  }
  // Keeps a last number that no closing character follows.
  if (!part.empty()) out.push_back(std::stoll(part));
  return out;
}
}  // namespace

void mainSWMYPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainSWMYPanel.ui"); }

void mainSWMYPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // Only fireworks in the normal package matter here; changes to other items or packages cause
    // no redraw.
    if (e.get("item_type").asInt() == kFirework &&
        e.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      drawFireworks();
  });
}

void mainSWMYPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* b = widget("nextBtn")) bindEvent(b, "Clicked", bind(&mainSWMYPanel::onNext));
  for (int i = 1; i <= kBossLines; ++i)
    if (qv::Widget* row = widget("boss" + std::to_string(i)))
      bindEvent(row, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<mainSWMYPanel&>(v).walkTo(i); });
}

Value mainSWMYPanel::floorOf(int64_t mapId) { return fubenController::getSWMYConfig().get(core::Key(mapId)); }

void mainSWMYPanel::onEnter(int64_t activityId, int64_t mapId) {
  mainBaseView::onEnter(activityId, mapId);
  // The row must be in place before the drawing calls below, which read it. Clearing dead_ keeps
  // the last visit's kills off this floor.
  floor_ = floorOf(mapId);
  dead_.clear();
  order_.clear();
  const Value bosses = floor_.get("bossId");
  // The config table counts from 1, order_ from 0.
  for (size_t i = 1; i <= bosses.size(); ++i) order_.push_back(bosses.get(static_cast<int64_t>(i)).asInt());
  drawList();
  if (qv::Widget* cap = widget("fireCap")) cap->setText(floor_.get("num").asInt() == 0 ? "" : "下一层焰火:");
  drawFireworks();
}

void mainSWMYPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const Value values = c->model().getActivityData(mapId()).get("InitValues");
  // A boss reported dead stays dead until the next entry.
  if (auto t = values.asTable())
    t->forEach([this, &values](const core::Key& k, const Value& v) {
      // Ids are only added, so a later value of 0 for the same boss doesn't bring it back. Smaller
      // keys carry other values, such as times or counters, and are skipped.
      if (k.isInt() && k.asInt() > kBossValueTypes && v.asInt() > 0) dead_.insert(k.asInt());
    });
  // Each update reports the whole set again with a stamp counted from the current server time: at
  // 1000 every dead boss gets 37000. The two lists passed on have equal length, one stamp for each
  // id.
  const int64_t until = static_cast<int64_t>(GameData::instance().getServerTime()) + kDeadReportSeconds;
  const std::vector<int64_t> ids(dead_.begin(), dead_.end());
  fubenController::bosses().report(mapId(), ids, std::vector<int64_t>(ids.size(), until));
  // The living first, then the dead, each in the floor's order.
  const Value bosses = floor_.get("bossId");
  // Rebuilt from the table each time, because partitioning the already shuffled list would lose
  // the floor's order. With bosses 201, 202 and 203 and 201 dead, the result is 202, 203, 201.
  order_.clear();
  for (size_t i = 1; i <= bosses.size(); ++i) order_.push_back(bosses.get(static_cast<int64_t>(i)).asInt());
  std::stable_partition(order_.begin(), order_.end(), [this](int64_t id) { return !dead(id); });
  drawList();
}

void mainSWMYPanel::drawList() {
  for (int i = 1; i <= kBossLines; ++i) {
    qv::Widget* row = widget("boss" + std::to_string(i));
    if (!row) continue;
    // Rows beyond the number of bosses are hidden; bosses beyond kBossLines get no row.
    const bool has = static_cast<size_t>(i) <= order_.size();
    row->setVisible(has);
    if (!has) continue;
    const int64_t id = order_[static_cast<size_t>(i - 1)];
    const Value m = ConfigManager::getMonster(Value(id));
    if (qv::Widget* n = row->getChild("name")) n->setText("<font underline =1>" + m.get("name").toText());
    if (qv::Widget* l = row->getChild("level")) l->setText("Lv." + m.get("level").toText());
    if (qv::Widget* k = row->getChild("killed")) k->setVisible(dead(id));
  }
}

void mainSWMYPanel::walkTo(int row) {
  // A row without a boss is ignored, which also guards the index below.
  if (row < 1 || static_cast<size_t>(row) > order_.size()) return;
  const int64_t id = order_[static_cast<size_t>(row - 1)];
  // The last marker of the map that names the boss.
  const Value marks = ConfigManager::getMiniMapBoss(Value(static_cast<long long>(mapId())));
  Value spot;
  // The config may hold a single marker directly or a list of them; a monsterId at the top level
  // tells that it is a single one.
  if (!marks.get("monsterId").isNil()) {
    if (marks.get("monsterId").asInt() == id) spot = marks;
  } else {
    for (size_t i = 1; i <= marks.size(); ++i)
      if (marks.get(static_cast<int64_t>(i)).get("monsterId").asInt() == id) spot = marks.get(static_cast<int64_t>(i));
  }
  // Without a marker for this boss there is no target, so the player stays put.
  if (!spot.isTable()) return;
  walkAndFight(static_cast<int>(mapId()), static_cast<int>(spot.get("x").asInt()), static_cast<int>(spot.get("y").asInt()), 3);
}

std::string mainSWMYPanel::fireworkText() const {
  const int64_t need = floor_.get("num").asInt();
  BagController* bag = BagController::instance();
  const int64_t held = bag ? bag->getItemCount(kFirework) : 0;
  return std::to_string(held) + "/" + std::to_string(need);
}

bool mainSWMYPanel::canGoUp() const {
  const int64_t need = floor_.get("num").asInt();
  BagController* bag = BagController::instance();
  // A need of 0 means there is no floor above, so the answer is no however many are held. With a
  // need of 5, holding 5 is enough.
  return need > 0 && bag && bag->getItemCount(kFirework) >= need;
}

void mainSWMYPanel::drawFireworks() {
  qv::Widget* w = widget("fireTxt");
  if (!w) return;
  const bool top = floor_.get("num").asInt() == 0;
  // If no coloured text can be made, the plain "held/need" is shown instead.
  w->setText(top ? std::string()
                 : "<font align='left'>" +
                       core::AwardFormats::setTextColorExp(fireworkText(), canGoUp()).value_or(fireworkText()) + "</font>");
  if (qv::Widget* b = widget("nextBtn")) b->setVisible(!top);
}

// The guide character takes the player up; its dialogue judges the fireworks.
void mainSWMYPanel::onNext(const qv::EventArgs&) {
  const auto guide = guideOf(floor_);
  SceneController* scene = SceneController::instance();
  if (guide.empty() || !scene) return;
  // Only the character's id is used; the map and position in the row play no part in this walk.
  const int64_t npc = guide[0];
  // The command may run later, so it carries the id by value and fetches the scene again instead
  // of relying on the panel or the pointer above.
  scene->addMainCommandFunc([npc] {
    AIController::setAIState(AI_STATA_NONE);
    if (SceneController* s = SceneController::instance()) s->playerGotoNpc(0, npc);
  });
}

}  // namespace game
