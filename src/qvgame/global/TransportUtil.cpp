/*
 * Decides whether a feature is open and carries out jump links. Text links pass through parseLink
 * and already split ones through open_sys_win; both end in follow, which sends kind 1 to the
 * teleport callback and puts kind 3 through the level and day gate before looking up a route. A
 * route leads to a character if it names one, otherwise to a window. Rules and routes are read
 * from the config tables on each call, so the only state kept here is the feature id being
 * followed while its window opens.
 */
#include "qvgame/global/TransportUtil.h"

#include <charconv>

#include "core/UI.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads the whole trimmed field or nothing: "12a", an empty field, a leading plus and a number too
// large for int64_t all give nullopt, while a leading minus is accepted, so callers check the
// range themselves.
std::optional<int64_t> wholeNumber(std::string_view s) {
  s = trim(s);
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A feature id given as a number or as the numeric text of one.
std::optional<int64_t> featureId(const core::Value& v) {
  if (v.isNumber()) return v.asInt();
  if (v.isString()) return wholeNumber(v.asString());
  return std::nullopt;
}

// A feature that is one tab of another feature's window (its row, or its
// group head's, says fixedPage): that tab opens, whatever page the link names,
// since the link's pages are the feature's own.
bool opensFixedTab(int64_t sysId) {
  // The feature's own row is tried first, then its group head's, e.g. 13612 / 100 * 100 = 13600.
  // The first row found decides, even when it doesn't fix the page.
  for (int64_t id : {sysId, sysId / 100 * 100}) {
    const core::Value row = ConfigManager::getConfig("SysLinkData", core::Value(id));
    if (row.isTable()) return row["page"].isNumber() && row["fixedPage"].asBool();
  }
  return false;
}

}  // namespace

TransportUtil& TransportUtil::instance() { return core::Runtime::current().get<TransportUtil>(); }

std::optional<TransportUtil::OpenRule> TransportUtil::rule(int64_t sysId) const {
  const core::Value row = ConfigManager::getConfig("function_open", core::Value(sysId));
  if (!row.isTable()) return std::nullopt;
  OpenRule r;
  r.level = row["open_level"].asInt();
  r.day = row["open_day"].asInt();
  // Left unset when the table has no number, which dayOpen takes as "no merge condition" rather
  // than as day 0.
  if (row["open_mergeday"].isNumber()) r.mergeday = row["open_mergeday"].asInt();
  return r;
}

std::optional<TransportUtil::Route> TransportUtil::route(int64_t sysId) const {
  for (int64_t id : {sysId, sysId / 100 * 100}) {
    const core::Value row = ConfigManager::getConfig("SysLinkData", core::Value(id));
    if (!row.isTable()) continue;
    Route r;
    r.viewName = row["viewName"].asString();
    if (row["page"].isNumber()) r.page = row["page"].asInt();
    const core::Value npc = row["npc"];
    if (npc.isNumber()) r.npcs.push_back(npc.asInt());
    // Table entries count from 1, so the character for page 1 lands at index 0 of npcs; npcFor
    // undoes that shift.
    for (size_t i = 1; npc.isTable() && i <= npc.size(); ++i)
      if (npc.get(static_cast<int64_t>(i)).isNumber()) r.npcs.push_back(npc.get(static_cast<int64_t>(i)).asInt());
    // A row with neither a window nor a character doesn't end the search: the group head's row
    // still gets its turn.
    if (r.viewName.empty() && r.npcs.empty()) continue;
    return r;
  }
  return std::nullopt;
}

std::optional<int64_t> TransportUtil::Route::npcFor(std::optional<int64_t> linkPage) const {
  if (npcs.empty()) return std::nullopt;
  // Pages count from 1: with two characters, page 2 gives npcs[1], while page 0, page 3 or no page
  // falls back to the first.
  if (linkPage && *linkPage >= 1 && static_cast<size_t>(*linkPage) <= npcs.size()) return npcs[*linkPage - 1];
  return npcs.front();
}

bool TransportUtil::dayOpen(const OpenRule& r) const {
  GameData& gd = GameData::instance();
  // Once the server has merged, the merge day replaces the open day entirely. With day 3 and
  // mergeday 5, a server on merge day 2 is closed however long ago it opened.
  if (r.mergeday && gd.getServerMergetDay() > 0) return gd.getServerMergetDay() >= *r.mergeday;
  return r.day <= 0 || gd.getServerStartDay() >= r.day;
}

std::string TransportUtil::closedText(const OpenRule& r, bool levelUnmet) const {
  if (levelUnmet) {
    // Levels from 1000 up are shown as rebirths, so 2000 reads as 2; lower ones are shown as plain
    // levels.
    if (r.level >= 1000) return "功能" + std::to_string(r.level / 1000) + "转开启";
    return "功能" + std::to_string(r.level) + "级开启";
  }
  if (r.mergeday && GameData::instance().getServerMergetDay() > 0)
    return "功能合服第" + std::to_string(*r.mergeday) + "天开启";
  return "功能开服第" + std::to_string(r.day) + "天开启";
}

