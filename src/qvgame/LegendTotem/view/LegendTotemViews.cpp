/*
 * Draws the totem window, its star-fate and totem pages, and the pop-ups that wear a piece or
 * raise a card. The pages hold little beyond what is chosen on them (stage, slot, page number,
 * picks); worn pieces, bag pieces, levels and costs are read from LegendTotemController,
 * BagController and the configuration when a page is redrawn. A tap changes the choice and calls
 * updateInfo, or sends a request through the controller. Where a list is kept between draws, as
 * with offers and replacement candidates, it is a snapshot taken when the page or pop-up is shown,
 * and clicks index into that snapshot.
 */
#include "qvgame/LegendTotem/view/LegendTotemViews.h"

#include <algorithm>
#include <map>

#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/RedDot/RedDotManager.h"
#include "platform/qv/Actions.h"
#include "core/uiutil/ItemMarks.h"
#include "platform/qv/Widgets.h"
#include "qvgame/LegendTotem/constData/LegendTotemConst.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/OfferPager.h"

namespace game {

// The path strings return as the filename fields of the UI entries below, and the page rows in
// declareClassValues use the UI keys of those entries. Renaming a view has to change all of them
// together.
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.LegendTotemBaseView", LegendTotemBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingView", XingMingView);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingBaseView", XingMingBaseView);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingFJ", XingMingFJ);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingExchange", XingMingExchange);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.LegendTotemView", LegendTotemView);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.LegendTotemActive", LegendTotemActive);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.LegendTotemDetail", LegendTotemDetail);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingGetNew", XingMingGetNew);
CLIENT_REGISTER_VIEW("qvgame.LegendTotem.view.XingMingChangTips", XingMingChangTips);
CLIENT_REGISTER_UI("XingMingGetNew", {.filename = "qvgame.LegendTotem.view.XingMingGetNew", .ctrl = "LegendTotemController",
                                      .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("XingMingChangTips", {.filename = "qvgame.LegendTotem.view.XingMingChangTips",
                                         .ctrl = "LegendTotemController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("LegendTotemBaseView", {.filename = "qvgame.LegendTotem.view.LegendTotemBaseView",
                                           .ctrl = "LegendTotemController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("XingMingBaseView", {.filename = "qvgame.LegendTotem.view.XingMingBaseView",
                                        .ctrl = "LegendTotemController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("XingMingView", {.filename = "qvgame.LegendTotem.view.XingMingView", .ctrl = "LegendTotemController",
                                    .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("XingMingFJ", {.filename = "qvgame.LegendTotem.view.XingMingFJ", .ctrl = "LegendTotemController",
                                  .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("XingMingExchange", {.filename = "qvgame.LegendTotem.view.XingMingExchange",
                                        .ctrl = "LegendTotemController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("LegendTotemView", {.filename = "qvgame.LegendTotem.view.LegendTotemView",
                                       .ctrl = "LegendTotemController", .order = core::UI_ORDER_FRAME + 2});
CLIENT_REGISTER_UI("LegendTotemActive", {.filename = "qvgame.LegendTotem.view.LegendTotemActive",
                                         .ctrl = "LegendTotemController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("LegendTotemDetail", {.filename = "qvgame.LegendTotem.view.LegendTotemDetail",
                                         .ctrl = "LegendTotemController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace LC = LegendTotemConst;
std::string num(int64_t v) { return std::to_string(v); }
std::string nameOf(int64_t t) { return ConfigManager::getItemName(Value(t)); }
// Green when the condition is met, red when it is not. The text goes in as it stands, so callers
// may pass markup of their own, as the count lines of the totem page do.
std::string coloured(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#09c300" : "#e00000") + "'>" + text + "</font>";
}
// The callers in this file test the result for null before calling through it; keep that up in new
// handlers.
LegendTotemController* ctrl() { return LegendTotemController::instance(); }
// The star-fate page's help text, its ways to pieces, and the two places an empty slot points to.
constexpr int64_t kStarFateHelp = 114, kStarFateWays = 115;
constexpr const char* kHuntLink = "@use,3,1700,1";
constexpr const char* kTowerLink = "@use,3,9602,1";
constexpr int64_t kTotemHelp = 154;
constexpr int64_t kTypeBadge = 1030;  // the totem tab's badge; its type rows are 1031 to 1034
constexpr int64_t kExchangeHelp = 185, kDecomposeHelp = 115;
}  // namespace

// ---------------------------------------------------------------- window

void LegendTotemBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  // The order of the rows fixes the page numbers: selectPage(1) is the star fate and selectPage(2)
  // the totems, which active below relies on.
  PageConfig rows(2);
  rows[0].tilte = "星\n命";
  rows[0].uiName = "XingMingBaseView";
  rows[0].red_dot = 1040;
  rows[0].titlePath = "ui/title/LegendTotemBaseView.png";
  rows[1].tilte = "图\n腾";
  rows[1].uiName = "LegendTotemView";
  // The totem tab names a feature id; the star-fate row leaves the field at its default.
  rows[1].sys_id = static_cast<int>(LC::kTotemFeature);
  rows[1].red_dot = 1030;
  rows[1].titlePath = "ui/title/LegendTotemView.png";
  v.setTyped("PAGECONFIG", rows);
}

// Pages by number as the links name them: 1 the star-fate window, 2 the
// totems, 3 and 4 the star-fate window's decompose and exchange pages.
void LegendTotemBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  // A missing or non-numeric argument opens page 1, and a number out of range goes to the nearest
  // end: 0 becomes 1, 9 becomes 4.
  const int64_t page = !args.empty() && args[0].isNumber() ? std::clamp<int64_t>(args[0].asInt(), 1, 4) : 1;
  if (page == 2) {
    selectPage(2);
    return;
  }
  // The star-fate tab has to be chosen first, because the inner window is then looked up among the
  // opened ones. Its own pages count from 1, so link page 3 picks inner page 2 and link page 4
  // inner page 3. If the inner window is not open, the inner choice is dropped.
  selectPage(1);
  if (page >= 3)
    if (auto* inner = dynamic_cast<XingMingBaseView*>(core::UI::instance().getOpenedUI("XingMingBaseView")))
      inner->selectPage(static_cast<int>(page) - 1);
}

// The window's title is written only under a tab without a title picture of its own (the two would be drawn
// over each other); both tabs have one, so the character window keeps "角    色" for itself.
void LegendTotemBaseView::onChangePage(int index, BaseView* page) {
  BaseMidView::onChangePage(index, page);
  const PageConfig& rows = pageConfig();
  // Page numbers count from 1 while the rows are a vector from 0, so the range test has to come
  // before the subscript; an index outside the rows counts as having no picture.
  const bool picture = index >= 1 && index <= static_cast<int>(rows.size()) && !rows[static_cast<size_t>(index - 1)].titlePath.empty();
  if (qv::Widget* label = widget("lblTitle")) label->setText(picture ? "" : "角    色");
}

void XingMingBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/XingMingBaseView.ui");
  v.set("TITLE_NAME", "");
  PageConfig rows(3);
  // The three arrays run in parallel, one entry per row. Their order also gives the inner page
  // numbers that LegendTotemBaseView::active computes, so a new page belongs at the end or that
  // arithmetic has to change with it.
  const char* titles[] = {"星命装备", "星命分解", "星命兑换"};
  const char* pages[] = {"XingMingView", "XingMingFJ", "XingMingExchange"};
  const int reds[] = {1041, 1042, 1043};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = titles[i];
    rows[i].uiName = pages[i];
    rows[i].group = 100;
    rows[i].red_dot = reds[i];
  }
  // Of the three pages the exchange is the one tied to a feature id here.
  rows[2].sys_id = static_cast<int>(LC::kExchangeFeature);
  v.setTyped("PAGECONFIG", rows);
}

void XingMingBaseView::active(const ViewArgs& args) {
  bossBasePage::active(args);
  // Index 0 means that no page is chosen yet. Testing for it keeps a page that the base call may
  // already have selected from being overridden.
  if (curSelcetIndex() == 0) selectPage(1);
}

// ---------------------------------------------------------------- exchange page

void XingMingExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  // The handler captures the row on screen, not an offer; selectOffer works out the offer from the
  // page shown at the moment of the click. The casts in these handlers rely on the view passed in
  // being the one that bound them.
  for (int i = 1; i <= kRows; ++i)
    bindEvent(widget("offer_" + num(i)), "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<XingMingExchange&>(v).selectOffer(i); });
  bindEvent(widget("offer_prev"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingExchange&>(v).turnPage(-1); });
  bindEvent(widget("offer_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingExchange&>(v).turnPage(1); });
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingExchange&>(v).onExchange(); });
  bindEvent(widget("getFrom"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<XingMingExchange&>(v);
    // The selection counts from 1 and stays at 1 for an empty list, so both bounds have to be
    // tested before the vector is read. The sources shown are those of the offer's first material.
    const int i = self.selected_;
    if (i >= 1 && i <= static_cast<int>(self.offers_.size()))
      TipController::instance().showTipsGetItem(self.offers_[static_cast<size_t>(i - 1)].get("req_id").get(1).asInt());
  });
  bindEvent(widget("target_item"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<XingMingExchange&>(v);
    const int i = self.selected_;
    if (i < 1 || i > static_cast<int>(self.offers_.size())) return;
    TipController::ItemTip tip;
    tip.item_type = self.offers_[static_cast<size_t>(i - 1)].get("itemtype").asInt();
    tip.noOneBtn = true;
    TipController::instance().showItemCommTips(tip);
  });
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kExchangeHelp)); });
  // The hint that more offers follow blinks while the page lives.
  if (qv::Widget* mark = widget("is_bottom")) {
    // Running actions are stopped first, so that activating the page again does not stack a second
    // endless fade on the same mark. One cycle is 0.75 seconds in and 0.75 seconds out.
    mark->stopAllActions();
    mark->runAction(qv::RepeatForever::create(qv::Sequence::create({qv::FadeIn::create(0.75f), qv::FadeOut::create(0.75f)})));
  }
}

