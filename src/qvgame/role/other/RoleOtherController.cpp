/*
 * Collects the server's answers about another player and passes the finished record to the
 * character sheet and to other features. query_user_info starts a record in assembly_,
 * query_equip_info adds packages to it, and query_user_otherinfo completes it, so a package counts
 * when it arrives between the other two. The finished record moves into finished_, where
 * lastInspection reads it back by role id. The mode sent with the request comes back in the
 * character record and decides whether the sheet opens. The role_* forwards pass a change notice
 * to the sheet if it is open and otherwise do nothing.
 */
#include "qvgame/role/other/RoleOtherController.h"

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/other/RoleOtherHooks.h"

namespace game {

// The list is a function-local static, built on the first call, so a feature that registers from
// its own static initialiser finds it ready whatever the order of the source files. The two
// accessors below rely on the same rule.
HookList<void(const InspectCharacter&)>& RoleOtherHooks::characterArrived() {
  static HookList<void(const InspectCharacter&)> list;
  return list;
}
HookList<void(const InspectEquipment&, const InspectCharacter&)>& RoleOtherHooks::figureArrived() {
  static HookList<void(const InspectEquipment&, const InspectCharacter&)> list;
  return list;
}
HookSlot<int64_t(int64_t, int64_t)>& RoleOtherHooks::playerStarLevel() {
  static HookSlot<int64_t(int64_t, int64_t)> slot;
  return slot;
}

CLIENT_REGISTER_MODULE(ModuleId::RoleOther, {.dic = "role.other",
                                             .ctrl = "RoleOtherController",
                                             .protocol = std::vector<int64_t>{226, 227, 12000}});
CLIENT_REGISTER_CONTROLLER("qvgame.role.other.RoleOtherController", RoleOtherController);

namespace {
// The finished inspections kept for the sheet to read back; the oldest go.
constexpr size_t kKeptInspections = 16;
}  // namespace

RoleOtherController* RoleOtherController::instance() {
  return Globals::instance().as<RoleOtherController>("RoleOtherController");
}

void RoleOtherController::ctor(int) {
  bindSocketHandler("query_user_info", &RoleOtherController::query_user_info);
  bindSocketHandler("query_equip_info", &RoleOtherController::query_equip_info);
  bindSocketHandler("query_user_otherinfo", &RoleOtherController::query_user_otherinfo);
}

// An id of 0 or less sends nothing. The result is not returned here; it arrives later through the
// query_* handlers.
void RoleOtherController::query_player_info(int64_t playerId, int64_t mode) {
  if (playerId <= 0) return;
  core::Network::instance().sendMsg("query_player_info",
                                    {core::Value(playerId), core::Value(RoleOtherConsts::OBJECT_PLAYER), core::Value(mode)});
}

void RoleOtherController::query_user_info(const core::NetMessage& m) {
  InspectCharacter c;
  c.role_id = m.get("role_id").asInt();
  c.mode = m.get("mode").asInt();
  c.object_type = m.get("object_type").asInt();
  c.name = m.get("name").toText();
  c.owner_name = m.get("owner_name").toText();
  c.guild = m.get("guild").toText();
  c.level = m.get("level").asInt();
  c.look = m.get("look").asInt();
  c.winglevel = m.get("winglevel").asInt();
  c.horse_level = m.get("horse_level").asInt();
  c.slLv1 = m.get("slLv1").asInt();
  c.slLv2 = m.get("slLv2").asInt();
  c.slLv3 = m.get("slLv3").asInt();
  // The record is begun before the hooks and the event run, so a listener that looks at assembly()
  // already finds this player in flight, still without equipment.
  assembly_.begin(c);
  RoleOtherHooks::characterArrived()(c);
  // Every listener picks the records of its own mode.
  core::Value record = core::Value::table();
  // The table holds part of the character: horse_level, owner_name, object_type and the three slLv
  // levels are in the hook's argument but not here.
  record.set("role_id", core::Value(c.role_id));
  record.set("mode", core::Value(c.mode));
  record.set("name", core::Value(c.name));
  record.set("guild", core::Value(c.guild));
  record.set("level", core::Value(c.level));
  record.set("look", core::Value(c.look));
  record.set("winglevel", core::Value(c.winglevel));
  core::EventBus::instance().dispatchEvent(core::Event::OtherInfoChange, record);
}

void RoleOtherController::query_equip_info(const core::NetMessage& m) {
  InspectPackage p;
  p.role_id = m.get("role_id").asInt();
  p.package_type = m.get("package_type").asInt();
  // The lists run in parallel: entry i of each list belongs to the item at pos[i].
  p.pos = m.intList("pos");
  p.item_type = m.intList("item_type");
  p.jinjie_level = m.intList("jinjie_level");
  p.lucky = m.intList("lucky");
  p.battlelevel = m.intList("battlelevel");
  p.starLevel = m.intList("starLevel");
  p.superLv = m.intList("superLv");
  p.texturelv = m.intList("texturelv");
  p.wuhun = m.intList("wuhun");
  p.attrs = m.textList("attrs");
  assembly_.addPackage(p);
}

void RoleOtherController::query_user_otherinfo(const core::NetMessage& m) {
  const int64_t roleId = m.get("role_id").asInt();
  // finish takes the record out of the assembly, so a repeated message without a new
  // query_user_info in between stops at the check below.
  auto done = assembly_.finish(roleId, m.get("addition_pos").asInt(), m.get("addition_level").asInt(),
                               m.get("addition_killGod_level").asInt(), m.get("wuhun_lv").asInt());
  if (!done) return;
  // A player already kept is overwritten in place and needs no room; a new one at 16 entries first
  // makes room, so the map does not reach 17.
  if (finished_.size() >= kKeptInspections && !finished_.count(roleId)) finished_.erase(finished_.begin());
  const Inspection& kept = finished_[roleId] = std::move(*done);
  if (kept.character.mode == RoleOtherConsts::CK_ROLE_INFO) {
    // Opening comes first because openSheet looks among the opened UIs.
    core::UI::instance().open(kSheet);
    // The sheet draws from its own copy, with the worn gear as worn.
    if (OtherSheet* sheet = openSheet()) sheet->updataInfo(kept.character, kept.equipment);
  }
  // The other receivers draw a figure: the god gear's weapon and body stand
  // in for the worn ones.
  InspectEquipment figure = withGodGearFigure(kept.equipment);
  // This runs for every mode, the sheet's included. The substitution is made on a copy, so
  // finished_ keeps the gear as worn.
  RoleOtherHooks::figureArrived()(figure, kept.character);
}

// The pointer leads into finished_: a later inspection can erase the entry or overwrite it, so
// read it at once instead of storing it.
const Inspection* RoleOtherController::lastInspection(int64_t roleId) const {
  auto it = finished_.find(roleId);
  return it == finished_.end() ? nullptr : &it->second;
}

// The cast gives null for an opened UI that is not an OtherSheet, so callers need one test.
OtherSheet* RoleOtherController::openSheet() const {
  return dynamic_cast<OtherSheet*>(core::UI::instance().getOpenedUI(kSheet));
}

void RoleOtherController::role_xf_info(int64_t roleId) {
  if (OtherSheet* s = openSheet()) s->update_xf(roleId);
}

void RoleOtherController::role_xx_info(int64_t roleId) {
  if (OtherSheet* s = openSheet()) s->update_xx(roleId);
}

void RoleOtherController::role_skin_info(int64_t roleId) {
  if (OtherSheet* s = openSheet()) s->updateSkill(roleId);
}

}  // namespace game
