/*
 * Builds the role list from the server's parallel lists and ranks it by a single weight, so the
 * screens can show it as it stands. An entry gets its weight when it is added, from the current
 * server and account in GameData, so both must be set before initRoleList runs. Lookup and
 * deletion then work on the same vector, whose entries move when it is rebuilt, sorted or
 * shortened.
 */
#include "qvgame/login/model/LoginModel.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/UserDefault.h"
#include "qvgame/global/model/GameData.h"

namespace game {

namespace {
// A value read as a number; nullopt for an absent or non-numeric text.
bool numberOf(const core::Value& v, double& out) {
  if (v.isNumber()) {
    out = v.asNumber();
    return true;
  }
  if (v.isString() && !v.asString().empty()) {
    char* end = nullptr;
    out = std::strtod(v.cString(), &end);
    // The whole text has to be consumed: "12" gives 12, while "12a" stops at the "a" and fails,
    // with out already overwritten.
    return end && *end == '\0';
  }
  return false;
}
}  // namespace

std::string LoginModel::lastRoleKey(const std::string& account, int64_t serverId) {
  return account + std::to_string(serverId) + "role_id";
}

void LoginModel::addRoleInfo(const core::Value& role_id, const std::string& name, int64_t look, int64_t level,
                             int64_t create_server_id, const core::Value& lastid) {
  // The order's base: a level past any real one sorts as the highest, without an overflow.
  RoleEntry e{role_id, name, look, level, create_server_id, std::clamp<int64_t>(level, -(int64_t{1} << 40), int64_t{1} << 40)};
  // The current server id is cut to its last four digits first: 20015 matches a create id of 15. A
  // level 80 role created here and used last weighs 80 + 1000 + 10000 = 11080.
  if (create_server_id == GameData::instance().curServerId % 10000) e.rate += 1000;
  double last = 0, id = 0;
  if (numberOf(lastid, last) && numberOf(role_id, id) && last == id) e.rate += 10000;
  roles_.push_back(std::move(e));
}

void LoginModel::initRoleList(const core::Value& roleIds, const core::Value& names, const core::Value& looks,
                              const core::Value& levels, const core::Value& createServerIds) {
  roles_.clear();
  const GameData& gd = GameData::instance();
  std::string last =
      engine::UserDefault::getInstance()->getStringForKey(lastRoleKey(gd.account, gd.curServerId), "");
  std::size_t found = 0;
  for (std::size_t i = 1; i <= roleIds.size(); ++i) {
    core::Value id = roleIds.get(static_cast<int64_t>(i));
    addRoleInfo(id, names.get(static_cast<int64_t>(i)).toText(), looks.get(static_cast<int64_t>(i)).asInt(),
                levels.get(static_cast<int64_t>(i)).asInt(), createServerIds.get(static_cast<int64_t>(i)).asInt(),
                core::Value(last));
    if (!last.empty() && id.toText() == last) found = i;
  }
  // Moving the last used role to the front matters because the sort below is stable: among equal
  // weights it stays first. found is 1-based like the lists, hence the minus one.
  if (found > 0) {
    RoleEntry e = roles_[found - 1];
    roles_.erase(roles_.begin() + static_cast<std::ptrdiff_t>(found - 1));
    roles_.insert(roles_.begin(), std::move(e));
  }
  sortNeedShowActor(roles_);
}

void LoginModel::initRoleList(const core::NetMessage& parame) {
  initRoleList(parame.get("role_ids"), parame.get("names"), parame.get("looks"), parame.get("levels"),
               parame.get("create_server_ids"));
}

void LoginModel::deleteRoleInfo(const core::Value& role_id) {
  auto it = std::find_if(roles_.begin(), roles_.end(), [&](const RoleEntry& e) { return e.role_id == role_id; });
  if (it != roles_.end()) roles_.erase(it);
}

int64_t LoginModel::getRoleLevel(const core::Value& role_id) const {
  double want = 0;
  // Ids are compared as numbers, so the text "7" finds a role stored with the number 7. A
  // non-numeric or unknown id gives level 1.
  if (!numberOf(role_id, want)) return 1;
  for (const auto& e : roles_) {
    double id = 0;
    if (numberOf(e.role_id, id) && id == want) return e.level;
  }
  return 1;
}

std::vector<RoleEntry>& LoginModel::sortNeedShowActor(std::vector<RoleEntry>& roleInfo) {
  std::stable_sort(roleInfo.begin(), roleInfo.end(), [](const RoleEntry& a, const RoleEntry& b) { return a.rate > b.rate; });
  return roleInfo;
}

}  // namespace game