void XingMingExchange::onShow() {
  BaseView::onShow();
  // Showing the page counts as having seen the offers: the controller's exchange badge stays out
  // from here on.
  if (LegendTotemController* c = ctrl()) c->setDHClicked();
  // Every show lists the offers afresh and starts on the first affordable one (the first when none is).
  offers_ = LegendTotemController::xingMingOffers();
  selected_ = 1;
  // Looks at the first material of an offer alone and stops at the first match. If offers 1 and 2
  // are short of material and 3 and 5 are payable, offer 3 is selected; with no match the 1 set
  // above stands.
  for (size_t i = 0; i < offers_.size(); ++i)
    if (BagController::countInBag(offers_[i].get("req_id").get(1).asInt()) >= offers_[i].get("req_num").get(1).asInt()) {
      selected_ = static_cast<int>(i + 1);
      break;
    }
  // The page that holds the selected offer.
  page_ = (selected_ - 1) / kRows + 1;
  updateInfo();
}

// Rounds up, so one offer more than a full page adds a page. An empty list still has one page,
// which keeps the range of the clamps below valid, since their lower bound is 1.
int XingMingExchange::pages() const { return std::max(1, (static_cast<int>(offers_.size()) + kRows - 1) / kRows); }

void XingMingExchange::turnPage(int delta) {
  // Turning past either end stays on that end. The selected offer is left alone, so the panel may
  // describe an offer that is on another page.
  page_ = std::clamp(page_ + delta, 1, pages());
  updateInfo();
}

void XingMingExchange::selectOffer(int row) {
  // Turns the row into a position in the whole list: row 2 of page 2 is kRows + 2. A row past the
  // last offer is ignored, as is a tap on the offer already selected.
  const int index = (page_ - 1) * kRows + row;
  if (row < 1 || row > kRows || index > static_cast<int>(offers_.size()) || index == selected_) return;
  selected_ = index;
  updateInfo();
}

// Redraws the rows of the current page and then the panel of the selected offer. Bag counts are
// read anew on each call, while the offer list is the one onShow stored; a change in the offers
// themselves shows after the next onShow.
void XingMingExchange::updateInfo() {
  page_ = std::clamp(page_, 1, pages());
  drawOfferPager(*this, page_, pages());
  // The hint shows while the list stands at its top, and leaves once it is paged on.
  if (qv::Widget* w = widget("is_bottom")) w->setVisible(page_ == 1);
  for (int r = 1; r <= kRows; ++r) {
    qv::Widget* row = widget("offer_" + num(r));
    if (!row) continue;
    const int i = (page_ - 1) * kRows + r;
    const bool has = i <= static_cast<int>(offers_.size());
    row->setVisible(has);
    if (!has) continue;
    const Value& o = offers_[static_cast<size_t>(i - 1)];
    // Keeps the last seven digits for the icon and the name: 14090101 is drawn as 4090101.
    const int64_t t = o.get("itemtype").asInt() % 10000000;
    const bool affordable = BagController::countInBag(o.get("req_id").get(1).asInt()) >= o.get("req_num").get(1).asInt();
    if (qv::Widget* w = row->getChild("icon")) w->setPicture(core::UIUtil::getItemIcon(t));
    if (qv::Widget* w = row->getChild("equip_name")) w->setText(nameOf(t));
    if (qv::Widget* w = row->getChild("select")) w->setVisible(i == selected_);
    // An offer that may not remind never lights its row.
    if (qv::Widget* w = row->getChild("red_dot")) w->setVisible(affordable && (o.get("remind").isNil() || o.get("remind").asInt() == 1));
  }
  // With no offers the selection is still 1 and fails this test, so the panel below is not drawn
  // and the vector is not read.
  if (selected_ < 1 || selected_ > static_cast<int>(offers_.size())) return;
  const Value& o = offers_[static_cast<size_t>(selected_ - 1)];
  const int64_t t = o.get("itemtype").asInt(), m = o.get("req_id").get(1).asInt();
  const int64_t need = o.get("req_num").get(1).asInt(), have = BagController::countInBag(m);
  if (qv::Widget* w = widget("lab_cost")) w->setText("消耗" + nameOf(m) + ":" + coloured(num(have) + "/" + num(need), have >= need));
  if (qv::Widget* w = widgetAt("target_item/icon")) w->setPicture(core::UIUtil::getItemIcon(t));
  if (qv::Widget* w = widget("target_name")) w->setText(nameOf(t));
  // One flag switches between two sets of widgets. A star-fate piece shows attributes, owned count
  // and power; another item shows its description. Each set is hidden when the other is shown,
  // because the same panel serves both in turn.
  const bool piece = BagController::judge_is_xingming_equip(t);
  for (const char* name : {"attrNames", "attrValues", "haveNum", "fight"})
    if (qv::Widget* w = widget(name)) w->setVisible(piece);
  if (qv::Widget* w = widget("itemDes")) w->setVisible(!piece);
  if (!piece) {
    // The description is plain text placed inside markup, so it is escaped; otherwise an angle
    // bracket in it would be read as a tag.
    if (qv::Widget* w = widget("itemDes"))
      w->setText("物品信息<br/>" + core::UIUtil::escapeMarkup(ConfigManager::getItemData(Value(t)).get("desc").toText()));
    return;
  }
  // The piece is described at soul level 1. An attribute id of 0 means there is none: the two
  // attribute texts stay empty and the power is 0.
  const int64_t attr = ConfigManager::getXingMingConfig(Value(t), Value(int64_t{1})).get("attribute_id").asInt();
  const auto [names, values] = attr ? ConfigManager::getTheNameAndTheValue(attr, "#a57e59", "#e2cfbd")
                                    : std::pair<std::string, std::string>{};
  if (qv::Widget* w = widget("attrNames")) w->setText("<font align=center>" + names + "</font>");
  if (qv::Widget* w = widget("attrValues")) w->setText("<font align=center>" + values + "</font>");
  // Counts records, one for each grid that holds this very item type, over both the star-fate bag
  // and the worn pieces. Two in the bag and one worn show as 3.
  int64_t owned = 0;
  if (BagController* bag = BagController::instance())
    for (int64_t p : {GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_XINGMING, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_XINGMING_EQUIP})
      if (const auto* grid = bag->getItemDatasByPackageType(p))
        for (const auto& [g, r] : *grid)
          if (r.get("item_type").asInt() == t) ++owned;
  if (qv::Widget* w = widget("haveNum")) w->setText("拥有:" + num(owned));
  if (qv::Widget* w = widget("fight")) w->setText("战力 " + num(attr ? config::fightCapacity(attr) : 0));
}

