/*
 * Draws the stove window, the stove page shared by its first four tabs, the soul-refining page and
 * the tip of one soul bone. The window chooses a tab and reports it to the controller, through
 * which the stove page learns which stove to show. Each page's drawCost leaves in short_ what
 * blocks the next raise, and the raise button consults it before sending a request, so drawCost
 * has to run whenever level, goods or tab change. No level is raised locally: a press sends a
 * message, and the pages redraw when the controller or a global event reports new data.
 */
#include "qvgame/shenlu/view/ShenluViews.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/CombatPower.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/shenlu/ShenluRules.h"
#include "qvgame/shenlu/constData/ShenluConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.shenlu.view.ShenluBaseView", ShenluBaseView);
CLIENT_REGISTER_VIEW("qvgame.shenlu.view.ShenluView", ShenluView);
CLIENT_REGISTER_VIEW("qvgame.shenlu.view.shengwu_lh", shengwu_lh);
CLIENT_REGISTER_VIEW("qvgame.shenlu.view.shengwu_lg_tip", shengwu_lg_tip);
CLIENT_REGISTER_UI("ShenluBaseView", {.filename = "qvgame.shenlu.view.ShenluBaseView", .ctrl = "ShenluController",
                                      .order = core::UI_ORDER_FRAME, .sys_id = 201});
CLIENT_REGISTER_UI("ShenluView", {.filename = "qvgame.shenlu.view.ShenluView", .ctrl = "ShenluController",
                                  .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("shengwu_lh", {.filename = "qvgame.shenlu.view.shengwu_lh", .ctrl = "ShenluController",
                                  .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("shengwu_lg_tip", {.filename = "qvgame.shenlu.view.shengwu_lg_tip", .ctrl = "ShenluController",
                                      .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
namespace SC = ShenluConst;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
ShenluController* ctrl() { return ShenluController::instance(); }
std::string green(const std::string& t) { return "<font color='#00ff00'>" + t + "</font>"; }
std::string red(const std::string& t) { return "<font color='#ff0000'>" + t + "</font>"; }
void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = v.widgetAt(name)) w->setText(text);
}
void showW(BaseView& v, const std::string& name, bool on) {
  if (qv::Widget* w = v.widgetAt(name)) w->setVisible(on);
}
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
// Names and values of a set as two texts (the names, then the values), one line each.
std::pair<std::string, std::string> namesAndValues(int64_t id, bool zero) {
  std::string names, values;
  for (const auto& [n, v] : ConfigManager::getAttributeDest2(id, zero ? Value(0) : Value())) {
    // An entry whose name contains this key is skipped before the line break is added, so names
    // and values keep the same number of lines.
    if (n.find("boss_damage_derate") != std::string::npos) continue;
    if (!names.empty()) names += "<br/>", values += "<br/>";
    names += n;
    values += v;
  }
  return {names, values};
}
void registerPage(BaseView& v, const std::string& name, bool on) {
  // The controller is handed a weak pointer, and an empty one to unregister. shared_from_this()
  // needs the view to be owned by a shared_ptr already, so this can't be called from a
  // constructor.
  if (ShenluController* c = ctrl()) c->setView(name, on ? std::static_pointer_cast<BaseView>(v.shared_from_this()) : std::weak_ptr<BaseView>());
}
}  // namespace

// ---------------------------------------------------------------- the window

void ShenluBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "炼 魂");
  // The rows count from 0 while tabs count from 1, so rows[4] is tab 5, the refining page. Tabs
  // 1-4 name the same view and differ in title, badge and feature.
  PageConfig rows(5);
  const char* titles[] = {"神\n符", "血\n玉", "龙\n魂", "守\n护", "炼\n魂"};
  for (int i = 0; i < 5; ++i) {
    rows[static_cast<size_t>(i)].tilte = titles[i];
    rows[static_cast<size_t>(i)].uiName = i < 4 ? "ShenluView" : "shengwu_lh";
    rows[static_cast<size_t>(i)].red_dot = static_cast<int>(i < 4 ? SC::stoves()[static_cast<size_t>(i)].badge : SC::kRefiningBadge);
  }
  // Row 0 is given no feature id here; showPageBtn gives no answer of its own for a row whose id
  // is 0.
  rows[1].sys_id = 202;
  rows[2].sys_id = 203;
  rows[3].sys_id = 204;
  rows[4].sys_id = static_cast<int>(SC::kRefiningFeature);
  rows[4].hideNoOpen = true;
  rows[4].secondCheck = [] { return ShenluController::checkLHOpen(); };
  v.setTyped("PAGECONFIG", rows);
}

void ShenluBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  // A tab asked for by its opener (a stove cell of the character screen); page 1 is the default one.
  askedTab_ = !args.empty() && args[0].isNumber() && args[0].asInt() > 1 ? static_cast<int>(args[0].asInt()) : 0;
  // One frame later the first badged tab is selected (or the tab asked for).
  std::weak_ptr<BaseView> self = weak_from_this();
  // The callback holds a weak pointer, so a pending timer doesn't keep a closed window alive.
  core::TimerManager::instance().delayToNextFrame([self](double) {
    auto v = std::dynamic_pointer_cast<ShenluBaseView>(self.lock());
    // Nothing when the window left in between, however it was closed.
    if (!v || v->destroyed_ || !v->ui() || !core::UI::instance().isOpened("ShenluBaseView")) return;
    // An argument of 3 selects tab 3 whatever the badges say. An argument of 1 was stored as 0,
    // the same as no argument, so a badge on tab 2 wins over it.
    const int tab = v->askedTab_ > 0 ? v->askedTab_ : v->firstBadgedTab();
    // Selecting the tab already shown is skipped.
    if (v->curSelcetIndex() != tab) v->selectPage(tab);
  });
}

