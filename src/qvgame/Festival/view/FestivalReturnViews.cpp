/*
 * Draws the festival pages for players who come back: a recall code, a welcome gift, claim rows,
 * link lists and tiers earned by recalling others. A page's initData sets its module number and
 * binds fixed buttons, initView fills what comes from the configuration, and update_view redraws
 * whatever depends on progress. Pages with claims ask the server for their module record, and
 * updateModule redraws only when the record's type is their own. Claim state is read back through
 * moduleKey on each redraw, so a press sends a request and leaves the button as it is. Row and
 * tier numbers start at 1, while the widget vectors start at 0.
 */
#include "qvgame/Festival/view/FestivalReturnViews.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/sdk/SdkUtil.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType18", FestivalType18);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType19", FestivalType19);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType20", FestivalType20);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType21", FestivalType21);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType22", FestivalType22);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType23", FestivalType23);
CLIENT_REGISTER_VIEW("qvgame.Festival.view.FestivalType24", FestivalType24);
// The class name is turned into text twice, once as the UI key and once joined to the path
// literal, so it must equal the last part of the path registered above.
#define FESTIVAL_PAGE(name)                                                                         \
  CLIENT_REGISTER_UI(#name, {.filename = "qvgame.Festival.view." #name, .ctrl = "FestivalController", \
                             .order = core::UI_ORDER_FRAME_CHILD})
FESTIVAL_PAGE(FestivalType18);
FESTIVAL_PAGE(FestivalType19);
FESTIVAL_PAGE(FestivalType20);
FESTIVAL_PAGE(FestivalType21);
FESTIVAL_PAGE(FestivalType22);
FESTIVAL_PAGE(FestivalType23);
FESTIVAL_PAGE(FestivalType24);
#undef FESTIVAL_PAGE

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
std::string num(int64_t n) { return std::to_string(n); }
constexpr int64_t kLegendRx = 2;
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Types whose sz type is 2 are swapped for the main player's own equivalent before they are drawn;
// other types pass through unchanged.
int64_t ownVariant(int64_t type) {
  return BagController::get_sz_type(type) == kLegendRx ? BagController::getMainPlayerEquip(type) : type;
}
// Empties the list and clones its template n times. The result is empty when the widget is not a
// list or has no template, so callers loop over the returned size and not over n. Since a redraw
// replaces the rows, handlers must be bound again and earlier row pointers must not be kept.
std::vector<qv::Widget*> rowsOf(qv::Widget* listWidget, size_t n) {
  std::vector<qv::Widget*> out;
  auto* list = dynamic_cast<qv::ListView*>(listWidget);
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return out;
  list->removeAllItems();
  for (size_t i = 1; i <= n; ++i) {
    qv::Widget* row = templ->clone("row" + std::to_string(i));
    row->setVisible(true);
    list->pushBackCustomItem(row);
    out.push_back(row);
  }
  return out;
}
void flash(qv::Widget* w, bool on) {
  if (!w) return;
  // Removing first means a redraw never depends on whether the widget was already flashing, and it
  // also serves as the switch-off.
  core::Badges::removeFlashEffect(w);
  if (on) core::Badges::addFlashEffect(w);
}
void followLink(const std::string& link) {
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}
void showTip(const std::string& text) { TipController::instance().showTip(text); }
// Without a controller the player counts as not returning, which selects the other prompt and
// keeps the gift button disabled.
bool returning() {
  FestivalController* c = FestivalController::instance();
  return c && c->is_call_back_player();
}
void setBackground(BaseFestivalView& page, const char* widgetName) {
  if (qv::Widget* bg = page.widget(widgetName)) bg->setPicture(page.cfg.get("icon2").get(int64_t{1}).toText());
}
}  // namespace

// ============================================================ module 18: the recall code

void FestivalType18::initData() {
  module_idx = 18;
  viewType = 1;
  initBaseView();
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_input"))) {
    field->setMaxLength(kMaxCode);
    // A touch empties the field and opens the main screen's typing overlay on it.
    bindEvent(field, "Clicked", [field](BaseView& v, const qv::EventArgs&) {
      field->setText("");
      field->setTextColour(core::Color::WHITE);
      // The overlay opener may be unset, in which case a touch only clears the field. The callback
      // runs checkInput, which puts the prompt back if nothing was typed.
      if (const TypingOverlay& open = typingOverlay())
        open(field, &v, [](BaseView& bv, const qv::EventArgs&) { static_cast<FestivalType18&>(bv).checkInput(); });
    });
  }
  if (qv::Widget* b = widget("btn_code")) {
    b->setIntParam("module_index", 1);
    onClick<FestivalType18>(*this, b, [](FestivalType18& v) { v.onGetCode(); });
  }
  onClick<FestivalType18>(*this, widget("btn_action"), [](FestivalType18& v) { v.onGetAward(); });
  startSecondCountdown();
  showTimeAndDes(false);
  showCommonBg();
  default_input();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_18);
}

