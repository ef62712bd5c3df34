/*
 * Draws the pet's beast-soul, skin and beast-spirit pages and the dialogs that open from them. The
 * views hold little more than what is being looked at (page, skin, chapter, chosen stacks) and
 * read the records anew through PetController whenever they draw. A click changes that local state
 * or sends a request; the records themselves are not touched here, and new values appear when an
 * event or an update call redraws the view. The skin and spirit dialogs get their subject from
 * updateView or updateInfo, which the opening page calls right after opening them.
 */
#include "qvgame/pet/view/PetGrowthViews.h"

#include "core/uiutil/Badges.h"
#include "qvgame/tequan/tequanController.h"

#include <algorithm>
#include <cmath>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/RedDot/RedDotManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/FightPanel.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/pet/model/constData/PetConst.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.pet.view.yinhunView", yinhunView);
CLIENT_REGISTER_VIEW("qvgame.pet.view.petView_hh", petView_hh);
CLIENT_REGISTER_VIEW("qvgame.pet.view.petView_jinjie", petView_jinjie);
CLIENT_REGISTER_VIEW("qvgame.pet.view.petView_ts", petView_ts);
CLIENT_REGISTER_VIEW("qvgame.pet.view.ShouLingView", ShouLingView);
CLIENT_REGISTER_VIEW("qvgame.pet.view.ShouLingAttrs", ShouLingAttrs);
CLIENT_REGISTER_VIEW("qvgame.pet.view.ShouLingSuit", ShouLingSuit);
// The first argument is the name handed to UI::open, and filename repeats the class string
// registered above, so a rename has to change them together.
CLIENT_REGISTER_UI("yinhunView", {.filename = "qvgame.pet.view.yinhunView", .ctrl = "PetController"});
CLIENT_REGISTER_UI("petView_hh", {.filename = "qvgame.pet.view.petView_hh", .ctrl = "PetController"});
CLIENT_REGISTER_UI("ShouLingView", {.filename = "qvgame.pet.view.ShouLingView", .ctrl = "PetController"});
// The dialogs get the dialog order, unlike the pages they are opened from.
CLIENT_REGISTER_UI("petView_jinjie", {.filename = "qvgame.pet.view.petView_jinjie", .ctrl = "PetController",
                                      .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("petView_ts", {.filename = "qvgame.pet.view.petView_ts", .ctrl = "PetController",
                                  .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("ShouLingAttrs", {.filename = "qvgame.pet.view.ShouLingAttrs", .ctrl = "PetController",
                                     .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("ShouLingSuit", {.filename = "qvgame.pet.view.ShouLingSuit", .ctrl = "PetController",
                                    .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace PC = PetConst;
std::string num(int64_t v) { return std::to_string(v); }
std::string coloured(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
// A number in its shortest form: 2.5, 5, 1.25.
std::string shortest(int64_t hundredths) {
  std::string out = num(hundredths / 100);
  const int64_t frac = hundredths % 100;
  if (frac == 0) return out;
  // A fraction below 10 needs its leading zero and a round one drops its last digit: 105 gives
  // 1.05 and 250 gives 2.5.
  return out + "." + (frac % 10 == 0 ? num(frac / 10) : (frac < 10 ? "0" : "") + num(frac));
}
std::string titled(const std::string& title) { return "<font color='#d9b157'>" + title + "</font><br/>"; }
PetController* ctrl() { return PetController::instance(); }
int64_t job() { return MainPlayData::instance().job; }
// Without a bag controller the count is 0, so costs read as not covered instead of the drawing
// failing.
int64_t bagCount(int64_t itemType) {
  BagController* bag = BagController::instance();
  return bag ? bag->getItemCount(itemType) : 0;
}
int64_t coins() { return static_cast<int64_t>(MainPlayData::instance().getMoney()); }
// A widget the layout lacks is skipped, here and in setShown, so the draw methods need no check of
// their own for plain texts.
void setText(const BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = v.widget(name)) w->setText(text);
}
void setShown(const BaseView& v, const std::string& name, bool shown) {
  if (qv::Widget* w = v.widget(name)) w->setVisible(shown);
}
// An attribute set's names and values, one line each; the values all 0 when `zero`.
std::string attrText(int64_t id, bool zero = false, const char* hide = nullptr) {
  ConfigManager::AttrFormatParam p;
  p.colorName = "#a57e59";
  p.colorValue = "#e2cfbd";
  if (zero) p.noValue = Value(0);
  if (hide) return ConfigManager::getTheAttrHideFormatStr({id}, hide, p).text;
  return ConfigManager::getTheAttrFormatStr({id}, p);
}
template <class V>
V* openAs(const std::string& name) {
  // Null when nothing opened or the view is of another class, so callers test the result. The
  // handle that open returned is gone after this statement; use the pointer at once and do not
  // keep it.
  return dynamic_cast<V*>(core::UI::instance().open(name).get());
}
bool isPetSkinKey(const Value& e) { return e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_PET_CUR_SKIN_TYPE; }
// Bound and unbound money have separate keys, and a change of either redraws the cost lines.
bool isMoneyKey(const Value& e) {
  const int64_t k = e.get("key").asInt();
  return k == AttributeConsts::_ROLEATTRIB_MONEY || k == AttributeConsts::_ROLEATTRIB_MONEY_BIND;
}
}  // namespace

// ---------------------------------------------------------------- beast soul

void yinhunView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/yinhunView.ui");
  // The keys are widget names and have to match the layout file named above.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"yh_left", bind(&yinhunView::onLeft)},
                                            {"yh_right", bind(&yinhunView::onRight)},
                                            {"yh_lvup", bind(&yinhunView::onLevelUp)},
                                            {"yh_help", bind(&yinhunView::onHelp)},
                                            {"yh_recharge", bind(&yinhunView::onRecharge)}});
}

void yinhunView::active(const ViewArgs& args) {
  BaseView::active(args);
  updateInfo();
}

void yinhunView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // Coins affect the cost line and the flashing button, both drawn by updateAttrs; the tier page
    // does not depend on them.
    if (isMoneyKey(e)) updateAttrs();
  });
}

// Reads the soul record again and returns the page to the player's own tier, even if another tier
// was being browsed.
void yinhunView::updateInfo() {
  PetController* c = ctrl();
  if (!c) return;
  const PetSoulRecord soul = c->getYingHunData();
  // The record comes from the server, so a higher level is an accepted level-up.
  if (lastLevel_ && soul.level > *lastLevel_) TipController::instance().showEffect(PC::SuccessEffect);
  // Stored after the comparison. The first call finds nothing stored and plays no effect; 12
  // followed by 13 plays it.
  lastLevel_ = soul.level;
  page_ = std::max<int64_t>(1, soul.jie);
  updateAttrs();
  updateTierPage();
}

void yinhunView::updateAttrs() {
  PetController* c = ctrl();
  if (!c) return;
  const int64_t L = c->getYingHunData().level;
  const Value rows = ConfigManager::getServantData();
  const int64_t top = rows.isTable() ? static_cast<int64_t>(rows.size()) : 0;
  // Level 0 has no row of its own, so row 1 supplies the attribute names, and the pet's values are
  // then shown as 0.
  const Value row = rows.get(std::max<int64_t>(1, L));
  setText(*this, "yh_pet", titled("宠物属性") + attrText(row.get("hero_attribute_id").asInt(), L == 0, "move_speed"));
  setText(*this, "yh_role", titled("主人属性") + attrText(row.get("attribute_id").asInt(), false, "move_speed"));
  // The number of rows is the top level, so row L + 1 is read below only while it is within the
  // table.
  const bool full = L >= top;
  setShown(*this, "yh_full", full);
  setShown(*this, "yh_cost", !full);
  if (full) return;
  const int64_t need = rows.get(L + 1).get("req_money").asInt(), have = coins();
  // The figures are cut to whole units of 10000 but the colour compares the exact amounts: 25000
  // against 29000 shows 2万/2万 in red.
  setText(*this, "yh_cost", coloured(num(have / 10000) + "万/" + num(need / 10000) + "万", have >= need));
  // The level-up button invites while the coins cover the next level.
  if (qv::Widget* up = widget("yh_lvup")) {
    // Removed before it may be added again, so repeated redraws do not pile up effects and a flash
    // ends once the coins fall short.
    core::Badges::removeFlashEffect(up);
    if (have >= need) core::Badges::addFlashEffect(up);
  }
}

// Where the ten level marks stand on a tier's picture: five figures (two
// rows, a zigzag, a snake of three rows, a peak, a ring),
// each as drawn, mirrored and upside down, one figure a tier.
std::pair<float, float> yinhunView::markPlace(int64_t tier, int64_t k) {
  // Tiers 1 to 5 use the five figures as drawn, 6 to 10 mirrored, 11 to 15 upside down. Tier 7
  // gives figure 1 and variant 1, the mirrored zigzag. Clamping tier and mark keeps the array
  // indexes below within 0..9.
  const int64_t figure = (std::clamp<int64_t>(tier, 1, 15) - 1) % 5, variant = (std::clamp<int64_t>(tier, 1, 15) - 1) / 5;
  const int64_t i = std::clamp<int64_t>(k, 1, 10) - 1;
  float x = 0, y = 0;
  switch (figure) {
    case 0:  // two rows of five
      // Marks 1 and 6 share x = 50, marks 5 and 10 share x = 350.
      x = 50.0f + 75.0f * static_cast<float>(i % 5);
      y = i < 5 ? 360.0f : 300.0f;
      break;
    case 1:  // a zigzag between two rows
      x = 40.0f + 35.5f * static_cast<float>(i);
      y = i % 2 == 0 ? 290.0f : 370.0f;
      break;
    case 2: {  // four, three and three marks on rows walked in turn
      // The second row runs right to left, so the path goes 350, 300 and then 100, 100 at the
      // turns without jumping back across the picture.
      static constexpr float kX[10] = {50, 150, 250, 350, 300, 200, 100, 100, 200, 300};
      x = kX[i];
      y = i < 4 ? 390.0f : i < 7 ? 330.0f : 270.0f;
      break;
    }
    case 3: {  // up to a peak and down again
      // y goes from 390 to 270 at the fifth mark and back to 390 at the ninth; the tenth starts
      // down again at 360.
      static constexpr float kY[10] = {390, 360, 330, 300, 270, 300, 330, 360, 390, 360};
      x = 40.0f + 35.5f * static_cast<float>(i);
      y = kY[i];
      break;
    }
    default: {  // a ring
      // Starts at a quarter turn and steps back by 36 degrees: mark 1 lies at (200, 390) and mark
      // 6 opposite at (200, 270).
      const float a = 3.14159265f * (0.5f - 0.2f * static_cast<float>(i));
      x = 200.0f + 155.0f * std::cos(a);
      y = 330.0f + 60.0f * std::sin(a);
      break;
    }
  }
  // Mirrors about x = 200, so 50 becomes 350; the next line flips about y = 330, so 360 becomes
  // 300.
  if (variant == 1) x = 400.0f - x;
  if (variant == 2) y = 660.0f - y;
  return {x, y};
}

// Draws the browsed tier page_, which may differ from the player's own; the marks are still judged
// by the player's own level.
void yinhunView::updateTierPage() {
  PetController* c = ctrl();
  if (!c) return;
  const int64_t L = c->getYingHunData().level;
  setText(*this, "yh_tier", PC::YinHunName(page_) + " · " + num(page_) + "阶");
  if (qv::Widget* bg = widget("yh_bg")) bg->setPicture("ui/jpg/yhbg" + num(page_) + ".jpg");
  for (int64_t k = 1; k <= 10; ++k) {
    qv::Widget* mark = widget("yh_mark" + num(k));
    if (!mark) continue;
    // The soul level behind the mark: page 3, mark 4 is level 24.
    const int64_t t = (page_ - 1) * 10 + k;
    const auto [x, y] = markPlace(page_, k);
    mark->setPosition(x, y);
    // The tenth mark shows the boss damage bonus of the tier's last level. It stays visible before
    // that level is reached, only disabled, while the other nine are hidden until reached.
    if (k == 10) {
      // Two lookups: the soul row names an attribute set, and that set holds the bonus. Dividing
      // by 100 drops the remainder, so 1250 shows as 12.
      const int64_t set = ConfigManager::getServantData(Value(t)).get("hero_attribute_id").asInt();
      const int64_t deepen = ConfigManager::getAttributeData(Value(set)).get("boss_damage_deepen_percent").asInt();
      qv::setNumberText(mark, qv::numberfont::kDeepen, core::utility::fillPlaceholders("%dd", {num(deepen / 100)}));
      mark->setVisible(true);
      setWidgetEnabled(mark, L >= t);
    } else {
      mark->setText("Lv." + num(t));
      mark->setVisible(L >= t);
    }
  }
}

void yinhunView::onLeft(const qv::EventArgs&) {
  // This button goes to the higher tier and the other to the lower, within 1..15. Only the tier
  // page is redrawn, since the attribute texts belong to the soul level and not to the page.
  page_ = std::min<int64_t>(15, page_ + 1);
  updateTierPage();
}
void yinhunView::onRight(const qv::EventArgs&) {
  page_ = std::max<int64_t>(1, page_ - 1);
  updateTierPage();
}
void yinhunView::onLevelUp(const qv::EventArgs&) {
  // Only asks; the level on show changes when updateInfo next reads a new record.
  if (PetController* c = ctrl()) c->requestSoulLevel();
}
void yinhunView::onHelp(const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(81)); }
// The coins' way: the pet window gives way to the recharge page.
void yinhunView::onRecharge(const qv::EventArgs&) {
  core::UI::instance().close("petBaseView");
  tequanController::openChongzhiView();
}

