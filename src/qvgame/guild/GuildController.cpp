/*
 * Takes the server's guild messages, stores them in GuildModel and then carries the change to the
 * open views, the badges, the chat and the players in the scene. Handlers store first and notify
 * afterwards, because views and event listeners read the model back. Views are reached by name
 * through refresh, which skips those it cannot find, so a handler need not know what is open.
 * Requests such as onSelectstage only send a message; their outcome arrives later through a
 * handler. Flags set during a login are cleared in dtor, so the next login starts afresh.
 */
#include "qvgame/guild/GuildController.h"

#include <cmath>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "core/managers/ConfigManager.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Guild, {.dic = "guild",
                                         .ctrl = "GuildController",
                                         .model = "GuildModel",
                                         .protocol = std::vector<int64_t>{801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811,
                                                                         812, 813, 815, 816, 817, 821, 822, 823, 824, 825, 827, 828,
                                                                         19000, 19001}});
CLIENT_REGISTER_CONTROLLER("qvgame.guild.GuildController", GuildController);
CLIENT_REGISTER_MODEL("qvgame.guild.model.GuildModel", GuildModel);

namespace {
// The guild's badges answer nothing while the guild feature is closed for the player.
template <class F>
std::optional<bool> guildBadge(F&& f) {
  GuildController* g = GuildController::instance();
  // An empty answer is distinct from false: it means the badge cannot be judged, because the
  // controller is missing or the feature is closed.
  if (!g || !TransportUtil::instance().is_open_sys(core::Value(GuildConst::SYS_ID))) return std::nullopt;
  return f(*g);
}
}  // namespace

CLIENT_RED_DOT_CHECK("guild_req_check", []() {
  return guildBadge([](GuildController& g) {
    // Only posts that may handle applications see this badge, so the post is tested before the
    // applicants.
    return g.get_player_is_in_guild() > 0 && g.get_can_select_stage() && g.check_apply_red_dot();
  });
});
CLIENT_RED_DOT_CHECK("guild_redpapar_check", []() {
  return guildBadge([](GuildController& g) { return g.get_player_is_in_guild() > 0 && g.checkdRedpaper(); });
});
CLIENT_RED_DOT_CHECK("guild_impeach_check", []() {
  // No guild test is needed here, since checkImpeachRedDot makes its own.
  return guildBadge([](GuildController& g) { return g.checkImpeachRedDot(); });
});
CLIENT_RED_DOT_CHECK("guild_boss_check", []() {
  return guildBadge([](GuildController& g) { return g.checkGuildBossRed(); });
});
CLIENT_RED_DOT_CHECK("guild_skill_check", []() {
  return guildBadge([](GuildController& g) { return g.get_player_is_in_guild() > 0 && g.check_guildSkill_levelup(); });
});

namespace {
using core::Value;
namespace P = GuildConst::GUILD_POST;
int64_t me() { return MainPlayData::instance().getPlayerId(); }
// Time checks in this controller use the server's clock, so a device clock that is off does not
// shift a war's end or the impeachment hours.
double now() { return GameData::instance().getCurServerTime(); }
std::string text(const core::NetMessage& m, std::string_view f) {
  const Value v = m.get(f);
  // A field that is absent or not a string reads as an empty string.
  return v.isString() ? std::string(v.asView()) : std::string();
}
std::shared_ptr<PlayerVo> playerVo(int64_t id) {
  SceneController* scene = SceneController::instance();
  // Null when there is no scene, when the scene has no such actor or when the actor is not a
  // player, so callers test the result before naming a guild on it.
  return std::dynamic_pointer_cast<PlayerVo>(scene ? scene->getActorVo(id) : nullptr);
}
void memberUpdate(std::optional<int64_t> id) {
  // Callers pass an id when one player joined or left, and none when the own guild's data or the
  // whole member list changed.
  if (HudController* hud = HudController::instance()) hud->pkList().GuildMemberUpdate(id);
}
}  // namespace

GuildController* GuildController::instance() { return Globals::instance().as<GuildController>("GuildController"); }

