/*
 * Plays the reveal as one of two branches chosen on open: with a hero it loads the body, hands its
 * material to the colour control and starts the token timeline, and without one it shows an icon
 * and arms a timer. Either way the show ends in closeUI, which marks it as ended, clears the
 * colour control and passes the opener's callback to endShow. OnOpen raises opening_, and the
 * delayed closes compare their captured copy with it, so one left from an earlier opening does
 * nothing.
 */
#include "features/heroes/Window_HeroAnimationScriptNew.h"

#include <any>

#include "assets/managers/AssetItemManager.h"
#include "assets/media/SoundManager.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/SummonColorControls.h"
#include "foundation/OrbexUtil.h"
#include "state/EquipData.h"
#include "state/HeroData.h"
#include "ui/ShaderManager.h"

namespace {
using Heroes = std::vector<std::shared_ptr<HeroData>>;
// Subtracted from the hero's configured PosY: a PosY of 100 puts the body's holder at -220.
constexpr float kBodyDrop = 320;

// The hero's own clips where the timeline names the troop's.
std::string HeroClip(const std::string& clip) {
    using S = UpgradeAnimationSequence;
    // A name that is neither the start nor the flash clip falls through to HeroAscendAnim2, so a
    // further timeline clip would need its own case here.
    if (clip == S::StartClip) return "HeroAscendAnim_start";
    return clip == S::FlashClip ? "HeroAscendAnim1" : "HeroAscendAnim2";
}
}  // namespace

void Window_HeroAnimationScriptNew::OnInit() {
    DialogWindow::OnInit();
    bindShow("RectPos/PosObj");
    PosObj2 = Bind("RectPos/PosObj/PosObj2");
    EquipIcon = Bind("RectPos/PosObj/EquipIcon");
    // The control is added only when the node has none, so initialising again reuses it.
    if (engine::SceneObject* clips = Bind("RectPos/PosObj")) {
        heroColorControl_ = clips->GetComponent<SummonHeroColorControl>();
        if (!heroColorControl_) heroColorControl_ = clips->AddComponent<SummonHeroColorControl>();
    }
}

void Window_HeroAnimationScriptNew::OnData() {
    DialogWindow::OnData();
    listenClose();
    // Starting from an empty Param keeps the last opening's hero, equipment or callback from
    // staying behind if ReadParam leaves fields untouched.
    param_ = Param{};
    ReadParam(param_);
    if (auto* sound = SoundManager::Instance()) sound->StopMusic();
}

// The list travels as std::any. Casting by pointer gives null instead of throwing when the any is
// empty or holds another type, and the show then counts no eaten heroes.
Heroes Window_HeroAnimationScriptNew::eats() const {
    if (const auto* list = std::any_cast<Heroes>(&param_.HeroLevelEats)) return *list;
    return {};
}

int Window_HeroAnimationScriptNew::costEntries() const {
    if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas)) return static_cast<int>(list->size());
    return 0;
}

// An ascend takes its icon from the cost entries, other types from the eaten heroes. An index past
// the end gives an empty icon name: with two cost entries, entry 2 returns Item and "". Only the
// upper end is checked, so callers pass an entry of 0 or more.
std::pair<IconType, std::string> Window_HeroAnimationScriptNew::tokenIcon(int entry) const {
    if (param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroAscended) {
        if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas); list && entry < static_cast<int>(list->size()))
            return {static_cast<IconType>((*list)[entry].IconType), (*list)[entry].IconName};
        return {IconType::Item, ""};
    }
    const Heroes list = eats();
    // Mixing a shared_ptr with nullptr makes the conditional yield a temporary, whose life the
    // const reference extends to the end of the function.
    const auto& hero = entry < static_cast<int>(list.size()) ? list[entry] : nullptr;
    return {IconType::YXIcon, hero && hero->ConfHero ? std::string(hero->ConfHero->icon) : ""};
}

void Window_HeroAnimationScriptNew::OnOpen() {
    isClose_ = false;
    // Retires the delayed closes of earlier openings: once the counter goes from 3 to 4, a timer
    // that captured 3 no longer matches.
    ++opening_;
    DialogWindow::OnOpen();
    clearBursts();
    // The colour control lets go of the last body before it goes.
    if (heroColorControl_) heroColorControl_->InitMaterial(nullptr, nullptr);
    if (PosObj2) OrbexUtil::ClearChildrenImmediate(&PosObj2->transform());
    hero_view::Show(PosObj2, true);
    hero_view::Show(EquipIcon, false);
    // It pointed into the body just cleared from PosObj2, and the equipment branch does not set it
    // again.
    skeletonGraphic_ = nullptr;
    rewindClips();
    if (const auto& hero = param_.HeroData; hero && hero->ConfHero) {
        // On false the close is already scheduled, so the light is not started for a show without
        // a body.
        if (!showHero(*hero)) return;
    } else {
        showEquipment();
    }
    showLight();
    hero_view::Show(Bind("HeroLevelUpResultItem"), false);
}

