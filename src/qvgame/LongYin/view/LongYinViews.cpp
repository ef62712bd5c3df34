/*
 * Draws the exchange window's tabs and the two dragon-seal pages, and sends the player's exchange
 * and decompose requests. Both pages rebuild their widgets in refresh from the controller's lists
 * and the bag, so taps only change the selection, picks, tier or page number and then redraw.
 * Requests change nothing locally; the pages follow when item events arrive. The chosen decompose
 * tier is kept on the page and also written to the settings, from which the controller takes its
 * own limit.
 */
#include "qvgame/LongYin/view/LongYinViews.h"

#include <algorithm>
#include <map>

#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/net/Network.h"
#include "qvgame/LongYin/LongYinRules.h"
#include "qvgame/LongYin/constData/LongYinConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The names given here must match the filename entries of the UI registrations below, which refer
// to the views by these strings.
CLIENT_REGISTER_VIEW("qvgame.LongYin.view.KExchangeBaseView", KExchangeBaseView);
CLIENT_REGISTER_VIEW("qvgame.LongYin.view.LongYinExchange", LongYinExchange);
CLIENT_REGISTER_VIEW("qvgame.LongYin.view.LongYinFJ", LongYinFJ);
CLIENT_REGISTER_UI("KExchangeBaseView", {.filename = "qvgame.LongYin.view.KExchangeBaseView", .ctrl = "LongYinController",
                                         .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("LongYinExchange", {.filename = "qvgame.LongYin.view.LongYinExchange", .ctrl = "LongYinController",
                                       .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("LongYinFJ", {.filename = "qvgame.LongYin.view.LongYinFJ", .ctrl = "LongYinController",
                                 .order = core::UI_ORDER_FRAME + 2});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace LC = LongYinConst;
std::string num(int64_t v) { return std::to_string(v); }
std::string nameOf(int64_t t) { return ConfigManager::getItemName(Value(t)); }
LongYinController* ctrl() { return LongYinController::instance(); }
// The help texts of the exchange and decompose pages.
constexpr int64_t kExchangeHelp = 206, kDecomposeHelp = 207;
// Shared by the two seal tabs, so both open and close with the one feature. The page index passed
// in is ignored.
std::pair<bool, std::string> sealsOpen(int) { return {LongYinController::checkLongYinOpen(), ""}; }
}  // namespace

// ---------------------------------------------------------------- window

void KExchangeBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "龙    印");
  // The tabs stand upright: each title reads down its tab.
  PageConfig rows(3);
  // Each character sits on its own line, which makes the title vertical without rotating the text.
  rows[0].tilte = "杀\n戮\n兑\n换";
  rows[0].uiName = "killerSuitExchange";
  rows[0].red_dot = 2907;
  rows[1].tilte = "龙\n印\n兑\n换";
  rows[1].uiName = "LongYinExchange";
  rows[1].red_dot = 2908;
  // Only the two seal tabs carry the feature id and open check; the first tab belongs to another
  // page and sets neither.
  rows[1].sys_id = static_cast<int>(LC::kFeatureId);
  rows[1].checkOpen = sealsOpen;
  rows[2].tilte = "龙\n印\n分\n解";
  rows[2].uiName = "LongYinFJ";
  rows[2].red_dot = 2909;
  rows[2].sys_id = static_cast<int>(LC::kFeatureId);
  rows[2].checkOpen = sealsOpen;
  v.setTyped("PAGECONFIG", rows);
}

// The first argument is the page number, counted from 1 as selectPage takes it. Clamping happens
// before the narrowing cast, so 0 opens page 1 and 9 opens page 3; without arguments page 1 opens.
void KExchangeBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  selectPage(args.empty() ? 1 : static_cast<int>(std::clamp<int64_t>(args[0].asInt(), 1, 3)));
}

// ---------------------------------------------------------------- exchange page

void LongYinExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kRows; ++i) {
    // The row number is captured by value, because the handler runs long after the loop has ended.
    // The view comes in as the handler's argument, so no pointer to it is held.
    bindEvent(widget("offer_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<LongYinExchange&>(v).selectOffer(i); });
    // The row's item cell opens the target's tips; the rest of the row selects it.
    bindEvent(widgetAt("offer_" + num(i) + "/item_bg"), "Clicked", [i](BaseView& v, const qv::EventArgs&) {
      const qv::Widget* cell = v.widgetAt("offer_" + num(i) + "/item_bg");
      // refresh stores the item type in the cell's tag, so a tag of 0 means that no offer has been
      // drawn there and there is nothing to show.
      if (!cell || cell->getTag() == 0) return;
      TipController::ItemTip tip;
      tip.item_type = cell->getTag();
      tip.noOneBtn = true;
      TipController::instance().showItemCommTips(tip);
    });
  }
  bindEvent(widget("btn_change"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LongYinExchange&>(v).onExchange(); });
  bindEvent(widget("getFrom"), "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,10604,3"); });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(kExchangeHelp));
  });
  selected_ = 1;
  refresh();
}

void LongYinExchange::onShow() {
  BaseView::onShow();
  // Every show starts over at the first affordable offer.
  selected_ = 1;
  if (LongYinController* c = ctrl()) {
    const auto& offers = c->getDHConfig();
    for (size_t i = 0; i < offers.size(); ++i)
      if (BagController::countInBag(offers[i].get("req_id").get(1).asInt()) >= offers[i].get("req_num").get(1).asInt()) {
        // The list counts from 0 but selected_ and the row widgets count from 1, so the offer at
        // index 2 selects row 3. If nothing is affordable, row 1 stays selected.
        selected_ = static_cast<int>(i + 1);
        break;
      }
  }
  refresh();
}

// Rows beyond the current list are ignored, so a tap cannot select an offer that does not exist.
void LongYinExchange::selectOffer(int index) {
  LongYinController* c = ctrl();
  if (!c || index < 1 || index > static_cast<int>(c->getDHConfig().size())) return;
  selected_ = index;
  refresh();
}

void LongYinExchange::addAllGlobalEventHandler() {
  // This listens to count changes of the whole normal package, whereas the controller's handler
  // reacts only to the one exchange material. An offer whose row names another material is
  // therefore redrawn too.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("package_type").asInt() == PT::PACKAGE_TYPE_NORMAL) refresh();
  });
}

