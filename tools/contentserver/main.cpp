// The content tree's file-map builder: turns a text listing of content files
// into the SQLite file map ("fileMap" rows) that the client ships and that a
// content server publishes.
//
//   contentserver --file-map LISTING OUT.db
//
// A listing line is "path md5 size [row col]"; blank lines and lines that
// start with '#' are skipped.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contentserver/ContentServer.h"

namespace {

bool readListing(const std::string& file, std::vector<tools::contentserver::MapRow>& rows) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    tools::contentserver::MapRow r;
    if (!(fields >> r.filename >> r.md5 >> r.size)) {
      std::fprintf(stderr, "%s:%d: expected path, md5 and size\n", file.c_str(), number);
      return false;
    }
    fields >> r.row >> r.col;
    rows.push_back(r);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != "--file-map") {
    std::fprintf(stderr, "usage: %s --file-map LISTING OUT.db\n", argv[0]);
    return 2;
  }
  std::vector<tools::contentserver::MapRow> rows;
  if (!readListing(argv[2], rows)) {
    std::fprintf(stderr, "cannot read the listing %s\n", argv[2]);
    return 1;
  }
  std::string bytes;
  try {
    bytes = tools::contentserver::ContentServer::fileMapBytes(rows);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::string out = argv[3];
  std::string part = out + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f << bytes;
    if (!f.good()) {
      std::fprintf(stderr, "cannot write %s\n", part.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
