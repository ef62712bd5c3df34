/*
 * Builds the shop window with its tabs, the product page, the limited-offer page with its
 * countdown, and a preview dialog of possible goods. The window turns a tab choice into a page
 * number for MallController; the pages read their rows, prices, limits and red dots back from that
 * controller. On the product page one selection, a row id and an amount, drives the tile marks,
 * the cost and the buttons, so it has to be settled before anything is drawn from it. Buying and
 * redrawing change no local stock: they send a network message, and a ModuleInfoChange event of
 * the matching type refills the open page.
 */
#include "qvgame/mall/view/MallViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/NumberEntry.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.mall.view.newMallBaseView", newMallBaseView);
// The shop shows the money bar while it is open.
CLIENT_REGISTER_UI("newMallBaseView", {.filename = "qvgame.mall.view.newMallBaseView", .ctrl = "MallController",
                                       .order = core::UI_ORDER_FRAME, .showMoney = true});
// The two tab pages are registered without an order or a money bar of their own. Their names are
// repeated as strings in the PAGECONFIG rows below, so a rename has to change both places.
CLIENT_REGISTER_VIEW("qvgame.mall.view.newMallView", newMallView);
CLIENT_REGISTER_UI("newMallView", {.filename = "qvgame.mall.view.newMallView", .ctrl = "MallController"});
CLIENT_REGISTER_VIEW("qvgame.mall.view.newMysteralStore", newMysteralStore);
CLIENT_REGISTER_UI("newMysteralStore", {.filename = "qvgame.mall.view.newMysteralStore", .ctrl = "MallController"});
// Opened by name from the limited-item button of the mystery page, so this name and that string
// have to stay the same.
CLIENT_REGISTER_VIEW("qvgame.mall.view.mallYuLanView", mallYuLanView);
CLIENT_REGISTER_UI("mallYuLanView", {.filename = "qvgame.mall.view.mallYuLanView", .ctrl = "MallController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace MD = MallDefine;
int64_t field(const Value& row, const char* name) { return row.get(name).asInt(); }
std::string num(int64_t v) { return std::to_string(v); }
MallController* ctrl() { return MallController::instance(); }
TipController& tips() { return TipController::instance(); }
// A money code the player has no value for counts as a balance of 0, so such a row is treated as
// not affordable instead of failing.
double balanceOf(int64_t code) { return MainPlayData::instance().getPlayerMoneyByType(code).value_or(0); }
qv::ColourValue qualityColour(int64_t itemType) {
  const int64_t q = ConfigManager::getItemData(itemType).get("name_color").asInt();
  // A quality number without an entry in the colour table gives white, which keeps the lookup from
  // reading a missing key.
  return core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : qv::ColourValue::White;
}
std::string green(const std::string& s) { return "<font color='#00ff00'>" + s + "</font>"; }
std::string red(const std::string& s) { return "<font color='#ff0000'>" + s + "</font>"; }
}  // namespace

std::string mallMoneyName(int64_t code) {
  const std::string_view name = GameConsts::Money_Name(code);
  return name.empty() ? "货币" : std::string(name);
}

// Positions count from 1, so callers subtract 1 before indexing. With duplicate ids the first row
// wins; an id that is not in the rows gives nullopt.
std::optional<size_t> mallRowPosition(const std::vector<Value>& rows, int64_t rowId) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (field(rows[i], "id") == rowId) return i + 1;
  return std::nullopt;
}