void FestivalType18::initView() {
  setBackground(*this, "f_bg_1");
  // The configured text is escaped before it goes inside the font tag, so that characters in it
  // cannot be taken for markup.
  setText(widget("lab_tips"), "<font>" + core::AwardFormats::escapeMarkup(cfg.get("tips").toText()) + "</font>");
  const Value rows = cfg.get(step);
  // The two rows of tiles read differently shaped entries: back_items uses named fields, while
  // call_mail_items is positional, with the item type at 3 and the amount at 2. Tiles without an
  // entry are hidden, and update_view relies on that when it marks the second row, so this loop
  // must run before it.
  for (int64_t j = 1; j <= 6; ++j) {
    const Value back = rows.get("back_items").get(j);
    if (qv::Widget* t = widget("item_base1_" + num(j))) {
      t->setVisible(back.isTable());
      if (back.isTable()) set_item_view(t, ownVariant(back.get("itemtype").asInt()), back.get("num").asInt(), false);
    }
    const Value mail = rows.get("call_mail_items").get(j);
    if (qv::Widget* t = widget("item_base2_" + num(j))) {
      t->setVisible(mail.isTable());
      if (mail.isTable()) set_item_view(t, ownVariant(mail.get(int64_t{3}).asInt()), mail.get(int64_t{2}).asInt(), false);
    }
  }
  update_view();
}

void FestivalType18::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_18) update_view();
}

// An empty result means that no code has been issued yet; update_view and onGetCode both choose
// between generating and copying by it.
std::string FestivalType18::code() const {
  return MainPlayData::instance().getModuleStrData(MT::MODULE_TYPE_FESTIVAL_18).get(int64_t{1}).toText();
}

// The prompt is written as the field's real text, so every reader of the field has to compare
// against both prompts before treating the content as a code.
void FestivalType18::default_input() {
  if (qv::Widget* field = widget("s_input")) {
    field->setTextColour(core::Color::GRAY);
    field->setText(returning() ? kPromptReturning : kPromptOther);
  }
}

// Also runs on each redraw: typed text survives an arriving record and turns white, while an empty
// field gets its grey prompt again.
void FestivalType18::checkInput() {
  qv::Widget* field = widget("s_input");
  if (!field) return;
  const std::string text = field->getText();
  if (text.empty() || text == kPromptReturning || text == kPromptOther) default_input();
  else field->setTextColour(core::Color::WHITE);
}

void FestivalType18::update_view() {
  const std::string mine = code();
  setText(widget("btn_code"), mine.empty() ? "生成激活码" : "复制");
  setText(widget("lab_code"), mine);
  const bool back = returning();
  // Key 3 of the module 18 record is the gift state: 0 leaves it open to claim, 1 shows the
  // received mark on the second row of tiles. Both also require a returning player.
  const int64_t gift = FestivalController::moduleKey(18, 3);
  setWidgetEnabled(widget("btn_action"), back && gift == 0);
  for (int64_t j = 1; j <= 6; ++j)
    if (qv::Widget* t = widget("item_base2_" + num(j)); t && t->isVisible())
      if (qv::Widget* got = t->getChild("get")) got->setVisible(back && gift == 1);
  checkInput();
}

// One button does two jobs. While there is no code a press requests one; once the record has
// brought it, the next press copies it to the clipboard. A returning player is turned back until
// the gift has been taken.
void FestivalType18::onGetCode() {
  if (returning() && FestivalController::moduleKey(18, 3) == 0) return showTip("回归玩家请先领取回归惊喜");
  const std::string mine = code();
  if (mine.empty()) return req_get_award(widget("btn_code"));
  core::sdk::SdkUtil::setClipboard(Value(mine));
  showTip("复制成功");
}

void FestivalType18::onGetAward() {
  qv::Widget* field = widget("s_input");
  // The text is copied out before default_input overwrites the field with the prompt; reading it
  // later would send the prompt as the code.
  const std::string text = field ? field->getText() : "";
  if (text.empty() || text == kPromptReturning || text == kPromptOther) return showTip("请输入激活码");
  if (FestivalController::moduleKey(18, 3) != 0) return;
  default_input();
  // At most 64 bytes are sent; a shorter code goes out whole.
  core::Network::instance().sendMsg("take_back_gift", {Value(text.substr(0, 64))});
}

