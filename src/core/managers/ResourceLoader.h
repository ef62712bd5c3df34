// ResourceLoader: every image and packed-sprite load of the client goes to the
// native resource thread pool through here, with a priority. 0..4 append to
// that queue (0 served first); a front value -5..-1 (base minus 5) puts the
// request at the head of queue value + 5.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Texture2D.h"

class CSprite;

namespace ResourceLoader {

inline constexpr int PRIORITY_COUNT = 5;
inline constexpr int PRIORITY_HIGHEST = 0;
inline constexpr int PRIORITY_HIGH = 1;
inline constexpr int PRIORITY_COMMON = 2;
inline constexpr int PRIORITY_LOW = 3;
inline constexpr int PRIORITY_LOWEST = 4;
inline constexpr int PRIORITY_HIGHEST_FRONT = PRIORITY_HIGHEST - 5;
inline constexpr int PRIORITY_HIGH_FRONT = PRIORITY_HIGH - 5;
inline constexpr int PRIORITY_COMMON_FRONT = PRIORITY_COMMON - 5;
inline constexpr int PRIORITY_LOW_FRONT = PRIORITY_LOW - 5;
inline constexpr int PRIORITY_LOWEST_FRONT = PRIORITY_LOWEST - 5;

// By kind of resource.
inline constexpr int PRIORITY_MAP = PRIORITY_HIGHEST;
inline constexpr int PRIORITY_UI_HIGH = PRIORITY_HIGH;
inline constexpr int PRIORITY_UI = PRIORITY_COMMON;
inline constexpr int PRIORITY_ROLE = PRIORITY_LOW;
inline constexpr int PRIORITY_SCENE_OBJ = PRIORITY_LOWEST;
inline constexpr int PRIORITY_EFFECT = PRIORITY_LOW;
inline constexpr int PRIORITY_MAP_FRONT = PRIORITY_HIGHEST_FRONT;
inline constexpr int PRIORITY_UI_HIGH_FRONT = PRIORITY_HIGH_FRONT;
inline constexpr int PRIORITY_UI_FRONT = PRIORITY_COMMON_FRONT;
inline constexpr int PRIORITY_ROLE_FRONT = PRIORITY_LOW_FRONT;
inline constexpr int PRIORITY_SCENE_OBJ_FRONT = PRIORITY_LOWEST_FRONT;
// The head of queue 4, not of queue 3 where PRIORITY_EFFECT goes.
inline constexpr int PRIORITY_EFFECT_FRONT = PRIORITY_LOWEST_FRONT;

// Callers ignore the callback's argument.
using Callback = std::function<void()>;

engine::Texture2D* loadImageSync(const std::string& path);
void loadImageAsync(const std::string& path, int priority, Callback callback);
CSprite* loadCSpriteSync(const std::string& path);
void loadCSpriteAsync(const std::string& path, int priority, Callback callback);
void clearWorkingQueue(int priority);
// Drops the waiting scene requests (queues 0, 3 and 4) and the texture
// cache's waiting lists; the UI queues 1 and 2 are left alone.
void clearScene();
void enableFastMode(bool flag);
bool isFastMode();

}  // namespace ResourceLoader
