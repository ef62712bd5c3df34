/*
 * Draws the martial souls' windows, pages and tips and turns the player's clicks into server
 * requests. The pages read levels, worn souls and bag contents through WuHunController's static
 * calls when they draw, and draw again on the global events they subscribe to. The level and star
 * pages note what they asked for, and the redraw that finds a higher level or star plays the
 * success effect. The big window's second tab is itself a tabbed window holding the wearing,
 * recycling, incubation and star pages. The soul tip and the replacement view keep the record
 * handed to them, and their buttons act on that record.
 */
#include "qvgame/WuHun/view/WuHunViews.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/Widget.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/OfferPager.h"

namespace game {

// These class names come back as `filename` in the UI entries below, and the tab lists in turn
// name those entries, such as wuhun_gongji. A renamed string has to change in each of these
// places.
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunBaseView", WuHunBaseView);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunBasePageView", WuHunBasePageView);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunLevelPage", WuHunLevelPage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunWearPage", WuHunWearPage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunRecyclePage", WuHunRecyclePage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunIncubationPage", WuHunIncubationPage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunStarPage", WuHunStarPage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunArtifactPage", WuHunArtifactPage);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunEquipTip", WuHunEquipTip);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunStoneView", WuHunStoneView);
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunChangeView", WuHunChangeView);
CLIENT_REGISTER_UI("wuhun_change", {.filename = "qvgame.WuHun.view.WuHunChangeView", .ctrl = "WuHunController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("WuHunBaseView", {.filename = "qvgame.WuHun.view.WuHunBaseView", .ctrl = "WuHunController",
                                     .order = core::UI_ORDER_FRAME, .sys_id = 14100});
CLIENT_REGISTER_UI("WuHunBasePageView", {.filename = "qvgame.WuHun.view.WuHunBasePageView", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_faqi", {.filename = "qvgame.WuHun.view.WuHunLevelPage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_gongji", {.filename = "qvgame.WuHun.view.WuHunWearPage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_house", {.filename = "qvgame.WuHun.view.WuHunRecyclePage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_yunyu", {.filename = "qvgame.WuHun.view.WuHunIncubationPage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_upstar", {.filename = "qvgame.WuHun.view.WuHunStarPage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_shenqi", {.filename = "qvgame.WuHun.view.WuHunArtifactPage", .ctrl = "WuHunController"});
CLIENT_REGISTER_UI("wuhun_equip_tip", {.filename = "qvgame.WuHun.view.WuHunEquipTip", .ctrl = "WuHunController",
                                       .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.WuHun.view.WuHunEquipAttrTip", WuHunEquipAttrTip);
CLIENT_REGISTER_UI("wuhun_equip_attrTip", {.filename = "qvgame.WuHun.view.WuHunEquipAttrTip", .ctrl = "WuHunController",
                                           .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("wuhun_get_stone", {.filename = "qvgame.WuHun.view.WuHunStoneView", .ctrl = "WuHunController",
                                       .order = core::UI_ORDER_FRAME});

namespace {
// The power on the standard panel, a fixed value.
void showPower(qv::Widget* w, int64_t power) {
  if (!w) return;
  // The widget's own text is emptied so that the number drawn at its centre stands alone.
  w->setText("");
  core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(power));
}
}  // namespace

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
using C = WuHunController;
// Config lookups take a core::Value, so plain integers are wrapped here.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
std::string num(int64_t v) { return std::to_string(v); }
void tip(const std::string& text) { TipController::instance().showTip(text); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
void setShown(qv::Widget* w, bool on) {
  if (w) w->setVisible(on);
}
qv::Widget* child(qv::Widget* w, const std::string& name) { return w ? w->getChild(name) : nullptr; }
// This is the configured colour, not the digit that WuHunRules::qualityDigit takes from the type.
// Labels and worn effects go by this value, while the rules' comparisons go by the digit.
int64_t qualityOf(int64_t type) { return ConfigManager::getItemColor(L(type)).asInt(); }
void colourByQuality(qv::Widget* w, int64_t type) {
  const int64_t q = qualityOf(type);
  // A quality without an entry in the colour table is written in white.
  if (w) w->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
}
// An item tile: its icon, and its name in the item's colour when it has a name label.
void drawItem(qv::Widget* tile, int64_t type, const std::string& extra = "") {
  // Type 0 empties a tile: the icon is hidden and the name blanked, along with any extra text.
  // Callers use it for free slots and for tiles past the end of a list.
  if (!tile) return;
  if (qv::Widget* icon = tile->getChild("icon")) {
    icon->setVisible(type > 0);
    if (type > 0) icon->setPicture(core::UIUtil::getItemIcon(type));
  }
  if (qv::Widget* name = tile->getChild("name")) {
    name->setText(type > 0 ? ConfigManager::getItemName(L(type)) + extra : "");
    colourByQuality(name, type);
  }
}
void flash(qv::Widget* w, bool on) {
  if (!w) return;
  if (on)
    core::UIUtil::addFlashEffect(w);
  else
    core::UIUtil::removeFlashEffect(w);
}
void redDot(qv::Widget* w, bool on) {
  if (!w) return;
  if (on)
    core::UIUtil::instance().addRedDot(w);
  else
    core::UIUtil::instance().removeRedDot(w);
}
// A soul without stars gets no suffix; three stars give " +3星".
std::string starText(int64_t star) { return star > 0 ? " +" + num(star) + "星" : ""; }
std::string lockText(int64_t level) {
  // The unlocking level is written as stage and star because the soul level page shows the
  // player's own level in that form, so the two can be compared.
  const auto [stage, star] = C::getWuHunJieAndStar(level);
  return "法器" + num(stage) + "阶" + num(star) + "星解锁";
}
int64_t fightOf(const std::vector<int64_t>& ids) {
  // Each attribute id is rated by itself and the results are added; an empty list has power 0.
  int64_t sum = 0;
  for (int64_t id : ids) sum += config::fightCapacity(id);
  return sum;
}
PageRow tab(const char* text, const char* page, int redDot = 0, int index = 0) {
  PageRow r;
  r.tilte = text;
  r.uiName = page;
  r.red_dot = redDot;
  // The index travels in the row's conf field. It tells apart tabs that open the same page.
  r.conf = index;
  return r;
}
bool isKey(const Value& e, int key) { return e.get("key").asInt() == key; }
// A page's help button shows its rules text.
auto helpClick(int64_t text) {
  // The text id is captured by value, since the handler runs long after helpClick has returned.
  return [text](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(text)); };
}
// The common success effect, once the server confirmed the change.
void success(int& count) {
  // The counter belongs to the calling page, so each page tallies its own effects.
  ++count;
  TipController::instance().showEffect(WuHunConst::SUCCESS_EFFECT);
}
}  // namespace

// ---------------------------------------------------------------- windows

void WuHunBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "武    魂");
  // The order of these tabs matters: WuHunBaseView::active counts on the second one being
  // WuHunBasePageView when it follows a link to an inner page.
  v.setTyped("PAGECONFIG", PageConfig{tab("法\n器", "wuhun_faqi", 4207), tab("武\n魂", "WuHunBasePageView", 4208),
                                      tab("神\n器", "wuhun_shenqi", 4209)});
}

// Opens the window on the tab asked for in args[0]. When a link to feature kFeature + 2 is being
// followed, the same number means a page inside the second tab: 4 then opens the soul window with
// its incubation page.
void WuHunBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // A missing or non-numeric argument becomes 0, which stands for no particular tab.
  int outer = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 0;
  int inner = 0;
  // A link to the soul window's own feature id lands on its tab, the link's page inside.
  if (auto f = TransportUtil::instance().followingFeature(); f && *f == C::kFeature + 2) {
    // The number has to move to the inner page before the range check below; inner page 4 or 5
    // would otherwise count as an invalid outer tab.
    inner = outer;
    outer = 2;
  }
  // With no valid tab asked for, the tab already selected stays, and a window with none selected
  // starts on the first.
  if (outer < 1 || outer > 3) outer = curSelcetIndex() > 0 ? curSelcetIndex() : 1;
  if (curSelcetIndex() != outer) selectPage(outer);
  if (inner <= 0) return;
  // The inner window is looked up after selectPage(outer), because selecting the tab is what
  // brings its page up. If the page is not there or has another type, the inner choice is dropped.
  auto it = pageUIs().find(2);
  if (it == pageUIs().end()) return;
  if (auto* w = dynamic_cast<WuHunBasePageView*>(it->second.lock().get())) w->selectPage(inner);
}

void WuHunBasePageView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  v.set("TITLE_NAME", "武    魂");
  // Two tabs open the same page, wuhun_gongji. Their conf values 1 and 2 equal the attack and
  // defence kinds that WuHunWearPage::changPageIndex accepts.
  v.setTyped("PAGECONFIG", PageConfig{tab("攻击武魂", "wuhun_gongji", 4201, 1), tab("防御武魂", "wuhun_gongji", 4202, 2),
                                      tab("武魂分解", "wuhun_house", 4203, 3), tab("武魂孕育", "wuhun_yunyu", 4204, 4),
                                      tab("武魂升星", "wuhun_upstar", 4205, 5)});
}

