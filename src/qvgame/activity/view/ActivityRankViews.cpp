/*
 * Draws a leaderboard window in two forms that share one refresh. mainActivityRank takes the rank
 * type from its opening arguments, copies the rows to show from the controller, writes them with
 * the own place, and calls drawExtra last. fubenRankView steers that pass through rowLimit and
 * hideZero, and its drawExtra then rewrites the title, header and medal rows and adds the rewards.
 * A rank event for the shown type runs the whole pass again, so drawExtra has to cope with widgets
 * it has already changed.
 */
#include "qvgame/activity/view/ActivityRankViews.h"

#include <algorithm>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainActivityRank", mainActivityRank);
CLIENT_REGISTER_UI("mainActivityRank", {.filename = "qvgame.activity.view.mainActivityRank",
                                        .ctrl = "RankController",
                                        .order = core::UI_ORDER_FRAMEVIEW});
CLIENT_REGISTER_VIEW("qvgame.activity.view.fubenRankView", fubenRankView);
CLIENT_REGISTER_UI("fubenRankView", {.filename = "qvgame.activity.view.fubenRankView",
                                     .ctrl = "RankController",
                                     .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
// Also the number of reward tiles and reward texts in the layout that drawExtra fills.
constexpr size_t kMaxRewards = 2;
// Places from 1 to this number need a picture named rank_pm2 followed by the place.
constexpr int kMedals = 3;
constexpr float kMedalSize = 20;
}  // namespace

void mainActivityRank::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainActivityRank.ui"); }
void fubenRankView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/fubenRankView.ui"); }

void mainActivityRank::ctor(const ViewOptions&) {
  if (qv::Widget* b = widget("btnClose"))
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // The type is compared when the event arrives, so the handlers follow whatever type the window
  // was last opened with.
  auto follow = [this](const Value& e) {
    if (e.get("rank_type").asInt() == rankType_) refresh();
  };
  addGlobalEventHandler(core::Event::RankChangge, follow);
  addGlobalEventHandler(core::Event::MyRankChangge, follow);
}

void mainActivityRank::active(const ViewArgs& args) {
  // Must be set before refresh, which reads the type for its rows, caption and own place. Missing
  // or non-numeric arguments mean the world boss ranking.
  rankType_ = !args.empty() && args[0].isNumber() ? args[0].asInt() : RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS;
  // A rank type without a title of its own keeps the layout's caption.
  if (qv::Widget* t = widget("lblTitle")) t->setText(FubenConst::RANK_TYPE_NAME(rankType_).value_or("排行榜"));
  refresh();
}

// Copies the rows, so the window does not depend on the controller's list afterwards. With values
// 50, 0, 30 and a limit of 2, hideZero gives 50 and 30; without it the result is 50 and 0.
std::vector<RankRow> mainActivityRank::rowsOf(const RankList* list, size_t limit, bool hideZero) {
  std::vector<RankRow> out;
  if (!list) return out;
  for (const auto& r : *list) {
    if (out.size() >= limit) break;
    // Skipped rows do not count towards the limit, so a later row can take the place. Null entries
    // are skipped whatever hideZero says.
    if (!r || (hideZero && r->value == 0)) continue;
    out.push_back(*r);
  }
  return out;
}

void mainActivityRank::refresh() {
  RankController* rc = RankController::instance();
  // The smaller of the two limits keeps shown_ within the row widgets, even if a subclass asks for
  // more places.
  shown_ = rowsOf(rc ? rc->getRankData(rankType_) : nullptr, std::min<size_t>(rowLimit(), kRows), hideZero());
  const std::string caption = RankConst::valueTypeOf(rankType_);
  if (qv::Widget* h = widget("head")) h->setText("排名    名字    " + caption);
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* w = widget("row" + std::to_string(i));
    if (!w) continue;
    const bool has = static_cast<size_t>(i) <= shown_.size();
    // Set on every pass, so a row that drawExtra hid for its zero value comes back once it has a
    // score.
    w->setVisible(has);
    if (!has) continue;
    // The place shown is the row's position in the list, which stays ordered by value.
    const RankRow& r = shown_[static_cast<size_t>(i - 1)];
    w->setText(std::to_string(i) + "    " + r.name + "    " + std::to_string(r.value));
  }
  // Cleared first, so a player who has dropped out of the ranking, or a missing controller, does
  // not leave the former place standing.
  ownPlace_ = 0;
  int64_t ownValue = 0;
  if (rc)
    if (auto own = rc->getMyRankData(rankType_)) {
      ownPlace_ = own->order;
      ownValue = own->value;
    }
  if (qv::Widget* m = widget("myRank"))
    m->setText(ownPlace_ > 0 ? "我的排名：" + std::to_string(ownPlace_) + "    " + caption + "：" +
                                   std::to_string(ownValue)
                             : std::string("我的排名：未上榜"));
  // Last on purpose: overrides build on shown_ and ownPlace_ and replace texts written above.
  drawExtra();
}

