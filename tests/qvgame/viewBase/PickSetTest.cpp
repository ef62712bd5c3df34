// The picks of a decompose page, kept by item id across refreshes: a piece
// the player deselected stays deselected when the list is rebuilt, a new
// piece arrives picked, and a piece gone from the list is never sent.
#include <gtest/gtest.h>

#include "qvgame/viewBase/PickSet.h"

namespace {

TEST(PickSetTest, ADeselectedPieceStaysDeselectedAcrossRefreshes) {
  game::PickSet picks;
  picks.offer({11, 12, 13});
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{11, 12, 13})) << "new candidates arrive picked";
  picks.toggle(12);
  // An essence change, a worn-piece update, a fragment count: the list is rebuilt, re-sorted.
  picks.offer({13, 12, 11});
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{13, 11}));
  EXPECT_FALSE(picks.picked(12));
  // A new piece joins picked; the deselected one still is not.
  picks.offer({14, 13, 12, 11});
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{14, 13, 11}));
}

TEST(PickSetTest, APieceThatLeftTheListIsNeverSent) {
  game::PickSet picks;
  picks.offer({1, 2, 3});
  picks.offer({1, 3});  // piece 2 was worn or decomposed elsewhere
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{1, 3}));
  picks.toggle(2);  // a stale tap changes nothing
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{1, 3}));
  // Back in the list later (a filter widened again), it keeps the player's last choice.
  picks.toggle(3);
  picks.offer({1, 3});
  picks.offer({1, 2, 3});
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{1, 2}));
  picks.offer({});
  EXPECT_TRUE(picks.pickedIds().empty());
}

}  // namespace
