/*
 * Shows the day's recharge tiers and, for the selected one, its rewards and a button to claim them
 * or go and recharge. setTheViewData loads the tiers, picks the starting one and draws the list;
 * later tier clicks and arrow presses go through stageChange, which repaints the old and new tier,
 * the arrows and the reward panel. drawSelected weighs the tier against the deposit record and
 * leaves the outcome on btn_jump as claim, which onJump reads. The controller knows the window
 * from active until deactive.
 */
#include "qvgame/OpenServerAct/view/MeiRiChongZhi.h"

#include "platform/qv/ScrollView.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.MeiRiChongZhi", MeiRiChongZhi);
CLIENT_REGISTER_UI("MeiRiChongZhi", {.filename = "qvgame.OpenServerAct.view.MeiRiChongZhi",
                                     .ctrl = "OpenServerActController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
OpenServerActController* family() { return OpenServerActController::instance(); }
// Tier n carries badge 888 + n.
constexpr int64_t kTierDot = 888;
// An absent record becomes an empty table, so the panel can read its fields before deposit data
// exists.
Value deposit() {
  Value v = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT);
  return v.isTable() ? v : Value::table();
}
}  // namespace

void MeiRiChongZhi::ctor(const ViewOptions&) {
  onClick<MeiRiChongZhi>(*this, widget("btn_close"), [](MeiRiChongZhi& v) { v.close(); });
  onClick<MeiRiChongZhi>(*this, widget("btn_left"), [](MeiRiChongZhi& v) { v.onLeft(); });
  onClick<MeiRiChongZhi>(*this, widget("btn_right"), [](MeiRiChongZhi& v) { v.onRight(); });
  onClick<MeiRiChongZhi>(*this, widget("btn_jump"), [](MeiRiChongZhi& v) { v.onJump(); });
  // These are the laid-out tiers; tierItem binds the click of each tier it clones.
  for (int n = 1; n <= kMaxTiers; ++n) {
    onClick<MeiRiChongZhi>(*this, widget("tier_" + std::to_string(n)), [n](MeiRiChongZhi& v) { v.stageChange(n); });
    if (n <= kMaxTiers) core::NodeBindRedDot(kTierDot + n, widget("tier_" + std::to_string(n)));
  }
  for (int i = 1; i <= 6; ++i)
    onClick<MeiRiChongZhi>(*this, widget("item_" + std::to_string(i)), [i](MeiRiChongZhi& v) {
      // The tile's item_type is read at the click, so this one binding follows whichever tier
      // drawSelected drew last. An empty slot holds 0 and opens no tip.
      qv::Widget* tile = v.widget("item_" + std::to_string(i));
      if (!tile || tile->getIntParam("item_type") <= 0) return;
      TipController::ItemTip tip;
      tip.item_type = tile->getIntParam("item_type");
      TipController::instance().showItemCommTips(tip);
    });
}

void MeiRiChongZhi::dtor() {
  effects_.fill(nullptr);  // they go with the slots
  // Releases the badge numbers bound in ctor, 889 to 897. Cloned tiers have none to release.
  for (int n = 1; n <= kMaxTiers; ++n) core::unBandRedDot(kTierDot + n, widget("tier_" + std::to_string(n)));
}

void MeiRiChongZhi::active(const ViewArgs& args) {
  BaseView::active(args);
  if (OpenServerActController* f = family()) {
    f->setView("MeiRiChongZhi", std::static_pointer_cast<BaseView>(shared_from_this()));
    f->setCurRechargeData();
  }
  // The page number and the scroll offset go back to the start together, because page_ decides
  // which arrow is enabled and has to match what the list shows.
  page_ = 0;
  if (auto* list = dynamic_cast<qv::ScrollView*>(widget("stage_list"))) list->jumpToOffset(0);
  setTheViewData();
}

void MeiRiChongZhi::deactive() {
  if (OpenServerActController* f = family()) f->clearView("MeiRiChongZhi");
  BaseView::deactive();
}

