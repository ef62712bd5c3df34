/*
 * Draws the auction window, with its buying page and its selling page, and the dialog that lists
 * or withdraws one item. The buying page works on shown_, a copy of the model's filtered list: a
 * change of filter refills it through rebuildGrid, while paging and the price order only redraw
 * it. The selling page sets the player's own listings beside the bag items that may be exchanged.
 * Taps on either side go through the controller's showTips to the dialog, which tells the two
 * cases apart by the record's gold field.
 */
#include "qvgame/paimai/view/paimaiView.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/NumberEntry.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/paimai/constData/paimaiConst.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.paimai.view.paimaiView", paimaiView);
// The controller finds this window and the dialog by these two UI names, so a name changed here
// must be changed there too; otherwise refreshes would find no window.
CLIENT_REGISTER_UI("paimaiView", {.filename = "qvgame.paimai.view.paimaiView", .ctrl = "paimaiController",
                                  .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.paimai.view.tipsPaimai", tipsPaimai);
CLIENT_REGISTER_UI("tipsPaimai", {.filename = "qvgame.paimai.view.tipsPaimai", .ctrl = "paimaiController",
                                  .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace PC = paimaiConst;
paimaiController* ctrl() { return paimaiController::instance(); }
qv::Widget* partOf(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
int64_t unboundGold() { return MainPlayData::instance().attr("gold").asInt(); }
std::string nameOf(int64_t itemType) { return ConfigManager::getItemName(Value(itemType)); }

// An item's name as the auction shows it (a bag record or a listing's): with
// the advance suffix of its merged level, in the colour of its item's quality.
void drawRecordName(qv::Widget* label, const Value& record) {
  if (!label) return;
  const int64_t type = record.get("item_type").asInt();
  const int64_t merged = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL).asInt(0);
  label->setText(BagController::setEquipPrefix(nameOf(type), merged));
  const int64_t q = ConfigManager::getItemColor(Value(type)).asInt();
  // A quality without an entry in the colour table is drawn white.
  label->setTextColour(core::Color::COLOR_ITEM.has(q) ? core::Color::COLOR_ITEM[q] : core::Color::WHITE);
}
void drawListingName(qv::Widget* label, const Listing& l) { drawRecordName(label, l.record()); }

// A listing's tile: icon, marks and job mark, its name beside the icon
// (not under it), its price, and its pile count as the server gave it.
void drawListing(qv::Widget* tile, const Listing& l) {
  qv::Widget* icon = partOf(tile, "itemBg");
  // Drawn first, because the lines below overwrite the name and count labels inside the icon.
  ItemTiles::draw(icon, l.record());
  if (qv::Widget* w = partOf(icon, "name")) w->setText("");
  if (qv::Widget* w = partOf(icon, "count")) {
    // A listing that carries no pile number gets an empty count and not a 0.
    const Value pile = l.exdata.get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    w->setText(pile.isNumber() ? std::to_string(pile.asInt()) : "");
  }
  drawListingName(partOf(tile, "name"), l);
  if (qv::Widget* w = partOf(tile, "price")) w->setText(std::to_string(l.price));
}
}  // namespace

void paimaiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/paimaiView.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "拍  卖  行");
}

void paimaiView::ctor(const ViewOptions&) {
  onClick<paimaiView>(*this, widget("pageBtn1"), [](paimaiView& v) { v.selectPage(1); });
  onClick<paimaiView>(*this, widget("pageBtn2"), [](paimaiView& v) { v.selectPage(2); });
  for (const auto& [t, name] : PC::TypeBtnName()) {
    qv::Widget* b = widget("typeBtn" + std::to_string(t));
    if (b) b->setText(name);
    // A structured binding cannot be captured by a lambda before C++20, so the key is copied into
    // a plain variable first. The job and level loops below do the same.
    const int64_t type = t;
    onClick<paimaiView>(*this, b, [type](paimaiView& v) { v.selectType(type); });
  }
  onClick<paimaiView>(*this, widget("s_jobBtn"), [](paimaiView& v) { v.toggleOptions("jobPanel"); });
  onClick<paimaiView>(*this, widget("s_levelBtn"), [](paimaiView& v) { v.toggleOptions("levelPanel"); });
  for (const auto& [id, name] : PC::JobBtnName()) {
    qv::Widget* b = widget("jobBtn" + std::to_string(id));
    if (b) b->setText(name);
    const int64_t option = id;
    onClick<paimaiView>(*this, b, [option](paimaiView& v) { v.chooseJob(option); });
  }
  for (const auto& [id, name] : PC::LevelBtnName()) {
    qv::Widget* b = widget("levelBtn" + std::to_string(id));
    if (b) b->setText(name);
    const int64_t option = id;
    onClick<paimaiView>(*this, b, [option](paimaiView& v) { v.chooseLevel(option); });
  }
  onClick<paimaiView>(*this, widget("s_priceBtn"), [](paimaiView& v) { v.togglePrice(); });
  onClick<paimaiView>(*this, widget("jianPageBtn"), [](paimaiView& v) { v.turnPage(-1); });
  onClick<paimaiView>(*this, widget("addPageBtn"), [](paimaiView& v) { v.turnPage(1); });
  onClick<paimaiView>(*this, widget("buyBtn"), [](paimaiView& v) { v.onBuy(); });
  onClick<paimaiView>(*this, widget("addYBBtn"), [](paimaiView& v) {
    tequanController::openTequanView(tequanConst::PAGECZ);
    v.close();
  });
  for (int n = 1; n <= kGridTiles; ++n) {
    qv::Widget* tile = widget("shop" + std::to_string(n));
    onClick<paimaiView>(*this, tile, [n](paimaiView& v) { v.tapTile(n); });
    onClick<paimaiView>(*this, partOf(tile, "itemBg"), [n](paimaiView& v) {
      // The listing is looked up at the moment of the tap, so the tip fits whatever page, filter
      // and price order the grid shows by then.
      if (const Listing* l = v.listingAt(n)) {
        TipController::ItemTip tip;
        tip.item_type = l->item_type;
        tip.itemData = l->record();
        TipController::ItemTipOptions o;
        o.hideboth = o.hidecompare = true;
        TipController::instance().showItemCommTips(tip, o);
      }
    });
  }
  for (int i = 1; i <= kSellSlots; ++i) onClick<paimaiView>(*this, widget("sell" + std::to_string(i)), [i](paimaiView& v) { v.tapSellSlot(i); });
  for (int n = 1; n <= kBagTiles; ++n) onClick<paimaiView>(*this, widget("bag" + std::to_string(n)), [n](paimaiView& v) { v.tapBagTile(n); });
  onClick<paimaiView>(*this, widget("bagJianBtn"), [](paimaiView& v) { v.turnBagPage(-1); });
  onClick<paimaiView>(*this, widget("bagAddBtn"), [](paimaiView& v) { v.turnBagPage(1); });
  if (paimaiController* c = ctrl()) {
    capacity_ = c->getCanCellCout();
    // Called for its side effect: while no listing has arrived, reading the list sends the query.
    // The result is not needed here.
    c->get_my_auction();
  }
  readSellable();
}

void paimaiView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  drawGold();
  selectPage(1);
  // selectPage draws only the selling page and returns at once when the page is unchanged, so the
  // buying grid has to be filled here.
  rebuildGrid();
}