// Finds the reward in two steps, first the table of the rank type and then the row of the place,
// each with its own fallback.
std::vector<core::Award> fubenRankView::rewardsOf(int64_t rankType, int64_t place) {
  // On the cross server the rank type's cross table, when there is one.
  Value table = GameData::instance().isKuaFu() ? ConfigManager::getConfig("ActivityRankConfig", Value(rankType + 1000))
                                               : Value();
  // For type 12 the cross server tries key 1012 and, if that has no table, falls back to 12.
  // Elsewhere the table is still nil here, so 12 is read directly.
  if (!table.isTable()) table = ConfigManager::getConfig("ActivityRankConfig", Value(rankType));
  Value list = place > 0 ? table.get(place) : Value();
  // A place of 0 or less goes straight to row 0, as does a place without a row of its own.
  if (!list.isTable()) list = table.get(int64_t{0});
  std::vector<core::Award> out;
  for (size_t i = 1; i <= list.size() && out.size() < kMaxRewards; ++i) {
    const Value a = list.get(static_cast<int64_t>(i));
    out.push_back({a.get("type").asInt(), a.get("id").asInt(), static_cast<double>(a.get("num").asInt())});
  }
  return out;
}

// Keeps the order of rewardsOf, so text i belongs to the award of tile i.
std::vector<std::string> fubenRankView::rewardTexts(int64_t rankType, int64_t place) {
  std::vector<std::string> out;
  for (const core::Award& award : rewardsOf(rankType, place)) {
    const auto [name, colour] = core::AwardFormats::getAwardName(award);
    (void)colour;
    // The amount is a double; without the cast to_string would write 5 as 5.000000.
    out.push_back(name + "×" + std::to_string(static_cast<int64_t>(award.num)));
  }
  return out;
}

