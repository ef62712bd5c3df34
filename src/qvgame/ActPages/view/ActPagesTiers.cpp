// The tier pages: the treasure-hunt gifts and the seven-day recharge.
#include <algorithm>
#include <string>

#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "core/UIUtil.h"
#include "platform/qv/Widgets.h"

#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/viewBase/Clicks.h"
#include "platform/qv/NumberFont.h"

namespace game {

// Draws tiered reward pages whose widgets are fixed in the layout and addressed by numbered names
// such as row_1 or score_1. Each page binds its taps, takes progress and claimed flags from the
// record in _updateViewInfo, and redraws its tiles from them. Taps use the stored values: they
// claim a reached reward, or on some pages lead to the recharge window or show an item tip.
// ActTypeXYLC keeps further state between records, for its track, its delayed scroll and its tier
// picture, and resets part of it when opened or shown.
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXBSL", ActTypeXBSL);
CLIENT_REGISTER_UI("ActTypeXBSL", {.filename = "qvgame.ActPages.view.ActTypeXBSL", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCFB", ActTypeLCFB);
CLIENT_REGISTER_UI("ActTypeLCFB", {.filename = "qvgame.ActPages.view.ActTypeLCFB", .ctrl = "ActManagerController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
// If no coloured text comes back the plain text is used, so the progress numbers stay visible.
std::string colored(const std::string& text, bool enough) { return core::AwardFormats::setTextColorExp(text, enough).value_or(text); }
}  // namespace

// --- the treasure-hunt gifts ---

void ActTypeXBSL::ctor(const ViewOptions&) {
  // The rows are fixed widgets, so one binding at construction is enough. drawRow later changes
  // each button's module_index and enabled state, not its handler.
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* row = widget("row_" + std::to_string(i)))
      if (qv::Widget* btn = row->getChild("btn_lq"))
        bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) { static_cast<ActTypeXBSL&>(v).req_get_award(a); });
}

void ActTypeXBSL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  // Cleared before the page is set up, so a count from an earlier opening does not linger until
  // the next record.
  hunts_ = 0;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

void ActTypeXBSL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  hunts_ = record.get("xb_times").asInt();
  for (int i = 1; i <= kRows; ++i) drawRow(i);
}

void ActTypeXBSL::drawRow(int i) {
  qv::Widget* w = widget("row_" + std::to_string(i));
  if (!w) return;
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  // There are always kRows row widgets, so those without a configured tier are hidden instead of
  // showing old contents.
  w->setVisible(row.isTable());
  if (!row.isTable()) return;
  const int64_t need = at(row, "condition_value", 1);
  // The claimed mark is part of the tier's own config row here, not of a separate flag table.
  // Reaching the needed number exactly counts as reached.
  const bool claimed = row.get("is_have_get").asInt() == 1, reached = hunts_ >= need;
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("lab"), claimed ? "已领取" : "领取奖励");
    setWidgetEnabled(btn, !claimed && reached);
    if (!claimed && reached) core::Badges::addFlashEffect(btn);
    // The tier's own number, whatever its place in the sorted list.
    btn->setIntParam("module_index", row.get("module_type_id").asInt());
  }
  for (int j = 1; j <= 5; ++j) {
    qv::Widget* tile = w->getChild("item_base1_" + std::to_string(j));
    if (!tile) continue;
    const int64_t item = at(row, "prize_item", j);
    tile->setVisible(item > 0);
    set_item_view(tile, item, static_cast<double>(at(row, "prize_num", j)));
  }
  // Only the configured condition text is escaped; the break and the coloured progress are markup
  // and must stay as they are.
  setText(w->getChild("lab_des"), "<font align=center>" + core::AwardFormats::escapeMarkup(row.get("condition_show").asString()) + "<br/>" +
                                      colored("(" + std::to_string(hunts_) + "/" + std::to_string(need) + ")", reached) + "</font>");
}

// --- the seven-day recharge ---

void ActTypeLCFB::ctor(const ViewOptions&) {
  setViewType(1);
  setBasePic("ui/jpg/act_lcfb_bg.jpg");
  if (qv::Widget* btn = widget("btn_jump")) {
    // A starting value only; selectDay replaces it with the day being shown, so that the claim
    // goes out for that day.
    btn->setIntParam("module_index", 1);
    bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      auto& page = static_cast<ActTypeLCFB&>(v);
      // Only a reached, unclaimed day sends; its button is disabled otherwise.
      if (a.sender && a.sender->isEnabled()) page.req_get_award(a);
    });
  }
}

