// The welfare hall's state: the online-time, sign-in, login-days,
// login-recharge and find-back records the server keeps, read with their
// day and month tests; the badges of the hall's pages; and the opening of
// the hall on a page. Every claim goes to the server, whose new record is
// the only answer the pages show.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

namespace fuliConst {
inline constexpr int64_t Last_Online_Date = 0;
// The claimed flags of today's online rewards, by their row id.
inline constexpr int64_t Has_GetAwar_Tag_1 = 1, Has_GetAwar_Tag_2 = 2, Has_GetAwar_Tag_3 = 3, Has_GetAwar_Tag_4 = 4;
inline constexpr int64_t ONLINE_ALL_TIME = 10;
inline constexpr int64_t Daily_Online_time = 11;
inline constexpr int64_t LastWeek_Online_time = 12;
inline constexpr int64_t ThisWeek_Online_time = 13;
inline constexpr int OnlineAwardCanGet = 1, OnlineAwardUnOpen = 2, OnlineAwardHasGet = 3;
inline constexpr int64_t OnlineAward_TypeNum_30 = 200, OnlineAward_TypeNum_40 = 300, OnlineAward_TypeNum_50 = 400;
inline constexpr int64_t WeekHourCap = 70;
inline constexpr int64_t BadgeLevel = 50;
inline constexpr int64_t LoginDays = 15;
// The accumulated sign-in tiers: tier i needs Sign_Tiems[i - 1] sign-ins in
// the month; proData gives each tier's bar its span, from the tier before.
inline constexpr int64_t Sign_Times_2 = 2, Sign_Times_5 = 5, Sign_Times_10 = 10, Sign_Times_17 = 17, Sign_Times_26 = 26;
inline constexpr std::array<int64_t, 5> Sign_Tiems = {Sign_Times_2, Sign_Times_5, Sign_Times_10, Sign_Times_17, Sign_Times_26};
inline constexpr std::array<std::array<int64_t, 2>, 5> proData = {{{2, 0}, {5, 2}, {10, 5}, {17, 10}, {26, 17}}};
// The pages whose badges light once per login until they are first opened.
inline constexpr int fuli_ViewSign = 1, fuli_ViewOnline = 2, fuli_ViewFindBack = 3, fuli_ViewActive = 4, fuli_ViewservenDay = 5;
// The hall's entries, by index.
inline constexpr int ENTRY_SEVENDAY = 1, ENTRY_SIGN = 2, ENTRY_ONLINE = 3, ENTRY_FINDBACK = 4, ENTRY_CODE = 5,
                     ENTRY_NOTICE = 6, ENTRY_NOTICE_HF = 7;
}  // namespace fuliConst

// One accumulated sign-in tier: its count and its prize.
struct SignTier {
  int64_t times = 0;
  core::Value items, nums;
};

// The update notice serving the server's merge count: its update date
// (yyyymmdd), text and one-time reward; `found` false when no row serves it.
struct UpdateNotice {
  bool found = false;
  int64_t version = 0, date = 0;
  std::string text;
  core::Value items, nums;
};

// A login day's reward as the fifteen-day page shows it.
enum class LoginRewardState { Locked, Claimable, Taken, Missed };

// The welfare hall keeps its state in the controller; its model holds none.
class fuliModel : public BaseModel {
  CLIENT_CLASS(fuliModel, BaseModel, "qvgame.fuli.model.fuliModel")

 public:
  void ctor() {}
};

class fuliController : public BaseController {
  CLIENT_CLASS(fuliController, BaseController, "qvgame.fuli.fuliController")

 public:
  static fuliController* instance();
  void ctor(int) {}
  // The reset of a relogin: this week's local seconds count from the login again.
  void dtor() override {
    sevenDayFlag_ = true;
    findBackFlag_ = true;
    loginStamp_ = 0;
  }
  void addAllGlobalEventHandler() override;

  void requideData() const;
  // The records asked again, and the local online seconds count from now.
  void requidModule();
  // A key of a record; the online-time record's daily keys read 0 unless
  // its date key is today's.
  int64_t getMoudelData(int64_t key, int64_t type) const;
  int64_t getModuleData(int64_t key) const;  // the login-days record

  // Sign-in.
  int64_t getHasSignDay() const;  // this month's sign-ins, 0 for a record of another month
  bool isSignToday() const;
  bool hasGetSignTier(size_t tier) const;  // tier from 1, claimed this month
  // The accumulated tiers, from the table, by their counts.
  static std::vector<SignTier> signTiers();

