/*
 * Calls the toolkit's helpers directly and compares what they return, or the state they leave on
 * widgets, with fixed expectations. Plain cases need no window; the fixtures derive from
 * testhost::HeadlessTest, whose host supplies a root widget and a tick() that lets destroyed
 * widgets and references held for the frame go. The pool cases start from a pool filled in SetUp
 * and rely on exact slot numbers, so the order of takes, destroys and ticks in them matters. Timed
 * helpers are driven by hand through the TimerManager or by stepping actions, never by real time.
 * The award hooks and the table root outlive a single case and are put back after use.
 */
#include "core/UIUtil.h"

#include <gtest/gtest.h>

#include <set>

#include <filesystem>

#include "config/ItemData.h"
#include "core/managers/TimerManager.h"
#include "core/utils/Color.h"
#include "qvgame/global/model/GameData.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

using core::UIUtil;
using core::Value;

namespace {

// getFormatNum and getFormatNum2 return a Value that can hold a number or a text, so the tables
// compare through toText(). That hides the type, which is why the number case is checked
// separately with isNumber().
std::string text(const Value& v) { return v.toText(); }

}  // namespace

// The units change one below the round number: 99998 is still written out but 99999 is already
// 10万, and 99999998 is 9999万 while 99999999 is 1.0亿. Moving a threshold by one breaks these
// neighbouring rows.
TEST(UIUtilFormat, CompactAmounts) {
  struct Case {
    double v;
    // With whole set, 99999 is cut to 9万 instead of becoming 10万. With force set, a negative
    // amount is kept, so -5 gives "-5" where it would otherwise show as "0".
    bool whole, force;
    std::string want;
  } cases[] = {
      {0, false, false, "0"},
      {-5, false, false, "0"},
      {-5, false, true, "-5"},
      {99998, false, false, "99998"},
      {99999, false, false, "10万"},
      {99999, true, false, "9万"},
      {123456, false, false, "12万"},
      {99999998, false, false, "9999万"},
      {99999999, false, false, "1.0亿"},
      {100000000, false, false, "1.0亿"},
      {100900000, false, false, "1.0亿"},
      {101000000, false, false, "1.1亿"},
      {121000000, false, false, "1.2亿"},
      {123456789, false, false, "1.3亿"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(UIUtil::getFormatNum(c.v, c.whole, c.force)), c.want) << c.v;
  }
  // Small amounts stay numbers, not texts.
  EXPECT_TRUE(UIUtil::getFormatNum(99998).isNumber());
}

// Unlike getFormatNum, this form writes amounts out up to 999999. In 万 it cuts after one decimal,
// so 1009999 (100.9999万) gives 100.9万; in 亿 it rounds up at the second decimal and drops trailing
// zeros, so 123456789 gives 1.24亿 and 150000000 gives 1.5亿.
TEST(UIUtilFormat, CompactAmountsWithTwoDecimals) {
  struct Case {
    std::optional<double> v;
    std::string want;
  } cases[] = {
      {std::nullopt, "0"}, {-3, "0"},           {999999, "999999"},   {1000000, "100.0万"},
      {1009999, "100.9万"}, {1234567, "123.4万"}, {99999999, "9999.9万"}, {100000000, "1亿"},
      {123456789, "1.24亿"}, {150000000, "1.5亿"},
  };
  // An empty optional formats as 0; the -1 here only labels that row in a failure message.
  for (const auto& c : cases) EXPECT_EQ(text(UIUtil::getFormatNum2(c.v)), c.want) << c.v.value_or(-1);
}

