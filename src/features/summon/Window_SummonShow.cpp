/*
 * Deals the results of a draw as cards, and also holds a timed full-screen stage that reveals the
 * same results one after another. OnData stores the parameters, and build deals from them, called
 * by OnOpen or by OnData itself when a continued ten-draw reaches the open window. Dealt cards
 * come from a growing pool that later shows reuse. The stage is a loop of timeouts and load
 * callbacks: LoadCardRes, then ShowPreColor, ShowOneResult and nextResult for each result until
 * the list runs out. Its pending steps remember stageRun and lapse when that number has moved on.
 */
#include "features/summon/Window_SummonShow.h"

#include <algorithm>
#include <any>

#include "assets/managers/AssetPathManager.h"
#include "assets/managers/AssetType.h"
#include "assets/managers/IconType.h"
#include "assets/media/SoundManager.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/ShopRows.h"
#include "features/viewparts/SummonColorControls.h"
#include "features/hud/HudSources.h"
#include "features/summon/SummonDraws.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonShowCardItem.h"
#include "features/summon/SummonViews.h"
#include "state/PlayerModel.h"
#include "ui/CameraShake.h"
#include "ui/JumpManager.h"
#include "ui/LayerManager.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

namespace {

// Hidden together before a deal or the stage, so no button of an earlier show is left over. Some
// come back later: AutoClickCard, for example, swaps AutoClick for AutoClickQuick.
constexpr const char* kButtons[] = {"BackButton", "AutoClick", "ContinueTenSummon", "ContinueFreeTenSummon", "AutoClickQuick"};
constexpr const char* kCards = "RectPos/PosObj/PosObj2";

// Callers test the pointer, so the show runs without sound when there is no manager.
SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

void Window_SummonShow::OnInit() {
    // The card in the layout is only the template that cardAt copies, so it stays hidden;
    // ShowPreCard and ShowGuideCard activate the copies they use.
    hero_view::Show(Bind(std::string(kCards) + "/ShowCardItem"), false);
    OnClick(GetBackButton(), [this] { OnBack(); });
    OnClick(GetAutoClickButton(), [this] { AutoClickCard(); });
    OnClick(GetAutoClickQuick(), [this] { AutoClickQuickCard(); });
    OnClick(Bind<GameButton>("ContinueTenSummon"), [this] { TenSummon(); });
    OnClick(Bind<GameButton>("ContinueFreeTenSummon"), [this] { OnTenFreeBtn(); });
    OnClick(Bind<GameButton>("ClickBtn"), [this] { OnClickNext(); });
    SetText(Bind<engine::Text>("ContinueTenSummon/Text"), engine::Format("{0} x10", Text("summon_main_panel_title_001")));
    SetText(Bind<engine::Text>("ContinueFreeTenSummon/InfoText"), LanguageManager::Instance().GetLanguageText("summon_free_txt_002", 10));
    hero_view::Show(Bind("AtlanImage"), false);
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // Without aspect information the factor stays 0 and the loop below leaves the backgrounds at
    // their own scale instead of shrinking them to nothing.
    const float m = aspect ? aspect->EnlargeMultiple : 0.0f;
    for (const char* bg : {"AtlanImage", "NormalImage"})
        if (engine::SceneObject* o = Bind(bg); o && m > 0.0f) o->transform().SetLocalScale({m, m, 0.0f});
}

void Window_SummonShow::OnData() {
    // Runs before the data is looked at, so a running stage stops even when the data holds no
    // Param and the method returns early.
    resetStage();
    const auto* record = std::any_cast<Param>(&Data());
    if (!record) return;
    param = *record;
    // A parameter without a pool leaves the earlier pool and its displayed price in place.
    if (param.confSummonGroups) {
        confSummonGroups = param.confSummonGroups;
        SetText(Bind<engine::Text>("ContinueTenSummon/TxtNum"), std::to_string(AmountOrNone(confSummonGroups->diamond10Cost)));
    }
    // Results of a continued ten-draw can come while the window is already up. The old cards have
    // to go first, because the deal appends to mNowShowCards and would otherwise mix both draws.
    if (ViewRoot() && ViewRoot()->activeInHierarchy() && isContinueTenSummon) {
        RestItem();
        build();
        isContinueTenSummon = false;
    }
}

void Window_SummonShow::OnOpen() {
    DialogWindow::OnOpen();
    if (SoundManager* sound = Sound()) {
        sound->StopMusic();
        sound->PlaySound(2031);
    }
    const bool atlantis = SummonModel::Instance().IsAtlan;
    hero_view::Show(Bind("NormalImage"), !atlantis);
    hero_view::Show(Bind("AtlanImage"), atlantis);
    UITwoManager::HideWindow(WindowType::Window_SummonInfo);
    // Clears what an earlier stage left before the cards are dealt; it also makes any step still
    // waiting from then lapse.
    resetStage();
    hero_view::Show(Bind("PropertyUI/Obj/BonusText"), false);
    build();
}

// A parameter of any other type deals nothing.
void Window_SummonShow::build() {
    if (param.OpenSummonShowType == Param::OpenSummonShowType::FromGuide) ShowGuideCard();
    else if (param.OpenSummonShowType == Param::OpenSummonShowType::FromSummon) ShowPreCard();
}

// Hands out pooled card i, making one copy when the pool is too short. Callers ask for 0, 1, 2 and
// so on in order, because a single call adds a single card: after a show of ten, a one-card show
// reuses card 0. Returns null when the template or its parent is not in the layout.
SummonShowCardItem* Window_SummonShow::cardAt(int i) {
    if (i < static_cast<int>(mAllShowCards.size())) return mAllShowCards[static_cast<std::size_t>(i)];
    engine::SceneObject* source = Bind(std::string(kCards) + "/ShowCardItem");
    engine::SceneObject* parent = Bind(kCards);
    if (!source || !parent) return nullptr;
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*source, parent);
    auto* card = copy->AddComponent<SummonShowCardItem>();
    mAllShowCards.push_back(card);
    return card;
}

