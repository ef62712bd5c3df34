// What the client knows about its account, the chosen game server, the
// server's clock and calendar and the cross-server state. One per runtime,
// never reset: a relogin, a reconnect or a server change keeps every field,
// and each login's server_date brings new clock values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "core/utils/Arith.h"

namespace game {

class GameData {
 public:
  static GameData& instance();
  GameData();

  // --- account and server (written by the login road and the connection) ---
  std::string account;
  std::string accountId = "0";
  std::string token;
  int64_t loginTime = 0;
  int64_t fcm = 2;
  core::Value is_white;
  int64_t curServerId = 0;
  core::Value serverInfo;  // the chosen server's record: ip, port, state ...
  int64_t serverId = 0;
  std::string ip;
  int64_t port = 0;
  core::Value playerId;
  core::Value playerName;
  int loginStatus = 0;
  bool connected = false;
  bool isEnterGame = false;

  // --- server list (written by the login road and the web client) ---
  // id -> server record, or the web entry's JSON text until its first use.
  std::map<int64_t, core::Value> serverList;
  std::vector<int64_t> serverListIndex;  // ids in the order the list shows them
  std::vector<int64_t> myServerList;     // servers the account plays on
  std::vector<int64_t> serverGroupList;

  // --- owned here ---
  int64_t netServerId = 0;
  core::Value swithInfo;
  int64_t move_key = 0;
  int64_t openTime = 0;
  int64_t mergeTime = 0;
  int64_t kuafuTime = 0;
  int64_t openStamp = 0;
  int64_t openDay = 0;
  int64_t mergeDay = 0;
  int64_t kuafaDay = 0;
  int64_t curData = 0;
  double serverTime = 0;
  int64_t curHeartTime = 0;
  int64_t newServerTime = 0;
  double newCurHeartTime = 0;
  int64_t startTime = 0;
  bool hasStartTime = false;
  double loginStamp = 0;
  double connectServerTime = 0;

  // --- inputs ---
  void server_date(const core::NetMessage& m);
  // Runs when a server_date arrives, before its server id replaces the old
  // one (the holiday events remember the server they were on).
  static std::function<void()>& beforeServerIdChange();
  void heart_beat(int64_t serverMillis);
  void switch_server(const core::NetMessage& m);
  void setKuaFuTime(const core::Value& intValues);
  void setKuafuOpenDay(int64_t yyyymmdd);

  // --- clock and calendar ---
  double getCurServerTime() const;
  double getServerTime() const { return getCurServerTime(); }
  int64_t getServerMillisecond() const;
  int64_t getWalkTime() const;
  void sysnWarkTime();
  double getLostServerTime() const;
  int64_t getCurrentDay();
  int64_t getServerStartDay();
  int64_t getServerMergetDay();
  int64_t getServerKuaFuDay();
  int64_t getOpenTimeStamp() const { return stampOf(openTime); }
  int64_t getMergeTimeStamp() const { return stampOf(mergeTime); }
  int64_t getDaoQiTime(int64_t day) const { return core::plusTimes(getOpenTimeStamp(), day, core::kSecondsPerDay); }
  int64_t getOpenTime() const { return openTime; }
  int64_t getMergeTime() const { return mergeTime; }
  int64_t getCrossTime() const { return kuafuTime; }
  double getLoginStamp() const { return loginStamp; }

  // --- servers ---
  bool isKuaFu() const { return netServerId > 10000; }
  bool isCleanScene() const { return netServerId > 15000; }
  int64_t getServerMergetCnt() const;
  // The merge count of the cross-server group: 0 while the cross-server
  // feature is closed; else key 1 of the merge-count record on a cross server
  // and key 2 at home, 1 when absent.
  int64_t getKuaFuMergetCnt() const;
  // The main screen's test whether a feature is open for the own character.
  std::function<bool(int64_t sysId)> isOpenSys;
  core::Value getSwithInfo() const { return swithInfo; }
  void clearSwithInfo();
  bool isOnLine() const;

  // Local midnight of a yyyymmdd date; 0 when it is no date.
  static int64_t stampOf(int64_t yyyymmdd);
  // ceiling((floor(seconds) - midnight) / 86400).
  static int64_t dayCount(double serverSeconds, int64_t midnight);

 private:
  void dayCheck(int64_t serverMillis);
};

}  // namespace game
