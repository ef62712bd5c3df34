/*
 * Shows the floor record that the server pushes and sends the player's requests back. A push
 * enters through _updateViewInfo, which keeps the record in mix_, places the boxes when the floor
 * has changed, fills them and works out isend_. The handlers bound in active() read mix_ and
 * isend_ at the moment of the tap, so they act on the latest push. They change neither of the two;
 * the display follows with the next push.
 */
#include "qvgame/ActManager/view/ActTypeGMTB.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/Common.h"
#include "core/utils/Common.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeGMTB", ActTypeGMTB);
CLIENT_REGISTER_UI("ActTypeGMTB", {.filename = "qvgame.ActManager.view.ActTypeGMTB", .ctrl = "ActManagerController"});

using core::Value;

namespace {
constexpr float kBoxGap = 28;
std::string coloured(const std::string& text, bool ok) {
  return std::string("<font color='") + (ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
}  // namespace

// The first n / 2 boxes go to row 0 and the rest to row 1, so 5 splits into 2 and 3, and a single
// box lands in row 1. The result has exactly n entries in box order, which the caller needs when
// it indexes by box number; n = 0 gives an empty list.
std::vector<std::pair<float, int>> ActTypeGMTB::boxLayout(int n) {
  std::vector<std::pair<float, int>> out;
  auto row = [&](int count, int r) {
    for (int i = 0; i < count; ++i) out.emplace_back((i - (count - 1) / 2.0f) * (1 + kBoxGap), r);
  };
  if (n == 2) {
    row(2, 0);
  } else {
    row(n / 2, 0);
    row(n - n / 2, 1);
  }
  return out;
}

void ActTypeGMTB::active(const ViewArgs& a) {
  BaseActView2::active(a);
  // Matches no floor the server sends, so the first push after this places the boxes even when the
  // floor is the one shown before.
  laidOut_ = -1;
  // If active() runs again, the earlier timer has to go first or two would tick. The callback
  // holds a weak pointer, so the timer neither keeps the page alive nor calls into one that is
  // gone.
  core::TimerManager::instance().removeTimer(clock_);
  std::weak_ptr<BaseView> weak = weak_from_this();
  clock_ = core::TimerManager::instance().addTimer(
      [weak](double) {
        if (auto v = std::dynamic_pointer_cast<ActTypeGMTB>(weak.lock())) v->cutDownTime();
      },
      1.0);
  pushed_ = false;
  onClick<ActTypeGMTB>(*this, widget("btnSearch"), [](ActTypeGMTB& v) { v.onSearch(); });
  onClick<ActTypeGMTB>(*this, widget("btnReset"), [](ActTypeGMTB& v) { v.onReset(); });
  onClick<ActTypeGMTB>(*this, widget("s_helpBtn"), [](ActTypeGMTB&) { TipController::instance().showTextTips(core::Common::lang(250)); });
  for (int f = 1; f <= 5; ++f)
    onClick<ActTypeGMTB>(*this, widget("upPanel" + std::to_string(f)), [f](ActTypeGMTB& v) { v.onFloor(f); });
}

void ActTypeGMTB::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  // The timer starts before a record has arrived, so its ticks do nothing until a push sets
  // pushed_. The push then calls this itself, and the label need not wait for the next tick.
  if (!pushed_ || !mgr) return;
  if (qv::Widget* t = widget("timeDesc")) t->setText(mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeGMTB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  mix_ = record;
  pushed_ = true;
  cutDownTime();
  const int64_t floor = record.get("curFloor").asInt(1);
  const Value open = record.get("openIdxs");
  // There are ten box panels, so a longer list is cut to 10; a missing list counts as no boxes.
  const int n = open.isTable() ? static_cast<int>(std::min<size_t>(open.size(), 10)) : 0;
  const Value row = record.get("configData").get(floor);
  // Visibility and position are set only when the floor number changes; the contents below are
  // refreshed on every push.
  if (floor != laidOut_) {
    const auto places = boxLayout(n);
    for (int i = 1; i <= 10; ++i) {
      qv::Widget* box = widget("boxPanel" + std::to_string(i));
      if (!box) continue;
      box->setVisible(i <= n);
      if (i <= n) box->setPosition(400 + places[static_cast<size_t>(i - 1)].first * box->getWidth(),
                                   places[static_cast<size_t>(i - 1)].second == 0 ? 300 : 170);
    }
    laidOut_ = floor;
  }
  for (int f = 1; f <= 5; ++f)
    if (qv::Widget* p = widget("upPanel" + std::to_string(f)))
      if (qv::Widget* sel = p->getChild("select")) sel->setVisible(f == floor);
  // Starts true when there are boxes, and one unopened box turns it false. An empty list therefore
  // never counts as a cleared floor.
  isend_ = n > 0;
  for (int i = 1; i <= n; ++i) {
    qv::Widget* box = widget("boxPanel" + std::to_string(i));
    // The value is a 1-based position in the floor's prize list, and 0 means still closed. With
    // openIdxs {3, 0}, box 1 shows prize_item[3], box 2 stays unknown and isend_ becomes false.
    // This is settled before the widget check, so a missing panel cannot alter isend_.
    const int64_t at = open.get(int64_t{i}).asInt(0);
    const int64_t item = at > 0 ? row.get("prize_item").get(at).asInt(0) : 0;
    if (item == 0) isend_ = false;
    if (!box) continue;
    if (qv::Widget* slot = box->getChild("slot")) {
      slot->setVisible(item != 0);
      if (item != 0) set_item_view(slot, item, row.get("prize_num").get(at).asNumber(1), true);
    }
    if (qv::Widget* img = box->getChild("boxImg")) img->setVisible(item == 0);
    if (qv::Widget* lab = box->getChild("lab")) lab->setText(coloured(item != 0 ? "探索成功" : "未知", item != 0));
  }
  const int64_t shovels = record.get("lycnum").asInt(0), search = record.get("searchCost").asInt(0),
                reset = record.get("resetCost").asInt(0);
  qv::Widget* btn = widget("btnSearch");
  qv::Widget* lab = btn ? btn->getChild("btn_lab") : nullptr;
  if (isend_) {
    if (lab) lab->setText("进入下层");
    if (qv::Widget* s = widget("searchLab")) s->setText(coloured(std::to_string(shovels), true));
    // Floor 5 is the last, so a cleared floor 5 leaves the button grey and untouchable.
    if (btn) {
      btn->setTouchEnabled(floor < 5);
      btn->setGrey(floor >= 5);
    }
  } else {
    if (lab) lab->setText("探索古墓");
    if (btn) {
      btn->setTouchEnabled(true);
      btn->setGrey(false);
    }
    if (qv::Widget* s = widget("searchLab"))
      s->setText(coloured(std::to_string(shovels) + "/" + std::to_string(search), shovels >= search));
  }
  if (qv::Widget* w = widget("numLab")) w->setText(std::to_string(shovels));
  if (qv::Widget* w = widget("resetLab"))
    w->setText(coloured(std::to_string(shovels) + "/" + std::to_string(reset), shovels >= reset));
}

// The index selects the request: 1 searches, 2 resets, 3 goes down a floor. Without a controller
// the module is sent as 0.
void ActTypeGMTB::send(int64_t index) {
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  core::Network::instance().sendMsg(std::string_view("executeSpecialEvent"),
                                    {Value(ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE4), Value(module), Value(index), Value("")});
}

void ActTypeGMTB::onSearch() {
  // Only a search is checked against the shovels; going down from a cleared floor skips the check.
  if (!isend_ && mix_.get("lycnum").asInt(0) < mix_.get("searchCost").asInt(0))
    return TipController::instance().showTip("洛阳铲数量不足");
  send(isend_ ? 3 : 1);
}

void ActTypeGMTB::onReset() {
  if (mix_.get("lycnum").asInt(0) < mix_.get("resetCost").asInt(0)) return TipController::instance().showTip("洛阳铲数量不足");
  // The dialog may outlive the page, so the confirmation holds a weak pointer and does nothing
  // once the page is gone.
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showConfirm("提示", "是否重置古墓?", "确  定", "取  消", [self] {
    if (auto v = std::dynamic_pointer_cast<ActTypeGMTB>(self.lock())) v->send(2);
  }, nullptr);
}

void ActTypeGMTB::onFloor(int floor) {
  const Value row = mix_.get("configData").get(int64_t{floor});
  if (!row.isTable()) return;
  std::vector<core::ItemEntry> items;
  const Value ids = row.get("prize_item"), nums = row.get("prize_num");
  // Prize lists count from 1, and a prize without a number is shown as one piece.
  for (int64_t i = 1; ids.isTable() && i <= static_cast<int64_t>(ids.size()); ++i)
    items.push_back({ids.get(i).asInt(), nums.get(i).asNumber(1)});
  TipController::instance().showBoxAwards(items, "第" + std::to_string(floor) + "层奖励", "a_tmerge_gm" + std::to_string(floor) + ".png");
}

void ActTypeGMTB::dtor() {
  core::TimerManager::instance().removeTimer(clock_);
  clock_ = core::kNoTimer;
}

}  // namespace game