void WuHunBasePageView::active(const ViewArgs& args) {
  bossBasePage::active(args);
  // The tab strip sits a little lower in this window, moved once per skin.
  if (!tabsLowered_) setFenYePos(0, 3);
  // The flag keeps a reopened window from having its tab strip moved again.
  tabsLowered_ = true;
  // Runs after the base has been activated, and falls back to the first tab only when none is
  // selected, so a reopened window keeps its tab.
  if (curSelcetIndex() == 0) selectPage(1);
}

// ---------------------------------------------------------------- soul level

void WuHunLevelPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_faqi.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"s_btn_uplv", bind(&WuHunLevelPage::onUp)}});
}

void WuHunLevelPage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("tipBtn"), "Clicked", helpClick(WuHunConst::LEVEL_RULES_TEXT));
  draw();
}

void WuHunLevelPage::addAllGlobalEventHandler() {
  // PlayerDataUpdate is raised for many attributes; this page shows just the soul level and the
  // soul power, so other keys cause no redraw.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL) || isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_EXP)) draw();
  });
}

// Rebuilds the whole page from the current level and power. It is also where a granted upgrade is
// noticed, so it has to run on each level update.
void WuHunLevelPage::draw() {
  const int64_t level = C::soulLevel(), top = WuHunConst::HouseMaxLevel, power = C::soulPower();
  // asked_ is the level at which the upgrade was sent, or -1 when none is pending; 0 cannot serve
  // as that mark, being a real level. Asked at 12, a redraw still at 12 plays nothing, the one at
  // 13 plays the effect, and clearing the mark keeps it from playing twice.
  if (asked_ >= 0 && level > asked_) {
    asked_ = -1;
    success(successes_);
  }
  // Held at the top level, so that at level 100 the lookups below read row 100 and not a row 101.
  const int64_t next = std::min(level + 1, top);
  const int64_t need = C::levelNeed(next);
  const bool atTop = level >= top;
  qv::Widget* button = widget("s_btn_uplv");
  setText(widget("value"), atTop ? "已满级" : num(power) + "/" + num(need));
  // Power beyond the need fills the bar and no more: 150 of 100 gives scale 1. Testing need first
  // avoids a division by zero.
  if (qv::Widget* bar = widget("probar")) bar->setScaleX(atTop || need <= 0 ? 1.0f : std::min(1.0f, float(power) / float(need)));
  setText(button, atTop ? "已满级" : "升 级");
  // The button draws attention only when a click would be accepted.
  flash(button, !atTop && power >= need);
  setWidgetEnabled(button, !atTop);
  const int64_t job = MainPlayData::instance().job;
  auto attrOf = [job](int64_t lv) {
    const int64_t base = ConfigManager::getConfig("WuHunLevelData", L(lv)).get("attribute_id").asInt();
    // The row gives a base id and the player's job selects the variant: base 501 for job 2 becomes
    // 20501. Without a base the result stays 0, which the callers take as no attributes.
    return base > 0 ? base + job * 10000 : 0;
  };
  ConfigManager::AttrFormatParam now;
  // At level 0 there is no row of its own to show. The first level's row supplies the attribute
  // names, and each value is written as 0.
  if (level == 0) now.noValue = L(0);
  const int64_t current = attrOf(level == 0 ? next : level);
  // The inner-power reduction stands apart from the other attributes: its value alone, in its own colour.
  const ConfigManager::HiddenAttrText cur =
      current ? ConfigManager::getTheAttrHideFormatStr({current}, "sp_reduce", now) : ConfigManager::HiddenAttrText{};
  setText(widget("s_curattr_name"), cur.text);
  std::string extra;
  // A row without the reduction leaves this text empty, which also clears what an earlier drawing
  // put there.
  if (const auto it = cur.hidden.find("sp_reduce"); it != cur.hidden.end())
    extra = "<font color='#bcbc00'>" + (level == 0 ? std::string("0") : it->second.low.toText()) + "</font>";
  setText(widgetAt("s_extra/value"), extra);
  setShown(widget("title2"), !atTop);
  setShown(widget("s_nextattr_name"), !atTop);
  ConfigManager::AttrFormatParam later;
  // The next level's values are set apart from the current ones by this colour.
  later.colorValue = "#00ff00";
  if (!atTop)
    setText(widget("s_nextattr_name"), attrOf(next) ? ConfigManager::getTheAttrHideFormatStr({attrOf(next)}, "sp_reduce", later).text : "");
  const auto [stage, star] = C::getWuHunJieAndStar(level);
  // Level 0 shows stage 0; the name picture starts at the first stage.
  if (qv::Widget* s = widget("s_jie")) s->setPicture("a_sw_stage_" + num(std::max<int64_t>(0, stage)) + ".png");
  setText(widget("stageLab"), "法器 " + num(stage) + "阶" + num(star) + "星");
  if (qv::Widget* name = widget("s_fq_name")) name->setPicture("s_fq_name" + num(std::max<int64_t>(1, stage)) + ".png");
  // Ten stars lit up to the star; a change after the first drawing bursts on the new star.
  if (star != starsDrawn_) {
    // starsDrawn_ is below 0 until the first drawing, so opening the page lights the stars without
    // a burst. Going from level 10 to 11 counts as a change as well: ten stars become one.
    core::UIUtil::updataXingXing(widget("starbg"), static_cast<int>(star), starsDrawn_ < 0 ? "" : "level_up", 10, 20);
    starsDrawn_ = star;
  }
  // The power of the level's own row, row 0 at level 0.
  showPower(widget("combat_bg"), attrOf(level) ? config::fightCapacity(attrOf(level)) : 0);
  // The level's look plays beside the stage; a new level changes it.
  if (level != lookLevel_) {
    // The old look is destroyed before the next one is added, or both would play in the same
    // place.
    if (look_) look_->destroy();
    look_.reset();
    lookLevel_ = level;
    lookEffect_ = 0;
    // Level 0 borrows the look of level 1. A row with no look leaves look_ empty and lookEffect_
    // at 0.
    if (const int64_t look = ConfigManager::getConfig("WuHunLevelData", L(std::max<int64_t>(level, 1))).get("look").asInt(); look > 0) {
      lookEffect_ = look + core::EffectShows::kModelEffectBase;
      look_ = core::EffectShows::addEffect2(widget("s_showIcon"), lookEffect_, -60, 0).second;
    }
  }
}

// Refuses with a reason before anything is sent: the top level if that is reached, otherwise too
// little soul power.
void WuHunLevelPage::onUp(const qv::EventArgs&) {
  if (!C::check_whhouse_canUplv()) return tip(C::soulLevel() >= WuHunConst::HouseMaxLevel ? "已满级" : "法器精华不足");
  // Noted when the request goes out; draw() compares the level with it to recognise the server's
  // answer.
  asked_ = C::soulLevel();
  core::Network::instance().sendMsg("up_wuhun_level", {});
}

// ---------------------------------------------------------------- wearing

void WuHunWearPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_gongji.ui");
  ViewBindings b;
  // Each handler captures its own n by value, since it outlives the loop. The cast to
  // WuHunWearPage holds because these bindings are declared for this class.
  for (int64_t n = 1; n <= WuHunConst::EquipGridNum; ++n)
    b.push_back({"slot" + num(n), [n](BaseView& view, const qv::EventArgs&) { static_cast<WuHunWearPage&>(view).onSlot(n); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunWearPage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("tipsBtn"), "Clicked", helpClick(WuHunConst::WEAR_RULES_TEXT));
  // kind_ is 0 until a kind has been chosen. A page opened without a choice shows the attack
  // souls, and a reopened one keeps its kind.
  if (kind_ == 0) changPageIndex(1);
}

void WuHunWearPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // Changes in the other kind's package do not touch the twelve slots on show.
    if (kind_ == 0 || e.get("package_type").asInt() != C::packageOf(kind_)) return;
    // The red dots are drawn against bagBest_, and wearing or taking off a soul can change what
    // the bag holds, so the value is read again before the slots are drawn.
    bagBest_ = C::getBagMaxColor(kind_);
    drawSlots();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // A new soul level can open slots, which changes the lock pictures and labels even when no
    // soul moved.
    if (kind_ != 0 && isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL)) drawSlots();
  });
}

