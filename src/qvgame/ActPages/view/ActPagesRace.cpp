// The week windows' pages: the daily race, the daily gift packs and the daily gift.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/ResourceLoader.h"
#include "platform/engine/Weak.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Time.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/viewBase/Clicks.h"
#include "core/net/Network.h"
#include "core/utils/Arith.h"

namespace game {

// Draws three day-based pages: a ranking race, limited gift packs and a free daily gift. The race
// takes its ranking, title, end day and link from today(), so they change together with the server
// day. It draws first with the data at hand and again as events bring the ranking, the player's
// own value and the leader's details, with asked_ tying late answers to the right player. The two
// gift pages keep their record in record_ for the later tap and send claims through
// ActPageRequest.
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeMRJJ", ActTypeMRJJ);
CLIENT_REGISTER_UI("ActTypeMRJJ", {.filename = "qvgame.ActPages.view.ActTypeMRJJ", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeMRLB", ActTypeMRLB);
CLIENT_REGISTER_UI("ActTypeMRLB", {.filename = "qvgame.ActPages.view.ActTypeMRLB", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeTTHL", ActTypeTTHL);
CLIENT_REGISTER_UI("ActTypeTTHL", {.filename = "qvgame.ActPages.view.ActTypeTTHL", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PC = ActPagesConst;

void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
int64_t moduleId() {
  ActManagerController* m = ActManagerController::instance();
  return m ? m->getCurMoudleIndex() : 0;
}
int64_t today() { return GameData::instance().getServerStartDay(); }
// The holder of a place in a ranking, or nothing.
const RankRow* holder(int64_t type, int64_t order) {
  // The result points into the controller's own list, so use it at once and do not keep it past a
  // ranking update. A missing controller, a list not yet held and an unfilled place all give null.
  RankController* rc = RankController::instance();
  const RankList* list = rc ? rc->getRankData(type) : nullptr;
  if (!list) return nullptr;
  for (const auto& r : *list)
    if (r && r->order == order) return &*r;
  return nullptr;
}
}  // namespace

// --- the daily race ---

void ActTypeMRJJ::ctor(const ViewOptions&) {
  setViewType(1);
  setBasePic("ui/jpg/act_mrjjBg.jpg");
  onClick<ActTypeMRJJ>(*this, widget("btn_go"), [](ActTypeMRJJ& v) { v.onGo(); });
  // The layout positions are taken once, before any figure is placed. Later placements start from
  // these values; reading the widget again would start from a place already shifted.
  if (qv::Widget* wing = widget("wing")) wingBaseY_ = wing->getPositionY();
  if (qv::Widget* weapon = widget("weapon")) {
    weaponBaseX_ = weapon->getPositionX();
    weaponBaseY_ = weapon->getPositionY();
  }
  // Asks for the player's own race value. Until it arrives, active draws from whatever module data
  // is held, and the ModuleInfoChange handler draws the new value.
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_DAILY_TARGET_RANK);
}

void ActTypeMRJJ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  drawOwnValue(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DAILY_TARGET_RANK));
}

void ActTypeMRJJ::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    // Other rankings raise the same event, so only the one raced today redraws the rows.
    if (e.get("rank_type").asInt() == PC::raceRankType(today())) drawRows();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_DAILY_TARGET_RANK)
      drawOwnValue(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DAILY_TARGET_RANK));
  });
  // The wing of the player this page asked for; other players' details are not the figure's.
  addGlobalEventHandler(core::Event::OtherInfoChange, [this](const Value& e) {
    if (asked_ == 0 || e.get("role_id").asInt() != asked_) return;
    // Ten wing levels make one stage, rounded up: levels 1 to 10 give stage 1, level 11 gives 2
    // and level 0 gives 0, which means no wing.
    const int64_t stage = static_cast<int64_t>(std::ceil(static_cast<double>(e.get("winglevel").asInt()) / 10.0));
    qv::Widget* wing = widget("wing");
    if (!wing) return;
    // Wing pictures are numbered 30000 plus the stage, so stage 3 is 30003. A skin replaces it
    // only when its number is above 30000; a lower one would give no usable stage below.
    int64_t shown = stage > 0 ? 30000 + stage : 0;
    if (const int64_t skin = RoleController::getSkillShow(asked_, 3); skin - 30000 > 0) shown = skin;
    wing->setVisible(shown > 0);
    if (shown <= 0) return;
    // Sized to the picture once it is on the device, then placed for its stage.
    const int stage2 = static_cast<int>(shown - 30000);
    // Copied into a local so that the callback does not capture the page, which may be gone when
    // the picture has loaded.
    const float baseY = wingBaseY_;
    showFigurePicture(wing, "ui/role/" + std::to_string(shown) + ".png",
                      [stage2, baseY](qv::Widget* w) { core::EffectShows::updateWingPos(w, stage2, baseY); });
  });
}

