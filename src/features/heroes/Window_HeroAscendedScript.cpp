/*
 * Shows a hero before and after a rank-up side by side, prices the step and sends the request.
 * Opening resets the working state, wires the buttons and reads the parameters; initUI then fills
 * the old side, the new side and the costs in that order. The new side picks the upgrade row, the
 * next skill level and the impact list, which the costs, the skill tips and the ascend button read
 * afterwards. The ascend button either sends the request or offers to make up the missing food.
 * Figure loads carry the value of opening_ they started with, so a late one can be told from the
 * current opening.
 */
#include "features/heroes/Window_HeroAscendedScript.h"

#include <any>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpgrade.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "features/viewparts/HeroResultFigure.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/RankUpCosts.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

// One list for the class, not one per window. OnOpen empties it and initCosts refills it, so it
// stays empty when the window opens without a hero.
std::vector<QingQiuJiChuShuJu> Window_HeroAscendedScript::ReqBaseDatas;

namespace {
using hero_view::kFood;
using hero_view::kHeroInfo;
using hero_view::kHeroList;
using hero_view::Lang;
// Handed to LoadFigure for both figures, the current one as well as the next, so the two sides
// stay alike.
constexpr float kNextFigureFactor = 0.65f;
const char* const kOld = "Rect_OldHeroInfo";
const char* const kNew = "Rect_NewHeroInfo";

std::string SidePath(const std::string& side, const char* path) { return side + "/" + path; }

// Characters of a text, not its bytes.
int Characters(const std::string& text) {
    int n = 0;
    // In UTF-8 a continuation byte has the form 10xxxxxx, and leaving those out counts code
    // points. A three-byte character such as E4 B8 AD adds 1, because only E4 passes the test.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// An index off either end reads as 0: a list of five answers for 0 to 4, while -1 and 5 give 0.
// The 64-bit index lets a caller subtract 1 from any int level without overflow.
std::int32_t Entry(const std::vector<std::int32_t>& list, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

void Window_HeroAscendedScript::OnInit() {
    DialogWindow::OnInit();
    hero_view::BelowNotch(Bind("Rect_Top"));
    if (auto* tok = Bind<GameButton>("Rect_Top/Rect_Tok")) tok->IsPlayAnim = false;
}

void Window_HeroAscendedScript::OnOpen() {
    DialogWindow::OnOpen();
    ++opening_;
    // initNew appends to the impact list and adds to skillInfoNum_, so without this reset a
    // reopened window would also list and count the last hero's impacts.
    nextskilllevel_ = skillInfoNum_ = 0;
    ReqBaseDatas.clear();
    confImpactIDs_.clear();
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_Ascend"), [this] { heroUpgradeRank(); });
    OnClick(Bind<GameButton>("Rect_OldHeroInfo/Image_Bg/Image_TeamCost"), [] {
        TipManager::Instance().ShowBigCommonTip(Text("ui_tips_title_TeamCost"), Text("ui_tips_content_TeamCost"), {-160, 125});
    });
    OnClick(Bind<GameButton>("Rect_NewHeroInfo/Image_Bg/Image_TeamCost"), [] {
        TipManager::Instance().ShowBigCommonTip(Text("ui_tips_title_TeamCost"), Text("ui_tips_content_TeamCost"), {210, 125});
    });
    OnClick(Bind<GameButton>("Rect_OldHeroInfo/Image_Bg/Image_SpecialSkill"), [this] { onHandleOldSkillTips(); });
    OnClick(Bind<GameButton>("Rect_NewHeroInfo/Image_Bg/Image_SpecialSkill"), [this] { onHandleNewSkillTips(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Tok"), [this] {
        engine::SceneObject* button = Bind("Rect_Top/Rect_Tok");
        // Read at the tap, so the tip follows the button's current place: a button at (1, 3) puts
        // it at (1.4, 2.2). Without a button the offsets start from zero.
        const engine::Vector3 p = button ? button->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Text("ui_tips_title_Food"),
                                             Lang("ui_tips_content_Food", NumHelper::ToNumberString(PlayerModel::Instance().Max_Food())),
                                             {p.x + 0.4f, p.y - 0.8f}, 0.5f);
    });
    // Cleared first so that no hero of an earlier opening is left if ReadParam fills nothing in.
    // The button handlers wired above read param_ when tapped, so they see the new values.
    param_ = Param{};
    ReadParam(param_);
    initUI();
    UITwoManager::HideWindow(kHeroInfo);
}

void Window_HeroAscendedScript::OnClose() {
    DialogWindow::OnClose();
    // These paths match the buttons wired in OnOpen; a button added there needs its path here too,
    // or its listener outlives the opening.
    for (const char* path : {"Rect_Top/gameButton_Close", "GameButton_Ascend", "Rect_OldHeroInfo/Image_Bg/Image_TeamCost",
                             "Rect_NewHeroInfo/Image_Bg/Image_TeamCost", "Rect_OldHeroInfo/Image_Bg/Image_SpecialSkill",
                             "Rect_NewHeroInfo/Image_Bg/Image_SpecialSkill", "Rect_Top/Rect_Tok"})
        if (auto* b = Bind<GameButton>(path)) b->onEnableClick().RemoveAllListeners();
    // Figures and glows are loaded as children of these holders, so emptying them releases what
    // this opening put on screen.
    for (const char* path : {"Rect_OldHeroInfo/Image_HeroBody", "Rect_NewHeroInfo/Image_HeroBody", "Rect_NewHeroInfo/Image_Bg/Rect_SkillTexiao"})
        if (auto* holder = Bind(path)) OrbexUtil::ClearChildrenImmediate(&holder->transform());
}

void Window_HeroAscendedScript::initUI() {
    PlayerModel& player = PlayerModel::Instance();
    // heroUpgradeRank later weighs the price against this reading, not against the player's food
    // at the time of the tap.
    haveTok_ = player.Food;
    SetText(Bind<engine::Text>("Rect_Top/Rect_Tok/Image_TokBg/Text_TokNum"), player.GetTokText("Food"));
    hero_view::SetIcon(Bind("Rect_Top/Rect_Tok/Image_Tok"), IconType::Token, "icon_resource_food");
    const std::int64_t maxFood = player.Max_Food();
    // A maximum of zero or less shows a full bar instead of dividing by zero. Otherwise the bar
    // takes the held share: 300 of 1200 gives 0.25.
    if (auto* bar = Bind<engine::Slider>("Rect_Top/Rect_Tok/Image_TokBg/Slider_SliderFood"))
        bar->set_value(maxFood > 0 ? static_cast<float>(haveTok_) / static_cast<float>(maxFood) : 1.0f);
    // Cleared ahead of the early return, so without a hero the ascend handler finds no row and no
    // permission and does nothing.
    confHeroUpgrade_ = nullptr;
    confSkill_ = nullptr;
    isItemEnough_ = isCanUpgradeRank_ = false;
    const auto& hero = param_.HeroData;
    if (!hero || !hero->ConfHero) return;
    const auto cap = hero->ConfHero->RankCap(hero->Dhero.rank());
    SetText(Bind<engine::Text>("Text_Info"), Lang("equip_ui_desc_04", cap.value_or(0)));
    // Must be set before the two sides are filled: showSkill takes the icon from it and initNew
    // takes the impacts.
    confSkill_ = ConfSkill::Get(hero->ConfHero->specialSkill);
    initOld();
    initNew();
    // Has to follow initNew, which picks the upgrade row; run earlier, it would see a null row and
    // a food price of 0.
    initCosts();
}

// Both sides share one layout below their root, so the same relative paths serve kOld and kNew. It
// dereferences the hero and its ConfHero, which initUI has checked.
void Window_HeroAscendedScript::showSkill(const std::string& side, int level) {
    const ConfHero& conf = *param_.HeroData->ConfHero;
    engine::SceneObject* icon = Bind(SidePath(side, "Image_Bg/Image_SpecialSkill"));
    hero_view::SetIcon(icon, IconType::HeroSkillIcon, confSkill_ ? std::string(confSkill_->icon) : "");
    SetText(Bind<engine::Text>(SidePath(side, "Image_Bg/Image_SpecialSkill/Image_SpecialSkillBg/Text_SpecialSkillLevel")), std::to_string(level));
    if (const auto relation = ConfRelation::Get(conf.relation))
        if (auto* frame = Bind<engine::Image>(SidePath(side, "Image_Bg/Image_SpecialSkill/Image_SkillBg")))
            frame->set_color(hero_view::Html(std::string(relation->troopFrameColor)));
}

// Stars and name come from the hero's configuration and are the same on both sides; the rank marks
// are what differs.
void Window_HeroAscendedScript::showRank(const std::string& side, int rank) {
    const ConfHero& conf = *param_.HeroData->ConfHero;
    hero_view::ShowFirst(Bind(SidePath(side, "Rect_HeroInfo/Rect_Stars")), conf.star);
    hero_view::ShowRankMarks(Bind(SidePath(side, "Rect_HeroInfo/Rect_Rank/Image_RankBg")), conf.maxTitle, rank);
    SetText(Bind<engine::Text>(SidePath(side, "Rect_HeroInfo/Text_HeroName")), Text(conf.name));
}

void Window_HeroAscendedScript::initOld() {
    const auto& hero = param_.HeroData;
    const std::uint64_t opening = opening_;
    engine::SceneObject* body = Bind("Rect_OldHeroInfo/Image_HeroBody");
    // Clearing comes before the load, so the new figure does not join one already in the holder.
    if (body) OrbexUtil::ClearChildrenImmediate(&body->transform());
    hero_result::LoadFigure(body, hero->ConfHero, kNextFigureFactor, [this, opening] { return opening == opening_; });
    SetText(Bind<engine::Text>("Rect_OldHeroInfo/Rect_HeroInfo/Text_HeroLevel"), Lang("UI_Window_HeroAscension_02", hero->HeroLevel));
    SetText(Bind<engine::Text>("Rect_OldHeroInfo/Image_Bg/Image_Attack/Text_Attack"), std::to_string(hero->Attack));
    SetText(Bind<engine::Text>("Rect_OldHeroInfo/Image_Bg/Image_Defence/Text_Defence"), std::to_string(hero->Defence));
    SetText(Bind<engine::Text>("Rect_OldHeroInfo/Image_Bg/Image_Hp/Text_Hp"), std::to_string(hero->Hp));
    showSkill(kOld, hero->Dhero.skilllevel());
    showRank(kOld, hero->Dhero.rank());
    SetText(Bind<engine::Text>("Rect_OldHeroInfo/Image_Bg/Image_TeamCost/Text_TeamCost"), std::to_string(hero->TeamCost));
}

void Window_HeroAscendedScript::initNew() {
    const auto& hero = param_.HeroData;
    const ConfHero& conf = *hero->ConfHero;
    const int rank = hero->Dhero.rank();
    // The row is looked up by the rank being left, not the one being reached. With a maxTitle of
    // 5, rank 4 reads row 4, while rank 5 gets null, which prices the food at 0 and makes
    // heroUpgradeRank return.
    confHeroUpgrade_ = rank < conf.maxTitle ? conf.UpgradeRow(rank) : nullptr;
    engine::SceneObject* body = Bind("Rect_NewHeroInfo/Image_HeroBody");
    engine::SceneObject* skillGlow = Bind("Rect_NewHeroInfo/Image_Bg/Rect_SkillTexiao");
    // Both holders are emptied before anything is placed, because the body holder receives a glow
    // as well as the figure and a later clear would remove the glow.
    for (engine::SceneObject* holder : {body, skillGlow})
        if (holder) OrbexUtil::ClearChildrenImmediate(&holder->transform());
    hero_result::PlaceColourGlow(body, conf, {0, -450, 0}, 150);
    const std::uint64_t opening = opening_;
    hero_result::LoadFigure(body, hero->ConfHero, kNextFigureFactor, [this, opening] { return opening == opening_; });
    hero_result::PlaceColourGlow(skillGlow, conf, {0, 0, 0}, 50);

    SetText(Bind<engine::Text>("Rect_NewHeroInfo/Rect_HeroInfo/Text_HeroLevel"), Lang("UI_Window_HeroAscension_02", 1));
    // The next rank's stats are the hero's record at that rank and level 1, talents included.
    msg::DHero ranked = hero->Dhero;
    // A rank at the int32 end has no higher one to read: it stays where it is.
    const int nextRank = Clamp32(std::int64_t{rank} + 1);
    // The changes go to a copy of the protocol record, so the hero's real rank and level stay as
    // they are.
    ranked.set_rank(nextRank);
    ranked.set_level(1);
    HeroData next;
    // If the record cannot be built, the three stats count as 0 instead of being read from a
    // half-filled HeroData.
    const bool built = next.InitData(ranked);
    const int stats[] = {built ? next.Attack : 0, built ? next.Defence : 0, built ? next.Hp : 0};
    const int now[] = {hero->Attack, hero->Defence, hero->Hp};
    const char* values[] = {"Image_Attack/Text_Attack", "Image_Defence/Text_Defence", "Image_Hp/Text_Hp"};
    const char* gains[] = {"Image_Attack/Text_AddAtt", "Image_Defence/Text_AddDef", "Image_Hp/Text_AddHp"};
    for (int i = 0; i < 3; ++i) {
        SetText(Bind<engine::Text>(std::string("Rect_NewHeroInfo/Image_Bg/") + values[i]), std::to_string(stats[i]));
        // The gain can be negative, because the next rank is measured at level 1 against the
        // hero's present level: 800 against 950 passes -150. The 64-bit widening keeps the
        // subtraction from overflowing.
        SetText(Bind<engine::Text>(std::string("Rect_NewHeroInfo/Image_Bg/") + gains[i]), Lang("UI_Window_HeroLevelUp_12", std::int64_t{stats[i]} - now[i]));
    }

    const int skill = hero->Dhero.skilllevel();
    // The skill gains one level per rank-up until its maximum: level 3 of 5 becomes 4, while 5 of
    // 5 stays 5. In the second case nothing rises, and the glow below stays hidden.
    nextskilllevel_ = skill < AmountOrNone(conf.skillMaxLv) ? skill + 1 : skill;
    showSkill(kNew, nextskilllevel_);
    hero_view::Show(skillGlow, nextskilllevel_ > skill);
    // Enemy impacts go in before friendly ones, and the skill tips receive the ids in that order.
    if (confSkill_) {
        for (int id : confSkill_->impactEnemy) confImpactIDs_.push_back(id);
        for (int id : confSkill_->impactFriend) confImpactIDs_.push_back(id);
    }
    for (int id : confImpactIDs_) {
        const auto impact = ConfImpact::Get(id);
        if (!impact || impact->impactDes.empty()) continue;
        const std::string format = Text(impact->impactDes);
        // The text itself decides the source: a description with a percent sign takes its value
        // from rate, any other from num. Entries are indexed from 0, so skill level 3 reads entry
        // 2, and level 0 asks for -1, which Entry answers with 0.
        const bool percent = format.find('%') != std::string::npos;
        const std::int32_t value = Entry(percent ? impact->rate : impact->num, std::int64_t{skill} - 1);
        // Adds up the length of the filled-in descriptions, which showSkillTip uses to choose the
        // tip's size. It is measured at the current skill level and serves the tips of both sides.
        skillInfoNum_ += Characters(Lang(impact->impactDes, value));
    }
    showRank(kNew, nextRank);
    // Without an upgrade row, as at the top rank, the hero's current team cost is shown again.
    SetText(Bind<engine::Text>("Rect_NewHeroInfo/Image_Bg/Image_TeamCost/Text_TeamCost"),
            std::to_string(confHeroUpgrade_ ? AmountOrNone(confHeroUpgrade_->teamCostAdd) : hero->TeamCost));
}

// Hands the cost box, info text and button to ShowGate and keeps its verdict for the tap handler.
// A null row is passed on with a food price of 0.
void Window_HeroAscendedScript::initCosts() {
    const rank_up::Gate gate = rank_up::ShowGate(Bind("Image_Bottom/Rect_ItemBox"), Bind<engine::Text>("Text_Info"),
                                                 Bind<GameButton>("GameButton_Ascend"), confHeroUpgrade_, kFood,
                                                 confHeroUpgrade_ ? confHeroUpgrade_->upgradeFood : 0, param_.HeroData->HeroLevel);
    ReqBaseDatas = gate.costs.entries;
    isItemEnough_ = gate.costs.itemsHeld;
    isCanUpgradeRank_ = gate.canRankUp;
}

void Window_HeroAscendedScript::showSkillTip(engine::Vector2 at, int level) {
    if (!confSkill_ || !param_.HeroData) return;
    const std::string name = Text(confSkill_->name);
    const std::int32_t attack = param_.HeroData->Attack;
    // The number of impacts and the total text length choose between the two tips. Both get the
    // hero's current attack, even when the level shown is the next one.
    if (UsesBigSkillTip(confImpactIDs_.size(), skillInfoNum_)) TipManager::Instance().ShowBigSkillTip(name, confImpactIDs_, level, at, false, attack);
    else TipManager::Instance().ShowSmallSkillTip(name, confImpactIDs_, level, at, attack);
}

void Window_HeroAscendedScript::onHandleOldSkillTips() {
    // The check is needed here as well, because the level argument is read from the hero before
    // showSkillTip can run its own check.
    if (param_.HeroData) showSkillTip({-200, -172}, param_.HeroData->Dhero.skilllevel());
}

void Window_HeroAscendedScript::onHandleNewSkillTips() { showSkillTip({160, -172}, nextskilllevel_); }

void Window_HeroAscendedScript::heroUpgradeRank() {
    // Without a hero, an upgrade row or the gate's permission, a tap sends nothing and offers
    // nothing.
    if (!isCanUpgradeRank_ || !confHeroUpgrade_ || !param_.HeroData) return;
    const std::int64_t need = confHeroUpgrade_->upgradeFood;
    // Holding exactly the price is enough: 500 held against 500 needed sends the request. The
    // return keeps the shortfall offer from following it.
    if (haveTok_ >= need) {
        msg::CSHeroUpgradeRank request;
        request.set_targetid(param_.HeroData->ID);
        Functions::Net::Send(request, true);
        return;
    }
    // Only food is priced: the button is off while an item is short.
    rank_up::OfferShortfall(kFood, need, haveTok_, PlayerModel::Instance().TableFood, [this] { cSExchangeFunc(); },
                            [param = param_] { UITwoManager::ShowWindow(Id, std::any(param)); });
}

void Window_HeroAscendedScript::cSExchangeFunc() {
    // Checked again because this runs later than the tap that made the offer, and param_ may have
    // been reset in between.
    if (param_.HeroData) PlayerModel::CSExchangeFunc(ExchangeFuncType, {param_.HeroData->ID});
}

void Window_HeroAscendedScript::closeUI() {
    UITwoManager::HideWindow(Id);
    // Leads back to the list; the info window that OnOpen hid is not shown again from here.
    UITwoManager::ShowWindow(kHeroList, std::any(), nullptr, 1);
}
