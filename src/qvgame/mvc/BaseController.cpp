/*
 * Wires a controller to the services around it and takes part of that wiring down again. init()
 * subscribes events and message ids, publishes the controller under its registry name, then makes
 * the model and the sub-controllers. Each bus subscription is recorded as an id and key pair,
 * which is what dtor() later uses to remove it.
 */
#include "qvgame/mvc/BaseController.h"

#include "core/base/Runtime.h"
#include "core/managers/ModelManager.h"
#include "core/net/Network.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseModel.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

Globals& Globals::instance() { return core::Runtime::current().get<Globals>(); }

BaseController* Globals::controller(const std::string& name) const { return as<BaseController>(name); }

void BaseController::ctor(int modId) {
  modId_ = modId;
  globalEventHandler_.clear();
  subCtrls_.clear();
}

void BaseController::init() {
  const std::string name = ModuleDefine::instance().getCtrlName(modId_);
  addAllGlobalEventHandler();
  // The pointer published next is built on an empty owner, so it counts no reference and does not
  // keep the controller alive.
  registerSocketHandler();
  // Publish under the registry name; the runtime keeps the controller through
  // the game object's list, so the global shares ownership with it.
  Globals::instance().publish(name, std::shared_ptr<core::Object>(std::shared_ptr<core::Object>(), this));
  initModel();
  initSubControllers();
}

void BaseController::initModel() {
  // Module number 0 has no model. The cast leaves model_ null when the created object is no
  // BaseModel, and getModel() then tries again on its next call.
  if (model_ || modId_ == 0) return;
  model_ = std::dynamic_pointer_cast<BaseModel>(core::ModelManager::instance().createModel(modId_));
}

void BaseController::initSubControllers() {
  for (const std::string& path : ModuleDefine::instance().getSubCtrlsPathList(modId_)) {
    const auto* factory = ModuleDefine::subControllerFactory(path);
    if (!factory) platform::raise("module '" + path + "' not found");
    std::shared_ptr<SubController> sub = (*factory)(*this);
    // The global name is the part after the last dot: "a.b.C" publishes "C", and a path without a
    // dot is used whole. Publishing comes before init(), so the sub-controller can already be
    // found by name while it initialises.
    std::string global = path.substr(path.rfind('.') + 1);
    Globals::instance().publish(global, sub);
    sub->init();
    subCtrls_.push_back(std::move(sub));
  }
}

BaseModel* BaseController::getModel() {
  if (!model_) initModel();
  return model_.get();
}

void BaseController::gameStartCallback() {
  for (const auto& sub : subCtrls_)
    if (sub->hasGameStartCallback()) sub->gameStartCallback();
}

void BaseController::addGlobalEventHandler(core::EventId id, core::HandlerKey key,
                                           std::function<void(const core::Value&)> handler) {
  if (id == core::kNoEvent) platform::raise("assertion failed: addGlobalEventHandler needs an event id");
  core::EventBus::instance().addEventListener(
      id, key, [h = std::move(handler)](void*, const core::Value& e, core::EventDispatcher&) { h(e); }, this);
  globalEventHandler_.emplace_back(id, key);
}

void BaseController::removeAllGlobalEventHandler() {
  for (const auto& [id, key] : globalEventHandler_) core::EventBus::instance().removeEventListener(id, key);
  globalEventHandler_.clear();
}

void BaseController::removeGlobalEventhandler(core::EventId id, core::HandlerKey key) {
  // Drops one matching record; the listener is removed from the bus even when no record matches.
  for (auto it = globalEventHandler_.begin(); it != globalEventHandler_.end(); ++it) {
    if (it->first == id && it->second == key) {
      globalEventHandler_.erase(it);
      break;
    }
  }
  core::EventBus::instance().removeEventListener(id, key);
}

void BaseController::fireGlobalEvent(core::EventId id, const core::Value& args) {
  core::EventBus::instance().dispatchEvent(id, args);
}

void BaseController::registerSocketHandler() {
  if (modId_ == 0) return;
  const auto& protocol = ModuleDefine::instance().getModProtocol(modId_);
  if (!protocol) return;
  for (int64_t id : *protocol) core::Network::instance().registerCtrlSocketLister(this, id);
}

void BaseController::sendNetMsg(int64_t id, const std::vector<core::Value>& args) {
  core::Network::instance().sendMsg(id, args);
}

std::string BaseController::listenerName() const {
  const ModuleRow* r = ModuleDefine::instance().row(modId_);
  return r ? r->ctrl : std::string(classInfo().name);
}

void BaseController::dtor() {
  // Handlers go first, so no bus event reaches a sub-controller that is already destroyed.
  removeAllGlobalEventHandler();
  for (const auto& sub : subCtrls_) {
    sub->removeAllGlobalEventHandler();
    sub->destroy();
  }
  subCtrls_.clear();
  if (model_) model_->destroy();
}

void BaseController::setView(const std::string& uiName, std::weak_ptr<BaseView> view) {
  views_[uiName] = std::move(view);
}

BaseView* BaseController::getView(const std::string& uiName) const {
  auto it = views_.find(uiName);
  // The raw pointer holds no reference; callers must not keep it beyond the view's life.
  return it == views_.end() ? nullptr : it->second.lock().get();
}

}  // namespace game
