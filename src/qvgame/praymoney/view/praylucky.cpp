/*
 * Draws the two altars, sends prayer requests and plays their effects. A click in pray only tests
 * the limit and the diamonds and sends; the counts move when the changed prayer record comes back
 * through onRecord, which starts the effects and redraws. The kept counts and prices are refreshed
 * by drawAltar, and both drawCritical and pray rely on them. Effect callbacks may outlive the
 * window, so they go through the shared alive_ flag before touching it.
 */
#include "qvgame/praymoney/view/praylucky.h"

#include <utility>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.praymoney.view.praylucky", praylucky);
CLIENT_REGISTER_UI("praylucky", {.filename = "qvgame.praymoney.view.praylucky", .ctrl = "praymoneyController",
                                 .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PC = praymoneyConst;
constexpr int64_t kCriticalEffect = 99925, kGoldEffect = 99915, kCoinEffect = 99916;
std::string num(int64_t v) { return std::to_string(v); }
// The line's format with its one %s filled.
std::string fill(std::string format, const std::string& value) {
  // Plain replacement, not printf formatting, so a percent sign inside the value is harmless; a
  // format without %s comes back unchanged.
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.replace(at, 2, value);
}
// Widget names by altar: the coin altar is the left one.
std::string side(int64_t kind, const std::string& stem) { return stem + (kind == PC::PrayCoinId ? "_l" : "_r"); }
}  // namespace

// The order of the tests matters: a row listed at 0 is free for everybody and must not get the VIP
// tag. A VIP row listed at 20 shows 20 with the tag below the needed level, and the word for free
// with the tag from that level on.
std::string prayPriceText(const PrayPrice& p) {
  if (!p.known) return "";
  if (p.listed == 0) return "<font color = '#00ff00' >本次免费</font >";
  if (p.vipRow)
    return fill("<font color = '#00ff00' >%s</font ><font color = '#ea009a' >(VIP免费)</font >",
                p.vipFree ? std::string("免费") : num(p.listed));
  return num(p.listed);
}

void praylucky::ctor(const ViewOptions&) {
  onClick<praylucky>(*this, widget("closeBtn"), [](praylucky& v) { v.close(); });
  for (const auto& [name, picture] : {std::pair<const char*, const char*>{"title", "title/praylucky.png"},
                                      {"title/title_effect", "title/title_effect.png"},
                                      {"leftlayer", "jpg/qf_bg.png"},
                                      {"rightlayer", "jpg/qf_bg.png"},
                                      {"img_bg_left", "jpg/qf_1.png"},
                                      {"img_bg_right", "jpg/qf_2.png"}})
    if (qv::Widget* w = widgetAt(name)) w->setPicture(picture);
  onClick<praylucky>(*this, widget("btnpray_l_1"), [](praylucky& v) { v.pray(PC::PrayCoinId, false); });
  // The ten-prayer buttons are spelled btnpary here and in drawAltar; both places must use the
  // same widget names.
  onClick<praylucky>(*this, widget("btnpary_l_2"), [](praylucky& v) { v.pray(PC::PrayCoinId, true); });
  onClick<praylucky>(*this, widget("btnpray_r_1"), [](praylucky& v) { v.pray(PC::PrayGoldId, false); });
  onClick<praylucky>(*this, widget("btnpary_r_2"), [](praylucky& v) { v.pray(PC::PrayGoldId, true); });
  // Starting from the record's present counts keeps prayers made before the window opened from
  // looking new to onRecord.
  goldCount_ = praymoneyController::getMoudelData(PC::ModuleKey_GoldCnt);
  coinCount_ = praymoneyController::getMoudelData(PC::ModuleKey_CoinCnt);
}

// Clearing the flag turns effect callbacks still pending into no-ops; they hold a bare this
// pointer.
void praylucky::dtor() {
  *alive_ = false;
  showBJNum_ = 0;
}

// The altars come first because drawCritical reads the counts that drawAltar stores.
void praylucky::active(const ViewArgs& args) {
  BaseView::active(args);
  drawAltar(PC::PrayGoldId);
  drawAltar(PC::PrayCoinId);
  drawCritical();
}

void praylucky::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == MT::MODULE_TYPE_PRAY_EVENT) onRecord(r.get("IntValues"));
  });
}

