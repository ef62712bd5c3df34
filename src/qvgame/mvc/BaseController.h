// The base of every feature controller. Made once from its registry row with
// the module number, then init() wires it in: its game-wide events, its server
// message handlers (bound by message name through the connection), its global
// name, its model and its sub-controllers. Controllers live for the process;
// dtor() is their reset on relogin (a feature's own dtor replaces this one).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Class.h"
#include "core/base/EventBus.h"
#include "core/net/SocketListener.h"

namespace game {

class BaseModel;
class BaseView;

// A sub-controller made for a parent controller. Its hooks are its own: the
// defaults do nothing, and the parent's hooks never stand in for them.
class SubController : public core::Object {
  CLIENT_CLASS(SubController, core::Object, "qvgame.mvc.SubController")

 public:
  virtual void init() {}
  virtual bool hasGameStartCallback() const { return false; }
  virtual void gameStartCallback() {}
  virtual void removeAllGlobalEventHandler() {}
  // Called by a parent that enters a map, after the map is entered.
  virtual void enterScene() {}
};

class BaseController : public core::Object, public core::SocketListener {
  CLIENT_CLASS(BaseController, core::Object, "qvgame.mvc.BaseController")

 public:
  void ctor(int modId);
  // The base's reset; feature controllers define their own.
  virtual void dtor();

  virtual void init();
  // Takes back what init() published (bus subscriptions, message handlers,
  // the controller's and its sub-controllers' globals): the game object calls
  // it when init() failed, before the controller is freed.
  void withdraw();
  void initModel();
  void initSubControllers();
  int getModName() const { return modId_; }
  BaseModel* getModel();
  virtual void gameStartCallback();
  virtual void addAllGlobalEventHandler() {}

  // Subscribes a member function of this controller on the bus and records it.
  template <class M>
  void addGlobalEventHandler(core::EventId id, M method) {
    addGlobalEventHandler(id, core::HandlerKey::method(method),
                          [this, method](const core::Value& e) { callMember(method, e); });
  }
  void addGlobalEventHandler(core::EventId id, core::HandlerKey key, std::function<void(const core::Value&)> handler);
  void removeAllGlobalEventHandler();
  void removeGlobalEventhandler(core::EventId id, core::HandlerKey key);
  template <class M>
    requires std::is_member_function_pointer_v<M>
  void removeGlobalEventhandler(core::EventId id, M method) {
    removeGlobalEventhandler(id, core::HandlerKey::method(method));
  }
  void fireGlobalEvent(core::EventId id, const core::Value& args = core::Value());
  // Registers the row's message ids on the connection; a feature may bind none.
  virtual void registerSocketHandler();
  void addNetHandler(int64_t, const Handler&) {}
  void removeNetHandler(int64_t) {}
  void sendNetMsg(int64_t id, const std::vector<core::Value>& args = {});

  virtual void openEnter() {}
  virtual void disconnect() {}
  virtual void reconnect() {}
  virtual void backLogin() {}
  virtual void reStartGame() {}
  virtual void userInfoReset() {}

  std::string listenerName() const override;
  const std::vector<std::shared_ptr<SubController>>& subControllers() const { return subCtrls_; }
  size_t globalEventHandlerCount() const { return globalEventHandler_.size(); }

  // The open views registered on this controller under their UI names.
  void setView(const std::string& uiName, std::weak_ptr<BaseView> view);
  void clearView(const std::string& uiName) { views_.erase(uiName); }
  BaseView* getView(const std::string& uiName) const;

 protected:
  template <class M>
  void callMember(M method, const core::Value& e) {
    using C = typename core::detail::MemberOwner<M>::type;
    C* self = static_cast<C*>(this);
    if constexpr (std::is_invocable_v<M, C*, const core::Value&>)
      (self->*method)(e);
    else
      (self->*method)();
  }

  int modId_ = 0;
  std::vector<std::pair<core::EventId, core::HandlerKey>> globalEventHandler_;
  std::vector<std::shared_ptr<SubController>> subCtrls_;
  std::shared_ptr<BaseModel> model_;
  std::map<std::string, std::weak_ptr<BaseView>> views_;
  // The global names this controller published (its own, then its sub-controllers').
  std::vector<std::string> published_;
};

// A class-based sub-controller: wires only its own game-wide events.
class BaseSubController : public BaseController {
  CLIENT_CLASS(BaseSubController, BaseController, "qvgame.mvc.BaseSubController")

 public:
  void init() override { addAllGlobalEventHandler(); }
};

}  // namespace game

#define CLIENT_REGISTER_SUBCONTROLLER(path, Cls) \
  static ::game::detail::Registrar CLIENT_REG_CAT(subFactory_, __LINE__)([] { \
    ::game::ModuleDefine::registerSubController( \
        path, [](::game::BaseController& parent) -> std::shared_ptr<::game::SubController> { \
          return ::core::create<Cls>(&parent); \
        }); \
  })
