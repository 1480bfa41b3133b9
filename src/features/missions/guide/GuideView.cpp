/*
 * Creates a view's object tree from a template and finds its parts by path. Load must succeed
 * before Find can return anything, and since the root is held weakly, Find gives null again once
 * that object is gone.
 */
#include "features/missions/guide/GuideView.h"

#include "engine/EngineLog.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"

bool GuideView::Load(std::string_view templatePath) {
    ViewTemplateLoader::Template asset = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(std::string(templatePath)));
    if (!asset) {
        engine::EngineLog::Error("guide: no view template " + std::string(templatePath));
        return false;
    }
    engine::SceneObject* go = asset->Instantiate(nullptr);
    LayerManager::Instance().AddToLayer(LayerType::GuideLayer, *go, false);
    // Set after joining the layer, so this scale stands whatever the parenting did.
    go->transform().SetLocalScale({1, 1, 1});
    root_ = go;
    return true;
}

engine::SceneObject* GuideView::Find(std::string_view path) const {
    engine::SceneObject* root = root_.get();
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
