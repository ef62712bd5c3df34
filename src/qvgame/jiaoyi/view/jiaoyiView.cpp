/*
 * Three windows of face-to-face trade: the trade itself, the entry of an amount, and the list of
 * applications. In the trade window a tap sends a request, and the offers are redrawn only when
 * the model's events report what the server accepted; the lock and confirm flags are kept in the
 * window and reset when either offer changes. The amount entry returns its number through a
 * callback, which the trade window turns into a request. The list answers applications through the
 * controller and then dispatches the event that refreshes both itself and the main-screen tip.
 */
#include "qvgame/jiaoyi/view/jiaoyiView.h"

#include <algorithm>

#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/NumberEntry.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/jiaoyi/constData/jiaoyiConst.h"
#include "qvgame/jiaoyi/jiaoyiController.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.jiaoyi.view.jiaoyiView", jiaoyiView);
CLIENT_REGISTER_UI("jiaoyiView", {.filename = "qvgame.jiaoyi.view.jiaoyiView", .ctrl = "jiaoyiController",
                                  .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.jiaoyi.view.jiaoyi_input_view", jiaoyi_input_view);
CLIENT_REGISTER_UI("jiaoyi_input_view", {.filename = "qvgame.jiaoyi.view.jiaoyi_input_view",
                                         .ctrl = "jiaoyiController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.jiaoyi.view.jiaoyiApplyView", jiaoyiApplyView);
CLIENT_REGISTER_UI("jiaoyiApplyView", {.filename = "qvgame.jiaoyi.view.jiaoyiApplyView",
                                       .ctrl = "jiaoyiController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace JC = jiaoyiConst;
// Can be null, so each caller tests it.
jiaoyiController* ctrl() { return jiaoyiController::instance(); }
std::string num(int64_t v) { return std::to_string(v); }
// Only the unbound holdings can be offered; the bound ones sit in separate attributes, bindGold
// and moneyBind.
int64_t unboundGold() { return MainPlayData::instance().attr("gold").asInt(); }
int64_t unboundMoney() { return MainPlayData::instance().attr("money").asInt(); }
// Passes a missing parent on as null, so lookups can be nested without a test between them.
qv::Widget* partOf(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
constexpr const char* kLockedTip = "已锁定交易内容";

// An empty button text gives a tip for looking only; otherwise a single button is shown, and call
// is handed over as its callback.
void showTip(const Value& record, const std::string& button, std::function<void()> call) {
  TipController::ItemTip tip;
  tip.item_type = record.get("item_type").asInt();
  tip.itemData = record;
  TipController::ItemTipOptions options;
  options.hidecompare = true;
  if (button.empty()) {
    options.hideboth = true;
  } else {
    options.showOneBtn = true;
    options.rightBtnTxt = button;
    options.rightCallBack = std::move(call);
  }
  TipController::instance().showItemCommTips(tip, options);
}
}  // namespace

// ---------------------------------------------------------------- trade window

void jiaoyiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/jiaoyiView.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "交  易");
}

void jiaoyiView::ctor(const ViewOptions&) {
  if (jiaoyiController* c = ctrl()) {
    // The tradeable records are taken once, when the window is built. Items put up later are
    // masked by id in bagPlaces() rather than removed, so this list keeps its order and length.
    tradeable_ = c->getCanTraceItemData();
    // Remembers which trade this window belongs to, for the test in the destructor.
    serial_ = c->model().tradeSerial();
  }
  // Widget names count from 1. The number is captured by value, and the view arrives as an
  // argument, so the handler holds no pointer of its own to it.
  for (int n = 1; n <= kPageTiles; ++n) onClick<jiaoyiView>(*this, widget("bag" + std::to_string(n)), [n](jiaoyiView& v) { v.tapBagTile(n); });
  for (int s = 1; s <= JC::kSlots; ++s) {
    onClick<jiaoyiView>(*this, widget("s_self_wt" + std::to_string(s)), [s](jiaoyiView& v) { v.tapOwnSlot(s); });
    onClick<jiaoyiView>(*this, widget("s_other_wt" + std::to_string(s)), [s](jiaoyiView& v) { v.tapOtherSlot(s); });
  }
  // Kind 1 stands for gold and kind 2 for coins, here as in the amount entry and setAmount().
  onClick<jiaoyiView>(*this, widget("self_goldbg"), [](jiaoyiView& v) { v.tapAmount(1); });
  onClick<jiaoyiView>(*this, widget("self_coinb"), [](jiaoyiView& v) { v.tapAmount(2); });
  onClick<jiaoyiView>(*this, widget("btn_lock"), [](jiaoyiView& v) { v.onLock(); });
  onClick<jiaoyiView>(*this, widget("btn_trace"), [](jiaoyiView& v) { v.onTrade(); });
  onClick<jiaoyiView>(*this, widget("prevBtn"), [](jiaoyiView& v) { v.turnPage(-1); });
  onClick<jiaoyiView>(*this, widget("nextBtn"), [](jiaoyiView& v) { v.turnPage(1); });
}

void jiaoyiView::dtor() {
  // The entry works for this window and has no use without it.
  core::UI::instance().close("jiaoyi_input_view");
  // Only the trade this window showed, while the server still holds it.
  jiaoyiController* c = ctrl();
  if (c && c->model().tradeOpen() && c->model().tradeSerial() == serial_) jiaoyiController::send_trade_end();
}

void jiaoyiView::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  const TradePartner partner = ctrl() ? ctrl()->get_trade_create() : TradePartner{};
  if (qv::Widget* w = widget("s_other_name")) w->setText(partner.name.empty() ? "神秘人" : partner.name);
  if (qv::Widget* w = widget("s_self_name")) w->setText(MainPlayData::instance().playerName.toText());
  // Bound gold and coins are shown for information but greyed, as they cannot be traded.
  for (const char* bound : {"h_s_bindGold", "s_bindGold", "h_s_bindMoney", "s_bindMoney"})
    if (qv::Widget* w = widget(bound)) setWidgetEnabled(w, false);
  if (qv::Widget* w = widget("lockLab")) w->setText("锁 定");
  // Confirming needs both sides locked, and a new window starts with neither.
  setTradeEnabled(false);
  drawSides();
  drawBag();
  drawHoldings();
}

void jiaoyiView::addAllGlobalEventHandler() {
  // This event comes for the player's own items as well as the partner's, and the amounts event
  // below does too, so one handler serves them all.
  addGlobalEventHandler(core::Event::Trade_ItemInfo_Synchro, [this](const Value&) { onOfferChanged(); });
  addGlobalEventHandler(core::Event::Trade_Item_UpdateOtherMoney, [this](const Value&) { onOfferChanged(); });
  addGlobalEventHandler(core::Event::Trade_Item_OtherOperator, [this](const Value&) { onOtherOperator(); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value&) { drawHoldings(); });
  // Closing leads to the destructor, which by then finds no open trade in the model and sends
  // nothing.
  addGlobalEventHandler(core::Event::Trade_Item_End, [this](const Value&) { close(); });
}

// The pointer leads into tradeable_ and holds only while that vector is unchanged. Null means that
// the item was not in the bag's list when the window was built.
const Value* jiaoyiView::recordOf(int64_t itemId) const {
  for (const Value& r : tradeable_)
    if (r.get("item_id").asInt() == itemId) return &r;
  return nullptr;
}

std::vector<Value> jiaoyiView::bagPlaces() const {
  std::vector<Value> out;
  const std::vector<int64_t> up = ctrl() ? ctrl()->model().ownItems() : std::vector<int64_t>{};
  // An item put up leaves a gap instead of pulling the rest forward: records A, B, C with B
  // offered give A, empty, C. Tiles therefore keep their places, and the page count does not
  // change.
  for (const Value& r : tradeable_)
    out.push_back(std::find(up.begin(), up.end(), r.get("item_id").asInt()) == up.end() ? r : Value());
  return out;
}

int jiaoyiView::pageCount() const {
  const int n = static_cast<int>(tradeable_.size());
  // Rounds up: exactly kPageTiles records make one page, one more makes two. An empty list gives
  // 0, raised to 1 so that the clamp in turnPage() has a valid range.
  return std::max(1, (n + kPageTiles - 1) / kPageTiles);
}

void jiaoyiView::turnPage(int step) {
  page_ = std::clamp(page_ + step, 1, pageCount());
  drawBag();
}

void jiaoyiView::drawBag() {
  const std::vector<Value> places = bagPlaces();
  for (int n = 1; n <= kPageTiles; ++n) {
    // Pages and tiles both count from 1, places from 0: page 1 tile 1 is place 0, and page 2 tile
    // 1 is place kPageTiles. tapBagTile() uses the same formula, so the two must change together.
    const size_t at = static_cast<size_t>((page_ - 1) * kPageTiles + n - 1);
    ItemTiles::draw(widget("bag" + std::to_string(n)), at < places.size() ? places[at] : Value());
  }
  if (qv::Widget* w = widget("pageLabel")) w->setText(std::to_string(page_) + "/" + std::to_string(pageCount()));
}

void jiaoyiView::drawSides() {
  jiaoyiController* c = ctrl();
  if (!c) return;
  const std::vector<int64_t>& own = c->model().ownItems();
  const std::vector<Value> other = c->getOtherTradeItem();
  for (int s = 1; s <= JC::kSlots; ++s) {
    const size_t i = static_cast<size_t>(s - 1);
    // The model holds only ids for the player's own offer; the record comes from the list taken at
    // the start. The partner's records come from the bag, already sorted. A slot without a record
    // is drawn with an empty value.
    const Value* mine = i < own.size() ? recordOf(own[i]) : nullptr;
    ItemTiles::draw(widget("s_self_wt" + std::to_string(s)), mine ? *mine : Value());
    ItemTiles::draw(widget("s_other_wt" + std::to_string(s)), i < other.size() ? other[i] : Value());
  }
  // Amount pairs are coins first, gold second.
  const auto [otherCoins, otherGold] = c->get_trade_set_money();
  if (qv::Widget* w = widget("s_other_coin")) w->setText(num(otherCoins));
  if (qv::Widget* w = widget("s_other_gold")) w->setText(num(otherGold));
  const auto [ownCoins, ownGold] = c->model().ownMoney();
  if (qv::Widget* w = widget("selfCoinNum")) w->setText(num(ownCoins));
  if (qv::Widget* w = widget("selfGoldNum")) w->setText(num(ownGold));
  drawLockMarks();
}

void jiaoyiView::drawHoldings() {
  const MainPlayData& me = MainPlayData::instance();
  const std::pair<const char*, const char*> rows[] = {
      {"s_gold", "gold"}, {"s_bindGold", "bindGold"}, {"s_money", "money"}, {"s_bindMoney", "moneyBind"}};
  for (const auto& [label, field] : rows)
    if (qv::Widget* w = widget(label)) w->setText(core::UIUtil::getFormatNum(me.attr(field).asNumber()).toText());
}

void jiaoyiView::drawLockMarks() {
  jiaoyiController* c = ctrl();
  const size_t own = c ? c->model().ownItems().size() : 0;
  const size_t other = c ? c->getOtherTradeItem().size() : 0;
  for (int s = 1; s <= JC::kSlots; ++s) {
    // Only filled slots get a mark: with 2 items offered and the side locked, slots 1 and 2 show
    // it and slots 3 and 4 do not.
    if (qv::Widget* m = partOf(widget("s_self_wt" + std::to_string(s)), "lock")) m->setVisible(locked_ && static_cast<size_t>(s) <= own);
    if (qv::Widget* m = partOf(widget("s_other_wt" + std::to_string(s)), "lock"))
      m->setVisible(otherOperator_ == JC::Operator_Lock && static_cast<size_t>(s) <= other);
  }
}

void jiaoyiView::setTradeEnabled(bool on) {
  // Kept beside the widget's state because onTrade() tests it before it sends a confirmation.
  tradeEnabled_ = on;
  setWidgetEnabled(widget("btn_trace"), on);
}

bool jiaoyiView::refuseWhileLocked() {
  // The partner's confirmation freezes the offer as well, even with the player's own side
  // unlocked. True tells the caller to stop, and the tip has then been shown.
  if (!locked_ && !otherConfirmed_) return false;
  TipController::instance().showTip(kLockedTip);
  return true;
}

void jiaoyiView::tapBagTile(int n) {
  const std::vector<Value> places = bagPlaces();
  const size_t at = static_cast<size_t>((page_ - 1) * kPageTiles + n - 1);
  // A gap left by an offered item is no table and is ignored like a place past the end. This comes
  // before the lock test, so a tap on an empty tile stays silent.
  if (at >= places.size() || !places[at].isTable()) return;
  if (refuseWhileLocked()) return;
  const int64_t id = places[at].get("item_id").asInt();
  // The button may be pressed well after the tap, so the slots are counted then, not now. The
  // callback carries only the id and fetches the controller afresh.
  showTip(places[at], "上 架", [id] {
    jiaoyiController* c = ctrl();
    if (!c) return;
    if (c->model().ownItems().size() >= static_cast<size_t>(JC::kSlots)) {
      TipController::instance().showTip("交易栏已满");
      return;
    }
    jiaoyiController::send_trade_set_item(JC::Item_Up, id);
  });
}

void jiaoyiView::tapOwnSlot(int slot) {
  jiaoyiController* c = ctrl();
  if (!c) return;
  const std::vector<int64_t>& own = c->model().ownItems();
  // Slots follow the order of the model's list, as in drawSides(), so slot 1 is entry 0.
  if (slot < 1 || static_cast<size_t>(slot) > own.size()) return;
  if (refuseWhileLocked()) return;
  const int64_t id = own[static_cast<size_t>(slot - 1)];
  const Value* r = recordOf(id);
  if (!r) return;
  // Nothing leaves the list here; the slot empties when the server's message arrives.
  showTip(*r, "下 架", [id] { jiaoyiController::send_trade_set_item(JC::Item_Down, id); });
}

void jiaoyiView::tapOtherSlot(int slot) {
  jiaoyiController* c = ctrl();
  if (!c) return;
  const std::vector<Value> other = c->getOtherTradeItem();
  // Looking changes nothing, so it is allowed while locked, and the tip has no button.
  if (slot >= 1 && static_cast<size_t>(slot) <= other.size()) showTip(other[static_cast<size_t>(slot - 1)], "", nullptr);
}

void jiaoyiView::tapAmount(int kind) {
  if (refuseWhileLocked()) return;
  auto view = core::UI::instance().open("jiaoyi_input_view");
  auto* entry = dynamic_cast<jiaoyi_input_view*>(core::UI::instance().getOpenedUI("jiaoyi_input_view"));
  if (!entry) return;
  // The trade window can be gone before the number is confirmed; the weak pointer turns the
  // callback into nothing in that case.
  std::weak_ptr<BaseView> self = shared_from_this();
  entry->updateView(kind, [self](int k, int64_t value) {
    if (auto v = std::dynamic_pointer_cast<jiaoyiView>(self.lock())) v->setAmount(k, value);
  });
}

// An amount once put up can be changed to any other, 0 included; the
// window shows what the server accepted.
void jiaoyiView::setAmount(int kind, int64_t value) {
  jiaoyiController* c = ctrl();
  // The lock is tested again because it can change between the tap and the confirmation of the
  // number.
  if (!c || value < 0 || locked_) return;
  // A copy of both amounts, since the message carries both. With 50000 coins and 20 gold offered,
  // kind 1 with value 30 sends 50000 and 30, leaving the coins as they were.
  auto [coins, gold] = c->model().ownMoney();
  (kind == 1 ? gold : coins) = value;
  // An unchanged offer is not sent, as any change of an offer unlocks both sides.
  if (std::pair{coins, gold} == c->model().ownMoney()) return;
  jiaoyiController::send_trade_set_money(coins, gold);
}

void jiaoyiView::onLock() {
  // Once either side has confirmed, the lock can no longer be switched from here; a change of an
  // offer clears both flags.
  if (confirmed_ || otherConfirmed_) return;
  // Switched at once, without waiting for an answer; the mark and the button text follow the local
  // flag.
  locked_ = !locked_;
  if (qv::Widget* w = widget("lockLab")) w->setText(locked_ ? "解 除" : "锁 定");
  jiaoyiController::send_trade_operator(locked_ ? JC::Operator_Lock : JC::Operator_UnLock);
  // Here the player locks second. When the partner is the second, onOtherOperator() enables the
  // button instead.
  setTradeEnabled(otherOperator_ == JC::Operator_Lock && locked_);
  drawLockMarks();
}

// The button acts whenever it is enabled: also when the partner confirmed
// first (his last operation is then no lock), and again after the partner
// unlocked, which voids the player's confirmation on the server, and locked
// anew.
void jiaoyiView::onTrade() {
  if (!tradeEnabled_ || !locked_) return;
  confirmed_ = true;
  jiaoyiController::send_trade_operator(JC::Operator_Trade);
  // Prevents a second confirmation while this one stands. The lock button goes with it and comes
  // back when an offer changes.
  setTradeEnabled(false);
  setWidgetEnabled(widget("btn_lock"), false);
}

// Either offer changed: the server unlocked both sides, and a confirmation
// given before stands no more.
void jiaoyiView::onOfferChanged() {
  // Set here rather than read from the model, which stored the same value before firing the event.
  otherOperator_ = JC::Operator_UnLock;
  otherConfirmed_ = false;
  if (locked_ || confirmed_) {
    locked_ = confirmed_ = false;
    if (qv::Widget* w = widget("lockLab")) w->setText("锁 定");
  }
  setWidgetEnabled(widget("btn_lock"), true);
  // Both sides must lock again before a confirmation, whoever made the change.
  setTradeEnabled(false);
  drawSides();
  drawBag();
}

void jiaoyiView::onOtherOperator() {
  jiaoyiController* c = ctrl();
  const std::optional<int64_t> op = c ? c->get_trade_operator() : std::nullopt;
  // -1 matches none of the three operations (0, 1 and 2), so a missing value runs no branch.
  otherOperator_ = op.value_or(-1);
  if (otherOperator_ == JC::Operator_Lock) {
    // The partner's lock alone is not enough; if the player locks later, onLock() enables the
    // button.
    if (locked_) setTradeEnabled(true);
  } else if (otherOperator_ == JC::Operator_UnLock) {
    setTradeEnabled(false);
  } else if (otherOperator_ == JC::Operator_Trade) {
    // From here on refuseWhileLocked() and onLock() hold the player's offer and lock in place,
    // while the confirm button keeps its state.
    otherConfirmed_ = true;
    setWidgetEnabled(widget("btn_lock"), false);
  }
  drawLockMarks();
}

// ---------------------------------------------------------------- amount entry

void jiaoyi_input_view::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/jiaoyi_input_view.ui"); }

void jiaoyi_input_view::ctor(const ViewOptions&) {
  onClick<jiaoyi_input_view>(*this, widget("s_btn_sub"), [](jiaoyi_input_view& v) { v.step(-1); });
  onClick<jiaoyi_input_view>(*this, widget("s_btn_add"), [](jiaoyi_input_view& v) { v.step(1); });
  onClick<jiaoyi_input_view>(*this, widget("btn_onself"), [](jiaoyi_input_view& v) { v.onConfirm(); });
  onClick<jiaoyi_input_view>(*this, widget("closeBtn"), [](jiaoyi_input_view& v) { v.close(); });
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_input"))) {
    field->setMaxLength(10);
    field->setPlaceholder("0");
    // The handler reads the field again through the view it is given, so it captures no widget.
    bindEvent(field, "TextChanged", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<jiaoyi_input_view&>(v);
      if (qv::Widget* f = self.widget("s_input")) self.onTyped(f->getText());
    });
  }
}

