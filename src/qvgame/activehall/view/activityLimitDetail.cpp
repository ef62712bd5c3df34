/*
 * Turns an activity row into the list's texts and the contents of the detail panel. The text
 * functions keep no state, while the panel object keeps its prize tiles from one row to the next
 * and refills the prizes each time. show() sets the plain labels, measures the rules to size their
 * scroll box and then lays out the prizes, cloning tiles when a row needs more than there are. The
 * owner and the widgets are not owned here and must outlive the object's use.
 */
#include "qvgame/activehall/view/activityLimitDetail.h"

#include <algorithm>
#include <cmath>

#include "config/ItemData.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Time.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace C = activehallConst;

std::vector<int> weekdaysOf(const Value& row) {
  std::vector<int> days;
  // Value lists count from 1. The configured order is kept, and siegeTime depends on it.
  const Value list = row.get("time_day");
  for (size_t i = 1; i <= list.size(); ++i) days.push_back(static_cast<int>(list.get(static_cast<int64_t>(i)).asInt()));
  return days;
}

void setText(qv::Widget* panel, const char* name, const std::string& t) {
  if (qv::Widget* w = panel ? panel->getChild(name) : nullptr) w->setText(t);
}
}  // namespace

namespace activityLimitTexts {

std::string levelText(int64_t levelLimit) {
  // 999 still reads "999级"; 1000 gives "1转" and 2080 gives "2转", without the remainder.
  if (levelLimit > 999) return std::to_string(levelLimit / 1000) + "转";
  return std::to_string(levelLimit) + "级";
}

std::string listTime(const Value& row) {
  const std::string start = core::Time::getTimeByString2(row.get("time_start"));
  const std::vector<int> days = weekdaysOf(row);
  // An empty list or a leading 0 means every day; anything after that 0 is ignored.
  if (days.empty() || days.front() == 0) return "每天" + start;
  std::string out = "每周";
  for (size_t i = 0; i < days.size(); ++i) out += (i ? "," : "") + C::DayStr(days[i]);
  return out + start;
}

std::string siegeTime(const Value& row, int weekday, int64_t openDay, int64_t mergeDay) {
  int day = weekday;
  if (openDay != 4 && mergeDay != 6) {
    const std::vector<int> days = weekdaysOf(row);
    // Finds the nearest day only if the list is ascending. With days {2, 5}, weekday 3 gives 5,
    // and weekday 6 finds none and wraps to 2. An empty list keeps today.
    const auto later = std::find_if(days.begin(), days.end(), [weekday](int d) { return d >= weekday; });
    if (later != days.end())
      day = *later;
    else if (!days.empty())
      day = days.front();
  }
  return "周" + C::DayStr(day) + "20:00";
}

std::string hours(const Value& row) {
  return core::Time::getTimeByString2(row.get("time_start")) + "-" + core::Time::getTimeByString2(row.get("time_end"));
}

}  // namespace activityLimitTexts

activityLimitDetail::activityLimitDetail(BaseView& owner, qv::Widget* panel) : owner_(owner), panel_(panel) {
  // award1 is both the first tile and the pattern for the others; without it no prize can be
  // shown.
  if (qv::Widget* first = panel_ ? panel_->getChild("award1") : nullptr) {
    tiles_.push_back(first);
    first->setVisible(false);
  }
}

void activityLimitDetail::show(const Value& row) {
  // showRules and showAward use the panel without a check of their own, so this test guards them
  // too.
  if (!panel_) return;
  const bool has = row.isTable();
  setText(panel_, "npcName", has ? std::string(row.get("npcname").asView()) : "");
  setText(panel_, "level", has ? activityLimitTexts::levelText(row.get("level_limit").asInt()) : "");
  setText(panel_, "time", has ? activityLimitTexts::hours(row) : "");
  showRules(has ? std::string(row.get("desc").asView()) : "");
  showAward(has ? row.get("prize_item") : Value());
}

