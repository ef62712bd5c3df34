// The waiting mask: raised per request while its answer is awaited (request
// id: the packet id, or -1 for a general wait), a dimming layer over the
// whole stage. A mask goes at its time-out, when its count of open requests
// reaches 0, or when taken down. At most one mask per request id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/base/Stage.h"
#include "core/oldui/Control.h"
#include "core/oldui/Panel.h"

class WaittingUI : public oldui::Control {
  CLIENT_CLASS(WaittingUI, oldui::Control, "qvgame.global.view.WaittingUI")

 public:
  static constexpr const char* SKIN = "ui/common/waittingSkin";
  static constexpr const char* SHEET = "ui/common/waitting.plist";
  static constexpr double TIME_OUT = 8;
  static constexpr int64_t GENERAL = -1;
  static constexpr int Z_ORDER = 9999;
  // The mask's own event: dispatched with {etype = "timeout", packetId}.
  static constexpr core::EventId Timeout = -7001;

  // The general mask; its time-out shows the notice "网络超时".
  static WaittingUI* addWaittingUI(double timeout = TIME_OUT);
  static void removeWaittingUI(WaittingUI* ui);
  // Takes down the id's mask, raises a new one with one open request.
  static WaittingUI* create(int64_t packetId, double timeout = TIME_OUT);
  // One open request less on the id's mask.
  static void remove(int64_t packetId);
  static void cleanup();
  // The mask of an id, or nullptr.
  static WaittingUI* find(int64_t packetId);

  int uiEffect() const override;

  int64_t packetId = GENERAL;
  int counter = 0;
  double timeout = TIME_OUT;
  core::StageTimerHandle timer;
  std::shared_ptr<oldui::LayerColor> dim;

 private:
  void takeDown();
  void onTimer();
};