// ---------------------------------------------------------------- skins

void petView_hh::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/petView_hh.ui");
  ViewBindings b = {{"pethh_up", bind(&petView_hh::onMain)},       {"pethh_wear", bind(&petView_hh::onWear)},
                    {"pethh_jinjie", bind(&petView_hh::onAdvance)}, {"pethh_help", bind(&petView_hh::onHelp)},
                    {"pethh_set", bind(&petView_hh::onSettings)}};
  // One handler serves the four slots. It gets no slot number from the event, so each binding
  // carries its own copy of i. The bindings belong to the class, which is why the view arrives as
  // a BaseView and is cast.
  for (int i = 1; i <= 4; ++i)
    b.push_back({"pethh_slot" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<petView_hh&>(view).onSlot(i); }});
  b.push_back({"pethh_prev", [](BaseView& view, const qv::EventArgs&) { static_cast<petView_hh&>(view).onPage(-1); }});
  b.push_back({"pethh_next", [](BaseView& view, const qv::EventArgs&) { static_cast<petView_hh&>(view).onPage(1); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void petView_hh::active(const ViewArgs& args) {
  BaseView::active(args);
  PetController* c = ctrl();
  count_ = c ? c->model().skinTypeCount() : 0;
  // The earlier selection is kept if it still exists. With no skins the upper bound is 1, which
  // keeps the clamp's range valid.
  skin_ = std::clamp<int64_t>(skin_, 1, std::max<int64_t>(1, count_));
  setShown(*this, "pethh_set", MainPlayData::instance().getAllLevel() >= PC::SwallowOpenLevel);
  // Needs count_ from above, because drawSlots decides by it which slots are filled.
  select(skin_);
}

void petView_hh::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PetSkinUpdate, [this](const Value&) {
    drawSlots();
    drawDetail();
    drawButtons();
  });
  // Item counts decide the red dots and the activation cost, but not the attribute texts, so the
  // detail is left alone.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) {
    drawSlots();
    drawButtons();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (isPetSkinKey(e)) drawButtons();
  });
}