bool TransportUtil::is_open_sys(const core::Value& sysId, bool tip, bool skipLevel) {
  const std::optional<int64_t> id = featureId(sysId);
  // An id that can't be read as a number counts as open, just like 0 and an id without a rule.
  if (!id || *id == 0) return true;
  const std::optional<OpenRule> r = rule(*id);
  if (!r) return true;
  const bool levelUnmet = !skipLevel && MainPlayData::instance().getAllLevel() < r->level;
  const bool dayUnmet = !dayOpen(*r);
  if (!levelUnmet && !dayUnmet) return true;
  // When both level and day are unmet, the player is told about the level only.
  if (tip) TipController::instance().showTip(closedText(*r, levelUnmet));
  return false;
}

bool TransportUtil::is_open_sys_only_day(const core::Value& sysId, bool tip) {
  const std::optional<int64_t> id = featureId(sysId);
  if (!id || *id == 0) return true;
  const std::optional<OpenRule> r = rule(*id);
  if (!r || dayOpen(*r)) return true;
  if (tip) TipController::instance().showTip(closedText(*r, false));
  return false;
}

int64_t TransportUtil::get_open_level_by_sysId(const core::Value& sysId) {
  const std::optional<int64_t> id = featureId(sysId);
  if (!id) return 0;
  const std::optional<OpenRule> r = rule(*id);
  return r ? r->level : 0;
}

// Strips semicolons, splits on commas and trims the fields: "@use,3,8340,2;" gives kind 3, id
// 8340, page 2. A trailing comma leaves an empty last field, so the link is refused. The fields
// are views into clean, which must outlive them and stay unchanged.
std::optional<TransportUtil::Link> TransportUtil::parseLink(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ';') clean.push_back(c);
  std::vector<std::string_view> fields;
  std::string_view rest = clean;
  while (true) {
    size_t comma = rest.find(',');
    fields.push_back(trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  auto refuse = [&]() -> std::optional<Link> {
    // Capped at 200 bytes, since the text can come from chat and be of any length.
    core::log_info("jump link refused:", std::string(text.substr(0, 200)));
    return std::nullopt;
  };
  if (fields.size() < 3 || fields.size() > 4) return refuse();
  if (fields[0] != "@use" && fields[0] != "@") return refuse();
  Link link;
  auto kind = wholeNumber(fields[1]);
  auto id = wholeNumber(fields[2]);
  if (!kind || !id || *id <= 0) return refuse();
  link.kind = *kind;
  link.id = *id;
  if (fields.size() == 4) {
    auto page = wholeNumber(fields[3]);
    if (!page || *page < 0) return refuse();
    link.page = *page;
  }
  return link;
}

void TransportUtil::follow(const Link& link) {
  if (link.kind == 1) {
    if (activityTeleport) activityTeleport(link.id);
    return;
  }
  if (link.kind != 3) {
    core::log_info("jump link of unknown kind", link.kind);
    return;
  }
  // Only window links pass the gate, with the tip on, so a refused player is told why; kind 1 has
  // already returned above.
  if (!is_open_sys(core::Value(link.id), true)) return;
  const std::optional<Route> r = route(link.id);
  if (!r) {
    core::log_info("jump link to feature", link.id, "that no window serves");
    return;
  }
  // A character takes precedence over the window, even if the route also has a viewName.
  if (const std::optional<int64_t> npc = r->npcFor(link.page)) {
    if (walkToNpc) walkToNpc(*npc);
    return;
  }
  core::UI& ui = core::UI::instance();
  // The link's page wins unless the feature is a fixed tab, in which case the table's page is
  // used. If neither gives one, the window opens without a page argument.
  const std::optional<int64_t> page = link.page && !opensFixedTab(link.id) ? link.page : r->page;
  core::ViewArgs args;
  if (page) args.push_back(core::Value(*page));
  // Saved and put back rather than cleared, so that a link followed while this window opens
  // doesn't wipe the outer feature id. The id is set only for the duration of the open call, so a
  // window has to read followingFeature() within it.
  const std::optional<int64_t> outer = following_;
  following_ = link.id;
  ui.open(r->viewName, nullptr, args);
  following_ = outer;
}

void TransportUtil::split_event_by_str(std::string_view text) {
  if (auto link = parseLink(text)) follow(*link);
}

void TransportUtil::open_sys_win(const std::vector<int64_t>& split) {
  if (split.size() < 2 || split[1] <= 0) {
    core::log_info("split link refused");
    return;
  }
  Link link;
  link.kind = split[0];
  link.id = split[1];
  // Taken as given, without parseLink's check against negative pages; elements after the third are
  // ignored.
  if (split.size() > 2) link.page = split[2];
  follow(link);
}

// The star-lodge and soul-refining boss pages follow their features' gates.
bool TransportUtil::checkSysOpen_13600() { return is_open_sys(core::Value(int64_t{13600})); }
bool TransportUtil::checkSysOpen_8340() { return is_open_sys(core::Value(int64_t{8340})); }

}  // namespace game
