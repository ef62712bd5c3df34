/*
 * Draws the office window, its three pages and its pop-ups, and turns their taps into server
 * messages or jumps. The main, ranking and honorific pages enter themselves with the controller
 * under a name while active and clear that entry on closing. Drawing reads current values from the
 * controller, the config tables and the player data, so a page is refreshed by running its draw
 * method again. Buttons check locally what they can and then send a message; the new state shows
 * at a later redraw. The ranking page needs two further answers per place, first the holder's
 * record and then the equipment, before it can draw a figure.
 */
#include "qvgame/GuanZhi/view/GuanZhiViews.h"

#include <algorithm>
#include <cstdio>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/ActivityHallData.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/set/setController.h"
#include "qvgame/set/constData/setConst.h"
#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// The path string given here is repeated as the filename of that window's UI entry below, so the
// two have to be renamed together.
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiBaseView", GuanZhiBaseView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiView", GuanZhiView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiRankView", GuanZhiRankView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiEquipView", GuanZhiEquipView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiUpShowView", GuanZhiUpShowView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiAchieve", GuanZhiAchieve);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiZHNew", GuanZhiZHNew);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiYLView", GuanZhiYLView);
CLIENT_REGISTER_VIEW("qvgame.GuanZhi.view.GuanZhiGetNew", GuanZhiGetNew);
CLIENT_REGISTER_UI("GuanZhiBaseView", {.filename = "qvgame.GuanZhi.view.GuanZhiBaseView", .ctrl = "GuanZhiController",
                                       .order = core::UI_ORDER_FRAME, .sys_id = 901});
CLIENT_REGISTER_UI("GuanZhiView", {.filename = "qvgame.GuanZhi.view.GuanZhiView", .ctrl = "GuanZhiController",
                                   .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("GuanZhiRankView", {.filename = "qvgame.GuanZhi.view.GuanZhiRankView", .ctrl = "GuanZhiController",
                                       .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("GuanZhiEquipView", {.filename = "qvgame.GuanZhi.view.GuanZhiEquipView", .ctrl = "GuanZhiController",
                                        .order = core::UI_ORDER_FRAME});
// From here on the entries are pop-ups: they use the child order, while the window and its pages
// above use the plain frame order.
CLIENT_REGISTER_UI("GuanZhiUpShowView", {.filename = "qvgame.GuanZhi.view.GuanZhiUpShowView",
                                         .ctrl = "GuanZhiController", .order = core::UI_ORDER_FRAME_CHILD});
CLIENT_REGISTER_UI("GuanZhiAchieve", {.filename = "qvgame.GuanZhi.view.GuanZhiAchieve", .ctrl = "GuanZhiController",
                                      .order = core::UI_ORDER_FRAME_CHILD});
CLIENT_REGISTER_UI("GuanZhiYLView", {.filename = "qvgame.GuanZhi.view.GuanZhiYLView", .ctrl = "GuanZhiController",
                                     .order = core::UI_ORDER_FRAME_CHILD});
CLIENT_REGISTER_UI("GuanZhiZHNew", {.filename = "qvgame.GuanZhi.view.GuanZhiZHNew", .ctrl = "GuanZhiController",
                                    .order = core::UI_ORDER_FRAME_CHILD});
CLIENT_REGISTER_UI("GuanZhiGetNew", {.filename = "qvgame.GuanZhi.view.GuanZhiGetNew", .ctrl = "GuanZhiController",
                                     .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
std::string fill(const std::string& pattern, const std::vector<std::string>& texts) {
  return core::utility::fillPlaceholders(pattern, texts);
}
// Green marks a requirement that is met and red one that is not; the result is rich text, to be
// embedded in a larger label.
std::string colored(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
GuanZhiController* ctrl() { return GuanZhiController::instance(); }
// A template because shared_from_this has to be called on the concrete view. The view must already
// be owned by a shared_ptr, otherwise that call throws. Without a controller nothing is
// registered.
template <class V>
void registerOn(V& view, const std::string& name) {
  if (GuanZhiController* c = ctrl()) c->setView(name, std::static_pointer_cast<BaseView>(view.shared_from_this()));
}
// Puts an empty pointer under the name, so the controller no longer finds the closed view there.
void unregister(const std::string& name) {
  if (GuanZhiController* c = ctrl()) c->setView(name, {});
}
}  // namespace

// ---------------------------------------------------------------- the window

void GuanZhiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "官  职");
  // The vector counts from 0 while page numbers count from 1: page 3, the honorific title, is
  // rows[2]. The line breaks in the captions set the characters one above the other.
  PageConfig rows(3);
  rows[0].tilte = "官\n职";
  rows[0].uiName = "GuanZhiView";
  rows[0].red_id = kMainBadge;
  rows[1].tilte = "排\n行";
  rows[1].uiName = "GuanZhiRankView";
  rows[2].tilte = "尊\n号";
  rows[2].uiName = "GuanZhiEquipView";
  // This feature id is what showPageBtn asks about; the other two pages set none.
  rows[2].sys_id = kTitleFeature;
  rows[2].hideNoOpen = true;
  rows[2].red_id = kTitleBadge;
  v.setTyped("PAGECONFIG", rows);
}

// The first argument may name the page to open, counted from 1; a missing or non-numeric one means
// page 1. The page is selected only when it differs from the one already current after the base
// call, which avoids opening the same page twice.
void GuanZhiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (curSelcetIndex() != page) selectPage(page);
}

// Asks whether a page's feature is open, for pages that have a feature id. With the rows above
// that is page 3 alone; pages 1 and 2 and any index outside the list return false without asking.
std::optional<bool> GuanZhiBaseView::showPageBtn(int index) {
  const auto& rows = pageConfig();
  if (index < 1 || index > static_cast<int>(rows.size()) || rows[index - 1].sys_id == 0) return false;
  return TransportUtil::instance().is_open_sys(Value(int64_t{rows[index - 1].sys_id}));
}

// ---------------------------------------------------------------- the main page

void GuanZhiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiView.ui");
  // The handlers capture nothing and get the view as an argument. The static_cast holds because
  // these bindings belong to this class's own values; moving an entry to another view means
  // changing its cast as well.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"upLevelBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<GuanZhiView&>(b).onLevelUp(); }},
                          {"s_help_btn",
                           [](BaseView&, const qv::EventArgs&) {
                             TipController::instance().showTextTips(core::Common::lang(kHelpText));
                           }},
                          {"get_way_type",
                           [](BaseView& b, const qv::EventArgs&) {
                             TipController::instance().showTipJumpView(
                                 {.parent = static_cast<GuanZhiView&>(b).widget("get_way_type"), .offx = 230, .offy = 0, .id = kFeatWays});
                           }, "ElementClicked"},
                          {"gz_yl", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("GuanZhiYLView"); }}});
}

