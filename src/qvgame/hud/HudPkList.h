// The PK list of the main screen: while its window exists, the other players
// in sight whom the main player may attack under the current PK mode, those
// who hit the main player within the attacker list's 10 s and those who own
// a boss first. Rebuilt from the scene whenever anything that can change it
// happens; the window reads it and is told to refresh. Boss owners are kept
// even while the window is hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <vector>

namespace game {

class HudPkList {
 public:
  static constexpr size_t kArrivalLimit = 20;
  static constexpr int kNoPkMap = 207;

  // What the list reads of features that are not the scene's.
  struct Sources {
    std::function<bool(int64_t playerId)> isTeamMember;
    std::function<bool(int64_t playerId)> isGuildMember;
    std::function<int64_t()> monsterHeadOwner;  // the owner of the boss in the monster head, 0 for none
    std::function<void()> refreshView;          // the open window redraws its rows
  };
  Sources sources;

  struct Entry {
    int64_t id = 0;
    bool attack = false;  // hit the main player within the attacker list's time
    bool belong = false;  // owns a boss
  };

  void setShown(bool shown);
  bool shown() const { return shown_; }

  const std::vector<int64_t>& getPkListPlayer(bool reset = false);
  std::optional<Entry> getOnePKState(int64_t id) const;
  bool checkCanPk(int64_t id) const;
  void resetPKList();
  // Each id's score: 1, plus 100 for a boss owner, plus 10 for a recent attacker.
  int score(int64_t id) const;

  // --- changes (nothing while the window is hidden, except the owner records) ---
  void onAddPlayerEntity(int64_t id);
  void onRemoveEntity(int64_t id);
  void AttackUpdate(int64_t idOrOne);
  void TeamDataUpdate(std::optional<int64_t> id);
  void GuildMemberUpdate(std::optional<int64_t> id);
  void onSafeChange(bool entered, int64_t id);
  void onBelongerUpdate(int64_t monsterId, int64_t playerId);
  void onBossDie(int64_t monsterId);
  void reset();

  int64_t ownerOf(int64_t monsterId) const;
  bool isListed(int64_t id) const { return map_.count(id) > 0; }

 private:
  void sortPkList();
  bool mainPlayerInSafeArea() const;
  bool inAttackerList(int64_t id) const;

  std::vector<int64_t> list_;
  std::set<int64_t> map_;
  std::map<int64_t, int64_t> belonger_;
  std::map<int64_t, int64_t> belongerMap_;
  bool shown_ = false;
};

}  // namespace game
