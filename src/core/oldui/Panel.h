// Skin panels: a control tree built from a skin record, either in one frame
// (build) or spread over frames (buildStep) with a per-frame budget of control
// weight that shrinks when frames take long. The panel's sprite sheets load
// asynchronously; once the controls and the textures are ready the panel's
// childrenLoadCallback() and then resReadyCallback() run.
//
//   auto p = Panel::make<MyWindow>(*loadSkin("ui/common/MySkin"), {"ui/common/My.plist"});
//
// A panel destroyed (or cleared) while it builds or loads does nothing more:
// every pending step checks the panel's life first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/oldui/Control.h"
#include "core/base/Stage.h"

namespace oldui {

class Panel : public Control {
  CLIENT_CLASS(Panel, Control, "ui.Panel")

 public:
  static constexpr const char* UI_PANEL_TYPE = "Panel";
  static constexpr double PANEL_UPDATE_TICK = 0.1;
  using Prepare = std::function<void(Panel&)>;

  Panel();
  ~Panel() override;
  void dtor();

  // A panel of kind T built in one frame from a skin tree.
  template <class T = Panel>
  static std::shared_ptr<T> make(const SkinNode& skin, std::vector<std::string> res = {}, Prepare prepare = {}) {
    std::shared_ptr<T> p = core::create<T>();
    p->build(skin, std::move(res), std::move(prepare));
    return p;
  }
  // A panel of kind T built over frames from a flattened skin list.
  template <class T = Panel>
  static std::shared_ptr<T> makeStep(SkinList list, std::vector<std::string> res = {}, Prepare prepare = {}) {
    std::shared_ptr<T> p = core::create<T>();
    p->buildStep(std::move(list), std::move(res), std::move(prepare));
    return p;
  }

  void build(const SkinNode& skin, std::vector<std::string> res, Prepare prepare);
  void buildStep(SkinList list, std::vector<std::string> res, Prepare prepare);

  // The steps of creation over frames.
  void createChildInStep(std::function<void()> compCallback);
  void createFirstLayerChildren();
  void createChildNodeStepCallback(const core::Value& event);
  // The control weight one frame may create, by the frame's duration.
  static int getMaxWeightByDelay(double delay);
  // The weight of a control kind (1 for kinds the weight table lacks).
  static int weightOf(const std::string& type);

  // Hooks, empty by default.
  virtual void onPanelOpen() {}
  virtual void allNodeCreatedCallback() {}
  virtual void resReadyCallback() {}
  virtual void onTick() {}
  virtual void onFrame(const core::Value&) {}
  // Whether the kind defines onFrame (frame events close at once otherwise).
  virtual bool hasOnFrame() const { return false; }

  // A tick every PANEL_UPDATE_TICK seconds calling onTick(); once only.
  void openTimeTick();
  void closeTimeTick();
  // onFrame on every frame, for the first frameMaxCount frames (0: no limit).
  void openFrameEvent(int frameMaxCount = 0);
  void closeFrameEvent();
  // Runs the callback once after `delay` seconds on the panel's node.
  void delayCall(std::function<void()> callback, double delay);

  // Centres the panel in its parent, enlarges it to the parent's size, then onPanelOpen().
  void initLayout();
  void adjustContent(double width, double height);

  bool texturesReady() const { return _resIndex >= _resMaxNum; }
  bool allNodesCreated() const { return _isAllNodeCreated; }

  std::string uiEffectName;
  int _resIndex = 0, _resMaxNum = 0;
  int _stepIndex = 0, _maxZOrder = 0;
  bool _isAllNodeCreated = false;
  bool FrameEventOpened = false;
  int frameCount = 0, frameMaxCount = 0;
  ControlTimerHandle _updatePanelTimer;
  SkinList _skinList;

 protected:
  void placeBySkin(const SkinNode& skin) override;

 private:
  void loadTextures(const std::vector<std::string>& res, bool framed);
  void textureArrived();
  void completion();
  void readyIfBoth();
  Control* makeEntry(size_t index);
  void onPanelFrame(const core::Value& event);
  void stopStepListening();

  std::vector<Control*> _nodeList;  // made controls by list index (0: the panel)
  std::function<void()> _allNodeCreateCallback;
  bool stepListening_ = false;
  bool frameListening_ = false;
  bool readyDone_ = false;
};

// A plain coloured rectangle (a dimming mask).
class LayerColor : public core::DisplayObject {
  CLIENT_CLASS(LayerColor, core::DisplayObject, "ui.LayerColor")

 public:
  static constexpr bool isLayerColor = true;
  static std::shared_ptr<LayerColor> make(const std::string& name, engine::Color4B c4b, double width, double height);
  void setColor(const engine::Color3B& color) { core::DisplayObject::setColor(color); }
  void setOpacity(int a) override { core::DisplayObject::setOpacity(a); }
  ~LayerColor() override;
  void clear() override;

 private:
  engine::RefPtr<engine::Node> hold_;
};

// A control that shows its children only inside its own rectangle.
class ScissorNode : public Control {
  CLIENT_CLASS(ScissorNode, Control, "ui.ScissorNode")

 public:
  static constexpr bool isScissorNode = true;
  ScissorNode();
  // A clipping node without geometry.
  static std::shared_ptr<ScissorNode> make(const std::string& name);
  // Position, size and anchor from the skin, then the skin's children.
  static std::shared_ptr<ScissorNode> newInSkin(const SkinNode& skin);
  void init(const SkinNode& skin) { initFromSkin(skin); }
  // Turns a plain control into a clipping node in place: the same object,
  // its node replaced by a clipping node holding its children.
  static Control& createWithControl(Control& control);
  std::string anchorTo;

 protected:
  engine::Node* makeNode() override;
  void placeBySkin(const SkinNode& skin) override;
};

// The component cache: prepared panels and skeleton animations kept alive
// under a hidden holder node, by name.
class ComponentCache {
 public:
  static constexpr const char* TYPE_PANEL_CACHE = "panelCache";
  static constexpr const char* TYPE_SPINE_CACHE = "spineCacheComponentCache";
  using Component = std::shared_ptr<core::DisplayObject>;

  // A handle on one of the two caches; raises on an unknown type.
  explicit ComponentCache(const std::string& type);
  // Creates the hidden holder under the root scene (UIManager's); raises
  // "currentScene is nil" without one.
  static void initGNode();
  static Control* gNode();

  Component getComponentByName(const std::string& name) const;
  bool checkComponentByName(const std::string& name) const;
  void addComponent(const Component& component);
  void removeComponentByName(const std::string& name);
  void removeAllComponents();

 private:
  std::map<std::string, Component>* entries_;
};

}  // namespace oldui
