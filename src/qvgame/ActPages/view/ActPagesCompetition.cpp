/*
 * Draws two activity pages: a goal page split into tracks, and a ranking page with its own goal
 * rows. On both, _updateViewInfo takes in a record and redraws, and the settings a record carries
 * in exParam or showConfigData steer names, unlock days and thresholds. On the track page,
 * trackRows joins the configured rows with the claimed bits, drawRows keeps the result in shown_,
 * and claim later looks a pressed row up there. On the ranking page the list arrives separately,
 * so its event redraws the head alone. Sending a claim changes nothing locally; a row shows as
 * claimed once a later update brings its flag.
 */
#include "qvgame/ActPages/view/ActPagesCompetition.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeKFJJ", ActTypeKFJJ);
CLIENT_REGISTER_UI("ActTypeKFJJ", {.filename = "qvgame.ActManager.view.ActTypeKFJJ", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeJJPM", ActTypeJJPM);
CLIENT_REGISTER_UI("ActTypeJJPM", {.filename = "qvgame.ActManager.view.ActTypeJJPM", .ctrl = "ActManagerController"});

namespace {
using core::Value;
// Slot 0 is padding, so a track number from 1 to 7 indexes this table and the next one directly.
constexpr const char* kNames[ActTypeKFJJ::kTracks + 1] = {"",         "宠物竞技", "坐骑竞技", "翅膀竞技",
                                                         "龙魂竞技", "神符竞技", "官职竞技", "魂石竞技"};
// The index each track passes to getMyData: track 3 reads value 3, while track 4 reads value 14.
constexpr int64_t kStatistic[ActTypeKFJJ::kTracks + 1] = {0, 9, 10, 3, 14, 12, 34, 5};
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// The goal is either a plain number or the first entry of a table, so both 500 and {500, 2} give
// 500.
int64_t goal(const Value& row) {
  const Value v = row.get("condition_value");
  return v.isTable() ? v.get(int64_t{1}).asInt() : v.asInt();
}
bool inTracks(int t) { return t >= 1 && t <= ActTypeKFJJ::kTracks; }
}  // namespace

void ActTypeKFJJ::ctor(const ViewOptions&) {
  // Each handler captures its own t by value, so it keeps its track number after the loop has
  // moved on.
  viewType = 3;
  for (int t = 1; t <= kTracks; ++t)
    onClick<ActTypeKFJJ>(*this, widget("type_" + std::to_string(t)), [t](ActTypeKFJJ& v) { v.selectTrack(t); });
}

void ActTypeKFJJ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // Type and track go back to their starting values on opening, so the page does not begin on the
  // track chosen last time.
  actType = 0;
  viewType = 3;
  track_ = 1;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(4);
}

// The result is added to a track number to form a key in moudleData: track 3 has its flags at key
// 13 in the open-server week and at key 10 in the second week. For another type the key is the
// track number itself.
int64_t ActTypeKFJJ::flagBase(int type) {
  if (type == ActManagerConsts::OPENSERVER_ACT_TYPE) return 10;
  if (type == ActManagerConsts::SECOND_WEEK_ACT_TYPE) return 7;
  return 0;
}

// The override works per track: an entry of rankTitle that is missing or not a string falls back
// to the built-in name, and a track outside 1 to 7 then gives an empty name.
std::string ActTypeKFJJ::trackName(int track) const {
  const Value own = record_.get("exParam").get("rankTitle");
  if (own.isTable() && own.get(int64_t{track}).isString()) return own.get(int64_t{track}).asString();
  return inTracks(track) ? kNames[track] : "";
}

// Here a lockTab table replaces the built-in days as a whole; a track it leaves out does not fall
// back to KFJJ_OPEN_LOCK. statisticOf treats getTypeTab the same way.
int64_t ActTypeKFJJ::unlockDay(int track) const {
  const Value own = record_.get("exParam").get("lockTab");
  if (own.isTable()) return own.get(int64_t{track}).asInt();
  return inTracks(track) ? OpenServerActConst::KFJJ_OPEN_LOCK[static_cast<size_t>(track)] : 0;
}

int64_t ActTypeKFJJ::statisticOf(int track) const {
  const Value own = record_.get("exParam").get("getTypeTab");
  if (own.isTable()) return own.get(int64_t{track}).asInt();
  return inTracks(track) ? kStatistic[track] : 0;
}

// The comparison is strict, so a track with unlock day 3 is already open on day 3.
bool ActTypeKFJJ::locked(int track) const { return unlockDay(track) > GameData::instance().getServerStartDay(); }

// Builds fresh copies of a track's rows and gives each its claimed flag from one integer of bits.
// With bits = 5 (binary 101) the first and third rows are claimed and the second is not, so the
// second comes out on top. An unknown track or missing configuration gives an empty list.
std::vector<Value> ActTypeKFJJ::trackRows(int track) const {
  std::vector<Value> out;
  if (!inTracks(track) || !configData.isTable()) return out;
  const int64_t bits = moudleData.isTable() ? moudleData.get(flagBase(actType) + track).asInt() : 0;
  // The track's rows in their table order; flag k is the k-th row of the track.
  for (size_t i = 1; i <= configData.size() && out.size() < 7; ++i) {
    Value r = configData.get(static_cast<int64_t>(i));
    if (!r.isTable() || r.get("condition_value1").asInt() != track) continue;
    // The copy keeps is_have_get out of configData, which is read again on the next call.
    r = core::table::deepCopy(r);
    // out.size() is the number of rows already taken, so it is the bit position of this one: 0 for
    // the track's first row. It has to be read before push_back.
    r.set("is_have_get", Value(int64_t{(bits >> out.size()) & 1}));
    out.push_back(r);
  }
  // Sorting must wait until the flags are set, because a bit belongs to a row's place in the table
  // and not to its place on screen.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    const int64_t ca = a.get("is_have_get").asInt(), cb = b.get("is_have_get").asInt();
    if (ca != cb) return ca < cb;
    return a.get("module_type_id").asInt() < b.get("module_type_id").asInt();
  });
  return out;
}

