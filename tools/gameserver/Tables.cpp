/*
 * Reads a whole table file into memory and parses it, turning both a file that cannot be opened
 * and a parse exception into nil; only the exception is logged.
 */
#include "tools/gameserver/Tables.h"

#include <fstream>
#include <sstream>

#include "core/managers/TableParser.h"
#include "platform/base/Log.h"

namespace gameserver::tables {

core::Value read(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  if (!in) return core::Value();
  std::stringstream text;
  text << in.rdbuf();
  try {
    return core::tables::parseTable(text.str(), name).value;
  } catch (const std::exception& e) {
    platform::log::write(platform::log::Level::Error, "game server: table " + name + ": " + e.what());
    return core::Value();
  }
}

}  // namespace gameserver::tables