void ActTypeLCFB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  for (int d = 1; d <= 7; ++d)
    if (qv::Widget* rb = widget("rb" + std::to_string(d))) {
      rb->setIntParam("module_index", d);
      onClick<ActTypeLCFB>(*this, rb, [d](ActTypeLCFB& v) { v.selectDay(d); });
    }
}

// Days 1 and 2 claimed and day 3 not gives 3. Without a table of flags the answer is 1, and with
// all seven claimed it stays on 7, so the result is always a valid day for selectDay.
int ActTypeLCFB::firstUnclaimed(const Value& claimed) {
  for (int d = 1; d <= 7; ++d)
    if (!claimed.isTable() || claimed.get(int64_t{d}).asInt() <= 0) return d;
  return 7;
}

void ActTypeLCFB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  days_ = record.get("lxczDay").asInt();
  setText(widget("s_dayLab"), "已经累计充值：" + std::to_string(days_) + "天");
  // Each record moves the selection to the first unclaimed day, even if the player was looking at
  // another one. After day 3 is claimed, the next record therefore shows day 4. days_ must be set
  // by then, as selectDay reads it.
  selectDay(firstUnclaimed(moudleData));
}

void ActTypeLCFB::selectDay(int d) {
  if (d < 1 || d > 7) return;
  day_ = d;
  const int64_t value = moudleData.isTable() ? moudleData.get(int64_t{d}).asInt() : 0;
  if (qv::Widget* btn = widget("btn_jump")) {
    btn->setIntParam("module_index", d);
    // A day can be claimed when its flag is not above 0 and enough recharge days are counted. With
    // days_ at 3, days 1 to 3 are open unless claimed, and day 4 can be viewed but not claimed.
    setWidgetEnabled(btn, value <= 0 && days_ >= d);
    setText(btn->getChild("btnName"), value > 0 ? "已领取" : "领取奖励");
  }
  const Value row = configData.isTable() ? configData.get(int64_t{d}) : Value();
  for (int i = 1; i <= 4 && row.isTable(); ++i)
    set_item_view(widget("item_" + std::to_string(i)), at(row, "prize_item", i), static_cast<double>(at(row, "prize_num", i)), true);
  setText(widget("mutilNum"), row.isTable() ? std::to_string(at(row, "condition_value", 1)) : "");
  for (int i = 1; i <= 7; ++i)
    if (qv::Widget* rb = widget("rb" + std::to_string(i))) {
      if (qv::Widget* sel = rb->getChild("select")) sel->setVisible(i == d);
      // The suffix s marks the selected day and n the others: with day 3 chosen, tab 3 uses
      // act_lcfb_3s.png and tab 4 uses act_lcfb_4n.png.
      if (qv::Widget* day = rb->getChild("day")) day->setPicture("act_lcfb_" + std::to_string(i) + (i == d ? "s" : "n") + ".png");
    }
}

}  // namespace game

// --- the lucky continuous recharge ---

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYLC", ActTypeXYLC);
CLIENT_REGISTER_UI("ActTypeXYLC", {.filename = "qvgame.ActPages.view.ActTypeXYLC", .ctrl = "ActManagerController"});

namespace {
// Pixels for each score point, and the margin kept at both ends of the bar. buildTrack uses both
// for the track's length and for the tile positions, so they have to change together.
constexpr float kBarScale = 2, kBarPad = 18;
}  // namespace

void ActTypeXYLC::ctor(const ViewOptions&) {
  viewType = 1;
  onClick<ActTypeXYLC>(*this, widget("getBtn"), [](ActTypeXYLC& v) { v.onGetBtnClick(); });
  onClick<ActTypeXYLC>(*this, widget("btn_help"), [](ActTypeXYLC&) { TipController::instance().showTextTips(core::Common::lang(225)); });
  for (int i = 1; i <= kScoreTiles; ++i)
    onClick<ActTypeXYLC>(*this, widget("score_" + std::to_string(i)), [i](ActTypeXYLC& v) { v.onClickItem(i); });
}

