/*
 * Talks to the game's web services for login, server list, notices, payment, reports and voice
 * upload. A request function gathers its arguments from the host's hooks() and Config and passes
 * them to a send function, which posts them as a signed form through post(). The answer handler
 * checks transport, JSON and status in that order, then hands the result to a hook or callback.
 * Failed sends may repeat automatically under one counter shared by several requests; after that
 * the player may get a retry dialog. This state has no lock, so it relies on answers arriving on
 * the main thread.
 */
#include "core/utils/WebUtil.h"

#include "core/utils/JsonValue.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/settings/Config.h"
#include "core/base/Logging.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/UserDefault.h"
#include "core/update/HotUpdateLogic.h"
#include "core/update/UpdateHost.h"
#include "platform/native/LuaUtil.h"

namespace core::WebUtil {

// Automatic retries spent so far, shared by the requests that call mayRetry. While it is empty
// mayRetry refuses, so a failed request goes straight to its final failure handling.
std::optional<int> requestTimes;
// While this is false, showRetryUI stays silent on iOS.
bool g_ischeckNet = false;
// Set by updateAnswer just before it starts the version check, so code run by that hook already
// sees it as true.
bool g_ischeck = false;
// Nil until the client IP query has been answered; sendClientIp drops any answer that arrives once
// it is filled.
Value g_shenheInfo;

namespace {

using json = nlohmann::ordered_json;

// Whether this run counts as a first install. It is decided once, at the first uploadLoginStep
// call, and then kept: updateAnswer stores lastServerId during the same run, and reading it again
// would cut off the remaining step reports of a new player.
enum class FirstInstall { Undecided, First, Returning };
FirstInstall firstInstall = FirstInstall::Undecided;

// Asks a hook for its value, tolerating a hook the host has not set. The fallback stands in for an
// unset hook only: a hook that answers an empty text or 0 passes that on, so callers needing a
// substitute for empty answers add their own.
template <class T>
T call(const std::function<T()>& f, T fallback = T()) {
  return f ? f() : fallback;
}

int64_t nowSeconds() { return static_cast<int64_t>(platform::clocks().wallSeconds()); }

Value fromJson(const json& j) { return core::valueFromJson(j); }

// Parses with exceptions turned off, so malformed text gives nullopt instead of throwing. Valid
// JSON that is not an object, such as an array, is refused too, which lets callers use find and
// contains freely.
std::optional<json> decodeObject(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// A number read from a JSON value that may be a number or decimal text.
std::optional<double> numberOf(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so the whole text must be consumed to
    // count: "12" gives 12, while "12a" gives nullopt.
    double d = std::strtod(s.c_str(), &end);
    if (end && *end == '\0') return d;
  }
  return std::nullopt;
}

// Text of the reply's errorcode whether it was sent as text or number, so "1012" and 1012 read
// alike. An absent or null code gives an empty text, which showRetryUI leaves out of its message
// and sendOrder takes as a reason to stay silent.
std::string errorcodeText(const json& reply) {
  auto it = reply.find("errorcode");
  if (it == reply.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  if (it->is_number()) return Url::numberText(it->get<double>());
  return it->dump();
}

// Accepts the status as number or decimal text, so 1 and "1" both give 1. A missing or unreadable
// status gives 0, which the callers treat as not successful.
int statusOf(const json& reply) {
  auto it = reply.find("status");
  if (it == reply.end()) return 0;
  auto n = numberOf(*it);
  return n ? static_cast<int>(*n) : 0;
}

// One signed POST. `onAnswer` gets the response on the main thread.
void post(const std::string& urlSetting, const std::string& path, const Url::Args& args, double timeout,
          std::function<void(const engine::network::HttpResponse&)> onAnswer) {
  engine::network::HttpRequest req;
  req.type = engine::network::HttpRequest::Type::POST;
  // Trailing slashes of the configured root are cut, so a setting with or without them builds the
  // same address.
  std::string root = Config::instance().text(urlSetting);
  while (!root.empty() && root.back() == '/') root.pop_back();
  req.url = root + path;
  req.headers.push_back("Content-Type: application/x-www-form-urlencoded");
  req.headers.push_back("Accept: application/json");
  // The body is built and signed here at each send. Resends therefore keep the argument list
  // rather than the finished body, and each gets a current time and a matching signature.
  req.body = makeUrlData(args);
  req.timeoutSeconds = timeout;
  req.callback = std::move(onAnswer);
  engine::network::HttpClient::getInstance()->send(std::move(req));
}

// Any response code other than 200 counts as failed, even another success code such as 204.
bool httpFailed(const engine::network::HttpResponse& r) { return !r.succeed || r.responseCode != 200; }

// The automatic retry rule: true (and the counter moved on) when one more
// automatic try is allowed.
bool mayRetry(int limit) {
  // With the counter at 0 and a limit of 3, three calls are allowed (0 to 1, 1 to 2, 2 to 3) and
  // the fourth is refused. The counter is not kept per request, so one request's retries reduce
  // what is left for the others.
  if (!requestTimes || *requestTimes >= limit) return false;
  ++*requestTimes;
  return true;
}

void closeWait() {
  if (hooks().closeWaitView) hooks().closeWaitView();
}

std::string codeText(int code) { return std::to_string(code); }

}  // namespace

// The hook table lives in a function-local static, built on first use, so it can be filled at any
// time, even during static initialisation. The host sets hooks through the returned reference, and
// code here must allow for each one being empty.
Hooks& hooks() {
  static Hooks h;
  return h;
}

std::string webKey() { return Config::instance().text("WEB_KEY"); }

// Joins the three parts without separators before hashing: data "a=1", time 100 and key "k" hash
// the text "a=1100k". The order of the parts is part of the protocol.
std::string signOf(const std::string& data, int64_t time, const std::string& key) {
  return LuaUtil::getInstance()->MD5(data + std::to_string(time) + key);
}

// Encodes twice: the arguments become one data text, which is signed and then encoded again as a
// field beside time and sign. The time sent has to be the one that was signed, or the signature
// cannot be recomputed from the fields.
std::string makeUrlData(const Url::Args& args, int64_t time, const std::string& key) {
  std::string data = Url::makeData(args);
  std::string sign = signOf(data, time, key);
  return Url::makeData({{"data", Value(data)}, {"time", Value(time)}, {"sign", Value(sign)}});
}

std::string makeUrlData(const Url::Args& args) { return makeUrlData(args, nowSeconds(), webKey()); }

// Unlike decodeObject this accepts any JSON value, arrays and plain numbers included; malformed
// text gives nil.
Value parseJson(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return Value();
  return fromJson(j);
}

// Offers the player another try, adding the code in brackets when there is one, as in
// "网络异常请重试(1012)". The retry runs only if the player confirms; when the dialog is suppressed or no
// message hook is set, it is dropped and the request ends there.
void showRetryUI(std::function<void()> retry, const std::string& errorCode) {
  if (call<bool>(hooks().isIos) && !g_ischeckNet) return;
  std::string text = "网络异常请重试";
  if (!errorCode.empty()) text += "(" + errorCode + ")";
  if (!hooks().showMessage) return;
  hooks().showMessage("提示", text, "重试", true, [retry = std::move(retry)]() {
    // The retry is put off to the scheduler instead of running inside the dialog's own callback,
    // so a dialog that it opens in turn does not nest in the one being closed. The running number
    // gives each scheduled retry its own key.
    static int serial = 0;
    auto* director = engine::Director::getInstance();
    director->getScheduler()->scheduleOnce([retry](float) { retry(); }, director, 0.01f,
                                           "WebUtil.retry." + std::to_string(++serial));
  });
}

// --- reports ---

void uploadError(const std::string& errMsg) {
  // Reports are sent from Android and iOS only; elsewhere the call does nothing.
  bool mobile = call<bool>(hooks().isAndroid) || call<bool>(hooks().isIos);
  if (!mobile) return;
  std::string channel = call<std::string>(hooks().channel);
  std::string sub = call<std::string>(hooks().subChannel);
  int64_t sid = call<int64_t>(hooks().serverId);
  // Empty channel texts are replaced by fixed ones, and the version is raised to at least 1, so a
  // hook answering 0 sends "1".
  Url::Args args = {
      {"version", Value(std::to_string(std::max<int64_t>(1, call<int64_t>(hooks().updataVersion, 1))))},
      {"devOS", Value(call<bool>(hooks().isIos) ? 2 : 1)},
      {"mobile", Value("")},
      {"pf_id", Value(channel.empty() ? std::string("6") : channel)},
      {"channel", Value(sub.empty() ? std::string("0") : sub)},
      {"srv_id", Value(std::to_string(sid))},
      {"accountId", Value(call<std::string>(hooks().account))},
      {"accountName", Value("")},
      {"device", Value(call<std::string>(hooks().deviceJson, "{}"))},
      {"content", Value(errMsg)},
      {"playerId", Value(call<std::string>(hooks().playerId))},
      {"playerName", Value(call<std::string>(hooks().playerName))},
      {"level", Value(0)},
      {"deviceTime", Value(nowSeconds())},
  };
  // The answer is only logged, whatever it is. A failed report is neither retried nor reported in
  // turn, so errors cannot feed on themselves.
  post("WebUrl", PATH_ERROR, args, 0, [](const engine::network::HttpResponse& r) {
    log_info("uploadError answer " + std::to_string(r.responseCode) + " " + r.data);
  });
}

// Reports how far a first-time player got in the login sequence. Returning players are filtered
// out by the stored lastServerId, where 0 or no entry means that no server was ever chosen.
void uploadLoginStep(int step) {
  if (firstInstall == FirstInstall::Undecided) {
    int64_t last = engine::UserDefault::getInstance()->getIntegerForKey("lastServerId", 0);
    firstInstall = last != 0 ? FirstInstall::Returning : FirstInstall::First;
  }
  if (firstInstall == FirstInstall::Returning) return;
  // Windows builds and configurations with channel "0" send no step reports.
  if (call<bool>(hooks().isWin32) || Config::instance().text("channel") == "0") return;
  auto orText = [](std::string s, const char* fallback) { return s.empty() ? std::string(fallback) : s; };
  std::string channel = call<std::string>(hooks().channel);
  Value pf;
  {
    char* end = nullptr;
    // The channel is sent as a number only if the whole text is numeric: "31" gives 31, while an
    // empty text or "31a" leaves pf nil.
    if (!channel.empty()) {
      double d = std::strtod(channel.c_str(), &end);
      if (end && *end == '\0') pf = Value(static_cast<int64_t>(d));
    }
  }
  std::string player = call<std::string>(hooks().playerId);
  // An id of "0" stands for no player yet and is sent as an empty text.
  if (player == "0") player.clear();
  Url::Args args = {
      {"version", Value(std::to_string(std::max<int64_t>(1, call<int64_t>(hooks().updataVersion, 1))))},
      {"devOS", Value(call<bool>(hooks().isIos) ? 2 : 1)},
      {"devVer", Value(orText(call<std::string>(hooks().versionRelease), "1"))},
      {"device", Value(orText(call<std::string>(hooks().model), "1"))},
      {"deviceId", Value("")},
      {"uuid", Value(orText(call<std::string>(hooks().deviceId), "1"))},
      {"mobile", Value("")},
      {"pf_id", pf},
      {"channel_id", Value("0")},
      {"srv_id", Value(call<int64_t>(hooks().serverId))},
      {"account_id", Value(call<std::string>(hooks().account))},
      {"player_id", Value(player)},
      {"ip", Value("localhost")},
      {"step", Value(step)},
      {"deviceTime", Value(nowSeconds())},
  };
  post("WebUrl", PATH_LOGIN_STEP, args, 0, [step](const engine::network::HttpResponse& r) {
    log_info("uploadLoginStep " + std::to_string(step) + " answer " + std::to_string(r.responseCode) + " " + r.data);
  });
}

// --- account login and re-check ---

namespace {

// The account login and the login re-check share their answer's checks; the
// re-check has no waiting indicator and no channel-31 case, and its success
// only updates the player state before its callback.
struct LoginCall {
  bool recheck = false;
  std::function<void()> callback;  // re-check only
};

// Starts the whole request over, reading the hooks again, so a retry confirmed by the player picks
// up a login token that changed in the meantime. The automatic resend in sendLogin instead repeats
// the arguments it already has.
void repeatLogin(const LoginCall& call) {
  if (call.recheck) reloginCheckFCM(call.callback);
  else requestLogin();
}

// Sends a login or re-check and handles its answer. The handler keeps copies of the arguments,
// address and LoginCall because it runs after this function has returned and may need them to send
// again.
void sendLogin(const Url::Args& args, const std::string& url, LoginCall lc) {
  post("SdkWebUrl", url, args, 0, [args, url, lc](const engine::network::HttpResponse& r) {
    if (!lc.recheck) closeWait();
    auto again = [lc] { repeatLogin(lc); };
    // Transport failures are the only ones resent automatically here. A bad body or a refused
    // status goes to the dialog, or to the account switch, without spending the shared counter.
    if (httpFailed(r)) {
      if (mayRetry(3)) {
        sendLogin(args, url, lc);
      } else {
        showRetryUI(again, codeText(ERROR_CODE::WEB_LOGIN1));
      }
      return;
    }
    auto reply = decodeObject(r.data);
    if (!reply) {
      showRetryUI(again, codeText(ERROR_CODE::WEB_LOGIN2));
      return;
    }
    int status = statusOf(*reply);
    if (status != 1) {
      // On channel 31 a refused login leads to switching the account instead of trying the same
      // one again. The handler ends here even when the switch hook is not set.
      if (!lc.recheck && call<std::string>(hooks().channel) == "31") {
        if (hooks().switchAccount) hooks().switchAccount();
        return;
      }
      // 1012 included: its dialog starts the login again, as every other one does.
      showRetryUI(again, errorcodeText(*reply));
      return;
    }
    auto d = reply->find("data");
    // Each contains test must come before the matching [] access, because [] on a mutable JSON
    // object inserts a missing key. The types are strict: a time sent as text is refused, although
    // adult and is_white below may be either number or text.
    if (d == reply->end() || !d->is_object() || !d->contains("account_id") || !(*d)["account_id"].is_string() ||
        !d->contains("time") || !(*d)["time"].is_number() || !d->contains("token") || !(*d)["token"].is_string()) {
      showRetryUI(again, codeText(ERROR_CODE::WEB_LOGIN3));
      return;
    }
    LoginAnswer a;
    a.account_id = (*d)["account_id"].get<std::string>();
    a.time = static_cast<int64_t>((*d)["time"].get<double>());
    a.token = (*d)["token"].get<std::string>();
    // The optional fields keep the defaults of LoginAnswer when absent. A present but unreadable
    // adult or is_white becomes 0 rather than failing the login.
    if (auto n = d->find("adult"); n != d->end()) a.adult = static_cast<int64_t>(numberOf(*n).value_or(0));
    if (auto n = d->find("is_white"); n != d->end()) a.is_white = static_cast<int64_t>(numberOf(*n).value_or(0));
    if (auto n = d->find("access_token"); n != d->end() && n->is_string()) a.access_token = n->get<std::string>();
    if (auto n = d->find("user_name"); n != d->end() && n->is_string()) a.user_name = n->get<std::string>();
    // The user id is set first, so the login hooks that follow already run with it in place.
    if (hooks().setUserId) hooks().setUserId(a.account_id);
    if (lc.recheck) {
      if (hooks().onLoginCheck) hooks().onLoginCheck(a);
      if (lc.callback) lc.callback();
      return;
    }
    // The host takes over the login before the step is reported and the pay switch requested,
    // because both of those read their account data through hooks that may depend on it.
    if (hooks().onWebLogin) hooks().onWebLogin(a);
    uploadLoginStep(4 /* LOGIN_STEP_WEB_LOGIN */);
    requestPaySwith(a.account_id);
  });
}

// Every field of the SDK's login extras, overriding fields of the same name.
void addLoginExt(Url::Args& args) {
  // A known name has its value replaced in place, which keeps the argument order and avoids
  // sending the name twice; an unknown one is appended. If the extras repeat a name, the last
  // value stands.
  for (auto& ext : call<Url::Args>(hooks().loginExt)) {
    auto it = std::find_if(args.begin(), args.end(), [&](const auto& p) { return p.first == ext.first; });
    if (it != args.end()) it->second = ext.second;
    else args.emplace_back(ext.first, ext.second);
  }
}

}  // namespace

// Starts the account login; its progress continues in sendLogin. Arguments are read from the hooks
// at this moment, so the SDK's user id and token must be available before the call.
void requestLogin() {
  if (hooks().showWaitView) hooks().showWaitView(20, "登录验证中");
  // The time and sign here come from the SDK and travel inside the data text. They are separate
  // from the outer time and sign that makeUrlData adds to every post.
  Url::Args args = {
      {"account_id", Value(call<std::string>(hooks().userId))},
      {"sid", Value(call<std::string>(hooks().loginToken))},
      {"pf_id", Value(call<std::string>(hooks().channel))},
      {"channel", Value(call<std::string>(hooks().subChannel))},
      {"sub_pf", Value(0)},
      {"test_mode", Value(call<bool>(hooks().isDebugMode) ? 1 : 0)},
      {"adult", Value(1)},
      {"time", Value(call<std::string>(hooks().loginTime))},
      {"sign", Value(call<std::string>(hooks().loginSign))},
  };
  // The extras go in last so that they can override the arguments above.
  addLoginExt(args);
  sendLogin(args, std::string(PATH_LOGIN) + call<std::string>(hooks().pfName), LoginCall{});
}

// Checks an existing login again without a waiting indicator. The callback runs only after an
// accepted answer; on failure it is kept for the retry and passed along when the player confirms.
void reloginCheckFCM(std::function<void()> callback) {
  Url::Args args = {
      {"account_id", Value(call<std::string>(hooks().userId))},
      {"sid", Value(call<std::string>(hooks().loginToken))},
      {"pf_id", Value(call<std::string>(hooks().channel))},
      {"channel", Value(call<std::string>(hooks().subChannel))},
      {"test_mode", Value(call<bool>(hooks().isDebugMode) ? 1 : 0)},
      {"sub_pf", Value(call<std::string>(hooks().subChannel2))},
      {"devVersion", Value(call<std::string>(hooks().versionRelease))},
      {"device", Value(call<std::string>(hooks().model))},
  };
  addLoginExt(args);
  sendLogin(args, PATH_LOGIN_CHECK, LoginCall{true, std::move(callback)});
}

// --- server list ---

bool splitServerList(const std::string& reply, Value& envelope, std::map<int64_t, std::string>& entries) {
  // On failure both outputs are left untouched, since the checks come before the first write.
  // Entries are added to the caller's map without clearing it, so a map reused from an earlier
  // reply keeps its old ids.
  auto j = decodeObject(reply);
  if (!j) return false;
  auto list = j->find("srv_list");
  if (list == j->end() || !list->is_object()) return false;
  for (const auto& [key, entry] : list->items()) {
    // Only keys made wholly of digits are server ids; others are skipped without failing the list.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (!entry.is_object()) continue;
    entries[std::strtoll(key.c_str(), nullptr, 10)] = entry.dump();
  }
  // The list is removed from a copy before conversion, so the envelope holds the other fields
  // alone and the entries stay as JSON text for later decoding.
  json rest = *j;
  rest.erase("srv_list");
  envelope = fromJson(rest);
  return true;
}

namespace {

// Turns the reply into the list shown to the player: sorts the entries, looks for a recommended
// server, filters by channel and configuration, then picks the default. The default falls from the
// recommended or highest visible id, to the last server used, to one the player has a character
// on.
void serverListAnswer(const std::string& text, const std::function<void()>& callback) {
  auto j = decodeObject(text);
  if (!j || !j->contains("srv_list") || !(*j)["srv_list"].is_object()) {
    showRetryUI([callback] { requestServerList(callback); }, codeText(ERROR_CODE::WEB_SERVER2));
    return;
  }
  if (statusOf(*j) != 1) {
    showRetryUI([callback] { requestServerList(callback); }, errorcodeText(*j));
    return;
  }
  // Entries, largest id first.
  std::vector<std::pair<int64_t, json>> sorted;
  for (const auto& [key, entry] : (*j)["srv_list"].items()) {
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (!entry.is_object()) continue;
    sorted.emplace_back(std::strtoll(key.c_str(), nullptr, 10), entry);
  }
  // The descending order matters twice: the search for a recommendation looks at the front of this
  // list only, and serverListIndex takes over the order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  int64_t recommended = 0;
  // Looks at the 50 largest ids and stops at the first one marked. The id is taken from the
  // entry's srv_id field, not its key, and 0 means no recommendation. The search runs before the
  // filter below, so the result may be a server that is not shown.
  for (std::size_t i = 0; i < sorted.size() && i < 50; ++i) {
    auto it = sorted[i].second.find("is_recommend");
    if (it != sorted[i].second.end() && numberOf(*it).value_or(0) == 1) {
      auto sid = sorted[i].second.find("srv_id");
      recommended = sid != sorted[i].second.end() ? static_cast<int64_t>(numberOf(*sid).value_or(0)) : 0;
      break;
    }
  }

  Config& cfg = Config::instance();
  bool shenhe = call<bool>(hooks().isShenHe);
  std::string cfgChannel = cfg.text("channel");
  // The same setting is read as a switch and as a number: when on, its number is the server group
  // to show.
  bool zhuanfu = cfg.flag("zhuanfu");
  int64_t zhuanfuGroup = cfg.integer("zhuanfu");
  int64_t clientVersion = cfg.get("clientVersion").isNil() ? 10 : cfg.integer("clientVersion", 10);
  int64_t reviewId = std::strtoll(call<std::string>(hooks().subChannel2).c_str(), nullptr, 10);

  ServerListAnswer out;
  int64_t firstDefault = 0;
  for (const auto& [id, entry] : sorted) {
    bool shown;
    if (shenhe) {
      // In this mode the list is reduced to the single id held in subChannel2.
      shown = id == reviewId;
    } else {
      // An id is split as group times 100000 plus a number within the group: 300012 is number 12
      // of group 3. Numbers from 9990 up are hidden, so 309995 is left out, and with zhuanfu set
      // to 3 so is 200012.
      shown = id % 100000 < 9990;
      if (zhuanfu && id / 100000 != zhuanfuGroup) shown = false;
    }
    if (cfgChannel == "8") {
      // On channel 8, number 1 of a group is reserved for client version 1, which sees nothing
      // else; other versions have it hidden. A missing clientVersion counts as 10.
      if (clientVersion == 1) shown = shown && id % 100000 == 1;
      else if (id % 100000 == 1) shown = false;
    }
    if (!shown) continue;
    out.serverList[id] = entry.dump();
    out.serverListIndex.push_back(id);
    // Number 499 is listed twice on these two channels, so serverListIndex can be longer than the
    // serverList map and must not be taken as free of duplicates.
    if ((cfgChannel == "8" || cfgChannel == "9") && id % 100000 == 499) out.serverListIndex.push_back(id);
    firstDefault = std::max(firstDefault, id);
  }
  int64_t def = recommended != 0 ? recommended : firstDefault;
  // Players not on the white list do not see numbers above the recommended one, compared within
  // the group: with 300120 recommended, 200100 stays and 200121 goes. Only the index is trimmed;
  // serverList keeps every visible server, so the last used or an own server can still be chosen
  // below.
  if (!shenhe && call<int64_t>(hooks().isWhite) == 0 && recommended != 0) {
    std::vector<int64_t> kept;
    for (int64_t id : out.serverListIndex) {
      if (id % 100000 <= recommended % 100000) kept.push_back(id);
    }
    out.serverListIndex = std::move(kept);
  }
  int64_t last = engine::UserDefault::getInstance()->getIntegerForKey("lastServerId", 0);
  // The server used last wins over the recommendation, provided it is still among the visible
  // ones.
  if (last != def && out.serverList.count(last)) def = last;
  if (auto d = j->find("data"); d != j->end() && d->is_object()) {
    if (auto mine = d->find("my_srv_player_info"); mine != d->end() && mine->is_object()) {
      for (const auto& [key, player] : mine->items()) {
        (void)player;
        int64_t id = std::strtoll(key.c_str(), nullptr, 10);
        // Servers where the player has a character but which the filter hid are left out of
        // myServerList.
        if (!out.serverList.count(id)) continue;
        // Applies when the default chosen so far is not visible: the first own visible server
        // takes its place, after which the test holds and later ones leave it alone.
        if (!out.serverList.count(def)) def = id;
        out.myServerList.push_back(id);
      }
    }
  }
  out.serverId = def;
  uploadLoginStep(5 /* LOGIN_STEP_SERVER */);
  // The host receives the list before the callback runs, so the callback can count on it having
  // been delivered.
  if (hooks().onServerList) hooks().onServerList(out);
  if (callback) callback();
}

// Sends the list request and repeats it with the same arguments on transport failure. Once the
// automatic tries are used up, the dialog restarts from requestServerList, which gathers the
// arguments anew.
void sendServerList(const Url::Args& args, std::function<void()> callback) {
  post("ServerWebUrl", PATH_SERVER_LIST, args, 0, [args, callback](const engine::network::HttpResponse& r) {
    closeWait();
    if (httpFailed(r)) {
      if (mayRetry(3)) {
        sendServerList(args, callback);
      } else {
        showRetryUI([callback] { requestServerList(callback); }, codeText(ERROR_CODE::WEB_SERVER1));
      }
      return;
    }
    serverListAnswer(r.data, callback);
  });
}

}  // namespace

void requestServerList(std::function<void()> callback) {
  if (hooks().showWaitView) hooks().showWaitView(20, "获取服务器列表");
  Url::Args args = {
      {"pf_id", Value(call<std::string>(hooks().channel))},
      {"channel_id", Value("0")},
      {"user_name", Value(call<std::string>(hooks().account))},
      {"login_code", Value(call<std::string>(hooks().token))},
      {"part_id", Value(call<int64_t>(hooks().partId))},
      {"version", Value(call<int64_t>(hooks().versionCode, 1))},
      {"player_info", Value(1)},
      {"recent_login_srv", Value(1)},
  };
  sendServerList(args, std::move(callback));
}

// --- bulletin and pay switch ---

namespace {
// A quiet request without dialogs: if the tries run out or the body is not a JSON object, the
// callback is not called at all. A reply with a failing status is passed on, and noticeText turns
// it into readable text.
void sendNotice(const Url::Args& args, std::function<void(const Value&)> callback) {
  post("WebUrl", PATH_LOGIN_NOTICE, args, 5, [args, callback](const engine::network::HttpResponse& r) {
    if (httpFailed(r)) {
      if (mayRetry(3)) sendNotice(args, callback);
      return;
    }
    auto reply = decodeObject(r.data);
    if (reply && callback) callback(fromJson(*reply));
  });
}

// Asks whether payment is open for the account, also without dialogs. The hook hears about every
// readable reply, with mayPay false for a failing status; after a transport failure or bad body it
// is not called.
void sendPaySwitch(const Url::Args& args) {
  post("ServerWebUrl", PATH_PAY_SWITCH, args, 5, [args](const engine::network::HttpResponse& r) {
    if (httpFailed(r)) {
      if (mayRetry(3)) sendPaySwitch(args);
      return;
    }
    auto reply = decodeObject(r.data);
    if (!reply) return;
    bool mayPay = statusOf(*reply) == 1;
    // The errorcode field doubles as a number here; an empty or non-numeric text gives 0.
    int64_t black = std::strtoll(errorcodeText(*reply).c_str(), nullptr, 10);
    if (hooks().onPaySwitch) hooks().onPaySwitch(mayPay, black);
  });
}
}  // namespace

void requestLoginNotice(std::function<void(const Value& reply)> callback) {
  Url::Args args = {{"pf_id", Value(call<std::string>(hooks().channel))}, {"channel_id", Value("0")}};
  sendNotice(args, std::move(callback));
}

std::string noticeText(const Value& reply) {
  if (reply.get("status").asNumber(0) == 1) return reply.get("data").get("content").toText();
  return "获取公告失败(" + reply.get("errorcode").toText() + ")";
}

// Does nothing unless the configured channel is "11", so callers can invoke it after every login
// without checking first.
void requestPaySwith(const std::string& accountId) {
  if (Config::instance().text("channel") != "11") return;
  Url::Args args = {{"pf_id", Value(call<std::string>(hooks().channel))}, {"account_id", Value(accountId)}};
  sendPaySwitch(args);
}

// --- single-server query ---

Value serverRecordOf(const Value& data) {
  // Reads ids and ports sent as number or text. Leading digits are enough, so "80a" gives 80; a
  // missing field gives 0.
  auto num = [](const Value& v) -> int64_t {
    if (v.isNumber()) return v.asInt();
    return v.isString() ? std::strtoll(v.asString().c_str(), nullptr, 10) : 0;
  };
  Value notice = data.get("maintain_notice");
  Value until = data.get("maintain_time");
  // The state values are those of the game constants: 1 smooth, 4 maintenance.
  int64_t state = data.get("status").isString() && data.get("status").asString() == "0" ? 4 : 1;
  // The status and hot-update fields are compared as texts: "0" gives state 4 and "1" sets update,
  // whereas any other type or value gives state 1 and update false. Missing maintenance fields get
  // an empty text and 0, so readers do not meet nil there.
  return Value::table({{"sid", num(data.get("srv_id"))},
                       {"name", data.get("srv_name")},
                       {"group", 1},
                       {"ip", data.get("domain")},
                       {"port", num(data.get("client_port"))},
                       {"server_version", data.get("server_version")},
                       {"state", state},
                       {"update", data.get("is_hot_update").isString() && data.get("is_hot_update").asString() == "1"},
                       {"updateurl", ""},
                       {"maintain_notice", notice.isNil() ? Value("") : notice},
                       {"maintain_time", until.isNil() ? Value(0) : until}});
}

namespace {

// Declared ahead because sending and answering refer to each other: sendUpdate installs this
// handler, and the handler calls sendUpdate to try again.
void updateAnswer(const Value& serverId, const engine::network::HttpResponse& r, const Url::Args& args);

void sendUpdate(const Value& serverId, const Url::Args& args) {
  post("ServerWebUrl", PATH_SERVER_SINGLE, args, 0,
       [serverId, args](const engine::network::HttpResponse& r) { updateAnswer(serverId, r, args); });
}

void updateAnswer(const Value& serverId, const engine::network::HttpResponse& r, const Url::Args& args) {
  auto again = [serverId] { requestUpdate(serverId); };
  if (httpFailed(r)) {
    if (mayRetry(3)) sendUpdate(serverId, args);
    else showRetryUI(again, codeText(ERROR_CODE::WEB_UPDATE1));
    return;
  }
  auto reply = decodeObject(r.data);
  if (!reply) {
    showRetryUI(again, codeText(ERROR_CODE::WEB_UPDATE2));
    return;
  }
  // A refused status spends automatic tries here, unlike in the login and the server list, where
  // it goes straight to the dialog.
  if (statusOf(*reply) != 1) {
    if (mayRetry(3)) sendUpdate(serverId, args);
    else showRetryUI(again, errorcodeText(*reply));
    return;
  }
  auto d = reply->find("data");
  Value data = d != reply->end() && d->is_object() ? fromJson(*d) : Value::table();
  Value rec = serverRecordOf(data);
  auto* ud = engine::UserDefault::getInstance();
  // This stored id becomes the preferred default in the next server list and marks the player as
  // returning at the next start. The flush writes it out at once instead of leaving it for later.
  ud->setIntegerForKey("lastServerId", rec.get("sid").asInt());
  ud->flush();
  if (hooks().onServerInfo) hooks().onServerInfo(rec);
  Config& cfg = Config::instance();
  // The branch depends on whether WEB_KEY is empty. No slash is added before the version: host
  // "H", an empty key and version "/3" give "H/release/3/".
  std::string url = cfg.text("ContentHost") + (cfg.text("WEB_KEY").empty() ? "/release" : "/test") +
                    rec.get("server_version").toText() + "/";
  cfg.set("UpdateURL", Value(url));
  // The hot updater exists only where the update service is installed.
  if (core::update::hasHost()) core::update::HotUpdateLogic::instance().updateUrl = url;
  // A hook answering true takes over the rest of the update, so neither the flag nor the version
  // check below is reached.
  if (hooks().finishWebUpdate && hooks().finishWebUpdate()) return;
  g_ischeck = true;
  if (hooks().startVersionCheck) hooks().startVersionCheck();
}

}  // namespace

// Asks for the details of one server and leads into the version check. An empty channel hook falls
// back to the configured channel, and a nil server id is sent as 0.
void requestUpdate(const Value& serverId) {
  std::string channel = call<std::string>(hooks().channel);
  std::string sub = call<std::string>(hooks().subChannel);
  Url::Args args = {
      {"game_id", Value(1)},
      {"pf_id", Value(channel.empty() ? Config::instance().text("channel") : channel)},
      {"channel", sub.empty() ? Value(0) : Value(sub)},
      {"srv_id", serverId.isNil() ? Value(0) : serverId},
      {"version", Value("0")},
  };
  sendUpdate(serverId, args);
}

// --- currency order ---

namespace {

// Order failures are reported without a retry button or action; the player has to start the
// purchase again.
void orderFailed(const std::string& code) {
  if (hooks().showMessage) hooks().showMessage("提示", "获取订单失败(" + code + ")", "确定", false, nullptr);
}

// Requests an order and opens payment when it is granted. goldInfo is not sent from here; it is
// carried through resends so that payGold receives the item the order was made for.
void sendOrder(const Url::Args& args, const std::string& url, const Value& goldInfo) {
  post("SdkWebUrl", url, args, 0, [args, url, goldInfo](const engine::network::HttpResponse& r) {
    closeWait();
    if (httpFailed(r)) {
      if (mayRetry(3)) {
        // closeWait has just hidden the indicator, so it is shown again for the resend.
        if (hooks().showWaitView) hooks().showWaitView(20, "获取商品信息");
        sendOrder(args, url, goldInfo);
      } else {
        orderFailed(codeText(ERROR_CODE::WEB_GOODS1));
      }
      return;
    }
    auto reply = decodeObject(r.data);
    if (!reply) {
      orderFailed(codeText(ERROR_CODE::WEB_GOODS2));
      return;
    }
    int status = statusOf(*reply);
    if (status != 1) {
      // Status 40 additionally marks the recharge goods as outdated through the hook. The message
      // below still depends on the errorcode: without one the player sees nothing.
      if (status == 40 && hooks().dirtyRechargeGoods) hooks().dirtyRechargeGoods();
      std::string code = errorcodeText(*reply);
      if (!code.empty()) orderFailed(code);
      return;
    }
    auto d = reply->find("data");
    // Both fields must be texts; a numeric order_id is treated as a bad reply and ends in
    // WEB_GOODS3.
    if (d == reply->end() || !d->is_object() || !d->contains("order_id") || !(*d)["order_id"].is_string() ||
        !d->contains("url") || !(*d)["url"].is_string()) {
      orderFailed(codeText(ERROR_CODE::WEB_GOODS3));
      return;
    }
    if (hooks().payGold)
      hooks().payGold((*d)["order_id"].get<std::string>(), goldInfo, (*d)["url"].get<std::string>(), "");
  });
}

}  // namespace

void requestPayGold(const Value& goldInfo) {
  // While isKuaFu holds, no order is sent. The player is asked about leaving, and the purchase is
  // not resumed afterwards.
  if (call<bool>(hooks().isKuaFu)) {
    if (hooks().showConfirm)
      hooks().showConfirm("提示", "跨服中无法进行充值操作。是否返回本服进行充值？", "确定", "取消", [] {
        if (hooks().queryLeaveServer) hooks().queryLeaveServer();
      });
    return;
  }
  Value pgid = call<Value>(hooks().payGroupId);
  std::string name = call<std::string>(hooks().mainPlayerName);
  int64_t level = call<int64_t>(hooks().mainLevel);
  // The amount is divided by 100 for the money field, so 600 is sent as 6 and 648 as 6.48. A level
  // of 0 or less is sent as 1, and a nil group id as 0.
  Url::Args args = {
      {"devOS", Value(call<bool>(hooks().isIos) ? 2 : 1)},
      {"pf_id", Value(call<std::string>(hooks().channel))},
      {"channel", Value(call<std::string>(hooks().subChannel))},
      {"srv_id", Value(call<int64_t>(hooks().serverId))},
      {"account_id", Value(call<std::string>(hooks().account))},
      {"player_id", Value(call<std::string>(hooks().mainPlayerId))},
      {"player_name", Value(name)},
      {"level", Value(level > 0 ? level : 1)},
      {"itemId", goldInfo.get("item_id")},
      {"money", Value(goldInfo.get("amount").asNumber(0) / 100.0)},
      {"moneyType", goldInfo.get("money_type")},
      {"pgid", pgid.isNil() ? Value(0) : pgid},
  };
  if (hooks().showWaitView) hooks().showWaitView(20, "获取商品信息");
  sendOrder(args, std::string(PATH_ORDER) + call<std::string>(hooks().pfName), goldInfo);
}

// Asks once whether an order has been paid, without automatic tries. done is called for failed
// requests and unreadable replies too, so false means "not confirmed" rather than "not paid".
void requestPayOrder(const std::string& orderId, std::function<void(bool paid)> done) {
  post("SdkWebUrl", PATH_PAY_NOTIFY, {{"order_id", Value(orderId)}}, 0, [done](const engine::network::HttpResponse& r) {
    const auto reply = httpFailed(r) ? std::nullopt : decodeObject(r.data);
    if (done) done(reply && statusOf(*reply) == 1);
  });
}

// --- client IP query ---

namespace {

void sendClientIp(const std::string& url) {
  post("WebUrl", url, {}, 0, [url](const engine::network::HttpResponse& r) {
    if (!g_shenheInfo.isNil()) return;  // a late duplicate
    if (httpFailed(r)) {
      // The limit is 10 on the same counter the others hold to 3, so this query can go on trying
      // after the others have to stop.
      if (mayRetry(10)) sendClientIp(url);
      else showRetryUI([] { requestIOS(); }, codeText(ERROR_CODE::WEB_UPDATE1));
      return;
    }
    auto reply = decodeObject(r.data);
    if (!reply) {
      showRetryUI([] { requestIOS(); }, codeText(ERROR_CODE::WEB_UPDATE2));
      return;
    }
    if (statusOf(*reply) != 1) {
      if (mayRetry(10)) sendClientIp(url);
      else showRetryUI([] { requestIOS(); }, errorcodeText(*reply));
      return;
    }
    auto d = reply->find("data");
    // A reply without data stores an empty table instead of nil, because a non-nil value is what
    // marks the query as answered. It is stored before the hook runs so that the version check can
    // read it.
    g_shenheInfo = d != reply->end() && !d->is_null() ? fromJson(*d) : Value::table();
    if (hooks().checkIOSVersion) hooks().checkIOSVersion();
  });
}

}  // namespace

// Calling this again after a successful answer still sends a request, but its answer is ignored.
void requestIOS() { sendClientIp(std::string(PATH_CLIENT_IP) + Config::instance().text("channel")); }

// --- voice upload ---

void uploadVoice(const std::string& filePath, std::function<void(bool)> callback, const std::string& filename) {
  // Builds its own request instead of using post(): the recording goes out as a form file, without
  // the signed data, time and sign fields.
  engine::network::HttpRequest req;
  req.type = engine::network::HttpRequest::Type::POST;
  std::string root = Config::instance().text("ChatVoiceServer");
  while (!root.empty() && root.back() == '/') root.pop_back();
  req.url = root + PATH_VOICE + filename;
  req.addFormFile("inputfile", filePath);
  // Success means HTTP 200 alone; the body of the reply is not examined.
  req.callback = [callback = std::move(callback)](const engine::network::HttpResponse& r) {
    if (callback) callback(!httpFailed(r));
  };
  engine::network::HttpClient::getInstance()->send(std::move(req));
}

// Returns the module's state to that of a fresh start, including the first-install decision. The
// hooks are left as they are, so a test that replaced them has to restore them itself.
void resetForTest() {
  firstInstall = FirstInstall::Undecided;
  requestTimes.reset();
  g_ischeckNet = false;
  g_ischeck = false;
  g_shenheInfo = Value();
}

}  // namespace core::WebUtil
