/*
 * Checks how JSON skin text is turned into a tree of nodes, which input is refused and with what
 * message, and how a tree becomes the flat list with parent indices. These are plain tests without
 * a host, because parsing and flattening need no stage or scene.
 */
#include "core/oldui/SkinRecord.h"

#include <gtest/gtest.h>

#include "platform/base/Error.h"

namespace {

using oldui::parseSkin;

TEST(OldSkinRecord, ParsesTreeWithPropertiesAndAnchors) {
  auto s = parseSkin(R"({"name": "box", "type": "Panel", "x": 10, "y": 20, "width": 300, "height": 200,
    "uiEffect": "scaleIn",
    "children": [{"name": "lbl", "type": "Label", "x": 1, "y": 2, "width": 3, "height": 4, "apx": 0.5, "apy": 1,
                  "props": {"text": "你好", "fontSize": 22, "color": [255, 0, 9], "visible": false}}]})");
  EXPECT_EQ(s.name, "box");
  EXPECT_EQ(s.type, "Panel");
  EXPECT_EQ(s.width, 300);
  // Optional fields are read with a fallback that differs from the expected value, so an absent
  // field fails the check instead of passing by chance.
  EXPECT_EQ(s.uiEffect.value_or(""), "scaleIn");
  ASSERT_EQ(s.children.size(), 1u);
  const auto& l = s.children[0];
  EXPECT_EQ(l.props.text.value_or(""), "你好");
  EXPECT_EQ(l.props.fontSize.value_or(0), 22);
  EXPECT_EQ(l.props.color.value_or(std::vector<int>{}), (std::vector<int>{255, 0, 9}));
  // Compared as an optional, since a property that is present and false has to be told apart from
  // one that is absent.
  EXPECT_EQ(l.props.visible, std::optional<bool>(false));
  EXPECT_EQ(l.apx.value_or(0), 0.5);
  EXPECT_EQ(l.apy.value_or(0), 1);
}

TEST(OldSkinRecord, RefusesBadInputNamingTheNode) {
  // Each message is only a fragment that must occur somewhere in the error text. The wording
  // around it may change, but the quoted key and the node path, such as a/b for a nested node, may
  // not.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "must be an object"},
      {R"({"x": 0, "y": 0, "width": 1, "height": 1})", "missing \"name\""},
      {R"({"name": "", "x": 0, "y": 0, "width": 1, "height": 1})", "empty \"name\""},
      {R"({"name": "a", "y": 0, "width": 1, "height": 1})", "a: missing \"x\""},
      {R"({"name": "a", "x": "0", "y": 0, "width": 1, "height": 1})", "\"x\" must be a number"},
      {R"({"name": "a", "x": 0, "y": 0, "width": -1, "height": 1})", "\"width\" must not be negative"},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "script": "x"})", "unknown key \"script\""},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "props": {"onClick": 1}})",
       "unknown property \"onClick\""},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "props": {"color": [1, 2]}})", "[r, g, b]"},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "props": {"color": [1, 2, 300]}})", "0 to 255"},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "props": {"visible": 1}})", "true or false"},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1, "children": {}})", "must be a list"},
      {R"({"name": "a", "x": 0, "y": 0, "width": 1, "height": 1,
           "children": [{"name": "b", "x": 0, "y": 0, "width": 1}]})",
       "a/b: missing \"height\""},
  };
  for (const Case& c : cases) {
    try {
      // The second argument names the source, and every error has to repeat it as "skin t.json".
      parseSkin(c.json, "t.json");
      // Reached only when the parser accepts the input, since a refusal jumps to the handler.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const platform::Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("skin t.json"), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m << " / wanted " << c.message;
    }
  }
}

TEST(OldSkinRecord, RefusesNestingBeyondTheLimit) {
  std::string json;
  // Opens kMaxSkinDepth + 2 nested nodes and puts a leaf inside them, which is past the limit
  // whether or not the root counts as a level.
  for (int i = 0; i <= oldui::kMaxSkinDepth + 1; ++i)
    json += R"({"name": "n", "x": 0, "y": 0, "width": 1, "height": 1, "children": [)";
  json += R"({"name": "leaf", "x": 0, "y": 0, "width": 1, "height": 1})";
  // Closes exactly as many nodes as were opened. Unbalanced text would be refused as invalid JSON,
  // and the test would pass without reaching the depth check.
  for (int i = 0; i <= oldui::kMaxSkinDepth + 1; ++i) json += "]}";
  EXPECT_THROW(parseSkin(json), platform::Error);
}

TEST(OldSkinRecord, FlattenedListPutsParentsFirstWithOneBasedIndices) {
  auto s = parseSkin(R"({"name": "p", "x": 0, "y": 0, "width": 1, "height": 1, "children": [
    {"name": "a", "x": 0, "y": 0, "width": 1, "height": 1,
     "children": [{"name": "a1", "x": 0, "y": 0, "width": 1, "height": 1}]},
    {"name": "b", "x": 0, "y": 0, "width": 1, "height": 1}]})");
  auto list = oldui::flattenSkin(s);
  ASSERT_EQ(list.size(), 4u);
  std::vector<std::pair<std::string, int>> got;
  for (const auto& e : list) {
    got.emplace_back(e.name, e.parent);
    // Flat entries carry no children of their own; the parent index alone holds the structure.
    EXPECT_TRUE(e.children.empty());
  }
  // The order is depth first, so a1 comes directly after a and before b. The root has parent 0,
  // and a1 names 2 because a is the second entry.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"p", 0}, {"a", 1}, {"a1", 2}, {"b", 1}}));
}

}  // namespace
