// What the scene controller needs of the scene view and the scene objects it
// shows. The scene view implements it; the controller reaches the view only
// through this interface, made once by the factory the wiring installs.
#pragma once

#include <cstdint>

namespace scene {

class SceneViewPort {
 public:
  virtual ~SceneViewPort() = default;

  // A server move of an actor: another actor walks to the pixel point (or is
  // placed there for the teleport mode); the main player is placed only for
  // the teleport mode. The actor's blocking cell follows.
  virtual void onServerEntityMove(int64_t actorId, double x, double y, int dir, int moveType) = 0;
  // Whether the actor has a displayed object.
  virtual bool hasActor(int64_t actorId) const = 0;
  // The actor's displayed object stops and turns to `dir`.
  virtual void stopActor(int64_t actorId, int dir) = 0;
  // Another actor's displayed object goes idle.
  virtual void actorIdle(int64_t actorId) = 0;
  // One step of an actor in a direction (the view's one-step move).
  virtual void actorMoveToOne(int64_t actorId, int dir) = 0;
  // The main player's object searches a new path to the goal of its current
  // walk and walks on.
  virtual void mainPlayerTryMovePath() = 0;
  // The main player's walk stops where it stands.
  virtual void stopMainPlayerMove() = 0;
  // Whether the main player's object is in its move state.
  virtual bool mainPlayerIsMoving() const = 0;
};

}  // namespace scene
