#include "app/ScriptProbes.h"

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

#include "core/UI.h"
#include "core/View.h"
#include "core/base/Logging.h"
#include "core/net/MessageWatch.h"
#include "core/net/ScriptInit.h"
#include "platform/engine/Director.h"
#include "platform/qv/Widget.h"

#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/scene/view/SceneView.h"

namespace entry {

std::string playEvent(const core::NetMessage& m, int64_t me) {
  if (!m.row || me == 0) return {};
  auto num = [&](const char* field) { return std::to_string(m.get(field).asInt()); };
  auto cell = [&] { return "(" + num("pos_x") + ", " + num("pos_y") + ")"; };
  const std::string& name = m.row->name;
  if (name == "move_to") {
    if (m.get("role_id").asInt() != me) return {};
    const int64_t type = m.get("type").asInt();
    // A move within the map (a teleport to a place of the same map) comes
    // without an entry.
    if (type == GameConsts::MOVE_MODE::MOVEMODE_TELEPORTATION) return "teleport to " + cell();
    // A stop's answer carries no step of its own.
    if (type != GameConsts::MOVE_MODE::MOVEMODE_RUN || m.get("index").asInt() == 0) return {};
    return "step " + num("index") + " taken to " + cell();
  }
  if (name == "kick_back") return m.get("role_id").asInt() == me ? "step refused at " + cell() : std::string();
  if (name == "attack" || name == "magic_attack")
    return m.get("attacker").asInt() == me ? "blow at " + num("target") : std::string();
  if (name == "be_kill")
    return m.get("killer_id").asInt() == me && m.get("role_id").asInt() != me ? "kill of " + num("role_id") : std::string();
  if (name == "fly_item_to_bag") return "pick-up";
  if (name == "enter_map") return "entry to map " + num("map_template_id") + " at " + cell();
  return {};
}

std::string sentEvent(std::string_view name, const std::vector<core::Value>& args) {
  auto arg = [&](size_t i) { return i < args.size() ? args[i].asInt() : 0; };
  if (name == "move" && args.size() >= 4 && arg(1) == GameConsts::MOVE_MODE::MOVEMODE_RUN)
    return "step " + std::to_string(arg(3)) + " sent";
  if (name == "pick_item" && !args.empty()) return "pick-up asked for " + std::to_string(arg(0));
  return {};
}

std::vector<std::string> emptyBoxes(const qv::Widget& window) {
  std::vector<std::string> out;
  std::vector<std::pair<const qv::Widget*, std::string>> todo{{&window, window.getName()}};
  while (!todo.empty()) {
    auto [w, path] = todo.back();
    todo.pop_back();
    if (!w->isVisible()) continue;
    if (w != &window && w->getName() == "icon" && w->getPicture().empty()) out.push_back(path);
    for (const qv::Widget* c : w->getChildWidgets()) todo.emplace_back(c, path + "/" + c->getName());
  }
  return out;
}

namespace {

// A line of the play log, stamped with the frame and the frame clock.
void logPlay(const std::string& event) {
  const engine::Director* director = engine::Director::getInstance();
  char at[64];
  std::snprintf(at, sizeof at, "play: frame %llu at %.3f s: ", static_cast<unsigned long long>(director->getTotalFrames()),
                director->getTotalTime());
  core::log_info(at + event);
}

}  // namespace

std::map<std::string, std::function<bool(const std::string&)>> scriptProbes() {
  std::map<std::string, std::function<bool(const std::string&)>> probes;
  probes["hit"] = [](const std::string& args) {
    std::istringstream in(args);
    double x = 0, y = 0;
    if (!(in >> x >> y)) return false;
    const scene::SceneView* view = scene::SceneView::instance();
    return view && view->hitTest(x, y) != 0;
  };
  probes["untracked"] = [](const std::string& args) {
    std::istringstream in(args);
    long long task = 0;
    if (!(in >> task)) return false;
    const game::HudController* hud = game::HudController::instance();
    const game::HudTaskView* tracker = hud ? hud->getActivityParent() : nullptr;
    // A quest run ends with automatic play off: a tracker between two
    // redraws, or on another tab, does not count as the quest gone.
    return tracker && tracker->rowText(task) == nullptr && game::AIController::getAIStata() == game::AI_STATA_NONE;
  };
  // What the server told of the player's own play, counted from its
  // messages: monsters it killed (a death whose killer is the player) and
  // drops picked up (each flies into the bag).
  struct Played {
    long kills = 0, picks = 0;
    // The counts when the waiting step began (none: it has not asked yet).
    bool asked = false;
    long killsFrom = 0, picksFrom = 0;
  };
  auto played = std::make_shared<Played>();
  core::setMessageWatcher([played](const core::NetMessage& m) {
    if (!m.row) return;
    if (const std::string event = playEvent(m, game::MainPlayData::instance().playerId); !event.empty()) logPlay(event);
    if (m.row->name == "be_kill") {
      const int64_t me = game::MainPlayData::instance().playerId;
      if (me != 0 && m.get("killer_id").asInt() == me && m.get("role_id").asInt() != me) ++played->kills;
    } else if (m.row->name == "fly_item_to_bag") {
      ++played->picks;
    }
  });
  core::setSendWatcher([](int64_t id, const std::vector<core::Value>& args) {
    for (const char* name : {"move", "pick_item"}) {
      if (core::PacketID(name) != id) continue;
      if (const std::string event = sentEvent(name, args); !event.empty()) logPlay(event);
      return;
    }
  });
  probes["autoplayed"] = [played](const std::string& args) {
    std::istringstream in(args);
    long kills = 0, picks = 0;
    if (!(in >> kills >> picks)) return false;
    if (!played->asked) {
      played->asked = true;
      played->killsFrom = played->kills;
      played->picksFrom = played->picks;
    }
    const bool met = played->kills - played->killsFrom >= kills && played->picks - played->picksFrom >= picks;
    if (met) played->asked = false;  // a later step counts afresh
    return met;
  };
  probes["filled"] = [](const std::string& args) {
    std::istringstream in(args);
    std::string name;
    if (!(in >> name)) return false;
    const core::View* view = core::UI::instance().getOpenedUI(name);
    if (!view || !view->ui()) return false;
    static std::set<std::string> told;
    const std::vector<std::string> empty = emptyBoxes(*view->ui());
    for (const std::string& path : empty)
      if (told.insert(path).second) core::log_info("empty box: " + path);
    return empty.empty();
  };
  return probes;
}

}  // namespace entry
