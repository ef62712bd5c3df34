/*
 * Runs the draw page as a small state machine around rolling_ and running_. onStart() sets
 * rolling_ and sends the request, onResult() sets running_ and starts the selector, and the
 * callbacks at the end clear running_ first and rolling_ half a second later. While rolling_ is
 * set the tabs are locked, and while running_ is set the newest own line is held back. Records
 * arrive separately through _updateViewInfo() and refresh the numbers and lists without moving the
 * selector after the first fill.
 */
#include "qvgame/ActPages/view/ActTypeXYJC.h"

#include <algorithm>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYJC", ActTypeXYJC);
CLIENT_REGISTER_UI("ActTypeXYJC", {.filename = "qvgame.ActPages.view.ActTypeXYJC", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
// An item without a quality counts as 1, and a quality missing from the colour table is drawn
// white.
std::string colourOf(int64_t item) {
  const int64_t q = ConfigManager::getItemColor(Value(item)).asInt(1);
  return core::Color::COLOR_ITEM_STR.has(q) ? core::Color::COLOR_ITEM_STR[q] : "#ffffff";
}
// The value attribute carries the item to the click handler bound in active(), which parses it, so
// the two must agree on its format.
std::string link(int64_t item, const std::string& value) {
  return "<font color='" + colourOf(item) + "' underline='1' touch='true' value='" + value + "'>" +
         core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(item))) + "</font>";
}
// A single item gets no count, so "*3个" appears for three and nothing for one.
std::string countPart(int64_t n) { return n > 1 ? "<font color='#d5ba5c'>*" + std::to_string(n) + "个</font>" : ""; }
const char* slotName(int ring) { return ring == 2 ? "inSlot" : "outSlot"; }
}  // namespace

// rows is the whole config: row 1 is the outer ring and row 2 the inner, and result is the slot
// within it. A slot without a prize gives an empty line, which fillRecords() skips.
std::string ActTypeXYJC::ownLine(const Value& rows, const Value& result) {
  const Value ring = rows.get(result.get("is_inner").asInt(0) != 0 ? int64_t{2} : int64_t{1});
  const auto [item, n] = K::prizeAt(ring, result.get("result").asInt(0));
  if (item <= 0) return "";
  return "<font color='#cdcdb0'>抽到</font>" + link(item, std::to_string(item)) + countPart(n);
}

// data holds the item and then the amount, 1 if absent. Attributes are joined to the item with an
// underscore, so item 12 with "5|7" gets the link value "12_5|7". The user name is escaped because
// the line is markup.
std::string ActTypeXYJC::serverLine(const Value& r) {
  const int64_t item = K::listInt(r.get("data"), 1);
  if (item <= 0) return "";
  const int64_t n = K::listInt(r.get("data"), 2, 1);
  std::string value = std::to_string(item);
  if (r.get("attrs").isString() && !r.get("attrs").asString().empty())
    value += "_" + core::UIUtil::escapeMarkup(r.get("attrs").asString());
  return "<font color='#d5ba5c'>" + core::UIUtil::escapeMarkup(r.get("user_name").asString()) + "</font><font color='#cdcdb0'>抽到</font>" +
         link(item, value) + countPart(n);
}

void ActTypeXYJC::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = mine_ = all_ = Value();
  ring_ = pos_ = tab_ = 1;
  // -1 marks that no lucky value is known yet, so the first record shows no gain tip.
  lucky_ = -1;
  rolling_ = running_ = tabsDrawn_ = false;
  firstDraw_ = firstFill_ = effectReady_ = true;
  bindEvent(widget("s_startBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYJC&>(v).onStart(); });
  for (int t = 1; t <= 2; ++t)
    bindEvent(widget("rb" + std::to_string(t)), "Clicked", [t](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYJC&>(v).showTab(t); });
  for (int k = 1; k <= kLines; ++k)
    bindEvent(widget("rec" + std::to_string(k)), "ElementClicked", [](BaseView&, const qv::EventArgs& a) {
      if (!a.elem) return;
      const std::string& v = a.elem->value;
      // Splits at the first underscore only. "12_5|7" gives item 12 and the attributes "5" and
      // "7", and a plain "12" leaves the tip's attributes unset.
      const size_t cut = v.find('_');
      TipController::ItemTip tip;
      tip.item_type = std::strtoll(v.substr(0, cut).c_str(), nullptr, 10);
      if (cut != std::string::npos) {
        Value attrs = Value::array();
        std::string rest = v.substr(cut + 1);
        // The loop ends by the break after the last piece, the one with no bar behind it, so that
        // piece is pushed too.
        for (size_t p = 0; p <= rest.size();) {
          const size_t bar = rest.find('|', p);
          attrs.push(Value(rest.substr(p, bar == std::string::npos ? std::string::npos : bar - p)));
          if (bar == std::string::npos) break;
          p = bar + 1;
        }
        tip.attrs = attrs;
      }
      tip.hideShow = true;
      if (tip.item_type > 0) TipController::instance().showItemCommTips(tip);
    });
}

void ActTypeXYJC::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Lucky_Pool_Result, [this](const Value& r) { onResult(r); });
}