// Reads the count from the record and stores it together with the next prayer's price for later
// clicks. When there is no next row, the cost and award texts and the kept price stay as they
// were, while the count, the day's yield and the buttons are still updated.
void praylucky::drawAltar(int64_t kind) {
  const bool gold = kind == PC::PrayGoldId;
  const int64_t count = praymoneyController::getMoudelData(gold ? PC::ModuleKey_GoldCnt : PC::ModuleKey_CoinCnt);
  (gold ? goldCount_ : coinCount_) = count;
  const Value row = praymoneyController::rows().get(kind * 1000 + count + 1);
  if (row.isTable()) {
    // A row's VIP freedom holds from the row's own VIP level on, as the
    // server charges it: a lower VIP level sees the price, not "免费".
    const PrayPrice p = prayPriceOf(row, MainPlayData::instance().getVip());
    (gold ? prayBindGoldNeedGold_ : prayMoneyNeedGold_) = p.price;
    if (qv::Widget* w = widget(side(kind, "s_costgold")))
      w->setText(fill("<font align='left' color='#b19f84'>消耗钻石:</font> %s", prayPriceText(p)));
    const std::string award = num(row.get("award_num").asInt());
    if (gold) {
      if (qv::Widget* w = widget("s_getgold_r")) w->setText(fill("<font align='left' color='#f8cc6e'>获得元宝: </font>%s", award));
    } else if (qv::Widget* w = widget("s_getcoin_l")) {
      w->setText(fill("<font align='left' color='#f8cc6e'>获得金币: </font>%s", award));
    }
  }
  if (qv::Widget* w = widget(side(kind, "s_canget"))) {
    const std::string got = num(praymoneyController::getMoudelData(gold ? PC::ModuleKey_GetGold : PC::ModuleKey_GetCoin));
    w->setText(gold ? fill("<font color='#b19f84'>今日获得元宝: </font>%s", got)
                    : fill("<font color='#b19f84'>今日获得金币: </font>%s", got));
  }
  // At 49 of 50 one prayer is left and the buttons work; at 50 they are disabled and the
  // critical-hit widgets hidden.
  const bool left = count < PC::PrayTimes;
  if (qv::Widget* w = widget(side(kind, "s_praycnt")))
    w->setText(fill("<font color='#b19f84'>祈福次数:</font>%s",
                    core::UIUtil::setTextColorExp(num(count) + "/" + num(PC::PrayTimes), left).value_or("")));
  setWidgetEnabled(widget(gold ? "btnpray_r_1" : "btnpray_l_1"), left);
  setWidgetEnabled(widget(gold ? "btnpary_r_2" : "btnpary_l_2"), left);
  if (qv::Widget* w = widget(side(kind, "s_ratebj"))) w->setVisible(left);
  if (qv::Widget* w = widget(gold ? "s_right_bg" : "s_left_bg")) w->setVisible(left);
}

// A distance of 0 switches the picture and blanks the number; otherwise the remaining prayers are
// shown. Must run after the counts are refreshed.
void praylucky::drawCritical() {
  for (int64_t kind : {PC::PrayGoldId, PC::PrayCoinId}) {
    const int64_t togo = prayToCritical(kind == PC::PrayGoldId ? goldCount_ : coinCount_);
    if (qv::Widget* w = widget(side(kind, "s_ratebj"))) w->setPicture(togo == 0 ? "qf_1.png" : "qf_2.png");
    if (qv::Widget* w = widget(side(kind, "s_bj"))) w->setText(togo == 0 ? "" : "<font color='#18e700'>" + num(togo) + "</font>");
  }
}

