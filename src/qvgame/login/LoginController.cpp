/*
 * Receives the server's general system and failure messages and turns them into what the player
 * sees. The constructor binds both handlers and installs the default table lookups, and init
 * registers the controller's messages once. A system message goes to the tip controller first, and
 * then its id is looked up. Without a system row it is offered to the rumor callback; with one it
 * ends as an item tip, a bottom-left line, a running tip or a plain tip. The lookups and display
 * callbacks are replaceable functions, tested before each call.
 */
#include "qvgame/login/LoginController.h"

#include "core/base/EventBus.h"

#include <regex>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/tip/TipController.h"

namespace game {

using core::Value;

namespace {

// A lookup that throws is logged and answered with nil, so callers handle it like a missing row.
Value tableRow(const char* table, int64_t id) {
  try {
    return ConfigManager::getConfig(table, Value(static_cast<long long>(id)));
  } catch (const std::exception& e) {
    core::log_error(std::string("table ") + table + ": " + e.what());
    return {};
  }
}

// A placeholder is a brace, one decimal digit and a brace.
const std::regex& placeholder() {
  // Static because std::sregex_iterator keeps a pointer to the expression, which must outlive the
  // loop in system_msg.
  static const std::regex re("\\{[0-9]\\}");
  return re;
}

}  // namespace

LoginController& LoginController::instance() { return core::Runtime::current().get<LoginController>(); }

LoginController::LoginController() {
  bindSocketHandler("system_msg", &LoginController::system_msg);
  bindSocketHandler("system_failed", &LoginController::system_failed);
  systemMsgRow = [](int64_t id) { return tableRow("SystemMsgData", id); };
  rumorRow = [](int64_t id) { return tableRow("RumorConfig", id); };
}

void LoginController::init() {
  if (inited_) return;
  inited_ = true;
  GlobalController::registerOwnedMessages(this, "LoginController");
}


void LoginController::system_msg(const core::NetMessage& m) {
  auto& tips = TipController::instance();
  Value idv = m.get("id");
  Value args = m.get("args");
  int64_t id = idv.asInt();
  tips.system_msg(id, args);
  Value row = systemMsgRow ? systemMsgRow(id) : Value();
  if (row.isNil()) {
    Value rumor = rumorRow ? rumorRow(idv.isNil() ? 0 : id) : Value();
    if (!rumor.isNil() && dealRumorMsg) dealRumorMsg(rumor, m);
    return;
  }
  switch (id) {
    case 1006:
    case 1007:
    case 10004: tips.showTipsGetItem(1); return;
    case 1008:
    case 1009: tips.showTipsGetItem(0); return;
    case 11174: tips.showTipsGetItem(4020301); return;
    default: break;
  }
  std::string msg = row.get("msg").asString();
  Value first = args.get(1);
  int64_t type = row.get("type").asInt();
  // Type 1007 goes to the bottom-left lines. Ids other than 1019 pass the record with the unfilled
  // text and stop there; 1019 is filled here and also goes on to the tip at the end.
  if (type == 1007) {
    if (id != 1019) {
      if (addLeftDownTips) addLeftDownTips("exp", m.record(), msg);
      return;
    }
    // Placeholders are filled by order of appearance, not by their digit, and from the third on
    // they become empty. With "{0} x{1}", a first argument "Sword" and no second one, the result
    // is "Sword x1".
    std::string a1 = first.toText();
    std::string a2 = args.get(2).isNil() ? "1" : args.get(2).toText();
    std::string filled;
    int slot = 0;
    auto begin = std::sregex_iterator(msg.begin(), msg.end(), placeholder());
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      filled += msg.substr(last, static_cast<size_t>(it->position()) - last);
      filled += slot == 0 ? a1 : slot == 1 ? a2 : std::string();
      ++slot;
      last = static_cast<size_t>(it->position() + it->length());
    }
    filled += msg.substr(last);
    if (addLeftDownTips) addLeftDownTips("bag", Value(), filled);
    msg = filled;
  }
  std::smatch hit;
  // Replaces just the first placeholder, whatever its digit, with the first argument; later ones
  // stay in the text.
  if (std::regex_search(msg, hit, placeholder())) {
    msg = msg.substr(0, static_cast<size_t>(hit.position())) + first.toText() +
          msg.substr(static_cast<size_t>(hit.position() + hit.length()));
  }
  if (type == 1011) {
    tips.showRunTip(msg);
  } else {
    tips.showTip(msg);
  }
}

// The refusal is shown, then announced as SystemFailed {msg_id, error_no}
// for the feature whose message it answers.
void LoginController::system_failed(const core::NetMessage& m) {
  TipController::instance().showTip(std::to_string(m.get("msg_id").asInt()) + "系统错误" +
                                    std::to_string(m.get("error_no").asInt()));
  core::EventBus::instance().dispatchEvent(
      core::Event::SystemFailed, core::Value::table({{"msg_id", m.get("msg_id")}, {"error_no", m.get("error_no")}}));
}

}  // namespace game
