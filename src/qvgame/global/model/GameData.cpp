/*
 * Keeps the server's clock and the calendar days derived from it. Each heart_beat stores the
 * server time beside the local clock reading, and the getters add the local time elapsed since.
 * The day numbers are caches in which 0 means "not worked out yet": getters fill them on demand,
 * dayCheck moves them on when the day turns, and server_date resets them at login. Dates are
 * yyyymmdd integers, turned into local midnights by stampOf.
 */
#include "qvgame/global/model/GameData.h"

#include <cmath>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "platform/base/Clock.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

namespace {
int64_t deviceSeconds() { return static_cast<int64_t>(std::floor(platform::clocks().wallSeconds())); }
double frameClock() { return core::TimerManager::instance().getCurrentTime(); }
}  // namespace

GameData& GameData::instance() { return core::Runtime::current().get<GameData>(); }

GameData::GameData() : loginTime(deviceSeconds()) {}

int64_t GameData::stampOf(int64_t d) {
  // Splits the digits, e.g. 20240229 into 2024, 2 and 29, and checks them against the month's real
  // length, so 20230229 gives 0.
  if (d <= 0) return 0;
  int year = static_cast<int>(d / 10000), month = static_cast<int>(d / 100 % 100), day = static_cast<int>(d % 100);
  if (month < 1 || month > 12 || day < 1 || day > core::calendar::daysInMonth(year, month)) return 0;
  core::calendar::Fields f;
  f.year = year;
  f.month = month;
  f.day = day;
  f.hour = 0;
  f.min = 0;
  f.sec = 0;
  return core::calendar::localEpoch(f);
}

int64_t GameData::dayCount(double serverSeconds, int64_t midnight) {
  double diff = std::floor(serverSeconds) - static_cast<double>(midnight);
  // Rounding up makes the opening day day 1: one second after midnight gives 1, 86400 seconds
  // still 1, and 86401 gives 2.
  return static_cast<int64_t>(std::ceil(diff / 86400.0));
}

double GameData::getCurServerTime() const {
  return serverTime + static_cast<double>(deviceSeconds() - curHeartTime);
}

int64_t GameData::getServerMillisecond() const {
  // Runs on the frame clock in milliseconds, whereas getCurServerTime counts whole device seconds.
  return newServerTime + static_cast<int64_t>(std::floor(frameClock() * 1000 - newCurHeartTime));
}

int64_t GameData::getWalkTime() const { return startTime + static_cast<int64_t>(std::floor(frameClock() * 1000)); }

void GameData::sysnWarkTime() {
  // Picks the offset that makes getWalkTime equal the server time now: at server 500000 ms and
  // frame clock 20 s it is 480000, so at 21 s the walk time is 501000. Heartbeats don't touch it,
  // so walk time doesn't jump when the server clock is corrected.
  startTime = getServerMillisecond() - static_cast<int64_t>(std::floor(frameClock() * 1000));
  hasStartTime = true;
}

double GameData::getLostServerTime() const { return static_cast<double>(deviceSeconds() - curHeartTime); }

void GameData::heart_beat(int64_t t) {
  curHeartTime = deviceSeconds();
  serverTime = static_cast<double>(t) / 1000.0;
  newServerTime = t;
  newCurHeartTime = frameClock() * 1000;
  core::ServerClock::instance().syncMillis(t);
  // Comes last because the day-change listeners may read the clock, which must already hold the
  // new time.
  dayCheck(t);
}

void GameData::dayCheck(int64_t t) {
  if (openStamp == 0) openStamp = getOpenTimeStamp();
  int64_t day = dayCount(std::floor(static_cast<double>(t) / 1000.0), openStamp);
  if (day == openDay) return;
  curData = 0;
  core::ServerClock::instance().clearDayCache();
  // With no earlier day known, as right after a login, there is no change to announce;
  // getServerStartDay fills the value later.
  if (openDay == 0) return;
  openDay = day;
  // The merge and cross-server days advance by one only if already worked out; a 0 is left for its
  // getter to compute.
  if (mergeTime > 0 && mergeDay != 0) ++mergeDay;
  if (kuafuTime > 0 && kuafaDay != 0) ++kuafaDay;
  auto& bus = core::EventBus::instance();
  bus.dispatchEvent(core::Event::OtherDayChangeBefore);
  bus.dispatchEvent(core::Event::IsOtherDayChange, core::Value(true));
}