// A badge counts only while its tab button is visible too, so the window doesn't jump to a hidden
// tab. With no badge showing, tab 1 is the answer.
int ShenluBaseView::firstBadgedTab() {
  for (const auto& [i, btn] : pageBtns())
    if (btn && btn->isVisible() && btn->getChild("red_dot") && btn->getChild("red_dot")->isVisible()) return i;
  return 1;
}

// Takes a tab number from 1. An empty result, for a number out of range or a row without a feature
// id, leaves the choice to the caller; otherwise the answer is whether that feature is open.
std::optional<bool> ShenluBaseView::showPageBtn(int index) {
  const auto& rows = pageConfig();
  if (index < 1 || index > static_cast<int>(rows.size()) || rows[static_cast<size_t>(index - 1)].sys_id == 0) return std::nullopt;
  return TransportUtil::instance().is_open_sys(Value(int64_t{rows[static_cast<size_t>(index - 1)].sys_id}));
}

void ShenluBaseView::onChangePage(int index, BaseView* page) {
  // The controller is told before the event goes out, so listeners run after it has handled the
  // new tab.
  if (ShenluController* c = ctrl()) c->onChangePage(index);
  Value e = Value::table({{"name", Value("ShenluView")}});
  // Listeners can tell the stoves apart by sys_id alone, as the name is the same for every tab;
  // tab 5 sends no sys_id.
  if (index >= 1 && index <= 4) e.set("sys_id", Value(SC::stove(index).feature));
  (void)page;
  core::EventBus::instance().dispatchEvent(core::Event::UIOpen, e);
}

void ShenluBaseView::close() {
  // Set first, so that the callback delayed by active() does nothing if the window closes within
  // that frame.
  destroyed_ = true;
  // One close event goes out for each entry of pageUIs(), all before the base class closes the
  // window.
  for (const auto& [i, page] : pageUIs()) {
    (void)page;
    Value e = Value::table({{"tag", Value(true)}});
    if (i >= 1 && i <= 4) e.set("sys_id", Value(SC::stove(i).feature));
    core::EventBus::instance().dispatchEvent(core::Event::UIClose, e);
  }
  BaseBigView4::close();
}

// ---------------------------------------------------------------- the stove page