// Works in two passes: the first filters the model's results into kept and counts the month hero,
// the second deals one card per kept result. It expects mNowShowCards to be empty, which RestItem
// sees to.
void Window_SummonShow::ShowPreCard() {
    for (const char* button : kButtons) hero_view::Show(Bind(button), false);
    SummonModel& model = SummonModel::Instance();
    // An id of an earlier show would drop this draw's results of that hero: no month hero now, none.
    const auto& month = model.SummonInfo && model.MonthHeroSn() != 0 ? ConfMonthHero::Get(model.MonthHeroSn()) : nullptr;
    // A missing row and a row with sn 0 both end as 0, which the checks below read as no month
    // hero.
    mMonthheroId = month && month->sn != 0 ? month->heroId : 0;
    monthheronum = 0;
    std::vector<msg::DBonus> kept;
    for (const msg::DBonus& result : model.SummonResultList) {
        // A card needs the result's row: a result the tables lack gets none.
        if (!SummonModel::HasCard(result)) {
            engine::EngineLog::Warning("SCSummonHero: result " + std::to_string(result.amounttype()) + " of type " +
                                       std::to_string(result.type()) + " has no row in the tables; no card shows it");
            continue;
        }
        // Only a hero can be the month hero: a troop of the same sn stays on its own card.
        const bool monthHero = mMonthheroId != 0 && result.type() == 0 && result.amounttype() == mMonthheroId;
        // The first copy keeps its place and later ones only raise the count. Ten results with the
        // month hero three times give eight cards and a monthheronum of 3, shown as "x3".
        if (monthHero && ++monthheronum > 1) continue;
        kept.push_back(result);
    }
    // Counts the raw results, including those skipped or merged above, so layout and sound follow
    // the size of the draw. A ten-draw merged to eight cards still has layoutCount 10 and sound
    // 2037.
    const int drawn = static_cast<int>(model.SummonResultList.size());
    bool built = true;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SummonShowCardItem* card = cardAt(static_cast<int>(i));
        if (!card) {
            built = false;
            break;
        }
        mNowShowCards.push_back(card);
        card->gameObject().SetActive(true);
        // Draws of a size other than 10 or 11 pass 0.
        card->layoutCount = drawn == 10 || drawn == 11 ? drawn : 0;
        const bool hero = kept[i].type() == 0;
        card->InitData(this, hero ? ConfHero::Get(kept[i].amounttype()) : nullptr, hero ? nullptr : ConfTroops::Get(kept[i].amounttype()),
                       static_cast<int>(i), static_cast<int>(kept.size()));
    }
    // When a card could not be made, the ones already dealt stay, but the month counter is not
    // prepared and no sound plays.
    if (!built) return;
    // The counter is only filled here and stays hidden; ShowMonthNum brings it up. Of its five
    // frames, the one whose number equals the hero's relation is shown.
    engine::SceneObject* counter = Bind(std::string(kCards) + "/MonthNumShow");
    hero_view::Show(counter, false);
    if (monthheronum > 1) {
        if (const auto& hero = ConfHero::Get(mMonthheroId)) {
            for (int e = 1; e <= 5; ++e) hero_view::Show(summon_view::Child(counter, "HeroRelation/Frame" + std::to_string(e)), e == hero->relation);
            hero_view::SetIcon(summon_view::Child(counter, "LihuiParent/HeroLiHui"), IconType::HeroPainting, hero->paintingName);
            hero_view::SetText(summon_view::TextAt(counter, "NumText"), "x" + std::to_string(monthheronum));
        }
    }
    if (SoundManager* sound = Sound()) sound->PlaySound(drawn > 9 ? 2037 : 2036);
}

