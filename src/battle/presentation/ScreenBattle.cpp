/*
 * Runs the battle screen: it replaces layout places with widgets, finds the parts, sets the screen
 * up for its battle type, starts the battle and forwards the battle's calls to the views. OnInit
 * prepares the view and OnOpen sets up, subscribes and starts the battle, in that order. Open and
 * Close hold the listening state apart from the view and may be called repeatedly. Delayed steps
 * hold a weak reference to life_, which Close resets, so a closed screen drops them. OnClose also
 * puts a fresh instance into the window registry for the next battle.
 */
#include "battle/presentation/ScreenBattle.h"

#include <map>
#include <unordered_map>

#include "assets/managers/AssetItemManager.h"
#include "assets/media/SoundManager.h"
#include "battle/board/Calculate4.h"
#include "battle/board/MatchItem.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/RandomBattle.h"
#include "battle/presentation/BattleEndTextUI.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/BattleRound.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/ItemUsePost.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/HeroTip.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "battle/presentation/SkillSliders.h"
#include "battle/presentation/TenCdUI.h"
#include "battle/presentation/ViewClock.h"
#include "battle/presentation/ViewParts.h"
#include "config/rules/BattleMapIcon.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfBattleMap.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Graphic.h"
#include "engine/HtmlColor.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeUtil.h"
#include "foundation/UTweener.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
NotificationManager& bus() { return NotificationManager::Instance(); }