// Switches the page between attack (1) and defence (2); another index leaves it as it is. bagBest_
// belongs to one kind, so it has to be renewed before drawSlots uses it.
void WuHunWearPage::changPageIndex(int index) {
  if (index < 1 || index > 2) return;
  kind_ = index;
  bagBest_ = C::getBagMaxColor(kind_);
  drawSlots();
}

// Draws the twelve slots in one of three states, worn, locked or open and empty. On the way it
// gathers the attribute ids of the worn souls, which give the totals at the end.
void WuHunWearPage::drawSlots() {
  std::vector<int64_t> ids;
  for (int64_t n = 1; n <= WuHunConst::EquipGridNum; ++n) {
    qv::Widget* cell = widget("slot" + num(n));
    const Value soul = C::getEquipByPos(kind_, n);
    if (soul.isTable()) {
      drawItem(cell, soul.get("item_type").asInt(), starText(C::starOf(soul)));
      drawQualityEffect(n, soul.get("item_type").asInt());
      // The dot marks a worn soul for which the bag holds a replacement, judged by the best
      // quality found there.
      redDot(cell, C::isCanReplaceWuHun(soul, bagBest_));
      for (int64_t a : C::getOneEquipAttId(soul)) ids.push_back(a);
      continue;
    }
    // This hides the icon and blanks the name, so it must come before the lock picture and the
    // label below are set.
    drawItem(cell, 0);
    drawQualityEffect(n, 0);
    // The same widget may have held a soul at the last drawing, so its dot has to be taken away
    // explicitly.
    redDot(cell, false);
    if (C::isGridLock(n)) {
      if (qv::Widget* icon = child(cell, "icon")) {
        icon->setVisible(true);
        icon->setPicture("lock_horse.png");
      }
      setText(child(cell, "name"), lockText(WuHunConst::UnLockGrid(n)));
      // drawItem has just given the label a quality colour, so the grey has to be set after it.
      if (qv::Widget* name = child(cell, "name")) name->setTextColour(core::Color::GRAY);
    } else {
      setText(child(cell, "name"), "已解锁");
      if (qv::Widget* name = child(cell, "name")) name->setTextColour(core::Color::GREEN);
    }
  }
  // With no soul worn the formatter is not called and the text from the last drawing is cleared.
  setText(widget("s_attr"), ids.empty() ? "" : ConfigManager::getTheAttrFormatStr(ids));
  showPower(widget("fight"), fightOf(ids));
}

// A worn soul plays the rune family's effect of its configured quality.
void WuHunWearPage::drawQualityEffect(int64_t slot, int64_t itemType) {
  // Keeps at most one effect per slot, remembered with its number in qualityEffects_. An item type
  // of 0, or a quality without an effect, ends with none.
  qv::Widget* cell = widget("slot" + num(slot));
  const std::optional<int64_t> effect =
      cell && itemType > 0 ? killerConst::SHENWEN_COLOR_EFFECT(ConfigManager::getItemColor(L(itemType)).asInt(), 1)
                           : std::nullopt;
  auto it = qualityEffects_.find(slot);
  if (it != qualityEffects_.end()) {
    // The same effect goes on playing. Replacing it at each redraw would start its animation over.
    if (effect && it->second.first == *effect) return;
    // The map also keeps entries whose effect object is null, hence the check.
    if (it->second.second.second) it->second.second.second->destroy();
    qualityEffects_.erase(it);
  }
  if (effect) qualityEffects_[slot] = {*effect, core::EffectShows::addEffect2(cell, *effect)};
}

// The number of the effect remembered for a slot, 0 when it has none.
int64_t WuHunWearPage::qualityEffect(int64_t slot) const {
  auto it = qualityEffects_.find(slot);
  return it == qualityEffects_.end() ? 0 : it->second.first;
}

// Opens the tip of the soul worn in the slot; a locked or an empty slot does not react.
void WuHunWearPage::onSlot(int64_t slot) {
  if (kind_ == 0 || C::isGridLock(slot)) return;
  const Value soul = C::getEquipByPos(kind_, slot);
  if (!soul.isTable()) return;
  if (WuHunController* c = WuHunController::instance()) c->showWuHunEquipTip(soul);
}

// ---------------------------------------------------------------- recycling

void WuHunRecyclePage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_house.ui");
  ViewBindings b{{"s_btn_recycle", bind(&WuHunRecyclePage::onRecycle)},
                 {"s_codition", [](BaseView& view, const qv::EventArgs&) {
                    // One button both opens and closes the filter list, going by whether the list
                    // is visible now.
                    if (qv::Widget* list = view.widget("s_seletView")) static_cast<WuHunRecyclePage&>(view).showFilters(!list->isVisible());
                  }},
                 {"prevBtn", [](BaseView& view, const qv::EventArgs&) {
                    auto& page = static_cast<WuHunRecyclePage&>(view);
                    // page_ counts from 0 on this page, unlike the star page and the replacement
                    // view, where it counts from 1.
                    if (page.page_ > 0) --page.page_;
                    page.draw();
                  }},
                 {"nextBtn", [](BaseView& view, const qv::EventArgs&) {
                    auto& page = static_cast<WuHunRecyclePage&>(view);
                    // Moves on only if at least one soul lies beyond this page: with exactly
                    // kTiles souls the first page is also the last.
                    if ((page.page_ + 1) * kTiles < static_cast<int>(page.candidates_.size())) ++page.page_;
                    page.draw();
                  }}};
  // Labels and filter indexes count from 1, as setFilter expects; CondtionNames is read at index -
  // 1.
  for (size_t i = 1; i <= WuHunConst::CondtionNames.size(); ++i)
    b.push_back({"lab" + std::to_string(i), [i](BaseView& view, const qv::EventArgs&) {
                   static_cast<WuHunRecyclePage&>(view).setFilter(i);
                 }});
  for (int t = 1; t <= kTiles; ++t)
    b.push_back({"cand" + std::to_string(t),
                 [t](BaseView& view, const qv::EventArgs&) { static_cast<WuHunRecyclePage&>(view).toggle(t); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunRecyclePage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("tipsBtn"), "Clicked", helpClick(WuHunConst::LEVEL_RULES_TEXT));
  for (size_t i = 1; i <= WuHunConst::CondtionNames.size(); ++i)
    if (qv::Widget* lab = widget("lab" + std::to_string(i))) {
      lab->setText(WuHunConst::CondtionNames[i - 1].label);
      const int64_t q = WuHunConst::CondtionNames[i - 1].quality;
      lab->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
    }
  // Opening the page goes back to the first filter, and since setFilter rebuilds afresh, picks
  // from an earlier visit are forgotten.
  setFilter(1);
}

void WuHunRecyclePage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    const int64_t p = e.get("package_type").asInt();
    // The worn packages matter as well as the bag: the up marks and the default picks compare bag
    // souls with the worn ones. Passing false keeps the choices the player has made.
    if (p == PT::PACKAGE_TYPE_NORMAL || p == PT::PACKAGE_TYPE_ATK_WUHUN || p == PT::PACKAGE_TYPE_DEF_WUHUN) rebuild(false);
  });
}

// The drop-down of filters; the button's arrow points up while it is open.
void WuHunRecyclePage::showFilters(bool open) {
  setShown(widget("s_seletView"), open);
  if (qv::Widget* arrow = child(widget("s_codition"), "arrow")) arrow->setScaleY(open ? -1.0f : 1.0f);
}

// Applies a filter by its index from 1: closes the list, shows the choice on the button, goes back
// to the first page and rebuilds with fresh default picks. An index outside the list changes
// nothing.
void WuHunRecyclePage::setFilter(size_t index) {
  if (index < 1 || index > WuHunConst::CondtionNames.size()) return;
  filter_ = index;
  showFilters(false);
  if (qv::Widget* lab = child(widget("s_codition"), "lab")) {
    lab->setText(WuHunConst::CondtionNames[index - 1].label);
    const int64_t q = WuHunConst::CondtionNames[index - 1].quality;
    lab->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
  }
  page_ = 0;
  rebuild(true);
}

