// Item synthesis: the lists and material rules over the player's items
// that the synthesis pages show, the four badges, and the advance reply,
// which on success tells the official tasks and plays the success effect.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/hecheng/heChengRules.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class heChengModel : public BaseModel {
  CLIENT_CLASS(heChengModel, BaseModel, "qvgame.hecheng.model.heChengModel")

 public:
  void ctor() {}
};

class heChengController : public BaseController {
  CLIENT_CLASS(heChengController, BaseController, "qvgame.hecheng.heChengController")

 public:
  static heChengController* instance();
  void ctor(int);

  void item_merge(const core::NetMessage& m);

  static heChengRules::Player player();
  static heChengRules::Items items();
  std::vector<int64_t> getHeChongAllLevels() const;
  std::vector<core::Value> getEquiDataByLevel(int64_t level) const;
  int64_t getUplevelEquipItemsNum(const std::vector<int64_t>& types, int64_t target) const;
  std::vector<int64_t> getMaterialItemId(const std::vector<int64_t>& types, int64_t target) const;
  int64_t getUpLevelMaterialLv(int64_t itemType) const;
  bool isShowPageBtn(int index) const;
  std::vector<core::Value> getJinJieData(int64_t zs, int64_t level) const;
  std::vector<int64_t> getJinJieEquipItemId(int64_t itemType, int64_t level) const;
  std::vector<core::Value> getCommbindSkillBook() const;
  // The decomposition rows of a combo-suit stage by suit position 1 to 8 (nil where none).
  std::vector<core::Value> getSuitEquipFJAllData(int64_t stage) const;

  bool canLevelUp_70() const;
  bool canLevelUp_80() const;
  bool canCombineBook() const;
  // The advance badge; without `flag` only while the synthesis window is open.
  bool canJinJie(int64_t zs, bool flag = false) const;
};

}  // namespace game
