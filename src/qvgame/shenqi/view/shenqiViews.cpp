/*
 * Fills the artifact window's two pages from config tables and server data, and turns clicks into
 * requests. On the upgrade page, selected_ and track_ decide what is drawn, and drawCost leaves
 * shortage_ and watched_ behind for the upgrade click and the item-count event to read. On the
 * draw page, a click sends the request and locks both buttons. Results come back through the
 * module-info event into updateCount; once the collector hands over a finished set, play animates
 * it, announces the prizes and unlocks. Timers carry the draw page from step to step, so closing
 * it kills them.
 */
#include "qvgame/shenqi/view/shenqiViews.h"

#include <algorithm>

#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/shenqi/constData/shenqiConst.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/GetWays.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.shenqi.view.ShenqiBaseView", ShenqiBaseView);
CLIENT_REGISTER_VIEW("qvgame.shenqi.view.shenqiView", shenqiView);
CLIENT_REGISTER_VIEW("qvgame.shenqi.view.shenqiBZview", shenqiBZview);
CLIENT_REGISTER_UI("ShenqiBaseView", {.filename = "qvgame.shenqi.view.ShenqiBaseView", .ctrl = "shenqiController",
                                      .order = core::UI_ORDER_FRAME, .sys_id = 7200});
CLIENT_REGISTER_UI("shenqiView", {.filename = "qvgame.shenqi.view.shenqiView", .ctrl = "shenqiController",
                                  .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("shenqiBZview", {.filename = "qvgame.shenqi.view.shenqiBZview", .ctrl = "shenqiController",
                                    .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace SQ = shenqiConst;
namespace MT = GameConsts::MODULE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
// May return null, so callers test the pointer before they use it.
shenqiController* ctrl() { return shenqiController::instance(); }
MainPlayData& me() { return MainPlayData::instance(); }
// Without a bag controller the count is 0, which the pages then treat as owning none of the item.
int64_t itemCount(int64_t type) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(type) : 0;
}
// A widget missing from the layout is skipped silently here and in showW, so a misspelt path shows
// up as an unchanged label and not as an error.
void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = v.widgetAt(name)) w->setText(text);
}
void showW(BaseView& v, const std::string& name, bool on) {
  if (qv::Widget* w = v.widgetAt(name)) w->setVisible(on);
}
// An item's name in its quality's colour.
std::string qualityName(int64_t itemType) {
  // The colour index is held to 1..7 and falls back to 1 when the item has no config row or no
  // name_color. A configured 9 is drawn as 7, a 0 as 1.
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  return core::Color::getItemNameTxt(Value(ConfigManager::getItemName(Value(itemType))),
                                     std::clamp<int64_t>(cfg.isTable() ? cfg.get("name_color").asInt(1) : 1, 1, 7));
}
// Bonus codes are stored as 1000000 plus hundredths of a percent: 1001500 gives 1500 / 100 = "15",
// and 1001250 gives "12.5". The %g format drops trailing zeros.
std::string pct(int64_t code) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(code - 1000000) / 100.0);
  return buf;
}
// Opening passes the controller a pointer to the page and closing passes an empty one, so the
// controller does not go on calling a closed page. The name must be the same in both calls.
void registerPage(BaseView& v, const std::string& name, bool on) {
  if (shenqiController* c = ctrl()) c->setView(name, on ? std::static_pointer_cast<BaseView>(v.shared_from_this()) : std::weak_ptr<BaseView>());
}
}  // namespace

// ---------------------------------------------------------------- the window

void ShenqiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "title/ShenqiBaseView.png");
  // Row order is page order: the upgrade page is page 1 and the draw page is page 2, the number
  // onUpLevel passes to selectPage. Each uiName has to match a name registered with
  // CLIENT_REGISTER_UI above.
  PageConfig rows(2);
  rows[0].tilte = "神  器";
  rows[0].uiName = "shenqiView";
  rows[0].red_dot = static_cast<int>(SQ::kPageBadge);
  rows[1].tilte = "宝  藏";
  rows[1].uiName = "shenqiBZview";
  rows[1].red_dot = static_cast<int>(SQ::kDrawBadge);
  v.setTyped("PAGECONFIG", rows);
}

void ShenqiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // The first argument may name the page to open. With no argument, or one that is not a number,
  // page 1 opens; a page that is already current is not selected again.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  if (curSelcetIndex() != page) selectPage(page);
}

// ---------------------------------------------------------------- the upgrade page

void shenqiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shenqiView.ui");
  // Each handler casts the BaseView back to the concrete class without a check, which holds
  // because these bindings are declared for this class alone.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"s_upLevelBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiView&>(b).onUpLevel(); }, "", false,
                           true},
                          {"rb1", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiView&>(b).selectedPageType(1); }},
                          {"rb2", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiView&>(b).selectedPageType(2); }},
                          {"btn_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(82)); }}});
}

