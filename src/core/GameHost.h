// What game code asks of the application object (the game mode and its root
// scene) without including the entry: the sound service, the task runner,
// the running scene and its scale, and the start pictures. The entry installs
// its answers at start-up (for the process; each call reads the game object
// of the running client). Until then the game sees no game object: no sound,
// no task runner, no running scene, scale 1, and start pictures that do nothing.
#pragma once

#include <memory>

namespace engine {
class Node;
}

namespace core {

class Audio;
class Async;

class GameHost {
 public:
  virtual ~GameHost() = default;

  static GameHost& current();
  static void install(std::shared_ptr<GameHost> host);

  // The game object's sound service, or nullptr.
  virtual Audio* audio() const;
  // The game object's task runner, or nullptr.
  virtual Async* async() const;
  // The game object's running scene node, or nullptr.
  virtual engine::Node* runningScene() const;
  // The root scene's design scale (1 before there is one).
  virtual double sceneScale() const;
  // Takes the start logo off the root scene.
  virtual void hideStartLogo();
  // Shows the store-review start picture on `node`.
  virtual void showReviewLogo(engine::Node* node);
};

}  // namespace core