// The view is registered first, so the controller can reach it from then on. The task records are
// rebuilt before the drawing, because updateViewInfo lists the tasks from those records and would
// otherwise show the previous ones.
void GuanZhiView::active(const ViewArgs& args) {
  registerOn(*this, "GuanZhiView");
  BaseView::active(args);
  if (qv::Widget* seal = widgetAt("gy_get_view/get_btn")) {
    core::NodeBindRedDot(62, seal);
    // The seal button sits inside a nested panel and is looked up by path, so its tap is wired
    // here and not in the binding table.
    onClick<GuanZhiView>(*this, seal, [](GuanZhiView& v) { v.onClaimSeal(); });
  }
  if (GuanZhiController* c = ctrl()) c->updateOfficerTaskInfo();
  updateViewInfo();
}

// The name is cleared before the base closes the view, so the controller does not hold a view that
// is already half closed.
void GuanZhiView::close() {
  unregister("GuanZhiView");
  BaseView::close();
}

// Redraws the whole page from current values. The level is limited to the cap first, so a level
// above it is shown as the top one. Attributes come from the current level's row, while the cost
// below the top comes from the next one: at level 7 the page shows the attributes of row 7 and the
// price in row 8.
void GuanZhiView::updateViewInfo() {
  const int64_t cap = GuanZhiController::maxLevel();
  const int64_t level = std::min(GuanZhiController::get_gz_level(), cap);
  const bool atMax = level >= cap;
  const auto [stage, grade] = GuanZhiController::changeTheGZLvToJieAndJi(level);
  (void)grade;
  const Value row = GuanZhiController::levelRow(level);
  auto attrsOf = [](const Value& r) { return ConfigManager::getTheAttrFormatStr({r.get("attribute_id").asInt()}); };
  std::string attrs;
  if (row.isTable()) {
    attrs = attrsOf(row);
    if (qv::Widget* w = widget("s_cur_stage")) w->setPicture("ui/gz_name/a_gz_stage_" + num(stage) + ".png");
    // This cost stands only at the top level, or when the next level has no row; in the other
    // cases the block below draws over it with the next level's cost.
    drawCost(row, atMax);
  }
  // The progress part has no meaning once there is no further level, so it is hidden at the cap.
  if (qv::Widget* w = widget("gzProBG")) w->setVisible(!atMax);
  if (!atMax) {
    // Below the top the cost is the next level's; before the first level the page shows what it brings.
    if (const Value next = GuanZhiController::levelRow(level + 1); next.isTable()) {
      // Level 0 has no stage of its own to show: the attributes are those of level 1 and the
      // picture is the one for stage 0.
      if (level == 0) {
        attrs = attrsOf(GuanZhiController::levelRow(1));
        if (qv::Widget* w = widget("s_cur_stage")) w->setPicture("ui/gz_name/a_gz_stage_0.png");
      }
      drawCost(next, false);
    }
  }
  if (qv::Widget* w = widget("s_curAttr")) w->setText(attrs);
  if (qv::Widget* panel = widget("right")) {
    // Level 0 counts as power 0 although the attributes of level 1 are on display, since the
    // player does not have them yet.
    const int64_t fight = level > 0 && row.isTable() ? config::fightCapacity(row.get("attribute_id").asInt()) : 0;
    core::UIUtil::instance().updateFight(panel, {}, panel->getWidth() / 2, panel->getHeight() / 2, true, static_cast<double>(fight));
    panel->setIntParam("fight", fight);
  }
  updateTaskShow();
  drawStrip(stage);
  drawPips();
  drawSeal();
  drawFigure();
}

// The player's own figure; left as it stands while the scene has none.
void GuanZhiView::drawFigure() {
  qv::Widget* holder = widget("roleImg");
  const auto look = GuanZhiController::playerLook();
  if (!holder || !look) return;
  // Cleared only after both checks have passed, so a missing look leaves the old figure in place,
  // and a redraw replaces the figure instead of adding a second one.
  holder->removeAllChildren();
  core::EffectShows::addRoleShow(holder, {.body = look->body, .weapon = look->weapon, .wing = look->wing}, holder->getWidth() / 2, 0);
  holder->setIntParam("body", look->body);
  holder->setIntParam("weapon", look->weapon);
  holder->setIntParam("wing", look->wing);
}

// The strip of stage names around the current stage, the current one lit.
void GuanZhiView::drawStrip(int64_t stage) {
  // The cast gives null when the widget is missing or is no list, and the template is then null
  // too, so the single check below covers both cases.
  auto* list = dynamic_cast<qv::ListView*>(widget("s_gz_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  // The start is the stage before the first item, which is why i counts from 1: at stage 3 the
  // start is 0 and the strip begins with stage 1.
  const int64_t start = GuanZhiRules::stripStart(stage);
  for (int i = 1; i <= kStripItems; ++i) {
    const int64_t at = start + i;
    qv::Widget* item = templ->clone("gz" + num(at));
    item->setVisible(true);
    item->setEnabled(false);  // the strip only shows the stages: its items take no tap
    // A stage whose first level has no row leaves its entry empty.
    const bool known = GuanZhiController::levelRow((at - 1) * 5 + 1).isTable();
    if (qv::Widget* w = item->getChild("gz_name")) w->setPicture(known ? "stage_" + num(at) + "_n.png" : "");
    item->setPicture(known ? (at == stage ? "gz_yl_s.png" : "gz_yl_n.png") : "");
    list->pushBackCustomItem(item);
  }
}

// Shows the merit held against the merit needed. The flash is taken off before it may be added, so
// repeated redraws neither stack effects nor leave one on a button that can no longer be paid for.
// At the top level it stays off however much merit there is.
void GuanZhiView::drawCost(const Value& row, bool atMax) {
  const int64_t feat = GuanZhiController::get_feat_score(), need = row.get("req_exp").asInt();
  if (qv::Widget* w = widget("upLevelValue")) w->setText(num(feat) + "/" + num(need));
  if (qv::Widget* b = widget("upLevelBtn")) {
    core::Badges::removeFlashEffect(b);
    if (feat >= need && !atMax) core::Badges::addFlashEffect(b);
  }
}

// Lights the pips up to the current grade and sets the bar between them. Level 8 is stage 2, grade
// 3: pips 1 to 3 are lit, 4 and 5 are grey, and the bar stands at (3 - 1) * 25 = 50. Grade 1 gives
// 0 and grade 5 gives 100, because five pips have four gaps.
void GuanZhiView::drawPips() {
  const auto [stage, grade] = GuanZhiController::changeTheGZLvToJieAndJi(GuanZhiController::get_gz_level());
  (void)stage;
  for (int64_t i = 1; i <= 5; ++i) {
    qv::Widget* pip = widget("gz_lv_" + num(i));
    if (!pip) continue;
    pip->setEnabled(i <= grade);
    pip->setGrey(i > grade);
    // Both effects are removed by name before anything is added; without this, another glow would
    // pile up on a pip at each redraw.
    for (const char* effect : {"effect79992", "effect79993"})
      if (qv::Widget* e = pip->getChild(effect)) e->destroy();
    // The grade just reached plays its one-shot; every reached grade glows.
    if (i == grade && levelUpFlag_) {
      core::EffectShows::addEffect3(pip, 79992, -8, 0, false, nullptr, true);
      levelUpFlag_ = false;
    }
    if (i <= grade) core::EffectShows::addEffect(pip, 79993, 0, 0);
  }
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("upLevelPb"))) {
    bar->setMaxValue(100);
    bar->setValue(static_cast<double>((grade - 1) * 25));  // before the first grade below empty
  }
}