void MeiRiChongZhi::setTheViewData() {
  tiers_ = ConfigManager::getDailyRechargeData();
  if (!tiers_.isTable()) tiers_ = Value::array();
  const std::optional<int> next = family() ? family()->getNextCanGet() : std::nullopt;
  // Without a suggested tier the first is selected. The upper bound is kept at 1 or more because
  // std::clamp needs its bounds in order, even on a day with no tiers.
  selected_ = std::clamp(next.value_or(1), 1, std::max(1, tierCount()));
  // The loop covers at least the nine laid-out items, so with 5 tiers it also reaches items 6 to 9
  // and hides them.
  for (int n = 1; n <= itemCount(); ++n) drawTierItem(n);
  showPage();
  stageChange(selected_);
}

// Returns the existing widget if there is one, so a tier is cloned just once under its own name.
// The result is null for a missing laid-out tier, a number above kMaxItems, or a layout without
// the list or the first tier.
qv::Widget* MeiRiChongZhi::tierItem(int n) {
  const std::string name = "tier_" + std::to_string(n);
  if (qv::Widget* w = widget(name)) return w;
  auto* list = dynamic_cast<qv::ScrollView*>(widget("stage_list"));
  qv::Widget* first = widget("tier_1");
  if (n <= kMaxTiers || n > kMaxItems || !list || !first) return nullptr;
  qv::Widget* item = first->clone(name);
  // Tier 10, the first one cloned, stands at 90 + 120 * 9 = 1170.
  item->setPosition(kTierX + kTierStep * static_cast<float>(n - 1), first->getPositionY());
  list->addItemChild(item);
  onClick<MeiRiChongZhi>(*this, item, [n](MeiRiChongZhi& v) { v.stageChange(n); });
  return item;
}

void MeiRiChongZhi::drawTierItem(int n) {
  qv::Widget* item = tierItem(n);
  if (!item) return;
  const bool present = n <= tierCount();
  item->setVisible(present);
  if (!present) return;
  // The picture and number font follow selected_, so selected_ must be updated before a tier is
  // redrawn.
  const bool on = n == selected_;
  item->setPicture(on ? "btn_select2_s.png" : "btn_select2_n.png");
  if (qv::Widget* label = item->getChild("label_num")) {
    qv::setNumberText(label, on ? qv::numberfont::kRecharge : qv::numberfont::kRechargePlain,
                      std::to_string(tiers_.get(int64_t{n}).get("condition_value1").asInt()) + "y");
  }
}

void MeiRiChongZhi::showPage() {
  // Looks widgets up directly rather than through tierItem, so no items are made here. Going up to
  // kMaxItems also hides clones left from a longer list.
  for (int n = 1; n <= kMaxItems; ++n)
    if (qv::Widget* item = widget("tier_" + std::to_string(n))) item->setVisible(n <= tierCount());
  if (auto* list = dynamic_cast<qv::ScrollView*>(widget("stage_list"))) {
    // The list holds as many tiers as today has: page 0 is its start, page 1 its end.
    const float last = tierCount() > 0 ? kTierX + kTierStep * static_cast<float>(std::min(tierCount(), kMaxItems) - 1) : 0;
    const engine::Size view = list->getContentSize();
    // Nine tiers put the last centre at 90 + 120 * 8 = 1050 and the width at 1140, the same margin
    // at both ends. A short list still fills the view.
    list->setInnerContainerSize({std::max(view.width, last + kTierX), list->getInnerContainerSize().height});
  }
  if (qv::Widget* l = widget("btn_left")) l->setEnabled(page_ == 1);
  if (qv::Widget* r = widget("btn_right")) r->setEnabled(page_ == 0);
}

void MeiRiChongZhi::scrollToPage() {
  // Runs after stageChange in both arrow handlers, so showPage has already set the inner width
  // that the end offset depends on.
  if (auto* list = dynamic_cast<qv::ScrollView*>(widget("stage_list")))
    list->scrollToOffset(page_ == 0 ? 0 : list->getMaxOffset(), kPageSeconds);
}