void ActTypeMRJJ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  if (RankController* rc = RankController::instance()) {
    const int64_t rank = PC::raceRankType(today());
    // A rank type of 0 or less asks for nothing. Otherwise places 1 to 20 are requested; the rows
    // are drawn right away from the list already held and again when RankDataChange2 arrives.
    if (rank > 0) rc->query_rank_info(rank, 1, 20);
  }
  drawRows();
}

void ActTypeMRJJ::drawRows() {
  for (int i = 1; i <= 4; ++i) drawRow(i);
}

void ActTypeMRJJ::drawRow(int i) {
  // The first place has its own widget, item_1; the others are row_2 to row_4.
  qv::Widget* w = widget(i == 1 ? "item_1" : "row_" + std::to_string(i));
  if (!w) return;
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  w->setVisible(row.isTable());
  if (!row.isTable()) return;
  const int64_t rank = PC::raceRankType(today());
  // Rows 1 to 3 each stand for one place and have a holder. Row 4 names nobody and shows only its
  // condition.
  const RankRow* h = i <= 3 ? holder(rank, i) : nullptr;
  // Names are other players' text: escaped before they reach rich text.
  const std::string name = h ? core::AwardFormats::escapeMarkup(h->name) : "虚位以待";
  const std::string cond = core::AwardFormats::escapeMarkup(row.get("condition_show").asString());
  if (i == 1) {
    setText(w->getChild("rank_name"), h ? h->name : "虚位以待");
    setText(w->getChild("rank_condition"), "(" + row.get("condition_show").asString() + ")");
    // The first place's details, asked for once per first-place player.
    if (h && h->id != asked_) {
      // Recorded before the requests go out. drawRows runs again on each ranking change and would
      // otherwise repeat them, and both answers are checked against this id, so details of an
      // earlier leader are ignored.
      asked_ = h->id;
      // Two separate requests build one figure: this one for the equipment, which updateEquipView
      // reads back under the same page name, and the next for the player details that give the
      // wing.
      if (ActManagerController* m = ActManagerController::instance()) m->askFirstRankFigure("ActTypeMRJJ", asked_);
      core::Network::instance().sendMsg("query_player_info",
                                        {Value(asked_), Value(int64_t{10}), Value(MeiRiMuBiaoConst::MRMB_REQU_TYPE)});
    }
    // The player's place is searched for in the held ranking only, so anyone outside that list
    // reads 尚未入榜, as does everyone before the list arrives.
    std::optional<int64_t> mine;
    if (RankController* rc = RankController::instance())
      if (const RankList* list = rc->getRankData(rank))
        for (const auto& r : *list)
          if (r && r->id == MainPlayData::instance().playerId) mine = r->order;
    setText(widget("myRank"), "<font color='#e88321'>我的" + PC::raceName(today()) + "排名: </font><font color='#1fff00'>" +
                                  (mine ? std::to_string(*mine) : std::string("尚未入榜")) + "</font>");
  } else if (i == 4) {
    setText(w->getChild("rank_name"), "<br/><font color='#d2b490'>(" + cond + ")</font>");
  } else {
    setText(w->getChild("rank_name"), "<font color='#ffcd07'>" + name + "</font><br/><font color='#d2b490'>(" + cond + ")</font>");
  }
  if (i != 1)
    if (qv::Widget* badge = w->getChild("img25")) badge->setPicture("jj_rank" + std::to_string(i) + ".png");
  if (qv::Widget* des = w->getChild("label_des")) des->setText(row.get("value").toText());
  // A lone prize goes into the second tile and the first is hidden. With prizes A and B the tiles
  // show A and B; with only A, item_base1_2 shows A.
  const bool single = row.get("prize_item").size() < 2;
  if (qv::Widget* t1 = w->getChild("item_base1_1")) {
    t1->setVisible(!single);
    if (!single) set_item_view(t1, at(row, "prize_item", 1), static_cast<double>(at(row, "prize_num", 1)), true);
  }
  set_item_view(w->getChild("item_base1_2"), at(row, "prize_item", single ? 1 : 2),
                static_cast<double>(at(row, "prize_num", single ? 1 : 2)), true);
}

