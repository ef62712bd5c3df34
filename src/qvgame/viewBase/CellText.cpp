/*
 * Reads and writes item cells by widget path, and builds the strings and lists that go with them.
 * Every widget access tolerates a missing path: writes are skipped, and reads give an empty text
 * or false. The remaining helpers touch no widget and only turn counts, patterns and records into
 * values.
 */
#include "qvgame/viewBase/CellText.h"

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "qvgame/global/GlobalHooks.h"

namespace game::cells {

std::string num(int64_t v) { return std::to_string(v); }

std::string colored(const std::string& text, bool ok) {
  return "<font color='" + std::string(ok ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}

// Equality suffices: 5/5 is green, 4/5 is red.
std::string countText(int64_t have, int64_t need) { return colored(num(have) + "/" + num(need), have >= need); }

void showItem(const BaseView& v, const std::string& path, int64_t itemType, bool withName, const std::string& count) {
  if (qv::Widget* w = v.widgetAt(path + "/icon")) w->setPicture(itemType ? core::UIUtil::getItemIcon(itemType) : "");
  if (qv::Widget* w = v.widgetAt(path + "/name"))
    w->setText(itemType && withName ? ConfigManager::getItemName(core::Value(itemType)) : "");
  if (qv::Widget* w = v.widgetAt(path + "/count")) w->setText(itemType ? count : "");
}

void setText(const BaseView& v, const std::string& path, const std::string& text) {
  if (qv::Widget* w = v.widgetAt(path)) w->setText(text);
}

void setShown(const BaseView& v, const std::string& path, bool on) {
  if (qv::Widget* w = v.widgetAt(path)) w->setVisible(on);
}

std::string textOf(const BaseView& v, const std::string& path) {
  qv::Widget* w = v.widgetAt(path);
  return w ? w->getText() : "";
}

bool shown(const BaseView& v, const std::string& path) {
  qv::Widget* w = v.widgetAt(path);
  return w && w->isVisible();
}

// Runs over the pattern once, so a "%s" inside an argument is not filled again. Slots without an
// argument vanish and surplus arguments are ignored: "%s of %s" with only "3" gives "3 of ". Other
// percent signs are copied as they stand.
std::string fill(const std::string& pattern, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
      if (arg != args.end()) out += *arg++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

int64_t typeOf(const core::Value& record) { return record.isTable() ? record.get("item_type").asInt() : 0; }

int64_t firstOf(const core::Value& list, int64_t fallback) {
  // Lists count from 1, so the first entry has key 1; an empty list or a non-table gives the
  // fallback.
  return list.isTable() && list.size() > 0 ? list.get(int64_t{1}).asInt() : fallback;
}

core::Value idList(int64_t itemType) {
  core::Value list = core::Value::array();
  for (int64_t id : GlobalHooks::bagItemIds()(itemType)) list.push(core::Value(id));
  return list;
}

}  // namespace game::cells