void ShenluView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shenluView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"upLevelBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<ShenluView&>(b).onUpLevel(); }},
                          {"act_btn", [](BaseView& b, const qv::EventArgs&) { static_cast<ShenluView&>(b).onGuide(); }},
                          {"tipsBtn",
                           [](BaseView& b, const qv::EventArgs&) {
                             // The rules texts follow the stove types: type 1 reads text 9 and
                             // type 4 reads text 12, the same ids as langId in the stove table.
                             TipController::instance().showTextTips(core::Common::lang(static_cast<ShenluView&>(b).type() + 8));
                           }},
                          {"getTextLab", [](BaseView& b, const qv::EventArgs&) {
                             auto& v = static_cast<ShenluView&>(b);
                             TipController::TipJump j;
                             j.parent = v.widget("getTextLab");
                             j.offx = 230;
                             j.id = SC::stove(v.type()).routes;
                             TipController::instance().showTipJumpView(j);
                           }}});
}

void ShenluView::active(const ViewArgs& args) {
  // Registered under the name that close() clears again; both must use the same string, or the
  // controller's entry would outlive the page.
  registerPage(*this, "ShenluView", true);
  BaseView::active(args);
  if (qv::Widget* w = widget("leftBG")) w->setPicture("ui/jpg/a_sw_bg.jpg");
  refresh();
}

void ShenluView::close() {
  registerPage(*this, "ShenluView", false);
  BaseView::close();
}

void ShenluView::onChangePage(int tab) {
  // Tab 5 has a page of its own, so the stove page keeps its last stove when that tab is chosen.
  if (tab >= 5 || tab < 1) return;
  tab_ = tab;
  refresh();
  // Must follow refresh(), because runGuide() reads level_ and top_, which refresh() loads for the
  // new stove.
  runGuide();
}

// Only the record's type is used here. refresh() reads the numbers back through getShenLuData, so
// the controller has to store the record before calling this.
void ShenluView::updataInfo(const StoveRecord& rec) {
  if (rec.type == type()) refresh();
}

void ShenluView::refresh() {
  ShenluController* c = ctrl();
  const StoveRecord* rec = c ? c->getShenLuData(type()) : nullptr;
  // A stove without a record is drawn as level 0 with no essence.
  level_ = rec ? rec->level : 0;
  essence_ = rec ? rec->data : 0;
  rows_ = ShenluController::stoveRows(type());
  // These members are the shared input of the three draw methods and have to be loaded before
  // them. top_ is the level count of one profession, so a list of 300 rows gives 100.
  top_ = ShenluRules::blockSize(rows_);
  drawMiddle();
  drawAttributes();
  drawCost();
}

void ShenluView::drawMiddle() {
  const auto [stage, star] = ShenluRules::stageStar(level_);
  // At level 0 the stage is 0: a valid picture name is still set, but the widget is hidden.
  if (qv::Widget* w = widget("curJie")) w->setPicture("a_sw_stage_" + num(std::max<int64_t>(stage, 1)) + ".png"), w->setVisible(stage > 0);
  for (int64_t i = 1; i <= SC::kStars; ++i)
    if (qv::Widget* s = widgetAt("s_xx_bg/star" + num(i))) s->setPicture(i <= star ? "xinxin_b_1.png" : "xinxin_b_2.png");
  // The burst plays on the highest lit star, and only on a redraw after onUpLevel sent a request.
  // The flag is cleared right after, so one press gives at most one burst.
  if (requested_ && star > 0) {
    if (qv::Widget* s = widgetAt("s_xx_bg/star" + num(star))) core::UIUtil::addEffect3(s, 79993, 0, 0, false, nullptr, true);
  }
  requested_ = false;
  const int64_t s = std::max<int64_t>(stage, 1);
  const Value names = ConfigManager::getConfig("SpiritStoveConfig").get(type()).get("name");
  const std::string numeral = core::UIUtil::toChineseNumber(Value(star)).value_or(star == 0 ? "零" : num(star));
  // The name goes by stage and the numeral by star: level 23 takes the third name and star 3.
  // Level 0 borrows the first stage's name and shows star 零.
  setText(*this, "curJieName", names.get(s).get("name").toText() + "·" + (star == 0 ? std::string("零") : numeral) + "星");
  const char* links[] = {"获取神符》", "获取血玉》", "获取龙魂》", "获取守护》"};
  // The maximum keeps the index at 0 when the type is 0, where it would otherwise be -1.
  setText(*this, "getTextLab", std::string("<font underline=1 touch=true value=2>") + links[std::max<int64_t>(type(), 1) - 1] + "</font>");
  if (qv::Widget* w = widget("extraAttr")) w->setPicture("a_extra_attr_" + num(tab_) + ".png");
  // The stove pictures are numbered by stage up to 3, so level 45, which is stage 5, still uses
  // picture 3.
  if (qv::Widget* w = widget("showIcon")) w->setPicture("a_sw_" + num(tab_) + "_" + num(std::min<int64_t>(s, 3)) + ".png");
  if (qv::Widget* w = widget("leftBG")) w->setIntParam("effect", SC::kLoopEffect);
}