// The one place that builds the model. Event redraws go through the draw methods only, so they
// leave the shown model running.
void petView_hh::select(int64_t skin) {
  skin_ = skin;
  drawSlots();
  drawDetail();
  if (PetController* c = ctrl()) {
    const Value row = c->model().getPetSKinConf(skin_);
    if (qv::Widget* m = widget("pethh_model")) {
      // The show is added as a child, so the previous skin's has to go first or both would be
      // seen.
      m->removeAllChildren();
      const int64_t look = row.get("skin_id").asInt();
      // Two looks are placed with an offset of their own; the others stand at the origin of the
      // widget.
      const std::pair<float, float> at = look == 2011 ? std::pair<float, float>{0, 150}
                                         : look == 2012 ? std::pair<float, float>{20, 290}
                                                        : std::pair<float, float>{0, 0};
      if (look > 0) core::EffectShows::addMountShow(m, look, at.first, at.second);
    }
    // The skin's name picture of its row.
    if (qv::Widget* name = widget("pethh_name")) name->setPicture(row.get("name").toText());
  }
  drawButtons();
}

void petView_hh::drawSlots() {
  PetController* c = ctrl();
  if (!c) return;
  // The last page, counted from 0, with at least one page: 9 skins give (9 + 3) / 4 - 1 = 2, and 4
  // or fewer give 0. onPage uses the same formula, and the two must agree.
  const int64_t last = std::max<int64_t>(0, (std::max<int64_t>(count_, 4) + 3) / 4 - 1);
  if (qv::Widget* w = widget("pethh_prev")) setWidgetEnabled(w, page_ > 0);
  if (qv::Widget* w = widget("pethh_next")) setWidgetEnabled(w, page_ < last);
  for (int s = 1; s <= 4; ++s) {
    qv::Widget* slot = widget("pethh_slot" + num(s));
    if (!slot) continue;
    // Page 1, slot 2 is skin 6.
    const int64_t i = page_ * 4 + s;
    qv::Widget* icon = slot->getChild("icon");
    qv::Widget* name = slot->getChild("nameImg");
    slot->setText("");
    // A slot past the last skin shows its lock and takes no click.
    const bool filled = i <= count_;
    setWidgetEnabled(slot, filled);
    if (qv::Widget* lock = slot->getChild("lock")) lock->setVisible(!filled);
    if (name) name->setVisible(filled);
    if (icon) icon->setVisible(filled);
    if (qv::Widget* mark = slot->getChild("select")) mark->setVisible(filled && i == skin_);
    if (!filled) {
      // The four slot widgets are reused by all pages, so a dot from the page shown before has to
      // be taken off.
      core::UIUtil::instance().removeRedDot(icon);
      continue;
    }
    const PetModel& m = c->model();
    if (name) name->setPicture("skin_pet_iconname_" + num(i) + ".png");
    if (icon) {
      // A skin not yet owned is grey; its slot still selects it.
      icon->setPicture("skin_icon_y_" + num(i) + ".png");
      icon->setGrey(!m.petIsAct(i));
      // One dot covers three reasons: the skin can be activated, take a swallow level, or advance
      // a tier.
      if (m.petIsCanAct(i) || m.isCanSwallowUpLv(i) || m.petIsCanUpLv(i))
        core::UIUtil::instance().addRedDot(icon);
      else
        core::UIUtil::instance().removeRedDot(icon);
    }
  }
}

