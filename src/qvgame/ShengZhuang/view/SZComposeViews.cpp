/*
 * Draws the compose window with its tabs, the compose page they share, and the armour page, and
 * sends the compose and upgrade requests. In the window, choosing a tab stores its set in the
 * controller, and the page reads it back in onShow and rebuilds its menu. Opening a slot or
 * tapping a level leads to showPiece, which fills the panel and leaves in tip_ the reason the
 * button must refuse. The armour page keeps its own set and chosen piece, and its upgrade panel is
 * drawn from that piece. Neither page alters a piece itself: both send a request and redraw when
 * item events arrive.
 */
#include "qvgame/ShengZhuang/view/SZComposeViews.h"

#include <algorithm>

#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/viewBase/CellText.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
using cells::num;
using cells::firstOf;
using cells::idList;
using cells::typeOf;
namespace SZ = ShengZhuangConst;
using SC = ShengZhuangController;

TipController& tips() { return TipController::instance(); }
// A set without a package reads as an empty slot.
Value wornOf(int64_t set, int64_t slot) {
  const auto pkg = SZ::SJ_PACKAGE_TYPE().find(set);
  return pkg == SZ::SJ_PACKAGE_TYPE().end() ? Value() : SC::wornAt(pkg->second, slot);
}
// The god-soul suit a holy piece needs, and its tip while the suit falls short.
std::string suitShortfall(int64_t piece) {
  // An empty string means the suit is high enough; showPiece relies on this when it copies the
  // result into tip_.
  const auto [soul, level] = SC::requirementOf(piece);
  if (SC::get_sh_suit_level(soul) >= level) return "";
  return cells::fill("未满足穿戴%s神魂套装%s阶", {SZ::SJ_TYPE_NAME(soul), num(level)});
}
std::string suitLine(int64_t piece) {
  const auto [soul, level] = SC::requirementOf(piece);
  return cells::fill("%s神魂套装:%s", {SZ::SJ_TYPE_NAME(soul), cells::colored(num(level) + "阶", SC::get_sh_suit_level(soul) >= level)});
}
}  // namespace

CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZComposeBaseView", SZComposeBaseView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZComposeView", SZComposeView);
CLIENT_REGISTER_VIEW("qvgame.ShengZhuang.view.SZShengJiaView", SZShengJiaView);
CLIENT_REGISTER_UI("SZComposeBaseView", {.filename = "qvgame.ShengZhuang.view.SZComposeBaseView",
                                         .ctrl = "ShengZhuangController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("SZComposeView", {.filename = "qvgame.ShengZhuang.view.SZComposeView",
                                     .ctrl = "ShengZhuangController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("SZShengJiaView", {.filename = "qvgame.ShengZhuang.view.SZShengJiaView",
                                      .ctrl = "ShengZhuangController", .order = core::UI_ORDER_FRAME + 3});

// ---------------------------------------------------------------- the compose window

void SZComposeBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/SZComposeBaseView.ui");
  v.set("TITLE_NAME", "副 装");
  PageConfig rows;
  // The tab index is the set number, counted from 1, and selectPage depends on that. The rows
  // differ in title but name the same page.
  for (int64_t s = 1; s <= SZ::SJ_OPEN_MAX; ++s) {
    PageRow row;
    row.tilte = SZ::SJ_TYPE_NAME(s) + "圣装";
    row.uiName = "SZComposeView";
    row.group = 101;
    rows.push_back(std::move(row));
  }
  v.setTyped("PAGECONFIG", rows);
}

void SZComposeBaseView::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  const int64_t stored = ShengZhuangController::instance() ? ShengZhuangController::instance()->getComposePage() : 1;
  // The stored set is clamped to the existing tabs, and the call goes through this class's own
  // selectPage so that the page is also drawn for that set.
  selectPage(static_cast<int>(std::clamp<int64_t>(stored, 1, SZ::SJ_OPEN_MAX)));
}

bool SZComposeBaseView::selectPage(int index) {
  if (index < 1 || index > SZ::SJ_OPEN_MAX) return false;
  // Stored before the base class switches tabs, because the page asks the controller for its set
  // as soon as it becomes active.
  if (ShengZhuangController* c = ShengZhuangController::instance()) c->ChangeComposePage(index);
  if (!BaseBigView3::selectPage(index)) return false;
  // Every tab shows the one page; it draws the set just stored.
  const auto page = pageUIs().find(index);
  // The page is held weakly, so it may already be gone; the cast then gives null and nothing is
  // drawn.
  if (page != pageUIs().end())
    if (auto* v = dynamic_cast<SZComposeView*>(page->second.lock().get())) v->onShow();
  return true;
}