TEST(UIUtilFormat, DiscountsNumeralsAndIcons) {
  // The pair is the whole part and first decimal of price over original, counted in tenths: 8 of
  // 10 is 8.0, and 1 of 3 is 3.33, cut to 3 and 3. A missing price gives zeros instead of failing.
  EXPECT_EQ(UIUtil::getDiscountTab(8, 10), std::make_pair(std::string("8"), std::string("0")));
  EXPECT_EQ(UIUtil::getDiscountTab(1, 3), std::make_pair(std::string("3"), std::string("3")));
  EXPECT_EQ(UIUtil::getDiscountTab(std::nullopt, 3), std::make_pair(std::string("0"), std::string("0")));

  // Digits are accepted as a number or as text. 20 still converts, but 21 and text that is no
  // number give an empty result, which callers must check before using it.
  EXPECT_EQ(UIUtil::toChineseNumber(Value("7")), "七");
  EXPECT_EQ(UIUtil::toChineseNumber(Value(0)), "零");
  EXPECT_EQ(UIUtil::toChineseNumber(Value(13)), "十三");
  EXPECT_EQ(UIUtil::toChineseNumber(Value(20)), "二十");
  EXPECT_FALSE(UIUtil::toChineseNumber(Value(21)));
  EXPECT_FALSE(UIUtil::toChineseNumber(Value("x")));

  // The square variant is named by putting _s before the extension, so the argument has to carry
  // its extension.
  EXPECT_EQ(UIUtil::getSquareSkillIcon("skill_201.png"), "skill_201_s.png");
  EXPECT_EQ(UIUtil::getRoleIconPath(), "icon/head/s11.png");
  EXPECT_EQ(UIUtil::getRoleIconPath(23), "icon/head/s23.png");
}

TEST(UIUtilAwards, ParallelListsBecomeEntries) {
  auto entries = UIUtil::getAwardTable({3, 5}, {0, 2010001}, {100, 1});
  ASSERT_EQ(entries.size(), 2u);
  // An id of 0 means the type itself identifies the award: type 3 with id 0 becomes {3, 100}.
  // Otherwise the id wins and the type is dropped, so type 5 with id 2010001 becomes {2010001, 1}.
  EXPECT_EQ(entries[0], (core::ItemEntry{3, 100}));
  EXPECT_EQ(entries[1], (core::ItemEntry{2010001, 1}));
}

TEST(UIUtilAwards, CurrencyNameIconAndLevelScaledCount) {
  auto name = UIUtil::getAwardName({7, 0, 10});
  EXPECT_EQ(name.first, "经验");
  EXPECT_EQ(name.second, 1);
  // The award type serves as the index into awardTypes(), so the icon is compared with row 7 of
  // that table and not with a literal.
  EXPECT_EQ(UIUtil::getAwardIcon({7, 0, 10}), UIUtil::awardTypes()[7].icon);

  // awardTypes() and playerLevelSource() hand out references to shared state, so the old values
  // are kept and written back at the end. Use EXPECT checks in between: a failing ASSERT returns
  // at once and would skip the restore.
  auto saved = UIUtil::awardTypes()[8].count;
  auto savedLevel = UIUtil::playerLevelSource();
  UIUtil::awardTypes()[8].count = [](int64_t level) { return static_cast<double>(level) * 100; };
  UIUtil::playerLevelSource() = [] { return int64_t{50}; };
  // The hook gives 50 * 100 = 5000 for one unit, so 3 units make 15000. The display version runs
  // the product through the compact format: 5000 * 3000 = 15000000, shown as 1500万.
  EXPECT_EQ(UIUtil::getAwardCount2({8, 0, 3}), 15000);
  EXPECT_EQ(text(UIUtil::getAwardCount({8, 0, 3000})), "1500万");
  UIUtil::awardTypes()[8].count = saved;
  UIUtil::playerLevelSource() = savedLevel;
}

TEST(UIUtilText, ColoursAndRequirementLines) {
  EXPECT_FALSE(UIUtil::setTextColorExp(std::nullopt, true));
  EXPECT_EQ(UIUtil::setTextColorExp(std::string("ok"), true), "<font color='#00ff00'>ok</font>");
  EXPECT_EQ(UIUtil::setTextColorExp(std::string("no"), false), "<font color='#ff0000'>no</font>");
  // The amount owned comes before the amount required, whatever the function's name suggests: 3
  // owned of 5 is not enough and turns red. Equal amounts count as enough.
  auto [line, enough] = UIUtil::get_txt_by_need_and_have("需要: ", 3, 5);
  EXPECT_EQ(line, "需要: <font color='#ff0000'>3/5</font>");
  EXPECT_FALSE(enough);
  EXPECT_TRUE(UIUtil::get_txt_by_need_and_have("x", 5, 5).second);
}

