// The treasure library's windows: the one-key price in its three forms by
// the marks held, and the panel's exit asking only while five or six boxes
// are left unopened.
#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "qvgame/DigTreasure/view/digTreasureOneKey.h"
#include "qvgame/fuben/view/mainLibraryView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
using game::digTreasureOneKey;
namespace MT = GameConsts::MODULE_TYPE;

// Checks two calculations behind the library windows: the text and diamond price of opening
// everything at once, and the count of unopened boxes that decides whether leaving asks first. The
// price takes all its inputs as arguments. The panel cases instead read the local player record,
// which taken() fills box by box and which starts from a rebuilt runtime.
TEST(LibraryOneKeyCost, TheTextNamesMarksAndDiamondsByWhatIsHeldAndEqualDiamondsAreEnough) {
  struct Case {
    int64_t held;
    double gold;
    std::string text;
    int64_t diamonds;
    bool diamondsShort;
  };
  // The price is 21 marks, and each missing mark costs 10 diamonds: 5 held leaves 16 missing, so
  // 160. Holding 30 still uses 21. Texts are compared whole, down to the quotes round the colour,
  // which only the marks-only form has.
  const Case cases[] = {
      {0, 210, "<font align='center'>消耗：<font color=#00ff00>210元宝 </font></font>", 210, false},
      {0, 209, "<font align='center'>消耗：<font color=#ff0000>210元宝 </font></font>", 210, true},
      {5, 160, "<font align='center'>消耗：<font color=#00ff00>印记*5 + 160元宝</font></font>", 160, false},
      {5, 20, "<font align='center'>消耗：<font color=#ff0000>印记*5 + 160元宝</font></font>", 160, true},
      {21, 0, "<font align='center'>消耗：<font color='#00ff00'>印记*21 </font></font>", 0, false},
      {30, 0, "<font align='center'>消耗：<font color='#00ff00'>印记*21 </font></font>", 0, false},
  };
  for (const Case& c : cases) {
    const digTreasureOneKey::Cost cost = digTreasureOneKey::costOf(c.held, 21, 10, c.gold);
    EXPECT_EQ(cost.text, c.text) << c.held << " held, " << c.gold << " diamonds";
    EXPECT_EQ(cost.diamonds, c.diamonds) << c.held << " held";
    EXPECT_EQ(cost.diamondsShort, c.diamondsShort) << c.held << " held, " << c.gold << " diamonds";
  }
}

class LibraryPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Runtime::rebuild(); }
  void TearDown() override { core::Runtime::rebuild(); }
  // A box counts as opened once key 1000 + box holds 1, so taken(3) writes key 1003.
  void taken(int64_t box) {
    game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_TREASURE_MAP_INFO, 1000 + box, Value(int64_t{1}));
  }
};

TEST_F(LibraryPanelTest, LeavingAsksWithFiveOrSixBoxesUnopenedAndNotWithFour) {
  EXPECT_EQ(game::mainLibraryView::unopenedBoxes(), 6);
  EXPECT_TRUE(game::mainLibraryView::asksBeforeLeaving()) << "six unopened";
  taken(3);
  EXPECT_EQ(game::mainLibraryView::unopenedBoxes(), 5);
  EXPECT_TRUE(game::mainLibraryView::asksBeforeLeaving()) << "five unopened";
  taken(6);
  EXPECT_EQ(game::mainLibraryView::unopenedBoxes(), 4);
  EXPECT_FALSE(game::mainLibraryView::asksBeforeLeaving()) << "four unopened";
  // Boxes 3 and 6 are already taken; these four bring the unopened count to zero.
  for (int64_t k : {1, 2, 4, 5}) taken(k);
  EXPECT_FALSE(game::mainLibraryView::asksBeforeLeaving()) << "all opened";
}

}  // namespace