// New prayers are found by comparing the record with the kept counts, which drawAltar then
// overwrites. With 3 kept and 4 arriving, the effect plays once and 4 is stored, so the same
// record again plays nothing. A count that changes while the altar's effect is still running is
// drawn but gets no effect of its own.
void praylucky::onRecord(const Value& rec) {
  const int64_t gold = rec.get(PC::ModuleKey_GoldCnt).asInt(), coin = rec.get(PC::ModuleKey_CoinCnt).asInt();
  // The prayer effects start before the altars take the new counts.
  if (gold != goldCount_ && goldEffectDone_) prayEffect(PC::PrayGoldId);
  if (coin != coinCount_ && coinEffectDone_) prayEffect(PC::PrayCoinId);
  drawAltar(PC::PrayGoldId);
  drawAltar(PC::PrayCoinId);
  drawCritical();
  // A player without VIP hears of the VIP's free prayers once a day per altar.
  if (MainPlayData::instance().getVip() > 0) return;
  const int64_t now = static_cast<int64_t>(GameData::instance().getCurServerTime());
  if (coin >= PC::FreeTimes && praymoneyController::getTagModule_L(PC::ModuleKey_Tag_HasShowTag_L) == 0) {
    praymoneyController::setModuleValue(PC::ModuleKey_Tag_HasShowTag_L, 1);
    // The time key is needed as well as the flag: getTagModule_L reads the flag as 0 unless this
    // time falls on today, which is also what lets the invitation return the next day.
    praymoneyController::setModuleValue(PC::ModuleKey_Tag_ShowTime_L, now);
    praymoneyController::ShowBecomeVipTips();
  }
  if (gold >= PC::FreeTimes && praymoneyController::getTagModule_R(PC::ModuleKey_Tag_HasShowTag_R) == 0) {
    praymoneyController::setModuleValue(PC::ModuleKey_Tag_HasShowTag_R, 1);
    praymoneyController::setModuleValue(PC::ModuleKey_Tag_ShowTime_R, now);
    praymoneyController::ShowBecomeVipTips();
  }
}

// Changes no count itself, so a second click before the answer is tested against the same count
// and price.
void praylucky::pray(int64_t kind, bool ten) {
  TipController& tips = TipController::instance();
  const bool gold = kind == PC::PrayGoldId;
  const int64_t count = gold ? goldCount_ : coinCount_;
  const int64_t left = PC::PrayTimes - count;
  if (left <= 0) return tips.showTip("今日祈福次数不足");
  const double diamonds = MainPlayData::instance().attr("gold").asNumber();
  if (!ten) {
    // A free prayer keeps a price of 0, so it passes this test even with no diamonds.
    if (diamonds < static_cast<double>(keptPrice(kind))) {
      tips.showCZTips();
      return;
    }
    core::Network::instance().sendMsg("user_pray", {Value(kind), Value(1)});
    return;
  }
  // Near the limit the batch shrinks: with 45 done, left is 5 and n is 5. The cost call starts
  // after row 1045 or 2045, where rows missing from the table add nothing.
  const int64_t n = std::min<int64_t>(10, left);
  const int64_t cost = praymoneyController::getPrayTenNeedGold(kind * 1000 + count);
  if (diamonds < static_cast<double>(cost)) {
    tips.showCZTips();
    return;
  }
  core::Network::instance().sendMsg("user_pray", {Value(kind), Value(n)});
}

// An altar's prayer effect plays once; the altar is busy until it ends.
void praylucky::prayEffect(int64_t kind) {
  const bool gold = kind == PC::PrayGoldId;
  bool& done = gold ? goldEffectDone_ : coinEffectDone_;
  done = false;
  std::weak_ptr<bool> alive = alive_;
  // Both tests are needed: lock fails once the flag itself is gone, and a false value means the
  // window was torn down while another holder kept the flag. The flag must be checked before any
  // member is used.
  auto ended = [this, alive, gold] {
    if (auto a = alive.lock(); a && *a) (gold ? goldEffectDone_ : coinEffectDone_) = true;
  };
  // If the effect cannot start, no end callback will free the altar, so it is marked done here;
  // otherwise its later effects would be blocked.
  if (!core::UIUtil::addEffect3(widget(gold ? "s_effect_r" : "s_effect_l"), gold ? kGoldEffect : kCoinEffect, 0, 0, false,
                                ended, true))
    done = true;
}

// Critical effects play one at a time, once each.
void praylucky::playBjEffect() {
  // The counter includes the effect now playing. Two hits during one effect raise it from 1 to 3,
  // and nextEffect then works through them in turn.
  ++showBJNum_;
  if (!bjPlaying_) nextEffect();
}

void praylucky::nextEffect() {
  if (showBJNum_ <= 0) {
    bjPlaying_ = false;
    return;
  }
  bjPlaying_ = true;
  std::weak_ptr<bool> alive = alive_;
  // The count drops when an effect ends, not when it starts; nextEffect then either plays the next
  // one or clears bjPlaying_, so the next hit can start the chain again.
  auto ended = [this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    --showBJNum_;
    nextEffect();
  };
  // Without its widget the pending effects count as played at once.
  if (!core::UIUtil::addEffect3(widget("bjeffect"), kCriticalEffect, 0, 0, false, ended, true)) {
    showBJNum_ = 0;
    bjPlaying_ = false;
  }
}

}  // namespace game