void ActTypeMRJJ::drawOwnValue(const Value& record) {
  // The record holds one value per rank type, so today's type picks the entry. Without a record
  // the value shown is 0.
  const int64_t rank = PC::raceRankType(today());
  const int64_t value = record.isTable() ? record.get(rank).asInt() : 0;
  setText(widget("myLevel"), "<font color='#e88321'>我的" + PC::raceName(today()) + ": </font><font color='#ffcd04'>" +
                                 std::to_string(value) + "</font>");
}

// A figure picture is set at once and loaded in the background; once loaded the
// picture widget takes the picture's size and is placed. A widget gone, or
// showing another picture by then, is left alone.
void ActTypeMRJJ::showFigurePicture(qv::Widget* w, const std::string& path, std::function<void(qv::Widget*)> place) {
  if (!w) return;
  w->setPicture(path);
  // Held weakly because the load may finish after the widget has been destroyed.
  engine::Weak<qv::Widget> handle(w);
  ResourceLoader::loadImageAsync(path, ResourceLoader::PRIORITY_UI, [handle, path, place = std::move(place)] {
    qv::Widget* p = handle.get();
    // If a second picture is set while the first is still loading, the first load finds another
    // path here and must not size or place the widget for the wrong picture.
    if (!p || p->getPicture() != path) return;
    p->sizeToPicture();
    if (place) place(p);
  });
}

void ActTypeMRJJ::updateEquipView() {
  ActManagerController* m = ActManagerController::instance();
  const InspectEquipment* e = m ? m->getNoFirstData("ActTypeMRJJ") : nullptr;
  // Equipment held for anyone but the player last asked about is ignored; without this check a
  // former leader's gear could be drawn after the first place changes hands.
  if (!e || e->role_id != asked_) return;
  const RankRow* first = holder(PC::raceRankType(today()), 1);
  // Figure pictures are numbered by a base plus the sex, so a missing or zero sex falls back to 1
  // to keep the number valid.
  const int64_t sex = first && first->sex > 0 ? first->sex : 1;
  const InspectItem* weapon = e->item(1, 1);
  const InspectItem* cloth = e->item(1, 2);
  // No weapon gives 0, and a weapon gives its animation number plus the sex. The skin is looked at
  // afterwards, so it wins over the weapon and also shows when none is worn.
  int64_t weaponId = weapon && weapon->item_type > 0 ? ConfigManager::getItemData(Value(weapon->item_type)).get("animation").asInt() + sex : 0;
  if (const int64_t skin = RoleController::getSkillShow(asked_, 1); skin > 0) weaponId = skin + sex;
  // The body used when no clothing is worn: 2010001 for sex 1.
  int64_t bodyId = 2010000 + sex;
  if (cloth && cloth->item_type > 0) {
    const Value item = ConfigManager::getItemData(Value(cloth->item_type));
    // The sex is added only for clothing either sex can wear. An item with a gender requirement
    // uses its animation number as it stands.
    bodyId = item.get("animation").asInt() + (item.get("gender_require").asInt() == 0 ? sex : 0);
  }
  // Checked last so that a skin overrides both the clothing and the default body.
  if (const int64_t skin = RoleController::getSkillShow(asked_, 2); skin > 0) bodyId = skin + sex;
  if (qv::Widget* w = widget("weapon"); w && weaponId > 0) {
    w->setVisible(true);
    // Copies of the base position, for the same reason as with the wing: the callback must not
    // reach back into the page.
    const float baseY = weaponBaseY_, baseX = weaponBaseX_;
    showFigurePicture(w, "ui/role/" + std::to_string(weaponId) + ".png",
                      [weaponId, baseY, baseX](qv::Widget* p) { core::EffectShows::updateWeaponPos(p, weaponId, baseY, baseX); });
  }
  if (qv::Widget* c = widget("cloth"); c && bodyId > 0) {
    c->setVisible(true);
    // The body is only sized to its picture and keeps its layout position, so there is no placing
    // step.
    showFigurePicture(c, "ui/role/" + std::to_string(bodyId) + ".png", nullptr);
    c->setColor(engine::Color3B::WHITE);
    c->setOpacity(255);
  }
}

