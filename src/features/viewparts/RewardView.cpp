/*
 * Copies view templates into the scene, finds objects in them by name and opens what a touched
 * reward shows: a tip for a resource, an info window for a hero or a troop. Both resource calls go
 * through ResourceHelp, so the check and the display agree on which resources have a tip. The info
 * windows work on a data object built afresh for each call and handed over inside the window's
 * parameter. Nothing is kept between calls.
 */
#include "features/viewparts/RewardView.h"

#include <any>
#include <memory>
#include <string>

#include "battle/presentation/BattleResultRows.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfUiHelp.h"
#include "engine/EngineLog.h"
#include "state/HeroData.h"
#include "state/TroopData.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace reward_view {

namespace {
constexpr int kHeroInfoWindow = 1204;
constexpr int kTroopInfoWindow = 1112;
}  // namespace

engine::SceneObject* Instantiate(std::string_view templatePath, engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(std::string(templatePath)));
    if (!view) {
        engine::EngineLog::Error("no view template " + std::string(templatePath));
        return nullptr;
    }
    return UGUIHelper::AddChild(parent, view.get(), true);
}

engine::SceneObject* Named(engine::SceneObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    // A whole subtree is searched before the next sibling, so a match deep under the first child
    // wins over a direct second child of the same name.
    for (int i = 0; i < root.transform().childCount(); ++i)
        if (engine::SceneObject* found = Named(root.transform().GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

namespace {
ConfUiHelp::RowPtr ResourceHelp(int resourceId) {
    const auto& resource = ConfGameResource::Get(resourceId);
    // The resource row is tested before its tipsId is read, so an unknown id gives null.
    return resource ? ConfUiHelp::Get(resource->tipsId) : nullptr;
}
}  // namespace

bool HasResourceTip(int resourceId) { return ResourceHelp(resourceId) != nullptr; }

void ShowResourceTip(int resourceId, engine::Vector2 at) {
    const auto help = ResourceHelp(resourceId);
    if (!help) return;
    LanguageManager& text = LanguageManager::Instance();
    TipManager::Instance().ShowCommonTip(text.GetLanguageText(help->title), text.GetLanguageText(help->content), at, 0.5f);
}

void ShowHeroInfo(int heroSn, int level, int rank, OpenHeroInfoType mode) {
    auto hero = std::make_shared<HeroData>();
    // A failed init returns before the window call, so no window opens on unfilled data.
    if (!hero->InitDataBySn(heroSn, level, rank)) return;
    WindowParams::HeroInfo info;
    info.HeroData = std::move(hero);
    info.OpenHeroInfoType = mode;
    // std::any can be read back only as the exact type put in, here WindowParams::HeroInfo.
    UITwoManager::ShowWindow(kHeroInfoWindow, std::any(std::move(info)));
}

void ShowTroopInfo(int troopSn, int level, int mode) {
    auto troop = std::make_shared<TroopData>();
    if (!troop->InitDataByListID(troopSn, level)) return;
    WindowParams::TroopInfo info;
    info.TroopData = std::move(troop);
    info.OpenTroopInfoType = mode;
    UITwoManager::ShowWindow(kTroopInfoWindow, std::any(std::move(info)));
}

}  // namespace reward_view