// Shows the next seal with either its claim button or the number of levels still missing. Once the
// highest claimed stage reaches the number of seals in the table nothing is left to claim, and the
// whole panel is hidden.
void GuanZhiView::drawSeal() {
  GuanZhiController* c = ctrl();
  qv::Widget* panel = widget("gy_get_view");
  if (!c || !panel) return;
  const GuanZhiRules::SealState s = c->getCurGetStage();
  const int64_t seals = static_cast<int64_t>(ConfigManager::getConfig("OfficialPrizeData").size());
  panel->setVisible(s.highest < seals);
  if (s.highest >= seals) return;
  const Value prize = ConfigManager::getConfig("OfficialPrizeData", Value(s.next));
  // The prize row is split by profession. Without a row the item is 0, and the icon and the name
  // are then blanked so that an earlier seal does not stay on display.
  const int64_t item = prize.isTable() ? prize.get(GuanZhiController::jobIndex()).get("prize_itemtype").asInt() : 0;
  if (qv::Widget* w = widgetAt("gy_get_view/item")) w->setPicture(item > 0 ? core::UIUtil::getItemIcon(item) : std::string());
  if (qv::Widget* w = widgetAt("gy_get_view/name"))
    w->setText(item > 0 ? ConfigManager::getItemData(item).get("name").toText() : std::string());
  qv::Widget* btn = widgetAt("gy_get_view/get_btn");
  qv::Widget* label = widgetAt("gy_get_view/lab_des");
  // The next seal can be claimed when its stage is reached. At stage 3 with seals 1 and 2 claimed,
  // next is 3 and the button shows; with 3 claimed as well, next is 4 and the label shows instead.
  const bool ready = s.next <= s.stage;
  if (btn) {
    btn->setVisible(ready);
    core::Badges::removeFlashEffect(btn);
    if (ready) core::Badges::addFlashEffect(btn, 1.3f, 1.4f);
  }
  if (label) {
    label->setVisible(!ready);
    // Counts the levels up to the first one of the following stage. Level 13 is grade 3, so 6 - 3
    // = 3 levels lead to level 16, where stage 4 begins. Level 0 is a case apart: its grade 0
    // would give 6, yet level 1 already opens stage 1.
    const int64_t left = GuanZhiController::get_gz_level() == 0 ? 1 : 6 - s.grade;
    label->setText("<font align='center' color='#d8b056'>再升<font color='#08aa00'>" + num(left) +
                   "等</font><br/>可领取</font>");
  }
}

// Rebuilds the task list in the controller's order. A tile shows the grade row that follows the
// grades already claimed, with its progress, its rewards and one button that claims, leads to the
// task or reports it finished.
void GuanZhiView::updateTaskShow() {
  GuanZhiController* c = ctrl();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_task_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!c || !templ) return;
  list->removeAllItems();
  const auto& tasks = c->get_officer_task_info();
  for (const GuanZhiRules::Listed& l : c->sortTheGZTaskData()) {
    const int64_t type = GuanZhiRules::entryType(l.entry);
    auto it = tasks.find(type);
    // A task without a record counts as no progress and nothing claimed, so its first grade is
    // shown.
    const int64_t plan = it == tasks.end() ? 0 : it->second.plan, taked = it == tasks.end() ? 0 : it->second.taked;
    const int64_t max = GuanZhiRules::gradeCount(l.entry);
    const Value row = GuanZhiRules::gradeRow(l.entry, taked);
    const int64_t need = GuanZhiRules::need(row);
    // The type is passed along because not every task is met by reaching a higher number: for the
    // arena rank a smaller one is better and 0 means unranked.
    const bool met = GuanZhiRules::complete(type, plan, need);
    const std::string text = GuanZhiController::taskText(type, row);
    qv::Widget* tile = templ->clone("task" + num(type));
    tile->setVisible(true);
    tile->setIntParam("type", type);
    if (qv::Widget* w = tile->getChild("the_stage_des"))
      w->setText("<font align=\"left\">" + text + "<br/>" + colored("(" + num(plan) + "/" + num(need) + ")", met) + "</font>");
    if (qv::Widget* w = tile->getChild("gxz_num")) w->setText(num(row.get("award_official_scr").asInt()));
    if (qv::Widget* w = tile->getChild("price_num")) w->setText(num(row.get("award_money").asInt()));
    // The money the task pays, by its icon beside the sum.
    if (qv::Widget* w = tile->getChild("awardIcon")) w->setPicture(core::UIUtil::getItemIcon(row.get("award_money_type").asInt()));
    if (qv::Widget* b = tile->getChild("btn_get")) {
      const bool done = taked >= max;
      // The finished state is asked first. After the last claim gradeRow keeps returning the last
      // row, whose requirement may still be met, and the button would otherwise offer the reward
      // again.
      const std::string label = done ? "已领取" : met ? "领取" : "前往";
      // The caption may be a child label of the button or the button's own text, depending on the
      // layout; the child has priority.
      if (qv::Widget* l = b->getChild("lab_des")) l->setText(label);
      else b->setText(label);
      b->setEnabled(!done);
      b->setGrey(done);
      if (met && !done) core::Badges::addFlashEffect(b);
      // Type and state are captured by value because the loop's variables are gone when the tap
      // comes. The tap therefore acts on the state that was drawn, matching the caption the player
      // sees.
      onClick<GuanZhiView>(*this, b, [type, met](GuanZhiView& v) { v.onTask(type, met); });
    }
    list->pushBackCustomItem(tile);
  }
}

