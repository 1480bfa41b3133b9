#include "ui/DialogServices.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"

void DialogServices::SetIcon(engine::SceneObject* image, IconType type, const std::string& name) {
    if (!image) return;
    if (auto* img = image->GetComponent<engine::Image>()) img->set_sprite(GetIconSprite(type, name));
}