// Deals one hero straight from the parameter's HeroID without reading the model's results, so the
// card is index 0 of 1.
void Window_SummonShow::ShowGuideCard() {
    for (const char* button : kButtons) hero_view::Show(Bind(button), false);
    SummonShowCardItem* card = cardAt(0);
    if (!card) return;
    mNowShowCards.push_back(card);
    card->gameObject().SetActive(true);
    card->layoutCount = 0;
    card->InitData(this, ConfHero::Get(param.HeroID), nullptr, 0, 1);
}

// Hides the dealt cards but leaves them in mAllShowCards for the next deal. mSelectCards is
// emptied too, as SelectOneCard compares its size with the number of dealt cards.
void Window_SummonShow::RestItem() {
    for (SummonShowCardItem* card : mNowShowCards) card->Hide();
    mNowShowCards.clear();
    mSelectCards.clear();
}

void Window_SummonShow::SelectOneCard(int index) {
    // Repeats are dropped so that the size of mSelectCards is a count of distinct cards.
    if (std::find(mSelectCards.begin(), mSelectCards.end(), index) != mSelectCards.end()) return;
    mSelectCards.push_back(index);
    std::sort(mSelectCards.begin(), mSelectCards.end());
    // Holds once the last dealt card has been selected, and that card gets the call. With eight
    // cards, selecting 0 to 6 does nothing more, a second 5 is ignored, and 7 calls ShowBackBtn on
    // card 7.
    if (mSelectCards.size() == mNowShowCards.size() && index >= 0 && index < static_cast<int>(mNowShowCards.size()))
        mNowShowCards[static_cast<std::size_t>(index)]->ShowBackBtn();
}

void Window_SummonShow::AutoClickCard() {
    if (mNowShowCards.empty()) return;
    // Numbers only the cards not yet shown, without gaps: if cards 0 and 2 of four are already up,
    // card 1 gets 0 and card 3 gets 1.
    int k = 0;
    for (SummonShowCardItem* card : mNowShowCards)
        if (!card->IsShow()) card->AutoClickCard(k++);
    hero_view::Show(GetAutoClickButton(), false);
    hero_view::Show(GetAutoClickQuick(), true);
}

