// Constants of the new-player guide: guide groups and the kinds of event that
// windows send to the guide manager.
#pragma once

namespace GuideDefine {

// Guide groups.
inline constexpr int GUIDE_TASK = 1;
inline constexpr int GUIDE_SIGN_IN = 2;
inline constexpr int GUIDE_ACHIEVE = 3;
inline constexpr int GUIDE_HERO_LV_UP = 4;

// Event kinds of GuideManager::dispatchEvent.
inline constexpr int GUIDE_REGISTER_COMPONENT = 1;
inline constexpr int GUIDE_UNREGISTER_COMPONENT = 2;
inline constexpr int GUIDE_REMOVE_MASK = 3;

}  // namespace GuideDefine
