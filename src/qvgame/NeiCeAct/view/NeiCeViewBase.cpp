/*
 * Draws the nine-tab event window and sends its claims. selectPage stores the tab in tab_ and
 * calls update_view_info, which loads record_ and rows_ from the controller, sorts the list tabs
 * and hands over to the drawing function of the tab's layout. Clicks carry only a place on the
 * page, and req_get_award looks that place up in rows_, so rows_ must stay in the order last
 * drawn. A claim changes nothing locally: the page shows a new state only when update_view_info
 * runs again, as it does here for a tab change or a change of the server-wide record behind tab 3,
 * 7 or 8.
 */
#include "qvgame/NeiCeAct/view/NeiCeViewBase.h"

#include <algorithm>

#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.NeiCeAct.view.NeiCeViewBase", NeiCeViewBase);
// The filename repeats the class name registered above. The key "NeiCeViewBase" is also the one
// active and deactive pass to setView and clearView, so a rename has to cover them all.
CLIENT_REGISTER_UI("NeiCeViewBase", {.filename = "qvgame.NeiCeAct.view.NeiCeViewBase", .ctrl = "NeiCeController",
                                     .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
// Can be null, so the callers test the result before they use it.
NeiCeController* family() { return NeiCeController::instance(); }
enum Layout { List, Horizontal, Big };
// One tab's fixed look: title, widget group, column headers and the jump taken by its label or big
// button. An empty link means that there is nowhere to jump.
struct Tab {
  const char* title;
  Layout layout;
  std::vector<const char*> headers;
  const char* link;
};
// Indexed directly by tab number. The blank entry 0 keeps tabs 1 to 9 at their own index and gives
// onLabelClicked a harmless fallback.
const Tab kTabs[] = {
    {"", List, {}, ""},
    {"每日登录", List, {"累计登录天数", "奖励预览", "", "操作"}, ""},
    {"钻石赠送", Big, {}, "@use,3,2100,1"},
    {"沙城争霸", Horizontal, {}, "@use,3,2300,1"},
    {"天天礼包", List, {"消耗钻石", "丰厚奖励", "", "操作"}, ""},
    {"天天寻宝", List, {"寻宝次数", "丰厚奖励", "", "操作"}, "@use,3,1700,1"},
    {"等级大礼", List, {"需要等级", "丰厚奖励", "", "操作"}, "@use,3,2400,1"},
    {"战力竞技", List, {"需要战力", "丰厚奖励", "剩余数量", "操作"}, "@use,3,2400,1"},
    {"宝物竞技", List, {"宝物总等级", "丰厚奖励", "剩余数量", "操作"}, "@use,3,200,1"},
    {"天天BOSS", Big, {}, "@use,3,2300,1"},
};
const char* const kSiegeTitles[] = {"首战沙城", "再战沙城", "三战沙城"};
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// Fills up to four prize tiles named prefix plus 1 to 4. prize_item and prize_num run in parallel,
// both counted from 1.
void drawPrizes(qv::Widget* row, const std::string& prefix, const Value& r) {
  const Value items = r.get("prize_item"), nums = r.get("prize_num");
  for (int k = 1; k <= 4; ++k) {
    qv::Widget* tile = row ? row->getChild(prefix + std::to_string(k)) : nullptr;
    if (!tile) continue;
    const int64_t type = items.isTable() ? items.get(int64_t{k}).asInt() : 0;
    tile->setVisible(type > 0);
    // Written before the early exit for empty tiles: the tip handler reads item_id at the touch,
    // so a tile reused by another tab must not keep its former prize.
    tile->setIntParam("item_id", type);
    if (type <= 0) continue;
    if (qv::Widget* icon = tile->getChild("icon")) {
      core::AwardFormats::setItemIcon(icon, type);
      core::UIUtil::addItemEffect(icon, type);
    }
    setText(tile->getChild("count"), std::to_string(nums.isTable() ? nums.get(int64_t{k}).asInt() : 0));
  }
}
}  // namespace

void NeiCeViewBase::sortRows(std::vector<Value>& rows, const Value& record) {
  // The row at place i (table order) sorts by the record's value at key i;
  // without a record by id alone.
  std::vector<std::pair<int64_t, Value>> keyed;
  // The keys are taken before anything moves, because they belong to a row's original place. With
  // record values 1, 0, 0 for places 1 to 3, the rows come out as 2, 3, 1, so a row whose value is
  // 1 sinks below those at 0.
  for (size_t i = 0; i < rows.size(); ++i)
    keyed.emplace_back(record.isTable() ? record.get(static_cast<int64_t>(i + 1)).asInt(0) : 0, rows[i]);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.get("module_type_id").asInt() < b.second.get("module_type_id").asInt();
  });
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = keyed[i].second;
}