// Keeps the player's choice across a reload of the rows. The row is found again by id, because its
// position may have changed.
MallSelection mallReselect(const std::vector<Value>& rows, const MallSelection& old,
                           const std::function<int64_t(const Value& row)>& unitsLeft) {
  // Row id 0 with amount 0 stands for no selection.
  if (rows.empty()) return {0, 0};
  if (auto pos = mallRowPosition(rows, old.rowId)) {
    const int64_t left = unitsLeft(rows[*pos - 1]);
    // The amount is raised to 1 if units are left, then cut to what is left. An old amount of 5
    // with 3 left becomes 3, an old 0 with 4 left becomes 1, and an old 5 with 0 left becomes 0.
    // Taking the minimum last keeps the amount from passing the limit.
    return {old.rowId, std::min(std::max<int64_t>(old.amount, left > 0 ? 1 : 0), left)};
  }
  // The old row is gone, so the first row takes over with one unit, or with 0 if it is sold out.
  return {field(rows.front(), "id"), std::min<int64_t>(1, unitsLeft(rows.front()))};
}

// Text that typedWholeNumber rejects gives nullopt, which the caller must tell apart from a valid
// amount. A number above the units left is lowered, not refused: 250 with 99 left gives 99.
std::optional<int64_t> mallTypedAmount(const std::string& text, int64_t unitsLeft) {
  const std::optional<int64_t> n = typedWholeNumber(text, 10);
  if (!n) return std::nullopt;
  return std::min(*n, unitsLeft);
}

// --- the window ---

void newMallBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "商 城");
  // The three arrays below run in parallel: index i describes tab i + 1. Adding a tab means
  // extending each array, the size here, the loop bound and the range check in active.
  PageConfig rows(5);
  const char* titles[] = {"限\n购", "书\n店", "积\n分", "声\n望", "VIP"};
  const char* pages[] = {"newMysteralStore", "newMallView", "newMallView", "newMallView", "newMallView"};
  const int reds[] = {MD::RED_MYSTERY, 0, MD::RED_SCORE, MD::RED_PRESTIGE, MD::RED_VIP};
  for (int i = 0; i < 5; ++i) {
    rows[i].tilte = titles[i];
    rows[i].uiName = pages[i];
    rows[i].red_dot = reds[i];
  }
  v.setTyped("PAGECONFIG", rows);
}

void newMallBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  // The first argument may name the tab, from 1 to 5. A missing or non-numeric argument, or one
  // out of range such as 0 or 6, opens tab 2.
  int tab = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 2;
  if (tab < 1 || tab > 5) tab = 2;
  // The tab is chosen only after the base class has run, and a tab that is already current is not
  // selected again.
  if (curSelcetIndex() != tab) selectPage(tab);
}

// The product page is one view for tabs 2 to 5; tab 1 also moves it (hidden) to page 1.
void newMallBaseView::onChangePage(int index, BaseView*) {
  if (MallController* c = ctrl()) c->changePage(pageOfTab(index));
}

// --- the product page ---

void newMallView::ctor(const ViewOptions&) {
  onClick<newMallView>(*this, widget("s_btn_add"), [](newMallView& v) {
    // Without a selected row the amount stays as it is; otherwise it stops at the units left.
    if (const Value* row = v.selected()) v.selection_.amount = std::min(v.selection_.amount + 1, v.unitsLeft(*row));
    v.setBuyNumAndCost();
    v.setBtnState();
  });
  onClick<newMallView>(*this, widget("s_btn_sub"), [](newMallView& v) {
    // The floor is 1, not 0. A sold-out row has amount 0, and setBtnState keeps this button
    // disabled there, so a press does not lift it to 1.
    v.selection_.amount = std::max<int64_t>(v.selection_.amount - 1, 1);
    v.setBuyNumAndCost();
    v.setBtnState();
  });
  onClick<newMallView>(*this, widget("s_btn_buy"), [](newMallView& v) { v.pressBuy(); });
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_intput_num")))
    bindTextField(field, [](BaseView& v, const qv::EventArgs&) {
      // The cast relies on the handler being given the same view that bound the field. The edit
      // box is looked up again at each event, so no widget pointer is held between events.
      auto& self = static_cast<newMallView&>(v);
      if (auto* f = dynamic_cast<qv::EditBox*>(self.widget("s_intput_num"))) self.typed(f->getText());
    });
}

void newMallView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_intput_num"))) field->setMaxLength(10);
  setSelectDetail();
  if (MallController* c = ctrl()) c->setVipPageRed();
}

