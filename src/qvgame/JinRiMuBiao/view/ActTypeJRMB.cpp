/*
 * Shows the day's eight goals in two columns, a picture of eight parts that light up as goals are
 * claimed, and a completion prize. The first _updateViewInfo builds the rows from a template, and
 * later ones only replace rows_ and redraw. Progress is computed through
 * JinRiMuBiaoController::checkTargetFunc, while the claimed state is one word of flags read from
 * MainPlayData at each redraw. Claim buttons only send a request; the display follows when
 * ModuleInfoChange reports the new word.
 */
#include "qvgame/JinRiMuBiao/view/ActTypeJRMB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Time.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/RichText.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeJRMB", ActTypeJRMB);
CLIENT_REGISTER_UI("ActTypeJRMB", {.filename = "qvgame.ActManager.view.ActTypeJRMB", .ctrl = "ActManagerController"});

using core::Value;
namespace {
// Key of the claimed word in the daily goal's module data: bits 0 to 7 belong to the eight goals
// and bit 8 to the completion prize.
constexpr int64_t kClaimedKey = 99;
void itemTip(int64_t type) {
  TipController::ItemTip tip;
  tip.item_type = type;
  TipController::instance().showItemCommTips(tip);
}
}  // namespace

// The target alone decides the unit, and both numbers are cut, not rounded: 25999 of 30000 shows
// as (2万/3万), and 9999 of 30000 as (0万/3万).
std::string ActTypeJRMB::progressText(int64_t current, int64_t target) {
  if (target >= 10000) return "(" + std::to_string(current / 10000) + "万/" + std::to_string(target / 10000) + "万)";
  return "(" + std::to_string(current) + "/" + std::to_string(target) + ")";
}

// Goals count from 1 and bits from 0: word 5 has goals 1 and 3 claimed. An index outside 1 to 32
// reads as unclaimed, which also keeps the shift in range.
bool ActTypeJRMB::claimedFlag(int64_t word, int i) { return i >= 1 && i <= 32 && ((word >> (i - 1)) & 1) != 0; }

int64_t ActTypeJRMB::flags() const {
  return MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_XXX_DALIY_TARGET).get(kClaimedKey).asInt(0);
}

void ActTypeJRMB::ctor(const ViewOptions&) {
  viewType = 1;
  // The parts start grey, so nothing looks claimed before the first record arrives; drawParts
  // lights them later.
  for (int i = 1; i <= kGoals; ++i)
    if (qv::Widget* part = widget("part_" + std::to_string(i)))
      if (qv::Widget* icon = part->getChild("icon")) icon->setGrey(true);
  onClick<ActTypeJRMB>(*this, widget("get_award"), [](ActTypeJRMB& v) { v.claimAll(); });
  // The cast holds because the timer belongs to this view and passes it back to the callback.
  clock_ = setTimer(1.0, [](BaseView& v, double) { static_cast<ActTypeJRMB&>(v).cutDownTime(); });
  setBasePic("ui/jpg/jrmb_bg.jpg");
  if (lab_time) lab_time->setText("");
}

void ActTypeJRMB::active(const ViewArgs& a) {
  BaseActView2::active(a);
  initView();
  if (lab_time) lab_time->setText("");
  // Fills the countdown at once instead of leaving it blank until the first tick of the timer.
  cutDownTime();
}

void ActTypeJRMB::addAllGlobalEventHandler() {
  BaseActView2::addAllGlobalEventHandler();
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // Before the first _updateViewInfo there are no goal rows to redraw, hence the test of built_.
    if (r.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_XXX_DALIY_TARGET && built_) refreshRows();
  });
}

void ActTypeJRMB::cutDownTime() {
  const int64_t now = static_cast<int64_t>(GameData::instance().getServerTime());
  // Counted against the server's clock and held at 0, so a late tick cannot show a negative time.
  // 50000 seconds left show 13 hours and 53 minutes.
  const int64_t left = std::max<int64_t>(0, core::Time::GetNextDayTime(0) - now);
  if (qv::Widget* h = widget("hour_text")) h->setText(std::to_string((left % 86400) / 3600));
  if (qv::Widget* m = widget("min_text")) m->setText(std::to_string((left % 3600) / 60));
}

