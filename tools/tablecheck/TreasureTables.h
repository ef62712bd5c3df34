// Checks of the spirit stove, special ring, artifact, treasure-draw and lottery tables the
// pages and the game server read: each field there and of its kind.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

void checkTreasureTables(const std::function<core::Value(const std::string&)>& table,
                         const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