void GuildController::ctor(int) {
  bindSocketHandler("user_guild_id", &GuildController::user_guild_id);
  bindSocketHandler("guild_base_info", &GuildController::guild_base_info);
  bindSocketHandler("guild_apply_list", &GuildController::guild_apply_list);
  bindSocketHandler("add_guild_apply", &GuildController::add_guild_apply);
  bindSocketHandler("del_guild_apply", &GuildController::del_guild_apply);
  bindSocketHandler("del_all_apply", &GuildController::del_all_apply);
  bindSocketHandler("guild_member_list", &GuildController::guild_member_list);
  bindSocketHandler("add_guild_member", &GuildController::add_guild_member);
  bindSocketHandler("leave_guild", &GuildController::leave_guild);
  bindSocketHandler("update_guild_member_info", &GuildController::update_guild_member_info);
  bindSocketHandler("destroy_guild", &GuildController::destroy_guild);
  bindSocketHandler("guild_list", &GuildController::guild_list);
  bindSocketHandler("guild_relation_list", &GuildController::guild_relation_list);
  bindSocketHandler("guild_history_add", &GuildController::guild_history_add);
  bindSocketHandler("guild_apply_result", &GuildController::guild_apply_result);
  bindSocketHandler("guild_refuse_join", &GuildController::guild_refuse_join);
  bindSocketHandler("guild_setting", &GuildController::guild_setting);
  bindSocketHandler("guild_invite", &GuildController::guild_invite);
  bindSocketHandler("guild_del_invite", &GuildController::guild_del_invite);
  bindSocketHandler("guild_callfor_help", &GuildController::guild_callfor_help);
  bindSocketHandler("guild_hostile_list", &GuildController::guild_hostile_list);
  bindSocketHandler("guild_add_hostile", &GuildController::guild_add_hostile);
  bindSocketHandler("guild_boss_base_info", &GuildController::guild_boss_base_info);
  bindSocketHandler("guild_boss_rank_info", &GuildController::guild_boss_rank_info);
  bindSocketHandler("guild_redpaper_info", &GuildController::guild_redpaper_info);
}

// Returns the controller to its state before a login. With is_init_ false, the first user_guild_id
// of the next login opens no window, and with hasAccept_ and ifReq_ false the recommendation and
// the relation query can happen again. The pending timer has to go because its callback uses this
// object.
void GuildController::dtor() {
  if (GuildModel* m = modelOrNull()) m->dtor();
  is_init_ = false;
  hasAccept_ = false;
  pendingWar_ = 0;
  is_boss_red_ = false;
  ifReq_ = false;
  if (countTimerID_ != core::kNoTimer) core::TimerManager::instance().removeTimer(countTimerID_);
  countTimerID_ = core::kNoTimer;
}

void GuildController::addAllGlobalEventHandler() {
  // The three subscriptions use different keys: the object itself and the addresses of two of its
  // fields. The addresses serve only as distinct tokens; the values of those fields play no part.
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::token(this), [this](const Value&) {
    is_init_ = true;
    onEnterGame();
  });
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, core::HandlerKey::token(&is_boss_red_),
                        [](const Value&) { initData(); });
  addGlobalEventHandler(core::Event::ModuleInfoChange, core::HandlerKey::token(&ifReq_), [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_GUILD_BOSS_DATA) updateGuildBossRed();
  });
}

void GuildController::onEnterGame() {
  // Every boss's state at each map entry, so the ladder and the badge are
  // current. A player without a guild has no bosses: the server would refuse
  // each query with a tip.
  if (get_player_is_in_guild() == 0) return;
  // Boss ids run from 1 to the row count, so each ladder row gets one query.
  const int64_t rows = bossRows();
  for (int64_t id = 1; id <= rows; ++id) queryGuildBossData(id, 1);
}

GuildModel* GuildController::modelOrNull() const {
  // getModel is not callable on a const object, hence the cast. The result is null when the model
  // is absent or of another type.
  return dynamic_cast<GuildModel*>(const_cast<GuildController*>(this)->getModel());
}

GuildModel& GuildController::model() const {
  GuildModel* m = modelOrNull();
  // For code that cannot go on without the model: it raises an error instead of handing back null.
  // Paths that may run without a model, such as dtor and the static getters, use modelOrNull.
  if (!m) platform::raise("the guild model is missing");
  return *m;
}

template <class F>
void GuildController::refresh(const char* view, F&& f) {
  // A view that is not found, or that does not implement GuildViewApi, is skipped silently. That
  // is why handlers call this without asking first whether a window is open.
  if (auto* v = dynamic_cast<GuildViewApi*>(getView(view))) f(*v);
}

// ---------------------------------------------------------------- identity

int64_t GuildController::getUserGuildID() {
  GuildController* g = instance();
  GuildModel* m = g ? g->modelOrNull() : nullptr;
  // The model wins as soon as it knows the guild, even when its answer is 0. Before that the id
  // comes from the main player's scene record, and without one the result is 0, which callers read
  // as no guild.
  if (m && m->knowsGuild()) return m->getUserGuildID();
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  return vo ? vo->getGuildId().value_or(0) : 0;
}

std::optional<int64_t> GuildController::get_user_pos_in_guild() {
  GuildController* g = instance();
  GuildModel* m = g ? g->modelOrNull() : nullptr;
  // Until the user's guild record has arrived the post is unknown, not 0; callers that need a
  // number fall back to 0 themselves.
  if (!m || !m->getUserGuildInfo().received) return std::nullopt;
  return m->getUserGuildInfo().post;
}

std::optional<std::string> GuildController::getGuildName() const {
  const GuildBaseInfo* b = model().getBaseInfo();
  if (!b) return std::nullopt;
  return b->name;
}

std::optional<int64_t> GuildController::getGuildLevel() const {
  const GuildBaseInfo* b = model().getBaseInfo();
  if (!b) return std::nullopt;
  return b->level;
}