// Redraws the rows and then the details of the selected offer. Without a controller the list is
// empty, so the rows are hidden and the detail texts become blank.
void LongYinExchange::refresh() {
  LongYinController* c = ctrl();
  const std::vector<Value> offers = c ? c->getDHConfig() : std::vector<Value>{};
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("offer_" + num(i));
    if (!row) continue;
    const bool has = i <= static_cast<int>(offers.size());
    row->setVisible(has);
    if (!has) continue;
    const Value& o = offers[static_cast<size_t>(i - 1)];
    // Only the last seven digits form the item type used for icon, name and tips: 21701010 would
    // become 1701010. onExchange sends the formula's itemtype unreduced, so the two must not be
    // mixed up.
    const int64_t t = o.get("itemtype").asInt() % 10000000;
    if (qv::Widget* w = row->getChild("icon")) {
      w->setPicture(core::UIUtil::getItemIcon(t));
      core::UIUtil::addItemEffect(w, t);
    }
    if (qv::Widget* w = row->getChild("equip_name")) w->setText(nameOf(t));
    if (qv::Widget* w = row->getChild("item_bg")) w->setTag(static_cast<int>(t));
    if (qv::Widget* w = row->getChild("select")) w->setVisible(i == selected_);
    // The same comparison as in checkExchangeRed, so a row's dot and the page's badge follow one
    // rule.
    if (qv::Widget* w = row->getChild("red_dot"))
      w->setVisible(BagController::countInBag(o.get("req_id").get(1).asInt()) >= o.get("req_num").get(1).asInt());
  }
  std::string name, cost;
  std::pair<std::string, std::string> attr;  // the target's attribute names and values
  int64_t aid = 0;
  // selected_ can lie outside the list, for example at 1 while the list is empty. The name, cost
  // and attribute texts then stay empty and the attribute id stays 0.
  if (selected_ >= 1 && selected_ <= static_cast<int>(offers.size())) {
    const Value& o = offers[static_cast<size_t>(selected_ - 1)];
    const int64_t t = o.get("itemtype").asInt() % 10000000, m = o.get("req_id").get(1).asInt();
    const int64_t need = o.get("req_num").get(1).asInt(), have = BagController::countInBag(m);
    name = nameOf(t);
    aid = ConfigManager::getItemData(Value(t)).get("attribute_id").asInt();
    attr = ConfigManager::getTheNameAndTheValue(aid);
    // Held count comes before needed count: holding 3 of 5 shows 3/5 in red, and holding 5 or more
    // turns it green.
    cost = "消耗" + nameOf(m) + ": <font color='" + std::string(have >= need ? "#09c300" : "#e00000") + "'>" + num(have) + "/" +
           num(need) + "</font>";
  }
  if (qv::Widget* w = widget("target_name")) w->setText(name);
  if (qv::Widget* w = widget("attrNameN")) w->setText("<font align=center>" + attr.first + "</font>");
  if (qv::Widget* w = widget("attrValueN")) w->setText("<font align=center>" + attr.second + "</font>");
  // A frame behind each attribute line.
  const int lines = LongYinRules::attributeLines(attr.first);
  // Frames 1 up to the line count are shown and the rest hidden, so two attribute names separated
  // by one line break show two frames. Lines beyond kAttrFrames get no frame.
  for (int k = 1; k <= kAttrFrames; ++k)
    if (qv::Widget* w = widget("attr_bg_" + num(k))) w->setVisible(k <= lines);
  if (qv::Widget* w = widget("lab_cost")) w->setText(cost);
  // The target's power on its own panel.
  if (qv::Widget* w = widget("fight_bg")) core::UIUtil::instance().updateFight(w, {aid}, 50, 0, true);
}

// Checks the selection and the material again at the moment of the tap, since the bag may have
// changed since the last redraw, and then asks for one exchange.
void LongYinExchange::onExchange() {
  LongYinController* c = ctrl();
  if (!c || selected_ < 1 || selected_ > static_cast<int>(c->getDHConfig().size()))
    return TipController::instance().showTip("请选中道具");
  // A copy of the row, so the request does not depend on the model's list staying unchanged.
  const Value o = c->getDHConfig()[static_cast<size_t>(selected_ - 1)];
  const int64_t m = o.get("req_id").get(1).asInt();
  if (BagController::countInBag(m) < o.get("req_num").get(1).asInt()) {
    // Where the material comes from, and why nothing was asked.
    TipController::instance().showTipsGetItem(m);
    return TipController::instance().showTip("材料不足");
  }
  // The ids of the bag's items of this material are all sent, not just enough of them to cover the
  // cost.
  Value ids = Value::array();
  if (BagController* bag = BagController::instance())
    for (int64_t id : bag->getItemsById(m)) ids.push(Value(id));
  // The arguments are positional: the formula's full itemtype, the material ids, and a count of 1.
  core::Network::instance().sendMsg("item_formula", {o.get("itemtype"), ids, Value(int64_t{1})});
}

// ---------------------------------------------------------------- decompose page

void LongYinFJ::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int c = 1; c <= kCells; ++c)
    bindEvent(widget("cand_" + num(c)), "Clicked", [c](BaseView& v, const qv::EventArgs&) { static_cast<LongYinFJ&>(v).tapCell(c); });
  bindEvent(widget("btn_prev"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LongYinFJ&>(v).turnPage(-1); });
  bindEvent(widget("btn_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LongYinFJ&>(v).turnPage(1); });
  bindEvent(widget("btn_fj"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LongYinFJ&>(v).onDecompose(); });
  bindEvent(widget("btnBag"), "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1500"); });
  bindEvent(widget("btn_help_2"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips(core::Common::lang(kDecomposeHelp));
  });
  // Offers the tiers in the order of LONGYIN_STAGE_VALUE. The choice comes back as an index into
  // that list, so the labels must be pushed in the same order.
  bindEvent(widget("stage_btn"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::SelectTip s;
    s.showType = 1;
    s.parent = v.widget("stage_btn");
    s.offy = 35;
    for (int64_t t : LC::LONGYIN_STAGE_VALUE()) s.showTab.push_back(num(t) + "阶");
    // The selection popup can outlive this page. The weak pointer neither keeps the page alive nor
    // leaves a dangling one: if the page is gone, lock gives null and the choice is dropped.
    std::weak_ptr<BaseView> self = v.shared_from_this();
    s.callFunc = [self](int k) {
      if (auto p = self.lock()) static_cast<LongYinFJ&>(*p).chooseTier(k);
    };
    TipController::instance().showGlobalSelectTip(s);
  });
  // The page starts from the stored limit and keeps its own copy in tier_, which chooseTier
  // changes afterwards.
  tier_ = LongYinController::tierLimit();
  grid_.reset();
}

