#pragma once
// Beside an image whose template named a sprite that no icon set holds: the image draws as a flat
// square of its colour, and the name tells what was meant to be there.
#include <string>

#include "engine/Component.h"

namespace engine {

class MissingSprite : public Copyable<MissingSprite> {
public:
    std::string name;
};

}  // namespace engine
