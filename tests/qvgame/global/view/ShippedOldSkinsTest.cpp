// Every skin record under res/ui/common parses and holds the controls its
// window reaches by name, of the kinds the window uses them as.
#include <filesystem>
#include <functional>

#include "core/oldui/OldUiFixture.h"
#include "core/oldui/SkinRecord.h"

namespace {

// Follows names separated by '/' from the root's children downwards; the root's own name is not
// part of the path. For "confirm/txttitle" the first slash is at 7, so the part is "confirm" and
// start becomes 8, and the second part has no slash and ends the walk. A missing part gives null.
// The result points into the given tree, so the skin must outlive it.
const oldui::SkinNode* findPath(const oldui::SkinNode& root, const std::string& path) {
  const oldui::SkinNode* at = &root;
  size_t start = 0;
  // With <=, a path ending in '/' still looks up one last empty name rather than passing as its
  // parent.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const oldui::SkinNode* next = nullptr;
    // Direct children are searched without stopping, so the last of several with the same name
    // wins.
    for (const auto& c : at->children)
      if (c.name == part) next = &c;
    if (!next) return nullptr;
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

class ShippedOldSkinsTest : public oldui_test::OldUiTest {};

TEST_F(ShippedOldSkinsTest, EachWindowFindsItsControls) {
  // An empty type asks just for the control to exist, whatever its kind.
  struct Need {
    const char* path;
    const char* type;
  };
  struct Case {
    const char* skin;
    std::vector<Need> needs;
  } cases[] = {
      {"ui/common/TipsUISkin",
       {{"bg", ""}, {"title", "Label"}, {"rttipcontent", "RichText"}, {"confirm/txttitle", "Label"},
        {"yes/txttitle", "Label"}, {"no/txttitle", "Label"}, {"close", "Button"}, {"baffleBg", ""}}},
      {"ui/common/TipsUI2Skin",
       {{"rttipcontent", "RichText"}, {"confirm/txttitle", "Label"}, {"yes/txttitle", "Label"},
        {"no/txttitle", "Label"}, {"nomoretip", "CheckBox"}}},
      {"ui/common/InfoTipsSkin",
       {{"tips/tipsbg", ""}, {"tips/tipsInfo/titlegroup/tipTitle", "Label"}, {"tips/tipsInfo/awardtxt", "RichText"}}},
      {"ui/common/InfoTipsUI2Skin", {{"tipsbg", ""}, {"tipstxt", "Label"}}},
      {"ui/common/RewardTipsSkin",
       {{"confirm", "Button"}, {"wcmz", "Label"}, {"fjfj", "Label"}, {"gezi", "List"},
        {"gezi/item/gezi1/headBG", ""}, {"gezi/item/gezi1/sl", "Label"}, {"dj1/sl", "Label"}, {"dj1/herobg", ""},
        {"dj2/sl", "Label"}, {"dj3/herobg", ""}, {"dj4/sl", "Label"}}},
      {"ui/common/waittingSkin", {}},
  };
  // A skin with no needs, such as waittingSkin, is still loaded here and so still has to parse.
  for (const Case& c : cases) {
    auto skin = oldui::loadSkin(c.skin);
    ASSERT_NE(skin, nullptr) << c.skin;
    for (const Need& n : c.needs) {
      const oldui::SkinNode* node = findPath(*skin, n.path);
      ASSERT_NE(node, nullptr) << c.skin << " lacks " << n.path;
      if (*n.type) { EXPECT_EQ(node->type, n.type) << c.skin << " " << n.path; }
    }
  }
  // No other record lies beside them unchecked.
  size_t records = 0;
  // The six cases must match the number of .json files directly in the folder, so a new skin
  // record needs its own case here, even one with an empty list.
  for (const auto& e : std::filesystem::directory_iterator(CLIENT_RES_DIR "/ui/common"))
    if (e.path().extension() == ".json") ++records;
  EXPECT_EQ(records, std::size(cases));
}

TEST_F(ShippedOldSkinsTest, MissingSkinIsAClearError) {
  // ADD_FAILURE is reached if loadSkin returns normally. The whole message is compared, so it has
  // to name the skin path as the caller gave it.
  try {
    oldui::loadSkin("ui/common/NoSuchSkin");
    ADD_FAILURE();
  } catch (const platform::Error& e) {
    EXPECT_STREQ(e.what(), "skin ui/common/NoSuchSkin: file not found");
  }
}

}  // namespace