void petView_hh::drawDetail() {
  PetController* c = ctrl();
  if (!c) return;
  const PetModel& m = c->model();
  const bool act = m.petIsAct(skin_);
  setShown(*this, "pethh_tier", act);
  if (qv::Widget* tier = widget("pethh_tier"); tier && act) tier->setPicture("a_sw_stage_" + num(m.getPetSkinLevel(skin_)) + ".png");
  const auto [petSet, ownerSet] = c->getPetAndRoleAttrId(skin_);
  setText(*this, "pethh_petattr", titled("宠物属性") + attrText(petSet));
  setText(*this, "pethh_roleattr", titled("主人属性") + attrText(ownerSet));
  // The power shown counts the owner's set, not the pet's, plus the owner's swallow set.
  int64_t fight = core::FightPanel::fightCapacity(ownerSet);
  if (const PetSkinRecord* r = m.getSkinInfoByType(skin_); r && r->swallow_level > 0) {
    const int64_t adj = ConfigManager::getConfig("PetSwallowData", Value(r->swallow_level)).get("attr_adj").asInt();
    // Each profession has its own set 10000 apart, so job 2 reads 1780020000. attr_adj is a share
    // of 10000: 2500 adds a quarter of that set's power.
    fight += core::FightPanel::fightCapacity(PC::SwallowMasterSet + 10000 * job()) * adj / 10000;
  }
  setText(*this, "pethh_fight", "战力 " + num(fight));
}

void petView_hh::drawButtons() {
  PetController* c = ctrl();
  if (!c) return;
  const PetModel& m = c->model();
  const bool act = m.petIsAct(skin_);
  // The same button activates an unowned skin and opens swallowing for an owned one; onMain splits
  // on the same condition, so label and action must change together.
  setText(*this, "pethh_up", act ? "吞  噬" : "激  活");
  setShown(*this, "pethh_wear", act);
  setShown(*this, "pethh_jinjie", act);
  setText(*this, "pethh_wear", c->petIsOnHuanHua(skin_) ? "取消幻化" : "幻  化");
  if (act) {
    const PetSkinRecord* r = m.getSkinInfoByType(skin_);
    setText(*this, "pethh_need", "<font color='#00ff00'>吞噬Lv：" + num(r ? r->swallow_level : 0) + "</font>");
  } else {
    // Not owned yet, so the price is that of tier 1.
    const Value row = m.getPetSKinConf(skin_, 1);
    const int64_t item = row.get("req_item_type").asInt(), need = row.get("req_num").asInt(), have = bagCount(item);
    setText(*this, "pethh_need",
            "消耗" + coloured(ConfigManager::getItemName(Value(item)) + ":" + num(have) + "/" + num(need), have >= need));
  }
}

void petView_hh::onSlot(int slot) {
  const int64_t i = page_ * 4 + slot;
  // Guards the slots past the last skin on a page that is not full.
  if (i >= 1 && i <= count_) select(i);
}

// The arrows scroll the slots a page on in 0.3 s; the page counts as shown,
// and the arrows follow it, when the scroll ends.
void petView_hh::onPage(int step) {
  const int64_t last = std::max<int64_t>(0, (std::max<int64_t>(count_, 4) + 3) / 4 - 1);
  // While a scroll is running its target is the starting point, so two quick clicks on page 0 lead
  // to page 2 although page_ is still 0.
  const int64_t from = slide_.heading().value_or(static_cast<int>(page_));
  const int64_t to = std::clamp<int64_t>(from + step, 0, last);
  // At either end the clamp returns the same page, and no scroll is started.
  if (to == from) return;
  std::vector<qv::Widget*> slots;
  for (int s = 1; s <= 4; ++s) slots.push_back(widget("pethh_slot" + std::to_string(s)));
  slide_.scroll(*this, slots, static_cast<int>(page_), static_cast<int>(to), kScrollSeconds, [](BaseView& v, int page) {
    auto& self = static_cast<petView_hh&>(v);
    // page_ changes only here, at the end of the scroll, so a redraw caused by an event in between
    // still fills the slots for the old page.
    self.page_ = page;
    self.drawSlots();
  });
}

// An unowned skin is activated if the items suffice; an owned one opens the swallow dialog once
// the player's level allows it.
void petView_hh::onMain(const qv::EventArgs&) {
  PetController* c = ctrl();
  if (!c) return;
  if (!c->model().petIsAct(skin_)) {
    // Too few activation items: say which, and ask nothing.
    const Value row = c->model().getPetSKinConf(skin_, 1);
    const int64_t item = row.get("req_item_type").asInt();
    if (bagCount(item) < row.get("req_num").asInt())
      return TipController::instance().showTip(core::utility::fillPlaceholders("%s不足", {ConfigManager::getItemName(Value(item))}));
    return c->requestSkinLevel(skin_);
  }
  if (MainPlayData::instance().getAllLevel() < PC::SwallowOpenLevel)
    return TipController::instance().showTip("20转开放幻化吞噬");
  if (auto* ts = openAs<petView_ts>("petView_ts")) ts->updateView(skin_);
}

void petView_hh::onWear(const qv::EventArgs&) {
  // The same request serves putting the skin on and taking it off; only the button's label tells
  // the two apart.
  if (PetController* c = ctrl()) c->requestWearSkin(skin_);
}
void petView_hh::onAdvance(const qv::EventArgs&) {
  if (auto* jj = openAs<petView_jinjie>("petView_jinjie")) jj->updateView(skin_);
}
void petView_hh::onHelp(const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(224)); }
void petView_hh::onSettings(const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,2604,4"); }

// ---------------------------------------------------------------- skin advance

void petView_jinjie::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/petView_jinjie.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"jj_btn", bind(&petView_jinjie::onAdvance)}, {"jj_close", bind(&petView_jinjie::onClose)}});
}

