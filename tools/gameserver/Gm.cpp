#include "tools/gameserver/Gm.h"

#include <sstream>

namespace gameserver {

std::shared_ptr<Gm> Gm::install(GameServer& server, GameServer::FeatureHandler chat) {
  // Without a chat handler of its own, the lines that are no command go on to
  // the one the server already had (its chat), so the players still hear them.
  if (!chat) chat = server.handler("talk");
  auto gm = std::make_shared<Gm>();
  // The handler holds no reference of its own: were it to keep the last one
  // while it runs, the Gm would go on the server's thread, under the lock its
  // registrations must take to come off. The registrations go first when the
  // Gm goes, under that lock, so the handler never outlives it.
  Gm* self = gm.get();
  gm->registrations_.addHandler(server, "talk", [self, chat](FeatureContext& ctx, const core::NetMessage& m) {
    self->onTalk(ctx, m, chat);
  });
  return gm;
}

void Gm::grant(int64_t roleId) {
  std::lock_guard<std::mutex> lock(mu_);
  gms_.insert(roleId);
}

void Gm::revoke(int64_t roleId) {
  std::lock_guard<std::mutex> lock(mu_);
  gms_.erase(roleId);
}

bool Gm::isGm(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  return gms_.count(roleId) != 0;
}

std::vector<Gm::Command> Gm::accepted() const {
  std::lock_guard<std::mutex> lock(mu_);
  return accepted_;
}

void Gm::onTalk(FeatureContext& ctx, const core::NetMessage& m, const GameServer::FeatureHandler& chat) {
  const std::string words = m.get("words").toText();
  const bool command = m.get("channel").asInt() == kChannel && !words.empty() && words.front() == '@';
  if (!command) {
    if (chat) chat(ctx, m);
    return;
  }
  // Before a role entered the world the command cannot be handled at all; a
  // role without the right is refused in words.
  if (ctx.roleId == 0) return ctx.failed(m.id, kNoRight);
  if (!isGm(ctx.roleId)) return ctx.refusedWithText(m.id, kNoRight, kNoRightText);
  Run run;
  std::vector<std::string> parts;
  {
    std::lock_guard<std::mutex> lock(mu_);
    accepted_.push_back({ctx.roleId, words});
    std::istringstream in(words.substr(1));
    for (std::string w; in >> w;) parts.push_back(w);
    if (!parts.empty())
      if (auto it = commands_.find(parts[0]); it != commands_.end()) run = it->second;
  }
  if (run) run(ctx, parts);
}

void Gm::addCommand(const std::string& verb, Run run) {
  std::lock_guard<std::mutex> lock(mu_);
  commands_[verb] = std::move(run);
}

}  // namespace gameserver