void newMallView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // Page 0 means that updateView has not loaded a page yet, so there is nothing to refresh.
    if (r.get("type").asInt() != MT::MODULE_TYPE_USER_MALL_BUY_LIMIT || curPage_ == 0 || !ctrl()) return;
    // The rows are replaced before updateLimit, which reselects and redraws from them.
    itemConfig_ = ctrl()->getPageItemData(curPage_);
    updateLimit();
  });
}

// Without a controller each row counts as sold out, which disables the buy and add buttons.
int64_t newMallView::unitsLeft(const Value& row) const { return ctrl() ? ctrl()->getCanBuyNum(curPage_, row) : 0; }

// The pointer leads into itemConfig_ and is valid only until those rows are replaced. Call this
// again after a reload instead of keeping the result.
const Value* newMallView::selected() const {
  auto pos = mallRowPosition(itemConfig_, selection_.rowId);
  return pos ? &itemConfig_[*pos - 1] : nullptr;
}

// Loads a page and selects its first row. A call with the page already shown returns at once, so
// the player's row and amount are kept.
void newMallView::updateView(int64_t page) {
  if (page == curPage_ || !ctrl()) return;
  // Set before any amount is worked out, because unitsLeft passes curPage_ to the controller.
  curPage_ = page;
  itemConfig_ = ctrl()->getPageItemData(page);
  selection_ = {itemConfig_.empty() ? 0 : field(itemConfig_.front(), "id"), 1};
  // One unit is the starting amount, lowered to 0 when the first row is sold out. This comes
  // before fillTiles, which marks the selected tile.
  if (const Value* row = selected()) selection_.amount = std::min<int64_t>(1, unitsLeft(*row));
  fillTiles();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_gridView"))) list->jumpToIndex(0);
  setSelectDetail();
  // Pages below the VIP page lose their red tag as soon as they are shown. The VIP page keeps its
  // tag here, since selectRow clears its dots row by row.
  if (page < MD::MallPageConst::Page_Vip) {
    if (qv::Widget* w = widget("s_item_des")) w->setFontSize(18);
    ctrl()->setPageRedTag(page, false);
  }
  showBuyAllItems();
}

// Rebuilds the whole list from itemConfig_, one clone of the template for each row. Nothing is
// drawn if the list or its template is absent.
void newMallView::fillTiles() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_gridView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (const Value& row : itemConfig_) {
    const int64_t id = field(row, "id");
    const int64_t item = MallController::rowItem(row);
    // The tile name carries the row id, for example row12 for id 12. selectRow and setSelectDetail
    // find tiles by this name, so its form must stay the same in all three places.
    qv::Widget* tile = templ->clone("row" + num(id));
    tile->setVisible(true);
    if (qv::Widget* w = tile->getChild("select")) w->setVisible(id == selection_.rowId);
    const int64_t vip = field(row, "req_vip");
    if (qv::Widget* w = tile->getChild("tag")) {
      w->setVisible(vip > 0);
      if (vip > 0) w->setPicture("tag_mall_2.png");
    }
    if (qv::Widget* w = tile->getChild("vip")) w->setText(vip > 0 ? "VIP" + num(vip) : "");
    // A rich_item row shows the once-per-player text even if it also has a limit. Otherwise a
    // limited row with 3 units left of 5 shows 3/5 in green, and 0/5 in red. A row with neither
    // hides the label.
    if (qv::Widget* w = tile->getChild("buy_cnt")) {
      const int64_t limit = field(row, "limit_nums"), left = unitsLeft(row);
      w->setVisible(field(row, "rich_item") >= 1 || limit > 0);
      if (field(row, "rich_item") >= 1) w->setText("每人只能购买一次 ");
      else if (limit > 0)
        w->setText("<font color = '#ebd7c5'>每日限购：</font><font color='" + std::string(left > 0 ? "#00ff00" : "#ff0000") +
                   "'>" + num(left) + "/" + num(limit) + "</font>");
    }
    if (qv::Widget* w = tile->getChild("icon")) {
      w->setPicture(core::UIUtil::getItemIcon(item));
      core::UIUtil::addItemEffect(w, item);
      w->setTouchEnabled(true);
      // The icon shows the item's tips; the rest of the tile selects the row.
      onClick<newMallView>(*this, w, [item](newMallView&) { tips().showItemTips(item); });
    }
    if (qv::Widget* w = tile->getChild("price_num")) w->setText(num(field(row, "price_nums")));
    if (qv::Widget* w = tile->getChild("name")) {
      w->setText(ConfigManager::getItemName(item));
      w->setTextColour(qualityColour(item));
    }
    // A pack size of 0 is shown as x1.
    if (qv::Widget* w = tile->getChild("num")) w->setText("x" + num(std::max<int64_t>(1, field(row, "item_nums"))));
    if (qv::Widget* w = tile->getChild("gold_icom")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(field(row, "price_type"))));
    // The handler keeps the id, not the row, because the rows may be replaced before the press.
    // selectRow then looks the id up again.
    if (qv::Widget* b = tile->getChild("item_bg"))
      onClick<newMallView>(*this, b, [id](newMallView& v) { v.selectRow(id); });
    // Only the VIP page puts dots on single tiles, and only on rows that ask for a VIP level.
    if (curPage_ == MD::MallPageConst::Page_Vip && vip > 0 && ctrl() && ctrl()->checkVip_Red(vip))
      core::UIUtil::instance().addRedDot(tile, -8, -8);
    list->pushBackCustomItem(tile);
  }
}

