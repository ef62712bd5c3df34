// CarSo: an escort cart, owned by one player and escorted through the map.
// It shows the cart body of its level, the line "<owner>的<cart>" and an HP
// bar (each HP update is announced for the escort panel), hides or fades
// while invisible, and becomes the main player's target when tapped. It walks
// the steps the server sends like every actor; for the main player's own cart
// the escort AI asks the server for them.
#pragma once

#include "qvgame/scene/scene_objects/ActorSo.h"

class CarVo;

namespace scene {

class CarSo : public ActorSo {
 public:
  explicit CarSo(std::shared_ptr<ObjectVo> vo);
  ~CarSo() override;

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;

  void createBodyRenderObject();
  void createTitleRenderObject();
  void setCarName();
  void updataHpBar();
  void onAddBuff();
  void onEnterTransparent() override;
  void onLeaveTransparent() override;
  void onLevelChange();
  bool onTouch(const core::Value& event) override;

  CarVo& car() const;
  // The line over the cart: the owner's name, "的", the cart's name.
  std::string carName() const;
  TitleRo* title() const;

 protected:
  void onDestroy() override;

 private:
  void unsubscribe();
  bool subscribed_ = false;
};

}  // namespace scene