// Says only whether the condition is met; whether the row was already taken is tested separately
// through claimed. Tab 4 is answered before reached is asked, since its packs have no condition to
// meet.
bool NeiCeViewBase::claimable(int tab, const Value& row, double now) {
  NeiCeController* f = family();
  if (!f) return false;
  if (tab == 4) return true;
  if (f->reached(tab, row)) return true;
  if (tab != 1) return false;
  // A login record of an earlier day: today's login is yet to be counted.
  const Value login = f->getModuleData(MT::MODULE_TYPE_LOGIN_DAYS);
  // Key 0 of the login record is its day stamp, while key 1 holds the number of days that the info
  // label shows.
  return login.isTable() && loginOfEarlierDay(login.get(int64_t{0}).asInt(0), now);
}

bool NeiCeViewBase::loginOfEarlierDay(int64_t stamp, double now) {
  if (stamp <= 0) return false;
  const int64_t midnight = GameData::stampOf(stamp);
  // The comparison is strict: exactly 86400 seconds after the stamp's midnight still gives false,
  // and 86401 gives true. A midnight of 0 or less counts as no stamp.
  return midnight > 0 && now - static_cast<double>(midnight) > 86400.0;
}

std::vector<Value> NeiCeViewBase::dayGifts(const Value& rows, int64_t serverDay) {
  const int64_t s = NeiCeController::giftStage(serverDay);
  std::vector<Value> out;
  // Each stage owns four consecutive rows. Server day 10 gives stage 3, hence rows 9 to 12. The
  // size test lets a shorter table yield fewer packs, or none, instead of reading past its end.
  for (int64_t i = (s - 1) * 4 + 1; i <= s * 4 && i <= static_cast<int64_t>(rows.size()); ++i) out.push_back(rows.get(i));
  return out;
}

// Wires the clicks once. The handlers keep a tab number or a row place, never a row, so a later
// redraw or sort needs no new wiring.
void NeiCeViewBase::ctor(const ViewOptions&) {
  onClick<NeiCeViewBase>(*this, widget("closeBtn"), [](NeiCeViewBase& v) { v.close(); });
  onClick<NeiCeViewBase>(*this, widget("lab_info2"), [](NeiCeViewBase& v) { v.onLabelClicked(); });
  for (int t = 1; t <= 9; ++t)
    onClick<NeiCeViewBase>(*this, widget("tab_" + std::to_string(t)), [t](NeiCeViewBase& v) { v.selectPage(t); });
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* row = widget("row_" + std::to_string(i)))
      onClick<NeiCeViewBase>(*this, row->getChild("btn_lq"), [i](NeiCeViewBase& v) { v.req_get_award(i); });
  // A touch of a prize tile shows its prize's tips.
  auto tips = [this](qv::Widget* tile) {
    if (!tile) return;
    tile->setTouchEnabled(true);
    // The handler holds the tile weakly and checks it at the touch, so a tile that is gone by then
    // is skipped.
    engine::Weak<qv::Widget> handle(tile);
    onClick<NeiCeViewBase>(*this, tile, [handle](NeiCeViewBase&) {
      if (qv::Widget* t = handle.get(); t && t->getIntParam("item_id") > 0) TipController::instance().showItemTips(t->getIntParam("item_id"));
    });
  };
  for (int i = 1; i <= kRows; ++i)
    for (int k = 1; k <= 4; ++k)
      if (qv::Widget* row = widget("row_" + std::to_string(i))) tips(row->getChild("item_base1_" + std::to_string(k)));
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 4; ++k)
      if (qv::Widget* item = widget("siege_" + std::to_string(i))) tips(item->getChild("item_base2_" + std::to_string(k)));
  // The big panel's one button serves two tabs: on the diamond gift (2) it claims the first row,
  // on the daily boss (9) it follows the tab's link.
  onClick<NeiCeViewBase>(*this, widget("btn_jump"), [](NeiCeViewBase& v) {
    if (v.currentTab() == 2) v.req_get_award(1);
    else v.onLabelClicked();
  });
  for (int t = 1; t <= 9; ++t) {
    // Badge ids by tab number; 0 binds nothing. Tabs 1, 5, 6, 7 and 8 have badges 101 to 105, so
    // the ids do not follow the tab numbers.
    static const int64_t dots[10] = {0, 101, 0, 0, 0, 102, 103, 104, 105, 0};
    if (dots[t]) core::NodeBindRedDot(dots[t], widget("tab_" + std::to_string(t)));
  }
}

