/*
 * Fills three tabs from the event's stage rows: tab 1 clones a list row for each reward, tabs 2
 * and 3 share one panel of figure, weapon and eight item tiles. selectPage repaints the tab
 * buttons and calls fill, which branches on _page_index. Changes of liveness or of the claimed
 * flags call fill again, so a claim shows its result through the record that comes back.
 */
#include "qvgame/DragonBoat/view/DragonBoatFTView.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/DragonBoat/DragonBoatController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.DragonBoat.view.DragonBoatFTView", DragonBoatFTView);
CLIENT_REGISTER_UI("DragonBoatFTView", {.filename = "qvgame.DragonBoat.view.DragonBoatFTView", .ctrl = "DragonBoatController",
                                        .order = core::UI_ORDER_FRAME});

using core::Value;
namespace DB = DragonBoatConst;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
// Tabs count from 1, so the empty first entry lets both arrays be indexed by the tab number.
const char* kLinks[] = {"", "@use,3,2100,1", "@use,3,1700,1", "@use,3,2300,1"};
const char* kInfo[] = {"", "<font underline=1 align='right'>完成活跃</font>", "<font underline=1 align='right'>我要寻宝</font>",
                       "<font underline=1 align='right'>前往沙城</font>"};
}  // namespace

void DragonBoatFTView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/DragonBoatFTView.ui");
  v.set("TITLE_NAME", " ");
  PageConfig rows(3);
  rows[0].tilte = "登录有礼";
  rows[0].red_dot = 1021;
  rows[1].tilte = "全民BOSS ";
  rows[2].tilte = "连充壕礼";
  v.setTyped("PAGECONFIG", rows);
}

void DragonBoatFTView::ctor(const ViewOptions&) {
  actType = DB::DB_ACT_TYPE;
}

void DragonBoatFTView::active(const ViewArgs& a) {
  BaseActView::active(a);
  // The change event brings later values; the one already stored has to be read here, before
  // initView builds the content.
  liveness_ = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LIVENESS).get(100).asInt(0);
  // Opening the window ends the entry highlight.
  if (DragonBoatController* c = DragonBoatController::instance()) c->clearEffectFlag();
  initView();
}

void DragonBoatFTView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type != MT::MODULE_TYPE_LIVENESS && type != MT::MODULE_TYPE_DUANWU_FESTIVAL) return;
    if (_page_index == 0) return;  // nothing selected yet
    // A claimed-flag change leaves liveness_ alone and just redraws the rows.
    if (type == MT::MODULE_TYPE_LIVENESS) liveness_ = r.get("IntValues").get(100).asInt(0);
    fill();
  });
}

bool DragonBoatFTView::selectPage(int index) {
  // The tab already shown counts as selected, without a repaint or refill.
  if (index == _page_index) return true;
  // Kept before the base call, because fill expects _page_index to name the new tab afterwards.
  const int previous = _page_index;
  if (!BaseActView::selectPage(index)) return false;
  // The tab buttons' pictures: the selected one and the one it replaces.
  auto paint = [this](int tab, bool selected) {
    auto it = _m_node.find(tab);
    // A tab without a button is skipped, so paint may be called for either index.
    if (it == _m_node.end()) return;
    it->second->setPicture(selected ? "fenlan1.png" : "fenlan2.png");
    if (qv::Widget* title = it->second->getChild("img_title")) {
      title->setVisible(true);
      title->setPicture(std::string(selected ? "act_s_3_" : "act_n_3_") + std::to_string(tab) + ".png");
    }
    if (qv::Widget* label = it->second->getChild("lab_title")) label->setVisible(false);
  };
  if (previous != 0) paint(previous, false);
  paint(index, true);
  if (qv::Widget* v1 = widget("img_view_1")) v1->setVisible(index == 1);
  if (qv::Widget* v2 = widget("img_view_2")) v2->setVisible(index != 1);
  setTopDesVisible(true);
  fill();
  return true;
}

void DragonBoatFTView::onLabelClicked() {
  // With nothing selected the index is 0; the clamp turns it into tab 1 and keeps the lookup
  // inside kLinks.
  const int tab = std::clamp(_page_index, 1, 3);
  // The tab number is already in a local, so nothing after the close reads the view's own state.
  close();
  TransportUtil::instance().split_event_by_str(kLinks[tab]);
}

