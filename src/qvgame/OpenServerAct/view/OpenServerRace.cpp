/*
 * Runs a race window with one gifts page and nine race pages, where players buy packs or claim
 * rewards for reached goals. selectPage turns a tab into a page, refreshes the open state and has
 * update_view_info rebuild rows_ and the visible list. Buttons keep their row id or pack number,
 * and req_get_award checks it against rows_ before asking the server. Record and count changes
 * redraw the page, while a timer refreshes the times. Tabs and pages are numbered differently, and
 * nearly all logic here works on page_.
 */
#include "qvgame/OpenServerAct/view/OpenServerRace.h"

#include <algorithm>
#include <cstdio>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/utils/Arith.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/OpenServerAct/model/RaceRules.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.OpenServerRace", OpenServerRace);
CLIENT_REGISTER_UI("OpenServerRace", {.filename = "qvgame.OpenServerAct.view.OpenServerRace",
                                      .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
namespace C = OpenServerActConst;
namespace R = RaceRules;

// Indexed by page, not by tab, with entry 0 unused; the gifts page comes last here although its
// tab is shown first.
constexpr const char* kTitles[R::kPages + 1] = {"",         "等级竞技", "战力竞技", "神翼竞技", "血玉竞技", "法宝竞技",
                                                "玉佩竞技", "护盾竞技", "官职竞技", "龙珠竞技", "今日礼包"};
// Race page n carries badge 850 + n, so page 3 has 853. The 0 at the end leaves the gifts page
// without a badge.
constexpr int kBadges[R::kPages + 1] = {0, 851, 852, 853, 854, 855, 856, 857, 858, 859, 0};

void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
void showWidget(BaseView& v, const char* name, bool visible) {
  if (qv::Widget* w = v.widget(name)) w->setVisible(visible);
}
// Fills just the first %s and returns the text unchanged if there is none. Nested calls therefore
// fill from left to right, and text put in last is not searched again.
std::string fmt(std::string f, const std::string& a) {
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, a);
  return f;
}
std::string fmt(const std::string& f, const std::string& a, const std::string& b) { return fmt(fmt(f, a), b); }
// The format must hold exactly one %lld to match the cast. Results longer than 95 characters are
// cut to fit the buffer.
std::string numbered(const char* f, int64_t n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, static_cast<long long>(n));
  return buf;
}
bool inPages(int page) { return page >= 1 && page <= R::kPages; }

// The race's stage record: per page the prize module and the record key of its claimed flags.
Value stage() { return ActManagerController::stageRecord(C::OPENSERVER_ACT_RANCE).first; }
// Looks up one page's entry in a per-page field of the stage record, with 0 when the field is not
// a table. Callers treat a module type of 0 as a page without configuration.
int64_t stageField(const char* field, int page) {
  const Value v = stage().get(field);
  return v.isTable() ? v.get(int64_t{page}).asInt() : 0;
}
// Gives an empty array rather than nil when the page has no module type or no configuration, so
// callers can loop by size without a check.
Value prizeRows(int page) {
  const int64_t type = stageField("module_type", page);
  const Value rows = type > 0 ? ConfigManager::getActConfig(type) : Value();
  return rows.isTable() ? rows : Value::array();
}
Value raceRecord() {
  Value v = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_START_COMPETITION);
  return v.isTable() ? v : Value::table();
}
int64_t claimedBitsOf(int page) { return raceRecord().get(stageField("module_id", page)).asInt(); }
// The table of count types is indexed by race page, so the gifts page and bad numbers must stop
// here; they get an empty table.
Value countsOf(int page) {
  if (page < 1 || page > 9) return Value::table();
  return SystemData::instance().getSystemData(C::RELEASE_TYPE_TAB[static_cast<size_t>(page)]);
}
// A missing controller, an unset type and a stove the player does not have all count as level 0.
int64_t stoveLevel(int64_t type) {
  ShenluController* s = ShenluController::instance();
  const StoveRecord* r = s && type > 0 ? s->getShenLuData(type) : nullptr;
  return r ? r->level : 0;
}
// Without the activity manager a page counts as closed, which also keeps its badge off.
bool pageOpen(int page) {
  ActManagerController* mgr = ActManagerController::instance();
  return mgr && mgr->getActOpenTime(C::OPENSERVER_ACT_RANCE, page).first;
}
}  // namespace

