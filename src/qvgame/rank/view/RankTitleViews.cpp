/*
 * Shows title changes in two windows fed with TitleChange records. RankTitleChange takes a table
 * of groups through showMoreTitle and keeps it as a queue; btnPutOn brings up the next group, or
 * closes the window once place 1 is empty. A group of one change goes straight to showOneTitle,
 * while a group of two is compared by rank to choose between the gain layer and a text on the
 * title changed. TipRankChange takes a flat list in updateViewInfo, sorts it by id and uses the
 * last entry for both the name shown and the link its button follows.
 */
#include "qvgame/rank/view/RankTitleViews.h"

#include <algorithm>

#include "config/AttributeText.h"
#include "config/PetMountData.h"
#include "qvgame/viewBase/Clicks.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "config/SceneTables.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/rank/RankController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.rank.view.RankTitleChange", RankTitleChange);
CLIENT_REGISTER_UI("RankTitleChange", {.filename = "qvgame.rank.view.RankTitleChange", .ctrl = "RankController",
                                       .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.rank.view.TipRankChange", TipRankChange);
CLIENT_REGISTER_UI("TipRankChange", {.filename = "qvgame.rank.view.TipRankChange", .ctrl = "RankController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
// The name in this row is the ranking's, as the texts below use it; the title's own name comes
// from getTitleData.
Value rankTitle(int64_t id) { return ConfigManager::getShippedConfig("RankTitleType", id); }
// Escaped because the name is set between font tags, where markup characters of its own could be
// read as tags.
std::string titleName(int64_t id) { return core::UIUtil::escapeMarkup(ConfigManager::getTitleData(Value(id)).get("name").toText()); }
std::string lostLine(const std::string& title) {
  return "<font color='#ff0000'>失去</font>称号<font color='#00ff00'>\"" + title + "\"</font>";
}
}  // namespace

// Both arguments go into the markup as they are, so the caller has to escape them first, as
// showOneTitle does.
std::string rankTitleLostText(const std::string& ranking, const std::string& title) {
  return "<font align=center>很遗憾你的" + ranking + "排名下降<br/>" + lostLine(title) + "<br/>望努力夺回属于你的荣耀!</font>";
}

std::string rankTitleChangedText(const std::string& ranking, const std::string& lost, const std::string& gained) {
  return "<font align=center>很遗憾你的" + ranking + "排名下降<br/>" + lostLine(lost) + "<br/>称号变更为<font color='#00ff00'>\"" +
         gained + "\"</font><br/>望努力夺回属于你的荣耀!</font>";
}

// ---------------------------------------------------------------- the popup

void RankTitleChange::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/RankTitleChange.ui"); }

void RankTitleChange::ctor(const ViewOptions&) {
  onClick<RankTitleChange>(*this, widget("btnPutOn"), [](RankTitleChange& v) { v.onPutOn(); });
  for (const char* b : {"btnSure", "closeBtn", "btnClose"}) onClick<RankTitleChange>(*this, widget(b), [](RankTitleChange& v) { v.close(); });
}

bool RankTitleChange::gainShown() const { return widget("gainLayer") && widget("gainLayer")->isVisible(); }
bool RankTitleChange::lossShown() const { return widget("lossLayer") && widget("lossLayer")->isVisible(); }

// An empty set changes nothing on screen or in the queue; any other set replaces the groups still
// waiting instead of joining them.
void RankTitleChange::showMoreTitle(const TitleChangeTable& changes) {
  if (changes.empty()) return;
  queue_ = changes;
  showNext();
}

// The group at place 1 is shown and taken off; the run of places after it moves up by one.
void RankTitleChange::showNext() {
  auto first = queue_.find(1);
  if (first == queue_.end()) return;
  // A copy, since erasing place 1 below destroys the vector that the iterator leads to.
  const std::vector<TitleChange> group = first->second;
  // Finds the end of the unbroken run from place 1. With places 1, 2, 3 and 5, last becomes 3:
  // places 2 and 3 move to 1 and 2, and 5 stays put, so it is cut off by the gap and never reaches
  // place 1.
  int64_t last = 1;
  while (queue_.count(last + 1)) ++last;
  queue_.erase(1);
  // Going upwards matters: each group moves into the slot freed just before it, so none is
  // overwritten.
  for (int64_t k = 2; k <= last; ++k) {
    queue_[k - 1] = std::move(queue_[k]);
    queue_.erase(k);
  }
  showGroup(group);
}

// The queue is tested before showing, so the last group stays on screen until one more press
// closes the window.
void RankTitleChange::onPutOn() {
  if (!queue_.count(1)) return close();
  showNext();
}

void RankTitleChange::showGroup(const std::vector<TitleChange>& group) {
  if (group.size() == 1) return showOneTitle(group.front());
  // A group of any size other than one or two leaves the window as it was.
  if (group.size() != 2) return;
  if (qv::Widget* w = widget("lossLayer")) w->setVisible(true);
  if (qv::Widget* w = widget("gainLayer")) w->setVisible(false);
  TitleChange gained = group[0], lost = group[1];
  // The pair may come in either order; get_type 1 marks the gain.
  if (gained.get_type != 1) std::swap(gained, lost);
  const Value g = rankTitle(gained.id), l = rankTitle(lost.id);
  // A smaller rank number is the better one: gaining rank 1 for rank 3 is shown as a plain gain,
  // and showOneTitle turns the two layers round again. An equal or larger number goes on to the
  // text of a title changed.
  if (g.get("rank").asInt() < l.get("rank").asInt()) return showOneTitle(gained);  // moved up
  if (qv::Widget* w = widget("content"))
    w->setText(rankTitleChangedText(core::UIUtil::escapeMarkup(g.get("name").toText()), titleName(lost.id), titleName(gained.id)));
}

// The path and attrId given win over the title's own img and attribute_id; an empty path or a zero
// id falls back to the config.
void RankTitleChange::showOneTitle(const TitleChange& change, const std::string& path, int64_t attrId) {
  if (qv::Widget* w = widget("gainLayer")) w->setVisible(change.get_type == 1);
  if (qv::Widget* w = widget("lossLayer")) w->setVisible(change.get_type == 2);
  const Value title = ConfigManager::getTitleData(Value(change.id));
  if (change.get_type == 1) {
    const std::string picture = path.empty() ? title.get("img").toText() : path;
    if (qv::Widget* w = widget("titleImg")) {
      // Hidden when there is no picture, so that the picture of the group before does not stay in
      // view.
      w->setVisible(!picture.empty());
      if (!picture.empty()) w->setPicture(picture);
    }
    const int64_t attr = attrId != 0 ? attrId : title.get("attribute_id").asInt();
    // Written even without an attribute, to wipe the text of the title shown before.
    if (qv::Widget* w = widget("attrText")) w->setText(attr ? ConfigManager::getTheAttrFormatStr({attr}) : "");
    return;
  }
  const Value row = rankTitle(change.id);
  if (!row.isTable()) return;
  if (qv::Widget* w = widget("content"))
    w->setText(rankTitleLostText(core::UIUtil::escapeMarkup(row.get("name").toText()), titleName(change.id)));
}

// ---------------------------------------------------------------- the corner tip

void TipRankChange::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TipRankChange.ui"); }

void TipRankChange::ctor(const ViewOptions&) {
  // Follows the link of the entry whose name is on the tip; with no entries or no link it only
  // closes.
  onClick<TipRankChange>(*this, widget("btnCK"), [](TipRankChange& v) {
    if (!v.showData_.empty()) {
      const std::string link = rankTitle(v.showData_.back().id).get("jump_id").toText();
      if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
    }
    v.close();
  });
  onClick<TipRankChange>(*this, widget("closeBtn"), [](TipRankChange& v) { v.close(); });
}

void TipRankChange::updateViewInfo(std::vector<TitleChange> changes) {
  // The order decides what is shown: the caption goes by the lowest id, the name and the link by
  // the highest.
  std::sort(changes.begin(), changes.end(), [](const TitleChange& a, const TitleChange& b) { return a.id < b.id; });
  showData_ = std::move(changes);
  // The stored list is replaced even by an empty one, so the button then has no link to follow,
  // though the texts stay.
  if (showData_.empty()) return;
  if (qv::Widget* w = widget("caption")) w->setText(showData_.front().get_type == 1 ? "获得称号" : "更新称号");
  if (qv::Widget* w = widget("titleName")) w->setText(rankTitle(showData_.back().id).get("name").toText());
}

}  // namespace game
