// The direct-upgrade pills, as far as the inventory asks them: the item
// types the feature handles (its table is not shipped yet, so none) and its
// confirmation in front of a use, which runs the use action on OK.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "config/ItemData.h"
#include "qvgame/tip/TipController.h"

namespace game {

struct zhishengdanController {
  static const std::set<int64_t>& getConfigIdTab() {
    static const std::set<int64_t> none;
    return none;
  }
  // Asks before a pill is used; OK runs `use`.
  static void showZSDView(int64_t itemType, std::function<void()> use) {
    TipController::instance().showConfirm("提示", "确定使用" + ConfigManager::getItemName(core::Value(itemType)) + "？", "确定", "取消",
                                          std::move(use), nullptr);
  }
};

}  // namespace game
