/*
 * Feeds, draws and challenges lists of bosses through a base page whose steps the derived pages
 * replace or extend. changPageIndex stores the list number, takes entries_ from the virtual
 * buildEntries, draws the slots and selects one; drawSelected then fills the details and challenge
 * acts on the list's kind. Slots and selected_ count from 1, with 0 for no selection, while
 * entries_ is indexed from 0. states_ remembers the drawn boss states so that tick can advance
 * countdowns without a full redraw. A boss event arrives at onBossFlush, which pages override to
 * refresh what they show.
 */
#include "qvgame/boss/view/bossPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "config/TaskDungeonBossData.h"
#include "config/ItemData.h"
#include "config/MessageGrowthData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/global/GlobalController.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "core/utils/Arith.h"

namespace game {

// The class name serves as the UI name and as the end of the view path, so the view registration
// and the UI entry that points to it cannot drift apart.
#define BOSS_PAGE(Name)                                                          \
  CLIENT_REGISTER_VIEW("qvgame.boss.view." #Name, Name);                         \
  CLIENT_REGISTER_UI(#Name, {.filename = "qvgame.boss.view." #Name, .ctrl = "bossController"});
BOSS_PAGE(bossPageGR)
BOSS_PAGE(bossPageZS)
BOSS_PAGE(bossPageSD)
BOSS_PAGE(bossPageZZ)
BOSS_PAGE(bossBasePageTJ)
BOSS_PAGE(bossBasePageJD)
BOSS_PAGE(bossPageRing)
#undef BOSS_PAGE

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
// The lists whose maps the player outgrows.
bool levelFiltered(int64_t list) {
  // Membership has two effects: filterList applies the merge and max_condition tests to these
  // lists, and gotoPage shifts its index by startIndex_ for them.
  static const std::set<int64_t> s = {200, 300, 700, 1000, 1100, 1500, 1600, 1800, 2300, 2400, 2500, 2600};
  return s.count(list) > 0;
}
// Lists whose challenge is a teleport beside the boss or its NPC.
bool teleportList(int64_t list) { return list == bossConst::LIST_FIELD || list == 1000 || list == 1400 || list == 1600; }
// Lists whose bosses stand on the cross server.
bool crossList(int64_t list) { return list == 1100 || list == 1200 || list == 1300 || list == 1500 || list == 1800; }
// Lists whose server day is the cross server's.
bool crossDayList(int64_t list) { return list == 1100 || list == 1500 || list == 1800 || list == 2100; }
// The dragon hill's lists: 2000 and the odd hundreds of the home window,
// 2100 and the even ones of the cross-server hub; from 2300 on the map's
// entry item is checked before the hill is entered.
bool dragonList(int64_t list) { return list >= 2000 && list <= 2600 && list != 2200; }
// Asked after dragonList has matched, so a dragon list not named here closes the home window
// instead of the hub.
bool dragonListInHub(int64_t list) { return list == 2100 || list == 2400 || list == 2600; }
// The caption picture a list names under its title.
const char* captionOf(int64_t list) {
  if (list == 1200) return "text_bossdlwgs.png";
  if (list == 1500) return "text_bosslxhmml.png";
  return nullptr;
}
// Stands for no upper limit while a map's max_open day has not come; see its use in filterList.
constexpr int64_t kNoBound = 999999999;
// The cross-server activity the cross lists' bosses belong to.
constexpr int64_t kCrossBossActivity = 101;
constexpr int64_t kCurseFull = bossConst::CURSE_FULL;
constexpr const char* kSelected = "tiltebg_firend2.png";
constexpr const char* kNormal = "tiltebg_firend1.png";
constexpr qv::ColourValue kGrey = qv::ColourValue::fromBytes(0x88, 0x88, 0x88);
constexpr int64_t kZSDesc = 170;  // the personal-boss page's description

// Each boss record of a list: a list of records, or one record.
std::vector<Value> recordsOf(const Value& list) {
  std::vector<Value> out;
  // A bossid on the value itself marks a single record, which becomes a list of one. Otherwise the
  // records are read from index 1, and an empty list gives an empty vector.
  if (!list.get("bossid").isNil()) {
    out.push_back(list);
    return out;
  }
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)));
  return out;
}
bossPageGR::Entry entryOf(const Value& r, int position) {
  bossPageGR::Entry e;
  e.mapId = r.get("mapid").asInt();
  e.bossId = r.get("bossid").asInt();
  e.npcId = r.get("npcid").asInt();
  e.teleId = r.get("tele_id").asInt();
  // The position comes from the caller and means different things: the place in the unfiltered
  // list for filterList, the floor number for the temple, the place on the floor for the cursed
  // land.
  e.position = position;
  return e;
}
int64_t now() { return static_cast<int64_t>(GameData::instance().getServerTime()); }
}  // namespace

// ---------------------------------------------------------------- rules

std::string bossPageGR::stateText(int64_t state, int64_t at, bool* ready) {
  bool ok = false;
  std::string text;
  // The order of tests matters. 1 means killed, and kNeverReported has its own text. A value above
  // that is a refresh time, counted down while it lies ahead. What remains, 0 or a time already
  // passed, counts as refreshed, so a countdown turns to 已刷新 by itself when its second comes.
  if (state == 1) {
    text = bossConst::coloured("已击杀", false);
  } else if (state == bossController::kNeverReported) {
    text = bossConst::coloured("未刷新", false);
  } else if (state > bossController::kNeverReported && state > at) {
    text = bossConst::coloured(core::Time::getHMSByTime(static_cast<double>(state - at)), false);
  } else {
    ok = true;
    text = bossConst::coloured("已刷新", true);
  }
  // The flag is optional; callers that want the text alone pass null.
  if (ready) *ready = ok;
  return text;
}

std::vector<bossPageGR::Entry> bossPageGR::filterList(int64_t list, int* startIndex) {
  std::vector<Entry> out;
  // Cleared at once, so a list that is not level-filtered, or that keeps no map, does not leave
  // the previous list's start index behind.
  if (startIndex) *startIndex = 0;
  GameData& gd = GameData::instance();
  // The day limits below are judged by the cross server's age for the cross-day lists and by the
  // home server's age for the others.
  const int64_t day = crossDayList(list) ? kuafuController::getKFServerStartDay() : gd.getServerStartDay();
  const int64_t rebirths = core::timesHeld(MainPlayData::instance().getmetemLevel(), 1000);
  int position = 0;
  for (const Value& r : recordsOf(ConfigManager::getBossSuoyinData(L(list)))) {
    // Counted before any test, so dropped maps still use up a number and positions refer to the
    // full list.
    ++position;
    const Value map = ConfigManager::getConfig("BossData", r.get("mapid"));
    if (!map.isTable()) continue;
    // 0 means no limit, and the last day is included: with a limit of 7 the map is listed on day 7
    // and gone on day 8.
    const int64_t limit = map.get("max_day_limit").asInt();
    if (limit > 0 && limit < day) continue;
    if (levelFiltered(list)) {
      // Both merge conditions must hold: the number of merges and the days since the merge. Lists
      // outside levelFiltered skip this test.
      if (gd.getServerMergetCnt() < map.get("req_merge_times").asInt() ||
          gd.getServerMergetDay() < map.get("req_merge_days").asInt())
        continue;
      // Before day max_open no map is outgrown; from that day on max_condition is the highest
      // measure allowed. With max_open 8 and max_condition 3000, day 7 lists the map whatever the
      // measure, while on day 8 a measure of 3000 keeps it and 4000 drops it.
      const int64_t bound = day < map.get("max_open").asInt() ? kNoBound : map.get("max_condition").asInt();
      // Kill-god and official maps are outgrown by their own measure.
      int64_t mine = rebirths;
      if (map.get("type").asInt() == bossConst::TYPE_KILL_GOD) mine = killerController::get_kill_god_Level();
      if (map.get("type").asInt() == bossConst::TYPE_OFFICIAL) mine = GuanZhiController::get_gz_level();
      if (mine > bound) continue;
      // Recomputed on every feed: the page serves several lists.
      if (startIndex && *startIndex == 0) *startIndex = position;
    }
    if (map.get("req_start_days").asInt() > day) continue;
    out.push_back(entryOf(r, position));
  }
  return out;
}

