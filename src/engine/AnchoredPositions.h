#pragma once
// The anchored positions of the rectangles below a transform, kept across a change of its size or
// parent: what is anchored inside a rectangle moves with it, as it does in the engines our game
// code was written against.
#include <utility>
#include <vector>

#include "engine/RectTransform.h"

namespace engine {

using AnchoredPositions = std::vector<std::pair<RectTransform*, Vector2>>;

// Every descendant rectangle with its anchored position, parents before their children.
AnchoredPositions DescendantAnchoredPositions(const Transform& root);
// Back in that order, so each is measured from its parent's new rectangle.
void RestoreAnchoredPositions(const AnchoredPositions& kept);

}  // namespace engine
