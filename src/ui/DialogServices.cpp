#include "ui/DialogServices.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"

void DialogServices::SetIcon(engine::SceneObject* image, IconType type, const std::string& name) {
    if (!image) return;
    // An empty name clears the picture: a record without an icon, or a window emptying its icon
    // before the next one, shows none rather than the set's stand-in for missing art.
    if (auto* img = image->GetComponent<engine::Image>()) img->set_sprite(name.empty() ? nullptr : GetIconSprite(type, name));
}