// Refuses locally with a fitting message, or sends the request. A missing next row reads to the
// player like the top level, and missing merit opens the ways to get it instead of a plain tip.
void GuanZhiView::onLevelUp() {
  const int64_t level = GuanZhiController::get_gz_level();
  switch (GuanZhiRules::checkLevelUp(level, GuanZhiController::maxLevel(), GuanZhiController::levelRow(level + 1),
                                     me().getAllLevel(), GuanZhiController::get_feat_score())) {
    case GuanZhiRules::LevelUp::AtMax:
    case GuanZhiRules::LevelUp::NoNextRow: return tip("官职已满级");
    case GuanZhiRules::LevelUp::LevelLow: return tip("等级不足");
    case GuanZhiRules::LevelUp::FeatLow: return TipController::instance().showTipsGetItem(19);
    case GuanZhiRules::LevelUp::Ok: break;
  }
  // Set before the request goes out, so that the redraw showing the new grade finds it and plays
  // the effect.
  levelUpFlag_ = true;
  core::Network::instance().sendMsg("guanzhi_level_up", {});
  // Asks again for places 1 to 3, since a new level can change the top of the ranking.
  if (RankController* rank = RankController::instance()) rank->query_rank_info(RankConst::RANK_TYPE::RANK_TYPE_OFFICIAL, 1, 3);
}

// The stage is worked out anew at the tap and not remembered from the drawing, so the message
// names the seal that is next at that moment.
void GuanZhiView::onClaimSeal() {
  GuanZhiController* c = ctrl();
  if (!c) return;
  // The button shows only while the stage can be claimed; the server decides the rest.
  const GuanZhiRules::SealState s = c->getCurGetStage();
  core::Network::instance().sendMsg("takeOfficialLevelPrize", {Value(static_cast<long long>(s.next))});
}

// A met task is claimed by its type alone, without a grade in the message. An unmet one takes the
// player to where it can be done, by the jump entry named in its first grade row, whichever grade
// is current.
void GuanZhiView::onTask(int64_t type, bool met) {
  if (met) {
    core::Network::instance().sendMsg("take_official_task_award", {Value(static_cast<long long>(type))});
    return;
  }
  const Value entry = ConfigManager::getConfig("OfficialTaskData", Value(static_cast<long long>(type)));
  const Value first = GuanZhiRules::gradeRow(entry, 0);
  const std::string link = ConfigManager::getConfig("JumplinkData", first.get("jumpID")).get("jump_id").toText();
  // Without a link there is nowhere to go, so the window stays open.
  if (link.empty()) return;
  // The window is closed before the jump, so that it does not cover the destination. The link is a
  // local copy, and nothing of this view is used after the close.
  core::UI::instance().close("GuanZhiBaseView");
  TransportUtil::instance().split_event_by_str(link);
}

// ---------------------------------------------------------------- the ranking page

void GuanZhiRankView::active(const ViewArgs& args) {
  registerOn(*this, "GuanZhiRankView");
  BaseView::active(args);
  if (qv::Widget* b = widget("s_rule_btn"))
    onClick<GuanZhiRankView>(*this, b, [](GuanZhiRankView&) {
      TipController::instance().showTextTips(core::Common::lang(kRuleText));
    });
  // The whole official ranking, on the leaderboard.
  if (qv::Widget* b = widget("s_rank_btn"))
    onClick<GuanZhiRankView>(*this, b, [](GuanZhiRankView&) { TransportUtil::instance().split_event_by_str(kRankLink); });
  // The holy spirits, which the first places of the holy-spirit war hold.
  if (qv::Widget* b = widget("btn_shengling"))
    onClick<GuanZhiRankView>(*this, b, [](GuanZhiRankView&) { core::UI::instance().open("shenglingview"); });
  // Each place's seal bobs without end, and a tap shows that place's seal.
  for (int64_t place = 1; place <= 3; ++place) {
    qv::Widget* seal = widgetAt("rank_view_base/rank_order_" + num(place) + "/gyIconNode");
    if (!seal) continue;
    seal->setIntParam("id", place);
    // The page can be activated more than once on the same widgets; stopping the old action first
    // keeps two bobbing movements from adding up.
    seal->stopAllActions();
    seal->runAction(qv::RepeatForever::create(qv::Sequence::create(core::Badges::moveArrow(5, 0.3f, 0.1f))));
    seal->setTouchEnabled(true);
    onClick<GuanZhiRankView>(*this, seal, [place](GuanZhiRankView&) { TipController::instance().showGuanYinTips(place); });
  }
  // The query is answered later through the ranking event. Until then updateRankView shows
  // whatever ranking data is already held.
  if (RankController* rank = RankController::instance()) rank->query_rank_info(RankConst::RANK_TYPE::RANK_TYPE_OFFICIAL, 1, 3);
  updateRankView();
}

void GuanZhiRankView::close() {
  unregister("GuanZhiRankView");
  BaseView::close();
}

// Links the steps of the figure drawing: new ranking data leads to updateRankView, which asks for
// the holders; their answers are stored here by place; updateEquipView then looks a holder up when
// the equipment arrives.
void GuanZhiRankView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    if (e.get("rank_type").asInt() == RankConst::RANK_TYPE::RANK_TYPE_OFFICIAL) updateRankView();
  });
  // The answer to a place's query: the holder's look and wing, kept for the figure.
  addGlobalEventHandler(core::Event::OtherInfoChange, [this](const Value& e) {
    // The place travels in the query mode: mode 15134 minus the base 15132 is place 2. Results
    // outside 1 to 3 belong to other inspections and are ignored.
    const int64_t place = e.get("mode").asInt() - GuanZhiConst::GZ_REQU_TYPE;
    if (place >= 1 && place <= 3) holders_[place] = e;
  });
}