std::optional<std::string> GuildController::haloStatusText(int64_t statusId) {
  // Answers for the guild halo status alone. The text comes from the halo row of the guild's
  // level, and each missing link (controller, base record, row, string) gives no text, so the
  // caller can tell that from an empty one.
  if (statusId != GuildConst::GUILD_HALO_BUFF) return std::nullopt;
  GuildController* c = instance();
  const std::optional<int64_t> level = c ? c->getGuildLevel() : std::nullopt;
  if (!level) return std::nullopt;
  const core::Value row = ConfigManager::getConfig("GuildHaloData", core::Value(*level));
  const core::Value text = row.isTable() ? row.get("explain") : core::Value();
  if (!text.isString()) return std::nullopt;
  return text.asString();
}

bool GuildController::get_can_select_stage() const {
  // Posts are compared as numbers, so this holds for the vice leader's post and all higher values.
  // An unknown post counts as 0.
  return get_user_pos_in_guild().value_or(0) >= P::GUILD_POST_VICE_LEADER;
}

std::optional<std::string> GuildController::getMemberName(int64_t id) const {
  const GuildMember* g = model().member(id);
  if (!g) return std::nullopt;
  return g->name;
}

bool GuildController::isGuildMember(int64_t id) const {
  for (const GuildMember& g : model().getMemberList())
    if (g.id == id) return true;
  return false;
}

std::optional<bool> GuildController::getIsHaveGuild() const {
  const GuildUserInfo& u = model().getUserGuildInfo();
  // The answer is either true or empty, never false, so testing for presence and testing the value
  // come to the same.
  if (!u.received || u.guildid <= 0) return std::nullopt;
  return true;
}

bool GuildController::getIsRoyalCamp() const { return model().getIsRoyalCamp(now()); }

int64_t GuildController::getPlayerBagGridNum() { return GuildConst::GUILD_WAREHOUSE_BGA_SLOT_NUM; }
int64_t GuildController::getWareHouseGridNum() { return GuildConst::GUILD_WAREHOUSE_SLOT_NUM; }

bool GuildController::getIsCanImpeachLeader() const {
  const int64_t status = getLeaderOfflineTime().value_or(0);
  // A time of 0, or none known, means there is no absence to measure. Without this test the hours
  // would be counted from time 0 and the leader would seem long gone.
  if (status == 0) return false;
  // Only full hours count: 7199 seconds are 1 hour, 7200 are 2. Reaching the limit exactly is
  // enough.
  return std::floor((now() - static_cast<double>(status)) / 3600) >= GuildConst::IMPEACH_HOURS;
}

bool GuildController::checkImpeachRedDot() const {
  // The leader gets no badge for his own impeachment.
  return get_player_is_in_guild() > 0 && get_user_pos_in_guild().value_or(0) != P::GUILD_POST_LEADER &&
         getIsCanImpeachLeader();
}

std::optional<int64_t> GuildController::getXuanZhanList(int64_t guildid) const {
  return model().warEnd(guildid, now());
}

// ---------------------------------------------------------------- messages

void GuildController::user_guild_id(const core::NetMessage& m) {
  // The model is updated first and reports whether the guild data changed; the code below reads
  // the new post and guild id back from it.
  const bool changed = model().user_guild_id(m);
  const int64_t post = model().getUserGuildInfo().post;
  // Windows are opened or closed only after the map has been entered once. The message that
  // arrives during login therefore fills the model without popping up a window.
  if (changed && is_init_) {
    core::UI& ui = core::UI::instance();
    const bool inGuild = model().getUserGuildID() > 0;
    if (ui.isOpened("GuildListNoneGuild") && inGuild) {
      ui.close("GuildListNoneGuild");
      // The creation window goes along with the list, since a player who now has a guild can use
      // neither.
      ui.close("GuildCreateView");
      // The base record usually comes after the join, so the name is often still blank here.
      const std::string name = getGuildName().value_or("");
      TipController::instance().showTip(post == P::GUILD_POST_LEADER ? "恭喜你成为" + name + "会长"
                                                                     : "恭喜加入行会" + name);
      ui.open("GuildViewBase");
    } else if (ui.isOpened("GuildViewBase")) {
      // Every page redraws with the new rights (or the window goes with the guild).
      ui.close("GuildViewBase");
      if (inGuild) ui.open("GuildViewBase");
    }
  }
  refresh("guildDonateTip", [](GuildViewApi& v) { v.updateNumShow(); });
  refresh("guild_warehouse", [](GuildViewApi& v) { v.update_my_storageScr(); });
  refresh("guild_skill", [](GuildViewApi& v) { v.update_skill_view(); });
  // The boss badge depends on membership and on the time in the user's guild record, both of which
  // this message can change.
  updateGuildBossRed();
  if (SceneController* scene = SceneController::instance()) {
    if (auto vo = scene->getMainPlayerVo()) {
      // The main player's scene record gets the same name and id, so what is read from it agrees
      // with the model, including an id of 0 after leaving.
      vo->setGuildName(model().getUserGuildInfo().guildname);
      vo->setGuildId(model().getUserGuildInfo().guildid);
    }
  }
  memberUpdate(std::nullopt);
}

