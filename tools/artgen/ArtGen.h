// The client's art, drawn by code at build time with Cairo and Pango: the
// world's figures (players by profession and sex, monsters as creatures by
// their kind, NPCs, weapons, wings, shadows), effect rings and bursts, map
// tiles by a cell's walk and mask values, the scene's bars and bubbles, and
// the whole interface: every picture the skins under res/ui/ and the naming
// table name, item icons from the item table, skill icons from the magic
// table and monster heads from the monster table. Pictures are written as
// PNG files next to the packed-sprite records and the model frame table that
// describe them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Figures.h"
#include "tools/artgen/Painter.h"

namespace artgen {

// What the generator reads: the shipped resources and the naming table.
struct ArtSources {
  std::filesystem::path res;          // res/ (ui/ skins, config/ tables)
  std::filesystem::path namingTable;  // tools/artgen/names.txt
};

// The sources beside this source tree.
ArtSources defaultSources();

// The interface pictures of the sources, with the names no rule draws.
Catalogue interfaceCatalogue(const ArtSources& sources);

// Everything under `root`. Answers the files written, relative to root.
std::vector<std::string> generateAll(const std::string& root, const ArtSources& sources = defaultSources());

// The models the art draws, by kind; monsters from the monster table's looks.
std::vector<ModelLook> modelLooks(const ArtSources& sources);
const std::vector<int>& ringEffects();
const std::vector<int>& burstEffects();

// The image names the skins under `res`/ui and the sources under `src` refer
// to that `generated` (files relative to the art root) does not hold. A
// printf pattern is covered by any file it matches.
std::vector<std::string> uncoveredNames(const std::filesystem::path& res, const std::filesystem::path& src,
                                        const std::vector<std::string>& generated);

}  // namespace artgen
