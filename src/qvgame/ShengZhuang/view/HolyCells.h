// Small drawing helpers the holy-equipment pages share: a cell showing an
// item (icon, name, count) and a count coloured by whether it suffices.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game::holy {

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

}  // namespace game::holy