void LongYinFJ::onShow() {
  BaseView::onShow();
  refresh();
}

// Takes an index from 1, not a tier. Choosing the tier already shown returns before anything is
// written.
void LongYinFJ::chooseTier(int64_t index) {
  const int64_t tier = LC::tierAt(index);
  if (tier == tier_) return;
  tier_ = tier;
  // The index is stored, because tierLimit passes the stored value through tierAt again. The write
  // comes before checkFenJieRed, which reads the limit from this setting.
  if (setController* set = setController::instance()) set->setSetValue(setConst::LONGYIN_FJ_LV, index);
  if (LongYinController* c = ctrl()) c->checkFenJieRed();
  refresh();
}

void LongYinFJ::refresh() {
  std::vector<std::pair<int64_t, int64_t>> candidates;
  for (const Value& r : LongYinController::getCanRecycleItems()) {
    // The page's own filter: the tier it shows, which the setting follows.
    const int64_t t = r.get("item_type").asInt();
    // The list is already cut at the stored limit, so the lower of the two limits decides. With
    // tier_ at 3 and the setting still at 5, a tier-4 seal is in the list but dropped here.
    if (LC::tierOf(t) <= tier_) candidates.emplace_back(r.get("item_id").asInt(), t);
  }
  // Sorting by type groups seals by position and then by tier, as the position digits weigh more:
  // 1701030 comes before 1702010. Equal types are ordered by item id, so cells do not depend on
  // the bag's order.
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  grid_.draw(*this, candidates);
  if (qv::Widget* w = widgetAt("stage_btn/lab")) w->setText(num(tier_) + "阶");
  if (qv::Widget* w = widget("yield")) w->setText(yieldText());
}

void LongYinFJ::tapCell(int cell) {
  // The grid tells whether the tap changed anything; if not, the redraw is skipped.
  if (grid_.tap(cell)) refresh();
}

void LongYinFJ::turnPage(int delta) {
  // The grid only moves its page here; the cells change when refresh draws it again.
  grid_.turn(delta);
  refresh();
}

// Asks for confirmation before sending the picked seals. With nothing picked it returns without a
// message.
void LongYinFJ::onDecompose() {
  const std::vector<int64_t> ids = grid_.picks().pickedIds();
  if (ids.empty()) return;
  std::string names;
  if (BagController* bag = BagController::instance())
    for (int64_t id : ids) {
      if (!names.empty()) names += "、";
      // Names are escaped because they go into a text with font and br tags, where a markup
      // character in a name would be read as a tag.
      names += core::UIUtil::escapeMarkup(nameOf(bag->getItemDataByItemId(id).get("item_type").asInt()));
    }
  TipController::instance().showConfirm(
      "提示", "<font align='center'>确定分解" + names + "?<br/>" + yieldText() + "</font>", "分解", "取消",
      [ids] {
        Value list = Value::array();
        for (int64_t id : ids) list.push(Value(id));
        // The package type is the normal bag, because candidates come from the spare seals there
        // and not from the worn ones.
        core::Network::instance().sendMsg("equipment_recycling", {Value(int64_t{PT::PACKAGE_TYPE_NORMAL}), list});
      },
      nullptr);
}

}  // namespace game
