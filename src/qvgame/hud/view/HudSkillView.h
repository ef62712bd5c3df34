// The skill and shortcut bar of the main screen: numbered slots holding a
// skill or an item with their cooldown masks and counts, the attack button
// (tap to attack, swipe to pick the next target), the auto-fight toggle, the
// quick-hide toggle, the collapsible quick-use panel and the PK-list button.
// Which skill or item sits in which slot is the HUD controller's (the
// server's `short_cuts`); the bar shows the slots and acts on taps. It casts
// through the scene (HudWorld) and decides nothing the server decides.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/uiutil/EffectShows.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"

namespace qv {
class ProgressBar;
}

namespace game {

class HudSkillView : public HudMainNewBase, public HudSkillViewApi {
  CLIENT_CLASS(HudSkillView, HudMainNewBase, "qvgame.hud.view.HudSkillView")

 public:
  static constexpr double kPressSeconds = 1;       // a longer press is neither tap nor swipe
  static constexpr double kSwipeDistance = 30;     // times the scene's scale
  static constexpr double kCommandSeconds = 1.3;   // an attack queued while attacking
  static constexpr int kCdUpdateFrame = 2;         // masks count down every second frame
  static constexpr int64_t kProSlotLevel = 65;
  static constexpr int64_t kGroundEffect = 99992;
  static constexpr int64_t kTeamSummonItem = 5023011;
  static constexpr int64_t kGuildSummonItem = 5023012;

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();

  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  // --- what the controller passes on ---
  void setGuaJiStata(int state) override;
  void showPayIcon() override;
  void startGuaji() override;
  void updateOpenState() override;
  void updateSkillOpen(int64_t skillId, int64_t value) override;
  void removeGoundSkillId() override;
  void setShowState(bool shown) override;
  void onMapChange() override;
  std::optional<engine::Vec2> getSkillBtnPos(int index) override;
  void PreSetBtnIcon(int64_t skillId, int index) override;

  // --- taps (also the widget events) ---
  void onSlotTap(int index);
  void onAttackPress(const qv::EventArgs& a);
  void onAttackTap(const qv::EventArgs& a);
  void onAttackSwipe(const qv::EventArgs& a);
  void onGuaji(const qv::EventArgs&) { toggleGuaji(); }
  void onQuickHide(const qv::EventArgs&);
  void onShowBtn(const qv::EventArgs&) { toggleQuickUse(); }
  void onPkList(const qv::EventArgs&);
  void onPayIcon(const qv::EventArgs&);

  // --- state read by tests ---
  struct Slot {
    qv::Widget* btn = nullptr;
    qv::Widget* icon = nullptr;
    qv::Widget* num = nullptr;
    qv::Widget* numBG = nullptr;
    qv::ProgressBar* mask = nullptr;
    bool hasEntry = false;
    int64_t type = 0, value = 0;
    std::optional<double> cdMs;  // the running cooldown's remaining milliseconds
  };
  const Slot* slot(int index) const;
  bool guaji() const { return guaji_; }
  bool quickUseOpen() const { return quickOpen_; }
  bool groundEffectShown() const { return groundEffect_.second != nullptr; }
  int groundEffectSlot() const { return groundSlot_; }

 private:
  void buildSlots();
  void showEntry(int index, int64_t type, int64_t value);
  void checkProSlot();
  void startCd(int index, double ms);
  void setMask(Slot& s, double max, double value);
  void skillAttack(int64_t skillId);
  void buttonAttack();
  void runOrQueue(std::function<void()> f);
  void toggleGuaji();
  void showGuaji(bool on);
  void toggleQuickUse();
  void refreshItems();
  void delay(double seconds, std::function<void()> f);

  std::array<Slot, HudDefine::ROLE_SHORTCUST_NUM + 1> slots_{};
  bool guaji_ = false;
  core::EffectShows::EffectShow guajiEffect_{nullptr, nullptr};
  core::EffectShows::EffectShow groundEffect_{nullptr, nullptr};
  int groundSlot_ = 0;
  double pressDeadline_ = 0;
  engine::Vec2 pressPoint_;
  int pressSerial_ = 0;
  bool quickOpen_ = true;
  float quickBaseX_ = 0;
  int cdFrames_ = 0;
  double cdElapsed_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