void NeiCeViewBase::active(const ViewArgs& args) {
  BaseView::active(args);
  setText(widget("lblTitle"), "内测盛宴");
  if (NeiCeController* f = family()) f->setView("NeiCeViewBase", std::static_pointer_cast<BaseView>(shared_from_this()));
  for (int t = 1; t <= 9; ++t)
    if (qv::Widget* tab = widget("tab_" + std::to_string(t))) setText(tab->getChild("lab_title"), kTabs[t].title);
  // Reset first, because selectPage returns at once when asked for the tab already held. Without
  // it, a window reopened after being left on tab 1 would not be drawn afresh.
  tab_ = 0;
  selectPage(1);
  // The whole server's figures the tabs show: the races' packs and the siege's clans.
  GlobalController& g = GlobalController::instance();
  // The first tab is drawn without waiting for these answers. When a record arrives, the
  // SystemInfoChange handler redraws the tab that shows it.
  for (int64_t type : {ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL, ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL,
                       ST::SYSTEMDATA_TYPE_BETA_TEST_FIRST_GUILD})
    g.querySystemInfo(type);
}

void NeiCeViewBase::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) {
    const int64_t t = e.get("type").asInt();
    // Only a change that feeds the visible tab causes a redraw. The other tabs lose nothing, since
    // their drawing reads the system record anew when they are selected.
    if ((t == ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL && tab_ == 7) || (t == ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL && tab_ == 8) ||
        (t == ST::SYSTEMDATA_TYPE_BETA_TEST_FIRST_GUILD && tab_ == 3))
      update_view_info(tab_);
  });
}

void NeiCeViewBase::deactive() {
  // Takes the window back from the controller under the same name that active gave, before the
  // base class closes down.
  if (NeiCeController* f = family()) f->clearView("NeiCeViewBase");
  BaseView::deactive();
}

// An unknown tab or the current one is ignored, so clicking the selected tab does not redraw it.
void NeiCeViewBase::selectPage(int tab) {
  if (tab < 1 || tab > 9 || tab == tab_) return;
  // The tab left and the tab taken: their pictures and title colours.
  auto mark = [this](int t, const char* picture, const char* colour) {
    qv::Widget* node = widget("tab_" + std::to_string(t));
    // Right after opening, the tab being left is 0, which may have no widget.
    if (!node) return;
    node->setPicture(picture);
    if (qv::Widget* title = node->getChild("lab_title"))
      if (auto c = qv::ColourValue::fromHex(colour)) title->setTextColour(*c);
  };
  mark(tab_, "button_b_7.png", "#b9b68e");
  mark(tab, "button_b_6.png", "#d6bb5f");
  // Set between the two steps on purpose: mark above needed the old value, and the drawing
  // functions below read tab_ for the new one.
  tab_ = tab;
  const Layout l = kTabs[tab].layout;
  if (qv::Widget* w = widget("stage_list_1")) w->setVisible(l == List);
  if (qv::Widget* w = widget("img_des_bg")) w->setVisible(l == List);
  if (qv::Widget* w = widget("stage_list_2")) w->setVisible(l == Horizontal);
  if (qv::Widget* w = widget("img_type_3")) w->setVisible(l == Big);
  update_view_info(tab);
}

