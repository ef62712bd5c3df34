// Packed sprites (".csprite"): the frames of one animation packed into one
// picture. Our file format is text:
//   CSPRITE 1
//   size <width> <height>
//   frame <x> <y> <w> <h> <offsetX> <offsetY>      (one line per frame)
// A file without frame lines holds one frame covering the whole picture.
// CSpriteRuntimeCache keeps them by path; a reserved one survives the purge of
// unused packed sprites.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

class CSprite : public engine::Ref {
 public:
  struct Frame {
    engine::Rect rect;
    engine::Vec2 offset;
  };
  struct Data {
    engine::Size size;
    std::vector<Frame> frames;
  };

  // Reads and parses a file (thread-safe). False when missing or malformed.
  static bool readFile(const std::string& path, Data& out);
  static bool parse(const std::string& text, Data& out);
  static CSprite* createWithFile(const std::string& path);
  static CSprite* createWithData(const std::string& path, const Data& data);
  bool init(const std::string& path, const Data& data);

  const std::string& getPath() const { return path_; }
  const engine::Size& getSize() const { return data_.size; }
  int getFrameCount() const { return static_cast<int>(data_.frames.size()); }
  const Frame& getFrame(int i) const { return data_.frames.at(static_cast<std::size_t>(i)); }

 private:
  std::string path_;
  Data data_;
};

class CSpriteRuntimeCache {
 public:
  static CSpriteRuntimeCache* getInstance();
  CSprite* getCSprite(const std::string& path) const;
  void addCSprite(const std::string& path, CSprite* sprite);
  void removeCSprite(const std::string& path);
  // Reserved packed sprites are kept by removeUnusedCSprites.
  void setReserveForRemove(const std::string& path, bool reserve);
  bool isReserveForRemove(const std::string& path) const;
  // Drops every packed sprite nobody else holds, except reserved ones.
  void removeUnusedCSprites();
  void removeAllCSprites();
  std::size_t size() const { return sprites_.size(); }

 private:
  CSpriteRuntimeCache() = default;
  std::map<std::string, engine::RefPtr<CSprite>> sprites_;
  std::map<std::string, bool> reserved_;
};