// The angle brackets and quotes become entities, so a player's name placed in a rich-text line is
// shown literally and not read as a font tag. Multi-byte characters pass through unchanged.
TEST(UIUtilText, EscapedNamesCannotAddMarkup) {
  EXPECT_EQ(UIUtil::escapeMarkup("<font color='#ff0000'>x</font>"),
            "&lt;font color=&apos;#ff0000&apos;&gt;x&lt;/font&gt;");
  EXPECT_EQ(UIUtil::escapeMarkup("普通名字"), "普通名字");
}

TEST(UIUtilFlags, PackedClaimBits) {
  using V = std::vector<int>;
  // Bits are listed from the lowest up, one entry per bit: 5 is binary 101, giving 1, 0, 1, 0. The
  // NoOff variant starts one bit higher, so its first entry is bit 1 and the same 5 gives 0, 1, 0,
  // 0.
  EXPECT_EQ(UIUtil::getModuleBitData(5, 4), (V{1, 0, 1, 0}));
  EXPECT_EQ(UIUtil::getModuleBitDataNoOff(5, 4), (V{0, 1, 0, 0}));
  EXPECT_EQ(UIUtil::getModuleBitData(0, 3), (V{0, 0, 0}));
  // 4294967295 has bits 0 to 31 set. Entries 32 and 33 must be 0, which fails if the shift wraps
  // around at 32 bits. In the NoOff list, entry 31 is already bit 32 and therefore 0.
  auto wide = UIUtil::getModuleBitData(4294967295.0, 34);
  EXPECT_EQ(wide[31], 1);
  EXPECT_EQ(wide[32], 0);
  EXPECT_EQ(wide[33], 0);
  EXPECT_EQ(UIUtil::getModuleBitDataNoOff(4294967295.0, 32)[31], 0);
  // A negative value counts as no flags at all, not as a two's complement pattern of ones.
  EXPECT_EQ(UIUtil::getModuleBitData(-1, 3), (V{0, 0, 0}));
}

TEST(UIUtilText, SplitByCharacters) {
  const std::string three = "一二三";
  // Positions count characters from 1, not bytes; cutting this text by bytes would split a
  // three-byte character. The last argument is how many characters follow the first one, so (1, 1)
  // gives two characters. Zero means the rest of the text, and reaching past the end gives an
  // empty text.
  EXPECT_EQ(UIUtil::getStrSplit(three, 1, 1), "一二");
  EXPECT_EQ(UIUtil::getStrSplit(three, 2, 1), "二三");
  EXPECT_EQ(UIUtil::getStrSplit("abc", 1, 0), "abc");
  EXPECT_EQ(UIUtil::getStrSplit("abc", 3, 0), "c");
  EXPECT_EQ(UIUtil::getStrSplit("abc", 1, 5), "");
}

// ------------------------------------------------------------ tile pool

class UIUtilPoolTest : public testhost::HeadlessTest {
 protected:
  // Fills the pool from the template before each case, so the cases can count on 100 tiles with
  // slot 1 next. The template carries the children that the reset touches.
  void SetUp() override {
    templ_ = qv::Widget::create("globItemBase");
    templ_->setSize(80, 80);
    templ_->createChild("icon", "Picturebox");
    templ_->createChild("item_bg2", "Picturebox");
    templ_->createChild("count", "Label");
    templ_->createChild("lv_tag", "Label");
    // Differs from the reset value of -1, so the taken-tile case can tell that the reset wrote it.
    templ_->setIntParam("item_type", 5);
    holder_ = host.root()->createChild("holder", "Widget");
    UIUtil::instance().initGloabItemBase(templ_);
  }
  // A window that takes n tiles.
  qv::Widget* window(int n) {
    auto* w = holder_->createChild("win", "Widget");
    // Joining a parent is what keeps a tile taken once the frame is over. A tile that is merely
    // fetched becomes free again after the next tick.
    for (int i = 0; i < n; ++i) w->addChildWidget(UIUtil::instance().getGloabItemBase());
    return w;
  }
  qv::Widget* templ_ = nullptr;
  qv::Widget* holder_ = nullptr;
};