void ActTypeJRMB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  rows_ = record.get("configData").isTable() ? record.get("configData") : Value::array();
  if (!built_) {
    // The rows are built once: goals 1-4 in the left column, 5-8 in the right, from the top.
    qv::Widget* templ = widget("itembase");
    for (int i = 1; i <= kGoals && templ; ++i) {
      // A goal without a row in the config gets no widget; refreshRows looks the rows up by name
      // and passes over the gap.
      if (!rows_.get(int64_t{i}).isTable()) continue;
      qv::Widget* column = widget(i <= 4 ? "leftShow" : "rightshow");
      if (!column) continue;
      qv::Widget* row = templ->clone("goal_" + std::to_string(i));
      row->setVisible(true);
      // The place within the column, 0 at the top: goal 6 gives k = 1 in the right column, so with
      // a column 400 high and rows of 100 it sits at 400 - 150 = 250.
      const int k = (i - 1) % 4;
      row->setPosition(column->getWidth() / 2, column->getHeight() - row->getHeight() * (static_cast<float>(k) + 0.5f));
      column->addChild(row);
      if (qv::Widget* btn = row->getChild("getBtn")) {
        btn->setIntParam("index", i);
        onClick<ActTypeJRMB>(*this, btn, [i](ActTypeJRMB& v) { v.claim(i); });
      }
    }
    built_ = true;
    // Row 9 is not a goal: it holds the completion prize shown in the middle.
    const Value last = rows_.get(int64_t{9});
    if (last.isTable())
      set_item_view(widget("middle_item"), last.get("prize_item").get(int64_t{1}).asInt(),
                    last.get("prize_num").get(int64_t{1}).asNumber(1), true);
  }
  refreshRows();
}

void ActTypeJRMB::refreshRows() {
  for (int i = 1; i <= kGoals; ++i)
    if (qv::Widget* row = widget("goal_" + std::to_string(i))) drawRow(i, row);
  drawParts();
}

void ActTypeJRMB::drawRow(int i, qv::Widget* w) {
  const Value row = rows_.get(int64_t{i});
  if (!row.isTable()) return;
  const int64_t reward = row.get("prize_item").get(int64_t{1}).asInt();
  qv::Widget* icon = w->getChild("icon");
  if (icon) core::AwardFormats::setItemIcon(icon, reward);
  if (qv::Widget* c = w->getChild("count")) c->setText(std::to_string(row.get("prize_num").get(int64_t{1}).asInt(1)));
  if (qv::Widget* item = w->getChild("item")) {
    item->setTouchEnabled(true);
    onClick<ActTypeJRMB>(*this, item, [reward](ActTypeJRMB&) { itemTip(reward); });
  }
  // checkTargetFunc needs moduleId and key for the goal types that are read straight from module
  // data; TargetKeyData supplies them, and a type without an entry there goes without.
  Value param = Value::table({{"funcType", row.get("condition_value1")}, {"id", row.get("module_type_id")}});
  if (const Value k = ConfigManager::getConfig("TargetKeyData").get(row.get("condition_value1").asInt()); k.isTable()) {
    param.set("moduleId", k.get("module_id"));
    param.set("key", k.get("module_key"));
  }
  const auto [current, target] = JinRiMuBiaoController::checkTargetFunc(param);
  qv::Widget* btn = w->getChild("getBtn");
  qv::Widget* text = w->getChild("target_txt");
  qv::Widget* finish = w->getChild("s_finishtxt");
  qv::Widget* glow = w->getChild("effectImg");
  // Progress of 0 does not count as reached even when the target is 0 as well, so a goal with an
  // empty target does not offer its button.
  const bool claimed = claimedFlag(flags(), i), reached = current != 0 && current >= target;
  if (finish) finish->setVisible(claimed);
  if (btn) btn->setVisible(!claimed && reached);
  // The row's dot: on the reward's tile while the goal waits to be claimed.
  if (glow) glow->setVisible(!claimed && reached);
  if (qv::Widget* item = w->getChild("item")) {
    qv::Widget* dot = item->getChild("red_dot");
    // This runs on every redraw, so the dot is created only when it is absent and removed once the
    // goal is claimed or no longer reached.
    if (!claimed && reached && !dot) {
      dot = item->createChild("red_dot", "Picturebox");
      dot->setPicture("red.png");
      dot->setPosition(item->getWidth() - 7, item->getHeight() - 7);
      dot->setOrder(999);
    } else if ((claimed || !reached) && dot) {
      dot->removeFromParent();
    }
  }
  // A reached goal needs no link or progress any more, so its text is emptied and the reward shown
  // in colour.
  if (claimed || reached) {
    if (text) text->setText("");
    if (icon) icon->setGrey(false);
    return;
  }
  const std::string align = i <= 4 ? "left" : "right";
  if (text) {
    // des1 travels in the value attribute and comes back through ElementClicked as the link that
    // followGoal splits.
    text->setText("<font color='#00ff00' touch=true value=" + row.get("des1").toText() + " underline = '1' align = " + align + ">" +
                  core::AwardFormats::escapeMarkup(row.get("condition_show").asString()) + "</font><font align = " + align +
                  " color='#ff0000'>" + progressText(current, target) + "</font>");
    bindEvent(text, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
      if (e.elem) static_cast<ActTypeJRMB&>(v).followGoal(e.elem->value);
    });
    // Has to come after setText, since it measures the text just set.
    fitToText(text, i > 4);
  }
  if (icon) icon->setGrey(true);
}