void GuildController::guild_base_info(const core::NetMessage& m) {
  GuildBaseInfo b;
  b.id = m.get("id").asInt();
  b.name = text(m, "name");
  b.leadername = text(m, "leadername");
  b.level = m.get("level").asInt();
  b.money = m.get("money").asInt();
  b.num = m.get("num").asInt();
  b.order = m.get("order").asInt();
  b.notice = text(m, "notice");
  b.time = m.get("time").asInt();
  b.xzNum = m.get("xzNum").asInt();
  // This points at the record held by the model, so the notices must be compared before the new
  // record is stored below. On the first record there is no old one, and the notice is not
  // repeated in the chat.
  const GuildBaseInfo* old = model().getBaseInfo();
  if (old && old->notice != b.notice) addChatTips(b.notice);
  // Called before the store, so the view receives the new level while getGuildLevel still answers
  // with the old one, and the two can be compared.
  refresh("guildUpLevelTip", [&](GuildViewApi& v) { v.is_up_lv(b.level); });
  model().guild_base_info(b);
  // Sent after the store, so listeners that read the model back get the new record.
  core::EventBus::instance().dispatchEvent(core::Event::Update_GuildBase_Info, Value(b.id));
  for (const char* view : {"GuildInfoView", "guildUpLevelTip", "guildDonateTip", "GuildRenameView", "GuildXuanZhanView"})
    refresh(view, [](GuildViewApi& v) {
      // Each listed view receives all three calls, whichever of them concerns it.
      v.updataBaseInfo();
      v.updateNumShow();
      v.onGuildInfoChange();
    });
  updateScene();
  memberUpdate(std::nullopt);
}

void GuildController::updateScene() const {
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  const GuildBaseInfo* b = model().getBaseInfo();
  // Needs both the main player in the scene and a base record; when either is absent nothing is
  // written.
  if (!vo || !b) return;
  vo->setGuildName(b->name);
  vo->setGuildId(b->id);
}

void GuildController::guild_apply_list(const core::NetMessage& m) {
  model().guild_apply_list(m);
  refresh("GuildApplyView", [](GuildViewApi& v) { v.updateApplyList(); });
}

void GuildController::add_guild_apply(const core::NetMessage& m) {
  model().add_guild_apply({m.get("id").asInt(), text(m, "name"), m.get("level").asInt(), m.get("look").asInt(),
                           m.get("bat").asInt()});
  refresh("GuildApplyView", [](GuildViewApi& v) { v.updateApplyList(); });
}

void GuildController::del_guild_apply(const core::NetMessage& m) { dropApplicant(m.get("userid").asInt()); }
void GuildController::del_all_apply(const core::NetMessage&) { dropAllApplicants(); }

void GuildController::dropApplicant(int64_t id) {
  // Both the server's message and direct callers come through here, so the applicant list and the
  // open page change together.
  model().del_guild_apply(id);
  refresh("GuildApplyView", [](GuildViewApi& v) { v.updateApplyList(); });
}

void GuildController::dropAllApplicants() {
  model().del_all_apply();
  refresh("GuildApplyView", [](GuildViewApi& v) { v.updateApplyList(); });
}

void GuildController::guild_member_list(const core::NetMessage& m) {
  model().guild_member_list(m);
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
  memberUpdate(std::nullopt);
}

void GuildController::add_guild_member(const core::NetMessage& m) {
  const GuildMember g = GuildModel::memberFrom(m);
  // Must be asked before the add: afterwards a new member and one already listed look the same.
  // The answer decides about the greeting below, so a repeated message for a known member updates
  // the list without a second welcome.
  const bool known = model().member(g.id) != nullptr;
  model().add_guild_member(g);
  if (!known && !model().member(g.id)) return;  // refused: the list is full
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
  if (!known) addChatTips("欢迎" + g.name + "进入帮会");
  // Only a player present in the scene has a record to update; for others the member list is
  // enough. The guild name is blank while no base record has arrived.
  if (auto vo = playerVo(g.id)) {
    vo->setGuildName(getGuildName().value_or(""));
    vo->setGuildId(getUserGuildID());
    memberUpdate(g.id);
  }
}

void GuildController::leave_guild(const core::NetMessage& m) {
  const int64_t id = m.get("id").asInt();
  // The model is given both the leaver's id and the own id. When it answers true, the guild window
  // closes and the bag drops its guild package; when false, only the lists and the leaver's scene
  // record change.
  if (model().leave_guild(id, me())) {
    if (core::UI::instance().isOpened("GuildViewBase")) core::UI::instance().close("GuildViewBase");
    if (BagController* bag = BagController::instance()) bag->setGuildPackaToNil();
  }
  forgetRedRecords();
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
  refresh("GuildInfoView", [](GuildViewApi& v) { v.decrease_member(); });
  if (auto vo = playerVo(id)) {
    // An empty name and id 0 take the guild off a leaver who is still in the scene.
    vo->setGuildName(std::string());
    vo->setGuildId(0);
    memberUpdate(id);
  }
}

