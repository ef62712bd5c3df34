// The client of the web back ends: every call is an HTTP POST of a signed
// form (data, time, sign) and expects a JSON reply {status, errorcode, data}.
// Answers arrive on the main thread. Failures that block the player show one
// modal retry dialog that repeats the failed call.
//
// The web client sits below the game package, so what it needs of the game
// (dialogs, the player-state holder, the login road) comes through Hooks,
// which the game fills at start-up. Unset hooks do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/utils/Url.h"

namespace core::WebUtil {

// The client's own failure codes, shown in the retry dialog.
namespace ERROR_CODE {
inline constexpr int WEB_UPDATE1 = 1001;
inline constexpr int WEB_UPDATE2 = 1002;
inline constexpr int WEB_LOGIN1 = 2001;
inline constexpr int WEB_LOGIN2 = 2002;
inline constexpr int WEB_LOGIN3 = 2003;
inline constexpr int WEB_SERVER1 = 3001;
inline constexpr int WEB_SERVER2 = 3002;
inline constexpr int WEB_GOODS1 = 4001;
inline constexpr int WEB_GOODS2 = 4002;
inline constexpr int WEB_GOODS3 = 4003;
}  // namespace ERROR_CODE

// Paths below the endpoint settings.
inline constexpr const char* PATH_ERROR = "/Api/ClientServer/clientBugLogs/g/1";
inline constexpr const char* PATH_LOGIN_STEP = "/Api/ClientServer/loginStepLogs/g/1";
inline constexpr const char* PATH_LOGIN_NOTICE = "/Api/Bulletin/getLoginBulletin/g/1";
inline constexpr const char* PATH_SERVER_SINGLE = "/ApiServer/pfRecommendSrvSingle/g/1";
inline constexpr const char* PATH_SERVER_LIST = "/ApiServer/getPfSrvList/g/1";
inline constexpr const char* PATH_PAY_SWITCH = "/Wechat/checkPaySwitch/g/1";
// The account login's and the order's paths are followed by the platform name.
inline constexpr const char* PATH_LOGIN = "/User/Login/g/1/p/";
inline constexpr const char* PATH_ORDER = "/Pay/order/g/1/p/";
// The desktop stand-in for the shop's payment sheet: pays an order.
inline constexpr const char* PATH_PAY_NOTIFY = "/Pay/notify";
inline constexpr const char* PATH_LOGIN_CHECK = "/User/Login/g/1";
// Followed by the channel setting.
inline constexpr const char* PATH_CLIENT_IP = "/Api/IpInfo/getClientIP/g/1/pf/";
// Followed by the file name (not signed).
inline constexpr const char* PATH_VOICE = "/upload.php?fileName=";

// The signed body of a call: the form of {data, time, sign}, where sign is
// the lower-case hex MD5 of data, time and the key run together.
std::string makeUrlData(const Url::Args& args);
// The same with the time and key given (tests, the stand-in back end).
std::string makeUrlData(const Url::Args& args, int64_t time, const std::string& key);
std::string signOf(const std::string& data, int64_t time, const std::string& key);
// The signing key: the WEB_KEY setting of this run ("" when unset).
std::string webKey();

// The retry counter shared by every call; nullopt until a caller sets it.
extern std::optional<int> requestTimes;

// What the account login took over from the back end.
struct LoginAnswer {
  std::string account_id;
  int64_t time = 0;
  std::string token;
  int64_t adult = 0;
  int64_t is_white = 0;
  std::string access_token;
  std::string user_name;
};

// What the server list gives the login road.
struct ServerListAnswer {
  std::vector<int64_t> serverListIndex;       // shown ids, largest first
  std::vector<int64_t> myServerList;          // servers the account plays on
  int64_t serverId = 0;                       // the default server
  std::map<int64_t, std::string> serverList;  // id to the entry's JSON text
};

struct Hooks {
  // The platform account information the calls read.
  std::function<std::string()> userId, loginToken, channel, subChannel, subChannel2, pfName;
  std::function<bool()> isAndroid;
  std::function<std::string()> deviceJson, versionRelease, model, deviceId;
  std::function<int64_t()> updataVersion, serverId;
  std::function<std::string()> playerId, playerName;
  std::function<bool()> isDebugMode;
  std::function<std::string()> loginTime, loginSign;
  std::function<Url::Args()> loginExt;
  std::function<int64_t()> partId, versionCode;
  std::function<bool()> isShenHe, isIos, isWin32;
  // Player-state holder values read by the server list.
  std::function<std::string()> account, token;
  std::function<int64_t()> isWhite;
  // Dialogs and the waiting indicator.
  std::function<void(double seconds, const std::string& text)> showWaitView;
  std::function<void()> closeWaitView;
  std::function<void(const std::string& title, const std::string& text, const std::string& button, bool flag,
                     std::function<void()> onButton)>
      showMessage;
  // Results.
  std::function<void(const std::string& userId)> setUserId;
  std::function<void(const LoginAnswer&)> onWebLogin;  // player state, initUserInfo, onLoginSuccess
  std::function<void(const ServerListAnswer&)> onServerList;
  std::function<void()> switchAccount;  // channel 31 on a refused login
  std::function<void(bool mayPay, int64_t black)> onPaySwitch;
  // The login re-check: the player state takes the answer (no login road).
  std::function<void(const LoginAnswer&)> onLoginCheck;
  // The single-server query's record (the launcher's server record).
  std::function<void(const core::Value& record)> onServerInfo;
  // The hot-update controller takes over after the single-server query;
  // false when there is none, and the query starts the version check itself.
  std::function<bool()> finishWebUpdate;
  std::function<void()> startVersionCheck;
  // The client IP query's consumer.
  std::function<void()> checkIOSVersion;
  // The currency order: cross-server state, the way back, stale goods, the
  // main player's values and the SDK's checkout.
  std::function<bool()> isKuaFu;
  std::function<void(const std::string& title, const std::string& text, const std::string& ok,
                     const std::string& cancel, std::function<void()> onOk)>
      showConfirm;
  std::function<void()> queryLeaveServer, dirtyRechargeGoods;
  std::function<std::string()> mainPlayerId, mainPlayerName;
  std::function<int64_t()> mainLevel;
  std::function<core::Value()> payGroupId;
  std::function<void(const std::string& orderId, const core::Value& goldInfo, const std::string& notifyUrl,
                     const std::string& ext)>
      payGold;
};
Hooks& hooks();

// The global flag that the network is reachable; the retry dialog shows on
// iOS only when it is set.
extern bool g_ischeckNet;

// Shows the retry dialog; pressing "重试" runs `retry` 0.01 s later.
// `errorCode` empty: no code shown.
void showRetryUI(std::function<void()> retry, const std::string& errorCode);

void uploadError(const std::string& errMsg);
void uploadLoginStep(int step);
void requestLogin();
void requestServerList(std::function<void()> callback);
// The bulletin reply (an object) goes to the callback.
void requestLoginNotice(std::function<void(const core::Value& reply)> callback);
void requestPaySwith(const std::string& accountId);
// The single-server query (nil: no server id).
void requestUpdate(const core::Value& serverId);
// The login re-check; the callback runs after a good answer.
void reloginCheckFCM(std::function<void()> callback);
// The currency order for a gold info record {item_id, amount, money_type ...}.
void requestPayGold(const core::Value& goldInfo);
// Pays an order on the desktop, where no shop's payment sheet exists; the
// callback gets whether the web back end took the payment.
void requestPayOrder(const std::string& orderId, std::function<void(bool paid)> done);
// The client IP query: its payload becomes g_shenheInfo.
void requestIOS();
// Uploads a voice file as the form field "inputfile"; the callback gets
// whether the server answered 200.
void uploadVoice(const std::string& filePath, std::function<void(bool)> callback, const std::string& filename);

// Set by the single-server query when no hot-update controller took over.
extern bool g_ischeck;
// The client IP query's payload (nil until it arrives).
extern core::Value g_shenheInfo;
// The server record of a single-server reply's payload.
core::Value serverRecordOf(const core::Value& data);

// Bulletin text as the bulletin view shows it.
std::string noticeText(const core::Value& reply);

// Parses a server-list reply text (exposed for tests). Returns false when the
// envelope is not an object; fills `envelope` and the raw entries.
bool splitServerList(const std::string& reply, core::Value& envelope, std::map<int64_t, std::string>& entries);

// Decodes JSON text into a Value (objects become keyed tables, arrays array
// tables). Returns nil when the text is not JSON.
core::Value parseJson(const std::string& text);

// Forgets the first-install decision (tests).
void resetForTest();

}  // namespace core::WebUtil