// ============================================================ module 19: the return welfare

void FestivalType19::initData() {
  module_idx = 19;
  viewType = 1;
  initBaseView();
  if (qv::Widget* b = widget("btn_lq")) {
    b->setIntParam("module_index", 1);
    onClick<FestivalType19>(*this, b, [](FestivalType19& v) {
      if (FestivalController::moduleKey(19, 1) == 0) v.req_get_award(v.widget("btn_lq"));
    });
  }
  // Remembers the list's resting position. update_view offsets from this value, so repeated
  // redraws do not push the list further each time.
  if (qv::Widget* list = widget("awardList")) listX_ = list->getPositionX();
  showTimeAndDes(false);
  showCommonBg();
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_19);
}

void FestivalType19::initView() {
  setBackground(*this, "imgBG");
  if (qv::Widget* top = widget("s_top_bg")) top->setVisible(false);
  update_view();
}

void FestivalType19::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_19) update_view();
}

void FestivalType19::update_view() {
  // Key 1 stays 0 until the reward is taken; the same test guards the press in initData.
  const bool open = FestivalController::moduleKey(19, 1) == 0;
  if (qv::Widget* b = widget("btn_lq")) {
    b->setText(open ? "领取奖励" : "已领取");
    flash(b, open);
    setWidgetEnabled(b, open);
  }
  const Value items = cfg.get(step).get("items");
  const size_t n = std::min<size_t>(6, items.size());
  const std::vector<qv::Widget*> rows = rowsOf(widget("awardList"), n);
  for (size_t k = 0; k < rows.size(); ++k) {
    const Value it = items.get(static_cast<int64_t>(k) + 1);
    // A row template may hold its tile as a child or be the tile itself.
    qv::Widget* tile = rows[k]->getChild("tile") ? rows[k]->getChild("tile") : rows[k];
    set_item_view(tile, it.get("itemtype").asInt(), it.get("num").asInt(), true);
    if (qv::Widget* name = tile->getChild("name")) name->setPositionY(-15);
  }
  // Shifts a short list right by 65.5 for each of the six places left unused. Four items give 2 *
  // 65.5 = 131, six give 0, and a single item gives 327.5 + 26.5 = 354. The cap of 6 above also
  // keeps the unsigned 6 - n from wrapping.
  if (qv::Widget* list = widget("awardList"))
    list->setPositionX(listX_ + static_cast<float>(65.5 * static_cast<double>(6 - n) + (n == 1 ? 26.5 : 0.0)));
}

// ============================================================ modules 20, 21: rows since the return

void FestivalReturnRows::setUp(int64_t module) {
  // Modules 20 and 21 share this class, and the number stored here decides the progress key, the
  // threshold, the row layout and what a press does, so it has to be set before any other method
  // runs.
  module_idx = module;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  GlobalController::instance().queryModuleInfo(FestivalController::recordType(module));
}

void FestivalReturnRows::initView() {
  showTimeAndDes(false);
  showCommonBg();
  setBackground(*this, "page_bg");
  update_view();
}

void FestivalReturnRows::updateModule(const Value& r) {
  if (r.get("type").asInt() == FestivalController::recordType(module_idx)) update_view();
}

// Progress for both modules is kept in the module 18 record, under key 4 for module 20 and key 6
// for module 21, whereas the claim bits are in the module's own record.
int64_t FestivalReturnRows::value() const { return FestivalController::moduleKey(18, module_idx == 20 ? 4 : 6); }
// In module 20 the row number is itself the goal, so row 3 is reached at a value of 3; module 21
// reads the amount from the row's configuration.
int64_t FestivalReturnRows::threshold(int64_t r) const {
  return module_idx == 20 ? r : cfg.get(step).get(r).get("req_rmb").asInt();
}
bool FestivalReturnRows::claimed(int64_t r) const {
  // Claim bits are shifted by one: row 1 is tested at position 2. With rows capped at 31 in
  // displayOrder, the highest position tested is 32.
  return FestivalRules::bitSet(FestivalController::moduleKey(module_idx, 1), r + 1);
}

// Returns configuration row numbers in the order they are to be shown, so a place in the list is
// not a row number.
std::vector<int64_t> FestivalReturnRows::displayOrder() const {
  return FestivalGoalPage::displayOrder(std::min<int64_t>(31, static_cast<int64_t>(cfg.get(step).size())),
                                        [this](int64_t r) { return claimed(r); });
}

