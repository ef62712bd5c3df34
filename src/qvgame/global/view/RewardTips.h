// The older reward window: up to a row of gained items (four slots, or a
// horizontal list for more), with a confirm button that appears after a
// moment and that the new-player guide points at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/oldui/Control.h"

struct RewardEntry {
  int64_t id = 0;   // item type
  int64_t num = 0;  // count
  std::string title;  // the window's title (first entry only)
};
using RewardGroup = std::vector<RewardEntry>;

class RewardTips : public oldui::Control {
  CLIENT_CLASS(RewardTips, oldui::Control, "qvgame.global.view.RewardTips")

 public:
  static constexpr const char* SKIN = "ui/common/RewardTipsSkin";
  static constexpr const char* PATH = "ui/RewardTips";
  static constexpr const char* SHOP_TEN_PATH = "modules/shop/ui/ShopTenUI";
  static constexpr double CONFIRM_DELAY = 0.35;

  // Adds the window for the group: as a child of the current window when
  // there is one, else as a top window. nullptr for an empty group.
  static RewardTips* show(const RewardGroup& group);
  // Adds the shop's ten-draw window with the rewards and hides its buy controls.
  static oldui::Control* showTen(const core::Value& rewards);

  static std::shared_ptr<RewardTips> createWindow(const RewardGroup& group);
  static core::Value toValue(const RewardGroup& group);
  static RewardGroup fromValue(const core::Value& v);

  void dtor();
  int uiEffect() const override;
  const RewardGroup& group() const { return group_; }

 private:
  void showItems();
  void showConfirm();
  void onConfirmTouched(const core::Value& event);
  RewardGroup group_;
};