void ActTypeXYLC::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // With 0 the first record after opening always draws the tier's items, and updateDownAwards
  // knows not to play the tier picture for that first drawing.
  drawnLv_ = 0;
  scrollWanted_ = true;
}

void ActTypeXYLC::dtor() {
  // The pending scroll belongs to this page, so its timer is stopped before the page goes away.
  if (scrollTimer_ != core::kNoTimer) killTimer(scrollTimer_);
  scrollTimer_ = core::kNoTimer;
}

// Picks the tile to scroll to, or 0 for no scroll. The target is the tile after the claimed run,
// limited so that the last kShownTiles tiles still fill the view. If count exceeds kShownTiles by
// 4, a run of 2 gives tile 3 and a run of 5 gives tile 4 instead of 6. A run of 0 needs no scroll.
int ActTypeXYLC::scrollTile(int claimedRun, int count) {
  const int m = 1 + claimedRun;
  if (m <= 1 || count <= kShownTiles) return 0;
  return std::min(count - kShownTiles, m);
}

void ActTypeXYLC::onShow() {
  BaseActView2::onShow();
  if (flashTimer_ != core::kNoTimer) killTimer(flashTimer_);
  flashTimer_ = core::kNoTimer;
  if (qv::Widget* img = widget("xylcImg")) {
    img->stopAllActions();
    img->setVisible(false);
  }
  // Stopping the actions above also drops the callback that would set this flag again. Without
  // this line, a picture cut short would block every later one.
  flashReady_ = true;
}

// The score tiles stand over their scores on the bar (two pixels a point).
void ActTypeXYLC::buildTrack() {
  // The layout is made once from the first record's scores and maximum. Later records change the
  // marks and the bar's fill, but do not move the tiles.
  if (built_) return;
  built_ = true;
  // For a maximum of 100 the bar is 200 long and base is 236 with both margins. The inner track is
  // then at least 286 wide, and never narrower than the visible part.
  const float length = static_cast<float>(maxScore_) * kBarScale, base = length + 2 * kBarPad;
  // The track scrolls along its whole length.
  if (auto* track = dynamic_cast<qv::ScrollView*>(widget("scoll")))
    track->setInnerContainerSize(engine::Size(std::max(track->getWidth(), base + 50), track->getHeight()));
  if (qv::Widget* bar = widget("pro")) {
    if (qv::Widget* holder = bar->getParentWidget()) bar->setPosition(holder->getWidth() / 2, bar->getPositionY());
    bar->setSize(length, bar->getHeight());
    bar->setIntParam("max", maxScore_);
  }
  for (int i = 1; i <= kScoreTiles; ++i) {
    qv::Widget* tile = widget("score_" + std::to_string(i));
    if (!tile) continue;
    const Value r = scores_.get(int64_t{i});
    tile->setVisible(r.isTable());
    if (!r.isTable()) continue;
    // The offset from the holder's centre. With a maximum of 100, a score of 0 gives -118 + 0 + 18
    // = -100, a score of 50 gives 0 and a score of 100 gives 100, which are the ends and the
    // middle of the 200 long bar. The maximum is raised to at least 1 to avoid dividing by zero.
    const float x = -base / 2 + static_cast<float>(r.get("score").asInt()) / static_cast<float>(std::max<int64_t>(1, maxScore_)) * length + kBarPad;
    if (qv::Widget* holder = tile->getParentWidget()) tile->setPosition(holder->getWidth() / 2 + x, tile->getPositionY());
    set_item_view(tile, r.get("item_type").asInt(), static_cast<double>(r.get("item_num").asInt(1)));
    // The tile's tap claims or shows the tip (the frame's tip binding is replaced).
    onClick<ActTypeXYLC>(*this, tile, [i](ActTypeXYLC& v) { v.onClickItem(i); });
    setText(tile->getChild("score"), std::to_string(r.get("score").asInt()) + "积分");
    tile->setIntParam("idx", i);
  }
}