Value bossPageGR::mapRow(int64_t mapId) const { return ConfigManager::getConfig("BossData", L(mapId)); }

// ---------------------------------------------------------------- the page

void bossPageGR::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossBasePageGR.ui");
  // Derived pages read this list back from the class values and add to it or strike from it, so
  // the widget names here are also what their filters match on.
  ViewBindings b = {
      {"gotoBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossPageGR&>(view).challenge(); }},
      {"notice_set_text",
       [](BaseView& view, const qv::EventArgs&) { bossController::showSetBoss(static_cast<bossPageGR&>(view).noticeList()); }},
      {"helpBtn", [](BaseView& view, const qv::EventArgs&) {
         TipController::instance().showTextTips(core::Common::lang(static_cast<bossPageGR&>(view).helpText()));
       }},
  };
  for (int i = 1; i <= kEntries; ++i)
    b.push_back({"entry" + std::to_string(i),
                 [i](BaseView& view, const qv::EventArgs&) { static_cast<bossPageGR&>(view).onEntryTap(i); }});
  // The slot bindings above capture i by value, and onEntryTap is reached through the base type,
  // so a derived page changes the tap by overriding it without binding again.
  v.setTyped("EVENT_BINDINGS", b);
}

void bossPageGR::ctor(const ViewOptions&) {}

void bossPageGR::onCostLink(const std::string& value) {
  const std::vector<std::string> fields = core::Common::split(value, ",");
  // Two forms of link arrive here. One with a second field of 3 is passed on whole as a transport
  // event. A single field is an item id, the form drawSelected writes, and is looked up for its
  // jump id. Anything else is ignored.
  if (fields.size() >= 2 && fields[1] == "3") return TransportUtil::instance().split_event_by_str(value);
  if (fields.size() != 1) return;
  const int64_t item = std::atoll(fields[0].c_str());
  const int64_t jump = ConfigManager::getMiscData(L(3)).get(item).asInt();
  // std::atoll gives 0 for text that is not a number, so a malformed link ends here, as does an
  // item without a jump.
  if (item <= 0 || jump <= 0) return;
  TipController::TipJump r;
  r.parent = widget("needValue");
  r.offx = 280;
  r.offy = 70;
  r.id = jump;
  TipController::instance().showTipJumpView(r);
}

void bossPageGR::active(const ViewArgs& args) {
  BaseView::active(args);
  // The flag keeps the handler from being bound again on a later activation, which would run the
  // link more than once for one tap.
  if (qv::Widget* line = widget("needValue"); line && !linkBound_) {
    linkBound_ = true;
    bindEvent(line, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
      if (e.elem) static_cast<bossPageGR&>(v).onCostLink(e.elem->value);
    });
  }
  // One timer serves the page; a later activation finds the stored id and starts no second one.
  if (timer_ == core::kNoTimer)
    timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<bossPageGR&>(v).tick(); });
}

void bossPageGR::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) { onBossFlush(); });
}

void bossPageGR::onBossFlush() {
  // The slots are redrawn before the details, and a page with nothing selected keeps its details
  // hidden.
  for (int i = 1; i <= static_cast<int>(entries_.size()); ++i) drawEntry(i);
  if (selected_) drawSelected();
}

void bossPageGR::onHide() {
  BaseView::onHide();
  // With no states kept, tick has nothing to count down while the page is hidden. Drawing the
  // entries fills the map again.
  states_.clear();
}

void bossPageGR::changPageIndex(const PageRow& row) {
  row_ = row;
  list_ = row.conf;
  entries_ = buildEntries();
  // States are stored by slot number, so those of the former list must go before other bosses take
  // the same slots.
  states_.clear();
  selected_ = 0;
  // Runs over the full number of slots and not over entries_, because drawEntry also hides those
  // left over from a longer list.
  for (int i = 1; i <= kEntries; ++i) drawEntry(i);
  if (qv::Widget* cap = widget("kfdestImg")) {
    const char* picture = captionOf(list_);
    cap->setVisible(picture != nullptr);
    if (picture) cap->setPicture(picture);
  }
  // Selecting 0 on an empty list is deliberate: drawSelected then hides the details and removes
  // the figure.
  select(entries_.empty() ? 0 : 1);
}

std::vector<bossPageGR::Entry> bossPageGR::buildEntries() { return filterList(list_, &startIndex_); }

void bossPageGR::gotoPage(int index) {
  // The caller counts in the full list while slots begin at the first map kept. With startIndex_
  // 4, index 6 becomes slot 3. Other lists use the index as it comes.
  if (levelFiltered(list_) && startIndex_ > 0) index = index - startIndex_ + 1;
  if (index >= 1 && index <= static_cast<int>(entries_.size())) select(index);
}

void bossPageGR::drawEntry(int i) {
  qv::Widget* w = widget("entry" + std::to_string(i));
  if (!w) return;
  const bool shown = i <= static_cast<int>(entries_.size());
  w->setVisible(shown);
  // Past this line i is a valid slot, so entries_ can be indexed below. Overrides that call this
  // method repeat the check before they index it.
  if (!shown) return;
  const Entry& e = entries_[static_cast<size_t>(i - 1)];
  w->setPicture(i == selected_ ? kSelected : kNormal);
  const Value monster = ConfigManager::getMonster(L(e.bossId));
  const bossConst::Level need = bossConst::getNeedLevelOf(e.mapId, e.bossId);
  qv::Widget* name = w->getChild("name");
  qv::Widget* level = w->getChild("level");
  if (name) name->setText(monster.get("name").toText());
  if (level) level->setText(std::to_string(monster.get("level").asInt()) + "级");
  // A boss not yet open is drawn grey; an open one in the entry's own colours.
  auto skin = skinColours_.find(i);
  // The colours are saved at the slot's first drawing, before this method sets any. Reading them
  // later could pick up the grey of an unmet boss and lose the skin's own colours.
  if (skin == skinColours_.end())
    skin = skinColours_
               .emplace(i, std::make_pair(name ? name->getTextColour() : qv::ColourValue(),
                                          level ? level->getTextColour() : qv::ColourValue()))
               .first;
  if (name) name->setTextColour(need.met ? skin->second.first : kGrey);
  if (level) level->setTextColour(need.met ? skin->second.second : kGrey);
  qv::Widget* time = w->getChild("time");
  if (!need.met) {
    // A slot that shows its opening condition must leave the map, or tick would write a countdown
    // over that line.
    states_.erase(i);
    if (time) time->setText("<font color='" + std::string(unmetColour()) + "'>" + need.plain + "开启</font>");
    return;
  }
  const int64_t state = bossController::getCanNotKillBossById(e.bossId);
  // Kept for tick, which works from this copy and does not ask for the state again.
  states_[i] = state;
  if (time) time->setText(timeText(state, now()));
}

void bossPageGR::tick() {
  for (const auto& [i, state] : states_) {
    // States up to kNeverReported have fixed texts. The ones above it are refresh times, whose
    // text changes every second.
    if (state <= bossController::kNeverReported) continue;
    qv::Widget* w = widget("entry" + std::to_string(i));
    if (qv::Widget* time = w ? w->getChild("time") : nullptr) time->setText(timeText(state, now()));
  }
}

void bossPageGR::select(int index) {
  // The old slot loses its highlight before selected_ changes, since its number is known up to
  // that point. On 0 nothing is highlighted afterwards.
  if (selected_ >= 1)
    if (qv::Widget* w = widget("entry" + std::to_string(selected_))) w->setPicture(kNormal);
  selected_ = index;
  if (qv::Widget* w = index >= 1 ? widget("entry" + std::to_string(index)) : nullptr) w->setPicture(kSelected);
  drawSelected();
}

