// The account's roles on the chosen server, in the order the role screens
// list them: highest weight first, where the weight is the level, plus 1000
// for a role created on this server, plus 10000 for the role used last on
// this account and server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"

namespace game {

struct RoleEntry {
  core::Value role_id;  // as the server sent it
  std::string name;
  int64_t look = 0;  // job * 10 + sex
  int64_t level = 0;
  int64_t create_server_id = 0;
  int64_t rate = 0;
};

class LoginModel {
 public:
  // The user-defaults key of the last role used by an account on a server.
  static std::string lastRoleKey(const std::string& account, int64_t serverId);

  // Rebuilds the list from a login_roles message (lists role_ids, names,
  // looks, levels, create_server_ids).
  void initRoleList(const core::NetMessage& parame);
  // The same from the five lists.
  void initRoleList(const core::Value& roleIds, const core::Value& names, const core::Value& looks,
                    const core::Value& levels, const core::Value& createServerIds);
  std::vector<RoleEntry>& getRoleList() { return roles_; }
  void addRoleInfo(const core::Value& role_id, const std::string& name, int64_t look, int64_t level,
                   int64_t create_server_id, const core::Value& lastid = core::Value());
  void deleteRoleInfo(const core::Value& role_id);
  int64_t getRoleLevel(const core::Value& role_id) const;
  std::vector<RoleEntry>& sortNeedShowActor(std::vector<RoleEntry>& roleInfo);

 private:
  std::vector<RoleEntry> roles_;
};

}  // namespace game
