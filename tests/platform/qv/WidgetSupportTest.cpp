// Pieces of the widget system that need no widget: text, colours, markup,
// logger, audio and resource groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/qv/AudioPlayerManager.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/Logger.h"
#include "platform/qv/ResourceGroupManager.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/String.h"

namespace {

// Length and cuts go by character, not by byte: "长按按钮" is twelve UTF-8 bytes but four characters,
// so cutting two from 0 gives "长按" whole. A count past the end is clamped, as in "a长b" from 1 with
// count 5, and an empty text gives an empty cut.
TEST(QvString, CountsAndCutsCharacters) {
  struct Case {
    const char* text;
    size_t length;
    size_t start, count;
    const char* cut;
  } cases[] = {
      {"hello", 5, 1, 3, "ell"},
      {"长按按钮", 4, 0, 2, "长按"},
      {"a长b", 3, 1, 5, "长b"},
      {"", 0, 0, 3, ""},
      {"\xff\xfe" "a", 3, 2, 1, "a"},   // bytes that lead nothing count one each
      {"\xe9\x95", 1, 0, 1, "\xe9\x95"},  // a cut-off sequence is one character
  };
  for (auto& c : cases) {
    qv::String s(c.text);
    EXPECT_EQ(s.length(), c.length) << c.text;
    EXPECT_EQ(s.substr(c.start, c.count).asUTF8(), c.cut) << c.text;
  }
  // append hands back a string, so the call can be chained.
  EXPECT_EQ(qv::String("名").append("字").asUTF8(), "名字");
}

TEST(QvColourValue, ParsesColourTexts) {
  auto c = qv::ColourValue::fromHex("#00ff00");
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, qv::ColourValue(0, 1, 0, 1));
  // Eight digits carry the alpha last, here 0x80 = 128, and the leading '#' may be left out.
  EXPECT_EQ(qv::ColourValue::fromHex("ff000080")->alphaByte(), 128);
  // 19, 150 and 233 are 0x13, 0x96 and 0xe9. An opaque colour is written without its alpha, so the
  // text has six digits.
  EXPECT_EQ(qv::ColourValue::fromBytes(19, 150, 233).toHex(), "#1396e9");
  // A wrong digit count (none, five or seven) or a letter outside hex yields an empty result, not
  // a default colour.
  for (const char* bad : {"", "#12345", "#gg0000", "#1234567"}) EXPECT_FALSE(qv::ColourValue::fromHex(bad)) << bad;
  EXPECT_FLOAT_EQ(qv::ColourValue(1, 1, 1).a, 1.0f);
}

TEST(RichMarkup, SplitsSpansBreaksAndPictures) {
  auto e = qv::parseRichMarkup(
      "<font align = left color='#00ff00' value=1|@use,3,2200,1 touch='true' underline = '1'>去商城</font><br/>"
      "<font align=left><font color='#e7af4b'>战士</font> <font color=\"#2cb65a\">Lv.%d</font></font>"
      "<img src='icon.png'/>end");
  // Three pieces come from the first two lines of markup up to the break and the first name, then
  // the lone space, the level, the picture and the trailing word make seven.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].text, "去商城");
  EXPECT_TRUE(e[0].touch);
  EXPECT_TRUE(e[0].underline);
  // An unquoted value runs to the next blank, so '|', '@' and ',' stay inside it.
  EXPECT_EQ(e[0].value, "1|@use,3,2200,1");
  EXPECT_EQ(e[0].colour.toHex(), "#00ff00");
  EXPECT_EQ(e[0].align, "left");
  EXPECT_EQ(e[1].kind, qv::RichElement::Kind::NewLine);
  EXPECT_EQ(e[2].text, "战士");
  // The <br/> before this span raises the line index from 0 to 1.
  EXPECT_EQ(e[2].line, 1);
  EXPECT_EQ(e[2].colour.toHex(), "#e7af4b");
  EXPECT_EQ(e[3].text, " ");
  EXPECT_EQ(e[3].align, "left");  // inherited from the outer span
  // The space lies between the two inner spans, so neither of their colours may leak onto it.
  EXPECT_FALSE(e[3].hasColour);
  EXPECT_EQ(e[4].text, "Lv.%d");
  EXPECT_EQ(e[5].kind, qv::RichElement::Kind::Image);
  EXPECT_EQ(e[5].text, "icon.png");
  EXPECT_EQ(e[6].text, "end");
  // Attributes end with their span: the touch flag set on the first one does not reach text after
  // it.
  EXPECT_FALSE(e[6].touch);
}