// Reads the candidates again, works out a default pick for each and hands both to picks_, which
// decides whether the default applies. With fresh set, earlier choices are dropped first.
void WuHunRecyclePage::rebuild(bool fresh) {
  candidates_ = C::getCanRecycleWH(filter_);
  // The bag's order, so a refresh keeps the tiles where they were.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Value& a, const Value& b) { return a.get("grid").asInt() < b.get("grid").asInt(); });
  const int64_t level = C::soulLevel();
  // The worn souls of both kinds are fetched once, before the loop, instead of again for each
  // candidate.
  std::map<int64_t, WuHunRules::Worn> worn{{1, C::worn(1)}, {2, C::worn(2)}};
  std::vector<WuHunRules::RecyclePicks::Candidate> list;
  for (const Value& rec : candidates_) {
    const WuHunRules::Soul s = C::soulOf(rec);
    // A soul is preselected when its kind has no free open slot and its quality digit does not
    // beat the lowest worn one. With lowest worn 4, digits 3 and 4 are picked and 5 is left.
    list.push_back({s.id, WuHunRules::preselectForRecycle(s, worn[WuHunRules::kindOf(s.type)], level)});
  }
  picks_.rebuild(list, fresh);
  const int pages = std::max(1, static_cast<int>((candidates_.size() + kTiles - 1) / kTiles));
  // The list may have shrunk through recycling: standing on index 2 of three pages with two left,
  // the page moves to index 1.
  page_ = std::min(page_, pages - 1);
  draw();
}

void WuHunRecyclePage::toggle(int tile) {
  // Tiles count from 1 and the list from 0, so tile 3 on the second page is index kTiles + 2.
  const size_t i = static_cast<size_t>(page_ * kTiles + tile - 1);
  // Tiles past the end of the list are empty and a click on them is ignored.
  if (i >= candidates_.size()) return;
  // The pick is stored by item id, not by position, so it survives a reordered or shortened list.
  picks_.toggle(candidates_[i].get("item_id").asInt());
  draw();
}

void WuHunRecyclePage::draw() {
  const int64_t level = C::soulLevel();
  for (int t = 1; t <= kTiles; ++t) {
    qv::Widget* tile = widget("cand" + std::to_string(t));
    const size_t i = static_cast<size_t>(page_ * kTiles + t - 1);
    if (i >= candidates_.size()) {
      // The same tiles serve all pages, so those left over on a short last page have to be
      // emptied, marks included.
      drawItem(tile, 0);
      setShown(child(tile, "select"), false);
      setShown(child(tile, "up"), false);
      continue;
    }
    const Value& rec = candidates_[i];
    drawItem(tile, rec.get("item_type").asInt());
    setShown(child(tile, "select"), picks_.picked(rec.get("item_id").asInt()));
    const WuHunRules::Soul s = C::soulOf(rec);
    // The up mark warns that the soul would be worth wearing: a slot is free for it, or its
    // quality digit beats the lowest worn of its kind.
    setShown(child(tile, "up"), WuHunRules::isBetter(s, C::worn(WuHunRules::kindOf(s.type)), level));
  }
  const int pages = std::max(1, static_cast<int>((candidates_.size() + kTiles - 1) / kTiles));
  setText(widget("pageLab"), std::to_string(page_ + 1) + "/" + std::to_string(pages));
  std::vector<int64_t> types;
  // The reward covers the picks on all pages, not just the visible tiles. Picks are ids while the
  // award is worked out from item types, so each id is looked up in candidates_.
  for (int64_t id : picks_.pickedIds())
    for (const Value& rec : candidates_)
      if (rec.get("item_id").asInt() == id) types.push_back(rec.get("item_type").asInt());
  const auto [item, count] = C::getRecycleAward(types);
  qv::Widget* reward = widget("reward1");
  // With nothing to gain the reward tile is emptied instead of showing an item with a count of 0.
  drawItem(reward, count > 0 ? item : 0);
  setText(child(reward, "count"), count > 0 ? num(count) : "");
}

// Shows the number of souls and the expected reward, and sends the request only from the dialog's
// confirm button.
void WuHunRecyclePage::onRecycle(const qv::EventArgs&) {
  const std::vector<int64_t> ids = picks_.pickedIds();
  if (ids.empty()) return tip("请选中需要回收的武魂");
  std::vector<int64_t> types;
  for (int64_t id : ids)
    for (const Value& rec : candidates_)
      if (rec.get("item_id").asInt() == id) types.push_back(rec.get("item_type").asInt());
  const auto [item, count] = C::getRecycleAward(types);
  const std::string text = "确定分解选中的" + num(static_cast<int64_t>(ids.size())) + "个武魂吗？分解后可获得" +
                           ConfigManager::getItemName(L(item)) + "×" + num(count) + "，武魂将消失。";
  // Asked first; the picks sent are those still chosen when the player confirms.
  confirm_ = TipController::instance().showConfirm("提示", text, "确定", "取消", [this, ids] {
    // confirm_ holds what showConfirm returned while the question is open; either answer sets it
    // back to 0.
    confirm_ = 0;
    C::sendRecycle(ids);
  }, [this] { confirm_ = 0; });
}

// ---------------------------------------------------------------- incubation

void WuHunIncubationPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_yunyu.ui");
  ViewBindings b;
  for (int64_t n = 1; n <= WuHunConst::PreganatGrid; ++n)
    b.push_back({"cell" + num(n), [n](BaseView& view, const qv::EventArgs&) { static_cast<WuHunIncubationPage&>(view).onSlot(n); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunIncubationPage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("tipsBtn"), "Clicked", helpClick(WuHunConst::INCUBATION_RULES_TEXT));
  setText(widget("rule"), core::Common::lang(WuHunConst::INCUBATION_RULES_TEXT));
  // The one-second count starts over with the page.
  acc_ = 0;
  // drawSlots leaves the labels of occupied slots alone and tickTimes writes them, so both are
  // needed for a complete first picture, without waiting a second for the first tick.
  drawSlots();
  tickTimes();
  // The countdown runs from onUpdate, which needs updates switched on.
  enableUpdate(true);
}

void WuHunIncubationPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Update_WuHun_Pregnant, [this](const Value&) {
    drawSlots();
    tickTimes();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // The soul level decides which slots are open; the times do not depend on it, so the slots
    // alone are redrawn.
    if (isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL)) drawSlots();
  });
}

void WuHunIncubationPage::onUpdate(double dt) {
  acc_ += dt;
  // Frames are gathered until a full second has passed, as the labels show whole seconds. Dropping
  // the remainder causes no drift, because the time left is asked for again at each tick and not
  // counted down here.
  if (acc_ < 1.0) return;
  acc_ = 0;
  tickTimes();
}

// Sets the icons, locks and red dots. The label of an occupied slot is left to tickTimes, which
// knows the time left.
void WuHunIncubationPage::drawSlots() {
  for (int64_t n = 1; n <= WuHunConst::PreganatGrid; ++n) {
    qv::Widget* cell = widget("cell" + num(n));
    qv::Widget* icon = child(cell, "icon");
    const auto rec = C::getPregnantInfo(n);
    if (rec) {
      const bool ripe = C::isCanGetStone(n);
      if (icon) {
        icon->setVisible(true);
        // Until it is ripe the slot shows the soul stone, so the soul inside is revealed only when
        // it can be taken.
        icon->setPicture(core::UIUtil::getItemIcon(ripe ? rec->first : WuHunConst::SOUL_STONE_ITEM));
        // A ripe soul wears its own item marks; a stone none.
        icon->removeAllChildren();
        if (ripe) core::UIUtil::addItemEffect(icon, rec->first);
      }
      redDot(cell, ripe);
      continue;
    }
    redDot(cell, false);
    if (C::isPreganantLock(n)) {
      if (icon) {
        // An earlier drawing may have hidden the icon, so it is made visible again for the lock.
        icon->setVisible(true);
        icon->setPicture("lock_horse.png");
      }
      setText(child(cell, "name"), lockText(WuHunConst::UnLockPreganant(n)));
    } else {
      setShown(icon, false);
      setText(child(cell, "name"), "已解锁");
      if (qv::Widget* name = child(cell, "name")) name->setTextColour(core::Color::GREEN);
    }
  }
}

