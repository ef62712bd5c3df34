// An object's hold on its map information keeps the information alive exactly
// as long as a shared reference would: while the scene or any holder (copies
// included) still holds it, and no longer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/scene/model/vo/MapHold.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

TEST(MapHold, InformationLivesWhileTheSceneOrAnyHolderHoldsIt) {
  SceneMapFixture first({"...", "..."});
  SceneMapFixture second({"....", "...."});
  std::weak_ptr<SceneInfoVo> firstSeen = first.info, secondSeen = second.info;

  MapHold a;
  a.hold(first.info);
  a.hold(first.info);  // holding the same again counts once
  std::optional<MapHold> b(a);
  MapHold c;
  c = *b;
  c = c;  // self-assignment keeps the hold
  EXPECT_EQ(a.get(), first.info.get());
  EXPECT_EQ(c.get(), first.info.get());

  first.info.reset();  // the scene lets go: the holders keep it
  EXPECT_FALSE(firstSeen.expired());
  a.hold(second.info);  // a moves to another map
  EXPECT_EQ(a.get(), second.info.get());
  b.reset();
  EXPECT_FALSE(firstSeen.expired());
  c = a;  // the last holder of the first map moves on: it ends
  EXPECT_TRUE(firstSeen.expired());

  second.info.reset();
  a.reset();
  EXPECT_FALSE(secondSeen.expired());
  EXPECT_TRUE(bool(c));
  c = std::shared_ptr<SceneInfoVo>();  // holding nothing
  EXPECT_FALSE(bool(c));
  EXPECT_TRUE(secondSeen.expired());
}