// ---------------------------------------------------------------- the compose page

std::vector<int64_t> SZComposeView::chainOf(int64_t set, int64_t slot) {
  // Follows the upgrade rows from the level 1 piece, so entry j - 1 is used as the piece of level
  // j. The walk ends at a missing row, a zero target or a piece that leads to itself, and the cap
  // of 64 stops a longer loop in the data. The result holds at least the first piece.
  std::vector<int64_t> chain{SC::getTheYGSZEquipIdByRules(SZ::KIND_SHENGZHUANG, set, slot, 1)};
  while (chain.size() < 64) {
    const Value row = ConfigManager::getItemUpgradeData(Value(chain.back()));
    const int64_t next = row.isTable() ? row.get("target_itemtype").asInt() : 0;
    if (next == 0 || next == chain.back()) break;
    chain.push_back(next);
  }
  return chain;
}

void SZComposeView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_compose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<SZComposeView&>(v).onCompose(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(254)); });
  cells::setText(*this, "getWay", "<font underline=1 touch=true>材料获取</font>");
  bindEvent(widget("getWay"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getWay");
    j.offx = 140;
    j.offy = 50;
    j.id = 10126;
    tips().showTipJumpView(j);
  });
  // Draws the page at once for the stored set, after the buttons are bound.
  onShow();
}

void SZComposeView::onShow() {
  BaseView::onShow();
  const ShengZhuangController* c = ShengZhuangController::instance();
  // Each showing starts over with slot 1 of the stored set. The panels set here are provisional,
  // since rebuild opens the slot and showPiece then picks the panel that fits.
  set_ = static_cast<int>(c ? c->getComposePage() : 1);
  firstIndex_ = 1;
  secondId_ = 0;
  cells::setShown(*this, "composePanel", true);
  cells::setShown(*this, "upPanel", false);
  rebuild();
}

void SZComposeView::addAllGlobalEventHandler() {
  auto onItem = [this](const Value& e) {
    const int64_t t = e.get("item_type").asInt();
    // Only holy armour pieces and their materials can change what this page shows, so other items
    // cause no rebuild.
    if (t / 1000000 != SZ::KIND_SHENGZHUANG && !SC::is_sj_tool_item(t)) return;
    // One pending rebuild: a newer change restarts the wait.
    if (refresh_ != core::kNoTimer) killTimer(refresh_);
    // Waiting 0.2 seconds gathers a burst of item events into one rebuild. The callback kills its
    // own timer and clears the handle first, so it runs once and a later change does not try to
    // kill a finished timer.
    refresh_ = setTimer(0.2, [](BaseView& v, double) {
      auto& page = static_cast<SZComposeView&>(v);
      page.killTimer(page.refresh_);
      page.refresh_ = core::kNoTimer;
      page.rebuild();
    });
  };
  addGlobalEventHandler(core::Event::UpdateItem, onItem);
  addGlobalEventHandler(core::Event::ItemCountChange, onItem);
}

int SZComposeView::levelsListed(int slot) const {
  const Value worn = wornOf(set_, slot);
  const int wornLevel = worn.isTable() ? static_cast<int>(SC::levelOf(typeOf(worn))) : 0;
  // An empty slot lists level 1, and a worn level 3 lists four. At the end of the chain the size
  // is the limit, which also keeps rebuild's index into the chain in range.
  return std::min<int>(wornLevel + 1, static_cast<int>(chainOf(set_, slot).size()));
}

