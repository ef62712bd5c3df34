// The script player's play log words each server message about the player's
// own play (steps, push-backs, blows, kills, pick-ups, map entries and
// teleports), read by the fields of the client's real message table, and
// keeps out what tells of others or carries no step.
#include "app/ScriptProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/net/ProtoTable.h"
#include "platform/engine/Ref.h"
#include "platform/qv/Widget.h"

namespace {

using core::Value;

constexpr int64_t kMe = 7001, kOther = 7002, kMonster = 90017;

const core::ProtoTable& serverTable() {
  static const core::ProtoTable t = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  return t;
}

core::NetMessage message(const std::string& name, std::vector<int64_t> ints) {
  core::NetMessage m;
  const auto id = serverTable().idOf(name);
  if (!id) {
    ADD_FAILURE() << "no message " << name;
    return m;
  }
  m.id = *id;
  m.row = serverTable().row(*id);
  for (int64_t v : ints) m.values.emplace_back(static_cast<long long>(v));
  return m;
}

TEST(ScriptPlayLog, TheServersWordsOfThePlayersOwnPlayAreLoggedAndOthersAreNot) {
  struct Case {
    const char* name;
    std::vector<int64_t> fields;  // in the table's order
    std::string logged;
  };
  const Case cases[] = {
      // move_to: role, x, y, direction, type (1 a run, 0 a stop, 2 a teleport), step counter.
      {"move_to", {kMe, 23, 12, 6, 1, 14}, "step 14 taken to (23, 12)"},
      {"move_to", {kMe, 23, 12, 6, 0, 0}, ""},          // the stop's answer
      {"move_to", {kMe, 23, 12, 6, 1, 0}, ""},          // a walk the server made, no step of the client's
      {"move_to", {kOther, 23, 12, 6, 1, 14}, ""},      // another's walk
      {"move_to", {kMonster, 23, 12, 6, 1, 0}, ""},
      {"move_to", {kMe, 12, 18, 6, 2, 0}, "teleport to (12, 18)"},  // 2: a teleport within the map
      {"move_to", {kOther, 12, 18, 6, 2, 0}, ""},
      // kick_back: role, direction, x, y.
      {"kick_back", {kMe, 6, 21, 12}, "step refused at (21, 12)"},
      {"kick_back", {kOther, 6, 21, 12}, ""},
      // attack and magic_attack: attacker, target, x, y (, skill, level).
      {"attack", {kMe, kMonster, 30, 18}, "blow at 90017"},
      {"attack", {kMonster, kMe, 30, 18}, ""},          // a blow the player took
      {"magic_attack", {kMe, kMonster, 30, 18, 10012, 1}, "blow at 90017"},
      {"magic_attack", {kOther, kMonster, 30, 18, 10012, 1}, ""},
      // be_kill: the dead, the killer, x, y.
      {"be_kill", {kMonster, kMe, 30, 18}, "kill of 90017"},
      {"be_kill", {kMonster, kOther, 30, 18}, ""},
      {"be_kill", {kMe, kMonster, 30, 18}, ""},         // the player's own death
      {"enter_map", {5, 12, 18, 102}, "entry to map 102 at (12, 18)"},
      {"show_damage", {kMe, kMonster, 40, 0}, ""},
  };
  for (const Case& c : cases) {
    core::NetMessage m = message(c.name, c.fields);
    ASSERT_NE(m.row, nullptr) << c.name;
    EXPECT_EQ(entry::playEvent(m, kMe), c.logged) << c.name << " " << ::testing::PrintToString(c.fields);
  }
  // A pick-up names no role: the server sends it to the picker alone.
  core::NetMessage fly = message("fly_item_to_bag", {});
  fly.values = {Value(0LL), Value::array(), Value::array()};
  EXPECT_EQ(entry::playEvent(fly, kMe), "pick-up");
  // Before the player is known nothing is its own.
  EXPECT_EQ(entry::playEvent(message("be_kill", {kMonster, 0, 30, 18}), 0), "");
  EXPECT_EQ(entry::playEvent(core::NetMessage{}, kMe), "") << "a message read by its id only";
}

TEST(ScriptPlayLog, TheStepsAndPickUpsTheClientSendsAreLoggedAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<int64_t> args;
    std::string logged;
  };
  const Case cases[] = {
      // move: direction, type (1 a run, 0 a stop), key, step counter.
      {"move", {6, 1, 123456, 15}, "step 15 sent"},
      {"move", {6, 0, 123456, 0}, ""},
      {"move", {6, 1}, ""},  // short: no counter to name
      {"pick_item", {500000017}, "pick-up asked for 500000017"},
      {"pick_item", {}, ""},
      {"magic_attack", {10012, 90017}, ""},
  };
  for (const Case& c : cases) {
    std::vector<Value> args;
    for (int64_t v : c.args) args.emplace_back(static_cast<long long>(v));
    EXPECT_EQ(entry::sentEvent(c.name, args), c.logged) << c.name << " " << ::testing::PrintToString(c.args);
  }
}

// A reward window as a player sees it: a box whose icon shows no picture
// stands empty; hidden boxes and a hidden icon are not seen, and only icons
// count (a box's frame or count carries no picture of its own).
TEST(ScriptEmptyBoxes, ShownIconsWithoutAPictureAreTheEmptyBoxes) {
  engine::RefPtr<qv::Widget> window(qv::Widget::create("reward"));
  auto box = [&](const std::string& name, const std::string& picture, bool boxShown, bool iconShown) {
    qv::Widget* b = window->createChild(name, "Widget");
    b->setVisible(boxShown);
    qv::Widget* icon = b->createChild("icon", "Widget");
    icon->setVisible(iconShown);
    if (!picture.empty()) icon->setPicture(picture);
    b->createChild("count", "Label");
  };
  box("item_1", "icon/item/101.png", true, true);
  box("item_2", "", true, true);   // the empty box
  box("item_3", "", false, true);  // a box with no reward, hidden
  box("item_4", "", true, false);  // a box whose icon is hidden
  window->createChild("sys_1", "Widget")->createChild("icon", "Widget");  // a shortcut with no picture
  std::vector<std::string> empty = entry::emptyBoxes(*window);
  std::sort(empty.begin(), empty.end());
  EXPECT_EQ(empty, (std::vector<std::string>{"reward/item_2/icon", "reward/sys_1/icon"}));
  window->getChild("item_2")->getChild("icon")->setPicture("icon/item/102.png");
  window->getChild("sys_1")->setVisible(false);
  EXPECT_TRUE(entry::emptyBoxes(*window).empty());
  window->destroy();
  engine::AutoreleasePool::instance().drain();
}

}  // namespace