void paimaiView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // The event comes with the key of the attribute that changed; only the ingot count is shown in
    // this window.
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_GOLD) drawGold();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // Changes in other packages cannot alter what may be listed. The list is read again before the
    // grid is drawn, since the grid draws from sellable_ and not from the bag.
    if (e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    readSellable();
    drawBagGrid();
  });
}

void paimaiView::drawGold() {
  if (qv::Widget* w = widget("s_yuanbaoCount")) w->setText(std::to_string(unboundGold()));
}

// Collects the bag items that may be exchanged into a list without gaps. A tile of the selling
// page therefore stands for a position in this list, not for a grid of the bag.
void paimaiView::readSellable() {
  sellable_.clear();
  BagController* bag = BagController::instance();
  if (!bag) return;
  for (const auto& [grid, r] : bag->getBagData()) {
    const Value flag = r.get("flag");
    // A record without a numeric flag counts as not exchangeable, so it is left out.
    const int64_t f = flag.isNumber() ? flag.asInt() : BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE;
    // The flag is a set of bits: only the exchange bit decides, and an item with other bits set
    // stays listable.
    if ((f & BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE) == 0) sellable_.push_back(r);
  }
}

void paimaiView::selectPage(int page) {
  if (page == page_) return;
  page_ = page;
  // The page shown and the type chosen are switches already on: they take no tap.
  for (int p = 1; p <= 2; ++p)
    if (qv::Widget* w = widget("pageBtn" + std::to_string(p))) w->setEnabled(p != page);
  if (qv::Widget* w = widget("buyPage")) w->setVisible(page == 1);
  if (qv::Widget* w = widget("sellPage")) w->setVisible(page == 2);
  if (page == 2) drawSellPage();
}

