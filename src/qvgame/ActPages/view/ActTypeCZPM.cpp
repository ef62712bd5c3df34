/*
 * Fills a recharge ranking page and its variant, which differ in whose figure and whose recharge
 * they show. A refresh stores the rank type, draws the first place from the board already held,
 * and asks the server for a new one. When that board's event arrives, the rows are redrawn and a
 * hook runs, through which the variant requests the first place's equipment and record. The
 * record's own event then draws that player's wing, weapon and body. Rows come from configData by
 * place number, names and places from the rank controller's list, so the rank type must be set
 * before drawing.
 */
#include "qvgame/ActPages/view/ActTypeCZPM.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "core/net/Network.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZPM", ActTypeCZPM);
CLIENT_REGISTER_UI("ActTypeCZPM", {.filename = "qvgame.ActPages.view.ActTypeCZPM", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeCZPMT", ActTypeCZPMT);
CLIENT_REGISTER_UI("ActTypeCZPMT", {.filename = "qvgame.ActPages.view.ActTypeCZPMT", .ctrl = "ActManagerController"});

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
// Widgets are looked up by name and a layout may lack one, so a null widget is skipped.
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
// The skin look of the skin that an item unlocks, plus the sex (0: none).
int64_t skinLook(int64_t item, int64_t sex) {
  if (item <= 0) return 0;
  int64_t look = 0;
  if (auto t = ConfigManager::getConfig("SkinData").asTable())
    t->forEach([&](const core::Key&, const Value& skin) {
      // The walk has no early exit, so the test on look keeps the first match and makes later
      // skins pass unused. A look of 1010000 with sex 2 gives 1010002.
      if (look == 0 && skin.get("req_itemtype").asInt() == item) look = skin.get("look").asInt();
    });
  return look > 0 ? look + sex : 0;
}
}  // namespace

std::string ActTypeCZPM::nameAt(const RankList* list, int64_t place) {
  if (place == 4) return "";
  if (list)
    for (const auto& r : *list)
      if (r && r->order == place) return core::AwardFormats::escapeMarkup(r->name);
  // Reached for a null list as well as for a place nobody holds, so the page can be drawn before
  // the board arrives.
  return "虚位以待";
}

int64_t ActTypeCZPM::orderOf(const RankList* list, int64_t playerId) {
  if (list)
    for (const auto& r : *list)
      if (r && r->id == playerId && r->order != 0) return r->order;
  return 0;
}

std::string ActTypeCZPM::yuanText(int64_t cents) {
  if (cents % 100 == 0) return std::to_string(cents / 100);
  char buf[48];
  // The sign is printed apart from the digits because -50 / 100 is 0 and would lose it: -50 gives
  // "-0.50", 12345 gives "123.45" and 12300 took the short way above as "123".
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(std::llabs(cents) / 100),
                static_cast<long long>(std::llabs(cents) % 100));
  return buf;
}

void ActTypeCZPM::ctor(const ViewOptions&) {
  setViewType(1);
  setBasePic("ui/jpg/czpm_bg.jpg");
  // The resting positions are read once here, before a figure is drawn, so that each redraw hands
  // the same base coordinates to the position helpers and offsets do not add up.
  if (qv::Widget* wing = widget("wing")) wingBaseY_ = wing->getPositionY();
  if (qv::Widget* weapon = widget("weapon")) {
    weaponBaseX_ = weapon->getPositionX();
    weaponBaseY_ = weapon->getPositionY();
  }
  // List entry k (from 0) is place k + 2.
  ActPageList::bind(*this, "list_item", [](BaseView& v, int i, qv::Widget* row) { static_cast<ActTypeCZPM&>(v).drawEntry(row, i + 1); });
  bindEvent(widget("btn_go"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1003,1"); });
}

void ActTypeCZPM::addAllGlobalEventHandler() {
  // A normal or cross-server ranking arrives as RankDataChange2, an activity page of it as RankChangge.
  for (auto ev : {core::Event::RankDataChange2, core::Event::RankChangge})
    addGlobalEventHandler(ev, [this](const Value& e) {
      // Both events are shared by all rankings, so boards of another rank type are ignored, and a
      // page without a rank type reacts to none.
      if (rankType_ == 0 || e.get("rank_type").asInt() != rankType_) return;
      drawList();
      // Runs after the rows are drawn. It does nothing here and is the variant's chance to look up
      // the first place.
      onBoardArrived();
    });
}

int64_t ActTypeCZPM::ownRechargeCents() const {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_CROSS_EVENT_2).get(int64_t{1}).asInt(0);
}

const RankList* ActTypeCZPM::board() const {
  RankController* rc = RankController::instance();
  // Null without a controller or a rank type, which nameAt and orderOf accept. The controller
  // holds the list, so it is fetched anew for each draw instead of being kept.
  return rc && rankType_ != 0 ? rc->getRankData(rankType_) : nullptr;
}

void ActTypeCZPM::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Must be set before anything is drawn or asked: board() and the event filter both depend on it.
  rankType_ = ActManagerConsts::czpmRankOf(type);
  // Drawn at once, without waiting for the server, from whatever board the controller already has.
  // The answer to the query below draws it again.
  drawEntry(widget("player_view_base"), 1);
  drawFigure();
  RankController* rc = RankController::instance();
  if (!rc || rankType_ == 0) return;
  // The cross-server activity has its own query; the filter on rank_type treats both answers
  // alike.
  if (type == ActManagerConsts::CROSS_SERVER_ACT_TYPE)
    rc->query_cs_rank_info(rankType_);
  else
    rc->query_rank_info(rankType_, 1, 20);
}