// The menu: a slot entry per slot of the set and, under the open one, its
// levels up to the worn one and one more. It is built with no slot open; the
// slot last opened is then opened again, which chooses its default piece.
void SZComposeView::rebuild() {
  // Without the list or either template the old menu is left as it is, because nothing has been
  // removed yet.
  auto* list = dynamic_cast<qv::ListView*>(widget("menu_list"));
  qv::Widget* slotTempl = widget("slotItem");
  qv::Widget* levelTempl = widget("levelItem");
  if (!list || !slotTempl || !levelTempl) return;
  list->removeAllItems();
  core::WidgetKit::ListMenu m;
  m.viewObject = this;
  m.listObject = list;
  m.lineGap = 0;
  m.hideSecondItem = true;
  m.initSecondMenuId = 101;
  const int slots = std::min<int>(kSlots, static_cast<int>(SZ::SJ_POS_NAME().size()));
  for (int i = 1; i <= slots; ++i) {
    // onSlotEntry finds the arrow through this name, so the two must agree.
    qv::Widget* first = slotTempl->clone("slotItem_" + num(i));
    first->setVisible(true);
    if (qv::Widget* w = first->getChild("title")) w->setText(SZ::SJ_TYPE_NAME(set_) + SZ::SJ_POS_NAME()[static_cast<size_t>(i - 1)]);
    if (qv::Widget* w = first->getChild("redPot")) w->setVisible(SC::check_red_sj_by_pos(set_, i));
    if (qv::Widget* w = first->getChild("select")) w->setVisible(false);
    core::WidgetKit::ListMenuEntry entry{first, {}};
    const std::vector<int64_t> chain = chainOf(set_, i);
    const Value worn = wornOf(set_, i);
    const int wornLevel = worn.isTable() ? static_cast<int>(SC::levelOf(typeOf(worn))) : 0;
    for (int j = 1; j <= levelsListed(i); ++j) {
      // Slot and level share one number: slot 2, level 3 is 203. This holds as long as a slot
      // lists fewer than 100 levels.
      qv::Widget* second = levelTempl->clone("levelItem_" + num(i * 100 + j));
      if (qv::Widget* w = second->getChild("title")) w->setText(ConfigManager::getItemName(Value(chain[static_cast<size_t>(j - 1)])));
      if (qv::Widget* w = second->getChild("worn")) w->setVisible(j == wornLevel);
      if (qv::Widget* w = second->getChild("select")) w->setVisible(false);
      entry.secondMenuData.push_back(second);
    }
    m.firstMenuData.push_back(std::move(entry));
  }
  // The callbacks capture nothing and receive the view from the menu, so the cast back decides
  // whether there is still a compose page to call.
  m.clickMenu_1 = [](core::View* v, int id, qv::Widget*, bool expanded) {
    if (auto* self = dynamic_cast<SZComposeView*>(v)) self->onSlotEntry(id, expanded);
  };
  m.clickMenu_2 = [](core::View* v, int id, qv::Widget*) {
    if (auto* self = dynamic_cast<SZComposeView*>(v)) self->onLevelEntry(id);
  };
  menu_ = core::WidgetKit::createListMenu(m);
  // The same path as a tap, so after an item change the page returns to the open slot's default
  // piece and not to a level picked by hand.
  if (menu_.selectFirst) menu_.selectFirst(firstIndex_);
}

void SZComposeView::tapSlot(int slot) {
  if (menu_.selectFirst) menu_.selectFirst(slot);
}

void SZComposeView::onSlotEntry(int slot, bool expanded) {
  firstIndex_ = slot;
  // Tells the level entry that follows that it was chosen by opening the slot, not by hand.
  firstChanged_ = true;
  // Every arrow but the open slot's points the other way.
  for (int i = 1; i <= kSlots; ++i)
    if (qv::Widget* w = widgetAt("slotItem_" + num(i) + "/arrow")) w->setScaleY(i == slot && expanded ? 1.0f : -1.0f);
}

void SZComposeView::onLevelEntry(int id) {
  secondId_ = id;
  int64_t piece = 0;
  const Value worn = wornOf(set_, firstIndex_);
  // An empty slot or a worn piece at its last level has no next piece, so the default then falls
  // back to the listed level.
  const Value row = worn.isTable() ? ConfigManager::getItemUpgradeData(Value(typeOf(worn))) : Value();
  // Opening a slot shows the worn piece's next level; a level chosen by hand shows that level.
  if (firstChanged_ && row.isTable() && row.get("target_itemtype").asInt() != 0) {
    piece = row.get("target_itemtype").asInt();
  } else {
    const std::vector<int64_t> chain = chainOf(set_, firstIndex_);
    // An id of 203 gives level 3, taken from chain[2]. A level outside the chain leaves piece at 0
    // and the panel unchanged.
    const int j = id % 100;
    if (j >= 1 && j <= static_cast<int>(chain.size())) piece = chain[static_cast<size_t>(j - 1)];
  }
  if (piece != 0) showPiece(piece);
  // Cleared even when no piece was found, so the next tap counts as a choice by hand.
  firstChanged_ = false;
}