void newMallView::selectRow(int64_t rowId) {
  auto pos = mallRowPosition(itemConfig_, rowId);
  // A press on a row that has since left the list is ignored and the old selection stays.
  if (!pos) return;
  const Value& row = itemConfig_[*pos - 1];
  selection_ = {rowId, std::min<int64_t>(1, unitsLeft(row))};
  setSelectDetail();
  if (curPage_ == MD::MallPageConst::Page_Vip && ctrl()) {
    if (auto* list = dynamic_cast<qv::ListView*>(widget("s_gridView")))
      for (qv::Widget* tile : list->getItems())
        if (tile->getName() == "row" + num(rowId)) core::UIUtil::instance().removeRedDot(tile);
    // The controller is told the VIP level and not the row id, the same key that fillTiles hands
    // to checkVip_Red. The next rebuild therefore asks about the level that was marked here.
    ctrl()->setMallVIpRedTag(field(row, "req_vip"), 1);
  }
}

// Brings the marks, the detail panel and the buttons in line with selection_. It changes tiles in
// place, so choosing a row does not rebuild the list or move its scroll position.
void newMallView::setSelectDetail() {
  const Value* row = selected();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_gridView")))
    for (qv::Widget* tile : list->getItems())
      if (qv::Widget* w = tile->getChild("select")) w->setVisible(tile->getName() == "row" + num(selection_.rowId));
  if (row) {
    if (curPage_ < MD::MallPageConst::Page_Vip)
      if (qv::Widget* w = widget("s_item_des")) w->setFontSize(18);
    const int64_t item = MallController::rowItem(*row);
    const int64_t left = unitsLeft(*row), vip = field(*row, "req_vip");
    std::string vipPart;
    // The required level is red while the player is below it and green from that level on: with a
    // need of 3, VIP 2 is red and VIP 3 is green.
    if (vip > 0) {
      const std::string n = num(vip);
      vipPart = "VIP等级需求：" + (MainPlayData::instance().getVip() < vip ? red(n) : green(n)) + "<br/>";
    }
    if (qv::Widget* w = widget("s_vipDes")) {
      const bool limited = field(*row, "limit_nums") > 0;
      w->setVisible(limited);
      if (limited) w->setText(vipPart + "当前剩余购买数量：" + (left > 0 ? green(num(left)) : red(num(left))));
    }
    if (qv::Widget* w = widget("s_selectName")) {
      w->setText(ConfigManager::getItemName(item));
      w->setTextColour(qualityColour(item));
    }
    if (qv::Widget* w = widget("s_item_des")) w->setText(ConfigManager::getItemData(item).get("desc").asString());
    setBuyNumAndCost();
    setWidgetEnabled(widget("s_btn_buy"), left > 0);
  }
  // Runs even without a row, so that the add button is also disabled on an empty page.
  setBtnState();
}

