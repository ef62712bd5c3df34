/*
 * Checks how a paged grid fills its pages with tiles and redraws them through a callback. Building
 * the grid, or adding a page with createPageGridViewItem, places the tiles and calls back once per
 * tile with its global index, which runs on from page to page. The fixture records these calls in
 * calls_, and the tests clear that list after the set-up so that what follows counts just the
 * redraws under test.
 */
#include "core/base/ResetPageGridView.h"

#include <gtest/gtest.h>

#include "core/UIUtil.h"
#include "platform/qv/ScrollView.h"
#include "support/HeadlessHost.h"

using core::ResetPageGridView;

namespace {

struct Call {
  int index;
  qv::Widget* tile;
  std::optional<int> tag;
};

class ResetPageGridViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // Every tile is 20 by 10 on a page of 200 by 100; the expected positions below are worked out
    // from these sizes.
    templ_ = host.root()->createChild("cell", "Widget");
    templ_->setSize(20, 10);
  }
  qv::Widget* page(const std::string& name = "page") {
    auto* p = host.root()->createChild(name, "Widget");
    p->setSize(200, 100);
    return p;
  }
  ResetPageGridView::Params params(qv::Widget* pageWidget, int lines, int rows, int pageIndex = 1) {
    ResetPageGridView::Params p;
    p.itembase = pageWidget;
    p.itemNode = templ_;
    p.lineNum = lines;
    p.rowNum = rows;
    p.pageIndex = pageIndex;
    // The grid hands this pointer back as the first callback argument, and the callback checks
    // that it arrives unchanged.
    p.viewObj = this;
    p.frushCallFun = [this](void* view, int index, qv::Widget* tile, std::optional<int> tag) {
      EXPECT_EQ(view, this);
      calls_.push_back({index, tile, tag});
    };
    return p;
  }
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (const auto& c : calls_) out.push_back(c.index);
    return out;
  }
  qv::Widget* templ_ = nullptr;
  std::vector<Call> calls_;
};

TEST_F(ResetPageGridViewTest, ShowNumLimitsTheTilesOfAPage) {
  auto p = params(page(), 2, 4);
  // Two lines of four would hold 8 tiles, but showNum stops the filling at 5.
  p.showNum = 5;
  ResetPageGridView grid(p);
  EXPECT_EQ(indexes(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_NE(grid.tileAt(1, 5), nullptr);
  EXPECT_EQ(grid.tileAt(1, 6), nullptr);
  calls_.clear();
  grid.frushAllPage();
  EXPECT_EQ(calls_.size(), 5u);
  EXPECT_FALSE(calls_[0].tag);  // no tag given, none passed on
}

TEST_F(ResetPageGridViewTest, PlacesTilesRowByRowFromTheTopLeft) {
  auto p = params(page(), 2, 3);
  p.offx = 5;
  p.offy = 4;
  p.gapx = -2;  // neighbours overlap by two pixels
  p.gapy = 3;
  ResetPageGridView grid(p);
  // Positions are tile centres with y growing upwards. Tile 1 has x = 10 + 5 = 15 and y = 100 - 5
  // - 4 = 91. A column step is 20 - 2 = 18 and a line step 10 + 3 = 13, so tile 4, the first of
  // the second line, is at 15 and 78.
  struct Case {
    int pos;
    float x, y;
  } cases[] = {
      {1, 10 + 5, 100 - 5 - 4},
      {2, 10 + 18 + 5, 100 - 5 - 4},
      {3, 10 + 36 + 5, 100 - 5 - 4},
      {4, 10 + 5, 100 - 5 - 13 - 4},
  };
  for (const auto& c : cases) {
    qv::Widget* t = grid.tileAt(1, c.pos);
    ASSERT_NE(t, nullptr) << c.pos;
    EXPECT_FLOAT_EQ(t->getPositionX(), c.x) << c.pos;
    EXPECT_FLOAT_EQ(t->getPositionY(), c.y) << c.pos;
    EXPECT_TRUE(t->isTouchEnabled());
    EXPECT_EQ(t->getParent(), p.itembase);
  }
}

TEST_F(ResetPageGridViewTest, GlobalIndexesAcrossPages) {
  qv::Widget* p1 = page("p1");
  ResetPageGridView grid(params(p1, 1, 5, 1));
  calls_.clear();
  grid.createPageGridViewItem(params(page("p3"), 1, 5, 3));
  // Page 3 with 5 tiles a page starts at (3 - 1) * 5 + 1 = 11, so its second tile is 12.
  EXPECT_EQ(calls_.at(1).index, 12);

  // resetItem: known page, unknown page, removed page.
  struct Case {
    int index;
    int wantCalls;
  } cases[] = {{12, 1}, {7, 0}, {15, 1}, {16, 0}};
  // Index 7 falls on page 2 and 16 on page 4, neither of which was created, so they redraw
  // nothing. Index 15 is the last tile of page 3.
  for (const auto& c : cases) {
    calls_.clear();
    grid.resetItem(c.index);
    EXPECT_EQ(static_cast<int>(calls_.size()), c.wantCalls) << c.index;
    if (!calls_.empty()) { EXPECT_FALSE(calls_[0].tag); }
  }
  grid.onItemRemove(3);
  calls_.clear();
  grid.resetItem(12);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ResetPageGridViewTest, ResetOfTheLastPositionOfAPage) {
  ResetPageGridView grid(params(page("p1"), 1, 5, 1));
  grid.createPageGridViewItem(params(page("p2"), 1, 5, 2));
  calls_.clear();
  // 10 divides evenly by 5, the edge case of the page arithmetic: it must give page 2, position 5,
  // and not position 0 of page 3.
  grid.resetItem(10);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].tile, grid.tileAt(2, 5));
}