void jiaoyi_input_view::addAllGlobalEventHandler() {
  // A number entered after the end would have no trade to go to.
  addGlobalEventHandler(core::Event::Trade_Item_End, [this](const Value&) { close(); });
}

void jiaoyi_input_view::updateView(int kind, std::function<void(int, int64_t)> callFunc) {
  // Anything but 2 is taken as gold, so kind_ is 1 or 2 from here on.
  kind_ = kind == 2 ? 2 : 1;
  callFunc_ = std::move(callFunc);
  const bool gold = kind_ == 1;
  // Coins are entered in units of ten thousand, and the division drops the rest: 123456 coins
  // allow at most 12. Gold is entered as it is.
  max_ = gold ? unboundGold() : unboundMoney() / JC::kCoinUnit;
  amount_ = 0;
  if (qv::Widget* w = widget("s_title")) w->setPicture(gold ? "jy_input_gold.png" : "jy_input_money.png");
  if (qv::Widget* w = widget("s_tip")) w->setText(gold ? "请输入上架元宝金额" : "请输入上架金币金额");
  if (qv::Widget* w = widget("s_bindTip")) w->setText(gold ? "绑定元宝不可交易" : "绑定金币不可交易");
  if (qv::Widget* w = widget("s_icon")) w->setPicture(gold ? "money_zs1.png" : "money_jb1.png");
  if (qv::Widget* w = widget("s_bindIcon")) {
    w->setPicture(gold ? "money_zs2.png" : "money_yb2.png");
    setWidgetEnabled(w, false);
  }
  const MainPlayData& me = MainPlayData::instance();
  if (qv::Widget* w = widget("s_have"))
    w->setText(core::UIUtil::getFormatNum(me.attr(gold ? "gold" : "money").asNumber()).toText());
  if (qv::Widget* w = widget("s_haveBind")) {
    w->setText(core::UIUtil::getFormatNum(me.attr(gold ? "bindGold" : "moneyBind").asNumber()).toText());
    setWidgetEnabled(w, false);
  }
  if (qv::Widget* w = widget("s_haveBindBg")) setWidgetEnabled(w, false);
  // Shown for coins only, where the number in the field is not the full amount.
  if (qv::Widget* w = widget("money_title")) w->setVisible(!gold);
  show();
}