void Window_SummonShow::AutoClickQuickCard() {
    for (SummonShowCardItem* card : mNowShowCards)
        if (!card->IsShow()) card->AutoClickQuick();
    // Both buttons go, as this press has dealt with all the cards that were left.
    hero_view::Show(GetAutoClickButton(), false);
    hero_view::Show(GetAutoClickQuick(), false);
}

// Ten more draws of the pool whose price the show displays, not of whatever pool window 2102 held last.
void Window_SummonShow::TenSummon() {
    // No pool has been given yet, for instance when only a guide show was opened, so there is
    // nothing to draw from.
    if (!confSummonGroups) return;
    SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::TenGems, SummonModel::Instance().IsAtlan ? WindowType::Window_SummonAtlanInfo : WindowType::Window_SummonInfo);
    // Tells OnData to deal the coming results into this open window.
    isContinueTenSummon = true;
}

void Window_SummonShow::OnTenFreeBtn() {
    if (!confSummonGroups) return;
    SummonDraws::Send(*confSummonGroups, SummonPoolPanel::Press::TenTokens);
    // Same mark as in TenSummon, since a token draw is also dealt again in place.
    isContinueTenSummon = true;
}

// Offers the token draw when the held tokens cover ten draws, whatever isten says; otherwise isten
// decides whether the gem button shows. The token button is not hidden in the gem case, because
// the deal has already hidden it.
void Window_SummonShow::ShowContinueTenSummonBtn(bool isten) {
    if (!confSummonGroups) return;
    const ConfSummonGroups& c = *confSummonGroups;
    const auto held = SummonModel::HeldItem(c.tokenSn);
    if (held && c.CanDrawWithTokens(*held) && c.CanDrawWithTokens(*held, 10)) {
        hero_view::Show(Bind("ContinueFreeTenSummon"), true);
        hero_view::Show(Bind("ContinueTenSummon"), false);
        // With a tokenCnt of 2 and 25 tokens held, this reads "25/20" and the line below it "x20".
        SetText(Bind<engine::Text>("ContinueFreeTenSummon/CostTokenNum2"), engine::Format("{0}/{1}", *held, c.tokenCnt * 10));
        SetText(Bind<engine::Text>("ContinueFreeTenSummon/CostTokenNum"), engine::Format("x{0}", c.tokenCnt * 10));
        const auto& item = ConfItem::Get(c.tokenSn);
        for (const char* image : {"ContinueFreeTenSummon/TokenImage", "ContinueFreeTenSummon/TokenImage2"})
            if (item) hero_view::SetIcon(Bind(image), IconType::Item, item->icon);
        return;
    }
    // Holding exactly the price is enough. One gem less leaves the button in view but disabled,
    // with its price in red.
    const bool enough = PlayerModel::Instance().Gem >= AmountOrNone(c.diamond10Cost);
    if (auto* button = Bind<GameButton>("ContinueTenSummon")) button->SetButtonEnable(enough);
    if (auto* price = Bind<engine::Text>("ContinueTenSummon/TxtNum")) price->set_color(enough ? UIColor::white1 : UIColor::red1);
    hero_view::Show(Bind("ContinueTenSummon"), isten);
}

// Relies on the count and the contents that the last ShowPreCard left.
void Window_SummonShow::ShowMonthNum() { hero_view::Show(Bind(std::string(kCards) + "/MonthNumShow"), monthheronum > 1); }

void Window_SummonShow::Shake(float seconds, float strength) {
    engine::SceneObject* root = ViewRoot();
    if (!root) return;
    auto* shake = root->GetComponent<CameraShake>();
    // The component is added on the first shake and found again on later ones.
    if (!shake) shake = root->AddComponent<CameraShake>();
    shake->PlayShakeFor(seconds, strength);
}

void Window_SummonShow::OnBack() {
    DialogWindow::OnBack();
    summon_view::BackToPoolWindow();
}

