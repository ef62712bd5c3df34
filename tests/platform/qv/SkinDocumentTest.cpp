// The document a skin reads into: each widget's properties are its object's
// members but "kind", "name" and "children", at every depth, and its
// children come in the file's order with their paths.
#include "platform/qv/SkinDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds the skin reader to two references: written-out expectations for paths, properties and
// fault texts, and the slower reading through a general JSON tree. collect flattens a document for
// the first; sameJson and sameNode compare two documents member by member for the second, and
// outcomeOf turns either result of a reading, document or refusal, into a value that can be
// compared. The one-pass reader, readPlainSkin, answers false for text it does not take, while
// parseSkin and parseSkinAsTree throw a SkinError, and the tests rely on that difference.
struct Seen {
  std::string path, kind;
  nlohmann::json props;
};

// Lists a widget before its children and the children in their order, so the result can be
// compared with a flat list by index.
void collect(const qv::SkinNode& node, std::vector<Seen>& out) {
  out.push_back({node.path, node.kind, node.propsJson()});
  for (const auto& c : node.children) collect(c, out);
}

TEST(SkinDocument, PropertiesAreTheMembersLeftAtEveryDepth) {
  // The second child has no name, to show what its path becomes: its index counted from 0, so
  // root/#1, and its own child goes on from there as root/#1/title. The third is named and keeps
  // its name although it stands at index 2.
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
  // Must stop the test on a difference, because the loop below uses one index for both lists.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    EXPECT_EQ(seen[i].path, expected[i].path);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    // A widget without properties gives an empty object, not null.
    EXPECT_TRUE(seen[i].props.is_object());
    EXPECT_EQ(seen[i].props, expected[i].props);
  }
}

TEST(SkinDocument, FaultsNameTheirWidgetWhereverTheyLie) {
  struct Case {
    const char* text;
    // Starts with the path of the widget at fault. A child whose name is refused is given by its
    // index: "x/y" is reported as a/#0. A child that is no object at all, like the 7, gets a path
    // in the same way.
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
      // Reached only if nothing was thrown; without it a skin that wrongly parses would pass.
      ADD_FAILURE() << "parsed";
    } catch (const qv::SkinError& e) {
      // Searches for a part, so the words around the path and the reason may change without
      // breaking the test.
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
  }
}

// Equal JSON of equal types at every depth (20 read as an unsigned number
// and 20 read as a signed one compare equal in nlohmann, but are not).
::testing::AssertionResult sameJson(const nlohmann::json& a, const nlohmann::json& b, const std::string& at) {
  // Comes before any comparison of values, since the == at the end would let 20 and 20.0 pass as
  // equal. The place in the message grows on the way down, for example root/ok.params.id.
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " against "
                                         << b.type_name() << " " << b.dump();
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    // One loop condition serves both iterators because the sizes are already known to be equal.
    // nlohmann's default object keeps its keys sorted, so equal objects meet key by key whatever
    // order the text had.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": member " << ia.key() << " against " << ib.key();
      // The first difference is handed straight up, so the message names the innermost place and
      // not the whole object.
      if (auto r = sameJson(*ia, *ib, at + "." + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = sameJson(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
    return ::testing::AssertionSuccess();
  }
  // Only scalars get here: strings, numbers, booleans and null, already known to be of one type.
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameNode(const qv::SkinNode& a, const qv::SkinNode& b) {
  // The widget's own identity is compared first, then its properties, then its children, so a
  // difference is reported at the highest widget that shows it.
  if (a.kind != b.kind || a.name != b.name || a.path != b.path)
    return ::testing::AssertionFailure() << a.path << " (" << a.kind << " \"" << a.name << "\") against " << b.path
                                         << " (" << b.kind << " \"" << b.name << "\")";
  if (auto r = sameJson(a.propsJson(), b.propsJson(), a.path); !r) return r;
  // Has to precede the loop, which indexes both lists by the length of the first.
  if (a.children.size() != b.children.size())
    return ::testing::AssertionFailure() << a.path << ": " << a.children.size() << " children against "
                                         << b.children.size();
  for (size_t i = 0; i < a.children.size(); ++i)
    if (auto r = sameNode(a.children[i], b.children[i]); !r) return r;
  return ::testing::AssertionSuccess();
}

// What reading gives: the document, or the refusal's words.
struct Outcome {
  // Tells which of the other two is filled: the document when true, the error's words when false.
  // The one not filled keeps its default.
  bool ok = false;
  qv::SkinDocument doc;
  std::string error;
};

template <class Read>
Outcome outcomeOf(Read read) {
  Outcome o;
  try {
    // The flag is set only after the reading has returned, so a refusal leaves it false. Just
    // SkinError is caught; any other exception passes through and fails the test, since a reader
    // may refuse a skin in no other way.
    o.doc = read();
    o.ok = true;
  } catch (const qv::SkinError& e) {
    o.error = e.what();
  }
  return o;
}

// The one-pass reader reads every shipped skin itself, into the very document
// the general JSON tree gives.
TEST(SkinDocument, EveryShippedSkinReadsInOnePassAsThroughTheTree) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CLIENT_RES_DIR) / "ui";
  if (!fs::exists(dir)) GTEST_SKIP() << "no skins shipped";
  for (auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".ui") continue;
    const std::string name = fs::relative(entry.path(), CLIENT_RES_DIR).string();
    SCOPED_TRACE(name);
    // Opened as binary so that both readers get the bytes as they are stored, with no line ends
    // converted.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    qv::SkinDocument plain;
    // The document in `plain` means something only if this is true, so the test stops here, at the
    // first skin that the one-pass reader leaves to the tree.
    ASSERT_TRUE(qv::readPlainSkin(text, name, plain));
    // The reference: the same text read through the general tree, with no part of the one-pass
    // result in it.
    const qv::SkinDocument tree = qv::parseSkinAsTree(text, name);
    EXPECT_EQ(plain.file, tree.file);
    EXPECT_TRUE(sameNode(plain.root, tree.root));
  }
}