// A page's badge: it is open and a row the player reaches is unclaimed with packs left.
#define RACE_BADGE(n)                                                                                      \
  CLIENT_RED_DOT_CHECK("check_kfjs_" #n, [] {                                                             \
    if (!pageOpen(n)) return false;                                                                        \
    const Value rows = prizeRows(n), counts = countsOf(n);                                                 \
    const int64_t bits = claimedBitsOf(n);                                                                 \
    for (size_t i = 1; i <= rows.size(); ++i) {                                                            \
      const Value r = rows.get(static_cast<int64_t>(i));                                                   \
      if (!R::claimed(r, bits) && R::remaining(r, counts) > 0 && OpenServerRace::judge_is_can_get(r, n)) \
        return true;                                                                                       \
    }                                                                                                      \
    return false;                                                                                          \
  })
// Each page needs its own literal number: it is pasted into the check's name, giving check_kfjs_1
// to check_kfjs_9, and used inside a lambda that captures nothing. The gifts page has no check.
RACE_BADGE(1);
RACE_BADGE(2);
RACE_BADGE(3);
RACE_BADGE(4);
RACE_BADGE(5);
RACE_BADGE(6);
RACE_BADGE(7);
RACE_BADGE(8);
RACE_BADGE(9);

void OpenServerRace::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/OpenServerRace.ui");
  v.set("TITLE_NAME", " ");
  // The list shows today's gifts first, then pages 1 to 9.
  PageConfig rows;
  for (int tab = 1; tab <= R::kPages; ++tab) {
    // The titles and badges are stored by page, so the tab number has to be converted before
    // either is read.
    const int page = R::getRealIndex(tab);
    PageRow r;
    r.tilte = kTitles[page];
    r.red_dot = kBadges[page];
    rows.push_back(r);
  }
  v.setTyped("PAGECONFIG", rows);
}

void OpenServerRace::ctor(const ViewOptions&) {
  actType = C::OPENSERVER_ACT_RANCE;
  actBtnType = 2;
  // The default is a page number, while the inherited _page_index counts tabs, hence the
  // conversion on the next line.
  page_ = iniDefPageIndex();
  _page_index = R::tabOfPage(page_);
  setViewType(3);
  setBasePic(std::vector<std::string>{"ui/jpg/dlyl_bg.png", "act_kuang.png"});
  if (qv::Widget* link = widget("rankgotoLink"))
    bindEvent(link, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<OpenServerRace&>(v).onLabelClicked(); });
  // Asks for the ranking early; the names are filled in by the SystemInfoChange handler when it
  // arrives.
  GlobalController::instance().querySystemInfo(ST::SYSTEMDATA_TYPE_START_COMPETITION_RANK);
  // The page's remaining time and the ranking's countdown to midnight, once a second.
  setTimer(1.0, [](BaseView& v, double) {
    if (!v.isnil()) static_cast<OpenServerRace&>(v).cutDownTime();
  });
}

void OpenServerRace::active(const ViewArgs& args) {
  BaseActView::active(args);
  if (OpenServerActController* c = OpenServerActController::instance())
    c->setView("OpenServerRace", std::static_pointer_cast<BaseView>(shared_from_this()));
  // Marks the window as not yet drawn, so the next selectPage does its full work even for the page
  // shown last time, and data events are ignored until then.
  drawn_ = false;
  initView();
  if (qv::Widget* top = widget("randTop")) top->setPicture("ui/jpg/act_kfjj_randBg.png");
}

void OpenServerRace::deactive() {
  if (OpenServerActController* c = OpenServerActController::instance()) c->clearView("OpenServerRace");
  BaseActView::deactive();
}

void OpenServerRace::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // The race record holds the claimed flags and the gift purchases, so a change rebuilds the
    // rows and not just the buttons. Before the first selectPage there is nothing to redraw.
    if (e.get("type").asInt() == MT::MODULE_TYPE_START_COMPETITION && drawn_) update_view_info();
  });
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) {
    if (!drawn_) return;
    const int64_t t = e.get("type").asInt();
    if (t == ST::SYSTEMDATA_TYPE_START_COMPETITION_RANK) updateRankName();
    // The server's counts of the page's packs redraw its remaining figures.
    else if (page_ >= 1 && page_ <= 9 && t == C::RELEASE_TYPE_TAB[static_cast<size_t>(page_)]) update_view_info();
  });
}

