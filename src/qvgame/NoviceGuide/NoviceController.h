// The new-player guide, as far as the main screen and the holy equipment ask
// it: whether the guide mark of a guide id is set in the guide-tag module
// record, and the activation notice of a divine power. In the store review
// mode every guide counts as done and no notice shows.
#pragma once

#include <cstdint>
#include <string>

#include "core/sdk/SdkUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

struct NoviceController {
  static bool hasGuide(int64_t guideId) {
    if (core::sdk::SdkUtil::isShenHe()) return true;
    const core::Value ints =
        MainPlayData::instance().getModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG).get("IntValues");
    return ints.isTable() && ints.get(guideId).asInt() != 0;
  }
  // Opens the activation notice of a divine-power type (an open notice shows the newer type).
  static void showActiveNoticeView(int64_t type);
  // The guide's word at the bottom of the main screen (opens its bar if needed).
  static void showGuideTextTip(const std::string& text);
  // A guided step done by the player's own hand (2: the guided click). No
  // step guide runs on a window yet, and while none does the report changes nothing.
  static void clickByHand(int step) { (void)step; }
};

}  // namespace game