// Writes the amount back into the field, so a number that was lowered to the limit replaces what
// the player typed.
void newMallView::setBuyNumAndCost() {
  const Value* row = selected();
  if (!row) return;
  if (auto* f = dynamic_cast<qv::EditBox*>(widget("s_intput_num"))) f->setText(num(selection_.amount));
  const int64_t code = field(*row, "price_type");
  const std::optional<int64_t> cost = mallCost(field(*row, "price_nums"), selection_.amount);
  const double balance = balanceOf(code);
  if (qv::Widget* w = widget("comsum_num")) {
    // When mallCost gives no value, a placeholder is shown instead of a total.
    w->setText(cost ? num(*cost) : "--");
    // The colour uses the same test as pressBuy, so a red cost means that a purchase would be
    // refused for lack of money.
    w->setTextColour(mallAffords(balance, field(*row, "price_nums"), selection_.amount)
                         ? qv::ColourValue::fromBytes(0xeb, 0xd7, 0xc5)
                         : qv::ColourValue::fromBytes(0xff, 0, 0));
  }
  const std::string icon(GameConsts::AWARD_BG_ICON(code));
  if (qv::Widget* w = widget("cu_icon")) w->setPicture(icon);
  // Only the shown balance is cut to a whole number; the test above compares the uncut one.
  if (qv::Widget* w = widget("money_num")) w->setText(num(static_cast<int64_t>(balance)));
  if (qv::Widget* w = widget("gold_icom")) w->setPicture(icon);
}

// With 3 units left, amount 3 disables add and leaves sub enabled, while amount 1 does the
// reverse. Without a row the most is 0, so add is disabled.
void newMallView::setBtnState() {
  const Value* row = selected();
  const int64_t most = row ? unitsLeft(*row) : 0;
  setWidgetEnabled(widget("s_btn_add"), selection_.amount < most);
  setWidgetEnabled(widget("s_btn_sub"), selection_.amount > 1);
}

// A purchase-count change: the list is rebuilt and the selection follows its row.
void newMallView::updateLimit() {
  // Must come before fillTiles and setSelectDetail, which both read the selection to mark tiles
  // and show the price.
  selection_ = mallReselect(itemConfig_, selection_, [this](const Value& row) { return unitsLeft(row); });
  fillTiles();
  setSelectDetail();
  showBuyAllItems();
}

void newMallView::showBuyAllItems() {
  const bool empty = itemConfig_.empty();
  if (qv::Widget* w = widget("s_buyAll_tips")) w->setVisible(empty);
  // On an empty page setBuyNumAndCost returns early and would leave the last row's cost standing,
  // so it is cleared here.
  if (empty)
    if (qv::Widget* w = widget("comsum_num")) w->setText("");
  for (const char* n : {"title_1_bg", "title_2_bg"})
    if (qv::Widget* w = widget(n)) w->setVisible(!empty);
}

void newMallView::typed(const std::string& text) {
  const Value* row = selected();
  // Without a selected row the limit is 0, so no positive amount can be entered.
  const std::optional<int64_t> n = mallTypedAmount(text, row ? unitsLeft(*row) : 0);
  if (!n) {
    tips().showTip("请输入正确数字");
    if (auto* f = dynamic_cast<qv::EditBox*>(widget("s_intput_num"))) f->setText("0");
    return;
  }
  selection_.amount = *n;
  setBuyNumAndCost();
  setBtnState();
}