// Accepts a null object and answers null, so a lookup and a component query can be chained without
// a check between them.
template <class T>
T* componentOf(engine::SceneObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

// Accepts 32-bit and 64-bit integers, the latter narrowed to 32 bits; any other stored type reads
// as 0.
std::int32_t intOf(const std::any& v) {
    if (const auto* i = std::any_cast<std::int32_t>(&v)) return *i;
    if (const auto* l = std::any_cast<std::int64_t>(&v)) return static_cast<std::int32_t>(*l);
    return 0;
}

// The open parameters: the key-value table with "Data" and "battleType", or the record.
bool readParams(const std::any& data, std::int32_t& levelId, std::int32_t& type) {
    // The record is tried first, then the ordered and the hashed table. A table that lacks a key
    // still counts as read and leaves that output as it was.
    if (const auto* p = std::any_cast<ScreenBattle::Param>(&data)) {
        levelId = p->Data;
        type = p->battleType;
        return true;
    }
    const auto fromTable = [&](const auto& table) {
        if (auto it = table.find("Data"); it != table.end()) levelId = intOf(it->second);
        if (auto it = table.find("battleType"); it != table.end()) type = intOf(it->second);
        return true;
    };
    if (const auto* m = std::any_cast<std::map<std::string, std::any>>(&data)) return fromTable(*m);
    if (const auto* u = std::any_cast<std::unordered_map<std::string, std::any>>(&data)) return fromTable(*u);
    return false;
}

// Changes the height only; the horizontal position of the layout stays.
void setAnchoredY(engine::SceneObject* o, float y) {
    if (auto* rect = componentOf<engine::RectTransform>(o)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

engine::SpritePtr iconSprite(IconType set, const std::string& name) {
    return AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(set, name);
}

// Puts a copy of a widget's own template where the layout keeps its place: the copy takes the
// place's name, order among its siblings, anchoring and shown state, so every path to the place
// finds the widget. Without the template the place stays as it is.
engine::SceneObject* fillPlace(engine::SceneObject* place, const char* templatePath) {
    if (!place) return nullptr;
    const auto tmpl = ViewParts::Template(templatePath);
    // A missing template returns the place itself, so the caller still gets an object to work
    // with.
    if (!tmpl) return place;
    engine::Transform* parent = place->transform().parent();
    engine::SceneObject* made = tmpl->Instantiate(parent ? &parent->gameObject() : nullptr);
    // The copy must carry the place's name, because findParts and buildCardsAndSlots look the
    // widgets up by path.
    made->SetName(place->name());
    // The copy was added under the same parent; giving it the place's index keeps the drawing
    // order among the siblings.
    made->transform().SetSiblingIndex(place->transform().GetSiblingIndex());
    auto* from = place->GetComponent<engine::RectTransform>();
    auto* to = made->GetComponent<engine::RectTransform>();
    // Anchors and pivot go before the anchored position, which is measured relative to them. The
    // size is not copied, so the widget keeps that of its own template.
    if (from && to) {
        to->SetAnchorMin(from->anchorMin());
        to->SetAnchorMax(from->anchorMax());
        to->SetPivot(from->pivot());
        to->SetAnchoredPosition(from->anchoredPosition());
    }
    made->SetActive(place->activeSelf());
    // Removed at once and not at the end of the frame: until then two siblings share one name, and
    // a path lookup in the same call could find the old one.
    engine::Object::DestroyImmediate(place);
    return made;
}

}  // namespace

ScreenBattle::ScreenBattle() {
    // Cards and slots exist from construction on, so later code uses the pointers without a null
    // check even before a view is built.
    for (auto& card : heroList) card = std::make_unique<BattleHero>();
    for (auto& slot : battleItemList) slot = std::make_unique<BattleItem>();
}

ScreenBattle::ScreenBattle(std::int32_t type, std::int32_t levelId) : ScreenBattle() {
    battleType = type;
    LevelId = levelId;
}

// Close returns at once if the screen was already closed; otherwise it removes the bus and timer
// listeners that point to this object.
ScreenBattle::~ScreenBattle() { Close(); }

// --- initialisation, once per instance

void ScreenBattle::OnInit() {
    // The display is kept awake for the length of the battle; OnClose gives this back.
    engine::Screen::SetNeverSleep(true);
    UIScreen::OnInit();
    // The screen keeps the size of its layout, centred on the screen layer, whatever the loader
    // made of the layout's root.
    if (engine::RectTransform* root = ViewRootRect()) {
        root->SetAnchorMin({0.5f, 0.5f});
        root->SetAnchorMax({0.5f, 0.5f});
        root->SetPivot({0.5f, 0.5f});
        root->SetSizeDelta(kLayoutSize);
    }
    // Must run before findParts: fillPlace destroys the places it fills, and pointers taken
    // earlier would refer to destroyed objects.
    buildWidgets();
    findParts();
    ViewParts::Show(Rect_MonthRace, false);
    ViewParts::Show(Rect_MonthRaceTip, false);
    ViewParts::Show(TitanRect, false);
    ViewParts::Show(battleResultPanel, false);
    // The layout's placeholders make room in the editor only.
    if (heroStageBG) ViewParts::DestroyChildren(heroStageBG);
    // Clearing the row has to come before buildCardsAndSlots, which puts the real cards into the
    // same parent.
    if (heroHeadList) ViewParts::DestroyChildren(&heroHeadList->gameObject());
    ViewParts::Show(AutoTxt, false);
    buildCardsAndSlots();
    // Handlers are bound after findParts, since the button objects come from there.
    bindButtons();
    // The round caption waits hidden and moves under the effect layer, where it keeps the
    // placement it has relative to its parent.
    if (battleRound) {
        battleRound->gameObject().SetActive(false);
        if (EffectGroup_) battleRound->transform().SetParent(&EffectGroup_->transform(), false);
    }
    ViewParts::Show(matchBgBlack, false);
    parkTips();
    // The tips stay active for three more frames after parking and are then switched off. The step
    // is dropped if the screen closes first.
    afterFrames(3, [this] {
        ViewParts::Show(monsterTip, false);
        ViewParts::Show(heroTip, false);
    });
    ViewParts::Show(StageGroup, false);
    ViewParts::Show(JumpEndSpine, false);
}

// The counter, the item slots and their tip, the count-downs and the end captions are views of
// their own; the layout only keeps their places.
void ScreenBattle::buildWidgets() {
    engine::SceneObject* root = ViewRoot();
    using ViewParts::Child;
    // fillPlace keeps names and sibling order, so the paths used here stay valid for the lookups
    // that follow.
    fillPlace(Child(root, "EffectGroup/ComboUI"), ComboUI::TemplatePath);
    for (int i = 1; i <= 4; ++i)
        fillPlace(Child(root, "itemGroup/RealItems/BattleItem" + std::to_string(i)), "Battle/BattleItem");
    fillPlace(Child(root, "TopUI/BattleItemTip"), BattleItemTip::TemplatePath);
    fillPlace(Child(root, "TopUI/pvp_ten_panel"), TenCdUI::TemplatePath);
    fillPlace(Child(root, "TopUI/Titan/CountDownTime"), TenCdUI::TemplatePath);
    for (const char* end : {"TopGroup/Victory", "TopGroup/Defeat", "TopGroup/TitansVictory"})
        fillPlace(Child(root, end), BattleEndTextUI::TemplatePath);
}

// Five cards in the hero row, in slot order, their numbers on the screen's number layer; the four
// item slots bound to their places, and the overlay that hands a lifted finger to what lies below.
void ScreenBattle::buildCardsAndSlots() {
    if (heroHeadList)
        for (auto& card : heroList) {
            // Without a hero row in the layout the cards stay unbuilt, though the objects
            // themselves exist.
            card->Build(&heroHeadList->gameObject(), ViewParts::Template(BattleHero::TemplatePath));
            if (hurtTextGroup) card->numberLayer = &hurtTextGroup->gameObject();
        }
    // Slots count from 0 in the list and from 1 in the layout: battleItemList[0] belongs to
    // "BattleItem1". A place that is missing leaves its slot unbound.
    for (std::size_t i = 0; i < battleItemList.size(); ++i)
        if (engine::SceneObject* slot = ViewParts::Child(ViewRoot(), "itemGroup/RealItems/BattleItem" + std::to_string(i + 1)))
            battleItemList[i]->Bind(*slot);
    // Added only when the overlay does not have the component yet, so the layout may also bring
    // its own.
    if (StageGroup && !StageGroup->GetComponent<ItemUsePost>()) StageGroup->AddComponent<ItemUsePost>();
    // Hidden until the first combo of two.
    comboUI.Bind(ViewParts::Child(ViewRoot(), "EffectGroup/ComboUI"));
    ViewParts::Show(comboUI.view(), false);
}

void ScreenBattle::findParts() {
    engine::SceneObject* root = ViewRoot();
    using ViewParts::Child;
    using ViewParts::ChildOf;
    // Parts are found by their path in the layout, so renaming or moving an object there breaks
    // the link here. The methods below test the pointers before use, which lets a layout leave
    // parts out.
    pvpCdText = ChildOf<engine::Text>(root, "TopUI/pvpcd");
    pvpVsPanel = Child(root, "TopUI/pvp_vs_panel");
    enemyNameText = ChildOf<engine::Text>(pvpVsPanel, "enemy_name");
    enemyNameAnimation = ChildOf<engine::Animator>(pvpVsPanel, "enemy_name");
    playerNameText = ChildOf<engine::Text>(pvpVsPanel, "player_name");
    playerNameAnimation = ChildOf<engine::Animator>(pvpVsPanel, "player_name");
    vsImg = ChildOf<engine::Image>(pvpVsPanel, "Image");
    vsText = ChildOf<engine::Text>(pvpVsPanel, "vs");
    pvpIncreasePanel = Child(root, "TopUI/pvp_increase_dmg");
    pvpIncreaseText = ChildOf<engine::Text>(pvpIncreasePanel, "dmg");
    tenCdPanel = Child(root, "TopUI/pvp_ten_panel");
    pvpPlayerInfoPanel = Child(root, "TopUI/pvp_playerinfo");
    Rect_MonthRace = Child(root, "TopUI/MonthRace");
    GameButton_MonthRace = Child(root, "TopUI/MonthRace/Image");
    Text_MonthRaceWave = ChildOf<engine::Text>(root, "TopUI/MonthRace/Wave");
    Text_MonthRaceTime = ChildOf<engine::Text>(root, "TopUI/MonthRace/Time");
    Rect_MonthRaceTip = Child(root, "TopUI/MonthRaceTip");
    GameButton_MonthRaceTip = Child(root, "TopUI/MonthRaceTip/GuideText/NextBtn");
    GameButton_MonthRaceTipImage = Child(root, "TopUI/MonthRaceTip/GuideImage");
    TitanRect = Child(root, "TopUI/Titan");
    TitanTimerText = ChildOf<engine::Text>(root, "TopUI/Titan/Time");
    TitanCountDownTenCdUI = Child(root, "TopUI/Titan/CountDownTime");
    BattleRoadAnim = ChildOf<engine::Animation>(root, "bgMap/BattleRoad/BattleRoadAnim");
    BattleRoadImage = ChildOf<engine::Image>(root, "bgMap/BattleRoad/BattleRoadAnim");
    Road2 = ChildOf<engine::Image>(root, "bgMap/BattleRoad/road2");
    jiefeng1 = ChildOf<engine::Image>(root, "bgMap/BattleRoad/road2/jiefeng1");
    jiefeng2 = ChildOf<engine::Image>(root, "bgMap/BattleRoad/road2/jiefeng1/jiefeng2");
    battleMatchTween = ChildOf<UTweenAlpha>(root, "battleMatch");
    match3Group = ChildOf<engine::RectTransform>(root, "battleMatch/match3Group");
    matchBgBlack = ChildOf<engine::Image>(root, "battleMatch/matchBgBlack");
    matchBg = ChildOf<engine::Image>(root, "battleMatch/matchBg/bg1");
    matchEffAnim = ChildOf<engine::Animation>(root, "battleMatch/matchEff");
    commonAttItemGroup = ChildOf<engine::RectTransform>(root, "commonAttItemGroup");
    hurtTextGroup = ChildOf<engine::RectTransform>(root, "hurtTextGroup");
    EffectGroup_ = ChildOf<engine::RectTransform>(root, "EffectGroup");
    TuoweiGroup = ChildOf<engine::RectTransform>(root, "TuoweiGroup");
    heroHeadList = ChildOf<engine::RectTransform>(root, "heroHeadList");
    battleRound = ChildOf<BattleRound>(root, "EffectGroup/BattleRound");
    BattleSkillNameText = ChildOf<engine::Text>(root, "EffectGroup/BattleSkillNameBg/BattleSkillNameText");
    BattleSkillNameAnim = ChildOf<engine::Animation>(root, "EffectGroup/BattleSkillNameBg");
    BattleAllianceSkillNameText =
        ChildOf<engine::Text>(root, "EffectGroup/BattleAllianceSkillNameBg/BattleSkillNameText");
    BattleAllianceSkillNameAnim = ChildOf<engine::Animation>(root, "EffectGroup/BattleAllianceSkillNameBg");
    VictoryAnim = Child(root, "TopGroup/Victory");
    DefeatAnim = Child(root, "TopGroup/Defeat");
    TitansVictoryAnim = Child(root, "TopGroup/TitansVictory");
    StageGroup = Child(root, "heroGroup2/StageGroup");
    ItemBg = Child(root, "heroGroup/ItemBg");
    heroStageBG = Child(root, "heroStageBG");
    enemyStage = Child(root, "EnemyStage");
    clickOther = Child(root, "clickOther");
    ItemGroup = Child(root, "itemGroup");
    battleResultPanel = Child(root, "TopUI/battleResultPanel");
    battleResultTxt = ChildOf<engine::Text>(root, "TopUI/battleResultPanel/battleResultTxt");
    JumpEndSpine = Child(root, "TopUI/JumpEndSpine");
    kezhiObj = Child(root, "TopUI/kezhiObj");
    // The counter-colour object is its own button: tapping it opens KezhiTip.
    kezhiObjBtn = kezhiObj;
    boxAmount = ChildOf<engine::Text>(root, "TopUI/boxAmount");
    resAmount = ChildOf<engine::Text>(root, "TopUI/resAmount");
    boxRect = ChildOf<engine::RectTransform>(root, "TopUI/box");
    materialRect = ChildOf<engine::RectTransform>(root, "TopUI/material");
    TopUI = ChildOf<engine::RectTransform>(root, "TopUI");
    heroHpGroup = ChildOf<engine::RectTransform>(root, "heroHpGroup");
    heroHandBookGroup = ChildOf<engine::RectTransform>(root, "heroHandBookGroup");
    EnemyHpGroup = ChildOf<engine::RectTransform>(root, "EnemyHpGroup");
    battleItemTip = ChildOf<BattleItemTip>(root, "TopUI/BattleItemTip");
    KezhiTip = ChildOf<UTweenAlpha>(root, "TopUI/KezhiTip");
    GuideText2 = ChildOf<engine::RectTransform>(root, "TopUI/KezhiTip/GuideText2");
    KezhiCloseBtn = Child(root, "TopUI/KezhiTip/GuideText2/NextBtn");
    freeBtn = Child(root, "TopUI/freeBtn");
    autoBtn = Child(root, "TopUI/autoBtn");
    autoBtnAnim = ChildOf<engine::Animation>(root, "TopUI/autoBtn");
    AutoTxt = Child(root, "TopUI/AutoTxt");
    AllianceBattleSliderTip = ChildOf<UTweenAlpha>(root, "TopUI/AllianceBattleSliderTip");
    AllianceBattleSliderTipText =
        ChildOf<engine::Text>(root, "TopUI/AllianceBattleSliderTip/GuideText2/Image/Text2");
    AllianceBattleSliderTipClose = Child(root, "TopUI/AllianceBattleSliderTip/GuideText2/NextBtn");
    monsterTip = ChildOf<MonsterTip>(root, "TopUI/MonsterTip");
    // The hero tip is not looked up by component like the monster tip; TakePlace receives the
    // object that holds its place.
    heroTip = HeroTip::TakePlace(Child(root, "TopUI/HeroTip"));
    allianceSkillSlider = ChildOf<AllianceSkillSlider>(root, "TopUI/allianceBattle");
    s2SkillSlider = ChildOf<S2SkillSlider>(root, "TopUI/S2_GameObj");
    // The explanation text lies outside the slider's own object, so it is handed over here, before
    // setUpForType calls the slider's Init.
    if (allianceSkillSlider) allianceSkillSlider->AllianceBattleSliderTipText = AllianceBattleSliderTipText;
    if (matchBg) {
        // The board background's place and height are noted as the layout gives them.
        matchBgAnchoredY = matchBg->rectTransform().anchoredPosition().y;
        matchBgHeight = matchBg->rectTransform().sizeDelta().y;
    }
}

void ScreenBattle::bindButtons() {
    using ViewParts::OnTap;
    OnTap(AllianceBattleSliderTipClose, [this] { ViewParts::Show(AllianceBattleSliderTip, false); });
    OnTap(KezhiCloseBtn, [this] { ViewParts::Show(KezhiTip, false); });
    OnTap(kezhiObjBtn, [this] {
        // The tip is shown before its layout is rebuilt, because its text block is laid out while
        // it is active.
        ViewParts::Show(KezhiTip, true);
        if (!GuideText2) return;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*GuideText2);
        // The group and then the fitter are run again by hand, horizontal before vertical, since
        // the height of wrapped text depends on its width.
        if (auto* group = GuideText2->gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
            group->SetLayoutHorizontal();
            group->SetLayoutVertical();
        }
        if (auto* fitter = GuideText2->gameObject().GetComponent<engine::ContentSizeFitter>()) {
            fitter->SetLayoutHorizontal();
            fitter->SetLayoutVertical();
        }
    });
    OnTap(autoBtn, [this] { OnClickAutoBtn(); });
    OnTap(freeBtn, [this] { OnClickFreeBtn(); });
    OnTap(GameButton_MonthRace, [this] { ViewParts::Show(Rect_MonthRaceTip, true); });
    OnTap(GameButton_MonthRaceTip, [this] { ViewParts::Show(Rect_MonthRaceTip, false); });
    OnTap(GameButton_MonthRaceTipImage, [this] { ViewParts::Show(Rect_MonthRaceTip, false); });
    if (allianceSkillSlider)
        OnTap(&allianceSkillSlider->gameObject(), [this] {
            // The tip's text is laid out again each time it opens, because the slider may have
            // written a new description into it.
            ViewParts::Show(AllianceBattleSliderTip, true);
            if (AllianceBattleSliderTipText)
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(AllianceBattleSliderTipText->rectTransform());
        });
    OnTap(clickOther, [] {
        // The battle model is fetched at the time of the tap and may be absent, for example before
        // the battle has started.
        if (BattleModel* model = BattleManager::Instance().battleInfo.get()) model->clearTarget();
    });
    // A tap on the stage overlay has no action of its own.
    OnTap(StageGroup, [] {});
    OnTap(JumpEndSpine, [this] { JumpEndSpineFun(); });
}

void ScreenBattle::OnData() {
    UIScreen::OnData();
    // When the data has an unknown form this only logs: LevelId and battleType keep their earlier
    // values, and opening goes on with them.
    if (!readParams(Data(), LevelId, battleType))
        engine::EngineLog::Error("ScreenBattle: open parameters without a level and a battle type");
}

// --- opening

void ScreenBattle::OnOpen() {
    UIScreen::OnOpen();
    // The top bar and the effect layer draw above the battle by their place in the layout; a layout
    // that gives them canvases of their own gets their sorting orders.
    if (TopUI) TopUICanvas = TopUI->gameObject().GetComponent<engine::Canvas>();
    if (EffectGroup_) EffectGroupUICanvas = EffectGroup_->gameObject().GetComponent<engine::Canvas>();
    // Both layers start at order 10 for the intro; boardIntro raises them to 23 when it runs.
    if (TopUICanvas) TopUICanvas->SetSortingOrder(10);
    if (EffectGroupUICanvas) EffectGroupUICanvas->SetSortingOrder(10);
    placeTopBar();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic();
    // The controls are hidden during the guide. This must come before setUpForType, which hides
    // more of them for some battle types; run later, it would show those again.
    for (engine::SceneObject* control : {autoBtn, freeBtn, ItemGroup}) ViewParts::Show(control, !StateHooks::IsGuide());
    // Damage numbers, troops and drop boxes are loaded before startBattle, ahead of their first
    // use in the fight.
    BattlePreLoadRes::PreLoadDamageUI();
    BattlePreLoadRes::preLoadAttackItem();
    BattlePreLoadRes::PreLoadDropBox();
    Match3Manager::guideLevelId = LevelId;
    // The effect player gets this screen's layers before the battle starts, so that its first
    // effects already have a place to draw in.
    bindEffects(true);
    setUpForType();
    // The delay lets startBattle below initialise the match board before the cells are moved.
    after(0.25f, [this] { boardIntro(); });
    if (matchEffAnim) matchEffAnim->Play();
    // The count-downs run once the kind has set their times up.
    if (RunTimer* timer = RunTimer::Instance()) {
        timer->OnUpdate.Add(onUpdate_);
        // Remembers that the listener was added, so Close removes it only in that case; without a
        // timer the flag stays false.
        updating_ = true;
    }
    // Listening begins before the battle is started, since messages sent during the start would
    // otherwise be missed.
    Open();
    startBattle();
}

void ScreenBattle::placeTopBar() {
    engine::RectTransform* own = ViewRootRect();
    const auto* scaler = ViewRoot() ? ViewRoot()->GetComponentInParent<engine::CanvasScaler>() : nullptr;
    if (TopUI && own && scaler) {
        const engine::Vector2 ref = scaler->referenceResolution;
        // A root scale of 0 is read as 1, because the scale is a divisor below.
        const float s = own->transform().localScale().y != 0.0f ? own->transform().localScale().y : 1.0f;
        const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
        const float notch = aspect ? aspect->NotchHeight : 0.0f;
        // The free height above the layout, less the notch, in the layout's own units. Reference
        // height 1600, layout height 1280, scale 1 and notch 40 give y = 320 - 40 = 280; with
        // scale 1.25 the layout fills the height and y is 0 - 32 = -32.
        TopUI->SetAnchoredPosition3D({0.0f, (ref.y - own->height() * s) / s - notch / s, 0.0f});
    }
    if (Road2 && scaler) {
        engine::RectTransform& road = Road2->rectTransform();
        const engine::Vector2 ref = scaler->referenceResolution;
        // Compares the screen's height-to-width ratio with how far the road reaches. A 2.0 ratio,
        // road height 1000 and anchored y 200 give 2 - 1200 / 640 = 0.125, so the road moves up by
        // 80. When the result is zero or negative, the road already reaches far enough and stays.
        const float d = ref.y / ref.x + (road.sizeDelta().y + road.anchoredPosition().y) / -640.0f;
        if (d > 0.0f) {
            engine::Vector3 p = road.localPosition();
            p.y += d * 640.0f;
            road.SetLocalPosition(p);
        }
    }
}

void ScreenBattle::setUpForType() {
    // Stays 0 when the branch finds no level, rank or activity row; the map lookup at the end then
    // decides whether there is anything to draw.
    std::int32_t mapSn = 0;
    const auto s2 = [this](const ConfLevelInfo& level) {
        if (!s2SkillSlider) return;
        s2SkillSlider->InitStartSkill(level.battleSkill);
        s2SkillSlider->Init(level.battleSkill2, level.manaMax);
    };
    // May be null, as LevelId does not name a level in each battle type; the branch that uses it
    // checks first.
    const ConfLevelInfo* level = ConfLevelInfo::Get(LevelId).get();
    switch (battleType) {
        case BattleType::STAGE_LEVEL:
        case BattleType::Maze:
            setAnchoredY(kezhiObj, -88.0f);
            // The counter-colour button appears from level 4 on.
            ViewParts::Show(kezhiObj, LevelId > 3);
            if (battleType == BattleType::Maze) {
                // The maze stores its limits in the pvp fields, so both kinds share one set of
                // timing values.
                pvpBattleTotalTime = ConfConstants::GetIntOr0("INIT_MAZE_BATTLE_TIME");
                pvpBattleCountDownTime = ConfConstants::GetIntOr0("INIT_MAZE_BATTLE_COUNT_DOWN");
                // The total less the count-down part: a total of 180 and a count-down of 10 give
                // 170.
                pvpBattleShowCDTime = pvpBattleTotalTime - pvpBattleCountDownTime;
                // The end is kept as an absolute timestamp, so the time left follows from the
                // clock and not from summed frame times.
                pvpEndTime = PlayerInfoModel::Instance().CurrentTimestamp() + pvpBattleTotalTime;
                ViewParts::Show(ItemGroup, false);
            }
            if (level) {
                s2(*level);
                mapSn = level->battlefield;
            }
            break;
        case BattleType::PVP: {
            setAnchoredY(kezhiObj, -35.0f);
            pvpBattleTotalTime = ConfConstants::GetIntOr0("INIT_PVP_BATTLE_TIME");
            pvpBattleShowRoundTime = ConfConstants::GetIntOr0("INIT_PVP_BUFF_ROUND_NUM");
            pvpBattleCountDownTime = ConfConstants::GetIntOr0("INIT_PVP_BATTLE_COUNT_DOWN");
            pvpBattleDmgPercent = ConfConstants::PvpDamageStep();
            pvpBattleShowCDTime = pvpBattleTotalTime - pvpBattleCountDownTime;
            pvpEndTime = PlayerInfoModel::Instance().CurrentTimestamp() + pvpBattleTotalTime;
            setUpVersus(true);
            ViewParts::Show(materialRect, false);
            const auto& ranks = ConfRaidRank::array;
            // Medal levels count from 1 and the table from 0: level 1 uses the first row. A level
            // outside the table leaves mapSn at 0.
            const std::int32_t at = PlayerModel::Instance().MedalLevel - 1;
            if (at >= 0 && static_cast<std::size_t>(at) < ranks.size()) mapSn = ranks[static_cast<std::size_t>(at)]->battlefield;
            break;
        }
        case BattleType::ALLIANCE_TITAN:
            m_TitanTotalTime = ConfConstants::GetIntOr0("TITAN_BATTLE_TIME");
            m_TitanCountDownTime = ConfConstants::GetIntOr0("TITAN_BATTLE_COUNT_DOWN");
            TitanEndTime = m_TitanTotalTime + PlayerInfoModel::Instance().CurrentTimestamp();
            // Writes the full time at once, so the text does not show the layout's placeholder
            // until the first update.
            UpdateTitanTime(m_TitanTotalTime);
            for (engine::Text* t : {boxAmount, resAmount}) ViewParts::Show(t, false);
            for (engine::RectTransform* r : {boxRect, materialRect}) ViewParts::Show(r, false);
            ViewParts::Show(kezhiObj, false);
            // OnInit hid this group; the titan battle is the branch that brings it back.
            ViewParts::Show(TitanRect, true);
            m_IsTitanTimeOut = false;
            mapSn = BattleServerModel::Instance().TitanBattlefield();
            break;
        case BattleType::QUEST_ACTIVITY_LEVEL:
        case BattleType::QUEST_MONTH_RACE:
            setAnchoredY(kezhiObj, -88.0f);
            if (const auto& active = ConfActiveInfo::Get(LevelId)) {
                // The activity row decides whether this is a month race, not the battle type: both
                // quest types share this branch, and only main type 2 shows the wave and time
                // panel.
                m_IsMonthRace = active->activeMainType == 2;
                mapSn = active->battlefield;
            }
            // Start time in whole milliseconds on the engine's real-time clock, which does not
            // follow the game's time scale. The other types use the server-style timestamp
            // instead.
            m_BattleStartTime = static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0);
            ViewParts::Show(Rect_MonthRace, m_IsMonthRace);
            break;
        case BattleType::ALLIANCE_BATTLE:
            setAnchoredY(kezhiObj, -35.0f);
            allianceBattleTotalTime = ConfConstants::GetIntOr0("ALLIANCE_WAR_FIGHT_TIME");
            allianceBattleCountDownTime = ConfConstants::GetIntOr0("ALLIANCE_WAR_FIGHT_COUNT_DOWN");
            allianceBattleShowCDTime = allianceBattleTotalTime - allianceBattleCountDownTime;
            allianceEndTime = PlayerInfoModel::Instance().CurrentTimestamp() + allianceBattleTotalTime;
            isAllianceBattleTimeOut = false;
            setUpVersus(false);
            // setUpVersus leaves the material display alone, so the two versus types hide it
            // themselves.
            ViewParts::Show(materialRect, false);
            ViewParts::Show(allianceSkillSlider, true);
            if (allianceSkillSlider) allianceSkillSlider->Init(ScreenBattleHooks::AllianceWarSkillId());
            mapSn = ConfConstants::GetIntOr0("ALLIANCE_WAR_BATTLE_MAP");
            break;
        default:
            engine::EngineLog::Error("ScreenBattle: no set-up for battle type " + std::to_string(battleType));
            // An unknown type gets no map pictures either; the layout's own stay.
            return;
    }
    const auto& map = ConfBattleMap::Get(mapSn);
    // Without a map row the road and sky keep the sprites and colours of the layout.
    if (!map) return;
    // A colour string that does not parse leaves the two seam images as they are, while the
    // sprites below are still set.
    if (const auto sky = engine::HtmlColor::Parse(map->skyColor)) {
        if (jiefeng1) jiefeng1->set_color(*sky);
        if (jiefeng2) jiefeng2->set_color(*sky);
    }
    const std::optional<int> set = BattleMapIcon::GroundIconType(*map);
    // Sky and ground come from the same icon set; when the map names none, both sprites stay.
    if (!set) return;
    if (Road2) Road2->set_sprite(iconSprite(static_cast<IconType>(*set), map->skyMap));
    if (BattleRoadImage) BattleRoadImage->set_sprite(iconSprite(static_cast<IconType>(*set), map->groundMap));
}

