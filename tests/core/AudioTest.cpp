/*
 * Checks which sound files core::Audio starts, holds back, pauses or loops, using a recording
 * backend that plays nothing and clocks that the test sets. The fixture installs the settings and
 * review sources first, then creates the player and replaces its table with a small one. Tests
 * call the player and read the result from the backend's list of sounds and its music state. The
 * two sources belong to the class and not to one player, so they are cleared after each test.
 */
#include <gtest/gtest.h>

#include "core/Audio.h"
#include "platform/qv/AudioPlayerManager.h"
#include "support/HeadlessHost.h"

namespace {

using core::Audio;
using core::Value;

// The on and off switches follow from the volumes, so setting a volume to 0 also switches that
// kind of sound off.
struct FakeSettings : core::SoundSettings {
  double music = 100, effect = 100;
  bool isPlayMusic() const override { return music > 0; }
  bool isPlayEffect() const override { return effect > 0; }
  double getMusicValue() const override { return music; }
  double getEffectValue() const override { return effect; }
};

class CoreAudioTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // The source captures the fixture and looks at withSettings on each call, so a test can take
    // the settings away halfway. TearDown() clears it because the fixture is gone afterwards.
    Audio::setSettingsSource([this]() -> const core::SoundSettings* { return withSettings ? &settings : nullptr; });
    Audio::setReviewModeSource(nullptr);
    audio = core::create<Audio>();
    // Shows the shapes of entry in use: a name under a section, a number as for monster 7, and a
    // record with a list of files and a loop flag under a bare id.
    audio->setConfig(Value::table({
        {"ui", Value::table({{1, "open"}, {2, "close"}, {303, "step_a"}, {304, "step_b"}})},
        {"map", Value::table({{1, "214"}, {1001, "field"}})},
        {"monster", Value::table({{7, 9}})},
        {5, Value::table({{"res", Value::array({"only"})}, {"loop", 1}})},
    }));
  }
  void TearDown() override {
    Audio::setSettingsSource(nullptr);
    Audio::setReviewModeSource(nullptr);
  }
  // Voices are recorded in the same list as effects, so played() counts them too.
  qv::RecordingAudioBackend& rec() { return host.audio(); }
  // Paths of the effects played so far, in order.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& [id, s] : rec().sounds()) out.push_back(s.path);
    return out;
  }
  FakeSettings settings;
  bool withSettings = true;
  std::shared_ptr<Audio> audio;
};

// Uses a second player, since the fixture's own has had its table replaced.
TEST_F(CoreAudioTest, ShippedTableLoadsAtConstruction) {
  auto a = core::create<Audio>();
  a->playLoginMusic();
  EXPECT_EQ(a->mapMusicId, std::optional<std::string>("214"));
  EXPECT_EQ(rec().musicPath(), "audio/214.ogg");
  EXPECT_TRUE(rec().musicLoop());
}

TEST_F(CoreAudioTest, UISoundPlaysAtMostOncePerTwoWallSeconds) {
  host.clocks().setWall(1000.2);
  audio->playUIEffect(1);
  audio->playUIEffect(1);  // same second
  host.clocks().setWall(1001.9);
  audio->playUIEffect(1);  // one second later
  host.clocks().setWall(1002.0);
  audio->playUIEffect(1);  // two seconds later
  audio->playUIEffect(99);  // no entry
  EXPECT_EQ(played(), (std::vector<std::string>{"audio/open.ogg", "audio/open.ogg"}));
}

// The first step heard is entry 304, the second of the pair, and then the two take turns.
TEST_F(CoreAudioTest, FootstepsAlternateFromTheSecond) {
  for (int i = 0; i < 3; ++i) audio->playWalkEffect();
  EXPECT_EQ(played(), (std::vector<std::string>{"audio/step_b.ogg", "audio/step_a.ogg", "audio/step_b.ogg"}));
}

