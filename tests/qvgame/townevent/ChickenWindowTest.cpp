// The town chicken window's pictures: a critical portion flashes once, an
// ordinary one does not; the falling pictures come with the window and
// again every 90 seconds, the same pictures reused.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/townevent/view/mainTTCJ.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

class ChickenWindowTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    game::MainPlayData::instance().playerId = kRole;
  }
  void TearDown() override { core::UI::instance().close("mainTTCJ"); }
  // A portion of the map's values: experience under 1 (2 when critical) and
  // the event state's end stamp under the player's own id.
  static Value portion(int64_t key, int64_t amount) {
    const auto until = static_cast<int64_t>(game::GameData::instance().getServerTime()) + 3600;
    Value v = Value::table();
    v.set(core::Key(key), Value(static_cast<long long>(amount)));
    v.set(core::Key(kRole), Value(static_cast<long long>(until)));
    return v;
  }
  static constexpr int64_t kRole = 123456;
  std::shared_ptr<GameMode> game;
};

TEST_F(ChickenWindowTest, ACriticalPortionFlashesAndTheShowerComesAgainEveryNinetySeconds) {
  auto* w = dynamic_cast<game::mainTTCJ*>(core::UI::instance().open("mainTTCJ").get());
  ASSERT_NE(w, nullptr);
  qv::Widget* flash = w->widget("bjeffect");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(w->showers(), 1) << "a shower starts with the window";
  const int pictures = w->showerPictures();
  EXPECT_GT(pictures, 0);

  w->updateInfo(portion(1, 300));
  EXPECT_FALSE(w->critical());
  EXPECT_TRUE(flash->getChildren().empty()) << "an ordinary portion does not flash";
  w->updateInfo(portion(2, 900));
  EXPECT_TRUE(w->critical());
  EXPECT_FALSE(flash->getChildren().empty()) << "a critical portion flashes";

  host.advance(89, 0.5);
  EXPECT_EQ(w->showers(), 1);
  host.advance(2, 0.5);
  EXPECT_EQ(w->showers(), 2) << "the next shower after 90 seconds";
  EXPECT_EQ(w->showerPictures(), pictures) << "the pictures are reused";
  ASSERT_TRUE(core::UI::instance().isOpened("mainTTCJ")) << "the event state lasts";
}

}  // namespace