void shenqiView::active(const ViewArgs& args) {
  registerPage(*this, "shenqiView", true);
  BaseView::active(args);
  if (qv::Widget* w = widget("bg")) w->setPicture("ui/jpg/shenqiBg.png");
  // Where the materials are won, and the link to the activity that gives them.
  GetWays::setAndBindTheDes(*this, SQ::kGetWayRow, widget("get_way_type"));
  bindEvent(widget("gotoLab"), "ElementClicked", [](BaseView&, const qv::EventArgs&) {
    if (SceneController* s = SceneController::instance()) s->onActivityTeleport(SQ::kMaterialActivity);
    if (shenqiController* c = ctrl()) c->closeWin();
  });
  // The number of listed artifacts is read again on every opening. The layout has rows for the
  // larger, merged list, and those past listed_ are hidden below and get neither pictures nor a
  // click handler.
  listed_ = shenqiController::listedCount();
  showW(*this, "pageBtn", listed_ == SQ::kListedMerged);
  for (int64_t n = 1; n <= SQ::kListedMerged; ++n) {
    qv::Widget* row = widgetAt("tejieList/row" + num(n));
    if (!row) continue;
    row->setVisible(n <= listed_);
    if (n > listed_) continue;
    // The picture number stops at 7, so an eighth row would reuse the name and icon of the
    // seventh.
    const int64_t pic = std::min<int64_t>(7, n);
    if (qv::Widget* w = row->getChild("name")) w->setPicture(core::utility::fillPlaceholders("sq_name_%s1.png", {num(pic)}));
    if (qv::Widget* w = row->getChild("icon")) w->setPicture("sq_icon" + num(pic) + ".png");
    if (qv::Widget* bg = row->getChild("bgIm")) {
      // The badge is unbound before it is bound, since this loop runs again each time the page
      // opens on the same row widgets. Row n uses the badge id kPageBadge + n.
      core::unBandRedDot(SQ::kPageBadge + n, bg);
      core::NodeBindRedDot(SQ::kPageBadge + n, bg);
    }
    onClick<shenqiView>(*this, row, [n](shenqiView& v) { v.changePage(n); });
  }
  // Both fields are reset before the first draw, because changePage reaches updataInfo, which
  // picks its panel by track_. The selectedPageType call then brings the two tabs into line with
  // that track.
  selected_ = 1;
  track_ = 1;
  changePage(1);
  selectedPageType(1);
}

void shenqiView::close() {
  registerPage(*this, "shenqiView", false);
  BaseView::close();
}

void shenqiView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // drawCost sets watched_ to the material of the track on show; until it has done so the value
    // is 0 and item events are ignored. Changes to other items cause no redraw.
    if (watched_ == 0 || e.get("item_type").asInt() != watched_) return;
    changePage(selected_);
    selectedPageType(track_);
  });
}

// A type outside 1..listed_ is ignored and the earlier choice stays. Otherwise the highlight moves
// to the chosen row and the whole page is redrawn for it.
void shenqiView::changePage(int64_t type) {
  if (type < 1 || type > listed_) return;
  selected_ = type;
  for (int64_t n = 1; n <= listed_; ++n) showW(*this, "tejieList/row" + num(n) + "/selected", n == type);
  updataInfo(true);
}

// Redraws everything that depends on the chosen artifact, its levels or its materials. It reads
// selected_ and track_ and changes neither, so it can be called again whenever the data changes;
// flag is handed on to the power display.
void shenqiView::updataInfo(bool flag) {
  shenqiController* c = ctrl();
  if (!c) return;
  drawSkill();
  if (track_ == 1) drawLevelPanel();
  else drawStepPanel();
  if (qv::Widget* w = widget("s_effectNode")) w->setIntParam("effect", SQ::effectId(selected_));
  drawRows();
  // A tab's red dot is lit when a next row exists and the bag covers its cost. Holding exactly the
  // needed amount counts: 10 of 10 lights it, 9 of 10 does not. At the top of a track it stays
  // dark.
  const auto redOf = [&](const Value& rows, int64_t cur) {
    const shenqiRules::Next n = shenqiRules::nextRow(rows, cur);
    return !n.top && n.row.isTable() && itemCount(n.row.get("req_itemtype").asInt()) >= n.row.get("req_itemtype_num").asInt();
  };
  showW(*this, "red1", redOf(shenqiController::levelRows(selected_), c->getCurLevel(selected_)));
  showW(*this, "red2", redOf(shenqiController::stepRows(selected_), c->getCurStep(selected_)));
  drawStepIcons(selected_);
  // A change of the chosen artifact sets the power at once; a rise of the same one rolls up.
  power_ = c->artifactFight(selected_, listed_);
  showW(*this, "fightBg/fight", false);
  if (qv::Widget* w = widget("fightBg")) core::UIUtil::instance().updateFight(w, {}, 150, 15, flag, static_cast<double>(power_));
}