TEST_F(UIUtilPoolTest, FillsOnceAndTopsUp) {
  auto& ui = UIUtil::instance();
  EXPECT_EQ(ui.poolSize(), 100u);
  EXPECT_TRUE(qv::WidgetManager::getSingleton().isResourceGroupPreloaded("ui/plist/icom3"));
  qv::Widget* first = ui.poolSlot(1);
  ui.initGloabItemBase(templ_);
  EXPECT_EQ(ui.poolSize(), 100u);
  EXPECT_EQ(ui.poolSlot(1), first);
  // A tile is judged free by its reference count, and references from creation last until the
  // frame ends. Without the tick the new tile would still look taken.
  host.tick();
  EXPECT_TRUE(ui.isPoolTileFree(first)) << first->getReferenceCount();
}

TEST_F(UIUtilPoolTest, ExhaustedPoolGrowsByOneAndReusesFreedTiles) {
  auto& ui = UIUtil::instance();
  qv::Widget* win = window(100);
  host.tick();
  EXPECT_EQ(ui.poolCount(), 100);
  holder_->addChildWidget(ui.getGloabItemBase());
  EXPECT_EQ(ui.poolCount(), 101);
  host.tick();
  // The window was the last holder of its 100 tiles. Destroying it and ticking drops those
  // references, so the next request finds a freed tile and the count stays at 101 instead of
  // growing to 102.
  win->destroy();
  host.tick();
  qv::Widget* again = ui.getGloabItemBase();
  EXPECT_EQ(ui.poolCount(), 101);
  // A tile of the destroyed window is usable again: its parts can be found.
  ASSERT_NE(again->getChild("icon"), nullptr);
  EXPECT_FALSE(again->isDestroyed());
}

TEST_F(UIUtilPoolTest, SecondPassFindsTilesBeforeTheStartSlot) {
  auto& ui = UIUtil::instance();
  qv::Widget* a = window(50);
  host.tick();
  EXPECT_EQ(ui.poolItemIndex(), 51);
  // Slots 51 to 100 are held elsewhere; only slots before the start are free.
  qv::Widget* other = holder_->createChild("other", "Widget");
  // These tiles are taken through poolSlot, which leaves the start index at 51. The next search
  // thus begins among held tiles, has to go round to slot 1, and leaves the index at 2 without
  // growing the pool.
  for (int i = 51; i <= 100; ++i) other->addChildWidget(ui.poolSlot(i));
  a->destroy();
  host.tick();
  qv::Widget* t = ui.getGloabItemBase();
  EXPECT_EQ(t, ui.poolSlot(1));
  EXPECT_EQ(ui.poolCount(), 100);
  EXPECT_EQ(ui.poolItemIndex(), 2);
}

TEST_F(UIUtilPoolTest, StartSlotWrapsAfterTheLastTwoSlots) {
  auto& ui = UIUtil::instance();
  window(98);
  host.tick();
  EXPECT_EQ(ui.poolItemIndex(), 99);
  holder_->addChildWidget(ui.getGloabItemBase());  // slot 99 of 100
  // After slot 99 of 100 is handed out the index goes to 1, not to 100. The last slot is therefore
  // never where this wrap starts the next search.
  EXPECT_EQ(ui.poolItemIndex(), 1);
}

TEST_F(UIUtilPoolTest, TakenTileIsResetWithTheBackgroundAsked) {
  auto& ui = UIUtil::instance();
  qv::Widget* t = ui.getGloabItemBase(false, "item_bg_gold.png");
  EXPECT_EQ(t->getChild("item_bg2")->getPicture(), "item_bg_gold.png");
  EXPECT_EQ(t->getIntParam("item_type"), -1);
  EXPECT_FALSE(t->hasParam("grid"));  // parameters the tile lacks are not made
  EXPECT_FALSE(t->getChild("icon")->isVisible());
  // Held by the taker until the frame ends: a second request gets another tile.
  EXPECT_NE(ui.getGloabItemBase(), t);
  qv::Widget* plain = ui.getGloabItemBase();
  EXPECT_EQ(plain->getChild("item_bg2")->getPicture(), "item_a1.png");
}