void Window_SummonShow::OnClose() {
    DialogWindow::OnClose();
    if (SoundManager* sound = Sound()) {
        sound->StopSound(2020);
        sound->StopMusic();
        sound->PlayMusic(2001);
    }
    // Raises stageRun, so timeouts and loads that finish after closing find themselves outdated.
    resetStage();
    RestItem();
}

// ---- the one-at-a-time stage

namespace {

constexpr int kResultList = 2104;
// Hidden by resetStage and again before each result, so that a hero's turn does not keep the troop
// images of the one before.
constexpr const char* kStageParts[] = {"ItemTroop", "PropertyUI/Obj", "ClickBtn"};

}  // namespace

const char* Window_SummonShow::ElementWord(int relation) {
    static constexpr const char* words[] = {"hong", "lv", "lan", "zi", "jin"};
    // Relations run from 1 to 5 and others are clamped, so the 0 of a result without a row gives
    // "hong" and a 7 would give "jin".
    return words[std::clamp(relation, 1, 5) - 1];
}

const char* Window_SummonShow::QualityKey(int star) {
    static constexpr const char* keys[] = {"hero_quality_common_txt", "hero_quality_uncommon_txt", "hero_quality_rare_txt",
                                           "hero_quality_epic_txt", "hero_quality_legendary_txt"};
    // Clamped likewise: star 0, used when no row is found, takes the common key.
    return keys[std::clamp(star, 1, 5) - 1];
}

void Window_SummonShow::stageAfter(float seconds, void (Window_SummonShow::*step)()) {
    // The number is taken when the step is scheduled and compared when it fires. A step scheduled
    // in run 4 does nothing once a tap or a reset has made it run 5.
    const int run = stageRun;
    SetTimeout([this, run, step] {
        if (run == stageRun) (this->*step)();
    }, seconds);
}

// Returns the body and the effects, hides the stage and forgets its loads; pending steps lapse.
void Window_SummonShow::resetStage() {
    ++stageRun;
    stagePhase = StagePhase::Idle;
    canJump = false;
    curShowIndex = 0;
    downLoadIndex = -1;
    downLoadName.clear();
    if (engine::SceneObject* body = heroBodyObj.get()) engine::Object::DestroyImmediate(body);
    heroBodyObj.reset();
    if (engine::SceneObject* effects = Bind("EffectPos")) OrbexUtil::ClearChildrenImmediate(&effects->transform());
    for (const char* part : kStageParts) hero_view::Show(Bind(part), false);
    stageBodies.clear();
}

// The stage draws the hero's card body, the figure made for the canvas; its battle model is drawn
// in the battle's world and not on a window.
std::string Window_SummonShow::stageBody(const ConfHero& hero) { return std::string(hero.card); }

// Requests the bodies of all heroes in the draw up front and starts the first result when the last
// request has answered. A draw with no bodies to load, such as one of troops only, goes straight
// to loaded.
void Window_SummonShow::LoadCardRes() {
    resetStage();
    // The stage takes the whole screen: nothing of an earlier show stays over it.
    for (const char* button : kButtons) hero_view::Show(Bind(button), false);
    hero_view::Show(Bind(std::string(kCards) + "/MonthNumShow"), false);
    stagePhase = StagePhase::Loading;
    hero_view::Show(Bind("ClickBtn"), true);
    oldTime = engine::Time::unscaledTime();
    std::vector<std::string> bodies;
    for (const msg::DBonus& result : SummonModel::Instance().SummonResultList)
        if (result.type() == 0)
            if (const auto& hero = ConfHero::Get(result.amounttype()); hero && !stageBody(*hero).empty())
                bodies.push_back(stageBody(*hero));
    // Shared by the callbacks, which outlive this method, and set to the full number before the
    // first request. With three bodies, a load that answers at once takes it to 2 and cannot start
    // the stage early. A hero drawn twice is requested and counted twice.
    auto pending = std::make_shared<std::size_t>(bodies.size());
    const int run = stageRun;
    auto loaded = [this, run] {
        if (run != stageRun) return;
        // OnClickNext tests this along with the phase; resetStage takes it back.
        canJump = true;
        if (engine::Time::unscaledTime() - oldTime >= firstTime) ShowPreColor();
        else stageAfter(firstTime, &Window_SummonShow::ShowPreColor);
    };
    if (bodies.empty()) return loaded();
    std::weak_ptr<bool> live = alive_;
    for (const std::string& name : bodies)
        HeroDisplayLoads::Request(name, AssetItemCallback([this, live, run, name, pending, loaded](const LoadAssetItemPtr& item) {
            // The weak pointer has to be tested first: once the window is gone, reading stageRun
            // would touch freed memory.
            if (live.expired() || run != stageRun) return;
            // A failed load stores nothing but is still counted below, so one lost body cannot
            // hold up the stage; ShowOneResult handles the gap.
            if (auto tmpl = item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr) stageBodies[name] = tmpl;
            if (--*pending == 0) loaded();
        }));
}

