// The entry of the client: the start-up (main), the window set-up, the iOS
// first-run unpacking steps and the restart that runs the entry again while
// the director and its window stay.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class GameScene;

namespace entry {

enum class TargetPlatform { Desktop, Android, IPhone, IPad };
// The platform this run takes (a setting: tests run the phone branches).
void setTargetPlatform(TargetPlatform p);
TargetPlatform targetPlatform();

// The run's state, rebuilt with the runtime.
struct EntryState {
  std::shared_ptr<GameScene> G_scene;
  bool G_restart = false;
  bool g_unpackFinish = false;
  bool g_unpackFinishAll = false;
};
EntryState& state();

// The native unpacker the first-run chain uses (one instance at a time).
class Unpacker {
 public:
  struct Progress {
    std::optional<long long> count, num, count2, num2, count3, num3, count4, num4;
  };
  virtual ~Unpacker() = default;
  virtual bool startUnpack2(const std::string& what, const std::string& password) = 0;
  virtual void registerScriptHandler(std::function<void(const Progress&)> callback) = 0;
  virtual void start() {}
  virtual void startUnpack(const std::string& what, const std::string& password) = 0;
};
// Makes the unpacker for a step (a fresh one each time it is asked); the
// second value tells whether it is the newer unpacker (no start() call and
// synchronous steps marked only on success).
using UnpackerFactory = std::function<std::pair<std::unique_ptr<Unpacker>, bool>()>;
void setUnpackerFactory(UnpackerFactory f);

// Sets up the GL view: stage size, frame size, statistics, frame interval.
void initGLView();
// One step (1 to 6) of the first-run unpacking.
void startUnpack(int step);
// The start-up: everything from the settings to the game object's start.
void main();
// Ends the current run of the game side and runs the entry again.
void restartGame();

}  // namespace entry