// Switches to the page behind a tab and returns false for a tab outside the list. Choosing the
// page already drawn returns true without rebuilding, so the list keeps its scroll position.
bool OpenServerRace::selectPage(int tab) {
  const int page = R::getRealIndex(tab);
  if (tab < 1 || tab > R::kPages || !inPages(page)) return false;
  if (drawn_ && page == page_) return true;
  // 0 stands for no earlier page. The first draw then paints all tabs plain, while later switches
  // repaint just the tab that was left and the one chosen.
  const int previous = drawn_ ? page_ : 0;
  page_ = page;
  drawn_ = true;
  // The tabs' pictures: the page left goes back to its plain picture, the page chosen is lit.
  auto paint = [this](int p, bool on) {
    auto it = _m_node.find(R::tabOfPage(p));
    if (it == _m_node.end()) return;
    it->second->setPicture(on ? "fenlan1.png" : "fenlan2.png");
    if (qv::Widget* img = it->second->getChild("img_title")) {
      img->setVisible(true);
      img->setPicture(numbered(on ? "act_s_2_%lld.png" : "act_n_2_%lld.png", p));
    }
    if (qv::Widget* lab = it->second->getChild("lab_title")) lab->setVisible(false);
  };
  if (previous) paint(previous, false);
  else
    for (int p = 1; p <= R::kPages; ++p) paint(p, false);
  paint(page, true);
  set_activity_info(1, myValueText(page));
  set_activity_info(2, R::linkText(page));
  // The tab is marked and the countdown runs once; the window draws its pages itself and claims
  // with the race's own module ids, so the engine's current tab and module stay those of the
  // event window that set them.
  for (auto& [i, node] : _m_node)
    if (qv::Widget* sel = node->getChild("img_sel")) sel->setVisible(i == tab);
  _page_index = tab;
  // Must run before update_view_info: it sets is_open for the new page, and drawRaceItem disables
  // the buttons by that flag. In the other order the rows would be drawn with the previous page's
  // state.
  cutDownTime();
  // The server's count of the page's packs, for the remaining figures.
  if (page <= 9) GlobalController::instance().querySystemInfo(C::RELEASE_TYPE_TAB[static_cast<size_t>(page)]);
  set_view_visible();
  update_view_info();
  return true;
}

void OpenServerRace::set_view_visible() {
  // Three lists share the window: the gifts use stage_list_2, pages 1 and 2 use stage_list_1, and
  // ranked pages use stage_list_3 with the ranking's name picture. update_view_info must fill the
  // same list that is shown here.
  const bool gifts = page_ == R::kGiftPage, ranked = R::ranked(page_);
  showWidget(*this, "stage_list_2", gifts);
  showWidget(*this, "img_list_bg2", gifts);
  showWidget(*this, "img_des_bg", !gifts);
  showWidget(*this, "stage_list_1", page_ == 1 || page_ == 2);
  showWidget(*this, "img_list_bg1", page_ == 1 || page_ == 2);
  showWidget(*this, "stage_list_3", ranked);
  showWidget(*this, "img_list_bg3", ranked);
  if (gifts) {
    setViewType(3);
    setBasePic(std::vector<std::string>{"ui/jpg/bg_jrlb_top.png", "act_kuang.png", "ui/jpg/bg_czxb.png"});
  } else {
    setViewType(1);
    setBasePic("ui/jpg/qmbs_bg.png");
  }
  if (ranked)
    if (qv::Widget* name = widget("randNameImg")) name->setPicture(numbered("act_rank_name%lld.png", page_));
}

// Rebuilds a list from its item template. Items are numbered from 1, so callers read rows_[i - 1].
// The draw function runs before this call returns, and a widget that is no list view or has no
// template is left untouched.
void OpenServerRace::fillList(const char* list, const char* tmpl, size_t n, const std::function<void(qv::Widget*, size_t)>& draw) {
  auto* lv = dynamic_cast<qv::ListView*>(widget(list));
  qv::Widget* t = lv ? lv->getItemTemplate() : nullptr;
  if (!t) return;
  lv->removeAllItems();
  for (size_t i = 1; i <= n; ++i) {
    qv::Widget* item = t->clone(std::string(tmpl) + "_" + std::to_string(i));
    item->setVisible(true);
    draw(item, i);
    lv->pushBackCustomItem(item);
  }
  // Every rebuild starts at the top again, including one caused by a count or record change.
  lv->jumpToTop();
}

