// What stands above the head of a player, monster, pet, summon, NPC or cart:
// the name (with the team mark), the guild line, the noble rank, the
// official rank picture and honorific, the title animation, an NPC's quest
// mark, a carried box, the gathering notice, a picture title, the awards
// with their countdowns, small tags beside the name and the HP and SP bars.
//
// The content is a tree of widgets cloned from the scene-UI skin into the
// main screen's scene-UI layer, which the scene view moves with the map; the
// title's own pooled node sits in the scene's title layer and carries
// nothing. Rows and tags are made on first use and then only hidden and
// shown again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Weak.h"
#include "platform/qv/ColourValue.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace qv {
class Widget;
class ProgressBar;
}  // namespace qv

class ObjectVo;

namespace scene {

class EffectAnimationRo;

// What a title reads of the scene object it stands over.
class TitleOwner {
 public:
  virtual ~TitleOwner() = default;
  // The object's value object; its kind picks the name colour.
  virtual ::ObjectVo* getTitleVo() const = 0;
  // Pets and monsters may name a colour of their own.
  virtual std::optional<qv::ColourValue> getNameColor() const { return std::nullopt; }
};

class TitleRo : public BaseRo {
 public:
  // Row indices: their order is the order of the row list.
  enum Row {
    SpBar = 1,
    HpBar = 2,
    Name = 3,
    Guild = 4,
    Noble = 5,
    OfficialRank = 6,
    TitleEffect = 7,
    QuestMark = 8,
    Box = 9,
    Gathering = 10,
    PictureTitle = 11,
    Awards = 12,
  };
  static constexpr const char* kTeamMark = "[队]";
  static constexpr const char* kGatheringText = "采集中...";
  static constexpr float kBarShift = 14;
  static constexpr double kAwardSeconds = 44.5;
  static constexpr float kAwardSpacing = 75;
  static constexpr float kAwardY = 39;
  static constexpr int kMaxAwards = 6;
  static constexpr int kBoxEffect = 99911;
  static constexpr const char* kSpBarStyle = "hp_bar_blue.png";

  // One award: the item type and the server second it was won.
  struct Award {
    std::optional<int64_t> itemType;
    std::optional<double> start;
  };

  // The object kind is accepted and not used.
  explicit TitleRo(int titleType = 0);
  ~TitleRo() override;

  // Attaches the own node to the scene's title layer, whatever parent is given.
  void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt) override;
  void setPosition(double x, double y) override;
  void setOffset(double x, double y) override;
  void setVisible(bool visible) override;
  bool notFlip() const override { return true; }
  void destroy() override;

  void updateName(const std::string& name);
  void updateTeamTag(bool isShow);
  // The (reports) operations answer whether this call made their row or tag.
  bool updateGuildName(const std::string& guildName, std::optional<qv::ColourValue> color = std::nullopt);
  void removeGuildName();
  bool updateJueWeiName(int level);
  void removeJueWeiName();
  bool updateGuanZhiName(int level);
  void removegzName();
  bool updateGZZH(int level);
  void removeGZZH();
  bool updateLongZhu();
  void removeLongZhu();
  bool updateZZName(int job, int level);
  void updateMMLNum(int64_t value, const std::string& templateName);
  void updateMonsterTitle(const std::string& path);
  void updateTitle(std::optional<int64_t> titleId);
  void removeTitle();
  void updateNpcQuestionMarkImg(std::optional<int> status);
  void updateBox();
  void removeBox();
  void updateCaiJiFalg();
  void removeCaiJiFalg();
  // The mark of a top-three place in a ranking the map marks, beside the name.
  bool updateRankName(int rank);
  void removeRankName();
  bool updateHpBar(double hp, double maxHp, std::optional<std::string> url = std::nullopt);
  bool updateSpBar(double sp, double maxSp);
  void updateAwardShow(const std::vector<Award>& awardTab);
  void removeAwardItem(int position);
  void removeAwardShow();
  void updateNameColor();

  // --- what is drawn ---
  qv::Widget* getRoot() const { return root_.get(); }
  qv::Widget* getList() const { return list_.get(); }
  qv::Widget* getBarPanel() const { return barPanel_.get(); }
  qv::Widget* getRow(int index) const;
  // The indices of the rows present, in list order.
  const std::vector<int>& rowIndices() const { return indices_; }
  qv::Widget* getBar(int index) const;
  qv::Widget* getAwardItem(int position) const;
  qv::Widget* getJobTag() const { return jobTag_.get(); }
  qv::Widget* getCounter() const { return counter_.get(); }
  qv::Widget* getHonorific() const { return honorific_.get(); }
  qv::Widget* getClanTag() const { return clanTag_.get(); }
  qv::Widget* getRankTag() const { return rankTag_.get(); }
  EffectAnimationRo* getQuestMark() const { return questMark_.get(); }
  EffectAnimationRo* getBoxAnimation() const { return boxAnim_.get(); }
  EffectAnimationRo* getTitleAnimation() const { return titleAnim_.get(); }

 private:
  qv::Widget* cloneTemplate(const std::string& name) const;
  qv::Widget* createItem(int index, std::optional<float> height = std::nullopt);
  void fitList();
  float anchorX() const;
  float anchorY() const;
  qv::Widget* rowOrMake(int index, bool* made, std::optional<float> height = std::nullopt);
  qv::Widget* createHpSp(int index);
  void placeBars();
  void showName();
  void setNameColour(const qv::ColourValue& c);
  void applyPlayerNameColor();
  std::shared_ptr<EffectAnimationRo> makeEffect(int effectId, qv::Widget* row, float x, float y);
  static void dropEffect(std::shared_ptr<EffectAnimationRo>& e);

  engine::RefPtr<qv::Widget> root_;
  engine::Weak<qv::Widget> templates_, list_;
  engine::RefPtr<qv::Widget> barPanel_;
  std::vector<int> indices_;
  std::map<int, engine::RefPtr<qv::Widget>> rows_;
  std::map<int, engine::RefPtr<qv::Widget>> bars_;
  std::map<int, engine::RefPtr<qv::Widget>> awards_;
  engine::RefPtr<qv::Widget> jobTag_, counter_, honorific_, clanTag_, rankTag_;
  std::string name_;
  bool teamMember_ = false;
  std::shared_ptr<EffectAnimationRo> questMark_, boxAnim_, titleAnim_;
};

}  // namespace scene