void ActTypeCZPM::drawList() {
  const int rows = configData.isTable() ? static_cast<int>(configData.size()) : 0;
  // Row 1 belongs to the separate first-place panel, so 6 config rows give 5 list entries. An
  // empty config would give -1 and is held at 0.
  ActPageList::fill(*this, "list_item", std::max(0, rows - 1));
  drawEntry(widget("player_view_base"), 1);
}

void ActTypeCZPM::drawEntry(qv::Widget* w, int64_t place) {
  const Value row = configData.isTable() ? configData.get(place) : Value();
  // Without a config row for the place nothing is touched, not even the player's own lines at the
  // end.
  if (!w || !row.isTable()) return;
  const RankList* list = board();
  if (qv::Widget* img = w->getChild("img27")) img->setVisible(false);
  // Place 3 shows jj_rank3.png. The first-place panel keeps the picture from its layout.
  if (qv::Widget* img = w->getChild("img25"); img && place != 1) img->setPicture("jj_rank" + std::to_string(place) + ".png");
  setText(w->getChild("rank_name"), nameAt(list, place));
  setText(w->getChild("label_des"), row.get("value").isNil() ? "" : row.get("value").toText());
  // A single prize goes into the second tile and the first tile is hidden; with two, prize 1 takes
  // the first tile and prize 2 the second. Prize arrays count from 1.
  const bool single = row.get("prize_item").size() < 2;
  if (qv::Widget* t1 = w->getChild("item_base1_1")) {
    t1->setVisible(!single);
    if (!single) set_item_view(t1, at(row, "prize_item", 1), static_cast<double>(at(row, "prize_num", 1)), true);
  }
  if (qv::Widget* t2 = w->getChild("item_base1_2"); t2 && at(row, "prize_item", single ? 1 : 2) > 0)
    set_item_view(t2, at(row, "prize_item", single ? 1 : 2), static_cast<double>(at(row, "prize_num", single ? 1 : 2)), true);
  setText(w->getChild("rank_condition"), "(" + row.get("condition_show").asString() + ")");
  // The player's own lines go with every entry.
  setText(widget("myLevel"), "<font color='#e88321'>我已充值: </font><font color='#1fff00'>" + yuanText(ownRechargeCents()) + "元</font>");
  // 0 means the player is not in the received list, which is shown as "尚未入榜".
  const int64_t mine = orderOf(list, MainPlayData::instance().playerId);
  setText(widget("myRank"), "<font color='#e88321'>我的排名: </font><font color='#1fff00'>" +
                                (mine != 0 ? std::to_string(mine) : std::string("尚未入榜")) + "</font>");
}

