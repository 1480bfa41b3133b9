/*
 * Dresses result windows with a hero's glow and figure. Glows are fetched and placed within the
 * call, while a figure goes through a load request whose callback places it. The callback
 * therefore checks its holder, the file name and the caller's `wanted` test again before it adds
 * anything. ShowResultFigure ties the steps together and empties both holders first, so a second
 * opening does not stack on the first.
 */
#include "features/viewparts/HeroResultFigure.h"

#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "foundation/OrbexUtil.h"
#include "state/HeroModel.h"

namespace hero_result {

engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const std::string& name, const engine::Vector3& at, float scale) {
    if (!holder) return nullptr;
    auto& effects = AssetItemManager_UITeXiao::Instance();
    const engine::AssetPtr asset = effects.GetAssetItem(name);
    const auto tmpl = asset ? asset->As<engine::ViewTemplate>() : nullptr;
    if (!tmpl || !tmpl->Prototype()) return nullptr;
    // The copy is parented without keeping its world placement, so the position and scale set
    // below are local to the holder.
    engine::SceneObject* glow = engine::SceneObject::Instantiate(*tmpl->Prototype(), holder, false);
    glow->SetActive(true);
    glow->transform().SetLocalPosition(at);
    glow->transform().SetLocalScale({scale, scale, scale});
    // Added to each renderer's own order, so the effect's layers keep their sequence: one authored
    // at 0 ends at 21, just under FigureOrder.
    for (auto* r : glow->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder += GlowOrderRaise;
    // A glow is laid over what it lights (a skill's button among them): a tap goes through it.
    for (auto* g : glow->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    return glow;
}

engine::SceneObject* PlaceColourGlow(engine::SceneObject* holder, const ConfHero& hero, const engine::Vector3& at, float scale) {
    return PlaceGlow(holder, HeroModel::GetEffectName(hero.relation), at, scale);
}

void LoadFigure(engine::SceneObject* holder, std::shared_ptr<const ConfHero> hero, float factor, std::function<bool()> wanted) {
    if (!holder || !hero) return;
    const std::string card(hero->card);
    // Held weakly because the window may destroy the holder before the load ends; `hero` and
    // `card` are captured by value for the same reason.
    engine::WeakRef<engine::SceneObject> at(holder);
    HeroDisplayLoads::Request(card, AssetItemCallback([at, hero, factor, wanted, card](const LoadAssetItemPtr& item) {
        engine::SceneObject* parent = at.get();
        const auto tmpl = item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr;
        // An empty `wanted` counts as yes. The file name must match the requested card, so a
        // callback for another asset places nothing.
        if (!parent || !tmpl || !tmpl->Prototype() || item->FileName != card || (wanted && !wanted())) return;
        engine::SceneObject* figure = engine::SceneObject::Instantiate(*tmpl->Prototype(), parent, false);
        figure->SetActive(true);
        if (auto* tracks = figure->GetComponentInChildren<engine::SkeletalAnimation>(true)) tracks->timeScale = 0.0f;
        auto* canvas = figure->GetComponent<engine::Canvas>();
        if (!canvas) canvas = figure->AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(FigureOrder);
        if (auto* rect = figure->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({hero->levelUpResultPosX, hero->levelUpResultPosY});
        // A result scale of 80 with a factor of 0.5 gives 40 on all three axes.
        const float s = hero->levelUpResultScale * factor;
        figure->transform().SetLocalScale({s, s, s});
    }));
}

void ClearHolders(std::initializer_list<engine::SceneObject*> holders) {
    for (engine::SceneObject* holder : holders)
        if (holder) OrbexUtil::ClearChildrenImmediate(&holder->transform());
}

void ShowResultFigure(engine::SceneObject* body, engine::SceneObject* skill, std::shared_ptr<const ConfHero> hero,
                      std::function<bool()> wanted) {
    ClearHolders({body, skill});
    // Checked after the clearing, so a null hero leaves both holders empty instead of showing the
    // previous one.
    if (!hero) return;
    PlaceColourGlow(body, *hero, {0, -450, -1}, 150);
    LoadFigure(body, hero, 1.0f, std::move(wanted));
    PlaceColourGlow(skill, *hero, {0, 0, -1}, 40);
}

}  // namespace hero_result
