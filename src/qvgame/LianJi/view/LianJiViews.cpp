/*
 * Runs the combo window: LianJiBaseView holds the two pages and picks the one to open, and
 * LianJiSkillView shows the combo level, its requirements and the crystal offers. On the skill
 * page active fills the fixed parts and offers_; update_left_panel reads the current level, draws
 * the left side and calls drawRight, which leaves the combo magic in skill_ and skillLevel_ for
 * the tip handlers. onUp and onBuy send requests and leave the labels alone; changes of money and
 * purchase limits come in as events that redraw just their own part. Config lists and widget names
 * count from 1, offers_ from 0.
 */
#include "qvgame/LianJi/view/LianJiViews.h"

#include <algorithm>
#include <string>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/base/Event.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/LianJi/LianJiRules.h"
#include "qvgame/LianJi/view/LianJiLinks.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/viewBase/CellText.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"
#include "core/uiutil/Parts.h"
#include "core/utils/Color.h"
#include "platform/qv/Widgets.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.LianJi.view.LianJiBaseView", LianJiBaseView);
CLIENT_REGISTER_VIEW("qvgame.LianJi.view.LianJiSkillView", LianJiSkillView);
CLIENT_REGISTER_UI("LianJiBaseView", {.filename = "qvgame.LianJi.view.LianJiBaseView", .ctrl = "LianJiController",
                                      .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("LianJiSkillView", {.filename = "qvgame.LianJi.view.LianJiSkillView", .ctrl = "LianJiController",
                                       .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
MainPlayData& me() { return MainPlayData::instance(); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
constexpr const char* kRed = "#e00000";
constexpr const char* kGreen = "#09c300";
// The get-way row of the skill crystals.
constexpr int64_t kCrystalGetWay = 5;
// These match the page's widgets, lj_move1 to lj_move3 and buy_1 to buy_2; offers past the second
// are not shown. kMoveFields must keep one entry per move.
constexpr int kMoves = 3, kBuyRows = 2;
// The fields of the combo magic's record that name its three moves.
constexpr const char* kMoveFields[kMoves] = {"power", "maxpower", "power_addition"};
// A skill's record at a level; a level the table does not list reads level 1.
Value skillAt(int64_t id, int64_t level) {
  const Value r = ConfigManager::getSkillData(id, level);
  // The fallback can fail too, when level 1 is not listed either, so callers that depend on a
  // record still test isTable.
  return r.isTable() ? r : ConfigManager::getSkillData(id, 1);
}

// The numbers of a combo level the page shows.
struct Level {
  int64_t level = 0, cap = 0;
  // A level beyond the table's last one counts as capped too.
  bool atCap() const { return level >= cap; }
  // The level whose requirements are shown: 0 leads to 1, 45 to 46, and the cap to itself, so the
  // lookup never runs past the cap once a level is held.
  int64_t next() const { return level == 0 ? 1 : std::min(level + 1, cap); }
  // Stage and step split a level so that a full ten still belongs to its own stage: level 40 is
  // stage 4 step 10, level 41 is stage 5 step 1. A plain remainder would show level 40 as step 0.
  int64_t stage() const { return core::divUp(level, 10); }
  int64_t step() const { return level > 0 && level % 10 == 0 ? 10 : level % 10; }
};
// Read afresh on each call, so a caller sees the record as it stands and not a level kept from an
// earlier draw.
Level current() {
  Level l;
  l.level = LianJiController::getDoubleHitLevel();
  l.cap = LianJiController::maxLevel();
  return l;
}
std::string reincarnation(int64_t level) { return num(level) + "转"; }

// The look of a combo level on the left: the stage and step pictures (none at stage 0; a stage from 11
// shows a tens picture of ten before its units), ten step markers, lit up to the step with the next one
// marked, and the bar of the steps still to go.
constexpr int64_t kLitStep = 99959, kNextStep = 99956;
void drawStage(const BaseView& v, const Level& l) {
  const LianJiRules::StageLook look = LianJiRules::stageLook(l.level);
  if (qv::Widget* g = v.widget("lj_stageGroup")) g->setVisible(look.shown);
  // The plain text widget and the picture group take turns: the text stands in at stage 0, and
  // update_left_panel supplies its words.
  if (qv::Widget* w = v.widget("lj_stage")) w->setVisible(!look.shown);
  if (look.shown) {
    if (qv::Widget* w = v.widget("lj_tens")) {
      w->setVisible(look.tens > 0);
      // A hidden tens widget is still given the picture of ten, so no picture numbered 0 is asked
      // for.
      w->setPicture("s-" + num(look.tens > 0 ? look.tens : 10) + ".png");
    }
    if (qv::Widget* w = v.widget("lj_units")) w->setPicture("s-" + num(look.units) + ".png");
    if (qv::Widget* w = v.widget("lj_step")) w->setPicture("s-" + num(look.step) + ".png");
  }
  for (int64_t i = 1; i <= 10; ++i) {
    qv::Widget* mark = v.widget("lj_mark" + num(i));
    if (!mark) continue;
    // Both effects are removed by name before one is added, since this runs again on every
    // refresh: a marker that was next may now be lit, and a lit one would otherwise gain a second
    // copy. At step 4, markers 1 to 4 are lit and 5 is marked as next; at step 10 next is 0 and
    // matches no marker.
    core::uiutil::destroyChild(mark, "effect" + num(kLitStep));
    core::uiutil::destroyChild(mark, "effect" + num(kNextStep));
    if (i <= look.lit)
      core::UIUtil::addEffect(mark, kLitStep);
    else if (i == look.next)
      core::UIUtil::addEffect(mark, kNextStep);
  }
  // The cast yields null both for a missing widget and for one that is not a progress bar, so
  // either case is skipped.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(v.widget("lj_bar"))) bar->setPercent(look.bar);
}
}  // namespace

void LianJiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "连    击");
  // The order of the rows fixes the page numbers: rows[0] is page 1 and rows[1] page 2, the
  // numbers active passes to selectPage. The uiName values are the keys the two pages are
  // registered under, and 3102 is repeated in active to ask whether the equipment is open.
  PageConfig rows(2);
  rows[0].tilte = "连击神技";
  rows[0].uiName = "LianJiSkillView";
  rows[0].sys_id = 3101;
  rows[0].red_dot = kSkillBadge;
  rows[1].tilte = "连击装备";
  rows[1].uiName = "LianJiEquipView";
  rows[1].sys_id = 3102;
  rows[1].red_dot = kEquipBadge;
  v.setTyped("PAGECONFIG", rows);
}

// The base runs first, so curSelcetIndex already tells which page it chose, with 0 for none. The
// first two cases replace that choice, and each compares the index so that a page already selected
// is not selected again. When no level can be taken and the equipment is closed, the base's choice
// stays, and page 1 is taken only if there was none.
void LianJiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // A level that can be taken now wins; otherwise the equipment, once open.
  LianJiController* c = LianJiController::instance();
  if (c && c->checkRedDotSkill()) {
    if (curSelcetIndex() != 1) selectPage(1);
  } else if (TransportUtil::instance().is_open_sys(core::Value(int64_t{3102}))) {
    if (curSelcetIndex() != 2) selectPage(2);
  } else if (curSelcetIndex() == 0) {
    selectPage(1);
  }
}

// These values belong to the class, with no page at hand, so the handlers that need one receive
// the view as an argument and cast it back to LianJiSkillView.
void LianJiSkillView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LianJiSkillView.ui");
  // Holding the level-up button repeats it on the view base's long-touch timer.
  ViewBindings b = {{"lj_up", bind(&LianJiSkillView::onUp), "", false, true}};
  b.push_back({"lj_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(53)); }});
  b.push_back({"lj_suit", [](BaseView&, const qv::EventArgs&) { TipController::instance().showLianJiEquipTips(); }});
  // Opens only once drawRight has found a skill; the tip gets the id and level of the skill being
  // shown, not the combo level.
  b.push_back({"lj_icon", [](BaseView& v, const qv::EventArgs&) {
                 auto& page = static_cast<LianJiSkillView&>(v);
                 if (!page.skill_.isTable()) return;
                 TipController::instance().showLianJiSkillTips(core::Value::table(
                     {{"id", page.skill_.get("id")}, {"level", core::Value(static_cast<long long>(page.skillLevel_))}}));
               }});
  // i is captured by value, one number per button. The move's id is read from skill_ at click
  // time, so the tip follows the level drawn last, and an id of 0 opens nothing.
  for (int i = 1; i <= kMoves; ++i)
    b.push_back({"lj_move" + num(i), [i](BaseView& v, const qv::EventArgs&) {
                   auto& page = static_cast<LianJiSkillView&>(v);
                   if (const int64_t id = page.skill_.get(kMoveFields[i - 1]).asInt())
                     TipController::instance().showSkillTip(id, page.skillLevel_);
                 }});
  b.push_back({"btn_charge", [](BaseView&, const qv::EventArgs&) {
                 core::UI::instance().open("tequanBaseView");
                 tequanController::openChongzhiView();
               }});
  v.setTyped("EVENT_BINDINGS", b);
}

// update_left_panel comes before offers_ is filled because it does not use the offers, but
// drawBuys has to come after: it decides from offers_ which rows to show.
void LianJiSkillView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("lj_getway"), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (a.elem) LianJiLinks::follow(a.elem->value);
  });
  // A row answers two clicks: its button buys the offer, the row itself opens the item's tip.
  for (int r = 1; r <= kBuyRows; ++r) {
    const std::string row = "buy_" + num(r);
    bindEvent(widgetAt(row + "/btn_buy"), "Clicked", [r](BaseView& v, const qv::EventArgs&) { static_cast<LianJiSkillView&>(v).onBuy(r); });
    bindEvent(widget(row), "Clicked", [r](BaseView& v, const qv::EventArgs&) { static_cast<LianJiSkillView&>(v).onOfferTip(r); });
  }
  drawMoney();
  if (qv::Widget* w = widget("lj_left")) w->setPicture("ui/jpg/lj_bg2.jpg");
  if (qv::Widget* w = widget("lj_mid")) w->setPicture("ui/jpg/lj_bg3.png");
  // The combo skill's glow by profession on its icon, over the backdrop's own.
  const int64_t job = me().job;
  // Professions 1 and 2 have their own glow and every other value takes the third; the name
  // picture is built from the same number, lj_2_1.png for profession 2.
  core::UIUtil::addEffect(widget("lj_icon"), job == 1 ? 99958 : job == 2 ? 99957 : 99954, 0.f, 0.f);
  core::UIUtil::addEffect(widget("lj_iconBg"), 99955, 0.f, 0.f);
  if (qv::Widget* w = widget("lj_name")) w->setPicture("lj_" + num(job) + "_1.png");
  update_left_panel();
  // Emptied first, because activating the page again would append the same offers a second time.
  offers_.clear();
  const Value list = ConfigManager::getGetWayConfig(Value(kCrystalGetWay)).get("buyType").get(int64_t{1});
  // Entry 1 of the config list becomes offers_[0], which is why row r reads offers_[r - 1].
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) offers_.push_back(list.get(static_cast<int64_t>(i)));
  drawBuys();
  drawWays();
}

