// The background download of the split packages and its one-time gift. On
// each map entry the feature fills its model once per login, asks the game
// server whether the gift is taken and, on Wi-Fi, hands every missing file of
// the split-package server map to the split-package downloader as its
// background list, most urgent first. The downloader is the one the on-demand
// split download and the hot update use: their work goes first and the list
// goes on where it stopped. What arrives is counted (also files fetched on
// demand); once everything is in, the player may claim the gift once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvgame/down/model/downModel.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

// What the controller asks of its open screen.
class DownloadScreen {
 public:
  virtual ~DownloadScreen() = default;
  virtual void updateProgress() = 0;
  // The server has recorded the gift as taken.
  virtual void onGiftTaken() = 0;
};

class downController : public BaseController {
  CLIENT_CLASS(downController, BaseController, "qvgame.down.downController")

 public:
  // Outside services, set at start-up by the client's wiring.
  struct Services {
    std::function<bool()> isWifiEnabled;   // the device is on Wi-Fi
    std::function<void()> removeSysMenu;   // the main screen drops the gift's entry
  };
  static Services& services();
  static downController* instance();

  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void onEnterGameEnd();
  void updateGetState(const core::Value& args);
  void initData();
  void startDown();
  void stopDown();
  bool getIsDown() const { return isDwon; }
  bool checkRed() const;
  bool getHavaGet() const { return havaGet; }
  void updateSize(const std::string& file);
  int64_t getdownSize() const { return model().getdownSize(); }
  double getCountSize() const { return model().getCountSize(); }
  downModel& model() const;

  // The background list in the order it is handed over: falling priority
  // numbers, so the downloader (taking from the end) fetches the smallest first.
  std::vector<std::string> downList() const;
  // The resource id of a split-package path (its second part), or none.
  static std::optional<int64_t> resourceId(const std::string& path);

  bool isDwon = false;
  bool havaGet = false;
  bool isInit = false;
};

}  // namespace game