// The track comes from the row itself, so the answer does not depend on the selected tab. Meeting
// the goal exactly is enough. The claimed flag is not looked at here; trackRed and drawRows test
// it beside this call.
bool ActTypeKFJJ::claimable(const Value& row) const {
  const int track = static_cast<int>(row.get("condition_value1").asInt());
  return ActManagerController::getMyData(statisticOf(track)) >= goal(row);
}

// A locked track shows no dot, even when the player's value already meets one of its goals.
bool ActTypeKFJJ::trackRed(int track) const {
  if (locked(track)) return false;
  for (const Value& r : trackRows(track))
    if (r.get("is_have_get").asInt() == 0 && claimable(r)) return true;
  return false;
}

void ActTypeKFJJ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // The record has to be stored before drawing, since trackName, unlockDay and statisticOf read
  // their overrides from it.
  record_ = record;
  drawTabs();
  drawRows();
}

// Refreshes names, highlight and dots for the current record. The dots are worked out here and not
// in selectTrack, which swaps pictures alone.
void ActTypeKFJJ::drawTabs() {
  for (int t = 1; t <= kTracks; ++t) {
    qv::Widget* tab = widget("type_" + std::to_string(t));
    if (!tab) continue;
    setText(tab->getChild("name"), trackName(t));
    tab->setPicture(t == track_ ? "a_select_2.png" : "a_select_1.png");
    if (qv::Widget* dot = tab->getChild("red_dot")) dot->setVisible(trackRed(t));
  }
}

