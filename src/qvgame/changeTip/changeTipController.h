// The better-gear and new-skill popup's queue. Offers of gear that beats what
// is worn, of items marked for quick use and of newly learned skills come
// from the bag's gain notices, the bag's re-offer of the best piece per slot
// and the main screen's skill bar. Each is filtered here, then waits, oldest
// first: an idle popup shows a new offer at once, a busy one lets it wait and
// moves on to the oldest one still waiting each time an offer is dealt with.
// The entry on show stays queued until it is dealt with; the queue outlives
// the popup window and is emptied on reset (relogin, server or role change).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// One offer, as its caller builds it; the queue keeps it unchanged.
struct ChangeTipEntry {
  int64_t showType = 1;  // 1 an item or a piece of gear, 2 a skill
  int64_t item_type = 0;
  core::Value itemData{};  // the offered bag record (required for showType 1)
  int64_t skill_id = 0;
  int64_t num = 0;       // the gained count (not shown)
  std::string btnTxt{};  // the skill offer's caption (not shown)
  std::function<void()> callFunc{};  // a skill offer's confirm, run when its icon has landed
  std::function<void()> clearFun{};  // run when the popup is destroyed while this entry was shown last
};

// What the controller asks of its popup.
class ChangeTipPopup {
 public:
  virtual ~ChangeTipPopup() = default;
  virtual bool isShowIng() const = 0;
  virtual void updateView(const ChangeTipEntry& entry) = 0;
};

class changeTipController : public BaseController {
  CLIENT_CLASS(changeTipController, BaseController, "qvgame.changeTip.changeTipController")

 public:
  using Entry = ChangeTipEntry;
  static constexpr const char* kPopup = "showSkillAndEquipTip";

  // The published controller, or nullptr before it is made.
  static changeTipController* instance();

  void ctor(int) { tipData_.clear(); }
  void dtor() override { tipData_.clear(); }

  // Filters the entry, queues it when it is worth offering and asks the popup
  // to show it; true when it was queued.
  bool saveShowTipData(const Entry& entry);
  // Removes every queued entry of that showType; the others keep their order.
  void clearTypeData(int64_t showType);
  // Removes the queued offers of one skill.
  void clearSkill(int64_t skillId);
  // Takes every showType 1 entry out of the queue, in queue order.
  std::vector<Entry> getShowEquipData();
  const std::vector<Entry>& getShowTipData() const { return tipData_; }
  void setShowTipData(std::vector<Entry> list) { tipData_ = std::move(list); }
  // Opens the popup when it is not open, then shows the entry unless it is busy.
  void showTipView(const Entry& entry);
  // The open popup, or nullptr.
  ChangeTipPopup* popup() const;
  // The main screen's offer of a skill learned for the first time: queued
  // with its confirm, which runs at once while this feature is absent.
  static void offerNewSkill(int64_t skillId, std::function<void()> confirm);

 private:
  bool acceptItem(const Entry& entry) const;
  bool acceptSkill(const Entry& entry) const;

  std::vector<Entry> tipData_;
};

}  // namespace game