void LianJiSkillView::addAllGlobalEventHandler() {
  // Only the two currencies on display matter here; other player data changes leave the labels as
  // they are.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_GOLD || key == AttributeConsts::_ROLEATTRIB_GOLD_BIND) drawMoney();
  });
  // A change in the purchase limits alters the counts left, so just the offer rows are drawn
  // again.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_QUICK_NUY_LIMIT) drawBuys();
  });
}

// Amounts are cut to whole numbers before they are shown.
void LianJiSkillView::drawMoney() {
  const MainPlayData& p = me();
  if (qv::Widget* w = widget("lj_gold")) w->setText(num(static_cast<int64_t>(p.attr("gold").asNumber())));
  if (qv::Widget* w = widget("lj_bindgold")) w->setText(num(static_cast<int64_t>(p.getBindGold())));
}

// Row r shows offer r of the crystals' get-way row: its item, price and the
// purchases left today where the offer has a daily limit.
void LianJiSkillView::drawBuys() {
  for (int r = 1; r <= kBuyRows; ++r) {
    const std::string row = "buy_" + num(r);
    const bool used = r <= static_cast<int>(offers_.size());
    cells::setShown(*this, row, used);
    if (!used) continue;
    const Value& offer = offers_[static_cast<size_t>(r - 1)];
    // The offer names a QuickBuyData row by its id, and that row holds the item type; price and
    // currency come from the offer itself.
    const int64_t item = ConfigManager::getConfig("QuickBuyData", offer.get("id")).get("itemtype").asInt();
    cells::showItem(*this, row, item);
    // The item's name in its quality's colour.
    if (qv::Widget* name = widgetAt(row + "/name")) {
      const int64_t q = ConfigManager::getItemData(Value(item)).get("name_color").asInt(1);
      // A quality without an entry leaves the name in the colour it already has.
      if (core::Color::COLOR_ITEM.has(q)) name->setTextColour(core::Color::COLOR_ITEM[q]);
    }
    if (qv::Widget* m = widgetAt(row + "/money"))
      m->setPicture(offer.get("moneyType").asInt() == 2 ? "bangdingyuanbao_b.png" : "yuanbao_b.png");
    cells::setText(*this, row + "/price", offer.get("price").toText());
    // A limit of 0 means the offer has none, so the label is hidden instead of showing a count.
    const auto [left, limit] = BagController::getQuickBuyLeftCnt(item);
    cells::setShown(*this, row + "/left", limit != 0);
    // The purchases left today, red once none are.
    if (limit != 0) cells::setText(*this, row + "/left", cells::colored(num(left), left > 0));
  }
}