void ScreenBattle::setUpVersus(bool raid) {
    // Player-against-player battles are fought without item slots, round caption and auto button.
    // This runs after OnOpen has shown the controls, so the hiding holds.
    ViewParts::Show(ItemGroup, false);
    ViewParts::Show(battleRound, false);
    ViewParts::Show(autoBtn, false);
    ViewParts::Show(pvpVsPanel, true);
    ViewParts::Show(pvpPlayerInfoPanel, true);
    // The flag only selects where the opponent comes from; names and panels are then filled the
    // same way for both types.
    const ScreenBattleHooks::Opponent opponent =
        raid ? ScreenBattleHooks::RaidsOpponent() : ScreenBattleHooks::AllianceOpponent();
    if (playerNameText) playerNameText->set_text(PlayerModel::Instance().Name);
    if (enemyNameText) enemyNameText->set_text(opponent.name);
    if (pvpPlayerInfoPanel) ScreenBattleHooks::ShowOpponentInfo(*pvpPlayerInfoPanel, opponent);
    // The versus intro: in for 1 s, held 0.5 s, out in 0.5 s.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(vsImg), static_cast<engine::Graphic*>(vsText)}) {
        if (!g) continue;
        auto seq = engine::Sequence::Create();
        seq->Append(engine::Tweens::Fade(*g, 1.0f, 1.0f));
        seq->AppendInterval(0.5f);
        seq->Append(engine::Tweens::Fade(*g, 0.0f, 0.5f));
        // Just the image's sequence closes the panel, after 1 + 0.5 + 0.5 = 2 s, so it happens
        // once although two sequences run. The weak reference covers a panel destroyed before
        // that.
        if (g == vsImg) seq->AppendCallback([panel = engine::WeakRef<engine::SceneObject>(pvpVsPanel)] {
            if (panel) panel->SetActive(false);
        });
        seq->SetTarget(g);
    }
    if (playerNameAnimation) playerNameAnimation->Play("PVP_text_down");
    if (enemyNameAnimation) enemyNameAnimation->Play("PVP_text_up");
    ViewParts::Show(boxAmount, false);
    ViewParts::Show(resAmount, false);
    ViewParts::Show(boxRect, false);
}