void SZComposeView::showPiece(int64_t piece) {
  // Both panels are emptied first, since only one is filled below and the other would keep the
  // previous piece.
  for (const char* c : {"composePanel/target", "upPanel/worn", "upPanel/material", "upPanel/target"}) cells::showItem(*this, c, 0);
  tip_.clear();
  piece_ = piece;
  const Value worn = wornOf(SC::setOf(piece), SC::slotOf(piece));
  // An empty slot can only be filled by composing, and a level 1 piece is composed even when the
  // slot is worn. With level 3 worn, choosing level 1 shows the compose panel and choosing level 2
  // or 4 shows the upgrade panel.
  const bool compose = !worn.isTable() || SC::levelOf(piece) == 1;
  cells::setShown(*this, "composePanel", compose);
  cells::setShown(*this, "upPanel", !compose);
  cells::setShown(*this, compose ? "composePanel/target/up" : "upPanel/target/up", !worn.isTable() || SC::levelOf(piece) > 1);
  if (compose) {
    const Value formula = ConfigManager::getItemFormulaData(Value(piece));
    const int64_t m = firstOf(formula.get("req_id"), 0), need = firstOf(formula.get("req_num"), 1);
    const int64_t have = BagController::countInBag(m);
    const std::string name = ConfigManager::getItemName(Value(m));
    // One reason is kept. Here a lack of material is reported before a suit that falls short.
    if (have < need) tip_ = cells::fill("%s不足", {name});
    else tip_ = suitShortfall(piece);
    cells::setText(*this, "need", "<font align=center><font align=center>" + name + ":" + cells::countText(have, need) +
                                     "</font><br/>" + suitLine(piece) + "</font>");
    cells::showItem(*this, "composePanel/target", piece);
    return;
  }
  cells::showItem(*this, "upPanel/worn", typeOf(worn));
  // From here on the worn piece decides, not the chosen level: with level 3 worn, tapping level 2
  // still shows the step from 3 to 4, which is also what send asks for.
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  if (!row.isTable()) {
    cells::setShown(*this, "upPanel/target/up", false);
    cells::setText(*this, "need", "");
    // No upgrade row means the last level is reached; the tip keeps the button from sending.
    tip_ = "已满级";
    return;
  }
  const bool same = row.get("itemtype").asInt() == typeOf(worn);
  cells::setText(*this, "upPanel/worn/count", cells::colored(same ? "1/1" : "0/1", same));
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  const int64_t have = BagController::countInBag(m);
  cells::showItem(*this, "upPanel/material", m, true, cells::countText(have, need));
  if (have < need) tip_ = "道具不足";
  const int64_t target = row.get("target_itemtype").asInt();
  cells::showItem(*this, "upPanel/target", target);
  // In the upgrade panel the suit shortfall replaces a material shortage, the reverse of the
  // compose panel's order.
  if (const std::string shortfall = suitShortfall(target); !shortfall.empty()) tip_ = shortfall;
  cells::setText(*this, "need", "<font align=center><br/>" + suitLine(target) + "</font>");
}

void SZComposeView::onCompose() {
  // showPiece has already done the checks, so a tip left there blocks the request and explains
  // why.
  if (!tip_.empty()) return tips().showTip(tip_);
  if (piece_ == 0) return;
  const Value formula = ConfigManager::getItemFormulaData(Value(piece_));
  if (formula.isTable() && wornOf(SC::setOf(piece_), SC::slotOf(piece_)).isTable()) {
    // The slot holds a piece already: a second level-1 piece costs the materials again.
    const std::string name = ConfigManager::getItemName(Value(piece_));
    tips().showConfirm("", "该部位已穿戴圣装，确定再合成一件" + name + "吗？", "合成", "取消", [this] { send(); }, nullptr);
    return;
  }
  send();
}