// Rebuilds everything that depends on the current page's rows, starting from the configuration and
// the player's record. rows_, claimedBits_ and counts_ are refreshed before any item is drawn,
// because the draw methods and req_get_award read them.
void OpenServerRace::update_view_info() {
  if (!inPages(page_)) return;
  if (qv::Widget* head = widget("lab_1")) head->setPicture(numbered("act_race_%lld.png", page_));
  const Value rows = prizeRows(page_);
  record_ = raceRecord();
  rows_.clear();
  if (page_ == R::kGiftPage) {
    // Entries 101 and 102 hold how many packs of the two groups were bought; together with the
    // server day they decide which two rows are on offer.
    const auto [r1, r2] = R::giftRows(GameData::instance().getServerStartDay(), record_.get(int64_t{101}).asInt(),
                                      record_.get(int64_t{102}).asInt());
    // A day without its rows shows no gift items.
    for (int64_t id : {r1, r2})
      if (rows.get(id).isTable()) rows_.push_back(rows.get(id));
  } else {
    // Flags and counts are stored as members so that sorting and drawing work from the same
    // snapshot. The gifts page does not use them.
    claimedBits_ = record_.get(stageField("module_id", page_)).asInt();
    counts_ = countsOf(page_);
    rows_ = R::sortedRows(rows, claimedBits_);
  }
  // The rules text comes from the first row in display order. With no rows an empty table stands
  // in, which leaves the texts blank.
  const Value first = rows_.empty() ? Value::table() : rows_.front();
  const std::string des = first.get("des").asString(), des1 = first.get("des1").asString();
  // Configured text is escaped because these labels read markup; a stray angle bracket would
  // otherwise be taken as a tag.
  setText(act_des, core::AwardFormats::escapeMarkup(des));
  setText(widget("rankDest1"), "<font color='#b19f84'>活动规则：</font>" + core::AwardFormats::escapeMarkup(des));
  setText(widget("rankDest2"), "<font color='#b19f84'>活动规则：</font>" + core::AwardFormats::escapeMarkup(des1));
  if (page_ == R::kGiftPage) {
    fillList("stage_list_2", "gift", rows_.size(),
             [this](qv::Widget* item, size_t k) { drawGiftItem(item, static_cast<int>(k), rows_[k - 1]); });
    return;
  }
  const char* list = R::ranked(page_) ? "stage_list_3" : "stage_list_1";
  fillList(list, "race", rows_.size(), [this](qv::Widget* item, size_t i) { drawRaceItem(item, rows_[i - 1]); });
  if (R::ranked(page_)) updateRankInfo();
}

// Shows one reward and its count, or hides the tile when there is no item. The click reads the
// item from the tile itself, so the handler needs no captured data.
void OpenServerRace::drawTile(qv::Widget* tile, int64_t itemType, int64_t count) {
  if (!tile) return;
  tile->setVisible(itemType > 0);
  if (itemType <= 0) return;
  tile->setIntParam("item_type", itemType);
  tile->setTouchEnabled(true);
  if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, itemType);
  setText(tile->getChild("count"), std::to_string(count));
  bindEvent(tile, "Clicked", [](BaseView&, const qv::EventArgs& a) {
    if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
    TipController::ItemTip tip;
    tip.item_type = a.sender->getIntParam("item_type");
    TipController::instance().showItemCommTips(tip);
  });
}