void ActTypeKFJJ::selectTrack(int track) {
  if (!inTracks(track)) return;
  // A locked track leaves the current selection and its rows as they were and shows a tip instead.
  if (locked(track)) {
    std::string tip = "%s开服第%s天开启";
    // The two marks are filled in order: name first, then day. Track 2 under its built-in name
    // with day 3 reads 坐骑竞技开服第3天开启.
    tip.replace(tip.find("%s"), 2, trackName(track));
    tip.replace(tip.find("%s"), 2, std::to_string(unlockDay(track)));
    TipController::instance().showTip(tip);
    return;
  }
  // The old tab is reset before the new one is set, so pressing the selected tab again still ends
  // with the highlighted picture.
  if (qv::Widget* old = widget("type_" + std::to_string(track_))) old->setPicture("a_select_1.png");
  if (qv::Widget* now = widget("type_" + std::to_string(track))) now->setPicture("a_select_2.png");
  track_ = track;
  drawRows();
}

void ActTypeKFJJ::drawRows() {
  // shown_ is refreshed even if the list widget is absent, and claim searches exactly these rows.
  shown_ = trackRows(track_);
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (size_t i = 0; i < shown_.size(); ++i) {
    const Value& r = shown_[i];
    qv::Widget* item = templ->clone("row_" + std::to_string(i + 1));
    item->setVisible(true);
    // The button has three states: claimed, claimable, and goal not met. The last two share a
    // caption and differ in being enabled and flashing.
    const bool done = r.get("is_have_get").asInt() == 1, can = !done && claimable(r);
    if (qv::Widget* btn = item->getChild("btn_lq")) {
      core::Badges::removeFlashEffect(btn);
      btn->setEnabled(can);
      btn->setGrey(!can);
      setText(btn->getChild("lab"), done ? "已领取" : "领取奖励");
      if (can) core::Badges::addFlashEffect(btn);
      // The handler holds the row's id rather than its position, because sorting moves rows once
      // they are claimed.
      const int64_t id = r.get("module_type_id").asInt();
      btn->setIntParam("module_index", id);
      onClick<ActTypeKFJJ>(*this, btn, [id](ActTypeKFJJ& v) { v.claim(id); });
    }
    const Value items = r.get("prize_item"), nums = r.get("prize_num");
    for (int k = 1; k <= kTiles; ++k) {
      qv::Widget* tile = item->getChild("item_base1_" + std::to_string(k));
      // A missing or zero item type hides the tile, which the template may show by default.
      // Without a prize_num table the count is 1.
      const int64_t type = items.isTable() ? items.get(int64_t{k}).asInt() : 0;
      if (!tile) continue;
      tile->setVisible(type > 0);
      if (type > 0) set_item_view(tile, type, static_cast<double>(nums.isTable() ? nums.get(int64_t{k}).asInt() : 1));
    }
    // Uses the same value and goal as claimable, so colour and button agree: 120 against a goal of
    // 100 reads (120/100) in green.
    const int64_t have = ActManagerController::getMyData(statisticOf(static_cast<int>(r.get("condition_value1").asInt())));
    const std::string colour = have >= goal(r) ? "#00ff00" : "#ff0000";
    // The label takes markup, so the configured text is escaped before it is placed between the
    // font tags.
    setText(item->getChild("lab_des"), "<font align=center>" + core::AwardFormats::escapeMarkup(r.get("condition_show").asString()) +
                                           "<br/><font color='" + colour + "'>(" + std::to_string(have) + "/" +
                                           std::to_string(goal(r)) + ")</font></font>");
    list->pushBackCustomItem(item);
  }
  list->jumpToTop();
}

// Turns a row id back into the track and condition_value2 that the message carries. An id that is
// no longer in shown_ sends nothing.
void ActTypeKFJJ::claim(int64_t rowId) {
  const auto it = std::find_if(shown_.begin(), shown_.end(), [rowId](const Value& r) { return r.get("module_type_id").asInt() == rowId; });
  if (it == shown_.end()) return;
  // The activity type picks the message; a type that is neither of these two leaves it null and
  // the claim is dropped.
  const char* message = actType == ActManagerConsts::OPENSERVER_ACT_TYPE    ? "take_server_start_compition_prize"
                        : actType == ActManagerConsts::SECOND_WEEK_ACT_TYPE ? "take_nextweek_compition_prize"
                                                                            : nullptr;
  if (!message) return;
  core::Network::instance().sendMsg(message, {Value(it->get("condition_value1").asInt()), Value(it->get("condition_value2").asInt())});
}

