/*
 * Offers the boss maps behind one NPC as a list of rows, shows the entry cost, and sends the
 * request to enter the chosen map. Opening the view calls update, which filters the NPC's floors
 * by level and server age, preselects a row and fills the texts; a tap on a row goes through
 * choose, and the start button through enter. The list shown_ and the 1-based chosen_ are the
 * shared state, with 0 meaning nothing is chosen. NPCs listed in the dragon-hill table skip the
 * row choice and get a countdown line that is refreshed each second.
 */
#include "qvgame/boss/view/bossEnter.h"

#include <algorithm>
#include <map>
#include <string>

#include "config/WorldData.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/kuafu/constData/kuafuConst.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "config/MessageGrowthData.h"
#include "core/utils/Arith.h"
#include "core/utils/Time.h"
#include <cstdlib>

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossEnter", bossEnter);
CLIENT_REGISTER_UI("bossEnter", {.filename = "qvgame.boss.view.bossEnter", .ctrl = "bossController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kNoBound = 999999999;
// Four rows fill the list: a row and the gap below it.
constexpr float kRowHeight = 40;
}  // namespace

void bossEnter::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossEnter.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"fightStart", [](BaseView& view, const qv::EventArgs&) { static_cast<bossEnter&>(view).enter(); }}});
}

// Boss-entry NPCs take precedence over the local table. Every path returns a reference to static
// data, so callers may iterate over it directly.
const std::vector<int64_t>& bossEnter::floorsOf(int64_t npcId) {
  // The boss-entry NPCs' groups; the valley keeper of the shipped world
  // serves the bears' valley and the lodge's first hall.
  static const std::map<int64_t, std::vector<int64_t>> local = {{10341, {1905, 1924}}};
  if (bossConst::isBossNpc(npcId)) return bossConst::BOSSNPC(npcId);
  static const std::vector<int64_t> none;
  auto it = local.find(npcId);
  return it == local.end() ? none : it->second;
}

// Works by adjusting an upper bound and ends in one range test, so the order of the steps matters:
// a later rule overrides an earlier one. The caller must pass a level of the kind the map
// measures, which conditionLevel supplies.
bool bossEnter::isOpen(int64_t mapId, int64_t level, const Server& s, bool withMerge) {
  const Value row = ConfigManager::getConfig("BossData", L(mapId));
  if (!row.isTable()) return false;
  if (withMerge && (s.mergeCount < row.get("req_merge_times").asInt() || s.mergeDay < row.get("req_merge_days").asInt()))
    return false;
  int64_t upper = row.get("max_condition").asInt();
  // Early in a server's life the upper bound is lifted. With bounds 3000 to 5000 and a max_open of
  // 10, a player at 6000 gets in on day 4 but not on day 12.
  if (s.openDay < row.get("max_open").asInt()) upper = kNoBound;
  const int64_t lastDay = row.get("max_day_limit").asInt();
  // Outside the allowed days an upper bound of 0 shuts out every positive level, and it must
  // follow the lifted bound above to win over it. A last day of 0 means there is no end.
  if (s.openDay < row.get("req_start_days").asInt() || (lastDay > 0 && s.openDay > lastDay)) upper = 0;
  // A star-lodge map is open once its lodge is reached.
  if (row.get("type").asInt() == bossConst::TYPE_STAR_LODGE) {
    // The lodge check replaces the level comparison: when it passes, the level is set to the row's
    // own minimum so that the lower bound holds. The day limits still apply through the upper
    // bound.
    if (!bossConst::getNeedLevelOf(mapId).met) upper = 0;
    else level = row.get("min_condition").asInt();
  }
  return row.get("min_condition").asInt() <= level && level <= upper;
}

int64_t bossEnter::conditionLevel(int64_t mapId) {
  // Kill-god and official maps are measured by their own levels.
  const int64_t type = ConfigManager::getConfig("BossData", L(mapId)).get("type").asInt();
  if (type == bossConst::TYPE_KILL_GOD) return killerController::get_kill_god_Level();
  if (type == bossConst::TYPE_OFFICIAL) return GuanZhiController::get_gz_level();
  // Reincarnations are put on a scale of 1000 each and the character level is left out, so 3
  // reincarnations count as 3000 here even at a high character level.
  return core::timesHeld(MainPlayData::instance().getmetemLevel(), 1000);
}

bossEnter::Server bossEnter::server() {
  GameData& gd = GameData::instance();
  // The values are filled in by position, so their order must match the fields of Server: open
  // day, merge day, merge count.
  return {gd.getServerStartDay(), gd.getServerMergetDay(), gd.getServerMergetCnt()};
}