void paimaiView::selectType(int64_t type) {
  if (type == type_) return;
  type_ = type;
  rebuildGrid();
}

// A filter's options open below it; the other filter's close.
void paimaiView::toggleOptions(const std::string& panel) {
  // Both panels are visited so that at most one stays open. With the job options open, a tap on
  // the level button hides them and shows the levels; a second tap on it hides the levels again.
  for (const char* name : {"jobPanel", "levelPanel"})
    if (qv::Widget* p = widget(name)) p->setVisible(name == panel && !p->isVisible());
}

void paimaiView::chooseJob(int64_t option) {
  // An unknown option falls back to 1, which stands for profession 0 and so filters nothing out.
  // It also keeps the at() calls here and in rebuildGrid from throwing.
  jobOption_ = PC::JobBtnValue().count(option) ? option : 1;
  if (qv::Widget* p = widget("jobPanel")) p->setVisible(false);
  if (qv::Widget* w = widget("jobLab")) w->setText(PC::JobBtnName().at(jobOption_));
  rebuildGrid();
}

void paimaiView::chooseLevel(int64_t option) {
  // Falls back like the job filter; option 1 covers the levels 1 to 1000.
  levelOption_ = PC::LevelBtnValue().count(option) ? option : 1;
  if (qv::Widget* p = widget("levelPanel")) p->setVisible(false);
  if (qv::Widget* w = widget("levelLab")) w->setText(PC::LevelBtnName().at(levelOption_));
  rebuildGrid();
}

void paimaiView::togglePrice() {
  // shown_ itself stays cheapest first. Only the direction in which listingAtPlace reads it
  // changes, so no new filtering is needed and the page number is kept.
  ascending_ = !ascending_;
  if (qv::Widget* w = widget("priceLab")) w->setText(ascending_ ? "价格↑" : "价格↓");
  drawGrid();
}

// Rounds up: if a page held 8 tiles, 17 listings would give (17 + 7) / 8 = 3 pages. An empty list
// gives 0, which the callers have to allow for.
int paimaiView::gridPages() const { return static_cast<int>((shown_.size() + kGridTiles - 1) / kGridTiles); }

void paimaiView::turnPage(int step) {
  // The upper bound is raised to at least 1, because std::clamp needs its low end not above its
  // high end and an empty list has 0 pages.
  gridPage_ = std::clamp(gridPage_ + step, 1, std::max(1, gridPages()));
  drawGrid();
}

void paimaiView::rebuildGrid() {
  paimaiController* c = ctrl();
  if (!c) return;
  for (int t = 1; t <= static_cast<int>(PC::TypeBtnName().size()); ++t)
    if (qv::Widget* b = widget("typeBtn" + std::to_string(t))) {
      if (qv::Widget* sel = partOf(b, "sel")) sel->setVisible(t == type_);
      b->setEnabled(t != type_);
    }
  // Profession and level narrow equipment only, so their bar is hidden for the other types. The
  // chosen options are kept and apply again when equipment is selected.
  if (qv::Widget* bar = widget("equipBtnBg")) bar->setVisible(type_ == PC::ItemType::Equip);
  // Copied, because the model refills the list behind this reference at the next filter call and
  // shrinks it when a listing goes.
  shown_ = c->get_auction_item_info(type_, PC::JobBtnValue().at(jobOption_), PC::LevelBtnValue().at(levelOption_));
  // The new result may have fewer pages than the old one, so paging starts over.
  gridPage_ = 1;
  drawGrid();
}