// Digits only: anything else, an empty field included, reads as 0 with a
// tip; the field holds at most ten digits, so the number cannot overflow.
void jiaoyi_input_view::onTyped(const std::string& text) {
  const std::optional<int64_t> typed = typedWholeNumber(text, 10);
  if (!typed) {
    TipController::instance().showTip("请输入正确数字");
    amount_ = 0;
  } else {
    // Too large a number becomes the maximum: 50 typed with a maximum of 12 gives 12, and show()
    // writes that back into the field.
    amount_ = std::min(*typed, max_);
  }
  show();
}

void jiaoyi_input_view::step(int delta) {
  // The upper end is kept at 0 or above because clamp needs a range that is not reversed. A step
  // down from 0 stays at 0, and a step up from the maximum stays there.
  amount_ = std::clamp<int64_t>(amount_ + delta, 0, std::max<int64_t>(0, max_));
  show();
}

void jiaoyi_input_view::show() {
  if (qv::Widget* f = widget("s_input")) {
    const std::string t = std::to_string(amount_);
    // Writes only a differing text. If that write raises TextChanged again, the second pass finds
    // text and amount equal and ends. An empty field at amount 0 stays empty, so the player can
    // delete the digits and type anew.
    if (f->getText() != t && !(amount_ == 0 && f->getText().empty())) f->setText(t);
  }
  setWidgetEnabled(widget("s_btn_sub"), amount_ > 0);
  setWidgetEnabled(widget("s_btn_add"), amount_ < max_);
}