// --- the competition ranking ---

void ActTypeJJPM::ctor(const ViewOptions&) {
  viewType = 3;
}

void ActTypeJJPM::active(const ViewArgs& args) {
  BaseActView2::active(args);
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

// Ranking data arrives after the page is drawn. The goal rows do not use it, so the head alone is
// redrawn, and a rank type of 0 or another ranking's event is ignored.
void ActTypeJJPM::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    if (rankType_ != 0 && e.get("rank_type").asInt() == rankType_) drawHead();
  });
}

// des1 comes from the record's showConfigData and may be a number or text. Text is read up to its
// first non-digit, so 5000战力 gives 5000; empty text, text without a leading number, or a negative
// one gives 0.
int64_t ActTypeJJPM::entryThreshold() const {
  const Value des1 = show_.get("des1");
  if (des1.isNumber()) return des1.asInt();
  const std::string text = des1.asString();
  char* end = nullptr;
  const long long v = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
  return v > 0 ? v : 0;
}

std::string ActTypeJJPM::conditionText() const {
  const int64_t t = entryThreshold();
  // Level thresholds count in thousands and the division drops the rest, so both 12000 and 12500
  // read 12转.
  if (rankType_ == RankConst::RANK_TYPE::RANK_TYPE_LEVEL) return "入榜条件:" + std::to_string(t / 1000) + "转";
  return "入榜条件:" + std::to_string(t) + "战力";
}

int64_t ActTypeJJPM::myValue(int64_t type) {
  if (type == RankConst::RANK_TYPE::RANK_TYPE_LEVEL) return ActManagerController::getMyData(38);
  if (type == RankConst::RANK_TYPE::RANK_TYPE_COMBAT_POWER) return ActManagerController::getMyData(46);
  return 0;
}

// For a level goal of 1000 or more, both displayed numbers are in the 转 unit while the colour is
// decided by the full value: n = 12000 shows a need of 12 but turns green when myValue reaches
// 12000. A smaller level goal compares the plain level, and other rankings compare myValue
// directly.
std::string ActTypeJJPM::progressText(int64_t type, int64_t n) {
  MainPlayData& p = MainPlayData::instance();
  int64_t have = 0, need = n;
  bool reached = false;
  if (type == RankConst::RANK_TYPE::RANK_TYPE_LEVEL && n >= 1000) {
    have = p.getmetemLevel();
    need = n / 1000;
    reached = myValue(type) >= n;
  } else if (type == RankConst::RANK_TYPE::RANK_TYPE_LEVEL) {
    have = p.getLevel();
    reached = have >= n;
  } else {
    have = myValue(type);
    reached = have >= n;
  }
  return std::string("<font color='") + (reached ? "#00ff00" : "#ff0000") + "'>(" + std::to_string(have) + "/" +
         std::to_string(need) + ")</font>";
}

void ActTypeJJPM::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // The fallbacks to an empty array and an empty table let the drawing code read both without
  // testing them again.
  if (!configData.isTable()) configData = Value::array();
  show_ = record.get("showConfigData").isTable() ? record.get("showConfigData") : Value::table();
  rankType_ = record.get("rankType").asInt(0);
  if (rankType_ != 0)
    if (RankController* ranks = RankController::instance())
      for (int64_t page = 1; page <= kPages; ++page) ranks->query_rank_info(rankType_, page, kPerPage);
  drawRows();
  drawHead();
  if (qv::Widget* des = widget("desImg"))
    des->setPicture(rankType_ == RankConst::RANK_TYPE::RANK_TYPE_LEVEL ? "ui/jpg/a_jjpm_name_1.png" : "ui/jpg/a_jjpm_name_2.png");
  // This is done here and not in active because the rank type is known once the record has
  // arrived.
  if (OpenServerActController* f = OpenServerActController::instance())
    f->setTheItemIsClicked(rankType_ == RankConst::RANK_TYPE::RANK_TYPE_LEVEL ? 9 : 10);
}

