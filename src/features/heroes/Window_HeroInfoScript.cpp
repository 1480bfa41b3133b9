/*
 * Shows one hero in two views: the normal one with values, equipment and lock buttons, and a
 * magnified one with the figure, painting and titles. OnData takes the parameters and subscribes
 * to hero updates, then OnOpen fills everything through initUI and hands the hero to the skill
 * handle. The opening type selects a mode that decides on the lock, magnify and summon parts.
 * onHandleMagnify and onHandleRetreat switch between the views and must stay mirror images, since
 * both change the same objects. Most lookups are by path and tolerate a missing object, so a
 * renamed node silently loses its part of the display.
 */
#include "features/heroes/Window_HeroInfoScript.h"

#include <algorithm>
#include <limits>
#include <string>

#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfRelation.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"
#include "features/heroes/HangoverScript.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/heroes/HeroInfoModes.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/EventHelper.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/ApplicationModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/StateHooks.h"
#include "state/TalentModel.h"
#include "ui/LayerManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UIMask.h"
#include "ui/UITwoManager.h"

namespace {

// Indexed by relation minus one, so relation 3 takes PaintingBg_Blue. Both the painting's parent
// and the backdrop in the magnified view rely on this order.
const char* const kBackgrounds[] = {"PaintingBg_Red", "PaintingBg_Green", "PaintingBg_Blue", "PaintingBg_Purple", "PaintingBg_Gold"};
const char* const kDecorations[] = {"bg1", "bg2", "cloud1", "cloud2", "platform"};
// The figure's height in the normal view and its scale in the magnified one. The other two ends
// are scale 1 and heroBodyPosy_, which depends on the notch.
constexpr float kFigureY = -110, kMagnifiedScale = 0.62f;

// Subtracts from the current position, so a second call with the same distance lowers the object
// again.
void lowerY(engine::SceneObject* o, float n) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) {
        const engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y - n});
    }
}

// Adds the offset to the object's world position; without an object the offset alone is returned.
engine::Vector2 World(engine::SceneObject* o, engine::Vector2 offset) {
    const engine::Vector3 p = o ? o->transform().position() : engine::Vector3{};
    return {p.x + offset.x, p.y + offset.y};
}

// Does nothing when the object has no alpha tween, so callers set visibility separately and never
// depend on the fade for it.
void fade(engine::SceneObject* o, float from, float to) {
    if (auto* tween = o ? o->GetComponent<UTweenAlpha>() : nullptr) {
        tween->from = from;
        tween->to = to;
        tween->SetEnabled(true);
        tween->Play(true);
    }
}

// The figure's frame between its two views: by its tweens when the template gives them, else at once.
void moveFigure(engine::SceneObject* frame, float fromY, float toY, float fromScale, float toScale) {
    if (!frame) return;
    // Both ends are written on every call, because one tween serves both directions: magnifying
    // and retreating pass the same values swapped. Position and scale are handled apart, so a
    // frame with just one of the tweens glides in that respect and jumps in the other.
    if (auto* move = frame->GetComponent<UTweenPosition>()) {
        move->from = {0, fromY, 0};
        move->to = {0, toY, 0};
        move->SetEnabled(true);
        move->Play(true);
    } else if (auto* rect = frame->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, toY});
    }
    if (auto* scale = frame->GetComponent<UTweenScale>()) {
        scale->from = {fromScale, fromScale, fromScale};
        scale->to = {toScale, toScale, toScale};
        scale->SetEnabled(true);
        scale->Play(true);
    } else {
        frame->transform().SetLocalScale({toScale, toScale, toScale});
    }
}

}  // namespace

// The view has no flag of its own: the retreat button is shown on magnifying and hidden on
// retreating, and its state is the answer. Back handling and the lock refresh both depend on it,
// so that button must not be shown or hidden for other reasons.
bool Window_HeroInfoScript::magnified() const {
    engine::SceneObject* retreat = Bind("Rect_Magnify/GameButton_Retreat");
    return retreat && retreat->activeInHierarchy();
}

// ---- building ----

