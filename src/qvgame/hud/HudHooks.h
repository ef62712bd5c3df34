// What the HUD asks of the features, filled by each feature in its own hook
// block (see qvgame/mvc/Hooks.h): the map corner's named open rules and
// openings (the names the corner's button table gives a row), and the
// pictures features give their corner buttons. A name or an entry belongs to
// one feature. The corner still asks HudMapView::services() after these.
// Also the chat strip's tips that features want shown, and their taps.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace game::HudHooks {

// Whether a corner button whose row names this check shows now.
std::map<std::string, std::function<bool()>>& cornerRules();
// What a tap on a corner button whose row names this opening does.
std::map<std::string, std::function<void()>>& cornerOpenings();
// The picture a feature gives its corner button now (by entry id), or none
// for the button's own icon.
std::map<int, std::function<std::optional<std::string>()>>& cornerPictures();

// The guide's small notice of the next feature shares the corner with the
// activity line: the rule whether one is due, the openings that show and close it.
inline constexpr const char* kNoticeDue = "checkFeatureNotice";
inline constexpr const char* kShowNotice = "showFeatureNotice";
inline constexpr const char* kCloseNotice = "closeFeatureNotice";

// The chat strip's tips a feature wants shown as the strip is built, by their
// key in HudDefine::ChatViewTips() (asked in the keys' order).
std::map<std::string, std::function<bool()>>& chatTipsWanted();
// What a tap on a chat-strip tip without a link does, by the tip's id.
std::map<int, std::function<void()>>& chatTipTaps();

}  // namespace game::HudHooks
