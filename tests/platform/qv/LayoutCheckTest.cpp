// The layout check of a window: what can be touched lies on the screen and
// not over one another.
#include <gtest/gtest.h>

#include <functional>

#include "platform/qv/LayoutCheck.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

namespace {

using engine::Vec2;

// Builds one window for each case and compares the whole list of sentences from qv::layoutFaults
// with the expected one. No frame is drawn: the check reads the widget tree and the screen's size.
// Everything placed is made touchable, so a case has to switch that off or hide a widget to take
// it out of the check.
class LayoutCheckTest : public testhost::HeadlessTest {
 protected:
  // A widget of the kind with its lower-left corner at (x, y).
  template <class W>
  W* place(qv::Widget* parent, const std::string& name, float x, float y, float w, float h) {
    W* made = W::create(name);
    made->setAnchorPoint(Vec2(0, 0));
    made->setPosition(x, y);
    made->setSize(w, h);
    // Pictures get this too, and the case with a picture under a button shows that a touchable
    // picture still does not count as covered.
    made->setTouchEnabled(true);
    parent->addChildWidget(made);
    return made;
  }
};

TEST_F(LayoutCheckTest, NamesWhatLiesOverAnotherOrOffTheScreen) {
  struct Case {
    const char* what;
    std::function<void(qv::Widget& window)> build;
    // Compared as a whole, so wording, number and order of the faults all count.
    std::vector<std::string> faults;
  } cases[] = {
      {"apart", [&](qv::Widget& w) {
         place<qv::Button>(&w, "a", 10, 10, 100, 40);
         place<qv::Button>(&w, "b", 120, 10, 100, 40);
       }, {}},
      {"edges touching", [&](qv::Widget& w) {
         place<qv::Button>(&w, "a", 10, 10, 100, 40);
         // The first button ends at x 110 and this one starts at 109; an overlap of one point is
         // tolerated.
         place<qv::Button>(&w, "b", 109, 10, 100, 40);
       }, {}},
      {"one over another", [&](qv::Widget& w) {
         place<qv::Button>(&w, "a", 10, 10, 100, 40);
         // Overlaps the first by x 60..110, y 30..50. The later widget is named first, as the one
         // on top.
         place<qv::Checkbox>(&w, "b", 60, 30, 100, 40);
       }, {"win/b (60,30 100x40) lies over win/a (10,10 100x40)"}},
      {"a button on a row that can be tapped", [&](qv::Widget& w) {
         auto* row = place<qv::Button>(&w, "row", 10, 10, 300, 60);
         // A child may lie on its own parent, so this is no fault although both can be touched.
         place<qv::Button>(row, "go", 200, 10, 80, 40);
       }, {}},
      {"a picture under a button", [&](qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 0, 0, 400, 400);
         place<qv::Button>(&w, "a", 10, 10, 100, 40);
       }, {}},
      {"hidden or not touchable", [&](qv::Widget& w) {
         place<qv::Button>(&w, "a", 10, 10, 100, 40);
         place<qv::Button>(&w, "b", 10, 10, 100, 40)->setVisible(false);
         place<qv::Button>(&w, "c", 10, 10, 100, 40)->setTouchEnabled(false);
       }, {}},
      {"off the right edge", [&](qv::Widget& w) { place<qv::Button>(&w, "a", 1250, 10, 100, 40); },
       {"win/a (1250,10 100x40) falls off the screen"}},
      {"under the bottom edge", [&](qv::Widget& w) { place<qv::EditBox>(&w, "a", 10, -30, 100, 40); },
       {"win/a (10,-30 100x40) falls off the screen"}},
      {"rows a scrolled list clips", [&](qv::Widget& w) {
         auto* list = place<qv::Widget>(&w, "list", 10, 10, 200, 100);
         // Clipping cuts what the check sees to the list's y 10..110. "cut" would span 50..130 and
         // is reported as 50..110, which is the 200x60 in the fault. "gone" would span 140..200
         // and drops out, so "over" at 150..210 covers nothing.
         list->setClippingEnabled(true);
         place<qv::Button>(list, "shown", 0, 0, 200, 60);
         place<qv::Button>(list, "cut", 0, 40, 200, 80);       // shows in part, over the first
         place<qv::Button>(list, "gone", 0, 130, 200, 60);     // clipped away whole
         place<qv::Button>(&w, "over", 10, 150, 200, 60);      // beside the list, over "gone"
       }, {"win/list/cut (10,50 200x60) lies over win/list/shown (10,10 200x60)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.root()->removeAllChildren();
    auto* window = qv::Widget::create("win");
    window->setAnchorPoint(Vec2(0, 0));
    // The window fills the screen from its corner, so a widget's place in it is its place on the
    // screen: a button at x 1250 with width 100 ends at 1350, past 1280.
    window->setSize(1280, 720);
    host.root()->addChildWidget(window);
    c.build(*window);
    EXPECT_EQ(qv::layoutFaults(*window, engine::Size(1280, 720)), c.faults);
  }
}

}  // namespace