void bossPageGR::drawSelected() {
  const bool any = selected_ >= 1 && selected_ <= static_cast<int>(entries_.size());
  // These five are shown or hidden together, so an empty list leaves no stale name or button
  // behind. The lines further down may still hide the cost line alone.
  for (const char* name : {"bossName", "bossLevel", "needLevel", "needValue", "gotoBtn"})
    if (qv::Widget* w = widget(name)) w->setVisible(any);
  qv::Widget* model = widget("modelNode");
  if (!any) {
    if (model) model->removeChildByName("model");
    return;
  }
  const Entry& e = entries_[static_cast<size_t>(selected_ - 1)];
  const Value monster = ConfigManager::getMonster(L(e.bossId));
  if (model) core::EffectShows::addModelInWidget(model, monster.get("look").asInt(), 0, -60);
  if (qv::Widget* w = widget("bossName")) w->setText(monster.get("name").toText());
  if (qv::Widget* w = widget("bossLevel")) w->setText("Lv." + std::to_string(monster.get("level").asInt()));
  MainPlayData& player = MainPlayData::instance();
  const Value map = mapRow(e.mapId);
  const bossConst::Level need = bossConst::getNeedLevelOf(e.mapId, e.bossId);
  if (qv::Widget* w = widget("needLevel")) w->setText("等级需求：" + need.coloured);
  if (qv::Widget* w = widget("needValue")) {
    const Value spend = ConfigManager::getConfig("BossSpendTypeData", L(e.mapId));
    BagController* bag = BagController::instance();
    // The cost is worked out from the map row, the bag through a counting callback, the money, the
    // map's entry in the bound-boss record and the time. A null bag counts as holding nothing.
    const bossConst::Need cost = bossConst::getNeedItem(
        map, [bag](int64_t t) { return bag ? bag->getItemCount(t) : 0; }, player.getMoney(),
        player.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(e.mapId).asInt(), now());
    // A token price takes precedence over the entry cost, and with neither the line is hidden. A
    // token row with a count of 0 hides it too.
    if (spend.isTable()) {
      const int64_t n = spend.get("spend_num").asInt();
      w->setVisible(n > 0);
      w->setText("需要灭魔令：" + bossConst::coloured(std::to_string(n), player.getMMLCount() >= n));
    } else if (!cost.text.empty()) {
      std::string line = "进入消耗：" + bossConst::coloured(cost.text, cost.enough);
      // The item id becomes the link's value, which onCostLink receives when the words are tapped.
      // A cost in money alone carries no link.
      if (cost.item > 0)
        line += "  <font color='#00ff00' touch=true value=" + std::to_string(cost.item) +
                " underline = '1'>获取途径</font>";
      w->setVisible(true);
      w->setText(line);
    } else {
      w->setVisible(false);
    }
  }
  // The decision is a virtual call, so a page can go by something other than the selected boss's
  // condition; the cursed land goes by cando_.
  if (qv::Widget* b = widget("gotoBtn")) setWidgetEnabled(b, challengeEnabled(need));
  // Pages whose awards are fixed answer no here and call drawDrops themselves.
  if (dropsFollowSelection()) drawDrops(e.bossId);
}

int64_t bossPageGR::ownVersion(int64_t itemType) {
  // A profession's item shows as the player's own profession wears it.
  if (itemType > 0 && ConfigManager::getItemData(L(itemType)).get("prof_require").asInt() != 0)
    return BagController::getMainPlayerEquip(itemType);
  return itemType;
}

void bossPageGR::drawDrops(int64_t bossId) {
  // A boss without a drop record leaves the tiles as they were.
  const Value record = ConfigManager::getDropShowData(L(bossId));
  const Value drops = record.get("drop_show_item");
  // The record is tested inside the loop condition, so without one no tile is touched.
  for (int k = 1; record.isTable() && k <= kDrops; ++k) {
    qv::Widget* tile = widget("item" + std::to_string(k));
    if (!tile) continue;
    ItemTiles::drawTappable(*this, tile, ownVersion(drops.get(static_cast<int64_t>(k)).asInt()));
  }
}

bool bossPageGR::entryItemHeld(const Entry& e) {
  MainPlayData& player = MainPlayData::instance();
  BagController* bag = BagController::instance();
  const bossConst::Need cost = bossConst::getNeedItem(
      mapRow(e.mapId), [bag](int64_t t) { return bag ? bag->getItemCount(t) : 0; }, player.getMoney(),
      player.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(e.mapId).asInt(), now());
  // A shortage of money alone passes here, since cost.item is then not positive. Just a missing
  // item stops the challenge, and its tip is opened before false is returned.
  if (cost.enough || cost.item <= 0 || (bag && bag->getItemCount(cost.item) >= cost.count)) return true;
  TipController::ItemTip item;
  item.item_type = cost.item;
  TipController::instance().showItemCommTips(item);
  return false;
}

bool bossPageGR::costMet(const Entry& e) {
  MainPlayData& player = MainPlayData::instance();
  TipController& tips = TipController::instance();
  const Value spend = ConfigManager::getConfig("BossSpendTypeData", L(e.mapId));
  // Tokens are judged before the entry cost, and a lack of them ends the check with its own tip.
  if (spend.isTable() && player.getMMLCount() < spend.get("spend_num").asInt()) {
    tips.showTip("灭魔令不足");
    return false;
  }
  BagController* bag = BagController::instance();
  const bossConst::Need cost = bossConst::getNeedItem(
      mapRow(e.mapId), [bag](int64_t t) { return bag ? bag->getItemCount(t) : 0; }, player.getMoney(),
      player.getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(e.mapId).asInt(), now());
  if (cost.enough) return true;
  // cost.enough is false here, so something is lacking. If the item count falls short the item is
  // named and its tip opened; if the items suffice, or none is asked, what lacks is money.
  if (cost.item > 0 && (!bag || bag->getItemCount(cost.item) < cost.count)) {
    tips.showTip(ConfigManager::getItemName(L(cost.item)) + "不足");
    TipController::ItemTip item;
    item.item_type = cost.item;
    tips.showItemCommTips(item);
  } else {
    tips.showTip("金币不足");
  }
  return false;
}

void bossPageGR::challenge() {
  if (selected_ < 1 || selected_ > static_cast<int>(entries_.size())) return;
  // A copy, because the branches below close the view and go on using the ids.
  const Entry e = entries_[static_cast<size_t>(selected_ - 1)];
  if (!bossConst::getNeedLevelOf(e.mapId, e.bossId).met) return;
  // The kinds of list are told apart in order: personal, cross server, dragon hill, teleport, and
  // last a plain request to enter the map. A list that matches none of the earlier kinds reaches
  // that request.
  if (list_ == bossConst::LIST_PERSONAL) {
    bossController::enterPersonalBossMap(e.bossId);
    return bossController::closeView();
  }
  core::UI& ui = core::UI::instance();
  if (crossList(list_)) {
    // From home the cross server is asked for; across, the teleport of the row.
    if (!GameData::instance().isKuaFu()) {
      GlobalController::instance().queryEntererver(kCrossBossActivity);
    } else if (SceneController* scene = SceneController::instance(); scene && e.teleId > 0) {
      scene->onActivityTeleport(e.teleId, false, true);
    }
    // The NPC and map are recorded before the walk starts, so they are already set when the player
    // gets there. This follows the entry request as well as the teleport.
    if (e.npcId > 0) {
      bossController::setBossEnter(e.npcId, e.mapId);
      bossController::autoGotoNPC(e.npcId);
    }
    bossController::closeView();
    if (ui.isOpened("kuafuBaseView")) ui.close("kuafuBaseView");
    return;
  }
  if (dragonList(list_)) {
    // The item is checked before any window closes, so a refused player still has the page open
    // under the item's tip.
    if (list_ >= 2300 && !entryItemHeld(e)) return;
    const char* window = dragonListInHub(list_) ? "kuafuBaseView" : "ShenLongView";
    if (ui.isOpened(window)) ui.close(window);
    if (e.npcId > 0) {
      bossController::setBossEnter(e.npcId, e.mapId);
      bossController::autoGotoNPC(e.npcId);
    }
    core::Network::instance().sendMsg("enterDragonHill", {});
    return bossController::closeView();
  }
  // The page asks nothing more: the server judges the tokens and the cost.
  if (teleportList(list_) && e.teleId > 0) {
    // The page closes before the teleport is asked for, and it closes even when there is no scene
    // controller to carry it out.
    bossController::closeView();
    if (SceneController* scene = SceneController::instance()) scene->onActivityTeleport(e.teleId, false, true);
    // On arrival: beside the boss of the field list, or at the NPC whose entry
    // window then chooses this map.
    if (list_ == bossConst::LIST_FIELD) {
      bossController::autoGotoBossPos(e.bossId, e.mapId);
    } else if (e.npcId > 0) {
      bossController::setBossEnter(e.npcId, e.mapId);
      bossController::autoGotoNPC(e.npcId);
    }
    return;
  }
  // The remaining lists enter by map id, and the view closes without waiting for an answer.
  bossController::enterBossMap(e.mapId);
  bossController::closeView();
}

