/*
 * Turns the server's cross-server messages into shared state and answers questions about it for
 * the windows, the red dot and the hooks. Camps, dates and the ranking go through kuafuModel's
 * state, while the occupying guild's members, equipment and skins sit in static maps filled by
 * inspection results. The message handlers store first and then fire an event or open a window, so
 * a listener reads the new data. The occupying guild's id is read from the system record on demand
 * and compared with the id remembered at the last member record.
 */
#include "qvgame/kuafu/kuafuController.h"

#include "config/ItemData.h"
#include "config/MessageGrowthData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/kuafu/view/LongchengViews.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/shacheng/shachengController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::kuafu, {.dic = "kuafu", .ctrl = "kuafuController", .model = "kuafuModel",
                                         .protocol = std::vector<int64_t>{36011, 36012, 36013, 36014, 36015, 36016}});
CLIENT_REGISTER_CONTROLLER("qvgame.kuafu.kuafuController", kuafuController);
CLIENT_REGISTER_MODEL("qvgame.kuafu.model.kuafuModel", kuafuModel);

CLIENT_RED_DOT_CHECK("kuafu_longcheng_check", []() -> std::optional<bool> {
  // Without a controller the check gives no verdict (nullopt), which differs from a plain false.
  kuafuController* c = kuafuController::instance();
  return c ? std::optional<bool>(c->getLongchengRed()) : std::nullopt;
});

namespace {
using core::Value;
double now() { return GameData::instance().getCurServerTime(); }
void fire(core::EventId id, const Value& arg = Value()) { core::EventBus::instance().dispatchEvent(id, arg); }
bool pageOpen() {
  kuafuController* c = kuafuController::instance();
  return c && c->getView("LongchengView");
}
}  // namespace

// Returns a reference to the stored function, so that assigning to the result replaces the test
// for later callers. Until then the answer is false.
std::function<bool()>& kuafuController::godDomainOpen() {
  static std::function<bool()> open = [] { return false; };
  return open;
}

kuafuController* kuafuController::instance() { return Globals::instance().as<kuafuController>("kuafuController"); }

void kuafuController::ctor(int) {
  bindSocketHandler("cross_server_info", &kuafuController::cross_server_info);
  bindSocketHandler("all_server_date_info", &kuafuController::all_server_date_info);
  bindSocketHandler("cdc_all_rank_info", &kuafuController::cdc_all_rank_info);
  bindSocketHandler("cdc_one_rank_info", &kuafuController::cdc_one_rank_info);
  bindSocketHandler("cdc_end", &kuafuController::cdc_end);
  bindSocketHandler("cdc_sync_status", &kuafuController::cdc_sync_status);
}

void kuafuController::clearMembers() {
  lcMembers.clear();
  lcEquips.clear();
  lcSkins.clear();
}

// The member maps and the guild id are static and outlive the controller object, so they must be
// emptied by hand. Camps, server dates and status_ are left as they are; dtor clears status_
// itself.
void kuafuController::userInfoReset() {
  kuafuModel::State& s = kuafuModel::state();
  s.cdc_info.clear();
  s.cdc_count = 0;
  clearMembers();
  m_lcGuildId = 0;
  longcheng_day_state_.reset();
}

void kuafuController::dtor() {
  userInfoReset();
  status_ = 0;
}

void kuafuController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::OtherDayChangeBefore, core::HandlerKey::token(this), [this](const Value&) {
    // A new day invalidates what was worked out for the old one. Without the reset of the day
    // state, getLongchengRed would keep yesterday's weekday verdict, and a Friday's 1 would hold
    // the dot dark all Saturday.
    kuafuModel::state().openday = kuafuModel::state().mergeday = 0;
    longcheng_day_state_.reset();
  });
  // The hub window never outlives a change of server.
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::token(&m_lcGuildId), [](const Value&) {
    if (core::UI::instance().isOpened("kuafuBaseView")) core::UI::instance().close("kuafuBaseView");
  });
}

// ---------------------------------------------------------------- camps and days

const std::map<int64_t, int64_t>& kuafuController::getCampsInfo() { return kuafuModel::state().camps_info; }

