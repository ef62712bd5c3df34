/*
 * Runs a six-slot prize wheel with its draw count, recharge bar and list of recent winners. A
 * press on the start button sets rolling_ and sends the request; the result comes back as a new
 * record in _updateViewInfo, which compares it with the copy in temp_ to find the changed slot.
 * The arrow turns there, and a one-second timer started after the turn reports the item to the bag
 * and greys the tile. The winner list runs beside this: the constructor clears and queries the
 * records, and the record event redraws them.
 */
#include "qvgame/JinRiMuBiao/view/ActTypeHHZP.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

// The string is the one CLIENT_CLASS carries in the header, and the window's tab list names the UI
// "ActTypeHHZP", so a rename has to touch all of these places.
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeHHZP", ActTypeHHZP);
CLIENT_REGISTER_UI("ActTypeHHZP", {.filename = "qvgame.ActManager.view.ActTypeHHZP", .ctrl = "ActManagerController"});

using core::Value;
namespace {
constexpr int64_t kRecordType = GameConsts::RECORD_TYPE::RECORD_TYPE_LUXURY_PLATE;
Value L(int64_t v) { return Value(v); }
// A record that is not a table reads as 0 for every slot, which lets the still empty temp_ be
// compared like a record without wins.
int64_t slotKey(const Value& record, int slot) { return record.isTable() ? record.get(int64_t{slot}).asInt(0) : 0; }
}  // namespace

// Brings the start angle into 0 to 360, then adds at least one full turn before the 90 degree
// offset, so for slots 1 to 6 the result lies between 270 and 630 and the arrow turns one way.
// From 30 to slot 3: target 180, need 510, turn 420, ending at 450, which is 90 = 60 x 3 - 90.
// From 330 to slot 1: need 450, turn 360, ending at 330, the same direction as -30.
double ActTypeHHZP::turnDegrees(double have, int64_t slot) {
  have = std::fmod(have, 360.0);
  if (have < 0) have += 360.0;
  const double target = 60.0 * static_cast<double>(slot);
  const double need = have > target ? 720.0 - (have - target) : target - have + 360.0;
  return need - 90.0;
}

// Compares in slot order and stops at the first difference, so if slots 2 and 5 changed in one
// record the result is 2.
int ActTypeHHZP::wonSlot(const Value& before, const Value& now) {
  for (int i = 1; i <= kSlots; ++i)
    if (slotKey(before, i) != slotKey(now, i)) return i;
  return 0;
}

// The item type is written into the value attribute because the list's click handler reads it back
// from there to open the tip. An entry without an item type gets an empty name, and a quality
// without a colour of its own falls back to white.
std::string ActTypeHHZP::winnerLine(const Value& entry) {
  const int64_t type = entry.get("data").get(int64_t{1}).asInt(0);
  const int64_t q = ConfigManager::getItemColor(L(type)).asInt(1);
  const std::string colour = core::Color::COLOR_ITEM_STR.has(q) ? core::Color::COLOR_ITEM_STR[q] : "#ffffff";
  const std::string name = type > 0 ? core::AwardFormats::escapeMarkup(ConfigManager::getItemName(L(type))) : "";
  return "<font color='#d6ba61'>" + core::AwardFormats::escapeMarkup(entry.get("user_name").toText()) +
         "</font><font color='#d9c4a2'>获得</font><font color='" + colour + "' underline = '1' touch = 'true' value =" +
         std::to_string(type) + ">" + name + "</font>";
}