// To the end of the race's last day; other days leave the text as it is.
void ActTypeMRJJ::cutDownTime() {
  if (isnil()) return;
  const int64_t endDay = PC::raceEndDay(today());
  // No end day is known for today, so there is nothing to count down to.
  if (endDay == 0) return;
  GameData& g = GameData::instance();
  // The race ends endDay whole days after the server opened: with 7, that is 7 times 86400 seconds
  // after opening. Past that moment the remainder is held at 0 and does not go negative.
  const double left = std::max(0.0, static_cast<double>(core::plusTimes(g.getOpenTimeStamp(), endDay, core::kSecondsPerDay)) - g.getCurServerTime());
  const auto t = core::Time::getDHMSByTime(left);
  char buf[128];
  // The casts make the arguments match %lld whatever integer type the time parts have.
  std::snprintf(buf, sizeof buf, "<font color='#00ff00'>剩余%lld天%lld时%lld分结束</font>", static_cast<long long>(t.days),
                static_cast<long long>(t.hours), static_cast<long long>(t.minutes));
  set_activity_time(buf);
}

void ActTypeMRJJ::onGo() {
  // A day without a link leaves the button without effect.
  const std::string link = PC::raceLink(today());
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}

// --- the daily gift packs ---

void ActTypeMRLB::ctor(const ViewOptions&) {
  // Bound once, at construction, with the ladder's number captured; drawLadder later changes only
  // the looks and the enabled state.
  for (int i = 1; i <= kLadders; ++i)
    if (qv::Widget* l = widget("ladder_" + std::to_string(i)))
      onClick<ActTypeMRLB>(*this, l->getChild("btn_lq"), [i](ActTypeMRLB& v) { v.buy(i); });
}

void ActTypeMRLB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // cutDownTime stays silent while actType is 0, so no countdown is written after activation until
  // actType is set again.
  actType = 0;
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (qv::Widget* go = widget("btn_go")) go->setVisible(false);
}

std::pair<double, double> ActTypeMRLB::listLayout(size_t n) {
  // Each ladder takes 195 and the last needs no 10 gap, with the count held between 1 and 4. Three
  // ladders give a width of 575 and a left edge of 116.5; none at all is laid out like one, 185
  // wide.
  const double width = 195.0 * static_cast<double>(std::min<size_t>(std::max<size_t>(n, 1), 4)) - 10;
  return {width, (808 - width) / 2};
}

void ActTypeMRLB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  const size_t n = configData.isTable() ? configData.size() : 0;
  if (qv::Widget* list = widget("stage_list")) {
    const auto [width, left] = listLayout(n);
    list->setSize(static_cast<float>(width), list->getHeight());
    // The position set is the list's middle, hence half the width is added: 116.5 + 287.5 is 404,
    // the centre of the 808 area, for any number of ladders.
    list->setPosition(static_cast<float>(left + width / 2), list->getPositionY());
  }
  for (int i = 1; i <= kLadders; ++i) drawLadder(i);
}

void ActTypeMRLB::drawLadder(int i) {
  qv::Widget* w = widget("ladder_" + std::to_string(i));
  if (!w) return;
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  w->setVisible(row.isTable());
  if (!row.isTable()) return;
  // 0 means there is no limit to show, and the badge is hidden.
  const int64_t limit = at(row, "condition_value", 1);
  if (qv::Widget* badge = w->getChild("limitBG")) {
    badge->setVisible(limit != 0);
    setText(badge->getChild("buyLimit"), std::to_string(limit));
  }
  const int64_t current = row.get("condition_value1").asInt(), list = row.get("condition_value2").asInt();
  // A list price of 0 goes in as 1 so that the discount is never worked out against zero. The
  // price label further down still shows the real value.
  const auto [whole, tenth] = core::AwardFormats::getDiscountTab(static_cast<double>(current), static_cast<double>(list == 0 ? 1 : list));
  if (qv::Widget* sale = w->getChild("saleBG")) {
    // The badge is hidden when both parts are empty or 0. Otherwise an empty tenth is written as
    // 0, so 8 and nothing reads 8.0.
    sale->setVisible(!((whole.empty() || whole == "0") && (tenth.empty() || tenth == "0")));
    setText(sale->getChild("sale_txt"), whole + "." + (tenth.empty() ? "0" : tenth));
  }
  set_item_view(w->getChild("itemBG"), at(row, "prize_item", 1), static_cast<double>(at(row, "prize_num", 1)), true);
  const Value boughtTab = record_.get("buyIndexTab"), maxTab = record_.get("maxTab");
  // Without data the ladder counts as being at 1 with a ceiling of 6. It sells while the first
  // number is below the second, so with these defaults 5 can still be bought and 6 is sold out.
  const int64_t bought = boughtTab.isTable() && !boughtTab.get(int64_t{i}).isNil() ? boughtTab.get(int64_t{i}).asInt() : 1;
  const int64_t most = maxTab.isTable() && !maxTab.get(int64_t{i}).isNil() ? maxTab.get(int64_t{i}).asInt() : 6;
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    setText(btn->getChild("lab"), bought < most ? "购买" : "已售罄");
    setWidgetEnabled(btn, bought < most);
    btn->setIntParam("index", i);
  }
  if (qv::Widget* g1 = w->getChild("goldpic_1")) setText(g1->getChild("value"), std::to_string(list));
  if (qv::Widget* g2 = w->getChild("goldpic_2")) setText(g2->getChild("value"), std::to_string(current));
  if (qv::Widget* base = w->getChild("price_base")) base->setVisible(true);
  if (qv::Widget* free = w->getChild("price_free")) free->setVisible(false);
}