void ActTypeXYLC::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // The fields are filled before anything is drawn, since buildTrack, tierState and the tap
  // handlers read them and not the record.
  scores_ = record.get("scoreInfo");
  charges_ = record.get("chargeCfg");
  getTab_ = record.get("getTab");
  maxScore_ = record.get("maxScore").asInt();
  // Kept at 1 or above because charges_ is read from entry 1, and because 0 in drawnLv_ means that
  // no tier has been drawn yet.
  curLv_ = std::max<int64_t>(1, record.get("curLv").asInt(1));
  getLv_ = record.get("getLv").asInt();
  curScore_ = record.get("curScore").asInt();
  chargeNum_ = record.get("chargeNum").asInt();
  buildTrack();
  setText(widget("numLab"), "今日累计充值：" + std::to_string(chargeNum_) + "元");
  setText(widget("curLab"), "当前积分：" + std::to_string(curScore_));
  // A score above the maximum is cut to a full bar, so 150 of 100 gives 100 percent. Without a
  // maximum the bar is empty and the division is skipped.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("pro")))
    bar->setPercent(maxScore_ > 0 ? 100.0 * static_cast<double>(std::min(curScore_, maxScore_)) / static_cast<double>(maxScore_) : 0);
  for (int i = 1; i <= kScoreTiles; ++i) {
    qv::Widget* tile = widget("score_" + std::to_string(i));
    const Value r = scores_.isTable() ? scores_.get(int64_t{i}) : Value();
    if (!tile || !r.isTable()) continue;
    const bool claimed = getTab_.isTable() && getTab_.get(int64_t{i}).asInt() == 1;
    if (qv::Widget* mark = tile->getChild("geted")) mark->setVisible(claimed);
    // The red dot uses the same condition as onClickItem: a tile with a dot claims when tapped,
    // one without it shows the item tip.
    if (!claimed && curScore_ >= r.get("score").asInt())
      core::UIUtil::instance().addRedDot(tile, -8, -8);
    else
      core::UIUtil::instance().removeRedDot(tile);
  }
  // Once per opening, a second after the fill, the track scrolls to the first rewards not claimed in a run.
  int run = 0, count = 0;
  for (int i = 1; scores_.isTable() && i <= static_cast<int>(scores_.size()); ++i) ++count;
  while (run < count && getTab_.isTable() && getTab_.get(int64_t{run + 1}).asInt() == 1) ++run;
  // The wish to scroll is cleared only when a scroll is really planned. If the first record gives
  // 0, a later one in the same opening may still start it.
  if (const int t = scrollWanted_ ? scrollTile(run, count) : 0; t > 0) {
    scrollWanted_ = false;
    qv::Widget* tile = widget("score_" + std::to_string(t));
    // The tile's position less half its width gives its left edge. When the target is the last
    // possible one, kLastExtra is added to move the track a little further.
    const float offset = (tile ? tile->getPositionX() - tile->getWidth() / 2 : 0) + (t == count - kShownTiles ? kLastExtra : 0);
    if (scrollTimer_ != core::kNoTimer) killTimer(scrollTimer_);
    scrollTimer_ = setTimer(1.0, [offset](BaseView& v, double) {
      auto& page = static_cast<ActTypeXYLC&>(v);
      page.killTimer(page.scrollTimer_);
      page.scrollTimer_ = core::kNoTimer;
      if (auto* track = dynamic_cast<qv::ScrollView*>(page.widget("scoll"))) track->jumpToOffset(offset);
    });
  }
  updateDownAwards();
}

int ActTypeXYLC::tierState() const {
  const Value cfg = charges_.isTable() ? charges_.get(curLv_) : Value();
  // Returns 3 for claimed, 2 for not enough recharged and 1 for claimable. With curLv_ 3, getLv_ 2
  // and a charge of 100, a chargeNum_ of 50 gives 2 and 100 gives 1; once getLv_ is 3 the result
  // is 3, whatever the amount.
  if (getLv_ >= curLv_) return 3;
  return chargeNum_ < cfg.get("charge").asInt() ? 2 : 1;
}