void XingMingExchange::onExchange() {
  // The checks run in a fixed order: a selection, some of the material, then room in the bag. The
  // first that fails tells the player why and nothing is sent.
  if (selected_ < 1 || selected_ > static_cast<int>(offers_.size())) return TipController::instance().showTip("请选中道具");
  const Value o = offers_[static_cast<size_t>(selected_ - 1)];
  const int64_t m = o.get("req_id").get(1).asInt();
  // Without any of the material the page points to its sources; how much is
  // enough is the server's to judge.
  if (BagController::countInBag(m) <= 0) {
    TipController::instance().showTipsGetItem(m);
    return TipController::instance().showTip("材料不足");
  }
  // The star-fate bag needs room whatever kind of item the offer gives.
  if (BagController* bag = BagController::instance(); bag && bag->isPackageFull(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_XINGMING))
    return TipController::instance().showTip("星命背包已满");
  if (LegendTotemController* c = ctrl()) c->sendExchange(o);
}

// ---------------------------------------------------------------- equipment page

void XingMingView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The stage arrows step by the skin's own step, round the three stages.
  for (const char* arrow : {"left_change", "right_change"})
    bindEvent(widget(arrow), "Clicked", [](BaseView& v, const qv::EventArgs& e) {
      // The step comes from the arrow widget's own "id" parameter, so the direction is set in the
      // skin. stageAfter takes positive and negative steps alike.
      if (e.sender) static_cast<XingMingView&>(v).stepStage(e.sender->getIntParam("id"));
    });
  // Cells are positions 1 to 6 within a stage, not slot numbers; tapCell adds the stage's offset
  // when the tap comes.
  for (int64_t c = 1; c <= LC::kSlotsPerStage; ++c)
    bindEvent(widget("cell_" + num(c)), "Clicked", [c](BaseView& v, const qv::EventArgs&) { static_cast<XingMingView&>(v).tapCell(c); });
  // With a piece in the chosen slot the two buttons replace and raise it; an
  // empty slot points to the treasure hunt and the tower, where pieces are won.
  bindEvent(widget("btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    // The slot and its piece are looked up at the click, since both can change while the page is
    // open. The early return keeps an empty slot from sending an upgrade request.
    const int64_t slot = static_cast<XingMingView&>(v).selectedSlot();
    if (!LegendTotemController::wornPieces().count(slot)) return TransportUtil::instance().split_event_by_str(kTowerLink);
    if (LegendTotemController* c = ctrl()) c->upgradeSoul(slot);
  });
  bindEvent(widget("btn_change"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    const int64_t slot = static_cast<XingMingView&>(v).selectedSlot();
    if (!LegendTotemController::wornPieces().count(slot)) return TransportUtil::instance().split_event_by_str(kHuntLink);
    LegendTotemController::showXingMingChangeTips(slot);
  });
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kStarFateHelp)); });
  if (qv::Widget* w = widget("getFrom")) w->setText("<font underline=1 touch=true color='#09c300'>获取途径</font>");
  bindEvent(widget("getFrom"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    // The jump tip is anchored to the link that was touched.
    j.parent = v.widget("getFrom");
    j.id = kStarFateWays;
    TipController::instance().showTipJumpView(j);
  });
  bindEvent(widget("btn_suit"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    LegendTotemController::showXingMingSuit(static_cast<XingMingView&>(v).stage());
  });
  // Stage and slot are set before the draw because updateInfo reads both; slot 1 is the first cell
  // of stage 1, so the selected frame falls on a visible cell.
  stage_ = 1;
  slot_ = 1;
  updateInfo();
}

// Steps round the stages in either direction. The second addition of n is needed because the
// remainder of a negative number is negative in C++: stage 1 with step -1 gives -1, then 2, and so
// stage 3. Stage 3 with step 1 gives 0, and so stage 1.
int64_t XingMingView::stageAfter(int64_t stage, int64_t step) {
  const int64_t n = LC::kStages;
  return ((stage - 1 + step) % n + n) % n + 1;
}

// A step of the arrows keeps the chosen cell in the stage it leads to.
void XingMingView::stepStage(int64_t step) {
  // Slot 9 is cell 3 of stage 2; a step forward gives stage 3 and slot 2 * 6 + 3 = 15. The cell
  // must be taken before stage and slot are overwritten.
  const int64_t cell = (slot_ - 1) % LC::kSlotsPerStage + 1;
  stage_ = stageAfter(stage_, step);
  slot_ = (stage_ - 1) * LC::kSlotsPerStage + cell;
  updateInfo();
}

// A direct choice starts on the stage's first cell, unlike the arrows: stage 3 selects slot 13. A
// stage outside 1 to 3 changes nothing.
void XingMingView::selectStage(int64_t stage) {
  if (stage < 1 || stage > LC::kStages) return;
  stage_ = stage;
  slot_ = (stage - 1) * LC::kSlotsPerStage + 1;
  updateInfo();
}

void XingMingView::tapCell(int64_t cell) {
  // Slots run on through the stages, six to a stage: cell 4 of stage 2 is slot 10.
  const int64_t slot = (stage_ - 1) * LC::kSlotsPerStage + cell;
  slot_ = slot;
  const auto worn = LegendTotemController::wornPieces();
  // A worn piece's cell only chooses it: the replacement is the button beside the raise. An empty slot
  // takes the bag's piece of the highest item type; whether the slot is open is the server's to judge.
  if (!worn.count(slot))
    if (LegendTotemController* c = ctrl(); c && !c->wearBest(slot)) TipController::instance().showTip("暂无可装备星命,请前往获取");
  // Draws the new selection. A piece just asked for appears once the records of the worn pieces
  // have changed, as the call above merely sends the request.
  updateInfo();
}

