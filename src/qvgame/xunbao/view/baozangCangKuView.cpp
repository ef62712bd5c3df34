/*
 * Shows the records of the treasure package as rows of five tiles and turns a tap on a tile into a
 * take-out through the bag. fill() rebuilds the count, the empty notice and the whole list from
 * the bag's grid, both on opening and on the two inventory events, so no tile is updated in place.
 * A tile keeps only its item id, and takeOut() looks the record up again in the grid as it stands
 * at the tap.
 */
#include "qvgame/xunbao/view/baozangCangKuView.h"

#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/xunbao/xunbaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.xunbao.view.baozangCangKuView", baozangCangKuView);
CLIENT_REGISTER_UI("baozangCangKuView", {.filename = "qvgame.xunbao.view.baozangCangKuView", .ctrl = "xunbaoController",
                                         .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
constexpr int64_t kStorage = GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_TREASURE;
}  // namespace

void baozangCangKuView::ctor(const ViewOptions&) {
  onClick<baozangCangKuView>(*this, widget("closeBtn"), [](baozangCangKuView& v) { v.close(); });
}

void baozangCangKuView::active(const ViewArgs& args) {
  BaseView::active(args);
  fill();
}

void baozangCangKuView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItemEnd, [this](const Value&) { fill(); });
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, [this](const Value&) { fill(); });
}

// Takes out the first record with this id and leaves the loop at once, so one tap makes one call.
// An id no longer in the grid does nothing.
void baozangCangKuView::takeOut(int64_t itemId) {
  BagController* bag = BagController::instance();
  const BagModel::Grid* items = bag ? bag->getItemDatasByPackageType(kStorage) : nullptr;
  if (!items) return;
  for (const auto& [grid, rec] : *items)
    if (rec.get("item_id").asInt() == itemId) return bag->takeOutItem(rec);
}

void baozangCangKuView::fill() {
  shown_.clear();
  BagController* bag = BagController::instance();
  const BagModel::Grid* items = bag ? bag->getItemDatasByPackageType(kStorage) : nullptr;
  if (items)
    for (const auto& [grid, rec] : *items) shown_.push_back(rec.get("item_id").asInt());
  // Count and empty notice are set before the list's template is checked, so they are right even
  // without a list; a missing bag reads as 0 items.
  if (qv::Widget* w = widget("s_count"))
    w->setText("仓库 " + std::to_string(shown_.size()) + "/" + std::to_string(BagConst::TREASURE_GRID_NUM));
  if (qv::Widget* w = widget("s_empty")) w->setVisible(shown_.empty());
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  // Copied into a vector so that tiles can be filled by position, whatever the grid's keys are.
  std::vector<Value> records;
  if (items)
    for (const auto& [grid, rec] : *items) records.push_back(rec);
  // Rounds up to whole rows: 7 records pass at 0 and 5 and stop at 10, giving two rows; none give
  // no row.
  for (size_t r = 0; r * kPerRow < records.size(); ++r) {
    qv::Widget* row = templ->clone("row" + std::to_string(r + 1));
    row->setVisible(true);
    for (int c = 1; c <= kPerRow; ++c) {
      qv::Widget* tile = row->getChild("tile" + std::to_string(c));
      if (!tile) continue;
      // Tiles count from 1: row r = 1, tile 3 is 5 + 3 - 1 = 7, the eighth record.
      const size_t i = r * kPerRow + static_cast<size_t>(c) - 1;
      // Spare tiles of the last row are hidden.
      tile->setVisible(i < records.size());
      if (i >= records.size()) continue;
      const Value& rec = records[i];
      tile->setName("item" + std::to_string(rec.get("item_id").asInt()));
      if (qv::Widget* w = tile->getChild("icon")) core::AwardFormats::setItemIcon(w, rec.get("item_type").asInt());
      if (qv::Widget* w = tile->getChild("count")) {
        const int64_t n = rec.get("count").asInt();
        w->setText(n > 1 ? std::to_string(n) : "");
      }
      tile->setTouchEnabled(true);
      // The handler holds the id by value, as the records vector is gone once fill() returns.
      const int64_t id = rec.get("item_id").asInt();
      onClick<baozangCangKuView>(*this, tile, [id](baozangCangKuView& v) { v.takeOut(id); });
    }
    list->pushBackCustomItem(row);
  }
}

}  // namespace game
