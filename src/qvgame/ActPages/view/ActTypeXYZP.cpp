/*
 * Lays out a ring of prize tiles, sends draw requests and plays back the results. onDraw locks the
 * buttons, starts two timers and sends the message; _updateViewInfo then spots a fresh result,
 * gathers its tile in results_ and starts either runMarker or tryTenShow. While a show runs,
 * running_ keeps the unlock timer from freeing the buttons, and the end of the show clears it and
 * unlocks.
 */
#include "qvgame/ActPages/view/ActTypeXYZP.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/Actions.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/CrossServerAct/CrossServerActController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYZP", ActTypeXYZP);
CLIENT_REGISTER_UI("ActTypeXYZP", {.filename = "qvgame.ActPages.view.ActTypeXYZP", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
constexpr float kLeft = 50, kBottom = 40;
}

// Walks the ring clockwise from the top-left corner, row 3 being the top: 1-7 along the top, 8 and
// 9 down the right, 10-16 back along the bottom, 17 and 18 up the left. Tile 12 gives {4, 0},
// which buildRing places at x = 50 + 4 * 87 = 398, y = 40. A number outside 1-18 lands on the cell
// of 18.
std::pair<int, int> ActTypeXYZP::cellOf(int t) {
  if (t >= 1 && t <= 7) return {t - 1, 3};
  if (t == 8) return {6, 2};
  if (t == 9) return {6, 1};
  if (t >= 10 && t <= 16) return {16 - t, 0};
  if (t == 17) return {0, 1};
  return {0, 2};
}

void ActTypeXYZP::ctor(const ViewOptions&) {
  viewType = 1;
  if (qv::Widget* m = widget("moveEffect")) core::EffectShows::addEffect2(m, 99880, -3, -3, 99, true);
  marker_ = 1;
  kind_ = 1;
}

void ActTypeXYZP::dtor() {
  if (unlock_ != core::kNoTimer) killTimer(unlock_);
  if (burst_ != core::kNoTimer) killTimer(burst_);
  unlock_ = burst_ = core::kNoTimer;
}

void ActTypeXYZP::active(const ViewArgs& args) {
  BaseActView2::active(args);
  initView();
  for (const char* name : {"btn_once", "btn_tenth"})
    bindEvent(widget(name), "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender) static_cast<ActTypeXYZP&>(v).onDraw(a.sender->getIntParam("id"));
    });
}

void ActTypeXYZP::onShow() {
  BaseActView2::onShow();
  // A single draw's result that arrives after the page is shown again moves no marker unless a
  // button has been pressed since.
  drawing_ = false;
}

void ActTypeXYZP::buildRing() {
  qv::Widget* panel = widget("ringPanel");
  qv::Widget* templ = widget("itemBase");
  if (!panel || !templ) return;
  // Set only once both widgets are found, so a fill that comes too early leaves the ring to be
  // built by the next one.
  built_ = true;
  drawHistory();
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* t = panel->getChild("ring" + std::to_string(i));
    if (!t) {
      t = templ->clone("ring" + std::to_string(i));
      panel->addChildWidget(t);
    }
    const auto [c, r] = cellOf(i);
    t->setPosition(kLeft + c * kPitch, kBottom + r * kPitch);
    t->setVisible(true);
    const auto [item, n] = K::prizeAt(configData, i);
    set_item_view(t, item, static_cast<double>(n), false);
  }
  if (qv::Widget* m = widget("moveEffect"))
    if (qv::Widget* t = panel->getChild("ring" + std::to_string(marker_))) m->setPosition(t->getPositionX(), t->getPositionY());
}

void ActTypeXYZP::drawHistory() {
  CrossServerActController* c = CrossServerActController::instance();
  const auto empty = std::deque<int64_t>();
  const auto& list = c ? c->getXyzpList() : empty;
  for (int k = 1; k <= kHistory; ++k) {
    qv::Widget* row = widget("h" + std::to_string(k));
    if (!row) continue;
    // Rows past the end of the list ask for tile 0, and a row whose lookup gives no item is
    // hidden.
    const int64_t t = k <= static_cast<int>(list.size()) ? list[static_cast<size_t>(k - 1)] : 0;
    const auto [item, n] = K::prizeAt(configData, t);
    row->setVisible(item > 0);
    if (item > 0) set_item_view(row, item, static_cast<double>(n), false);
  }
}

