/*
 * Splits the server map into present and missing files by MD5 and moves sizes from missing to
 * present as files arrive.
 */
#include "qvgame/down/model/downModel.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/down/constData/downConst.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.down.model.downModel", downModel);

void downModel::dtor() {
  needDown.clear();
  haveDown.clear();
  count = 0;
  downSize = 0;
}

void downModel::initData(const core::update::FileMap& client, const core::update::FileMap& server) {
  needDown.clear();
  haveDown.clear();
  downSize = 0;
  int64_t total = 0;
  // With a matching file of 3000 bytes and a missing one of 2000, countbyte is 5000 and downSize
  // 3000; updateSize for the second brings downSize to 5000.
  for (const auto& [path, entry] : server) {
    total += entry.size;
    auto mine = client.find(path);
    if (mine != client.end() && mine->second.md5 == entry.md5) {
      downSize += entry.size;
    } else {
      needDown[path] = entry.size;
      haveDown[path] = entry.size;
    }
  }
  countbyte = total;
  count = static_cast<double>(total) / GameConsts::MB_SIZE;
}

void downModel::updateSize(const std::string& file) {
  auto it = haveDown.find(file);
  if (it == haveDown.end()) return;
  downSize += it->second;
  haveDown.erase(it);
}

// A remainder of 1023 bytes passes, 1024 does not.
bool downModel::isDwonAll() const { return countbyte - downSize < downConst::COMPLETE_BYTES; }

}  // namespace game