// ---------------------------------------------------------------- personal bosses

std::vector<bossPageGR::Entry> bossPageZS::buildEntries() {
  std::vector<Entry> out;
  const Value rows = ConfigManager::getZSBossConfig(L(list_));
  // Nothing is filtered out: a boss whose condition is not met stays in the list and is drawn with
  // that condition.
  for (size_t i = 1; i <= rows.size(); ++i) out.push_back(entryOf(rows.get(static_cast<int64_t>(i)), static_cast<int>(i)));
  return out;
}

std::string bossPageZS::tagPicture(int64_t card, int64_t invest) {
  if (card <= 0 && invest <= 0) return "";
  // A card takes precedence over a plan, and plan pictures follow two numbers on: card 1 gives
  // boss_tag1.png, plan 1 gives boss_tag3.png. With neither, the empty name makes drawEntry hide
  // the tag.
  return "boss_tag" + std::to_string(card > 0 ? card : invest + 2) + ".png";
}

void bossPageZS::active(const ViewArgs& args) {
  bossPageGR::active(args);
  if (qv::Widget* d = widget("s_dest")) d->setText(core::Common::lang(kZSDesc));
}

// A row carries the boss's head, greyed while its condition is not met (its
// condition in red), and the tag of the card or plan it asks.
void bossPageZS::drawEntry(int i) {
  // The base writes the name, the condition and the state; the red condition line further down
  // replaces the base's colour for the same text.
  bossPageGR::drawEntry(i);
  qv::Widget* w = widget("entry" + std::to_string(i));
  if (!w || i > static_cast<int>(entries_.size())) return;
  const Entry& e = entries_[static_cast<size_t>(i - 1)];
  const bossConst::Level need = bossConst::getNeedLevelOf(e.mapId, e.bossId);
  if (qv::Widget* head = w->getChild("head")) {
    head->setPicture(bossPageZZ::headPicture(e.bossId));
    setWidgetEnabled(head, need.met);
  }
  if (qv::Widget* time = w->getChild("time"); time && !need.met) time->setText("<font color='#ff0000'>" + need.plain + "开启</font>");
  if (qv::Widget* tag = w->getChild("tag")) {
    const Value req = ConfigManager::getConfig("PersonalBossData", L(e.bossId));
    const std::string picture = tagPicture(req.get("req_privilege").asInt(0), req.get("req_invest").asInt(0));
    tag->setPicture(picture);
    tag->setVisible(!picture.empty());
  }
}

void bossPageZS::chooseTarget() {
  target_ = 0;
  // The loop ends at the first boss that is both open to the player and standing, since target_ is
  // then no longer 0. If none qualifies target_ stays 0 and challenge does nothing.
  for (int i = 1; i <= static_cast<int>(entries_.size()) && target_ == 0; ++i) {
    const Entry& e = entries_[static_cast<size_t>(i - 1)];
    if (bossConst::getNeedLevelOf(e.mapId, e.bossId).met && bossController::getCanNotKillBossById(e.bossId) == 0)
      target_ = i;
  }
}

void bossPageZS::changPageIndex(const PageRow& row) {
  target_ = 0;
  // The list is built here ahead of the base's own feed, so target_ is already known while the
  // base draws the slots and selects the first. The base then builds the same entries again.
  row_ = row;
  list_ = row.conf;
  entries_ = buildEntries();
  chooseTarget();
  bossPageGR::changPageIndex(row);
  // The details show the boss the challenge goes to.
  if (target_ > 0) select(target_);
  // The awards preview the list's second boss (the first in a list of one),
  // each as the player's own profession wears it; they stay as the bosses
  // stand and fall.
  if (!entries_.empty()) drawDrops(entries_[entries_.size() >= 2 ? 1 : 0].bossId);
  // Today's record of the player's own bosses says which stand; its answer redraws.
  GlobalController::instance().queryModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_PERSSON_BOSS);
}

void bossPageZS::onBossFlush() {
  // The target is found again first, since the boss that was the target may have fallen.
  chooseTarget();
  for (int i = 1; i <= static_cast<int>(entries_.size()); ++i) drawEntry(i);
  // The details follow the new target. With none, the first boss is shown, or nothing on an empty
  // list.
  select(target_ > 0 ? target_ : (entries_.empty() ? 0 : 1));
}

void bossPageZS::challenge() {
  // The press goes to target_ and not to the highlighted slot, so tapping another boss changes the
  // details but not the boss entered.
  if (entries_.empty() || target_ == 0) return;
  bossController::enterPersonalBossMap(entries_[static_cast<size_t>(target_ - 1)].bossId);
  bossController::closeView();
}

// ---------------------------------------------------------------- temple floors

std::vector<bossPageGR::Entry> bossPageSD::floorsOf(int64_t list, int64_t allLevel) {
  std::vector<Entry> out;
  // The floors are the lists numbered just after the page's own: list 500 reads 501, 502 and so
  // on, up to a hundred. The first number without a record ends the search, so a gap hides the
  // floors behind it.
  for (int64_t floor = list + 1; floor <= list + 100; ++floor) {
    const Value rows = ConfigManager::getBossSuoyinData(L(floor));
    const std::vector<Value> records = recordsOf(rows);
    if (records.empty() || records.front().get("mapid").isNil()) break;
    // The first record's map speaks for the whole floor in the opening tests.
    const Value map = ConfigManager::getConfig("BossData", records.front().get("mapid"));
    // A floor not yet open (its day, its merges) hides it and every floor above.
    GameData& gd = GameData::instance();
    if (!map.isTable() || map.get("req_start_days").asInt() > gd.getServerStartDay() ||
        map.get("req_merge_times").asInt() > gd.getServerMergetCnt() ||
        map.get("req_merge_days").asInt() > gd.getServerMergetDay())
      break;
    (void)allLevel;
    // A floor's bosses share its number as their position, which buildEntries uses to gather them
    // again.
    for (const Value& r : records) out.push_back(entryOf(r, static_cast<int>(floor - list)));
  }
  return out;
}

std::vector<bossPageSD::Band> bossPageSD::bandsOf(const std::vector<Entry>& bosses) {
  // The ordered map returns the bands from the lowest start level up, whatever the order of the
  // bosses.
  std::map<int64_t, Band> bands;
  for (const Entry& e : bosses) {
    // Integer division cuts to the hundred: level 365 belongs to band 300 and level 400 to band
    // 400.
    const int64_t start = ConfigManager::getMonster(L(e.bossId)).get("level").asInt() / 100 * 100;
    Band& b = bands[start];
    b.start = start;
    ++b.bosses;
    if (bossController::getCanNotKillBossById(e.bossId) == 0) ++b.ready;
  }
  std::vector<Band> out;
  for (const auto& [start, band] : bands) out.push_back(band);
  return out;
}

int bossPageSD::defaultFloor(const std::vector<int64_t>& conditions, int64_t measure) {
  // The floor before the first condition above the measure is chosen. With conditions 1000, 2000,
  // 3000 and a measure of 2500, index 2 stops the loop and floor 2 is returned. A measure below
  // the first condition gives floor 1, one that meets them all gives the last. The conditions have
  // to ascend for this to hold.
  for (size_t i = 0; i < conditions.size(); ++i)
    if (conditions[i] > measure) return i == 0 ? 1 : static_cast<int>(i);
  return static_cast<int>(conditions.size());
}

std::vector<bossPageGR::Entry> bossPageSD::buildEntries() {
  startIndex_ = 0;
  floorBosses_.clear();
  std::vector<Entry> floors;
  for (const Entry& e : floorsOf(list_, MainPlayData::instance().getAllLevel())) {
    // A new position starts a new floor. Its first boss becomes the floor's entry, and
    // floorBosses_ gains a list at the same index, so the two stay parallel. The emptiness test
    // comes first because back() on an empty vector is undefined.
    if (floorBosses_.empty() || floors.back().position != e.position) {
      floors.push_back(e);
      floorBosses_.emplace_back();
    }
    floorBosses_.back().push_back(e);
  }
  return floors;
}