// The fallback name covers two cases: a server in no camp, and a camp id that has no entry in the
// name table.
std::string kuafuController::getCampsName(int64_t serverId) {
  const auto& byServer = kuafuModel::state().camps_info2;
  auto camp = byServer.find(serverId);
  if (camp == byServer.end()) return "中原";
  auto name = kuafuConst::KFCAMP_NAME().find(camp->second);
  return name == kuafuConst::KFCAMP_NAME().end() ? "中原" : name->second;
}

const std::map<int64_t, int64_t>& kuafuController::getAllServerDateInfo() { return kuafuModel::state().allServerData; }

int64_t kuafuController::getTheOpenLastDay() {
  // The start value is larger than any yyyymmdd date, so the first real date replaces it: 20240210
  // and then 20240105 leave 20240105.
  int64_t best = 999999999;
  for (const auto& [server, date] : kuafuModel::state().allServerData) best = std::min(best, date);
  return best;
}

int64_t kuafuController::getKFServerStartDay() {
  // While activity 101 is not on, the home server's own start day is the answer.
  if (!GlobalController::instance().getKuafuActivity(101)) return GameData::instance().getServerStartDay();
  return kuafuModel::serverStartDay(now());
}

int64_t kuafuController::getKFServerMergeDay() { return kuafuModel::serverMergeDay(now()); }

// ---------------------------------------------------------------- the Dragon City

std::pair<int64_t, std::string> kuafuController::getSystemData(std::optional<int> numKey, std::optional<int> strKey) {
  const Value rec = SystemData::instance().getSystemInfo(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_DRAGON_CITY);
  int64_t n = 0;
  std::string s;
  if (numKey) n = rec.get("IntValues").get(core::Key(int64_t{*numKey})).asInt();
  if (strKey) {
    const Value v = rec.get("StrValues").get(core::Key(int64_t{*strKey}));
    if (v.isString()) s = std::string(v.asView());
  }
  return {n, s};
}

// Not a pure test: on a mismatch it remembers the new guild id, so the next call with the same id
// returns true. An id of 0 (no guild) is never the same, even as itself.
bool kuafuController::isSameGuild() {
  const int64_t g = getSystemData(shachengConst::Modul_Key_LC_GuildId).first;
  if (g != 0 && g == m_lcGuildId) return true;
  m_lcGuildId = g;
  return false;
}

void kuafuController::setLCMemberInfo(int64_t mode, const InspectCharacter& c) {
  // Records of another occupying guild (or of none) are not this one's members.
  if (!isSameGuild()) clearMembers();
  lcMembers[mode] = c;
}

// Neither this nor the hook that calls it filters by mode or guild, so equipment is kept for
// whichever player is reported, until the next clearMembers. The event is fired just while the
// page is open.
void kuafuController::setLCMemberEquipInfo(const InspectEquipment& e) {
  lcEquips[e.role_id] = e;
  if (pageOpen()) fire(core::Event::LongCheng_UpdateMemberInfo, Value(e.role_id));
}

void kuafuController::setLCMemberSkillInfo(int64_t roleId, const SkinSlots& s) {
  lcSkins[roleId] = s;
  if (pageOpen()) fire(core::Event::LongCheng_UpdateMemberInfo, Value(roleId));
}

const InspectCharacter* kuafuController::getLCMemberInfo(int64_t mode) {
  auto it = lcMembers.find(mode);
  return it == lcMembers.end() ? nullptr : &it->second;
}

std::array<int64_t, 3> kuafuController::getMemberModelId(int key) {
  return shachengController::figureOf(getLCMemberInfo(200 + key), lcEquips);
}

Value kuafuController::settings() { return ConfigManager::getMiscData(Value(int64_t{2})); }

int64_t kuafuController::getLongchengStage() {
  const int64_t n = GameData::instance().getServerMergetCnt();
  const Value stages = settings().get("award_stage");
  // Searches from the last stage down, so the thresholds must ascend for the highest one reached
  // to win. With thresholds 0, 2, 5 and 3 merges, 5 fails and 2 fits, giving stage 2. If none fits
  // or the list is empty, the stage is 1.
  for (size_t i = stages.size(); i >= 1; --i)
    if (stages.get(int64_t(i)).asInt() <= n) return static_cast<int64_t>(i);
  return 1;
}