void bossEnter::active(const ViewArgs& args) {
  BaseView::active(args);
  // The cost line's link: a jump link, or an item's ways to get it.
  if (qv::Widget* line = widget("s_need"))
    bindEvent(line, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
      if (!e.elem) return;
      // The number of fields tells the two link forms apart. A string with "3" as its second
      // field, like the "@use,3,2201,2" links, is run as a jump; a single field is the item type
      // that itemLine wrote into the link.
      const std::vector<std::string> fields = core::Common::split(e.elem->value, ",");
      if (fields.size() >= 2 && fields[1] == "3") return TransportUtil::instance().split_event_by_str(e.elem->value);
      if (fields.size() != 1) return;
      // Miscellaneous row 3 maps an item type to its tip page. Text that is no number becomes 0,
      // and an item without a page does nothing.
      const int64_t jump = ConfigManager::getMiscData(L(3)).get(static_cast<int64_t>(std::atoll(fields[0].c_str()))).asInt();
      if (jump <= 0) return;
      TipController::TipJump r;
      r.parent = v.widget("s_need");
      r.offx = 280;
      r.offy = 70;
      r.id = jump;
      TipController::instance().showTipJumpView(r);
    });
  if (!args.empty()) update(args[0].asInt());
}

// Refills the whole view for an NPC. The choice must be settled before drawRows, which ticks the
// chosen row, and before the cost line and start button, which depend on it.
void bossEnter::update(int64_t npcId) {
  npcId_ = npcId;
  shown_.clear();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("mapList"))) list->removeAllItems();
  // Each map is judged with its own kind of level, so one list may mix kill-god, rank and
  // reincarnation maps.
  for (int64_t map : floorsOf(npcId))
    if (isOpen(map, conditionLevel(map), server(), true)) shown_.push_back(map);
  // The last open row is the default, and with no open map this is 0, which disables the start
  // button below. The map stored by enter for this NPC replaces the default if it is still in the
  // list.
  chosen_ = static_cast<int>(shown_.size());
  // The map picked for this NPC in the boss window, while it is still offered.
  if (auto it = std::find(shown_.begin(), shown_.end(), bossController::getBossEnter(npcId)); it != shown_.end())
    chosen_ = static_cast<int>(it - shown_.begin()) + 1;
  // A dragon-hill land's NPC enters its one land whatever the rows show,
  // and its line counts down to the boss's spawn each second.
  dragonBoss_ = dragonBossOf(npcId, server().mergeCount);
  if (dragonBoss_ > 0) {
    landMaps_ = floorsOf(npcId);
    chosen_ = 1;
  }
  drawRows();
  // Comes after drawRows because the rows have to exist before the list can jump to one.
  if (dragonBoss_ == 0) scrollToDefault();
  // The NPC's description, awards and title picture.
  const Value active = ConfigManager::getConfig("activeEnterDate", L(npcId));
  if (qv::Widget* w = widget("s_dest1")) w->setText(active.isTable() ? active.get("dest1").toText() : "缺少配置");
  std::vector<std::pair<int64_t, int64_t>> awards;
  const Value items = active.get("award"), counts = active.get("amount");
  for (size_t i = 1; i <= items.size(); ++i)
    if (const int64_t type = items.get(static_cast<int64_t>(i)).asInt(); type > 0) {
      // A missing or zero amount counts as 1, so an award is not drawn with a count of nothing.
      const int64_t n = counts.get(static_cast<int64_t>(i)).asInt();
      awards.emplace_back(BagController::getMainPlayerEquip(type), n > 0 ? n : 1);
    }
  ItemTiles::drawStrip(*this, widget("s_startItem"), awards);
  if (qv::Widget* w = widget("imgTitle")) {
    const std::string title = active.get("title").toText();
    w->setPicture("ui/title/" + (title.empty() ? std::string("jzlx") : title) + ".png");
  }
  if (dragonBoss_ > 0) {
    // The running timer is kept when update is called again, so ticks do not pile up; it reads
    // dragonBoss_ afresh each time. The direct call below fills the line without a second's wait.
    if (dragonTimer_ == core::kNoTimer)
      dragonTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<bossEnter&>(v).tickDragon(); });
    tickDragon();
  } else {
    if (qv::Widget* b = widget("fightStart")) setWidgetEnabled(b, chosen_ > 0);
    if (qv::Widget* w = widget("s_need")) {
      // The chosen map's entry item, when it asks one.
      const std::string item = chosen_ > 0 ? itemLine(shown_[static_cast<size_t>(chosen_ - 1)]) : "";
      w->setText(item);
      w->setVisible(!item.empty());
    }
  }
  // An NPC behind a single map shows that map's reincarnation need and always enters.
  if (floorsOf(npcId).empty())
    if (const int64_t single = bossConst::BOSSNPCMAP(npcId)) {
      const int64_t need = ConfigManager::getConfig("BossData", L(single)).get("req_level").asInt();
      const bool met = core::timesHeld(MainPlayData::instance().getmetemLevel(), 1000) >= need;
      if (qv::Widget* w = widget("s_need"))
        w->setText("<font align='center'>等级需求：" + bossConst::coloured(std::to_string(need / 1000) + "转", met));
      if (qv::Widget* b = widget("fightStart")) setWidgetEnabled(b, true);
    }
  // A cross-server forbidden land names the camp that owns it.
  if (qv::Widget* w = widget("serverId")) {
    const int64_t camp = bossConst::NPCERVER(npcId);
    w->setVisible(camp > 0);
    if (camp > 0) {
      const auto& names = kuafuConst::KFCAMP_NAME();
      const std::string name = names.count(camp) ? names.at(camp) : "";
      const auto& camps = kuafuController::getCampsInfo();
      // The camp is one's own when the server recorded for it is the player's. For another camp,
      // or one with no server recorded, the name turns red and carries the invasion notice.
      const bool own = camps.count(camp) && camps.at(camp) == MainPlayData::instance().server_id.asInt();
      w->setText("归属区服：" + (own ? bossConst::coloured(name, true)
                                      : bossConst::coloured(name + "<br/><font color='#ff0000'>(入侵攻防减少50%)", false)));
      // Comes last among the changes to this line, because the cost branch above may have made it
      // visible.
      if (qv::Widget* need = widget("s_need")) need->setVisible(false);
    }
  }
  if (qv::Widget* w = widget("fightStart"); w && (npcId == kHomeNpc || npcId == kCrossHomeNpc)) w->setText("回到本服");
}

