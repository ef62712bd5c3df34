// The world's figures: players by profession and sex, monsters as creatures
// by their kind, NPCs, weapons, wings and the animated shadows, each a sheet
// per action of its stored facings, with the packed-sprite record that cuts
// it and a row of the model frame table (its frames per direction and the
// height of the head above the feet, where names and titles sit).
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/Painter.h"

namespace artgen {

enum class Figure { Player, Beast, Insect, Undead, Humanoid, Npc, Weapon, Wing, Shadow };

struct ModelSpec {
  long long id = 0;
  Figure kind = Figure::Player;
  bool boss = false;
  Rgba colour;
};

// The colour of a model id: its hue spread over the colour wheel.
Rgba colourOf(long long modelId);

// The colour of a player model: its profession's (red warrior, blue mage,
// green taoist), lighter for a woman.
Rgba playerColour(long long modelId);

// The kind of a monster from its name ("野狼" a beast, "毒蛛" an insect, ...).
Figure creatureOfName(const std::string& name);

class ArtWriter;

// Writes every sheet of the model and appends its row to the frame table.
void writeModel(ArtWriter& out, const ModelSpec& spec, std::ostringstream& table);
// The height of the head's top above the feet, in pixels of the model's sheets.
int headHeight(const ModelSpec& spec);

void writeEffect(ArtWriter& out, int id, bool ringShape);
// The role screens' large figures (effect/<id>.png): each profession's body
// by sex and its weapon, standing and facing the player.
void writeShowcaseFigures(ArtWriter& out);
void writeSceneSkins(ArtWriter& out);
void writeTiles(ArtWriter& out);
// The map window's picture of each map (ui/map/<id>.jpg): its walkable
// ground and its walls, from the map layouts under `layouts` (<id>.txt).
void writeMapThumbnails(ArtWriter& out, const std::filesystem::path& layouts);

}  // namespace artgen
