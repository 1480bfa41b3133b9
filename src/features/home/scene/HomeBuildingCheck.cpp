/*
 * Turns a building's record into the state of the marks over it: objects are looked up once by
 * path under the view, then switched, filled or resized from the record. ShowInfo applies
 * everything and remembers the busy flag; CheckMarkShow compares against that flag and redoes the
 * same steps when it flips, otherwise it only refreshes the mark group now and then. Whether a
 * mark shows is also decided by shared models for tips, the build queue, the stronghold level and
 * the player's resources, which can change while the record does not. The language notification
 * refreshes the idle text on its own path, using the key kept from the last record.
 */
#include "features/home/scene/HomeBuildingCheck.h"

#include "config/rules/RuleMath.h"
#include "engine/Time.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/scene/HomeSceneServices.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {
using T = eBuildingType;
constexpr const char* kLanguage = "ApplicationCMD_SETTING_LANGUAGE_CHANGE";

// Kinds without an idle text get an empty string, not null, because ShowsIdleText reads the first
// character to tell the two cases apart.
const char* FunctionKey(T type) {
    switch (type) {
        case T::Forge: return "building_Idle_craft";
        case T::TrainingCamp: return "building_Idle_train";
        case T::College: return "building_idle_learn";
        default: return "";
    }
}

// Where the level badge stands on each kind of building; the storages and the college keep the
// template's place.
std::optional<engine::Vector2> BadgeAt(T type) {
    switch (type) {
        case T::Stronghold: return engine::Vector2{-47, 43};
        case T::House: return engine::Vector2{-32, 18};
        case T::Forge: return engine::Vector2{-35, 18};
        case T::Farm: return engine::Vector2{-20, 18};
        case T::Mine: return engine::Vector2{-73, 5};
        case T::TrainingCamp:
        case T::Magic: return engine::Vector2{-17, 18};
        case T::Watchtower: return engine::Vector2{-126, 49};
        default: return std::nullopt;
    }
}
}  // namespace

// The view's objects are held by weak references, so each use asks again whether the object still
// exists. The delegate registered last is bound to this object, which is why the destructor has to
// remove it under the same name.
HomeBuildingCheck::HomeBuildingCheck(engine::SceneObject* view, engine::Image* image) : buildingImage(image) {
    using home_scene::Child;
    using home_scene::Get;
    mark = Child(view, "Icon/Mark");
    functionMarkGo = Child(mark.get(), "FunctionText");
    functionText = Get<engine::Text>(mark.get(), "FunctionText");
    levelImageTf = Get<engine::RectTransform>(mark.get(), "LevelImage");
    level = Get<engine::Text>(mark.get(), "LevelImage/LevelText");
    upgradeMark = Child(mark.get(), "LevelImage/UpgradeImage");
    winnowerGo = Child(view, "Icon/Winnower");
    winnowerIcon = Get<engine::Image>(winnowerGo.get(), "Image");
    winnowerShadow = Get<engine::Image>(winnowerGo.get(), "Shadow");
    qizhiGo = Child(view, "Icon/qizi");
    busyIcon = Get<engine::Image>(view, "Icon/BusyIcon");
    NotificationManager::Instance().Add(kLanguage, language);
}

HomeBuildingCheck::~HomeBuildingCheck() { NotificationManager::Instance().Remove(kLanguage, language); }

// The busy flag is stored before the marks are set, so the next CheckMarkShow sees no change and
// does not repeat the work. A null record leaves the marks as they are.
void HomeBuildingCheck::ShowInfo(const Record& record) {
    if (!record) return;
    isCheckBusy = record->IsBusy();
    SetMarkShow(isCheckBusy, record);
    SetMarkInfo(record);
    SetBusyState(record);
    SetWinnower(record);
    SetQiZhi(record);
}

void HomeBuildingCheck::CheckMarkShow(const Record& record) {
    if (!record) return;
    const bool busy = record->IsBusy();
    if (busy != isCheckBusy) {
        // The mark group follows the busy flag in the frame it changes, with the picture.
        isCheckBusy = busy;
        SetMarkShow(busy, record);
        SetMarkInfo(record);
        SetBusyState(record);
        SetWinnower(record);
        SetQiZhi(record);
    }
    // Resources, the build queue and tips can change without the busy flag moving, so the group is
    // evaluated again on frames 0, 15, 30 and so on. The frame count is global, so every building
    // refreshes in the same frame.
    if (engine::Time::frameCount() % 15 == 0) SetMarkShow(busy, record);
}

