/*
 * Runs the choice of heroes to consume for one target hero, previews the result and sends the
 * request. OnData reads the target, empties the shared pick list HeroLevelUpPicks::ReturnHeroDatas
 * and has setData build the candidates; OnOpen then draws the target. Each click on a row leads to
 * setProperty, which reruns the preview over the whole pick list and repaints the panel from it.
 * The upgrade button starts sendHeroUpgrade, which passes two confirmations and the food price
 * before it sends the request or offers a gem exchange. Store updates come in through refreshUI.
 */
#include "features/viewparts/LevelUpConfirm.h"
#include "features/heroes/Window_HeroLevelUpScript.h"

#include <algorithm>
#include <any>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfConstants.h"
#include "engine/Format.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroListSort.h"
#include "features/heroes/HeroPickGrid.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/SliderJinduScript.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using hero_view::kGemExchange;
using hero_view::kHeroList;
constexpr int kGuideLevelUp = 150008;
using hero_view::kFood;
using hero_view::kNoLimit;
const char* const kTop = "Image_Bgbb/Rect_Top/";
const char* const kInfo = "Image_Bgbb/Rect_HeroInfo/";
const char* const kPanelBg = "Image_Bgbb/Rect_HeroInfo/Image_Bg/";
const char* const kPanelSkill = "Image_Bgbb/Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/";
const engine::Color kGreen = hero_view::Html("#ADFF31");
using hero_view::kWhite;
const engine::Color kShort = hero_view::Html("#D0706D");

using hero_view::At;
using hero_view::Lang;
using hero_view::SetBar;

// Skips a null text, so callers can hand in the result of Bind unchecked.
void PaintText(engine::Text* text, const engine::Color& colour) {
    if (text) text->set_color(colour);
}
}  // namespace

// onHeroUpdate_ calls into this window, so it has to leave the store's updates before the window
// is gone; a later update would otherwise reach a destroyed object.
Window_HeroLevelUpScript::~Window_HeroLevelUpScript() { HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_); }

void Window_HeroLevelUpScript::OnInit() {
    DialogWindow::OnInit();
    grid_ = Bind<ScrollViewLoop>("scrollViewLoop_HeroLoopList");
    // kPanelBg ends in a slash for joining child paths. Dropping its last character gives the path
    // of the panel itself, which holds the slider component.
    if (engine::SceneObject* holder = Bind(std::string(kPanelBg, std::char_traits<char>::length(kPanelBg) - 1))) {
        slider_ = holder->GetComponent<SliderJinduScript>();
        // An existing component is reused and one is added only when there is none, so the panel
        // doesn't gather several that drive the same bar.
        if (!slider_) slider_ = holder->AddComponent<SliderJinduScript>();
        slider_->Slider = Bind<engine::Slider>(At(kPanelBg, "Slider_SliderExp"));
        slider_->Slider_qian = Bind<engine::Slider>(At(kPanelBg, "Slider_qian"));
        slider_->Text_Slider = Bind<engine::Text>(At(kPanelBg, "Text_SliderExp"));
        slider_->Text_Level = Bind<engine::Text>(At(kPanelBg, "Image_HeroLevel/Text_HeroLevel"));
    }
    hero_view::SetIcon(Bind(At(kTop, "Rect_Tok/Image_Tok")), IconType::Token, "icon_resource_food");
    hero_view::SetIcon(Bind(At(kInfo, "Rect_Tok/Image_CostTok")), IconType::Token, "icon_resource_food");
    OnClick(Bind<GameButton>(At(kTop, "gameButton_Close")), [this] { closeUI(); });
    OnClick(Bind<GameButton>(At(kTop, "Rect_Tok")), [this] { onHandleFoodTips(); });
    OnClick(Bind<GameButton>(At(kInfo, "GameButton_LevelUp")), [this] { OnClickHeroUpgrade(); });
    // The menu gets the current order through a callback, not as a copy, so it sees the value
    // sortAndFill stored last.
    hero_pick_grid::WireSortMenu(ViewRoot(), Bind<GameButton>("Image_Bgbb/Rect_SortList/gameButton_SortSelect"), [this] { return heroListSortType_; },
                                 [this](HeroListSortType order) { sortAndFill(order); });
}