// An artifact of level 0 is not activated yet, and its icon and name are drawn grey.
void shenqiView::drawRows() {
  shenqiController* c = ctrl();
  for (int64_t n = 1; n <= listed_; ++n) {
    const bool active = c && c->getCurLevel(n) > 0;
    if (qv::Widget* w = widgetAt("tejieList/row" + num(n) + "/icon")) w->setGrey(!active);
    if (qv::Widget* w = widgetAt("tejieList/row" + num(n) + "/name")) w->setGrey(!active);
    drawStepIcons(n);
  }
}

// Shows a row's step as up to five icons, moons first and stars after them. With 1 moon and 2
// stars, s1 is a moon, s2 and s3 are stars, and s4 and s5 are hidden.
void shenqiView::drawStepIcons(int64_t type) {
  shenqiController* c = ctrl();
  qv::Widget* area = widgetAt("tejieList/row" + num(type) + "/xinxinBg");
  if (!c || !area) return;
  const int64_t step = c->getCurStep(type);
  // The step last drawn is kept on the widget itself, so an unchanged row costs nothing on a
  // redraw. The hasParam test lets the first draw through even at step 0, where the area still has
  // to be hidden.
  if (area->hasParam("step") && area->getIntParam("step") == step) return;
  area->setIntParam("step", step);
  const auto [moons, stars] = shenqiRules::stepIcons(step);
  area->setVisible(step > 0);
  for (int64_t i = 1; i <= 5; ++i)
    if (qv::Widget* icon = area->getChild("s" + num(i))) {
      icon->setVisible(i <= moons + stars);
      icon->setPicture(i <= moons ? "yuelian_b_1.png" : "xinxin_b_1.png");
    }
}

void shenqiView::selectedPageType(int64_t track) {
  // Any value other than 2 means the level track, so track_ is 1 or 2 after this line.
  track_ = track == 2 ? 2 : 1;
  if (auto* a = dynamic_cast<qv::Checkbox*>(widget("rb1"))) a->setChecked(track_ == 1);
  if (auto* b = dynamic_cast<qv::Checkbox*>(widget("rb2"))) b->setChecked(track_ == 2);
  // The chosen track's label lit, the other's dimmed.
  if (qv::Widget* l = widgetAt("rb1/lab")) l->setTextColour(track_ == 1 ? core::Color::COLOR_HPBTN2_S : core::Color::COLOR_HPBTN2_N);
  if (qv::Widget* l = widgetAt("rb2/lab")) l->setTextColour(track_ == 2 ? core::Color::COLOR_HPBTN2_S : core::Color::COLOR_HPBTN2_N);
  showW(*this, "jinjieAdd", track_ == 1);
  if (track_ == 1) drawLevelPanel();
  else drawStepPanel();
}

