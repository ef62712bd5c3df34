// Skins: loading, lookup, parameters, cloning, and bad files.
#include <gtest/gtest.h>

#include "platform/engine/Ref.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "support/HeadlessHost.h"

namespace {

using testhost::HeadlessTest;

// Adds nothing of its own: the base fixture supplies `host`, and gtest builds a new fixture object
// for each test.
class SkinTest : public HeadlessTest {};

// A lookup path need not name each level: "dialogView/btnOk" skips both dialog and panel, while
// getPath() spells out the full chain. Each segment is searched for below the widget that matched
// the one before it.
TEST_F(SkinTest, LoadsTreeWithPropertiesAndFindsNamesAtAnyDepth) {
  qv::UIWidget* ui = host.loadSkin("ui/dialog.ui", "dialogView");
  EXPECT_TRUE(ui->isLoaded());
  EXPECT_STREQ(ui->getTypeName(), "UI");
  auto& ok = host.as<qv::Button>("dialogView/btnOk");
  EXPECT_EQ(ok.getText(), "确定");
  // Parameters are converted on reading: the same "id" comes back as the number 7 here and as the
  // string "7" below, and an absent one reads as 0 instead of raising an error.
  EXPECT_EQ(ok.getIntParam("id"), 7);
  EXPECT_EQ(ok.getStringParam("tip"), "ok");
  EXPECT_EQ(ok.getStringParam("id"), "7");
  EXPECT_EQ(ok.getIntParam("missing"), 0);
  EXPECT_EQ(ok.getPath(), "dialogView/dialog/panel/btnOk");
  EXPECT_EQ(ui->getChild("btnOk"), &ok);
  EXPECT_EQ(host.find("panel/btnOk"), &ok);
  EXPECT_EQ(host.find("imgBg/btnOk"), nullptr);  // not below imgBg
  EXPECT_EQ(host.find("nothing"), nullptr);
  auto& title = host.as<qv::Label>("lblTitle");
  EXPECT_EQ(title.getFontSize(), 24);
  EXPECT_EQ(title.getTextColour().toHex(), "#ffcc00");
  EXPECT_FALSE(host.get("btnCancel").isEnabled());
  // The skin sits centred on the screen.
  engine::Vec2 c = host.get("dialog").getWorldCenter();
  // Half of a 1280 by 720 screen, so both values depend on the screen size the host starts with.
  EXPECT_FLOAT_EQ(c.x, 640);
  EXPECT_FLOAT_EQ(c.y, 360);
}

// Lookups by name are cached, so a rename, an added child or a destroyed widget must each make the
// stored answer stale. The test asks for the same name again after each such change.
TEST_F(SkinTest, LookupFollowsChangesOfTheTree) {
  host.loadSkin("ui/dialog.ui");
  qv::Widget* panel = host.find("panel");
  qv::Widget* ok = host.find("btnOk");
  // Fills the root's cache before the rename. Without this step the checks below could pass even
  // if old entries outlived a change.
  ASSERT_EQ(host.root()->getChild("btnOk"), ok);  // now cached
  ok->setName("btnRenamed");
  EXPECT_EQ(host.root()->getChild("btnOk"), nullptr);
  auto* fresh = qv::Button::create("btnOk");
  panel->addChild(fresh);
  EXPECT_EQ(host.root()->getChild("btnOk"), fresh);
  // The lookup is checked only after a frame has run on top of destroy().
  fresh->destroy();
  host.tick();
  EXPECT_EQ(host.root()->getChild("btnOk"), nullptr);
}

TEST_F(SkinTest, LookupFollowsAWidgetMovedOutOfTheTreeAndBack) {
  host.loadSkin("ui/dialog.ui");
  qv::Widget* panel = host.find("panel");
  // Holds a reference of its own, because leaving the parent drops the parent's reference and
  // could free the widget before it is added elsewhere.
  engine::RefPtr<qv::Widget> ok(host.find("btnOk"));
  ASSERT_EQ(panel->getChild("btnOk"), ok.get());  // now cached
  // Moved beside the panel: found from the root, no longer from the panel.
  ok->removeFromParentAndCleanup(false);
  host.root()->addChild(ok.get());
  EXPECT_EQ(panel->getChild("btnOk"), nullptr);
  EXPECT_EQ(host.root()->getChild("btnOk"), ok.get());
  // Back under the panel, and found there again after an unchanged look.
  ok->removeFromParentAndCleanup(false);
  panel->addChild(ok.get());
  EXPECT_EQ(panel->getChild("btnOk"), ok.get());
  // The identical second call has no change before it, so it also tests what the first call
  // stored.
  EXPECT_EQ(panel->getChild("btnOk"), ok.get());
  // Renamed in place (which leaves the trees' shape): the old name finds nothing.
  ok->setName("btnMoved");
  EXPECT_EQ(panel->getChild("btnOk"), nullptr);
  EXPECT_EQ(panel->getChild("btnMoved"), ok.get());
}

// A tree with no parent stays together when its top is destroyed: what a
// lookup found in it before is found no more.
TEST_F(SkinTest, LookupFindsNothingInADestroyedTreeThatStaysTogether) {
  // The reference keeps top usable after destroy(), so it can still be asked for its children.
  engine::RefPtr<qv::Widget> top(qv::Widget::create("top"));
  qv::Widget* panel = qv::Widget::create("panel");
  qv::Widget* ok = qv::Button::create("btnOk");
  top->addChild(panel);
  panel->addChild(ok);
  ASSERT_EQ(top->getChild("btnOk"), ok);  // now cached
  ASSERT_EQ(panel->getChild("btnOk"), ok);
  top->destroy();
  // The link to the parent is still there, so the null answers below cannot come from the tree
  // having come apart.
  ASSERT_EQ(ok->getParent(), panel);
  EXPECT_EQ(top->getChild("btnOk"), nullptr);
  EXPECT_EQ(panel->getChild("btnOk"), nullptr);
}

TEST_F(SkinTest, CloneCopiesStateButNotSubscriptions) {
  host.loadSkin("ui/dialog.ui");
  auto& panel = host.get("panel");
  int clicks = 0;
  // Subscribes before cloning, so the missing handler on the copy shows that subscriptions are
  // left behind, not that there were none to copy.
  host.get("btnOk").subscribeEvent("Clicked", [&](const qv::EventArgs&) { ++clicks; });
  qv::Widget* copy = panel.clone("panelCopy");
  host.root()->addChild(copy);
  auto* okCopy = dynamic_cast<qv::Button*>(copy->getChild("btnOk"));
  ASSERT_TRUE(okCopy);
  // Both trees now hold a btnOk. The path goes through "panel" to reach the original, as the
  // copy's top is named panelCopy.
  EXPECT_NE(okCopy, host.find("panel/btnOk"));
  EXPECT_EQ(okCopy->getText(), "确定");
  EXPECT_EQ(okCopy->getIntParam("id"), 7);
  EXPECT_FALSE(okCopy->hasHandlers("Clicked"));
  EXPECT_FALSE(dynamic_cast<qv::Button*>(copy->getChild("btnCancel"))->isEnabled());
}

TEST_F(SkinTest, BadSkinsNameFileAndPlaceAndChangeNothing) {
  // A good skin goes in first, so that each failed load below has something to leave intact.
  qv::UIWidget* ui = host.loadSkin("ui/dialog.ui", "view");
  struct Case {
    const char* file;
    // Fragments that must each occur in the error text; the wording between them is free to
    // change.
    std::vector<std::string> parts;
  } cases[] = {
      {"ui/bad_json.ui", {"ui/bad_json.ui:4:", "invalid JSON"}},
      {"ui/bad_kind.ui", {"ui/bad_kind.ui", "dialog/panel/btnOk", "unknown widget kind \"Buton\""}},
      {"ui/bad_property.ui", {"ui/bad_property.ui", "dialog/lblA", "fontSize", "integer"}},
      {"ui/unknown_property.ui", {"ui/unknown_property.ui", "dialog/imgA", "unknown property \"maxLength\""}},
      {"ui/no_such_file.ui", {"ui/no_such_file.ui", "not found"}},
  };
  for (auto& c : cases) {
    try {
      ui->load(c.file);
      // ADD_FAILURE does not end the test, so the remaining files are still tried.
      ADD_FAILURE() << c.file << " loaded";
    } catch (const qv::SkinError& e) {
      for (auto& part : c.parts) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    // The view keeps its skin.
    EXPECT_EQ(ui->getFileName(), "ui/dialog.ui");
    EXPECT_TRUE(host.find("view/btnOk")) << c.file;
  }
}

TEST_F(SkinTest, JsonErrorsPointAtLineAndColumn) {
  auto& wm = qv::WidgetManager::getSingleton();
  try {
    // The stray x stands on the third line of this text, hence the ":3:" expected below. The JSON
    // comes from memory, and the second argument is the name that errors quote.
    wm.buildSkinFromText("{\n  \"kind\": \"Widget\",\n  \"name\": 5 x\n}", "ui/inline.ui");
    FAIL();
  } catch (const qv::SkinError& e) {
    EXPECT_NE(std::string(e.what()).find("ui/inline.ui:3:"), std::string::npos) << e.what();
  }
  // Well-formed JSON is not enough. Refused in turn are an array at the top, a number too large
  // for a double, an object without a kind, children that are not an array, and an unknown
  // direction.
  EXPECT_THROW(wm.buildSkinFromText("[1, 2]", "ui/array.ui"), qv::SkinError);
  EXPECT_THROW(wm.buildSkinFromText("{\"kind\": \"Widget\", \"order\": 1e999}", "ui/huge.ui"), qv::SkinError);
  EXPECT_THROW(wm.buildSkinFromText("{\"name\": \"x\"}", "ui/nokind.ui"), qv::SkinError);
  EXPECT_THROW(wm.buildSkinFromText("{\"kind\": \"Widget\", \"children\": {}}", "ui/children.ui"), qv::SkinError);
  EXPECT_THROW(wm.buildSkinFromText("{\"kind\": \"ListView\", \"direction\": \"up\"}", "ui/dir.ui"), qv::SkinError);
  // Trees deeper than any skin needs are refused, not recursed into.
  std::string deep;
  // 200 wrapping levels plus the innermost widget make 201, far beyond the limit of 64. Each level
  // opens an object and an array, so 200 times "]}" closes them, and depth is the only thing wrong
  // with the text.
  for (int i = 0; i < 200; ++i) deep += R"({"kind": "Widget", "children": [)";
  deep += R"({"kind": "Widget"})";
  for (int i = 0; i < 200; ++i) deep += "]}";
  try {
    wm.buildSkinFromText(deep, "ui/deep.ui");
    FAIL();
  } catch (const qv::SkinError& e) {
    EXPECT_NE(std::string(e.what()).find("deeper than 64"), std::string::npos) << e.what();
  }
}

TEST_F(SkinTest, CreatesEveryKindByName) {
  auto& wm = qv::WidgetManager::getSingleton();
  for (const char* kind : {"Widget", "Picturebox", "Label", "BitmapLabel", "SpriteWidget", "Button", "Checkbox",
                           "RadioButton", "StateContainer", "ProgressBar", "Slider", "EditBox", "RichText",
                           "ScrollView", "ListView", "GridView", "UI"}) {
    qv::Widget* w = wm.createWidget(kind, "w");
    // The name used to create a widget must be the one it reports, and a clone must keep the
    // concrete kind instead of falling back to a base class. A new kind belongs in this list.
    EXPECT_STREQ(w->getTypeName(), kind);
    EXPECT_STREQ(w->clone("c")->getTypeName(), kind);
  }
  EXPECT_THROW(wm.createWidget("Nope"), platform::Error);
}

}  // namespace

namespace {

// On a screen wider or taller than the design, a view made for the whole
// design screen stays centred and its backdrop grows to cover the screen; a
// smaller window keeps its own backdrop.
TEST(SkinScreenTest, BackdropsOfWholeScreenViewsCoverAWiderOrTallerScreen) {
  // This is a plain TEST without a fixture, so the host is a local that all the cases share.
  testhost::HeadlessHost host;
  struct Case {
    const char* what;
    engine::Size screen;
    const char* skin;
    // Expected results as x, y, width, height. The button's pos is its centre, so on the design
    // screen it starts at 640 - 100 = 540 and 100 - 30 = 70. A 1560 wide screen has 280 to spare,
    // half of which moves it to 680; a 960 high one moves it up by 120 to 190. The dialog starts
    // at (1560 - 800) / 2 = 380 and keeps its size.
    engine::Rect backdrop, button;  // on the screen
  } cases[] = {
      {"design screen", {1280, 720},
       R"({"kind":"Widget","name":"v","size":[1280,720],"children":[
           {"kind":"Picturebox","name":"bg","pos":[640,360],"size":[1280,720],"picture":"bg.png"},
           {"kind":"Button","name":"ok","pos":[640,100],"size":[200,60]}]})",
       {0, 0, 1280, 720}, {540, 70, 200, 60}},
      {"wide phone", {1560, 720},
       R"({"kind":"Widget","name":"v","size":[1280,720],"children":[
           {"kind":"Picturebox","name":"bg","pos":[640,360],"size":[1280,720],"picture":"bg.png"},
           {"kind":"Button","name":"ok","pos":[640,100],"size":[200,60]}]})",
       {0, 0, 1560, 720}, {680, 70, 200, 60}},
      {"tablet, backdrop anchored low", {1280, 960},
       R"({"kind":"Widget","name":"v","size":[1280,720],"children":[
           {"kind":"Picturebox","name":"bg","pos":[0,0],"anchor":[0,0],"size":[1280,720],"picture":"bg.png"},
           {"kind":"Button","name":"ok","pos":[640,100],"size":[200,60]}]})",
       {0, 0, 1280, 960}, {540, 190, 200, 60}},
      {"a dialog", {1560, 720},
       R"({"kind":"Widget","name":"v","size":[800,400],"children":[
           {"kind":"Picturebox","name":"bg","pos":[400,200],"size":[800,400],"picture":"bg.png"},
           {"kind":"Button","name":"ok","pos":[400,100],"size":[200,60]}]})",
       {380, 160, 800, 400}, {680, 230, 200, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& wm = qv::WidgetManager::getSingleton();
    wm.setScreenSize(c.screen);
    // Removes the holder of the case before, so that "holder/bg" and "holder/ok" can only match
    // the view built next.
    host.root()->removeAllChildren();
    auto* holder = qv::UIWidget::create("holder");
    host.root()->addChildWidget(holder);
    holder->addChildWidget(wm.buildSkinFromText(c.skin, "screen.ui"));
    // Called once the skin hangs below the holder, so that there is a view and a backdrop to fit
    // to the screen.
    holder->adaptScreen();
    EXPECT_EQ(host.get("holder/bg").getWorldRect(), c.backdrop);
    EXPECT_EQ(host.get("holder/ok").getWorldRect(), c.button);
  }
  // The manager is a singleton and keeps its size beyond this test, so the design size is put back
  // for whatever runs next. A failed EXPECT does not leave the loop, so this line is still
  // reached.
  qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
}

}  // namespace