// A place counts from 1 through all pages in the order shown. With 10 listings, place 1 is index 0
// when ascending and index 10 - 1 = 9 when descending, while place 10 is then index 0. A place
// outside the list gives null. The pointer leads into shown_ and is good only until that is
// refilled.
const Listing* paimaiView::listingAtPlace(int place) const {
  if (place < 1 || static_cast<size_t>(place) > shown_.size()) return nullptr;
  const size_t pos = static_cast<size_t>(place);
  return ascending_ ? &shown_[pos - 1] : &shown_[shown_.size() - pos];
}

const Listing* paimaiView::listingAt(int n) const {
  if (n < 1 || n > kGridTiles) return nullptr;
  // Tile n of page p is place (p - 1) * kGridTiles + n, so on the second page the first tile
  // follows directly on the last tile of the first.
  return listingAtPlace((gridPage_ - 1) * kGridTiles + n);
}

void paimaiView::drawGrid() {
  for (int n = 1; n <= kGridTiles; ++n) {
    qv::Widget* tile = widget("shop" + std::to_string(n));
    if (!tile) continue;
    const Listing* l = listingAt(n);
    // Tiles past the last listing are hidden, not drawn empty.
    tile->setVisible(l != nullptr);
    if (!l) continue;
    drawListing(tile, *l);
    // selected_ is a place counted through all pages, so the mark appears only on the page that
    // holds it and not on the same tile of each page.
    if (qv::Widget* w = partOf(tile, "sel")) w->setVisible((gridPage_ - 1) * kGridTiles + n == selected_);
  }
  const int pages = gridPages();
  // An empty result reads 0/0 although gridPage_ stays 1; both arrows are then off, since 1 > 1
  // and 1 < 0 are false.
  if (qv::Widget* w = widget("s_pageIndex"))
    w->setText(core::utility::fillPlaceholders(
        "%s/%s", {std::to_string(pages == 0 ? 0 : std::min(gridPage_, pages)), std::to_string(pages)}));
  // An arrow at the end of the pages has nowhere to go: it takes no tap.
  if (qv::Widget* w = widget("jianPageBtn")) w->setEnabled(gridPage_ > 1);
  if (qv::Widget* w = widget("addPageBtn")) w->setEnabled(gridPage_ < pages);
}

void paimaiView::tapTile(int n) {
  if (!listingAt(n)) return;
  selected_ = (gridPage_ - 1) * kGridTiles + n;
  drawGrid();
}

void paimaiView::onBuy() {
  const Listing* it = listingAtPlace(selected_);
  if (!it) {
    TipController::instance().showTip("请选择需要购买的商品");
    return;
  }
  // Compared here so that a player short of ingots gets the recharge tip in place of a
  // confirmation.
  if (it->price > unboundGold()) {
    TipController::instance().showCZTips();
    return;
  }
  // The callback runs later, when shown_ may have been refilled and the pointer be stale, so it
  // takes along only the id.
  const int64_t id = it->item_id;
  // The item name is escaped because the message is markup text, where special characters in a
  // name would be read as tags.
  TipController::instance().showConfirm(
      "购买", "确定花费" + std::to_string(it->price) + "元宝购买" + core::UIUtil::escapeMarkup(nameOf(it->item_type)) + "？",
      "购买", "取消", [id] { paimaiController::send_auction_buy_item(id); }, nullptr);
}

void paimaiView::updataItem() {
  if (page_ == 2)
    drawSellPage();
  else
    rebuildGrid();
}