// Fills the three places from the ranking and asks for the data of their holders. Places left
// without a holder get the entry condition in a second pass, so a place that has become vacant
// loses its old name.
void GuanZhiRankView::updateRankView() {
  RankController* rank = RankController::instance();
  const RankList* rows = rank ? rank->getRankData(RankConst::RANK_TYPE::RANK_TYPE_OFFICIAL) : nullptr;
  // Four entries let the place serve as the index directly; entry 0 is not used.
  std::vector<bool> filled(4, false);
  if (rows)
    for (const auto& r : *rows) {
      // Rows beyond the third place and rows with a value below 3 are skipped. In the latter case
      // the place counts as vacant even though the ranking has a row for it.
      if (!r || r->order < 1 || r->order > 3 || r->value < 3) continue;
      const std::string base = "rank_view_base/rank_order_" + num(r->order) + "/";
      filled[r->order] = true;
      if (qv::Widget* w = widgetAt(base + "rank_cond")) w->setText("");
      if (qv::Widget* w = widgetAt(base + "rank_name")) w->setText(r->name);
      if (r->id == me().getPlayerId())
        if (qv::Widget* w = widgetAt("gy_des_bg/lab_des"))
          w->setText("<font color ='#b0a181'>攻击官职排名低于自己的玩家时,伤害<br/>增加" +
                     num(GuanZhiConst::RANK_ADD_POWER.at(r->order)) + "%</font>");
      // Every update asks again for the three figures, the leaderboard's own poll included.
      queried_[r->order - 1] = r->id;
      // The last argument carries the place, 15133 to 15135, and comes back as the mode of the
      // answer, where the handler above turns it into a place again.
      core::Network::instance().sendMsg("query_player_info", {Value(static_cast<long long>(r->id)), Value(int64_t{10}),
                                                              Value(static_cast<long long>(GuanZhiConst::GZ_REQU_TYPE + r->order))});
    }
  for (int64_t place = 1; place <= 3; ++place) {
    if (filled[place]) continue;
    queried_[place - 1] = 0;
    const std::string base = "rank_view_base/rank_order_" + num(place) + "/";
    if (qv::Widget* w = widgetAt(base + "rank_name")) w->setText("");
    if (qv::Widget* w = widgetAt(base + "rank_cond")) w->setText("<font align=center>八品振威校尉<br/>可参与排名</font>");
  }
}

// Draws the figure of a ranked player from the equipment in the answer. The player must already be
// among the stored holders, because look and wing level come from that record; equipment of anyone
// else matches no place and is ignored.
void GuanZhiRankView::updateEquipView(const InspectEquipment& e) {
  int64_t place = 0;
  for (const auto& [p, record] : holders_)
    if (record.get("role_id").asInt() == e.role_id) place = p;
  if (place == 0) return;
  const Value& holder = holders_[place];
  // The model comes from the item's config row, and an empty slot gives 0, which stands for no
  // model.
  auto animation = [](const InspectItem* item) {
    return item && item->item_type > 0 ? ConfigManager::getItemData(Value(item->item_type)).get("animation").asInt() : 0;
  };
  // A dress made for both sexes names the man's body: the woman's is the next.
  const int64_t look = holder.get("look").asInt(), sex = (look == 0 ? 1 : look) % 10;
  auto dress = [sex](const InspectItem* item) -> int64_t {
    if (!item || item->item_type <= 0) return 0;
    const Value row = ConfigManager::getItemData(Value(item->item_type));
    const int64_t a = row.get("animation").asInt();
    // A dress bound to one sex already names its own model and is used unchanged, and an animation
    // of 0 stays 0 instead of turning into a model number by the addition.
    return a > 0 && row.get("gender_require").asInt() == 0 ? a + sex : a;
  };
  // The worn items are passed together with the weapon skin and the body skin; rankFigure decides
  // which of them shows.
  const GuanZhiRules::Figure f =
      GuanZhiRules::rankFigure(look, holder.get("winglevel").asInt(), animation(e.item(1, 1)),
                               dress(e.item(1, 2)), RoleController::getSkillShow(e.role_id, 1),
                               RoleController::getSkillShow(e.role_id, 2));
  qv::Widget* node = widgetAt("rank_view_base/rank_order_" + num(place) + "/effectNode_" + num(place));
  if (!node) return;
  constexpr const char* kFigure = "figure";
  // Removed by its name, so other children of the node stay and a repeated answer replaces the
  // figure instead of covering it with another.
  node->removeChildByName(kFigure);
  qv::Widget* figure = qv::Widget::create(kFigure);
  figure->setSize(node->getWidth(), node->getHeight());
  node->addChild(figure, 3, kFigure);
  core::EffectShows::addRoleShow(figure, {.body = f.body, .weapon = f.weapon, .wing = f.wing}, node->getWidth() / 2, 0);
  node->setIntParam("body", f.body);
  node->setIntParam("weapon", f.weapon);
  node->setIntParam("wing", f.wing);
}

// ---------------------------------------------------------------- the honorific page

void GuanZhiEquipView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiEquipView.ui");
  // The touch node is bound twice, once for the start of a touch and once for its movement; the
  // two handlers together make up the swipe.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn_action", [](BaseView& b, const qv::EventArgs&) { static_cast<GuanZhiEquipView&>(b).onRaise(); }},
                          {"btn_help",
                           [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kHelpText)); }},
                          {"btn_link",
                           [](BaseView& b, const qv::EventArgs&) {
                             qv::Widget* link = static_cast<GuanZhiEquipView&>(b).widget("btn_link");
                             TipController::instance().showTipJumpView(
                                 {.parent = link, .offx = link ? link->getWidth() : 0, .offy = 0, .id = kEquipWays});
                           }, "ElementClicked"},
                          {"touch_node", [](BaseView& b, const qv::EventArgs& e) { static_cast<GuanZhiEquipView&>(b).swipeBegan(e.position.x); },
                           "TouchBegan"},
                          {"touch_node", [](BaseView& b, const qv::EventArgs& e) { static_cast<GuanZhiEquipView&>(b).swipeMoved(e.position.x); },
                           "TouchMoved"}});
}

// A swipe moves one stage on its first movement: rightwards to the previous
// stage, leftwards to the next. A touch that ends unmoved keeps the swipe
// armed, and the next movement is measured from where it began.
void GuanZhiEquipView::swipeBegan(float x) {
  if (swipeArmed_) return;
  swipeArmed_ = true;
  swipeX_ = x;
}

// Disarms before switching, so the further movements of the same touch change nothing. A first
// movement from 300 to 290 shows the next stage; an equal or larger x shows the previous one. At
// stages 1 and 10 the swipe is used up without a change.
void GuanZhiEquipView::swipeMoved(float x) {
  if (!swipeArmed_) return;
  swipeArmed_ = false;
  if (x >= swipeX_) {
    if (showPage_ > 1) showStage(showPage_ - 1);
  } else if (showPage_ < GuanZhiConst::GZ_EQUIP_MAX_STAGE) {
    showStage(showPage_ + 1);
  }
}

