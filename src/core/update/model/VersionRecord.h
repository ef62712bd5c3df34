// The version record: the content of "version.json", one JSON object whose
// exitVersion, updataVersion and hideVersion are numbers.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace core::update {

// Longest version record read, in bytes.
inline constexpr size_t kMaxVersionRecord = 64 * 1024;

// A decoded version record: a JSON object whose exitVersion, updataVersion and
// hideVersion are numbers; nullopt for anything else (and for texts longer
// than kMaxVersionRecord). `code` tells why: 2 not a JSON object, 3 a required
// key missing or not a number.
std::optional<nlohmann::json> parseVersionRecord(std::string_view text, int* code = nullptr);

}  // namespace core::update