void activityLimitDetail::showRules(const std::string& markup) {
  qv::Widget* dest = panel_->getChild("dest");
  auto* scroll = dynamic_cast<qv::ScrollView*>(panel_->getChild("ScrollView1"));
  if (!dest || !scroll) return;
  // The rules wrap within the scrolled box: a plain label in the colour of
  // the markup's first coloured span, as tall as its lines.
  const std::string text = qv::richMarkupPlainText(markup);
  for (const qv::RichElement& e : qv::parseRichMarkup(markup))
    if (e.kind == qv::RichElement::Kind::Text && e.hasColour) {
      dest->setTextColour(e.colour);
      break;
    }
  dest->setText(text);
  const float width = dest->getWidth(), size = static_cast<float>(std::max(1, dest->getFontSize()));
  int lines = 0;
  // Each paragraph takes at least one line, so blank ones count. At width 300 and font size 20,
  // paragraphs estimated at 700 and 100 wide take 3 and 1 lines, and the height is 4 * 20 * 1.3 =
  // 104.
  for (size_t from = 0; from <= text.size();) {
    const size_t to = std::min(text.find('\n', from), text.size());
    lines += std::max(1, static_cast<int>(std::ceil(qv::estimateTextWidth(text.substr(from, to - from), static_cast<int>(size)) / width)));
    from = to + 1;
  }
  const float textHeight = text.empty() ? size : static_cast<float>(lines) * size * 1.3f;
  dest->setSize(width, textHeight);
  // Never lower than the visible box, so short rules still start at its top.
  const float height = std::max(scroll->getHeight(), textHeight + 10);
  scroll->setInnerContainerSize(engine::Size(scroll->getWidth(), height));
  dest->setPosition(engine::Vec2(dest->getPositionX(), height - 5));
  scroll->jumpToTop();
}

qv::Widget* activityLimitDetail::tileAt(size_t k) {
  // Names go on from the tiles present: with only award1, asking for k = 2 adds award2 and award3.
  while (tiles_.size() <= k && !tiles_.empty()) {
    qv::Widget* tile = tiles_.front()->clone("award" + std::to_string(tiles_.size() + 1));
    tiles_.front()->getParentWidget()->addChildWidget(tile);
    tiles_.push_back(tile);
  }
  if (k >= tiles_.size()) return nullptr;
  qv::Widget* tile = tiles_[k];
  // Tiles are reused from row to row, and this flag keeps a tile from being bound again at each
  // show. The handler reads "item" when tapped, so it follows the prize shown at that moment.
  if (!tile->getIntParam("bound")) {
    tile->setIntParam("bound", 1);
    tile->setTouchEnabled(true);
    owner_.bindEvent(tile, "Clicked", [](BaseView&, const qv::EventArgs& e) {
      if (const int64_t item = e.sender->getIntParam("item")) TipController::instance().showItemTips(item);
    });
  }
  return tile;
}

void activityLimitDetail::showAward(const Value& items) {
  // Hides the tiles left from a row with more prizes; those needed are shown again below.
  for (qv::Widget* t : tiles_) t->setVisible(false);
  prizes_.clear();
  for (size_t k = 1; k <= items.size(); ++k) {
    int64_t item = items.get(static_cast<int64_t>(k)).asInt();
    if (item <= 0) continue;
    // Equipment of a profession is shown as the player's own piece.
    if (ConfigManager::getItemData(Value(item)).get("prof_require").asInt() != 0)
      item = BagController::getMainPlayerEquip(item);
    prizes_.push_back(item);
  }
  qv::Widget* marker = panel_->getChild("s_itemStart");
  const float centre = marker ? marker->getPositionX() : panel_->getWidth() / 2;
  const float y = marker ? marker->getPositionY() : 0;
  // Half the row's span left of the centre: three prizes around 200 stand at 115, 200 and 285, two
  // at 157.5 and 242.5.
  const float first = centre - kTileStep * static_cast<float>(prizes_.size() - 1) / 2;
  for (size_t k = 0; k < prizes_.size(); ++k) {
    qv::Widget* tile = tileAt(k);
    if (!tile) return;
    tile->setVisible(true);
    tile->setIntParam("item", prizes_[k]);
    tile->setPosition(engine::Vec2(first + kTileStep * static_cast<float>(k), y));
    core::AwardFormats::setItemIcon(tile->getChild("icon") ? tile->getChild("icon") : tile, prizes_[k]);
  }
}

}  // namespace game