TEST_F(ResetPageGridViewTest, RecycledPageIsRedrawnNotFilledAgain) {
  qv::Widget* p = page();
  ResetPageGridView grid(params(p, 1, 3, 1));
  grid.onItemRemove(1);
  calls_.clear();
  // The same widget returns as page 4. Its three tiles are kept and get new indexes from 3 * 3 + 1
  // = 10 to 12, rather than three more being added.
  auto again = params(p, 1, 3, 4);
  again.utype = 7;
  grid.createPageGridViewItem(again);
  EXPECT_EQ(p->getChildWidgets().size(), 3u);
  EXPECT_EQ(indexes(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(calls_[0].tag, 7);
}

TEST_F(ResetPageGridViewTest, FrushAllPageStopsAtTwentyByDefault) {
  // With one tile a page the index equals the page number, so the recorded indexes show which
  // pages were drawn.
  ResetPageGridView grid(params(page("a"), 1, 1, 20));
  grid.createPageGridViewItem(params(page("b"), 1, 1, 21));
  calls_.clear();
  grid.frushAllPage();
  EXPECT_EQ(indexes(), (std::vector<int>{20}));
  calls_.clear();
  grid.frushAllPage(21, 2);
  EXPECT_EQ(indexes(), (std::vector<int>{20, 21}));
}

TEST_F(ResetPageGridViewTest, FrushAllItemRedrawsTheCurrentPage) {
  auto* gv = qv::GridView::create("gv");
  host.root()->addChildWidget(gv);
  auto p = params(page(), 1, 2, 1);
  p.gridview = gv;
  ResetPageGridView grid(p);
  calls_.clear();
  // No page number is passed: the grid view supplies the current page, and the 3 arrives in the
  // callback as the tag.
  grid.frushAllItem(3);
  EXPECT_EQ(indexes(), (std::vector<int>{1, 2}));
  EXPECT_EQ(calls_[0].tag, 3);
}

TEST_F(ResetPageGridViewTest, PooledTilesWithoutATemplate) {
  auto* tile = qv::Widget::create("globItemBase");
  tile->setSize(64, 64);
  tile->createChild("icon", "Picturebox");
  core::UIUtil::instance().initGloabItemBase(tile);
  auto p = params(page(), 2, 2);
  // Without a template node the grid takes its tiles from the pool that initGloabItemBase was
  // given a base for.
  p.itemNode = nullptr;
  ResetPageGridView grid(p);
  host.tick();
  EXPECT_EQ(p.itembase->getChildWidgets().size(), 4u);
  EXPECT_EQ(grid.tileAt(1, 4)->getReferenceCount(), 2u);  // the pool and the page
}

}  // namespace