// The tests run in the order amount, row, VIP level, money, and the first that fails ends the
// press; the later ones are not reported. A sold-out row stops at the first test, since its amount
// is 0.
void newMallView::pressBuy() {
  if (selection_.amount <= 0) return tips().showTip("购买数量小于0");
  const Value* row = selected();
  if (!row) return;
  if (MainPlayData::instance().getVip() < field(*row, "req_vip")) return tips().showTip("VIP等级不足");
  const int64_t code = field(*row, "price_type");
  if (!mallAffords(balanceOf(code), field(*row, "price_nums"), selection_.amount))
    return tips().showTip(mallMoneyName(code) + "不足");
  // The row is named by its id, since its position is only valid for the rows held here. The
  // remaining count is left alone until the purchase-limit event arrives.
  core::Network::instance().sendMsg("buy_mall_item", {Value(curPage_), Value(field(*row, "id")), Value(selection_.amount)});
}

// --- the mystery page ---

void newMysteralStore::ctor(const ViewOptions&) {
  onClick<newMysteralStore>(*this, widget("s_btn_buy_all"), [](newMysteralStore& v) { v.buyAll(); });
  onClick<newMysteralStore>(*this, widget("s_btn_frush_gold"), [](newMysteralStore& v) { v.redraw(); });
  onClick<newMysteralStore>(*this, widget("btn_tip"),
                            [](newMysteralStore&) { tips().showTextTips(core::Common::lang(175)); });
  onClick<newMysteralStore>(*this, widget("s_limit_item"),
                            [](newMysteralStore&) { core::UI::instance().open("mallYuLanView"); });
}

void newMysteralStore::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
  // Called once directly, so the countdown does not wait for the first full interval of onUpdate.
  tick();
  elapsed_ = 0;
  enableUpdate(true);
  // Comes after tick, which raises this same tag when the countdown has run out; the other order
  // would leave the tag on a page just opened.
  if (MallController* c = ctrl()) c->setPageRedTag(MD::MallPageConst::Page_Mystery, false);
}

void newMysteralStore::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_MYSTERY_SHOP) refresh();
  });
}

void newMysteralStore::onUpdate(double dt) {
  // Frame times are added up until they reach 1. Steps of 0.4 give 0.4, 0.8 and 1.2, so the third
  // one ticks and the sum restarts at 0. The dropped 0.2 does not make the countdown drift,
  // because tick works it out from the server time.
  elapsed_ += dt;
  if (elapsed_ < 1) return;
  elapsed_ = 0;
  tick();
}

void newMysteralStore::tick() {
  const double left = static_cast<double>(MallController::getNextFrushTime()) - GameData::instance().getCurServerTime();
  if (left > 0) {
    if (qv::Widget* w = widget("s_timetxt")) w->setText(core::Time::getHMSByTime(left));
  } else if (MallController* c = ctrl()) {
    // Once the time is up the label keeps its last text, and only the red tag shows that new goods
    // are due.
    c->setPageRedTag(MD::MallPageConst::Page_Mystery, true);
  }
}

