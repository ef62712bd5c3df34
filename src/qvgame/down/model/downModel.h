// What the background download still lacks and has fetched: the entries of
// the split-package server map missing when the model was filled (needDown,
// never shrinking; haveDown, losing each entry as it arrives), the total size
// of the map and the size present so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/update/model/FileMapEntry.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class downModel : public BaseModel {
  CLIENT_CLASS(downModel, BaseModel, "qvgame.down.model.downModel")

 public:
  void ctor() {}
  // Relogin: the lists emptied, the sizes 0 (the total in bytes stays until the next fill).
  void dtor() override;

  // Fills from the client and server split-package maps: an entry is present
  // when its MD5 in both maps agrees.
  void initData(const core::update::FileMap& client, const core::update::FileMap& server);
  // A recorded path: its size counts once, if it was still missing.
  void updateSize(const std::string& file);
  bool isDwonAll() const;

  int64_t getdownSize() const { return downSize; }
  double getCountSize() const { return count; }
  const std::map<std::string, int64_t>& getNeedDown() const { return needDown; }
  const std::map<std::string, int64_t>& getHaveDown() const { return haveDown; }

  std::map<std::string, int64_t> needDown;
  std::map<std::string, int64_t> haveDown;
  int64_t countbyte = 0;
  double count = 0;  // MB
  int64_t downSize = 0;
};

}  // namespace game
