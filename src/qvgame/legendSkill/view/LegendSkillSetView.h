// The legend-skill window's skill-bar page: the main screen's shortcut bar
// arranged by dragging. A skill or an item dragged onto a slot is assigned
// there, a slot's content dragged onto another slot moves there or is
// exchanged with it, dragged off the bar it empties the slot; the reset
// empties the whole bar. Every change goes through the main screen's
// controller, and the page redraws a slot only when the server reports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LegendSkillSetView : public BaseView {
  CLIENT_CLASS(LegendSkillSetView, BaseView, "qvgame.legendSkill.view.LegendSkillSetView")

 public:
  static constexpr int kSkillEntries = 8;
  static constexpr int kItemEntries = 4;
  // The advanced slot shows from this character level.
  static constexpr int64_t kAdvancedSlotLevel = 65;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendSkillSetView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  // What the page offers, in entry order, for tests.
  const std::vector<int64_t>& skills() const { return skills_; }
  const std::vector<int64_t>& items() const { return items_; }
  // The drop that ends a drag of (type, value) taken from `fromSlot` (0: a list entry) at a world point.
  void drop(int fromSlot, int64_t type, int64_t value, const engine::Vec2& at);

 private:
  struct Drag {
    engine::Vec2 start;
    int fromSlot = 0;
    int64_t type = 0, value = 0;
    bool moving = false;
  };
  void bindSource(qv::Widget* w, int fromSlot, int64_t type, int64_t value);
  void onBegan(int fromSlot, int64_t type, int64_t value, const qv::EventArgs& e);
  void onMoved(const qv::EventArgs& e);
  void onEnded(const qv::EventArgs& e);
  void drawSlot(int slot, int64_t type, int64_t value);
  int slotAt(const engine::Vec2& at) const;
  std::vector<int64_t> skills_, items_;
  std::optional<Drag> drag_;
};

}  // namespace game