void newMysteralStore::refresh() {
  MallController* c = ctrl();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_gridView"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!c || !templ) return;
  list->removeAllItems();
  const auto slots = c->getShowItemData();
  const int64_t vip = MainPlayData::instance().getVip();
  // Slots are read from 1 up to the first gap, so slots 1, 2 and 4 would show only two cells.
  for (int64_t s = 1; slots.count(s); ++s) {
    const Value& goods = slots.at(s);
    const int64_t item = field(goods, "itemtype"), discount = MallController::getItemDiscount(s);
    const int64_t full = MallController::mysteryFullPrice(goods), price = MallController::mysteryPrice(goods, discount);
    // A bought slot stays in the list with its button disabled, so the other cells keep their
    // places.
    const bool bought = MallController::hasBuyItem(s);
    qv::Widget* cell = templ->clone("slot" + num(s));
    cell->setVisible(true);
    if (qv::Widget* w = cell->getChild("tag")) w->setVisible(discount < 100);
    if (qv::Widget* b = cell->getChild("btn_buy")) {
      setWidgetEnabled(b, !bought);
      b->setText(bought ? "已购买" : "购 买");
      onClick<newMysteralStore>(*this, b, [s](newMysteralStore& v) { v.buySlot(s); });
    }
    const std::string icon(GameConsts::AWARD_BG_ICON(field(goods, "price_type")));
    for (const char* n : {"old_price", "cur_price"})
      if (qv::Widget* box = cell->getChild(n)) {
        // Both price boxes have children of the same names, so one loop fills them. The box name
        // is turned into a string for the comparison, because comparing the bare pointers would
        // not compare the text.
        if (qv::Widget* w = box->getChild("price_num"))
          w->setText(core::UIUtil::getFormatNum(static_cast<double>(std::string(n) == "old_price" ? full : price)).toText());
        if (qv::Widget* w = box->getChild("gold_icom")) w->setPicture(icon);
      }
    const int64_t need = field(goods, "req_vip_level");
    if (qv::Widget* w = cell->getChild("vip")) {
      w->setText(need > 0 ? "VIP" + num(need) : "");
      w->setTextColour(vip < need ? qv::ColourValue::fromBytes(0xff, 0, 0) : qv::ColourValue::fromBytes(0, 0xff, 0));
    }
    if (qv::Widget* w = cell->getChild("title_vip")) w->setVisible(need > 0);
    if (qv::Widget* w = cell->getChild("discount")) {
      // Whole-number division rounds down: 75 of 100 gives 75 and shows 7.5, and 2 of 3 gives 66
      // and shows 6.6. A full price of 0 skips the division and leaves the label empty.
      const int64_t tenths = full > 0 ? price * 100 / full : 0;  // the price in tenths of the full one
      w->setText(full > 0 ? num(tenths / 10) + "." + num(tenths % 10) + "折" : "");
    }
    if (qv::Widget* w = cell->getChild("name")) {
      w->setText(ConfigManager::getItemName(item));
      w->setTextColour(qualityColour(item));
    }
    if (qv::Widget* w = cell->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(item));
    if (qv::Widget* w = cell->getChild("num")) w->setText("x" + num(std::max<int64_t>(1, field(goods, "item_num"))));
    list->pushBackCustomItem(cell);
  }
  if (qv::Widget* w = widget("s_fush_cnt")) {
    const int64_t left = MallController::getLeftFushCnt();
    // A negative count is shown as 0, in red like a real 0.
    w->setText("剩余刷新次数：" + num(std::max<int64_t>(left, 0)));
    w->setTextColour(left <= 0 ? qv::ColourValue::fromBytes(0xff, 0, 0) : qv::ColourValue::fromBytes(0, 0xff, 0));
  }
}

void newMysteralStore::buySlot(int64_t slot) {
  MallController* c = ctrl();
  if (!c) return;
  // The slot is looked up again at the press, since the goods may have changed after the cell was
  // drawn.
  const auto slots = c->getShowItemData();
  auto it = slots.find(slot);
  if (it == slots.end()) return;
  if (MainPlayData::instance().getVip() < field(it->second, "req_vip_level")) {
    tips().showVipNotEnough();
    return;
  }
  // A single purchase sends the slot number and two zeros. buyAll uses the same message with slot
  // 0 and the two totals, so slot 0 must never belong to a single item.
  core::Network::instance().sendMsg("buyMyteryShop", {Value(slot), Value(0), Value(0)});
}

std::string newMysteralStore::buyAllText(int64_t diamonds, int64_t coins) {
  if (diamonds > 0 && coins > 0) return "是否花费" + num(diamonds) + "元宝和" + num(coins) + "金币购买剩余的所有商品。";
  if (diamonds > 0) return "是否花费" + num(diamonds) + "元宝购买剩余的所有商品。";
  if (coins > 0) return "是否花费" + num(coins) + "金币购买剩余的所有商品。";
  // Reached when neither sum is above 0; buyAll stops before asking when both are 0.
  return "";
}

