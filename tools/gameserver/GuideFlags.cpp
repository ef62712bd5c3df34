/*
 * Builds the flags in one pass over the notice table, looking up the open level of the feature
 * each notice links to. Nothing is kept between calls, so the tables are read again each time a
 * level above 1 is asked for.
 */
#include "tools/gameserver/GuideFlags.h"

#include "core/net/ScriptInit.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
constexpr int64_t kShenBingGuide = 3201, kShenBingLevel = 154;
// The feature id of a jump link "@use,<kind>,<id>[,<page>]", 0 without one.
int64_t linkFeature(const std::string& link) {
  size_t first = link.find(',');
  size_t second = first == std::string::npos ? first : link.find(',', first + 1);
  if (second == std::string::npos) return 0;
  size_t end = link.find(',', second + 1);
  try {
    // For "@use,3,120,2" the second comma is at 6 and the third at 10, so three characters from 7
    // on give 120. Text that is no number throws and ends as 0.
    return std::stoll(link.substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1));
  } catch (...) {
    return 0;
  }
}
}  // namespace

std::map<int64_t, int64_t> passedGuideFlags(const std::string& resRoot, int64_t level) {
  std::map<int64_t, int64_t> flags;
  if (level <= 1) return flags;
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  const core::Value notices = tables::read(cfg + "OpenSystemNotice.txt", "OpenSystemNotice");
  const core::Value open = tables::read(cfg + "function_open.txt", "function_open");
  for (int64_t id = 1; notices.isTable() && notices.get(id).isTable(); ++id) {
    const core::Value row = notices.get(id);
    const int64_t intension = row.get("intension").asInt();
    if (intension != 1 && intension != 2) continue;
    const int64_t feature = linkFeature(row.get("sys_id").toText());
    const int64_t at = open.isTable() ? open.get(feature).get("open_level").asInt() : 0;
    if (feature > 0 && at <= level) flags[feature] = 1;
  }
  // Strictly above, unlike the open levels in the loop: level 154 gets no flag, 155 does.
  if (level > kShenBingLevel) flags[kShenBingGuide] = 1;
  return flags;
}

}  // namespace gameserver
