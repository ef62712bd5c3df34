/*
 * Fills a skill window from a single Param. active() only binds the close button, so the opener
 * has to call updateViewInof() afterwards to give the window its content. That call picks one of
 * three layouts (no level active, a middle level, the top level), then fills the header from the
 * skill's configuration.
 */
#include "qvgame/killer/view/killerGift3.h"

#include <algorithm>

#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.killer.view.killerGift3", killerGift3);
// The window reads nothing of the kill-god feature; the character screen that fills it owns it.
CLIENT_REGISTER_UI("killerGift3", {.filename = "qvgame.killer.view.killerGift3", .ctrl = "RoleController",
                                   .order = core::UI_ORDER_DIALOG});

namespace {
// The next-level block moves up by this while no level is active.
constexpr float kNoLevelRise = 40;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void killerGift3::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void killerGift3::updateViewInof(const Param& p) {
  // Capped at the top level: with max_level 15, act_level 14 gives 15 and act_level 15 also gives
  // 15.
  const int64_t next = std::min(p.act_level + 1, p.max_level);
  // Builds the requirement text: level 3 with 4 of 10 pieces worn reads targetTxt, then
  // "3阶（4/10）".
  auto line = [&](int64_t level, int64_t worn) {
    return core::utility::fillPlaceholders("%s%s阶（%s/%s）", {p.targetTxt, num(level), num(worn), num(p.wearMaxNum)});
  };
  auto desc = [&](int64_t level) { return ConfigManager::getSkillData(p.skill_id, level).get("desc").toText(); };
  auto setText = [this](const char* name, const std::string& text) {
    if (qv::Widget* w = widget(name)) w->setText(text);
  };
  auto colour = [this](const char* name, bool met) {
    if (qv::Widget* w = widget(name)) w->setTextColour(core::Color::parseStr(met ? "#00ff00" : "#ff0000"));
  };
  // Shown first because the top-level branch hides it, and a later call may be for a lower level.
  qv::Widget* block = widget("effect_bg2");
  if (block) block->setVisible(true);
  // With no level active the target is level 1 and progress is wearNum; once a level is active,
  // progress towards the next is nextWearNum instead.
  if (p.act_level <= 0) {
    setText("next_level", line(1, p.wearNum));
    colour("next_level", p.wearNum >= p.wearMaxNum);
    setText("cur_des", "");
    setText("next_des", desc(1));
    if (block) block->setPositionY(block->getPositionY() + kNoLevelRise);
  } else {
    setText("cur_des", desc(p.act_level));
    setText("s_isAct", "");
    // At the top there is no next level, so the block is hidden and the requirement line moves to
    // s_isAct, green without comparing counts.
    if (p.act_level >= p.max_level) {
      if (block) block->setVisible(false);
      setText("s_isAct", line(next, p.wearNum));
      colour("s_isAct", true);
    } else {
      setText("next_level", line(next, p.nextWearNum));
      colour("next_level", p.nextWearNum >= p.wearMaxNum);
      setText("next_des", desc(next));
    }
  }
  // Level 0 is raised to 1 here, so an inactive skill still shows the name, icon and cooldown of
  // its first level.
  const core::Value head = ConfigManager::getSkillData(p.skill_id, std::max<int64_t>(p.act_level, 1));
  if (qv::Widget* icon = widget("icon")) {
    icon->setPicture(head.get("icon").toText());
    if (p.icon_effect > 0) core::EffectShows::addEffect2(icon, p.icon_effect);
  }
  setText("name", head.get("name").toText());
  // Integer division drops the part second: 12500 ms shows as 12.
  setText("s_cd_time", core::utility::fillPlaceholders("CD时间：<font color='#00ff00'>%s秒</font>",
                                                       {num(head.get("cd_ms").asInt() / 1000)}));
  setText("des", head.get("spc_desc").toText());
  if (qv::Widget* holder = widget("effectBG"); holder && p.effectId > 0) {
    // The old model is removed first, so a second call replaces it rather than stacking another on
    // top. An effectId of 0 leaves the holder untouched.
    holder->removeAllChildren();
    core::EffectShows::addModelInWidget(holder, p.effectId, 150, 70);
    holder->setIntParam("model", p.effectId);
  }
}

}  // namespace game
