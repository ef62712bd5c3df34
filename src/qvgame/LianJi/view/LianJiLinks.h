// The get-way links of the combo pages: "kind|value", kind 1 a jump link,
// any other kind the activity teleport of that number. Automatic play is
// switched off before the link's own walk starts.
#pragma once

#include <string>

namespace game::LianJiLinks {

void follow(const std::string& value);

}  // namespace game::LianJiLinks