void Window_HeroInfoScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Kept, not looked up again: the painting moves under its colour's background when shown.
    painting_ = Bind("Rect_Magnify/Image_Black/PaintingImage");
    // Must run after painting_ is set, since it moves the painting too, and just once per window,
    // since its shifts add up.
    initData();
    if (engine::SceneObject* body = Bind("Rect_Magnify/Image_Mask/Image_Body")) {
        auto* display = body->GetComponent<HeroDisplayHandle>();
        // A display already on the template is kept; one is added only when it is absent. The
        // trail below is treated the same way.
        heroDisplayHandle_ = display ? display : body->AddComponent<HeroDisplayHandle>();
    }
    if (engine::SceneObject* trail = Bind("Rect_Magnify/Image_Mask/Image")) {
        auto* h = trail->GetComponent<HangoverScript>();
        hangover_ = h ? h : trail->AddComponent<HangoverScript>();
    }
    heroSkillHandle_ = std::make_unique<HeroInfoSkillHandle>(this, Bind("Rect_SetActive2/Rect_PropertyValue"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("Rect_SetActive2/GameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_BlackBg"), [this] { closeUI(); });
    // The pairing looks crossed but is right: showLock shows the Lock button while the hero is
    // locked, so tapping it unlocks, and the UnLock button locks.
    OnClick(Bind<GameButton>("Rect_SetActive1/GameButton_Lock"), [this] { onHandleUnLock(); });
    OnClick(Bind<GameButton>("Rect_SetActive1/GameButton_UnLock"), [this] { onHandleLock(); });
    OnClick(Bind<GameButton>("Rect_SetActive1/GameButton_Magnify"), [this] { onHandleMagnify(); });
    OnClick(Bind<GameButton>("Rect_Magnify/GameButton_Retreat"), [this] { onHandleRetreat(); });
    bindTips();
}

void Window_HeroInfoScript::initData() {
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // Without aspect information the notch counts as 0 and the layout stays as designed.
    const float n = aspect ? aspect->NotchHeight : 0;
    for (const char* bg : kBackgrounds) {
        engine::SceneObject* back = Bind(std::string("Rect_Magnify/Image_Black/") + bg);
        for (const char* deco : kDecorations)
            if (auto* tween = hero_view::Find<UTweenPosition>(back, deco)) {
                // Both ends move by the same distance, so the animation keeps its length: a tween
                // from 100 to 40 under a notch of 30 runs from 70 to 10.
                tween->from.y -= n;
                tween->to.y -= n;
            }
        lowerY(hero_view::Find(back, "PaintingParent"), n);
    }
    // The lowered height is kept in the field because moveFigure uses it as an end point in both
    // directions; the frame's own tween is set to match.
    heroBodyPosy_ -= n;
    if (auto* frame = Bind<UTweenPosition>("Rect_Magnify/Image_Mask")) frame->to = {frame->to.x, heroBodyPosy_, frame->to.z};
    lowerY(Bind("Rect_Magnify/Rect_Text"), n);
    lowerY(painting_.get(), n);
}

Window_HeroInfoScript::~Window_HeroInfoScript() { HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_); }

void Window_HeroInfoScript::OnData() {
    // Data can arrive again while the window is still subscribed, so the handler is removed before
    // it is added.
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    HeroModel::Instance().OnGengxin.Add(onHeroUpdate_);
    // Reset first, so nothing from the previous opening survives in fields that ReadParam leaves
    // alone.
    param_ = {};
    ReadParam(param_);
    HeroData_ = param_.HeroData;
    openHeroInfoType_ = param_.OpenHeroInfoType;
}