void SZComposeView::send() {
  const Value formula = ConfigManager::getItemFormulaData(Value(piece_));
  // The formula row decides the kind of request: a piece that has one is composed, another is
  // reached by raising the worn piece. This runs after the confirmation too, so the piece is
  // looked up again here.
  if (formula.isTable()) {
    core::Network::instance().sendMsg("item_formula", {Value(piece_), idList(firstOf(formula.get("req_id"), 0)), Value(int64_t{1})});
    return;
  }
  // A higher level raises the piece worn in the piece's own slot, in its own set's package.
  const auto pkg = SZ::SJ_PACKAGE_TYPE().find(SC::setOf(piece_));
  if (pkg == SZ::SJ_PACKAGE_TYPE().end()) return;
  // The worn record is read at the moment of sending, because the request needs its item_id. If
  // the slot has been emptied meanwhile, nothing is sent.
  const Value worn = SC::wornAt(pkg->second, SC::slotOf(piece_));
  if (!worn.isTable()) return;
  const Value row = ConfigManager::getItemUpgradeData(Value(typeOf(worn)));
  core::Network::instance().sendMsg(
      "item_upgrade", {Value(pkg->second), Value(worn.get("item_id").asInt()), idList(firstOf(row.get("req_id"), 0))});
}

// ---------------------------------------------------------------- the armour page

void SZShengJiaView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int s = 1; s <= kSets; ++s) {
    // The set number is captured by value, since the loop variable is gone by the time of the
    // click.
    bindEvent(widget("set_" + num(s)), "Clicked", [s](BaseView& v, const qv::EventArgs&) { static_cast<SZShengJiaView&>(v).onSet(s); });
    // A set's name picture; the sets not yet open show no name and are greyed.
    cells::setText(*this, "set_" + num(s) + "/title", s < 5 ? "" : "敬请期待");
    if (qv::Widget* w = widgetAt("set_" + num(s) + "/name")) {
      w->setPicture(s < 5 ? "a_ygsz_h" + num(s) + ".png" : "");
      w->setVisible(s < 5);
    }
    // The limit of 5 must match the one in onSet, which answers a click on these sets with a tip.
    if (qv::Widget* w = widget("set_" + num(s))) w->setGrey(s >= 5, true);
  }
  for (int i = 1; i <= kSlots; ++i)
    bindEvent(widget("cell_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<SZShengJiaView&>(v).onCell(i); });
  for (int b = 1; b <= 2; ++b)
    bindEvent(widget("btn_view" + num(b)), "Clicked",
              [b](BaseView& v, const qv::EventArgs&) { static_cast<SZShengJiaView&>(v).onViewButton(b); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<SZShengJiaView&>(v).onUp(); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) { tips().showTextTips(core::Common::lang(155)); });
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  cells::setText(*this, "getWay", "<font underline=1 touch=true>材料获取</font>");
  bindEvent(widget("getWay"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getWay");
    j.offx = 230;
    j.offy = 70;
    j.id = 119;
    tips().showTipJumpView(j);
  });
  set_ = 1;
  // No piece is chosen at the start, so the suit list is shown first and the upgrade panel stays
  // empty until a cell is clicked.
  chosen_ = Value();
  onViewButton(2);
  drawCells();
}

void SZShengJiaView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const auto pkg = SZ::SJ_PACKAGE_TYPE().find(set_);
    // Changes in other packages are ignored, including those that move just a material; onUp
    // therefore counts the material again.
    if (pkg == SZ::SJ_PACKAGE_TYPE().end() || e.get("package_type").asInt() != pkg->second) return;
    // The record kept from the click is out of date after an upgrade, so it is read again from the
    // same slot. If that slot is now empty, chosen_ becomes nil and the panel is cleared.
    chosen_ = SC::wornAt(pkg->second, slot_);
    drawCells();
    drawUpgrade();
  });
}

int64_t SZShengJiaView::chosenId() const { return chosen_.isTable() ? chosen_.get("item_id").asInt() : 0; }

void SZShengJiaView::onSet(int set) {
  if (set >= 5) return tips().showTip("敬请期待");
  set_ = set;
  // The piece chosen in another set is not this set's: choose again.
  chosen_ = Value();
  slot_ = 1;
  for (int s = 1; s <= kSets; ++s) cells::setShown(*this, "set_" + num(s) + "/select", s == set_);
  onViewButton(2);
  drawCells();
}

void SZShengJiaView::onCell(int slot) {
  const Value worn = wornOf(set_, slot);
  // Clicking an empty slot keeps the earlier choice and panel.
  if (!worn.isTable()) return;
  slot_ = slot;
  // Set before the panel is switched, because onViewButton draws the upgrade from chosen_.
  chosen_ = worn;
  onViewButton(1);
}

