// The badge registry: one row per badge id, arranged as a tree by parent id.
// A row may name a predicate ("checkfunc") that the badge manager polls; the
// rows ship as the data table RedDotConfig, and each feature adds the
// predicates its rows name under those names (CheckFunction::add or
// CLIENT_RED_DOT_CHECK beside the feature's code).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace core {

// A badge predicate: true while something waits for the player. An answer of
// nothing counts as false.
using RedDotPredicate = std::function<std::optional<bool>()>;

inline constexpr int64_t RED_DOT_DEFAULT_LIMIT_LEVEL = 120;
inline constexpr int64_t RED_DOT_DEFAULT_EFFECT = 79971;
inline constexpr const char* RED_DOT_DEFAULT_IMAGE = "red_dot.png";

struct RedDotRow {
  int64_t id = 0;
  std::optional<int64_t> parent_id;
  std::string checkfunc;  // the predicate's name; empty: the row is not polled
  RedDotPredicate check;  // the predicate itself, shared by every copy
  // Polled only from this main-player level on (a row's `true` reads 120).
  std::optional<int64_t> limitLevel;
  std::string image = RED_DOT_DEFAULT_IMAGE;
  std::optional<float> x, y, w, h;  // w and h are accepted and change nothing
  bool effect = false;
  std::optional<int64_t> effectid;
  bool yhred = false;  // the effect is drawn on the HUD's badge-effect layer
  bool is_left = false;
  std::optional<int64_t> up_id;  // accepted; no effect
};

// The named predicates of every feature (process-wide, like the UI list).
namespace CheckFunction {
// A feature's own predicate, registered once when the game package loads:
// a second feature declaring the same name is a fault (whichever came last
// would answer for both), kept in `declaredTwice` for the suite to report.
void declare(const std::string& name, RedDotPredicate predicate);
const std::vector<std::string>& declaredTwice();
// Installs a predicate under `name`, replacing any (tests stand in this way).
void add(const std::string& name, RedDotPredicate predicate);
// The predicate registered under `name`, or an empty function.
RedDotPredicate find(const std::string& name);
bool has(const std::string& name);
}  // namespace CheckFunction

namespace RedDotConfig {
// Rows of a registry table, keyed by id, in ascending id order. A row's
// `checkfunc` takes the predicate registered under its name; a name that no
// feature registered leaves the row unpolled (logged once).
std::vector<RedDotRow> parse(const Value& table);
// The shipped registry: the data table "RedDotConfig".
std::vector<RedDotRow> load();
}  // namespace RedDotConfig

namespace detail {
struct RedDotCheckRegistrar {
  RedDotCheckRegistrar(const char* name, RedDotPredicate p) { CheckFunction::declare(name, std::move(p)); }
};
}  // namespace detail

}  // namespace core

#define CLIENT_RED_DOT_CAT2(a, b) a##b
#define CLIENT_RED_DOT_CAT(a, b) CLIENT_RED_DOT_CAT2(a, b)
// Registers a badge predicate under `name` from a feature's source file.
#define CLIENT_RED_DOT_CHECK(name, ...)                                                                \
  static const ::core::detail::RedDotCheckRegistrar CLIENT_RED_DOT_CAT(redDotCheck_, __LINE__){name, \
                                                                                              __VA_ARGS__}
