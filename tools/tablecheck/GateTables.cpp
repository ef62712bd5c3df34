/*
 * Walks three loaded tables in turn and reports rows that break their rules: SysLinkData against
 * the registered UI list and NpcData, function_open by its own values, and RedDotConfig against
 * its own keys. A finding does not stop the walk, so one row can give several reports.
 */
#include "tools/tablecheck/GateTables.h"

#include <vector>

#include "core/UIDefine.h"

namespace tablecheck {

void checkGateTables(const std::function<core::Value(const std::string&)>& table,
                     const std::function<void(const std::string&, const std::string&)>& problem) {
  const core::UIDefine views;  // the registered UI list
  if (auto links = table("SysLinkData").asTable()) {
    links->forEach([&](const core::Key& k, const core::Value& row) {
      const std::string view = row.get("viewName").asString();
      const core::Value npc = row.get("npc");
      // One id or a list both end up here, so a single loop checks them. An empty list is reported
      // separately, since that loop would find nothing to refuse.
      std::vector<core::Value> npcs;
      if (npc.isTable())
        for (size_t i = 1; i <= npc.size(); ++i) npcs.push_back(npc.get(static_cast<int64_t>(i)));
      else if (!npc.isNil())
        npcs.push_back(npc);
      if (npc.isTable() && npcs.empty()) problem("SysLinkData", "key " + k.toString() + ": npc lists no character");
      for (const core::Value& n : npcs)
        if (!n.isInt() || !table("NpcData").get(n.asInt()).isTable())
          problem("SysLinkData", "key " + k.toString() + ": npc " + n.toText() + " is no character");
      // An npc alone is enough for a link; a row with both has both checked.
      if (view.empty() && npc.isNil())
        problem("SysLinkData", "key " + k.toString() + ": no viewName");
      else if (!view.empty() && !views.UI_LIST.count(view))
        problem("SysLinkData", "key " + k.toString() + ": viewName " + view + " is no registered window");
      const core::Value page = row.get("page");
      if (!page.isNil() && !page.isInt()) problem("SysLinkData", "key " + k.toString() + ": page is not a whole number");
      const core::Value fixed = row.get("fixedPage");
      // A boolean without a page is reported too, since the flag qualifies that page.
      if (!fixed.isNil() && (!fixed.isBool() || page.isNil()))
        problem("SysLinkData", "key " + k.toString() + ": fixedPage is no flag beside a page");
    });
  }
  if (auto rules = table("function_open").asTable()) {
    rules->forEach([&](const core::Key& k, const core::Value& row) {
      for (const char* f : {"open_level", "open_day", "open_mergeday"}) {
        const core::Value v = row.get(f);
        if (!v.isNil() && (!v.isInt() || v.asInt() < 0))
          problem("function_open", "key " + k.toString() + ": " + f + " is not a whole number of 0 or more");
      }
    });
  }
  const core::Value dots = table("RedDotConfig");
  if (auto rows = dots.asTable()) {
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      const core::Value parent = row.get("parent_id");
      // A row without a whole-number parent_id is left alone; parent 7 needs a row at key 7.
      if (parent.isInt() && !dots.get(parent.asInt()).isTable())
        problem("RedDotConfig", "key " + k.toString() + ": parent_id " + parent.toText() + " is no row");
    });
  }
}

}  // namespace tablecheck
