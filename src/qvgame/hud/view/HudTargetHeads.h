// The heads of the main player's current target: the monster head (bosses,
// elite monsters and escort carts: portrait, level and name, three stacked HP
// bars with their count, the boss shield, the boss's belonger with the button
// that attacks him, statuses and the award button) and the other-player head
// (portrait, name, level, HP and MP with values, statuses, the player menu).
// Each follows the object it was given until it closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"

class ObjectVo;
class ActorVo;

namespace game {

class HudMonsterHeadView : public HudMainNewBase, public HudTargetHeadApi {
  CLIENT_CLASS(HudMonsterHeadView, HudMainNewBase, "qvgame.hud.view.HudMonsterHeadView")

 public:
  static constexpr int kBars = 3;
  static constexpr char kSwitchTip[] = "请切换pk模式";

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();
  void initUI(HudController& ctrl, qv::Widget* widget) override;

  // HudTargetHeadApi
  void showFor(const ObjectVo& vo) override { showMonsterHead(vo); }
  void hide() override;
  int64_t getBelongId() const override { return getBelongVo(); }
  void canAttack() override;

  void showMonsterHead(const ObjectVo& vo);
  void close() override;
  // The belonger's player id of the monster shown while it is known, else 0.
  int64_t getBelongVo() const;

  void updateHp(int64_t current, int64_t maximum);
  void updateShield();
  void updateBelonger(const std::string& name, int64_t playerId);
  void refreshStatus();

  int64_t shownId() const { return id_; }
  const std::string& namePrefix() const { return name_; }
  // The portrait drawn in the frame's round mask (nullptr before the first monster).
  engine::Node* portrait() const { return portrait_.get(); }
  static constexpr float kPortraitRadius = 50, kPortraitCentre = 58, kPortraitScale = 0.75f;

  void onClose(const qv::EventArgs&) { close(); }
  void onAward(const qv::EventArgs&);
  void onGrab(const qv::EventArgs&) { canAttack(); }
  void onStatusItem(const qv::EventArgs& a);

 private:
  std::shared_ptr<ObjectVo> known() const;
  void follow(ObjectVo* vo);
  void unfollow();
  void hideShield();
  qv::Widget* w(const std::string& name) const;

  void drawPortrait(const std::string& picture);

  const ObjectVo* vo_ = nullptr;
  engine::RefPtr<engine::Node> portrait_;
  int64_t id_ = 0;
  int64_t followed_ = 0;
  std::string name_;
  std::vector<int64_t> statusInfo_;
  bool statusEvents_ = false;
};

class HudOtherHeadView : public HudMainNewBase, public HudTargetHeadApi {
  CLIENT_CLASS(HudOtherHeadView, HudMainNewBase, "qvgame.hud.view.HudOtherHeadView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();
  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void showFor(const ObjectVo& vo) override { ShowOtherHead(vo); }
  void hide() override;

  void ShowOtherHead(const ObjectVo& vo);
  void close() override;
  void refreshStatus();
  int64_t shownId() const { return id_; }

  void onClose(const qv::EventArgs&) { close(); }
  void onPortrait(const qv::EventArgs&);
  void onStatusItem(const qv::EventArgs& a);

 private:
  std::shared_ptr<ObjectVo> known() const;
  void drawValues(const ActorVo& vo);
  qv::Widget* w(const std::string& name) const;

  int64_t id_ = 0;
  int64_t followed_ = 0;
  std::vector<int64_t> statusInfo_;
};

}  // namespace game