// r is the row's number from 1. The range test is needed because there may be fewer offers than
// rows.
void LianJiSkillView::onOfferTip(int r) {
  if (r < 1 || r > static_cast<int>(offers_.size())) return;
  TipController::ItemTip tip;
  tip.item_type = ConfigManager::getConfig("QuickBuyData", offers_[static_cast<size_t>(r - 1)].get("id")).get("itemtype").asInt();
  TipController::instance().showItemCommTips(tip);
}

// A row without an offer sends nothing. The money and the purchases left are not touched here; the
// handlers in addAllGlobalEventHandler redraw them when the change is reported.
void LianJiSkillView::onBuy(int r) {
  if (r < 1 || r > static_cast<int>(offers_.size())) return;
  const Value& offer = offers_[static_cast<size_t>(r - 1)];
  core::Network::instance().sendMsg("quick_buy", {offer.get("id"), Value(int64_t{1})});
  core::UIUtil::buyAndUserShow(offer.get("id").asInt());
}

// The link value has the linkType|linkValue form that LianJiLinks::follow splits, and the visible
// name is escaped since it stands inside markup. Here the name itself is the link.
void LianJiSkillView::drawWays() {
  const Value list = ConfigManager::getGetWayConfig(Value(kCrystalGetWay)).get("getType").get(int64_t{1});
  std::string text;
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    text += "<img src ='vip_dian.png'  valign = center></img><font align = left color='#09c300' value=" + e.get("linkType").toText() +
            "|" + e.get("linkValue").toText() + " touch='true' underline = '1'> " +
            core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font>";
  }
  if (qv::Widget* w = widget("lj_getway")) w->setText(text);
}