void Window_HeroLevelUpScript::OnData() {
    DialogWindow::OnData();
    // Reset before reading, so that no field of an earlier opening is left in param_.
    param_ = Param{};
    ReadParam(param_);
    // Must come before the window is drawn: picks left from another target would otherwise count
    // in this one's preview, price and request.
    HeroLevelUpPicks::ReturnHeroDatas.clear();
    setData();
    // Taken off before it is added, so that data arriving twice without a close in between doesn't
    // register the window twice.
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    HeroModel::Instance().OnGengxin.Add(onHeroUpdate_);
}

// Takes a fresh snapshot of the food and rebuilds the candidates. It leaves the picks alone, which
// lets refreshUI call it without losing the player's choice. Without a target the candidate list
// ends up empty.
void Window_HeroLevelUpScript::setData() {
    HeroLevelUpPicks::IsMax = false;
    haveTok_ = PlayerModel::Instance().Food;
    heroDatasNoMy_.clear();
    const auto& target = param_.HeroData;
    if (!target) return;
    // The target is left out by ID and not by pointer, because an update can bring a new record
    // object for the same hero.
    for (const auto& hero : HeroModel::Instance().GetSYValue())
        if (hero && hero->ID != target->ID) heroDatasNoMy_.push_back(hero);
    // During the guide the candidates take the guide's own order and the player's stored sort
    // order isn't applied.
    if (StateHooks::IsGuide()) {
        HeroListSort::HeroGuide(heroDatasNoMy_,
                                ConfConstants::GetIntOr0("GUIDE_STEP_HERO_LEVEL_UP_ID", ConfConstants::Need::Optional));
        initHeroList();
        return;
    }
    sortAndFill(CommonUtil::GetHeroListSortType());
}

void Window_HeroLevelUpScript::sortAndFill(HeroListSortType type) {
    // Keeps the order that Sort returns, not the one asked for; the sort menu and the layout both
    // read it from here.
    heroListSortType_ = hero_pick_grid::Sort(type, heroDatasNoMy_, {HeroListSort::HeroByPower, HeroListSort::HeroByElement, HeroListSort::HeroByName});
    initHeroList();
}

void Window_HeroLevelUpScript::sortByPower() { sortAndFill(HeroListSortType::Power); }
void Window_HeroLevelUpScript::sortByElement() { sortAndFill(HeroListSortType::Element); }
void Window_HeroLevelUpScript::sortByName() { sortAndFill(HeroListSortType::Name); }

void Window_HeroLevelUpScript::initHeroList() {
    // Each row the layout creates is noted in heroPool_, which is the list recyclePool hands back
    // from. A row left out of it would not be returned.
    const hero_pick_grid::Layout layout{kColumns, kCells, 510, [this](engine::SceneObject& content) {
                                            HeroItem_New* row = HeroItem_New::GetHeroItemByPool(&content);
                                            if (row) heroPool_.push_back(row);
                                            return row;
                                        }};
    if (!hero_pick_grid::LayOut(ViewRoot(), heroListSortType_, grid_, static_cast<int>(heroDatasNoMy_.size()), layout)) return;
    // Set before InitScrollView, so that the handler is in place for rows filled while the list
    // starts up.
    grid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); };
    // The list starts at its top: our recycling list keeps no position past its end.
    if (StateHooks::IsGuide()) grid_->InitScrollView(0, true, true);
    else grid_->InitScrollView(grid_->UpIndex() * kColumns, true, false);
}

// Fills one cell. An index outside the candidates, such as 7 with seven heroes, gives a null hero:
// the cell is switched off, and IniUI still runs with the null so the cell doesn't keep its former
// hero.
void Window_HeroLevelUpScript::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<HeroItem_New>() : nullptr;
    if (!item) return;
    std::shared_ptr<HeroData> hero;
    if (index >= 0 && index < static_cast<int>(heroDatasNoMy_.size())) hero = heroDatasNoMy_[index];
    row->SetActive(hero != nullptr);
    item->IniUI(hero, OpenHeroInfoType::FromHeroLevelUp, true, kNoLimit,
                [this](const std::shared_ptr<HeroData>& h) { ClickHeroItem(h); }, nullptr);
}

