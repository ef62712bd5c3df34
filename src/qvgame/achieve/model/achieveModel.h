// What the server told of the achievements: an entry per configured
// achievement (state 0 finished and not claimed, 1 not finished, 2 claimed),
// kept per chapter sorted by state; the claimable ids sorted by chapter; the
// server's progress counts per requirement type and sub-type; the points and
// the medal level. Built from the table at creation and again at every reset.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct AchieveEntry {
  core::Value configData;
  int64_t finished = 0;
  int64_t awards = 0;
  int64_t is_have_done = 1;
  int64_t id() const { return configData.get("id").asInt(); }
};

struct AchieveClaimable {
  int64_t chapter = 0;
  int64_t id = 0;
};

class achieveModel : public BaseModel {
  CLIENT_CLASS(achieveModel, BaseModel, "qvgame.achieve.model.achieveModel")

 public:
  void ctor() { build(); }
  void dtor() override { build(); }
  // Rebuilds the entries from the given chapters (the table's by default).
  void build();
  void build(const core::Value& chapters);

  // The server's messages; each answers whether an entry changed.
  bool achievement_info(int64_t type, const std::vector<int64_t>& finish, const std::vector<int64_t>& award,
                        const std::vector<int64_t>& value);
  void achieve_plan(int64_t type, const std::vector<int64_t>& value);
  bool achieve_take_info(int64_t id);
  bool achievement_awared(int64_t id);
  void medal_info(int64_t score, int64_t level) {
    score_ = score;
    medalLevel_ = level;
  }

  const std::vector<std::vector<AchieveEntry>>& chapters() const { return chapters_; }
  const AchieveEntry* entry(int64_t id) const;
  const std::vector<AchieveClaimable>& claimable() const { return claimable_; }
  std::optional<int64_t> serverCount(int64_t type, int64_t subType) const;
  int64_t score() const { return score_; }
  int64_t medalLevel() const { return medalLevel_; }
  // Chapter numbers count from 1; a chapter beyond the last is finished.
  bool chapterFinished(int64_t chapter) const;
  std::string chapterName(int64_t chapter) const;

 private:
  AchieveEntry* find(int64_t id);
  void setState(AchieveEntry& e, int64_t chapter);
  void resort(int64_t chapter);

  std::vector<std::vector<AchieveEntry>> chapters_;
  std::map<int64_t, std::pair<int64_t, size_t>> position_;  // id -> (chapter, position)
  std::vector<AchieveClaimable> claimable_;
  std::map<int64_t, std::map<int64_t, int64_t>> counts_;
  int64_t score_ = 0, medalLevel_ = 0;
};

}  // namespace game
