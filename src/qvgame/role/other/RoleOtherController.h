// The inspection of other players: one query_player_info per look at a
// player, its three-message answer assembled per inspected player
// (Inspection.h), and the finished records handed on by the request's mode.
// The character-sheet mode opens (or refreshes) the other player's sheet.
#pragma once

#include <cstdint>

#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

namespace RoleOtherConsts {
// The mode of the player menu's "查看": the answer opens the other player's sheet.
inline constexpr int64_t CK_ROLE_INFO = 1;
inline constexpr int64_t OBJECT_PLAYER = 10;
}  // namespace RoleOtherConsts

// What the controller asks of the open sheet.
class OtherSheet {
 public:
  virtual ~OtherSheet() = default;
  virtual void updataInfo(const InspectCharacter& c, const InspectEquipment& e) = 0;
  // The skins of a player changed; the sheet redraws them only for the
  // player it shows.
  virtual void updateSkill(int64_t roleId) = 0;
  // A player's mount and wing skill books, or constellation levels, changed.
  virtual void update_xf(int64_t roleId) = 0;
  virtual void update_xx(int64_t roleId) = 0;
};

class RoleOtherController : public BaseController {
  CLIENT_CLASS(RoleOtherController, BaseController, "qvgame.role.other.RoleOtherController")

 public:
  static constexpr const char* kSheet = "RoleOtherView";
  static RoleOtherController* instance();

  void ctor(int);
  void dtor() override { assembly_.clear(); }

  // Asks the server for a player's records in a mode.
  static void query_player_info(int64_t playerId, int64_t mode);

  void query_user_info(const core::NetMessage& m);
  void query_equip_info(const core::NetMessage& m);
  void query_user_otherinfo(const core::NetMessage& m);

  // The skin feature's forward: a player's worn skins changed.
  void role_skin_info(int64_t roleId);
  // The mount feature's and the constellation feature's forwards.
  void role_xf_info(int64_t roleId);
  void role_xx_info(int64_t roleId);

  // The last inspection finished, by inspected player.
  const Inspection* lastInspection(int64_t roleId) const;
  const InspectionAssembly& assembly() const { return assembly_; }

 private:
  OtherSheet* openSheet() const;
  InspectionAssembly assembly_;
  std::map<int64_t, Inspection> finished_;
};

}  // namespace game
