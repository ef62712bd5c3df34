// Module path heads of the game package.
#pragma once

#include <string>

namespace core::URLManager {

inline const std::string MODEL_HEAD = "qvgame/";
inline const std::string VIEW_HEAD = "qvgame/";
inline const std::string CTRL_HEAD = "qvgame/";
inline const std::string PROTOCOL_HEAD = "protocol/";
inline const std::string OnHookModel_Path = MODEL_HEAD + "onhook/OnHookModel";

}  // namespace core::URLManager