void ShenluView::drawAttributes() {
  const int64_t job = me().job;
  const Value cur = ShenluRules::rowOf(rows_, job, level_), next = ShenluRules::rowOf(rows_, job, level_ + 1);
  int64_t powerId = 0;
  std::pair<std::string, std::string> curTexts, nextTexts;
  // Before the first level the coming row supplies the attribute names, with 0 passed as their
  // value, and powerId stays 0 so that the power reads 0.
  if (level_ <= 0 || !cur.isTable()) {
    setText(*this, "extraAttr/lab", ":0%");
    if (next.isTable()) curTexts = namesAndValues(next.get("attribute_id").asInt(), true);
  } else {
    // The row holds a fraction: 0.125 becomes ":12.5%" and 0.05 becomes ":5%", since %g drops
    // trailing zeros.
    const double feature = cur.get("feature").asNumber() * 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, ":%g%%", feature);
    setText(*this, "extraAttr/lab", buf);
    powerId = cur.get("attribute_id").asInt();
    curTexts = namesAndValues(powerId, false);
  }
  // At the top level the right-hand texts stay empty, which clears what a lower level or another
  // stove had left there.
  if (level_ != top_ && next.isTable()) nextTexts = namesAndValues(next.get("attribute_id").asInt(), false);
  setText(*this, "curBG/attr_name", curTexts.first);
  setText(*this, "curBG/attr_value", "<font aling=center>" + curTexts.second + "</font>");
  setText(*this, "nextBG/attr_name", nextTexts.first);
  setText(*this, "nextBG/attr_value", nextTexts.second.empty() ? "" : "<font aling=center>" + nextTexts.second + "</font>");
  setText(*this, "rightBG/fight", "战力：" + num(powerId ? config::fightCapacity(powerId) : 0));
}

void ShenluView::drawCost() {
  const SC::Stove& st = SC::stove(type());
  // Starts from a clean state on each draw, so a shortage of the previous stove or level doesn't
  // block this one.
  short_ = {};
  if (qv::Widget* w = widgetAt("title_bg2/title_2")) w->setPicture("a_sw_type_" + num(tab_) + ".png");
  std::string cost;
  // An empty list gives top_ 0, so even level 0 counts as the top and no next row is read.
  const bool atTop = level_ >= top_;
  if (atTop) {
    cost = green(std::string("<font align=center>需要") + st.costName + "：" + num(essence_) + "</font><br/>");
    // The text also blocks a press at the top: onUpLevel shows it instead of sending.
    short_.text = std::string(st.name) + "已满级";
    showW(*this, "needLevel", false);
  } else {
    const Value next = ShenluRules::rowOf(rows_, me().job, level_ + 1);
    const int64_t need = ShenluRules::essenceNeed(next);
    const std::string amount = num(essence_) + "/" + num(need);
    const bool shortEssence = essence_ < need;
    cost = std::string("<font align=center>需要") + st.costName + "：" + (shortEssence ? red(amount) : green(amount)) + "</font><br/>";
    if (shortEssence) short_.shortGoods = true;
    const int64_t money = next.get("req_bind_money").asInt();
    // A row that asks no coins gets no coin line and can't set the shortage.
    if (money > 0) {
      const int64_t have = static_cast<int64_t>(me().getPlayerMoneyByType(3).value_or(0));
      const std::string m = num(have) + "/" + num(money);
      cost += "<font align=center>需要金币：" + (have < money ? red(m) : green(m)) + "</font>";
      if (have < money) short_.shortGoods = true;
    }
    const int64_t req = next.get("req_level").asInt();
    if (me().getAllLevel() < req) {
      // A requirement of 2000 is written as 2转, one of 80 as 80.
      setText(*this, "needLevel", "<font align=center>需要人物等级：" + red(ShenluRules::levelText(req)) + "</font>");
      showW(*this, "needLevel", true);
      // Kept beside shortGoods rather than replacing it; onUpLevel looks at the text first, so the
      // level notice wins when goods are short as well.
      short_.text = "人物等级不足";
    } else {
      showW(*this, "needLevel", false);
    }
  }
  setText(*this, "suipian", cost);
  if (qv::Widget* b = widget("upLevelBtn")) {
    // Taken off on every redraw and put back only when nothing blocks the raise, so a button that
    // is no longer ready stops flashing.
    core::Badges::removeFlashEffect(b);
    if (short_.empty()) core::Badges::addFlashEffect(b);
  }
  // While the stove's first activation waits, its guide's button stands where the upgrade's does.
  const bool guiding =
      !guideTaken_ && tab_ >= 1 && tab_ <= 3 && !NoviceController::hasGuide(SC::stove(type()).feature);
  // The guide's layer and the raise button with its cost exclude each other, and at the top level
  // the raise button stays hidden either way.
  showW(*this, "guide_layer", guiding);
  showW(*this, "upLevelBtn", !atTop && !guiding);
  showW(*this, "suipian", !atTop && !guiding);
  showW(*this, "s_fullLv", atTop);
}

