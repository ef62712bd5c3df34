// The check of a drawn frame: windows above the main screen, pop-ups on
// their own backgrounds, texts apart and inside their windows, no markup or
// file name drawn as text, each window's own title.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"

namespace {

using engine::Vec2;

class DrawnCheckTest : public testhost::HeadlessTest {
 protected:
  // A widget of the kind with its lower-left corner at (x, y).
  template <class W>
  W* place(qv::Widget* parent, const std::string& name, float x, float y, float w, float h) {
    W* made = W::create(name);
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
  qv::Widget* window(const std::string& name, int order) {
    auto* w = place<qv::Widget>(host.root(), name, 0, 0, 1280, 720);
    w->setOrder(order);
    return w;
  }
  std::vector<std::string> faults(const std::vector<qv::DrawnWindow>& windows) {
    qv::RenderVisitor visitor;
    visitor.setResolver([](const std::string&) { return qv::PictureSource{"solid.png", {}, false}; });
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    return qv::drawnFaults(frame.commands(), windows);
  }
  static bool has(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
      if (f.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(DrawnCheckTest, NamesEachFaultOfWhatIsDrawn) {
  const std::string bagTitle = "背包";
  struct Case {
    const char* what;
    // Builds the main screen and the window; the window's title is the bag's.
    std::function<void(qv::Widget& main, qv::Widget& win)> build;
    const char* fault;  // a part of the one fault expected; null: none
    int mainOrder = 20;  // the main screen's draw order (the window's is 80)
  } cases[] = {
      {"composed", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "lblTitle", 500, 560, "背包");
         text(&w, "a", 300, 300, "金币");
         text(&w, "b", 300, 260, "元宝");
       }, nullptr},
      {"under the main screen", [&](qv::Widget& main, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         place<qv::Picturebox>(&main, "skill", 400, 200, 64, 64)->setPicture("btn.png");
       }, "lies under the main screen's main/skill", 90},
      {"a pop-up without a background", [&](qv::Widget&, qv::Widget& w) {
         text(&w, "a", 300, 300, "确定要离开吗");
       }, "has no background"},
      {"text over text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "a", 300, 300, "等级需求");
         text(&w, "b", 320, 310, "未开启");
       }, "win/b \"未开启\""},
      {"text outside its window", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 400, 300)->setPicture("bg.png");
         text(&w, "a", 300, 300, "金币");
         text(&w, "b", 560, 200, "免于死亡");
       }, "lies outside its window"},
      {"markup as text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "a", 300, 300, "消耗<font color='#ff0000'>0/1</font>");
       }, "draws \"消耗<font"},
      {"a picture's name as text", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         place<qv::Button>(&w, "ok", 300, 300, 160, 50)->setText("img_ljcz.png");
       }, "draws \"img_ljcz.png\""},
      {"another window's title", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "lblTitle", 500, 560, "神器");
       }, "is titled \"神器\", not \"背包\""},
      {"its own title spread with other blanks", [&](qv::Widget&, qv::Widget& w) {
         place<qv::Picturebox>(&w, "bg", 200, 100, 800, 500)->setPicture("bg.png");
         text(&w, "lblTitle", 500, 560, "背  包");
       }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::Widget* main = window("main", c.mainOrder);
    qv::Widget* win = window("win", 80);
    c.build(*main, *win);
    const std::vector<std::string> found =
        faults({{"main", {main}, true, false, nullptr}, {"bag", {win}, false, true, &bagTitle}});
    if (!c.fault) {
      EXPECT_TRUE(found.empty()) << found.front();
    } else {
      EXPECT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
      EXPECT_TRUE(has(found, c.fault)) << (found.empty() ? "nothing" : found.front());
    }
    main->destroy();
    win->destroy();
  }
}

TEST_F(DrawnCheckTest, TellsMarkupAndFileNamesFromPlainText) {
  for (const char* t : {"<font color='#ff0000'>1</font>", "一<br/>二", "<u>查看排行</u>", "img_ljcz.png", "ui/a.jpg"})
    EXPECT_TRUE(qv::isMarkupOrFileName(t)) << t;
  for (const char* t : {"等级<10", "3 > 2", "经验:0/100", "一. 二", "png"})
    EXPECT_FALSE(qv::isMarkupOrFileName(t)) << t;
}

}  // namespace
