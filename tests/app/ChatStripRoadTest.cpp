// The main screen's chat strip in the client booted as main boots it, against
// the stand-in game server's chat and its scripted players: other players'
// lines and rumours reach the strip by the chat window's show settings, drawn
// as rich text (pictures for emoticons, no tag drawn as text), the last three
// at a time, a voice line with its bubble; the lock over the skill
// entry stays until the player reaches its level or its guide has run; a
// map object's gather shows its bar for most of the server's time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/chat/ChatUtil.h"
#include "qvgame/chat/constData/ChatConst.h"
#include "qvgame/chat/view/ChatView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/hud/view/HudChatView.h"
#include "qvgame/scene/scene_objects/InteractiveSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/Combat.h"

namespace {

using core::Value;
namespace C = game::ChatConst;

class ChatStripRoadTest : public apptest::ClientBootFixture {
 protected:
  // Below the skill entry's opening level (30).
  ChatStripRoadTest() : ClientBootFixture("chatstripacc", {0, "行者", 11, 29, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
  }
  gameserver::Chat chat{server, server.teams()};

  // One of the scripted players; their own world talk is put off so that the
  // strip holds only the road's lines.
  int64_t quietSpeaker() {
    int64_t id = 0;
    server.withWorld([&](gameserver::World& w) {
      for (auto& [c, p] : w.players())
        if (p.scripted) {
          p.nextTalkMs = std::numeric_limits<int64_t>::max() / 2;
          id = p.roleId;
        }
    });
    return id;
  }
  // World lines of that player, sent to everyone in one go.
  void say(int64_t speaker, const std::vector<std::string>& lines) {
    const int64_t now = server.clockMillis();
    server.withWorld([&](gameserver::World& w) {
      const gameserver::World::Player* p = w.playerByRole(speaker);
      ASSERT_NE(p, nullptr);
      for (const std::string& words : lines) gameserver::Chat::relay(w, *p, C::TXTATR_WORLD, words, nullptr, now);
    });
  }
  std::vector<qv::RichText*> strip() {
    std::vector<qv::RichText*> lines;
    if (auto* list = dynamic_cast<qv::ListView*>(host.find("texttList_chat")))
      for (qv::Widget* item : list->getItems())
        if (auto* text = dynamic_cast<qv::RichText*>(item)) lines.push_back(text);
    return lines;
  }
  // What the strip draws, line by line.
  std::vector<std::string> stripTexts() {
    std::vector<std::string> out;
    for (qv::RichText* line : strip()) out.push_back(line->getPlainText());
    return out;
  }
  bool stripShows(const std::string& part) {
    for (const std::string& t : stripTexts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  bool listHas(int list, const std::string& part) {
    for (const game::ChatLine& l : game::ChatController::instance().listLines(list))
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  void openChatPanel() {
    ASSERT_TRUE(host.click("chat_view"));
    ASSERT_TRUE(until([&] { return opened("ChatView"); }, 3));
    auto* w = dynamic_cast<game::ChatView*>(game::ChatController::instance().window());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(until([&] { return w->panelOut() && w->panelInPlace(); }, 3)) << "the panel never came to rest";
  }
  void rumour(const std::string& what) {
    server.push("system_msg", {Value(int64_t{101}), Value::array({Value("路人"), Value("矿洞"), Value(what)})});
  }
};

TEST_F(ChatStripRoadTest, OtherPlayersLinesAndRumoursReachTheStripByTheShowSettingsDrawnAsRichText) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  const int64_t speaker = quietSpeaker();
  ASSERT_NE(speaker, 0);
  ASSERT_TRUE(host.get("chat_view").isVisible());

  // An emoticon shows as its picture, the line's colours as colours.
  say(speaker, {"看" + game::ChatUtil::emoticonLink(C::kEmoticonFirst) + "好风景"});
  ASSERT_TRUE(until([&] { return stripShows("好风景"); }, 3)) << "the world line never reached the strip";
  qv::RichText* line = strip().back();
  bool picture = false;
  for (const qv::RichElement& e : line->getElements())
    if (e.kind == qv::RichElement::Kind::Image && e.text == "smiley_002.png") picture = true;
  EXPECT_TRUE(picture) << "the emoticon is not drawn as its picture";
  EXPECT_EQ(line->getPlainText().find("emoticon"), std::string::npos) << line->getPlainText();
  EXPECT_EQ(line->getPlainText().find("font"), std::string::npos) << "the line's markup is drawn as text";
  {
    // As drawn: the emoticon a picture, no tag or file name as text, the line inside the strip's panel.
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    EXPECT_NE(frame.find("smiley_002.png"), nullptr);
    for (const std::string& t : frame.texts()) EXPECT_FALSE(qv::isMarkupOrFileName(t)) << t;
    const qv::DrawCommand* text = frame.find("好风景");
    ASSERT_NE(text, nullptr);
    const engine::Rect panel = host.get("chat_bg").getWorldRect();
    const engine::Vec2 centre(qv::RecordingRenderer::worldBounds(*text).getMidX(),
                              qv::RecordingRenderer::worldBounds(*text).getMidY());
    EXPECT_TRUE(panel.containsPoint(centre)) << "the line is drawn outside the strip's panel";
  }
  // The channel's name stands first, in its colour.
  ASSERT_FALSE(line->getElements().empty());
  EXPECT_EQ(line->getElements().front().text, "[世界]");
  EXPECT_TRUE(line->getElements().front().hasColour);

  // A burst: the strip keeps the last three, in order, reusing its lines.
  say(speaker, {"第1行", "第2行", "第3行", "第4行", "第5行"});
  ASSERT_TRUE(until([&] { return stripShows("第5行"); }, 3));
  const std::vector<std::string> shown = stripTexts();
  ASSERT_EQ(shown.size(), game::HudChatView::kMaxLines);
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_NE(shown[i].find("第" + std::to_string(i + 3) + "行"), std::string::npos) << shown[i];

  // A rumour reaches the strip while its show setting is on.
  rumour("屠龙");
  ASSERT_TRUE(until([&] { return stripShows("屠龙"); }, 5)) << "the rumour never reached the strip";
  EXPECT_TRUE(stripShows("[传闻]"));
  EXPECT_FALSE(stripShows("font")) << "the rumour's markup is drawn as text";

  // The chat window's settings take the world lines and the rumours off the strip.
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  ASSERT_TRUE(host.click("chatView/inputRow/moreBtn"));
  ASSERT_TRUE(until([&] { return opened("ChatMenuView"); }, 3));
  ASSERT_TRUE(host.click("chatMoreView/tab5"));
  ASSERT_TRUE(until([&] { return opened("ChatSetView"); }, 3));
  ASSERT_TRUE(host.click("chatSetView/show1"));
  ASSERT_TRUE(host.click("chatSetView/show6"));
  EXPECT_FALSE(game::ChatController::instance().getChanelShowSet(C::TXTATR_WORLD));
  core::UI::instance().close("ChatSetView");
  core::UI::instance().close("ChatMenuView");
  ASSERT_TRUE(host.click("chatView/closeBtn"));
  ASSERT_TRUE(until([&] { return host.get("chat_view").isVisible(); }, 3)) << "the strip did not come back";
  say(speaker, {"不上主屏"});
  rumour("藏宝");
  ASSERT_TRUE(until([&] { return listHas(C::LIST_WORLD, "不上主屏") && listHas(C::LIST_SYSTEM, "藏宝"); }, 5));
  until([] { return false; }, 0.3);  // ten of the strip's ticks
  EXPECT_FALSE(stripShows("不上主屏")) << "a world line reached the strip with its setting off";
  EXPECT_FALSE(stripShows("藏宝")) << "a rumour reached the strip with its setting off";

  // Back on: a voice line shows its bubble with the seconds rounded up and the words after it.
  ASSERT_NO_FATAL_FAILURE(openChatPanel());
  // The settings page straight from the controller: the menu opens on it.
  game::ChatController::instance().ShowChatSet();
  ASSERT_TRUE(until([&] { return opened("ChatMenuView") && opened("ChatSetView"); }, 3));
  ASSERT_TRUE(host.click("chatSetView/show1"));
  ASSERT_TRUE(host.click("chatSetView/yuyin1"));  // the world's voice lines do not play by themselves
  ASSERT_FALSE(game::ChatController::instance().getChanelYuYinSet(C::TXTATR_WORLD));
  core::UI::instance().close("ChatSetView");
  core::UI::instance().close("ChatMenuView");
  ASSERT_TRUE(host.click("chatView/closeBtn"));
  say(speaker, {std::string(C::YUYIN_BS) + "v" + std::to_string(speaker) + "0350.ogg集合了"});
  ASSERT_TRUE(until([&] { return stripShows("集合了"); }, 3)) << "the voice line never reached the strip";
  qv::RichText* voice = strip().back();
  ASSERT_NE(voice->getChild("len"), nullptr) << "no bubble";
  EXPECT_EQ(voice->getChild("len")->getText(), "4");
  EXPECT_EQ(voice->getPlainText().find(".ogg"), std::string::npos) << voice->getPlainText();
  EXPECT_EQ(voice->getPlainText().find(C::YUYIN_BS), std::string::npos) << voice->getPlainText();
  // The rumour's and the voice line's colours are drawn as colours, never as tags.
  qv::RenderVisitor visitor;
  qv::RecordingRenderer frame;
  visitor.renderFrame(qv::defaultRenderRoots(), frame);
  ASSERT_NE(frame.find("集合了"), nullptr);
  for (const std::string& t : frame.texts()) EXPECT_FALSE(qv::isMarkupOrFileName(t)) << t;
}

// Below the skill entry's level with its guide not run the lock shows; the
// level the server's experience brings takes it away. The HP orb follows the
// server's values: a quarter after a hurt, full with the new level.
TEST_F(ChatStripRoadTest, TheSkillLockGoesWhenThePlayerReachesTheSkillEntrysLevel) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("skill_lock") != nullptr; }));
  EXPECT_TRUE(host.get("skill_lock").isVisible());
  EXPECT_FALSE(game::NoviceController::hasGuide(game::HudChatView::kSkillEntry));
  const float full = host.get("bloodNode").getHeight();
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player* me = w.mutablePlayerByRole(roadRole);
    ASSERT_NE(me, nullptr);
    me->hp = me->maxHp / 4;
    if (me->send) me->send("role_attributes", gameserver::Combat::playerAttributes(*me));
  });
  ASSERT_TRUE(until([&] { return std::abs(host.get("hpScissor").getHeight() - full / 4) < 1; }, 3))
      << "the HP orb stands at " << host.get("hpScissor").getHeight() << " of " << full;
  EXPECT_TRUE(host.get("skill_lock").isVisible());
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player* me = w.mutablePlayerByRole(roadRole);
    ASSERT_NE(me, nullptr);
    gameserver::Combat::addExperience(w, *me, 100000000);
  });
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getLevel() >= 30; }, 3)) << "no level came";
  EXPECT_FALSE(host.get("skill_lock").isVisible());
  EXPECT_NEAR(host.get("hpScissor").getHeight(), full, 1) << "the new level's full HP";
}