void ActTypeXYZP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  configData = K::single(configData);
  record_ = record;
  K::setText(widget("stage_cost_1"), std::to_string(configData.get("condition_value").get(int64_t{1}).asInt(0)) + "钻石");
  K::setText(widget("stage_cost_2"), std::to_string(configData.get("condition_value").get(int64_t{2}).asInt(0)) + "钻石");
  if (!built_) buildRing();
  const int64_t gauge = moudleData.get(int64_t{7}).asInt(0);
  // The gauge is held to 0-10 and scaled to a height of 210, so 3 gives 63 and 12 still gives 210.
  if (qv::Widget* g = widget("sec_effect")) g->setSize(g->getWidth(), static_cast<float>(210.0 * std::clamp<int64_t>(gauge, 0, 10) / 10));
  K::setText(widget("lab_release"), std::to_string(CrossServerActController::getTheXYZPNum()));
  // A fresh result: the draws used grew. Another fill keeps the old tile and plays nothing.
  const int64_t used = moudleData.get(int64_t{2}).asInt(0), tile = moudleData.get(int64_t{5}).asInt(0);
  // lastUsed_ starts at -1, so the first record only sets the baseline: if it says 40, nothing
  // plays, and a later 41 is fresh.
  const bool fresh = lastUsed_ >= 0 && used > lastUsed_;
  lastUsed_ = used;
  if (!fresh || tile < 1 || tile > kTiles) return drawHistory();
  // Each fresh fill adds one tile however far the count grew, so a ten-draw is complete after ten
  // fresh fills.
  results_.push_back(static_cast<int>(tile));
  expected_ = std::max(0, expected_ - 1);
  if (kind_ == 1) {
    if (drawing_) runMarker(static_cast<int>(tile));
    results_.clear();
  } else if (static_cast<int>(results_.size()) >= kTen) {
    tryTenShow();
  }
}

void ActTypeXYZP::lockButtons(bool on) {
  locked_ = on;
  for (const char* name : {"btn_once", "btn_tenth"})
    if (qv::Widget* b = widget(name)) setWidgetEnabled(b, !on);
}

void ActTypeXYZP::onDraw(int64_t kind) {
  if (locked_) return;
  kind_ = kind;
  if (kind != 1)
    if (qv::Widget* node = widget("s_effectNode")) core::EffectShows::addEffect3(node, 99939, 14, 17, false, nullptr, true);
  lockButtons(true);
  // Set for a single draw too, but only tryTenShow waits for it to reach 0.
  expected_ = kTen;
  results_.clear();
  if (unlock_ != core::kNoTimer) killTimer(unlock_);
  // Frees the buttons if no show has started after two seconds. If one is running, unlock returns
  // without killing the timer.
  unlock_ = setTimer(2.0, [](BaseView& v, double) { static_cast<ActTypeXYZP&>(v).unlock(); });
  bursting_ = true;
  if (burst_ != core::kNoTimer) killTimer(burst_);
  burst_ = setTimer(0.6, [](BaseView& v, double) {
    auto& p = static_cast<ActTypeXYZP&>(v);
    p.killTimer(p.burst_);
    p.burst_ = core::kNoTimer;
    // The tenth result can arrive before or after the opening effect ends. tryTenShow is therefore
    // called from here and from _updateViewInfo, and its guards let through whichever call finds
    // both done.
    p.bursting_ = false;
    p.tryTenShow();
  });
  drawing_ = true;
  core::Network::instance().sendMsg("cross_event_gambing", {Value(kind)});
}

// Besides freeing the buttons it drops the tiles gathered so far, so they do not count towards the
// next ten-draw.
void ActTypeXYZP::unlock() {
  if (running_) return;  // the run's end unlocks
  lockButtons(false);
  expected_ = 0;
  results_.clear();
  if (unlock_ != core::kNoTimer) killTimer(unlock_);
  unlock_ = core::kNoTimer;
}

