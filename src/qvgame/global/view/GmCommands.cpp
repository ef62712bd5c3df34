/*
 * Turns named rows of GM commands into talk messages for the server, and keeps a table of drawing
 * offsets in a text file. A row's commands normally leave in one burst. One special row instead
 * starts a timed build-up in two phases: a fixed command list, then thirteen steps of game
 * requests that draw on what the list asked for. The offset functions share nothing with the
 * commands and simply read and write the same text format.
 */
#include "qvgame/global/view/GmCommands.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TableParser.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/global/GlobalHooks.h"

namespace game::gm {

using core::Value;

// Rows keep the table's order, so element i - 1 is table row i; the numbers from searchGm and
// sendGmRow count on that. A failed read is logged and gives an empty list.
std::vector<GmRow> loadGmRows() {
  std::vector<GmRow> rows;
  Value table;
  try {
    table = ConfigManager::reloadModule("config/GM");
  } catch (const std::exception& e) {
    core::log_error("GM presets not read:", e.what());
    return rows;
  }
  for (size_t i = 1; i <= table.size(); ++i) {
    const Value row = table.get(static_cast<int64_t>(i));
    GmRow r{row.get("name").toText(), {}};
    const Value list = row.get("gmList");
    for (size_t j = 1; j <= list.size(); ++j) r.gmList.push_back(list.get(static_cast<int64_t>(j)).toText());
    rows.push_back(std::move(r));
  }
  return rows;
}

// Scores a row by how many pieces of the text occur anywhere in its name, regardless of order or
// adjacency. A repeated piece counts each time: pieces a, a, b score 3 against the name "ab". An
// empty text matches nothing.
std::vector<GmMatch> searchGm(const std::vector<GmRow>& rows, const std::string& text) {
  std::vector<GmMatch> out;
  if (text.empty()) return out;
  const std::vector<std::string> chars = core::utility::StringToTable(text);
  for (size_t i = 0; i < rows.size(); ++i) {
    int count = 0;
    for (const std::string& c : chars)
      if (rows[i].name.find(c) != std::string::npos) ++count;
    // The 1-based number is stored before sorting, so a match still points at its row for
    // sendGmRow.
    if (count > 0) out.push_back({rows[i].name, count, static_cast<int>(i + 1)});
  }
  // Stable, so rows with equal counts stay in table order.
  std::stable_sort(out.begin(), out.end(), [](const GmMatch& a, const GmMatch& b) { return a.count > b.count; });
  return out;
}

void sendGmCommand(const std::string& command) {
  core::Network::instance().sendMsg(std::string_view("talk"), {Value(GM_CHANNEL), Value(""), Value(command), Value(0)});
}

void sendGmRow(const std::vector<GmRow>& rows, int rowNumber) {
  if (rowNumber < 1 || rowNumber > static_cast<int>(rows.size())) return;
  const GmRow& row = rows[rowNumber - 1];
  // Here "@jh" is a marker, not a command: it is not sent, and the rest of the row is skipped. In
  // any other row it would go out as ordinary text.
  if (rowNumber == 1 && !row.gmList.empty() && row.gmList.front() == "@jh") {
    createRole();
    return;
  }
  for (const std::string& c : row.gmList) sendGmCommand(c);
}

// Built once on first use and kept for the whole run; createRole's timer holds a reference to it,
// so it must not become a local or temporary list.
const std::vector<std::string>& buildUpCommands() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    // Joins the parts with spaces: award(4100101, "1 0") gives "@awarditem 4100101 1 0".
    auto award = [&l](int64_t item, const std::string& rest) { l.push_back("@awarditem " + std::to_string(item) + " " + rest); };
    l.push_back("@addmoney 0 100000000 10000000 500000 500000");
    award(4020103, "100 0 0");
    for (int64_t item : {4120001, 4120002, 4120003, 4120004, 4120005}) award(item, "11 0");
    for (int64_t item : {4200103, 4200203}) award(item, "999 0");
    for (int64_t item : {6000101, 6000201, 6000301, 6000401}) award(item, "999 0");
    award(4080002, "9999 0");
    for (int64_t item : {1010760, 1020760, 1030760, 1040760, 1050760, 1060760, 1070760, 1080760})
      award(item, (item == 1060760 || item == 1080760 ? "2" : "1") + std::string(" 0"));
    for (int64_t item : {4090104, 4090204, 4090304, 4090404, 4090504, 4090604, 4090704, 4090804}) award(item, "1 0");
    award(4100101, "1 0");
    l.push_back("@uplevel 250");
    for (const char* args : {"1 25895517", "2 25895517", "3 19421639", "4 16184697", "5 22658572"})
      l.push_back(std::string("@addspiritstove ") + args);
    for (int64_t item : {4061006, 4062006, 4063006, 4064006, 4065006, 4066006}) award(item, "10 0 0");
    l.push_back("@upspiritlevel 90");
    l.push_back("@add_doublehit_exp 5138034");
    l.push_back("@addofficerexp 16184697");
    l.push_back("@charge 50000");
    for (int64_t item : {4070100, 4070200, 4070300, 4070400, 4070500}) award(item, "1 0 0");
    for (int64_t item : {1110010, 1120010, 1130010, 1140010, 1150010, 1160010, 1170010, 1180010})
      award(item, (item == 1160010 || item == 1180010 ? "2" : "1") + std::string(" 1 0"));
    award(4070101, "99999 0 0");
    l.push_back("@upspiritlevel 5");
    return l;
  }();
  return list;
}

