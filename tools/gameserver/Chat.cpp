/*
 * Takes a player's line through a row of checks and hands it to those who should hear it: team
 * lines go to the team's members directly, the other channels through relay, which picks hearers
 * among the players in the world. The bots' world lines and private answers use relay too, while
 * bulletins have their own loop. levels_ holds the level each channel asks; publish must follow a
 * change to it, so that the system data agrees with what handleTalk enforces.
 */
#include "tools/gameserver/Chat.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Teams.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// kBulletin lies above kPrivate, the highest channel handleTalk accepts, so a player cannot speak
// on it.
constexpr int64_t kWorld = 1, kGuild = 2, kTeam = 3, kNearby = 4, kPrivate = 5, kBulletin = 6;

// The order is that of the message's fields. The look goes out as two numbers, its last digit and
// the rest: 31 becomes 1 and 3. Without a target its id is 0 and its name empty.
std::vector<Value> lineArgs(const World::Player& from, int64_t channel, const std::string& words,
                            const World::Player* target, int64_t nowMs) {
  return {L(from.roleId), L(channel), L(from.look % 10), L(from.look / 10), L(Chat::vipOf(from)), L(nowMs / 1000),
          Value(from.name), L(target ? target->roleId : 0), Value(target ? target->name : std::string()), Value(words),
          L(Chat::homeServerOf(from)), L(Chat::chatTitleOf(from))};
}

void sendSystem(FeatureContext& ctx, int64_t id) { ctx.send("system_msg", {L(id), Value::array()}); }
}  // namespace

Chat::Chat(GameServer& server, Teams& teams) : server_(server), teams_(teams) {
  registrations_.addHandler(server, "talk", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    handleTalk(ctx, m);
  });
  // The speaker's home server goes with every line (the camp a cross-server world line shows).
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    if (World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId); p && ctx.role) p->homeServer = ctx.role->serverId;
  });
  levels_ = {{kWorld, 0}, {kGuild, 0}, {kTeam, 0}, {kNearby, 0}, {kPrivate, kPrivateLevel}};
  publish();
}

// The handler keeps a reference to the bag, which must therefore live as long as the registration.
// The search covers the roles now in the world and ends at the first item with the id.
void Chat::answerItemLookUps(Bag& bag) {
  registrations_.addHandler(server_, "query_item_base_info", [&bag](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t itemId = m.get("item_id").asInt();
    std::vector<int64_t> roles;
    for (const auto& [c, p] : ctx.world.players()) roles.push_back(p.roleId);
    // An id below kItemIdsFrom gets an empty list to search and so falls straight through to the
    // "not found" answer.
    for (int64_t role : itemId >= kItemIdsFrom ? roles : std::vector<int64_t>{}) {
      const auto held = bag.holder(role);
      if (!held) continue;
      for (const auto& [package, grids] : held->packages)
        for (const auto& [grid, item] : grids) {
          if (item.id != itemId) continue;
          // A flat list of key and value in turn: the pile count comes first, then the item's own
          // data pairs.
          Value data = Value::array({L(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), L(item.count)});
          for (const auto& [key, value] : item.data) {
            data.push(L(key));
            data.push(L(value));
          }
          Value attrs = Value::array();
          for (int64_t a : item.attrs) attrs.push(L(a));
          ctx.send("update_item_base_info", {Value(true), L(item.id), L(item.type), L(item.flag), data, attrs});
          return;
        }
    }
    ctx.send("update_item_base_info", {Value(false), L(itemId), L(0), L(0), Value::array(), Value::array()});
  });
}

void Chat::setChannelLevel(int64_t channel, int64_t level) {
  levels_[channel] = level;
  publish();
}

// Slot 0 carries the pause and the channels use their own numbers from 1 up. A level set for
// channel 0 would overwrite the pause.
void Chat::publish() {
  ModuleRecord rec;
  rec.ints[0] = kSendPauseSeconds;
  for (auto [channel, level] : levels_) rec.ints[channel] = level;
  server_.setSystemData(kTalkSettings, rec);
}

// The speaker is among the hearers on the channels handled here. A team line would reach no one,
// as it falls to the default case.
void Chat::relay(World& w, const World::Player& from, int64_t channel, const std::string& words,
                 const World::Player* target, int64_t nowMs) {
  const std::vector<Value> args = lineArgs(from, channel, words, target, nowMs);
  for (auto& [c, p] : w.players()) {
    if (!p.send) continue;
    bool hears = false;
    switch (channel) {
      case kWorld: hears = true; break;
      case kNearby: hears = p.mapId == from.mapId; break;
      // Without the test for a guild above 0, all players without a guild would hear each other,
      // since their ids are equal.
      case kGuild: hears = from.guildId > 0 && p.guildId == from.guildId; break;
      case kPrivate: hears = p.roleId == from.roleId || (target && p.roleId == target->roleId); break;
      default: break;
    }
    if (hears) p.send("talk_channel", args);
  }
}