void ShenluView::runGuide() {
  if (tab_ < 1 || tab_ > 3) return;
  // Decides from hasGuide alone and ignores guideTaken_, so after a tab change the guide of
  // another stove can still appear although one was taken on this page.
  const bool pending = !NoviceController::hasGuide(SC::stove(type()).feature);
  showW(*this, "guide_layer", pending);
  showW(*this, "upLevelBtn", !pending && level_ < top_);
  showW(*this, "suipian", !pending && level_ < top_);
}

void ShenluView::onGuide() {
  // Sends the same request as the raise button but skips the short_ checks, and leaves requested_
  // unset so no star burst follows.
  core::Network::instance().sendMsg("up_spiritstove_level", {Value(type())});
  // Set before any reply arrives; it keeps drawCost from bringing the guide back on the next
  // redraw.
  guideTaken_ = true;
  showW(*this, "guide_layer", false);
  showW(*this, "upLevelBtn", level_ < top_);
  showW(*this, "suipian", level_ < top_);
  NoviceController::clickByHand(2);
}

void ShenluView::onUpLevel() {
  if (!short_.text.empty()) return TipController::instance().showTip(short_.text);
  // Essence or coins short: the obtain tip, and nothing goes to the server.
  if (short_.shortGoods) return TipController::instance().showTipsGetItem(SC::stove(type()).valueType);
  // Set only on the path that sends, so a refused press can't set off the star burst.
  requested_ = true;
  core::Network::instance().sendMsg("up_spiritstove_level", {Value(type())});
}

// ---------------------------------------------------------------- the soul-refining page

void shengwu_lh::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shengwu_lh.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"upLevelBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<shengwu_lh&>(b).onUpLevel(); }},
                          {"tipsBtn", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(227)); }},
                          {"getTextLab", [](BaseView& b, const qv::EventArgs&) {
                             TipController::TipJump j;
                             j.parent = b.widget("getTextLab");
                             j.offx = 270;
                             j.offy = 30;
                             j.id = 143;
                             TipController::instance().showTipJumpView(j);
                           }}});
}

void shengwu_lh::ctor(const ViewOptions&) {
  // One row per refining level for all professions, unlike the stove lists; the row count is
  // therefore the top level itself.
  rows_ = ConfigManager::getConfig("RefinedSoulData");
  for (int64_t bone = 1; bone <= SC::kBones; ++bone)
    if (qv::Widget* slot = widget("s_hungu_" + num(bone))) {
      slot->setIntParam("index", bone);
      // Each slot has its own badge, 46 plus the bone's number: bone 2 uses badge 48. Badge 46
      // itself sits on the raise button.
      core::NodeBindRedDot(SC::boneBadge(bone), slot);
      // The bone number is captured by value, because the loop variable is gone by the time of the
      // click.
      onClick<shengwu_lh>(*this, slot, [bone](shengwu_lh& v) { v.onBone(bone); });
    }
  if (qv::Widget* b = widget("upLevelBtn")) core::NodeBindRedDot(SC::kRefiningUpBadge, b);
}

