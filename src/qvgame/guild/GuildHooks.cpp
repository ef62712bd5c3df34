// The guild's hooks into the shared floor and the hosting features.
#include "core/UI.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/chat/ChatHooks.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// Puts a refusal on screen. It returns void, so a void handler can show it and leave in one
// `return tip(...)` statement.
void tip(const std::string& text) { TipController::instance().showTip(text); }

// The guild's contribution items: members only.
void useContribution(BagController& bag, int64_t, const core::Value& record) {
  // Zero or a negative value both count as no guild; the item then goes no further than the tip.
  if (GuildController::get_player_is_in_guild() <= 0) return tip("加入行会才能使用");
  bag.gridRoad(record);
}
}  // namespace

// Registers the guild's handlers. The lambdas capture nothing and ask GuildController when they
// run, so each answer follows the guild state of that moment, not that of registration.
CLIENT_HOOKS(guild) {
  // The chat's guild lines carry the leader's piece; its guild channel needs a guild.
  ChatHooks::leadsGuild().set([](int64_t speakerId, bool mine) {
    // The player's own line is judged by the player's post. An absent post equals no post value,
    // so it reads as not leader.
    if (mine) return GuildController::get_user_pos_in_guild() == GuildConst::GUILD_POST::GUILD_POST_LEADER;
    const GuildController* guild = GuildController::instance();
    return guild && guild->isLeader(speakerId);
  });
  // Guild ids start above 0, so 0 means the guild channel stays shut.
  ChatHooks::inGuild().set([] { return GuildController::getUserGuildID() > 0; });
  BagHooks::guildStorageEnd().add([] {
    if (GuildController* guild = GuildController::instance()) guild->notice_to_update_warehouse_list();
  });
  // Three item ids share one handler, so a change in useContribution reaches all of them.
  BagHooks::uses()[5023020] = BagHooks::uses()[5023021] = BagHooks::uses()[5023022] = useContribution;
  // The map is checked before the guild: a player without a guild on a barred map sees only the
  // map's tip.
  BagHooks::uses()[BagConst::BAG_ITEM_TYPE_ID_CALLGUIlD] = [](BagController& bag, int64_t, const core::Value& record) {
    if (!BagController::canSummonHere()) return tip("本地图无法召唤");
    if (GuildController::get_player_is_in_guild() <= 0) return tip("没有行会");
    bag.gridRoad(record);
  };
  BagHooks::uses()[BagConst::ItemTypeId_5023026] = [](BagController&, int64_t, const core::Value&) {
    // The leave confirmation of the cross server, then nothing more.
    if (GameData::instance().isKuaFu()) {
      // Only the confirm button queries the leave; cancel has no callback. The return below keeps
      // the rename window shut on a cross server whichever is pressed.
      TipController::instance().showConfirm("提示", "跨服屏蔽此功能，请返回本服。确认退出跨服？", "确定", "取消",
                                            [] { GlobalController::instance().queryLeaveServer(); }, nullptr);
      return;
    }
    // An absent post becomes -1, below the lowest post 0, so it can't pass for the leader's 4.
    if (GuildController::get_user_pos_in_guild().value_or(-1) != GuildConst::GUILD_POST::GUILD_POST_LEADER)
      return tip("您并非行会会长，无法改名");
    core::UI::instance().open("GuildRenameView", nullptr, {});
  };
}

}  // namespace game