TEST_F(CoreAudioTest, VoicePeriodsHoldBackGameSounds) {
  audio->playMapMusic(1001);
  const int v1 = audio->playVoice("/voice/1.amr");
  ASSERT_GT(v1, 0);
  EXPECT_FALSE(audio->playEffect("hit").has_value());
  audio->playUIEffect(1);
  audio->playMonsterMusic("7", "1");
  EXPECT_EQ(played().size(), 1u);  // only the voice
  // A UI sound that was held back by a voice still starts its two-second wait.
  EXPECT_TRUE(audio->playTime.count(1));  // the time is stored even so

  const int v2 = audio->playVoice("/voice/2.amr");
  EXPECT_GT(v2, 0);
  // Voice periods are counted. Stopping the first of two lowers the count to 1 and frees the game
  // sounds, but the music waits until the count reaches 0.
  EXPECT_EQ(audio->startVoiceRef, 2);
  audio->stopVoice(v1);
  // One period still open: music stays paused, but game sounds may start again.
  EXPECT_TRUE(rec().musicPaused());
  EXPECT_FALSE(audio->_isPlayVoice);
  EXPECT_TRUE(audio->playEffect("hit").has_value());
  audio->stopVoice(v2);
  EXPECT_FALSE(rec().musicPaused());
}

TEST_F(CoreAudioTest, SettingsScaleVolumesAndSwitchSound) {
  struct Case {
    double music, effect;
    float musicVolume;
    bool musicPaused;
  };
  audio->playMapMusic(1001);
  // Music volume is the setting in percent times 0.2: 50 gives 0.1 and 100 gives 0.2. The last
  // case lowers the effect volume to 20 and the music stays at 0.2, so the two do not mix. Only
  // the music at 0 is paused.
  for (const Case& c : {Case{50, 100, 0.1f, false}, Case{0, 100, 0.0f, true}, Case{100, 20, 0.2f, false}}) {
    SCOPED_TRACE(c.music);
    settings.music = c.music;
    settings.effect = c.effect;
    audio->updateSet();
    EXPECT_NEAR(audio->getMusicVolume(), c.musicVolume, 1e-6);
    EXPECT_EQ(rec().musicPaused(), c.musicPaused);
  }
}

// With no settings to ask, an effect still gets a handle but starts paused, while music plays as
// usual.
TEST_F(CoreAudioTest, WithoutSettingsEffectsArePausedAndMusicPlays) {
  withSettings = false;
  auto handle = audio->playEffect("hit");
  ASSERT_TRUE(handle.has_value());
  EXPECT_TRUE(rec().sounds().at(*handle).paused);
  audio->playMapMusic(1001);
  EXPECT_TRUE(rec().musicPlaying());
  EXPECT_FALSE(rec().musicPaused());
}

TEST_F(CoreAudioTest, MonsterSoundsAndMapsWithoutMusic) {
  // Monster 7 has an entry that renames it to 9, giving 9-2. Monster 8 has none, so its own id
  // goes into the name, giving 8-5.
  audio->playMonsterMusic("7", "2");
  audio->playMonsterMusic("8", "5");
  EXPECT_EQ(played(), (std::vector<std::string>{"audio/9-2.ogg", "audio/8-5.ogg"}));
  audio->playMapMusic(1001);
  audio->playMonsterMusic("7", std::nullopt);
  EXPECT_TRUE(rec().musicPaused());
  // Music is asked for again so that the next pause is the work of map 4242, which has no entry.
  // Such a map also clears the stored music id.
  audio->playMapMusic(1001);
  audio->playMapMusic(4242);
  EXPECT_TRUE(rec().musicPaused());
  EXPECT_FALSE(audio->mapMusicId.has_value());
}

TEST_F(CoreAudioTest, ReviewModePlaysNoMusic) {
  Audio::setReviewModeSource([] { return true; });
  audio->playMapMusic(1001);
  EXPECT_FALSE(rec().musicPlaying());
}

TEST_F(CoreAudioTest, SoundPathsOfIds) {
  // Entry 5 is found by number and by text alike, and its loop value of 1 reads as true. Id 6 has
  // no entry, so the id itself becomes the file name and the sound does not loop.
  EXPECT_EQ(audio->toAudioPath(5), std::make_pair(std::string("sound/only.ogg"), true));
  EXPECT_EQ(audio->toAudioPath("5"), std::make_pair(std::string("sound/only.ogg"), true));
  EXPECT_EQ(audio->toAudioPath(6), std::make_pair(std::string("sound/6.ogg"), false));
}

}  // namespace