void petView_jinjie::addAllGlobalEventHandler() {
  // Tier and item count both feed the cost line, the shortage message and the red dot, so either
  // event redraws the whole dialog.
  addGlobalEventHandler(core::Event::PetSkinUpdate, [this](const Value&) { draw(); });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { draw(); });
}

void petView_jinjie::updateView(int64_t skin) {
  skin_ = skin;
  draw();
}

void petView_jinjie::draw() {
  PetController* c = ctrl();
  // A skin that is not owned has no current tier to compare, so nothing is drawn.
  if (!c || !c->model().petIsAct(skin_)) return;
  const PetModel& m = c->model();
  // At the top tier next equals tier, so both sides show the same row.
  const int64_t tier = m.getPetSkinLevel(skin_), top = m.petSkinMaxLv(), next = std::min(tier + 1, top);
  // Builds the text of one side. attr_param is in hundredths of a percent, so 250 reads 2.5%;
  // without it the first line stays empty and the swallow cap keeps its place.
  auto side = [&](const Value& row) {
    const int64_t param = row.get("attr_param").asInt();
    const std::string first =
        param > 0 ? core::utility::fillPlaceholders("幻化属性提升<font color='#00ff00'>%s</font>",
                                                    {shortest(param) + "%"})
                  : "";
    return core::utility::fillPlaceholders("<font align='left'>%s<br/>吞噬等级上限<font color='#00ff00'>%s级</font></font>",
                                           {first, num(row.get("swallow_max_level").asInt())});
  };
  // The skin's portrait on both sides, under the current and the next tier's badge.
  for (const char* side : {"jj_curicon", "jj_nexticon"})
    if (qv::Widget* w = widget(side)) w->setPicture("skin_icon_f_" + num(skin_) + ".png");
  if (qv::Widget* w = widget("jj_curbadge")) w->setPicture("a_jie_" + num(tier) + ".png");
  if (qv::Widget* w = widget("jj_nextbadge")) w->setPicture("a_jie_" + num(next) + ".png");
  setText(*this, "jj_cur", side(m.getPetSKinConf(skin_, tier)));
  setText(*this, "jj_next", side(m.getPetSKinConf(skin_, next)));
  const Value row = m.getPetSKinConf(skin_, next);
  const int64_t item = row.get("req_item_type").asInt(), need = row.get("req_num").asInt(), have = bagCount(item);
  const std::string name = ConfigManager::getItemName(Value(item));
  // Holds the shortage message, and empty means enough. onAdvance relies on it, so it has to be
  // refreshed with each item change.
  isEnouth_ = have >= need ? "" : core::utility::fillPlaceholders("%s不足", {name});
  const bool full = m.isPetSkinFullLv(skin_);
  setText(*this, "jj_cost",
          full ? "<font color='#00ff00' align='center'>已满级</font>"
               : "<font align='center'>消耗" + coloured(name + ":" + num(have) + "/" + num(need), have >= need) + "</font>");
  if (qv::Widget* cost = widget("jj_cost")) cost->setFontSize(full ? 20 : 18);
  if (qv::Widget* b = widget("jj_btn")) {
    setWidgetEnabled(b, !full);
    // The button carries a red dot exactly while the skin can advance.
    if (m.petIsCanUpLv(skin_))
      core::UIUtil::instance().addRedDot(b);
    else
      core::UIUtil::instance().removeRedDot(b);
  }
}

void petView_jinjie::onAdvance(const qv::EventArgs&) {
  PetController* c = ctrl();
  // Tested before the shortage, because at the top tier the message was built from the top tier's
  // own row and would mislead.
  if (!c || c->model().isPetSkinFullLv(skin_)) return;
  if (!isEnouth_.empty()) return TipController::instance().showTip(isEnouth_);
  // The advance plays its effect as it is asked for, not on the server's answer.
  c->requestSkinLevel(skin_);
  TipController::instance().showEffect(PC::SuccessEffect);
}

// ---------------------------------------------------------------- swallowing

