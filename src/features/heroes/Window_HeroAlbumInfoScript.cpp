/*
 * Shows one hero's album page and puts its shared parts back in order on closing. Each opening
 * resets and reads the parameter, registers the back button with the guide, then fills figure,
 * painting, texts, stars, name bar and light. Helper components are added when first needed and
 * found again later. The painting object and the light outlast an opening, so both are looked up
 * or handed back before they are set anew.
 */
#include "features/heroes/Window_HeroAlbumInfoScript.h"

#include <any>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "features/heroes/AlbumJindytiao.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "assets/media/PoolInstantiater.h"
#include "features/summon/SummonParams.h"
#include "ui/Delay.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kSummonShow = 2103;
// Guide steps that get the back button; OnOpen registers them and OnClose removes the same ones.
constexpr int kGuideBack[] = {90027, 40007, 220009};
const char* const kBackdrop = "Rect_Magnify/Image_Black/";
const char* const kName = "Rect_Magnify/NameParent/Rect_Text/";
const char* const kLightHolder = "Rect_Magnify/EffectPanel/EffectPanelDown";
const char* const kLight = "lihuiguangxiao";
const char* const kNameBar = "Rect_Magnify/EffectPanel/EffectPanelDown/TweenPanel/lihui_jindutiao";

using hero_view::At;
}  // namespace

void Window_HeroAlbumInfoScript::OnInit() {
    DialogWindow::OnInit();
    // Only hides the window; the return to the draw result and the cleaning up happen in OnClose,
    // however the window is closed.
    OnClick(Bind<GameButton>("GameButton_Back"), [] { UITwoManager::HideWindow(Id); });
    // Added just once, so the later Bind calls by this path find the component for Show and Hide.
    if (engine::SceneObject* bar = Bind(kNameBar); bar && !bar->GetComponent<AlbumJindytiao>()) bar->AddComponent<AlbumJindytiao>();
}

void Window_HeroAlbumInfoScript::OnData() {
    DialogWindow::OnData();
    // Starts from defaults, so the hero and origin of an earlier opening cannot remain.
    param_ = Param{};
    ReadParam(param_);
}

void Window_HeroAlbumInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    for (int step : kGuideBack) DialogServices::GuideManagerAdd(step, Bind("GameButton_Back"));
    SetUiInfo();
}

// Without a hero nothing is touched. This check also covers SetPainting, which uses the hero
// without testing it again.
void Window_HeroAlbumInfoScript::SetUiInfo() {
    const auto& hero = param_.HeroData;
    if (!hero) return;
    if (engine::SceneObject* holder = Bind("Rect_Magnify/Image_Body")) {
        auto* display = holder->GetComponent<HeroDisplayHandle>();
        if (!display) display = holder->AddComponent<HeroDisplayHandle>();
        // The figure is made visible from the callback passed along with the data, not directly
        // after the call.
        display->SetData(hero, [display] { display->ShowLiHui(true); });
    }
    SetPainting();
    auto& text = LanguageManager::Instance();
    SetText(Bind<engine::Text>(At(kName, "Text_Name")), text.GetLanguageText(std::string(hero->name)));
    SetText(Bind<engine::Text>(At(kName, "Text_Title")), text.GetLanguageText(std::string(hero->heroTitle)));
    if (const auto relation = ConfRelation::Get(hero->relation))
        hero_view::SetIcon(Bind(At(kName, "ColorIcon")), IconType::HeroTypeIcon, std::string(relation->heroCardRelation));
    if (auto* bar = Bind<AlbumJindytiao>(kNameBar)) bar->Show();
    hero_view::ShowFirst(Bind(At(kName, "Rect_Stars")), hero->star);
    showLight();
}

// One light in the holder however often the window opens: the last one goes back to its pool first.
void Window_HeroAlbumInfoScript::showLight() {
    if (engine::SceneObject* held = meffect_.get()) PoolInstantiater::UnSpawn(true, held);
    // Cleared before the new light is fetched, so if none comes the member does not point at one
    // already given back.
    meffect_ = nullptr;
    engine::SceneObject* holder = Bind(kLightHolder);
    // The pool is asked only when there is a holder to put the light in.
    engine::SceneObject* light = holder ? PoolInstantiater::GetPoolObject(kLight, {0, 0, 0}, true, true, 1, true, -1) : nullptr;
    if (!light) return;
    light->transform().SetParent(&holder->transform(), false);
    light->transform().SetLocalScale({1, 1, 1});
    // Stored before the check for children, so a light without a flash is still returned to the
    // pool next time.
    meffect_ = light;
    if (light->childCount() == 0) return;
    engine::SceneObject* flash = light->GetChild(0);
    // A pooled light may have played before and already carry the component; it is reused and
    // started again.
    auto* delay = flash->GetComponent<Delay>();
    if (!delay) delay = flash->AddComponent<Delay>();
    delay->Restart2();
}

// The colour's background shows, and the painting moves under its parent: relation 1 red to 5 gold.
void Window_HeroAlbumInfoScript::SetPainting() {
    const ConfHero& hero = *param_.HeroData;
    hero_view::Show(Bind("Rect_Magnify/Image_Black"), true);
    // All backgrounds go off first, as an earlier hero may have left another one showing. A
    // relation outside 1 to 5 then shows none, and the painting keeps its present parent.
    for (const char* bg : kColourBackgrounds) hero_view::Show(Bind(At(kBackdrop, bg)), false);
    engine::SceneObject* painting = Bind(At(kBackdrop, "PaintingImage"));
    // After one opening the painting hangs under a background's PaintingParent and the direct path
    // no longer finds it, so the search goes deep.
    if (!painting) painting = hero_view::Deep(Bind("Rect_Magnify/Image_Black"), "PaintingImage");
    if (hero.relation >= 1 && hero.relation <= 5) {
        // Relations count from 1 and the array from 0: relation 2 takes index 1, PaintingBg_Green.
        const std::string bg = kColourBackgrounds[hero.relation - 1];
        hero_view::Show(Bind(At(kBackdrop, bg)), true);
        if (engine::SceneObject* parent = Bind(At(kBackdrop, bg + "/PaintingParent")); parent && painting)
            painting->transform().SetParent(&parent->transform(), false);
    }
    if (!painting) return;
    hero_view::SetIcon(painting, IconType::HeroPainting, std::string(hero.paintingName));
    // Scale and position are local, so they are set once the painting is under its final parent.
    painting->transform().SetLocalScale({hero.paintingSize, hero.paintingSize, hero.paintingSize});
    painting->transform().SetLocalPosition({hero.paintingPosX, hero.paintingPosY, 0});
}

// param_ is still that of this opening, which is how the origin is known. The light stays in its
// holder until the next showLight returns it.
void Window_HeroAlbumInfoScript::OnClose() {
    for (int step : kGuideBack) DialogServices::GuideManagerRemove(step);
    DialogWindow::OnClose();
    if (param_.OpenHeroAlbumInfoType == OpenHeroAlbumInfoType::FromSummonShow)
        UITwoManager::ShowWindow(kSummonShow, std::any(param::Window_SummonShow{}));
    if (auto* display = Bind<HeroDisplayHandle>("Rect_Magnify/Image_Body")) display->Dispose();
    if (auto* bar = Bind<AlbumJindytiao>(kNameBar)) bar->Hide();
}
