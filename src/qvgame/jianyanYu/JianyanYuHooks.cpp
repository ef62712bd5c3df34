// The experience jade's hooks into the shared floor and the hosting features.
#include "config/ItemData.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/jianyanYu/jianyanYuController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// A jade's stored experience has reached what its row holds when full.
bool jadeFull(const core::Value& record) {
  const int64_t stored = record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_EXP).asInt();
  return stored >= ConfigManager::getItemData(record.get("item_type")).get("value").asInt();
}
}  // namespace

CLIENT_HOOKS(jianyanYu) {
  // The three lower grades are cashed in from a confirm dialog, without the jade window. Uses are
  // tested before fullness, so with no uses left a jade still filling gives the count tip.
  for (int64_t x : {5043001, 5043002, 5043003})
    BagHooks::uses()[x] = [](BagController& bag, int64_t itemId, const core::Value& record) {
      if (jianyanYuController::getItemUseCnt().first <= 0) return TipController::instance().showTip("领取次数不足");
      if (!jadeFull(record)) return TipController::instance().showTip("经验尚未存满");
      // The callback runs after this call has ended, so it holds copies of the controller's
      // address and the item id.
      BagController* b = &bag;
      TipController::instance().showConfirm(
          "提示", "此经验玉可以合成为更高级的经验玉，经验更丰厚，是否确定使用？", "确定", "取消", [b, itemId] {
            core::Value ids = core::Value::array();
            ids.push(core::Value(itemId));
            b->send("take_item_exp", {core::Value(0), ids});
          },
          nullptr);
    };
  // No count test here: openJYYView makes it, and exempts the super jade.
  for (int64_t x : {BagConst::ItemTypeId_5043004, BagConst::ItemTypeId_5043005})
    BagHooks::uses()[x] = [](BagController&, int64_t, const core::Value& record) {
      // Tests the tapped jade itself. openJYYView accepts any full jade of the type, so without
      // this line a half-filled one could open the window.
      if (!jadeFull(record)) return TipController::instance().showTip("经验尚未存满");
      jianyanYuController::openJYYView(record.get("item_type").asInt());
    };
}

}  // namespace game
