// What the HUD controller asks of its sub-views. Each sub-view class derives
// from HudMainNewBase and from the interface of its place; the controller
// passes calls on through these and does nothing while a sub-view is absent.
// The defaults do nothing, so a sub-view answers only what it draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Geometry.h"
#include "qvgame/hud/model/constData/HudDefine.h"

class ObjectVo;

namespace game {

struct HudSkillViewApi {
  virtual ~HudSkillViewApi() = default;
  virtual void setGuaJiStata(int state) { (void)state; }
  // The official account's icon, weighed again (the pay switch moved).
  virtual void showPayIcon() {}
  virtual void startGuaji() {}
  virtual void updateOpenState() {}
  virtual void updateSkillOpen(int64_t skillId, int64_t value) { (void)skillId, (void)value; }
  virtual void removeGoundSkillId() {}
  virtual void setShowState(bool shown) { (void)shown; }
  virtual void onMapChange() {}
  virtual std::optional<engine::Vec2> getSkillBtnPos(int index) { (void)index; return std::nullopt; }
  virtual void PreSetBtnIcon(int64_t skillId, int index) { (void)skillId, (void)index; }
};

struct HudChatViewApi {
  virtual ~HudChatViewApi() = default;
  virtual void addMainTipIcon(const HudDefine::TipIcon& conf) { (void)conf; }
  virtual void removeMainTipIcon(int id) { (void)id; }
  virtual void addMainEffect(int64_t id) { (void)id; }
  virtual void removeMainEffect(int64_t id) { (void)id; }
  // Runs the gather bar for `seconds` (0 or less ends it).
  virtual void showCaiJi(double seconds, const std::string& text) { (void)seconds, (void)text; }
  virtual bool isInCaiji() const { return false; }
  virtual void setTheShowState(bool pk) { (void)pk; }
  virtual void setHudChatState(bool state) { (void)state; }
  virtual void showOrHideMenu(bool shown) { (void)shown; }
  virtual void set_guide_skill() {}
};

struct HudMapViewApi {
  virtual ~HudMapViewApi() = default;
  virtual void checkOpen() {}
  virtual bool getOpenState() const { return false; }
  virtual void closeMenu() {}
  virtual void setShowStateValue(bool shown) { (void)shown; }
  virtual void showOrHideMenu(bool shown) { (void)shown; }
  // Mode 1 selects the skill bar, 2 the system menu, none flips the choice.
  virtual void OnChangeMenu(std::optional<int> mode) { (void)mode; }
  virtual void setPkViewShow(bool normal) { (void)normal; }
  virtual void removeMenu(int ttype, int id) { (void)ttype, (void)id; }
  virtual void checkShouChong() {}
  virtual void resetItemImg(int id) { (void)id; }
  virtual void updateBagState(bool full) { (void)full; }
  virtual void setTJIsVisible(bool visible) { (void)visible; }
  virtual void updateBossEffect(bool on) { (void)on; }
  virtual void onEnterKuaFu() {}
  // The map corner's button of a feature-button id (nullptr while it has none).
  virtual qv::Widget* getBtnNodeById(int id) const { (void)id; return nullptr; }
};

struct HudHeadViewApi {
  virtual ~HudHeadViewApi() = default;
  virtual void showOrHide(bool shown) { (void)shown; }
  // The player's head icon on the screen, or nothing.
  virtual std::optional<engine::Vec2> getHeadPos() const { return std::nullopt; }
};

// The monster head and the other-player head.
struct HudTargetHeadApi {
  virtual ~HudTargetHeadApi() = default;
  virtual void showFor(const ObjectVo& vo) { (void)vo; }
  virtual void hide() {}
  // The player owning the boss shown (monster head), 0 for none.
  virtual int64_t getBelongId() const { return 0; }
  virtual void canAttack() {}
};

struct HudJoystickViewApi {
  virtual ~HudJoystickViewApi() = default;
  virtual void addLeftDownTip(const std::string& text) { (void)text; }
};

struct HudExpViewApi {
  virtual ~HudExpViewApi() = default;
  virtual void setTheShowState(bool pk) { (void)pk; }
  virtual void checkBainQing() {}
  // A new combo record arrived: the combo button shows or hides.
  virtual void refreshComboButton() {}
};

}  // namespace game
