#pragma once
// The sample data's skeletons: the result window's victory and defeat banners, the enemy bodies
// of the sample monsters and the sample heroes' cards, each a skeleton file for the asset
// archives (beside the object template that plays it) and part pictures in the icon set
// "skeletons".

#include <filesystem>

namespace artgen {

// Writes the part pictures into `pictures` and the skeleton files into `skeletons`; false when a
// file could not be written (said on stderr).
bool WriteSkeletons(const std::filesystem::path& pictures, const std::filesystem::path& skeletons);

}  // namespace artgen
