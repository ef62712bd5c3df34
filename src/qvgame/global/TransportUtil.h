// The feature gate and jump links. Every feature asks the gate whether a
// feature id is open for the player now (a required combined level, rebirth
// level x 1000 + level, and a server-day condition, from the table
// function_open), and sends the player on with jump links:
//
//   "@use,<kind>,<id>[,<page>]"  ("@" works like "@use"; ";" is ignored)
//
// kind 1 sends the player to the activity teleport point <id>; kind 3 opens
// the window that serves feature <id> (the table SysLinkData routes a feature
// id, or its group's head id, to a UI name) on page <page>. A feature served
// by a character's window routes to the character instead (`npc`, one id or
// one per page): the player walks there and the character opens its window. Links arrive from
// tables and from other players' chat, so a link is read strictly: anything
// that is not exactly that shape is refused with a log line and no jump.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Value.h"

namespace game {

class TransportUtil {
 public:
  // Feature groups (floor(id / 100)) of the holiday events.
  static constexpr int64_t SYS_FESTIVAL = 133;
  static constexpr int64_t SYS_FESTIVAL_1 = 134;
  static constexpr int64_t SYS_FESTIVAL_2 = 135;
  static constexpr int64_t SYS_FESTIVAL_3 = 136;

  static TransportUtil& instance();

  // A feature's opening rule.
  struct OpenRule {
    int64_t level = 0;                 // combined level
    int64_t day = 0;                   // open-server day (0: any)
    std::optional<int64_t> mergeday;   // after a merge: the merge day instead
  };
  // A feature's window.
  struct Route {
    std::string viewName;
    std::optional<int64_t> page;  // the page when the link gives none
    std::vector<int64_t> npcs;    // the characters serving pages 1, 2, ... (empty: the window)
    // The character a link's page walks to: the page's own, else the first.
    std::optional<int64_t> npcFor(std::optional<int64_t> linkPage) const;
  };
  // A link read into its numbers: {kind, feature id, page}.
  struct Link {
    int64_t kind = 0;
    int64_t id = 0;
    std::optional<int64_t> page;
  };

  // Whether the feature is open (id as a number or numeric text; 0 or an id
  // without a rule is open). With `tip` a closed feature tells the player.
  bool is_open_sys(const core::Value& sysId, bool tip = false, bool skipLevel = false);
  bool is_open_sys_only_day(const core::Value& sysId, bool tip = false);
  int64_t get_open_level_by_sysId(const core::Value& sysId);
  // Reads and follows a jump link; a malformed link does nothing.
  void split_event_by_str(std::string_view link);
  // Follows a split link {kind, id, page[, 0]}.
  void open_sys_win(const std::vector<int64_t>& split);
  bool checkSysOpen_13600();
  bool checkSysOpen_8340();

  // The fields of a link, or nothing (logged) when it is malformed.
  static std::optional<Link> parseLink(std::string_view link);

  std::optional<OpenRule> rule(int64_t sysId) const;
  // The route of a feature id: its own row, else its group head's (id/100*100).
  std::optional<Route> route(int64_t sysId) const;
  // While a link's window opens: the feature id the link named (a window
  // that serves several features opens on that feature's page); nothing
  // otherwise.
  std::optional<int64_t> followingFeature() const { return following_; }

  // --- what the game installs (see the client's wiring) ---
  // Sends the player to an activity teleport point (the scene controller's
  // onActivityTeleport).
  std::function<void(int64_t teleportId)> activityTeleport;
  // Walks the player to a character, who opens its window on arrival (the
  // scene controller's GotoNpcById).
  std::function<void(int64_t npcId)> walkToNpc;

 private:
  std::optional<int64_t> following_;
  bool dayOpen(const OpenRule& r) const;
  void follow(const Link& link);
  std::string closedText(const OpenRule& r, bool levelUnmet) const;
};

}  // namespace game