// Writes the label of each occupied or open slot: time left, ready to take, or open and empty. A
// locked slot keeps the unlock text that drawSlots gave it.
void WuHunIncubationPage::tickTimes() {
  for (int64_t n = 1; n <= WuHunConst::PreganatGrid; ++n) {
    qv::Widget* name = child(widget("cell" + num(n)), "name");
    if (!name) continue;
    if (!C::getPregnantInfo(n)) {
      if (!C::isPreganantLock(n)) {
        name->setText("已解锁");
        name->setTextColour(core::Color::GREEN);
      }
      continue;
    }
    const double left = C::getPregnantLeftTime(n);
    name->setTextColour(core::Color::parseStr("#fddf97"));
    if (left > 0) {
      // The time runs as two-digit hours, minutes and seconds; 90 seconds left read 00:01:30.
      name->setText(WuHunRules::hms(left));
    } else {
      name->setText("取出");
      // When the time runs out the stone has to turn into the soul and gain its red dot, though no
      // server event arrives at that moment. drawSlots does not call back into this method, so
      // this cannot recurse.
      drawSlots();
    }
  }
}

void WuHunIncubationPage::onSlot(int64_t slot) {
  // Ripe by the server's time now, whatever the label still shows.
  if (C::isCanGetStone(slot)) C::takeWuHun(slot);
}

// ---------------------------------------------------------------- stars

void WuHunStarPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_upstar.ui");
  ViewBindings b{{"btn_up", bind(&WuHunStarPage::onUp)},
                 {"offer_prev", [](BaseView& view, const qv::EventArgs&) { static_cast<WuHunStarPage&>(view).turnPage(-1); }},
                 {"offer_next", [](BaseView& view, const qv::EventArgs&) { static_cast<WuHunStarPage&>(view).turnPage(1); }}};
  for (size_t i = 1; i <= kEntries; ++i)
    b.push_back({"entry" + std::to_string(i), [i](BaseView& view, const qv::EventArgs&) {
                   auto& page = static_cast<WuHunStarPage&>(view);
                   // The entry's number counts within the page, while select takes a position in
                   // the whole list: entry 2 on page 3 is 2 * kEntries + 2.
                   page.select(static_cast<size_t>(page.page_ - 1) * kEntries + i);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunStarPage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(kHelpText));
  });
  // Where the star material comes from: the links of its get-way row beside the text.
  setText(widget("getTextRLab"), "<font underline=1 touch=true>材料获取</font>");
  // The handler is bound to the link inside the text and opens the list of ways to get the
  // material beside the label.
  bindEvent(widget("getTextRLab"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getTextRLab");
    j.offx = 50;
    j.offy = 70;
    j.id = kGetWay;
    TipController::instance().showTipJumpView(j);
  });
  // Has to be set before rebuild, which turns to the page holding the selected soul and then
  // selects it.
  selected_ = C::getFirstRedIndex();
  rebuild();
}

void WuHunStarPage::addAllGlobalEventHandler() {
  auto onItems = [this](const Value& e) {
    // Changes in the two worn packages rebuild the list; a change in the bag does so only when the
    // item is itself a martial soul.
    const int64_t p = e.get("package_type").asInt();
    if (p == PT::PACKAGE_TYPE_ATK_WUHUN || p == PT::PACKAGE_TYPE_DEF_WUHUN ||
        (p == PT::PACKAGE_TYPE_NORMAL && BagController::judge_is_wuhun_equip(e.get("item_type").asInt())))
      rebuild();
  };
  addGlobalEventHandler(core::Event::ItemCountChange, onItems);
  addGlobalEventHandler(core::Event::UpdateItem, onItems);
}

void WuHunStarPage::rebuild() {
  // Entries stay where they are: attack souls by slot, then defence souls by slot.
  list_ = C::getCanUpStarEquip();
  std::stable_sort(list_.begin(), list_.end(), [](const Value& a, const Value& b) {
    const int64_t pa = a.get("package_type").asInt(), pb = b.get("package_type").asInt();
    return pa != pb ? pa < pb : a.get("grid").asInt() < b.get("grid").asInt();
  });
  // The page that holds the selected soul.
  page_ = std::clamp(static_cast<int>((std::max<size_t>(selected_, 1) - 1) / kEntries) + 1, 1, pages());
  // Selecting again refreshes the details on the right, and this is where a star granted since
  // onUp is noticed.
  select(selected_);
}

// Rounded up and at least 1, so an empty list still has one page and the clamps around page_ keep
// a valid range.
int WuHunStarPage::pages() const { return std::max(1, static_cast<int>((list_.size() + kEntries - 1) / kEntries)); }

// Turns the entries only; the selected soul and its details stay, even when its entry is on
// another page. At either end nothing happens.
void WuHunStarPage::turnPage(int by) {
  const int to = std::clamp(page_ + by, 1, pages());
  if (to == page_) return;
  page_ = to;
  drawCells();
}

void WuHunStarPage::drawCells() {
  for (size_t i = 1; i <= kEntries; ++i) {
    qv::Widget* cell = widget("entry" + std::to_string(i));
    // The position in the whole list, counted from 1, so that it can be compared with selected_
    // directly.
    const size_t at = static_cast<size_t>(page_ - 1) * kEntries + i;
    setShown(cell, at <= list_.size());
    if (at > list_.size()) continue;
    const Value& rec = list_[at - 1];
    drawItem(cell, rec.get("item_type").asInt(), starText(C::starOf(rec)));
    // The dot marks the souls that can gain a star now, so the player need not open each one.
    redDot(cell, C::checkIsCanUp(rec));
    setShown(child(cell, "select"), at == selected_);
  }
  // The paging controls make sense only with a second page and are hidden otherwise.
  const bool paged = pages() > 1;
  for (const char* name : {"offer_prev", "offer_page", "offer_next"}) setShown(widget(name), paged);
  drawOfferPager(*this, page_, pages());
}

// Selects a soul by its position from 1 and fills the details: the soul now, the material for the
// next star and the soul after it. Along the way it works out refusal_, the reason onUp gives
// instead of sending.
void WuHunStarPage::select(size_t index) {
  // The reason belongs to the soul shown before; left in place it would block the new one.
  refusal_.clear();
  // Set before the entries are drawn, because drawCells puts the selection mark by selected_.
  if (index >= 1 && index <= list_.size()) selected_ = index;
  drawCells();
  // With no such soul, as in an empty list, the details are hidden and the method stops before
  // reading list_.
  if (index < 1 || index > list_.size()) {
    setShown(widget("cur"), false);
    setShown(widget("material"), false);
    setShown(widget("target"), false);
    return;
  }
  selected_ = index;
  const Value& rec = list_[index - 1];
  const int64_t type = rec.get("item_type").asInt(), star = C::starOf(rec);
  // The soul asked about must be the one shown, and its star higher than at the request: asked at
  // star 3, a rebuild with star 4 plays the effect. Clearing askedId_ keeps later rebuilds from
  // repeating it.
  if (askedId_ && rec.get("item_id").asInt() == askedId_ && star > askedStar_) {
    askedId_ = 0;
    success(successes_);
  }
  setShown(widget("cur"), true);
  drawItem(widget("cur"), type, starText(star));
  flash(widget("btn_up"), C::checkIsCanUp(rec));
  const bool top = star >= WuHunConst::MAX_STAR;
  setShown(widget("material"), !top);
  setShown(widget("target"), !top);
  // A full soul has no further cost row, so the material and target stay hidden and the reason is
  // set before any cost is looked up.
  if (top) {
    refusal_ = "当前装备已满星";
    return;
  }
  // The cost is that of the star to be gained: a soul at 3 reads the row of star 4.
  const WuHunRules::StarCost cost = C::starCost(type, star + 1);
  const int64_t have = cost.item ? BagController::countInBag(cost.item) : 0;
  drawItem(widget("material"), cost.item);
  if (qv::Widget* count = child(widget("material"), "count")) {
    count->setText(num(have) + "/" + num(cost.count));
    // The count's colour follows the same comparison that sets the refusal below.
    core::UIUtil::setTextColor(count, have >= cost.count);
  }
  if (have < cost.count) refusal_ = ConfigManager::getItemName(L(cost.item)) + "不足";
  drawItem(widget("target"), type, starText(star + 1));
}

void WuHunStarPage::onUp(const qv::EventArgs&) {
  // The reason was found when the soul was selected, so the click repeats it and sends nothing.
  if (!refusal_.empty()) return tip(refusal_);
  // An empty list sets no refusal, so the range has to be checked separately.
  if (selected_ < 1 || selected_ > list_.size()) return;
  const Value& rec = list_[selected_ - 1];
  // The id and the star before the request are what select() later compares against to recognise
  // the gain.
  askedId_ = rec.get("item_id").asInt();
  askedStar_ = C::starOf(rec);
  core::Network::instance().sendMsg("up_wuhun_star", {rec.get("package_type"), rec.get("item_id")});
}