void ActTypeHHZP::ctor(const ViewOptions&) {
  viewType = 1;
  setBasePic("ui/jpg/hhzp_bg.jpg");
  onClick<ActTypeHHZP>(*this, widget("btn_start"), [](ActTypeHHZP& v) { v.onDraw(); });
  for (const char* holder : {"xb_des", "cz_des"})
    if (qv::Widget* h = widget(holder))
      if (qv::Widget* b = h->getChild("btn_jump")) {
        const int64_t id = b->getIntParam("id");
        onClick<ActTypeHHZP>(*this, b, [id](ActTypeHHZP& v) { v.onJump(id); });
      }
  if (qv::Widget* list = widget("recoredList")) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& a) {
      const auto& rows = RecordController::instance() ? RecordController::instance()->getRecordInfo(kRecordType)
                                                      : RecordModel::Records{};
      // Rows are shown from the end of the stored list: with 70 records, index 0 gives k = 1 and
      // reads rows[69]. Together with the cap of 50 in drawWinners this shows rows[69] down to
      // rows[20].
      const int64_t n = static_cast<int64_t>(rows.size()), k = a.index + 1;
      if (!a.item || k < 1 || k > n) return;
      qv::Widget* text = a.item->getChild("text");
      if (!text) return;
      text->setText(winnerLine(rows[static_cast<size_t>(n - k)]));
      v.bindEvent(text, "ElementClicked", [](BaseView&, const qv::EventArgs& e) {
        const int64_t type = e.elem ? std::atoll(e.elem->value.c_str()) : 0;
        if (type <= 0) return;
        TipController::ItemTip tip;
        tip.item_type = type;
        TipController::instance().showItemCommTips(tip);
      });
    });
    bindEvent(list, "ItemRemove", [](BaseView&, const qv::EventArgs&) {});
  }
  if (JinRiMuBiaoController* f = JinRiMuBiaoController::instance()) f->setHHZPIsNoticed();
  // Every opening starts from a fresh list of the server's winners.
  if (RecordController* r = RecordController::instance()) r->clearRecordByType(kRecordType);
  // Asked after the clear, so that the old entries are gone before new ones come in; the page
  // redraws on Record_Data_Change.
  RecordController::queryRecordInfo(kRecordType);
  firstOpen_ = true;
}

void ActTypeHHZP::dtor() {
  // Closing the page within the second after the spin cancels the pending announcement.
  if (announce_ != core::kNoTimer) core::TimerManager::instance().removeTimer(announce_);
  announce_ = core::kNoTimer;
  if (RecordController* r = RecordController::instance()) r->clearRecordByType(kRecordType);
}

void ActTypeHHZP::active(const ViewArgs& a) {
  BaseActView2::active(a);
  initView();
  drawWinners();
}

// Clearing rolling_ on show means that a slot won without a press since then is taken over without
// a spin.
void ActTypeHHZP::onShow() {
  BaseActView2::onShow();
  rolling_ = false;
}

void ActTypeHHZP::addAllGlobalEventHandler() {
  BaseActView2::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::Record_Data_Change, [this](const Value& r) {
    if (r.get("type").asInt() == kRecordType) drawWinners();
  });
}

int ActTypeHHZP::winnerRows() const {
  auto* list = dynamic_cast<qv::ListView*>(widget("recoredList"));
  return list ? list->getItemCount() : 0;
}

void ActTypeHHZP::drawWinners() {
  auto* list = dynamic_cast<qv::ListView*>(widget("recoredList"));
  RecordController* r = RecordController::instance();
  if (!list || !r) return;
  list->setItemCount(static_cast<int>(std::min(kWinnersShown, r->getRecordInfo(kRecordType).size())));
  list->jumpToIndex(0);
  list->refreshItems();
}

// Reads record_, so _updateViewInfo stores the new data there before calling this.
void ActTypeHHZP::markWon() {
  for (int i = 1; i <= kSlots; ++i)
    if (qv::Widget* tile = widget("item_" + std::to_string(i)))
      if (qv::Widget* icon = tile->getChild("icon")) icon->setGrey(slotKey(record_, i) != 0);
}

