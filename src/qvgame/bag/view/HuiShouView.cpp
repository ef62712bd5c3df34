/*
 * Sorts recyclable equipment, from the bag or the treasure storage, into level groups and sends
 * whole groups to the server. Groups are worked out afresh from the controller's records for each
 * label, preview and request, so all three follow the same filter. Opening must settle the source
 * tag and the server day before the first refreshPage, since the groups and the buttons'
 * visibility rest on them. Beside this, the page keeps the automatic recycling choice, where a
 * checkbox and a picked option become one stored number, 0 meaning off.
 */
#include "qvgame/bag/view/HuiShouView.h"

#include <algorithm>
#include <cstdlib>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "platform/qv/ColourValue.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.HuiShouView", HuiShouView);
CLIENT_REGISTER_UI("HuiShouView", {.filename = "qvgame.bag.view.HuiShouView", .ctrl = "BagController",
                                   .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace MT = GameConsts::MODULE_TYPE;
namespace KT = BagConst::ITEM_TYPE;

constexpr qv::ColourValue kEmptyColour = qv::ColourValue::fromBytes(125, 109, 91);
constexpr qv::ColourValue kFullColour = qv::ColourValue::fromBytes(0, 255, 0);

// An item without configuration gives 0, a code that no level group takes.
int64_t levelRequire(int64_t itemType) {
  const Value cfg = ConfigManager::getItemData(Value(itemType));
  return cfg.isTable() ? cfg.get("level_require").asInt() : 0;
}
void append(std::vector<int64_t>& to, const std::vector<int64_t>& from) { to.insert(to.end(), from.begin(), from.end()); }
}  // namespace

// The first row goes by the lower-level rule, so its code 60 is not compared with any piece. The
// last row gathers two codes, 31000 and 21000. The least server days 3 and 5 hold back the last
// two rows.
const HuiShouView::LevelButton HuiShouView::kLevelButtons[kButtons] = {
    {60, std::nullopt, "60级以下", 0, true},     {60, std::nullopt, "60级装备", 0, false},
    {90, std::nullopt, "90级装备", 0, false},    {1000, std::nullopt, "1转装备", 0, false},
    {11000, std::nullopt, "2转装备", 3, false},  {31000, 21000, "4转级装备", 5, false},
};
// The stored choice is a row number counted from 1, so changing the order of rows would change
// what a saved choice means here.
const HuiShouView::AutoOption HuiShouView::kAutoOptions[kOptions] = {
    {"自动回收60级以下", 60, 0}, {"自动回收90级以下", 90, 0}, {"自动回收1转以下", 1000, 0},
    {"自动回收2转以下", 11000, 3}, {"自动回收4转以下", 31000, 5},
};

// The thousands of a code are weighed against getmetemLevel, and the remainder matters only when
// there are no thousands. Code 90 asks for level 90; code 11000 asks for a getmetemLevel of at
// least 11, whatever the plain level.
bool HuiShouView::codeMet(int64_t code) {
  const MainPlayData& me = MainPlayData::instance();
  const int64_t z = code / 1000;
  return z == 0 ? me.getLevel() >= code % 1000 : me.getmetemLevel() >= z;
}

void HuiShouView::active(const ViewArgs& args) {
  BaseView::active(args);
  const Value arg = args.empty() ? Value() : args.front();
  // An argument that is no table, or has no numeric viewTag, opens the page on the bag.
  tag_ = arg.isTable() && arg.get("viewTag").isNumber() ? arg.get("viewTag").asInt() : BagConst::OpenRecycleView_Bag;
  // Only the bag case remembers a bag window; otherwise bag_ stays unset here and placeBeside
  // finds no partner from this opening.
  if (arg.isTable() && tag_ == BagConst::OpenRecycleView_Bag)
    if (auto bag = arg.get("viewObj").as<BaseView>()) bag_ = bag;
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_C_DEFINE_HUISHOU);
  day_ = std::llabs(GameData::instance().getServerStartDay());
  for (const char* line : {"line1", "line2"})
    if (qv::Widget* w = widget(line)) w->setPicture("ui/jpg/line_1.png");
  if (qv::Widget* vip = widget("autoRecyclelTxt"))
    vip->setText("（VIP" + std::to_string(BagConst::AutoRecycleVip) + "特权）");
  for (int n = 1; n <= kButtons; ++n)
    bindEvent(widget("btn" + std::to_string(n)), "Clicked",
              [n](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onLevelButton(n); });
  bindEvent(widget("btn_recycle"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onRecycleAll(); });
  bindEvent(widget("btn_set"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onSet(); });
  bindEvent(widget("btn_tip"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onTip(); });
  bindEvent(widget("btn_list"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onToggleList(); });
  bindEvent(widget("btn_auto"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onAuto(); });
  bindEvent(widget("btn_sel"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onSelBox(); });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_C_DEFINE_HUISHOU) refreshPage();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) {
    // A burst of item updates leads to a single redraw, kItemDelay after the first of them. Later
    // ones neither add a timer nor put off the waiting one.
    if (itemTimer_ != core::kNoTimer) return;
    std::weak_ptr<BaseView> self = weak_from_this();
    itemTimer_ = core::TimerManager::instance().safeDelayToTime(core::kNoTimer, [self](double) {
      if (auto v = self.lock()) {
        auto& page = static_cast<HuiShouView&>(*v);
        // Cleared before the redraw, so that the next item update can start a new timer.
        page.itemTimer_ = core::kNoTimer;
        page.refreshLabels();
        page.refreshPage();
      }
    }, kItemDelay);
  });
  addGlobalEventHandler(core::Event::RecycleEquipResult, [this](const Value&) { refreshPreview(); });
  refreshPage();
  for (int n = 1; n <= kOptions; ++n) {
    qv::Widget* item = widget("auot_item" + std::to_string(n));
    if (!item) continue;
    const AutoOption& o = kAutoOptions[n - 1];
    // The conditions are those of the level buttons, but they are checked only at opening;
    // refreshPage does not repeat them.
    item->setVisible(day_ >= o.leastDay && codeMet(o.code));
    if (qv::Widget* lab = item->getChild("lab8")) lab->setText(o.text);
    bindEvent(item, "Clicked", [n](BaseView& v, const qv::EventArgs&) { static_cast<HuiShouView&>(v).onPickOption(n); });
  }
  placeBeside();
}

