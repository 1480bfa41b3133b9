#include "features/teams/Window_EquipAnimationScript.h"

#include <algorithm>
#include <any>

#include "assets/media/SoundManager.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfTroops.h"
#include "engine/Animation.h"
#include "features/heroes/HeroViewParts.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

namespace {
using Troops = std::vector<std::shared_ptr<TroopData>>;

void Scale(engine::SceneObject* o, float s) {
    if (o) o->transform().SetLocalScale({s, s, s});
}
}  // namespace

void Window_EquipAnimationScript::OnInit() {
    DialogWindow::OnInit();
    ItemTroop = Bind("ItemTroop");
    mContentRootObjAnim = Bind<engine::Animation>("ItemTroop/mContentRootObj");
    for (int i = 0; i < 4; ++i) troopImages_[i] = Bind("ItemTroop/mContentRootObj/troopImage" + std::to_string(i + 1));
    Image_EquipIcon = Bind("ItemTroop/mContentRootObj/Image_EquipIcon");
    effectObject = Bind("Rect_Light/hero_effect_bg_light_blue");
    Image_Token = Bind("Image_Token");
    Image_Black = Bind<engine::Image>("Image_Token/Image_Black");
    Rect_OnceEffectPos = Bind("Rect_OnceEffectPos");
    Rect_LastEffectPos = Bind("Rect_LastEffectPos");
    GameButton_Close = Bind<GameButton>("GameButton_Close");
    UTweenScaleLight = Bind<UTweenScale>("Rect_Light");
    if (!UTweenScaleLight)
        if (engine::SceneObject* light = Bind("Rect_Light")) UTweenScaleLight = light->AddComponent<UTweenScale>();
    UTweenPositionTok = Bind<UTweenPosition>("Image_Token");
    if (UTweenPositionTok) UTweenPositionTok->onFinished.Add([this] { OnHandlePos(); });
}

void Window_EquipAnimationScript::OnHandlePos() {
    hero_view::Show(Image_Token, false);
    if (UTweenPositionTok) UTweenPositionTok->SetEnabled(false);
}

void Window_EquipAnimationScript::OnData() {
    DialogWindow::OnData();
    OnHandlePos();
    if (GameButton_Close) GameButton_Close->onEnableClick().AddListener([this] { closeUI(); });
    param_ = Param{};
    ReadParam(param_);
    if (auto* sound = SoundManager::Instance()) sound->StopMusic();
}

Troops Window_EquipAnimationScript::eats() const {
    if (const auto* list = std::any_cast<Troops>(&param_.HeroLevelEats)) return *list;
    return {};
}

int Window_EquipAnimationScript::costEntries() const {
    if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas))
        return static_cast<int>(list->size());
    return 0;
}

void Window_EquipAnimationScript::OnOpen() {
    DialogWindow::OnOpen();
    if (Rect_LastEffectPos) OrbexUtil::ClearChildrenImmediate(&Rect_LastEffectPos->transform());
    if (Rect_OnceEffectPos) OrbexUtil::ClearChildrenImmediate(&Rect_OnceEffectPos->transform());
    const bool troop = mode() == OpenHeroAnimationType::HeroLevelUp;
    for (engine::SceneObject* image : troopImages_) hero_view::Show(image, troop);
    if (troop) {
        const std::string card = param_.HeroData && param_.HeroData->ConfTroops ? std::string(param_.HeroData->ConfTroops->card) : "";
        for (engine::SceneObject* image : troopImages_) hero_view::SetIcon(image, IconType::TroopsIcon, card);
        hero_view::Show(Image_EquipIcon, false);
    }
    if (mode() == OpenHeroAnimationType::EquipLevelUp) {
        const auto& equip = param_.TageEquipData;
        hero_view::SetIcon(Image_EquipIcon, IconType::Equip,
                           equip && equip->ConfEquipData ? std::string(equip->ConfEquipData->icon) : "");
        hero_view::Show(Image_EquipIcon, true);
    }
    if (mContentRootObjAnim) {
        mContentRootObjAnim->SampleAt(0.0f);
        mContentRootObjAnim->SetEnabled(true);
    }
    using Tokens = UpgradeAnimationSequence::Tokens;
    Tokens tokens = Tokens::None;
    int count = 0;
    if (troop) {
        tokens = Tokens::PerUnit;
        count = static_cast<int>(eats().size());
    } else if (mode() == OpenHeroAnimationType::HeroAscended) {
        tokens = Tokens::PerCostEntry;
        count = costEntries();
    }
    sequence_.Begin(stage(), count, tokens);
    if (mContentRootObjAnim) mContentRootObjAnim->transform().SetLocalScale({1, 1, 1});
    hero_view::Show(effectObject, true);
    Scale(effectObject, 180);
}