bool kuafuController::getLongchengRed() {
  const double t = now();
  const bool saturday = core::Time::getweekday(t) == 6;
  // The verdict is taken once (2 Saturday, 1 another day) and kept until a day change or a user
  // reset. The live weekday is tested as well, so a leftover 2 cannot light the dot on Sunday.
  if (!longcheng_day_state_) longcheng_day_state_ = saturday ? 2 : 1;
  if (*longcheng_day_state_ != 2 || !saturday) return false;
  const int64_t secs = static_cast<int64_t>(t) - core::Time::getZoreTime(t);
  // The start is included and the end is not: 75600 (21:00:00) and 77399 (21:29:59) light the dot,
  // 77400 does not.
  return secs >= 21 * 3600 && secs < 21 * 3600 + 30 * 60;
}

void kuafuController::showLongChengAward() {
  if (!getView("LongchengAward")) core::UI::instance().open("LongchengAward");
}

void kuafuController::showLongChengJieSuan(const std::string& winGuild) {
  if (!getView("LongchengJiesuan")) core::UI::instance().open("LongchengJiesuan");
  // The view is looked up again after opening. If it is still absent the name is dropped; if the
  // window was already open, its winner is refreshed.
  if (auto* win = dynamic_cast<LongchengJiesuan*>(getView("LongchengJiesuan"))) win->updateView(winGuild);
}

// ---------------------------------------------------------------- server messages

void kuafuController::cross_server_info(const core::NetMessage& m) {
  kuafuModel::putCamps(m.intList("server_ids"), m.intList("camp_ids"));
}

void kuafuController::all_server_date_info(const core::NetMessage& m) {
  kuafuModel::putDates(m.intList("serverid"), m.intList("date"), m.intList("merge_sids"), m.intList("merge_dates"));
  GameData& gd = GameData::instance();
  // Must follow putDates, since it reads the open time from the state after that update. It
  // applies just on a cross-server and when an open time is known.
  if (gd.isKuaFu() && kuafuModel::state().openTime) gd.setKuafuOpenDay(*kuafuModel::state().openTime);
}

void kuafuController::cdc_all_rank_info(const core::NetMessage& m) {
  const auto ids = m.intList("ids"), scores = m.intList("scores"), servers = m.intList("server_ids");
  const auto names = m.textList("names"), leaders = m.textList("leader_names");
  // The lists run in parallel and ids sets the length. A shorter list fills up with 0 or empty
  // text: ids 7, 8 with the single score 50 give 8 a score of 0. One event follows the whole
  // batch.
  for (size_t i = 0; i < ids.size(); ++i)
    kuafuModel::mergeRank({ids[i], i < scores.size() ? scores[i] : 0, i < names.size() ? names[i] : "",
                           i < leaders.size() ? leaders[i] : "", i < servers.size() ? servers[i] : 0});
  fire(core::Event::LongCheng_UpdateInfo);
}

void kuafuController::cdc_one_rank_info(const core::NetMessage& m) {
  const int64_t id = m.get("id").asInt();
  kuafuModel::setScore(id, m.get("score").asInt());
  // Carries the id of the changed entry, while the full ranking fires the same event without an
  // argument.
  fire(core::Event::LongCheng_UpdateInfo, Value(id));
}

void kuafuController::cdc_end(const core::NetMessage&) {
  // The winner comes from the activity data of the map the player is on, not from the message.
  // With no such record no result window opens; a record without a name opens it with empty text.
  const Value state = fubenController::getActivityData(MainPlayData::instance().mapId);
  if (!state.isTable()) return;
  const Value name = state.get("StrValues").get(int64_t{1});
  showLongChengJieSuan(name.isString() ? name.toText() : "");
}

void kuafuController::cdc_sync_status(const core::NetMessage& m) { status_ = m.get("status").asInt(); }

}  // namespace game