// The skill guide's mark, kept by the server, takes the lock away at any level.
TEST_F(ChatStripRoadTest, TheSkillGuidesMarkTakesTheLockAway) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("skill_lock") != nullptr; }));
  ASSERT_TRUE(host.get("skill_lock").isVisible());
  game::NoviceController::markNovice(game::HudChatView::kSkillEntry);
  ASSERT_TRUE(until([&] { return !host.get("skill_lock").isVisible(); }, 3)) << "the guide's mark left the lock";
  EXPECT_EQ(game::MainPlayData::instance().getLevel(), 29);
  EXPECT_TRUE(game::NoviceController::hasGuide(game::HudChatView::kSkillEntry));
}

// The tip icon of id 11 asks for the activity teleport 34, and the icon stays
// until the feature that raised it takes it away.
TEST_F(ChatStripRoadTest, TipElevenAsksForTheActivityTeleportAndStays) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::HudController* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  const game::HudDefine::TipIcon icon{game::HudChatView::kActivityTeleportTip, "", "tip_box.png", 0, ""};
  hud->addMainTipIcon(icon);
  ASSERT_TRUE(until([&] { return mainTip(icon.id) != nullptr; }, 3));
  host.tapAt(mainTip(icon.id)->getWorldCenter());
  ASSERT_TRUE(until([&] { return server.count("teleport_event") == 1; }, 5)) << "no teleport asked for";
  EXPECT_EQ(server.received("teleport_event").at(0).args.at(0).asInt(), game::HudChatView::kActivityTeleport);
  EXPECT_NE(mainTip(icon.id), nullptr) << "the tap took the icon away";
  hud->removeMainTipIcon(icon);
  EXPECT_EQ(mainTip(icon.id), nullptr);
}

