// The stand-in server's GM commands: chat lines on channel 1000 whose words
// begin with "@" (a command word and its arguments). Only a role granted the
// GM right may give them; any other role's command is refused with
// system_failed and does nothing. Accepted commands are kept in order. Chat
// lines that are no GM command go to the chat handler given, or else to the
// handler of "talk" the server had before (its chat), if any.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class Gm {
 public:
  static constexpr int64_t kChannel = 1000;
  static constexpr int64_t kNoRight = 1;  // the error number of a refused command
  static constexpr int64_t kNoRightText = 16008;  // "你没有权限进行此操作"

  struct Command {
    int64_t roleId = 0;
    std::string words;
  };

  // Registers the handler of "talk" on the server.
  static std::shared_ptr<Gm> install(GameServer& server, GameServer::FeatureHandler chat = nullptr);

  void grant(int64_t roleId);
  void revoke(int64_t roleId);
  bool isGm(int64_t roleId) const;
  std::vector<Command> accepted() const;
  // A command a feature carries out: "@<verb> args..." from a GM role runs
  // `run` with the words (verb first), under the server's lock.
  using Run = std::function<void(FeatureContext& ctx, const std::vector<std::string>& words)>;
  void addCommand(const std::string& verb, Run run);

 private:
  void onTalk(FeatureContext& ctx, const core::NetMessage& m, const GameServer::FeatureHandler& chat);
  mutable std::mutex mu_;
  std::set<int64_t> gms_;
  std::map<std::string, Run> commands_;
  std::vector<Command> accepted_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