// A picture written with a closing tag, as the ways-to-obtain lines bullet
// themselves, is a picture and nothing more: the closing tag is never text.
TEST(RichMarkup, APictureClosedByItsOwnTagIsOnlyThePicture) {
  auto e = qv::parseRichMarkup("<img src ='vip_dian.png'  valign = center></img><font color='#09c300'>前往</font>");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].kind, qv::RichElement::Kind::Image);
  EXPECT_EQ(e[0].text, "vip_dian.png");
  EXPECT_EQ(e[1].text, "前往");
  EXPECT_EQ(qv::richMarkupPlainText("<img src='a.png'></img>x</img>"), "x");
  // A price line's empty "<>" after its coin is no text either; "< >" and "a<>b" around words stay plain.
  auto price = qv::parseRichMarkup("<img src ='money_zs1.png'  valign = center></img><><font color='#eee2a3'>5000</font>");
  ASSERT_EQ(price.size(), 2u);
  EXPECT_EQ(price[0].kind, qv::RichElement::Kind::Image);
  EXPECT_EQ(price[1].text, "5000");
  EXPECT_EQ(qv::richMarkupPlainText("a<>b"), "ab");
  EXPECT_EQ(qv::richMarkupPlainText("a < > b"), "a < > b");
}

// Malformed markup still yields text. An unknown tag stays as written, a stray closing tag
// vanishes, an unclosed span keeps its content, and a tag whose quote never closes is kept as
// plain text.
TEST(RichMarkup, ToleratesMalformedInput) {
  struct Case {
    const char* markup;
    const char* plain;
  } cases[] = {
      {"a < b", "a < b"},
      {"<b>bold</b>", "<b>bold</b>"},
      {"</font>x", "x"},
      {"<font color='#ff0000'>open", "open"},
      {"<font color='#ff0000>broken", "<font color='#ff0000>broken"},
      {"1 &lt; 2 &amp; 3", "1 < 2 & 3"},
      {"<br/><br/>", "\n\n"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(qv::richMarkupPlainText(c.markup), c.plain) << c.markup;
  // Attribute values that cannot be used leave the defaults: 'red' is not a hex colour, and size
  // -3 leaves the font size at 0.
  auto e = qv::parseRichMarkup("<font color='red' size=-3>x</font>");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FALSE(e[0].hasColour);
  EXPECT_EQ(e[0].fontSize, 0);
}

TEST(QvLogger, WritesToTheNativeLogAtItsLevel) {
  std::vector<std::pair<platform::log::Level, std::string>> lines;
  // The capture holds a reference to the local list, so it must be removed before the test
  // returns.
  int id = platform::log::addCapture([&](platform::log::Level l, const std::string& t) { lines.emplace_back(l, t); });
  auto& logger = qv::Logger::getSingleton();
  logger.logEvent("boom", qv::LL_ERROR);
  // Lines below the set level are dropped: "quiet" at info never reaches the capture, while
  // "careful" at the level itself does.
  logger.setLoggingLevel(qv::LL_WARNING);
  logger.logEvent("quiet", qv::LL_INFO);
  logger.logEvent("careful", qv::LL_WARNING);
  // The logger is shared by the whole process, so the level is lowered again for later tests. Both
  // this and the removal come before the ASSERT, which may leave the test early.
  logger.setLoggingLevel(qv::LL_DEBUG);
  platform::log::removeCapture(id);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::make_pair(platform::log::Level::Error, std::string("boom")));
  EXPECT_EQ(lines[1].first, platform::log::Level::Warn);
}

// The audio manager is a singleton, so it is reset on both sides of each test to keep calls,
// handles and volumes from carrying over.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { audio.reset(); }
  void TearDown() override { audio.reset(); }
  qv::AudioPlayerManager& audio = qv::AudioPlayerManager::getSingleton();
};

