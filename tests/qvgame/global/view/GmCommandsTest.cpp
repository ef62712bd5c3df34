// The developer command panel's commands against the stand-in game server:
// the preset search, a preset's lines, the character build-up with its two
// timed phases, the server's refusal of a role without the GM right, and the
// model-offset table's file.
#include "qvgame/global/view/GmCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../core/net/ConnectionFixture.h"
#include "tools/gameserver/Gm.h"

namespace {

using game::gm::GmRow;

// Rows are addressed from 1 by the search results and by sendGmRow, so row 3 is kRows[2].
const std::vector<GmRow> kRows = {{"加满货币", {"@addmoney 1 2 3 4 5"}},
                                  {"获取1000万魂力", {"@addattribute 55 10000000"}},
                                  {"获得新手礼包", {"@awarditem 3010001 1 0", "@uplevel 10", "@charge 1"}}};

// Counting goes by whole characters, not bytes: one typed Chinese character scores 1 although it
// takes several bytes in UTF-8. Rows that score nothing are left out, and so an empty text finds
// no rows.
TEST(GmSearch, CountsEachTypedCharacterFoundInTheNameBestFirst) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> rowsAndCounts;
  };
  const Case cases[] = {
      {"", {}},
      {"X", {}},
      {"获", {{2, 1}, {3, 1}}},
      {"获获", {{2, 2}, {3, 2}}},  // typed twice, counted twice
      {"得获", {{3, 2}, {2, 1}}},
      {"满力", {{1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<int, int>> got;
    for (const auto& m : game::gm::searchGm(kRows, c.text)) got.emplace_back(m.row, m.count);
    // Only the texts whose rows tie are sorted. The one with unequal counts keeps its order, so
    // row 3 with 2 must really come before row 2 with 1.
    if (std::string(c.text) == "获" || std::string(c.text) == "获获" || std::string(c.text) == "满力") {
      std::sort(got.begin(), got.end());  // equal counts come in no defined order
    }
    EXPECT_EQ(got, c.rowsAndCounts);
  }
}

// The first preset has to open with the starter line, which sendGmRow answers with the build-up
// list. The list is pinned by its size and by samples from its start, middle and end, so an
// inserted or dropped command shows up as a shifted index.
TEST(GmSearch, TheShippedPresetsAreReadAfreshWithTheBuildUpFirst) {
  const auto rows = game::gm::loadGmRows();
  ASSERT_FALSE(rows.empty());
  ASSERT_FALSE(rows[0].gmList.empty());
  EXPECT_EQ(rows[0].gmList[0], "@jh");
  EXPECT_EQ(game::gm::buildUpCommands().size(), 62u);
  EXPECT_EQ(game::gm::buildUpCommands()[2], "@awarditem 4120001 11 0");
  EXPECT_EQ(game::gm::buildUpCommands()[19], "@awarditem 1060760 2 0");
  EXPECT_EQ(game::gm::buildUpCommands()[57], "@awarditem 1160010 2 1 0");
  EXPECT_EQ(game::gm::buildUpCommands().back(), "@upspiritlevel 5");
}

class GmCommandsTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    gm = gameserver::Gm::install(home, [this](gameserver::FeatureContext&, const core::NetMessage& m) {
      chat.push_back(m.get("words").toText());
    });
    enterWorld();
    // Messages sent while entering the world are dropped here, so the tests count only their own.
    home.clearReceived();
  }
  // Lets the traffic settle, checks the fixed arguments of each talk message and returns the
  // words. Nothing is cleared, so a later call returns the earlier lines as well.
  std::vector<std::string> talks() {
    settle();
    std::vector<std::string> out;
    for (const auto& r : home.received("talk")) {
      EXPECT_EQ(r.args[0].asInt(), game::gm::GM_CHANNEL);
      EXPECT_EQ(r.args[1].toText(), "");
      EXPECT_EQ(r.args[3].asInt(), 0);
      out.push_back(r.args[2].toText());
    }
    return out;
  }
  std::shared_ptr<gameserver::Gm> gm;
  std::vector<std::string> chat;
};

