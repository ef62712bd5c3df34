// What the developer command panel does apart from its widgets: the command
// presets of the table GM (read afresh on every opening), the search over
// their names, sending a preset's commands as chat lines, the scripted
// build-up of a test character, and the model-offset table the panel edits
// and saves. GM commands are chat lines on channel 1000 with an empty target
// name and target id 0, words beginning with "@"; the server judges them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::gm {

inline constexpr int64_t GM_CHANNEL = 1000;

struct GmRow {
  std::string name;
  std::vector<std::string> gmList;
};
// The presets of the table GM, read from its file afresh.
std::vector<GmRow> loadGmRows();

struct GmMatch {
  std::string name;
  int count = 0;
  int row = 0;  // GM row number, from 1
};
// The rows whose name holds the typed characters: a row's count is the
// number of typed characters (each one as often as typed) found in its name;
// rows with a count, highest first. An empty text gives nothing.
std::vector<GmMatch> searchGm(const std::vector<GmRow>& rows, const std::string& text);

// One command as a chat line.
void sendGmCommand(const std::string& command);
// A row's click (row number from 1): row 1 whose first command is "@jh"
// starts the build-up; any other row sends its commands in order.
void sendGmRow(const std::vector<GmRow>& rows, int rowNumber);

// The 62 commands of the build-up's first phase, one every 0.05 s.
const std::vector<std::string>& buildUpCommands();
// Starts the build-up on the game-wide scheduler: the commands, then 13
// steps one a second. It runs to its end whether the panel stays open or not.
void createRole();

// The drawing offsets of models (model id -> x, y), as the panel edits them.
struct Offset {
  int64_t x = 0, y = 0;
};
using OffsetTable = std::map<int64_t, Offset>;
// Where the panel reads and saves the table, under the working directory.
std::filesystem::path offsetFile();
// The table read afresh from its file (empty when there is none).
OffsetTable loadOffsets(const std::filesystem::path& file);
// Writes the table in the configuration tables' format: one
// "[%s]={x=%d,y=%d}," line per entry. False when the file cannot be written.
bool saveOffsets(const OffsetTable& table, const std::filesystem::path& file);

}  // namespace game::gm
