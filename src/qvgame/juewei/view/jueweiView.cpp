/*
 * Draws the noble page from the controller's level and the config tables, and sends the request to
 * rise. Activation registers the page with the controller, so a level message leads to updateAll,
 * which opens the rise popup if the level differs from the one last drawn and then redraws both
 * panels and the cost. Bag and combat power events redraw the cost alone. The buttons never change
 * the level themselves; they only send up_noble_level.
 */
#include "qvgame/juewei/view/jueweiView.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.juewei.view.jueweiView", jueweiView);
CLIENT_REGISTER_UI("jueweiView", {.filename = "qvgame.juewei.view.jueweiView", .ctrl = "jueweiController"});

namespace {
using core::Value;
constexpr int64_t kTokenJump = 108, kNobleGuide = 104;
std::string num(int64_t v) { return std::to_string(v); }
// A number green when met, red when not.
std::string metText(int64_t v, bool met) {
  return std::string("<font color='") + (met ? "#00ff00" : "#ff0000") + "'>" + num(v) + "</font>";
}
}  // namespace

void jueweiView::active(const ViewArgs& args) {
  // The controller reaches the page through this entry when a level message arrives; close takes
  // it out again.
  if (auto* c = jueweiController::instance()) c->setView("jueweiView", std::static_pointer_cast<BaseView>(shared_from_this()));
  BaseView::active(args);
  bindEvent(widget("upBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<jueweiView&>(v).onUp(); });
  // The ways to get the tokens, beside the button.
  bindEvent(widget("addBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("addBtn");
    j.id = kTokenJump;
    TipController::instance().showTipJumpView(j);
  });
  bindEvent(widget("tipbtn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips("战力达到要求并拥有足够的爵位令即可提升爵位，爵位越高属性越强。");
  });
  // The guide's own rise button, until the noble guide is done.
  bindEvent(widget("act_btn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<jueweiView&>(v).onGuideUp(); });
  updateAll();
  // The guide layer appears only while the noble guide is not yet recorded as done.
  showGuideLayer(!NoviceController::hasGuide(kNobleGuide));
}

// The guide's layer stands in place of the rise button while it shows.
void jueweiView::showGuideLayer(bool shown) {
  if (qv::Widget* layer = widget("guide")) layer->setVisible(shown);
  if (qv::Widget* up = widget("upBtn")) up->setVisible(!shown);
}

void jueweiView::onGuideUp() {
  core::Network::instance().sendMsg("up_noble_level", {});
  // The normal rise button returns at once, without waiting for the server's reply.
  showGuideLayer(false);
  NoviceController::clickByHand(2);
  // Once used, the guide is done: its layer does not come back.
  NoviceController::markNovice(kNobleGuide);
}

void jueweiView::onShow() {
  BaseView::onShow();
  // Repeating updateAll at an unchanged level only redraws; it opens no popup.
  updateAll();
}

void jueweiView::close() {
  // Clears the controller's entry so that later level messages do not update a closed page.
  if (auto* c = jueweiController::instance()) c->setView("jueweiView", {});
  BaseView::close();
}

void jueweiView::addAllGlobalEventHandler() {
  // Item counts affect only the token line, so the attribute panels are left as they are.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { drawCost(); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // This event carries the key of the changed value; other keys do not touch the cost and are
    // ignored.
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_COMBAT_POWER) drawCost();
  });
}

void jueweiView::updateAll() {
  jueweiController* c = jueweiController::instance();
  if (!c) return;
  const int64_t level = c->getJueWeiLevel();
  // On the first draw shown_ is empty, so opening the page shows no popup. If 3 was drawn and the
  // level is now 4, the popup is opened for a rise from 3.
  if (shown_ && *shown_ != level) {
    lastRise_ = *shown_;
    c->showUpView(*shown_);
  }
  // Stored after the comparison above, which needs the previously drawn level.
  shown_ = level;
  const int64_t top = jueweiController::maxLevel();
  // Level 0 has no panel of its own: the left panel takes level 1's attributes with zero values,
  // and the right one shows level 1 in full. At level 3 the panels show 3 and 4. At the top both
  // resolve to the top level, and drawCost hides the right panel's attributes and power.
  drawPanel(1, std::max<int64_t>(1, level), level == 0);
  drawPanel(2, std::min(top, level + 1), false);
  const Value cur = jueweiController::levelRecord(level);
  // A level without a record, as may be the case for 0, gives a nil set instead of a lookup with
  // no id.
  const Value set = cur.isTable() ? ConfigManager::getAttributeData(cur.get("attribute_id").asInt()) : Value();
  if (qv::Widget* w = widget("s_addValue")) w->setText("神圣伤害：" + num(set.get("holy_atk").asInt()));
  drawCost();
}

void jueweiView::drawPanel(int panel, int64_t level, bool zero) {
  const Value row = jueweiController::levelRecord(level);
  const std::string p = num(panel);
  if (qv::Widget* w = widget("title" + p)) w->setPicture("juewei_title_" + num(level) + ".png");
  const int64_t id = row.get("attribute_id").asInt();
  // Every attribute the job uses, names and values: all but the last fill
  // the panel's line pairs, the last is one line below them.
  const auto attrs = ConfigManager::getAttributeDest2(id, zero ? Value(0) : Value(), ConfigManager::getAttributeData(id));
  qv::Widget* holder = widget("attr" + p);
  if (!holder) return;
  // The last attribute is held back for text3, so five attributes fill four pairs plus that line,
  // and three fill two pairs. The empty case is handled apart because size() - 1 is unsigned and
  // would wrap to a huge number, making the loop index an empty list.
  const size_t pairs = attrs.empty() ? 0 : attrs.size() - 1;
  for (size_t k = 1; k <= kLinePairs; ++k) {
    // Pairs beyond the list are hidden and blanked, since the widgets would otherwise keep the
    // text of an earlier draw.
    const bool used = k <= pairs;
    const std::string n = num(static_cast<int64_t>(k));
    if (qv::Widget* bg = holder->getChild("bg" + n)) bg->setVisible(used);
    if (qv::Widget* name = holder->getChild("name" + n)) name->setText(used ? attrs[k - 1].first : "");
    if (qv::Widget* value = holder->getChild("value" + n)) value->setText(used ? attrs[k - 1].second : "");
  }
  // back() is valid only on a non-empty list, hence the test.
  if (qv::Widget* last = holder->getChild("text3")) last->setText(attrs.empty() ? "" : attrs.back().first + "：" + attrs.back().second);
  if (qv::Widget* spare = holder->getChild("text4")) spare->setText("");
  // A player without a rank sees 0 here, not the power of the level 1 set whose names fill the
  // panel.
  if (qv::Widget* w = widget("fight" + p)) w->setText("战力：" + num(zero ? 0 : config::fightCapacity(id)));
}

void jueweiView::drawCost() {
  jueweiController* c = jueweiController::instance();
  BagController* bag = BagController::instance();
  if (!c || !bag) return;
  const int64_t level = c->getJueWeiLevel();
  const bool top = level >= jueweiController::maxLevel();
  // Visibility is set in both directions on each draw, so the page switches correctly whichever
  // state was shown before.
  if (qv::Widget* w = widget("max")) w->setVisible(top);
  if (qv::Widget* w = widget("cost")) w->setVisible(!top);
  if (qv::Widget* w = widget("attr2")) w->setVisible(!top);
  if (qv::Widget* w = widget("fight2")) w->setVisible(!top);
  // At the top there is no next row, so the cost lines below must not be built.
  if (top) return;
  // The cost of the level asked for next: its own token and count.
  const Value next = jueweiController::levelRecord(level + 1);
  const int64_t need = next.get("level_req_combat").asInt(), fight = MainPlayData::instance().getFight();
  const int64_t tokens = bag->getItemCount(next.get("level_up_item").asInt()), count = next.get("level_up_nums").asInt();
  // The number shown is the required power, not the player's own: needing 5000 with 4200 prints
  // 5000 in red.
  if (qv::Widget* w = widget("line1")) w->setText("战  力：" + metText(need, fight >= need));
  // Here the coloured number is what the player holds: 12 tokens against a cost of 10 print a
  // green 12 followed by /10.
  if (qv::Widget* w = widget("line2")) w->setText("爵位令：" + metText(tokens, tokens >= count) + "/" + num(count));
}

void jueweiView::onUp() {
  if (GameData::instance().isKuaFu()) {
    // Confirming asks to leave the cross server and sends no rise request; cancelling has no
    // callback.
    TipController::instance().showConfirm("提示", "跨服屏蔽此功能，请返回本服。确认退出跨服？", "确定", "取消",
                                          [] { GlobalController::instance().queryLeaveServer(); }, nullptr);
    return;
  }
  // Sent without comparing power or tokens here. The page changes only once user_noble_info
  // reports a new level.
  core::Network::instance().sendMsg("up_noble_level", {});
}

}  // namespace game
