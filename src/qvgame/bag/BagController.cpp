#include "qvgame/bag/BagController.h"

#include "config/ItemData.h"
#include "core/managers/TimerManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// The profession-and-sex digit of equipment ids: 1, 4, 7 for professions
// 1, 2, 4 worn by either sex, the next two digits for a male or female piece.
int64_t professionDigit(int64_t profession) {
  switch (profession) {
    case 1: return 1;
    case 2: return 4;
    case 4: return 7;
    default: return 0;
  }
}
}  // namespace

int64_t BagController::equipFor(int64_t itemType, int64_t profession, int64_t sex) {
  core::Value item = ConfigManager::getItemData(itemType);
  if (!item.isTable() || item.get("prof_require").asInt() == 0) return itemType;
  const int64_t digit = professionDigit(profession);
  if (digit == 0) return itemType;
  const config::ItemTypeId id{itemType};
  int64_t tail = digit;
  if (id.equipSlot() == 2 && item.get("gender_require").asInt() != 0 && (sex == 1 || sex == 2)) tail = digit + sex;
  const int64_t variant = itemType / 100000 * 100000 + id.equipSlot() * 1000 + id.equipLevel() * 10 + tail;
  return ConfigManager::getItemData(variant).isTable() ? variant : itemType;
}

int64_t BagController::getMainPlayerEquip(int64_t itemType) {
  const MainPlayData& me = MainPlayData::instance();
  return equipFor(itemType, me.job, me.sex);
}

}  // namespace game

namespace game {

namespace {
double& stoneUseTime() {
  static double t = 0;
  return t;
}
}  // namespace

void BagController::userItemById(int64_t itemType) {
  constexpr int64_t kReturnStone = 5061001, kRandomStone = 5061002;
  if (itemType != kReturnStone && itemType != kRandomStone) return;
  const double now = core::TimerManager::instance().getCurrentTime();
  if (stoneUseTime() - now > 0) {
    TipController::instance().showTip("操作太频繁了");
    return;
  }
  stoneUseTime() = now + kStoneUseSeconds;
  if (SceneController* scene = SceneController::instance()) scene->stopMove();
}

}  // namespace game
