/*
 * Draws a window that lists six spirits and a pop-up that offers one of them at an NPC. In the
 * window a choice goes through select(), which marks the list and calls drawSpirit(); a change of
 * the system record calls drawSpirit() directly. The pop-up turns an NPC id into a spirit in
 * update(), and onClaim() acts only if that gave one. Each view owns the effect it plays in
 * effect_ and destroys it before playing another and when it closes.
 */
#include "qvgame/shengling/view/shenglingViews.h"

#include "config/MagicData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/shengling/constData/shenglingConst.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.shengling.view.shenglingview", shenglingview);
CLIENT_REGISTER_VIEW("qvgame.shengling.view.shenglingGet", shenglingGet);
CLIENT_REGISTER_UI("shenglingview", {.filename = "qvgame.shengling.view.shenglingview", .ctrl = "shenglingController",
                                     .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("shenglingGet", {.filename = "qvgame.shengling.view.shenglingGet", .ctrl = "shenglingController",
                                    .order = core::UI_ORDER_FRAME_CHILD});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
// Builds rich text with the skill's name in brackets on the first line and its description below.
// n has to be 1 to 6, because skillOf indexes its array with n - 1 unchecked.
std::string skillText(int64_t n, int64_t level) {
  const Value skill = ConfigManager::getSkillData(shenglingConst::skillOf(n), level);
  return "<font color='#df6d00'>[" + skill.get("name").toText() + "]</font><br/><font color='#24ff00'>" +
         skill.get("desc").toText() + "</font>";
}
// The rules text of the window.
constexpr int64_t kRulesText = 86;
// A list button's name picture: 1 while selected, 2 otherwise.
std::string buttonName(int64_t n, bool selected) { return "sl_btnname" + num(n) + (selected ? "1" : "2") + ".png"; }
std::string skillIcon(int64_t n, int64_t level) {
  return ConfigManager::getSkillData(shenglingConst::skillOf(n), level).get("icon").toText();
}
}  // namespace

void shenglingview::declareClassValues(core::ClassValues& v) {
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  v.set("UI_FILENAME", "ui/shenglingview.ui");
  v.set("TITLE_NAME", "圣  灵");
}

void shenglingview::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  if (qv::Widget* w = widget("bgImg")) w->setPicture("ui/jpg/shengling_bg.png");
  if (qv::Widget* w = widget("s_rule_des")) w->setText(core::Common::lang(kRulesText));
  for (int64_t n = 1; n <= shenglingConst::kSpirits; ++n)
    if (qv::Widget* b = widgetAt("s_shenglinglist/spirit_" + num(n))) {
      // Only "%s" is the placeholder; the "s" after it belongs to the file name, so spirit 3 gets
      // sl_icon_3s.png.
      if (qv::Widget* icon = b->getChild("icon")) icon->setPicture(core::utility::fillPlaceholders("sl_icon_%ss.png", {num(n)}));
      onClick<shenglingview>(*this, b, [n](shenglingview& v) { v.select(n); });
    }
  // Each opening starts again at the first spirit, whichever was chosen before.
  selected_ = 0;
  select(1);
}

// The pointers are cleared after the destroy, so the next drawSpirit() does not destroy the same
// effect again.
void shenglingview::deactive() {
  if (effect_.second) effect_.second->destroy();
  effect_ = {nullptr, nullptr};
  effectSpirit_ = 0;
}

void shenglingview::addAllGlobalEventHandler() {
  // Only the chosen spirit is redrawn; the list's marks depend on the selection alone.
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_HOLYSPIRIT) drawSpirit();
  });
}

// A number out of range leaves the selection as it was, which keeps drawSpirit() within the six
// skills.
void shenglingview::select(int64_t n) {
  if (n < 1 || n > shenglingConst::kSpirits) return;
  selected_ = n;
  for (int64_t k = 1; k <= shenglingConst::kSpirits; ++k) {
    const std::string at = "s_shenglinglist/spirit_" + num(k);
    if (qv::Widget* mark = widgetAt(at + "/selected")) mark->setVisible(k == n);
    // The selected state is the last digit: button 2 shows sl_btnname21.png while selected and
    // sl_btnname22.png otherwise.
    if (qv::Widget* name = widgetAt(at + "/name")) name->setPicture(buttonName(k, k == n));
  }
  drawSpirit();
}