void ActTypeHHZP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  const Value data = record.get("moudleData").isTable() ? record.get("moudleData") : Value::table();
  record_ = data;
  bool any = false;
  for (int i = 1; i <= kSlots; ++i) any = any || slotKey(data, i) != 0;
  // Once firstOpen_ is over, a record without wins refreshes the grey marks and leaves the prizes,
  // the counters and temp_ as they stand.
  if (!any && !firstOpen_) return markWon();
  // configData may be a list of rows, of which the first is used, or the row itself.
  const Value row = record.get("configData").get(int64_t{1}).isTable() ? record.get("configData").get(int64_t{1}) : record.get("configData");
  for (int i = 1; i <= kSlots; ++i)
    set_item_view(widget("item_" + std::to_string(i)), row.get("prize_item").get(int64_t{i}).asInt(),
                  row.get("prize_num").get(int64_t{i}).asNumber(1));
  JinRiMuBiaoController* family = JinRiMuBiaoController::instance();
  const auto [left, hunts] = family ? family->getTheHHZPNum() : std::pair<int64_t, int64_t>{0, 0};
  if (qv::Widget* w = widget("lab_release")) w->setText("剩余" + std::to_string(left) + "次");
  // Hunts still needed for the next draw: 650 hunts leave 50 in the current round and show 250.
  // Exactly 300 or 600 show a full 300, not 0.
  if (qv::Widget* w = widget("xb_times")) w->setText(std::to_string(kHuntsPerDraw - hunts % kHuntsPerDraw));
  const int64_t cents = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT).get(int64_t{2}).asInt(0);
  // Progress within the current step, in cents: 250000 leaves 50400 after two steps of 99800 and
  // shows 504/998, about 50.5 percent.
  const int64_t bar = cents % kBarCents;
  if (auto* pb = dynamic_cast<qv::ProgressBar*>(widget("upLevelPb"))) pb->setPercent(100.0 * static_cast<double>(bar) / kBarCents);
  if (qv::Widget* w = widget("upLevelValue")) w->setText(std::to_string(bar / 100) + "/" + std::to_string(kBarYuan));
  // On opening with earlier wins temp_ is empty, so the first filled slot is returned here;
  // rolling_ is still false then and the arrow stays where it is.
  const int slot = wonSlot(temp_, data);
  if (slot != 0) {
    if (rolling_) {
      won_ = slot;
      qv::Widget* arrow = widget("img_arrow");
      const int64_t item = row.get("prize_item").get(int64_t{slot}).asInt(), num = row.get("prize_num").get(int64_t{slot}).asInt(1);
      spinning_ = true;
      // The rotation and the timer can end after the page is gone, so both callbacks hold a weak
      // pointer and give up when it no longer locks.
      std::weak_ptr<BaseView> self = weak_from_this();
      auto done = [self, item, num] {
        auto v = std::dynamic_pointer_cast<ActTypeHHZP>(self.lock());
        if (!v) return;
        // The id is kept so that dtor can cancel the timer; the callback resets it once it has
        // run.
        v->announce_ = core::TimerManager::instance().delayToTime(
            [self, item, num](double) {
              auto page = std::dynamic_pointer_cast<ActTypeHHZP>(self.lock());
              if (!page) return;
              page->announce_ = core::kNoTimer;
              page->spinning_ = false;
              if (BagController* bag = BagController::instance()) bag->synchro_item_num(Value(), 0, item, num);
              page->markWon();
            },
            1.0);
      };
      // Without an arrow widget the announcement still runs, just without the turn.
      if (arrow) core::Badges::runRotation(arrow, 0.7, turnDegrees(arrow->getRotation(), slot), done);
      else done();
    }
    if (firstOpen_) {
      markWon();
      firstOpen_ = false;
    }
  }
  // A deep copy keeps the comparison base independent of the record's own table.
  temp_ = core::table::deepCopy(data);
}

void ActTypeHHZP::onDraw() {
  JinRiMuBiaoController* family = JinRiMuBiaoController::instance();
  // With no draws left the button follows the same jump as onJump(1) and sends no request.
  if (!family || family->getTheHHZPNum().first <= 0) return TransportUtil::instance().split_event_by_str("@use,3,1700,1");
  // Set before the request goes out, because _updateViewInfo spins the arrow only while this flag
  // is set.
  rolling_ = true;
  ActManagerController* mgr = ActManagerController::instance();
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(ActManagerController::claimEventOf(actType)),
                                                           Value(mgr ? mgr->getCurMoudleIndex() : 0), Value(int64_t{1}), Value("")});
}

void ActTypeHHZP::onJump(int64_t id) {
  if (id == 1) return TransportUtil::instance().split_event_by_str("@use,3,1700,1");
  tequanController::openCZView();
}

}  // namespace game