void petView_ts::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/petView_ts.ui");
  ViewBindings b = {{"ts_onekey", bind(&petView_ts::onOneKey)},
                    {"ts_uplv", bind(&petView_ts::onLevelUp)},
                    {"ts_money", bind(&petView_ts::onCoins)},
                    {"ts_close", bind(&petView_ts::onClose)}};
  for (int i = 1; i <= static_cast<int>(PC::SwallowSlots); ++i)
    b.push_back({"ts_slot" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<petView_ts&>(view).onSlot(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void petView_ts::active(const ViewArgs& args) {
  BaseView::active(args);
  // The view can be activated more than once; the parameter marks the button as bound, so the
  // red-dot node is attached a single time.
  if (qv::Widget* up = widget("ts_uplv"); up && !up->hasParam("red_dot")) {
    up->setIntParam("red_dot", 4003);
    core::NodeBindRedDot(4003, up);
  }
}

void petView_ts::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PetSkinUpdate, [this](const Value&) {
    drawProgress();
    // The candidates are fetched again before the tiles and lines are drawn, since both read them.
    // This also selects every tile again, dropping what the player had unticked.
    reload();
    drawSlots();
    drawLines();
    drawAttrs();
  });
}

void petView_ts::updateView(int64_t skin) {
  // Set first, because the progress and attributes drawn below are looked up by it.
  skin_ = skin;
  reload();
  drawSlots();
  drawAttrs();
  drawProgress();
  drawLines();
}

void petView_ts::reload() {
  PetController* c = ctrl();
  candidates_ = c ? c->getCanSwallowItems() : std::vector<Value>{};
  // Seven candidates leave the first five. Only these can be swallowed, so nothing goes that the
  // page does not show.
  if (candidates_.size() > PC::SwallowSlots) candidates_.resize(PC::SwallowSlots);
  // Keeps chosen_ as long as candidates_, which lets the other methods index both with one i.
  // Everything starts selected.
  chosen_.assign(candidates_.size(), true);
}

// Used by both the page's line and the confirmation, so the two state the same gain.
int64_t petView_ts::chosenExp() const {
  return PetModel::swallowExpOf(candidates_, chosen_, ConfigManager::getConfig("PetSwallowItemData"));
}

// The first five stacks the skin may swallow, each tile with its item and
// stack count and the mark of its selection; a tile without a stack is empty.
void petView_ts::drawSlots() {
  for (size_t i = 0; i < PC::SwallowSlots; ++i) {
    qv::Widget* slot = widget("ts_slot" + num(static_cast<int64_t>(i) + 1));
    if (!slot) continue;
    slot->setText("");
    qv::Widget* icon = slot->getChild("icon");
    qv::Widget* count = slot->getChild("num");
    qv::Widget* mark = slot->getChild("select");
    const bool held = i < candidates_.size();
    if (icon) icon->setPicture(held ? ConfigManager::getItemIcon(candidates_[i].get("item_type")) : "");
    // held is tested first: past the last candidate there is no chosen_ entry to read.
    if (mark) mark->setVisible(held && chosen_[i]);
    if (!held) {
      if (count) count->setText("");
      continue;
    }
    const Value pile = candidates_[i].get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    if (count) count->setText(num(pile.isNumber() ? pile.asInt() : 1));
  }
}

// The swallowing level's progress: the bar full once the experience passes
// the requirement, both levels, the skin's tier mark, and the level-up
// button's red dot while a level can be taken.
void petView_ts::drawProgress() {
  PetController* c = ctrl();
  if (!c || !c->model().petIsAct(skin_)) return;
  const PetModel::SwallowProgress p = c->model().swallowProgress(skin_);
  setText(*this, "ts_bar", num(p.exp) + "/" + num(p.need));
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("ts_progress"))) {
    // Experience 50 of 200 fills a quarter; 300 of 200 raises the maximum to 300, so the bar is
    // full and the surplus still shows in the text.
    bar->setMaxValue(static_cast<double>(std::max(p.need, p.exp)));
    bar->setValue(static_cast<double>(p.exp));
  }
  setText(*this, "ts_lv", "Lv." + num(p.level));
  setText(*this, "ts_next_lv", "Lv." + num(p.next));
  if (qv::Widget* icon = widget("ts_icon")) {
    icon->setPicture("skin_icon_f_" + num(skin_) + ".png");
    if (qv::Widget* tag = icon->getChild("icontag")) {
      const PetSkinRecord* r = c->model().getSkinInfoByType(skin_);
      tag->setPicture("a_jie_" + num(r ? r->level : 1) + ".png");
    }
  }
  if (qv::Widget* up = widget("ts_uplv")) {
    // Enough experience is not sufficient: at the tier's swallow cap no dot is shown, and the skin
    // has to advance first.
    if (!c->model().isPetSwallowFullLv(skin_) && p.exp >= p.need)
      core::UIUtil::instance().addRedDot(up);
    else
      core::UIUtil::instance().removeRedDot(up);
  }
}

void petView_ts::drawAttrs() {
  PetController* c = ctrl();
  if (!c) return;
  const PetSkinRecord* r = c->model().getSkinInfoByType(skin_);
  const int64_t L = r ? r->swallow_level : 0, top = c->model().swallowRowCount();
  // Each column: the pet's set, then the master's, every value scaled by the level's share.
  auto column = [&](int64_t level, bool next) {
    // The share is in 10000ths, and level 0 takes 0, so an unswallowed skin lists its attributes
    // with zeros.
    const int64_t adj = level > 0 ? ConfigManager::getConfig("PetSwallowData", Value(level)).get("attr_adj").asInt() : 0;
    std::string out;
    const std::pair<const char*, int64_t> sets[] = {{"[宠物]", PC::SwallowPetSet}, {"[主人]", PC::SwallowMasterSet + 10000 * job()}};
    for (const auto& [prefix, set] : sets) {
      for (const auto& [key, e] : ConfigManager::getTheAttrFormatTable_2(set)) {
        (void)key;
        // Cuts to a whole number: 800 at a share of 2500 becomes 200.
        auto scaled = [adj](const Value& v) { return num(static_cast<int64_t>(v.asNumber() * adj / 10000)); };
        std::string value = scaled(e.low);
        // A set entry with an upper value prints as a range, such as 200-300; otherwise the low
        // value stands alone.
        if (e.high.asNumber() > 0) value += "-" + scaled(e.high);
        out += std::string(prefix) + e.name + ":" + (next ? "<font color='#00ff00'>" + value + "</font>" : value) + "<br/>";
      }
    }
    return out;
  };
  setText(*this, "ts_cur", column(L, false));
  // On the last swallow level both columns show that level.
  setText(*this, "ts_nextattr", column(std::min(L + 1, top), true));
  const Value row = c->model().getPetSKinConf(skin_);
  setText(*this, "ts_name", row.get("pet_name").toText());
}

// Writes the gain of the chosen stacks and the coin offer, whose price is green while the coins
// cover it.
void petView_ts::drawLines() {
  const auto fmt = [](int64_t v) { return core::AwardFormats::getFormatNum(static_cast<double>(v)).toText(); };
  setText(*this, "ts_exp", "吞噬经验+" + fmt(chosenExp()));
  setText(*this, "ts_coin_exp", "吞噬经验+" + fmt(PC::CoinSwallowExp));
  const int64_t have = coins();
  setText(*this, "ts_coin_price", coloured(fmt(have) + "/" + fmt(PC::CoinSwallowPrice), have >= PC::CoinSwallowPrice));
}

void petView_ts::onSlot(int slot) {
  const size_t i = static_cast<size_t>(slot - 1);
  // An empty tile has no entry to toggle.
  if (i >= candidates_.size()) return;
  chosen_[i] = !chosen_[i];
  drawSlots();
  drawLines();
}