void HuiShouView::deactive() {
  putBagBack();
  // The timer's weak reference guards only against a destroyed view. Removing the timer also stops
  // a redraw of a page that is closed but still alive.
  core::TimerManager::instance().removeTimer(itemTimer_);
  itemTimer_ = core::kNoTimer;
}

// ---------------------------------------------------------------- groups

int64_t HuiShouView::packageType() const {
  return tag_ == BagConst::OpenRecycleView_XunBao ? PT::PACKAGE_TYPE_TREASURE : PT::PACKAGE_TYPE_NORMAL;
}

const HuiShouView::Records& HuiShouView::source() const {
  // The method returns a reference, so the empty result has to outlive the call.
  static const Records none;
  BagController* bag = BagController::instance();
  if (!bag) return none;
  if (tag_ == BagConst::OpenRecycleView_XunBao) {
    const Records* treasure = bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_TREASURE);
    return treasure ? *treasure : none;
  }
  return bag->getBagData();
}

namespace {
// Recyclable equipment whose level code the player meets: (item id, level code).
std::vector<std::pair<int64_t, int64_t>> candidates(const HuiShouView::Records& records) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [g, r] : records) {
    const int64_t t = r.get("item_type").asInt();
    if (BagController::getItemType(t).first != KT::ITEM_TYPE_EQUIP || !BagController::equipIsCanRecycle(t)) continue;
    const int64_t lr = levelRequire(t);
    // The player's own level filters the pieces here, so every group built on this list leaves out
    // equipment the player cannot yet use.
    if (HuiShouView::codeMet(lr)) out.emplace_back(r.get("item_id").asInt(), lr);
  }
  return out;
}
}  // namespace