void jiaoyi_input_view::onConfirm() {
  // All that the callback needs is copied before close(), after which the members may no longer
  // exist. For coins the units are multiplied out here: 12 becomes 120000.
  auto call = callFunc_;
  const int kind = kind_;
  const int64_t value = kind_ == 1 ? amount_ : amount_ * JC::kCoinUnit;
  close();
  if (call) call(kind, value);
}

// ---------------------------------------------------------------- application list

void jiaoyiApplyView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tradeApply.ui"); }

void jiaoyiApplyView::ctor(const ViewOptions&) {
  onClick<jiaoyiApplyView>(*this, widget("closeBtn"), [](jiaoyiApplyView& v) { v.close(); });
}

void jiaoyiApplyView::dtor() {
  jiaoyiController* c = ctrl();
  // With applications still waiting the tip stays; with none left it is recomputed and goes.
  if (c && c->get_trade_apply().empty()) c->setApplyTradeTips();
}

void jiaoyiApplyView::active(const ViewArgs& args) {
  BaseView::active(args);
  rebuild();
}

void jiaoyiApplyView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Trade_Item_Apply, [this](const Value&) { rebuild(); });
  addGlobalEventHandler(core::Event::Trade_Item_DelApply, [this](const Value&) {
    rebuild();
    // Covers applications withdrawn on the server as well as those answered here; a list without
    // rows has nothing to offer.
    if (rows_.empty()) close();
  });
}

