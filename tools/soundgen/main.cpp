// Writes the placeholder sounds: <out>/audio/<name>.ogg for every name of the
// audio table and of the name constants in the given headers, then the stamp
// file <out>/audio/.placeholders listing them.
//   soundgen <out-dir> <audio-table> [header...]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/managers/TableParser.h"
#include "tools/soundgen/SoundGen.h"

namespace {
// Binary mode keeps the bytes as they are on disk; a file that will not open throws, which main
// turns into exit code 1.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: soundgen <out-dir> <audio-table> [header...]\n";
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(argv[1]) / "audio";
    fs::create_directories(dir);
    // Names are gathered before the first sound is written, so an unreadable table or header ends
    // the run with no sound touched.
    auto names = soundgen::tableNames(core::tables::parseTable(readFile(argv[2]), argv[2]).value);
    for (int i = 3; i < argc; ++i)
      for (const auto& [name, kind] : soundgen::codeNames(readFile(argv[i]))) names.emplace(name, kind);
    if (names.empty()) throw std::runtime_error("no sound names found");
    std::string listing;
    for (const auto& [name, kind] : names) {
      // The name becomes part of a path, so it is tested before the join. A bad name stops the run
      // midway: sounds written earlier in the loop stay, but the stamp is not reached.
      if (!soundgen::safeName(name)) throw std::runtime_error("not a file name: \"" + name + "\"");
      const std::string bytes = soundgen::encodeOgg(soundgen::toneFor(name, kind));
      const fs::path file = dir / (name + ".ogg");
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot write " + file.string());
      listing += name + (kind == soundgen::Kind::Music ? " music\n" : " effect\n");
    }
    // Writing the stamp last means a run that throws leaves the earlier stamp, or none. Its lines
    // read like "click effect".
    std::ofstream(dir / ".placeholders", std::ios::trunc) << listing;
    std::cout << "soundgen: " << names.size() << " placeholder sounds in " << dir.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