void shenqiView::drawLevelPanel() {
  shenqiController* c = ctrl();
  if (!c) return;
  showW(*this, "levelBg", true);
  showW(*this, "jinjieBg", false);
  // The attribute rows to show depend on the player's job, and the same table serves both the
  // totals and the chosen artifact's texts.
  const auto& def = SQ::AttrDef(me().job);
  // Adds an attribute set's values of the table's keys, times `factor`.
  const auto add = [&def](shenqiRules::AttrSums& sums, int64_t attributeId, double factor) {
    const Value set = ConfigManager::getAttributeData(attributeId);
    if (!set.isTable()) return;
    // A row can name two attribute keys, and a null one is skipped. Sums build up in the map
    // across calls, so each set is added on top of the earlier ones.
    for (const shenqiRules::AttrDefRow& row : def)
      for (const char* key : {row.key, row.key2})
        if (key) sums[key] += set.get(key).asNumber() * factor;
  };
  // Every listed artifact together: the levels, the steps, each step's share of its own artifact's levels,
  // and the share of every artifact the steps give.
  shenqiRules::AttrSums base, step, own;
  double fraction = 0;
  for (int64_t t = 1; t <= listed_; ++t) {
    const int64_t lv = c->getCurLevel(t), st = c->getCurStep(t);
    // Level 0 has no attribute set, and 0 stands for that. The base sum and the step's own share
    // below both depend on this value being set.
    const int64_t levelAttr = lv > 0 ? shenqiController::levelRows(t).get(lv).get("attribute_id").asInt() : 0;
    if (levelAttr) add(base, levelAttr, 1);
    if (st <= 0) continue;
    const Value row = shenqiController::stepRows(t).get(st);
    add(step, row.get("attribute_id").asInt(), 1);
    // A step's self_addtion raises this artifact's level attributes alone, so it is worked out
    // here per artifact: a level value of 200 with a share of 0.15 adds 30 to own.
    if (const int64_t self = row.get("self_addtion").asInt(); self > 0 && levelAttr) add(own, levelAttr, shenqiRules::bonusFraction(self));
    // all_addtion applies across the artifacts, so the shares are summed first and handed over as
    // one fraction: 0.05 from one and 0.10 from another make 0.15.
    if (const int64_t all = row.get("all_addtion").asInt(); all > 0) fraction += shenqiRules::bonusFraction(all);
  }
  const shenqiRules::AttrTexts total = shenqiRules::attrRowTexts(def, base, step, own, fraction);
  setText(*this, "s_curDest", total.rows);
  setText(*this, "curJinjieDest", total.steps);
  // The chosen artifact alone (level 1 before it is activated), with its step's bonuses as a share.
  const Value rows = shenqiController::levelRows(selected_);
  const int64_t level = c->getCurLevel(selected_), top = static_cast<int64_t>(rows.size());
  shenqiRules::AttrSums mineBase, mineStep;
  double mineFraction = 0;
  add(mineBase, rows.get(std::max<int64_t>(1, level)).get("attribute_id").asInt(), 1);
  if (int64_t st = c->getCurStep(selected_); st > 0) {
    const Value row = shenqiController::stepRows(selected_).get(st);
    add(mineStep, row.get("attribute_id").asInt(), 1);
    if (const int64_t all = row.get("all_addtion").asInt(); all > 0) mineFraction += shenqiRules::bonusFraction(all);
    // With a single artifact on show, its own share and the share for every artifact act on the
    // same level values, so both go into one fraction and the own set is passed empty. Shares of
    // 0.10 and 0.05 give 0.15.
    if (const int64_t self = row.get("self_addtion").asInt(); self > 0) mineFraction += shenqiRules::bonusFraction(self);
  }
  const shenqiRules::AttrTexts mine = shenqiRules::attrRowTexts(def, mineBase, mineStep, {}, mineFraction);
  setText(*this, "s_nextDest", mine.rows);
  setText(*this, "nextJinjieDest", mine.steps);
  setText(*this, "s_curLevel", num(level));
  // The next level stops at the last row of the table: of 10 levels, level 4 shows 5 and level 10
  // shows 10 again.
  setText(*this, "s_nextLevel", "." + num(std::min(top, level + 1)));
  if (qv::Widget* w = widget("s_btnName")) w->setPicture(level == 0 ? "tejie_btnName_1.png" : "sq_btnName1.png");
  // The cost comes from the rows of the track being drawn, so the button, shortage_ and watched_
  // follow the visible panel.
  drawCost(rows, level);
}

// Compares the current step with the next one, using the same two labels as the level panel. The
// figures are those of the chosen artifact alone.
void shenqiView::drawStepPanel() {
  shenqiController* c = ctrl();
  if (!c) return;
  showW(*this, "levelBg", false);
  showW(*this, "jinjieBg", true);
  const Value rows = shenqiController::stepRows(selected_);
  const int64_t step = c->getCurStep(selected_), top = static_cast<int64_t>(rows.size());
  const std::string name = shenqiController::artifactRecord(selected_).get("name").toText();
  // Builds the text under the plain attributes: special attributes, then the share for this
  // artifact, then the share for every artifact. A share that is not above 0 leaves its line out.
  // With zero set, the special attributes are asked for with the value 0.
  auto special = [&](const Value& row, bool zero) {
    std::string t = ConfigManager::getSpeciallAttributeDest(row.get("attribute_id").asInt(), zero ? Value(0) : Value()) + "<br/>";
    if (int64_t self = row.get("self_addtion").asInt(); self > 0)
      t += name + "全属性<font color='#00ff00'>+" + pct(self) + "%</font><br/>";
    if (int64_t all = row.get("all_addtion").asInt(); all > 0) t += "所有神器全属性<font color='#00ff00'>+" + pct(all) + "%</font>";
    return t;
  };
  ConfigManager::AttributeDestOptions zero;
  zero.noValue = Value(0);
  // Step 0 has no row, so row 1 stands in for it and its values are shown as 0. With 10 steps,
  // step 0 compares a zeroed row 1 with row 1, step 3 compares 3 with 4, and step 10 shows row 10
  // on both sides.
  const Value cur = rows.get(std::max<int64_t>(1, step)), next = rows.get(std::min(top, step + 1));
  setText(*this, "s_curDest", ConfigManager::getAttributeDest(cur.get("attribute_id").asInt(), step == 0 ? zero : ConfigManager::AttributeDestOptions{}) +
                                  special(cur, step == 0));
  setText(*this, "s_nextDest", ConfigManager::getAttributeDest(next.get("attribute_id").asInt()) + special(next, false));
  // The level panel fills these two labels, so they are emptied here or its text would remain
  // after the switch of tabs.
  setText(*this, "curJinjieDest", "");
  setText(*this, "nextJinjieDest", "");
  if (qv::Widget* w = widget("s_btnName")) w->setPicture("sq_btnName2.png");
  drawCost(rows, step);
}