// Draws a race row from the snapshot taken by update_view_info. A reached row stays green after it
// is claimed, so the colour shows the goal and the label shows the claim.
void OpenServerRace::drawRaceItem(qv::Widget* item, const Value& row) {
  const int page = page_;
  const int64_t id = row.get("module_type_id").asInt();
  const bool done = R::claimed(row, claimedBits_);
  // Packs left are not part of this test. A reached row that has run out keeps its enabled button,
  // and the press is answered with a tip in req_get_award.
  const bool can = !done && judge_is_can_get(row, page);
  const char* colour = done || can ? "#00ff00" : "#ff0000";
  qv::Widget* btn = item->getChild("btn_lq");
  std::string label = done ? "已领取" : "领取奖励";
  bool enabled = can;
  // Nothing is claimed on a page outside its days.
  if (!is_open) {
    label = "暂不可领";
    enabled = false;
  }
  if (btn) {
    btn->setEnabled(enabled);
    btn->setGrey(!enabled);
    btn->setIntParam("module_index", id);
    // Race rewards cost nothing; a price of 0 makes req_get_award skip the gold check.
    btn->setIntParam("price", 0);
    setText(btn->getChild("btn_lab"), label);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender) static_cast<OpenServerRace&>(v).req_get_award(a.sender->getIntParam("module_index"), a.sender->getIntParam("price"));
    });
  }
  // The colour is filled in first and the row's text second, so a %s inside that text stays as it
  // is.
  setText(item->getChild("lab_des"), fmt(fmt("<font color='%s' align='center'>%s</font>", colour),
                                         core::AwardFormats::escapeMarkup(row.get("condition_show").asString())));
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  for (int k = 1; k <= 4; ++k)
    drawTile(item->getChild("item_base1_" + std::to_string(k)), items.isTable() ? items.get(int64_t{k}).asInt() : 0,
             nums.isTable() ? nums.get(int64_t{k}).asInt() : 0);
  // The total comes from the configuration and the rest from the server's counts, so with 3 of 50
  // packs left the label ends in 3/50. Green turns red at 0.
  const int64_t total = row.get("condition_value1").asInt(), left = R::remaining(row, counts_);
  setText(item->getChild("lab_release"),
          fmt(std::string("<font color='") + (left > 0 ? "#00ff00" : "#ff0000") + "' align='center'>(奖励剩余%s/%s)</font>",
              std::to_string(left), std::to_string(total)));
}

// Draws the pack at position k, counted from 1. The position matters beyond layout, as it selects
// the purchase count and is sent as the index of the purchase.
void OpenServerRace::drawGiftItem(qv::Widget* item, int k, const Value& row) {
  const int64_t type = row.get("prize_item").get(int64_t{1}).asInt();
  if (qv::Widget* icon = item->getChild("icon")) {
    icon->setVisible(type > 0);
    if (type > 0) core::AwardFormats::setItemIcon(icon, type);
  }
  setText(item->getChild("count"), std::to_string(row.get("prize_num").get(int64_t{1}).asInt()));
  setText(item->getChild("lab_title"), type > 0 ? ConfigManager::getItemName(Value(type)) : "");
  if (qv::Widget* base = item->getChild("item_base")) {
    base->setIntParam("item_type", type);
    bindEvent(base, "Clicked", [](BaseView&, const qv::EventArgs& a) {
      if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
      TipController::ItemTip tip;
      tip.item_type = a.sender->getIntParam("item_type");
      TipController::instance().showItemCommTips(tip);
    });
  }
  // The count for pack k sits at entry 100 + k. Reaching the group's limit turns the button grey
  // and ends its flashing.
  const bool soldOut = record_.get(int64_t{100 + k}).asInt() >= R::kPacksPerGroup;
  const int64_t price = row.get("condition_value").get(int64_t{1}).asInt();
  if (qv::Widget* btn = item->getChild("btn_lq")) {
    btn->setEnabled(!soldOut);
    btn->setGrey(soldOut);
    setText(btn->getChild("btn_lab"), soldOut ? "已购买" : "购买");
    if (soldOut) core::UIUtil::removeFlashEffect(btn);
    else core::UIUtil::addFlashEffect(btn);
    // Stores the position, not the row id used on race pages; req_get_award looks the row up
    // accordingly.
    btn->setIntParam("module_index", k);
    btn->setIntParam("price", price);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender) static_cast<OpenServerRace&>(v).req_get_award(a.sender->getIntParam("module_index"), a.sender->getIntParam("price"));
    });
  }
  setText(item->getChild("lab_yj"), core::AwardFormats::escapeMarkup(row.get("condition_show").asString()));
  setText(item->getChild("lab_xj"), std::to_string(price));
}