// The goal's label takes its text's width, keeping its outer edge (the left one
// for the left column, the right one for the right column). The layout's width
// and place are kept on the label, so a longer text laid out after a shorter
// one is measured at the full width again.
void ActTypeJRMB::fitToText(qv::Widget* label, bool keepRight) {
  auto* rich = dynamic_cast<qv::RichText*>(label);
  if (!rich) return;
  // Recorded on the first call, while the label still has its layout size; a stored width above 0
  // stops later calls from saving an already shrunk one.
  if (rich->getIntParam("layout_w") <= 0) {
    rich->setIntParam("layout_w", static_cast<long long>(rich->getWidth()));
    rich->setIntParam("layout_x", static_cast<long long>(rich->getPosition().x));
  }
  const float full = static_cast<float>(rich->getIntParam("layout_w")), x0 = static_cast<float>(rich->getIntParam("layout_x"));
  // The text is set again after widening, so that it is laid out and measured at the full width.
  const std::string markup = rich->getText();
  rich->setSize(full, rich->getHeight());
  rich->setText(markup);
  const float w = std::min(full, std::ceil(rich->getTextWidth()));
  const float ax = rich->getAnchorPoint().x, spare = full - w;
  rich->setSize(w, rich->getHeight());
  // Moves the anchor so that one edge stays put. With full 200, text 120, anchor 0.5 and x0 300
  // the spare is 80: keepRight gives 340 and the right edge stays at 400; otherwise 260 and the
  // left edge stays at 200.
  rich->setPosition(keepRight ? x0 + (1 - ax) * spare : x0 - ax * spare, rich->getPosition().y);
}

void ActTypeJRMB::drawParts() {
  const int64_t word = flags();
  bool all = true;
  for (int i = 1; i <= kGoals; ++i) {
    all = all && claimedFlag(word, i);
    if (qv::Widget* part = widget("part_" + std::to_string(i)))
      if (qv::Widget* icon = part->getChild("icon")) icon->setGrey(!claimedFlag(word, i));
  }
  if (qv::Widget* b = widget("get_award")) {
    b->setVisible(all);
    // Word 255 (eight goals) shows the button enabled; 511 (the prize taken too) shows it
    // disabled.
    setWidgetEnabled(b, all && !claimedFlag(word, 9));
  }
}

// A goal's way: a jump link (second field 3) or the activity teleport of its third field.
void ActTypeJRMB::followGoal(const std::string& link) {
  std::vector<std::string> parts;
  size_t from = 0;
  // The bound includes link.size(), so a trailing comma still yields a last, empty field.
  while (from <= link.size()) {
    const size_t at = link.find(',', from);
    parts.push_back(link.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  // "@use,3,1700,1" has 3 as its second field and is passed on whole. A link such as "a,5,42"
  // teleports to 42, and one with fewer than three fields does nothing unless its second is 3.
  if (parts.size() >= 2 && parts[1] == "3") return TransportUtil::instance().split_event_by_str(link);
  if (parts.size() >= 3 && TransportUtil::instance().activityTeleport)
    TransportUtil::instance().activityTeleport(std::atoll(parts[2].c_str()));
}

void ActTypeJRMB::claim(int goal) { core::Network::instance().sendMsg("take_MRMB_Gift", {Value(static_cast<int64_t>(goal))}); }

// Repeats the conditions of drawParts against the current word, so the request goes out only with
// all eight goals claimed and the prize still open.
void ActTypeJRMB::claimAll() {
  const int64_t word = flags();
  for (int i = 1; i <= kGoals; ++i)
    if (!claimedFlag(word, i)) return;
  if (claimedFlag(word, 9)) return;
  core::Network::instance().sendMsg("take_MRMB_AllGift", {});
}

}  // namespace game