// Draws the price of the next row and sets the state the button depends on. An empty shortage_
// means the material is there; any text in it makes onUpLevel show that text and send nothing.
void shenqiView::drawCost(const Value& rows, int64_t current) {
  const shenqiRules::Next n = shenqiRules::nextRow(rows, current);
  qv::Widget* btn = widget("s_upLevelBtn");
  // At the top the button goes grey: no stale shortage tip, no request past the cap.
  setWidgetEnabled(btn, !n.top);
  if (n.top) {
    showW(*this, "maxLevel", true);
    showW(*this, "xiaohao", false);
    shortage_.clear();
    if (btn) core::Badges::removeFlashEffect(btn);
    return;
  }
  showW(*this, "maxLevel", false);
  showW(*this, "xiaohao", true);
  // From here on, a count change of this item redraws the page, so the price and the button stay
  // current while materials come in.
  watched_ = n.row.get("req_itemtype").asInt();
  const int64_t need = n.row.get("req_itemtype_num").asInt(), have = itemCount(watched_);
  const bool enough = have >= need;
  const std::string count = "<font color='" + std::string(enough ? "#00ff00" : "#ff0000") + "'>" + num(have) + "/" + num(need) + "</font>";
  setText(*this, "xiaohao/s_need", "<font align='center'>消耗" + qualityName(watched_) + ":" + count + "</font>");
  // The flash is taken off first and put back only when the material suffices. This method runs on
  // every redraw, so adding without removing could leave the button flashing after the material is
  // spent.
  if (btn) core::Badges::removeFlashEffect(btn);
  if (enough) {
    shortage_.clear();
    if (btn) core::Badges::addFlashEffect(btn);
  } else {
    shortage_ = "材料不足";
  }
}

// The skill's name, icon and description are shown whether or not it is learned; the line between
// name and description says which. Level 1 or more counts as activated.
void shenqiView::drawSkill() {
  shenqiController* c = ctrl();
  const Value rec = shenqiController::artifactRecord(selected_);
  // An artifact without a skill shows an empty skill block.
  const Value skill = rec.get("magic_type").asInt() > 0 ? ConfigManager::getSkillData(rec.get("magic_type").asInt(), rec.get("magic_level").asInt())
                                                       : Value();
  const bool active = c && c->getCurLevel(selected_) > 0;
  if (qv::Widget* w = widget("s_skillIcon")) w->setPicture(skill.get("icon").toText());
  const std::string state = active ? "<font color='#00ff00'>已经激活</font>"
                                   : "<font color='#ff0000'>激活" + rec.get("name").toText() + "自动学习</font>";
  setText(*this, "s_skillDest", "<font color='#df6d00'>[" + skill.get("name").toText() + "]</font><br/>" + state + "<br/><font color='#24ff00'>" +
                                     skill.get("desc").toText() + "</font>");
}

void shenqiView::onUpLevel() {
  shenqiController* c = ctrl();
  if (!c) return;
  // The shortage is tested before activation. A click on the step tab of an inactive artifact
  // without enough material therefore leads to the draw page and its tip, not to the level tab.
  if (!shortage_.empty()) {
    c->selectPage(2);
    return TipController::instance().showTip(shortage_);
  }
  // Steps need an activated artifact, so at level 0 the page turns back to the level tab, where it
  // can be activated.
  if (track_ == 2 && c->getCurLevel(selected_) == 0) {
    TipController::instance().showTip("神器尚未激活");
    return selectedPageType(1);
  }
  // Nothing is changed locally: the page shows the new level or step once the updated data brings
  // a redraw.
  c->send_artifact_up(selected_, track_);
}

// ---------------------------------------------------------------- the treasure-draw page

void shenqiBZview::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shenqiBZview.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"oneBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiBZview&>(b).onOne(); }},
                          {"moreBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiBZview&>(b).onMore(); }},
                          {"getBtn", [](BaseView& b, const qv::EventArgs&) { static_cast<shenqiBZview&>(b).onClaim(); }}});
}