void ActTypeJJPM::drawHead() {
  const int64_t t = entryThreshold();
  const RankController* ranks = RankController::instance();
  const RankList* list = ranks && rankType_ != 0 ? ranks->getRankData(rankType_) : nullptr;
  std::optional<RankRow> first;
  std::optional<RankRow> mine;
  const int64_t me = MainPlayData::instance().getPlayerId();
  // The list is null without a controller or a ranking, and single places in it can be empty. One
  // pass finds both the leader and the player, who may be the same row.
  if (list)
    for (const auto& r : *list) {
      if (!r) continue;
      if (r->order == 1) first = r;
      if (r->id == me) mine = r;
    }
  setText(widget("lab_condition"), conditionText());
  if (qv::Widget* head = widget("rank_1")) {
    // A leader below the entry threshold is not named; the placeholder stands there instead.
    setText(head->getChild("name"), first && first->value >= t ? first->name : "虚位以待");
    const Value items = show_.get("prize_item1"), nums = show_.get("prize_num1");
    const int64_t prize = items.isTable() ? items.get(int64_t{1}).asInt() : 0;
    if (qv::Widget* tile = head->getChild("itemBG")) {
      tile->setVisible(prize > 0);
      if (prize > 0)
        set_item_view(tile, BagController::getMainPlayerEquip(prize), static_cast<double>(nums.isTable() ? nums.get(int64_t{1}).asInt() : 1), true);
    }
  }
  // The player's place needs a positive order and a value at the threshold. Otherwise the text
  // says the player is not ranked and repeats the condition.
  setText(widget("myRank"), mine && mine->order > 0 && mine->value >= t ? std::to_string(mine->order) : "未入榜(" + conditionText() + ")");
}

void ActTypeJJPM::drawRows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("rankList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  // One reading serves all rows, since every goal on this page is measured against the same
  // ranking value.
  const int64_t v = myValue(rankType_);
  for (int64_t i = 1; i <= static_cast<int64_t>(configData.size()); ++i) {
    const Value r = configData.get(i);
    qv::Widget* item = templ->clone("row_" + std::to_string(i));
    item->setVisible(true);
    const int64_t n = goal(r);
    setText(item->getChild("label_des"),
            core::AwardFormats::escapeMarkup(r.get("condition_show").asString()) + progressText(rankType_, n));
    const Value items = r.get("prize_item"), nums = r.get("prize_num");
    for (int k = 1; k <= kTiles; ++k) {
      qv::Widget* tile = item->getChild("item_base_" + std::to_string(k));
      const int64_t type = items.isTable() ? items.get(int64_t{k}).asInt() : 0;
      if (!tile) continue;
      tile->setVisible(type > 0);
      if (type > 0) set_item_view(tile, type, static_cast<double>(nums.isTable() ? nums.get(int64_t{k}).asInt() : 1));
    }
    if (qv::Widget* btn = item->getChild("btn_lq")) {
      core::Badges::removeFlashEffect(btn);
      // The claimed flag is read straight from the configured row here; the track page has to
      // compute it from bits.
      const bool done = r.get("is_have_get").asInt() == 1, can = !done && v >= n;
      btn->setEnabled(can);
      btn->setGrey(!can);
      setText(btn->getChild("lab"), done ? "已领取" : "领取奖励");
      if (can) core::Badges::addFlashEffect(btn);
      // The inherited req_get_award is handed the click event and no row id, so the id is put on
      // the button as module_index.
      btn->setIntParam("module_index", r.get("module_type_id").asInt());
      bindEvent(btn, "Clicked", [](BaseView& view, const qv::EventArgs& a) { static_cast<ActTypeJJPM&>(view).req_get_award(a); });
    }
    list->pushBackCustomItem(item);
  }
  list->jumpToTop();
}

}  // namespace game