TEST_F(UIUtilPoolTest, ResetClearsTextsAndDestroysDecorations) {
  qv::Widget* t = UIUtil::instance().getGloabItemBase();
  holder_->addChildWidget(t);
  t->getChild("count")->setText("99");
  t->getChild("icon")->setVisible(true);
  // These two are not part of the template, one sitting on the tile and one inside its icon. The
  // reset destroys them, whereas template children stay and only have their contents cleared.
  t->createChild("effectBg", "Widget");
  t->getChild("icon")->createChild("starTagBg", "Widget");
  t->setScale(2);
  UIUtil::resetTheItem(t);
  EXPECT_EQ(t->getChild("count")->getText(), "");
  EXPECT_EQ(t->getChild("effectBg"), nullptr);
  EXPECT_EQ(t->getChild("starTagBg"), nullptr);
  EXPECT_FLOAT_EQ(t->getScaleX(), 1);
  EXPECT_FLOAT_EQ(t->getChild("icon")->getWidth(), 64);
}

// ------------------------------------------------- rows, markers, badges

class UIUtilWidgetTest : public testhost::HeadlessTest {
 protected:
  qv::Widget* box(float w = 100, float h = 50) {
    auto* b = host.root()->createChild("box", "Widget");
    b->setSize(w, h);
    return b;
  }
  static std::vector<std::string> pictures(qv::Widget* parent, const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
      // A missing child is recorded as "-", so one list comparison reports both a wrong picture
      // and a wrong number of stars.
      qv::Widget* c = parent->getChild(prefix + std::to_string(i));
      out.push_back(c ? c->getPicture() : "-");
    }
    return out;
  }
};

TEST_F(UIUtilWidgetTest, MarkRowIsReusedBySecondCall) {
  qv::Widget* bar = box();
  UIUtil::createRH({bar, 3});
  // 7 exceeds the row's five marks: all five light up and no sixth is made. The marks from the
  // first call are found by name and reused, so the child count stays at 5.
  UIUtil::createRH({bar, 7});
  EXPECT_EQ(bar->getChildWidgets().size(), 5u);
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(bar->getChild("extraIconTag" + std::to_string(i))->isVisible());
  UIUtil::createRH({bar, 2});
  EXPECT_TRUE(bar->getChild("extraIconTag2")->isVisible());
  EXPECT_FALSE(bar->getChild("extraIconTag3")->isVisible());  // unlit marks hidden for fusion rows
  EXPECT_FLOAT_EQ(bar->getChild("extraIconTag2")->getPositionX(), 21);
}

// Levels 1 to 5 light stars from the left; beyond 5 the second colour replaces the first from the
// left, so 7 is 5 + 2 and shows two b2 and three b1. Level 11 stays at the full second row.
TEST_F(UIUtilWidgetTest, StarRowsByLevel) {
  qv::Widget* row = box();
  using V = std::vector<std::string>;
  struct Case {
    int level;
    V want;
  } tl[] = {
      {0, V(5, "start_a1.png")},
      {3, {"star_b1.png", "star_b1.png", "star_b1.png", "start_a1.png", "start_a1.png"}},
      {5, V(5, "star_b1.png")},
      {7, {"star_b2.png", "star_b2.png", "star_b1.png", "star_b1.png", "star_b1.png"}},
      {10, V(5, "star_b2.png")},
      {11, V(5, "star_b2.png")},
  };
  for (const auto& c : tl) {
    UIUtil::updataTLXingXing(row, c.level);
    EXPECT_EQ(pictures(row, "xin", 5), c.want) << c.level;
  }
  // Stars replaced by the later calls leave at the end of the frame, so the child count is read
  // after a tick.
  host.tick();
  EXPECT_EQ(row->getChildWidgets().size(), 5u);  // rebuilt, not stacked

  // The same scheme with a row length given by the caller: level 4 on three stars is 3 + 1, so the
  // first star moves on to a3 and the other two stay a2.
  UIUtil::updataXingXingWithColor({row, 0, 3});
  EXPECT_EQ(pictures(row, "xin", 3), V(3, "start_a1.png"));
  UIUtil::updataXingXingWithColor({row, 2, 3});
  EXPECT_EQ(pictures(row, "xin", 3), (V{"start_a2.png", "start_a2.png", "start_a1.png"}));
  UIUtil::updataXingXingWithColor({row, 4, 3});
  EXPECT_EQ(pictures(row, "xin", 3), (V{"start_a3.png", "start_a2.png", "start_a2.png"}));
}

