// The new-player guide's data: the step guides by feature id, the close delay
// of a guided window, the divine-weapon invitation's flag, the badges that
// decide the become-stronger list's rows, and the map sets the dungeons use.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::NoviceConst {

// One step of a guide: the widget pointed at and, for automatic guides, when
// the step fires and what it does then.
struct GuideStep {
  std::string btn;
  bool effect = false;
  float offx = 0, offy = 0;
  int arrowIndex = 1;
  double time = 0;
  std::string func;
  bool close = false;
  bool autoNext = false;
};

// A guide record: filed under its feature id, which is also its done flag.
struct GuideRecord {
  int64_t id = 0;
  int64_t sys_id = 0;
  bool isAuto = false;
  std::vector<GuideStep> cNode;  // step i is cNode[i - 1]
  std::string baseView;           // the window the guide closes
  std::string sView;              // the window closed when baseView is empty
};

inline const std::map<int64_t, GuideRecord>& viewData() {
  static const std::map<int64_t, GuideRecord> records = {
      // The spirit stove's pages: the guided upgrade button, then the window closes.
      {201, {201, 201, false, {{"act_btn", true}}, "ShenluBaseView", ""}},
      {202, {202, 202, false, {{"act_btn", true}}, "ShenluBaseView", ""}},
      {203, {203, 203, false, {{"act_btn", true}}, "ShenluBaseView", ""}},
      // The pet window: the first activation on its pet page, then the window closes.
      {300, {300, 300, false, {{"pet_act", true}}, "petBaseView", ""}},
      // The noble page of the role window: the guide layer's rise button, then the window closes.
      {104, {104, 104, false, {{"act_btn", true}}, "RoleBaseView", ""}},
      // The mount's and the wing's pages: the guide layer's activation, then the window closes.
      {9401, {9401, 9401, false, {{"ride_act", true}}, "rideBaseView", ""}},
      {9402, {9402, 9402, false, {{"ride_act", true}}, "rideBaseView", ""}},
      // The growth guide shows itself: the arrow on the second goal's tab, which
      // it turns to after two seconds, then on that goal's first way.
      {2400,
       {2400,
        2400,
        true,
        {{"page2", true, 0, 0, 1, 2, "choosePage2", false, true}, {"way1", true, 0, 0, 1, 0, "", false, false}},
        "chengzhangbaodian",
        ""}},
  };
  return records;
}

inline const GuideRecord* record(int64_t featureId) {
  auto it = viewData().find(featureId);
  return it == viewData().end() ? nullptr : &it->second;
}

inline constexpr double ClickTime1 = 1, ClickTime2 = 6;  // a guided window closes 5 s after the guided tap
inline constexpr int64_t SBGuideId = 3201;              // the divine-weapon invitation's done flag
inline constexpr int64_t kShouChongLevel = 40;          // the first-recharge invitation from this total level
inline constexpr int64_t kShenBingLevel = 154;          // the divine-weapon invitation from this total level
inline constexpr int64_t kPushLevel = 180;              // the gameplay push from this total level
inline constexpr int64_t kPetRow = 3;                   // the forced row shown by the pet's own window
inline constexpr int64_t kFlyRow = 6;                   // the forced row whose head flies to the chat area
inline constexpr int64_t kCoverTaps = 5;                // taps on the arrow's covers that close it
inline constexpr double kForceSeconds = 3;              // a forced window acts by itself after this
inline constexpr double kTextSeconds = 5;               // the text tip empties after this

// Position of a PointNotice row (from 1) -> the badge whose predicate offers it.
inline const std::vector<int64_t>& BeStrongRedId() {
  static const std::vector<int64_t> ids = {41, 200, 201};
  return ids;
}

}  // namespace game::NoviceConst
