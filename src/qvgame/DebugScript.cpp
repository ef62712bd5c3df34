/*
 * Runs the developer script and its name sweep. A sweep is a small state machine of list kind,
 * adjective row and noun row, which a repeating timer advances one tick at a time. The timer
 * callback shares ownership of the sweep and removes its own timer once both lists are done.
 */
#include "qvgame/DebugScript.h"

#include <memory>

#include "core/UI.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Utility.h"
#include "qvgame/chat/ChatController.h"

namespace game {

namespace {

struct ListKind {
  const char* adjectiveTable;
  const char* adjectiveField;
  const char* nounTable;
  const char* nounField;
};
// Kind 2 is the men's list; the sweep asks for the women's with kind 3 and ends at 4.
const ListKind& listOf(int kind) {
  static const ListKind man{"AdjectivenamelistManData", "adjectivenamelist_man", "HotspotnamelistManData",
                            "hotspotnamelist_man"};
  static const ListKind woman{"AdjectivenamelistWomanData", "adjectivenamelist_woman", "HotspotnamelistWomanData",
                              "hotspotnamelist_woman"};
  return kind == 2 ? man : woman;
}

// The text of a row's field, or none when the table lacks the row.
std::optional<std::string> cell(const char* table, const char* field, int64_t row) {
  core::Value r;
  try {
    r = ConfigManager::getConfig(table, core::Value(row));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (r.isNil()) return std::nullopt;
  return r.get(field).toText();
}

int64_t rowCount(const char* table) {
  try {
    const core::Value t = ConfigManager::getConfig(table);
    return t.isTable() ? static_cast<int64_t>(t.asTable()->countFields()) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

struct ScriptState {
  bool defined = false;
  int running = 0;
};
ScriptState& script() {
  static ScriptState s;
  return s;
}

}  // namespace

std::optional<std::string> NameSweep::tick() {
  if (ended()) return std::nullopt;
  const ListKind& list = listOf(kind_);
  const std::optional<std::string> adjective = cell(list.adjectiveTable, list.adjectiveField, adjective_);
  // A missing adjective row marks the end of the list. Moving to the next kind uses up this tick
  // without sending.
  if (!adjective) {
    ++kind_;
    adjective_ = 1;
    noun_ = 1;
    return std::nullopt;
  }
  const std::vector<std::string> chars = core::utility::StringToTable(*adjective);
  const std::string last = chars.empty() ? std::string() : chars.back();
  int64_t& count = lastCharCount_[last];
  // With 3 nouns, a character's first adjective takes 4 ticks, three names and one miss, leaving
  // the count at 4. The second adjective passes 4 > 4, sends one name and raises it to 5; from
  // then on adjectives with that ending are skipped.
  if (count > rowCount(list.nounTable) + 1) {
    ++adjective_;
    noun_ = 1;
    return std::nullopt;
  }
  ++count;
  // The noun is the row just tested: every noun is used, from the first,
  // and the sweep never reads past the last row.
  const std::optional<std::string> noun = cell(list.nounTable, list.nounField, noun_);
  if (!noun) {
    ++adjective_;
    noun_ = 1;
    return std::nullopt;
  }
  const std::string name = *adjective + *noun;
  // Rows are counted from 1 here, but the message gets them counted from 0.
  ChatController::sendTestName(name, kind_, adjective_ - 1, noun_ - 1);
  ++noun_;
  return name;
}

void DebugScript::autosaybb() {
  auto sweep = std::make_shared<NameSweep>();
  // The id is known only after addTimer returns, so the callback holds a shared slot that is
  // filled in afterwards.
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  ++script().running;
  *id = core::TimerManager::instance().addTimer(
      [sweep, id](double) {
        sweep->tick();
        if (!sweep->ended()) return;
        --script().running;
        core::TimerManager::instance().removeTimer(*id);
      },
      0.5);
}

bool DebugScript::autosaybbDefined() { return script().defined; }
int DebugScript::runningSweeps() { return script().running; }

void DebugScript::run() {
  script().defined = true;
  try {
    // A failure to open the window is logged and goes no further; the sweep is already marked as
    // defined by then.
    core::UI::instance().open("wuhun_get_stone");
  } catch (const std::exception& e) {
    core::log_error("developer script: the award window did not open:", e.what());
  }
}

}  // namespace game