// Draws the page in two parts: the six cells of the stage, then the panel for the chosen slot.
// Worn pieces, the best bag quality per slot and the tower floors are fetched once at the top, so
// both parts work from the same data.
void XingMingView::updateInfo() {
  const auto worn = LegendTotemController::wornPieces();
  const auto best = TotemRules::bestBySlot(LegendTotemController::bagPieces());
  const int64_t floors = LegendTotemController::towerFloors();
  // Each arrow is badged by the stage it leads to.
  if (qv::Widget* w = widgetAt("left_change/red")) w->setVisible(LegendTotemController::checkXMPageRedDot(stageAfter(stage_, -1)));
  if (qv::Widget* w = widgetAt("right_change/red")) w->setVisible(LegendTotemController::checkXMPageRedDot(stageAfter(stage_, 1)));
  if (qv::Widget* w = widget("mid_icon")) w->setPicture("a_x_type_" + num(stage_) + ".png");
  if (qv::Widget* w = widget("cur_type")) w->setPicture("a_x_name_" + num(stage_) + ".png");
  for (int64_t c = 1; c <= LC::kSlotsPerStage; ++c) {
    const int64_t slot = (stage_ - 1) * LC::kSlotsPerStage + c;
    const std::string base = "cell_" + num(c);
    const Value row = ConfigManager::getConfig("FightSoulData", Value(slot));
    // A slot is open from the very floor its row names: an open level of 30 is met by 30 floors,
    // not by 29. A slot without a row counts as locked.
    const auto [open, floor] = TotemRules::slotOpen(row, floors);
    const auto w = worn.find(slot);
    // A worn piece shows its icon in its quality's frame; an open slot the plus and the mark that it takes a
    // piece; a locked slot the lock. Every cell without a piece has its frame greyed.
    if (qv::Widget* x = widgetAt(base + "/icon")) {
      // The worn piece is tested before the lock, so a slot that holds a piece shows the piece
      // whatever the tower's state.
      x->setPicture(w != worn.end() ? core::UIUtil::getItemIcon(w->second.type) : open ? "add_a1.png" : "a_x_suo.png");
      core::UIUtil::addItemEffect(x, w != worn.end() ? w->second.type : int64_t{0});
    }
    if (qv::Widget* x = widgetAt(base + "/img_kxq")) x->setVisible(open && w == worn.end());
    if (qv::Widget* x = widget(base)) x->setGrey(w == worn.end(), false);
    if (qv::Widget* x = widgetAt(base + "/name")) {
      // A worn piece is named with its level in its quality's colour; a locked slot tells, in red, the tower
      // floor that opens it; an open empty slot says nothing.
      x->setText(w != worn.end() ? nameOf(w->second.type) + "Lv." + num(w->second.soulLevel) : open ? "" : "通天塔" + num(floor) + "层开启");
      x->setTextColour(w != worn.end() ? core::Color::COLOR_ITEM[std::clamp<int64_t>(w->second.quality, 1, 7)]
                                       : open ? core::Color::WHITE : core::Color::RED);
    }
    if (qv::Widget* x = widgetAt(base + "/select")) x->setVisible(slot == slot_);
    const auto b = best.find(slot);
    // An empty slot counts as quality 0, so a bag piece of quality 1 already lights an open one.
    // Over a worn piece the bag's must be strictly better: with 4 worn, 5 lights the badge and
    // another 4 does not.
    const bool better = open && b != best.end() && b->second > (w == worn.end() ? 0 : w->second.quality);
    // Two reasons share one badge: a better piece in the bag, or enough to raise the one worn. The
    // second is asked for worn pieces alone.
    if (qv::Widget* x = widgetAt(base + "/redPot")) x->setVisible(better || (w != worn.end() && LegendTotemController::checkOnePosUp(slot)));
  }
  // This lookup serves the rest of the method. It shares its letter with the loop's own variable,
  // but here it stands for the chosen slot, not for the cell being drawn.
  const auto w = worn.find(slot_);
  // An empty slot tells where its pieces are won.
  std::string name = "可以通过以下方式获得", cost;
  std::pair<std::string, std::string> current, coming;  // the attributes' names and values, now and at the next level
  bool raise = false, better = false;
  if (w != worn.end()) {
    name = nameOf(w->second.type) + " Lv." + num(w->second.soulLevel);
    const Value rows = ConfigManager::getConfig("FightSoulUplevelData", Value(w->second.type));
    // At the last level there is no row for the level after it, so next is not a table. That one
    // test decides both what the coming side shows and how the cost reads.
    const Value next = rows.isTable() ? rows.get(w->second.soulLevel + 1) : Value();
    // The current level's attributes, and the next level's (the last level's again at the top).
    const Value shownNext = next.isTable() ? next : rows.get(w->second.soulLevel);
    current = ConfigManager::getTheNameAndTheValue(rows.get(w->second.soulLevel).get("attribute_id").asInt());
    coming = ConfigManager::getTheNameAndTheValue(shownNext.get("attribute_id").asInt());
    const int64_t essence = LegendTotemController::essence();
    // Below the top the line reads owned/needed, green when the essence suffices and red when it
    // does not: 30 owned against 50 reads 30/50 in red. At the top the essence owned stands alone
    // in green.
    cost = "星命精华:" + (next.isTable() ? coloured(num(essence) + "/" + next.get("req_num").toText(), essence >= next.get("req_num").asInt())
                                        : coloured(num(essence), true));
    raise = LegendTotemController::checkOnePosUp(slot_);
    const auto b = best.find(slot_);
    // There is no test for an open slot here, unlike in the cells, since this branch is reached
    // with a piece already in the slot.
    better = b != best.end() && b->second > w->second.quality;
  }
  if (qv::Widget* x = widget("btn_change")) {
    x->setVisible(w != worn.end());
    x->setText("替 换");
    core::UIUtil::instance().setRedDocVisible(x, better, -2, -2);
  }
  if (qv::Widget* x = widget("btn_up")) {
    // The label has to follow the same worn-or-empty test as the button's handler, which raises a
    // worn piece and otherwise leads to the tower.
    x->setText(w != worn.end() ? "升 级" : "通天塔");
    core::UIUtil::instance().setRedDocVisible(x, raise, -2, -2);
  }
  // The power of every worn piece, whatever the stage shown.
  if (qv::Widget* x = widget("fightBG"))
    core::UIUtil::instance().updateFight(x, {}, 0, 0, true, static_cast<double>(LegendTotemController::getXMAllFight().first));
  // A worn piece: its icon, and its name and level in its quality's colour.
  if (qv::Widget* x = widget("sel_icon")) {
    x->setVisible(w != worn.end());
    // Without a piece the widget is hidden and its picture emptied as well, so the former slot's
    // icon does not linger on it.
    x->setPicture(w != worn.end() ? core::UIUtil::getItemIcon(w->second.type) : "");
  }
  if (qv::Widget* x = widget("sel_name")) {
    x->setText(name);
    // The clamp keeps an unexpected quality inside the colours 1 to 7; a quality of 0 would be
    // drawn in colour 1.
    x->setTextColour(w != worn.end() ? core::Color::COLOR_ITEM[std::clamp<int64_t>(w->second.quality, 1, 7)] : core::Color::WHITE);
  }
  // All four labels are written even when their text is empty. Moving from a filled slot to an
  // empty one would otherwise leave the old attributes standing.
  for (const auto& [label, text] : {std::pair<const char*, const std::string*>{"attrNameC", &current.first}, {"attrValueC", &current.second},
                                    {"attrNameN", &coming.first}, {"attrValueN", &coming.second}})
    if (qv::Widget* x = widget(label)) x->setText("<font align='center'>" + *text + "</font>");
  for (const char* label : {"curTitle", "nextTitle"})
    if (qv::Widget* x = widget(label)) x->setVisible(w != worn.end());
  if (qv::Widget* x = widget("sel_cost")) x->setText(cost);
  if (qv::Widget* x = widget("tower_lab")) x->setText("通天塔通关: " + num(floors) + "层");
}

// ---------------------------------------------------------------- decompose page

namespace {
// Quality 1 is the first entry of the table, hence the shift by one. A quality outside the table
// gives an empty name instead of a read past its end.
std::string qualityName(int64_t q) {
  return q >= 1 && q <= static_cast<int64_t>(BagConst::QUALITY_TO_STR.size()) ? BagConst::QUALITY_TO_STR[static_cast<size_t>(q - 1)] : "";
}
}  // namespace