void ScreenBattle::startBattle() {
    BattleManager& manager = BattleManager::Instance();
    BattleServerModel& server = BattleServerModel::Instance();
    auto* stage = enemyStage ? enemyStage->GetComponent<engine::RectTransform>() : nullptr;
    engine::SceneObject* heroes = heroHeadList ? &heroHeadList->gameObject() : nullptr;
    // The server's current team is the default; the stage and maze branches replace it with the
    // last team used there.
    std::int32_t team = server.curBattleTeamId;
    const ConfLevelInfo* level = ConfLevelInfo::Get(LevelId).get();
    switch (battleType) {
        case BattleType::STAGE_LEVEL:
            team = EditTeamNewModel::Instance().LastPveAttackTeamId();
            manager.start(battleType, LevelId, team, stage, heroes, this, server.TotalBoxNum, server.TotalMaterialNum, "");
            // Sent after the start and for stage levels only; the other types report nothing here.
            sendLevelEnter(team);
            // The skill set-up follows the start call, so it acts on the battle just created. It
            // needs the level row for its mana values.
            if (level) manager.InitS2Skill(level->battleSkill, level->battleSkill2, level->manaMax, level->manaCast);
            break;
        case BattleType::PVP:
            manager.StartPvp(LevelId, team, stage, heroes, this, 0, "");
            break;
        case BattleType::ALLIANCE_TITAN:
            manager.StartTitan(team, stage, heroes, this, server.TotalBoxNum, server.TotalMaterialNum, "");
            break;
        case BattleType::QUEST_ACTIVITY_LEVEL:
        case BattleType::QUEST_MONTH_RACE:
            manager.start(battleType, LevelId, team, stage, heroes, this, server.TotalBoxNum, server.TotalMaterialNum, "");
            break;
        case BattleType::ALLIANCE_BATTLE:
            manager.StartAllinceBattle(LevelId, team, stage, heroes, this, 0, "", ScreenBattleHooks::AllianceWarSkillId());
            break;
        case BattleType::Maze:
            team = EditTeamNewModel::Instance().LastPveAttackTeamId();
            manager.startMaze(battleType, LevelId, team, stage, heroes, this, server.TotalBoxNum, server.TotalMaterialNum,
                              "");
            if (level) manager.InitS2Skill(level->battleSkill, level->battleSkill2, level->manaMax, level->manaCast);
            manager.InitMazeSkill(ScreenBattleHooks::MazeBattleSkillIds());
            break;
        default:
            // Without a started battle the match board is not initialised either.
            return;
    }
    Match3Manager::guideLevelId = LevelId;
    // The board gets the team that the switch settled on, so this has to come after it.
    Match3Manager::Init(match3Group ? &match3Group->gameObject() : nullptr, team);
    // The board starts locked, so the player cannot move pieces before the battle opens a turn.
    Match3Manager::isLocked = true;
    // Troops without a target fade once they have run past the board's top edge.
    if (matchBg) CommonAttackItem::MatchTopPosY = matchBg->rectTransform().GetWorldCorners()[1].y;
    // After two seconds the grid has placed the cards. Switching it off keeps it from putting a
    // card back into its cell when the card is moved or hidden later. The step is dropped if the
    // screen closes first.
    after(2.0f, [this] {
        if (!heroHeadList) return;
        if (auto* grid = heroHeadList->gameObject().GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
    });
}

void ScreenBattle::sendLevelEnter(std::int32_t teamId) {
    // The call fills both values, but only the power goes into the event.
    std::int32_t cost = 0, power = 0;
    EditTeamNewModel::Instance().GetTeamData(teamId).GetTeamCostAndPower(cost, power);
    StateHooks::ZorvikVukoEventSend("tga_level_enter", {"level_id", std::to_string(LevelId), "team_power",
                                                         std::to_string(power), "current_enery",
                                                         std::to_string(PlayerModel::Instance().PveEnergy)});
}

// The cells drop in column by column, the middle first; then the battle's music starts and the
// screen takes the front.
void ScreenBattle::boardIntro() {
    for (const auto& cell : SysModel::Instance().cellArr) {
        // Empty places in the array have neither a model cell nor a view to move.
        if (!cell) continue;
        cell->shown = true;
        const std::size_t column = static_cast<std::size_t>(cell->OrderX);
        // A column beyond the delay table falls back to 500 ms.
        const int delay = column < kIntroColumnDelayMs.size() ? kIntroColumnDelayMs[column] : 500;
        // The column's delay lengthens the slide instead of postponing its start: a delay of 500
        // gives (500 + 500) / 1000 = 1 s. Columns with a smaller delay therefore settle sooner.
        const float seconds = static_cast<float>(delay + 500) / 1000.0f;
        cell->slideTo(cell->picX, MatchItem::BoardY(cell->OrderY), seconds);
        // The view of the place rises from below the board to its row.
        engine::SceneObject* view = Match3Manager::CellView(cell->OrderX, cell->OrderY);
        if (auto* rect = view ? dynamic_cast<engine::RectTransform*>(&view->transform()) : nullptr)
            engine::Tweens::AnchoredPositionY(*rect, MatchItem::BoardY(cell->OrderY), seconds)
                ->SetEase(engine::Ease::OutQuint);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(1);
    GameButton::SoundManagerPlaySound(2);
    // The windows over the battle are closed before the top bar and the effect layer are raised.
    UITwoManager::HideAllWindow(false, false);
    UIFaceManager::Hide();
    if (TopUICanvas) TopUICanvas->SetSortingOrder(23);
    if (EffectGroupUICanvas) EffectGroupUICanvas->SetSortingOrder(23);
}

// --- listening, without a view too

void ScreenBattle::Open() {
    // A second call does nothing, so each handler is registered once.
    if (open_) return;
    open_ = true;
    // Close drops this token; a screen opened again needs a new one, or each later wait would
    // count as expired.
    if (!life_) life_ = std::make_shared<bool>(true);
    subscribe(true);
    current_ = this;
    // The local tutorial battle has no server reply to seed it.
    if (BattleHooks::IsLocalGuideBattle()) RandomBattle::InitRandomSeed(engine::EngineRandom::Range(0, 1000));
}

void ScreenBattle::Close() {
    if (!open_) return;
    open_ = false;
    // Resetting the token turns the steps still waiting in after and afterFrames into no-ops.
    life_.reset();
    heroSkillNameTicket_.reset();
    allianceSkillNameTicket_.reset();
    // A round caption still in progress is cancelled too, as its callback belongs to the battle
    // that is ending.
    if (battleRound) battleRound->CancelPending();
    if (updating_)
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
    updating_ = false;
    subscribe(false);
    // Does nothing if the turn messages were not being listened to.
    subscribeTurn(false);
    // Cleared only while it still points here, so closing an old screen does not wipe the entry of
    // a newer one.
    if (current_ == this) current_ = nullptr;
    bindEffects(false);
    Match3Manager::OnBattleEnd();
    BattleManager::Instance().IsInBattle = false;
}

void ScreenBattle::subscribe(bool add) {
    // One list serves both adding and removing, so a message added here is also removed on Close.
    // The callbacks are built anew for each call, so removal has to match them by object and
    // method.
    auto on = [add](const char* name, const MsgCallback& cb) { add ? bus().Add(name, cb) : bus().Remove(name, cb); };
    auto onVoid = [add](const char* name, const MsgCallbackForVoid& cb) {
        add ? bus().Add(name, cb) : bus().Remove(name, cb);
    };
    on("ApplicationCMD_COMBO_PLAY", MsgCallback(this, &ScreenBattle::ComboPlay));
    onVoid("ApplicationCMD_COMBO_STOP", MsgCallbackForVoid(this, &ScreenBattle::ComboStop));
    onVoid("ApplicationCMD_BG_ROAD_START_RUN", MsgCallbackForVoid(this, &ScreenBattle::StartRunBg));
    on("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onRefreshFinish));
    onVoid("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onLockClose));
    on("ApplicationCMD_SHOW_BATTLE_SKILL_NAME", MsgCallback(this, &ScreenBattle::onShowHeroSkillName));
    on("ApplicationCMD_SHOW_BATTLE_ALLIANCE_SKILL_NAME", MsgCallback(this, &ScreenBattle::onShowAllianceSkillName));
    on("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", MsgCallback(this, &ScreenBattle::onShowStage));
    on("ApplicationCMD_SHOW_BATTLE_VorD", MsgCallback(this, &ScreenBattle::onBattleEndText));
    on("ApplicationCMD_BATTLE_RESULT_SHOW", MsgCallback(this, &ScreenBattle::onShowBattleResult));
    onVoid("ApplicationCMD_PVP_BATTLE_ROUND_TIME", MsgCallbackForVoid(this, &ScreenBattle::UpdatePvpRoundTimes));
    on("ApplicationCMD_BATTLE_MONSTER_TIP", MsgCallback(this, &ScreenBattle::onShowMonsterTip));
    on("ApplicationCMD_BATTLE_HERO_TIP", MsgCallback(this, &ScreenBattle::onShowHeroTip));
    onVoid("ApplicationCMD_STOP_PVP_BATTLE_UPDATE", MsgCallbackForVoid(this, &ScreenBattle::StopPvpUpdate));
    onVoid("ApplicationCMD_STOP_TITAN_BATTLE_UPDATE", MsgCallbackForVoid(this, &ScreenBattle::StopTitanUpdate));
    onVoid("ApplicationCMD_Guide_HideBattleMatch", MsgCallbackForVoid(this, &ScreenBattle::HideBattleMatch));
}

void ScreenBattle::subscribeTurn(bool add) {
    // The turn messages come and go during a battle; the flag keeps a repeated request from adding
    // them twice or removing them when absent.
    if (add == turnListening_) return;
    turnListening_ = add;
    const MsgCallbackForVoid open(this, &ScreenBattle::onLockOpen), open2(this, &ScreenBattle::onLockOpen2);
    if (add) {
        bus().Add("ApplicationCMD_PLAYER_OPERATE_TURN", open);
        bus().Add("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK", open2);
    } else {
        bus().Remove("ApplicationCMD_PLAYER_OPERATE_TURN", open);
        bus().Remove("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK", open2);
    }
}

// --- closing

void ScreenBattle::OnClose() {
    UIScreen::OnClose();
    engine::Screen::SetNeverSleep(false);
    // The listeners go before the battle manager is torn down, so messages sent during the
    // teardown no longer reach this screen.
    Close();
    BattleManager::Instance().OnDestroy();
    // Every battle starts on a new screen: the registry gets a fresh instance, and this one lives
    // until the navigator has finished closing it.
    if (UIOneManager::Navigator)
        if (WindowData* entry = UIOneManager::GetWindowData(kScreenId); entry && entry->Content.get() == this) {
            // This copy of the registry's pointer keeps the screen alive while its own method
            // still runs; replacing Content below could otherwise release the last owner.
            std::shared_ptr<UIWindow> self = entry->Content;
            auto fresh = std::make_shared<ScreenBattle>();
            // The new instance takes over the identity of the window, so the registry entry stays
            // valid for the next opening.
            fresh->Id = Id;
            fresh->ResourceId = ResourceId;
            entry->Content = fresh;
            // The empty step exists for its capture: it holds the old screen for one more frame.
            OrbexUtil::SetFrameOut(1, [self] {});
            Dispose();
        }
    for (std::int32_t target : {60009, 1030001, 1030002}) ScreenBattleHooks::GuideRemove(target);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic();
    // Pooled battle resources are cleared after Close and the manager's teardown, once the battle
    // has stopped using them.
    BattlePreLoadRes::ClearResAll(false);
    BattleManager::Instance().IsInBattle = false;
}

// The effect player draws in this screen's layers while it is open; a closed screen hands the
// battle back to the headless player, so no effect reaches its destroyed layers.
void ScreenBattle::bindEffects(bool bind) {
    // Binding or unbinding twice has no effect, which lets Close call this whether or not a view
    // was ever opened.
    if (bind == effectsBound_) return;
    effectsBound_ = bind;
    if (!bind) {
        ScreenMatchEffectManager::ChangeHeroHpLayer = nullptr;
        // A finish step still pending belongs to the player about to go: nothing may run it later.
        ScreenMatchEffectManager::BattleEndCallBack = nullptr;
        MatchEffectManager::Install(nullptr);
        return;
    }
    ScreenMatchEffectManager::Bind(EffectGroup_ ? &EffectGroup_->gameObject() : nullptr,
                                   TuoweiGroup ? &TuoweiGroup->gameObject() : nullptr, enemyStage);
    // Captures this without a token; that holds because the unbinding in Close clears the hook
    // while the screen still exists.
    ScreenMatchEffectManager::ChangeHeroHpLayer = [this](bool raised) { ChangeHeroHpLayer(raised); };
}

// --- what the battle calls

void ScreenBattle::UpdateRound(const std::string& text, bool boss, const std::function<void()>& callBack) {
    // The two versus types show no round caption and return without running callBack, so a caller
    // must not wait for it there.
    if (battleType == BattleType::PVP || battleType == BattleType::ALLIANCE_BATTLE) return;
    // The text and the boss flag are stored even when no caption exists, so the screen's state can
    // be read without a view.
    roundText = text;
    roundIsBoss = boss;
    // The caption takes the callback over; without a caption it runs right away, so the battle
    // goes on without waiting for an animation.
    if (battleRound) battleRound->UpdateRound(text, boss, callBack);
    else EventHelper::Instance.Do(callBack);
}

void ScreenBattle::UpdateMonthRaceRound(std::int32_t waveAmount) {
    // The wave count is stored before the text is tested, so it is right on a screen without that
    // text too.
    monthRaceRound = waveAmount;
    if (Text_MonthRaceWave)
        Text_MonthRaceWave->set_text(LanguageManager::Instance().GetLanguageText("event_quest_battle_wave_txt", waveAmount));
}

void ScreenBattle::ChangeHeroHpLayer(bool isChange) {
    if (!heroHpGroup) return;
    auto* canvas = heroHpGroup->gameObject().GetComponent<engine::Canvas>();
    // The canvas is added on the first call and found again on later ones.
    if (!canvas) canvas = heroHpGroup->gameObject().AddComponent<engine::Canvas>();
    // A nested canvas keeps its parent's order unless it overrides it. Raised, the health bars use
    // 21, which is still below the 23 that the top bar's and the effect layer's own canvases get
    // after the intro; otherwise they use 5.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(isChange ? 21 : 5);
}

void ScreenBattle::UpdateAllianceBattleSlidder(std::int32_t curPower, std::int32_t maxPower) {
    // The values are kept as a pair for a screen without a slider, then passed on when there is
    // one.
    allianceSlider = {curPower, maxPower};
    if (allianceSkillSlider) allianceSkillSlider->UpdatePower(curPower, maxPower);
}

void ScreenBattle::ClearAllianceBattleSlider() {
    allianceSlider = {0, 0};
    if (allianceSkillSlider) allianceSkillSlider->ClearPower();
}

void ScreenBattle::UpdateS2Slider(std::int32_t curPower, std::int32_t maxPower) {
    s2Slider = {curPower, maxPower};
    if (s2SkillSlider) s2SkillSlider->UpdatePower(curPower, maxPower);
}

// Clears the stored pair and lets the slider reset itself, a separate call from an update with
// zeros.
void ScreenBattle::ResetS2Slider() {
    s2Slider = {0, 0};
    if (s2SkillSlider) s2SkillSlider->ResetPower();
}

void ScreenBattle::handleOnShowOneFinished() {
    // Health bars and stage pictures of the finished wave are removed before the end of the run is
    // announced.
    if (EnemyHpGroup) ViewParts::DestroyChildren(&EnemyHpGroup->gameObject());
    if (heroStageBG) ViewParts::DestroyChildren(heroStageBG);
    // The board is locked before the message goes out, so a listener that opens it is not
    // overruled afterwards.
    Match3Manager::isLocked = true;
    bus().Notify("ApplicationCMD_BG_ROAD_END_RUN");
}

// --- waits that a closed screen drops

void ScreenBattle::after(float seconds, std::function<void()> action) {
    // The wait holds only a weak token, so it neither prolongs the screen's life nor acts after
    // Close. The token is taken at the time of the call.
    std::weak_ptr<bool> alive = life_;
    // Seconds become whole milliseconds, with fractions cut off: 0.25 gives 250.
    PlayAfter(static_cast<std::int32_t>(seconds * 1000.0f), [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

void ScreenBattle::afterFrames(int frames, std::function<void()> action) {
    std::weak_ptr<bool> alive = life_;
    OrbexUtil::SetFrameOut(frames, [alive, action = std::move(action)] {
        // The same rule as in after, counted in frames; the action is run through EventHelper.
        if (!alive.expired()) EventHelper::Instance.Do(action);
    });
}

float ScreenBattle::roadSeconds() const {
    // The length comes from the road's clip, so waits built on it follow a changed animation.
    // Without an animation or a clip it is 0.
    if (BattleRoadAnim && BattleRoadAnim->clip()) return BattleRoadAnim->clip()->length;
    return 0.0f;
}