// Whole stacks are swallowed: the player confirms what goes.
void petView_ts::onOneKey(const qv::EventArgs&) {
  PetController* c = ctrl();
  if (!c) return;
  // Refused before the dialog appears, so no stack is offered up at the cap.
  if (c->model().isPetSwallowFullLv(skin_)) return TipController::instance().showTip("吞噬等级已满");
  // The ids to send and the names to show are filled in one pass, so the question lists exactly
  // the stacks that are sent.
  std::vector<int64_t> ids;
  std::string lost;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    if (!chosen_[i]) continue;
    ids.push_back(candidates_[i].get("item_id").asInt());
    const Value pile = candidates_[i].get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    lost += (lost.empty() ? "" : "、") + ConfigManager::getItemName(candidates_[i].get("item_type")) + "*" +
            num(pile.isNumber() ? pile.asInt() : 1);
  }
  if (ids.empty()) return TipController::instance().showTip("请选择吞噬物品");
  // The dialog answers later, when the view may have closed or reloaded its stacks. It therefore
  // keeps copies of the skin and ids and asks for the controller again, and never touches the
  // view.
  const int64_t skin = skin_;
  TipController::instance().showConfirm("提示", "吞噬" + lost + "，获得吞噬经验" + num(chosenExp()) + "？", "确定", "取消",
                                        [skin, ids] {
                                          if (PetController* pc = PetController::instance()) pc->requestSwallowItems(skin, ids);
                                        },
                                        nullptr);
}

void petView_ts::onLevelUp(const qv::EventArgs&) {
  if (PetController* c = ctrl()) c->requestSwallowLevel(skin_);
}
void petView_ts::onCoins(const qv::EventArgs&) {
  if (PetController* c = ctrl()) c->requestCoinSwallow(skin_);
}

// ---------------------------------------------------------------- beast spirits

void ShouLingView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ShouLingView.ui");
  ViewBindings b = {{"sl_prev", bind(&ShouLingView::onPrev)},
                    {"sl_next", bind(&ShouLingView::onNext)},
                    {"sl_lvup", bind(&ShouLingView::onLevelUp)},
                    {"sl_suit", bind(&ShouLingView::onSuit)}};
  for (int i = 1; i <= 8; ++i)
    b.push_back({"sl_slot" + num(i), [i](BaseView& view, const qv::EventArgs&) { static_cast<ShouLingView&>(view).onSlot(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void ShouLingView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Opens on the first chapter with something to do, or on chapter 1 if none has a red dot.
  chapter_ = 1;
  if (PetController* c = ctrl())
    for (int64_t ch = 1; ch <= PC::SLChapters; ++ch)
      if (c->checkChapterRed(ch)) {
        chapter_ = ch;
        break;
      }
  updatePage();
}

void ShouLingView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (isMoneyKey(e)) drawCost();
  });
}

void ShouLingView::updatePage() {
  PetController* c = ctrl();
  if (!c) return;
  setText(*this, "sl_chapter", "第" + num(chapter_) + "章 " + PC::YinHunName(chapter_) + "之灵");
  if (qv::Widget* bg = widget("sl_bg")) bg->setPicture("ui/shouling/chapterBig" + num(chapter_) + ".jpg");
  std::vector<std::pair<int64_t, int64_t>> master, pet;
  for (int64_t i = 1; i <= PC::SLPositions; ++i) {
    // Eight positions a chapter, counted through: chapter 3, spirit 2 is position 18.
    const int64_t pos = (chapter_ - 1) * PC::SLPositions + i, level = c->model().getSLInfo(pos);
    const Value row = ConfigManager::getConfig("PetBeastSpiritData", Value(pos));
    // The master's set differs by profession, 10000 apart; the pet's set is the same for all. Each
    // is paired with the spirit's level for getSLAttrText.
    master.push_back({row.get("base_attribute_id").asInt() + 10000 * job(), level});
    pet.push_back({row.get("base_pet_attribute_id").asInt(), level});
    // Each spirit shows its picture and name plate, the picture grey while not raised, and its tier.
    if (qv::Widget* slot = widget("sl_slot" + num(i))) {
      slot->setText("");
      if (qv::Widget* icon = slot->getChild("icon")) {
        icon->setPicture("sl_icon" + num(i) + ".png");
        icon->setGrey(level <= 0);
      }
      if (qv::Widget* title = slot->getChild("title")) title->setPicture("sl_title" + num(i) + ".png");
      if (qv::Widget* tier = slot->getChild("jieLab")) tier->setText(num(level) + "阶");
    }
  }
  const SLAttrText m = c->getSLAttrText(master), p = c->getSLAttrText(pet);
  setText(*this, "sl_master", titled("主人属性") + m.full);
  setText(*this, "sl_pet", titled("宠物属性") + p.full);
  drawCost();
}

void ShouLingView::drawCost() {
  PetController* c = ctrl();
  if (!c) return;
  const int64_t need = c->model().getChapterUpCost(chapter_), have = coins();
  setShown(*this, "sl_full", need == 0);
  setShown(*this, "sl_cost", need > 0);
  // getChapterUpCost answers 0 for a chapter with all eight spirits at level 10, so 0 shows the
  // full mark and leaves no price to write.
  if (need == 0) return;
  setText(*this, "sl_cost", coloured(num(have / 10000) + "万/" + num(need / 10000) + "万", have >= need));
  // The level-up button flashes while the coins pay for it.
  if (qv::Widget* up = widget("sl_lvup")) {
    core::Badges::removeFlashEffect(up);
    if (have >= need) core::Badges::addFlashEffect(up);
  }
}

void ShouLingView::showFlyAction(int64_t pos) {
  // Turns a position over all chapters into a slot 1..8; multiples of 8 need the special case:
  // position 9 is slot 1, 16 is slot 8.
  flySlot_ = pos % PC::SLPositions == 0 ? PC::SLPositions : pos % PC::SLPositions;
  qv::Widget* fly = widget("sl_fly");
  qv::Widget* slot = widget("sl_slot" + num(flySlot_));
  if (!fly || !slot) return;
  // A flight still under way is stopped, or its move and hide would interfere with the new one,
  // which starts from the fixed point below.
  fly->stopAllActions();
  fly->setPosition(370, 60);
  fly->setPicture("sl_icon" + num(flySlot_) + ".png");
  fly->setVisible(true);
  // Flies to the slot in one second and then hides, ready for the next call.
  fly->runAction(qv::Sequence::create({qv::MoveTo::create(1.0f, slot->getPositionX(), slot->getPositionY()), qv::Hide::create()}));
}