void NeiCeViewBase::update_view_info(int tab) {
  // 0 stands for the tab on show. Another number should equal tab_, because the row and panel
  // drawing go by tab_ and not by this argument.
  if (tab == 0) tab = tab_;
  if (tab < 1 || tab > 9 || !family()) return;
  NeiCeController& f = *family();
  // Emptied first, since only the siege and the diamond gift write it again further down;
  // otherwise their text would stay on the other tabs.
  setText(widget("lab_have_score"), "");
  for (int k = 1; k <= 4; ++k) {
    qv::Widget* h = widget("lab_" + std::to_string(k));
    if (!h) continue;
    const auto& hs = kTabs[tab].headers;
    if (k <= static_cast<int>(hs.size()) && hs[k - 1][0] != 0) h->setText(hs[k - 1]);
    // The third column is the remaining number of packs, which only the two races have. In the
    // other list tabs its header is empty and the label is hidden.
    h->setVisible(k != 3 || (tab == 7 || tab == 8));
  }
  const Value rows = NeiCeController::rowsOfTab(tab);
  record_ = f.getModuleData(NeiCeConst::moduleTypeOfTab(tab));
  rows_.clear();
  if (tab == 4) {
    rows_ = dayGifts(rows, GameData::instance().getServerStartDay());
  } else {
    for (size_t i = 1; i <= rows.size(); ++i) rows_.push_back(rows.get(static_cast<int64_t>(i)));
  }
  // Sorting comes before both the description and the drawing. The description is therefore that
  // of the row now on top, and a click on place i finds the row drawn there.
  if (tab != 3 && kTabs[tab].layout == List) sortRows(rows_, record_);
  setText(widget("act_des"), rows_.empty() ? "" : rows_.front().get("des").toText());
  MainPlayData& p = MainPlayData::instance();
  std::string info1, info2;
  switch (tab) {
    case 1: {
      const Value login = f.getModuleData(MT::MODULE_TYPE_LOGIN_DAYS);
      info2 = "累计登录天数:" + std::to_string(login.isTable() ? login.get(int64_t{1}).asInt() : 0);
      break;
    }
    case 4: info2 = "拥有钻石:" + std::to_string(static_cast<int64_t>(p.getGold())); break;
    case 5:
      // The hunt count sits at key 100 of the tab's own record, apart from the low keys that
      // sortRows reads by place.
      info1 = "已寻宝次数:" + std::to_string(record_.isTable() ? record_.get(int64_t{100}).asInt() : 0);
      info2 = "<font align='right' underline=1>我要寻宝</font>";
      break;
    case 6: info1 = "目前等级:" + std::to_string(p.getLevel()); info2 = "<font align='right' underline=1>我要升级</font>"; break;
    case 7: info1 = "目前战斗力:" + std::to_string(p.getFight()); info2 = "<font align='right' underline=1>我要变强</font>"; break;
    case 8:
      info1 = "宝物总等级:" + std::to_string(NeiCeController::treasureLevel());
      info2 = "<font align='right' underline=1>升级宝物</font>";
      break;
    case 3: info2 = "<font align='right' underline=1>查看活动</font>"; break;
    // The value attribute repeats the link in kTabs. onLabelClicked takes the link from kTabs, so
    // a change of target has to be made in both places.
    case 2: info2 = "<font align='right' underline=1 value='@use,3,2100,1'>前往获得活跃度</font>"; break;
    default: break;
  }
  // Both labels are written even when empty, which removes the text of the tab shown before.
  setText(widget("lab_info1"), info1);
  setText(widget("lab_info2"), info2);
  if (kTabs[tab].layout == List) {
    for (int i = 1; i <= kRows; ++i) {
      qv::Widget* row = widget("row_" + std::to_string(i));
      // Surplus row widgets are hidden: the four daily gifts fill places 1 to 4 and hide 5 to 7.
      // Rows beyond kRows are not drawn.
      if (row) row->setVisible(i <= static_cast<int>(rows_.size()));
      if (i <= static_cast<int>(rows_.size())) drawListRow(i, rows_[static_cast<size_t>(i - 1)]);
    }
  } else if (tab == 3) {
    drawSiege();
  } else {
    drawBigPanel();
  }
}

