#include "qvgame/boss/view/bossEnter.h"

#include <map>
#include <string>

#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossEnter", bossEnter);
CLIENT_REGISTER_UI("bossEnter", {.filename = "qvgame.boss.view.bossEnter", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kNoBound = 999999999;
constexpr float kRowHeight = 44;
}  // namespace

void bossEnter::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossEnter.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"fightStart", [](BaseView& view, const qv::EventArgs&) { static_cast<bossEnter&>(view).enter(); }}});
}

const std::vector<int64_t>& bossEnter::floorsOf(int64_t npcId) {
  static const std::map<int64_t, std::vector<int64_t>> floors = {
      // The valley keeper: the bears' valley and the lodge's first hall.
      {10341, {1905, 1924}},
  };
  static const std::vector<int64_t> none;
  auto it = floors.find(npcId);
  return it == floors.end() ? none : it->second;
}

bool bossEnter::isOpen(int64_t mapId, int64_t level, const Server& s, bool withMerge) {
  const Value row = ConfigManager::getConfig("BossData", L(mapId));
  if (!row.isTable()) return false;
  if (withMerge && (s.mergeCount < row.get("req_merge_times").asInt() || s.mergeDay < row.get("req_merge_days").asInt()))
    return false;
  int64_t upper = row.get("max_condition").asInt();
  if (s.openDay < row.get("max_open").asInt()) upper = kNoBound;
  const int64_t lastDay = row.get("max_day_limit").asInt();
  if (s.openDay < row.get("req_start_days").asInt() || (lastDay > 0 && s.openDay > lastDay)) upper = 0;
  return row.get("min_condition").asInt() <= level && level <= upper;
}

int64_t bossEnter::conditionLevel() { return MainPlayData::instance().getmetemLevel() * 1000; }

bossEnter::Server bossEnter::server() {
  GameData& gd = GameData::instance();
  return {gd.getServerStartDay(), gd.getServerMergetDay(), gd.getServerMergetCnt()};
}

void bossEnter::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!args.empty()) update(args[0].asInt());
}

void bossEnter::update(int64_t npcId) {
  npcId_ = npcId;
  shown_.clear();
  for (int64_t map : floorsOf(npcId))
    if (isOpen(map, conditionLevel(), server(), true)) shown_.push_back(map);
  chosen_ = static_cast<int>(shown_.size());
  drawRows();
  const Value active = ConfigManager::getConfig("activeEnterDate", L(npcId));
  if (qv::Widget* w = widget("s_dest1")) w->setText(active.isTable() ? active.get("dest1").toText() : "缺少配置");
  if (qv::Widget* b = widget("fightStart")) setWidgetEnabled(b, chosen_ > 0);
  if (qv::Widget* w = widget("s_need")) w->setText("");
}

void bossEnter::drawRows() {
  qv::Widget* list = widget("mapList");
  if (!list) return;
  const float top = list->getHeight() - kRowHeight / 2;
  for (size_t i = 0; i < shown_.size(); ++i) {
    const std::string name = "row" + std::to_string(i + 1);
    qv::Widget* r = list->getChild(name);
    if (!r) {
      r = list->createChild(name, "Button");
      r->setSize(list->getWidth() - 20, kRowHeight - 4);
      r->setPosition({list->getWidth() / 2, top - kRowHeight * static_cast<float>(i)});
      r->setPicture("tiltebg_firend1.png");
      const int row = static_cast<int>(i) + 1;
      bindEvent(r, "Clicked", [row](BaseView& v, const qv::EventArgs&) { static_cast<bossEnter&>(v).choose(row); });
    }
    const int64_t map = shown_[i];
    r->setText("<font color='#ff9900'>" + ConfigManager::getConfig("MapData", L(map)).get("name").toText() + "</font>");
    r->setPicture(static_cast<int>(i) + 1 == chosen_ ? "tiltebg_firend2.png" : "tiltebg_firend1.png");
  }
}

void bossEnter::choose(int row) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  const int64_t map = shown_[static_cast<size_t>(row - 1)];
  // The merge terms are not asked again: a floor shown stays choosable while its bounds hold.
  if (!isOpen(map, conditionLevel(), server(), false)) return;
  chosen_ = row;
  drawRows();
  const int64_t n = ConfigManager::getConfig("BossSpendTypeData", L(map)).get("spend_num").asInt();
  if (qv::Widget* w = widget("s_need"))
    w->setText("<font align='center'>需要灭魔令：" + bossConst::coloured(std::to_string(n), MainPlayData::instance().getMMLCount() >= n));
}

void bossEnter::enter() {
  if (sent_ || chosen_ < 1 || chosen_ > static_cast<int>(shown_.size())) return;
  sent_ = true;
  bossController::enterBossMap(shown_[static_cast<size_t>(chosen_ - 1)]);
  close();
}

}  // namespace game
