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
#include <utility>
#include <vector>

#include "tools/artgen/Painter.h"

namespace artgen {

enum class Figure { Player, Beast, Insect, Undead, Humanoid, Npc, Weapon, Wing, Shadow };

struct ModelLook {
  long long id = 0;
  Figure kind = Figure::Player;
  bool boss = false;
  Rgba colour;
  // Of a player's body or weapon: the profession (1 warrior, 2 mage, 4
  // taoist; 0 a body in plain clothes of no profession, -1 read from the id's
  // digits), the sex (1 man, 2 woman, 0 from the id) and the dress's tier (0
  // plain, 1 refined with gold trim).
  int job = -1, sex = 0, tier = 0;
};

// A player's body in a dress of the model table: `dress` is the dress's look
// (the body model is that look plus the sex digit), `job` the profession of
// the items that name the look (0 for a look no profession wears).
ModelLook bodyLook(long long dress, int job, int sex);
ModelLook weaponLook(long long model, int job);

// The colour of a model id: its hue spread over the colour wheel.
Rgba colourOf(long long modelId);

// The colour of a player model: its profession's (red warrior, blue mage,
// green taoist), lighter for a woman.
Rgba playerColour(long long modelId);

// The kind of a monster from its name ("野狼" a beast, "毒蛛" an insect, ...).
Figure creatureOfName(const std::string& name);

class ArtWriter;

// Writes every sheet of the model and appends its row to the frame table.
void writeModel(ArtWriter& out, const ModelLook& look, std::ostringstream& table);
// The height of the head's top above the feet, in pixels of the model's sheets.
int headHeight(const ModelLook& look);
// Where a player's weapon hand is in a frame of an ordinary cell (64 by 96,
// from its top left), by stored facing (0 up .. 4 down), action number and
// frame: the body's arm ends there and its weapon's grip lies there.
std::pair<double, double> weaponHandAt(int dirSlot, int action, int frame);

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