void XingMingFJ::active(const ViewArgs& args) {
  BaseView::active(args);
  // A cell is a position on the page shown; the grid turns it into a piece when it is tapped.
  for (int c = 1; c <= kCells; ++c)
    bindEvent(widget("cand_" + num(c)), "Clicked", [c](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).tapCell(c); });
  bindEvent(widget("btn_prev"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).turnPage(-1); });
  bindEvent(widget("btn_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).turnPage(1); });
  bindEvent(widget("btn_fj"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).onDecompose(); });
  bindEvent(widget("tip_btn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).toggleQualityList(); });
  bindEvent(widget("btn_jump"), "Clicked", [](BaseView&, const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,1501,5"); });
  bindEvent(widget("btn_help_2"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kDecomposeHelp)); });
  // A touch anywhere off the open quality list closes it.
  if (qv::Widget* w = widget("touchImg")) w->setTouchEnabled(true);
  bindEvent(widget("touchImg"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).showQualityList(false); });
  for (int64_t k = 1; k <= kQualities; ++k) {
    // The list runs from the best quality down: row 1 is quality 7, row 2 quality 6. The handler
    // captures the quality, so it does not depend on the row afterwards.
    const int64_t q = 8 - k;
    if (qv::Widget* w = widgetAt("tipList/q_" + num(k))) {
      w->setText(qualityName(q));
      w->setTextColour(core::Color::COLOR_ITEM[q]);
    }
    bindEvent(widgetAt("tipList/q_" + num(k)), "Clicked", [q](BaseView& v, const qv::EventArgs&) { static_cast<XingMingFJ&>(v).chooseQuality(q); });
  }
  // The limit starts at the highest quality, so the first draw leaves out no candidate. Limit and
  // grid are both set before updateInfo, which reads them.
  quality_ = kQualities;
  showQualityList(false);
  grid_.reset();
  updateInfo();
}

// Collects the edible pieces within the quality limit, hands them to the grid and writes what the
// picks would yield. shown_ is rebuilt in the same loop because yield() looks the picked ids up
// there for type and soul level; the yield text must therefore come after the loop.
void XingMingFJ::updateInfo() {
  std::vector<std::pair<int64_t, int64_t>> candidates;
  shown_.clear();
  for (const TotemRules::Piece& p : LegendTotemController::getCanEatXingMingItems()) {
    // The limit is inclusive: with quality 4 chosen, pieces of quality 1 to 4 stay.
    if (p.quality > quality_) continue;
    candidates.emplace_back(p.id, p.type);
    shown_[p.id] = p;
  }
  grid_.draw(*this, candidates);
  if (qv::Widget* w = widget("tip_btn")) {
    w->setText(qualityName(quality_) + "及以下");
    w->setTextColour(core::Color::COLOR_ITEM[quality_]);
  }
  if (qv::Widget* w = widget("yield")) w->setText(yieldText());
}

void XingMingFJ::toggleQualityList() {
  // The list widget's own visibility is the open or closed state; there is no flag beside it that
  // could fall out of step.
  if (qv::Widget* w = widget("tipList")) showQualityList(!w->isVisible());
}

void XingMingFJ::showQualityList(bool open) {
  if (qv::Widget* w = widget("tipList")) w->setVisible(open);
  // The touch catcher comes and goes with the list. Left visible alone, it would go on taking
  // touches for a list that is already closed.
  if (qv::Widget* w = widget("touchImg")) w->setVisible(open);
}

void XingMingFJ::chooseQuality(int64_t quality) {
  // Changing the limit changes the candidates, so the grid is reset before the redraw instead of
  // carrying on from the former list.
  quality_ = std::clamp<int64_t>(quality, 1, kQualities);
  showQualityList(false);
  grid_.reset();
  updateInfo();
}

// Sums the yield of the picked pieces by item type. An id that is no longer among the shown
// candidates is skipped and adds nothing. Each piece is worked out against its own recycling row
// and soul level, so two pieces that give 10 and 23 of the same item make 33.
std::map<int64_t, int64_t> XingMingFJ::yield() const {
  std::map<int64_t, int64_t> sum;
  for (int64_t id : grid_.picks().pickedIds()) {
    const auto it = shown_.find(id);
    if (it == shown_.end()) continue;
    const Value type(it->second.type);
    TotemRules::addDecomposeYield(sum, ConfigManager::getConfig("EquipmentRecyclingData", type),
                                  ConfigManager::getConfig("FightSoulUplevelData", type), it->second.soulLevel);
  }
  return sum;
}

std::string XingMingFJ::yieldText() const {
  std::string text = "分解可得:";
  // The map is ordered by item type, so the lines keep the same order from one redraw to the next.
  // Item names are escaped because they stand between markup.
  for (const auto& [t, n] : yield()) text += "<br/>" + core::UIUtil::escapeMarkup(nameOf(t)) + " x" + num(n);
  return text;
}

void XingMingFJ::tapCell(int cell) {
  // A tap that the grid does not accept leaves the page as it is, without a redraw.
  if (grid_.tap(cell)) updateInfo();
}

void XingMingFJ::turnPage(int delta) {
  grid_.turn(delta);
  updateInfo();
}

void XingMingFJ::onDecompose() {
  // The ids are copied here and captured by value. What is sent on confirming is thus the set
  // named in the question, even if the picks change while it is open.
  const std::vector<int64_t> ids = grid_.picks().pickedIds();
  if (ids.empty()) return TipController::instance().showTip("您未选中要分解的星命");
  TipController::instance().showConfirm(
      "提示", "<font align='center'>确定分解选中的" + num(static_cast<int64_t>(ids.size())) + "个星命?<br/>" + yieldText() + "</font>",
      "分解", "取消", [ids] {
        // The controller is fetched again at the answer, since the question may stand for a while.
        if (LegendTotemController* c = ctrl()) c->sendDecompose(ids);
      },
      nullptr);
}

// ---------------------------------------------------------------- totem page

int64_t LegendTotemView::collectRate(int64_t activated, int64_t cards) {
  // Whole percent, rounded down: 7 of 9 cards give 77, and 100 appears only once no card is
  // missing. A type without cards gives 0 instead of a division by zero.
  if (cards <= 0) return 0;
  return activated * 100 / cards;
}

void LegendTotemView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Each type row carries its own badge of the badge table (1031 to 1034).
  for (int64_t t = 1; t <= 4; ++t) {
    bindEvent(widget("type_" + num(t)), "Clicked", [t](BaseView& v, const qv::EventArgs&) { static_cast<LegendTotemView&>(v).selectType(t); });
    if (qv::Widget* w = widget("type_" + num(t))) {
      // The skin's own mark is switched off before the badge is bound to the row, so it does not
      // show by default. Type 3 takes badge 1033.
      if (qv::Widget* r = w->getChild("redPot")) r->setVisible(false);
      core::NodeBindRedDot(kTypeBadge + t, w);
    }
  }
  for (int64_t c = 1; c <= kCards; ++c)
    bindEvent(widget("card_" + num(c)), "Clicked", [c](BaseView& v, const qv::EventArgs&) { static_cast<LegendTotemView&>(v).selectCard(c); });
  bindEvent(widget("btn_help"), "Clicked",
            [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(kTotemHelp)); });
  // Every opening starts on the first type and its first card.
  type_ = 1;
  card_ = 1;
  updateInfo();
}

void LegendTotemView::selectType(int64_t type) {
  // The upper bound is the number of types in the catalogue, which may be lower than the four rows
  // the page has.
  if (type < 1 || type > LegendTotemController::typeCount()) return;
  type_ = type;
  // The card index belongs to the type shown, so a new type starts again at its first card.
  card_ = 1;
  updateInfo();
}

void LegendTotemView::selectCard(int64_t index) {
  // An index without a catalogue row is refused before the selection moves, so a tap cannot select
  // a card that does not exist.
  if (!LegendTotemController::card(type_, index).isTable()) return;
  card_ = index;
  // The redraw also refreshes a detail that is already open, still for its former card; the call
  // below then turns it to the new one. In the reverse order the detail would be drawn for the new
  // card twice.
  updateInfo();
  // The card's detail opens in its own pop-up, where it is activated or raised.
  LegendTotemController::showTotemDetailView(type_, index);
}

// Draws the type rows, the cards of the chosen type, the collection line, the suit stages and the
// power, then refreshes an open detail. Without a controller the page still draws: levels and the
// activated count are taken as 0 and the power is left out.
void LegendTotemView::updateInfo() {
  LegendTotemController* c = ctrl();
  const int64_t types = LegendTotemController::typeCount();
  for (int64_t t = 1; t <= 4; ++t) {
    qv::Widget* w = widget("type_" + num(t));
    if (!w) continue;
    const Value first = LegendTotemController::card(t, 1);
    w->setVisible(t <= types);
    // The row's caption is the quality text of the type's first card.
    w->setText(first.get("quality").toText());
    w->setPicture(t == type_ ? "a_select_2.png" : "a_select_1.png");
    w->setTextColour(t == type_ ? core::Color::COLOR_HPBTN1_S : core::Color::COLOR_HPBTN1_N);
    if (qv::Widget* s = w->getChild("select")) s->setVisible(t == type_);
  }
  int64_t cards = 0;
  for (int64_t k = 1; k <= kCards; ++k) {
    const Value row = LegendTotemController::card(type_, k);
    qv::Widget* w = widget("card_" + num(k));
    if (!w) continue;
    w->setVisible(row.isTable());
    if (!row.isTable()) continue;
    // Counted after the tests for a row and a widget, so the total in the collection line is the
    // number of cards the page shows.
    ++cards;
    const int64_t level = c ? c->cardLevel(row.get("id").asInt()) : 0;
    // The card's backdrop and frame by its colour, its portrait greyed until it is activated.
    const std::string colour = num(row.get("color").asInt());
    // Colour, type and index are part of the picture names: card 3 of type 2 takes
    // ui/bossHead/2_3_head.png. New catalogue rows need pictures named that way.
    w->setPicture("a_tt_bg_" + colour + ".png");
    if (qv::Widget* x = w->getChild("img_quality")) x->setPicture("att_q_" + colour + ".png");
    if (qv::Widget* x = w->getChild("icon")) {
      x->setPicture("ui/bossHead/" + num(type_) + "_" + num(k) + "_head.png");
      x->setGrey(level <= 0, true);
    }
    if (qv::Widget* x = w->getChild("name")) x->setText(row.get("name").toText());
    if (qv::Widget* x = w->getChild("select")) x->setVisible(k == card_);
    drawCardMarks(*w, row, k, level);
  }
  if (qv::Widget* w = widget("legendRoad")) w->setPicture("a_suit_des_" + num(type_) + ".png");
  // This number feeds the collection line, the rate and the suit stages. A type with no cards is
  // kept from counting as complete by the test on the total.
  const int64_t act = c ? c->getTheActNumByType(type_) : 0;
  // The collection line: the cards activated of the type, and the rate.
  if (qv::Widget* w = widget("lab_pro"))
    w->setText("(已集齐:" + coloured("<font align=left>" + num(act) + "/" + num(cards) + "</font>", cards > 0 && act >= cards) + ")");
  if (qv::Widget* w = widget("lab_scl")) w->setText("收藏率:" + num(collectRate(act, cards)) + "%");
  drawSuits(act);
  // The power of the type's activated cards.
  if (qv::Widget* w = widget("fightBG"); w && c) core::UIUtil::instance().updateFight(w, c->caculateAllAttr(type_).second, 0, 0, true);
  // An open detail follows the records and the bag.
  if (auto* detail = dynamic_cast<LegendTotemDetail*>(core::UI::instance().getOpenedUI("LegendTotemDetail")))
    detail->updateViewInfo(detail->type(), detail->index());
}

