/*
 * Draws the offering page from three sources: the server's record, the activity's config row and
 * the live bag counts. active() clears the state and binds the buttons, _updateViewInfo() stores
 * the record and draws the points, and rebuild() recounts the bag and redraws both item lists. A
 * bag change runs rebuild() alone, so the points stay as the last record gave them. The two
 * request methods send a claim event or show a tip and leave record_ untouched.
 */
#include "qvgame/ActPages/view/ActTypeSZJS.h"

#include <algorithm>
#include <cstdlib>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeSZJS", ActTypeSZJS);
CLIENT_REGISTER_UI("ActTypeSZJS", {.filename = "qvgame.ActPages.view.ActTypeSZJS", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;
namespace PT = GameConsts::PACKAGE_TYPE;

// The result is 1-based to match the entry widgets: counts {0, 0, 3, 1} give 3. The 1 returned for
// an empty or all-zero list is a fallback, so callers still have to check that the entry exists
// and is held.
int ActTypeSZJS::selectionOf(const std::vector<int64_t>& held) {
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i] > 0) return static_cast<int>(i) + 1;
  return 1;
}

void ActTypeSZJS::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = Value();
  // While actType is 0 cutDownTime() does nothing, and while filled_ is false bag changes are
  // ignored.
  actType = 0;
  filled_ = false;
  selected_ = 1;
  viewType = 3;
  initView();
  sacrifice_ = ConfigManager::getConfig("SacrificeData");
  if (qv::Widget* t = widget("todayNum")) t->setVisible(false);
  // The preview bobs for ever: one motion however often the page is shown.
  if (qv::Widget* l = widget("getList")) {
    l->stopAllActions();
    l->runAction(qv::RepeatForever::create(qv::Sequence::create(core::Badges::moveArrow())));
  }
  bindEvent(widget("btnGet"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeSZJS&>(v).req_submit(); });
  bindEvent(widget("awardBox"), "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<ActTypeSZJS&>(v).req_get_award(a); });
}

void ActTypeSZJS::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (!filled_) return;
    const Value p = e.get("package_type");
    // An event without a package type is let through. One naming another package is dropped,
    // because held_ counts the normal package alone.
    if (!p.isNil() && p.asInt() != PT::PACKAGE_TYPE_NORMAL) return;
    const int64_t t = e.get("item_type").asInt(0);
    // An item type of 0, or none, cannot be matched against types_, so it forces a rebuild.
    if (t == 0 || std::find(types_.begin(), types_.end(), t) != types_.end()) rebuild();
  });
}

void ActTypeSZJS::set_activity_time(const std::string&) {
  if (lab_time) lab_time->setText("");
}

void ActTypeSZJS::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || actType == 0 || !mgr) return;
  K::setText(widget("timeDesc"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

int64_t ActTypeSZJS::needed() const { return configData.get("condition_value").get(int64_t{1}).asInt(0); }
// The limit is parsed from display text. Text that does not start with a number gives 0, and
// req_submit() then refuses every submission.
int64_t ActTypeSZJS::limit() const { return std::strtoll(configData.get("condition_show").asString().c_str(), nullptr, 10); }
// A getDay of 0 or a missing one means no claim, whatever the current day is.
bool ActTypeSZJS::claimedToday() const {
  return record_.get("getDay").asInt(0) != 0 && record_.get("getDay").asInt(0) == GameData::instance().getCurrentDay();
}
// Gives 0 when the list is empty, since selected_ is 1 even then.
int64_t ActTypeSZJS::selectedType() const {
  return selected_ >= 1 && selected_ <= static_cast<int>(types_.size()) ? types_[static_cast<size_t>(selected_ - 1)] : 0;
}

void ActTypeSZJS::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // This has to come before needed(), limit() and rebuild(), which read their fields straight from
  // configData.
  configData = K::single(configData);
  record_ = record;
  filled_ = true;
  set_activity_time("");
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("szjsPro"))) {
    // The maximum is kept at 1 or more for a missing threshold, and the value is capped. With 130
    // points of 100 the bar stands at 100 while the label reads 130/100.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(needed(), 1)));
    bar->setValue(static_cast<double>(std::min(points(), needed())));
  }
  K::setText(widget("label_show"), std::to_string(points()) + "/" + std::to_string(needed()));
  if (qv::Widget* box = widget("awardBox")) {
    // Removed on every update, so the flash ends once the gift is claimed and a repeated update
    // does not add a second one.
    core::Badges::removeFlashEffect(box);
    if (points() >= needed() && !claimedToday()) core::Badges::addFlashEffect(box, 1.2f, 1.2f, 0, 0, "select_a2.png");
    if (qv::Widget* icon = box->getChild("icon")) core::AwardFormats::setItemIcon(icon, configData.get("prize_item").get(int64_t{1}).asInt(0));
  }
  rebuild();
}

