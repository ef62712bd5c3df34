/*
 * Stores the latest pushed levels and hands back the ones they replace, so the caller can tell
 * what rose.
 */
#include "qvgame/ShengZhuang/model/ShengZhuangModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.ShengZhuang.model.ShengZhuangModel", ShengZhuangModel);

std::optional<ShengZhuangModel::Levels> ShengZhuangModel::sl_power_info(const std::vector<int64_t>& types,
                                                                        const std::vector<int64_t>& levels) {
  // A moved-from optional still holds a map, so sl_info_ must be assigned again below before it is
  // read.
  std::optional<Levels> previous = std::move(sl_info_);
  Levels next;
  // Unpaired entries are dropped; for a repeated type the last level wins.
  for (size_t i = 0; i < types.size() && i < levels.size(); ++i) next[types[i]] = levels[i];
  sl_info_ = std::move(next);
  return previous;
}

int64_t ShengZhuangModel::get_sl_level(int64_t type) const {
  if (!sl_info_) return 0;
  const auto it = sl_info_->find(type);
  return it == sl_info_->end() ? 0 : it->second;
}

}  // namespace game
