// The chat strip of the main screen: the last three chat lines (a voice
// message with its bubble), the voice toggle and the two press-to-talk
// buttons, the HP and MP orbs (their taps switch the view mode), the row of
// main tip icons other features raise, the status effect of automatic play,
// the gather bar and the lock over the skill entry until its guide has run.
// Chat lines arrive on AddChatInfo and are drawn one per 0.03 s.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/UIUtil.h"
#include "core/base/Value.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"

namespace game {

class HudChatView : public HudMainNewBase, public HudChatViewApi {
  CLIENT_CLASS(HudChatView, HudMainNewBase, "qvgame.hud.view.HudChatView")

 public:
  static constexpr size_t kMaxLines = 3;
  static constexpr double kLineTick = 0.03;
  // Lines waiting for their tick; beyond it the oldest waiting one is dropped
  // (it would have scrolled out of the strip unseen).
  static constexpr size_t kMaxWaitingLines = 50;
  static constexpr double kGatherTick = 0.1;
  static constexpr double kGatherShare = 0.95;
  static constexpr float kVoiceRise = 57;
  static constexpr int64_t kSkillEntry = 9500;
  static constexpr int64_t kTipEffect = 79883;
  static constexpr int kTeamRequestTip = 8;  // its window opens on the requests page
  static constexpr int kMailTip = 2;         // opens the mailbox on its received page
  static constexpr const char* kMailLink = "@use,3,2500,2";
  static constexpr int kActivityTeleportTip = 11;
  static constexpr int kActivityTeleport = 34;

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();
  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;

  // --- the controller's pass-throughs ---
  void addMainTipIcon(const HudDefine::TipIcon& conf) override { addTips(conf); }
  void removeMainTipIcon(int id) override;
  void addMainEffect(int64_t id) override { addEffect(id); }
  void removeMainEffect(int64_t id) override { removeEffect(id); }
  void showCaiJi(double seconds, const std::string& text) override;
  bool isInCaiji() const override { return caijiTime_ != core::kNoTimer; }
  void setTheShowState(bool pk) override;
  void setHudChatState(bool visible) override;
  void showOrHideMenu(bool visible) override;
  void set_guide_skill() override;
  void guide_func_skill();

  void addTips(const HudDefine::TipIcon& conf);
  void removeTips(const HudDefine::TipIcon& conf) { removeMainTipIcon(conf.id); }
  void addEffect(int64_t id);
  void removeEffect(int64_t id);
  void onAnimFinished();

  // --- state read by tests and the controller ---
  size_t queuedLines() const { return chatList_.size(); }
  size_t tipsCount() const { return tipsCount_; }
  bool hasEffect(int64_t id) const { return effectNodes_.count(id) != 0; }
  bool isShowYuYin() const { return isShowYuYin_; }
  double gatherSeconds() const { return caijiScaled_; }

  // --- widget handlers ---
  void onChatTap(const qv::EventArgs&);
  void onVoiceToggle(const qv::EventArgs&);
  void onWorldPress(const qv::EventArgs& a) { onTalkPress(1, a); }
  void onGuildPress(const qv::EventArgs& a) { onTalkPress(2, a); }
  void onTalkMove(const qv::EventArgs& a);
  void onTalkEnd(const qv::EventArgs& a);
  void onOrbTap(const qv::EventArgs&);
  void onGatherEnd(const qv::EventArgs&) { onAnimFinished(); }

 private:
  void onTalkPress(int channel, const qv::EventArgs& a);
  void drawNextLine();
  void drawLine(const core::Value& entry);
  void drawOrb(const char* scissor, double value, double maximum);
  void onTipTap(qv::Widget* icon);
  void closeVoiceRow();
  qv::Widget* w(const std::string& name) const;

  std::deque<core::Value> chatList_;
  std::map<int, int> tips_;
  int tipsInserted_ = 0;
  size_t tipsCount_ = 0;
  std::map<int64_t, core::UIUtil::EffectShow> effectNodes_;
  core::TimerId caijiTime_ = core::kNoTimer;
  core::TimerId chatTimer_ = core::kNoTimer;
  double caijiStart_ = 0;  // the scheduler time the bar started
  double caijiScaled_ = 0;
  bool isShowYuYin_ = false;
  bool isStart_ = false;
  double hp_ = 0, maxHp_ = 0, mp_ = 0, maxMp_ = 0;
  // The closed places of the press-to-talk buttons.
  std::map<std::string, engine::Vec2> talkHome_;
};

}  // namespace game
