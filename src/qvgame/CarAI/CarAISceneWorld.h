// The world of the escort-cart AI in the running client: the scene
// controller, its view and model, the main screen, the tips and the escort
// feature. The wiring installs it at start-up.
#pragma once

#include "qvgame/CarAI/CarAIWorld.h"

namespace game {

class CarAISceneWorld : public CarAIWorld {
 public:
  std::optional<CarAICart> ownCart() const override;
  bool hasMainPlayer() const override;
  core::Point mainPlayerPosition() const override;
  bool mainPlayerIdle() const override;
  void mainPlayerIdleNow() override;
  void stopMovePathAndNoIdle() override;
  void mainPlayerMoveTo(int mapId, double x, double y, int radius) override;
  std::optional<core::GridPos> cellOf(core::Point pixel) const override;
  std::optional<core::Point> pixelOnMap(int mapId, int gx, int gy) const override;
  std::optional<int> firstStepDir(core::Point from, core::Point to) const override;
  void sendCartMove(int64_t cartId, int dir) override;
  void cartIdle(int64_t cartId) override;
  bool cartInRadius(int mapId, int gx, int gy, int radius) const override;
  core::Value npcConfig(int64_t npcId) const override;

  void setGuaJiStata(bool on) override;
  void addMainEffect(int id) override;
  void removeMainEffect(int id) override;
  void showTip(const std::string& text) override;
  void triggerNpc(int64_t npcId) override;
  int64_t curCarLevel() const override;
  bool hasBuyInsurance() const override;
  void showResultView(int64_t level, bool insured) override;
};

}  // namespace game