// The player's own wing, and the weapon and clothes the first prize unlocks.
void ActTypeCZPM::drawFigure() {
  const MainPlayData& me = MainPlayData::instance();
  // Picture ids end in the sex, so an unset sex falls back to 1 to still name a picture.
  const int64_t sex = me.sex > 0 ? me.sex : 1;
  if (qv::Widget* wing = widget("wing")) {
    // Ten levels make one stage, rounded up: levels 1 to 10 give stage 1, level 11 gives stage 2
    // and picture 30002. Level 0 gives 0, which hides the wing.
    const int64_t stage = static_cast<int64_t>(std::ceil(static_cast<double>(std::get<0>(WingController::get_wing_level())) / 10.0));
    int64_t shown = stage > 0 ? 30000 + stage : 0;
    // A wing appearance above 30000 replaces the picture derived from the level.
    if (const int64_t skin = RoleController::getSkillShow(me.playerId, 3); skin > 30000) shown = skin;
    wing->setVisible(shown > 0);
    if (shown > 0) {
      const int st = static_cast<int>(shown - 30000);
      // The callback captures copies of the numbers and not the page, so it does not need the page
      // to exist when it runs.
      const float baseY = wingBaseY_;
      ActTypeMRJJ::showFigurePicture(wing, "ui/role/" + std::to_string(shown) + ".png",
                                     [st, baseY](qv::Widget* p) { core::EffectShows::updateWingPos(p, st, baseY); });
    }
  }
  const Value first = configData.isTable() ? configData.get(int64_t{1}) : Value();
  // The first row's prize 1 is taken as the weapon and prize 2 as the clothes. A prize that no
  // skin entry names yields 0, and its widget is left as it is.
  const int64_t weaponId = skinLook(at(first, "prize_item", 1), sex), bodyId = skinLook(at(first, "prize_item", 2), sex);
  if (qv::Widget* w = widget("weapon"); w && weaponId > 0) {
    w->setVisible(true);
    const float baseY = weaponBaseY_, baseX = weaponBaseX_;
    ActTypeMRJJ::showFigurePicture(w, "ui/role/" + std::to_string(weaponId) + ".png",
                                   [weaponId, baseY, baseX](qv::Widget* p) { core::EffectShows::updateWeaponPos(p, weaponId, baseY, baseX); });
  }
  if (qv::Widget* c = widget("cloth"); c && bodyId > 0) {
    c->setVisible(true);
    ActTypeMRJJ::showFigurePicture(c, "ui/role/" + std::to_string(bodyId) + ".png", nullptr);
  }
}

// --- the ranking with the first place's figure ---

int64_t ActTypeCZPMT::wingShown(int64_t winglevel, int64_t wingSkin) {
  if (wingSkin > 30000) return wingSkin;
  // The same rounding as the player's own wing, done in integers: (10 + 9) / 10 is 1 and (11 + 9)
  // / 10 is 2. The result is either 0 or above 30000, which lets callers subtract 30000 for the
  // stage.
  const int64_t stage = winglevel > 0 ? (winglevel + 9) / 10 : 0;
  return stage > 0 ? 30000 + stage : 0;
}

int64_t ActTypeCZPMT::weaponId(int64_t animation, int64_t sex, int64_t skin) {
  // Unlike in bodyId, the sex is not added to an appearance here. Without one, animation 1110000
  // and sex 2 give 1110002.
  if (skin > 0) return skin;
  return animation > 0 ? animation + sex : 0;
}

int64_t ActTypeCZPMT::bodyId(bool worn, int64_t animation, int64_t genderRequire, int64_t sex, int64_t skin) {
  if (skin > 0) return skin + sex;
  // With no item and sex 2 this is 2010002; for sex 1 it equals the silhouette's picture.
  if (!worn) return 2010000 + sex;
  // An item bound to one sex already has that sex's picture as its animation, so adding the sex
  // would name a different one.
  return animation + (genderRequire == 0 ? sex : 0);
}

void ActTypeCZPMT::ctor(const ViewOptions&) {
  // A black silhouette until the first place is known.
  if (qv::Widget* c = widget("cloth")) {
    c->setVisible(true);
    ActTypeMRJJ::showFigurePicture(c, "ui/role/" + std::to_string(kSilhouette) + ".png", nullptr);
    // The tint stays on the widget through later picture changes until updateEquipView sets it
    // back to white.
    c->setColor(engine::Color3B::BLACK);
  }
  if (qv::Widget* w = widget("firstDest2")) w->setVisible(false);
  if (qv::Widget* w = widget("firstDest1")) {
    w->setVisible(true);
    w->setText("<font color='#fdcd04'>绝版翅膀<br/>拥有专属技能</font>");
  }
}

void ActTypeCZPMT::addAllGlobalEventHandler() {
  // The base handlers must stay registered, since they are what calls onBoardArrived.
  ActTypeCZPM::addAllGlobalEventHandler();
  // The record of the player this page asked for; other players' records are not the figure's.
  addGlobalEventHandler(core::Event::OtherInfoChange, [this](const Value& e) {
    if (asked_ == 0 || e.get("role_id").asInt() != asked_) return;
    // Stored before drawing, because drawWing reads the wing level and updateEquipView the look
    // from it.
    first_ = e;
    drawWing();
    updateEquipView();
  });
}