bool HomeBuildingCheck::ShowsUpgradeArrow(const HomeBuildingData& record) {
    const auto& row = record.config;
    if (!row) return false;
    const auto& tips = BuildingTipModel::Instance();
    // Both comparisons accept equality: a stronghold level of 5 satisfies a holdlLevel of 5, and a
    // balance equal to the cost is enough. The checks run left to right and stop at the first that
    // fails.
    return HomeModel::Instance().StrongholdLevel() >= row->holdlLevel && row->OffersUpgrade() &&
           BuildQueueModel::Instance().IsIdle() && PlayerModel::Instance().GetTokOfResource(row->upgradeResource) >= AmountOrNone(row->upgradeCost) &&
           !tips.IsBalloon(record.buildingId) && !tips.IsBusyFunction(record.buildingId);
}

void HomeBuildingCheck::SetMarkShow(bool busy, const Record& record) {
    home_scene::SetActive(mark.get(), !busy);
    // Hiding the parent hides the arrow, badge and text together, so their own states need no
    // update while the building is busy.
    if (busy) return;
    home_scene::SetActive(upgradeMark.get(), ShowsUpgradeArrow(*record));
    // The text also stays away while this very record, compared by pointer and not by id, is
    // HomeModel's operateBuildingData.
    if (record->buildingType == T::Forge || record->buildingType == T::TrainingCamp)
        home_scene::SetActive(functionMarkGo.get(), ShowsIdleText(record) && HomeModel::Instance().operateBuildingData != record);
}

bool HomeBuildingCheck::ShowsIdleText(const Record& record) {
    if (!record || !*FunctionKey(record->buildingType)) return false;
    // The text says the building is idle: not while its work runs, nor while what it made waits
    // to be taken.
    const auto& tips = BuildingTipModel::Instance();
    return !tips.IsBusyFunction(record->buildingId) && !tips.IsBalloon(record->buildingId);
}

void HomeBuildingCheck::SetMarkInfo(const Record& record) {
    if (engine::Text* t = level.get()) t->set_text(std::to_string(record->level));
    // The key must be stored before LanguageChange runs below, since that method takes the text to
    // show from functionDesc.
    functionDesc = FunctionKey(record->buildingType);
    home_scene::SetActive(functionMarkGo.get(), ShowsIdleText(record));
    LanguageChange();
    if (auto at = BadgeAt(record->buildingType); at && levelImageTf) levelImageTf->SetAnchoredPosition(*at);
}

// The stronghold is recognised by its config name. Its sprite keeps its native size only at a
// width of exactly 320; with another width, or no sprite, the rectangle becomes 470 x 460.
// Pictures of other buildings take their native size.
void HomeBuildingCheck::SizePicture(engine::Image* image, const HomeBuildingData& record) {
    if (!image) return;
    const bool stronghold = record.config && record.config->name == "building_name_001";
    const auto& sprite = image->sprite();
    if (stronghold && !(sprite && sprite->rect.width == 320.0f)) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&image->transform())) rt->SetSizeDelta({470.0f, 460.0f});
    } else {
        image->SetNativeSize();
    }
}

void HomeBuildingCheck::SetBusyState(const Record& record) {
    const bool busy = record->IsBusy();
    engine::Image* busyImage = busyIcon.get();
    home_scene::SetActive(busyImage ? &busyImage->gameObject() : nullptr, busy);
    // Only the image component is switched off; the building's object itself stays active while
    // the busy picture stands in for it.
    if (engine::Image* image = buildingImage.get()) image->SetEnabled(!busy);
    if (!busy || !busyImage) return;
    const char* sprite = record->buildingType == T::Stronghold   ? "building_upgrade_castle"
                         : record->buildingType == T::Watchtower ? "building_upgrade_watchtower_001"
                                                                 : "building_upgrade_common";
    home_scene::SetIcon(busyImage, IconType::BuildingIcon, sprite);
    // Sizing has to follow SetIcon, because it reads the width of the sprite now on the image.
    SizePicture(busyImage, *record);
}

void HomeBuildingCheck::SetWinnower(const Record& record) {
    const bool show = record->buildingType == T::Farm && !record->IsBusy();
    home_scene::SetActive(winnowerGo.get(), show);
    if (!show) return;
    // Each call that shows the winnower turns it to a new random angle, so several farms need not
    // stand at the same one.
    winnowerGo->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(home_scene::Random(0, 360))});
    if (home_scene::SetIcon(winnowerIcon.get(), IconType::BuildingIcon, "building_farm_005")) winnowerIcon->SetNativeSize();
    if (home_scene::SetIcon(winnowerShadow.get(), IconType::BuildingIcon, "building_farm_006")) winnowerShadow->SetNativeSize();
}

void HomeBuildingCheck::SetQiZhi(const Record& record) {
    home_scene::SetActive(qizhiGo.get(), record->buildingType == T::Magic && !record->IsBusy());
}

void HomeBuildingCheck::LanguageChange() {
    // The key is empty before the first record and for kinds without an idle text; the text object
    // is then left untouched.
    if (!functionDesc.empty() && functionText) functionText->set_text(LanguageManager::Instance().GetLanguageText(functionDesc));
}