void shenglingview::drawSpirit() {
  const int64_t n = selected_;
  const shenglingController::Spirit s = shenglingController::spirit(n);
  if (qv::Widget* w = widget("s_playername")) w->setText(shenglingController::holderText(s));
  // A vacant spirit hides its level, but spirit() still reports level 1, so the skill below is
  // shown as it is at level 1.
  if (qv::Widget* w = widget("s_level")) w->setText(s.holder > 0 ? "Lv." + num(s.level) : std::string());
  if (qv::Widget* w = widget("sl_name")) w->setPicture("sl_name" + num(n) + ".png");
  if (qv::Widget* w = widgetAt("s_skillItem/icon")) w->setPicture(skillIcon(n, s.level));
  if (qv::Widget* w = widgetAt("s_skillItem/des")) w->setText(skillText(n, s.level));
  // One spirit's effect at a time: the last drawing's goes first.
  if (effect_.second) effect_.second->destroy();
  // Cleared before the node is looked up, so a missing node leaves no pointer to the destroyed
  // effect.
  effect_ = {nullptr, nullptr};
  effectSpirit_ = 0;
  if (qv::Widget* w = widget("s_effectNode")) {
    // Effect ids run downwards: spirit 1 plays 99847 and spirit 6 plays 99842.
    effect_ = core::UIUtil::addEffect2(w, shenglingConst::SHENGLING_EFFECT(n));
    if (effect_.second) effectSpirit_ = n;
  }
}

void shenglingGet::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/shenglingGet.ui");
  // The table is declared for the class, not for one window, so handlers receive the view as a
  // BaseView. The cast holds because only this class declares this table.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"getBtn1", [](BaseView& b, const qv::EventArgs&) { static_cast<shenglingGet&>(b).onClaim(); }},
                          {"btn_close", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void shenglingGet::active(const ViewArgs& args) {
  BaseEnterView::active(args);
  // The NPC id may come as a bare number or in the npcId field of a table; with neither, update()
  // is not called.
  if (!args.empty() && args[0].isNumber()) update(args[0].asInt());
  else if (!args.empty() && args[0].get("npcId").isNumber()) update(args[0].get("npcId").asInt());
}

void shenglingGet::update(int64_t npcId) {
  // The last digit decides: 98003 gives spirit 3, while 98007 gives nothing.
  spirit_ = shenglingConst::spiritOfNpc(npcId);
  qv::Widget* claim = widget("getBtn1");
  // An NPC that names none of the six spirits shows nothing.
  for (const char* name : {"s_name", "s_skillIcon", "s_skillDest", "s_guishu"})
    if (qv::Widget* w = widget(name)) w->setVisible(spirit_.has_value());
  if (claim) claim->setVisible(spirit_.has_value());
  if (!spirit_) return;
  const int64_t n = *spirit_;
  if (qv::Widget* w = widget("s_name")) w->setPicture("hero_title_name_" + num(n) + ".png");
  if (effect_.second) effect_.second->destroy();
  effect_ = {nullptr, nullptr};
  if (qv::Widget* w = widget("s_effectNode")) effect_ = core::UIUtil::addEffect2(w, shenglingConst::SHENGLING_EFFECT(n));
  // The pop-up shows the skill at level 1, whatever level the spirit's record holds.
  if (qv::Widget* w = widget("s_skillIcon")) w->setPicture(skillIcon(n, 1));
  if (qv::Widget* w = widget("s_skillDest")) w->setText(skillText(n, 1));
  RankController* rank = RankController::instance();
  const RankList* rows = rank ? rank->getRankData(RankConst::RANK_TYPE::RANK_TYPE_SHENGLINGZHIZHAN) : nullptr;
  // The ranking is read by place, row n - 1 for spirit n. Size and pointer are tested first, since
  // the list may be short or a row empty.
  if (rows && static_cast<int64_t>(rows->size()) >= n && (*rows)[static_cast<size_t>(n - 1)])
    if (qv::Widget* w = widget("s_guishu")) w->setText("归属（" + (*rows)[static_cast<size_t>(n - 1)]->name + "）");
}

void shenglingGet::deactive() {
  if (effect_.second) effect_.second->destroy();
  effect_ = {nullptr, nullptr};
}

// The task event carries a fixed 1 and not the spirit. A click without a spirit does nothing;
// otherwise the pop-up closes even when there is no HUD controller.
void shenglingGet::onClaim() {
  if (!spirit_) return;
  if (HudController* hud = HudController::instance()) hud->send_task_event(1);
  close();
}

}  // namespace game
