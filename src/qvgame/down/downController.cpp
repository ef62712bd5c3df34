/*
 * Entering the game fills the model from the client and server file maps, asks the server about
 * the gift and, on Wi-Fi, hands the sorted missing files to the downloader. The model has to be
 * filled before startDown, because downList is built from its haveDown. An arrived file is booked
 * in the model first and then shown on the open screen. The server's answer comes separately as a
 * ModuleInfoChange event and sets havaGet, which the red dot, the HUD and the screen read.
 */
#include "qvgame/down/downController.h"

#include <algorithm>
#include <charconv>

#include "core/UI.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/down/constData/downConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::down, {.dic = "down", .ctrl = "downController", .model = "downModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.down.downController", downController);

namespace {
constexpr int64_t kGiftType = GameConsts::MODULE_TYPE::MODULE_TYPE_DOWNLOAD_GIFT;
}  // namespace

downController::Services& downController::services() { return core::Runtime::current().get<Services>(); }

downController* downController::instance() { return Globals::instance().as<downController>("downController"); }

downModel& downController::model() const {
  auto* m = dynamic_cast<downModel*>(const_cast<downController*>(this)->getModel());
  if (!m) platform::raise("the download model is missing");
  return *m;
}

// Relogin: a background download that runs goes on.
void downController::dtor() {
  model().dtor();
  // Clearing isInit lets the next initData fill the emptied model again.
  isDwon = havaGet = isInit = false;
}

void downController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::EnterGameEnd, &downController::onEnterGameEnd);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &downController::updateGetState);
}

void downController::onEnterGameEnd() {
  initData();
  GlobalController::instance().queryModuleInfo(kGiftType);
  // An unset service counts as no Wi-Fi; the download then starts only through a direct call of
  // startDown, such as the screen's button.
  const auto& wifi = services().isWifiEnabled;
  if (wifi && wifi()) startDown();
}

void downController::updateGetState(const core::Value& args) {
  if (args.get("type").asInt() != kGiftType) return;
  if (args.get("IntValues").get(downConst::GIFT_TAKEN_KEY).asInt() != 1) return;
  // The same answer can come more than once: removeSysMenu runs each time, but the screen is told
  // only when the flag turns from false to true.
  const bool wasTaken = havaGet;
  havaGet = true;
  if (const auto& remove = services().removeSysMenu) remove();
  if (!wasTaken) {
    if (auto* screen = dynamic_cast<DownloadScreen*>(getView("downView"))) screen->onGiftTaken();
  }
}

void downController::initData() {
  if (isInit) return;
  const auto [client, server] = core::update::FileMd5Data::instance().getExitInfo();
  model().initData(client, server);
  isInit = true;
}

// "a/123/b.png" gives 123, and "a/123" does too. "a/12x/b.png" gives none, because the parse has
// to use up the whole part; a number too large for int64_t gives none as well.
std::optional<int64_t> downController::resourceId(const std::string& path) {
  const size_t first = path.find('/');
  if (first == std::string::npos) return std::nullopt;
  const size_t second = path.find('/', first + 1);
  const std::string part = path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  int64_t id = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
  if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
  return id;
}

// Only what is still missing: a file that arrived since the fill (this run or
// one before the client restarted) is not fetched again.
std::vector<std::string> downController::downList() const {
  const core::Value priorities = ConfigManager::getConfig("fenbaoPriority");
  auto priority = [&](const std::string& path) {
    const std::optional<int64_t> id = resourceId(path);
    const core::Value p = id ? priorities.get(*id) : core::Value();
    return p.isNil() ? downConst::NO_PRIORITY : p.asInt();
  };
  std::vector<std::pair<int64_t, std::string>> order;
  for (const auto& [path, size] : model().getHaveDown()) order.emplace_back(priority(path), path);
  // Priorities 5, 20 and unlisted come out as 999999, 20, 5, which leaves 5 at the end. Equal
  // priorities are ordered by path, so the result does not depend on the sort.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<std::string> list;
  for (auto& [p, path] : order) list.push_back(std::move(path));
  return list;
}

void downController::startDown() {
  core::update::DownloadExtLogic::instance().addAllDown(downList());
  isDwon = true;
}

// No position needs saving for a resume, since startDown builds its list again from what haveDown
// still holds.
void downController::stopDown() {
  core::update::DownloadExtLogic::instance().clearAllDown();
  isDwon = false;
}

bool downController::checkRed() const { return !havaGet && model().isDwonAll(); }

void downController::updateSize(const std::string& file) {
  model().updateSize(file);
  if (auto* screen = dynamic_cast<DownloadScreen*>(getView("downView"))) screen->updateProgress();
}

}  // namespace game