// ---------------------------------------------------------------- artifacts

void WuHunArtifactPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_shenqi.ui");
  ViewBindings b{{"btn_up", bind(&WuHunArtifactPage::onAdvance)}, {"btn_wear", bind(&WuHunArtifactPage::onWear)}};
  for (int64_t t = 1; t <= WuHunConst::ARTIFACT_TYPES; ++t)
    b.push_back({"sq" + num(t), [t](BaseView& view, const qv::EventArgs&) { static_cast<WuHunArtifactPage&>(view).select(t); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunArtifactPage::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("tipBtn"), "Clicked", helpClick(WuHunConst::ARTIFACT_RULES_TEXT));
  setText(widget("desLab"), core::Common::lang(WuHunConst::ARTIFACT_DESCRIPTION_TEXT));
  // The page starts on the first artifact, and this call also does the first drawing.
  select(1);
}

void WuHunArtifactPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    // The material is counted in the bag, so changes in other packages are of no interest here.
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_NORMAL) draw();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // The artifact on show decides the wear button's text; the soul level and power bear on the
    // stage requirement.
    if (isKey(e, AttributeConsts::_ROLEATTRIB_SHOW_ARTIFACT_TYPE) || isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_LEVEL) ||
        isKey(e, AttributeConsts::_ROLEATTRIB_WUHUN_EXP))
      draw();
  });
  addGlobalEventHandler(core::Event::Update_WuHun_ShenQi, [this](const Value&) { draw(); });
}

void WuHunArtifactPage::select(int64_t type) {
  if (type < 1 || type > WuHunConst::ARTIFACT_TYPES) return;
  type_ = type;
  draw();
}

// Redraws all of the page for type_: the five cells, the model, current and next attributes, the
// skill and the costs. It also stores the two refusal texts that onAdvance reads, so a change of
// level, material or stage must lead here before the next click.
void WuHunArtifactPage::draw() {
  const int64_t level = C::getShenQiLevel(type_);
  // Every type stops where the first type's rows stop.
  const int64_t top = C::artifactMaxLevel(1);
  // A top of 0 means that no rows were found; the artifact then does not count as finished.
  const bool atTop = top > 0 && level >= top;
  for (int64_t t = 1; t <= WuHunConst::ARTIFACT_TYPES; ++t) {
    qv::Widget* cell = widget("sq" + num(t));
    redDot(cell, C::canJinJieShenQi(t));
    setShown(child(cell, "select"), t == type_);
    // The chosen cell wears the selected frame.
    if (cell) cell->setPicture(t == type_ ? "sq_jzk2.png" : "sq_jzk1.png");
    // An artifact at level 0 is not active yet and is shown in grey.
    if (qv::Widget* icon = child(cell, "icon")) icon->setGrey(C::getShenQiLevel(t) <= 0);
    // The name's picture, its selected form on the chosen cell; grey while inactive.
    if (qv::Widget* name = child(cell, "name")) {
      name->setPicture("sq_name_" + num(t) + (t == type_ ? "2" : "1") + ".png");
      name->setGrey(C::getShenQiLevel(t) <= 0);
    }
  }
  // Before activation the first level's row stands in, so the player sees what activation would
  // bring.
  const Value shown = C::getShenQiConf(type_, std::max<int64_t>(level, 1));
  // Another type, or the first drawing, puts that type's model on show.
  if (modelType_ != type_) {
    // The model is replaced only with the type, so redraws caused by items or levels leave it
    // playing.
    if (model_) model_->destroy();
    model_.reset();
    modelType_ = type_;
    if (const int64_t look = shown.get("look").asInt(); look > 0)
      model_ = core::EffectShows::addEffect2(widget("bg"), look + core::EffectShows::kModelEffectBase, 0, 0, 3).second;
  }
  setText(widget("nameLab"), shown.get("name").asString() + (level > 0 ? " " + num(level) + "阶" : " 未激活"));
  // The current level (level 1 with every value 0 before activation), an up arrow behind each line below
  // the top, the premium set under its heading; the next level's values alone, in their own colour.
  ConfigManager::AttrFormatParam now;
  if (level == 0) now.noValue = L(0);
  // The arrow promises a further gain, so it is left out at the top level.
  now.is_up = !atTop;
  now.up_icon = "jiantou_11.png";
  const auto textOf = [](int64_t id, const ConfigManager::AttrFormatParam& p) {
    // An id of 0 means the row has no such set; the text is then empty and the formatter is not
    // called.
    return id ? ConfigManager::getTheAttrFormatStr({id}, p) : std::string();
  };
  const int64_t attr = shown.get("attribute_id").asInt(), premium = shown.get("super_attr_id").asInt();
  std::vector<int64_t> ids;
  for (int64_t a : {attr, premium})
    if (a) ids.push_back(a);
  setText(widget("curAttr"), textOf(attr, now) + (premium ? "<br/>极品属性<br/>" + textOf(premium, now) : std::string()));
  // At the top an empty value stands in for the row, since there is no next level to look up.
  const Value next = atTop ? Value() : C::getShenQiConf(type_, level + 1);
  ConfigManager::AttrFormatParam later;
  later.noName = "";
  later.colorValue = "#fde58d";
  const int64_t nextAttr = next.get("attribute_id").asInt(), nextPremium = next.get("super_attr_id").asInt();
  setText(widget("nextAttr"), atTop ? std::string()
                                    : "<font align='left'>" + textOf(nextAttr, later) + "</font>" +
                                          (nextPremium ? "<br/><font align='left'>" + textOf(nextPremium, later) + "</font>" : std::string()));
  // The power of the row shown: level 1's for an artifact not yet active.
  showPower(widget("fight"), fightOf(ids));
  if (qv::Widget* stagePic = widget("s_jie")) {
    stagePic->setVisible(level > 0);
    // Level 0 has no stage picture and the picture number is held at 10, so a level of 12 would
    // still show the tenth.
    if (level > 0) stagePic->setPicture("a_sw_stage_" + num(std::min<int64_t>(level, 10)) + ".png");
  }
  // The artifact's skill, when its row carries one: the line toward the next skill level, then its description.
  const int64_t magic = shown.get("magic_type").asInt();
  // The skill rises at artifact levels 3, 5, 7 and 9. At artifact level 4 the skill level is 2,
  // and the line below reads 4/5 toward skill level 3.
  const int64_t skill = WuHunRules::artifactSkillLevel(level);
  std::string skillText, skillName, skillIcon;
  if (magic > 0) {
    if (level <= 0)
      skillText = "<font color='#ff0000'>进阶到1阶自动激活技能（0/1）<br/></font>";
    else if (skill >= 5)
      skillText = "<font color='#00ff00'>技能已满级<br/></font>";
    else
      skillText = "<font color='#00ff00'>进阶到" + num(WuHunRules::artifactLevelForSkill(skill + 1)) + "阶自动升级技能（" +
                  num(level) + "/" + num(WuHunRules::artifactLevelForSkill(skill + 1)) + "）<br/></font>";
    const Value record = ConfigManager::getSkillData(magic, skill);
    std::string desc = record.get("desc").toText();
    // A skill level without a description of its own falls back to that of the first level.
    if (desc.empty()) desc = ConfigManager::getSkillData(magic, 1).get("desc").toText();
    skillText += desc;
    if (!record.get("name").toText().empty()) skillName = "【" + record.get("name").toText() + "】";
    skillIcon = record.get("icon").toText();
  }
  setText(widget("skillLab"), skillText);
  setText(widget("skillName"), skillName);
  if (qv::Widget* icon = widget("skillIcon")) {
    // An artifact without a skill has no icon name, so the widget is hidden and an old picture
    // does not linger.
    icon->setVisible(!skillIcon.empty());
    icon->setPicture(skillIcon);
    icon->setGrey(level <= 0);
  }
  // Both reasons are worked out anew below; one left over would block an advance that has become
  // possible.
  materialRefusal_.clear();
  stageRefusal_.clear();
  // The row of the level to be reached, held between 1 and the top: at the top it reads the last
  // row again, and the texts that would use it are left empty.
  const Value cost = C::getShenQiConf(type_, std::min(level + 1, std::max<int64_t>(top, 1)));
  const int64_t item = cost.get("req_item_type").asInt(), need = cost.get("req_item_num").asInt();
  const int64_t have = item ? BagController::countInBag(item) : 0;
  const bool enough = have >= need && !atTop;
  if (!enough && !atTop) materialRefusal_ = ConfigManager::getItemName(L(item)) + "不足";
  // The soul level required is turned into a stage, rounded up: 30 gives 3, 31 gives 4, and 0
  // gives 0, which demands nothing.
  const int64_t stageNeed = (cost.get("req_level").asInt() + 9) / 10;
  const bool stageMet = stageNeed == 0 || C::getWuHunJieAndStar().first >= stageNeed;
  if (!stageMet && !atTop) stageRefusal_ = "法器等级不足";
  const char* colour = enough ? "#00ff00" : "#ff0000";
  setText(widget("costLab"), atTop ? "" : "<font align='center'>消耗" + ConfigManager::getItemName(L(item)) +
                                              "：<font color='" + colour + "'>" + num(have) + "/" + num(need) +
                                              "</font></font>");
  setText(widget("needLab"), atTop ? "" : std::string("<font align='center'>需要法器：<font color='") +
                                              (stageMet ? "#00ff00" : "#ff0000") + "'>" + num(stageNeed) + "阶</font></font>");
  qv::Widget* up = widget("btn_up");
  qv::Widget* wear = widget("btn_wear");
  // The button flashes only when both the material and the stage suffice; enough is already false
  // at the top level.
  flash(up, enough && stageMet);
  setText(up, level <= 0 ? "激 活" : atTop ? "已满级" : "进 阶");
  // The type on display is read from the player's own data, so the button follows what the server
  // last reported.
  const bool isShown = MainPlayData::instance().attr("ShenQiType").asInt() == type_;
  setText(wear, level > 0 && isShown ? "取 消" : "佩 戴");
  setWidgetEnabled(up, !atTop);
  // An artifact that is not active cannot be worn.
  setWidgetEnabled(wear, level > 0);
}

