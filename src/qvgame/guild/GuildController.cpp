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
#include "qvgame/guild/constData/GuildConst.h"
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
                                                                         812, 813, 815, 816, 817, 821, 822, 823}});
CLIENT_REGISTER_CONTROLLER("qvgame.guild.GuildController", GuildController);
CLIENT_REGISTER_MODEL("qvgame.guild.model.GuildModel", GuildModel);

CLIENT_RED_DOT_CHECK("guild_req_check", []() -> std::optional<bool> {
  GuildController* g = GuildController::instance();
  return g && g->get_player_is_in_guild() > 0 && g->get_can_select_stage() && g->check_apply_red_dot();
});

namespace {
using core::Value;
namespace P = GuildConst::GUILD_POST;
int64_t me() { return MainPlayData::instance().getPlayerId(); }
double now() { return GameData::instance().getCurServerTime(); }
std::string text(const core::NetMessage& m, std::string_view f) {
  const Value v = m.get(f);
  return v.isString() ? std::string(v.asView()) : std::string();
}
std::shared_ptr<PlayerVo> playerVo(int64_t id) {
  SceneController* scene = SceneController::instance();
  return std::dynamic_pointer_cast<PlayerVo>(scene ? scene->getActorVo(id) : nullptr);
}
void memberUpdate(std::optional<int64_t> id) {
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
  bindSocketHandler("guild_hostile_list", &GuildController::guild_hostile_list);
  bindSocketHandler("guild_add_hostile", &GuildController::guild_add_hostile);
}

void GuildController::dtor() {
  if (GuildModel* m = modelOrNull()) m->dtor();
  is_init_ = false;
  pendingWar_ = 0;
}

void GuildController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::EnterGameEnd, core::HandlerKey::token(this),
                        [this](const Value&) { is_init_ = true; });
}

GuildModel* GuildController::modelOrNull() const {
  return dynamic_cast<GuildModel*>(const_cast<GuildController*>(this)->getModel());
}

GuildModel& GuildController::model() const {
  GuildModel* m = modelOrNull();
  if (!m) platform::raise("the guild model is missing");
  return *m;
}

template <class F>
void GuildController::refresh(const char* view, F&& f) {
  if (auto* v = dynamic_cast<GuildViewApi*>(getView(view))) f(*v);
}

// ---------------------------------------------------------------- identity

int64_t GuildController::getUserGuildID() {
  GuildController* g = instance();
  GuildModel* m = g ? g->modelOrNull() : nullptr;
  if (m && m->knowsGuild()) return m->getUserGuildID();
  SceneController* scene = SceneController::instance();
  auto vo = scene ? scene->getMainPlayerVo() : nullptr;
  return vo ? vo->getGuildId().value_or(0) : 0;
}