// The totals shown go with the request, so the server charges only what the player confirmed.
void newMysteralStore::buyAll() {
  MallController* c = ctrl();
  if (!c) return;
  if (c->hasBuyAllItems()) return tips().showTip("您已购买完所有商品");
  const auto sums = c->mysteryTotals();
  // The totals are keyed by money code: 0 is compared with getGold and 3 with getMoney. A code
  // with no unsold goods may be absent and then counts as 0.
  const int64_t diamonds = sums.count(0) ? sums.at(0) : 0, coins = sums.count(3) ? sums.at(3) : 0;
  // Exactly enough is enough: a total of 500 passes with a balance of 500. A shortage in either
  // currency stops the whole purchase, so no part of it is sent.
  if (static_cast<double>(diamonds) > MainPlayData::instance().getGold()) {
    tips().showTipsGetItem(0);
    return tips().showTip("元宝不足，本次购买失败");
  }
  if (static_cast<double>(coins) > MainPlayData::instance().getMoney()) {
    tips().showTipsGetItem(3);
    return tips().showTip("金币不足，本次购买失败");
  }
  if (diamonds == 0 && coins == 0) return tips().showTip("没有可以购买的商品");
  // The handler holds copies of both totals, so a refresh of the page while the dialog is open
  // does not change what is sent.
  tips().showConfirm("提示", buyAllText(diamonds, coins), "确定", "取消", [diamonds, coins] {
    core::Network::instance().sendMsg("buyMyteryShop", {Value(0), Value(diamonds), Value(coins)});
  }, nullptr);
}

void newMysteralStore::redraw() {
  MallController* c = ctrl();
  if (!c) return;
  // The count and the balance are tested before the question about unsold discounts, so the player
  // is only asked to confirm a redraw that passed both.
  if (MallController::getLeftFushCnt() <= 0) return tips().showTip("剩余刷新次数不足");
  if (MainPlayData::instance().getGold() < static_cast<double>(MD::MYSTERY_REDRAW_PRICE)) {
    tips().showTipsGetItem(0);
    return;
  }
  // Captures nothing, so the dialog can run it later without depending on this view.
  auto send = [] { core::Network::instance().sendMsg("handflushMyteryShop", {}); };
  if (c->hasDiscoutUnBuy()) {
    tips().showConfirm("提示", "当前还有超值商品未购买，确定刷新吗？", "确定", "取消", send, nullptr);
    return;
  }
  send();
}

// --- the preview ---

void mallYuLanView::ctor(const ViewOptions&) {
  onClick<mallYuLanView>(*this, widget("closeBtn"), [](mallYuLanView& v) { v.close(); });
}

void mallYuLanView::active(const ViewArgs& args) {
  BaseView::active(args);
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  const Value rows = ConfigManager::getConfig("MeteryShopShow");
  // Without a template or a config table the method leaves before clearing, so the list keeps what
  // it had.
  if (!templ || !rows.isTable()) return;
  list->removeAllItems();
  // The keys are sorted so that the cells appear in the same order at each opening.
  for (const core::Key& k : rows.asTable()->sortedKeys()) {
    const int64_t item = rows.get(k).get("item").asInt();
    qv::Widget* cell = templ->clone("show" + k.toString());
    cell->setVisible(true);
    if (qv::Widget* w = cell->getChild("name")) {
      w->setText(ConfigManager::getItemName(item));
      w->setTextColour(qualityColour(item));
    }
    if (qv::Widget* w = cell->getChild("icon")) {
      w->setPicture(core::UIUtil::getItemIcon(item));
      onClick<mallYuLanView>(*this, w, [item](mallYuLanView&) { tips().showItemTips(item); });
    }
    list->pushBackCustomItem(cell);
  }
}

}  // namespace game
