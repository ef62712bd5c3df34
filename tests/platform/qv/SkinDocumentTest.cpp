// The document a skin reads into: each widget's properties are its object's
// members but "kind", "name" and "children", at every depth, and its
// children come in the file's order with their paths.
#include "platform/qv/SkinDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
  std::string path, kind;
  nlohmann::json props;
};

void collect(const qv::SkinNode& node, std::vector<Seen>& out) {
  out.push_back({node.path, node.kind, node.props});
  for (const auto& c : node.children) collect(c, out);
}

TEST(SkinDocument, PropertiesAreTheMembersLeftAtEveryDepth) {
  const std::string text = R"({
    "kind": "Widget", "name": "root", "size": [800, 600],
    "children": [
      { "kind": "Button", "name": "ok", "text": "确定", "params": { "id": 7, "tip": "ok" }, "enabled": false },
      { "kind": "Widget",
        "children": [ { "kind": "Label", "name": "title", "fontSize": 24, "textColour": "#ffcc00" } ] },
      { "kind": "Widget", "name": "empty", "children": [] }
    ] })";
  const qv::SkinDocument doc = qv::parseSkin(text, "ui/test.ui");
  EXPECT_EQ(doc.file, "ui/test.ui");
  std::vector<Seen> seen;
  collect(doc.root, seen);
  using J = nlohmann::json;
  const std::vector<Seen> expected = {
      {"root", "Widget", J::parse(R"({"size": [800, 600]})")},
      {"root/ok", "Button", J::parse(R"({"text": "确定", "params": {"id": 7, "tip": "ok"}, "enabled": false})")},
      {"root/#1", "Widget", J::object()},
      {"root/#1/title", "Label", J::parse(R"({"fontSize": 24, "textColour": "#ffcc00"})")},
      {"root/empty", "Widget", J::object()},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(seen[i].path, expected[i].path);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_TRUE(seen[i].props.is_object());
    EXPECT_EQ(seen[i].props, expected[i].props);
  }
}

TEST(SkinDocument, FaultsNameTheirWidgetWhereverTheyLie) {
  struct Case {
    const char* text;
    const char* part;
  } cases[] = {
      {R"({"kind": "Widget", "name": "a", "children": [{"kind": "Widget", "children": [7]}]})", "a/#0/#0"},
      {R"({"kind": "Widget", "name": "a", "children": [{"kind": "Label", "name": "b", "fontSize": "big"}]})",
       "a/b: property \"fontSize\""},
      {R"({"kind": "Widget", "name": "a", "children": {"kind": "Widget"}})", "a: \"children\" must be an array"},
      {R"({"kind": "Widget", "name": "a", "children": [{"name": "x/y", "kind": "Widget"}]})", "a/#0: a widget name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      qv::parseSkin(c.text, "ui/bad.ui");
      ADD_FAILURE() << "parsed";
    } catch (const qv::SkinError& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
  }
}

}  // namespace