// Each spelling reads as the general JSON tree reads it, document or refusal
// word for word; `plain` tells whether the one-pass reader takes it itself.
TEST(SkinDocument, EverySpellingReadsAsThroughTheTree) {
  // Kept apart because a raw string does not read the \x escapes; the case joins it to the front
  // of its raw text.
  const std::string bom = "\xEF\xBB\xBF";
  // Many cases stand on either side of a border. 18446744073709551615 is the largest unsigned
  // 64-bit number and is read in one pass, while 18446744073709551616 is left to the tree;
  // -9223372036854775808 and -9223372036854775809 do the same for signed numbers. When the
  // one-pass reader learns a new spelling, its case changes to true and must still match the tree.
  struct Case {
    std::string what;
    std::string text;
    bool plain;
  } cases[] = {
      {"usual", R"({"kind": "Widget", "name": "r", "size": [800, 600], "children": [
         {"kind": "Label", "text": "确定 ok", "fontSize": 20, "pos": [-3, 2.5], "visible": false,
          "params": {"id": 7, "tip": "好", "neg": -4}},
         {"children": [], "name": "late", "kind": "Widget"},
         {"kind": "StateContainer", "states": ["a.png", "b.png"], "state": 0, "scale": 1e-2}]})", true},
      {"name after children", R"({"children": [{"kind": "Widget"}, {"kind": "Widget", "name": "b"}], "kind": "Widget", "name": "top"})", true},
      {"no name at all", R"({"kind": "Widget", "children": [{"kind": "Widget", "name": ""}]})", true},
      {"short escapes", "{\"kind\": \"Label\", \"text\": \"a\\\"b\\\\c\\/d\\n\\t\\r\\b\\f\"}", true},
      {"every UTF-8 length", "{\"kind\": \"Label\", \"text\": \"\xC2\xA9 \xE2\x82\xAC \xED\x9F\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"}", true},
      {"number edges", R"({"kind": "Widget", "params": {"a": 18446744073709551615, "b": -9223372036854775808, "c": -0, "d": 0}, "rotation": -0.0, "alpha": 5E-1})", true},
      {"whitespace everywhere", " \r\n\t{ \"kind\" :\t\"Widget\" , \"size\" : [ 1 , 2 ] }\n ", true},
      {"long indentation, eight blanks at the end", "{\"kind\": \"Widget\",\n                   \"size\": [1, 2]}        ", true},
      {"\\u escapes", R"({"kind": "Label", "text": "\u00e9\ud83d\ude00\u0041"})", false},
      {"a lone surrogate", R"({"kind": "Label", "text": "\ud83d"})", false},
      {"a property twice", R"({"kind": "Label", "text": "first", "text": "second"})", false},
      {"kind twice", R"({"kind": "Nothing", "kind": "Label"})", false},
      {"children twice", R"({"kind": "Widget", "children": [{"kind": "Label"}], "children": []})", false},
      {"a parameter twice", R"({"kind": "Widget", "params": {"id": 1, "id": "x"}})", false},
      {"past unsigned", R"({"kind": "Widget", "params": {"id": 18446744073709551616}})", false},
      {"past signed", R"({"kind": "Widget", "params": {"id": -9223372036854775809}})", false},
      {"an integer past unsigned where one is needed", R"({"kind": "Widget", "order": 18446744073709551616})", false},
      {"underflow", R"({"kind": "Widget", "rotation": 1e-400})", false},
      {"overflow", R"({"kind": "Widget", "rotation": 1e400})", false},
      {"a byte-order mark", bom + R"({"kind": "Widget"})", false},
      {"a whole number spelt with a fraction", R"({"kind": "Widget", "order": 1.0})", false},
      {"a comment", "{\"kind\": \"Widget\" // the root\n}", false},
      {"a block comment", R"({"kind": /* root */ "Widget"})", false},
      {"a trailing comma", R"({"kind": "Widget", "size": [1, 2],})", false},
      {"a trailing comma in a list", R"({"kind": "Widget", "size": [1, 2,]})", false},
      {"a leading zero", R"({"kind": "Widget", "order": 01})", false},
      {"a bare fraction", R"({"kind": "Widget", "alpha": .5})", false},
      {"a plus sign", R"({"kind": "Widget", "alpha": +1})", false},
      {"a dot without digits", R"({"kind": "Widget", "alpha": 1.})", false},
      {"an exponent without digits", R"({"kind": "Widget", "alpha": 1e})", false},
      {"NaN", R"({"kind": "Widget", "alpha": NaN})", false},
      {"single quotes", R"({'kind': 'Widget'})", false},
      {"a control byte in a string", "{\"kind\": \"Label\", \"text\": \"a\tb\"}", false},
      {"bad UTF-8", "{\"kind\": \"Label\", \"text\": \"\xC0\xAF\"}", false},
      {"an encoded surrogate", "{\"kind\": \"Label\", \"text\": \"\xED\xA0\x80\"}", false},
      {"past U+10FFFF", "{\"kind\": \"Label\", \"text\": \"\xF4\x90\x80\x80\"}", false},
      {"a cut character", "{\"kind\": \"Label\", \"text\": \"\xE7\xA1\"}", false},
      {"an unknown escape", R"({"kind": "Label", "text": "\q"})", false},
      {"text after the skin", R"({"kind": "Widget"} {"kind": "Widget"})", false},
      {"an unclosed object", R"({"kind": "Widget", "children": [{"kind": "Widget"})", false},
      {"nothing", "", false},
      {"only blanks", " \n ", false},
      {"not an object", R"(["Widget"])", false},
      {"a child that is not an object", R"({"kind": "Widget", "children": [null]})", false},
      {"no kind", R"({"name": "a"})", false},
      {"an unknown kind", R"({"kind": "Gadget"})", false},
      {"kind not a string", R"({"kind": 3})", false},
      {"name not a string", R"({"kind": "Widget", "name": 3})", false},
      {"a slash in a name", R"({"kind": "Widget", "children": [{"kind": "Widget", "name": "a/b"}]})", false},
      {"children not a list", R"({"kind": "Widget", "children": {}})", false},
      {"an unknown property", R"({"kind": "Widget", "text": "not for a plain widget"})", false},
      {"a property of the wrong type", R"({"kind": "Label", "name": "l", "fontSize": "big"})", false},
      {"a bad colour", R"({"kind": "Widget", "colour": "#12345g"})", false},
      {"a bad parameter", R"({"kind": "Widget", "params": {"id": 1.5}})", false},
      {"a syntax fault after a widget fault", R"({"kind": "Gadget", "size": [1, 2)", false},
      {"a widget fault after a syntax-clean fault", R"({"kind": "Widget", "children": [{"kind": "Gadget"}], "order": "x"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::SkinDocument plain;
    // Called directly, because parseSkin's result alone does not show which reader produced it. A
    // text it does not take gives false and no exception, even when the text is broken.
    EXPECT_EQ(qv::readPlainSkin(c.text, "ui/case.ui", plain), c.plain);
    const Outcome got = outcomeOf([&] { return qv::parseSkin(c.text, "ui/case.ui"); });
    const Outcome tree = outcomeOf([&] { return qv::parseSkinAsTree(c.text, "ui/case.ui"); });
    // Stops at the first disagreement, since the checks below assume that both accepted or both
    // refused. At most one of the two messages has words in it then.
    ASSERT_EQ(got.ok, tree.ok) << got.error << tree.error;
    // When both accepted, both texts are empty and this holds by itself; when both refused, the
    // words must be identical, so neither way of reading may report a different fault first.
    EXPECT_EQ(got.error, tree.error);
    if (got.ok) {
      EXPECT_TRUE(sameNode(got.doc.root, tree.doc.root));
    }
    // The document from the direct call is checked as well. For a case marked plain the tree has
    // to accept the text too, or there would be only a default document to compare with.
    if (c.plain) {
      EXPECT_TRUE(sameNode(plain.root, tree.doc.root));
    }
  }
}

// Widgets nested past the limit are refused however they are spelt; the
// deepest allowed level still reads in one pass.
TEST(SkinDocument, NestingPastTheLimitIsRefused) {
  // Opens `levels` widgets around one innermost widget, so nested(1) holds two widgets and
  // nested(64) holds 65, the innermost 64 steps below the root.
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"kind": "Widget", "children": [)";
    text += R"({"kind": "Widget"})";
    // Closes one children list and one object for each level opened above.
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  qv::SkinDocument plain;
  EXPECT_TRUE(qv::readPlainSkin(nested(64), "ui/deep.ui", plain));
  // One level more and the one-pass reader declines. It only says no; the words of the refusal
  // come from parseSkin below.
  EXPECT_FALSE(qv::readPlainSkin(nested(65), "ui/deep.ui", plain));
  try {
    qv::parseSkin(nested(65), "ui/deep.ui");
    ADD_FAILURE() << "parsed";
  } catch (const qv::SkinError& e) {
    // Checks for the limit itself in the message, so a refusal for some other reason does not
    // pass. The number must change together with the 64 and 65 above.
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels"), std::string::npos) << e.what();
  }
}

}  // namespace