// The hero's body, still, revealed white out of the fill; none loads: the show ends a frame on (the
// result still opens).
bool Window_HeroAnimationScriptNew::showHero(const HeroData& hero) {
    const ConfHero& conf = *hero.ConfHero;
    const engine::AssetPtr asset = AssetItemManager_Spine::Instance().GetAssetItem(std::string(conf.card));
    const auto tmpl = asset ? asset->As<engine::ViewTemplate>() : nullptr;
    if (!tmpl || !tmpl->Prototype() || !PosObj2) {
        const std::uint64_t opening = opening_;
        // Waiting a frame keeps closeUI from running inside OnOpen. If a tap ends the show within
        // that frame, isClose_ stops a second close.
        OrbexUtil::SetFrameOut(1, [this, opening] {
            if (opening == opening_ && !isClose_) closeUI();
        });
        return false;
    }
    engine::SceneObject* body = engine::SceneObject::Instantiate(*tmpl->Prototype(), PosObj2, false);
    body->SetActive(false);
    if (auto* rect = body->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    skeletonGraphic_ = body->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (auto* tracks = body->GetComponentInChildren<engine::SkeletalAnimation>(true)) tracks->timeScale = 0.0f;
    Framework::Manager::ShaderManager::SetEffect(&body->transform(), Framework::Manager::ShaderType::ColorFill);
    // A graphic without its own material gets a copy, so fill changes made through it stay on this
    // body. This must come before InitMaterial, which is handed whatever material the graphic
    // holds at that point.
    if (skeletonGraphic_ && !skeletonGraphic_->hasCustomMaterial())
        skeletonGraphic_->set_material(std::make_shared<engine::Material>(*skeletonGraphic_->material()));
    if (heroColorControl_) heroColorControl_->InitMaterial(skeletonGraphic_ ? skeletonGraphic_->material() : nullptr, skeletonGraphic_);
    // The body shows on the frame after the opening clip starts, once its first fill is in place.
    engine::WeakRef<engine::SceneObject> shown(body);
    // The weak reference covers a body destroyed within that frame, for instance by a reopening
    // that clears PosObj2.
    OrbexUtil::SetFrameOut(1, [shown] {
        if (engine::SceneObject* b = shown.get()) b->SetActive(true);
    });
    if (auto* place = PosObj2->GetComponent<engine::RectTransform>()) place->SetAnchoredPosition({conf.PosX, conf.PosY - kBodyDrop});
    PosObj2->transform().SetLocalScale({conf.cardSize, conf.cardSize, conf.cardSize});
    using Tokens = UpgradeAnimationSequence::Tokens;
    const bool levelUp = param_.OpenHeroAnimationType == OpenHeroAnimationType::HeroLevelUp;
    // The count and the token mode must agree: a level-up with three eaten heroes passes 3 with
    // PerUnit, an ascend with two cost entries passes 2 with PerCostEntry.
    sequence_.Begin(stage(HeroClip, [this](int entry) { return tokenIcon(entry); }),
                    levelUp ? static_cast<int>(eats().size()) : costEntries(), levelUp ? Tokens::PerUnit : Tokens::PerCostEntry);
    return true;
}

void Window_HeroAnimationScriptNew::showEquipment() {
    const auto& equip = param_.EquipData;
    hero_view::SetIcon(EquipIcon, IconType::Equip, equip && equip->ConfEquipData ? std::string(equip->ConfEquipData->icon) : "");
    hero_view::Show(EquipIcon, true);
    // An earlier showHero leaves its offset and card scale on the holder, so both are put back to
    // neutral.
    if (auto* body = PosObj2 ? PosObj2->GetComponent<engine::RectTransform>() : nullptr) body->SetAnchoredPosition({0, 0});
    if (PosObj2) PosObj2->transform().SetLocalScale({1, 1, 1});
    const std::uint64_t opening = opening_;
    OrbexUtil::SetTimeOut(EquipShowTime, [this, opening] {
        if (opening == opening_ && !isClose_) closeUI();
    });
}

void Window_HeroAnimationScriptNew::closeUI() {
    // Set before the callback is handed on, so a delayed close that is still pending finds the
    // show already ended.
    isClose_ = true;
    if (heroColorControl_) heroColorControl_->Clear();
    // The window stays: the result window the callback opens closes it.
    endShow(param_.CallBack);
}

void Window_HeroAnimationScriptNew::OnClose() {
    DialogWindow::OnClose();
    closeShow();
}
