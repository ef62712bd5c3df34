// The check of a drawn frame: windows above the main screen, pop-ups on
// their own backgrounds, texts apart and inside their windows, no markup or
// file name drawn as text, each window's own title.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/NumberFont.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

namespace {

using engine::Vec2;

// Drives the check of a drawn frame end to end without a screen: small widget trees are built
// under the host's root, one frame is drawn into a renderer that only records its commands, and
// those commands go with a description of the windows to qv::drawnFaults, whose answers are
// sentences. The helpers place widgets by their corner, so the rectangles in the expected
// sentences can be worked out from the numbers in a case. The tables run their cases one after
// another on the same root, so each round must destroy its windows before the next. The last two
// tests call the text helpers directly and draw nothing.
class DrawnCheckTest : public testhost::HeadlessTest {
 protected:
  // A widget of the kind with its lower-left corner at (x, y).
  template <class W>
  W* place(qv::Widget* parent, const std::string& name, float x, float y, float w, float h) {
    W* made = W::create(name);
    // Position is counted from the anchor, so the anchor goes to the lower-left corner. A picture
    // placed at 200, 100 with size 800x500 then spans x 200..1000 and y 100..600 and appears in a
    // fault as (200,100 800x500).
    made->setAnchorPoint(Vec2(0, 0));
    made->setPosition(x, y);
    made->setSize(w, h);
    parent->addChildWidget(made);
    return made;
  }
  qv::Label* text(qv::Widget* parent, const std::string& name, float x, float y, const std::string& t) {
    auto* l = place<qv::Label>(parent, name, x, y, 200, 24);
    l->setFontSize(20);
    l->setText(t);
    return l;
  }
  // A plain widget as large as the screen. It does not count as a background itself, so a pop-up
  // needs a picture inside it. The order decides which window is drawn later and so lies on top.
  qv::Widget* window(const std::string& name, int order) {
    auto* w = place<qv::Widget>(host.root(), name, 0, 0, 1280, 720);
    w->setOrder(order);
    return w;
  }
  std::vector<std::string> faults(const std::vector<qv::DrawnWindow>& windows) {
    qv::RenderVisitor visitor;
    // A name under "gone/" is a picture the client cannot find.
    visitor.setResolver([](const std::string& name) -> std::optional<qv::PictureSource> {
      // rfind with start 0 can match at the very front only, which makes this a prefix test.
      if (name.rfind("gone/", 0) == 0) return std::nullopt;
      // Every other name resolves to the same source, so the cases can use picture names without
      // such files being there.
      return qv::PictureSource{"solid.png", {}, false};
    });
    qv::RecordingRenderer frame;
    // Draws from the default roots, which take in everything under the host's root. A window left
    // over from an earlier case would be in the commands too.
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    return qv::drawnFaults(frame.commands(), windows);
  }
  // Matches a part of a sentence, so a case may give just the words that matter to it.
  static bool has(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
      if (f.find(part) != std::string::npos) return true;
    return false;
  }
};

// Each case is sound but for the one thing it is named after, because the loop demands exactly one
// fault. When changing a case, keep its texts apart and inside the background, or a second fault
// will show up.
TEST_F(DrawnCheckTest, NamesEachFaultOfWhatIsDrawn) {
  // Lives outside the loop because the window's description holds a pointer to it.
  const std::string bagTitle = "背包";
  struct Case {
    const char* what;
    // Builds the main screen and the window; the window's title is the bag's.
    std::function<void(qv::Widget& main, qv::Widget& win)> build;
    const char* fault;  // a part of the one fault expected; null: none
    // Cases that leave this out get the main screen under the window, 20 against 80. The second
    // case gives 90 to turn the two round.
    int mainOrder = 20;  // the main screen's draw order (the window's is 80)
  } cases[] = {
      {"composed", [&](qv::Widget&, qv::Widget& w) {
         // The background reaches up to y 600, and the title spans 560..585, inside it. The two
         // texts span y 300..325 and 260..285, so they stay 15 points apart.
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "lblTitle", 500, 560, "背包");
         text(&w, "a", 300, 300, "金币");
         text(&w, "b", 300, 260, "元宝");
       }, nullptr},
      {"under the main screen", [&](qv::Widget& main, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // The main screen is drawn last here, order 90 against 80, and this button at x 400..464,
         // y 200..264 falls on the window's background. The fault names the main screen's widget
         // that covers the window.
         place<qv::Picturebox>(&main, "skill", 400, 200, 64, 64)->setPicture("btn.png");
       }, "lies under the main screen's main/skill", 90},
      {"a pop-up without a background", [&](qv::Widget&, qv::Widget& w) {
         // The text has no picture behind it anywhere in the window, and that gives one fault for
         // the window, not a further one for the text.
         text(&w, "a", 300, 300, "确定要离开吗");
       }, "has no background"},
      {"text over text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "a", 300, 300, "等级需求");
         // The first text covers x 300..380, y 300..325 and this one x 320..380, y 310..335, so
         // they share 60x15 points. The fault opens with the text drawn later.
         text(&w, "b", 320, 310, "未开启");
       }, "win/b \"未开启\""},
      {"text outside its window", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 400, 300)->setPicture("bg.png");
         text(&w, "a", 300, 300, "金币");
         // Four characters from x 560 end at 640, while the background ends at 600.
         text(&w, "b", 560, 200, "免于死亡");
       }, "lies outside its window"},
      {"markup as text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "a", 300, 300, "消耗<font color='#ff0000'>0/1</font>");
       }, "draws \"消耗<font"},
      {"a picture's name as text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // A button's own caption is held to the same rule as a label's text.
         place<qv::Button>(&w, "ok", 300, 300, 160, 50)->setText("img_ljcz.png");
       }, "draws \"img_ljcz.png\""},
      {"another window's title", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // The title is read from the label named lblTitle. The text itself would pass any other
         // rule; it is refused because the description of the window asks for another title.
         text(&w, "lblTitle", 500, 560, "神器");
       }, "is titled \"神器\", not \"背包\""},
      {"its own title spread with other blanks", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // Blanks between the characters do not count when the title is compared.
         text(&w, "lblTitle", 500, 560, "背  包");
       }, nullptr},
      {"a see-through background", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // Opacity 240 is already enough for a background to count as see-through.
         w.getChild("bg")->setOpacity(240);
         // The row is opaque and lies behind the text, so the text has something to stand on and
         // the background's fault stays the only one.
         place<qv::Picturebox>(&w, "row", 250, 150, 600, 60)->setPicture("row.png");
         text(&w, "a", 300, 160, "金币");
       }, "bag: its background win/bg (200,100 800x500) lets what lies under it show through"},
      {"a title on nothing of its window", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 440)->setPicture("bg.png");
         // The background ends at y 540 and the title spans 545..570, so this strip at 530..570 is
         // all that lies behind it. It widens the window enough for the title to be inside, but at
         // opacity 120 it does not count as something to stand on.
         place<qv::Picturebox>(&w, "glow", 200, 530, 800, 40)->setPicture("glow.png");
         w.getChild("glow")->setOpacity(120);
         text(&w, "a", 300, 300, "金币");
         text(&w, "lblTitle", 500, 545, "背包");
       }, "win/lblTitle \"背包\" (500,545 40x25) stands on nothing of its window"},
      {"a frame under the page only, its title drawn over the screen", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "page", 300, 100, 700, 400)->setPicture("page.png");
         text(&w, "a", 400, 250, "金币");
         // With no larger frame, the page at y 100..500 is taken as the window's extent, and a
         // title at 600..625 lies above it.
         text(&w, "lblTitle", 500, 600, "背包");
       }, "win/lblTitle \"背包\" (500,600 40x25) lies outside its window (300,100 700x400)"},
      {"a grid spilling out of its frame", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 400, 300)->setPicture("bg.png");
         // Cells start 80 apart and are 64 wide, and the frame ends at x 600. cell4 spans 540..604
         // and passes although it sticks out by 4 points; cell5 spans 620..684, wholly outside,
         // and is the one named.
         for (int i = 0; i < 6; ++i)
           place<qv::Picturebox>(&w, "cell" + std::to_string(i), 220 + 80.0f * i, 200, 64, 64)->setPicture("cell.png");
       }, "win/cell5 (620,200 64x64) lies outside its window (200,100 400x300)"},
      {"a button with two captions", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         auto* b = place<qv::Button>(&w, "btn_get", 300, 300, 160, 50);
         b->setPicture("btn.png");
         b->setText("领取");
         // The label is a child of the button, so the button's own text and the label's text are
         // both drawn on it. The fault names the button, and the overlap of the two texts is not
         // reported on top of it.
         auto* caption = place<qv::Label>(b, "lab", 20, 10, 120, 30);
         caption->setFontSize(20);
         caption->setText("领取奖励");
       }, "win/btn_get shows two captions"},
      // An item cell of 70x70 at x 300..370 with a right-aligned count; the
      // next cell stands at 380.
      {"an item's count beside its cell, on the next icon", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         for (int i = 0; i < 2; ++i) {
           auto* cell = place<qv::Widget>(&w, "item" + std::to_string(i), 300 + 80.0f * i, 300, 70, 70);
           place<qv::Picturebox>(cell, "icon", 0, 0, 70, 70)->setPicture("icon.png");
         }
         // The box lies at 60 inside the cell, which is x 360..400 on the screen. Aligned right,
         // the 16 points of "12" fill 384..400, past the cell's edge at 370 and on the neighbour
         // that starts at 380.
         auto* count = place<qv::Label>(w.getChild("item0"), "count", 60, 2, 40, 20);
         count->setFontSize(16);
         count->setTextAlign("right");
         count->setText("12");
       }, "win/item0/count \"12\" (384,302 16x20) leaves its item cell (300,300 70x70)"},
      {"an item's count in its corner and another set under its cell", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         for (int i = 0; i < 2; ++i) {
           auto* cell = place<qv::Widget>(&w, "item" + std::to_string(i), 300 + 80.0f * i, 300, 70, 70);
           place<qv::Picturebox>(cell, "icon", 0, 0, 70, 70)->setPicture("icon.png");
           // The first count gets a box at x 326..366, y 302..322, inside its cell. The second
           // gets one at y 276..296, wholly below its cell's bottom edge at 300. Both places are
           // accepted for a count.
           auto* count = place<qv::Label>(cell, "count", i == 0 ? 26 : 0, i == 0 ? 2 : -24, i == 0 ? 40 : 70, 20);
           count->setFontSize(16);
           count->setTextAlign(i == 0 ? "right" : "center");
           count->setText(i == 0 ? "12" : "24.6亿");
         }
       }, nullptr},
      {"a text wider than its box", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // Two characters of size 20 fit the width of 40, so six characters wrap into three lines
         // of 25, which gives the 40x75 in the fault against a height of 24.
         auto* l = place<qv::Label>(&w, "name", 300, 300, 40, 24);
         l->setFontSize(20);
         l->setText("天罡战甲套装");
       }, "win/name \"天罡战甲套装\" needs 40x75 points, its box 40x24"},
      {"a number font's letters in a plain font", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // Nothing sets a number font here, so the letter would be seen as a letter instead of the
         // glyph it stands for in such a font.
         text(&w, "grade", 300, 300, "j1");
       }, "win/grade draws the number-font letters \"j1\" in a plain font"},
      {"a number font's letters in their font", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // The label starts empty and setNumberText gives it font and letters together, so the
         // same "j1" that is a fault in a plain font passes here.
         qv::setNumberText(text(&w, "grade", 300, 300, ""), qv::numberfont::kStage, "j1");
         qv::setNumberText(text(&w, "exp", 300, 200, ""), qv::numberfont::kAmount, "1d5y");
       }, nullptr},
      {"a letter its number font has not", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // The letters that the amount font holds are not all in this one: it has "y" but no "d".
         // The fault names the font's file and the letter.
         qv::setNumberText(text(&w, "exp", 300, 300, ""), qv::numberfont::kRecharge, "0d5y");
       }, "win/exp draws \"0d5y\" in the number font fonts/mrcz3.fnt, which holds no \"d\""},
      {"a bitmap label without a font takes the fight font's digits", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // No font is set on purpose. The check then judges the text by the fight font, which
         // holds the digits but not the character after them.
         place<qv::BitmapLabel>(&w, "power", 300, 300, 200, 24)->setText("12万");
       }, "win/power draws \"12万\" in the number font fonts/figth_A1.fnt, which holds no \"万\""},
      {"a panel whose picture is missing", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         // Size decides whether a missing picture is a fault: this 240x360 panel is reported,
         // while the 64x64 icon of the next case is let pass.
         place<qv::Picturebox>(&w, "preview", 700, 200, 240, 360)->setPicture("gone/102010001.png");
       }, "win/preview (700,200 240x360) stands as an empty outlined box: its picture \"gone/102010001.png\" is missing"},
      {"an icon whose picture is missing", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         place<qv::Picturebox>(&w, "icon", 300, 300, 64, 64)->setPicture("gone/icon.png");
       }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::Widget* main = window("main", c.mainOrder);
    qv::Widget* win = window("win", 80);
    c.build(*main, *win);
    // The first flag is true for the main screen alone and the second for the pop-up alone. The
    // main screen has no title to compare, hence the null.
    const std::vector<std::string> found =
        faults({{"main", {main}, true, false, nullptr}, {"bag", {win}, false, true, &bagTitle}});
    if (!c.fault) {
      // The message is evaluated only if the expectation fails, and then there is a first fault to
      // show.
      EXPECT_TRUE(found.empty()) << found.front();
    } else {
      // A wrong size can also be zero, so the message must test for an empty list before it takes
      // the first entry.
      EXPECT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
      EXPECT_TRUE(has(found, c.fault)) << (found.empty() ? "nothing" : found.front());
    }
    // Both windows must go before the next round, which makes new ones with the same names under
    // the same root.
    main->destroy();
    win->destroy();
  }
}