void OpenServerRace::updateRankName() {
  // Ranks are counted from 1 for the first ranked page, so page 3 asks for rank list 1 and page 9
  // for list 7.
  if (OpenServerActController* c = OpenServerActController::instance(); c && R::ranked(page_))
    setText(widget("playName"), c->getRankName(page_ - 2));
}

// Fills the ranking panel from the first row in display order: up to three prizes, the entry level
// and the player's own level. It relies on rows_ being fresh, so update_view_info calls it last.
void OpenServerRace::updateRankInfo() {
  updateRankName();
  const Value first = rows_.empty() ? Value::table() : rows_.front();
  const Value items = first.get("prize_item1"), nums = first.get("prize_num1");
  for (int k = 1; k <= 3; ++k)
    drawTile(widget("rankItem" + std::to_string(k)), items.isTable() ? items.get(int64_t{k}).asInt() : 0,
             nums.isTable() ? nums.get(int64_t{k}).asInt() : 0);
  const int64_t need = first.get("condition_value2").asInt();
  // Uses rankLevel and not myValue, because on the wing page the two differ: rows are judged by
  // tier, the ranking by the whole level.
  const int64_t level = rankLevel(page_);
  // One star rule for the player's level and the entry level: a whole stage reads star 10.
  const std::string have = levelName(page_, level) + std::to_string(R::starOf(level)) + "星";
  setText(widget("rankHave"), std::string("<font color='") + (level >= need ? "#00ea00" : "#ea0000") + "'>我的等级：" + have + "</font>");
  setText(widget("rankNeed"), "入榜条件：<font color='#00ea00'>" + levelName(page_, need) + std::to_string(R::starOf(need)) + "星</font>");
  setText(widget("rankgotoLink"), R::linkText(page_));
}

// Called by the timer and by selectPage. Without the activity manager the page counts as closed
// and its time is blank. The list is not redrawn here.
void OpenServerRace::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  const auto [open, text] = mgr ? mgr->getActOpenTime(C::OPENSERVER_ACT_RANCE, page_) : std::pair<bool, std::string>{false, ""};
  is_open = open;
  set_activity_time(text);
}

// Ranked pages clear the ordinary time label and show two times of their own: the page's remaining
// time and the countdown of its ranking day. The other pages have the single label.
void OpenServerRace::set_activity_time(const std::string& text) {
  if (!R::ranked(page_)) {
    setText(act_time, text);
    return;
  }
  setText(act_time, "");
  const std::string label = "<font color='#b19f84'>剩余时间：</font>";
  setText(widget("rankTime1"), label + text);
  // Page p ranks the players of open-server day p - 2, until that day's midnight.
  const bool today = page_ - 2 == GameData::instance().getServerStartDay();
  setText(widget("rankTime2"), label + (today ? "<font color='#00ff00'>" + core::Time::getRemainTime4() + "</font>"
                                              : std::string("<font color='#ea0000'>已结束</font>")));
}

// The link is taken before close, and a page without one leaves the window open.
void OpenServerRace::onLabelClicked() {
  const std::string link = R::link(page_);
  if (link.empty()) return;
  close();
  TransportUtil::instance().split_event_by_str(link);
}

// Checks a press in order: a valid page, a row still shown, packs left, then enough gold. Each
// failed check ends the call, and the last two tell the player why.
void OpenServerRace::req_get_award(int64_t index, int64_t price) {
  if (!inPages(page_)) return;
  OpenServerActController* family = OpenServerActController::instance();
  if (!family) return;
  const int64_t moduleId = stageField("module_id", page_);
  // The row the button shows: by its id on a race page, the shown pack on the gifts page.
  Value row;
  if (page_ == R::kGiftPage) {
    // rows_ may have been rebuilt with fewer packs since the button was drawn, so the position is
    // checked against its current size.
    if (index >= 1 && index <= static_cast<int64_t>(rows_.size())) row = rows_[static_cast<size_t>(index - 1)];
  } else {
    for (const Value& r : rows_)
      if (r.get("module_type_id").asInt() == index) row = r;
  }
  // A number that matches no current row is dropped silently.
  if (!row.isTable()) return;
  if (!family->check_is_lq_out(moduleId, row, index)) {
    TipController::instance().showTip("礼包已被领完");
    return;
  }
  // With a price of 200 and 150 gold the player gets the recharge tip and nothing is sent. Race
  // rows pass 0 and skip this.
  if (price != 0 && MainPlayData::instance().getGold() < static_cast<double>(price)) {
    TipController::instance().showCZTips();
    return;
  }
  // The index is a row id on race pages and a pack number on the gifts page. The window is redrawn
  // when the race record changes, not here.
  core::Network::instance().sendMsg("executeSpecialEvent",
                                    {Value(C::MOUDLE_TYPE_ID_RACE), Value(moduleId), Value(index), Value("")});
}