TEST_F(GmCommandsTest, APresetSendsItsLinesInOrderAndTheServerRefusesThemWithoutTheRight) {
  game::gm::sendGmRow(kRows, 3);
  game::gm::sendGmRow(kRows, 9);  // no such row
  // The lines do reach the server, in order; the refusal shows only in the empty accepted list.
  EXPECT_EQ(talks(), kRows[2].gmList);
  EXPECT_TRUE(gm->accepted().empty()) << "the role is no GM";
  gm->grant(roleId);
  game::gm::sendGmRow(kRows, 1);
  settle();
  ASSERT_EQ(gm->accepted().size(), 1u);
  EXPECT_EQ(gm->accepted()[0].words, "@addmoney 1 2 3 4 5");
  EXPECT_EQ(gm->accepted()[0].roleId, roleId);
  // A plain chat line is no command: it goes on to the chat.
  core::Network::instance().sendMsg(std::string_view("talk"), {core::Value(1000), core::Value(""), core::Value("hi"), core::Value(0)});
  settle();
  // The refused preset lines are absent here too: a command without the right is not passed on as
  // chat.
  EXPECT_EQ(chat, std::vector<std::string>{"hi"});
  EXPECT_EQ(gm->accepted().size(), 1u);
}

// A row whose first line is the starter is replaced by the build-up: neither the starter nor the
// line after it may reach the server.
TEST_F(GmCommandsTest, TheBuildUpSendsItsCommandsThenThirteenStepsAndNeverTheStarter) {
  gm->grant(roleId);
  const std::vector<GmRow> rows = {{"一键成长", {"@jh", "@never"}}};
  game::gm::sendGmRow(rows, 1);
  // 3.3 seconds at 0.05 make 66 ticks, enough for the 62 commands but ending before the second
  // phase begins.
  run(3.3, 0.05);
  const auto lines = talks();
  EXPECT_EQ(lines, game::gm::buildUpCommands());
  EXPECT_EQ(gm->accepted().size(), 62u) << "a GM's commands are all taken";
  EXPECT_EQ(home.count("up_metempsychosis_level"), 0u) << "the steps start a second later";
  run(14, 0.5);
  EXPECT_EQ(home.count("up_metempsychosis_level"), 5u);
  EXPECT_EQ(home.count("up_spiritstove_level"), 250u);
  EXPECT_EQ(home.count("up_doublehit"), 20u);
  // The ring messages add up over several steps: 5 + 60 + 60 + 30 = 155, the total that must still
  // stand after the extra run below.
  EXPECT_EQ(home.count("up_ring_level"), 5u + 60u + 60u + 30u);
  EXPECT_EQ(home.count("guanzhi_level_up"), 50u);
  EXPECT_EQ(home.count("wings_advance"), 100u);
  const auto stoves = home.received("up_spiritstove_level");
  EXPECT_EQ(stoves.front().args[0].asInt(), 1);
  EXPECT_EQ(stoves.back().args[0].asInt(), 5);
  run(3, 0.5);
  EXPECT_EQ(home.count("up_ring_level"), 155u) << "nothing after the last step";
}

TEST(GmOffsets, SavedOffsetsReadBackAndAnUnwritablePlaceFails) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("gm_offsets_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = dir / "src" / "config" / "frameOffeset.txt";
  // A missing file reads as an empty table, not as an error.
  EXPECT_TRUE(game::gm::loadOffsets(file).empty());
  game::gm::OffsetTable table = {{0, {1, 2}}, {1001, {-5, 7}}};
  // The src/config folders do not exist yet, so saving has to create them; the rest of the test
  // needs the file and stops here without it.
  ASSERT_TRUE(game::gm::saveOffsets(table, file));
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[1001]={x=-5,y=7},"), std::string::npos);
  const auto back = game::gm::loadOffsets(file);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at(0).y, 2) << "model id 0 is stored like any other";
  EXPECT_EQ(back.at(1001).x, -5);
  std::filesystem::create_directories(dir / "blocked");
  EXPECT_FALSE(game::gm::saveOffsets(table, dir / "blocked"));  // a folder is no file
  std::filesystem::remove_all(dir);
}

}  // namespace