void MeiRiChongZhi::stageChange(int n, int move) {
  const int before = selected_;
  // A nonzero move overrides n, which is why the arrows pass 0. The ends hold: moving by -1 from
  // tier 1 stays on 1.
  selected_ = std::clamp(move != 0 ? selected_ + move : n, 1, std::max(1, tierCount()));
  // selected_ has already moved on, so this paints the former tier plain, or hides it if today has
  // fewer tiers.
  drawTierItem(before);
  drawTierItem(selected_);
  showPage();
  drawSelected();
}

// The arrow both shows the first page and moves the selection one tier back; the two are
// independent, so the selected tier may lie outside the visible part.
void MeiRiChongZhi::onLeft() {
  page_ = 0;
  stageChange(0, -1);
  scrollToPage();
}

void MeiRiChongZhi::onRight() {
  page_ = 1;
  stageChange(0, 1);
  scrollToPage();
}

void MeiRiChongZhi::drawSelected() {
  const Value tier = tiers_.get(int64_t{selected_});
  const Value dep = deposit();
  const Value items = tier.get("prize_item"), nums = tier.get("prize_num"), effects = tier.get("icon_effect");
  for (int i = 1; i <= 6; ++i) {
    qv::Widget* tile = widget("item_" + std::to_string(i));
    if (!tile) continue;
    const int64_t type = items.isTable() ? items.get(int64_t{i}).asInt() : 0;
    tile->setVisible(type > 0);
    tile->setTouchEnabled(type > 0);
    tile->setIntParam("item_type", type);
    const int64_t effect = effects.isTable() ? effects.get(int64_t{i}).asInt() : 0;
    tile->setIntParam("icon_effect", effect);
    // Slots count from 1, so entry 0 stays unused. The old effect is removed before the exit for
    // empty slots; otherwise it would stay attached when the next tier has fewer rewards.
    engine::Node*& shown = effects_[static_cast<size_t>(i)];
    if (shown) shown->removeFromParent();
    shown = nullptr;
    if (type <= 0) continue;
    if (effect > 0) shown = core::EffectShows::addEffect2(tile, effect).first;
    if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
    if (qv::Widget* count = tile->getChild("count"))
      count->setText(std::to_string(nums.isTable() ? nums.get(int64_t{i}).asInt() : 0));
  }
  // A tier asking 100 with 30 in the record's entry 4 leaves 70 missing. A surplus makes this
  // negative, which counts as reached and is displayed as 0.
  const int64_t missing = tier.get("condition_value1").asInt() - dep.get(int64_t{4}).asInt();
  if (qv::Widget* w = widget("yb_num")) w->setText(std::to_string(std::max<int64_t>(0, missing)));
  if (qv::Widget* w = widget("reward_precent")) w->setText(std::to_string(tier.get("condition_value").asInt()));
  // The claimed mark of tier n sits at entry 100 + n, so tier 3 reads entry 103.
  const bool claimed = dep.get(int64_t{100 + selected_}).asInt() != 0;
  qv::Widget* jump = widget("btn_jump");
  qv::Widget* got = widget("getLab");
  qv::Widget* label = widget("btn_lab");
  // Back to the unclaimed look first, since the tier drawn before may have hidden the button.
  if (got) got->setVisible(false);
  if (jump) jump->setVisible(true);
  if (missing <= 0 && claimed) {
    if (label) label->setPicture("sc_txt4.png");
    if (got) got->setVisible(true);
    if (jump) jump->setVisible(false);
  } else if (label) {
    label->setPicture(missing <= 0 ? "sc_txt5.png" : "sc_txt4.png");
  }
  // This flag carries the decision to onJump, so a press acts on the state last drawn. It is 1 for
  // a reached, unclaimed tier and 0 otherwise.
  if (jump) jump->setIntParam("claim", missing <= 0 && !claimed ? 1 : 0);
}

// Claims a reached tier not yet claimed; otherwise the recharge page.
void MeiRiChongZhi::onJump() {
  qv::Widget* jump = widget("btn_jump");
  // Nothing is marked as claimed here; the panel changes once the deposit record holds the tier's
  // mark and the window is redrawn.
  if (jump && jump->getIntParam("claim") == 1)
    return core::Network::instance().sendMsg("take_daily_charge", {Value(int64_t{selected_})});
  tequanController::openTequanView(tequanConst::PAGECZ);
}

}  // namespace game
