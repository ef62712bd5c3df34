/*
 * Answers what a player has signed, earned, missed or may still claim in the welfare hall, by
 * joining the module records held in MainPlayData with config tables. A module request and a
 * change of day both ask for fresh records and restart a local stamp, from which running online
 * time is added to the recorded seconds. The red-dot checks registered below are built from these
 * answers; several also need a minimum level or a flag set through setRedDotFlag. The remaining
 * methods open the hall or tell an open one to drop a finished page.
 */
#include "qvgame/fuli/fuliController.h"

#include <algorithm>
#include <cmath>

#include "config/WelfareShopData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "core/utils/Time.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/fuli/view/fuliViews.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::fuli, {.dic = "fuli", .ctrl = "fuliController", .model = "fuliModel"});
CLIENT_REGISTER_MODEL("qvgame.fuli.model.fuliModel", fuliModel);
CLIENT_REGISTER_CONTROLLER("qvgame.fuli.fuliController", fuliController);
// The checks that use the controller test for it first, so a badge asked for without one is simply
// off.
CLIENT_RED_DOT_CHECK("check_sign", [] { return fuliController::instance() && fuliController::instance()->check_sign(); });
CLIENT_RED_DOT_CHECK("check_online", [] { return fuliController::instance() && fuliController::instance()->check_online(); });
CLIENT_RED_DOT_CHECK("check_active", [] { return false; });
CLIENT_RED_DOT_CHECK("check_findBack", [] { return fuliController::instance() && fuliController::instance()->check_findBack(); });
CLIENT_RED_DOT_CHECK("check_notice", [] { return fuliController::instance() && fuliController::instance()->check_notice(); });
CLIENT_RED_DOT_CHECK("check_hf_notice", [] { return fuliController::instance() && fuliController::instance()->check_hf_notice(); });
CLIENT_RED_DOT_CHECK("check_sevenday", [] { return fuliController::instance() && fuliController::instance()->check_sevenday(); });

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FC = fuliConst;
// The meaning of a key depends on the record's type: key 1 is the login day in one record and the
// last sign-in stamp in another.
Value record(int64_t type) { return MainPlayData::instance().getModuleData(type); }
// yyyymmdd of the server's today.
int64_t today() {
  const core::calendar::Fields f = core::calendar::localFields(core::ServerClock::instance().now());
  return f.year * 10000LL + f.month * 100 + f.day;
}
}  // namespace

fuliController* fuliController::instance() { return Globals::instance().as<fuliController>("fuliController"); }

void fuliController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::IsOtherDayChange, &fuliController::anotherDay);
}

void fuliController::anotherDay(const Value&) {
  requideData();
  // Local seconds are added on top of the recorded ones, so the stamp restarts with the request;
  // left as it was, time already in the fresh record would count twice.
  loginStamp_ = GameData::instance().getCurServerTime();
}

void fuliController::requidModule() {
  requideData();
  loginStamp_ = GameData::instance().getCurServerTime();
}

void fuliController::requideData() const {
  GlobalController& g = GlobalController::instance();
  // These four are the only records requested here; the recharge, deposit and version records read
  // further down are not among them.
  for (int64_t type : {MT::MODULE_TYPE_ONLINE_TIME, MT::MODULE_TYPE_SIGN_IN, MT::MODULE_TYPE_FIND_RESOURCE_CTL,
                       MT::MODULE_TYPE_LOGIN_DAYS})
    g.queryModuleInfo(type);
}

int64_t fuliController::getMoudelData(int64_t key, int64_t type) const {
  const Value r = record(type);
  // Except for the two weekly totals, online values hold for one day only. With a stale or zero
  // date, 5000 recorded seconds read as 0 and yesterday's claim marks vanish, while a weekly total
  // is still returned.
  if (type == MT::MODULE_TYPE_ONLINE_TIME && key != FC::LastWeek_Online_time && key != FC::ThisWeek_Online_time) {
    const int64_t date = r.get(FC::Last_Online_Date).asInt();
    if (date == 0 || !core::Time::IsSameDate2(date)) return 0;
  }
  return r.get(key).asInt();
}

int64_t fuliController::getModuleData(int64_t key) const { return record(MT::MODULE_TYPE_LOGIN_DAYS).get(key).asInt(); }

int64_t fuliController::getHasSignDay() const {
  const Value r = record(MT::MODULE_TYPE_SIGN_IN);
  const int64_t date = r.get(int64_t{0}).asInt();
  // Dividing both dates by 100 drops the day, so the comparison is by year and month. A count from
  // an earlier month reads as 0 without the record being changed.
  return date != 0 && date / 100 == today() / 100 ? r.get(int64_t{100}).asInt() : 0;
}

