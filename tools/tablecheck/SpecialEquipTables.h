// Checks of the guardians', star fate's, dragon seals' and god equipment's
// tables the pages and the game server read: the guardian levels, the
// star-fate slots and soul levels, the seal footprint tiers and the
// god-equipment upgrades, each field there and of its kind.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

void checkSpecialEquipTables(const std::function<core::Value(const std::string&)>& table,
                             const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
