#pragma once
// What the summon windows share: keyed texts, widgets found by path, pictures of sets named at
// run time, the pool list request, the server's clock and the pools' previews.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Graphic.h"
#include "assets/managers/AssetItemManager.h"

namespace summon_view {

std::string Lang(std::string_view key);
engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
engine::Text* TextAt(engine::SceneObject* root, std::string_view path);
// The colour of the element's image; an element without one is left alone.
void Tint(engine::SceneObject* o, engine::Color c);
// A sprite of a set named at run time; a name that is no set shows nothing rather than failing.
// A world position beside a widget, where its tips stand.
engine::Vector2 WorldOf(engine::SceneObject* o, float dx, float dy);
void SetIconOfSet(engine::SceneObject* image, const std::string& set, const std::string& name);
// The element's type icon (from the hero type set, which every element has a picture in).
void SetElementIcon(engine::SceneObject* image, int relation);
// Greys a widget and everything under it, or gives it its colours back.
void SetGrey(engine::SceneObject* widget, bool grey);
void SendPoolList();
// Leaves the draw's results (the show and its list) for the pool window they came from, refreshing
// the pools on the way; under the guide, back to the main interface.
void BackToPoolWindow();
// Now on the server's clock, in ticks, as the month hero's period is read.
std::int64_t ServerNowTicks();
// A pool's hero preview, or null before the pool list built it (or for a troop pool).
const std::vector<std::int32_t>* PreviewOf(std::int32_t poolSn);

// A picture of the summon picture store, handed to `done` when it has come (null when it could not
// be had). Tests install `PictureSource` to hand pictures over at once.
using PictureLoader = std::function<void(const std::string& name, const AssetItemCallback& done)>;
extern PictureLoader PictureSource;
void LoadSummonPicture(const std::string& name, const AssetItemCallback& done);
// A sprite over the whole of a loaded picture, pivot at its centre; null for nothing loaded.
engine::SpritePtr PictureSprite(const LoadAssetItemPtr& item);

}  // namespace summon_view