// Rows are found by name and created only when missing, so a redraw after a choice updates text,
// picture and tick in place and adds no second click handler.
void bossEnter::drawRows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("mapList"));
  if (!list) return;
  for (size_t i = 0; i < shown_.size(); ++i) {
    const std::string name = "row" + std::to_string(i + 1);
    qv::Widget* r = list->getChild(name);
    if (!r) {
      r = qv::WidgetManager::getSingleton().createWidget("Button", name);
      r->setSize(list->getWidth() - 12, kRowHeight - 4);
      r->setPicture("tiltebg_firend1.png");
      // The row takes the touch: its box only shows the choice.
      auto* box = dynamic_cast<qv::Checkbox*>(r->createChild("cbBtn", "Checkbox"));
      box->setSize(32, 32);
      box->setPicture("ui/set/check_off.png");
      box->setCheckedPicture("ui/set/check_on.png");
      box->setTouchEnabled(false);
      box->setPosition({26, (kRowHeight - 4) / 2});
      // The handler keeps the row number and not the map; choose looks the map up in shown_ at the
      // time of the tap.
      const int row = static_cast<int>(i) + 1;
      bindEvent(r, "Clicked", [row](BaseView& v, const qv::EventArgs&) { static_cast<bossEnter&>(v).choose(row); });
      list->pushBackCustomItem(r);
    }
    const int64_t map = shown_[i];
    // The map's name in orange (a button's caption is plain text).
    r->setText(ConfigManager::getConfig("MapData", L(map)).get("name").toText());
    r->setTextColour(core::Color::rgb(255, 153, 0));
    const bool on = static_cast<int>(i) + 1 == chosen_;
    r->setPicture(on ? "tiltebg_firend2.png" : "tiltebg_firend1.png");
    if (auto* box = dynamic_cast<qv::Checkbox*>(r->getChild("cbBtn"))) box->setChecked(on);
  }
}

int bossEnter::scrollIndex(int rows, int defaultRow) {
  // Four rows are visible, so shorter lists never scroll. The cap of rows minus 4 avoids empty
  // space at the end: with 10 rows and row 10 chosen the index is 6, an offset of 240, and rows 7
  // to 10 fill the view.
  return rows >= 5 && defaultRow > 2 ? std::min(defaultRow, rows - 4) : 0;
}

void bossEnter::scrollToDefault() {
  auto* list = dynamic_cast<qv::ListView*>(widget("mapList"));
  if (!list) return;
  const int index = scrollIndex(static_cast<int>(shown_.size()), chosen_);
  if (index > 0) list->jumpToOffset(kRowHeight * static_cast<float>(index));
}