// Expects param_ from OnData. The last gain is set back to 0 and a running bar animation is
// stopped first, so neither carries over into this opening.
void Window_HeroLevelUpScript::OnOpen() {
    DialogWindow::OnOpen();
    levelUpNum_ = 0;
    if (slider_) slider_->StopDongHua();
    // True only around the setProperty call below, which then writes the experience text directly
    // in place of starting the bar animation.
    isFirstOpen_ = true;
    const auto& target = param_.HeroData;
    if (engine::SceneObject* holder = Bind(At(kInfo, "Rect_Hero")); holder && target) {
        // A card already in the holder is reused. Only an empty holder draws one from the pool,
        // and that one joins heroPool_ so it goes back with the rows.
        HeroItem_New* card = holder->childCount() > 0 ? holder->GetChild(0)->GetComponent<HeroItem_New>() : nullptr;
        if (!card && (card = HeroItem_New::GetHeroItemByPool(holder))) heroPool_.push_back(card);
        if (card) {
            card->gameObject().SetActive(true);
            card->IniUI(target, OpenHeroInfoType::FromHeroLevelUp, false, kNoLimit, nullptr, nullptr);
        }
    }
    if (target) {
        // Level and bar are set here because setProperty, on its first run below the maximum,
        // writes only the experience text and leaves these two alone.
        SetText(Bind<engine::Text>(At(kPanelBg, "Image_HeroLevel/Text_HeroLevel")), std::to_string(target->HeroLevel));
        SetBar(Bind<engine::Slider>(At(kPanelBg, "Slider_SliderExp")), target->Dhero.exp(),
               target->ConfHeroUpLevel ? target->ConfHeroUpLevel->upgradeExp : 0);
    }
    setProperty();
    isFirstOpen_ = false;
    if (slider_) slider_->Init();
    DialogServices::GuideManagerAdd(kGuideLevelUp, Bind(At(kInfo, "GameButton_LevelUp")));
    UITwoManager::HideWindow(kHeroList);
}

// The price depends on the target and on how many heroes are picked, and is worked out anew at
// each call. Without a target it is 0.
std::int64_t Window_HeroLevelUpScript::cost() const {
    return param_.HeroData ? HeroLevelUpPreview::Cost(*param_.HeroData, HeroLevelUpPicks::ReturnHeroDatas.size()) : 0;
}