void shengwu_lh::active(const ViewArgs& args) {
  BaseView::active(args);
  drawStage();
  drawCost();
  drawAttributes();
  drawBones();
  drawBoneLevels();
}

void shengwu_lh::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    // This event reports many player attributes; those that don't concern the refining are dropped
    // before any redraw.
    if (key != AttributeConsts::_ROLEATTRIB_REFINED_SOUL_LEVEL && key != AttributeConsts::_ROLEATTRIB_REFINED_SOUL_EXP) return;
    // Set before drawStage, which plays the effects and clears it. A change of soul power alone
    // leaves it false and plays nothing.
    levelUp_ = key == AttributeConsts::_ROLEATTRIB_REFINED_SOUL_LEVEL;
    drawStage();
    drawAttributes();
    drawCost();
    // The bones unlock by refining stage, so a new level may open one.
    drawBones();
  });
  addGlobalEventHandler(core::Event::LianHunUpdate, [this](const Value&) {
    drawBoneLevels();
    // The bones' levels add to the page's power, so it is redrawn with them.
    drawPower();
  });
}

void shengwu_lh::drawStage() {
  const int64_t level = ShenluController::refiningLevel(), top = static_cast<int64_t>(rows_.size());
  const auto [stage, star] = ShenluRules::stageStar(level);
  for (int64_t i = 1; i <= SC::kStars; ++i)
    if (qv::Widget* s = widgetAt("s_xx_bg/star" + num(i))) s->setPicture(i <= star ? "xinxin_b_1.png" : "xinxin_b_2.png");
  if (levelUp_ && star > 0)
    if (qv::Widget* s = widgetAt("s_xx_bg/star" + num(star))) core::UIUtil::addEffect3(s, 79993, 0, 0, false, nullptr, true);
  // The success effect plays on the server's rise of the level, never on the press.
  if (levelUp_) TipController::instance().showEffect(SC::kUpEffect);
  levelUp_ = false;
  // Level 0 has no row, so the name, the look and the top test use row 1.
  const int64_t r = std::max<int64_t>(level, 1);
  const Value row = rows_.get(r);
  setText(*this, "s_curJieName", "<font align='center'>" + row.get("name").toText() + "</font>");
  if (qv::Widget* w = widget("s_curJie")) w->setPicture("a_sw_stage_" + num(std::max<int64_t>(stage, 1)) + ".png"), w->setVisible(stage > 0);
  // The look is set again only when the stage changes: going from level 11 to 12 stays in stage 2
  // and leaves the running effect alone, while 20 to 21 replaces it.
  if (stage != shownStage_) {
    shownStage_ = stage;
    look_ = row.get("look").asInt();
    if (qv::Widget* w = widget("s_showIcon")) {
      const auto [x, y] = SC::lianHunPos(look_);
      w->setIntParam("effect", look_);
      w->setIntParam("effect_x", x);
      w->setIntParam("effect_y", y);
    }
  }
  setText(*this, "upLevelBtn/lab3", r >= top ? "已满级" : "升 级");
  showW(*this, "s_needLevel", r < top);
  // At the top level the button is disabled, so onUpLevel needs no top test of its own.
  setWidgetEnabled(widget("upLevelBtn"), r < top);
}

void shengwu_lh::drawCost() {
  const int64_t level = ShenluController::refiningLevel(), top = static_cast<int64_t>(rows_.size());
  const int64_t have = ShenluController::soulPower();
  // Each row holds the soul power needed to reach it. At the top the index stays on the last row,
  // and drawStage hides the line.
  const int64_t need = rows_.get(std::min(level + 1, top)).get("req_exp").asInt();
  const bool shortPower = have < need;
  short_ = shortPower ? "魂力不足" : "";
  setText(*this, "s_needLevel", std::string("<font align='center'>需要魂力：<font color=") + (shortPower ? "#ff0000" : "#00ff00") +
                                    ">" + num(have) + "/" + num(need) + "</font></font>");
}