bool fuliController::isSignToday() const {
  const int64_t last = record(MT::MODULE_TYPE_SIGN_IN).get(int64_t{1}).asInt();
  return last != 0 && core::Time::IsSameDate2(last);
}

// A tier's claim mark counts only for this month, as the count does.
bool fuliController::hasGetSignTier(size_t tier) const {
  const Value r = record(MT::MODULE_TYPE_SIGN_IN);
  const int64_t date = r.get(int64_t{0}).asInt();
  // Tiers count from 1, so their marks are keys 101 to 105; key 100 holds the number of signed
  // days.
  return date != 0 && date / 100 == today() / 100 && r.get(static_cast<int64_t>(100 + tier)).asInt() == 1;
}

// The five tiers are fixed; the table, keyed by a tier's count, gives its prize.
std::vector<SignTier> fuliController::signTiers() {
  std::vector<SignTier> out;
  // The order matters: the entry at index i is tier i + 1 for hasGetSignTier.
  for (int64_t times : FC::Sign_Tiems) {
    const Value row = ConfigManager::getSignAccumulateData(Value(times));
    out.push_back({times, row.get("itemtype"), row.get("num")});
  }
  return out;
}

Value fuliController::onlineConfig() { return ConfigManager::getConfig("OnlineTimeData"); }

int64_t fuliController::onlineSeconds() const {
  HudController* hud = HudController::instance();
  return hud ? std::max<int64_t>(0, static_cast<int64_t>(hud->getTodayOnLineTime())) : 0;
}

int fuliController::getOnlineState(int64_t id, int64_t seconds) const {
  const Value row = onlineConfig().get(id);
  if (!row.isTable()) return FC::OnlineAwardUnOpen;
  // The claim is tested before the time, so a taken prize does not show as claimable again. With a
  // required time of 600, 599 seconds is unopened and 600 can be claimed.
  if (getMoudelData(id, MT::MODULE_TYPE_ONLINE_TIME) == 1) return FC::OnlineAwardHasGet;
  return seconds < row.get("time").asInt() ? FC::OnlineAwardUnOpen : FC::OnlineAwardCanGet;
}

int64_t fuliController::getAwardCaculateNum(int64_t key) const {
  GameData& gd = GameData::instance();
  const double days = std::floor((gd.getCurServerTime() - static_cast<double>(gd.getOpenTimeStamp())) / 86400);
  // Days 0 to 7 since opening give week 1 and days 8 to 14 week 2; the lower bound covers day 0,
  // where the rounding gives 0.
  int64_t week = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(days / 7)));
  // Last week's hours are paid at last week's rate: in week 3 this gives week 2. In week 1 it
  // stays at 1.
  if (key == FC::LastWeek_Online_time) week = std::max<int64_t>(1, week - 1);
  return week == 1 ? FC::OnlineAward_TypeNum_30 : week == 2 ? FC::OnlineAward_TypeNum_40 : FC::OnlineAward_TypeNum_50;
}

int64_t fuliController::getBindGold(int64_t key) const {
  int64_t s = getMoudelData(key, MT::MODULE_TYPE_ONLINE_TIME);
  if (key == FC::ThisWeek_Online_time) {
    GameData& gd = GameData::instance();
    // The stamp of the last record request is preferred; the login stamp serves until there is
    // one.
    const double from = loginStamp_ > 0 ? loginStamp_ : gd.getLoginStamp();
    if (from > 0) s += std::max<int64_t>(0, static_cast<int64_t>(gd.getCurServerTime() - from));
  }
  // Only whole hours count, up to the weekly cap: 7199 seconds pay for one hour, 7200 for two.
  return getAwardCaculateNum(key) * std::min<int64_t>(FC::WeekHourCap, s / 3600);
}

double fuliController::localOnlineSeconds() const {
  GameData& gd = GameData::instance();
  const double from = loginStamp_ > 0 ? loginStamp_ : gd.getLoginStamp();
  // Gives 0 without a stamp, and also when the server clock reads earlier than the stamp, so the
  // sum cannot shrink.
  return from > 0 ? std::max(0.0, gd.getCurServerTime() - from) : 0.0;
}