std::vector<int64_t> HuiShouView::sameLevel(const Records& records, int64_t code) {
  std::vector<int64_t> ids;
  // Below 1000 the code must match exactly; from 1000 on only the thousands count. Code 60 takes
  // only 60, while code 1000 takes 1000 to 1999.
  for (const auto& [id, lr] : candidates(records))
    if (code < 1000 ? lr == code : lr >= 1000 && lr / 1000 == code / 1000) ids.push_back(id);
  return ids;
}

std::vector<int64_t> HuiShouView::lowerLevel(const Records& records) {
  std::vector<int64_t> ids;
  // Below this level the lower group stays empty, which spares a low player's current equipment
  // from it.
  if (MainPlayData::instance().getLevel() < BagConst::Recycle_MinLevel) return ids;
  // The remainder is tested, not the whole code: 45 and 1045 both belong here, 60 and 1000 do not.
  for (const auto& [id, lr] : candidates(records))
    if (lr % 1000 >= 1 && lr % 1000 <= 59) ids.push_back(id);
  return ids;
}

std::vector<int64_t> HuiShouView::groupIn(const Records& records, int n) {
  if (n < 1 || n > kButtons) return {};
  const LevelButton& b = kLevelButtons[n - 1];
  std::vector<int64_t> ids = b.lowerRule ? lowerLevel(records) : sameLevel(records, b.code);
  // The two codes differ in their thousands, so no piece can be added twice.
  if (b.extra) append(ids, sameLevel(records, *b.extra));
  return ids;
}

// A rebirth piece of a low plain level is in the lower group and in its
// rebirth's group; it is named once, or the server would refuse the request.
std::vector<int64_t> HuiShouView::allGroupsIn(const Records& records, int64_t day) {
  std::vector<int64_t> ids;
  for (int n = 1; n <= kButtons; ++n) {
    // Only the day is checked here, because candidates has already tested each piece's level code.
    if (day < kLevelButtons[n - 1].leastDay) continue;
    for (int64_t id : groupIn(records, n))
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

bool HuiShouView::buttonShown(int n, int64_t day) {
  // The first button shows on any day and at any level, even while its group is empty.
  if (n == 1) return true;
  if (n < 1 || n > kButtons) return false;
  return day >= kLevelButtons[n - 1].leastDay && codeMet(kLevelButtons[n - 1].code);
}

int64_t HuiShouView::previewSumIn(const Records& records, int64_t day) {
  // The groups hold item ids only, but rewards go by item type, so this map leads back from one to
  // the other.
  std::map<int64_t, int64_t> typeOf;
  for (const auto& [g, r] : records) typeOf[r.get("item_id").asInt()] = r.get("item_type").asInt();
  int64_t sum = 0;
  for (int64_t id : allGroupsIn(records, day))
    sum += BagController::getRecycleEquipReward(typeOf[id]).get("target_num").get(1).asInt();
  return sum;
}

// The static forms take the records and the day as arguments; these three supply the page's own.
std::vector<int64_t> HuiShouView::group(int n) const { return groupIn(source(), n); }
std::vector<int64_t> HuiShouView::allGroups() const { return allGroupsIn(source(), day_); }
int64_t HuiShouView::previewSum() const { return previewSumIn(source(), day_); }

// ---------------------------------------------------------------- actions

void HuiShouView::tidyTreasure() {
  if (tag_ == BagConst::OpenRecycleView_XunBao)
    core::Network::instance().sendMsg("tidy_pacakge", {Value(int64_t{PT::PACKAGE_TYPE_TREASURE}), Value(int64_t{0})});
}

// One request for the pieces (none for an empty group), then the storage tidied.
void HuiShouView::recycle(const std::vector<int64_t>& ids) {
  if (!ids.empty()) {
    Value list = Value::array();
    for (int64_t id : ids) list.push(Value(id));
    core::Network::instance().sendMsg("equipment_recycling", {Value(packageType()), list});
  }
  tidyTreasure();
}

// Without a number the first button's group is recycled.
void HuiShouView::onLevelButton(std::optional<int> n) { recycle(group(n.value_or(1))); }

void HuiShouView::onRecycleAll() { recycle(allGroups()); }

void HuiShouView::onToggleList() {
  listShown_ = !listShown_;
  applyList();
}

void HuiShouView::applyList() {
  if (qv::Widget* panel = widget("auto_listbg")) {
    panel->setVisible(listShown_);
    // Touch follows visibility for the panel and its rows, so a folded list does not catch taps.
    panel->setTouchEnabled(listShown_);
  }
  for (int n = 1; n <= kOptions; ++n)
    if (qv::Widget* item = widget("auot_item" + std::to_string(n))) item->setTouchEnabled(listShown_);
}

void HuiShouView::onPickOption(int n) {
  if (n < 1 || n > kOptions) return;
  // Must be set before applyCheck, which stores this number when the box is ticked.
  shown_ = n;
  if (qv::Widget* cur = widget("curautoTxt")) cur->setText(kAutoOptions[n - 1].text);
  applyCheck();
  listShown_ = false;
  applyList();
}

void HuiShouView::applyCheck() {
  // Below the VIP level a picked option changes the text only; neither the box nor the stored
  // choice is touched.
  if (MainPlayData::instance().getVip() < BagConst::AutoRecycleVip) return;
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("btn_sel"))) box->setChecked(checkFlag_);
  // With option 3 picked, a ticked box stores 3 and an unticked one stores 0.
  storeChoice(checkFlag_ ? shown_ : 0);
}

