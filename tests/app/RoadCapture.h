// What the renderer draws now, as a PNG under the build's captures/roads, for
// a reader to look at what a road's player sees. Without SDL nothing is drawn.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/Director.h"
#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/qv/DrawList.h"
#include "platform/sdl/SdlRenderer.h"
#define ROAD_CAPTURES_PIXELS 1
#endif

namespace apptest {

// The file written, or "" when none was.
inline std::string roadCapture(const std::string& name) {
#ifdef ROAD_CAPTURES_PIXELS
  const std::filesystem::path dir = std::filesystem::path(CLIENT_BINARY_DIR) / "captures" / "roads";
  std::filesystem::create_directories(dir);
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::string file;
  if (renderer) {
    sdl::SdlRenderer sink(renderer, size);
    qv::RenderVisitor visitor;
    visitor.renderFrame(qv::defaultRenderRoots(), sink);
    const std::string path = (dir / (name + ".png")).string();
    if (sink.savePng(path)) file = path;
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  return file;
#else
  (void)name;
  return "";
#endif
}

}  // namespace apptest