void GuanZhiEquipView::active(const ViewArgs& args) {
  registerOn(*this, "GuanZhiEquipView");
  BaseView::active(args);
  if (qv::Widget* w = widget("touch_node")) w->setTouchEnabled(true);
  // A touch that ended unmoved before the page was closed leaves the swipe armed, and the next one
  // would then be measured from a stale position.
  swipeArmed_ = false;
  lastLevel_ = me().attr("official_title_level").asInt();
  // Opens on the stage the player is working towards: title 3 opens stage 4, and the top title 10
  // stays on stage 10.
  showPage_ = std::min<int64_t>(lastLevel_ + 1, GuanZhiConst::GZ_EQUIP_MAX_STAGE);
  refresh();
}

void GuanZhiEquipView::close() {
  unregister("GuanZhiEquipView");
  BaseView::close();
}

// Refreshes on the two changes that matter here, an item in the official package and the title
// level; other items and attributes are filtered out to avoid needless redraws.
void GuanZhiEquipView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_OFFICIAL) refresh();
  });
  // A raised title moves the page to the next stage and adds the title's set.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_OFFICIAL_TITLE_LEVEL) refresh();
  });
}

void GuanZhiEquipView::refresh() {
  const int64_t t = me().attr("official_title_level").asInt();
  const Value cur = ConfigManager::getGuanZhiTitleConfig(Value(t));
  if (qv::Widget* w = widget("cur_stage_name"))
    w->setText("当前尊号：" + (cur.isTable() ? cur.get("name").toText() : std::string("无")));
  if (qv::Widget* w = widget("title_icon")) {
    // Title 0 means none is held: the icon is hidden and the name above reads 无.
    w->setVisible(t > 0);
    if (t > 0) {
      char big[48];
      // The b after the number belongs to the file name, so title 3 gives title_zh_3b.png.
      std::snprintf(big, sizeof big, "title_zh_%lldb.png", static_cast<long long>(t));
      w->setPicture(big);
    }
  }
  if (t != lastLevel_ && t < GuanZhiConst::GZ_EQUIP_MAX_STAGE) showPage_ = t + 1;
  // showStage has to come before updateReq, because it counts the worn pieces into active_, which
  // updateReq then reads.
  showStage(showPage_);
  drawTotal();
  updateReq();
}

// Shows the attributes and the power that the worn pieces add up to. The same entries are
// formatted twice, once without values and once without names, so that the two can go into
// separate labels of a row.
void GuanZhiEquipView::drawTotal() {
  const GuanZhiController::WornTotal total = GuanZhiController::getWornTotal();
  const auto entries = ConfigManager::getTheAttrFormatTable(0, static_cast<int>(GuanZhiController::jobIndex()),
                                                            {.attrConf = total.attrs});
  const auto names = ConfigManager::formatTheAttrTabToStrTab(
      entries, {.colorName = "#a57e59", .colorValue = "#e2cfbd", .noValue = Value(std::string())});
  const auto values =
      ConfigManager::formatTheAttrTabToStrTab(entries, {.colorName = "#a57e59", .colorValue = "#e2cfbd", .noName = ""});
  // One row per attribute: its name, and its value centred beside it.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("attr_list")); list && list->getItemTemplate()) {
    list->removeAllItems();
    // Name and value are paired by index; stopping at the shorter list keeps both accesses within
    // range.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
      qv::Widget* row = list->getItemTemplate()->clone("attr" + num(static_cast<int64_t>(i + 1)));
      row->setVisible(true);
      if (qv::Widget* w = row->getChild("lab_attr")) w->setText(names[i]);
      if (qv::Widget* w = row->getChild("lab_val")) w->setText("<font align = 'center'>" + values[i] + "</font>");
      list->pushBackCustomItem(row);
    }
  }
  if (qv::Widget* w = widget("fight_bg")) {
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(total.fight));
    w->setIntParam("fight", total.fight);
  }
}

// Shows one stage's ten slots and counts the pieces worn there. The stage is limited to 1 to 10,
// so callers may pass a neighbouring stage without a check of their own.
void GuanZhiEquipView::showStage(int64_t stage) {
  showPage_ = std::clamp<int64_t>(stage, 1, GuanZhiConst::GZ_EQUIP_MAX_STAGE);
  const Value row = ConfigManager::getGuanZhiTitleConfig(Value(showPage_));
  // The config value is in hundredths of a per cent: 1500 shows as 15%. A stage without a row
  // shows 10%.
  const int64_t weaken = row.isTable() ? row.get("des_power").asInt() / 100 : 10;
  if (qv::Widget* w = widget("lab_des")) w->setText("削弱" + num(weaken) + "%官威压制效果");
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_OFFICIAL) : nullptr;
  active_ = 0;
  for (int64_t i = 1; i <= 10; ++i) {
    qv::Widget* tile = widgetAt("s_equip/equip_" + num(i));
    // The stages lie one after the other in the package, ten grids each: slot 4 of stage 3 is grid
    // 2 * 10 + 4 = 24.
    const int64_t grid = (showPage_ - 1) * 10 + i;
    const Value* item = nullptr;
    if (worn)
      if (auto it = worn->find(grid); it != worn->end()) item = &it->second;
    // Counted before the tile is checked, so a slot missing from the layout still counts as worn.
    if (item) ++active_;
    if (!tile) continue;
    // An empty grid shows its slot's placeholder; slots 6 and 8 share those of 5 and 7.
    const int64_t placeholder = i == 6 ? 5 : i == 8 ? 7 : i;
    tile->setGrey(!item);
    tile->setPicture(item ? core::UIUtil::getItemIcon(item->get("item_type").asInt()) : "equip_" + num(placeholder) + ".png");
  }
  if (qv::Widget* w = widget("equip_bg")) w->setPicture("ui/gz_name/equip_" + num(showPage_) + ".png");
  drawStageList();
}