int64_t fuliController::getOnlineTime() const {
  // When the record is from an earlier day the first part is 0, leaving just the local seconds.
  return getMoudelData(FC::Daily_Online_time, MT::MODULE_TYPE_ONLINE_TIME) + static_cast<int64_t>(localOnlineSeconds());
}

int64_t fuliController::getAllOnlineTime() const {
  return getMoudelData(FC::ONLINE_ALL_TIME, MT::MODULE_TYPE_ONLINE_TIME) + static_cast<int64_t>(localOnlineSeconds());
}

int64_t fuliController::getAllOnlineTime2() const {
  GameData& gd = GameData::instance();
  const double login = gd.getLoginStamp();
  const int64_t since = login > 0 ? static_cast<int64_t>(std::max(0.0, gd.getCurServerTime() - login)) : 0;
  // Unlike getOnlineTime, this reads the record without its date test and counts from the login
  // stamp even after the local stamp was restarted.
  return record(MT::MODULE_TYPE_ONLINE_TIME).get(FC::Daily_Online_time).asInt() + since;
}

bool fuliController::isSameWeek(double stamp) {
  // Week of the year with weeks starting on Monday, as strftime's %W counts.
  const auto week = [](double t) {
    const core::calendar::Fields f = core::calendar::localFields(t);
    const int64_t yday = f.yday - 1;
    // Weekdays count from Sunday as 1, so Monday is 2 and (2 + 5) % 7 gives 0, while Sunday gives
    // 6.
    const int64_t monday0 = (f.wday + 5) % 7;  // 0 on a Monday
    // If the tenth day of the year is a Thursday, this is (9 + 7 - 3) / 7 = 1; days before the
    // year's first Monday give 0.
    return (yday + 7 - monday0) / 7;
  };
  return week(core::ServerClock::instance().now()) == week(stamp);
}

void fuliController::showChargeView_fuli(int64_t id) const {
  chongzhiController* c = chongzhiController::instance();
  // The offer opens only for id 4, for a player who has not recharged and is on login day 2 or
  // later.
  if (id == 4 && c && !c->isCharge() && getModuleData(1) >= 2) c->openFirstChage();
}

std::vector<std::pair<int64_t, int64_t>> fuliController::getLoginDayAward(int64_t day) {
  std::vector<std::pair<int64_t, int64_t>> out;
  const Value row = ConfigManager::getCumulativeLoginData(Value(day));
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  // Config lists start at index 1. An item without a numeric count is given once.
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i) {
    const Value n = nums.get(static_cast<int64_t>(i));
    out.emplace_back(items.get(static_cast<int64_t>(i)).asInt(), n.isNumber() ? n.asInt() : 1);
  }
  return out;
}

std::pair<int64_t, std::string> fuliController::getEffectAndTitleImg(int64_t day) {
  const Value row = ConfigManager::getCumulativeLoginData(Value(day));
  return {row.get("show_effects").asInt(), row.get("tab_text_resources").toText()};
}

namespace {
// Bit d (from 1) of a flag integer; days outside 1..63 have no bit.
bool dayBit(int64_t flags, int64_t d) { return d >= 1 && d <= 63 && ((flags >> (d - 1)) & 1); }
}  // namespace

bool fuliController::hasGetSevenDayAward(int64_t d) const { return dayBit(getModuleData(2), d); }
bool fuliController::hasGetChargeAward(int64_t d) const { return dayBit(getModuleData(6), d); }
bool fuliController::hasChargeLoginDay(int64_t d) const {
  return record(MT::MODULE_TYPE_LOGIN_CHARGE).get(d).asInt() > 0;
}

bool fuliController::isShowServenDay() const {
  // Days not reached yet also count as untaken, so the page stays until the prize of the last day
  // is taken.
  for (int64_t d = 1; d <= FC::LoginDays; ++d)
    if (!hasGetSevenDayAward(d)) return true;
  return false;
}

LoginRewardState fuliController::chargeRewardState(int64_t d) const {
  const int64_t day = getModuleData(1);
  // Taken is tested first, or a claimed past day would read as missed. On login day 3, an
  // unclaimed day 2 is missed, day 3 is claimable once its recharge is marked, and day 4 is
  // locked.
  if (hasGetChargeAward(d)) return LoginRewardState::Taken;
  if (d < day) return LoginRewardState::Missed;
  return d == day && hasChargeLoginDay(d) ? LoginRewardState::Claimable : LoginRewardState::Locked;
}