void shengwu_lh::drawAttributes() {
  const int64_t level = ShenluController::refiningLevel(), top = static_cast<int64_t>(rows_.size());
  const int64_t job = me().job;
  const Value cur = rows_.get(level), next = rows_.get(std::min(level + 1, top));
  const bool zero = level <= 0 || !cur.isTable();
  // The table holds one id for all professions and the job shifts it by ten thousands: id 500 for
  // job 2 reads set 20500. At level 0 the next row stands in, with zero values.
  const int64_t curId = (zero ? next : cur).get("attribute_id").asInt() + job * 10000;
  const int64_t nextId = next.get("attribute_id").asInt() + job * 10000;
  const auto c = namesAndValues(curId, zero), n = namesAndValues(nextId, false);
  setText(*this, "s_attr_name", c.first);
  setText(*this, "s_attr_value", c.second);
  setText(*this, "s_next_attrname", n.first);
  setText(*this, "s_next_attrvalue", n.second);
  showW(*this, "s_next_attrname", level < top);
  showW(*this, "s_next_attrvalue", level < top);
  const Value set = ConfigManager::getAttributeData(curId);
  // The value is in hundredths of a percent and the division drops the rest: 1250 shows as 12%.
  const std::string special = zero ? "0%" : num(set.get("maxmp_percen").asInt() / 100) + "%";
  setText(*this, "s_extraAttr/lab", "<font color='#ffcc11'>" + special + "</font>");
  drawPower();
}

void shengwu_lh::drawPower() {
  const int64_t level = ShenluController::refiningLevel();
  int64_t power = 0;
  // Before the first refining level the power is 0, and the bones' share isn't asked for either.
  if (level > 0) {
    const Value cur = rows_.get(level);
    ShenluController* c = ctrl();
    power = config::fightCapacity(cur.get("attribute_id").asInt() + me().job * 10000) + (c ? c->getBonePosFight() : 0);
  }
  setText(*this, "rightBG/fight", "战力：" + num(power));
}

void shengwu_lh::drawBones() {
  for (int64_t bone = 1; bone <= SC::kBones; ++bone) {
    // The first value is true when the bone is open, despite the method's name; the second is the
    // refining stage it asks, written as 3阶 for stage 3.
    const auto [open, stage] = ShenluController::boneIsLock(bone);
    if (qv::Widget* icon = widgetAt("s_hungu_" + num(bone) + "/icon")) icon->setGrey(!open);
    showW(*this, "s_hungu_" + num(bone) + "/unlock_lab", !open);
    if (!open) setText(*this, "s_hungu_" + num(bone) + "/unlock_lab", num(stage) + "阶");
  }
}

void shengwu_lh::drawBoneLevels() {
  ShenluController* c = ctrl();
  for (int64_t bone = 1; bone <= SC::kBones; ++bone) {
    const int64_t v = c ? c->getHunGuLevel(bone) : 0;
    if (qv::Widget* w = widgetAt("s_hungu_" + num(bone) + "/jie")) {
      w->setPicture("a_jie_" + num(std::max<int64_t>(v, 1)) + ".png");
      // A bone that isn't activated has level 0 and shows no level picture.
      w->setVisible(v > 0);
    }
  }
}

void shengwu_lh::onUpLevel() {
  // Here short_ serves as a flag; the player sees the obtain tip instead of its text.
  if (!short_.empty()) return TipController::instance().showTipsGetItem(SC::kRefiningObtainItem);
  core::Network::instance().sendMsg("up_refined_soul_level", {});
}

void shengwu_lh::onBone(int64_t bone) {
  // A locked bone ignores the click.
  if (!ShenluController::boneIsLock(bone).first) return;
  auto v = core::UI::instance().open("shengwu_lg_tip");
  // The bone is handed over after opening, so active() has already run once with the tip's own
  // bone_ and this call redraws it for the clicked one. The cast gives null, and nothing is done,
  // if no such tip came back.
  if (auto* tip = dynamic_cast<shengwu_lg_tip*>(v.get())) tip->updateView(bone);
}

// ---------------------------------------------------------------- the soul-bone tip

void shengwu_lg_tip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shenwu_lg_tip.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"s_btn_upLv", [](BaseView& b, const qv::EventArgs&) { static_cast<shengwu_lg_tip&>(b).onUpLevel(); }},
                          {"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void shengwu_lg_tip::active(const ViewArgs& args) {
  BaseView::active(args);
  if (!args.empty() && args[0].isNumber()) bone_ = args[0].asInt();
  // Without a numeric argument the bone held so far is drawn; a number outside 1-4 makes
  // updateView return without drawing.
  updateView(bone_);
}