UpgradeAnimationSequence::Stage Window_EquipAnimationScript::stage() {
    UpgradeAnimationSequence::Stage s;
    s.PlayClip = [this](const std::string& clip, std::function<void()> ended) {
        float length = 0.0f;
        if (mContentRootObjAnim) {
            mContentRootObjAnim->Play(clip);
            if (auto found = mContentRootObjAnim->GetClip(clip)) length = found->length;
        }
        OrbexUtil::SetTimeOut(length, std::move(ended));
    };
    s.FlyToken = [this](int entry, const engine::Vector3& from) { flyToken(entry, from); };
    s.Burst = [this] { playEffect(Rect_OnceEffectPos, "Hero_shengji_boom", 250); };
    s.FinalBurst = [this] {
        playEffect(Rect_LastEffectPos, "Hero_shengji_baofa", 300);
        Scale(effectObject, 230);
    };
    s.Sound = [](int id) { GameButton::SoundManagerPlaySound(id); };
    s.Finish = [this] { closeUI(); };
    return s;
}

void Window_EquipAnimationScript::flyToken(int entry, const engine::Vector3& from) {
    if (mode() == OpenHeroAnimationType::HeroAscended) {
        if (const auto* list = std::any_cast<std::vector<QingQiuJiChuShuJu>>(&param_.ReqBaseDatas);
            list && entry < static_cast<int>(list->size()))
            hero_view::SetIcon(Image_Token, static_cast<IconType>((*list)[entry].IconType), (*list)[entry].IconName);
    } else {
        const Troops list = eats();
        const auto& troop = entry < static_cast<int>(list.size()) ? list[entry] : nullptr;
        hero_view::SetIcon(Image_Token, IconType::TroopsIcon,
                           troop && troop->ConfTroops ? std::string(troop->ConfTroops->card) : "");
    }
    if (UTweenPositionTok) UTweenPositionTok->from = from;
    hero_view::Show(Image_Token, true);
    if (UTweenPositionTok) {
        UTweenPositionTok->SetEnabled(true);
        UTweenPositionTok->Play();
    }
    if (ViewRoot() && ViewRoot()->activeInHierarchy()) fadeToken();
}

void Window_EquipAnimationScript::fadeToken() {
    if (!Image_Black || !ViewRoot()) return;
    const std::uint64_t run = ++fadeRun_;
    auto alpha = [this, run](float a) {
        return [this, run, a] {
            if (run == fadeRun_ && Image_Black) Image_Black->set_color({1, 1, 1, a / 255.0f});
        };
    };
    alpha(0)();
    engine::Component* host = &ViewRoot()->transform();
    OrbexUtil::DelayTimeCall(0.2f, host, alpha(190));
    OrbexUtil::DelayTimeCall(0.25f, host, alpha(255));
}

void Window_EquipAnimationScript::playEffect(engine::SceneObject* holder, const char* name, float scale) {
    if (!holder) return;
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    engine::SceneObject* source = Bind(std::string("Rect_Effects/") + name);
    if (!source) return;
    engine::SceneObject* effect = engine::SceneObject::Instantiate(*source, holder, false);
    effect->SetActive(true);
    effect->transform().SetPosition({0, 0, 0});
    Scale(effect, scale);
}

void Window_EquipAnimationScript::stopAll() {
    sequence_.Cancel();
    ++fadeRun_;
}

void Window_EquipAnimationScript::closeUI() {
    stopAll();
    if (mContentRootObjAnim) {
        mContentRootObjAnim->SampleAt(0.0f);
        mContentRootObjAnim->Stop();
        mContentRootObjAnim->SetEnabled(false);
    }
    if (UTweenScaleLight) UTweenScaleLight->SetEnabled(false);
    hero_view::Show(effectObject, false);
    // Taken first: the callback opens the result window, which closes this one.
    auto callback = std::move(param_.CallBack);
    param_.CallBack = nullptr;
    if (callback) Run(callback);
    UITwoManager::HideWindow(UIWindow::Id);
}

void Window_EquipAnimationScript::OnClose() {
    DialogWindow::OnClose();
    stopAll();
    if (GameButton_Close) GameButton_Close->onEnableClick().RemoveAllListeners();
    NotificationManager::Instance().Notify("ApplicationCMD_PLAT_HEROANIMATION_FINISH");
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}