void NeiCeViewBase::drawListRow(int i, const Value& r) {
  qv::Widget* row = widget("row_" + std::to_string(i));
  if (!row || !family()) return;
  const int tab = tab_;
  const bool done = NeiCeController::claimed(tab, record_, r);
  const bool can = claimable(tab, r, GameData::instance().getCurServerTime());
  qv::Widget* btn = row->getChild("btn_lq");
  if (btn) {
    // Open only for a row that is reached and not yet taken; the grey look is the exact opposite,
    // so the two calls must change together.
    btn->setEnabled(!done && can);
    btn->setGrey(done || !can);
    setText(btn->getChild("btn_lab"), done ? (tab == 4 ? "已购买" : "已领取") : (tab == 4 ? "立即购买" : "领取奖励"));
    // What the claim sends: the row's module and its index (the daily gifts: the pack's place in the day).
    const int64_t id = r.get("module_type_id").asInt();
    btn->setIntParam("module_id", r.get("module_type").asInt());
    // Packs are numbered through all stages, but the server is sent the place within the day: id
    // 10 gives (10 - 1) % 4 + 1 = 2. req_get_award works the index out again from rows_ and does
    // not read these two parameters.
    btn->setIntParam("module_index", tab == 4 ? ((id - 1) % 4) + 1 : id);
  }
  drawPrizes(row, "item_base1_", r);
  setText(row->getChild("lab_des"), r.get("condition_show").toText());
  qv::Widget* release = row->getChild("lab_release");
  if (release) {
    const bool race = tab == 7 || tab == 8;
    release->setVisible(race);
    if (race) {
      // The server's count of the row is kept under the row's threshold.
      const Value counts = SystemData::instance().getSystemData(tab == 7 ? ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL
                                                                         : ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL);
      const int64_t total = r.get("condition_value1").asInt();
      const int64_t used = counts.isTable() ? counts.get(r.get("condition_value").get(int64_t{1}).asInt()).asInt() : 0;
      // With a total of 100 and 30 used the label reads 70/100; with 120 used it stops at 0/100.
      // Without the server's record, used is 0 and the full total is shown.
      release->setText(std::to_string(std::max<int64_t>(0, total - used)) + "/" + std::to_string(total));
    }
  }
}

void NeiCeViewBase::drawSiege() {
  const Value first = SystemData::instance().getSystemData(ST::SYSTEMDATA_TYPE_BETA_TEST_FIRST_GUILD);
  setText(widget("lab_have_score"), "已决出王族次数:" + std::to_string(first.isTable() ? first.get(int64_t{0}).asInt() : 0));
  for (int i = 1; i <= 3; ++i) {
    qv::Widget* item = widget("siege_" + std::to_string(i));
    if (!item) continue;
    item->setVisible(i <= static_cast<int>(rows_.size()));
    if (i > static_cast<int>(rows_.size())) continue;
    // Titles go by place. This fits because tab 3 is not sorted, so its rows keep the table's
    // order.
    setText(item->getChild("lab_title"), kSiegeTitles[i - 1]);
    drawPrizes(item, "item_base2_", rows_[static_cast<size_t>(i - 1)]);
    // The siege's rewards are shown here, claimed elsewhere.
    if (qv::Widget* b = item->getChild("btn_lq")) b->setVisible(false);
  }
}

