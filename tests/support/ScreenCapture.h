// What the renderer would draw now, as a PNG, for a reader to look at: a test
// calls captureScreen(name) where the picture is worth seeing; with
// PAGE_CAPTURE naming a folder the picture goes to "<folder>/<name>.png",
// without it nothing is drawn. False when a picture was asked for and could
// not be written.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/qv/DrawList.h"
#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"
#define SCREEN_CAPTURE_DRAWS 1
#endif

namespace testhost {

inline bool captureScreen(const std::string& name) {
  const char* dir = std::getenv("PAGE_CAPTURE");
  if (!dir || !*dir) return true;
#ifdef SCREEN_CAPTURE_DRAWS
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  bool saved = false;
  if (renderer) {
    sdl::SdlRenderer sink(renderer, engine::Size(1280, 720));
    qv::RenderVisitor visitor;
    visitor.renderFrame(qv::defaultRenderRoots(), sink);
    saved = sink.savePng(std::string(dir) + "/" + name + ".png");
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  return saved;
#else
  (void)name;
  return false;
#endif
}

}  // namespace testhost