void WuHunArtifactPage::onAdvance(const qv::EventArgs&) {
  // The reasons come from the last draw(). A lack of material is named first, and the stage only
  // once the material suffices.
  if (!materialRefusal_.empty()) return tip(materialRefusal_);
  if (!stageRefusal_.empty()) return tip(stageRefusal_);
  if (C::getShenQiLevel(type_) >= C::artifactMaxLevel(1)) return;
  // The success effect plays as the advance is asked, before the server answers.
  core::Network::instance().sendMsg("up_artifact_level", {L(type_)});
  success(successes_);
}

void WuHunArtifactPage::onWear(const qv::EventArgs&) {
  // Checked here as well as by the disabled button, so a type at level 0 is never sent.
  if (C::getShenQiLevel(type_) <= 0) return;
  const bool isShown = MainPlayData::instance().attr("ShenQiType").asInt() == type_;
  // One message serves both ways: the type puts the artifact on show, and 0 takes the current one
  // off.
  core::Network::instance().sendMsg("puton_shenqi", {L(isShown ? 0 : type_)});
}

// ---------------------------------------------------------------- tips

void WuHunEquipTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_equip_tip.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"s_leftBtn", bind(&WuHunEquipTip::onLeft)},
                                            {"s_rightBtn", bind(&WuHunEquipTip::onRight)},
                                            {"closeBtn", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

// Fills the tip from a soul's record and keeps the record for the two buttons. It may run again on
// an open tip, so the texts, the links and the click handler are all replaced.
void WuHunEquipTip::updateView(const Value& record, int64_t starLv) {
  record_ = record;
  const int64_t type = record.get("item_type").asInt();
  // The caller can pass a star for a record that lacks one; the higher of the two counts.
  const int64_t star = std::max(starLv, C::starOf(record));
  drawItem(widget("s_itembg"), type, starText(star));
  const Value item = ConfigManager::getItemData(L(type));
  // The head: the name and the quality in the item's colour; a soul fits every job, sex and level.
  const int64_t q = std::clamp<int64_t>(item.get("name_color").asInt(1), 1, static_cast<int64_t>(BagConst::QUALITY_TO_STR.size()));
  setText(widget("name"), ConfigManager::getItemName(L(type)));
  setText(widget("txt_part"), "装 备");
  setText(widget("txt_job"), "通 用");
  setText(widget("txt_sex"), "通 用");
  setText(widget("txt_level"), "无级别");
  // The quality was held between 1 and the table's size above, so q - 1 is a valid index.
  setText(widget("txt_quality"), BagConst::QUALITY_TO_STR[static_cast<size_t>(q - 1)]);
  for (const char* w : {"name", "txt_quality"})
    if (qv::Widget* x = widget(w)) x->setTextColour(core::Color::COLOR_ITEM[q]);
  std::vector<std::string> parts;
  std::vector<int64_t> fightIds;
  // Adds one titled block of attributes and notes its id for the power figure. An attribute id of
  // 0 skips the block with its title.
  auto section = [&](const std::string& title, int64_t attr, const ConfigManager::AttrFormatParam& p = {}) {
    if (attr <= 0) return;
    fightIds.push_back(attr);
    parts.push_back("<font color='#f0c868'>" + title + "</font><br/>" + ConfigManager::getTheAttrFormatStr({attr}, p));
  };
  section("基础属性", item.get("attribute_id").asInt());
  section("极品属性", ConfigManager::getConfig("WuHunAttrData", L(type)).get("attribute_id").asInt());
  const Value stars = ConfigManager::getConfig("WuHunStarData", L(type));
  ConfigManager::AttrFormatParam starColours;
  starColours.colorName = "#f7c44d";
  starColours.colorValue = "#ff066a";
  if (stars.isTable()) {
    // A soul without stars has no current star block, though the full-star block can still follow.
    if (star > 0) section("升星属性", stars.get(star).get("attribute_id").asInt(), starColours);
    section("满星属性", stars.get(WuHunConst::MAX_STAR).get("attribute_id").asInt(), starColours);
  }
  // Where the soul comes from: the links of its item's jump list, each one a
  // touchable line that follows its link and closes the tip.
  sources_.clear();
  if (const int64_t bottom = item.get("bottom_id").asInt(); bottom > 0) {
    std::string lines;
    const Value links = ConfigManager::getConfig("BottomData", L(bottom)).get("link_id");
    // Link lists count from 1. Testing isTable in the condition makes an item without links run
    // the loop zero times.
    for (size_t i = 1; links.isTable() && i <= links.size(); ++i) {
      const Value link = ConfigManager::getConfig("JumplinkData", links.get(static_cast<int64_t>(i)));
      if (!link.isTable()) continue;
      // Stored before the line is written, so that size() is already this link's number. Skipped
      // links take none: if the second of three is missing, the third gets number 2.
      sources_.push_back(link.get("jump_id").toText());
      // The value carries the prefix and the number that followSource reads back. The name is
      // escaped so that characters in it cannot break the markup.
      lines += "<br/><font color='#00ff00' touch='true' underline='1' value='" + std::string(kSourceValue) +
               std::to_string(sources_.size()) + "'>" + core::UIUtil::escapeMarkup(link.get("name").toText()) + "</font>";
    }
    parts.push_back("<font color='#f0c868'>获取途径</font>" + lines);
  }
  parts.push_back("<font color='#f0c868'>道具描述</font><br/>" + core::UIUtil::escapeMarkup(item.get("desc").asString()));
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "<br/>" : "") + parts[i];
  setText(widget("s_viewlist"), text);
  if (qv::Widget* list = widget("s_viewlist")) {
    // Without this, filling the tip a second time would leave two handlers on the text and follow
    // a link twice.
    unbindEvent(list, "ElementClicked");
    bindEvent(list, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
      // A click between the links carries no element and is ignored.
      if (e.elem) static_cast<WuHunEquipTip&>(v).followSource(e.elem->value);
    });
  }
  setText(widget("s_fight_num"), "战力 " + num(fightOf(fightIds)));
  const int64_t package = record.get("package_type").asInt();
  // The package tells a worn soul from one in the bag. The buttons follow it: take off and replace
  // for worn, put on for bag, none for a soul from elsewhere.
  const bool isWorn = package == PT::PACKAGE_TYPE_ATK_WUHUN || package == PT::PACKAGE_TYPE_DEF_WUHUN;
  qv::Widget* left = widget("s_leftBtn");
  setShown(left, isWorn || package == PT::PACKAGE_TYPE_NORMAL);
  setText(left, isWorn ? "卸 下" : "穿 戴");
  qv::Widget* right = widget("s_rightBtn");
  setShown(right, isWorn);
  redDot(right, isWorn && C::isCanReplaceWuHun(record, C::getBagMaxColor(WuHunRules::kindOf(type))));
}

