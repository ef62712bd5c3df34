// The legend-title event window: the titles with the player's progress
// towards them, the two prize claims, the challenge button that enters the
// legend boss map, and the items the map drops.
#pragma once

#include <array>
#include <cstdint>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/velkarnch/velkarnchController.h"

namespace game {

class velkarnchenghao : public BaseView {
  CLIENT_CLASS(velkarnchenghao, BaseView, "qvgame.velkarnch.view.velkarnchenghao")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/velkarnchenghao.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  void challenge();
  const velkarnchEntry& entry() const { return entry_; }
  // The title ids slots 1-3 show.
  const std::array<int64_t, 3>& shownTitles() const { return shown_; }

 private:
  void fillSlots();
  void drawProgress();
  void drawEntry();
  void fillDrops();
  core::Value stage_;
  velkarnchEntry entry_;
  std::array<int64_t, 3> shown_{0, 0, 0};
  bool slotsDue_ = false;
  bool disabled_ = false;
  std::array<core::EffectShows::EffectPtr, 3> looks_;
};

}  // namespace game