// The clicked hero isn't used: the totals come from the whole pick list, so adding and removing a
// pick take the same path.
void Window_HeroLevelUpScript::ClickHeroItem(const std::shared_ptr<HeroData>&) {
    setProperty();
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// Repaints everything that depends on the picks. Any change to the pick list or the target has to
// be followed by a call to this, since sendHeroUpgrade later reads the preview_ stored here.
void Window_HeroLevelUpScript::setProperty() {
    const auto& target = param_.HeroData;
    if (!target || !target->ConfHero) return;
    const ConfHero& conf = *target->ConfHero;
    const auto& picks = HeroLevelUpPicks::ReturnHeroDatas;
    preview_ = HeroLevelUpPreview::Run(*target, picks);
    PlayerModel& player = PlayerModel::Instance();
    SetText(Bind<engine::Text>(At(kTop, "Rect_Tok/Image_TokBg/Text_TokNum")), player.GetTokText("Food"));
    SetBar(Bind<engine::Slider>(At(kTop, "Rect_Tok/Image_TokBg/Slider_SliderFood")), haveTok_, player.Max_Food());
    const std::int32_t skillLevel = target->Dhero.skilllevel();
    if (const auto skill = ConfSkill::Get(conf.specialSkill)) {
        hero_view::SetIcon(Bind(At(kPanelSkill, "Image_SpecialSkill")), IconType::HeroSkillIcon, std::string(skill->icon));
        SetText(Bind<engine::Text>(At(kPanelSkill, "Text_SpecialSkillName")), Lang(std::string(skill->name)));
    }
    SetText(Bind<engine::Text>(At(kPanelSkill, "Image_SpecialSkillBg/Text_SpecialSkillLevel1")), std::to_string(skillLevel));
    if (const auto relation = ConfRelation::Get(conf.relation))
        if (auto* frame = Bind<engine::Image>(At(kPanelSkill, "Image_SkillBg")))
            frame->set_color(hero_view::Html(std::string(relation->troopFrameColor)));
    const int n = static_cast<int>(picks.size());
    SetText(Bind<engine::Text>(At(kInfo, "Text_Selected")), engine::Format("{0}/{1}", n, canEatNums));
    const std::int64_t price = cost();
    if (auto* costText = Bind<engine::Text>(At(kInfo, "Rect_Tok/Text_CostNums"))) {
        costText->set_text(std::to_string(price));
        // Lack of food wins over the other colours: with 500 food and a price of 600 the price is
        // in kShort even with heroes picked. At exactly 600 food it counts as affordable and is
        // green with picks, white without.
        costText->set_color(haveTok_ < price ? kShort : n > 0 ? kGreen : kWhite);
    }
    auto* addExp = Bind<engine::Text>(At(kPanelBg, "Text_AddExp"));
    SetText(addExp, Lang("UI_Window_HeroLevelUp_12", preview_.supplyExp));
    SetText(Bind<engine::Text>(At(kPanelSkill, "Text_SpecialSkillInfo")),
            skillLevel < conf.skillMaxLv ? Lang("UI_Window_HeroLevelUp_07", preview_.Chance()) : Lang("UI_Window_HeroLevelUp_06"));
    // Comes before the level text is painted below, because a disabled button also turns that text
    // white.
    levelUpButtonState();
    auto* levelText = Bind<engine::Text>(At(kPanelBg, "Image_HeroLevel/Text_HeroLevel"));
    auto* expText = Bind<engine::Text>(At(kPanelBg, "Text_SliderExp"));
    const char* gains[] = {"Text_AddLevel", "Text_AddExp", "Text_AddAtt", "Text_AddDef", "Text_AddHp"};
    // Returns before the level gain, IsMax and the bar animation are handled, as no level can be
    // added here.
    if (preview_.maxAddLevel == 0 && skillLevel < conf.skillMaxLv) {
        // At the rank's cap only the skill can still rise: the hero as it stands.
        setStats(false, 0);
        for (const char* gain : gains) hero_view::Show(Bind(At(kPanelBg, gain)), false);
        SetText(levelText, std::to_string(target->HeroLevel));
        SetText(expText, Lang("UI_Window_HeroLevelUp_13"));
        return;
    }
    const TroopLevelWalk& walk = preview_.walk;
    const int gain = walk.levels;
    auto* addLevel = Bind<engine::Text>(At(kPanelBg, "Text_AddLevel"));
    SetShown(addLevel, !walk.consumed.empty());
    PaintText(levelText, kWhite);
    // Green marks a rise over the gain of the previous run, kept in levelUpNum_. Going from 0 to 2
    // paints the level green; another pick that leaves the gain at 2 keeps the white set just
    // above.
    if (gain > 0 && gain > levelUpNum_) {
        SetShown(addLevel, true);
        PaintText(levelText, kGreen);
    }
    levelUpNum_ = gain;
    SetText(addLevel, Lang("UI_Window_HeroLevelUp_12", gain));
    HeroLevelUpPicks::IsMax = preview_.IsMax;
    // Without a predicted row there is no next level to fill, and the need is passed as 0.
    const std::int64_t nextNeed = preview_.predicted ? preview_.predicted->upgradeExp : 0;
    if (isFirstOpen_) {
        if (preview_.IsMax) {
            SetText(expText, Lang("UI_Window_HeroLevelUp_13"));
            // One of one draws a full bar, whatever experience the hero still holds.
            SetBar(Bind<engine::Slider>(At(kPanelBg, "Slider_SliderExp")), 1, 1);
        } else {
            SetText(expText, engine::Format("{0}/{1}", walk.rest, nextNeed));
        }
    } else if (slider_) {
        // Ten picks may give more experience than the bar's ints hold: it shows the top of an int.
        std::vector<int> passed;
        for (std::int64_t need : walk.consumed) passed.push_back(Clamp32(need));
        slider_->BoFangXinDongHua(gain, target->Dhero.exp(), Clamp32(preview_.R), Clamp32(walk.rest), Clamp32(nextNeed),
                                  target->HeroLevel, passed, preview_.IsMax);
    }
    SetShown(addExp, n > 0);
    setStats(n > 0, gain);
}

// The stats at the level reached, as the hero's record computes them, with their gains.
void Window_HeroLevelUpScript::setStats(bool picked, int gain) {
    const auto& target = param_.HeroData;
    const char* stats[] = {"Image_Bg/Text_Attack", "Image_Bg/Text_Defence", "Image_Bg/Text_Hp"};
    const char* adds[] = {"Text_AddAtt", "Text_AddDef", "Text_AddHp"};
    const std::int32_t now[] = {target->Attack, target->Defence, target->Hp};
    // Starts out equal to the current stats, so if the raised record can't be built the panel
    // shows the present values with gains of 0.
    std::int32_t then[] = {now[0], now[1], now[2]};
    if (gain > 0) {
        // Works on a copy, so the target's own record keeps its level. A hero at level 12 with a
        // gain of 3 is computed as one at level 15, and an attack going from 1200 to 1350 shows a
        // gain of 150.
        msg::DHero raised = target->Dhero;
        raised.set_level(target->HeroLevel + gain);
        HeroData reached;
        if (reached.InitData(raised)) then[0] = reached.Attack, then[1] = reached.Defence, then[2] = reached.Hp;
    }
    for (int i = 0; i < 3; ++i) {
        auto* stat = Bind<engine::Text>(At(kPanelBg, stats[i]));
        SetText(stat, std::to_string(then[i]));
        PaintText(stat, picked && gain >= 1 ? kGreen : kWhite);
        auto* add = Bind<engine::Text>(At(kPanelBg, adds[i]));
        SetShown(add, picked && gain >= 1);
        SetText(add, Lang("UI_Window_HeroLevelUp_12", then[i] - now[i]));
    }
}

// Relies on setProperty having checked the target and its config. The button needs at least one
// pick and room to grow in level, rank or skill: a hero at its rank's level cap stays open while
// its rank is below maxTitle or its skill below skillMaxLv.
void Window_HeroLevelUpScript::levelUpButtonState() {
    const auto& target = param_.HeroData;
    const ConfHero& conf = *target->ConfHero;
    const bool open = target->HeroLevel < HeroLevelUpPreview::RankCap(*target) || target->Dhero.rank() < conf.maxTitle ||
                      target->Dhero.skilllevel() < conf.skillMaxLv;
    const bool enabled = !HeroLevelUpPicks::ReturnHeroDatas.empty() && open;
    if (auto* button = Bind<GameButton>(At(kInfo, "GameButton_LevelUp"))) button->SetButtonEnable(enabled);
    if (!enabled) PaintText(Bind<engine::Text>(At(kPanelBg, "Image_HeroLevel/Text_HeroLevel")), kWhite);
}

// Arms both confirmations anew for each press, so a question answered for an earlier press is
// asked again.
void Window_HeroLevelUpScript::OnClickHeroUpgrade() {
    checkHaveThree_ = true;
    checkInAllianceWarDefTeam_ = true;
    sendHeroUpgrade();
}

// Agreeing runs sendHeroUpgrade again from its start. The flag behind this question is already
// down by then, so the next pass goes on to the following check.
void Window_HeroLevelUpScript::redConfirm(const char* infoKey) {
    AskBeforeConsuming("barracks_level_up_panel_title_001", infoKey, [this] { sendHeroUpgrade(); });
}

// May run up to three times for one press. If the picks raise both questions, the first pass asks
// about rarity, the second about the defence team, and the third reaches the price. An empty pick
// list or a missing target ends it at once.
void Window_HeroLevelUpScript::sendHeroUpgrade() {
    const auto& picks = HeroLevelUpPicks::ReturnHeroDatas;
    if (picks.empty() || !param_.HeroData) return;
    if (checkHaveThree_) {
        // Lowered before the question is asked; if it stayed up, agreeing would bring the same
        // question back without end.
        checkHaveThree_ = false;
        if (preview_.ishavethree) return redConfirm("level_up_high_rarity_desc_001");
    }
    if (checkInAllianceWarDefTeam_) {
        checkInAllianceWarDefTeam_ = false;
        // The first pick found in the team is enough, so the question comes once for the whole
        // selection.
        for (const auto& hero : picks)
            if (EditTeamNewModel::Instance().IsInAllianceWarDefTeam(hero->ID, false))
                return redConfirm("alliance_war_chosen_war_hero_txt");
    }
    const std::int64_t price = cost();
    // Food equal to the price is enough. With 500 food and a price of 800, the missing 300 is
    // turned into a gem amount and the exchange window opens with cSExchangeFunc as its action.
    if (haveTok_ >= price) return heroUpgrade();
    Window_TwiceTokenConfirmForConstrustScript::Param buy;
    buy.ConfGameResourceSn = kFood;
    buy.NeedGemNum = PlayerModel::GetLackTokForGem(price - haveTok_, PlayerModel::Instance().TableFood);
    buy.ac = [this] { cSExchangeFunc(); };
    buy.NeedTokenNum = static_cast<std::int32_t>(price);
    UITwoManager::ShowWindow(kGemExchange, std::any(std::move(buy)));
}

// Needs a target and picks, both checked by sendHeroUpgrade, its caller.
void Window_HeroLevelUpScript::heroUpgrade() {
    msg::CSHeroUpgrade request;
    request.set_targetid(param_.HeroData->ID);
    for (const auto& hero : HeroLevelUpPicks::ReturnHeroDatas) request.add_useids(hero->ID);
    Functions::Net::Send(request, true);
    // The reply's own store changes must not rebuild the window the reply closes.
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
}

// Runs later, from the exchange window, so it checks the target again and reads the picks as they
// are at that moment. The target's ID goes first and the consumed heroes follow; the order is what
// tells them apart in this flat list.
void Window_HeroLevelUpScript::cSExchangeFunc() {
    if (!param_.HeroData) return;
    std::vector<std::int64_t> params{param_.HeroData->ID};
    for (const auto& hero : HeroLevelUpPicks::ReturnHeroDatas) params.push_back(hero->ID);
    PlayerModel::CSExchangeFunc(ExchangeFuncType, params);
}

void Window_HeroLevelUpScript::onHandleFoodTips() {
    engine::SceneObject* at = Bind(At(kTop, "Rect_Tok"));
    // Without the anchor the position falls back to a default vector. The tip is set off from it
    // by 0.4 and -0.8, so an anchor at (1.0, 3.0) puts it at (1.4, 2.2).
    const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowCommonTip(
        Lang("ui_tips_title_Food"),
        Lang("ui_tips_content_Food", NumHelper::ToNumberString(PlayerModel::Instance().Max_Food())),
        {p.x + 0.4f, p.y - 0.8f}, 0.5f);
}

// Handles an update of one hero while the window is open. That hero leaves the picks, which hold
// its former record, and the other picks stay.
void Window_HeroLevelUpScript::refreshUI(const std::shared_ptr<HeroData>& hero) {
    if (!IsOpen || !hero) return;
    auto& picks = HeroLevelUpPicks::ReturnHeroDatas;
    picks.erase(std::remove_if(picks.begin(), picks.end(), [&](const auto& h) { return h->ID == hero->ID; }), picks.end());
    // The target's new record has to be in place before setData and setProperty run, as both work
    // from param_.
    if (param_.HeroData && hero->ID == param_.HeroData->ID) param_.HeroData = hero;
    setData();
    // Follows setData because it compares the price with the food read there and sets IsMax again
    // after setData cleared it.
    setProperty();
}

// The list is emptied after the rows go back, so a second call can't return the same row twice.
void Window_HeroLevelUpScript::recyclePool() {
    for (HeroItem_New* row : heroPool_) HeroItem_New::RecycleHeroItem_New(row);
    heroPool_.clear();
}

// Rows and the target's card go back to the pool before the window is hidden and the hero list
// opens.
void Window_HeroLevelUpScript::closeUI() {
    recyclePool();
    UITwoManager::HideWindow(Id);
    UITwoManager::ShowWindow(kHeroList);
}

// Undoes what opening set up: the store registration, the guide anchor and the bar animation.
// After heroUpgrade the registration is already off, so this removal may find nothing to do.
void Window_HeroLevelUpScript::OnClose() {
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    for (int anchor : {150005, 150006, 150007, kGuideLevelUp}) DialogServices::GuideManagerRemove(anchor);
    if (slider_) slider_->StopDongHua();
    DialogWindow::OnClose();
}