// The map is checked again because level or server day may have changed since the list was built;
// a refused tap leaves the earlier choice and the cost line as they were.
void bossEnter::choose(int row) {
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  const int64_t map = shown_[static_cast<size_t>(row - 1)];
  // The merge terms are not asked again: a floor shown stays choosable while its bounds hold.
  if (!isOpen(map, conditionLevel(map), server(), false)) return;
  chosen_ = row;
  drawRows();
  // This token count is used only for maps without an entry item; the item line takes precedence.
  const int64_t n = ConfigManager::getConfig("BossSpendTypeData", L(map)).get("spend_num").asInt();
  if (qv::Widget* w = widget("s_need")) {
    const std::string item = itemLine(map);
    w->setText(!item.empty() ? item
                             : "<font align='center'>需要灭魔令：" +
                                   bossConst::coloured(std::to_string(n), MainPlayData::instance().getMMLCount() >= n));
  }
}

// The table row depends on how often the server has merged, and a merge count without a row uses
// row 3. An NPC missing from that row gives 0, which update takes as not being a dragon-hill NPC.
int64_t bossEnter::dragonBossOf(int64_t npcId, int64_t mergeCount) {
  Value row = ConfigManager::getConfig("SLSZData", L(mergeCount));
  if (!row.isTable()) row = ConfigManager::getConfig("SLSZData", L(3));
  const Value boss = row.get("npcEnter").get(npcId);
  return boss.isNumber() && boss.asInt() > 0 ? boss.asInt() : 0;
}

// Returns the stored function by reference so that a source of spawn times can be assigned to it.
// While it is empty, tickDragon uses 0 as the spawn time.
std::function<int64_t(int64_t)>& bossEnter::dragonRespawn() {
  static std::function<int64_t(int64_t)> f;
  return f;
}

// A spawn time of 0 or one already reached reads as spawned. With a spawn at 1090 and the time at
// 1000, the line counts 90 seconds in red.
std::string bossEnter::dragonLine(int64_t respawn, int64_t now) {
  if (respawn > 0 && respawn > now)
    return "<font align='center'>刷新时间:<font color='#ff0000'>" +
           core::Time::getHMSByTime(static_cast<double>(respawn - now)) + "</font></font>";
  return "<font align='center' color='#00ff00'>已刷新</font>";
}

void bossEnter::tickDragon() {
  const int64_t respawn = dragonRespawn() ? dragonRespawn()(dragonBoss_) : 0;
  if (qv::Widget* w = widget("s_need"))
    w->setText(dragonLine(respawn, static_cast<int64_t>(GameData::instance().getServerTime())));
}

// An empty result tells the caller that the map asks no item, even if it asks coins. Otherwise the
// text covers both costs, and the link carries the bare item type that the click handler in active
// expects.
std::string bossEnter::itemLine(int64_t mapId) {
  if (ConfigManager::getConfig("BossData", L(mapId)).get("req_itemtype").asInt() <= 0) return "";
  const bossConst::Need cost = bossConst::getNeedItemOf(mapId);
  return "进入消耗：" + bossConst::coloured(cost.text, cost.enough) + "  <font color='#00ff00' touch=true value=" +
         std::to_string(cost.item) + " underline = '1'>获取途径</font>";
}

void bossEnter::enter() {
  // Blocks a second request from a quick second tap. The flag is set only once a request is
  // certain, so a refusal for level or a missing choice can be tried again.
  if (sent_) return;
  // The forbidden land takes nine reincarnations.
  if (npcId_ == kForbiddenNpc && MainPlayData::instance().getmetemLevel() < kForbiddenRebirths)
    return TipController::instance().showTip("等级不足，无法进入禁地");
  // The NPCs that lead back to the home server.
  if (npcId_ == kHomeNpc || npcId_ == kCrossHomeNpc) {
    sent_ = true;
    GlobalController::instance().queryLeaveServer();
    return close();
  }
  const std::vector<int64_t>& maps = entries();
  if (chosen_ < 1 || chosen_ > static_cast<int>(maps.size())) return;
  sent_ = true;
  const int64_t map = maps[static_cast<size_t>(chosen_ - 1)];
  // Remembered per NPC, so the next update for this NPC preselects the same map while it is open.
  bossController::setBossEnter(npcId_, map);
  // The NPC and not the map decides which of the two requests is sent, so a new cross-server NPC
  // must also be added to the set in isKuafuNpc.
  if (bossConst::isKuafuNpc(npcId_)) bossController::enterCrossBossMap(map);
  else bossController::enterBossMap(map);
  close();
}

}  // namespace game
