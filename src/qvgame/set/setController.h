// The settings feature's controller: the one access point to the player's
// settings map. Every change is stored, sent to the server at once and
// applied; the whole map is re-read whenever the server's record arrives.
// It is the sound settings the audio player reads, and it runs the
// automatic potion use, scroll reading and restocking (setAutoUse).
//
// A sent change is not confirmed: the client copy stands, whatever happens
// to the connection or to other features' writes, until the next record
// arrives and replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Audio.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/set/model/setModel.h"
#include "qvgame/set/setAutoUse.h"

namespace game {

class setController : public BaseController, public core::SoundSettings {
  CLIENT_CLASS(setController, BaseController, "qvgame.set.setController")

 public:
  // The published controller, or nullptr before it is created.
  static setController* instance();

  void ctor(int);
  // Reset on relogin, role change and server switch.
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void setSetValue(int64_t key, int64_t value);
  int64_t getValueByKey(int64_t key);
  const core::Value& getSetData();
  void setDefValues();

  bool isPlayMusic() const override { return model().isPlayMusic(); }
  bool isPlayEffect() const override { return model().isPlayEffect(); }
  double getMusicValue() const override { return static_cast<double>(model().getMusicValue()); }
  double getEffectValue() const override { return static_cast<double>(model().getEffectValue()); }
  bool isJujueJaoyi() { return model().isJujueJaoyi(); }
  bool isJujueHaoYou() { return model().isJujueHaoYou(); }
  bool isJujueVipHaoYou() { return model().isJujueVipHaoYou(); }
  bool isAutoReleaseLJ() { return model().isAutoReleaseLJ(); }
  bool isHidePregnant() { return model().isHidePregnant(); }
  bool getJobRecycleOpen(int64_t job, int64_t family, int64_t extra) {
    return model().getJobRecycleOpen(job, family, extra);
  }
  int64_t getJobRecycleValue(int64_t job, int64_t family, int64_t extra) {
    return model().getJobRecycleValue(job, family, extra);
  }

  // The item watch: one changed record of the main player's items.
  void UpdateItem(const core::Value& record) { autoUse_->onItem(record); }
  setAutoUse& autoUse() { return *autoUse_; }

  // The settings side panel of the settings window.
  void openPublicView();
  void closePublicView();

  // Loaded from the server's record at least once since the last reset.
  bool enter = false;

  // What a stored setting reaches in features this one does not own; each
  // is set at start-up by the client's wiring (a feature not built yet
  // leaves its applier empty).
  struct Appliers {
    std::function<void()> onSetDropChange;                        // the drop pick-up filter
    std::function<void(int64_t key, int64_t value)> setActorShow;  // the scene's hide toggles
    std::function<void(int64_t value)> setShowStateAll;           // the scene's quick hide
    std::function<void()> tempZhuanbanTips;                       // the character feature
    std::function<void()> initChatSet;                            // the chat channels
    std::function<bool()> hasMainPlayer;                          // the main player's scene object exists
  };
  static Appliers& appliers();

 private:
  setModel& model() const;
  void onModuleInfo(const core::Value& record);
  void send(const setModel::Missing& values);
  void applyAudio();
  void applyAll();

  std::unique_ptr<setAutoUse> autoUse_;
};

}  // namespace game