void Window_HeroInfoScript::OnOpen() {
    DialogWindow::OnOpen();
    // The filling methods below dereference HeroData_ and its ConfHero without testing them, so
    // this check is their precondition. When it fails the window is open but unfilled, and none of
    // the later steps run.
    if (!HeroData_ || !HeroData_->ConfHero) return;
    initUI();
    if (heroSkillHandle_) {
        // Open gives the handle its hero and opening type, so it comes before Init.
        heroSkillHandle_->Open(HeroData_, openHeroInfoType_);
        heroSkillHandle_->Init();
    }
    UITwoManager::HideWindow(EditTeamId);
    NotificationManager::Instance().Remove("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
    NotificationManager::Instance().Add("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void Window_HeroInfoScript::OnBack() {
    // Back leaves the magnified view first; it takes a second press to close the window.
    if (magnified()) onHandleRetreat();
    else closeUI();
}

void Window_HeroInfoScript::OnClose() {
    DialogWindow::OnClose();
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    // Both the display and the skill handle may be absent when their nodes weren't found or the
    // window was never filled, hence the tests.
    if (HeroDisplayHandle* display = heroDisplayHandle_.get()) display->Dispose();
    if (heroSkillHandle_) heroSkillHandle_->Close();
    NotificationManager::Instance().Notify("ApplicationCMD_CLOSE_SUMMON_CHECK");
    NotificationManager::Instance().Remove("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
}

void Window_HeroInfoScript::OnCloseEquipItemTip() {
    if (!heroSkillHandle_) return;
    heroSkillHandle_->SelectOnrItem(-1, 0);
    heroSkillHandle_->ShowTypeEquipItems(0);
}

// ---- filling ----

void Window_HeroInfoScript::initUI() {
    const HeroData& hero = *HeroData_;
    const ConfHero& conf = *hero.ConfHero;
    // The old glow is destroyed before loadEffect creates another, or each refill would leave one
    // more under the holder.
    if (engine::SceneObject* old = BgEffect.get()) engine::Object::DestroyImmediate(old);
    BgEffect = nullptr;
    // Everything that depends on where the window was opened from is read from this mode, so a new
    // opening type needs its entry there rather than a branch here.
    const HeroInfoMode& mode = ModeOf(openHeroInfoType_);
    engine::SceneObject* lock = Bind("Rect_SetActive1/GameButton_Lock");
    engine::SceneObject* unlock = Bind("Rect_SetActive1/GameButton_UnLock");
    engine::SceneObject* magnify = Bind("Rect_SetActive1/GameButton_Magnify");
    if (!mode.lockAndMagnify) {
        hero_view::Show(lock, false);
        hero_view::Show(unlock, false);
        hero_view::Show(magnify, false);
    } else {
        hero_view::Show(magnify, true);
        // Only a hero the store holds can be locked: a display hero or another player's offers
        // neither button.
        if (const auto stored = HeroModel::Instance().KeyChaData(hero.ID)) {
            // The lock state comes from the stored record, not from the hero passed in, which may
            // be a different object with the same ID.
            showLock(stored->IsLock);
        } else {
            hero_view::Show(lock, false);
            hero_view::Show(unlock, false);
        }
    }
    // Look 0 hides all three summon parts, any look above 0 shows the info and its background, and
    // look 2 adds the monthly info.
    hero_view::Show(Bind("SummonInfoObj"), mode.summonLook > 0);
    hero_view::Show(Bind("SummonBgImage"), mode.summonLook > 0);
    hero_view::Show(Bind("SummonMonthInfoObj"), mode.summonLook == 2);
    hero_view::Show(Bind("Rect_SetActive2/Image_NameBg/Rect_ExpCard"), conf.exp == 1);
    if (HeroDisplayHandle* display = heroDisplayHandle_.get()) display->SetData(hero.ConfHero, nullptr);
    loadEffect();
    hero_view::SetIcon(Bind("Rect_SetActive1/Image_HeroCardBg"), IconType::HeroCardBg, std::string(conf.cardBg));
    const std::string P = "Rect_SetActive2/Rect_PropertyValue/";
    SetText(Bind<engine::Text>(P + "Image_Level/Text_Level"), std::to_string(hero.HeroLevel));
    SetText(Bind<engine::Text>("Rect_SetActive2/Image_NameBg/Text_Name"), Text(conf.name));
    SetText(Bind<engine::Text>("Rect_SetActive2/Image_TeamCost/Text_TeamCost"), std::to_string(hero.TeamCost));
    UpdateHeroEquip();
    fillExperience();
    fillStarsAndRank();
    if (const auto& relation = ConfRelation::Get(conf.relation))
        hero_view::SetIcon(Bind("Rect_SetActive2/Image_HeroType"), IconType::HeroTypeIcon, std::string(relation->heroCardRelation));
    setColor();
    if (HangoverScript* trail = hangover_.get()) trail->InitData(conf.relation);
    // The talent count sits above the last dark rank mark.
    engine::SceneObject* talent = Bind(P + "Image_TalentLevel");
    engine::SceneObject* rankRow = Bind(P + "Rect_Rank/Image_RankBg");
    // The range test guards the child lookup below: with a maxTitle of 4 the mark used is child 3,
    // while 0 or a value beyond the row would point outside it.
    if (talent && rankRow && conf.maxTitle >= 1 && conf.maxTitle <= rankRow->childCount()) {
        // The world position is copied because the two objects have different parents; the shift
        // of 24 is then made in local units, so it scales with the layout.
        talent->transform().SetPosition(rankRow->GetChild(conf.maxTitle - 1)->transform().position());
        const engine::Vector3 local = talent->transform().localPosition();
        talent->transform().SetLocalPosition({local.x, local.y + 24, local.z});
    }
    const bool talentOn = TalentModel::Instance().TalentSwitch();
    // The count needs both a hero with at least one talent and the talent feature switched on. The
    // class icon below depends on the same switch but not on the number of talents.
    hero_view::Show(talent, hero.Dhero.talents_size() > 0 && talentOn);
    SetText(hero_view::Find<engine::Text>(talent, "Text"), std::to_string(hero.Dhero.talents_size()));
    engine::SceneObject* cls = Bind("Rect_SetActive2/Rect_Icon/Image_HeroClass");
    hero_view::Show(cls, hero.ConfClass && talentOn);
    if (hero.ConfClass) hero_view::SetIcon(cls, IconType::Talent, std::string(hero.ConfClass->icon));
    engine::SceneObject* family = Bind("Rect_SetActive2/Rect_Icon/Image_HeroFamily");
    // A family of 0 or less means none, so the table isn't asked for it.
    const auto& familyRow = conf.family > 0 ? ConfFamily::Get(conf.family) : nullptr;
    const bool familyShown = conf.family > 0 && ApplicationModel::Instance().FamilySwitch();
    hero_view::Show(family, familyShown);
    if (familyShown && familyRow) hero_view::SetIcon(family, IconType::Talent, std::string(familyRow->icon));
    SetPaintingImange();
}

void Window_HeroInfoScript::fillExperience() {
    const HeroData& hero = *HeroData_;
    const ConfHero& conf = *hero.ConfHero;
    // A rank past the table's caps has no cap: the bar stays below it.
    const int cap = conf.RankCap(hero.Dhero.rank()).value_or(std::numeric_limits<int>::max());
    // Without a level row the need is 0, and the bar is then set to empty instead of dividing by
    // zero. With a row, 150 of 600 gives 0.25.
    const int need = hero.ConfHeroUpLevel ? hero.ConfHeroUpLevel->upgradeExp : 0;
    const std::string P = "Rect_SetActive2/Rect_PropertyValue/";
    SetText(Bind<engine::Text>(P + "Text_SliderExp"),
            hero.HeroLevel < cap ? engine::Format("{0}/{1}", hero.Dhero.exp(), need) : Text("UI_Window_HeroLevelUp_13"));
    // The cast to float comes before the division; in whole numbers any progress short of full
    // would come out as 0.
    if (auto* slider = Bind<engine::Slider>(P + "Slider_SliderExp"))
        slider->set_value(need >= 1 ? static_cast<float>(hero.Dhero.exp()) / static_cast<float>(need) : 0.0f);
}

void Window_HeroInfoScript::fillStarsAndRank() {
    const HeroData& hero = *HeroData_;
    const ConfHero& conf = *hero.ConfHero;
    engine::SceneObject* stars = Bind("Rect_SetActive2/Rect_Stars");
    engine::SceneObject* bigStars = Bind("Rect_Magnify/Rect_Text/Rect_Stars");
    engine::SceneObject* ranks = Bind("Rect_SetActive2/Rect_PropertyValue/Rect_Rank/Image_RankBg");
    hero_view::ShowFirst(stars, conf.star);
    hero_view::ShowFirst(bigStars, conf.star);
    if (!ranks) return;
    // All marks are hidden first, since the row may still show those of the hero opened before.
    for (int i = 0; i < ranks->childCount(); ++i) ranks->GetChild(i)->SetActive(false);
    // The row holds four marks of each kind: ranks beyond them are not drawn.
    for (int i = 0; i < std::min(conf.maxTitle, kLitMarks); ++i)
        if (engine::SceneObject* m = ranks->GetChild(i)) m->SetActive(true);
    // The lit marks follow the dark ones in the same row, so their index starts at kLitMarks. With
    // a maxTitle of 3 and a rank of 2, children 0 to 2 are shown dark and children 4 and 5 are
    // shown lit.
    for (int i = 0; i < std::min(hero.Dhero.rank(), kLitMarks); ++i)
        if (engine::SceneObject* m = ranks->GetChild(kLitMarks + i)) m->SetActive(true);
}

// Writes the power and the three values with equipment included. It tests HeroData_ itself, unlike
// the other filling methods, so it can be called apart from initUI.
void Window_HeroInfoScript::UpdateHeroEquip() {
    if (!HeroData_) return;
    const HeroData& hero = *HeroData_;
    std::int64_t atk = hero.Attack, def = hero.Defence, hp = hero.Hp;
    // The bonus counts only when equipment is worn and its summed properties exist: 1200 attack
    // with 150 from equipment shows 1350. The power is shown as stored, with nothing added here.
    if (hero.dEquipInfos && !hero.dEquipInfos->empty() && hero.EquipProperty) {
        atk += hero.EquipProperty->EquipAtk;
        def += hero.EquipProperty->EquipDef;
        hp += hero.EquipProperty->EquipHp;
    }
    const std::string P = "Rect_SetActive2/Rect_PropertyValue/";
    SetText(Bind<engine::Text>("Rect_SetActive2/Rect_Power/Text_FightNum"), std::to_string(hero.FightNum));
    SetText(Bind<engine::Text>(P + "Image_Attack/Text_Attack"), std::to_string(atk));
    SetText(Bind<engine::Text>(P + "Image_Defence/Text_Defence"), std::to_string(def));
    SetText(Bind<engine::Text>(P + "Image_Hp/Text_Hp"), std::to_string(hp));
}

void Window_HeroInfoScript::loadEffect() {
    auto* mask = Bind<UIMask>("Rect_Magnify/Image_Mask/Rect_Effect");
    // The mask is off while the glow is exchanged and comes back through the timer at the end,
    // which runs even if no glow could be loaded.
    if (mask) mask->SetEnabled(false);
    const std::string name = HeroModel::GetEffectName(HeroData_->ConfHero->relation);
    auto& effects = AssetItemManager_UITeXiao::Instance();
    const engine::AssetPtr asset = effects.HasAssetItem(name) ? effects.GetAssetItem(name) : nullptr;
    const auto tmpl = asset ? asset->As<engine::ViewTemplate>() : nullptr;
    engine::SceneObject* holder = Bind("Rect_Magnify/Image_Mask/Rect_Effect");
    if (tmpl && tmpl->Prototype() && holder) {
        // The glow is a child of the holder and is remembered in BgEffect, which is how the next
        // initUI finds it to remove it.
        engine::SceneObject* glow = engine::SceneObject::Instantiate(*tmpl->Prototype(), holder, false);
        glow->transform().SetLocalPosition({0, 0, 0});
        glow->transform().SetLocalScale({130, 130, 130});
        BgEffect = glow;
    }
    // The mask measures its range a moment later, once the new glow is in place. It is captured as
    // a weak reference because the window may be gone within that tenth of a second.
    SetTimeout(
        [mask = engine::WeakRef<UIMask>(mask)] {
            if (UIMask* m = mask.get()) {
                m->SetEnabled(true);
                m->RefreshRange();
            }
        },
        0.1f);
}

void Window_HeroInfoScript::setColor() {
    const int relation = HeroData_->ConfHero->relation;
    hero_view::SetIcon(Bind("Rect_SetActive2/Image_Fram4"), IconType::HeroFrame, engine::Format("Ui_common_frame_168_{0}", relation));
    const auto& row = ConfRelation::Get(relation);
    // Without a relation row the background, value and skill colours stay as they were; the frame
    // above needs only the number, so relation 2 still gets Ui_common_frame_168_2.
    if (!row) return;
    if (auto* bg = Bind<engine::Graphic>("Rect_SetActive2/Image_PropertyValueBg")) bg->set_color(hero_view::Html(row->cardBgColor));
    const std::string P = "Rect_SetActive2/Rect_PropertyValue/";
    for (const char* name : {"Image_Attack", "Image_Defence", "Image_Hp"})
        if (auto* g = Bind<engine::Graphic>(P + name)) g->set_color(hero_view::Html(row->cardTextLight));
    if (heroSkillHandle_) heroSkillHandle_->SetColor(*row);
}

void Window_HeroInfoScript::SetPaintingImange() {
    const ConfHero& conf = *HeroData_->ConfHero;
    engine::SceneObject* painting = painting_.get();
    hero_view::SetIcon(painting, IconType::HeroPainting, std::string(conf.paintingName));
    if (const auto& row = ConfRelation::Get(conf.relation))
        hero_view::SetIcon(Bind("Rect_Magnify/Rect_Text/ColorIcon"), IconType::HeroTypeIcon, std::string(row->heroCardRelation));
    if (!painting) return;
    // Moves the painting under the background of its colour, so it appears and disappears with it.
    // A relation outside 1 to 5 has no background, and the painting stays under its present
    // parent.
    if (conf.relation >= 1 && conf.relation <= 5)
        if (engine::SceneObject* holder = Bind(std::string("Rect_Magnify/Image_Black/") + kBackgrounds[conf.relation - 1] + "/PaintingParent"))
            painting->transform().SetParent(&holder->transform(), false);
    if (auto* image = painting->GetComponent<engine::Image>()) image->SetNativeSize();
    painting->transform().SetLocalScale({conf.paintingSize, conf.paintingSize, conf.paintingSize});
    // Size, scale and position are set after the move because they are local to the new parent.
    // This overwrites the painting's own position, so the notch shift that counts is the one
    // initData gave to PaintingParent.
    painting->transform().SetLocalPosition({conf.paintingPosX, conf.paintingPosY, 0});
}

// ---- store updates, lock, closing ----

void Window_HeroInfoScript::refreshUI(const std::shared_ptr<HeroData>& hero) {
    // Updates arrive for every hero, so others are filtered out by ID. The match is by ID and not
    // by pointer, because the store may deliver a new object for the same hero, and HeroData_ then
    // takes it over.
    if (!hero || !HeroData_ || hero->ID != HeroData_->ID) return;
    HeroData_ = hero;
    if (ModeOf(openHeroInfoType_).lockAndMagnify && !magnified()) showLock(hero->IsLock);
}

// Exactly one of the two buttons is visible, and it pictures the present state rather than the
// action.
void Window_HeroInfoScript::showLock(bool locked) {
    hero_view::Show(Bind("Rect_SetActive1/GameButton_Lock"), locked);
    hero_view::Show(Bind("Rect_SetActive1/GameButton_UnLock"), !locked);
}

void Window_HeroInfoScript::sendLock(bool locked) {
    // A hero that isn't in the player's store, such as one shown for display, is never sent.
    if (!HeroData_ || !HeroModel::Instance().KeyChaData(HeroData_->ID)) return;
    msg::CSHeroLock request;
    request.set_targetid(HeroData_->ID);
    request.set_locked(locked);
    // The buttons aren't switched here. They change when a store update for this hero reaches
    // refreshUI, so the display doesn't run ahead of the store.
    Functions::Net::Send(request, true);
}

void Window_HeroInfoScript::onHandleLock() { sendLock(true); }
void Window_HeroInfoScript::onHandleUnLock() { sendLock(false); }

void Window_HeroInfoScript::closeUI() {
    // Copies: the hide below may let the window take another record.
    const Param param = param_;
    // The OK callback runs while the window is still showing. The window is hidden next, and only
    // then do the edit-team callback or the hero list follow.
    EventHelper::Instance.Do(param.OK);
    UITwoManager::HideWindow(Id);
    if (param.OpenHeroInfoType == OpenHeroInfoType::FromEditTeam) EventHelper::Instance.Do(param.closeAction);
    if (param.isFromWhere == IsFromWhere::HeroEquip) UITwoManager::ShowWindow(HeroListId);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// ---- the magnified view ----

void Window_HeroInfoScript::onHandleMagnify() {
    // The buttons are bound once in OnInit and stay live when OnOpen stopped early for lack of a
    // hero, so the data is tested again.
    if (!HeroData_ || !HeroData_->ConfHero) return;
    const ConfHero& conf = *HeroData_->ConfHero;
    if (auto* mask = Bind<UIMask>("Rect_Magnify/Image_Mask/Rect_Effect")) {
        // The clip range belongs to the small frame, so it is dropped before the figure moves;
        // onHandleRetreat measures it again.
        mask->SetEnabled(false);
        mask->ClearRange();
    }
    engine::SceneObject* second = Bind("Rect_SetActive2");
    hero_view::Show(second, false);
    for (const char* b : {"Rect_SetActive2/Rect_Power", "Rect_SetActive2/Image_TeamCost"})
        if (auto* button = Bind<GameButton>(b)) button->SetEnabled(false);
    for (const char* p : {"Rect_SetActive2/Rect_PropertyValue", "Rect_SetActive2/Image_PropertyValueBg", "Rect_SetActive2/Rect_Stars",
                          "Rect_SetActive2/Rect_PropertyValue/Rect_GameButtons"})
        hero_view::Show(Bind(p), false);
    if (auto* trail = Bind<engine::Image>("Rect_Magnify/Image_Mask/Image")) trail->SetEnabled(true);
    HeroDisplayHandle* display = heroDisplayHandle_.get();
    if (display) display->SetMaskEnable(false);
    hero_view::Show(Bind("Rect_Magnify/GameButton_Retreat"), true);
    // The backdrop shown below covers the lock and magnify buttons at once: left up under it they
    // would wait for taps no one can give them.
    hero_view::Show(Bind("Rect_SetActive1"), false);
    fade(second, 1, 0);
    // The figure travels from -110 to the notch-corrected height while shrinking from 1 to 0.62.
    // The retreat passes the same four values with each pair swapped.
    moveFigure(Bind("Rect_Magnify/Image_Mask"), kFigureY, heroBodyPosy_, 1, kMagnifiedScale);
    if (display) display->ShowLiHui(true);
    if (display) {
        display->SetSkeletonFreeze(false);
        display->SetMaskEnable(false);
    }
    hero_view::Show(Bind("Rect_Magnify/Image_Black"), true);
    hero_view::Show(Bind("Rect_Magnify/Rect_Text"), true);
    // Every background is set, not just the matching one, so the one from an earlier hero is
    // switched off. Relation 2 shows index 1.
    for (int i = 0; i < 5; ++i)
        hero_view::Show(Bind(std::string("Rect_Magnify/Image_Black/") + kBackgrounds[i]), conf.relation == i + 1);
    SetText(Bind<engine::Text>("Rect_Magnify/Rect_Text/Text_Name"), Text(conf.name));
    SetText(Bind<engine::Text>("Rect_Magnify/Rect_Text/Text_Title"), Text(conf.heroTitle));
    fade(Bind("Rect_Magnify/Rect_Text"), 0, 1);
}

// Undoes onHandleMagnify step by step; anything newly hidden or disabled there has to be restored
// here.
void Window_HeroInfoScript::onHandleRetreat() {
    engine::SceneObject* second = Bind("Rect_SetActive2");
    hero_view::Show(second, true);
    fade(Bind("Rect_SetActive1"), 0, 1);
    fade(second, 0, 1);
    moveFigure(Bind("Rect_Magnify/Image_Mask"), heroBodyPosy_, kFigureY, kMagnifiedScale, 1);
    HeroDisplayHandle* display = heroDisplayHandle_.get();
    if (display) display->ShowLiHui(false);
    // Magnifying hid the panels inside Rect_SetActive2 as well as the panel itself, so each has to
    // be shown again; showing the parent alone would leave them hidden.
    for (const char* p : {"Rect_SetActive1", "Rect_SetActive2", "Rect_SetActive2/Rect_PropertyValue",
                          "Rect_SetActive2/Rect_PropertyValue/Rect_GameButtons", "Rect_SetActive2/Rect_Stars",
                          "Rect_SetActive2/Image_PropertyValueBg"})
        hero_view::Show(Bind(p), true);
    if (display) {
        display->SetMaskEnable(true);
        display->SetSkeletonFreeze(false);
    }
    if (auto* trail = Bind<engine::Image>("Rect_Magnify/Image_Mask/Image")) trail->SetEnabled(false);
    // Hiding the retreat button is also what makes magnified() false again, so from here on Back
    // closes the window.
    for (const char* p : {"Rect_Magnify/GameButton_Retreat", "Rect_Magnify/Image_Black", "Rect_Magnify/Rect_Text"})
        hero_view::Show(Bind(p), false);
    for (const char* b : {"Rect_SetActive2/Rect_Power", "Rect_SetActive2/Image_TeamCost"})
        if (auto* button = Bind<GameButton>(b)) button->SetEnabled(true);
    if (auto* mask = Bind<UIMask>("Rect_Magnify/Image_Mask/Rect_Effect")) {
        // Enabled before its range is measured, in the same order as the timer in loadEffect.
        mask->SetEnabled(true);
        mask->RefreshRange();
    }
}

// ---- tips ----

void Window_HeroInfoScript::bindTips() {
    // Binds the tips once for the window's lifetime. At that point no hero is known, so whatever
    // depends on the hero is looked up at the tap.
    const std::string P = "Rect_SetActive2/Rect_PropertyValue/";
    struct Small {
        std::string path;
        const char *title, *text;
        engine::Vector2 offset;
    };
    const Small small[] = {
        {P + "Image_Level", "ui_tips_title_Level", "ui_tips_content_Level", {0.5f, 1.15f}},
        {P + "Rect_Rank", "ui_tips_title_Ascension", "ui_tips_content_Ascension", {-0.51f, 1.15f}},
        {P + "Image_TalentLevel", "ui_tips_title_class_level", "ui_tips_content_class_level", {-0.51f, 1.15f}},
        {P + "Image_Hp", "ui_tips_title_Health", "ui_tips_content_Health", {0, 0.8f}},
        {P + "Image_Attack", "ui_tips_title_Attack", "ui_tips_content_Attack", {0, 0.8f}},
        {P + "Image_Defence", "ui_tips_title_Defense", "ui_tips_content_Defense", {0, 0.8f}},
    };
    // The entry is captured by copy, because the array is gone when this method returns. The
    // anchor's position is read at the tap, so the tip follows the talent mark after initUI has
    // moved it.
    for (const Small& t : small) {
        engine::SceneObject* at = Bind(t.path);
        OnClick(Bind<GameButton>(t.path), [at, t] {
            TipManager::Instance().ShowCommonTip(Text(t.title), Text(t.text), World(at, t.offset), 0.5f);
        });
    }
    // Big tips take fixed coordinates instead of an offset from the tapped object.
    struct Big {
        std::string path;
        const char *title, *text;
        engine::Vector2 at;
    };
    const Big big[] = {
        {"Rect_SetActive2/Image_TeamCost", "ui_tips_title_TeamCost", "ui_tips_content_TeamCost", {-204, 524}},
        {"Rect_SetActive2/Rect_Power", "ui_tips_title_Power", "ui_tips_content_Power", {204, 570}},
        {"Rect_SetActive2/GameButton_Stars", "ui_tips_title_Rarity", "ui_tips_content_Rarity", {10, 219}},
    };
    for (const Big& t : big)
        OnClick(Bind<GameButton>(t.path), [t] { TipManager::Instance().ShowBigCommonTip(Text(t.title), Text(t.text), t.at); });
    OnClick(Bind<GameButton>("Rect_SetActive2/Rect_Icon/Image_HeroClass"), [this] {
        if (!HeroData_ || !HeroData_->ConfClass) return;
        std::string text = Text(HeroData_->ConfClass->description) + "\r\n\r\n" + Text("ui_tips_content_class");
        // Heroes of rank 1 or lower get an extra paragraph about talents; from rank 2 on it is
        // left out.
        if (HeroData_->Dhero.rank() <= 1) text += "\r\n\r\n" + Text("ui_tips_content_talent");
        TipManager::Instance().ShowBigCommonTip(Text(HeroData_->ConfClass->name), text, {-154, 375});
    });
    OnClick(Bind<GameButton>("Rect_SetActive2/Rect_Icon/Image_HeroFamily"), [this] {
        if (!HeroData_ || !HeroData_->ConfHero) return;
        const auto& family = ConfFamily::Get(HeroData_->ConfHero->family);
        if (!family) return;
        std::string text = Text("family_tip_description") + "\r\n\n" + Text("family_tip_description2") + "\r\n";
        // Empty bonuses are skipped, so a family with a single bonus gets one bullet line and no
        // blank one.
        for (const auto& bonus : {family->bonus1, family->bonus2})
            if (!bonus.empty()) text += "\r\n\u00B7 " + Text(bonus);
        TipManager::Instance().ShowFamilyTip(Text(family->name), text, {-154, 375});
    });
}