// Follows the link whose markup value was clicked, then closes the tip. Values without the prefix
// or with a number outside the stored links leave the tip open.
void WuHunEquipTip::followSource(const std::string& value) {
  const std::string prefix = kSourceValue;
  if (value.rfind(prefix, 0) != 0) return;
  // atoi gives 0 when no digits follow the prefix, and the range check below turns that away.
  const size_t n = static_cast<size_t>(std::atoi(value.c_str() + prefix.size()));
  if (n < 1 || n > sources_.size()) return;
  const std::string jump = sources_[n - 1];
  // A source without its link only closes the tip.
  if (!jump.empty()) TransportUtil::instance().split_event_by_str(jump);
  close();
}

void WuHunEquipAttrTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_equip_attrTip.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void WuHunEquipAttrTip::active(const ViewArgs& args) {
  BaseView::active(args);
  // The icon is the same for all uses of this tip; a skin lacking either widget simply goes
  // without.
  if (qv::Widget* icon = widget("s_itembg") ? widget("s_itembg")->getChild("icon") : nullptr)
    icon->setPicture("icon/shenlu/a_wh_icon.png");
}

void WuHunEquipAttrTip::updateView(const std::vector<int64_t>& attributeIds) {
  // An empty list leaves what is shown.
  if (attributeIds.empty()) return;
  setText(widget("s_attr_des"), ConfigManager::getTheAttrFormatStr(attributeIds));
}

void WuHunEquipTip::onRight(const qv::EventArgs&) {
  const int64_t package = record_.get("package_type").asInt();
  // Only a worn soul has a slot into which a replacement could go.
  if (package != PT::PACKAGE_TYPE_ATK_WUHUN && package != PT::PACKAGE_TYPE_DEF_WUHUN) return;
  // The copy keeps the record independent of the tip, which is closed before the replacement view
  // is opened.
  const Value worn = record_;
  close();
  if (WuHunController* c = WuHunController::instance()) c->showReplaceView(worn);
}

void WuHunChangeView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_change.ui");
  ViewBindings b{{"closeBtn", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                 {"offer_prev", [](BaseView& view, const qv::EventArgs&) { static_cast<WuHunChangeView&>(view).turnPage(-1); }},
                 {"offer_next", [](BaseView& view, const qv::EventArgs&) { static_cast<WuHunChangeView&>(view).turnPage(1); }}};
  // A button is bound for each row, the first included, though drawPage hides that one and onWear
  // ignores it.
  for (size_t i = 1; i <= kRows; ++i)
    b.push_back({"wearBtn" + std::to_string(i),
                 [i](BaseView& view, const qv::EventArgs&) { static_cast<WuHunChangeView&>(view).onWear(i); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void WuHunChangeView::updateViewInfo(const Value& worn) {
  worn_ = worn;
  // The worn soul comes first and stays there; the paging, the current mark and onWear all rely on
  // entry 1 being the worn one.
  entries_ = {worn};
  for (const Value& rec : C::getBagCanRepWuHun(worn.get("item_type").asInt())) entries_.push_back(rec);
  // A new soul may have fewer candidates, so the view starts again from the first page.
  page_ = 1;
  drawPage();
}

int WuHunChangeView::pages() const {
  // Row 1 is taken by the worn soul on every page, so a page has room for kRows - 1 candidates and
  // the worn soul is not counted among them.
  const size_t perPage = kRows - 1, candidates = entries_.empty() ? 0 : entries_.size() - 1;
  return std::max<int>(1, static_cast<int>((candidates + perPage - 1) / perPage));
}

void WuHunChangeView::turnPage(int by) {
  const int to = std::clamp(page_ + by, 1, pages());
  if (to == page_) return;
  page_ = to;
  drawPage();
}

// The entry a row shows: row 1 the worn soul, the others the page's candidates (0: none).
static size_t entryOfRow(size_t row, int page, size_t count) {
  if (row == 1) return count > 0 ? 1 : 0;
  // Candidates start at entry 2. With four rows a page holds three: page 1 shows entries 2 to 4,
  // and row 2 of page 2 shows 1 + 3 + 1 = 5.
  const size_t i = 1 + static_cast<size_t>(page - 1) * (WuHunChangeView::kRows - 1) + (row - 1);
  return i <= count ? i : 0;
}

void WuHunChangeView::drawPage() {
  for (size_t i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row" + std::to_string(i));
    const size_t e = entryOfRow(i, page_, entries_.size());
    setShown(row, e != 0);
    // Rows past the last candidate are hidden whole, so their contents need no clearing.
    if (e == 0) continue;
    const Value& rec = entries_[e - 1];
    drawItem(child(row, "slot"), rec.get("item_type").asInt());
    setText(child(row, "name"), ConfigManager::getItemName(rec.get("item_type")));
    colourByQuality(child(row, "name"), rec.get("item_type").asInt());
    const std::vector<int64_t> ids = C::getOneEquipAttId(rec);
    setText(child(row, "baseLab"), ids.empty() ? "" : ConfigManager::getTheAttrFormatStr(ids));
    // The worn soul carries the current mark, and the candidates carry the wear button instead.
    setShown(child(row, "cur"), e == 1);
    setShown(child(row, "wearBtn" + std::to_string(i)), e != 1);
  }
  const bool paged = pages() > 1;
  for (const char* name : {"offer_prev", "offer_page", "offer_next"}) setShown(widget(name), paged);
  drawOfferPager(*this, page_, pages());
}

void WuHunChangeView::onWear(size_t row) {
  // A row is turned into an entry with the same function that drew it, so the button acts on the
  // soul shown beside it.
  const size_t e = row >= 2 && row <= kRows ? entryOfRow(row, page_, entries_.size()) : 0;
  // 0 means an empty row and 1 the worn soul itself, which cannot replace itself.
  if (e < 2) return;
  // The worn soul's own slot, in its kind's package.
  C::replaceWuHun(worn_, entries_[e - 1]);
  // The view closes as soon as the replacement is asked for, without waiting for the answer.
  close();
}

// Takes a worn soul off or puts a bag soul on, by the package of the kept record, and then closes
// the tip.
void WuHunEquipTip::onLeft(const qv::EventArgs&) {
  const int64_t package = record_.get("package_type").asInt();
  if (package == PT::PACKAGE_TYPE_ATK_WUHUN || package == PT::PACKAGE_TYPE_DEF_WUHUN) {
    C::putDownWuhun(record_);
  } else if (package == PT::PACKAGE_TYPE_NORMAL) {
    if (!C::puOnWuhun(record_)) return;  // "武魂已满": the tip stays
  } else {
    // A soul from neither the bag nor a worn package has no action here, and the tip stays open.
    return;
  }
  close();
}

void WuHunStoneView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wuhun_get_stone.ui");
  // The confirm button goes through the virtual close(), so it starts the flight below instead of
  // closing at once.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_confirm", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void WuHunStoneView::active(const ViewArgs& args) {
  BaseView::active(args);
  const std::string icon = core::UIUtil::getItemIcon(WuHunConst::SOUL_STONE_ITEM);
  if (qv::Widget* s = child(widget("s_item"), "icon")) s->setPicture(icon);
  // The flying copy uses the same picture as the stone in the window, so it looks as if that stone
  // flew off.
  if (qv::Widget* f = widget("flyitem")) f->setPicture(icon);
}

// Hides the window's background, lets the stone fly for half a second and only then closes the
// view.
void WuHunStoneView::close() {
  // A second call during the flight would start another timer, so it is ignored.
  if (flying_) return;
  flying_ = true;
  setShown(widget("bg"), false);
  qv::Widget* fly = widget("flyitem");
  const engine::Vec2 from = fly ? fly->getPosition() : engine::Vec2();
  const engine::Vec2 to(400, 100);
  // The handler runs many times and captures by value; the shared pointer lets the time add up
  // across those runs.
  auto elapsed = std::make_shared<double>(0);
  setTimer(0.02, [fly, from, to, elapsed](BaseView& view, double dt) {
    *elapsed += dt;
    // The share of the way covered, from 0 to 1: after 0.25 seconds the stone is halfway, and a
    // late frame cannot carry it past the target.
    const float k = static_cast<float>(std::min(1.0, *elapsed / 0.5));
    if (fly) fly->setPosition(from + (to - from) * k);
    if (k >= 1.0f) {
      view.clearTimer();
      // The base's close is named explicitly: a plain close() would come back to this class and
      // return at once because flying_ is set. The timer is stopped first so that it does not run
      // on.
      view.BaseView::close();
    }
  });
}

}  // namespace game
