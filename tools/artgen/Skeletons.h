#pragma once
// The sample data's skeletons: the result window's victory and defeat banners, the enemy bodies
// of the sample monsters and the sample heroes' cards, each a skeleton file for the asset
// archives (beside the object template that plays it) and part pictures in the icon set
// "skeletons".

#include <filesystem>
#include <optional>

#include "artgen/Paint.h"

namespace artgen {

// A sample monster's element (1 to 5) and whether it is a boss, by its number, as its model is
// drawn; nothing for a number the sample has no model of.
struct MonsterLook {
    int relation;
    bool boss;
};
std::optional<MonsterLook> SampleMonster(int sn);

// The figure a monster's model stands as, its parts laid out as the model lays them, whole in one
// picture: what its icon and a stand-in for its model show, so the monster has one look wherever
// it stands. Element 0 draws the figure in stone grey, a titan in general.
Texture2D MonsterFigure(int relation, bool boss, int w, int h);

// Writes the part pictures into `pictures` and the skeleton files into `skeletons`; false when a
// file could not be written (said on stderr).
bool WriteSkeletons(const std::filesystem::path& pictures, const std::filesystem::path& skeletons);

}  // namespace artgen