  // Online rewards.
  static core::Value onlineConfig();  // the rows by id
  int64_t onlineSeconds() const;      // today's, as the main screen counts them
  int getOnlineState(int64_t id, int64_t seconds) const;
  int64_t getAwardCaculateNum(int64_t key) const;
  int64_t getBindGold(int64_t key) const;
  // Seconds online as this client counts them since the last day change
  // (or since login, before the first one).
  double localOnlineSeconds() const;
  // Today's online seconds: the record's (day-tested) and the local ones.
  int64_t getOnlineTime() const;
  // All online seconds: the record's total (day-tested) and the local ones.
  int64_t getAllOnlineTime() const;
  // Today's online seconds as the record holds them, untested, and the
  // seconds since login.
  int64_t getAllOnlineTime2() const;
  // Whether `stamp` (epoch seconds) falls in the current Monday-based week
  // of the year; the years are not compared.
  static bool isSameWeek(double stamp);
  void showChargeView_fuli(int64_t id) const;

  // Login days and their recharges (the server marks the recharge days).
  // A login day's reward as {item, count} pairs; a missing count is 1.
  static std::vector<std::pair<int64_t, int64_t>> getLoginDayAward(int64_t day);
  // A login day's show effect and its title picture.
  static std::pair<int64_t, std::string> getEffectAndTitleImg(int64_t day);
  bool hasGetSevenDayAward(int64_t d) const;
  bool hasGetChargeAward(int64_t d) const;
  bool hasChargeLoginDay(int64_t d) const;
  bool isShowServenDay() const;
  // A day's recharge reward: a past day without a recharge reads as missed,
  // never as taken.
  LoginRewardState chargeRewardState(int64_t d) const;
  // On a day with a recharge, marks today's login day as a recharge day:
  // writes the mark to the server and into the local record unannounced.
  void setChargeLoginDay() const;

  // Badges.
  bool check_sign() const;
  bool check_online() const;
  bool check_active() const { return false; }
  // The fifteen-day page's badge: unseen since login on a day without a
  // recharge, today's recharge reward waiting, or a login reward unclaimed.
  bool check_sevenday() const;
  // A page's once-per-login badge flag (fuli_ViewFindBack, fuli_ViewservenDay).
  void setRedDotFlag(int page, bool flag);
  // The fifteen-day page clears its once-per-login flag when opened.
  void clearSevenDayFlag() { setRedDotFlag(fuliConst::fuli_ViewservenDay, false); }

  // Resource find-back: some offered activity has runs left to find back.
  bool isHasFindBackRes() const;
  // The find-back page's badge: level 50, not opened since login, runs left.
  bool check_findBack() const;
  // The find-back page clears its once-per-login flag when opened.
  void clearFindBackFlag() { setRedDotFlag(fuliConst::fuli_ViewFindBack, false); }
  // The last run found back: the hall drops its find-back entry.
  void clearFindResView() const;
  // The last login reward taken: the hall drops its fifteen-day entry.
  void clearServenDayView() const;

  // The update notice: the last row of the notice table whose merge range
  // holds the server's merge count.
  static UpdateNotice getKaiFuNoticCfg();
  // Whether the notice's reward is for this server: the update came after
  // the server opened.
  static bool noticeInTime(const UpdateNotice& n);
  // The update reward not yet taken (the version record's key 1 at most 0).
  bool noticeCanGet() const;
  // The update notice's badge: a notice serves and key 1 reads 0 (an absent
  // key reads -1: no record, no badge).
  bool check_notice() const;

  // The merge notice: the first row of the notice table whose merge range
  // holds the server's merge count (its date stays 0).
  static UpdateNotice getHeFuNoticCfg();
  // A role made at `created` (epoch seconds, 0: not told) existed before the
  // merge whose date starts at `mergeStamp`: an earlier calendar day.
  static bool createdBeforeMerge(int64_t created, int64_t mergeStamp);
  // The role was made before the server's last merge day.
  static bool checkInTime_HF();
  // The last merge's reward not yet taken: the version record's key 2 is
  // another merge date than the server's.
  bool canGetAward_HF() const;
  // The merge notice's badge (and the main screen's merge-notice button).
  bool check_hf_notice() const;

  // Opens the hall on an entry (when it is not open).
  void selectPageView(int index) const;
  // Opens the hall, or takes it when open, on the fifteen-day login page.
  void openFuliSevenDay(int64_t loginDay) const;

 private:
  void anotherDay(const core::Value&);
  double loginStamp_ = 0;
  bool sevenDayFlag_ = true;
  bool findBackFlag_ = true;
};

}  // namespace game