void ShouLingView::onPrev(const qv::EventArgs&) {
  if (chapter_ <= 1) return;
  --chapter_;
  updatePage();
}

void ShouLingView::onNext(const qv::EventArgs&) {
  PetController* c = ctrl();
  if (!c || chapter_ >= PC::SLChapters) return;
  // The lock is tested for the chapter ahead, so the player cannot page to a closed one.
  const auto [open, message, reason] = c->model().checkChapterOpen(chapter_ + 1);
  // The model words reason 2 from the locked chapter's side and speaks of the previous one; on
  // this page that is the current chapter, so the text is replaced.
  if (!open) return TipController::instance().showTip(reason == 2 ? "当前兽灵所有升到7阶才能解锁" : message);
  ++chapter_;
  updatePage();
}

void ShouLingView::onLevelUp(const qv::EventArgs&) {
  if (PetController* c = ctrl()) c->requestSpiritChapter(chapter_);
}
void ShouLingView::onSuit(const qv::EventArgs&) {
  if (auto* suit = openAs<ShouLingSuit>("ShouLingSuit")) suit->updateInfo(chapter_);
}
void ShouLingView::onSlot(int i) {
  if (auto* attrs = openAs<ShouLingAttrs>("ShouLingAttrs")) attrs->updateInfo(chapter_, i);
}

void ShouLingAttrs::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ShouLingAttrs.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"sla_close", bind(&ShouLingAttrs::onClose)}});
}

void ShouLingAttrs::updateInfo(int64_t chapter, int64_t i) {
  PetController* c = ctrl();
  if (!c) return;
  const int64_t pos = (chapter - 1) * PC::SLPositions + i, level = c->model().getSLInfo(pos);
  const Value row = ConfigManager::getConfig("PetBeastSpiritData", Value(pos));
  const int64_t master = row.get("base_attribute_id").asInt() + 10000 * job(), pet = row.get("base_pet_attribute_id").asInt();
  // Text of both sets at a given level, called for the current level and the one after it.
  auto text = [&](int64_t lv) {
    return titled("主人属性") + c->getSLAttrText({{master, lv}}).full + "<br/>" + titled("宠物属性") +
           c->getSLAttrText({{pet, lv}}).full;
  };
  setText(*this, "sla_title", row.get("name").toText());
  if (qv::Widget* pic = widget("sla_chapter")) pic->setPicture("ui/shouling/chapterSmall" + num(chapter) + ".jpg");
  setText(*this, "sla_tier", num(level) + "阶");
  if (qv::Widget* icon = widget("sla_icon")) {
    icon->setPicture("sl_icon" + num(i) + ".png");
    icon->setGrey(level <= 0);
  }
  if (qv::Widget* name = widget("sla_name")) name->setPicture("sl_title" + num(i) + ".png");
  // An unraised spirit has nothing on the left, and one at level 10 nothing on the right, where
  // the maximum mark shows instead.
  setText(*this, "sla_left", level > 0 ? text(level) : "");
  const bool top = level >= PC::ShouLingMaxLv;
  setText(*this, "sla_right", top ? "" : text(level + 1));
  setShown(*this, "sla_max", top);
}

void ShouLingSuit::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/ShouLingSuit.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"sls_close", bind(&ShouLingSuit::onClose)}});
}

void ShouLingSuit::updateInfo(int64_t chapter) {
  PetController* c = ctrl();
  if (!c) return;
  const Value rows = ConfigManager::getConfig("PetBeastSpiritSuitData", Value(chapter));
  const std::string soul = PC::YinHunName(chapter) + "之灵";
  setText(*this, "sls_title", "兽灵套装·" + soul);
  // The lowest level in the chapter, which is the suit stage that all eight have reached.
  const int64_t S = c->model().getSLChapterSuitLv(chapter);
  const int64_t jobValue = MainPlayData::instance().getPlayerJob().isNumber() ? MainPlayData::instance().getPlayerJob().asInt() : job();
  std::string text;
  // Shows the stage reached and the next one. With levels 3,3,3,3,3,3,4,5 that is stage 3 at 8/8
  // and stage 4 at 2/8, drawn grey. At S = 0 only stage 1 appears, and a stage without a row is
  // left out.
  for (int64_t v : {S, S + 1}) {
    const Value row = v > 0 ? rows.get(v) : Value();
    if (!row.isTable()) continue;
    const int64_t count = c->model().getSLSuitNum(chapter, v);
    const bool whole = count >= 8;
    const std::string nameC = whole ? "#a4805b" : "#737373", valueC = whole ? "#ebd6c4" : "#737373",
                      titleC = whole ? "#d9b157" : "#737373";
    text += "<font color='" + titleC + "'>" + soul + "兽灵" + num(v) + "阶</font>" +
            coloured("(" + num(count) + "/8)", whole) + "<br/>";
    text += "<font color='" + titleC + "'>主人属性</font><br/>";
    // Ten rows per profession, one a stage: profession 2 at stage 3 reads row 13. The chapter
    // picks the table entry, so chapter 4 uses 210004.
    const int64_t set =
        ConfigManager::getConfig("SuitTypeData", Value(210000 + chapter)).get((jobValue - 1) * 10 + v).get("attribute_id").asInt();
    ConfigManager::AttrFormatParam p;
    p.colorName = nameC;
    p.colorValue = valueC;
    if (set > 0) text += ConfigManager::getTheAttrFormatStr({set}, p);
    text += "<br/><font color='" + titleC + "'>宠物属性</font><br/>";
    // The pet's bonuses come from the suit row itself, in hundredths of a percent: 1500 shows as
    // 15%.
    const std::pair<const char*, const char*> bonuses[] = {{"生命", "hp_adjust"}, {"防御", "def_adjust"}, {"神圣", "holy_adjust"}};
    for (const auto& [label, field] : bonuses)
      text += "<font color='" + nameC + "'>宠物" + label + "加成：</font><font color='" + valueC + "'>" +
              num(row.get(field).asInt() / 100) + "%</font><br/>";
  }
  setText(*this, "sls_text", text);
}

}  // namespace game
