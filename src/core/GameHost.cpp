/*
 * Keeps one host per process, starting as a plain GameHost. Installing null puts a fresh default
 * back, so current() can be dereferenced, but its reference must not be kept across an install.
 */
#include "core/GameHost.h"

namespace core {

namespace {
std::shared_ptr<GameHost>& slot() {
  static std::shared_ptr<GameHost> h = std::make_shared<GameHost>();
  return h;
}
}  // namespace

GameHost& GameHost::current() { return *slot(); }
void GameHost::install(std::shared_ptr<GameHost> host) {
  slot() = host ? std::move(host) : std::make_shared<GameHost>();
}

Audio* GameHost::audio() const { return nullptr; }
Async* GameHost::async() const { return nullptr; }
engine::Node* GameHost::runningScene() const { return nullptr; }
double GameHost::sceneScale() const { return 1.0; }
void GameHost::hideStartLogo() {}
void GameHost::showReviewLogo(engine::Node*) {}

}  // namespace core
