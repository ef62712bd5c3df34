// The chat's own rules, without a client: who may speak where and when, how
// other players' text reaches rich text, and the input's pieces.
#include <gtest/gtest.h>

#include "qvgame/chat/ChatInput.h"
#include "qvgame/chat/ChatSpeakRules.h"
#include "qvgame/chat/ChatUtil.h"

namespace {

using game::ChatSpeaker;
using game::ChatSpeakRules;
using game::ChatUtil;

TEST(ChatSpeakRulesTest, EachListAsksItsLevelMembershipOrPartner) {
  ChatSpeakRules rules;
  rules.setChannelLevel(1, 3000);
  struct Case {
    int list;
    ChatSpeaker who;
    const char* refusal;  // nullptr: may speak
  } cases[] = {
      {1, {2050, 0, true, true, true}, "等级达到3转可在此频道发言"},
      {1, {3000, 0, false, false, false}, nullptr},
      {2, {1, 0, false, true, true}, "你还没有加入帮派"},
      {2, {1, 0, true, false, false}, nullptr},
      {3, {1, 0, true, false, true}, "你还没有加入队伍"},
      {3, {1, 0, false, true, false}, nullptr},
      {5, {1, 0, true, true, false}, "请选择私聊对象"},
      {5, {1, 0, false, false, true}, nullptr},
      {4, {1, 0, false, false, false}, nullptr},
      {6, {0, 0, false, false, false}, nullptr},  // lists nobody speaks on have no restriction text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const auto r = rules.restriction(c.list, c.who);
    if (c.refusal)
      EXPECT_EQ(r.value_or(""), c.refusal);
    else
      EXPECT_FALSE(r.has_value()) << *r;
  }
}

TEST(ChatSpeakRulesTest, TheCoolDownHoldsBelowVipFiveAndARepeatIsRefusedButStartsIt) {
  ChatSpeakRules rules;
  const ChatSpeaker vip4{1, 4, true, true, true}, vip5{1, 5, true, true, true};
  EXPECT_FALSE(rules.trySend(1, "你好", vip4, 100.0));
  EXPECT_EQ(rules.trySend(1, "再见", vip4, 103.2).value_or(""), "7秒后才可发言");
  EXPECT_FALSE(rules.trySend(4, "再见", vip4, 103.2)) << "each channel has its own cool-down";
  EXPECT_EQ(rules.trySend(1, "再见", vip4, 110.0).value_or(""), "请勿发送重复内容") << "same as the last line sent";
  EXPECT_EQ(rules.trySend(1, "别的", vip4, 115.0).value_or(""), "5秒后才可发言") << "the repeat started the cool-down";
  EXPECT_FALSE(rules.trySend(2, "一", vip5, 200.0));
  EXPECT_FALSE(rules.trySend(2, "二", vip5, 200.5)) << "VIP 5 skips the cool-down";
  EXPECT_EQ(rules.trySend(6, "x", vip5, 300).value_or(""), "系统频道不可聊天");
  EXPECT_EQ(rules.trySend(7, "x", vip5, 300).value_or(""), "消息频道不可聊天");
  // A voice line skips the repeat test, not the cool-down.
  EXPECT_FALSE(rules.trySendVoice(3, vip4, 400));
  EXPECT_FALSE(rules.trySendVoice(3, vip4, 410));
  EXPECT_EQ(rules.trySendVoice(3, vip4, 411).value_or(""), "9秒后才可发言");
}

// The position page's link: the map name and grid as shown, then map, x and y;
// a map name holding a placeholder is put in as it stands.
TEST(ChatMarkupTest, APositionLinkCarriesItsMapAndGrid) {
  EXPECT_EQ(game::ChatUtil::positionLink("比奇城", 101, 10, 20), "我在{[比奇城 10,20]|#1F9A9F|5|101|10|20}");
  EXPECT_EQ(game::ChatUtil::positionLink("%d城", 7, 1, 2), "我在{[%d城 1,2]|#1F9A9F|5|7|1|2}");
}

// Other players' words and names are data: markup in them shows as the text
// it is, and only well-formed links of the pickers' kinds are drawn as links.
TEST(ChatMarkupTest, OtherPlayersTextIsEscapedAndOnlyThePickersLinksAreDrawn) {
  struct Case {
    const char* words;
    const char* rich;
  } cases[] = {
      {"<font color='#ff0000'>x</font>", "&lt;font color=&apos;#ff0000&apos;&gt;x&lt;/font&gt;"},
      {"<img src='a.png'></img>", "&lt;img src=&apos;a.png&apos;&gt;&lt;/img&gt;"},
      {"我在{[比奇城 10,20]|#1F9A9F|5|101|10|20}",
       "我在<font color='#1F9A9F' underline='1' touch='true' value='5|101|10|20'>[比奇城 10,20]</font>"},
      {"{[屠龙]|#ff0000|2|1001011|3|1|2}", "<font color='#ff0000' underline='1' touch='true' value='2|1001011|3|1|2'>[屠龙]</font>"},
      // A picked emoticon is drawn as its picture, the first and the last of the menu's;
      // a number the menu has none for keeps the link's words.
      {"{[emoticon2]|#ffffff|4|2}", "<img src='smiley_002.png'></img>"},
      {"{[emoticon13]|#ffffff|4|13}", "<img src='smiley_013.png'></img>"},
      {"{[emoticon14]|#ffffff|4|14}", "<font color='#ffffff'>[emoticon14]</font>"},
      {"{[emoticon1]|#ffffff|4|1}", "<font color='#ffffff'>[emoticon1]</font>"},
      // A link's display text is escaped too.
      {"{<b>|#ffffff|4|99}", "<font color='#ffffff'>&lt;b&gt;</font>"},
      // Numbers past what a number holds are no numbers: the words stay as they are.
      {"{[剑]|#ffffff|9999999999999999999|1}", "{[剑]|#ffffff|9999999999999999999|1}"},
      {"{[e]|#ffffff|4|9999999999999999999}", "{[e]|#ffffff|4|9999999999999999999}"},
      // A player link inside words is forged: shown as text.
      {"{某人|#ff0000|1|900000001|某人}", "{某人|#ff0000|1|900000001|某人}"},
      // Links with text where numbers belong, a colour that is no colour, an unknown kind.
      {"{[剑]|#ffffff|2|abc|0|0|0}", "{[剑]|#ffffff|2|abc|0|0|0}"},
      {"{[剑]|red'><x|2|1|0|0|0}", "{[剑]|red&apos;&gt;&lt;x|2|1|0|0|0}"},
      {"{[剑]|#ffffff|99|1}", "{[剑]|#ffffff|99|1}"},
      {"^{@云游客 }^你好^", "{@云游客 }你好"},
      {"a & b", "a &amp; b"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatUtil::analysisMessage(c.words), c.rich) << c.words;
  EXPECT_EQ(ChatUtil::playerLink("<font color='#ff0000'>x</font>", 7, "#66ccff"),
            "<font color='#66ccff' touch='true' value='1|7'>&lt;font color=&apos;#ff0000&apos;&gt;x&lt;/font&gt;</font>");
  EXPECT_EQ(ChatUtil::playerLink("我", 7, "#66ccff"), "<font color='#66ccff'>我</font>") << "the player's own name is no link";
  EXPECT_EQ(ChatUtil::playerLink("系统", 1, "#66ccff"), "<font color='#66ccff'>系统</font>");
}

// A tapped element's value is followed only when it is a link of a known
// kind with its numbers: a forged or broken value does nothing.
TEST(ChatMarkupTest, OnlyWellFormedTapValuesAreFollowed) {
  struct Case {
    const char* value;
    int64_t type;  // 0: refused
    size_t fields;
  } cases[] = {
      {"1|900000001", 1, 1}, {"2|1001011|0|0|0", 2, 4}, {"3|1001011|55|1", 3, 3}, {"5|101|10|20", 5, 3},
      {"4|2", 0, 0},  // an emoticon is no link
      {"1|9999999999999999999", 0, 0}, {"1|-99999999999999999999", 0, 0},
      {"1|abc", 0, 0}, {"5|101|10", 0, 0}, {"2|1|2|3|4|5", 0, 0}, {"9|1", 0, 0}, {"", 0, 0}, {"@use,3,101", 0, 0},
  };
  for (const Case& c : cases) {
    const auto t = ChatUtil::parseTapped(c.value);
    EXPECT_EQ(t.has_value(), c.type != 0) << c.value;
    if (t && c.type) {
      EXPECT_EQ(t->type, c.type) << c.value;
      EXPECT_EQ(t->fields.size(), c.fields) << c.value;
    }
  }
}

TEST(ChatMarkupTest, RumourArgumentsAreEscaped) {
  EXPECT_EQ(ChatUtil::dealRumorText("{1}在{2}中获得了{3}！", {"<b>坏人</b>", "矿洞", "屠龙"}),
            "&lt;b&gt;坏人&lt;/b&gt;在矿洞中获得了屠龙！");
  EXPECT_EQ(ChatUtil::dealRumorText("{1}与{9}", {"甲"}), "甲与") << "a missing argument is left out";
  // An argument that is one whole picker link is drawn touchable; a link inside other words stays text.
  struct Case {
    const char* what;
    std::string arg;
    bool touchable;
  } cases[] = {
      {"a player link", "{甲|#00ff00|1|77}", true},
      {"an item link", "{[屠龙]|#ff0000|2|1101061|0|0|0}", true},
      {"a link with words around it", "看{甲|#00ff00|1|77}", false},
      {"an emoticon is no link to tap", "{笑|#ffffff|4|1}", false},
      {"a malformed link", "{甲|green|1|77}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = ChatUtil::dealRumorText("{1}获得了宝物", {c.arg});
    EXPECT_EQ(text.find("touch='true'") != std::string::npos, c.touchable) << text;
    if (!c.touchable) EXPECT_EQ(text.find("<font"), std::string::npos) << "drawn as markup: " << text;
  }
}

TEST(ChatInputTest, PiecesKeepTheLinksWhileTheInputShowsTheirNames) {
  game::ChatInput in;
  std::string shown = in.add("", "^{@云游客 }^");
  EXPECT_EQ(shown, "@云游客 ");
  shown += "看这把";
  shown = in.add(shown, "^{[屠龙]|#ff0000|2|1001011|0|0|0}^");
  EXPECT_EQ(shown, "@云游客 看这把[屠龙]");
  shown = in.add(shown, "^我在{[比奇城 1,2]|#1F9A9F|5|101|1|2}^");
  EXPECT_EQ(shown, "@云游客 看这把[屠龙][比奇城 1,2]");
  in.sync(shown + "!");
  EXPECT_EQ(in.markup(), "^{@云游客 }^看这把^{[屠龙]|#ff0000|2|1001011|0|0|0}^^我在{[比奇城 1,2]|#1F9A9F|5|101|1|2}^!");
  // Deleting into a link drops the link; what is left of its name stays as text.
  in.sync("@云游客 看这把[屠");
  EXPECT_EQ(in.markup(), "^{@云游客 }^看这把[屠");
}

// The server's talk settings: key 0 the send pause, a channel's number the
// level its list asks; the list of every line follows the world list, and
// keys that are no speakable channel change nothing.
TEST(ChatSpeakRulesTest, TheServersTalkSettingsSetTheLevelsAndThePause) {
  ChatSpeakRules rules;
  rules.applyTalkSettings({{0, 4}, {1, 2000}, {5, 1030}, {6, 9000}, {1004, 9000}, {77, 9000}});
  EXPECT_DOUBLE_EQ(rules.coolDown(), 4);
  struct Case {
    int list;
    int64_t level;
  } cases[] = {{0, 2000}, {1, 2000}, {2, 0}, {3, 0}, {4, 0}, {5, 1030}, {6, 0}, {7, 0}};
  for (const Case& c : cases) EXPECT_EQ(rules.channelLevel(c.list), c.level) << c.list;
  const ChatSpeaker low{1500, 0, true, true, true}, high{2000, 0, true, true, true};
  EXPECT_EQ(rules.trySend(0, "你好", low, 10).value_or(""), "等级达到2转可在此频道发言") << "list 0 speaks on the world's level";
  EXPECT_FALSE(rules.trySend(1, "你好", high, 10));
  EXPECT_EQ(rules.trySend(1, "再来", high, 13).value_or(""), "1秒后才可发言") << "the server's pause of 4 s";
  EXPECT_FALSE(rules.trySend(1, "再来", high, 14));
  // A record without the pause goes back to the default one.
  rules.applyTalkSettings({{4, 100}});
  EXPECT_DOUBLE_EQ(rules.coolDown(), ChatSpeakRules::kCoolDown);
  EXPECT_EQ(rules.channelLevel(4), 100);
  EXPECT_EQ(rules.channelLevel(1), 2000) << "a channel the record leaves out keeps its level";
}

// Mail bodies are the server's: their text is escaped like chat words, and
// jump-link elements (accepted only there) become touchable links.
TEST(ChatMarkupTest, MailBodiesDrawOnlyWellFormedJumpLinks) {
  struct Case {
    const char* body;
    const char* rich;
  } cases[] = {
      {"领取{[打开背包]|#00ff00|6|3|1501|1}", "领取<font color='#00ff00' underline='1' touch='true' value='@use,3,1501,1'>[打开背包]</font>"},
      {"{[前往]|#ffffff|6|1|12}", "<font color='#ffffff' underline='1' touch='true' value='@use,1,12'>[前往]</font>"},
      // Text where numbers belong, too many fields, a colour that is no colour: shown as text.
      {"{[x]|#00ff00|6|3|@use,9|1}", "{[x]|#00ff00|6|3|@use,9|1}"},
      {"{[x]|#00ff00|6|3|1|1|1}", "{[x]|#00ff00|6|3|1|1|1}"},
      {"{[x]|#00ff00' touch='true|6|3|1}", "{[x]|#00ff00&apos; touch=&apos;true|6|3|1}"},
      {"<font touch='true' value='@use,3,1501'>x</font>", "&lt;font touch=&apos;true&apos; value=&apos;@use,3,1501&apos;&gt;x&lt;/font&gt;"},
      {"{[<b>]|#00ff00|6|3|1501}", "<font color='#00ff00' underline='1' touch='true' value='@use,3,1501'>[&lt;b&gt;]</font>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatUtil::analysisMailBody(c.body), c.rich) << c.body;
  // Chat words never carry a jump link.
  EXPECT_EQ(ChatUtil::analysisMessage("{[打开背包]|#00ff00|6|3|1501|1}"), "{[打开背包]|#00ff00|6|3|1501|1}");
}

}  // namespace
