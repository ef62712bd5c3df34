/*
 * Plays a small skeleton through timed frames and compares what its listeners report. The fixture
 * writes the files, loads the skeleton, puts it on the scene so that ticks advance it, and hooks
 * its listeners. They all append to one log, so the tests check the order between starts, events,
 * completions and ends as well as their number.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class SkeletonTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // "attack" gives no duration, so its length of 0.5 comes from its last key, while "idle"
    // states 1.0. The events are listed out of time order, yet playback must report "swing" (0.0)
    // before "hit" (0.2).
    write("spine/hero.json", R"({
      "skeleton": {"width": 100, "height": 200},
      "skins": {"default": {}, "gold": {}},
      "animations": {
        "attack": {"bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.5}]}},
                   "events": [{"time": 0.2, "name": "hit"}, {"time": 0.0, "name": "swing"}]},
        "idle": {"duration": 1.0}
      }})");
    write("spine/hero.atlas", "hero.png\n");
    skel_ = SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/hero.atlas");
    ASSERT_NE(skel_, nullptr);
    scene()->addChild(skel_);
    skel_->setEventListener([this](TrackEntry*, const SkeletonEvent& e) { log_.push_back("event " + e.name); });
    skel_->setCompleteListener([this](TrackEntry* t) { log_.push_back("complete " + t->getAnimationName()); });
    skel_->setStartListener([this](TrackEntry* t) { log_.push_back("start " + t->getAnimationName()); });
    skel_->setEndListener([this](TrackEntry* t) { log_.push_back("end " + t->getAnimationName()); });
  }
  SkeletonAnimation* skel_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(SkeletonTest, ReadsAnimationsSkinsAndLengths) {
  EXPECT_EQ(skel_->getAnimationNames(), (std::vector<std::string>{"attack", "idle"}));
  EXPECT_FLOAT_EQ(skel_->findAnimation("attack")->duration, 0.5f);
  EXPECT_FLOAT_EQ(skel_->findAnimation("idle")->duration, 1.0f);
  EXPECT_EQ(skel_->getSkin(), "default");
  EXPECT_TRUE(skel_->setSkin("gold"));
  EXPECT_FALSE(skel_->setSkin("silver"));
  // The refused "silver" leaves the earlier choice in place.
  EXPECT_EQ(skel_->getSkin(), "gold");
  EXPECT_EQ(skel_->setAnimation(0, "fly", false), nullptr);
  EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/hero.json", "spine/none.atlas"), nullptr);
  // Malformed files fail the load instead of throwing out of it.
  for (const char* bad : {R"({"skeleton": {"width": "wide"}})", R"({"animations": {"a": {"events": [3]}}})",
                          R"({"skins": [{"name": 5}]})", "[1, 2]"}) {
    SCOPED_TRACE(bad);
    write("spine/bad.json", bad);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("spine/bad.json", "spine/hero.atlas"), nullptr);
  }
}

TEST_F(SkeletonTest, OnceThroughReportsEventsAndOneCompletion) {
  TrackEntry* e = skel_->setAnimation(0, "attack", false);
  ASSERT_NE(e, nullptr);
  tick(0.1f);
  EXPECT_EQ(log_, (std::vector<std::string>{"start attack", "event swing"}));
  // The clock goes 0.1, 0.3, 0.6, 0.9: "hit" is passed in the second frame and the end at 0.5 in
  // the third. The fourth adds nothing, and the finished entry stays current.
  tick(0.2f);
  tick(0.3f);
  tick(0.3f);
  EXPECT_EQ(log_, (std::vector<std::string>{"start attack", "event swing", "event hit", "complete attack"}));
  EXPECT_TRUE(skel_->getCurrent(0)->isComplete());
}

TEST_F(SkeletonTest, LoopingCompletesEachLapAndTimeCanRestart) {
  skel_->setAnimation(0, "attack", true);
  tick(0.3f);
  tick(0.3f);  // 0.6: one lap done, "swing" of lap 2 at 0.5
  tick(0.5f);  // 1.1: second lap done at 1.0, swing at 1.0, hit at 0.7
  EXPECT_EQ(log_, (std::vector<std::string>{"start attack", "event swing", "event hit", "complete attack",
                                            "event swing", "event hit", "complete attack", "event swing"}));
  log_.clear();
  // Rewinding makes the events reportable again: the next frame covers 0 to 0.25, which includes
  // "swing" at 0 and "hit" at 0.2 but no lap end.
  skel_->getStates()[0]->setTime(0);
  tick(0.25f);
  EXPECT_EQ(log_, (std::vector<std::string>{"event swing", "event hit"}));
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAfterItsDelay) {
  skel_->setAnimation(0, "attack", false);
  skel_->addAnimation(0, "idle", true, 0.1f);
  // The delay counts from the end of "attack", so "idle" is due at 0.5 + 0.1 = 0.6. At 0.55 the
  // old animation is still current; at 0.65 the new one has already played the 0.05 left over from
  // that frame.
  tick(0.55f);
  EXPECT_EQ(skel_->getCurrent(0)->getAnimationName(), "attack");
  tick(0.1f);
  EXPECT_EQ(skel_->getCurrent(0)->getAnimationName(), "idle");
  EXPECT_NEAR(skel_->getCurrent(0)->getTime(), 0.05f, 1e-4);
  EXPECT_EQ(log_.back(), "start idle");
  EXPECT_NE(std::find(log_.begin(), log_.end(), "end attack"), log_.end());
}

TEST_F(SkeletonTest, OffStageSkeletonStandsStill) {
  skel_->setAnimation(0, "idle", false);
  // Holds a reference across the removal, so that reading skel_ below does not depend on the
  // parent's.
  RefPtr<SkeletonAnimation> keep(skel_);
  skel_->removeFromParent();
  tick(0.5f);
  EXPECT_FLOAT_EQ(skel_->getCurrent(0)->getTime(), 0);
}

}  // namespace
}  // namespace engine::testing
