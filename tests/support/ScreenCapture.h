// What the renderer would draw now, as a PNG, for a reader to look at.
// drawScreenPng writes the picture to a file; captureScreen(name) does so
// where a test finds the picture worth seeing: with PAGE_CAPTURE naming a
// folder the picture goes to "<folder>/<name>.png", without it nothing is
// drawn. False when a picture was asked for and could not be written.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/engine/Director.h"
#include "platform/qv/DrawList.h"
#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"
#define SCREEN_CAPTURE_DRAWS 1
#endif

namespace testhost {

// The frame as the player sees it, at `size` (the window's by default), into `file`.
inline bool drawScreenPng(const std::string& file, engine::Size size = engine::Director::getInstance()->getWinSize()) {
#ifdef SCREEN_CAPTURE_DRAWS
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  bool saved = false;
  if (renderer) {
    sdl::SdlRenderer sink(renderer, size);
    qv::RenderVisitor visitor;
    visitor.renderFrame(qv::defaultRenderRoots(), sink);
    saved = sink.savePng(file);
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  return saved;
#else
  (void)file;
  (void)size;
  return false;
#endif
}

inline bool captureScreen(const std::string& name) {
  const char* dir = std::getenv("PAGE_CAPTURE");
  if (!dir || !*dir) return true;
  return drawScreenPng(std::string(dir) + "/" + name + ".png", engine::Size(1280, 720));
}

}  // namespace testhost
