#pragma once
// Placeholders for the pictures of the sample icon sets: every sprite an icon-set template lists
// gets a PNG of its listed size in a folder named after the set, drawn by the kind its set and name
// say it is (a frame, a portrait, an item, a buff, a troop, a token, a marker, a map), coloured by
// the quality or element the name carries, so no picture the client asks for draws as a white box.
#include <filesystem>

#include "Paint.h"

namespace artgen {

// Draws the sets of every ".prefab" in `templates` that carries an "ObjectDictionary" into
// `out`/<set name>/<sprite name>.png. False, with the reasons on stderr, when a template does not
// read or a picture cannot be written; the others are drawn all the same.
// A hero's colour by its number, the one every picture of the hero is drawn in.
Rgb HeroColour(int sn);

// The file, beside the sets, that lists one "set/name" a line of the pictures that carry only a
// letter or digit of their name: kinds still without a look of their own.
inline constexpr const char* kLetterTiles = "letter_tiles.txt";

bool DrawIconSets(const std::filesystem::path& templates, const std::filesystem::path& out);

}  // namespace artgen
