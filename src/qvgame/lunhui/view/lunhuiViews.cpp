#include "qvgame/lunhui/view/lunhuiViews.h"

#include <algorithm>
#include <string>

#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/uiutil/Badges.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/utils/Common.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/lunhui/lunhuiRules.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.lunhui.view.lunhuiBaseView", lunhuiBaseView);
CLIENT_REGISTER_VIEW("qvgame.lunhui.view.lunhuiView", lunhuiView);
CLIENT_REGISTER_UI("lunhuiBaseView", {.filename = "qvgame.lunhui.view.lunhuiBaseView", .ctrl = "lunhuiController",
                                      .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("lunhuiView", {.filename = "qvgame.lunhui.view.lunhuiView", .ctrl = "lunhuiController"});

namespace {
using core::Value;
namespace R = lunhuiRules;
std::string num(int64_t v) { return std::to_string(v); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
lunhuiController* ctrl() { return lunhuiController::instance(); }
constexpr int64_t kLevelUpEffect = 99988;
// The mark on the path shown and the glow of a lit star.
constexpr int64_t kShownPathEffect = 99868, kLitStarEffect = 99906;
// The power panel on a page's widget, as a fixed value.
void showPower(qv::Widget* w, int64_t power) {
  if (!w) return;
  w->setText("");
  core::UIUtil::instance().updateFight(w, {}, w->getWidth() / 2, w->getHeight() / 2, true, static_cast<double>(power));
}
// Where six-path power is found, and the page's help text.
constexpr int64_t kPowerGetWay = 8, kHelpText = 83;
}  // namespace

void lunhuiBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "六    道");
  PageRow r;
  r.tilte = "六  道";
  r.uiName = "lunhuiView";
  r.red_dot = 1301;
  v.setTyped("PAGECONFIG", PageConfig{r});
}

void lunhuiBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  if (curSelcetIndex() == 0) selectPage(1);
}

void lunhuiView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/lunhuiView.ui");
  // Holding the level-up button repeats it. The combo-suit reincarnation
  // page opens from here, in place of this window: its slots rise with
  // path 1's tier.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_lvup", bind(&lunhuiView::onLevelUp), "", false, true},
                                            {"btn_lunhui_new", [](BaseView&, const qv::EventArgs&) {
                                               core::UI::instance().close("lunhuiBaseView");
                                               core::UI::instance().open("lunhui_new");
                                             }},
                                            {"btn_help", [](BaseView&, const qv::EventArgs&) {
                                               TipController::instance().showTextTips(core::Common::lang(kHelpText));
                                             }},
                                            {"addYBBtn", [](BaseView&, const qv::EventArgs&) {
                                               core::UI::instance().close("lunhuiBaseView");
                                               core::UI::instance().open("tequanBaseView");
                                               tequanController::openChongzhiView();
                                             }}});
}

void lunhuiView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The rises shown are those that arrive while the page is open.
  if (lunhuiController* c = ctrl()) oldLevel_ = c->getAllLevel();
  levelUps_ = 0;
  if (qv::Widget* w = widget("left_scene")) w->setPicture("ui/jpg/lunhui_bg.png");
  drawWays();
  drawMoney();
  updateInfo();
}

void lunhuiView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_GOLD || key == AttributeConsts::_ROLEATTRIB_GOLD_BIND) drawMoney();
  });
}

void lunhuiView::updateInfo() {
  lunhuiController* c = ctrl();
  if (!c) return;
  const R::Levels levels = c->getAllLevel();
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i] > oldLevel_[i]) {
      oldLevel_[i] = levels[i];
      ++levelUps_;
      TipController::instance().showEffect(kLevelUpEffect);
    }
  drawPaths();
  drawCurrent();
}

void lunhuiView::drawPaths() {
  const R::Levels levels = ctrl()->getAllLevel();
  for (int64_t p = 1; p <= R::kPaths; ++p) {
    qv::Widget* btn = widget("itemBtn" + num(p));
    if (!btn) continue;
    const R::Path path = R::pathOf(levels[static_cast<size_t>(p - 1)]);
    if (qv::Widget* w = btn->getChild("name")) w->setPicture("lh_dz" + num(p * 10 + 1) + ".png");
    if (qv::Widget* w = btn->getChild("icon")) w->setPicture(path.level > 0 ? "lh_bt1.png" : "lh_bt2.png");
    if (qv::Widget* w = btn->getChild("tier")) w->setPicture("lh_levels" + num(std::max<int64_t>(1, path.chong)) + ".png");
    btn->setGrey(path.level == 0);
  }
}