void FestivalReturnRows::update_view() {
  const std::vector<int64_t> order = displayOrder();
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), order.size());
  const int64_t v = value();
  if (module_idx == 21) setText(widget("rcNum"), "累计充值：" + num(v) + "元");
  for (size_t p = 0; p < rows.size(); ++p) {
    // From here on r picks the threshold, items and claim bit, while p only picks the widget.
    const int64_t r = order[p];
    qv::Widget* row = rows[p];
    const bool reached = v >= threshold(r), done = claimed(r);
    qv::Widget* b = row->getChild("btn");
    if (module_idx == 21) {
      if (qv::Widget* img = row->getChild("img_des")) img->setVisible(true);
      if (qv::Widget* lab = row->getChild("label_des")) lab->setVisible(false);
      setText(row->getChild("img_des_text"), "累计充值");
      qv::setNumberText(row->getChild("needNum"), qv::numberfont::kRecharge, num(threshold(r)) + "y");
      if (b) {
        // Claimed is tested before reached, because a claimed row normally still meets its
        // threshold. An unreached row stays pressable here, since its press leads to the recharge
        // link.
        b->setText(done ? "已领取" : reached ? "领取奖励" : "前往充值");
        setWidgetEnabled(b, !done);
      }
    } else {
      if (qv::Widget* img = row->getChild("img_des")) img->setVisible(false);
      if (qv::Widget* lab = row->getChild("label_des")) {
        lab->setVisible(!reached);
        lab->setText("第" + num(r) + "天登录");
      }
      if (b) {
        // In module 20 the button and the day label take turns: the label shows until the day is
        // reached, then the button replaces it.
        b->setVisible(reached);
        b->setText(done ? "已领取" : "领取奖励");
        setWidgetEnabled(b, !done);
      }
    }
    flash(b, reached && !done);
    const Value items = cfg.get(step).get(r).get("items");
    for (int64_t j = 1; j <= 6; ++j) {
      qv::Widget* t = row->getChild("item" + num(j));
      if (!t) continue;
      const Value it = items.get(j);
      t->setVisible(it.isTable());
      if (it.isTable()) set_item_view(t, ownVariant(it.get("itemtype").asInt()), it.get("num").asInt(), false);
    }
    if (b) {
      b->setIntParam("module_index", r);
      // The handler keeps its own copy of r, so the press claims the right row wherever the order
      // has placed it.
      onClick<FestivalReturnRows>(*this, b, [r](FestivalReturnRows& pg) { pg.press(r); });
    }
  }
}

// Tests claim and progress again at the moment of the press. A reached row asks for its prize; an
// unreached one does nothing in module 20, and in module 21 closes the festival window and follows
// the row's link.
void FestivalReturnRows::press(int64_t r) {
  if (claimed(r)) return;
  if (value() >= threshold(r)) {
    if (FestivalController* c = ctrl()) c->festival_takePrize(actType, module_idx, r);
    return;
  }
  if (module_idx != 21) return;
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
  followLink(cfg.get("link").get(r).toText());
}

// ============================================================ modules 22, 23: the doubled rewards

void FestivalType22::initData() {
  module_idx = 22;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
}

void FestivalType22::initView() {
  showTimeAndDes(false);
  showCommonBg();
  setBackground(*this, "page_bg");
  const Value rowsCfg = cfg.get(step);
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), rowsCfg.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const Value r = rowsCfg.get(static_cast<int64_t>(k) + 1);
    if (qv::Widget* icon = rows[k]->getChild("icon")) icon->setPicture(r.get("icon").toText());
    // The link is copied into the handler, because r lasts only for this pass of the loop.
    const std::string link = r.get("link").toText();
    onClick<FestivalType22>(*this, rows[k]->getChild("btn"), [link](FestivalType22&) { followLink(link); });
  }
}

void FestivalType23::initData() {
  module_idx = 23;
  viewType = 1;
  initBaseView();
}

void FestivalType23::initView() {
  showTimeAndDes(false);
  showCommonBg();
  setBackground(*this, "imgBG");
  if (qv::Widget* top = widget("s_top_bg")) top->setVisible(false);
  const std::string link = cfg.get("jump_link").get(int64_t{1}).get("link").toText();
  onClick<FestivalType23>(*this, widget("btn_lq"), [link](FestivalType23&) { followLink(link); });
}

// ============================================================ module 24: my recalls

void FestivalType24::initData() {
  module_idx = 24;
  viewType = 1;
  initBaseView();
  startSecondCountdown();
  // Two answers feed this page: the recall info arrives as an event and refreshes the counters
  // through header, while the module record carries the claim bits and goes through updateModule.
  core::Network::instance().sendMsg("query_call_info", {});
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FESTIVAL_24);
}

void FestivalType24::initView() {
  showTimeAndDes(false);
  showCommonBg();
  setBackground(*this, "page_bg");
  header();
}