void DragonBoatFTView::fill() {
  const int tab = _page_index;
  // Index 0 means no tab yet and has no rows or link text to show.
  if (tab < 1 || tab > 3) return;
  const Value rows = ActManagerController::slotRows(DB::DB_ACT_TYPE, tab);
  set_activity_info(2, kInfo[tab]);
  if (tab == 1) {
    setViewType(3);
    setBasePic(std::vector<std::string>{"ui/jpg/dlyl_bg.png", "act_kuang.png"});
    if (act_des) act_des->setText(rows.get(int64_t{1}).get("des").asString());
    fillRewards(rows);
    return;
  }
  setViewType(3);
  if (qv::Widget* stand = widget("di_zuo")) stand->setPicture("ui/jpg/bg_czxb_di.png");
  const MainPlayData& player = MainPlayData::instance();
  // Tabs 2 and 3 use the same two widgets, so each branch sets picture, scale, position and
  // visibility in full. Otherwise tab 2 would keep tab 3's 1.8 scale.
  qv::Widget* figure = widget("img_role");
  qv::Widget* weapon = widget("img_weapon");
  if (tab == 2) {
    // The slot may hold a list of rows or be the record itself; both shapes end up as one record.
    const Value record = rows.get(int64_t{1}).isTable() ? rows.get(int64_t{1}) : rows;
    if (act_des) act_des->setText(record.get("des").asString());
    if (qv::Widget* word = widget("img34")) word->setPicture("zi_9.png");
    setBasePic(std::vector<std::string>{"ui/jpg/bg_czxb_top.png", "act_kuang.png", "ui/jpg/bg_czxb.png"});
    // The treasure hunt's figure and weapon in the player's sex.
    if (figure) {
      // The sex is added to a base number: sex 1 gives 11100501.png here and 111005001.png for the
      // weapon below.
      figure->setPicture("ui/lianji/" + std::to_string(11100500 + player.sex) + ".png");
      figure->setScale(1.0f);
      figure->setPosition(185, 230);
      figure->setVisible(true);
    }
    if (weapon) {
      weapon->setPicture("ui/lianji/" + std::to_string(111000000 + 5000 + player.sex) + ".png");
      weapon->setVisible(true);
    }
    fillShowcase(record);
    return;
  }
  if (qv::Widget* word = widget("img34")) word->setPicture("zi_11.png");
  // The castle siege's figure; no weapon.
  if (weapon) weapon->setVisible(false);
  if (figure) {
    figure->setPicture("ui/role/" + std::to_string(3111) + ".png");
    figure->setScale(1.8f);
    figure->setPosition(160, 80);
    figure->setVisible(true);
  }
  // Tab 3: the showcase row of the player's sex and job.
  if (act_des) act_des->setText(rows.get(int64_t{1}).get("des").asString());
  setBasePic(std::vector<std::string>{"ui/jpg/qmbs_bg.png", "act_kuang.png", "ui/jpg/bg_czxb.png"});
  const MainPlayData& me = MainPlayData::instance();
  const int64_t sex = me.sex, job = me.getPlayerJob().asInt();
  // The place in this table is the row number less one: sex 2 with job 2 stands at index 3 and
  // takes row 4.
  static const std::pair<int64_t, int64_t> kOrder[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 4}, {2, 4}};
  // A sex and job outside the table leave the row empty, and fillShowcase then hides all eight
  // tiles.
  Value row;
  for (int64_t i = 0; i < 6; ++i)
    if (kOrder[i].first == sex && kOrder[i].second == job) row = rows.get(i + 1);
  fillShowcase(row);
}

void DragonBoatFTView::fillRewards(const Value& rowsIn) {
  Value rows = rowsIn;
  // Rows sort and claim by one key: the claimed flag under each row's module_type_id.
  Value states = Value::array();
  // The states are pushed in row order, so entry i of both lists speaks of the same reward when
  // they go to the sort.
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i)
    states.push(Value(DragonBoatController::claimed(rows.get(i).get("module_type_id").asInt()) ? int64_t{1} : int64_t{0}));
  ActManagerController::to_sort_data(rows, &states);
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list_1"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // Emptied before the template test, so shownRows reports no old ids when the list cannot be
  // built.
  shown_.clear();
  if (!templ) return;
  list->removeAllItems();
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value r = rows.get(i);
    const int64_t id = r.get("module_type_id").asInt();
    const int64_t need = r.get("condition_value").get(int64_t{1}).asInt();
    shown_.push_back(id);
    qv::Widget* row = templ->clone("db_row" + std::to_string(id));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("lab_need")) w->setText("活跃度达到" + std::to_string(need));
    // The count is capped at the need: liveness 130 against 100 reads (100/100) in green, while 40
    // reads (40/100) in red.
    if (qv::Widget* w = row->getChild("lab_progress"))
      w->setText("<font align='center' color='" + std::string(liveness_ >= need ? "#09c300" : "#e00000") + "'>(" +
                 std::to_string(std::min(liveness_, need)) + "/" + std::to_string(need) + ")</font>");
    if (qv::Widget* w = row->getChild("lab_items")) w->setText(ActRewardListPage::itemsText(r));
    if (qv::Widget* b = row->getChild("btn_get")) {
      const bool taken = DragonBoatController::claimed(id);
      const bool reached = liveness_ >= need;
      b->setText(taken ? "已领取" : "领取奖励");
      // The button works just for a reward that is reached and not taken; the grey state below is
      // the exact opposite.
      b->setTouchEnabled(!taken && reached);
      b->setGrey(taken || !reached);
      // The id is captured by value, because a row's place in the list changes with the sorting.
      onClick<DragonBoatFTView>(*this, b, [id](DragonBoatFTView&) { DragonBoatController::claim(id); });
    }
    list->pushBackCustomItem(row);
  }
  list->jumpToTop();
}

// Tiles count from 1 to 8 like the two prize lists. An item of 0, or no list at all, hides the
// tile, so leftovers of another tab do not stay visible.
void DragonBoatFTView::fillShowcase(const Value& row) {
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  for (int64_t i = 1; i <= 8; ++i) {
    qv::Widget* tile = widget("item_" + std::to_string(i));
    if (!tile) continue;
    const int64_t item = items.isTable() ? items.get(i).asInt() : 0;
    tile->setVisible(item != 0);
    if (item == 0) continue;
    if (qv::Widget* icon = tile->getChild("icon")) core::UIUtil::setItemIcon(icon, item);
    if (qv::Widget* count = tile->getChild("count")) count->setText(std::to_string(nums.get(i).asInt(0)));
  }
}

}  // namespace game