void GuildController::update_guild_member_info(const core::NetMessage& m) {
  model().update_guild_member_info(m);
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
}

void GuildController::destroy_guild(const core::NetMessage& m) {
  // The model judges by the guild id whether the own guild is gone. The window and the bag's guild
  // package are dropped only then, while the guild list is refreshed for any guild.
  if (model().destroy_guild(m.get("guildid").asInt())) {
    if (core::UI::instance().isOpened("GuildViewBase")) core::UI::instance().close("GuildViewBase");
    if (BagController* bag = BagController::instance()) bag->setGuildPackaToNil();
  }
  forgetRedRecords();
  refresh("GuildListView", [](GuildViewApi& v) { v.updataGuildList(); });
}

void GuildController::guild_list(const core::NetMessage& m) {
  model().guild_list(m);
  refresh("GuildListNoneGuild", [](GuildViewApi& v) { v.updataGuildList(); });
  // The recommendation is weighed at the first list of a login only, whatever the level then.
  if (!hasAccept_ && MainPlayData::instance().getLevel() >= kRecommendLevel) showRecommend();
  hasAccept_ = true;
}

void GuildController::showRecommend() {
  // Runs after guild_list has stored its message, so an empty list means there is nothing to
  // recommend. A player who is already in a guild is left alone.
  if (getUserGuildID() > 0 || model().getNotInGuildList().empty()) return;
  if (!core::UI::instance().isOpened("guide_recommend_guild")) core::UI::instance().open("guide_recommend_guild");
}

void GuildController::guild_relation_list(const core::NetMessage& m) {
  model().guild_relation_list(m);
  refresh("GuildListView", [](GuildViewApi& v) { v.updataGuildList(); });
}

void GuildController::guild_apply_result(const core::NetMessage& m) {
  model().guild_apply_result(m.get("guildid").asInt());
  refresh("GuildListView", [](GuildViewApi& v) { v.updataGuildList(); });
  refresh("GuildListNoneGuild", [](GuildViewApi& v) { v.updataGuildList(); });
}

void GuildController::guild_refuse_join(const core::NetMessage& m) {
  // The model returns the guild's name if it has one to give; without it no tip appears, but both
  // lists are still redrawn to show the changed application.
  if (auto name = model().guild_refuse_join(m.get("guildid").asInt()))
    TipController::instance().showTip(*name + "行会拒绝了您的申请加入");
  refresh("GuildListView", [](GuildViewApi& v) { v.updataGuildList(); });
  refresh("GuildListNoneGuild", [](GuildViewApi& v) { v.updataGuildList(); });
}

void GuildController::guild_history_add(const core::NetMessage& m) {
  GuildHistory h;
  h.time = m.get("time").asInt();
  h.userid = m.get("userid").asInt();
  h.name = text(m, "name");
  h.type = m.get("type").asInt();
  h.data = m.intList("data");
  h.str = m.textList("str");
  // Longer lists are cut to the number of fields the model allows for an entry. Shorter ones stay
  // short, so readers must still check the size.
  if (h.data.size() > GuildModel::kHistoryFields) h.data.resize(GuildModel::kHistoryFields);
  if (h.str.size() > GuildModel::kHistoryFields) h.str.resize(GuildModel::kHistoryFields);
  model().guild_history_add(h);
  refresh("GuildMessageView", [](GuildViewApi& v) { v.addHistory(); });
}

void GuildController::forgetRedRecords() {
  if (RecordController* r = RecordController::instance()) {
    r->clearRecordByType(GameConsts::RECORD_TYPE::RECORD_TYPE_TAKE_GUILD_RED);
    r->clearRecordByType(GameConsts::RECORD_TYPE::RECORD_TYPE_SEND_GUILD_RED);
  }
}

void GuildController::guild_setting(const core::NetMessage& m) {
  GuildSetting s;
  s.received = true;
  s.level = m.get("level").asInt();
  s.zslevel = m.get("zslevel").asInt();
  s.item_zs_level = m.get("item_zs_level").asInt();
  s.combat = m.get("combat").asInt();
  model().guild_setting(s);
  refresh("GuildApplyView", [](GuildViewApi& v) { v.updateSet(); });
  // The warehouse page shows the grade as the position of its row (the last match; 1 when none).
  int position = 1, i = 0;
  for (const Value& row : gradeRows()) {
    ++i;
    // Positions count from 1, the same numbering onSelectstage takes. With row values 0, 5 and 8,
    // a setting of 5 gives position 2.
    if (row.get("value").asInt() == s.item_zs_level) position = i;
  }
  refresh("guild_warehouse", [position](GuildViewApi& v) { v.set_player_set_stage(position); });
}