int64_t GameData::getCurrentDay() {
  if (curData == 0) {
    auto f = core::calendar::localFields(getCurServerTime());
    curData = f.year * 10000LL + f.month * 100 + f.day;
  }
  return curData;
}

int64_t GameData::getServerStartDay() {
  if (openDay == 0) openDay = dayCount(getCurServerTime(), getOpenTimeStamp());
  return openDay;
}

int64_t GameData::getServerMergetDay() {
  if (mergeDay != 0) return mergeDay;
  if (mergeTime == 0) return 0;
  mergeDay = dayCount(getCurServerTime(), getMergeTimeStamp());
  return mergeDay;
}

int64_t GameData::getServerKuaFuDay() {
  if (kuafaDay == 0 && kuafuTime > 0) kuafaDay = dayCount(getCurServerTime(), stampOf(kuafuTime));
  return kuafaDay;
}

std::function<void()>& GameData::beforeServerIdChange() {
  static std::function<void()> hook;
  return hook;
}

void GameData::server_date(const core::NetMessage& m) {
  core::Network::instance().sendMsg(core::PacketID("heart_beat"), {core::Value(60)});
  // Taken before netServerId is overwritten, since isKuaFu() depends on it; the hook below also
  // has to see the old id.
  const bool wasKuaFu = isKuaFu();
  if (beforeServerIdChange()) beforeServerIdChange()();
  netServerId = m.get("server_id").asInt();
  // The HUD hides or shows its cross-server parts when the side changed.
  if (wasKuaFu != isKuaFu()) GlobalHooks::crossServerChanged()();
  openStamp = 0;
  // On a cross server the message's start and merge dates are not taken over, so the home server's
  // dates and day counts stay in place.
  if (!isKuaFu()) {
    openDay = 0;
    mergeDay = 0;
    openTime = m.get("start_date").asInt();
    openStamp = getOpenTimeStamp();
    mergeTime = m.get("merge_date").asInt();
    core::ServerClock::instance().setOpenDate(static_cast<int>(openTime));
  }
  curData = 0;
  int64_t t = m.get("server_time").asInt();
  newServerTime = t;
  serverTime = loginStamp = static_cast<double>(t) / 1000.0;
  // Needs openTime and openStamp in place, because its day check counts from them.
  heart_beat(t);
  move_key = m.get("move_key").asInt(0);
  connectServerTime = getCurServerTime();
  // The same offset as in sysnWarkTime, taken directly from the message's time.
  startTime = t - static_cast<int64_t>(std::floor(frameClock() * 1000));
  hasStartTime = true;
  if (core::UI::instance().isOpened("kuafuBaseView")) core::UI::instance().close("kuafuBaseView");
}

void GameData::switch_server(const core::NetMessage& m) {
  // Stored before the switch starts, so getSwithInfo() already returns the new record while it
  // runs.
  swithInfo = m.record();
  core::Network::instance().switchServer();
}

void GameData::setKuaFuTime(const core::Value& values) {
  // Entry 0 is the date and entry 1 a flag: {20240301, 1} stores the date, any other flag stores
  // 0, which getServerKuaFuDay takes as no date.
  kuafuTime = values.get(1).asInt() == 1 ? values.get(0).asInt() : 0;
}

void GameData::setKuafuOpenDay(int64_t d) {
  // Both cached values come from the old date, so they are cleared to be derived again from the
  // new one.
  openDay = 0;
  openStamp = 0;
  openTime = d;
}

int64_t GameData::getServerMergetCnt() const {
  return SystemData::instance().getSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT).get(1).asInt();
}

int64_t GameData::getKuaFuMergetCnt() const {
  constexpr int64_t kCrossServerFeature = 8300;
  // Without the installed test the feature counts as closed.
  if (!isOpenSys || !isOpenSys(kCrossServerFeature)) return 0;
  core::Value record = SystemData::instance().getSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT);
  core::Value count = record.get(isKuaFu() ? 1 : 2);
  return count.isNil() ? 1 : count.asInt();
}

void GameData::clearSwithInfo() {
  swithInfo = core::Value();
  // Makes isKuaFu() false at once, without firing crossServerChanged; the next server_date
  // compares against this state.
  netServerId = 0;
}

bool GameData::isOnLine() const { return loginStatus == GameConsts::LOGIN_STATUS_ONLINE; }

}  // namespace game
