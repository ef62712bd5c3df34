// CompanionSo: what pets and summons share: drawn step by step (name, HP bar,
// body) through the creation queue, a head title with the name and the HP
// bar lifted to the body's height once its standing picture has loaded, and
// a class-wide show switch of the display settings that each object reads
// whenever it draws its body.
#pragma once

#include "qvgame/scene/SceneDisplay.h"
#include "qvgame/scene/scene_objects/ActorSo.h"

namespace scene {

class CompanionSo : public ActorSo {
 public:
  explicit CompanionSo(std::shared_ptr<ObjectVo> vo);
  ~CompanionSo() override;

  std::vector<int> getCreateIndex() const override;
  bool runCreateStep(int index, const SceneLayers& layers) override;
  // The render object is made once in the object's life.
  void createRenderObject(const SceneLayers& layers) override;

  bool createName(const SceneLayers& layers);
  bool createHP(const SceneLayers& layers);
  bool createBody(const SceneLayers& layers);
  virtual bool createBodyRenderObject() = 0;
  virtual void removeBody() = 0;

  // Display switch of the kind: `hide` true hides this object's body.
  virtual void setShowState(bool hide);
  void setShowStateAll(bool value) override;
  // Whether this object may show its body now: the main player's own always,
  // any other while its kind is shown and the quick hide spares it.
  bool mayShowBody() const;
  virtual bool isOwn() const = 0;
  virtual bool isHideAll() const = 0;
  // Whether the kind is shown: the scene controller keeps the switch (also
  // for objects that come later); without one the class-wide flag decides.
  bool kindShown() const;
  bool isShowBody() const;

  TitleRo* title() const;
  std::optional<double> titleHeight() const { return titleHight_; }

 protected:
  virtual std::string titleName() const = 0;
  virtual SceneDisplay::Kind kind() const = 0;
  // The class-wide show flag of the kind.
  virtual bool& kindFlag() const = 0;
  // The HP bar's picture; none: the bar's default.
  virtual std::optional<std::string> hpStyle() const { return std::nullopt; }
  virtual void onHpChange();
  // The title stands this high over the feet (kept until the title exists).
  void setTitleHeight(double h);
  // Called once the body's standing picture has loaded, while still drawn.
  virtual void onBodyLoaded() {}
  void watchBodyLoad();
  // Shows (through the queue) or removes the body as mayShowBody says.
  void applyShow();
  bool drawn() const { return roc_ != nullptr && !isDestroyed(); }

  std::optional<double> titleHight_;
  bool createRender_ = false;

 private:
  std::shared_ptr<int> loadLife_ = std::make_shared<int>(0);
};

}  // namespace scene
