/*
 * Turns a recommendation id into a list of ways to grow stronger. pageOf maps the id to a guide
 * page, waysOf collects that page's rows, and show keeps them in ways_ and builds one list item
 * for each. An item's button carries only its index into ways_, so the items and ways_ must be
 * rebuilt together, as show does. jump then resolves the row's link through JumplinkData.
 */
#include "qvgame/wanfa/view/wanfaRecommendView.h"

#include <string>

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.wanfa.view.wanfaRecommendView", wanfaRecommendView);
CLIENT_REGISTER_UI("wanfaRecommendView", {.filename = "qvgame.wanfa.view.wanfaRecommendView", .ctrl = "fubenController",
                                          .order = core::UI_ORDER_FRAME + 1});

namespace {
using core::Value;
// The growth guide's page of ways to more combat power.
constexpr int64_t kPowerPage = 4;
}  // namespace

void wanfaRecommendView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/wanfaRecommendView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

std::optional<int64_t> wanfaRecommendView::pageOf(int64_t jumpId) {
  if (jumpId == TipDefine::JumpView_Id_112) return kPowerPage;
  return std::nullopt;
}

Value wanfaRecommendView::waysOf(int64_t jumpId) {
  Value ways = Value::array();
  const auto page = pageOf(jumpId);
  if (!page) return ways;
  const Value rows = ConfigManager::getConfig("BaoDianData", Value(*page));
  // Rows count from 1. Rows that are no tables are skipped without using up a place, so the limit
  // applies to the ways kept, not the rows read.
  for (size_t i = 1; rows.isTable() && i <= rows.size() && ways.size() < kMaxWays; ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.isTable()) ways.push(row);
  }
  return ways;
}

void wanfaRecommendView::active(const ViewArgs& args) {
  BaseView::active(args);
  show(args.empty() ? 0 : args[0].get("jump_id").asInt());
}

void wanfaRecommendView::show(int64_t jumpId) {
  // An id without a page leaves ways_ empty, so the title keeps its text and the list ends up
  // empty.
  ways_ = waysOf(jumpId);
  // The page's goal is the window's title.
  if (qv::Widget* t = widget("titleTxt"); t && wayCount() > 0) t->setText(ways_.get(int64_t{1}).get("title").toText());
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!list || !templ) return;
  list->removeAllItems();
  for (size_t i = 1; i <= wayCount(); ++i) {
    const Value way = ways_.get(static_cast<int64_t>(i));
    qv::Widget* item = templ->clone("way" + std::to_string(i));
    list->pushBackCustomItem(item);
    item->setVisible(true);
    if (qv::Widget* t = item->getChild("title")) t->setText(way.get("title2").toText());
    if (qv::Widget* d = item->getChild("dest")) d->setText(way.get("dest").toText());
    const int64_t stars = way.get("star").asInt();
    // A way with 3 stars shows star_1 to star_3 and hides the other two.
    for (int64_t s = 1; s <= 5; ++s)
      if (qv::Widget* star = item->getChild("star_" + std::to_string(s))) star->setVisible(s <= stars);
    bindEvent(item->getChild("btn1"), "Clicked",
              [i](BaseView& v, const qv::EventArgs&) { static_cast<wanfaRecommendView&>(v).jump(i); });
  }
  list->jumpToIndex(0);
}

void wanfaRecommendView::jump(size_t way) {
  const Value row = ConfigManager::getConfig("JumplinkData", ways_.get(static_cast<int64_t>(way)).get("link"));
  // The link is copied out before close() so that nothing is read from the window afterwards; the
  // jump itself runs once the window was told to close.
  const std::string link = row.isTable() ? row.get("jump_id").toText() : "";
  close();
  if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
}

}  // namespace game