// The ladder's number, not a table row, is what the server receives; it judges stock and price.
void ActTypeMRLB::buy(int i) {
  if (!configData.isTable() || !configData.get(int64_t{i}).isTable()) return;
  const Value boughtTab = record_.get("buyIndexTab"), maxTab = record_.get("maxTab");
  // The same defaults as in drawLadder. They must stay equal, or the button and this check would
  // disagree whenever the tables are missing.
  const int64_t bought = boughtTab.isTable() && !boughtTab.get(int64_t{i}).isNil() ? boughtTab.get(int64_t{i}).asInt() : 1;
  const int64_t most = maxTab.isTable() && !maxTab.get(int64_t{i}).isNil() ? maxTab.get(int64_t{i}).asInt() : 6;
  if (bought >= most) return;
  ActPageRequest::send(ActPageRequest::eventOf(record_, "enoughEvent", actType), moduleId(), i);
}

// To the end of the server day.
void ActTypeMRLB::cutDownTime() {
  if (isnil() || actType == 0) return;
  GameData& g = GameData::instance();
  // The open time plus today() whole days is the end of the current day, which means the first
  // server day counts as 1.
  const double left = std::max(0.0, static_cast<double>(core::plusTimes(g.getOpenTimeStamp(), today(), core::kSecondsPerDay)) - g.getCurServerTime());
  const auto t = core::Time::getDHMSByTime(left);
  char buf[96];
  // The text has no place for days, so they are folded into hours: 1 day and 2 hours would read
  // 26时.
  std::snprintf(buf, sizeof buf, "<font color='#00ff00'>剩余%lld时%lld分结束</font>", static_cast<long long>(t.days * 24 + t.hours),
                static_cast<long long>(t.minutes));
  set_activity_time(buf);
}

// --- the daily gift ---

void ActTypeTTHL::ctor(const ViewOptions&) {
  onClick<ActTypeTTHL>(*this, widget("btn_lq"), [](ActTypeTTHL& v) { v.onGetAward(); });
}

void ActTypeTTHL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

// One gift, so one entry: only the exact value 1 at position 1 counts as taken, and missing data
// counts as not taken.
bool ActTypeTTHL::claimed() const { return moudleData.isTable() && moudleData.get(int64_t{1}).asInt() == 1; }

void ActTypeTTHL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  if (qv::Widget* btn = widget("btn_lq")) {
    // Removed on every update and put back only while the gift is unclaimed, so the pulse neither
    // doubles nor outlasts the claim.
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("lab"), claimed() ? "已领取" : "领取奖励");
    if (!claimed()) core::Badges::addFlashEffect(btn);
    setWidgetEnabled(btn, !claimed());
    btn->setIntParam("module_index", 1);
  }
  // The config may be the row itself or a list holding it. Only when it has no prize_item of its
  // own and entry 1 is a table is that entry used.
  const Value row = configData.isTable() && configData.get("prize_item").isNil() && configData.get(int64_t{1}).isTable()
                        ? configData.get(int64_t{1})
                        : configData;
  qv::Widget* list = widget("awardList");
  for (int p = 1; list && p <= kTiles; ++p) {
    qv::Widget* tile = list->getChild("award_" + std::to_string(p));
    const int64_t item = row.isTable() ? at(row, "prize_item", p) : 0;
    if (!tile || item <= 0) continue;
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", p)), true);
  }
}

void ActTypeTTHL::onGetAward() {
  if (claimed()) return;
  // The index is always 1, the same position claimed() reads. The button is not touched here; it
  // changes when the next record is drawn.
  ActPageRequest::send(ActPageRequest::eventOf(record_, "enoughEvent", actType), moduleId(), 1);
}

}  // namespace game