void GuildController::guild_invite(const core::NetMessage& m) {
  GuildInvite i;
  i.guildid = m.get("guildid").asInt();
  i.inviteid = m.get("inviteid").asInt();
  i.invitename = m.get("invitename").toText();
  i.guildname = m.get("guildname").toText();
  model().guild_invite(i);
}

void GuildController::guild_del_invite(const core::NetMessage& m) { model().guild_del_invite(m.get("guildid").asInt()); }

void GuildController::guild_callfor_help(const core::NetMessage& m) {
  model().guild_callfor_help(m.get("userid").asInt(), m.get("time").asInt());
}

void GuildController::guild_hostile_list(const core::NetMessage& m) {
  const auto ids = m.intList("guildid"), ends = m.intList("expire_times");
  // The two lists belong together by index; when their lengths differ, the surplus of the longer
  // one is dropped.
  for (size_t i = 0; i < ids.size() && i < ends.size(); ++i) model().saveXuanZhanList(ids[i], ends[i]);
  refresh("GuildInfoView", [](GuildViewApi& v) { v.updateXuanZhan(); });
}

void GuildController::guild_add_hostile(const core::NetMessage& m) {
  const int64_t id = m.get("guildid").asInt();
  model().saveXuanZhanList(id, m.get("expire_time").asInt());
  // The declaration succeeded when the server says so, not when it was sent.
  if (pendingWar_ != 0 && pendingWar_ == id) {
    // Cleared at the first confirmation, so a later message about the same guild does not show the
    // tip again. The value 0 means that no declaration is waiting.
    pendingWar_ = 0;
    TipController::instance().showTip("宣战成功");
  }
  // Listeners get only the guild id and look up the end time themselves, which is why it is saved
  // first.
  core::EventBus::instance().dispatchEvent(core::Event::Update_Guild_XZ, Value(id));
  refresh("GuildInfoView", [](GuildViewApi& v) { v.updateXuanZhan(); });
}

// ---------------------------------------------------------------- commands

void GuildController::queryGuildList() {
  // The list is requested only by a player without a guild; for a member the call does nothing.
  if (getUserGuildID() <= 0) core::Network::instance().sendMsg("query_guild_list");
}

void GuildController::send_change_notice(const std::string& text) {
  core::Network::instance().sendMsg("guild_set_bulletin", {Value(text)});
}

void GuildController::addChatTips(const std::string& text) {
  // The text is handed to the chat in the form of a spoken line, in the guild channel and with the
  // system as its speaker. It is used for a changed notice and for welcoming a member.
  ChatController::instance().talk_channel(Value::table({{"id_speaker", Value(ChatConst::SYSTEM_SPEAKER)},
                                                        {"channel", Value(ChatConst::TXTATR_GUILD)},
                                                        {"vip", Value(int64_t{0})},
                                                        {"speaker_name", Value("")},
                                                        {"words", Value(text)},
                                                        {"target_name", Value("")}}));
}

void GuildController::close_the_view() {
  if (core::UI::instance().isOpened("GuildViewBase")) core::UI::instance().close("GuildViewBase");
}

void GuildController::showCreateView() {
  if (!core::UI::instance().isOpened("GuildCreateView")) core::UI::instance().open("GuildCreateView");
}

void GuildController::changeInfoPage(int page) {
  refresh("GuildViewBase", [page](GuildViewApi& v) { v.selectInfoPage(page); });
}

void GuildController::showXuanZhanView(int64_t guildid) {
  core::UI& ui = core::UI::instance();
  // A window that is already open keeps the guild it was opened for; the new id is then ignored.
  if (!ui.isOpened("GuildXuanZhanView")) ui.open("GuildXuanZhanView", nullptr, {Value(guildid)});
}

// ---------------------------------------------------------------- the guild boss ladder

int64_t GuildController::bossRows() {
  // Counts the boss rows from 1 up to the first missing one, so ids must run without a gap. The
  // table is walked at each call, and the result bounds both the queries and the prize checks.
  int64_t n = 0;
  while (ConfigManager::getConfig("GuildBossData", Value(n + 1)).isTable()) ++n;
  return n;
}

void GuildController::queryGuildBossData(int64_t id, int kind) {
  core::Network::instance().sendMsg("queryGuildBossData", {Value(id), Value(int64_t{kind})});
}