// Tells whether the player meets a row's threshold, which may be a number or a table read at entry
// 1. It covers neither the claimed flag nor the packs left, so the badge tests those as well.
bool OpenServerRace::judge_is_can_get(const Value& row, int page) {
  const int64_t t = row.get("condition_value").isTable() ? row.get("condition_value").get(int64_t{1}).asInt()
                                                          : row.get("condition_value").asInt();
  if (page == 1) {
    MainPlayData& p = MainPlayData::instance();
    // Either measure is enough on page 1. Comparing myValue alone would refuse players who qualify
    // by the second one, since it returns just the plain level.
    return p.getLevel() >= t || core::timesHeld(p.getmetemLevel(), 1000) >= t;
  }
  // The gifts page is bought and not earned, so no row of it is ever reached in this sense.
  if (page < 2 || page > 9) return false;
  return myValue(page) >= t;
}

// Gives the figure that row thresholds of pages 2 to 9 are compared with. The wing page takes the
// tier, and the pages that race on a stove take its level by the type listed for the page.
int64_t OpenServerRace::myValue(int page) {
  MainPlayData& p = MainPlayData::instance();
  switch (page) {
    case 1: return p.getLevel();
    case 2: return p.getFight();
    case 3: return std::get<0>(WingController::get_wing_level());
    case 8: return GuanZhiController::get_gz_level();
    case 4:
    case 5:
    case 6:
    case 7:
    case 9: return stoveLevel(C::RACE_SHENLU_TYPE[static_cast<size_t>(page)]);
    default: return 0;
  }
}

std::string OpenServerRace::myValueText(int page) {
  switch (page) {
    case 1:
    case 2: return fmt(R::infoFormat(page), std::to_string(myValue(page)));
    case 3: {
      // The wing text names tier and star, so it needs the whole result instead of the single
      // figure from myValue.
      const auto [tier, star, level] = WingController::get_wing_level();
      (void)level;
      return fmt(R::infoFormat(page), std::to_string(tier), std::to_string(star));
    }
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return R::starText(page, myValue(page));
    default: return "";
  }
}

// Gives the level used for ranking entry, or 0 on pages without a ranking. The wing and official
// pages must be tested first, as the ranked case reads a stove type.
int64_t OpenServerRace::rankLevel(int page) {
  if (page == 3) return WingController::getWingLevel();
  if (page == 8) return GuanZhiController::get_gz_level();
  if (R::ranked(page)) return stoveLevel(C::RACE_SHENLU_TYPE[static_cast<size_t>(page)]);
  return 0;
}

std::string OpenServerRace::levelName(int page, int64_t level) {
  // Level 0 takes the name of level 1, so a player who has not started still gets a valid lookup.
  const int64_t at = std::max<int64_t>(1, level);
  if (page == 3) return ConfigManager::getWingConfig(Value(at)).get("name").asString();
  if (page == 8) return ConfigManager::getGuanZhiName(at).get("name").asString();
  if (!R::ranked(page)) return "";
  // The stove's stage names, in the stove type the page races on.
  const int64_t type = C::RACE_SHENLU_TYPE[static_cast<size_t>(page)];
  // Ten levels make a stage, rounded up: levels 21 to 30 give stage 3, and levels above 100 stay
  // at stage 10.
  const int64_t stageNo = std::min<int64_t>(10, core::divUp(at, 10));
  const Value names = ConfigManager::getConfig("SpiritStoveConfig", Value(type)).get("name");
  // The names are searched by their stage field rather than by position, so their order in the
  // configuration does not matter. An unknown stage gives an empty name.
  for (size_t i = 1; names.isTable() && i <= names.size(); ++i)
    if (names.get(static_cast<int64_t>(i)).get("stage").asInt() == stageNo) return names.get(static_cast<int64_t>(i)).get("name").asString();
  return "";
}

}  // namespace game