void shengwu_lg_tip::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::LianHunUpdate, [this](const Value&) {
    drawLevel();
    drawAttributes();
    drawCost();
  });
  // The bag affects only the cost line and its red dot, so level and attributes aren't redrawn.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { drawCost(); });
}

int64_t shengwu_lg_tip::topLevel() const { return static_cast<int64_t>(ShenluController::boneRows(bone_).size()); }

void shengwu_lg_tip::updateView(int64_t bone) {
  if (bone < 1 || bone > SC::kBones) return;
  // Has to be set before the draws, since each of them, topLevel() included, reads the bone from
  // it.
  bone_ = bone;
  drawLevel();
  drawAttributes();
  drawCost();
}

void shengwu_lg_tip::drawLevel() {
  ShenluController* c = ctrl();
  const int64_t v = c ? c->getHunGuLevel(bone_) : 0, top = topLevel();
  if (qv::Widget* w = widget("s_cur_jie")) w->setPicture("a_sw_stage_" + num(std::max<int64_t>(v, 1)) + ".png"), w->setVisible(v > 0);
  if (qv::Widget* w = widget("s_icon")) w->setPicture("a_sw_lianhun_" + num(bone_) + "_b.png"), w->setGrey(v <= 0);
  // Level 0 is tested first, so a bone not yet activated offers the activation; the same request
  // serves activation and raise.
  setText(*this, "s_btn_upLv/lab1", v <= 0 ? "激 活" : v >= top ? "已满级" : "升 级");
  setWidgetEnabled(widget("s_btn_upLv"), v < top);
}

void shengwu_lg_tip::drawAttributes() {
  ShenluController* c = ctrl();
  const int64_t v = c ? c->getHunGuLevel(bone_) : 0, top = topLevel();
  const Value rows = ShenluController::boneRows(bone_);
  const Value cur = rows.get(v), next = rows.get(std::min(v + 1, top));
  ConfigManager::AttributeDestOptions zero;
  // Lets a bone at level 0 show the attributes of its first row with 0 as their value.
  zero.noValue = Value(0);
  setText(*this, "s_cur_attr", v <= 0 ? ConfigManager::getAttributeDest(next.get("attribute_id").asInt(), zero)
                                      : ConfigManager::getAttributeDest(cur.get("attribute_id").asInt()));
  setText(*this, "s_next_attr", v >= top ? "<font align='center'>已满级</font>" : ConfigManager::getAttributeDest(next.get("attribute_id").asInt()));
}

void shengwu_lg_tip::drawCost() {
  ShenluController* c = ctrl();
  const int64_t v = c ? c->getHunGuLevel(bone_) : 0, top = topLevel();
  // The next row is read within this bone's own rows.
  const Value row = ShenluController::boneRows(bone_).get(std::min(v + 1, top));
  // Kept for onUpLevel, which opens the obtain tip for this item when the count falls short.
  needItem_ = row.get("req_item_type").asInt();
  const int64_t need = row.get("req_num").asInt(), have = itemCount(needItem_);
  const std::string name = ConfigManager::getItemName(Value(needItem_));
  const bool shortItems = have < need;
  short_ = shortItems ? name + "不足" : "";
  if (qv::Widget* b = widget("s_btn_upLv")) {
    // At the top level the row read is the last one again, so enough items alone would still light
    // the dot; the level test prevents that.
    if (shortItems || v >= top) core::UIUtil::instance().removeRedDot(b);
    else core::UIUtil::instance().addRedDot(b);
  }
  setText(*this, "s_needtxt", "<font align='center'>需要" + name + "：<font color=" + (shortItems ? "#ff0000" : "#00ff00") + ">" +
                                  num(have) + "/" + num(need) + "</font></font>");
  showW(*this, "s_needtxt", v < top);
}

void shengwu_lg_tip::onUpLevel() {
  if (!short_.empty()) return TipController::instance().showTipsGetItem(needItem_);
  // The tip doesn't change after sending; it redraws when LianHunUpdate arrives, or its cost when
  // the item count changes.
  core::Network::instance().sendMsg("up_soul_bone_level", {Value(bone_)});
}

}  // namespace game