void ActTypeXYZP::runMarker(int to) {
  qv::Widget* panel = widget("ringPanel");
  if (!panel) return;
  running_ = true;
  // From tile 17 to 3 the distance is (3 - 17 + 18) % 18 = 4, plus one lap of 18, so 22 steps.
  // Landing on the same tile again takes exactly one lap.
  const int from = marker_, steps = markerSteps(from, to);
  // Already the target while the marker is still moving, which is why the start was copied into
  // from above.
  marker_ = to;
  K::runSelector(
      *this, from, steps, kTiles, kTiles,
      [](BaseView& v, int slot) {
        qv::Widget* m = v.widget("moveEffect");
        qv::Widget* p = v.widget("ringPanel");
        qv::Widget* t = p ? p->getChild("ring" + std::to_string(slot)) : nullptr;
        if (m && t) m->setPosition(t->getPositionX(), t->getPositionY());
      },
      [to](BaseView& v) {
        auto& p = static_cast<ActTypeXYZP&>(v);
        const auto [item, n] = K::prizeAt(p.configData, to);
        K::announce(item, n);
        ++p.shown_;
        // Must be cleared before unlock, which returns early while a show is running.
        p.running_ = false;
        p.unlock();
        p.drawHistory();
      });
}

void ActTypeXYZP::tryTenShow() {
  // Waits until the opening effect is over, the expected count has run down and ten tiles are
  // held.
  if (bursting_ || expected_ > 0 || static_cast<int>(results_.size()) < kTen) return;
  qv::Widget* panel = widget("ringPanel");
  qv::Widget* node = widget("s_effectNode");
  if (!panel || !node) return;
  if (qv::Widget* mask = widget("maskBg")) mask->setVisible(true);
  running_ = true;
  // Counts the effects still under way and is shared by their callbacks; the last to arrive
  // removes the mask and unlocks. A tile that cannot be shown is subtracted at once, so the others
  // can still bring it to zero.
  auto left = std::make_shared<int>(kTen);
  for (int k = 0; k < kTen; ++k) {
    const int t = results_[static_cast<size_t>(k)];
    qv::Widget* tile = panel->getChild("ring" + std::to_string(t));
    if (!tile) {
      --*left;
      continue;
    }
    auto* parent = dynamic_cast<qv::Widget*>(node->getParent());
    if (!parent) {
      --*left;
      continue;
    }
    // The copies of the last show (all arrived) give way to this one's: at most ten of each.
    if (qv::Widget* old = parent->getChild("fly" + std::to_string(k + 1))) parent->removeChild(old);
    if (qv::Widget* old = panel->getChild("lit" + std::to_string(k + 1))) panel->removeChild(old);
    qv::Widget* fly = node->clone("fly" + std::to_string(k + 1));
    parent->addChild(fly, 1000);
    // The drawn tile stands out above the ring while its effect flies to it.
    qv::Widget* lit = tile->clone("lit" + std::to_string(k + 1));
    panel->addChild(lit, 999);
    lit->setVisible(true);
    core::EffectShows::addEffect2(fly, 99976, 13, 7);
    // The tile's position belongs to the ring panel and the effect's to another parent, so the
    // target goes through world space to get from one to the other.
    const engine::Vec2 to = panel->convertToWorldSpace(engine::Vec2(tile->getPositionX() - 10, tile->getPositionY() - 5));
    const engine::Vec2 local = parent->convertToNodeSpace(to);
    // The callback runs 1.3 seconds later, when the page may be gone; a weak pointer lets it
    // notice that without keeping the page alive.
    std::weak_ptr<BaseView> self = weak_from_this();
    fly->runAction(qv::Sequence::create({qv::DelayTime::create(0.3f), qv::MoveTo::create(1.0f, local.x, local.y),
                                          qv::CallFunc::create([self, fly, lit, t, left] {
                                            auto p = std::dynamic_pointer_cast<ActTypeXYZP>(self.lock());
                                            if (!p || p->isnil()) return;
                                            fly->setVisible(false);
                                            lit->setVisible(false);
                                            const auto [item, n] = K::prizeAt(p->configData, t);
                                            K::announce(item, n);
                                            ++p->shown_;
                                            if (--*left > 0) return;
                                            if (qv::Widget* mask = p->widget("maskBg")) mask->setVisible(false);
                                            p->running_ = false;
                                            p->unlock();
                                            p->drawHistory();
                                          })}));
  }
  // Each callback holds its own copy of the tile number, so the list can be emptied while the
  // effects are still flying.
  results_.clear();
}

}  // namespace game