// The combo magic of the shown level's stage: its damage on players and
// monsters with the suit's bonus, its three moves, and what the level grants.
void LianJiSkillView::drawRight(int64_t shown) {
  // The skill level is the stage, at least 1: shown level 25 gives 3, level 30 also 3, level 31
  // gives 4.
  skillLevel_ = std::max<int64_t>(1, core::divUp(shown, 10));
  // Emptied before the lookup, so that without a magic row the icon and move handlers find no
  // skill left over from an earlier level.
  skill_ = Value();
  const Value best = LianJiController::magicRowFor(shown);
  if (best.isTable()) skill_ = skillAt(best.get("magic_type").asInt(), skillLevel_);
  const double bonus = LianJiController::getSuitEquipExtraAttr();
  const int64_t perN = skill_.get("all_per_power").asInt(), fixedN = skill_.get("all_power").asInt();
  const std::string last = me().job == 1 ? "破灭决第一式可使目标僵直" : "释放过程中,可减免70%伤害";
  if (qv::Widget* w = widget("lj_desc"))
    w->setText(cells::fill("<font color='#c0af93'><font color='#e88223'>怒气值满时可连续释放<font color='#e88223'>3招</font>组合技</font>"
                           "<br/>对玩家造成<font color='#09c300'>%s%+%s</font>点总伤害<font color='#d21bcb'>(连击套装+%s%)</font>"
                           "<br/>对怪物造成<font color='#09c300'>%s%+%s</font>点总伤害<font color='#d21bcb'>(连击套装+%s%)</font>"
                           "<br/>%s</font>",
                           {num(perN), num(fixedN), LianJiRules::figure(bonus), num(perN * 10), num(fixedN * 10),
                            LianJiRules::figure(bonus * 10), last}));
  if (qv::Widget* w = widget("lj_special"))
    w->setText(cells::fill("<font color='#e88223' font-size='19'>特殊效果</font><br/><font color='#09c300' font-size='17'>"
                           "释放连击技能时，对玩家额外造成%s点伤害<br/>释放连击技能时，对怪物额外造成%s点伤害<br/></font>",
                           {num(fixedN), num(fixedN * 10)}));
  if (qv::Widget* w = widget("lj_icon")) w->setPicture(skill_.isTable() ? skill_.get("icon").toText() : "");
  for (int i = 1; i <= kMoves; ++i)
    if (qv::Widget* w = widget("lj_move" + num(i))) {
      // The moves' icons are read at the same skill level as the combo magic; an id of 0 clears
      // the picture, so no move of an earlier skill stays on show.
      const int64_t id = skill_.get(kMoveFields[i - 1]).asInt();
      w->setPicture(id ? skillAt(id, skillLevel_).get("icon").toText() : "");
    }
  // The attributes of the current level: lines 2 and 3, then 4 and 5 (the first is the heading).
  const Value row = LianJiController::levelRow(shown);
  const int64_t attr = row.get("attribute_id").asInt();
  // Asks for the real level and not for shown, because callers pass 1 in place of 0. A role
  // without a combo level thus sees the attributes of level 1 but a fight power of 0.
  const bool none = LianJiController::getDoubleHitLevel() == 0;
  // The level's power on the standard fight panel; 0 before the first level.
  if (qv::Widget* w = widget("lj_fight")) {
    w->setText("");
    core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true,
                                         static_cast<double>(none || attr == 0 ? 0 : config::fightCapacity(attr)));
  }
  std::vector<std::string> seg;
  const std::string text = attr ? ConfigManager::getAttributeDest(attr) : "";
  // Cuts the text at each <br/>, whose five characters are skipped by the + 5. The last piece is
  // stored before the loop ends, so a text without a break, even an empty one, still gives one
  // segment.
  for (size_t from = 0;;) {
    const size_t at = text.find("<br/>", from);
    seg.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 5;
  }
  // Reads past the end as empty, so a short text leaves blank lines: with a heading and two
  // attributes, lj_attr1 gets both and lj_attr2 only the breaks.
  auto part = [&](size_t i) { return i < seg.size() ? seg[i] : std::string(); };
  if (qv::Widget* w = widget("lj_attr1")) w->setText(part(1) + "<br/>" + part(2) + "<br/>");
  if (qv::Widget* w = widget("lj_attr2")) w->setText(part(3) + "<br/>" + part(4) + "<br/>");
}