void ActTypeXYLC::updateDownAwards() {
  const Value cfg = charges_.isTable() ? charges_.get(curLv_) : Value();
  const int state = tierState();
  if (qv::Widget* btn = widget("getBtn")) {
    setText(btn->getChild("lab"), state == 1 ? "领取奖励" : state == 2 ? "前往充值" : "已领取");
    // Enabled in state 2 as well, because the button then leads to the recharge window.
    setWidgetEnabled(btn, state != 3);
    if (state == 1)
      core::UIUtil::instance().addRedDot(btn, -8, -8);
    else
      core::UIUtil::instance().removeRedDot(btn);
  }
  if (qv::Widget* up = widget("xysjImg")) up->setVisible(curLv_ > 1);
  qv::setNumberText(widget("moneyLab"), qv::numberfont::kRecharge, std::to_string(cfg.get("charge").asInt()) + "y");
  setText(widget("getScore"), "额外附赠<font color='#00ff00'>" + std::to_string(cfg.get("award_scr").asInt()) + "</font>积分");
  // Everything above follows each record, while the item tiles below depend only on the tier and
  // are skipped while it is the same.
  if (curLv_ == drawnLv_) return;
  // The tier's items in two rows, the first holding the larger half.
  const Value items = cfg.get("items");
  // Five items give k = 3: items 1 to 3 stand in the first row, and 4 and 5 in the second. Item 5
  // has column 2, so it is placed at x = 38 + 86 = 124 and y = 35.
  const int n = items.isTable() ? static_cast<int>(items.size()) : 0, k = (n + 1) / 2;
  for (int j = 1; j <= kAwardTiles; ++j) {
    qv::Widget* tile = widget("award_" + std::to_string(j));
    if (!tile) continue;
    tile->setVisible(j <= n);
    if (j > n) continue;
    const int row = j <= k ? 1 : 2, col = row == 1 ? j : j - k;
    tile->setPosition(38.f + static_cast<float>(col - 1) * 86.f, row == 1 ? 130.f : 35.f);
    const Value it = items.get(int64_t{j});
    set_item_view(tile, it.get("item_type").asInt(), static_cast<double>(it.get("item_num").asInt(1)));
  }
  // A drawnLv_ of 1 or more means another tier was already drawn in this opening, so the change
  // happened while the page was open. The test has to come before drawnLv_ is overwritten.
  if (drawnLv_ >= 1) succeedEffect();
  drawnLv_ = static_cast<int>(curLv_);
}

// The tier raised: the picture fades in over 0.5 s, holds a second and fades out;
// a flash while one runs is ignored.
void ActTypeXYLC::succeedEffect() {
  if (!flashReady_) return;
  qv::Widget* img = widget("xylcImg");
  if (!img) return;
  flashReady_ = false;
  img->stopAllActions();
  img->setVisible(true);
  // Made transparent before the fade starts, as an earlier run or the layout may have left the
  // picture opaque and it would show at once.
  img->setOpacity(0);
  // The sequence may end after the page is gone. The callback therefore holds only a weak
  // reference and gives up if the page cannot be locked or is already marked as nil.
  std::weak_ptr<core::View> self = viewRef();
  img->runAction(qv::Sequence::create({qv::FadeIn::create(0.5f), qv::DelayTime::create(1.0f), qv::FadeOut::create(0.5f),
                                       qv::CallFunc::create([self] {
                                         auto page = self.lock();
                                         auto* v = dynamic_cast<ActTypeXYLC*>(page.get());
                                         if (!v || v->isnil()) return;
                                         if (qv::Widget* w = v->widget("xylcImg")) w->setVisible(false);
                                         v->flashReady_ = true;
                                       })}));
}

void ActTypeXYLC::onClickItem(int i) {
  const Value r = scores_.isTable() ? scores_.get(int64_t{i}) : Value();
  if (!r.isTable()) return;
  const bool claimed = getTab_.isTable() && getTab_.get(int64_t{i}).asInt() == 1;
  // Only a reached, unclaimed score sends a claim, with the tile's number as its argument. In the
  // other cases the tap falls through to the item tip, so players can still look at rewards they
  // cannot take.
  if (curScore_ >= r.get("score").asInt() && !claimed) {
    if (BagController::pakageIsFull()) return TipController::instance().showTip("背包容量不足，无法领取");
    core::Network::instance().sendMsg("take_continue_charge_scr_gift", {Value(int64_t{i})});
    return;
  }
  TipController::ItemTip tip;
  tip.item_type = r.get("item_type").asInt();
  TipController::instance().showItemCommTips(tip);
}