void paimaiView::drawSellPage() {
  paimaiController* c = ctrl();
  if (!c) return;
  const std::vector<Listing>& mine = c->get_my_auction();
  // Own listings fill the slots from the first on, in order of arrival. The slots after them are
  // drawn as free up to capacity_ and as closed beyond it.
  for (int i = 1; i <= kSellSlots; ++i) {
    qv::Widget* slot = widget("sell" + std::to_string(i));
    if (!slot) continue;
    const bool has = static_cast<size_t>(i) <= mine.size();
    if (has) {
      drawListing(slot, mine[static_cast<size_t>(i - 1)]);
    } else {
      // Drawing an empty record clears what an earlier listing left in the slot, and the labels
      // beside the icon are emptied by hand.
      ItemTiles::draw(partOf(slot, "itemBg"), Value());
      for (const char* part : {"name", "price"})
        if (qv::Widget* w = partOf(slot, part)) w->setText("");
    }
    // A free slot shows its plus, greyed while the slot is still closed.
    if (qv::Widget* icon = partOf(partOf(slot, "itemBg"), "icon")) {
      if (!has) {
        icon->setPicture("zz_fs_add2.png");
        icon->setVisible(true);
      }
      // Set for each slot, filled ones too, so that a slot greyed earlier gets its colours back
      // once a listing stands in it.
      icon->setGrey(!has && i > capacity_);
    }
    std::string text;
    if (has) {
      text = "";
    } else if (i > capacity_) {
      auto open = PC::SellNumOpen().find(i);
      // With 5 slots open, slot 6 names level 2 from the table, in red. A slot missing from the
      // table would show its own number.
      text = core::utility::fillPlaceholders("%d转开放", {std::to_string(open == PC::SellNumOpen().end() ? i : open->second)});
    } else {
      text = "点击右侧物品上架";
    }
    if (qv::Widget* w = partOf(slot, "text")) {
      w->setText(text);
      w->setTextColour(!has && i > capacity_ ? core::Color::RED : core::Color::WHITE);
    }
  }
  drawBagGrid();
}

// Unlike gridPages this is never below 1, so an empty bag reads 1/1 and the clamp in turnBagPage
// has a valid range.
int paimaiView::bagPages() const { return std::max<int>(1, static_cast<int>((sellable_.size() + kBagTiles - 1) / kBagTiles)); }

void paimaiView::turnBagPage(int step) {
  bagPage_ = std::clamp(bagPage_ + step, 1, bagPages());
  drawBagGrid();
}

void paimaiView::drawBagGrid() {
  const int pages = bagPages();
  // The list may have shrunk since the last drawing: on page 3 with only 2 pages left, the page
  // becomes 2.
  bagPage_ = std::min(bagPage_, pages);
  for (int n = 1; n <= kBagTiles; ++n) {
    const size_t at = static_cast<size_t>((bagPage_ - 1) * kBagTiles + n - 1);
    qv::Widget* tile = widget("bag" + std::to_string(n));
    // Tiles past the end are drawn with an empty record, so they stay visible as empty places,
    // unlike those of the buying grid.
    ItemTiles::draw(tile, at < sellable_.size() ? sellable_[at] : Value());
    if (qv::Widget* w = partOf(tile, "name")) w->setText("");
  }
  if (qv::Widget* w = widget("bagPageIndex")) w->setText(std::to_string(bagPage_) + "/" + std::to_string(pages));
  if (qv::Widget* w = widget("bagJianBtn")) w->setEnabled(bagPage_ > 1);
  if (qv::Widget* w = widget("bagAddBtn")) w->setEnabled(bagPage_ < pages);
}

void paimaiView::tapSellSlot(int i) {
  paimaiController* c = ctrl();
  if (!c) return;
  const std::vector<Listing>& mine = c->get_my_auction();
  // Only a filled slot opens the dialog. The record built from the listing carries its gold, which
  // puts the dialog into withdrawal.
  if (i >= 1 && static_cast<size_t>(i) <= mine.size()) c->showTips(mine[static_cast<size_t>(i - 1)].record());
}

void paimaiView::tapBagTile(int n) {
  const size_t at = static_cast<size_t>((bagPage_ - 1) * kBagTiles + n - 1);
  // The bag's own record is passed on; without a numeric gold field the dialog opens for listing.
  if (at < sellable_.size())
    if (paimaiController* c = ctrl()) c->showTips(sellable_[at]);
}

// ---------------------------------------------------------------- listing dialog

void tipsPaimai::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipsPaimai.ui"); }