void FestivalType24::addAllGlobalEventHandler() {
  BaseFestivalView::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::FestivalBoysCallInfo, [this](const Value&) {
    // The event can arrive when the page is already destroyed or has no activity set, and then it
    // is ignored.
    if (!destroyed_ && actType) header();
  });
}

void FestivalType24::updateModule(const Value& r) {
  if (r.get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_24) update_view();
}

// Copies the controller's three counters into values_ and then redraws the rows. update_view and
// press read only those copies, so a changed counter has no effect until this runs. The count is
// green below the limit and red once it is met: with a limit of 5, 4/5 is green and 5/5 is red.
void FestivalType24::header() {
  FestivalController* c = ctrl();
  if (!c) return;
  const int64_t count = c->get_boys_call_count(), most = cfg.get("max_call").asInt();
  setText(widget("lab_count"), "我名下的召回者(<font color='" + std::string(count < most ? "#00ff00" : "#ff0000") + "'>" +
                                   num(count) + "/" + num(most) + "</font>)：");
  setText(widget("lab_names"), c->get_boys_call_names());
  values_[0] = count;
  values_[1] = c->get_boys_call_fccount();
  values_[2] = c->get_boys_call_tcharge();
  update_view();
}

// Finds the first tier of row r whose claim bit is unset; here tier k is tested at position k,
// with no shift. With three tiers and bits 1 and 2 set the result is 3. When all three are set it
// is still 3, so the row keeps showing its last tier as claimed. A row without tiers gives 1.
int64_t FestivalType24::currentTier(int64_t r) const {
  const Value tiers = cfg.get(step).get(r);
  const int64_t n = static_cast<int64_t>(tiers.size());
  for (int64_t k = 1; k <= n && k <= 32; ++k)
    if (!FestivalRules::bitSet(FestivalController::moduleKey(24, r), k)) return k;
  return std::max<int64_t>(1, n);
}

void FestivalType24::update_view() {
  const Value rowsCfg = cfg.get(step);
  // The cap of 3 matches the three counters header fills, since row k reads values_[k].
  const std::vector<qv::Widget*> rows = rowsOf(widget("s_list"), std::min<size_t>(3, rowsCfg.size()));
  for (size_t k = 0; k < rows.size(); ++k) {
    const int64_t r = static_cast<int64_t>(k) + 1;
    qv::Widget* row = rows[k];
    const int64_t t = currentTier(r);
    const Value tier = rowsCfg.get(r).get(t);
    const int64_t v = values_[k], target = tier.get("value").asInt();
    // The current tier is claimed only when currentTier found no open one, so the claimed text
    // means the whole row is finished.
    const bool reached = v >= target, done = FestivalRules::bitSet(FestivalController::moduleKey(24, r), t);
    const std::string progress = "(" + num(v) + "/" + num(target) + ")";
    setText(row->getChild("label"), core::AwardFormats::escapeMarkup(cfg.get("labels").get(r).toText()) + " " +
                                        "<font color='" + std::string(reached ? "#00ff00" : "#ff0000") + "'>" + progress + "</font>");
    if (qv::Widget* b = row->getChild("btn")) {
      b->setText(done ? "已领取" : "领取奖励");
      setWidgetEnabled(b, reached && !done);
      flash(b, reached && !done);
      b->setIntParam("module_index", r);
      onClick<FestivalType24>(*this, b, [r](FestivalType24& v) { v.press(r); });
    }
    const Value items = tier.get("items");
    for (int64_t j = 1; j <= 4; ++j) {
      qv::Widget* tile = row->getChild("item" + num(j));
      if (!tile) continue;
      const Value it = items.get(j);
      tile->setVisible(it.isTable());
      if (it.isTable()) set_item_view(tile, ownVariant(it.get("itemtype").asInt()), it.get("num").asInt(), false);
    }
  }
}

// Works out the tier anew, so a press follows the latest claim bits and not the drawn row. The
// request names only the row, not the tier. With a target of 3, a counter of 3 claims, while 2
// follows the row's link and closes the window. r must be 1 to 3, as it indexes values_.
void FestivalType24::press(int64_t r) {
  const int64_t t = currentTier(r);
  const Value tier = cfg.get(step).get(r).get(t);
  if (FestivalRules::bitSet(FestivalController::moduleKey(24, r), t)) return;
  if (values_[r - 1] >= tier.get("value").asInt()) {
    if (FestivalController* c = ctrl()) c->festival_takePrize(actType, 24, r);
    return;
  }
  followLink(cfg.get("link").get(r).toText());
  if (FestivalController* c = ctrl()) c->closeFestivalWin();
}

}  // namespace game