// Clears the previous result, then starts the effect of the one at curShowIndex, or ends the stage
// when the index is past the last.
void Window_SummonShow::ShowPreColor() {
    if (engine::SceneObject* body = heroBodyObj.get()) engine::Object::DestroyImmediate(body);
    heroBodyObj.reset();
    for (const char* part : kStageParts) hero_view::Show(Bind(part), false);
    hero_view::Show(Bind("ClickBtn"), true);
    const auto& results = SummonModel::Instance().SummonResultList;
    if (curShowIndex >= static_cast<int>(results.size())) {
        resetStage();
        hero_view::Show(Bind("RectPos/PosObj"), false);
        UITwoManager::ShowWindow(kResultList);
        return;
    }
    // Kept as a copy, together with curRelution, so that the later steps and a tap work on the
    // same result.
    CurBonusdata = results[static_cast<std::size_t>(curShowIndex)];
    const bool hero = CurBonusdata.type() == 0;
    const auto& heroRow = hero ? ConfHero::Get(CurBonusdata.amounttype()) : nullptr;
    const auto& troopRow = hero ? nullptr : ConfTroops::Get(CurBonusdata.amounttype());
    curRelution = heroRow ? heroRow->relation : troopRow ? troopRow->relation : 0;
    stagePhase = StagePhase::Effect;
    shop_view::LoadEffect(Bind("EffectPos"), engine::Format("tx_ui_zhaohuan_shouji1_{0}", ElementWord(curRelution)));
    const int run = stageRun;
    // The end effects come 1.4 seconds in and the result 0.23 later, about 1.63 in all. The run is
    // checked here and once more by stageAfter, so a tap in either wait cancels the rest.
    SetTimeout([this, run] {
        if (run != stageRun || stagePhase != StagePhase::Effect) return;
        placeEndEffects();
        stageAfter(ThirdTime, &Window_SummonShow::ShowOneResult);
    }, SecondTime);
}

// Called on both ways to the result, timed and tapped, so a shortened effect still gets its
// ending. It needs curRelution from ShowPreColor.
void Window_SummonShow::placeEndEffects() {
    engine::SceneObject* holder = Bind("EffectPos");
    const char* word = ElementWord(curRelution);
    shop_view::LoadEffect(holder, engine::Format("tx_ui_zhaohuan_jieshu_{0}", word));
    shop_view::LoadEffect(holder, engine::Format("tx_ui_zhaohuan_jieshu_guang_{0}", word), false);
}