void ActTypeCZPMT::_updateViewInfo(int type, const Value& record) {
  // Set before the base call, which draws the first entry and with it the recharge text through
  // ownRechargeCents().
  recharge_ = record.get("rechargeNum").asInt(0);
  ActTypeCZPM::_updateViewInfo(type, record);
}

// The first place's record is asked for when the first place is another player
// than the one asked last (asking on every arrival only repeats the same answer).
void ActTypeCZPMT::onBoardArrived() {
  const RankList* list = board();
  int64_t first = 0;
  // With no entry of order 1 the id stays 0, which askFirstPlace ignores, so the figure already
  // shown remains.
  if (list)
    for (const auto& r : *list)
      if (r && r->order == 1) first = r->id;
  askFirstPlace(first);
}

void ActTypeCZPMT::askFirstPlace(int64_t first) {
  if (first <= 0 || first == asked_) return;
  // Set before the requests go out, since the answers are matched against it. The old record is
  // cleared so that the previous player's sex and wing level are not used for the new one.
  asked_ = first;
  first_ = Value();
  // Two separate requests: the equipment comes back through the controller under this page name,
  // which updateEquipView uses to fetch it, and the player record through OtherInfoChange.
  if (ActManagerController* m = ActManagerController::instance()) m->askFirstRankFigure("ActTypeCZPMT", asked_);
  core::Network::instance().sendMsg("query_player_info", {Value(asked_), Value(int64_t{10}), Value(MeiRiMuBiaoConst::MRMB_REQU_TYPE)});
}

void ActTypeCZPMT::drawWing() {
  qv::Widget* wing = widget("wing");
  if (!wing) return;
  const int64_t shown = wingShown(first_.get("winglevel").asInt(0), RoleController::getSkillShow(asked_, 3));
  wing->setVisible(shown > 0);
  if (shown <= 0) return;
  const int stage = static_cast<int>(shown - 30000);
  const float baseY = wingBaseY_;
  ActTypeMRJJ::showFigurePicture(wing, "ui/role/" + std::to_string(shown) + ".png",
                                 [stage, baseY](qv::Widget* p) { core::EffectShows::updateWingPos(p, stage, baseY); });
}

void ActTypeCZPMT::updateEquipView() {
  if (asked_ == 0) return;
  ActManagerController* m = ActManagerController::instance();
  const InspectEquipment* e = m ? m->getNoFirstData("ActTypeCZPMT") : nullptr;
  // Equipment of a previously asked player may still be held under this page name; it is dropped
  // so that two players are not mixed.
  if (e && e->role_id != asked_) e = nullptr;
  // A look of 2010002 gives sex 2. Before the record arrives the look reads 0 and the sex counts
  // as 1.
  const int64_t sex = sexOf(first_.get("look").asInt(0));
  const InspectItem* weapon = e ? e->item(1, 1) : nullptr;
  const InspectItem* body = e ? e->item(1, 2) : nullptr;
  // An empty weapon slot gives animation 0, so weaponId returns 0 unless an appearance is set.
  const int64_t weaponAnim = weapon && weapon->item_type > 0 ? ConfigManager::getItemData(Value(weapon->item_type)).get("animation").asInt() : 0;
  const int64_t wId = weaponId(weaponAnim, sex, RoleController::getSkillShow(asked_, 1));
  const bool worn = body && body->item_type > 0;
  const Value bodyItem = worn ? ConfigManager::getItemData(Value(body->item_type)) : Value();
  const int64_t bId = bodyId(worn, bodyItem.get("animation").asInt(0), bodyItem.get("gender_require").asInt(0), sex,
                             RoleController::getSkillShow(asked_, 2));
  if (qv::Widget* w = widget("weapon"); w && wId > 0) {
    w->setVisible(true);
    const float baseY = weaponBaseY_, baseX = weaponBaseX_;
    ActTypeMRJJ::showFigurePicture(w, "ui/role/" + std::to_string(wId) + ".png",
                                   [wId, baseY, baseX](qv::Widget* p) { core::EffectShows::updateWeaponPos(p, wId, baseY, baseX); });
  }
  if (qv::Widget* c = widget("cloth"); c && bId > 0) {
    c->setVisible(true);
    ActTypeMRJJ::showFigurePicture(c, "ui/role/" + std::to_string(bId) + ".png", nullptr);
    // Lifts the black tint of the silhouette; without it the real body would be drawn black as
    // well.
    c->setColor(engine::Color3B::WHITE);
  }
}

}  // namespace game