void lunhuiView::drawCurrent() {
  lunhuiController* c = ctrl();
  curIndex_ = c->getCurSeleIndx();
  const R::Path path = R::pathOf(c->getAllLevel()[static_cast<size_t>(curIndex_ - 1)]);
  for (int64_t p = 1; p <= R::kPaths; ++p) {
    qv::Widget* btn = widget("itemBtn" + num(p));
    if (!btn) continue;
    if (qv::Widget* sel = btn->getChild("select")) sel->setVisible(p == curIndex_);
    if (p == curIndex_) {
      if (!btn->getChild("effect" + num(kShownPathEffect))) core::UIUtil::addEffect(btn, kShownPathEffect);
    } else if (qv::Widget* mark = btn->getChild("effect" + num(kShownPathEffect))) {
      mark->destroy();
    }
  }
  if (qv::Widget* w = widget("s_curName")) w->setPicture("lh_name" + num(curIndex_) + ".png");
  if (qv::Widget* w = widget("s_curLevelB")) w->setPicture("lh_levelBig" + num(std::max<int64_t>(1, path.chong)) + ".png");
  // A lit star carries its glow, made once and then shown or hidden.
  for (int64_t k = 1; k <= 10; ++k)
    if (qv::Widget* star = widget("level_item_" + num(k))) {
      const bool lit = k <= path.xin;
      star->setPicture(lit ? "lh_bg_point2.png" : "lh_bg_point1.png");
      qv::Widget* glow = star->getChild("effect" + num(kLitStarEffect));
      if (!glow && lit) glow = core::UIUtil::addEffect(star, kLitStarEffect);
      if (glow) glow->setVisible(lit);
    }
  const std::vector<int64_t> cur = c->getCurAttrIds(), next = c->getNextAttrIds();
  // The paths grant base attributes too: the summed text lists every kind.
  auto text = [](const std::vector<int64_t>& ids, const char* valueColour, const Value& noValue) {
    ConfigManager::AttrFormatParam p;
    p.colorName = "#bea380";
    p.colorValue = valueColour;
    p.noValue = noValue;
    return ids.empty() ? std::string() : ConfigManager::getTheAttrFormatStr(ids, p);
  };
  setText(widget("s_nextDest"), text(next, "#00ff00", Value()));
  setText(widget("s_curDest"), cur.empty() ? text(next, "#dbd6ce", Value(0)) : text(cur, "#dbd6ce", Value()));
  int64_t fight = 0;
  for (int64_t id : cur) fight += config::fightCapacity(id);
  showPower(widget("s_fight"), fight);
  drawCost();
}

void lunhuiView::drawCost() {
  lunhuiController* c = ctrl();
  const int64_t level = c->getAllLevel()[static_cast<size_t>(curIndex_ - 1)];
  const Value rows = lunhuiController::pathRows(curIndex_);
  const bool top = level >= static_cast<int64_t>(rows.size());
  if (qv::Widget* w = widget("xiaohao")) w->setVisible(!top);
  if (qv::Widget* w = widget("maxLevel")) w->setVisible(top);
  if (top) return;
  const int64_t have = c->power(), need = rows.get(level + 1).get("req_exp").asInt();
  const std::string colour = have >= need ? "#00ff00" : "#ff0000";
  setText(widget("s_item_req"), "<font align=center color = '#b1a083'>消耗六道神力:<font color='" + colour + "'>" + num(have) +
                                    "/" + num(need) + "</font></font>");
  if (have < need)
    uptips_ = "六道神力不足";
  else
    uptips_.reset();
  // The level-up button pulses while the power pays for the next level.
  if (qv::Widget* b = widget("btn_lvup")) {
    core::Badges::removeFlashEffect(b);
    if (!uptips_) core::Badges::addFlashEffect(b);
  }
}

void lunhuiView::drawWays() {
  // One link a way: a jump link closes the window first, a teleport leaves from the map.
  bindEvent(widget("s_get_reslab"), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
    if (!a.elem) return;
    const std::string& value = a.elem->value;
    const size_t bar = value.find('|');
    if (bar == std::string::npos) return;
    const std::string target = value.substr(bar + 1);
    core::UI::instance().close("lunhuiBaseView");
    if (value.substr(0, bar) == "1")
      TransportUtil::instance().split_event_by_str(target);
    else if (SceneController* sc = SceneController::instance())
      sc->onActivityTeleport(Value(target).asInt());
  });
  std::string ways;
  const Value list = ConfigManager::getGetWayConfig(Value(kPowerGetWay)).get("getType").get(int64_t{1});
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    const Value e = list.get(static_cast<int64_t>(i));
    ways += "<font align = right color='#00ff00' value=" + e.get("linkType").toText() + "|" + e.get("linkValue").toText() +
            " touch='true' underline = '1'>" + core::UIUtil::escapeMarkup(e.get("dest").toText()) + "</font><br/>";
  }
  setText(widget("s_get_reslab"), ways);
}

void lunhuiView::drawMoney() {
  const MainPlayData& me = MainPlayData::instance();
  setText(widget("s_yuanbaoCount"), num(static_cast<int64_t>(me.attr("gold").asNumber())));
  setText(widget("s_bdyuanbaoCount"), num(static_cast<int64_t>(me.getBindGold())));
}

void lunhuiView::onLevelUp(const qv::EventArgs&) {
  if (uptips_) {
    TipController::instance().showTipsGetItem(kPowerGetWay);
    TipController::instance().showTip(*uptips_);
    return;
  }
  // Where purchases go through the official account, a reincarnated player
  // rises again only once the account's gift was received.
  if (MainPlayData::instance().getmetemLevel() >= 1 && tequanController::isShowGZH() && !tequanController::isGetGZHAward())
    return tequanController::showGZHZSTips();
  if (lunhuiController* c = ctrl()) c->send_uplevel_recurrent(0);
}

}  // namespace game