void jiaoyiApplyView::rebuild() {
  // rows_ holds the pids of the rows on show, and its being empty is what tells the callers to
  // close. It is cleared before the early return, so without a row template it counts as empty.
  rows_.clear();
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  jiaoyiController* c = ctrl();
  if (!templ || !c) return;
  list->removeAllItems();
  int n = 0;
  for (const TradeApply& a : c->get_trade_apply()) {
    rows_.push_back(a.pid);
    qv::Widget* row = templ->clone("apply" + std::to_string(++n));
    row->setVisible(true);
    if (qv::Widget* w = row->getChild("name")) w->setText(a.name);
    std::string level;
    // The application carries no level; it is taken from the scene, and stays blank for a player
    // who is not there.
    if (SceneController* scene = SceneController::instance())
      if (auto vo = scene->getPlayer(a.pid)) level = std::to_string(vo->getLevel());
    if (qv::Widget* w = row->getChild("level")) w->setText(level);
    list->pushBackCustomItem(row);
    // The handlers get a copy of the id, since the application that a refers to may be removed
    // before a button is pressed.
    const int64_t pid = a.pid;
    if (qv::Widget* b = row->getChild("btn_1"))
      bindEvent(b, "Clicked", [pid](BaseView& v, const qv::EventArgs&) { static_cast<jiaoyiApplyView&>(v).onClickRefuse(pid); });
    if (qv::Widget* b = row->getChild("btn_2"))
      bindEvent(b, "Clicked", [pid](BaseView& v, const qv::EventArgs&) { static_cast<jiaoyiApplyView&>(v).onClickAgreed(pid); });
  }
}

// An answer goes out and the application is done with; on a cross server
// the answer cannot go out (the tip says so), and the application goes all the same.
void jiaoyiApplyView::answer(int64_t kind, int64_t pid) {
  jiaoyiController::send_trade_create(kind, pid);
  // The application is removed before the event goes out, so those who handle it see the shortened
  // list. The removal itself announces nothing.
  if (jiaoyiController* c = ctrl()) c->clearApplyPlayer(pid);
  core::EventBus::instance().dispatchEvent(core::Event::Trade_Item_DelApply);
}

void jiaoyiApplyView::onClickRefuse(int64_t pid) {
  answer(jiaoyiConst::Create_Refuse, pid);
  // The event sent by answer() also reaches this window, which may have closed itself on an empty
  // list; the members may be used only if it is still there.
  if (isnil()) return;
  rebuild();
  if (rows_.empty()) close();
}

void jiaoyiApplyView::onClickAgreed(int64_t pid) {
  answer(jiaoyiConst::Create_Agree, pid);
  // Agreeing closes the list even if others wait; their applications stay in the model, and the
  // tip stays with them.
  if (!isnil()) close();
}

}  // namespace game