TEST_F(UIUtilWidgetTest, QualityFrames) {
  // Rows count from 1 to 7. Their neighbours 0 and 8 must give an empty result, not the nearest
  // row's effect.
  EXPECT_EQ(UIUtil::frameEffectOfRow(1), 79999);
  EXPECT_EQ(UIUtil::frameEffectOfRow(7), 79834);
  EXPECT_FALSE(UIUtil::frameEffectOfRow(0));
  EXPECT_FALSE(UIUtil::frameEffectOfRow(8));
  EXPECT_EQ(UIUtil::getShowEffectID(0, true), 79955);
  EXPECT_EQ(UIUtil::frameEffectOfViewType(6), 79956);
  EXPECT_FALSE(UIUtil::frameEffectOfViewType(0));
}

TEST_F(UIUtilWidgetTest, RedDotPlacedOnceAndRemoved) {
  qv::Widget* b = box(100, 50);
  auto& ui = UIUtil::instance();
  ui.addRedDot(b);
  ui.addRedDot(b, 10, 10);
  ASSERT_NE(b->getChild("red_dot"), nullptr);
  // The default place is 7 short of the box's width and height: 100 - 7 and 50 - 7. The second
  // call, with its own offsets, finds the dot already there and neither moves it nor adds another.
  EXPECT_FLOAT_EQ(b->getChild("red_dot")->getPositionX(), 93);
  EXPECT_FLOAT_EQ(b->getChild("red_dot")->getPositionY(), 43);
  EXPECT_EQ(b->getChildWidgets().size(), 1u);
  ui.removeRedDot(b);
  EXPECT_EQ(b->getChild("red_dot"), nullptr);
  // This marker is a separate child from red_dot. Hiding it when it was never shown creates
  // nothing; once shown, it is kept and merely made invisible.
  ui.setRedDocVisible(b, false);
  EXPECT_EQ(b->getChild("redDocNotice"), nullptr);
  ui.setRedDocVisible(b, true);
  ui.setRedDocVisible(b, false);
  ASSERT_NE(b->getChild("redDocNotice"), nullptr);
  EXPECT_FALSE(b->getChild("redDocNotice")->isVisible());
}

TEST_F(UIUtilWidgetTest, FlashPulseIsSingleAndRestartable) {
  qv::Widget* b = box();
  UIUtil::addFlashEffect(b);
  UIUtil::addFlashEffect(b);
  qv::Widget* img = b->getChild("flashimg");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->getPicture(), "select_a1.png");
  // Two actions make up one pulse. A second addFlashEffect that did not notice the first would
  // leave four actions or a second image.
  EXPECT_EQ(img->getNumberOfRunningWidgetActions(), 2u);
  EXPECT_EQ(b->getChildWidgets().size(), 1u);
  UIUtil::removeFlashEffect(b);
  host.tick();
  EXPECT_EQ(b->getChild("flashimg"), nullptr);
  UIUtil::addFlashEffect(b, 1.1f, 1.3f, 0, 0, "other.png");
  EXPECT_EQ(b->getChild("flashimg")->getPicture(), "other.png");

  // Flashed directly: removal hides and stops it but keeps it marked.
  qv::Widget* c = host.root()->createChild("c", "Widget");
  UIUtil::runFlashEffect(c, 1.2f, 1.2f, true);
  UIUtil::removeFlashEffect(c);
  EXPECT_FALSE(c->isVisible());
  UIUtil::runFlashEffect(c, 1.2f, 1.2f, true);
  EXPECT_EQ(c->getNumberOfRunningWidgetActions(), 0u);
  // Stopping takes it out; running again starts the pulse.
  UIUtil::stopFlashEffect(c);
  UIUtil::runFlashEffect(c, 1.2f, 1.2f, true);
  EXPECT_EQ(c->getNumberOfRunningWidgetActions(), 2u);
}