void GuildController::guild_boss_base_info(const core::NetMessage& m) {
  const GuildBossRecord r{m.get("id").asInt(), m.get("damage").asInt(), m.get("kill_time").asInt()};
  model().bossStore().store(r);
  // The badge is worked out from the stored record, so this comes after the store and before the
  // event, whose listeners then find both up to date.
  updateGuildBossRed();
  core::EventBus::instance().dispatchEvent(GuildBossDataUpdate, Value::table({{"id", Value(r.id)}}));
  // A burst of records redraws the boss page once, shortly after the last.
  countTimerID_ = core::TimerManager::instance().safeDelayToTime(countTimerID_, [this](double) {
    // The timer has fired, so its handle is forgotten before the redraw. Otherwise dtor or the
    // next record would act on a timer that has already run.
    countTimerID_ = core::kNoTimer;
    refresh("GuildBossActView", [](GuildViewApi& v) { v.updateBossDetail(); });
  }, 0.1);
  // The relation list is requested once per login, at the first record with a real boss id. The
  // flag is set before sending, so the further records of the same burst do not ask again.
  if (r.id > 0 && !ifReq_) {
    ifReq_ = true;
    core::Network::instance().sendMsg("query_guild_relation_list", {Value(int64_t{1})});
  }
}

void GuildController::guild_boss_rank_info(const core::NetMessage& m) {
  model().bossStore().storeRank({m.get("id").asInt(), m.intList("ids"), m.intList("damages")});
  refresh("GuildBossDetail", [](GuildViewApi& v) { v.updateBossDetail(); });
  refresh("GuildBossRankView", [](GuildViewApi& v) { v.updateBossDetail(); });
}

namespace {
// Slot 1 of this data is what getBossFightsLeft subtracts from the allowed fights; slot 2 goes
// into the prize and badge checks.
Value bossModule() { return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_GUILD_BOSS_DATA); }
}  // namespace

std::optional<int> GuildController::getLQState(int64_t id) const {
  return model().bossStore().prizeState(id, bossModule().get(2).asInt(), bossRows(), model().getUserGuildInfo().time);
}

std::optional<int64_t> GuildController::getAwardIsCanLq() const {
  return model().bossStore().claimable(bossModule().get(2).asInt(), bossRows(), model().getUserGuildInfo().time);
}

int64_t GuildController::getBossFightsLeft() {
  return GuildConst::GUILD_FIGHT_BOSS_TIMES - bossModule().get(1).asInt();
}

void GuildController::updateGuildBossRed() {
  // The result is kept in a field instead of being worked out whenever it is asked for. It is
  // renewed when the guild, a boss record or the boss module data changes, so a new input to the
  // badge needs a call here as well.
  is_boss_red_ = model().bossStore().badge(getUserGuildID() > 0, getBossFightsLeft(), bossModule().get(2).asInt(),
                                           bossRows(), model().getUserGuildInfo().time);
}

void GuildController::showGuildBossDetail(int64_t id) {
  core::UI& ui = core::UI::instance();
  // An open window switches to the requested boss; a closed one receives the id as its opening
  // argument.
  if (!ui.isOpened("GuildBossDetail")) ui.open("GuildBossDetail", nullptr, {Value(id)});
  else refresh("GuildBossDetail", [id](GuildViewApi& v) { v.showBoss(id); });
}

void GuildController::showGuildRankView(int64_t id) {
  core::UI& ui = core::UI::instance();
  // Unlike the detail window, this one is closed and opened again, so that it starts with the new
  // id.
  if (ui.isOpened("GuildBossRankView")) ui.close("GuildBossRankView");
  ui.open("GuildBossRankView", nullptr, {Value(id)});
}

void GuildController::showFightBossView() {
  // Without a guild the player only gets the tip, and neither the event nor the detail window
  // follows.
  if (get_player_is_in_guild() == 0) return TipController::instance().showTip("你当前没有所属行会");
  TransportUtil::instance().split_event_by_str("@use,3,1302,1");
  int64_t next = getNextKillBoss();
  if (next == bossRows()) --next;
  showGuildBossDetail(next);
}

std::optional<int64_t> GuildController::getMemberDonate(int64_t id) const {
  const GuildMember* g = model().member(id);
  // No value for someone who is not in the member list, which differs from a member who has
  // donated 0.
  if (!g) return std::nullopt;
  return g->offer;
}

// ---------------------------------------------------------------- red packets

void GuildController::guild_redpaper_info(const core::NetMessage& m) {
  GuildRedPaper p;
  p.id = m.get("id").asInt();
  p.guildid = m.get("guildid").asInt();
  p.userid = m.get("userid").asInt();
  p.username = text(m, "username");
  p.total_gold = m.get("total_gold").asInt();
  p.total_num = m.get("total_num").asInt();
  p.remain_gold = m.get("remain_gold").asInt();
  p.remain_num = m.get("remain_num").asInt();
  p.timeout = m.get("timeout").asInt();
  p.take_userid = m.intList("take_userid");
  // The store also receives the own id and the server time, which its questions about open and
  // removable packets depend on as well. The event follows the store, so listeners see the new
  // state.
  model().redStore().store(p, me(), now());
  core::EventBus::instance().dispatchEvent(core::Event::GuildRedpaperInfoChange, Value());
}

bool GuildController::isCanemoveRedpaper(int64_t id) const { return model().redStore().removable(id, me(), now()); }

// Applies the same id, player and time as isCanemoveRedpaper, so a packet that cannot be removed
// stays even if the caller did not ask first.
void GuildController::removeRedpaperById(int64_t id) { model().redStore().removeIfRemovable(id, me(), now()); }