// A window just opened lies above the others; a window's tab set shows one page.
TEST_F(DrawnCheckTest, NamesWhatIsDrawnOverAWindowOrAPage) {
  struct Case {
    const char* what;
    bool floating;      // the other window floats above all (a tip)
    bool otherOnTop;    // the other window draws after the one just opened
    bool twoPages;      // the window shows two pages of its tab set
    const char* fault;  // a part of the one fault expected; null: none
  } cases[] = {
      {"nothing over it", false, false, false, nullptr},
      {"an offer drawn over it", false, true, false, "offer's offer/box (300,200 200x100) is drawn over bag"},
      {"a tip over it", true, true, false, nullptr},
      {"two pages of a tab set at once", false, false, true, "bag shows the pages pageA and pageB of one tab set at once"},
  };
  // No label named lblTitle is drawn in this test, and the cases without a fault show that a title
  // that is not drawn is not reported.
  const std::string title = "背包";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The window just opened has order 80, so 90 draws this one over it and 70 under it.
    qv::Widget* other = window("offer", c.otherOnTop ? 90 : 70);
    // Spans x 300..500, y 200..300, well inside the other window's background, so the drawing
    // order alone decides whether it covers anything.
    place<qv::Picturebox>(other, "box", 300, 200, 200, 100)->setPicture("box.png");
    qv::Widget* win = window("win", 80);
    place<qv::Picturebox>(win, "bg", 200, 100, 800, 500)->setPicture("bg.png");
    qv::Widget* pageA = place<qv::Widget>(win, "pageA", 250, 150, 600, 400);
    place<qv::Picturebox>(pageA, "list", 0, 0, 600, 400)->setPicture("list.png");
    qv::Widget* pageB = place<qv::Widget>(win, "pageB", 250, 150, 600, 400);
    place<qv::Picturebox>(pageB, "list", 0, 0, 600, 400)->setPicture("list.png");
    // pageA is visible in every case, so this switch decides whether one page or two are drawn.
    // Both fill the same rectangle.
    pageB->setVisible(c.twoPages);
    qv::DrawnWindow bag{"bag", {win}, false, true, &title};
    // Marks the window as the one just opened, the one that others may not cover.
    bag.fresh = true;
    // A list of tab sets, each a list of names with their page widgets. The fault uses the names
    // given here.
    bag.tabSets = {{{"pageA", pageA}, {"pageB", pageB}}};
    qv::DrawnWindow offer{"offer", {other}, false, true, nullptr};
    // The third case still draws this window on top, with order 90, and this flag alone turns the
    // fault off.
    offer.floating = c.floating;
    const std::vector<std::string> found = faults({offer, bag});
    if (!c.fault) {
      EXPECT_TRUE(found.empty()) << found.front();
    } else {
      EXPECT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
      EXPECT_TRUE(has(found, c.fault)) << (found.empty() ? "nothing" : found.front());
    }
    other->destroy();
    win->destroy();
  }
}