// A card's stars for its level, five a tier; its power at its level (level 1
// before it is activated); the mark of a card the bag cannot activate yet, the
// pulse of one it can, and the badge of an activated card the bag can raise.
void LegendTotemView::drawCardMarks(qv::Widget& w, const Value& row, int64_t index, int64_t level) {
  LegendTotemController* c = ctrl();
  const Value levels = ConfigManager::getConfig("CollectionData", row.get("id"));
  core::ItemMarks::ColourStars stars;
  stars.parent = w.getChild("xxBG");
  stars.level = static_cast<int>(level);
  stars.max_num = 5;
  stars.startX = -5;
  stars.dis = 13;
  stars.posY = 7;
  stars.scale = 0.4f;
  core::UIUtil::updataXingXingWithColor(stars);
  // Level 0 has no row of its own, so it borrows level 1: the player sees the power the card would
  // have once activated. An attribute id of 0 shows power 0.
  const int64_t aid = levels.isTable() ? levels.get(std::max<int64_t>(level, 1)).get("attribute_id").asInt() : 0;
  if (qv::Widget* x = w.getChild("fightValue")) x->setText(num(aid ? config::fightCapacity(aid) : 0));
  // The same condition as for the first donation in TotemRules::advance: at least one of the
  // card's own totem, with universal totems left out.
  const bool activatable = level <= 0 && BagController::countInBag(row.get("itemtype").asInt()) >= 1;
  if (qv::Widget* x = w.getChild("img_wjh")) x->setVisible(level <= 0 && !activatable);
  if (qv::Widget* x = w.getChild("can_act")) {
    // The widget is reused when another type is chosen, so the pulse has to be stopped explicitly;
    // otherwise it would run on from the card drawn there before.
    x->setVisible(activatable);
    if (activatable)
      core::UIUtil::runFlashEffect(x, 1.1f, 1.1f, true);
    else
      core::UIUtil::stopFlashEffect(x);
  }
  // The pulse stands for an unactivated card's badge.
  if (qv::Widget* x = w.getChild("redPot")) x->setVisible(c && level > 0 && !c->dealTheData(type_, index).empty());
}

// The type's suit stages for the player's job, in table order: each reached
// stage in its own colours, the stages above the one reached in grey.
void LegendTotemView::drawSuits(int64_t activated) {
  // The suit is taken from the type's first card, which therefore speaks for the whole type.
  const Value rows = ConfigManager::getConfig("SuitTypeData", LegendTotemController::card(type_, 1).get("suit"));
  std::vector<Value> stages;
  const int64_t job = MainPlayData::instance().job;
  // Rows of other professions are dropped, and the remaining ones keep their table order. From
  // here on a stage is a position in this list, not a row number.
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i)
    if (const Value r = rows.get(static_cast<int64_t>(i)); r.get("profession").asInt() == job) stages.push_back(r);
  // Ends on the last stage whose need is met, counted from 1, with 0 for none. Needs of 2, 4 and 6
  // with 5 cards activated give 2, so the third stage is grey. The rows must rise in need for this
  // to be the highest stage reached.
  int64_t current = 0;
  for (size_t i = 0; i < stages.size(); ++i)
    if (stages[i].get("equip_num").asInt() <= activated) current = static_cast<int64_t>(i) + 1;
  for (int64_t s = 1; s <= kSuitStages; ++s) {
    qv::Widget* w = widget("suit_view_" + num(s));
    if (!w) continue;
    // Widgets beyond the number of stages are hidden, and stages beyond the number of widgets are
    // not drawn.
    const bool has = s <= static_cast<int64_t>(stages.size());
    w->setVisible(has);
    if (!has) continue;
    const Value& st = stages[static_cast<size_t>(s - 1)];
    const int64_t need = st.get("equip_num").asInt();
    const bool above = s > current;
    const auto [names, values] = above ? ConfigManager::getTheNameAndTheValue(st.get("attribute_id").asInt(), "#5c5c5c", "#5c5c5c")
                                       : ConfigManager::getTheNameAndTheValue(st.get("attribute_id").asInt());
    if (qv::Widget* x = w->getChild("suitNeedNum"))
      x->setText(core::utility::fillPlaceholders(LC::SUIT_STR_CUR, {num(need)}));
    if (qv::Widget* x = w->getChild("suitHaveNum"))
      x->setText(coloured("<font align=left>" + num(activated) + "/" + num(need) + "</font>", activated >= need));
    if (qv::Widget* x = w->getChild("attrName")) x->setText("<font align=center>" + names + "</font>");
    if (qv::Widget* x = w->getChild("attrValue")) x->setText("<font align=center>" + values + "</font>");
  }
}

// ---------------------------------------------------------------- new-piece and replace pop-ups

namespace {
// Answers 0 when the piece has no level table; the callers read 0 as having no attributes.
int64_t pieceAttr(int64_t type, int64_t soulLevel) {
  const Value rows = ConfigManager::getConfig("FightSoulUplevelData", Value(type));
  return rows.isTable() ? rows.get(soulLevel).get("attribute_id").asInt() : 0;
}
// The guard spares the configuration a lookup for id 0 and leaves the text empty.
std::string attrText(int64_t aid) { return aid ? ConfigManager::getTheAttrFormatStr({aid}) : std::string(); }
// A piece's quality colour (its item colour, grey when unknown).
std::string qualityColour(int64_t type) {
  // An item type without a known quality is treated as quality 1, and the clamp keeps the colour
  // index within 1 to 7.
  const int64_t q = BagController::getXingMingQualityByItemType(type).value_or(1);
  return core::Color::COLOR_ITEM_STR[std::clamp<int64_t>(q, 1, 7)];
}
std::string inColour(const std::string& text, const std::string& colour) {
  return "<font color='" + colour + "'>" + text + "</font>";
}
void openPieceTip(const Value& record) {
  // Without a record there is nothing to show: this happens when the current cell is tapped and
  // the slot holds no piece.
  if (!record.isTable()) return;
  TipController::ItemTip tip;
  tip.item_type = record.get("item_type").asInt();
  tip.itemData = record;
  tip.noOneBtn = true;
  TipController::instance().showItemCommTips(tip);
}
// One row of the replace pop-up: the piece's tile, "name Lv.level" in its
// quality's colour and its attributes at that level.
void drawPieceRow(qv::Widget& row, const Value& record) {
  // The soul level belongs to the record, not to the item type, so two pieces of one type can show
  // different attributes.
  const int64_t t = record.get("item_type").asInt(), level = LegendTotemController::soulLevelOf(record);
  if (qv::Widget* x = row.getChild("icon")) x->setPicture(core::UIUtil::getItemIcon(t));
  if (qv::Widget* x = row.getChild("name")) x->setText(inColour(nameOf(t) + " Lv." + num(level), qualityColour(t)));
  if (qv::Widget* x = row.getChild("attr")) x->setText(attrText(pieceAttr(t, level)));
}
}  // namespace

