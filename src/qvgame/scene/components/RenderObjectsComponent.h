// How a scene object draws itself: a pooled root node at the object's place
// in the scene's object layer and the object's parts, at most one per part
// id, under the root or under the scene's shared layers. It creates,
// replaces and removes parts, keeps the off-root parts at the object's
// position, orders objects by depth, carries the touch id and rectangle,
// plays actions on a list of parts, shows and hides parts and shows the
// selection ring.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/SceneNode.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/base/BaseComponent.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace scene {

class EffectAnimationRo;

// The scene view's shared layers, as the render objects reach them; none
// while no scene view exists.
class RenderScene {
 public:
  virtual ~RenderScene() = default;
  virtual engine::Node* getShadowLayer() const { return nullptr; }
  virtual engine::Node* getShadowLayer2() const { return nullptr; }
  virtual engine::Node* getTitleLayer() const { return nullptr; }
  // Every scene object but the main player is hidden.
  virtual bool hideAll() const { return false; }
};
RenderScene& renderScene();
void setRenderScene(std::shared_ptr<RenderScene> scene);

// What a part kind is made from.
struct PartArgs {
  std::optional<long long> modelId{};
  int effectId = 0;
  std::string path{};  // the shadow's picture
  // Called with the owner when a model part's downloaded files have all arrived.
  std::function<void(ComponentsContainer*)> onDownload{};
};

class RenderObjectsComponent : public BaseComponent, public RenderParts {
  CLIENT_CLASS(RenderObjectsComponent, BaseComponent, "qvgame.scene.components.RenderObjectsComponent")

 public:
  // Ring effects of a selected player, a boss and any other monster.
  static constexpr int kPlayerRing = 79863;
  static constexpr int kBossRing = 99993;
  static constexpr int kMonsterRing = 99973;

  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {});
  void dtor();

  BaseRo* createParts(int id, const PartArgs& args = {});
  BaseRo* createFrontParts(int id, const PartArgs& args = {});
  BaseRo* createBackParts(int id, const PartArgs& args = {});
  BaseRo* createPartsWithParent(int id, engine::Node* parent, const PartArgs& args = {});
  BaseRo* replaceParts(int id, const PartArgs& args = {});
  void removeParts(int id);
  BaseRo* getParts(int id) const;
  template <class T>
  T* getPartsAs(int id) const {
    return dynamic_cast<T*>(getParts(id));
  }
  void setPartPosition(int id, double x, double y);
  void preLoadParts(const std::vector<int>& parts, const std::vector<int>& actions);

  SceneNode* getNode() const { return root_.get(); }
  SceneNode* getBackNode(bool create);
  SceneNode* getFrontNode(bool create);
  void setParent(engine::Node* parent);
  engine::Node* getParent() const { return root_ ? root_->getParent() : nullptr; }
  void setFrontParent(engine::Node* parent);
  void setBackParent(engine::Node* parent);
  void setPosition(double x, double y);
  engine::Vec2 getPosition() const { return root_ ? root_->getPosition() : engine::Vec2(); }
  bool isZOrderDirty() const { return zorderDirty_; }
  void updateZOrder();
  void setHeight(double height, bool needHorse = false);

  void setPartVisible(int part, bool visible) override;
  void setAllPartVisible(bool visible) override;
  void setRootVisible(bool visible);
  void setOffsetScale(std::optional<double> sx, std::optional<double> sy);
  void setReservedForRemove(bool enable);
  void setCheckIDAndMask(int64_t id, uint32_t mask);
  void setCheckRect(float x, float y, float w, float h);
  engine::Rect getCheckRect() const;
  // Plays an effect once on the root (or a part's node) and lets it go when done.
  std::shared_ptr<EffectAnimationRo> playTempEffect(int effectId, std::optional<int> part = std::nullopt,
                                                    std::optional<double> x = std::nullopt,
                                                    std::optional<double> y = std::nullopt, bool reserved = false);
  void playPartsAnimation(const std::vector<int>& parts, int action, int dir, bool loop, bool flip, Callback onEnd,
                          bool delay, bool force) override;
  void setChoosed(bool flag, std::optional<int> effectId = std::nullopt);
  size_t partCount() const { return parts_.size(); }

 private:
  std::unique_ptr<BaseRo> makePart(int id, const PartArgs& args);
  ActorHost* host() const { return dynamic_cast<ActorHost*>(_owner); }
  void sweepTemps();

  engine::RefPtr<SceneNode> root_, front_, back_;
  std::map<int, std::unique_ptr<BaseRo>> parts_;
  std::vector<std::shared_ptr<EffectAnimationRo>> temps_;
  double height_ = 0;
  double y_ = 0;  // the root's y as given (the node keeps a float)
  bool zorderDirty_ = true;
  double offsetScaleX_ = 1, offsetScaleY_ = 1;
  bool reserved_ = false;
};

}  // namespace scene