std::optional<int64_t> GuildController::get_user_pos_in_guild() {
  GuildController* g = instance();
  GuildModel* m = g ? g->modelOrNull() : nullptr;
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

bool GuildController::get_can_select_stage() const {
  return get_user_pos_in_guild().value_or(0) >= P::GUILD_POST_VICE_LEADER;
}

std::optional<std::string> GuildController::getMemberName(int64_t id) const {
  const GuildMember* g = model().member(id);
  if (!g) return std::nullopt;
  return g->name;
}

bool GuildController::getIsCanImpeachLeader() const {
  const int64_t status = getLeaderOfflineTime().value_or(0);
  if (status == 0) return false;
  return std::floor((now() - static_cast<double>(status)) / 3600) >= GuildConst::IMPEACH_HOURS;
}

std::optional<int64_t> GuildController::getXuanZhanList(int64_t guildid) const {
  return model().warEnd(guildid, now());
}

// ---------------------------------------------------------------- messages

void GuildController::user_guild_id(const core::NetMessage& m) {
  const bool changed = model().user_guild_id(m);
  const int64_t post = model().getUserGuildInfo().post;
  if (changed && is_init_) {
    core::UI& ui = core::UI::instance();
    const bool inGuild = model().getUserGuildID() > 0;
    if (ui.isOpened("GuildListNoneGuild") && inGuild) {
      ui.close("GuildListNoneGuild");
      ui.close("GuildCreateView");
      const std::string name = getGuildName().value_or(model().getUserGuildInfo().guildname);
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
  if (SceneController* scene = SceneController::instance()) {
    if (auto vo = scene->getMainPlayerVo()) {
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
  const GuildBaseInfo* old = model().getBaseInfo();
  if (old && old->notice != b.notice) addChatTips(b.notice);
  refresh("guildUpLevelTip", [&](GuildViewApi& v) { v.is_up_lv(b.level); });
  model().guild_base_info(b);
  core::EventBus::instance().dispatchEvent(core::Event::Update_GuildBase_Info, Value(b.id));
  for (const char* view : {"GuildInfoView", "guildUpLevelTip", "guildDonateTip", "GuildRenameView", "GuildXuanZhanView"})
    refresh(view, [](GuildViewApi& v) {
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
  const bool known = model().member(g.id) != nullptr;
  model().add_guild_member(g);
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
  if (!known) addChatTips("欢迎" + g.name + "进入帮会");
  if (auto vo = playerVo(g.id)) {
    vo->setGuildName(getGuildName().value_or(""));
    vo->setGuildId(getUserGuildID());
    memberUpdate(g.id);
  }
}

void GuildController::leave_guild(const core::NetMessage& m) {
  const int64_t id = m.get("id").asInt();
  if (model().leave_guild(id, me())) {
    if (core::UI::instance().isOpened("GuildViewBase")) core::UI::instance().close("GuildViewBase");
  }
  refresh("GuildMemberView", [](GuildViewApi& v) { v.updateMemberList(); });
  refresh("GuildInfoView", [](GuildViewApi& v) { v.decrease_member(); });
  if (auto vo = playerVo(id)) {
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
  if (model().destroy_guild(m.get("guildid").asInt())) {
    if (core::UI::instance().isOpened("GuildViewBase")) core::UI::instance().close("GuildViewBase");
  }
  refresh("GuildListView", [](GuildViewApi& v) { v.updataGuildList(); });
}

void GuildController::guild_list(const core::NetMessage& m) {
  model().guild_list(m);
  refresh("GuildListNoneGuild", [](GuildViewApi& v) { v.updataGuildList(); });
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
  model().guild_history_add(h);
  refresh("GuildMessageView", [](GuildViewApi& v) { v.addHistory(); });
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
}

void GuildController::guild_hostile_list(const core::NetMessage& m) {
  const auto ids = m.intList("guildid"), ends = m.intList("expire_times");
  for (size_t i = 0; i < ids.size() && i < ends.size(); ++i) model().saveXuanZhanList(ids[i], ends[i]);
  refresh("GuildInfoView", [](GuildViewApi& v) { v.updateXuanZhan(); });
}

void GuildController::guild_add_hostile(const core::NetMessage& m) {
  const int64_t id = m.get("guildid").asInt();
  model().saveXuanZhanList(id, m.get("expire_time").asInt());
  // The declaration succeeded when the server says so, not when it was sent.
  if (pendingWar_ != 0 && pendingWar_ == id) {
    pendingWar_ = 0;
    TipController::instance().showTip("宣战成功");
  }
  core::EventBus::instance().dispatchEvent(core::Event::Update_Guild_XZ, Value(id));
  refresh("GuildInfoView", [](GuildViewApi& v) { v.updateXuanZhan(); });
}

// ---------------------------------------------------------------- commands

void GuildController::queryGuildList() {
  if (getUserGuildID() <= 0) core::Network::instance().sendMsg("query_guild_list");
}

void GuildController::send_change_notice(const std::string& text) {
  core::Network::instance().sendMsg("guild_set_bulletin", {Value(text)});
}

void GuildController::addChatTips(const std::string& text) {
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
  if (!ui.isOpened("GuildXuanZhanView")) ui.open("GuildXuanZhanView", nullptr, {Value(guildid)});
}

}  // namespace game