void fuliController::setChargeLoginDay() const {
  // Without a deposit today nothing is marked. A repeated call on the same day writes the same 1
  // again.
  if (record(MT::MODULE_TYPE_DEPOSIT).get(chongzhiConst::KEY_TODAY).asInt() <= 0) return;
  const int64_t d = getModuleData(1);
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_LOGIN_CHARGE}), Value::array({Value(d)}),
                                                       Value::array({Value(int64_t{1})}), Value::array(), Value::array()});
  // The local record is set along with the message, so reward states and badges read the new mark
  // at once.
  MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_LOGIN_CHARGE, d, Value(int64_t{1}));
}

bool fuliController::check_sign() const {
  if (MainPlayData::instance().getLevel() < FC::BadgeLevel) return false;
  // A missing sign-in for today is enough for the badge; the tiers matter only after signing.
  if (!isSignToday()) return true;
  const int64_t n = getHasSignDay();
  const std::vector<SignTier> tiers = signTiers();
  for (size_t i = 0; i < tiers.size(); ++i)
    if (n >= tiers[i].times && !hasGetSignTier(i + 1)) return true;
  return false;
}

bool fuliController::check_sevenday() const {
  if (MainPlayData::instance().getLevel() < FC::BadgeLevel) return false;
  const int64_t login = getModuleData(1);
  OpenServerActController* act = OpenServerActController::instance();
  // Without the activity controller the sum counts as 0, that is, as no recharge today.
  const int64_t today = act ? act->getCurMoneyRecharge(2) : 0;
  if (login <= FC::LoginDays) {
    // The flag controls just this reminder to recharge; claimable prizes light the badge whatever
    // its value.
    if (sevenDayFlag_ && today <= 0) return true;
    if (!hasGetChargeAward(login) && hasChargeLoginDay(login)) return true;
  }
  // Stops at the days reached, so login day 3 looks at days 1 to 3 and a later login at no more
  // than the last prize day.
  for (int64_t d = 1; d <= std::min(login, FC::LoginDays); ++d)
    if (!hasGetSevenDayAward(d)) return true;
  return false;
}

bool fuliController::check_online() const {
  if (MainPlayData::instance().getLevel() < FC::BadgeLevel) return false;
  const int64_t seconds = onlineSeconds();
  bool any = false;
  if (auto t = onlineConfig().asTable())
    for (const core::Key& k : t->sortedKeys())
      any = any || getOnlineState(t->get(k).get("id").asInt(), seconds) == FC::OnlineAwardCanGet;
  // Once one prize is found claimable, the states of the remaining rows are not worked out.
  return any;
}

bool fuliController::isHasFindBackRes() const {
  const Value rows = ConfigManager::getFindResourceData();
  // Each row's type is the key of its remaining amount in the record; one positive amount is
  // enough.
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i)
    if (getMoudelData(rows.get(static_cast<int64_t>(i)).get("type").asInt(), MT::MODULE_TYPE_FIND_RESOURCE_CTL) > 0)
      return true;
  return false;
}

bool fuliController::check_findBack() const {
  return MainPlayData::instance().getLevel() >= FC::BadgeLevel && findBackFlag_ && isHasFindBackRes();
}

void fuliController::setRedDotFlag(int page, bool flag) {
  // Only these two pages have a flag; other page numbers change nothing.
  if (page == FC::fuli_ViewFindBack) findBackFlag_ = flag;
  if (page == FC::fuli_ViewservenDay) sevenDayFlag_ = flag;
}

void fuliController::clearFindResView() const {
  // The page goes only when nothing is left to find back. With the hall closed the cast gives null
  // and nothing happens.
  if (isHasFindBackRes()) return;
  if (auto* hall = dynamic_cast<fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"))) hall->clearFindResView();
}

void fuliController::clearServenDayView() const {
  // The page is kept while a login prize is untaken, whether or not its day has come.
  if (isShowServenDay()) return;
  if (auto* hall = dynamic_cast<fuliBaseView*>(core::UI::instance().getOpenedUI("fuliBaseView"))) hall->clearServenDayView();
}

namespace {
// A notice's reward list, {item, count} entries under the given item field,
// as parallel item and count lists.
void splitAward(const Value& list, const char* itemField, UpdateNotice& out) {
  // Both lists start afresh because a search may fill the same notice more than once, and prizes
  // of an earlier row must not remain.
  out.items = Value::array();
  out.nums = Value::array();
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    out.items.push(Value(e.get(itemField).asInt()));
    out.nums.push(Value(e.get("num").asInt()));
  }
}
}  // namespace

