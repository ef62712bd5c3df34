/*
 * Keeps the shown item type and war-outfit level as parameters on the tile widget and reads them
 * back at the tap. A tile is therefore bound once with bindTip and can be refilled through
 * remember as often as its page changes.
 */
#include "qvgame/LegendEquip/view/LegendItemTiles.h"

#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace LegendItemTiles {

namespace {
constexpr const char* kItem = "item_type";
constexpr const char* kWarOutfit = "tl_lv";
}  // namespace

void remember(qv::Widget* tile, int64_t itemType, int64_t warOutfitLevel) {
  if (!tile) return;
  tile->setIntParam(kItem, itemType);
  // Item 0 stores level 0 as well, so an old level does not outlive its item.
  tile->setIntParam(kWarOutfit, itemType ? warOutfitLevel : 0);
}

int64_t shown(const qv::Widget* tile) { return tile && tile->hasParam(kItem) ? tile->getIntParam(kItem) : 0; }

void bindTip(BaseView& view, qv::Widget* tile, const std::string& getLink) {
  if (!tile) return;
  view.bindEvent(tile, "Clicked", [getLink](BaseView&, const qv::EventArgs& e) {
    const int64_t type = shown(e.sender);
    if (type == 0) return;
    TipController::ItemTip item;
    item.item_type = type;
    TipController::ItemTipOptions options;
    options.tl_lv = static_cast<double>(e.sender->hasParam(kWarOutfit) ? e.sender->getIntParam(kWarOutfit) : 0);
    if (!getLink.empty()) {
      options.leftBtnTxt = "获取";
      options.leftCallBack = [getLink] { TransportUtil::instance().split_event_by_str(getLink); };
    }
    TipController::instance().showItemCommTips(item, options);
  });
}

}  // namespace LegendItemTiles

}  // namespace game