void ActTypeXYLC::onGetBtnClick() {
  const Value cfg = charges_.isTable() ? charges_.get(curLv_) : Value();
  // Too little recharged leads to the recharge window before the bag is looked at. The bag matters
  // only for a tier that can really be claimed.
  if (chargeNum_ < cfg.get("charge").asInt()) return TransportUtil::instance().split_event_by_str("@use,3,1000,2");
  if (getLv_ >= curLv_) return;
  if (BagController::pakageIsFull()) return TipController::instance().showTip("背包容量不足，无法领取");
  core::Network::instance().sendMsg("take_continue_charge_rebate", {});
}

}  // namespace game

// --- the treasure-hunt showcase ---

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeTTXB", ActTypeTTXB);
CLIENT_REGISTER_UI("ActTypeTTXB", {.filename = "qvgame.ActPages.view.ActTypeTTXB", .ctrl = "ActManagerController"});

void ActTypeTTXB::ctor(const ViewOptions&) {
  onClick<ActTypeTTXB>(*this, widget("btnGet"), [](ActTypeTTXB&) { TransportUtil::instance().split_event_by_str("@use,3,1701,0"); });
}

void ActTypeTTXB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

// Centres k panels of width w around 0 with gaps of 43. Three panels of 76 span 314 and get the
// offsets -119, 0 and 119. With k = 0 the list is empty, which happens for the upper row when
// there are fewer than two prizes.
std::vector<float> ActTypeTTXB::rowOffsets(int k, float w) {
  std::vector<float> out;
  const float span = static_cast<float>(k) * w + 43.f * static_cast<float>(k - 1);
  for (int i = 0; i < k; ++i) out.push_back(-span / 2 + w / 2 + static_cast<float>(i) * (w + 43.f));
  return out;
}

// Once: the first half (rounded down) of the prizes above the centre line, the rest below.
void ActTypeTTXB::arrange(int n) {
  if (arranged_) return;
  arranged_ = true;
  qv::Widget* base = widget("view_base");
  const float cx = base ? base->getWidth() / 2 : 420, cy = base ? base->getHeight() / 2 : 180;
  // Five prizes give two above and three below, and a single prize goes below. Panel 3 is then the
  // first of the lower row and reads down[0], hence the upper count is taken off its index.
  const int upper = n / 2, lower = n - upper;
  qv::Widget* first = widget("slotItem1");
  const float w = first ? first->getWidth() : 76;
  const std::vector<float> up = rowOffsets(upper, w), down = rowOffsets(lower, w);
  for (int i = 1; i <= kPanels; ++i) {
    qv::Widget* panel = widget("slotItem" + std::to_string(i));
    if (!panel) continue;
    panel->setVisible(i <= n);
    if (i > n) continue;
    if (i <= upper)
      panel->setPosition(cx + up[static_cast<size_t>(i - 1)], cy + 50);
    else
      panel->setPosition(cx + down[static_cast<size_t>(i - upper - 1)], cy - 50);
  }
}

void ActTypeTTXB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // configData may be the prize row or a list holding it as entry 1. Entry 1 is used only if it is
  // a table and the top level has no prize_item.
  const Value row = configData.isTable() && configData.get("prize_item").isNil() && configData.get(int64_t{1}).isTable()
                        ? configData.get(int64_t{1})
                        : configData;
  const Value items = row.isTable() ? row.get("prize_item") : Value();
  // Limited to kPanels so that both rows are centred for the panels that exist and not for prizes
  // without one.
  arrange(items.isTable() ? static_cast<int>(std::min<size_t>(items.size(), kPanels)) : 0);
  const Value bg = record.get("bgPath");
  if (qv::Widget* base = widget("view_base")) base->setPicture(bg.isString() && !bg.asString().empty() ? bg.asString() : "ui/jpg/a_ttxb_bg_1.jpg");
  for (int i = 1; i <= kPanels; ++i) {
    qv::Widget* panel = widget("slotItem" + std::to_string(i));
    qv::Widget* tile = panel ? panel->getChild("tile") : nullptr;
    if (!tile) continue;
    const int64_t item = row.isTable() ? at(row, "prize_item", i) : 0;
    tile->setVisible(item > 0);
    // A prize without a listed amount counts as one piece, while an amount that is given is passed
    // on unchanged.
    if (item > 0) set_item_view(tile, item, static_cast<double>(row.get("prize_num").get(int64_t{i}).isNil() ? 1 : at(row, "prize_num", i)));
  }
}

}  // namespace game
