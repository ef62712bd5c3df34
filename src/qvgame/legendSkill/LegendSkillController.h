// The legend-skill feature: the talents the server sends (gift_info), the
// talent and awakening badges, the progress of the next job change for the
// task tracker, the pictures of the job titles, and the pages' requests
// (job change, talent level-up and reset).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/legendSkill/LegendSkillRules.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class LegendSkillModel;

// The talent page as the controller pushes to it.
class TalentPageApi {
 public:
  virtual ~TalentPageApi() = default;
  // A new talent record arrived: redraw, with the success effect.
  virtual void onTalentsChanged() = 0;
};
// The job-change page as the controller pushes to it.
class JobChangePageApi {
 public:
  virtual ~JobChangePageApi() = default;
  // The number of job changes made changed (the server accepted one).
  virtual void onJobChanged(int64_t made) = 0;
  // The server's count of the step's progress changed.
  virtual void onProgressChanged() = 0;
};

// The skill page as the controller pushes to it.
class SkillPageApi {
 public:
  virtual ~SkillPageApi() = default;
  // A skill's level or experience changed.
  virtual void onSkillsChanged(int64_t skill) = 0;
  // The activated extra attributes changed.
  virtual void onAttrsChanged() {}
};

// What the activation tip shows and does: `id` goes back to `callback`, or
// is sent as the addition to activate; `vip` 0 asks for no VIP level.
struct ActiveTip {
  int64_t id = 0;
  int64_t vip = 0;
  std::string path, title_path, need;
  std::optional<double> x, offsetY;
  std::optional<int64_t> money;
  std::function<void(int64_t id)> callback;
};
// The activation tip and the attribute tip as the controller fills them.
struct ActiveTipWindow {
  virtual ~ActiveTipWindow() = default;
  virtual void updateViewInfo(const ActiveTip& tip) = 0;
};
struct AttrTipWindow {
  virtual ~AttrTipWindow() = default;
  virtual void updateViewInfo(int64_t id) = 0;
};

class LegendSkillController : public BaseController {
  CLIENT_CLASS(LegendSkillController, BaseController, "qvgame.legendSkill.LegendSkillController")

 public:
  // The talent badge (on the character sheet's talent button).
  static constexpr int64_t kTalentBadge = 2110;
  // The legend skills' feature: the legend skill is learnt at its open level.
  static constexpr int64_t kLegendSkillSys = LegendSkillConst::LEGEND_SKILL_SYS;
  static LegendSkillController* instance();
  void ctor(int);
  void dtor() override;

  // --- server messages
  void gift_info(const core::NetMessage& m);

  // --- talents
  // The last talent record, nothing before the first.
  std::optional<core::Value> get_gift_info() const;
  int64_t talentLevel(int64_t type) const;
  int64_t talentPoints() const;
  // The talent row of a type at a level (nil when there is none).
  static core::Value talentRow(int64_t type, int64_t level);
  bool checkGiftRed() const { return giftRed_; }
  // One request per call; the answer is the next gift_info.
  void sendGiftUpLevel(int64_t type);
  void sendResetGift();

  // --- job change
  static int64_t lastJobChange();
  int64_t getNextTurnPostLv() const;
  // The four conditions of job change `step` (0: the next one) with the player's progress.
  std::array<LegendSkillRules::Condition, 4> jobChangeConditions(int64_t step = 0) const;
  // The same, with the server-counted progress read from `progress` (the
  // module record a page keeps, by step) in place of the last one announced.
  std::array<LegendSkillRules::Condition, 4> jobChangeConditions(int64_t step, const core::Value& progress) const;
  int64_t getZZPro() const;
  // The gate of the next job change as the client sees it.
  LegendSkillRules::Gate jobChangeGate() const;
  void sendTurnPost();

  // --- legend skills
  // The legend-skill badge: a learnt skill of the profession can level
  // below the character's level, or has an extra attribute to activate.
  bool checkRed() const;
  // The skill's level rows, and its state as the page judges it.
  static core::Value skillRows(int64_t skill);
  LegendSkillRules::SkillState skillState(int64_t skill) const;
  // One request per call; the answer is the skill's next magic_info.
  void sendLearnMagic(int64_t skill, int64_t level);

  // --- extra attributes of a legend skill
  // The skill level each slot opens at, in slot order.
  static std::vector<int64_t> attrLevels(int64_t skill);
  static std::string attrText(int slot);
  // The activated slots' bits the server keeps under the skill (0 when it keeps none).
  static int64_t attrBits(int64_t skill);
  // 1 when the slot is activated, 0 when not; nothing while the server keeps no entry for the skill.
  static std::optional<int> getCurActIndex(int64_t skill, int slot);
  // Some slot of the skill can be activated now.
  bool getSkillHaveAttrCanAct(int64_t skill) const;
  LegendSkillRules::AttrGate attrGate(int64_t skill, int slot) const;
  // One request per call; the answer is the legend-magic module record.
  void sendActiveTurnPostAttr(int64_t skill, int slot);

  // --- the activation and attribute tips (opened, or filled again when open)
  void showActiveTips(const ActiveTip& tip);
  void showAttrAddTips(int64_t id);
  // One request per call; the answer is the legend-magic module record.
  void sendLegendMagicAddition(int64_t id);

  // --- awakening
  bool checkRedAwaken() const { return awakenRed_; }
  int64_t getCanAwakenSkill() const;
  void updateAwakenRed();

  int64_t getCurLegendSkillUse() const;
  // Kind 1: the pages' picture "a_job_<job>_<n>.png"; any other kind (the
  // scene's title): "scene_zs_<job><n>.png". From the sixth advancement on
  // the pictures are every profession's, so the job reads 0.
  static std::string getTheTitleImgByType(std::optional<int> kind, int job, int changes);

 private:
  LegendSkillModel* model() const;
  void updateGiftRed();
  void onPlayerData(const core::Value& e);
  void onModuleInfo(const core::Value& e);
  void onSkillInfo(const core::Value& e);
  void onItemCount(const core::Value& e);

  bool giftRed_ = false;
  bool awakenRed_ = false;
};

}  // namespace game