UpdateNotice fuliController::getKaiFuNoticCfg() {
  const int64_t merges = std::max<int64_t>(0, GameData::instance().getServerMergetCnt());
  UpdateNotice out;
  if (auto t = ConfigManager::getConfig("NoticeAwardData").asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value row = t->get(k);
      if (row.get("kind").asInt() != 1) continue;
      // Both limits are inclusive: a row for 0 to 2 merges fits a server with 2 but not one with
      // 3. The search goes on after a match, so the last fitting row in key order wins.
      if (merges < row.get("min_merge_count").asInt() || merges > row.get("max_merge_count").asInt()) continue;
      out.found = true;
      out.version = row.get("version_value").asInt();
      out.date = row.get("server_data").asInt();
      out.text = row.get("title_info").asString();
      splitAward(row.get("award"), "itemType", out);
    }
  return out;
}

bool fuliController::noticeInTime(const UpdateNotice& n) {
  if (!n.found || n.date <= 0) return false;
  const int64_t update = GameData::stampOf(n.date), opened = GameData::instance().getOpenTimeStamp();
  // The update must be later than the server's opening; a server opened at or after that time gets
  // no notice.
  return update > 0 && update > opened;
}

// A missing mark counts as not taken here, whereas check_notice wants an actual 0, so its badge
// stays off while the record has no such entry.
bool fuliController::noticeCanGet() const { return record(MT::MODULE_TYPE_VERSION).get(int64_t{1}).asInt() <= 0; }

bool fuliController::check_notice() const {
  const Value key = record(MT::MODULE_TYPE_VERSION).get(int64_t{1});
  return getKaiFuNoticCfg().found && key.isNumber() && key.asInt() == 0;
}

UpdateNotice fuliController::getHeFuNoticCfg() {
  const int64_t merges = std::max<int64_t>(0, GameData::instance().getServerMergetCnt());
  UpdateNotice out;
  if (auto t = ConfigManager::getConfig("NoticeAwardData").asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value row = t->get(k);
      if (row.get("kind").asInt() != 2) continue;
      const Value award = row.get("award");
      // For this kind of notice the merge range lies inside the award entry, not on the row. The
      // first fitting row is used, and version and date keep their defaults.
      if (merges < award.get("min_merge_count").asInt() || merges > award.get("max_merge_count").asInt()) continue;
      out.found = true;
      out.text = row.get("title_info").asString();
      splitAward(award.get("items"), "itemtype", out);
      break;
    }
  return out;
}

bool fuliController::createdBeforeMerge(int64_t created, int64_t mergeStamp) {
  if (created <= 0 || mergeStamp <= 0) return false;
  const core::calendar::Fields c = core::calendar::localFields(static_cast<double>(created));
  const core::calendar::Fields m = core::calendar::localFields(static_cast<double>(mergeStamp));
  // A role made at nine on the day of a noon merge does not qualify, though it is older; one made
  // late the evening before does. A missing stamp also fails.
  const bool sameDay = c.year == m.year && c.month == m.month && c.day == m.day;
  return !sameDay && created < mergeStamp;
}

bool fuliController::checkInTime_HF() {
  return createdBeforeMerge(MainPlayData::instance().attr("createroletime").asInt(), GameData::instance().getMergeTimeStamp());
}

bool fuliController::canGetAward_HF() const {
  // The mark is compared with the merge time instead of being a yes or no, so a later merge with
  // another time opens the prize again.
  return GameData::instance().getMergeTime() != record(MT::MODULE_TYPE_VERSION).get(int64_t{2}).asInt();
}

bool fuliController::check_hf_notice() const { return checkInTime_HF() && canGetAward_HF(); }

void fuliController::selectPageView(int index) const {
  core::UI& ui = core::UI::instance();
  // An open hall is left on its current page; the index is used only when the hall is opened here.
  if (ui.isOpened("fuliBaseView")) return;
  ui.open("fuliBaseView", nullptr, {Value(static_cast<int64_t>(index))});
}

void fuliController::openFuliSevenDay(int64_t) const {
  core::UI& ui = core::UI::instance();
  // Unlike selectPageView, this moves an already open hall to the seven-day page.
  if (auto* hall = dynamic_cast<fuliBaseView*>(ui.getOpenedUI("fuliBaseView"))) {
    hall->selectPage(FC::ENTRY_SEVENDAY);
    return;
  }
  ui.open("fuliBaseView", nullptr, {Value(static_cast<int64_t>(FC::ENTRY_SEVENDAY))});
}

}  // namespace game