// Marks the shown stage in the list and greys the titles not yet reached. It runs on every change
// of stage, including one that comes from a tap on one of these rows.
void GuanZhiEquipView::drawStageList() {
  auto* list = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  const int64_t t = me().attr("official_title_level").asInt();
  // The rows are made once: a touch on a row redraws the rows in place.
  if (list->getItems().empty())
    for (int64_t i = 1; i <= GuanZhiConst::GZ_EQUIP_MAX_STAGE; ++i) {
      qv::Widget* row = templ->clone("stage" + num(i));
      row->setVisible(true);
      // The stage number is captured by value, since the handler outlives the loop.
      onClick<GuanZhiEquipView>(*this, row, [i](GuanZhiEquipView& v) { v.showStage(i); });
      list->pushBackCustomItem(row);
    }
  for (int64_t i = 1; i <= GuanZhiConst::GZ_EQUIP_MAX_STAGE; ++i) {
    // List positions count from 0, so stage i is item i - 1.
    qv::Widget* row = list->getItem(static_cast<int>(i - 1));
    if (!row) continue;
    // A stage above the title held reads grey; the shown stage carries the arrow and the light.
    if (qv::Widget* w = row->getChild("icon")) w->setPicture("gz_c_" + num(i) + ".png"), w->setGrey(t < i);
    if (qv::Widget* w = row->getChild("lab")) w->setPicture("gz_zht_" + num(i) + ".png"), w->setGrey(t < i);
    for (const char* mark : {"arrow", "light"})
      if (qv::Widget* w = row->getChild(mark)) w->setVisible(i == showPage_);
  }
}

// Shows what the next title asks for, and flashes the button when it can be raised. Both parts are
// coloured on their own, so the player sees which one is missing. It relies on showStage having
// set active_.
void GuanZhiEquipView::updateReq() {
  const int64_t t = me().attr("official_title_level").asInt();
  qv::Widget* btn = widget("btn_action");
  if (btn) btn->setVisible(t < GuanZhiConst::GZ_EQUIP_MAX_STAGE);
  bool ready = active_ >= 10;
  const Value next = ConfigManager::getGuanZhiTitleConfig(Value(t + 1));
  qv::Widget* req = widget("lab_req");
  // Without a row for the next title there is nothing left to compare, and the text reports the
  // top level.
  if (next.isTable()) {
    const int64_t prestige = me().attr("weiwang").asInt(), need = next.get("req_exp").asInt();
    const std::string suit = GuanZhiController::suitOfStage(t + 1).get("name").toText();
    const std::string wear = colored("穿戴" + suit + "：" + num(active_) + "/10", active_ >= 10);
    ready = ready && prestige >= need;
    if (req)
      req->setText("<font align = 'center' >" + wear + "<br/>" + colored("消耗威望：" + num(prestige) + "/" + num(need), prestige >= need) +
                   "</font>");
  } else if (req) {
    req->setText("<font align = 'center' color='#ff0000'>已满级</font>");
  }
  if (btn) {
    core::Badges::removeFlashEffect(btn);
    // The visibility check matters at the top title: without a next row, ready rests on the ten
    // pieces alone, while the button is hidden.
    if (btn->isVisible() && ready) core::Badges::addFlashEffect(btn);
  }
}

// Refuses locally when pieces or prestige are missing and otherwise asks the server. The message
// carries no stage; the outcome comes back as a change of the title level, which refreshes the
// page.
void GuanZhiEquipView::onRaise() {
  const Value row = ConfigManager::getGuanZhiTitleConfig(Value(showPage_));
  // The shown stage's row holds its checks; without one the server judges alone.
  if (row.isTable()) {
    if (active_ < 10) return tip("请穿戴全部套装部件");
    if (me().attr("weiwang").asInt() < row.get("req_exp").asInt()) return tip("威望不足");
  }
  core::Network::instance().sendMsg("up_official_title", {});
}

// ---------------------------------------------------------------- pop-ups

void GuanZhiAchieve::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiAchieve.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"base_bg", [](BaseView& b, const qv::EventArgs&) {
                                               core::UI::instance().open("GuanZhiBaseView");
                                               b.close();
                                             }}});
}

// The labels are emptied so that no layout text shows before updateInfo fills them. The
// description table is fetched once here, because later notices can reuse the same open view.
void GuanZhiAchieve::active(const ViewArgs& args) {
  BaseView::active(args);
  for (const char* name : {"s_condition", "s_award"})
    if (qv::Widget* w = widget(name)) w->setText("");
  descs_ = ConfigManager::getConfig("OfficialTaskDescData");
}

// Shows one finished task grade and restarts the closing timer. The grade is also stored as a
// setting under a number that includes the task type, so that types do not overwrite each other's
// value.
void GuanZhiAchieve::updateInfo(const Value& grade) {
  const int64_t type = grade.get("type").asInt();
  if (setController* set = setController::instance()) set->setSetValue(setConst::GZ_TASK_NOTICE_ID + type, grade.get("grade").asInt());
  // A later notice restarts the six seconds.
  std::weak_ptr<BaseView> self = weak_from_this();
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::TimerManager::instance().addTimer(
      [self](double) {
        if (auto v = self.lock()) v->close();
      },
      kShownSeconds, 1);
  const Value desc = descs_.isTable() ? descs_.get(type).get("desc") : Value();
  if (qv::Widget* w = widget("s_condition")) {
    // A nil field becomes an empty text, so the placeholder disappears instead of showing a word
    // for nil.
    const auto text = [](const Value& v) { return v.isNil() ? std::string() : v.toText(); };
    w->setText(desc.isNil() ? std::string()
                            : core::utility::fillPlaceholders(desc.toText(), {text(grade.get("condition")), text(grade.get("sub_cond"))}));
  }
  if (qv::Widget* w = widget("s_award"))
    w->setText(core::utility::fillPlaceholders(
        "<font>荣耀值+%s  %s+%s</font>",
        {num(grade.get("award_official_scr").asInt()), ConfigManager::getItemName(Value(grade.get("award_money_type").asInt())),
         num(grade.get("award_money").asInt())}));
}

// The timer is removed with the view, and the id is reset so that a second close or a later notice
// does not remove a timer by a stale number.
void GuanZhiAchieve::close() {
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
  BaseView::close();
}

void GuanZhiUpShowView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiUpShowView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void GuanZhiUpShowView::active(const ViewArgs& args) {
  BaseView::active(args);
  const int64_t stage = GuanZhiController::changeTheGZLvToJieAndJi(GuanZhiController::get_gz_level()).first;
  if (qv::Widget* icon = widget("showIcon")) {
    // The old movement is stopped before the endless one starts, so that opening the view again
    // does not run two at once.
    icon->stopAllActions();
    icon->runAction(qv::RepeatForever::create(qv::Sequence::create(core::Badges::moveArrow(12, 0.3f, 0.1f))));
  }
  if (qv::Widget* w = widget("curStage")) w->setPicture("ga_level_" + num(stage) + ".png");
  if (qv::Widget* w = widget("imgDes")) w->setPicture("ga_des_" + num(stage) + ".png");
  const Value row = ConfigManager::getConfig("OfficialGuanweiData", Value(stage));
  // The value is a fraction kept per profession, so 0.25 is shown as 25%. A stage without a row
  // shows 0%.
  const double weiya = row.isTable() ? row.get(GuanZhiController::jobIndex()).get("weiya").asNumber() : 0;
  if (qv::Widget* w = widget("labDes2"))
    w->setText("当前官职威压全服" + num(static_cast<int64_t>(weiya * 100)) + "%的玩家！");
}

