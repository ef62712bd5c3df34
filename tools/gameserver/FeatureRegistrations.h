// What one feature of the stand-in game server adds to its servers (message
// handlers, world-entry hooks, world watchers), removed again when it goes.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {
struct NetMessage;
}

namespace gameserver {

class GameServer;
struct FeatureContext;
using FeatureHandlerFn = std::function<void(FeatureContext& ctx, const core::NetMessage& m)>;
using EnterHookFn = std::function<void(FeatureContext& ctx)>;

// What one feature adds to its servers, removed again when the feature goes:
// a feature keeps one as its last member, so that no message, entry or tick
// reaches it once its own members are being destroyed. A server that went
// first is left alone.
class FeatureRegistrations {
 public:
  FeatureRegistrations() = default;
  explicit FeatureRegistrations(GameServer& server) { remember(server); }
  ~FeatureRegistrations();
  FeatureRegistrations(const FeatureRegistrations&) = delete;
  FeatureRegistrations& operator=(const FeatureRegistrations&) = delete;
  // On the server this was made with.
  void addHandler(const std::string& messageName, FeatureHandlerFn h);
  void addEnterHook(EnterHookFn h);
  // On any server.
  void addHandler(GameServer& server, const std::string& messageName, FeatureHandlerFn h);
  void addEnterHook(GameServer& server, EnterHookFn h);
  // A watcher of a world (its ticks, kills, sights ...) that does nothing
  // once this is gone; it stops under the lock of each server this holds
  // registrations on, so none runs while the feature goes.
  template <class F>
  auto guard(F f) {
    return [alive = alive_, f = std::move(f)](auto&&... args) {
      if (alive->load()) f(std::forward<decltype(args)>(args)...);
    };
  }
  // Makes the watchers above stop under `server`'s lock (for a feature that
  // answers no message there).
  void watchOn(GameServer& server) { remember(server); }

 private:
  void remember(GameServer& server);
  std::vector<std::pair<GameServer*, std::weak_ptr<const void>>> servers_;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace gameserver