namespace {

void send(const char* name, std::vector<Value> args = {}) {
  core::Network::instance().sendMsg(std::string_view(name), args);
}

// Step n (1 to 13) of the second phase.
void buildUpStep(int n) {
  auto times = [](int count, const std::function<void()>& f) {
    for (int i = 0; i < count; ++i) f();
  };
  switch (n) {
    case 1:
      // The first reincarnation pill the bag lists is used first, when there is one.
      if (const auto pills = GlobalHooks::bagItemRecords()(4020103); !pills.empty())
        send("use_item", {pills.front().get("item_id"), Value(0), Value(0)});
      times(5, [] { send("up_metempsychosis_level"); });
      break;
    // The argument is one less than the step, so steps 2 to 6 cover 1 to 5; step 4 sends 3 fifty
    // times.
    case 2: case 3: case 4: case 5: case 6:
      times(50, [n] { send("up_spiritstove_level", {Value(n - 1)}); });
      break;
    case 7:
      times(20, [] { send("up_doublehit"); });
      for (int ring = 1; ring <= 5; ++ring) send("up_ring_level", {Value(ring)});
      break;
    case 8:
      times(50, [] { send("guanzhi_level_up"); });
      break;
    case 9: case 10:
      times(50, [] { send("wings_advance", {Value(true)}); });
      break;
    // With the single round of step 7, steps 11 to 13 bring each of the five rings to 31 requests.
    case 11:
      times(30, [] {
        send("up_ring_level", {Value(1)});
        send("up_ring_level", {Value(2)});
      });
      break;
    case 12:
      times(30, [] {
        send("up_ring_level", {Value(3)});
        send("up_ring_level", {Value(4)});
      });
      break;
    case 13:
      times(30, [] { send("up_ring_level", {Value(5)}); });
      break;
    default:
      break;
  }
}

}  // namespace

// The counters are shared pointers because the callbacks outlive this call. The timer fires once
// per command, so the index stays in range: 62 commands at 0.05 s take about 3.1 s, then the steps
// run one per second. Each call starts its own independent run.
void createRole() {
  auto sent = std::make_shared<size_t>(0);
  const auto& commands = buildUpCommands();
  core::TimerManager::instance().addTimer(
      [sent, &commands](double) {
        sendGmCommand(commands[(*sent)++]);
        // Only the last command passes this test, so the second phase starts once, after the whole
        // list is sent.
        if (*sent < commands.size()) return;
        auto step = std::make_shared<int>(0);
        core::TimerManager::instance().addTimer([step](double) { buildUpStep(++*step); }, 1.0, 13);
      },
      0.05, static_cast<int>(commands.size()));
}

std::filesystem::path offsetFile() { return std::filesystem::path("src") / "config" / "frameOffeset.txt"; }

// A missing file gives an empty table without a log entry. If an exception interrupts the loop,
// the rows already read are kept.
OffsetTable loadOffsets(const std::filesystem::path& file) {
  OffsetTable out;
  std::ifstream in(file);
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Value table = core::tables::parseTable(text.str(), "frameOffeset").value;
    auto t = table.asTable();
    for (const core::Key& k : t->sortedKeys()) {
      if (!k.isInt()) continue;
      const Value row = t->get(k);
      out[k.asInt()] = {row.get("x").asInt(), row.get("y").asInt()};
    }
  } catch (const std::exception& e) {
    core::log_error("model offsets not read:", e.what());
  }
  return out;
}

// Replaces the whole file, so the table must hold every offset worth keeping, not just the changed
// ones.
bool saveOffsets(const OffsetTable& table, const std::filesystem::path& file) {
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as the
  // failed open below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    core::log_error("model offsets not saved to", file.string());
    return false;
  }
  out << "-- Model drawing offsets, written by the developer panel.\n-- keys: id\n{\n";
  for (const auto& [id, o] : table) out << "[" << id << "]={x=" << o.x << ",y=" << o.y << "},\n";
  out << "}\n";
  // Flushing first lets a failed buffered write reach the result; left to the destructor, it would
  // go unnoticed.
  return static_cast<bool>(out.flush());
}

}  // namespace game::gm
