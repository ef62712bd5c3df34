// The world's figures: players by profession and sex, monsters as creatures
// by their kind, NPCs, weapons, wings and the animated shadows, each a sheet
// per action of its stored facings, with the packed-sprite record that cuts
// it and a row of the model frame table (its frames per direction and the
// height of the head above the feet, where names and titles sit).
#pragma once

#include <cstdint>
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

// The kind of a monster from its name ("野狼" a beast, "毒蛛" an insect, ...).
Figure creatureOfName(const std::string& name);

class ArtWriter;

// Writes every sheet of the model and appends its row to the frame table.
void writeModel(ArtWriter& out, const ModelSpec& spec, std::ostringstream& table);
// The height of the head's top above the feet, in pixels of the model's sheets.
int headHeight(const ModelSpec& spec);

void writeEffect(ArtWriter& out, int id, bool ringShape);
void writeSceneSkins(ArtWriter& out);
void writeTiles(ArtWriter& out);

}  // namespace artgen