void XingMingGetNew::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  bindEvent(widget("btn_put_on"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    auto& self = static_cast<XingMingGetNew&>(v);
    // Both ids must have been set by show; a click before the pop-up has been given a piece does
    // nothing.
    if (self.itemId_ == 0 || self.slot_ == 0) return;
    if (LegendTotemController* c = ctrl()) c->wear(self.itemId_, self.slot_);
    // The pop-up closes as soon as the request has gone out, without waiting for the answer.
    v.close();
  });
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  if (!args.empty()) show(args[0]);
}

// The piece's cell and name in its quality's colour, its quality, the power and the attributes of its level.
void XingMingGetNew::show(const Value& record) {
  // An invalid record is refused before anything changes, so the pop-up keeps both its drawing and
  // the ids that belong to it.
  if (!record.isTable()) return;
  const int64_t t = record.get("item_type").asInt();
  // Item and slot are replaced together with the drawing. When a newer piece arrives while the
  // pop-up is open, the button then wears the piece now on screen.
  itemId_ = record.get("item_id").asInt();
  slot_ = BagController::getXingMingPosByItemType(t);
  const int64_t quality = BagController::getXingMingQualityByItemType(t).value_or(1);
  const std::string colour = qualityColour(t);
  const int64_t aid = pieceAttr(t, LegendTotemController::soulLevelOf(record));
  if (qv::Widget* w = widgetAt("itemBG/icon")) w->setPicture(core::UIUtil::getItemIcon(t));
  if (qv::Widget* w = widgetAt("itemBG/name")) w->setText(inColour(nameOf(t), colour));
  // The names count from 0 and the qualities from 1. The clamp comes first because at() throws
  // outside the table: quality 9 is read as 7, which is entry 6.
  if (qv::Widget* w = widget("qualityValue"))
    w->setText(inColour(BagConst::QUALITY_TO_STR.at(static_cast<size_t>(std::clamp<int64_t>(quality, 1, 7) - 1)), colour));
  if (qv::Widget* w = widget("fightBG")) core::UIUtil::instance().updateFight(w, {aid}, 0, 0, true);
  if (qv::Widget* w = widget("attrValue")) w->setText(attrText(aid));
}

void XingMingChangTips::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  // Rows are bound once, and each click works out its candidate from the page shown at that
  // moment; the handlers stay valid when the page turns.
  for (int r = 1; r <= kRows; ++r) {
    bindEvent(widgetAt("row_" + num(r) + "/btn_put"), "Clicked", [r](BaseView& v, const qv::EventArgs&) { static_cast<XingMingChangTips&>(v).putOn(r); });
    bindEvent(widgetAt("row_" + num(r) + "/icon"), "Clicked", [r](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<XingMingChangTips&>(v);
      const size_t i = static_cast<size_t>((self.page_ - 1) * kRows + r - 1);
      // Rows past the last candidate are hidden, but the index is checked all the same before the
      // vector is read.
      if (i < self.candidates_.size()) openPieceTip(self.candidates_[i]);
    });
  }
  bindEvent(widgetAt("cur/icon"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    // The worn piece is looked up at the click, so the tip describes what the slot holds then, not
    // what it held when the pop-up was drawn.
    openPieceTip(LegendTotemController::wornRecord(static_cast<XingMingChangTips&>(v).slot_));
  });
  bindEvent(widget("offer_prev"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingChangTips&>(v).turnPage(-1); });
  bindEvent(widget("offer_next"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<XingMingChangTips&>(v).turnPage(1); });
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  if (!args.empty()) show(args[0]);
}

// Turns the pop-up to a slot: the worn piece on top, the bag's pieces for that slot below. The
// candidates are a snapshot; pieces that arrive later appear after the next call.
void XingMingChangTips::show(const Value& slot) {
  slot_ = slot.asInt();
  const Value worn = LegendTotemController::wornRecord(slot_);
  if (qv::Widget* cur = widget("cur")) {
    cur->setVisible(worn.isTable());
    if (worn.isTable()) drawPieceRow(*cur, worn);
  }
  candidates_ = LegendTotemController::getTheItemByType(slot_);
  // A new list may have fewer pages than the old one, so the page returns to 1 before the draw.
  page_ = 1;
  drawPage();
}

// Rounded up, with at least one page, so that the clamp in turnPage has a valid range even when
// the bag holds no piece for the slot.
int XingMingChangTips::pages() const { return std::max(1, (static_cast<int>(candidates_.size()) + kRows - 1) / kRows); }

void XingMingChangTips::turnPage(int by) {
  const int to = std::clamp(page_ + by, 1, pages());
  // At either end the clamp gives back the current page, and the redraw is spared.
  if (to == page_) return;
  page_ = to;
  drawPage();
}

void XingMingChangTips::drawPage() {
  for (int r = 1; r <= kRows; ++r) {
    qv::Widget* row = widget("row_" + num(r));
    if (!row) continue;
    const size_t i = static_cast<size_t>((page_ - 1) * kRows + r - 1);
    // On the last page the rows without a candidate are hidden, which also clears away what the
    // former page drew in them.
    row->setVisible(i < candidates_.size());
    if (i < candidates_.size()) drawPieceRow(*row, candidates_[i]);
  }
  // A single page needs no arrows and no page number, so the three widgets are hidden together.
  const bool paged = pages() > 1;
  for (const char* name : {"offer_prev", "offer_page", "offer_next"})
    if (qv::Widget* w = widget(name)) w->setVisible(paged);
  drawOfferPager(*this, page_, pages());
}

void XingMingChangTips::putOn(int row) {
  const size_t i = static_cast<size_t>((page_ - 1) * kRows + row - 1);
  // A row of 0 on page 1 would turn into a huge unsigned index; the row test catches it, as the
  // size test catches a row past the end. A slot of 0 means that show has not set one yet.
  if (row < 1 || row > kRows || slot_ == 0 || i >= candidates_.size()) return;
  // The item id comes from the snapshot on screen, so the request names the very piece the player
  // saw in that row.
  if (LegendTotemController* c = ctrl()) c->wear(candidates_[i].get("item_id").asInt(), slot_);
  close();
}

// ---------------------------------------------------------------- activation pop-up

void LegendTotemActive::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  bindEvent(widget("btnClose"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // Type and index are both needed; with fewer than two arguments the pop-up opens without drawing
  // a card.
  if (args.size() > 1) updateViewInfo(args[0].asInt(), args[1].asInt());
}

void LegendTotemActive::updateViewInfo(int64_t type, int64_t index) {
  const Value row = LegendTotemController::card(type, index);
  // A card the catalogue lacks leaves the drawing as it was.
  if (!row.isTable()) return;
  const std::string colour = num(row.get("color").asInt());
  if (qv::Widget* w = widget("itemBG2")) w->setPicture("a_tt_bg_" + colour + ".png");
  if (qv::Widget* w = widgetAt("itemBG2/lab_name")) w->setText(row.get("name").toText());
  if (qv::Widget* w = widgetAt("itemBG2/imgIcon")) w->setPicture("ui/bossHead/" + num(type) + "_" + num(index) + "_head.png");
  if (qv::Widget* w = widgetAt("itemBG2/itemQuality")) w->setPicture("att_q_" + colour + ".png");
  // The power is that of level 1, the level at which a card starts once it is activated.
  const int64_t aid = ConfigManager::getCollectionDetailById(row.get("id"), 1).get("attribute_id").asInt();
  if (qv::Widget* w = widgetAt("itemBG2/fightValue")) w->setText("战力 " + num(aid ? config::fightCapacity(aid) : 0));
}

// ---------------------------------------------------------------- card detail pop-up

void LegendTotemDetail::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widgetAt("baseLayer/btn_up"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<LegendTotemDetail&>(v).onUp(); });
  if (qv::Widget* w = widget("get_des")) w->setText("<font underline=1 touch=true color='#09c300'>获取途径</font>");
  bindEvent(widget("get_des"), "ElementClicked", [](BaseView& v, const qv::EventArgs&) {
    auto& page = static_cast<LegendTotemDetail&>(v);
    // The source comes from the item record that updateViewInfo stored for the card shown, so the
    // link follows the card. A value of 0 means the item names no source, and the touch does
    // nothing.
    const int64_t way = page.reqItem_.get("bottom_id").asInt();
    if (way == 0) return;
    TipController::TipJump j;
    j.parent = v.widget("get_des");
    j.offx = 230;
    j.id = way;
    // Following a source leaves the detail behind.
    std::weak_ptr<BaseView> self = v.shared_from_this();
    // The jump tip can outlive this page. The weak pointer neither keeps the page alive nor
    // reaches a destroyed one; if it is gone, the callback does nothing.
    j.callFunc = [self] {
      if (auto p = self.lock()) p->close();
    };
    TipController::instance().showTipJumpView(j);
  });
  // A missing argument falls back to 1, so opening without arguments shows the first card of the
  // first type.
  updateViewInfo(args.size() > 0 ? args[0].asInt() : 1, args.size() > 1 ? args[1].asInt() : 1);
}