void shenqiBZview::ctor(const ViewOptions&) {
  const Value cfg = ConfigManager::getConfig("baozanConfig");
  // One day or more after a server merge the ring uses the second prize list. The list is chosen
  // once, when the page is constructed, and both buildRing and announce read it.
  slots_ = GameData::instance().getServerMergetDay() >= 1 ? cfg.get("show2") : cfg.get("show");
  award_ = cfg.get("award");
  setText(*this, "priceLab", cfg.get("money").toText());
  if (qv::Widget* w = widget("moveEffect")) w->setIntParam("effect", 99880);
  position_ = 1;
  // A result from before the page existed is not played.
  me().setLocalModuleInfo(MT::MODULE_TYPE_ARTIFACT_GAMBING, 3, Value(0));
}

// Going through pointers lets the loop reset the members themselves. An id set to kNoTimer is
// skipped next time, so close can call this and it can run again later without killing a timer
// twice.
void shenqiBZview::dtor() {
  for (core::TimerId* t : {&unlockTimer_, &walkTimer_, &recordTimer_, &flightTimer_})
    if (*t != core::kNoTimer) killTimer(*t), *t = core::kNoTimer;
}

void shenqiBZview::close() {
  dtor();
  BaseView::close();
}

void shenqiBZview::active(const ViewArgs& args) {
  BaseView::active(args);
  showW(*this, "maskBg", false);
  buildRing();
  drawPrizes();
  updateCount();
  updateKeys();
  // The answer does not come back here: the records are drawn when Record_Data_Change arrives.
  RecordController::queryRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_ARTIFACT_TREASURE);
  if (qv::Widget* w = widgetAt("bg/img5")) w->setPicture("ui/jpg/shenqiBg2.jpg");
}

void shenqiBZview::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    if (e.get("item_type").asInt() == SQ::kKeyItem) updateKeys();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_ARTIFACT_GAMBING) updateCount();
  });
  addGlobalEventHandler(core::Event::Record_Data_Change, [this](const Value& e) {
    if (e.get("type").asInt() != GameConsts::RECORD_TYPE::RECORD_TYPE_ARTIFACT_TREASURE) return;
    // Each change restarts a 0.1 second wait, so a burst of record events ends in a single redraw
    // of the list. The callback clears the id so that a later event does not kill a finished
    // timer.
    if (recordTimer_ != core::kNoTimer) killTimer(recordTimer_);
    recordTimer_ = setTimer(0.1, [](BaseView& v, double) {
      auto& self = static_cast<shenqiBZview&>(v);
      self.killTimer(self.recordTimer_);
      self.recordTimer_ = core::kNoTimer;
      self.drawRecords();
    });
  });
}

void shenqiBZview::buildRing() {
  for (int64_t i = 1; i <= SQ::kSlots; ++i) {
    qv::Widget* slot = widgetAt("ring/slot" + num(i));
    if (!slot) continue;
    const Value row = slots_.get(i);
    const int64_t type = row.get("id").asInt(), count = row.get("count").asInt();
    if (qv::Widget* icon = slot->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(type)));
    // A single item carries no number: a count of 1 leaves the label empty, a count of 5 shows
    // "5". The prizes below follow the same rule.
    if (qv::Widget* c = slot->getChild("count")) c->setText(count > 1 ? num(count) : "");
    onClick<shenqiBZview>(*this, slot, [type](shenqiBZview&) {
      TipController::ItemTip t;
      t.item_type = type;
      TipController::instance().showItemCommTips(t);
    });
  }
}

void shenqiBZview::drawPrizes() {
  for (int64_t i = 1; i <= 5; ++i) {
    const Value row = award_.get(i);
    if (qv::Widget* icon = widgetAt("item" + num(i) + "/icon")) icon->setPicture(ConfigManager::getItemIcon(row.get("id")));
    setText(*this, "item" + num(i) + "/count", row.get("count").asInt() > 1 ? num(row.get("count").asInt()) : "");
  }
}

