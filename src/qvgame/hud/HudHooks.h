// What the HUD asks of the features, filled by each feature in its own hook
// block (see qvgame/mvc/Hooks.h): the map corner's named open rules and
// openings (the names the corner's button table gives a row), and the
// pictures features give their corner buttons. A name or an entry belongs to
// one feature. The corner still asks HudMapView::services() after these.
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

}  // namespace game::HudHooks