std::optional<int64_t> GuildController::getMinRedpaperId() const { return model().redStore().minOpenId(me(), now()); }

std::vector<GuildRedRecord> GuildController::getRedpaperRecord() const {
  namespace RT = GameConsts::RECORD_TYPE;
  // Reads the records of one type and turns each into a sent-or-taken mark, a player name and the
  // first data value. Without a record controller the list is empty.
  auto of = [](int64_t type) {
    std::vector<GuildRedRecord> out;
    RecordController* r = RecordController::instance();
    if (!r) return out;
    for (const Value& rec : r->getRecordInfo(type))
      out.push_back({type == RT::RECORD_TYPE_SEND_GUILD_RED, std::string(rec.get("user_name").asView()),
                     rec.get("data").get(1).asInt()});
    return out;
  };
  // The sent and the taken records are queried separately, so they are joined here into one list
  // with RedPaperRecordNum as its limit.
  return GuildRedPaperStore::merge(of(RT::RECORD_TYPE_SEND_GUILD_RED), of(RT::RECORD_TYPE_TAKE_GUILD_RED),
                                   static_cast<size_t>(GuildConst::RedPaperRecordNum));
}

void GuildController::initData() {
  // Both kinds are requested at the first entry into the game, because getRedpaperRecord only
  // reads what has already arrived and asks for nothing itself.
  RecordController::queryRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_SEND_GUILD_RED);
  RecordController::queryRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_TAKE_GUILD_RED);
}

void GuildController::requieRedpaperInfo() { core::Network::instance().sendMsg("guild_querry_redpaper_info"); }

// ---------------------------------------------------------------- warehouse and skills

std::vector<Value> GuildController::get_player_can_donate_equip() const {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (!bag) return out;
  for (const Value& rec : bag->filter_bag_equip()) {
    // The flag is a bit field, so the exchange bit is tested with a mask. A piece that may not be
    // exchanged is left out, as is one whose item row gives no offer.
    if (rec.get("flag").asInt() & BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE) continue;
    if (ConfigManager::getItemData(rec.get("item_type")).get("offer").asInt() == 0) continue;
    out.push_back(rec);
  }
  // Sorts by required profession ascending, then by required level descending: profession 1 level
  // 80, profession 1 level 60, profession 2 level 90. The sort is stable, so pieces equal in both
  // keep the order of the bag.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) {
    const Value ra = ConfigManager::getItemData(a.get("item_type")), rb = ConfigManager::getItemData(b.get("item_type"));
    if (ra.get("prof_require").asInt() != rb.get("prof_require").asInt())
      return ra.get("prof_require").asInt() < rb.get("prof_require").asInt();
    return ra.get("level_require").asInt() > rb.get("level_require").asInt();
  });
  return out;
}

std::vector<Value> GuildController::gradeRows() {
  std::vector<Value> out;
  // A missing table gives an empty list. guild_setting then reports position 1, and onSelectstage
  // refuses every position.
  if (auto t = ConfigManager::getConfig("GuildCKData").asTable())
    for (const Value& row : t->items()) out.push_back(row);
  return out;
}

void GuildController::onSelectstage(int position) {
  const auto rows = gradeRows();
  // The test against 1 comes first, so a negative position does not turn into a huge unsigned
  // number in the comparison after it.
  if (position < 1 || static_cast<size_t>(position) > rows.size()) return;
  // The server gets the value of the row, not its position: with row values 0, 5 and 8, position 2
  // sends 5.
  core::Network::instance().sendMsg("guild_set_item_level", {Value(rows[static_cast<size_t>(position) - 1].get("value").asInt())});
}

void GuildController::notice_to_update_warehouse_list() {
  refresh("guild_warehouse", [](GuildViewApi& v) { v.update_guild_warehosue_list(); });
}

bool GuildController::check_guildSkill_levelup() const {
  // An unknown guild level counts as 0, so until the base record has come only rows without a
  // level requirement can pass.
  const int64_t offer = getUserGuildDonateNum(), level = getGuildLevel().value_or(0);
  for (int64_t type = 1; type <= GuildConst::GUILD_SKILL_NUM; ++type) {
    // A skill without a known level counts as level 0, so its first level is tested. A skill at
    // the maximum has no next level and is passed over.
    const int64_t next = model().get_skill_level(type).value_or(0) + 1;
    if (next > GuildConst::GUILD_SKILL_MAX_LEVEL) continue;
    const Value row = ConfigManager::getGuildSkillInfoByJob(type, next);
    // Both requirements are inclusive, and one skill is enough. With 400 offer and guild level 3,
    // a row asking for exactly 400 and 3 lights the badge, and the remaining skills are not looked
    // at.
    if (row.isTable() && offer >= row.get("req_offer").asInt() && level >= row.get("req_guild_level").asInt()) return true;
  }
  return false;
}

}  // namespace game