// types_ and held_ are filled in step, so one index serves both. The selection is worked out again
// from the new counts, which moves it to the next held item when the current one runs out.
void ActTypeSZJS::rebuild() {
  types_.clear();
  held_.clear();
  BagController* bag = BagController::instance();
  const Value items = configData.get("prize_item1");
  for (int64_t i = 1; i <= K::count(items); ++i) {
    types_.push_back(K::listInt(items, i));
    held_.push_back(bag ? bag->getItemCount(types_.back(), PT::PACKAGE_TYPE_NORMAL) : 0);
  }
  selected_ = selectionOf(held_);
  const int stage = static_cast<int>(record_.get("showStage").asInt(1));
  // The preview depends on the selected item and on the stage in the record, stage 1 when the
  // record has none.
  const Value show = sacrifice_.get(selectedType()).get(int64_t{stage}).get("show_item");
  preview_ = static_cast<int>(std::min<int64_t>(K::count(show), kPreview));
  // previewLeft() gives the left edge, 405 - 64 * 3 = 213 for three items, and half the list's
  // width is added to place the widget.
  if (qv::Widget* list = widget("getList")) list->setPositionX(static_cast<float>(previewLeft(preview_)) + list->getWidth() / 2);
  for (int k = 1; k <= kPreview; ++k) {
    qv::Widget* t = widget("show_" + std::to_string(k));
    if (!t) continue;
    t->setVisible(k <= preview_);
    if (k <= preview_) set_item_view(t, K::listInt(show, k), 1, false);
  }
  for (int k = 1; k <= kEntries; ++k) {
    qv::Widget* t = widget("entry_" + std::to_string(k));
    if (!t) continue;
    const bool shown = k <= static_cast<int>(types_.size());
    t->setVisible(shown);
    if (!shown) continue;
    // An item the player has run out of keeps its entry, with a count of 0 and a grey icon.
    const int64_t held = held_[static_cast<size_t>(k - 1)];
    set_item_view(t, types_[static_cast<size_t>(k - 1)], static_cast<double>(held), true);
    if (qv::Widget* sel = t->getChild("select")) sel->setVisible(k == selected_);
    if (qv::Widget* icon = t->getChild("icon")) icon->setGrey(held <= 0);
  }
}

// The bounds test comes first because it guards the index into held_, which is empty before the
// first rebuild. The daily limit is checked against the record's curNum, so it moves only when a
// new record comes.
void ActTypeSZJS::req_submit() {
  if (selected_ < 1 || selected_ > static_cast<int>(held_.size()) || held_[static_cast<size_t>(selected_ - 1)] <= 0)
    return TipController::instance().showTip("暂无祭品可提交");
  if (record_.get("curNum").asInt(0) >= limit()) return TipController::instance().showTip("已达到今日提交次数上限");
  K::send(ActManagerController::claimEventOf(actType), K::moduleId(), selectedType());
}

// Below the threshold a click shows the gift's item tip instead of claiming. The claim uses the
// same event as a submission but carries 1 where a submission carries the item type.
void ActTypeSZJS::req_get_award(const qv::EventArgs&) {
  if (points() >= needed()) {
    if (claimedToday()) return TipController::instance().showTip("每天只能领取一次神秘大礼");
    return K::send(ActManagerController::claimEventOf(actType), K::moduleId(), 1);
  }
  TipController::ItemTip tip;
  tip.item_type = configData.get("prize_item").get(int64_t{1}).asInt(0);
  if (tip.item_type > 0) TipController::instance().showItemCommTips(tip);
}

}  // namespace game