// Field 1 of the module record is the number of draws, field 2 the claimed state and field 3 the
// slot just won. count_ has to be set before updateGetState runs, since the milestones are judged
// by it.
void shenqiBZview::updateCount() {
  const Value rec = me().getModuleData(MT::MODULE_TYPE_ARTIFACT_GAMBING);
  count_ = rec.get(1).asInt();
  const int64_t slot = rec.get(3).asInt();
  // The slot has been read above and is now cleared in the local record. Otherwise the next module
  // event, such as one after a claim, would hand the same slot to the collector again.
  me().setLocalModuleInfo(MT::MODULE_TYPE_ARTIFACT_GAMBING, 3, Value(0));
  // The collector returns a list only when a set of results is complete. Until then the counters
  // are refreshed and nothing is animated.
  if (auto done = collector_.collect(slot)) play(*done);
  setText(*this, "cjtimes", num(count_));
  for (int64_t i = 1; i <= 5; ++i)
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pb" + num(i)))) {
      // Bars are numbered from 1 and kSegments from 0, so bar 1 takes its length from entry 0. The
      // maximum is set before the value.
      bar->setMaxValue(static_cast<double>(SQ::kSegments[static_cast<size_t>(i - 1)]));
      bar->setValue(static_cast<double>(shenqiRules::barFill(i, count_)));
    }
  updateGetState(rec.get(2).asInt());
}

// Each of the five prizes is waiting, claimable or claimed. A claimed one gets its mark, a
// claimable one glows, and one claimable prize is enough to enable the button and make it flash.
void shenqiBZview::updateGetState(int64_t claimed) {
  qv::Widget* get = widget("getBtn");
  bool any = false;
  for (int64_t i = 1; i <= 5; ++i) {
    const shenqiRules::Milestone m = shenqiRules::milestoneState(i, count_, claimed);
    showW(*this, "item" + num(i) + "/get", m == shenqiRules::Milestone::Claimed);
    if (qv::Widget* w = widget("item" + num(i))) w->setIntParam("glow", m == shenqiRules::Milestone::Claimable ? 99921 : 0);
    any = any || m == shenqiRules::Milestone::Claimable;
  }
  setWidgetEnabled(get, any);
  if (get) {
    core::Badges::removeFlashEffect(get);
    if (any) core::Badges::addFlashEffect(get);
  }
}

void shenqiBZview::updateKeys() {
  const int64_t keys = itemCount(SQ::kKeyItem);
  // The cost of one draw is one key: three keys read "(3/1)" in green, none reads "(0/1)" in red.
  setText(*this, "s_have", "<font color='" + std::string(keys >= 1 ? "#00ff00" : "#ff0000") + "'>(" + num(keys) + "/1)</font>");
  if (qv::Widget* b = widget("oneBtn")) {
    core::Badges::removeFlashEffect(b);
    if (keys >= 1) core::Badges::addFlashEffect(b);
  }
}

void shenqiBZview::onOne() {
  showW(*this, "maskBg", false);
  // One key or enough gold will do, so the tip appears only when both are lacking.
  if (itemCount(SQ::kKeyItem) < 1 && me().getGold() < static_cast<double>(SQ::kOneDrawGold)) {
    TipController::instance().showCZTips();
    return;
  }
  if (shenqiController* c = ctrl()) c->send_artifact_gambing(1);
  lock(1);
}

void shenqiBZview::onMore() {
  showW(*this, "maskBg", false);
  // The multiple draw needs the full number of keys or the full price in gold. Keys that fall
  // short do not reduce the price here: with 9 of 10 keys the gold must still cover the whole
  // amount.
  if (me().getGold() < static_cast<double>(SQ::kTenDrawGold) && itemCount(SQ::kKeyItem) < SQ::kMultiDraw) {
    TipController::instance().showCZTips();
    return;
  }
  if (shenqiController* c = ctrl()) c->send_artifact_gambing(SQ::kMultiDraw);
  lock(SQ::kMultiDraw);
  if (qv::Widget* w = widget("s_effectNode")) core::UIUtil::addEffect3(w, 99939, 0, 0, false, nullptr, true);
}

void shenqiBZview::onClaim() {
  // The request names no prize; the new claimed state returns in the module record and
  // updateGetState redraws the marks.
  if (shenqiController* c = ctrl()) c->send_take_artifact_gambing_prize();
}

// Keeps a second draw from starting while results are awaited, and tells the collector how many to
// expect. The timer is the fallback: if no result finishes the draw, the buttons come back after
// kLockSeconds.
void shenqiBZview::lock(int64_t awaited) {
  setWidgetEnabled(widget("oneBtn"), false);
  setWidgetEnabled(widget("moreBtn"), false);
  collector_.lock(awaited);
  if (unlockTimer_ != core::kNoTimer) killTimer(unlockTimer_);
  unlockTimer_ = setTimer(SQ::kLockSeconds, [](BaseView& v, double) { static_cast<shenqiBZview&>(v).unlock(); });
}

// Reached from the end of the walk, from the end of the flight or from the fallback timer. It
// kills that timer in each case, so one left from this draw cannot unlock the next.
void shenqiBZview::unlock() {
  setWidgetEnabled(widget("oneBtn"), true);
  setWidgetEnabled(widget("moreBtn"), true);
  collector_.unlock();
  if (unlockTimer_ != core::kNoTimer) killTimer(unlockTimer_);
  unlockTimer_ = core::kNoTimer;
}