TEST_F(UIUtilWidgetTest, RotationEndsExactlyOnTheAngle) {
  qv::Widget* wheel = box();
  wheel->setRotation(30);
  int done = 0;
  UIUtil::runRotation(wheel, 0.7, 450, [&] { ++done; });
  auto& tm = core::TimerManager::instance();
  // The steps add up to 0.78 s, past the 0.7 s duration. The last step must land on 30 + 450 = 480
  // and not run beyond it, and the end callback must not fire again on the later update.
  for (double dt : {0.13, 0.31, 0.05, 0.29}) tm.update(dt);
  EXPECT_FLOAT_EQ(wheel->getRotation(), 480);
  EXPECT_EQ(done, 1);
  tm.update(0.1);
  EXPECT_EQ(done, 1);
}

TEST_F(UIUtilWidgetTest, FightPanelRollsOnlyRisesOfAnExistingPanel) {
  qv::Widget* p = box();
  auto& ui = UIUtil::instance();
  auto& tm = core::TimerManager::instance();
  ui.updateFight(p, {}, 0, 0, false, 12345.0);
  qv::Widget* value = p->getChild("_fightValue");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->getText(), "12345");  // the first call never rolls; a given value has no "+"
  EXPECT_EQ(p->getChild("_fightBg")->getPicture(), "");
  EXPECT_FALSE(p->getChild("_addFightValue")->isVisible());

  ui.updateFight(p, {}, 0, 0, false, 12845.0);
  std::set<std::string> seen;
  // While rolling, the text keeps the leading 12 that 12345 and 12845 share and varies the last
  // three digits, hence the range 12101 to 12999. The twentieth update settles on the real value.
  for (int i = 0; i < 19; ++i) {
    tm.update(0.031);
    seen.insert(value->getText());
  }
  for (const auto& t : seen) {
    const int n = std::stoi(t);
    EXPECT_GE(n, 12101) << t;
    EXPECT_LE(n, 12999) << t;
  }
  tm.update(0.031);
  EXPECT_EQ(value->getText(), "12845");

  ui.updateFight(p, {}, 0, 0, false, 100.0);  // a fall is set at once
  EXPECT_EQ(value->getText(), "100");
  ui.updateFight(p, {}, 0, 0, true, 900.0);   // so is a rise with the no-roll flag
  EXPECT_EQ(value->getText(), "900");
  EXPECT_EQ(p->getChildWidgets().size(), 1u);  // one panel, reused
}