void fubenRankView::active(const ViewArgs& args) {
  // Done before the base call, because that call ends in drawExtra, which shows the tiles that
  // have an award. Hiding them afterwards would blank a reward just drawn.
  for (size_t k = 0; k < kMaxRewards; ++k)
    if (qv::Widget* tile = widget("s_item" + std::to_string(k + 1))) {
      tile->setVisible(false);
      bindEvent(tile, "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<fubenRankView&>(v).onRewardTap(k); });
    }
  mainActivityRank::active(args);
}

void fubenRankView::onRewardTap(size_t k) {
  // rewards_ may hold fewer awards than there are tiles, or none for an unranked player.
  if (k >= rewards_.size()) return;
  TipController::ItemTip tip;
  tip.item_type = rewards_[k].id;
  tip.itype = rewards_[k].type;
  TipController::instance().showItemCommTips(tip);
}

size_t fubenRankView::placesShown(int64_t rankType) {
  constexpr size_t kHolySpiritPlaces = 6;
  return rankType == RankConst::RANK_TYPE::RANK_TYPE_SHENGLINGZHIZHAN ? kHolySpiritPlaces : kRows;
}

void fubenRankView::drawExtra() {
  // The base sets a title by rank type in active, before refresh, so this one wins.
  if (qv::Widget* t = widget("lblTitle")) t->setText("活动结束排名");
  // The value column's header picture; the rows alternate their backings.
  const RankConst::ValueName value = RankConst::valueNameOf(rankType_);
  if (qv::Widget* h = widget("s_valueImg")) h->setPicture(value.picture.empty() ? "rank_txt5.png" : value.picture);
  if (qv::Widget* h = widget("head")) h->setText("排名    名字    " + (value.caption.empty() ? std::string("伤害") : value.caption));
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* row = widget("row" + std::to_string(i))) {
      // Odd places get the a2 backing and even ones a1.
      row->setPicture(i % 2 == 0 ? "txt_bg_a1.png" : "txt_bg_a2.png");
      // A place without a score is hidden and keeps its slot: the next place keeps its own number.
      const size_t at = static_cast<size_t>(i - 1);
      if (at < shown_.size() && shown_[at].value == 0) row->setVisible(false);
    }
  // An own row without a score is not ranked.
  if (RankController* rc = RankController::instance())
    if (auto own = rc->getMyRankData(rankType_); own && own->value == 0) {
      // Has to come before the rewards are looked up further down: they go by ownPlace_, and a
      // zero score must not earn the reward of a place.
      ownPlace_ = 0;
      if (qv::Widget* m = widget("myRank")) m->setText("我的排名：未上榜");
    }
  // The first three places wear their medal in place of their number.
  for (int i = 1; i <= kMedals; ++i) {
    qv::Widget* row = widget("row" + std::to_string(i));
    if (!row) continue;
    qv::Widget* medal = row->getChild("rank1");
    // The child is made once and found again on later passes, so redraws do not pile up medals.
    if (!medal) {
      medal = row->createChild("rank1", "Picturebox");
      medal->setSize(kMedalSize, kMedalSize);
      medal->setPosition({kMedalSize / 2, row->getHeight() / 2});
    }
    // A place with value 0 was hidden above, and its medal is switched off as well.
    const bool has = static_cast<size_t>(i) <= shown_.size() && shown_[static_cast<size_t>(i - 1)].value != 0;
    medal->setVisible(has);
    if (!has) continue;
    medal->setPicture("rank_pm2" + std::to_string(i) + ".png");
    const RankRow& r = shown_[static_cast<size_t>(i - 1)];
    // The medal stands in the place column; the name keeps the column of the numbered rows.
    row->setText("     " + r.name + "    " + std::to_string(r.value));
  }
  // The reward follows the type shown now, never the one of an earlier opening.
  // Without a place of its own the player sees no reward.
  rewards_ = ownPlace_ > 0 ? rewardsOf(rankType_, ownPlace_) : std::vector<core::Award>{};
  // Asks with the same type and place as the line above, which keeps texts and tiles in step.
  const auto texts = ownPlace_ > 0 ? rewardTexts(rankType_, ownPlace_) : std::vector<std::string>{};
  // Runs over both slots even when there are fewer rewards, so leftovers of an earlier pass are
  // cleared.
  for (size_t i = 0; i < kMaxRewards; ++i) {
    if (qv::Widget* w = widget("reward" + std::to_string(i + 1))) w->setText(i < texts.size() ? texts[i] : "");
    qv::Widget* tile = widget("s_item" + std::to_string(i + 1));
    if (!tile) continue;
    const auto icon = i < rewards_.size() ? core::AwardFormats::getAwardIcon(rewards_[i]) : std::nullopt;
    // An award without an icon hides its tile, while its text still shows.
    tile->setVisible(icon.has_value());
    if (icon) tile->setPicture(*icon);
  }
}

}  // namespace game