// One result walks the highlight round the ring; several fly at once. Only
// the slots the server named are announced.
void shenqiBZview::play(const std::vector<int64_t>& slots) {
  if (slots.size() == 1) {
    target_ = slots.front();
    // The pauses are worked out from where the highlight stands now, one entry for each slot it
    // moves. walked_ goes back to 0 because it indexes this new list.
    pauses_ = shenqiRules::walkPauses(position_, target_);
    walked_ = 0;
    walkStep();
    return;
  }
  // The list is copied into a member because the timer callback runs after the caller's vector may
  // be gone. The mask stays up for 1.3 seconds; then the prizes are announced in order and the
  // buttons return.
  flying_ = slots;
  showW(*this, "maskBg", true);
  if (flightTimer_ != core::kNoTimer) killTimer(flightTimer_);
  flightTimer_ = setTimer(1.3, [](BaseView& v, double) {
    auto& self = static_cast<shenqiBZview&>(v);
    self.killTimer(self.flightTimer_);
    self.flightTimer_ = core::kNoTimer;
    for (int64_t slot : self.flying_) self.announce(slot);
    self.flying_.clear();
    if (qv::Widget* m = self.widget("maskBg")) m->setVisible(false);
    self.unlock();
  });
}

// Moves the highlight one slot and starts a timer that calls this method again. When the pauses
// run out, the prize is announced and the draw unlocked, so the player sees the prize only after
// the highlight has arrived.
void shenqiBZview::walkStep() {
  if (walked_ >= pauses_.size()) {
    position_ = target_;
    announce(target_);
    unlock();
    return;
  }
  // position_ keeps the starting slot throughout the walk and walked_ counts the moves. On a ring
  // of 20 starting from slot 19, the first move gives 19 % 20 + 1 = 20 and the second gives 20 %
  // 20 + 1 = 1.
  const int64_t at = (position_ + static_cast<int64_t>(walked_) + 1 - 1) % SQ::kSlots + 1;
  if (qv::Widget* slot = widgetAt("ring/slot" + num(at)); slot)
    if (qv::Widget* mark = widget("moveEffect")) mark->setPosition(slot->getPosition());
  const double pause = pauses_[walked_++];
  walkTimer_ = setTimer(pause, [](BaseView& v, double) {
    auto& self = static_cast<shenqiBZview&>(v);
    self.killTimer(self.walkTimer_);
    self.walkTimer_ = core::kNoTimer;
    self.walkStep();
  });
}

void shenqiBZview::announce(int64_t slot) {
  const Value row = slots_.get(slot);
  // A slot with no row in the current prize list is passed over: nothing is recorded and the bag
  // is not told.
  if (!row.isTable()) return;
  announced_.push_back(row.get("id").asInt());
  if (BagController* bag = BagController::instance()) bag->synchro_item_num(Value(), 0, row.get("id").asInt(), row.get("count").asInt());
}

void shenqiBZview::drawRecords() {
  std::string text;
  // The break goes between lines, so the text neither starts nor ends with an empty line.
  for (const std::string& line : recordTexts()) text += (text.empty() ? "" : "<br/>") + line;
  setText(*this, "recoredList", text);
}

std::vector<std::string> shenqiBZview::recordTexts() const {
  std::vector<std::string> out;
  RecordController* rc = RecordController::instance();
  if (!rc) return out;
  for (const Value& r : rc->getRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_ARTIFACT_TREASURE)) {
    // The limit applies to lines already built, and records are taken in the order the record
    // controller gives them.
    if (static_cast<int64_t>(out.size()) >= SQ::kRecordsShown) break;
    const int64_t type = r.get("data").get(1).asInt();
    // The first data field is the item type. It supplies the name and colour and is also written
    // into the tag's value, so a touch on the name can identify the item. A quality with no known
    // colour falls back to white.
    const Value item = ConfigManager::getItemData(Value(type));
    // The finder's name is another player's text: escaped before it reaches the markup.
    out.push_back("<font color='#d5ba5c'>" + core::UIUtil::escapeMarkup(r.get("user_name").toText()) +
                  "</font><font color='#cdcdb0'>寻到</font><font color='" + (core::Color::COLOR_ITEM_STR.has(item.get("name_color").asInt()) ? core::Color::COLOR_ITEM_STR[item.get("name_color").asInt()] : std::string("#ffffff")) +
                  "' underline = '1' touch = 'true' value =" + num(type) + ">" + item.get("name").toText() + "</font>");
  }
  return out;
}

}  // namespace game