TEST_F(UIUtilWidgetTest, ArrowBesideTheWidgetSwaysAndComesBack) {
  qv::Widget* b = box(100, 50);
  // Fixes the picture's size so that half its width is 20: the arrow then sits at -20 plus the
  // offset of 5, level with the middle of the 50-high box.
  qv::WidgetManager::getSingleton().setPictureSize("zhishi.png", engine::Size(40, 20));
  UIUtil::addArrow({b, "", 5, 0, true, false});
  UIUtil::addArrow({b, "", 5, 0, true, false});
  qv::Widget* arrow = b->getChild("arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(b->getChildWidgets().size(), 1u);
  EXPECT_FLOAT_EQ(arrow->getPositionX(), -20 + 5);
  EXPECT_FLOAT_EQ(arrow->getPositionY(), 25);
  EXPECT_LT(arrow->getScaleX(), 0);  // mirrored
  // Thirteen steps of 0.1 s make one full sway. The float steps add up with small errors, so the
  // position is compared within a tolerance.
  for (int i = 0; i < 13; ++i) arrow->stepActions(0.1f);
  EXPECT_NEAR(arrow->getPositionX(), -15, 1e-3);  // one 1.3 s cycle ends where it began
  UIUtil::removeArrow(b);
  EXPECT_EQ(b->getChild("arrow"), nullptr);
}

TEST_F(UIUtilWidgetTest, OnlyOneWidgetShowsTheSelection) {
  qv::Widget* a = box();
  qv::Widget* b = host.root()->createChild("b", "Widget");
  UIUtil::playSelectEffect(a);
  // The selection is shared between widgets: showing it on b takes it off a, and the tick lets
  // that removal finish. The two numbers set the picture's size.
  UIUtil::playSelectEffect(b, 30.0f, 20.0f);
  host.tick();
  EXPECT_EQ(a->getChild("uiutil_selectImg"), nullptr);
  ASSERT_NE(b->getChild("uiutil_selectImg"), nullptr);
  EXPECT_FLOAT_EQ(b->getChild("uiutil_selectImg")->getWidth(), 30);
  b->destroy();
  host.tick();
  UIUtil::playSelectEffect(nullptr);  // the holder was emptied with b: nothing to touch
}

// Runs against the client's own tables under CLIENT_RES_DIR, so the names and icons expected for
// item 1101061 depend on that data. TearDown also clears the item count hook, which a case may
// have set.
class UIUtilTablesTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override { ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config"); }
  void TearDown() override {
    ConfigManager::setTableRoot({});
    UIUtil::itemCountSource() = nullptr;
  }
};

TEST_F(UIUtilTablesTest, MaterialLineColoursTheCounts) {
  UIUtil::itemCountSource() = [](int64_t) { return 3.0; };
  auto [line, enough] = UIUtil::getItemNumColorText(1101061, 5);
  EXPECT_FALSE(enough);
  EXPECT_NE(line.find("<font color='#ff0000'>3/5</font>"), std::string::npos) << line;
  EXPECT_NE(line.find("青铜剑:"), std::string::npos) << line;
  // rfind with position 0 is a starts-with test: the line has to open with the centring tag.
  EXPECT_EQ(line.rfind("<font align='center'>", 0), 0u);
  EXPECT_TRUE(UIUtil::getItemNumColorText(1101061, 3).second);
  EXPECT_EQ(UIUtil::getItemNumColorText(std::nullopt).first, "");
  EXPECT_EQ(UIUtil::getItemNumColorText(42).first, "");  // not in the item table

  qv::Widget* label = host.root()->createChild("lbl", "Label");
  UIUtil::setColorAndStr(label, 1101061);
  EXPECT_EQ(label->getText(), "青铜剑");
  UIUtil::setColorAndStr(label, std::nullopt, core::Color::RED, "不足");
  EXPECT_EQ(label->getText(), "不足");
  EXPECT_EQ(UIUtil::getItemIcon(1101061), "zs_wuqi_01.png");
  EXPECT_EQ(UIUtil::getItemIcon(42), "");
  EXPECT_FALSE(UIUtil::getAwardIcon({42, 42, 1}));
}

TEST_F(UIUtilTablesTest, ServerAgeGateOnANeverMergedServer) {
  auto& gd = game::GameData::instance();
  gd.openDay = 5;
  EXPECT_TRUE(UIUtil::checkOpenState());
  // The upper day is inclusive: on day 5 the range 0 to 5 is open and 0 to 4 is closed. In the
  // last call day 5 lies within 3 to 10, so it is the merge range alone that closes it.
  EXPECT_TRUE(UIUtil::checkOpenState(0, 5));
  EXPECT_FALSE(UIUtil::checkOpenState(0, 4));
  EXPECT_FALSE(UIUtil::checkOpenState(3, 10, 1, 2));  // a merge-day range needs a merge
}

TEST_F(UIUtilWidgetTest, PreviewPicturePlacement) {
  qv::Widget* pic = box();
  struct Wing {
    int stage;
    float y, scale;
  } wings[] = {{2, 100, 0.85f}, {5, 35, 1}, {7, 30, 0.8f}, {23, 170, 1}, {11, 100, 1}};
  // The same picture goes through all stages, so each call must also undo the one before: stage 5
  // expects scale 1 after stage 2 left 0.85.
  for (const auto& w : wings) {
    UIUtil::updateWingPos(pic, w.stage, 100);
    EXPECT_FLOAT_EQ(pic->getPositionY(), w.y) << w.stage;
    EXPECT_FLOAT_EQ(pic->getScaleX(), w.scale) << w.stage;
  }
  struct Weapon {
    int64_t id;
    float x, y;
  } weapons[] = {{1030902, 45, 95}, {1010101, 50, 85}, {1099555, 50, 85}, {1020901, 50, 105}, {1000001, 50, 0}};
  for (const auto& w : weapons) {
    // The last two arguments are y and then x, as id 1000001 shows by staying at x 50, y 0.
    UIUtil::updateWeaponPos(pic, w.id, 0, 50);
    EXPECT_FLOAT_EQ(pic->getPositionX(), w.x) << w.id;
    EXPECT_FLOAT_EQ(pic->getPositionY(), w.y) << w.id;
  }
}
