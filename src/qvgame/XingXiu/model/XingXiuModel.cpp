/*
 * Holds the reported lodge levels and the badge flags until dtor() empties them.
 */
#include "qvgame/XingXiu/model/XingXiuModel.h"

#include <vector>

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.XingXiu.model.XingXiuModel", XingXiuModel);

void XingXiuModel::dtor() {
  lvInfos_.clear();
  playerXXInfos_.clear();
  StarUpRed = StarEquipRed = StarFenJieRed = false;
}

void XingXiuModel::setXingXiuData(int64_t uid, bool own, const std::vector<int64_t>& types, const std::vector<int64_t>& levels) {
  if (own) lvInfos_.clear();
  // Indexing creates the player's entry even when the lists are empty, so a later lookup finds an
  // empty map, not nullptr.
  Levels& theirs = playerXXInfos_[uid];
  for (size_t i = 0; i < types.size() && i < levels.size(); ++i) {
    theirs[types[i]] = levels[i];
    if (own) lvInfos_[types[i]] = levels[i];
  }
}

const XingXiuModel::Levels* XingXiuModel::getXingXiuPlayerData(int64_t uid) const {
  const auto it = playerXXInfos_.find(uid);
  // The pointer refers into the map and dies with the clear in dtor().
  return it == playerXXInfos_.end() ? nullptr : &it->second;
}

}  // namespace game