void LegendTotemDetail::updateViewInfo(int64_t type, int64_t index) {
  const Value row = LegendTotemController::card(type, index);
  // The check comes before type_ and index_ are changed, so onUp, which reads them, keeps acting
  // on the card that is drawn.
  if (!row.isTable()) return;
  type_ = type;
  index_ = index;
  LegendTotemController* c = ctrl();
  const int64_t id = row.get("id").asInt();
  const int64_t level = c ? c->cardLevel(id) : 0;
  const Value levels = ConfigManager::getConfig("CollectionData", Value(id));
  const int64_t top = levels.isTable() ? static_cast<int64_t>(levels.size()) : 0;
  // Without level rows top is 0, and the extra test keeps such a card from being shown as
  // finished.
  const bool activated = level >= 1, atTop = top > 0 && level >= top;
  // The next level, held at the top: with 10 levels, level 3 gives 4 and level 10 gives 10 again.
  // At level 0 it is 1, so the row below then describes the activation.
  const int64_t next = std::min(top, level + 1);
  const Value nextRow = levels.isTable() ? levels.get(std::max<int64_t>(next, 1)) : Value();
  const int64_t own = BagController::countInBag(row.get("itemtype").asInt());
  // Activating takes one of the card's own totem. This flag chooses between the two marks on the
  // portrait below, and an activated card shows neither.
  const bool activatable = !activated && own >= 1;
  // The card itself: its backdrop and frame by colour, its portrait greyed until activated, its marks.
  const std::string colour = num(row.get("color").asInt());
  if (qv::Widget* w = widgetAt("itemBG/itemName")) w->setText(row.get("name").toText());
  if (qv::Widget* w = widget("itemBG")) w->setPicture("a_tt_bg_" + colour + ".png");
  if (qv::Widget* w = widgetAt("itemBG/img_quality")) w->setPicture("att_q_" + colour + ".png");
  if (qv::Widget* w = widgetAt("itemBG/imgIcon")) {
    w->setPicture("ui/bossHead/" + num(type) + "_" + num(index) + "_head.png");
    w->setGrey(!activated, true);
  }
  if (qv::Widget* w = widgetAt("itemBG/not_active")) w->setVisible(!activated && !activatable);
  if (qv::Widget* w = widgetAt("itemBG/can_active")) {
    // The detail is redrawn in place for other cards and after changes in the bag, so the pulse
    // has to be stopped when it no longer applies.
    w->setVisible(activatable);
    if (activatable)
      core::UIUtil::runFlashEffect(w, 1.1f, 1.1f, true);
    else
      core::UIUtil::stopFlashEffect(w);
  }
  if (qv::Widget* w = widgetAt("baseLayer/btn_up/btn_lab")) w->setText(atTop ? "已满级" : activated ? "升星" : "激活");
  core::ItemMarks::ColourStars stars;
  stars.parent = widget("xxBG");
  stars.level = static_cast<int>(level);
  stars.max_num = 5;
  stars.startX = -35;
  core::UIUtil::updataXingXingWithColor(stars);
  const int64_t shownAttr = levels.isTable() ? levels.get(std::max<int64_t>(level, 1)).get("attribute_id").asInt() : 0;
  if (qv::Widget* w = widgetAt("itemBG/fightValue")) w->setText("战力 " + num(shownAttr ? config::fightCapacity(shownAttr) : 0));
  // What the next level needs, in its quality's colour.
  const int64_t need = nextRow.get("req_itemtype").asInt();
  // Kept as a member because the handler of the source link reads it later, after this method has
  // returned.
  reqItem_ = ConfigManager::getItemData(Value(need));
  // An item without a colour counts as 1, and the clamp keeps the index inside the colour table.
  const int64_t q = std::clamp<int64_t>(reqItem_.get("name_color").asInt(1), 1, 7);
  const std::string needName = "<font color='" + std::string(core::Color::COLOR_ITEM_STR[q]) + "'>" + nameOf(need) + "</font>";
  const int64_t needNum = nextRow.get("req_num").asInt();
  std::string cur, later;
  // Options for the coming level's attributes, used by both branches below so that they look
  // alike.
  ConfigManager::AttributeDestOptions green;
  green.color1 = "#00ff00";
  if (activated) {
    cur = ConfigManager::getAttributeDest(levels.get(level).get("attribute_id").asInt());
    later = ConfigManager::getAttributeDest(nextRow.get("attribute_id").asInt(), green);
  } else {
    // Before activation both sides are built from the level 1 row: the current side with noValue
    // set to 0, the coming side in green.
    ConfigManager::AttributeDestOptions zero;
    zero.noValue = Value(int64_t{0});
    cur = ConfigManager::getAttributeDest(nextRow.get("attribute_id").asInt(), zero);
    later = ConfigManager::getAttributeDest(nextRow.get("attribute_id").asInt(), green);
  }
  if (qv::Widget* w = widgetAt("baseLayer/curAttr")) w->setText("<font align=left>" + cur + "</font>");
  if (qv::Widget* w = widgetAt("baseLayer/nextAttr")) w->setText("<font align=left>" + later + "</font>");
  if (qv::Widget* w = widgetAt("baseLayer/proBG")) w->setVisible(activated);
  qv::Widget* req = widgetAt("baseLayer/lab_req");
  if (req) {
    // At the top there is nothing left to ask for, so the line is hidden. For an activation it
    // ends in *1; for a raise the amount stands beside the bar instead.
    req->setVisible(!atTop);
    req->setText("<font align=center>需要:" + needName + (activated ? "" : "*1") + "</font>");
  }
  auto* bar = dynamic_cast<qv::ProgressBar*>(widgetAt("baseLayer/proBG/item_exp_pro"));
  qv::Widget* pro = widgetAt("baseLayer/proText");
  if (atTop) {
    if (bar) {
      // At the top bar and text are both cleared, because the row shown as next is the current one
      // again and its cost no longer applies.
      bar->setMaxValue(0);
      bar->setValue(0);
    }
    if (pro) pro->setText("");
  } else if (activated) {
    if (bar) {
      bar->setMaxValue(static_cast<double>(needNum));
      // The value is capped at the bar's maximum while the text keeps the real count: with 7
      // totems against a need of 5 the bar is set to 5 of 5 and the text reads 7/5.
      bar->setValue(static_cast<double>(std::min(own, needNum)));
    }
    if (pro) pro->setText(num(own) + "/" + num(needNum));
  } else if (pro) {
    // Before activation the bar's frame is hidden above, but this text is a separate widget and
    // has to be emptied by itself.
    pro->setText("");
  }
  setWidgetEnabled(widgetAt("baseLayer/btn_up"), !atTop);
}

void LegendTotemDetail::onUp() {
  LegendTotemController* c = ctrl();
  // The card is checked again because onUp works from the stored type and index, not from
  // arguments.
  if (!c || !LegendTotemController::card(type_, index_).isTable()) return;
  // Whether the card can advance is asked again at the click, with the bag as it is then. An empty
  // list means it cannot, and nothing is sent.
  const std::vector<int64_t> ids = c->dealTheData(type_, index_);
  if (ids.empty()) return TipController::instance().showTip("道具不足");
  c->send_collection_commit(ids);
  // Closes after sending, without waiting for the server; a card that the donation activates is
  // greeted by its own pop-up through the controller.
  close();
}

}  // namespace game