// Refreshes everything that depends on the combo level, the right side included. Without a
// controller the page stays as it was.
void LianJiSkillView::update_left_panel() {
  LianJiController* c = LianJiController::instance();
  if (!c) return;
  const Level l = current();
  const Value record = c->getDoubleHitData();
  const int64_t exp = record.get("exp").asInt();
  // At the cap next() is the cap itself, so this is then the reached level's own row, used only to
  // decide whether levels or rebirths are shown.
  const Value next = LianJiController::levelRow(l.next());
  if (qv::Widget* up = widget("lj_up")) {
    if (c->checkRedDotSkill())
      core::UIUtil::addFlashEffect(up);
    else
      core::UIUtil::removeFlashEffect(up);
  }
  if (qv::Widget* w = widget("lj_stage")) w->setText("未激活");
  drawStage(*this, l);
  const int64_t need = next.get("require_lv").asInt();
  // require_lv holds two scales: below 1000 it is a player level, from 1000 on a rebirth count
  // times 1000. So 80 is compared as level 80, while 3000 is shown as 3 rebirths against the
  // role's own count.
  const bool rebirth = need >= 1000;
  const std::string have = rebirth ? reincarnation(me().getmetemLevel()) : num(me().getLevel());
  qv::Widget* req = widget("lj_req");
  qv::Widget* crystals = widget("lj_exp");
  // With no further level to reach there is nothing to compare, so both lines show just what the
  // role has, in green and without a slash.
  if (l.atCap()) {
    if (req)
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(kGreen) + "'> " +
                   have + (rebirth ? "" : "级") + "</font></font>");
    if (crystals)
      crystals->setText("<font valign='center'><font color='#d4b75e'>神技结晶:</font><font color='" + std::string(kGreen) +
                        "'> " + num(exp) + "</font></font>");
    drawRight(l.level == 0 ? 1 : l.level);
    return;
  }
  // Despite its name, judge_level_enough returns true when the requirement is not met: true gives
  // red here and stops onUp.
  const char* reqColor = LianJiController::judge_level_enough(need) ? kRed : kGreen;
  if (req) {
    if (rebirth)
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(reqColor) + "'> " +
                   have + "/" + reincarnation(need / 1000) + "</font></font>");
    else
      req->setText("<font valign='center'><font color='#d4b75e'>等级需求:</font><font color='" + std::string(reqColor) + "'> " +
                   have + "级/" + num(need) + "级</font></font>");
  }
  // Exactly the needed amount is enough, as in onUp: 50/50 is green, 49/50 red.
  const int64_t needExp = next.get("exp").asInt();
  if (crystals)
    crystals->setText("<font valign='center'><font color='#d4b75e'>神技结晶:</font><font color='" +
                      std::string(needExp > exp ? kRed : kGreen) + "'> " + num(exp) + "/" + num(needExp) + "</font></font>");
  // Level 0 previews level 1, so a role without the combo still sees its skill and attributes.
  drawRight(l.level == 0 ? 1 : l.level);
}

// Runs on a click and repeatedly while the button is held, so each run reads the level and
// crystals again. The cap is tested first because next() would otherwise offer the present level
// as the next one; then the role's level, then the crystals, and the first failure gives its
// message and ends the call.
void LianJiSkillView::onUp(const qv::EventArgs&) {
  LianJiController* c = LianJiController::instance();
  if (!c) return;
  const Level l = current();
  if (l.atCap()) return tip("连击技能已满级");
  const Value next = LianJiController::levelRow(l.next());
  if (LianJiController::judge_level_enough(next.get("require_lv").asInt())) return tip("等級不足");
  if (c->getDoubleHitData().get("exp").asInt() < next.get("exp").asInt()) {
    TipController::instance().showTipsGetItem(kCrystalGetWay);
    return tip("材料不足");
  }
  // Only asks for the raise: neither the level nor the crystals are changed here, so the page
  // keeps its figures until the record is updated and drawn again.
  c->send_up_doublehit();
}

}  // namespace game