void Window_SummonShow::ShowOneResult() {
    // Only the effect phase leads here, so a result cannot be revealed twice.
    if (stagePhase != StagePhase::Effect) return;
    stagePhase = StagePhase::Reveal;
    const bool hero = CurBonusdata.type() == 0;
    const auto& heroRow = hero ? ConfHero::Get(CurBonusdata.amounttype()) : nullptr;
    const auto& troopRow = hero ? nullptr : ConfTroops::Get(CurBonusdata.amounttype());
    const int star = heroRow ? heroRow->star : troopRow ? troopRow->star : 0;
    hero_view::Show(Bind("PropertyUI/Obj"), true);
    hero_view::SetIcon(Bind("PropertyUI/Obj/RalutionImage"), IconType::Summon, engine::Format("{0}_1", ElementWord(curRelution)));
    SetText(Bind<engine::Text>("PropertyUI/Obj/NameText"), Text(heroRow ? std::string(heroRow->name) : troopRow ? std::string(troopRow->name) : std::string()));
    SetText(Bind<engine::Text>("PropertyUI/Obj/TitleText"), Text(QualityKey(star)));
    hero_view::ShowFirst(Bind("PropertyUI/Obj/StarObj"), star);
    hero_view::Show(Bind("PropertyUI/Obj/BonusText"), heroRow && mMonthheroId != 0 && heroRow->sn == mMonthheroId);
    if (SoundManager* sound = Sound()) sound->PlaySound(heroRow && star >= 5 ? 2023 : 2022);
    const int run = stageRun;
    // Given to the fill control as its end callback. nextResult leaves the Reveal phase, so a
    // repeated call, or one from an older run, does not skip a result.
    auto next = [this, run] {
        if (run == stageRun && stagePhase == StagePhase::Reveal) nextResult(SecondShowFirstTime);
    };
    if (heroRow) {
        engine::SceneObject* area = Bind("RectPos/PosObj");
        const auto found = stageBodies.find(stageBody(*heroRow));
        if (!area || found == stageBodies.end() || !found->second) {
            // A body that did not load is left out; the next result follows after a longer pause.
            nextResult(LostBodyTime);
            return;
        }
        hero_view::Show(area, true);
        engine::SceneObject* body = found->second->Instantiate(area);
        if (!body) return nextResult(LostBodyTime);
        heroBodyObj = body;
        body->transform().SetLocalPosition({heroRow->summonPosX, heroRow->summonPosY, 0.0f});
        body->transform().SetLocalScale({heroRow->summonCardSize, heroRow->summonCardSize, 1.0f});
        auto* graphic = body->GetComponentInChildren<engine::SkeletonGraphic>(true);
        if (graphic) graphic->gameObject().SetActive(false);
        // The control sits on the area, not on the body, so it survives from hero to hero and
        // OnClickNext can find it there. The body is new each time, which is why InitMaterial runs
        // on every reveal.
        auto* fill = area->GetComponent<SummonHeroColorControl>();
        if (!fill) fill = area->AddComponent<SummonHeroColorControl>();
        fill->InitMaterial(graphic ? graphic->material() : nullptr, graphic);
        fill->PlayAnimation(next, "SummonHeroColor");
        return;
    }
    engine::SceneObject* troop = Bind("ItemTroop/mContentRootObj");
    hero_view::Show(Bind("ItemTroop"), true);
    for (int i = 1; i <= 4; ++i)
        if (troopRow) hero_view::SetIcon(Bind("ItemTroop/mContentRootObj/troopImage" + std::to_string(i)), IconType::TroopsIcon, troopRow->card);
    auto* fill = troop ? troop->GetComponent<SummonTroopColorControl>() : nullptr;
    if (troop && !fill) fill = troop->AddComponent<SummonTroopColorControl>();
    // Without a fill nothing would ever call next, so the stage moves itself on.
    if (!fill) return nextResult(LostBodyTime);
    fill->TroopImage = Bind<engine::Image>("ItemTroop/mContentRootObj/troopImage1");
    fill->PlayAnimation(next, "SummonTroopColor");
}

// The pause belongs to the result just shown (a longer one when its body was missing); the fetch
// of the next hero's body, when it is needed, follows it.
void Window_SummonShow::nextResult(float wait) {
    // Advanced before the pause, so downloadBody already looks at the coming result and has the
    // pause behind it when it starts.
    ++curShowIndex;
    stagePhase = StagePhase::Waiting;
    stageAfter(wait, &Window_SummonShow::showNext);
}

