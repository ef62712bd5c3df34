// The one store of each role's artifact levels on the stand-in game server.
// Both features that raise an artifact (the martial souls' artifact row and
// the artifact window) raise it here, and every artifact_info the server
// sends about a role is read from here, so neither feature's answer can
// carry a level the other has already raised past.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace gameserver {

struct FeatureContext;

class ArtifactLevels {
 public:
  // Artifact types run from 1 to kMaxType; the server keeps no level outside them.
  static constexpr int64_t kMaxType = 16;

  int64_t level(int64_t roleId, int64_t type) const;
  std::map<int64_t, int64_t> levels(int64_t roleId) const;
  // False for a type outside 1..kMaxType or a negative level.
  bool set(int64_t roleId, int64_t type, int64_t level);
  // artifact_info about the context's role, with every level it has.
  void send(FeatureContext& ctx) const;

 private:
  mutable std::mutex mu_;
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;  // role -> type -> level
};

}  // namespace gameserver
