// JSON documents as the client's dynamic values.
#pragma once

#include <nlohmann/json.hpp>

#include "core/base/Value.h"

namespace core {

enum class JsonKeys {
  Strings,        // object keys stay strings
  WholeNumbers,   // keys that spell a whole number ("12", "-3", not "012") become integer keys
};

// Converts a parsed document: arrays become array tables, objects keyed tables.
Value valueFromJson(const nlohmann::json& j, JsonKeys keys = JsonKeys::Strings);

}  // namespace core