void Window_SummonShow::showNext() {
    // True means a download is under way and awaitBody will call ShowPreColor itself; calling it
    // here as well would start the result twice.
    if (!downloadBody()) ShowPreColor();
}

// A hero whose card body is still on the asset server is fetched before its turn; the stage goes on
// once the fetch ends, with the body when it came and, when it failed, as for any body that did not load.
bool Window_SummonShow::downloadBody() {
    // False covers the cases with nothing to fetch or wait for: past the last result, a troop, a
    // hero without a body name, a file that needs no download, or no request made.
    const auto& results = SummonModel::Instance().SummonResultList;
    if (curShowIndex >= static_cast<int>(results.size())) return false;
    const msg::DBonus& result = results[static_cast<std::size_t>(curShowIndex)];
    const auto& hero = result.type() == 0 ? ConfHero::Get(result.amounttype()) : nullptr;
    if (!hero || stageBody(*hero).empty()) return false;
    const std::string name = stageBody(*hero);
    RemoteResourcesManager& remote = RemoteResourcesManager::Instance();
    const std::string asset = AssetPathManager::GetAssetRelativePath(AssetType::Spine, name);
    if (!remote.NeedDownLoad(asset)) return false;
    auto request = remote.DownLoadFile(AssetPathManager::Instance().GetRelativeFileWithoutExt(AssetType::Spine, name), asset,
                                       engine::AssetKind::Object, AssetLoadedEvents::none);
    if (!request) return false;
    downLoadIndex = curShowIndex;
    downLoadName = name;
    StartRoutine(awaitBody(std::move(request), stageRun));
    return true;
}

engine::Routine Window_SummonShow::awaitBody(RemoteResourcesManager::DownLoadRequestPtr request, int run) {
    while (!request->isDone()) {
        co_await engine::NextFrame{};
        // Checked after each frame's wait. The routine leaves without touching the download
        // fields, since resetStage has cleared them and a newer run may have set its own.
        if (run != stageRun) co_return;
    }
    // Copied before the field is cleared, as the warning and the load below still need it.
    const std::string name = downLoadName;
    downLoadIndex = -1;
    downLoadName.clear();
    if (request->m_state != DownloadState::Succeed) {
        engine::EngineLog::Warning("SummonShow: the body " + name + " could not be downloaded; its result shows without it");
        ShowPreColor();
        co_return;
    }
    std::weak_ptr<bool> live = alive_;
    HeroDisplayLoads::Request(name, AssetItemCallback([this, live, run, name](const LoadAssetItemPtr& item) {
        if (live.expired() || run != stageRun) return;
        if (auto tmpl = item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr) stageBodies[name] = tmpl;
        // Runs whether or not the template came; without it ShowOneResult finds no body and takes
        // the longer pause.
        ShowPreColor();
    }));
}

// A tap during the summoning effect goes straight to the result; during the colour fill it asks
// the fill to finish now (which it refuses once nearly done).
void Window_SummonShow::OnClickNext() {
    if (stagePhase == StagePhase::Effect && canJump) {
        // Cancels the timed steps of this result and must come before ShowOneResult, whose end
        // callback remembers the number current at that moment. Raised afterwards, it would make
        // that callback stale and the stage would stop there. The loaded bodies stay, unlike with
        // resetStage.
        ++stageRun;
        placeEndEffects();
        ShowOneResult();
        return;
    }
    // Taps while loading or between two results fall through to here and do nothing.
    if (stagePhase != StagePhase::Reveal) return;
    if (CurBonusdata.type() == 0) {
        if (auto* fill = Bind<SummonHeroColorControl>("RectPos/PosObj")) fill->JumpAnim();
    } else if (auto* fill = Bind<SummonTroopColorControl>("ItemTroop/mContentRootObj")) {
        fill->JumpAnim();
    }
}
