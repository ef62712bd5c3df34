// The appearance skins and the dress-up window. The server reports the main
// player's own skins (skill_info) and what every player in view wears
// (skill_show); the scene draws players with the worn looks, the other
// player's sheet is told of its player's changes, and the dress-up window's
// fashion page activates, levels and wears skins.
#pragma once

#include <cstdint>
#include <optional>

#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace game {

// What the controller asks of the open fashion page.
class SkinPage {
 public:
  virtual ~SkinPage() = default;
  virtual void updateSkillInfo() = 0;
};

class zhuangbanController : public BaseController {
  CLIENT_CLASS(zhuangbanController, BaseController, "qvgame.zhuangban.zhuangbanController")

 public:
  static constexpr const char* kWindow = "zhuangbanBaseView";
  static constexpr const char* kFashionPage = "zhuangbanView";
  static constexpr int kRedDot = 939;
  static zhuangbanController* instance();

  void ctor(int);
  void dtor() override;

  void skill_info(const core::NetMessage& m);
  void skill_show(const core::NetMessage& m);

  // The look a player shows in a slot (1 weapon, 2 body, 3 wing, 4 companion), 0 for none.
  static int64_t getSkillShow(int64_t roleId, int slot);
  const SkinModel& model() const { return model_; }
  static std::optional<SkinRow> skinRow(int64_t skinId, int64_t level);

  // Dress-up badges: one skin can rise; the first position of the dress-up
  // list that can (1-based), and whether any can.
  bool checkZhungBanRedById(int64_t skinId) const;
  std::optional<int> getZhuangBanJumpIndex() const;
  bool chechZhuangBanRed() const { return getZhuangBanJumpIndex().has_value(); }
  // The skin ids of the dress-up list, by slot and id.
  static std::vector<int64_t> dressUpList();

  // The settings side of the temporary dress-up mark is ready.
  void tempZhuanbanTips();

  static void send_active_skill(int64_t skinId);
  static void send_uplevel_skin(int64_t skinId);
  static void send_wear_skill(int64_t skinId, bool wear);

 private:
  void runTempCheck();
  SkinModel model_;
  bool skinsReady_ = false, settingsReady_ = false;
};

}  // namespace game