void ActTypeXYJC::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || actType == 0 || !mgr) return;
  K::setText(widget("act_time2"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeXYJC::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  const int64_t lucky = record.get("lucky").asInt(0);
  // Only a rise is announced: going from 30 to 45 shows +15, while a drop, such as a reset, is
  // silent.
  if (lucky_ >= 0 && lucky > lucky_) TipController::instance().showTip("幸运值+" + std::to_string(lucky - lucky_));
  lucky_ = lucky;
  need_ = record.get("needNum").asInt(0);
  mine_ = record.get("myXYJCRecords");
  all_ = record.get("allXYJCRecords");
  refresh();
}

void ActTypeXYJC::refresh() {
  // The prizes, the bar's maximum and the description are drawn once per active(). The rest of
  // refresh() runs for every record.
  if (firstDraw_) {
    firstDraw_ = false;
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_luckPro"))) bar->setMaxValue(static_cast<double>(std::max<int64_t>(need_, 1)));
    for (int r = 1; r <= 2; ++r)
      for (int i = 1; i <= (r == 1 ? kOuter : kInner); ++i)
        if (qv::Widget* slot = widget(slotName(r) + std::to_string(i))) {
          const auto [item, n] = K::prizeAt(configData.get(int64_t{r}), i);
          if (qv::Widget* t = slot->getChild("tile")) {
            t->setVisible(item > 0);
            set_item_view(t, item, static_cast<double>(n), false);
          }
        }
    const int64_t lan = record_.get("lan").asInt(248);
    K::setText(widget("s_descLab"), core::Common::lang(lan));
  }
  K::setText(widget("s_rechargeLab"), std::to_string(record_.get("rechargeNum").asInt(0)) + "元");
  const int64_t remain = record_.get("remain").asInt(0);
  K::setText(widget("s_numLab"), K::colored(std::to_string(remain), remain > 0));
  // The bar is capped at the threshold, while the label below shows the full value.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_luckPro"))) bar->setValue(static_cast<double>(std::min(lucky_, need_)));
  K::setText(widget("s_luckyLab"), std::to_string(lucky_) + "/" + std::to_string(need_));
  // The ring is chosen here for the first record only. Later ones leave it alone, since a record
  // may arrive during a run and would pull the selector away; the end of a run chooses again.
  if (firstFill_) {
    firstFill_ = false;
    chooseRing(true);
    tabsDrawn_ = false;
    showTab(1);
  }
  // The lines follow the family's lists; an own result waits for the end of its run.
  fillRecords();
}

void ActTypeXYJC::moveSelector(int ring, int slot) {
  qv::Widget* sel = widget("s_select");
  qv::Widget* s = widget(slotName(ring) + std::to_string(slot));
  if (sel && s) sel->setPosition(s->getPositionX(), s->getPositionY());
}

// A forced call places the selector even if the ring is unchanged, and it skips the effect, so
// opening the page on the inner ring plays nothing.
void ActTypeXYJC::chooseRing(bool forced) {
  // A threshold of 0 keeps the outer ring, as otherwise any lucky value would reach it.
  const int next = need_ > 0 && lucky_ >= need_ ? 2 : 1;
  if (!forced && next == ring_) return;
  ring_ = next;
  pos_ = 1;
  moveSelector(ring_, 1);
  // effectReady_ stays false until the fade has finished, so a second switch in that time does not
  // start an overlapping one.
  if (!forced && next == 2 && effectReady_) {
    if (qv::Widget* img = widget("xycjImg")) {
      effectReady_ = false;
      img->setVisible(true);
      // The action may outlive the page, so it holds a weak pointer and does nothing once the page
      // is gone.
      std::weak_ptr<BaseView> self = weak_from_this();
      img->runAction(qv::Sequence::create({qv::FadeIn::create(0.5f), qv::DelayTime::create(1.0f), qv::FadeOut::create(0.5f),
                                           qv::CallFunc::create([self] {
                                             if (auto p = std::dynamic_pointer_cast<ActTypeXYJC>(self.lock())) p->effectReady_ = true;
                                           })}));
    }
  }
}

void ActTypeXYJC::onStart() {
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  if (record_.get("remain").asInt(0) <= 0) return TipController::instance().showTip("剩余次数不足");
  // The button is disabled and rolling_ set before the request goes out, which keeps a second
  // click from sending another draw.
  if (qv::Widget* b = widget("s_startBtn")) setWidgetEnabled(b, false);
  rolling_ = true;
  // A draw the server refuses brings no result: the button and the tabs come back on their own.
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  *id = setTimer(3.0, [id](BaseView& v, double) {
    auto& p = static_cast<ActTypeXYJC&>(v);
    p.killTimer(*id);
    // If a run is under way its own end restores the button, and if rolling_ is already clear
    // there is nothing left to undo.
    if (p.isnil() || p.running_ || !p.rolling_) return;
    p.rolling_ = false;
    if (qv::Widget* b = p.widget("s_startBtn")) p.setWidgetEnabled(b, true);
  });
  K::send(ActManagerConsts::HFHD_ACT_TYPE_MOUDEL_TYPE, K::moduleId(), 1);
}

void ActTypeXYJC::onResult(const Value& r) {
  // The ring the server drew on; a result outside it is refused, not shown.
  const int ring = r.get("is_inner").asInt(0) != 0 ? 2 : 1;
  const int n = ring == 2 ? kInner : kOuter;
  const int64_t target = r.get("result").asInt(0);
  // The bounds are 1 to 20 on the outer ring and 1 to 8 on the inner. A result outside them
  // unlocks the button and tabs at once, since no run will follow to do it.
  if (target < 1 || target > n || actType == 0) {
    rolling_ = false;
    if (qv::Widget* b = widget("s_startBtn")) setWidgetEnabled(b, true);
    fillRecords();
    return;
  }
  // The selector jumps to slot 1 of the drawn ring before the run, because pos_ counts slots of
  // the ring shown until now.
  if (ring != ring_) {
    ring_ = ring;
    pos_ = 1;
    moveSelector(ring_, 1);
  }
  rolling_ = running_ = true;
  // Called after running_ is set, so the newest own line is left out while the selector moves.
  fillRecords();
  const int from = pos_;
  const int steps = K::ringSteps(from, static_cast<int>(target), n);
  // pos_ takes the target before the run starts, so position() already gives the final slot while
  // the selector is moving. The run itself uses the old value saved in from.
  pos_ = static_cast<int>(target);
  const Value prizeRow = configData.get(int64_t{ring});
  K::runSelector(
      *this, from, steps, n, n / 2, [ring](BaseView& v, int slot) { static_cast<ActTypeXYJC&>(v).moveSelector(ring, slot); },
      [prizeRow, target](BaseView& v) {
        auto& p = static_cast<ActTypeXYJC&>(v);
        const auto [item, count] = K::prizeAt(prizeRow, target);
        K::announce(item, count);
        // Clearing running_ before the fill lets the held-back line appear. The button and the
        // tabs stay locked for another half second.
        p.running_ = false;
        p.fillRecords();
        auto id = std::make_shared<core::TimerId>(core::kNoTimer);
        *id = p.setTimer(0.5, [id](BaseView& w, double) {
          auto& q = static_cast<ActTypeXYJC&>(w);
          q.killTimer(*id);
          q.rolling_ = false;
          if (qv::Widget* b = q.widget("s_startBtn")) q.setWidgetEnabled(b, true);
          // Only now may the ring change, so the selector rests on the prize for the half second
          // before it can move to slot 1 of the other ring.
          q.chooseRing(false);
          q.fillRecords();
        });
      });
}

void ActTypeXYJC::showTab(int t) {
  // Clicks on the current tab are ignored once it is drawn, and tabsDrawn_ lets the first fill
  // draw tab 1 although tab_ is already 1.
  if (rolling_ || (t == tab_ && tabsDrawn_)) return;
  tabsDrawn_ = true;
  tab_ = t == 2 ? 2 : 1;
  for (int k = 1; k <= 2; ++k)
    if (qv::Widget* rb = widget("rb" + std::to_string(k))) {
      if (qv::Widget* l = rb->getChild("lab")) l->setTextColour(qv::ColourValue::fromHex(k == tab_ ? "#fddf98" : "#917760").value_or(qv::ColourValue()));
    }
  fillRecords();
}

void ActTypeXYJC::fillRecords() {
  const Value list = tab_ == 1 ? mine_ : all_;
  const int64_t n = K::count(list);
  // The newest on top; at most the last 20.
  int k = 1;
  for (int64_t i = n; i >= 1 && k <= kLines; --i) {
    const Value r = list.get(i);
    std::string text = tab_ == 1 ? ownLine(configData, r) : serverLine(r);
    // An own result still being played is not told before its run ends.
    if (tab_ == 1 && running_ && i == n) continue;
    // A skipped record takes no row, since k advances only for a line with text. With 25 usable
    // records rows 1 to 20 show records 25 down to 6.
    if (text.empty()) continue;
    if (qv::Widget* line = widget("rec" + std::to_string(k))) {
      line->setVisible(true);
      line->setText(text);
    }
    ++k;
  }
  // Rows left over from a longer list, such as the other tab's, are hidden but keep their old
  // text.
  for (; k <= kLines; ++k)
    if (qv::Widget* line = widget("rec" + std::to_string(k))) line->setVisible(false);
}

// Goes by visibility and not by text, because fillRecords() hides unused rows without clearing
// them.
std::vector<std::string> ActTypeXYJC::lines() const {
  std::vector<std::string> out;
  for (int k = 1; k <= kLines; ++k)
    if (qv::Widget* line = widget("rec" + std::to_string(k)); line && line->isVisible()) out.push_back(line->getText());
  return out;
}

}  // namespace game