void NeiCeViewBase::drawBigPanel() {
  qv::Widget* btn = widget("btn_jump");
  qv::Widget* lab = widget("btn_jump_lab");
  if (qv::Widget* pic = widget("img_type_3")) pic->setPicture(tab_ == 2 ? "ui/jpg/nc_1.jpg" : "ui/jpg/nc_2.jpg");
  // The daily boss shows the first number backdrop, the diamond gift the second.
  if (qv::Widget* bg = widget("img_num_bg1")) bg->setVisible(tab_ == 9);
  if (qv::Widget* bg = widget("img_num_bg2")) bg->setVisible(tab_ != 9);
  // The daily boss has nothing to claim here, so its button stays open and the record is not
  // consulted. The two number labels are shared with the diamond gift and must be blanked.
  if (tab_ == 9) {
    if (btn) {
      btn->setEnabled(true);
      btn->setGrey(false);
    }
    setText(lab, "立即前往");
    setText(widget("hy_num"), "");
    setText(widget("yb_num"), "");
    return;
  }
  const Value row = rows_.empty() ? Value() : rows_.front();
  const Value rec = record_;
  // Tells a missing value from a stored 0: both display 0, but only a stored value can count as
  // reached.
  const bool hasL = rec.isTable() && !rec.get(int64_t{1}).isNil();
  const int64_t L = hasL ? rec.get(int64_t{1}).asInt() : 0;
  setText(widget("hy_num"), std::to_string(L));
  // The diamonds grow with the value at key 1: 120 there and a prize number of 5 show 600.
  setText(widget("yb_num"), std::to_string(L * row.get("prize_num").get(int64_t{1}).asInt()));
  setText(widget("lab_have_score"), "今日累计获得活跃度:" + std::to_string(activehallController::livenessPoints()));
  const bool reachedL = hasL && L >= row.get("condition_value").get(int64_t{1}).asInt();
  // Key 2 holds the claim mark of this tab. It outranks the condition, so a taken gift stays
  // closed however high the value at key 1 is.
  const bool taken = rec.isTable() && rec.get(int64_t{2}).asInt() == 1;
  if (btn) {
    btn->setEnabled(reachedL && !taken);
    btn->setGrey(!reachedL || taken);
    btn->setIntParam("module_id", row.get("module_type").asInt());
    btn->setIntParam("module_index", 1);
  }
  setText(lab, taken ? "已领取" : reachedL ? "立即领取" : "未达成");
}

void NeiCeViewBase::req_get_award(int i) {
  if (i < 1 || i > static_cast<int>(rows_.size()) || !family()) return;
  const Value row = rows_[static_cast<size_t>(i - 1)];
  const int tab = tab_;
  // check_is_lq_out returns true while packs are left, the reverse of how its name reads, hence
  // the negation. With none left the player gets a tip and no message is sent.
  if ((tab == 7 || tab == 8) && !family()->check_is_lq_out(tab, row)) {
    TipController::instance().showTip("礼包已被领完");
    return;
  }
  const int64_t id = row.get("module_type_id").asInt();
  // Tabs 1 and 2 send 1 whatever the row, tab 4 sends the pack's place in the day (id 7 gives 3),
  // and the rest send the row's id.
  const int64_t index = tab == 1 ? 1 : tab == 4 ? ((id - 1) % 4) + 1 : tab == 2 ? 1 : id;
  core::Network::instance().sendMsg("executeSpecialEvent",
                                    {Value(NeiCeConst::MOUDLE_TYPE_ID), row.get("module_type"), Value(index), Value("")});
}

void NeiCeViewBase::onLabelClicked() {
  const char* link = kTabs[tab_ >= 1 && tab_ <= 9 ? tab_ : 0].link;
  // Tabs 1 and 4 have no link, so a click on their label leaves the window open.
  if (!link || !*link) return;
  // The window closes before the jump. link points into the static table, so it is still valid
  // afterwards, and nothing of the view is used after this call.
  close();
  TransportUtil::instance().split_event_by_str(link);
}

}  // namespace game
