// The badge manager: copies the registry at start-up, polls the rows that
// name a predicate a few at a time (at most about 1 ms of processor time per
// tick, every 1/30 s on the frame scheduler), keeps per row a count of the
// polled rows of its subtree that answered true, and draws the badge (a child
// "red_dot" Picturebox) on whatever widget is bound to a row while its count
// is above 0. Child badges are display only: a feature sets their state.
//
// Views use the free functions at the end of this header. One manager per
// runtime; rows, counts, bindings and the poll cursor outlive a relogin (fini
// only stops polling).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/RedDot/RedDotConfig.h"
#include "core/managers/RuntimeSlot.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Weak.h"
#include "platform/qv/Widget.h"

namespace core {

class RedDotManager : public RuntimeSlot<RedDotManager> {
 public:
  static constexpr double kPollInterval = 1.0 / 30.0;
  static constexpr double kPollBudget = 0.001;  // processor seconds per tick

  RedDotManager() = default;
  ~RedDotManager();

  // Builds the state from the shipped registry, or from the given rows.
  void init();
  void init(std::vector<RedDotRow> rows);
  // Starts (or restarts) the poll timer.
  void start();
  // Stops the poll timer; everything else carries over.
  void fini();
  // One poll tick.
  void update();
  // true suspends the polling of row `id`, false resumes it.
  void set_no_check(int64_t id, bool flag);
  // The upgrade-hint list (nothing fills it).
  const std::vector<int64_t>& getUpConfig() const { return upConfig_; }
  // Restarts every badge effect so they blink in step.
  void rePlayAllEffect();
  // Subscribes to a widget event; timed as a profiler section when profiling.
  void bindEvent(qv::Widget* widget, const std::string& event, std::function<void(RedDotManager&, const qv::EventArgs&)> cb);

  void bandRedDot(int64_t id, qv::Widget* widget);
  void unBandRedDot(int64_t id, qv::Widget* widget);
  void bandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget);
  void unBandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget);
  void updateChildState(const Value& parentId, const Value& childId, const Value& state);

  // --- what the game installs (see the client's wiring) ---
  // The main player's level, for rows with a level limit.
  std::function<int64_t()> levelSource;
  // The HUD's layer for effect badges drawn outside their widget; nullptr
  // while the HUD is not built (such badges then stay inside the widget).
  std::function<qv::Widget*()> redEffectLayer;

  // --- state, for views and tests ---
  struct Child {
    bool result = false;
    engine::Weak<qv::Widget> redPot;
  };
  struct Row {
    RedDotRow cfg;
    int redCount = 0;
    bool result = false;
    engine::Weak<qv::Widget> redPot;
    std::map<int64_t, Child> children;
  };
  const Row* row(int64_t id) const;
  size_t rowCount() const { return rows_.size(); }
  size_t checkCount() const { return checkList_.size(); }
  size_t cursor() const { return cursor_; }
  bool polling() const { return timer_ != kNoTimer && TimerManager::instance().hasTimer(timer_); }
  size_t effectCount() const { return effects_.size(); }
  // Rows whose predicate has failed at least once (each logged once).
  const std::set<int64_t>& failedRows() const { return failed_; }
  // A binding asked for and not made: an id that names no row, no widget, or
  // a widget or row already bound elsewhere (`holder`: the widget that keeps
  // the row, `heldBy`: the id that keeps the widget). Asking again for a
  // binding that stands is not one. The latest kRefusalsKept are kept until
  // taken, for the checks of the views.
  struct Refusal {
    int64_t id = 0;
    engine::Weak<qv::Widget> widget;
    int64_t heldBy = 0;
    engine::Weak<qv::Widget> holder;
    bool noRow = false, noWidget = false;
  };
  static constexpr size_t kRefusalsKept = 256;
  std::vector<Refusal> takeRefusals() { return std::exchange(refusals_, {}); }
  // Calls f(id, widget, lit) for every row bound to a widget now.
  void forEachBinding(const std::function<void(int64_t, qv::Widget*, bool)>& f) const {
    for (const auto& r : rows_)
      if (qv::Widget* w = r->redPot.get()) f(r->cfg.id, w, r->redCount > 0);
  }

 private:
  Row* findRow(int64_t id);
  void poll(Row& row);
  bool ask(Row& row);
  void applyChange(Row& row, bool answer);
  void moveCount(Row& row, bool up);
  void refreshBadge(Row& row);
  void makeBadge(qv::Widget* widget, const RedDotRow* cfg, std::optional<int64_t> forId);
  void removeBadge(qv::Widget* widget);
  int64_t level() const { return levelSource ? levelSource() : 0; }

  std::vector<std::unique_ptr<Row>> rows_;
  std::unordered_map<int64_t, Row*> byId_;
  std::vector<int64_t> checkList_;
  size_t cursor_ = 0;
  TimerId timer_ = kNoTimer;
  std::weak_ptr<void> timers_;  // the scheduler the poll timer runs on
  std::unordered_map<const qv::Widget*, int64_t> widgetIds_;
  std::unordered_map<const qv::Widget*, std::optional<int64_t>> badgeOwner_;
  struct Effect {
    engine::Weak<qv::Widget> badge;
    std::shared_ptr<void> animation;  // the playing effect
    std::function<void()> replay;
  };
  std::vector<Effect> effects_;
  std::set<int64_t> skip_;
  std::set<int64_t> failed_;  // rows whose predicate failure was logged
  std::vector<int64_t> upConfig_;
  std::vector<qv::EventConnection> connections_;
  std::vector<Refusal> refusals_;
  void refuse(Refusal r);
};

// --- the calls every view uses ---
void NodeBindRedDot(int64_t id, qv::Widget* widget);
void unBandRedDot(int64_t id, qv::Widget* widget);
void NodeBindRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget);
void unBandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget);
void UpdateChildRedDotState(const Value& parentId, const Value& childId, const Value& state);
void UpdateChildUpState(int64_t hintId, bool state);  // no effect

}  // namespace core
