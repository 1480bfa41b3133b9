/*
 * Loads view templates, clears child objects and binds tap actions for the battle's views. A
 * failed load is logged and still returned as null, so callers must test the result.
 */
#include "battle/presentation/ViewParts.h"

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/EngineLog.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/UIEventListener.h"

std::shared_ptr<engine::ViewTemplate> ViewParts::Template(const char* path) {
    auto tmpl = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(path));
    if (!tmpl) engine::EngineLog::Warning(std::string("no view template ") + path);
    return tmpl;
}

void ViewParts::DestroyChildren(engine::SceneObject* o) {
    if (!o) return;
    // Counts down because each removal takes effect at once and would shift the later indices.
    for (int i = o->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(o->GetChild(i));
}

void ViewParts::OnTap(engine::SceneObject* o, std::function<void()> action) {
    if (!o) return;
    if (auto* button = o->GetComponent<engine::Button>()) {
        // AddListener accumulates, so without this a second call would run both actions.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::UIEvent<>::Handler(std::move(action)));
        return;
    }
    UIEventListener::Get(*o)->onClick = [action = std::move(action)](engine::SceneObject*) {
        if (action) action();
    };
}