TEST_F(AudioTest, MusicReplacesAndPauses) {
  audio.playBackgroundMusic("audio/1.ogg", true);
  audio.playBackgroundMusic("audio/2.ogg", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic(true);
  auto* rec = audio.recording();
  ASSERT_TRUE(rec);
  // The list is compared whole: the second track starts with no stop recorded between, and a track
  // that does not loop has no "loop" word.
  EXPECT_EQ(rec->calls(), (std::vector<std::string>{"playMusic audio/1.ogg loop", "playMusic audio/2.ogg",
                                                    "pauseMusic", "resumeMusic", "stopMusic release"}));
  EXPECT_FALSE(rec->musicPlaying());
}

TEST_F(AudioTest, EffectsByChannelAndHandle) {
  audio.recording()->setMissing("audio/missing.ogg");
  // A missing file gives handle 0, which is why handles of started effects must be above 0.
  EXPECT_EQ(audio.playEffect(2, "audio/missing.ogg"), 0);
  int a = audio.playEffect(2, "audio/5.ogg");
  int b = audio.playEffect(3, "audio/6.ogg", true);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  audio.pauseAllEffectsInChannel(2);
  EXPECT_TRUE(audio.isEffectPaused(a));
  EXPECT_FALSE(audio.isEffectPaused(b));
  audio.resumeAllEffectsInChannel(2);
  EXPECT_FALSE(audio.isEffectPaused(a));
  audio.setChannelVolume(3, 0.5f);
  audio.setEffectsVolume(0.5f);
  // The last entry is b, started after a. Its volume is the channel's times the overall one: 0.5 *
  // 0.5 = 0.25.
  EXPECT_FLOAT_EQ(audio.recording()->sounds().rbegin()->second.volume, 0.25f);
  audio.stopEffect(a);
  audio.stopEffect(a);  // twice is harmless
  EXPECT_EQ(audio.effects().size(), 1u);
  audio.stopAllEffects();
  EXPECT_TRUE(audio.effects().empty());
  EXPECT_TRUE(audio.recording()->sounds().empty());
}

TEST(ResourceGroups, FindsFilesNewestGroupFirstAndStaysInside) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running side by side out of each other's
  // files.
  fs::path base = fs::temp_directory_path() / ("qv_groups_" + std::to_string(::getpid()));
  fs::create_directories(base / "a" / "ui");
  fs::create_directories(base / "b" / "ui");
  std::ofstream(base / "a" / "ui" / "x.ui") << "old";
  std::ofstream(base / "b" / "ui" / "x.ui") << "new";
  // This file lies one level above both group roots, so only a path that climbs out of a group
  // could reach it.
  std::ofstream(base / "secret.txt") << "no";
  auto& groups = qv::ResourceGroupManager::getSingleton();
  // The group list is shared too, and a group left by another test could answer for these names.
  groups.clear();
  EXPECT_TRUE(groups.loadResourceGroup((base / "a").string(), qv::ResourceGroupManager::FileSystemKind));
  EXPECT_TRUE(groups.loadResourceGroup((base / "b").string(), qv::ResourceGroupManager::ArchiveKind));
  EXPECT_FALSE(groups.loadResourceGroup((base / "none").string(), "FileSystem"));
  EXPECT_FALSE(groups.loadResourceGroup((base / "a").string(), "Zip"));
  // Both groups hold this name; the one loaded last wins.
  EXPECT_EQ(groups.readFile("ui/x.ui"), "new");
  for (const char* bad : {"../secret.txt", "ui/../../secret.txt", "/etc/passwd", "..\\secret.txt"})
    EXPECT_FALSE(groups.readFile(bad)) << bad;
  // A ".." is accepted as long as the path stays inside the group: this one resolves to ui/x.ui.
  EXPECT_TRUE(groups.readFile("ui/../ui/x.ui"));
  groups.unloadResourceGroup((base / "b").string());
  // Unloading the newer group uncovers the older file again.
  EXPECT_EQ(groups.readFile("ui/x.ui"), "old");
  groups.clear();
  fs::remove_all(base);
}

}  // namespace