void GuanZhiYLView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiYLView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

// Lists the stages with picture and name, rebuilt on each activation.
void GuanZhiYLView::active(const ViewArgs& args) {
  BaseView::active(args);
  auto* list = dynamic_cast<qv::ListView*>(widget("s_task_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  // Five levels make a stage; a stage whose first level has no row stays empty.
  const int64_t stages = std::min<int64_t>(static_cast<int64_t>(ConfigManager::getConfig("OfficialData").size()) / 5,
                                           GuanZhiConst::GUANYIN_STAGE);
  for (int64_t i = 1; i <= stages; ++i) {
    qv::Widget* row = templ->clone("stage" + num(i));
    row->setVisible(true);
    const Value level = GuanZhiController::levelRow((i - 1) * 5 + 1);
    if (qv::Widget* w = row->getChild("gz_name")) {
      // The row is added even when it is empty, so that a row's position in the list still matches
      // its stage.
      w->setVisible(level.isTable());
      w->setPicture("stage_" + num(i) + "_n.png");
    }
    if (qv::Widget* w = row->getChild("gz_stage_name")) w->setText(level.isTable() ? level.get("name").toText() : std::string());
    list->pushBackCustomItem(row);
  }
}

void GuanZhiZHNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiZHNew.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnOk", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

// Shows a newly reached title with its effect and its gain. A record without a numeric level is
// shown as title 1.
void GuanZhiZHNew::updateInfo(const Value& record) {
  const int64_t level = record.get("level").isNumber() ? record.get("level").asInt() : 1;
  if (qv::Widget* w = widget("titleName")) {
    char big[48];
    std::snprintf(big, sizeof big, "title_zh_%lldb.png", static_cast<long long>(level));
    w->setPicture(big);
  }
  const Value row = ConfigManager::getGuanZhiTitleConfig(Value(level));
  // Without a config row only the picture is changed; the texts keep what they had.
  if (!row.isTable()) return;
  if (qv::Widget* w = widget("tips_desc")) w->setText("削弱" + num(row.get("des_power").asInt() / 100) + "%官威压制效果");
  const GuanZhiController::TitleGain gain = GuanZhiController::titleGain(level);
  if (qv::Widget* w = widget("labAttrName")) w->setText(gain.names);
  if (qv::Widget* w = widget("labAttrValue")) w->setText(gain.values);
}

void GuanZhiGetNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/GuanZhiGetNew.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn_put_on", [](BaseView& b, const qv::EventArgs&) { static_cast<GuanZhiGetNew&>(b).onPutOn(); }},
                          {"btnClose", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

// Shows a newly received piece. The record is kept because onPutOn needs its type and id later, so
// this must run before the button can do its work.
void GuanZhiGetNew::updateViewInfo(const Value& item) {
  item_ = item;
  const int64_t type = item.get("item_type").asInt();
  const Value row = ConfigManager::getItemData(type);
  if (qv::Widget* w = widgetAt("itemBG/icon")) w->setPicture(core::UIUtil::getItemIcon(type));
  // Quality is used as an index into the colour and name tables, so it is limited to 1 to 7; a
  // missing row reads 0 and is treated as 1. The name table counts from 0, hence the minus 1
  // below.
  const int64_t quality = std::clamp<int64_t>(row.get("name_color").asInt(), 1, 7);
  if (auto* w = dynamic_cast<qv::Label*>(widget("itemName"))) {
    w->setText(row.get("name").toText());
    w->setTextColour(core::Color::COLOR_ITEM[quality]);
    w->setFontSize(20);
  }
  if (qv::Widget* w = widget("qualityValue"))
    w->setText("<font color='" + core::Color::COLOR_ITEM_STR[quality] + "'>" +
               BagConst::QUALITY_TO_STR[static_cast<size_t>(quality - 1)] + "</font>");
  if (qv::Widget* w = widget("fightBG")) {
    const int64_t fight = GuanZhiController::getGuanZhiEquipFight(item);
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(fight), 0,
                                         {.fightBg = std::string()});
    w->setIntParam("fight", fight);
  }
  const auto [base, premium] = GuanZhiController::getGuanZhiEquipAttrDesc(item);
  if (qv::Widget* w = widget("baseLab")) w->setText(base);
  // An item without premium attributes hides the premium block and its caption, and keeps room for one line.
  for (const char* name : {"attrValue", "attrName"})
    if (qv::Widget* w = widget(name)) w->setVisible(!premium.empty());
  if (qv::Widget* w = widget("attrValue")) w->setText(premium);
  // An empty text has no line ends and would give 0, but the layout keeps room for one line.
  const int64_t lines = std::max<int64_t>(1, GuanZhiRules::lineCount(premium));
  layoutPremium(lines);
}

// The premium block, the panel under it and the backdrop grow by 19 a line.
void GuanZhiGetNew::layoutPremium(int64_t lines) {
  // Three lines give 57 for the block and the panel, and 325 + 57 = 382 for the backdrop. The
  // sizes are set from the line count and not added to the old ones, so repeated calls do not let
  // the window grow.
  const float room = static_cast<float>(19 * lines);
  if (qv::Widget* w = widget("attrValue")) w->setSize(w->getWidth(), room);
  if (qv::Widget* w = widget("upPanel")) w->setSize(w->getWidth(), room);
  if (qv::Widget* w = widget("imgBG")) w->setSize(w->getWidth(), 325 + room);
  lines_ = lines;
}

// Sends the wear request with the package, the slot derived from the item type and the id of the
// piece kept by updateViewInfo. The view closes at once without waiting for the answer.
void GuanZhiGetNew::onPutOn() {
  const int64_t type = item_.get("item_type").asInt();
  core::Network::instance().sendMsg("wear_equip", {Value(int64_t{PT::PACKAGE_TYPE_OFFICIAL}),
                                                   Value(static_cast<long long>(BagController::getGuanZhiEquipPosToServer(type))),
                                                   item_.get("item_id")});
  close();
}

}  // namespace game
