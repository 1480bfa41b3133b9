#pragma once
// What the hero upgrade results (level-up, ascend) and the ascend's next-rank panel show behind
// their numbers: the hero's colour glow, raised in draw order above the window, and the hero's
// figure in a still pose on a canvas of its own just above the glow.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

class ConfHero;

namespace hero_result {

constexpr int GlowOrderRaise = 21, FigureOrder = 22;

// The UI effect `name` copied under `holder` at `at` with a uniform `scale`, every renderer in it
// raised by 21 in draw order; null when the holder is gone or the effect cannot be loaded.
engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const std::string& name, const engine::Vector3& at, float scale);

// The glow of the hero's colour.
engine::SceneObject* PlaceColourGlow(engine::SceneObject* holder, const ConfHero& hero, const engine::Vector3& at, float scale);

// Starts the load of the hero's figure (its card) and places it under `holder` when it arrives:
// frozen, on its own canvas at order 22, anchored at the hero's result place and scaled by its
// result scale times `factor`. A load that brings nothing, or arrives once `wanted` says no (the
// window moved on to another opening) or the holder is gone, places nothing.
void LoadFigure(engine::SceneObject* holder, std::shared_ptr<const ConfHero> hero, float factor, std::function<bool()> wanted);

// What a result window shows behind its numbers: both holders emptied, the large glow under the
// body holder, the figure loading into it and the small glow under the skill's holder.
void ShowResultFigure(engine::SceneObject* body, engine::SceneObject* skill, std::shared_ptr<const ConfHero> hero,
                      std::function<bool()> wanted);

void ClearHolders(std::initializer_list<engine::SceneObject*> holders);

}  // namespace hero_result
