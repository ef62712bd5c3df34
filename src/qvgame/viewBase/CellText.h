// Small helpers of the pages that show items in cells: a cell showing an
// item (icon, name, count), a count coloured by whether it suffices, a
// recipe's first material, and the bag's stacks of a type as a request's list.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game::cells {

std::string num(int64_t v);
std::string colored(const std::string& text, bool ok);
// "have/need", green when enough.
std::string countText(int64_t have, int64_t need);
// Fills the cell at `path` (children icon, name, count); item type 0 empties it.
void showItem(const BaseView& v, const std::string& path, int64_t itemType, bool withName = true,
              const std::string& count = "");
void setText(const BaseView& v, const std::string& path, const std::string& text);
void setShown(const BaseView& v, const std::string& path, bool shown);
std::string textOf(const BaseView& v, const std::string& path);
bool shown(const BaseView& v, const std::string& path);
// Fills "%s" slots in order.
std::string fill(const std::string& pattern, std::initializer_list<std::string> args);
// A bag record's item type, 0 for none.
int64_t typeOf(const core::Value& record);
// The first entry of a list field, or the fallback.
int64_t firstOf(const core::Value& list, int64_t fallback);
// The item ids of every bag stack of a type, as a message's list.
core::Value idList(int64_t itemType);

}  // namespace game::cells
