// HpBarManager: a target HP display made of one widget group (a background,
// five stacked coloured layer bars, a layer-count text, a shield gauge and
// an immune icon). It follows one target at a time, splits the target's HP
// into layers (several for bosses), drains the bar over a few ticks when the
// HP falls and shows the points left on a shield. A gatherable target uses
// the single bar of the group instead.
//
// The target is reached through the Target interface, which the game's
// scene objects implement; the manager keeps its state for the process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class Widget;
}

namespace core::HpBarManager {

inline constexpr int MAX_BAR_COLOR_NUM = 5;
inline constexpr int BOTTOM_BAR_COLOR_NUM = 2;
inline constexpr int CIRCLE_COLOR_NUM = 3;

// What the bar reads of its target.
class Target {
 public:
  virtual ~Target() = default;
  virtual int64_t getId() const = 0;
  virtual bool isPlayerType() const = 0;
  virtual bool isMonsterType() const = 0;
  virtual bool isCollectType() const = 0;
  virtual double hp() const = 0;
  virtual double maxHp() const = 0;
  // A monster's configured layer count.
  virtual int getHpBarCount() const { return 1; }
  virtual int monsterType() const { return 0; }
  // Subscribes the bar to the target's HP changes and to its leaving the
  // area of interest; unlisten takes both back.
  virtual void listen(std::function<void()> onHpChange, std::function<void()> onRemove) = 0;
  virtual void unlisten() = 0;
};

enum class Bar { None, Multi, Single };

// Keeps the widget group (before every other operation).
void initHpBar(qv::Widget* ui);
void setTargetRole(std::shared_ptr<Target> target);
Target* getTargetRole();
// Hides both bars and resets their drains.
void resetHpBar();
// The shield gauge and the immune icon for the current target.
void updateHeadAndName();
void updateHp();
void onHpChangeHandler();
void onRemoveHandler();
void updateShield(int64_t buffId, double hp, double remainHP);
void setShieldVisible(bool isVisible);
// Unsets the drain state and stops its timer.
void resetTempData();

// --- reading ---
Bar currentBar();
int layerCount();
// The bar (1 to 5) that draws each layer, from the bottom.
const std::vector<int>& layerBars();
bool drainRunning();
double remainingShield();

}  // namespace core::HpBarManager