void HuiShouView::onAuto() {
  if (MainPlayData::instance().getVip() < BagConst::AutoRecycleVip) {
    TipController::instance().showTip("vip" + std::to_string(BagConst::AutoRecycleVip) + "开启自动回收特权");
    return;
  }
  checkFlag_ = !checkFlag_;
  applyCheck();
}

void HuiShouView::onSelBox() {
  auto* box = dynamic_cast<qv::Checkbox*>(widget("btn_sel"));
  if (MainPlayData::instance().getVip() < BagConst::AutoRecycleVip) {
    TipController::instance().showTip("vip" + std::to_string(BagConst::AutoRecycleVip) + "开启自动回收特权");
    // Unticks the box explicitly, in case the tap itself has already changed its mark.
    if (box) box->setChecked(false);
    return;
  }
  checkFlag_ = !checkFlag_;
  if (box) box->setChecked(checkFlag_);
  storeChoice(checkFlag_ ? shown_ : 0);
}

void HuiShouView::storeChoice(int64_t choice) {
  // refreshPage also comes through here by way of applyCheck; without this test each refresh would
  // send the unchanged choice again.
  if (choice == BagController::getAutoRecycleMoudel()) return;
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_HUISHOU_AUTO}), Value::array({Value(int64_t{0})}),
                                                        Value::array({Value(choice)}), Value::array(), Value::array()});
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_HUISHOU_AUTO);
  // The controller gets the choice directly as well, without waiting for the answer to the query
  // above.
  if (BagController* bag = BagController::instance()) bag->selectAutoRecyleLv(choice);
}

void HuiShouView::readCondition() {
  const Value v = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_C_DEFINE_HUISHOU).get(0);
  // Until the server has given a number, the default condition applies.
  condition_ = v.isNumber() ? v.asInt() : BagConst::Recycle_DefauleQhValue;
}

void HuiShouView::onSet() {
  // The dialog may still be open after the page has gone, so its callback holds a weak reference.
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showHuiShouSet([self](std::optional<int64_t> level) {
    if (auto v = self.lock()) static_cast<HuiShouView&>(*v).onCondition(level);
  }, condition_);
}