// An herb gathered by the player: the strip's bar runs for 0.95 of the
// server's time, so it ends before the server's gather does; a second gather
// that the player's step interrupts hides and empties it at once.
TEST_F(ChatStripRoadTest, AGathersBarEndsBeforeTheServersGatherAndAStepInterruptsIt) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  constexpr int64_t kHerb = 990001;
  std::optional<gameserver::GameServer::WorldPlace> at = server.placeOf(roadRole);
  ASSERT_TRUE(at.has_value());
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Interactive herb;
    herb.id = kHerb;
    herb.type = 1000002;  // 草药
    herb.kind = 2;
    herb.mapId = at->mapId;
    herb.cell = {at->x, at->y};
    w.interactives()[herb.id] = herb;
    if (gameserver::World::Player* me = w.mutablePlayerByRole(roadRole)) w.refreshSight(*me);
  });
  auto* view = scene::SceneView::instance();
  auto touchHerb = [&] {
    return until([&] {
      scene::InteractiveSo* so = view ? view->getInteractiveSo(kHerb) : nullptr;
      if (!so || !so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_began))}}))) return false;
      so->onTouch(Value::table({{"etype", Value(static_cast<long long>(core::Event::Touch_ended))}}));
      return true;
    }, 10);
  };
  auto gathering = [&] {
    bool on = false;
    server.withWorld([&](gameserver::World& w) { on = w.interactives().at(kHerb).gatherer == roadRole; });
    return on;
  };
  game::HudController* hud = game::HudController::instance();
  ASSERT_TRUE(touchHerb()) << "the herb took no touch";
  ASSERT_TRUE(until([&] { return hud->isInCaiji(); }, 5)) << "no gather bar";
  EXPECT_TRUE(host.get("caijiProBg").isVisible());
  EXPECT_EQ(host.get("value_caiji_chat").getText(), "") << "a map object's gather has no caption";
  EXPECT_TRUE(gathering());
  ASSERT_TRUE(until([&] { return host.as<qv::ProgressBar>("caijiPro").getPercent() >= 50; }, 3));
  EXPECT_TRUE(hud->isInCaiji());
  ASSERT_TRUE(until([&] { return !hud->isInCaiji(); }, 3)) << "the bar never ended";
  EXPECT_TRUE(gathering()) << "the bar outlasted the server's gather";
  EXPECT_FALSE(host.get("caijiProBg").isVisible());
  EXPECT_DOUBLE_EQ(host.as<qv::ProgressBar>("caijiPro").getPercent(), 0);
  ASSERT_TRUE(until([&] { return !gathering(); }, 3));

  // Again, and a step away: the server interrupts, the bar goes at once.
  ASSERT_TRUE(touchHerb());
  ASSERT_TRUE(until([&] { return hud->isInCaiji() && host.as<qv::ProgressBar>("caijiPro").getPercent() > 10; }, 5));
  ASSERT_TRUE(server.placeRole(roadRole, at->x + 1, at->y));
  ASSERT_TRUE(until([&] { return !hud->isInCaiji(); }, 2)) << "the interrupted gather's bar stayed";
  EXPECT_FALSE(host.get("caijiProBg").isVisible());
  EXPECT_DOUBLE_EQ(host.as<qv::ProgressBar>("caijiPro").getPercent(), 0);
}

}  // namespace