TEST_F(DrawnCheckTest, TellsMarkupAndFileNamesFromPlainText) {
  // An opening tag with attributes, a lone line break, a closed pair, and a file name with or
  // without a folder each have to be recognised.
  for (const char* t : {"<font color='#ff0000'>1</font>", "一<br/>二", "<u>查看排行</u>", "img_ljcz.png", "ui/a.jpg"})
    EXPECT_TRUE(qv::isMarkupOrFileName(t)) << t;
  // A single angle bracket, a slash between numbers, a full stop in a sentence and an extension's
  // letters without a dot are ordinary text and must not be reported.
  for (const char* t : {"等级<10", "3 > 2", "经验:0/100", "一. 二", "png"})
    EXPECT_FALSE(qv::isMarkupOrFileName(t)) << t;
}

// What a number font shows for its letters, and which plain texts read as
// number-font letters.
TEST_F(DrawnCheckTest, NumberFontsShowTheirGlyphsAndNothingElse) {
  struct Case {
    const char* font;
    // The same letter means different things by font: "y" shows 亿 in the amount font and 元 in the
    // recharge font, and "d" shows a point in the amount font but a percent sign in kDeepen.
    const char* letters;
    const char* shows;
    // Holds each missing character once, however often it occurs: "0d5yd" lacks "d" twice and
    // gives a single "d", while the rest still reads as 05元. Characters of several bytes are kept
    // whole.
    const char* missing;
  } cases[] = {
      {qv::numberfont::kStage, "j12", "阶段12", ""},
      {qv::numberfont::kAmount, "1d5y", "1.5亿", ""},
      {qv::numberfont::kAmount, "25w", "25万", ""},
      {qv::numberfont::kRecharge, "68y", "68元", ""},
      {qv::numberfont::kBonus, "+30b", "+30%", ""},
      {qv::numberfont::kDiscount, "5d9z", "5.9折", ""},
      {qv::numberfont::kFight, "+1234", "+1234", ""},
      {qv::numberfont::kDeepen, "15d", "15%", ""},
      {qv::numberfont::kRecharge, "0d5yd", "05元", "d"},
      {qv::numberfont::kFight, "战力99", "99", "战力"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.letters);
    EXPECT_TRUE(qv::isNumberFont(c.font));
    EXPECT_EQ(qv::numberFontReading(c.font, c.letters), c.shows);
    EXPECT_EQ(qv::missingGlyphs(c.font, c.letters), c.missing);
  }
  EXPECT_FALSE(qv::isNumberFont("fonts/default.ttf"));
  // For a font that is not a number font the letters come back unchanged.
  EXPECT_EQ(qv::numberFontReading("fonts/default.ttf", "j1"), "j1");
  for (const char* t : {"j1", "0d5y", "25w", "30b", "1a2"}) EXPECT_TRUE(qv::looksLikeNumberFontLetters(t)) << t;
  // Near misses that must stay plain: multipliers, levels, seconds, bare digits, words without
  // digits, capitals and the empty text.
  for (const char* t : {"x10", "10x", "lv3", "vip5", "3v3", "100", "boss", "1.5万", "J1", "60s", ""})
    EXPECT_FALSE(qv::looksLikeNumberFontLetters(t)) << t;
}

}  // namespace