// Shows the upgrade panel for 1 and the suit list for 2, and redraws both whichever is visible.
// Callers must have set_ and chosen_ ready beforehand.
void SZShengJiaView::onViewButton(int which) {
  viewType_ = which;
  for (int b = 1; b <= 2; ++b) {
    cells::setShown(*this, b == 1 ? "upView" : "suitView", b == which);
    if (qv::Widget* w = widget("btn_view" + num(b)))
      w->setTextColour(qv::ColourValue::fromHex(b == which ? "#fddf98" : "#917760").value_or(qv::ColourValue{}));
  }
  cells::setText(*this, "btn_view2", cells::fill("%s套装", {SZ::SJ_TYPE_NAME(set_)}));
  cells::setText(*this, "suitView/text", SC::getTheShengJiaSuitStr(1));
  if (qv::Widget* w = widgetAt("suitView/icon")) w->setPicture("a_ygsz_h" + num(set_) + ".png");
  drawUpgrade();
}

void SZShengJiaView::drawCells() {
  for (int s = 1; s <= kSets; ++s) cells::setShown(*this, "set_" + num(s) + "/select", s == set_);
  // Empty slots are drawn as well, so a cell does not keep a piece that is no longer worn.
  for (int i = 1; i <= kSlots; ++i) {
    const Value worn = wornOf(set_, i);
    cells::showItem(*this, "cell_" + num(i), typeOf(worn));
  }
}

void SZShengJiaView::drawUpgrade() {
  // Everything is cleared first because the function may stop early, with no piece chosen or at
  // the last level.
  for (const char* c : {"upView/worn", "upView/material", "upView/target"}) cells::showItem(*this, c, 0);
  if (qv::Widget* w = widget("btn_up")) w->setEnabled(true);
  cells::setText(*this, "upView/fight", "");
  if (!chosen_.isTable()) return;
  const int64_t t = typeOf(chosen_);
  cells::showItem(*this, "upView/worn", t);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  if (!row.isTable()) {
    // At the last level there is no target to compare with, so the piece's own power stands alone.
    const int64_t attr = ConfigManager::getItemData(Value(t)).get("attribute_id").asInt();
    cells::setText(*this, "upView/fight", "战力 " + num(config::fightCapacity(attr)));
    return;
  }
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  // The worn piece is itself part of the upgrade, hence the fixed 1/1 beside it.
  cells::showItem(*this, "upView/worn", t, true, "<font align=center>" + cells::countText(1, 1) + "</font>");
  cells::showItem(*this, "upView/material", m, true,
                 "<font align=center>" + cells::countText(BagController::countInBag(m), need) + "</font>");
  const int64_t target = row.get("target_itemtype").asInt();
  cells::showItem(*this, "upView/target", target);
  const int64_t attr = ConfigManager::getItemData(Value(t)).get("attribute_id").asInt();
  const int64_t next = ConfigManager::getItemData(Value(target)).get("attribute_id").asInt();
  // Shows the current power and the gain: 1200 rising to 1500 reads as 1200 +300. The gain is held
  // at 0 or above, so a target rated lower shows +0.
  cells::setText(*this, "upView/fight", "战力 " + num(config::fightCapacity(attr)) + " +" +
                                          num(std::max<int64_t>(0, config::fightCapacity(next) - config::fightCapacity(attr))));
}

void SZShengJiaView::onUp() {
  // The refusals run from the piece to its next level to the material, and the first that applies
  // is the one shown.
  if (!chosen_.isTable()) return tips().showTip("请穿戴部件");
  const int64_t t = typeOf(chosen_);
  const Value row = ConfigManager::getItemUpgradeData(Value(t));
  if (!row.isTable()) return tips().showTip("已满级");
  const int64_t m = firstOf(row.get("req_id"), 0), need = firstOf(row.get("req_num"), 1);
  if (BagController::countInBag(m) < need) return tips().showTip("道具不足");
  // The piece's own set names its package.
  const auto pkg = SZ::SJ_PACKAGE_TYPE().find(SC::setOf(t));
  if (pkg == SZ::SJ_PACKAGE_TYPE().end()) return;
  // The item_id comes from the chosen record, which the UpdateItem handler keeps current.
  core::Network::instance().sendMsg("item_upgrade", {Value(pkg->second), Value(chosen_.get("item_id").asInt()), idList(m)});
}

}  // namespace game