void bossPageSD::declareClassValues(core::ClassValues& v) {
  bossPageGR::declareClassValues(v);
  v.set("UI_FILENAME", "ui/bossBasePageSD.ui");
  // The inherited bindings are copied, extended and stored again as a whole, because setting the
  // key replaces the base's list.
  const ViewBindings* inherited = v.getTyped<ViewBindings>("EVENT_BINDINGS");
  ViewBindings b = inherited ? *inherited : ViewBindings{};
  b.push_back({"leftBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossPageSD&>(view).slide(-1); }});
  b.push_back({"rightBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossPageSD&>(view).slide(1); }});
  v.setTyped("EVENT_BINDINGS", b);
}

float bossPageSD::stripOffset() const {
  auto* strip = dynamic_cast<qv::ScrollView*>(widget("bossList"));
  return strip ? strip->getScrollOffset() : 0;
}

void bossPageSD::slide(int floors) {
  auto* strip = dynamic_cast<qv::ScrollView*>(widget("bossList"));
  if (!strip) return;
  const float to = strip->getScrollOffset() + kFloorWidth * static_cast<float>(floors);
  // The offset is held between the start and the farthest position, so a press at either end of
  // the strip moves nothing.
  strip->jumpToOffset(std::clamp(to, 0.0f, farthest(static_cast<int>(entries_.size()))));
}

void bossPageSD::showFloor(int floor) {
  auto* strip = dynamic_cast<qv::ScrollView*>(widget("bossList"));
  if (!strip) return;
  // The floor before the wanted one goes to the left edge: floor 5 scrolls by three widths, so
  // floor 4 comes first. Floors 1 and 2 give 0, and the last floors stop at the strip's farthest
  // offset.
  const float to = kFloorWidth * static_cast<float>(std::max(0, floor - 2));
  strip->jumpToOffset(std::min(to, farthest(static_cast<int>(entries_.size()))));
}

void bossPageSD::gotoPage(int index) {
  // startIndex_ is 0 on this page, so the base takes the index as the floor number itself. The
  // strip is then scrolled to bring that floor into view.
  bossPageGR::gotoPage(index);
  if (index >= 1 && index <= static_cast<int>(entries_.size())) showFloor(index);
}

void bossPageSD::changPageIndex(const PageRow& row) {
  bossPageGR::changPageIndex(row);
  // The strip holds every floor side by side; the last one ends it.
  if (auto* strip = dynamic_cast<qv::ScrollView*>(widget("bossList"))) {
    const float n = static_cast<float>(entries_.size());
    strip->setInnerContainerSize(
        {std::max(strip->getWidth(), kFloorWidth * n - (kFloorWidth - kFloorShown)), strip->getHeight()});
  }
  // The VIP temple is measured by the VIP level, the others by reincarnations
  // in the conditions' own unit (1000 a reincarnation).
  MainPlayData& player = MainPlayData::instance();
  const int64_t measure = list_ == 500 ? player.getVip() : player.getmetemLevel() * 1000;
  std::vector<int64_t> conditions;
  // The conditions are read from the entries that survived the opening tests, so the index found
  // in them is also the slot number.
  for (const Entry& e : entries_) conditions.push_back(mapRow(e.mapId).get("min_condition").asInt());
  if (!entries_.empty()) {
    const int floor = defaultFloor(conditions, measure);
    select(floor);
    showFloor(floor);
  } else {
    showClosed();
  }
}

void bossPageSD::showClosed() {
  // The base has just hidden this label because nothing is selected, so it has to be made visible
  // again after the text is set.
  qv::Widget* w = widget("needLevel");
  if (!w) return;
  const std::vector<Value> first = recordsOf(ConfigManager::getBossSuoyinData(L(list_ + 1)));
  // floorsOf has returned nothing, so the first floor's map is asked why: a start day still ahead
  // names that day, missing merges name the merge, and any other cause keeps 暂未开放.
  const Value map = first.empty() ? Value() : ConfigManager::getConfig("BossData", first.front().get("mapid"));
  GameData& gd = GameData::instance();
  std::string text = "暂未开放";
  if (map.isTable() && map.get("req_start_days").asInt() > gd.getServerStartDay())
    text = "开服第" + std::to_string(map.get("req_start_days").asInt()) + "天开放";
  else if (map.isTable() && map.get("req_merge_times").asInt() > gd.getServerMergetCnt())
    text = "合服后开放";
  w->setText(text);
  w->setVisible(true);
}

void bossPageSD::addAllGlobalEventHandler() {
  bossPageGR::addAllGlobalEventHandler();
  // The cost line follows the count of the entry item it asks for.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // Events for another item or another package are dropped. watchedItem_ is set by drawSelected
    // from the chosen floor's cost, and until then nothing is watched.
    if (watchedItem_ <= 0 || e.get("item_type").asInt() != watchedItem_ ||
        e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)
      return;
    if (selected_ >= 1) drawSelected();
  });
}

void bossPageSD::drawEntry(int i) {
  // The base's drawing is not called here, so states_ stays empty on this page and tick has no
  // countdown to write into the floor's band line.
  qv::Widget* w = widget("entry" + std::to_string(i));
  if (!w) return;
  const bool shown = i <= static_cast<int>(entries_.size());
  w->setVisible(shown);
  if (!shown) return;
  const Entry& e = entries_[static_cast<size_t>(i - 1)];
  drawFrame(i);
  if (qv::Widget* name = w->getChild("name"))
    name->setText(ConfigManager::getConfig("MapData", L(e.mapId)).get("name").toText());
  if (qv::Widget* level = w->getChild("level")) level->setText("");
  // Title pictures go up to 8, and higher floors reuse the eighth.
  if (qv::Widget* title = w->getChild("title")) title->setPicture("ceng_boos" + std::to_string(std::min(i, 8)) + ".png");
  std::string bands;
  for (const Band& b : bandsOf(floorBosses_[static_cast<size_t>(i - 1)])) {
    char text[64];
    // A floor with two standing bosses between levels 300 and 399 reads 300级boss(2). Bands follow
    // one another on the same line, parted by a space.
    std::snprintf(text, sizeof text, "%lld级boss(%d)", static_cast<long long>(b.start), b.ready);
    if (!bands.empty()) bands += " ";
    // Green while one of the band's bosses stands, grey while none does.
    bands += b.ready > 0 ? bossConst::coloured(text, true) : std::string("<font color='#a0a0a0'>") + text + "</font>";
  }
  if (qv::Widget* time = w->getChild("time")) time->setText(bands);
}

void bossPageSD::onBossFlush() {
  // The counts of standing bosses are refreshed while the details stay as drawn, since they show
  // conditions and costs and not the state.
  for (int i = 1; i <= static_cast<int>(entries_.size()); ++i) drawEntry(i);
}

// A floor's frame follows its place (the sixth's from there on); the
// selected floor shows its marker.
void bossPageSD::drawFrame(int i) {
  qv::Widget* w = widget("entry" + std::to_string(i));
  if (!w) return;
  w->setPicture("kaung_boss" + std::to_string(std::min(i, 6)) + ".png");
  if (qv::Widget* mark = w->getChild("select")) mark->setVisible(i == selected_);
}

void bossPageSD::drawSelected() {
  bossPageGR::drawSelected();
  // The base's select puts its common highlight picture on the slots. Redrawing the frames gives
  // the floors their own pictures back and moves the marker instead.
  for (int i = 1; i <= static_cast<int>(entries_.size()); ++i) drawFrame(i);
  if (selected_ < 1 || selected_ > static_cast<int>(entries_.size())) return;
  const bossConst::Need cost = bossConst::getNeedItemOf(entries_[static_cast<size_t>(selected_ - 1)].mapId);
  if (cost.count > 0 && cost.item > 0) watchedItem_ = cost.item;
}

void bossPageSD::challenge() {
  if (selected_ < 1 || selected_ > static_cast<int>(entries_.size())) return;
  const Entry e = entries_[static_cast<size_t>(selected_ - 1)];
  TipController& tips = TipController::instance();
  const bossConst::Level need = bossConst::getNeedLevelOf(e.mapId, e.bossId);
  // The checks run from what the player cannot change at once to what can be bought: a special
  // condition with its own tip, the level, the missing item, then money. The first that fails ends
  // the press.
  if (!need.tip.empty()) return tips.showTip(need.tip);
  if (!need.met) return tips.showTip("等级需求：" + need.plain);
  const bossConst::Need cost = bossConst::getNeedItemOf(e.mapId);
  // A purchase is offered instead of a request the server would refuse.
  if (!cost.enough && cost.item > 0 && cost.count > 0) return tips.showQuickBuyTips(cost.item, static_cast<int>(cost.count));
  if (!cost.enough) return tips.showTip("金币不足");
  bossController::enterBossMap(e.mapId);
  bossController::closeView();
}

// ---------------------------------------------------------------- cursed land

int64_t bossPageZZ::curse() {
  // Key 1 of this record holds the curse value. The page reads it anew for the header and for a
  // press, so both go by the current record.
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_BIND_MAP_BOSS).get(1).asInt();
}

int64_t bossPageZZ::stageOf(int64_t mapId) {
  const int64_t need = ConfigManager::getConfig("BossData", L(mapId)).get("min_condition").asInt();
  // Adding 9 rounds the division up: a condition of 20 gives stage 2, and 21 gives stage 3.
  return (need + 9) / 10;
}

void bossPageZZ::declareClassValues(core::ClassValues& v) {
  bossPageGR::declareClassValues(v);
  v.set("UI_FILENAME", "ui/bossBasePageZZ.ui");
  const ViewBindings* inherited = v.getTyped<ViewBindings>("EVENT_BINDINGS");
  ViewBindings b = inherited ? *inherited : ViewBindings{};
  // A floor shows six bosses: its skin has no tiles past them.
  std::erase_if(b, [](const auto& binding) {
    for (int i = kFloorBosses + 1; i <= kEntries; ++i)
      if (binding.widget == "entry" + std::to_string(i)) return true;
    return false;
  });
  b.push_back({"leftBtn", [](BaseView& view, const qv::EventArgs&) {
                 auto& page = static_cast<bossPageZZ&>(view);
                 // Both arrows ask for the neighbouring floor without checking the range; turnTo
                 // clamps it and ignores a turn that changes nothing.
                 page.turnTo(page.floor_ - 1);
               }});
  b.push_back({"rightBtn", [](BaseView& view, const qv::EventArgs&) {
                 auto& page = static_cast<bossPageZZ&>(view);
                 page.turnTo(page.floor_ + 1);
               }});
  v.setTyped("EVENT_BINDINGS", b);
}

void bossPageZZ::active(const ViewArgs& args) {
  bossPageGR::active(args);
  if (qv::Widget* w = widget("s_dest")) w->setText(core::Common::lang(191));
  // The grid turns by swipes, begun on the grid or on any of its tiles.
  if (qv::Widget* grid = widget("bossList")) {
    grid->setTouchEnabled(true);
    // The tiles are bound beside the grid so that a swipe starting on a boss still turns the
    // floor.
    std::vector<qv::Widget*> surfaces{grid};
    for (int i = 1; i <= kFloorBosses; ++i)
      if (qv::Widget* tile = grid->getChild("entry" + std::to_string(i))) surfaces.push_back(tile);
    for (qv::Widget* w : surfaces) {
      bindEvent(w, "TouchBegan", [](BaseView& v, const qv::EventArgs& e) { static_cast<bossPageZZ&>(v).swipeBegan(e); });
      for (const char* end : {"TouchEnded", "TouchLeaved"})
        bindEvent(w, end, [](BaseView& v, const qv::EventArgs& e) { static_cast<bossPageZZ&>(v).swipeEnded(e); });
    }
  }
}

int bossPageZZ::swipeStep(float dx, float dy) {
  // A drag counts when it is long enough and wider than it is high; equal width and height give 0.
  // Moving left returns 1, the next floor, and moving right returns -1.
  if (std::abs(dx) < kSwipeDistance || std::abs(dx) <= std::abs(dy)) return 0;
  return dx < 0 ? 1 : -1;
}

void bossPageZZ::swipeBegan(const qv::EventArgs& e) { swipeFrom_ = e.position; }

void bossPageZZ::swipeEnded(const qv::EventArgs& e) {
  if (!swipeFrom_) return;
  const engine::Vec2 d = e.position - *swipeFrom_;
  // The start point is dropped at the first end event. If both TouchEnded and TouchLeaved arrive
  // for one touch, the second finds none and does not turn the floor again.
  swipeFrom_.reset();
  if (const int step = swipeStep(d.x, d.y)) turnTo(floor_ + step);
}

std::vector<bossPageGR::Entry> bossPageZZ::buildEntries() {
  startIndex_ = 0;
  floors_.clear();
  // As with the temple, the floors are the numbered lists after the page's own and the first
  // missing one ends them, but no opening day or merge is tested here.
  for (int64_t list = list_ + 1; list <= list_ + 100; ++list) {
    const std::vector<Value> records = recordsOf(ConfigManager::getBossSuoyinData(L(list)));
    if (records.empty() || records.front().get("mapid").isNil()) break;
    std::vector<Entry> bosses;
    for (const Value& r : records)
      if (bosses.size() < static_cast<size_t>(kFloorBosses)) bosses.push_back(entryOf(r, static_cast<int>(bosses.size()) + 1));
    floors_.push_back(std::move(bosses));
  }
  // The floor in view stays across feedings.
  floor_ = std::clamp(floor_, 1, std::max(1, static_cast<int>(floors_.size())));
  return floors_.empty() ? std::vector<Entry>{} : floors_[static_cast<size_t>(floor_ - 1)];
}

std::string bossPageZZ::headPicture(int64_t bossId) {
  const Value head = ConfigManager::getMonster(L(bossId)).get("head");
  // A missing, non-numeric or non-positive head falls back to 102, which gives 1_2_head.png.
  const int64_t n = head.isNumber() && head.asInt() > 0 ? head.asInt() : 102;
  return "ui/bossHead/" + std::to_string(n / 100) + "_" + std::to_string(n % 100) + "_head.png";
}

void bossPageZZ::drawEntry(int i) {
  bossPageGR::drawEntry(i);
  qv::Widget* w = widget("entry" + std::to_string(i));
  qv::Widget* head = w ? w->getChild("head") : nullptr;
  if (!head || i > static_cast<int>(entries_.size())) return;
  const Entry& e = entries_[static_cast<size_t>(i - 1)];
  head->setPicture(headPicture(e.bossId));
  // Greyed while the floor's condition is not met.
  const bool met = bossConst::getNeedLevelOf(e.mapId, e.bossId).met;
  setWidgetEnabled(head, met);
  // A boss drawn standing since the last reset opens the challenge, on
  // whichever floor it stands; the floor's last boss decides the button.
  if (met && bossController::getCanNotKillBossById(e.bossId) == 0) cando_ = true;
  // The entries are drawn in order, so at the last one cando_ has heard from the whole floor and
  // the button can be set.
  if (i == static_cast<int>(entries_.size()))
    if (qv::Widget* b = widget("gotoBtn")) setWidgetEnabled(b, cando_);
}

void bossPageZZ::changPageIndex(const PageRow& row) {
  // Lowered before the base draws, because drawing the entries is what raises it again.
  cando_ = false;
  bossPageGR::changPageIndex(row);
  // The awards are the first floor's first boss's, whichever floor is in view.
  if (!floors_.empty() && !floors_.front().empty()) drawDrops(floors_.front().front().bossId);
  // Comes after the feed, since the header reads floor_, floors_ and entries_.
  drawHeader();
}

void bossPageZZ::turnTo(int floor) {
  if (floors_.empty()) return;
  floor = std::clamp(floor, 1, static_cast<int>(floors_.size()));
  // A swipe or arrow at either end clamps to the present floor and stops here, which keeps the
  // selection.
  if (floor == floor_) return;
  floor_ = floor;
  // The floor is taken from floors_ as built at the last feed. The states and the selection belong
  // to the old floor's slots and are cleared before drawing.
  entries_ = floors_[static_cast<size_t>(floor_ - 1)];
  states_.clear();
  selected_ = 0;
  for (int i = 1; i <= kEntries; ++i) drawEntry(i);
  select(entries_.empty() ? 0 : 1);
  drawHeader();
}

void bossPageZZ::drawHeader() {
  const bool any = !entries_.empty();
  if (qv::Widget* w = widget("s_mapNameImg")) {
    w->setVisible(any);
    if (any) w->setPicture("zz_ceng_boss" + std::to_string(std::min(floor_, 6)) + ".png");
  }
  // The arrows go dead at the first and last floor, and with no floors both do.
  if (qv::Widget* w = widget("leftBtn")) setWidgetEnabled(w, floor_ > 1);
  if (qv::Widget* w = widget("rightBtn")) setWidgetEnabled(w, floor_ < static_cast<int>(floors_.size()));
  if (qv::Widget* w = widget("s_need")) {
    w->setVisible(any);
    if (any) {
      const int64_t map = entries_.front().mapId;
      // The same measure and condition that refusal compares, so the colour tells beforehand
      // whether a press would be turned away for it.
      const bool can = killerController::get_kill_god_Level() >= mapRow(map).get("min_condition").asInt();
      w->setText("<font align='center'>杀神需求：" + bossConst::coloured(std::to_string(stageOf(map)) + "阶", can) + "</font>");
    }
  }
  const int64_t c = curse();
  if (qv::Widget* w = widget("s_proValue")) w->setText(std::to_string(c) + "/" + std::to_string(kCurseFull));
  // The bar stops at 100 percent, while the figures beside it show the real value even above the
  // full mark.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_pro")))
    bar->setPercent(static_cast<double>(std::min(c, kCurseFull)) * 100.0 / static_cast<double>(kCurseFull));
}

bool bossPageZZ::challengeEnabled(const bossConst::Level&) const { return cando_; }

void bossPageZZ::onBossFlush() {
  // New states: the next drawing of a floor's last boss decides the button.
  cando_ = false;
}

std::string bossPageZZ::refusal(int64_t mapId, int64_t killGod, int64_t curse) {
  // The level is judged before the curse, so a player short of both hears about the level. A curse
  // exactly at the full mark already refuses.
  if (killGod < ConfigManager::getConfig("BossData", L(mapId)).get("min_condition").asInt()) return "杀神等级不足";
  if (curse >= kCurseFull) return "今日诅咒值过高，请明天再来";
  return "";
}

void bossPageZZ::challenge() {
  if (entries_.empty()) return;
  // The floor's first row gives the way in.
  const Entry e = entries_.front();
  if (const std::string why = refusal(e.mapId, killerController::get_kill_god_Level(), curse()); !why.empty())
    return TipController::instance().showTip(why);
  // A row with a teleport leads to the NPC and leaves the entry cost unasked here. Without one the
  // map is entered directly, and costMet has to pass first.
  if (e.teleId > 0) {
    bossController::closeView();
    if (SceneController* scene = SceneController::instance()) scene->onActivityTeleport(e.teleId, false, true);
    if (e.npcId > 0) {
      bossController::setBossEnter(e.npcId, e.mapId);
      bossController::autoGotoNPC(e.npcId);
    }
    return;
  }
  if (!costMet(e)) return;
  bossController::enterBossMap(e.mapId);
  bossController::closeView();
}

// ---------------------------------------------------------------- recommended

std::vector<std::vector<bossBasePageTJ::Row>> bossBasePageTJ::groups() {
  std::vector<std::vector<Row>> out;
  const Value all = ConfigManager::getConfig("TuijianbossData");
  // Turns a config list counted from 1 into a plain vector, used for both the monsters and the
  // drops.
  auto ints = [](const Value& list) {
    std::vector<int64_t> v;
    for (size_t i = 1; i <= list.size(); ++i) v.push_back(list.get(static_cast<int64_t>(i)).asInt());
    return v;
  };
  for (size_t g = 1; g <= all.size(); ++g) {
    const Value rows = all.get(static_cast<int64_t>(g));
    std::vector<Row> group;
    for (size_t i = 1; i <= rows.size(); ++i) {
      const Value r = rows.get(static_cast<int64_t>(i));
      Row row;
      row.typeName = r.get("type_name").toText();
      row.mapId = r.get("map_id").asInt();
      row.suoyinId = r.get("suoyin_id").asInt();
      row.monsters = ints(r.get("monster_id"));
      row.drops = ints(r.get("drop_show"));
      group.push_back(std::move(row));
    }
    // Empty groups are left out, so code that takes a group's front() for its name or its drops
    // finds a row there.
    if (!group.empty()) out.push_back(std::move(group));
  }
  return out;
}

std::vector<bossBasePageTJ::MapEntry> bossBasePageTJ::entriesOf(const std::vector<Row>& group, int64_t allLevel) {
  std::vector<MapEntry> out;
  for (const Row& r : group) {
    MapEntry e;
    e.row = r;
    for (int64_t m : r.monsters)
      if (bossController::getCanNotKillBossById(m) == 0) ++e.ready;
    // The key is both sort order and state: 1 has a boss standing, 2 has none, and 3 is a map
    // above the player's level. The level test comes last and overrides the other two, so a map
    // with bosses standing can still be 3.
    e.key = e.ready > 0 ? 1 : 2;
    if (allLevel < ConfigManager::getConfig("BossData", L(r.mapId)).get("req_level").asInt()) e.key = 3;
    out.push_back(std::move(e));
  }
  // The stable sort keeps the config's order among maps with the same key.
  std::stable_sort(out.begin(), out.end(), [](const MapEntry& a, const MapEntry& b) { return a.key < b.key; });
  return out;
}

void bossBasePageTJ::declareClassValues(core::ClassValues& v) {
  bossPageGR::declareClassValues(v);
  v.set("UI_FILENAME", "ui/bossBasePageTJ.ui");
  const ViewBindings* inherited = v.getTyped<ViewBindings>("EVENT_BINDINGS");
  ViewBindings b = inherited ? *inherited : ViewBindings{};
  // The page has no challenge and no notices of its own: a map's tap leads on.
  std::erase_if(b, [](const ViewBinding& x) { return x.widget == "gotoBtn" || x.widget == "notice_set_text"; });
  for (int i = 1; i <= kGroups; ++i)
    b.push_back({"group" + std::to_string(i),
                 [i](BaseView& view, const qv::EventArgs&) { static_cast<bossBasePageTJ&>(view).selectBtn(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void bossBasePageTJ::active(const ViewArgs& args) {
  bossPageGR::active(args);
  // The groups are read before the first is chosen, as selectBtn takes its buttons and maps from
  // them.
  groups_ = groups();
  selectBtn(1);
}

void bossBasePageTJ::drawGroupButtons() {
  for (int i = 1; i <= kGroups; ++i) {
    qv::Widget* b = widget("group" + std::to_string(i));
    if (!b) continue;
    const bool shown = i <= static_cast<int>(groups_.size());
    b->setVisible(shown);
    if (!shown) continue;
    b->setText(groups_[static_cast<size_t>(i - 1)].front().typeName);
    b->setPicture(i == group_ ? kSelected : kNormal);
    b->setTextColour(i == group_ ? core::Color::COLOR_BTN1_N : core::Color::COLOR_BTN1_S);
  }
}

void bossBasePageTJ::selectBtn(int index) {
  if (groups_.empty()) groups_ = groups();
  // An index past the last group is held at the last. The inner max keeps the bounds valid without
  // groups, and maps_ is then empty.
  group_ = std::clamp(index, 1, std::max(1, static_cast<int>(groups_.size())));
  drawGroupButtons();
  maps_ = groups_.empty() ? std::vector<MapEntry>{}
                          : entriesOf(groups_[static_cast<size_t>(group_ - 1)], MainPlayData::instance().getAllLevel());
  drawMaps();
}

void bossBasePageTJ::drawMaps() {
  static constexpr qv::ColourValue kReady = qv::ColourValue::fromBytes(216, 188, 126);
  for (int i = 1; i <= kEntries; ++i) {
    qv::Widget* w = widget("entry" + std::to_string(i));
    if (!w) continue;
    const bool shown = i <= static_cast<int>(maps_.size());
    w->setVisible(shown);
    if (!shown) continue;
    const MapEntry& e = maps_[static_cast<size_t>(i - 1)];
    w->setPicture(kNormal);
    const std::string text = ConfigManager::getConfig("MapData", L(e.row.mapId)).get("name").toText() + "(" +
                             std::to_string(e.ready) + ")";
    if (qv::Widget* name = w->getChild("name")) {
      name->setText(text);
      name->setTextColour(e.key == 1 ? kReady : core::Color::GRAY);
    }
    if (qv::Widget* level = w->getChild("level")) level->setText("");
    if (qv::Widget* time = w->getChild("time")) time->setText("");
    // Just the maps with key 1 can be tapped, the same test onEntryTap makes before it leads on.
    setWidgetEnabled(w, e.key == 1);
  }
  // The group's drops, each as the player's own profession wears it.
  const std::vector<int64_t> drops = groups_.empty() ? std::vector<int64_t>{} : groups_[static_cast<size_t>(group_ - 1)].front().drops;
  for (int k = 1; k <= kDrops; ++k) {
    qv::Widget* tile = widget("item" + std::to_string(k));
    if (!tile) continue;
    // Tiles past the end of the drop list get type 0 and are drawn from an empty value, which
    // replaces what the previous group showed.
    int64_t type = static_cast<size_t>(k) <= drops.size() ? drops[static_cast<size_t>(k - 1)] : 0;
    if (type > 0 && ConfigManager::getItemData(L(type)).get("prof_require").asInt() != 0)
      type = BagController::getMainPlayerEquip(type);
    ItemTiles::draw(tile, type > 0 ? Value::table({{"item_type", L(type)}}) : Value());
  }
  // The figure: the last boss of the last map.
  shown_ = maps_.empty() || maps_.back().row.monsters.empty() ? 0 : maps_.back().row.monsters.back();
  // shown_ is 0 when there is no boss to show. Without a monster record the level text is emptied
  // and no figure is added after the old one is removed.
  const Value monster = ConfigManager::getMonster(L(shown_));
  if (qv::Widget* w = widget("bossName")) w->setText(monster.get("name").toText());
  if (qv::Widget* w = widget("bossLevel")) w->setText(monster.isTable() ? "Lv." + std::to_string(monster.get("level").asInt()) : "");
  if (qv::Widget* model = widget("modelNode")) {
    model->removeChildByName("model");
    if (monster.isTable()) core::EffectShows::addModelInWidget(model, monster.get("look").asInt(), 0, -60);
  }
}

void bossBasePageTJ::onEntryTap(int i) {
  if (i < 1 || i > static_cast<int>(maps_.size())) return;
  const MapEntry& e = maps_[static_cast<size_t>(i - 1)];
  if (e.key != 1) return;
  // The map's index number is translated into a page link and the place on that page, which
  // gotoPage then opens.
  const auto [link, index] = bossConst::linkOfIndex(e.row.suoyinId);
  // A map whose list has no page has nowhere to go.
  if (link.empty()) return;
  bossController::gotoPage(link, static_cast<int>(index));
}

// ---------------------------------------------------------------- forbidden land

void bossBasePageJD::changPageIndex(const PageRow& row) {
  bossPageGR::changPageIndex(row);
  // A tab row without its own text number falls back to text 181.
  if (qv::Widget* w = widget("s_dest")) w->setText(core::Common::lang(row.lang ? row.lang : 181));
}

std::string bossBasePageJD::timeText(int64_t state, int64_t at) const {
  if (state == 0) return weeklyText(0, at);
  const double t = static_cast<double>(at);
  // A boss that is down shows the next time in the configured weekly schedule instead of its own
  // state. When no next time is found, the line below falls back to that state.
  const int64_t next = bossController::nextRefresh(ConfigManager::getConfig("JinDiData", "refreshTimes"), at,
                                                   core::Time::getweekday(t), core::Time::getZoreTime(t));
  return weeklyText(next > 0 ? next : state, at);
}

std::string bossBasePageJD::weeklyText(int64_t state, int64_t at) {
  // getRemainTime2 is given the refresh time itself, whereas stateText passes the seconds left to
  // its own formatter. States without a time ahead go to stateText, so the fixed texts match the
  // other pages.
  if (state > bossController::kNeverReported && state > at)
    return bossConst::coloured(core::Time::getRemainTime2(static_cast<double>(state)), false);
  return stateText(state, at);
}

// ---------------------------------------------------------------- rune boss

void bossPageRing::declareClassValues(core::ClassValues& v) {
  bossPageGR::declareClassValues(v);
  v.set("UI_FILENAME", "ui/bossBasePageGR.ui");
}

int64_t bossPageRing::entriesLeft() {
  const int64_t day =
      MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_SPECIAL_RING_FB).get(0).asInt();
  // Key 0 holds a time. If it matches today's date the day's entries are used up; otherwise the
  // full count is left, with no values in between.
  return core::Time::IsSameDate2(day) ? 0 : kDailyEntries;
}

int64_t bossPageRing::bossShown() { return ConfigManager::getTeJieConfig().get("bossId").get(1).asInt(); }

void bossPageRing::active(const ViewArgs& args) {
  bossPageGR::active(args);
  draw();
}

void bossPageRing::draw() {
  // With no entries and no selection, the base's onBossFlush draws nothing, so a boss event does
  // not overwrite what this page fills in by itself.
  entries_.clear();
  selected_ = 0;
  for (int i = 1; i <= kEntries; ++i)
    if (qv::Widget* w = widget("entry" + std::to_string(i))) w->setVisible(false);
  const Value tejie = ConfigManager::getTeJieConfig();
  const int64_t boss = bossShown();
  const Value monster = ConfigManager::getMonster(L(boss));
  if (qv::Widget* w = widget("bossName")) {
    w->setVisible(true);
    w->setText(monster.get("name").toText());
  }
  if (qv::Widget* w = widget("bossLevel")) {
    w->setVisible(monster.isTable());
    w->setText("Lv." + std::to_string(monster.get("level").asInt()));
  }
  if (qv::Widget* model = widget("modelNode")) {
    model->removeChildByName("model");
    if (monster.isTable()) core::EffectShows::addModelInWidget(model, monster.get("look").asInt(), 0, -60);
  }
  const int64_t left = entriesLeft();
  if (qv::Widget* w = widget("needLevel")) {
    w->setVisible(true);
    w->setText("剩余次数：" + bossConst::coloured(std::to_string(left), left > 0));
  }
  if (qv::Widget* w = widget("needValue")) {
    w->setVisible(true);
    w->setText(core::Common::lang(193));
  }
  if (qv::Widget* b = widget("gotoBtn")) {
    b->setVisible(true);
    setWidgetEnabled(b, true);
  }
  if (qv::Widget* n = widget("notice_set_text")) n->setVisible(false);
  const Value rings = tejie.get("showitem");
  for (int k = 1; k <= kDrops; ++k) {
    qv::Widget* tile = widget("item" + std::to_string(k));
    if (!tile) continue;
    // Tiles up to kRings take the configured rings and the rest get type 0, so they are drawn from
    // an empty value.
    const int64_t type = k <= kRings ? rings.get(static_cast<int64_t>(k)).asInt() : 0;
    ItemTiles::draw(tile, type > 0 ? Value::table({{"item_type", L(type)}, {"item_num", L(1)}}) : Value());
  }
}

void bossPageRing::challenge() {
  // Checked before the view closes, so a player without entries sees the tip with the page still
  // open.
  if (entriesLeft() <= 0) return TipController::instance().showTip("次数不足");
  const Value npc = ConfigManager::getNpc(L(kRingNpc));
  bossController::closeView();
  // The walk needs both a scene and a config row for the NPC; if either is missing, the press just
  // closes the page.
  if (SceneController* scene = SceneController::instance(); scene && npc.isTable())
    scene->playerGotoNpc(static_cast<int>(npc.get("map_id").asInt()), kRingNpc);
}

}  // namespace game