std::string Chat::botAnswer(const std::string& bot, const std::string& words) {
  (void)words;
  return "我是" + bot + "，收到你的话了！";
}

void Chat::botTalk(World& w, int64_t nowMs) {
  static const char* kLines[] = {"有人一起去打野狼吗？", "收购铁矿，价格好商量。", "今晚行会战，大家准时上线！"};
  for (auto& [c, p] : w.players()) {
    if (!p.scripted) continue;
    // 0 means not yet planned. The first line comes half to one and a half intervals from now, so
    // the bots neither speak on their first tick nor all at once; later gaps are one to two
    // intervals.
    if (p.nextTalkMs == 0) p.nextTalkMs = nowMs + kWorldTalkMs / 2 + w.roll(static_cast<int>(kWorldTalkMs));
    if (nowMs < p.nextTalkMs) continue;
    p.nextTalkMs = nowMs + kWorldTalkMs + w.roll(static_cast<int>(kWorldTalkMs));
    relay(w, p, kWorld, kLines[w.roll(3)], nullptr, nowMs);
  }
}

void Chat::bulletin(World& w, const std::string& words) {
  // A stand-alone speaker that is not in the world: role id 1, the other fields at their defaults,
  // and a time of 0.
  World::Player system;
  system.roleId = 1;
  for (auto& [c, p] : w.players())
    if (p.send) p.send("talk_channel", lineArgs(system, kBulletin, words, nullptr, 0));
}

void Chat::handleTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t channel = m.get("channel").asInt();
  const Value wordsValue = m.get("words");
  const std::string words = wordsValue.isString() ? wordsValue.asString() : std::string();
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  if (!me) return;
  // The length is counted in bytes, so text outside ASCII reaches the limit with fewer characters.
  if (channel < kWorld || channel > kPrivate || words.empty() || words.size() > kMaxWords) return sendSystem(ctx, kMsgBadLine);
  auto level = levels_.find(channel);
  if (level != levels_.end() && me->level < level->second) return sendSystem(ctx, kMsgLevel);
  // The pause runs per role and channel, so a world line does not hold up a nearby one. A new
  // entry starts at 0, which means no line yet.
  int64_t& last = lastMs_[{ctx.roleId, channel}];
  const int64_t vip = roleVip ? roleVip(ctx.roleId) : 0;
  if (vip < kFreeVip && last != 0 && ctx.nowMs - last < kPauseMs) return sendSystem(ctx, kMsgTooFast);
  const World::Player* target = nullptr;
  if (channel == kPrivate) {
    const int64_t targetId = m.get("target_id").asInt();
    const Value nameValue = m.get("target_name");
    const std::string name = nameValue.isString() ? nameValue.asString() : std::string();
    // The id decides when one is given; the name is compared only when the id is 0.
    for (const auto& [c, p] : ctx.world.players())
      if ((targetId != 0 && p.roleId == targetId) || (targetId == 0 && !name.empty() && p.name == name)) target = &p;
    if (!target || target->roleId == ctx.roleId) return sendSystem(ctx, kMsgNotOnline);
  }
  if (channel == kGuild && me->guildId <= 0) return sendSystem(ctx, kMsgNoGuild);
  // Stamped after the checks above, so a line they refuse, one sent too fast included, does not
  // lengthen the wait.
  last = ctx.nowMs;
  if (channel == kTeam) {
    const auto team = teams_.teamOf(ctx.roleId);
    if (!team) return sendSystem(ctx, kMsgNoTeam);
    const std::vector<Value> args = lineArgs(*me, channel, words, nullptr, ctx.nowMs);
    // Members not in the world are passed over, as are those without a send function.
    for (int64_t id : team->members)
      if (const World::Player* p = ctx.world.playerByRole(id); p && p->send) p->send("talk_channel", args);
    return;
  }
  relay(ctx.world, *me, channel, words, target, ctx.nowMs);
  // The answer follows the player's own line, so the two arrive in the order of a talk. Speaker
  // and target are swapped, and the player hears it as the target.
  if (target && target->scripted) relay(ctx.world, *target, kPrivate, botAnswer(target->name, words), me, ctx.nowMs);
}

}  // namespace gameserver