void HuiShouView::onCondition(std::optional<int64_t> level) {
  // A dialog that returns no level sets the default rather than keeping the former condition.
  condition_ = level.value_or(BagConst::Recycle_DefauleQhValue);
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_C_DEFINE_HUISHOU}), Value::array({Value(int64_t{0})}),
                                                        Value::array({Value(condition_)}), Value::array({Value(int64_t{0})}),
                                                        Value::array({Value("0")})});
  refreshLabels();
  readCondition();
}

void HuiShouView::onTip() { TipController::instance().showTextTips(core::Common::lang(3)); }

// ---------------------------------------------------------------- drawing

void HuiShouView::refreshLabels() {
  for (int n = 1; n <= kButtons; ++n) {
    qv::Widget* lab = widget("lab" + std::to_string(n));
    if (!lab) continue;
    // The count comes from the same group a tap would send, so the label tells how many pieces
    // that tap recycles as long as the records stay the same.
    const size_t count = group(n).size();
    lab->setText(std::string(kLevelButtons[n - 1].text) + "(" + std::to_string(count) + ")");
    lab->setTextColour(count == 0 ? kEmptyColour : kFullColour);
    // A level with nothing to recycle in the bag shows its grey count and
    // takes no tap; on the storage every tap still tidies the storage.
    if (qv::Widget* b = widget("btn" + std::to_string(n)))
      b->setEnabled(count > 0 || tag_ == BagConst::OpenRecycleView_XunBao);
  }
}

void HuiShouView::refreshPreview() {
  qv::Widget* tile = widget("item_1");
  if (!tile) return;
  const int64_t sum = previewSum();
  if (qv::Widget* icon = tile->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(kPreviewItem));
  // A zero sum is written directly and does not pass through the number formatter.
  if (qv::Widget* count = tile->getChild("count"))
    count->setText(sum == 0 ? "0" : core::UIUtil::getFormatNum(static_cast<double>(sum), true).toText());
}

void HuiShouView::refreshPage() {
  readCondition();
  for (int n = 1; n <= kButtons; ++n)
    if (qv::Widget* b = widget("btn" + std::to_string(n))) b->setVisible(buttonShown(n, day_));
  refreshLabels();
  refreshPreview();
  if (qv::Widget* left = widget("lab_left_cnt")) left->setVisible(false);
  applyList();
  const int64_t s = BagController::getAutoRecycleMoudel();
  // The stored choice decides the tick: 0 is off, any other number is on.
  checkFlag_ = s != 0;
  if (auto* box = dynamic_cast<qv::Checkbox*>(widget("btn_sel"))) box->setChecked(checkFlag_);
  // While shown_ is 0 it must take the stored option before applyCheck runs. With a stored 3 and
  // shown_ left at 0, applyCheck would store 0 and so switch automatic recycling off.
  if (shown_ == 0) shown_ = static_cast<int>(s);
  applyCheck();
  // Off displays the first option, since a shown_ of 0 would make the index below -1.
  shown_ = s == 0 ? 1 : static_cast<int>(s);
  if (qv::Widget* cur = widget("curautoTxt")) cur->setText(kAutoOptions[shown_ - 1].text);
}

// ---------------------------------------------------------------- beside the bag window

void HuiShouView::placeBeside() {
  auto bag = bag_.lock();
  qv::Widget* base = widget("view_base");
  // Taken before the placing, because the shift is found by comparing the two positions.
  const float before = base ? base->getPositionX() : 0;
  // A bag window that has closed, or is no BagSideHost, gives nullptr, and the page stays where it
  // is.
  side_.place(*this, bag && dynamic_cast<BagSideHost*>(bag.get()) ? bag.get() : nullptr);
  if (!base) return;
  // Moves wt2 by the same distance as the frame: if the frame went from 100 to 400, wt2 goes 300
  // to the right.
  if (qv::Widget* wt2 = widget("wt2")) wt2->setPositionX(wt2->getPositionX() + base->getPositionX() - before);
}

void HuiShouView::putBagBack() { side_.leave(getName()); }

}  // namespace game