void tipsPaimai::ctor(const ViewOptions&) {
  onClick<tipsPaimai>(*this, widget("addBtn"), [](tipsPaimai& v) { v.step(1); });
  onClick<tipsPaimai>(*this, widget("jianBtn"), [](tipsPaimai& v) { v.step(-1); });
  onClick<tipsPaimai>(*this, widget("doBtn"), [](tipsPaimai& v) { v.onAction(); });
  onClick<tipsPaimai>(*this, widget("closeBtn"), [](tipsPaimai& v) { v.close(); });
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_price"))) {
    // Seven digits match kMaxPrice, 9999999, so the largest price that can be typed is also the
    // largest the controller accepts.
    field->setMaxLength(7);
    bindEvent(field, "TextChanged", [](BaseView& v, const qv::EventArgs&) {
      // The handler receives the base type, but it is bound on this dialog, so the downcast holds.
      auto& self = static_cast<tipsPaimai&>(v);
      if (qv::Widget* f = self.widget("s_price")) self.onTyped(f->getText());
    });
  }
}

int64_t tipsPaimai::priceOf(const std::string& text) { return typedWholeNumber(text, 7).value_or(0); }

// Puts the dialog into one of its two modes and fills every part of it, since an open dialog is
// reused for the next record. The mode and price are settled before the field's text is set, so a
// text event arriving at that point already finds them right.
void tipsPaimai::updataInfo(const Value& record) {
  record_ = record;
  withdrawal_ = record.get("gold").isNumber();
  max_ = ItemTiles::pileOf(record);
  // Starts with the whole pile; the buttons then lower it and raise it back as far as max_.
  amount_ = max_;
  price_ = withdrawal_ ? std::max<int64_t>(1, record.get("gold").asInt()) : 1;
  if (qv::Widget* w = widget("s_title")) w->setText(withdrawal_ ? "物品下架" : "物品上架");
  if (qv::Widget* w = widget("s_btnName")) w->setText(withdrawal_ ? "下架" : "上架");
  ItemTiles::draw(widget("s_icon"), record);
  if (qv::Widget* w = partOf(widget("s_icon"), "name")) w->setText("");  // the name stands beside the icon
  drawRecordName(widget("s_name"), record);
  for (const char* b : {"addBtn", "jianBtn"})
    if (qv::Widget* w = widget(b)) w->setVisible(!withdrawal_);
  if (qv::Widget* w = widget("s_count")) w->setText(std::to_string(amount_));
  if (auto* f = dynamic_cast<qv::EditBox*>(widget("s_price"))) {
    f->setText(std::to_string(price_));
    // An own listing's price is fixed, so the field only displays it during a withdrawal.
    f->setTouchEnabled(!withdrawal_);
  }
  drawFee();
}

// Digits only, at most seven: a fraction, a sign or any other character
// makes the price 0, which the listing then refuses.
void tipsPaimai::onTyped(const std::string& text) {
  // The text of a withdrawal is the listing's own price and must not be taken as input.
  if (withdrawal_) return;
  price_ = priceOf(text);
  drawFee();
}

void tipsPaimai::drawFee() {
  // A price of 50 costs 50 * 200 = 10000 coins. The largest, 9999999, gives 1999999800, far inside
  // the 64-bit range.
  const int64_t fee = price_ * paimaiConst::kFeePerIngot;
  if (qv::Widget* w = widget("s_xiaohao")) {
    w->setText(core::utility::fillPlaceholders("手续费：%d 金币", {std::to_string(fee)}));
    // The colour is information only: red shows that the coins do not cover the fee, but the
    // action button stays usable.
    w->setTextColour(MainPlayData::instance().attr("money").asInt() < fee ? core::Color::RED : core::Color::GREEN);
  }
}

void tipsPaimai::step(int delta) {
  // Stops at both ends and does not wrap: at 1 the minus button changes nothing, nor does the plus
  // button at the full pile.
  amount_ = std::clamp<int64_t>(amount_ + delta, 1, max_);
  if (qv::Widget* w = widget("s_count")) w->setText(std::to_string(amount_));
}

void tipsPaimai::onAction() {
  paimaiController* c = ctrl();
  const int64_t id = record_.get("item_id").asInt();
  // The mode set by updataInfo decides the message. A withdrawal needs only the id, while a new
  // listing also passes the amount and price through the controller's checks.
  if (c && withdrawal_)
    paimaiController::send_auction_del_item(id);
  else if (c)
    c->send_auction_add_item(id, amount_, price_);
  close();
}

}  // namespace game
