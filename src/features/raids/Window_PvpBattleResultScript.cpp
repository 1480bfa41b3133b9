/*
 * Shows the outcome of a PvP battle and leads on from it. OnData stores the parameters that the
 * other methods read; OnOpen fills both player panels, sets buttons and title, and lists food and
 * iron as cells, either at once or through the timer chain of revealNext. Each cell takes its kind
 * from its icon name and reads stock and cap live from PlayerModel. Trophies and stock are taken
 * as already holding the battle's result, so earlier values are got by subtracting.
 */
#include "features/raids/Window_PvpBattleResultScript.h"

#include <any>

#include "assets/media/SoundManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfRaidRank.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Tweens.h"
#include "engine/Utf8.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/PlayerCard.h"
#include "features/raids/RaidWindowParams.h"
#include "features/raids/RaidsModel.h"
#include "features/FeatureText.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "shell/DataCollectionManager.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/CommonUtil.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr int kFoodRow = 2, kIronRow = 3, kCountUpSound = 2017, kAnalyticsRow = 70001, kRebattleLimit = 2;
constexpr int kGuideLevel = 10307, kGuide = 1061001;
constexpr float kNameY = 37.0f, kCupCharWidth = 30.0f;
const engine::Color kGray{126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 1};
const engine::Color kFullText{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1};

// A resource kind's name, tip and stock against its cap.
struct Kind {
    std::string nameKey, tipTitle, tipText;
    std::int64_t stock = 0, cap = 0;
};
// Reads the player's figures afresh at each call. An empty nameKey leaves the cell without a name,
// as for Exp and Recruit. A type outside the four gives nullopt, and callers then show no name or
// tip and leave the bar alone.
std::optional<Kind> KindOf(const std::string& type) {
    const PlayerModel& p = PlayerModel::Instance();
    if (type == "Exp") return Kind{"", "ui_tips_title_Experience", "ui_tips_content_Experience", p.Exp, p.MaxExp};
    if (type == "Food") return Kind{"ui_tips_title_Food", "ui_tips_title_Food", "ui_tips_content_tips_Food", p.Food, p.Max_Food()};
    if (type == "Mineral")
        return Kind{"ui_tips_title_Iron", "ui_tips_title_Iron", "ui_tips_content_tips_Iron", p.Mineral, p.Max_Mineral()};
    if (type == "Recruit")
        return Kind{"", "ui_tips_title_Recruits", "ui_tips_content_tips_Recruits", p.PeopleNum, p.Max_PeopleNum()};
    return std::nullopt;
}

void SetLocalY(engine::SceneObject* o, float y) {
    if (o) o->transform().SetLocalPosition({0, y, 0});
}
void SetWidth(engine::SceneObject* o, float width) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta({width, rect->sizeDelta().y});
}
}  // namespace

// Makes a cell under parent, adding the component if the prefab's root lacks it. Gives null when
// the template does not load or no child is made, so callers test the result before InitUI.
TokenForPvpBattleResult* TokenForPvpBattleResult::GetTokenItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* cell = root->GetComponent<TokenForPvpBattleResult>();
    if (!cell) cell = root->AddComponent<TokenForPvpBattleResult>();
    if (auto* button = root->GetComponent<GameButton>()) button->onEnableClick().AddListener([cell] { cell->onHandleTips(); });
    return cell;
}

// Takes the first part found anywhere in the icon name, in the order listed and with case
// counting: a name such as "icon_iron" gives "Mineral", while "icon_Iron" gives an empty string.
std::string TokenForPvpBattleResult::getTokenType(const std::string& iconName) {
    for (const auto& [part, kind] : {std::pair{"exp", "Exp"}, {"food", "Food"}, {"iron", "Mineral"}, {"human", "Recruit"}})
        if (iconName.find(part) != std::string::npos) return kind;
    return {};
}

// Sets the cell up, either at its final amount or counting up to it. tokennum_ and name_ must be
// set before setSlider runs, since the bar is worked out from both.
void TokenForPvpBattleResult::InitUI(const std::string& iconName, std::int32_t num, bool isShowEffect) {
    engine::SceneObject* self = &gameObject();
    hero_view::Show(hero_view::Find(self, "Rect_Full"), false);
    tokennum_ = num;
    name_ = iconName;
    for (const char* part : {"Image_Icon", "Text_Nums", "Text_Name"})
        if (auto* g = hero_view::Find<engine::Graphic>(self, part)) g->set_color({1, 1, 1, 1});
    hero_view::SetIcon(hero_view::Find(self, "Image_Icon"), IconType::Token, iconName);
    const std::string type = getTokenType(iconName);
    const auto kind = KindOf(type);
    hero_view::SetText(hero_view::Find<engine::Text>(self, "Text_Name"), kind && !kind->nameKey.empty() ? feature_text::Lang(kind->nameKey) : "");
    auto* amount = hero_view::Find<engine::Text>(self, "Text_Nums");
    if (isShowEffect) {
        // The tween is started with this cell as its owner, and OnDestroy kills it by the same
        // pointer; otherwise the callback could go on using this and amount after they are gone.
        engine::Tweens::Value(0.0f, static_cast<float>(num), 1.0f, [this, amount, type, num](float v) {
            // The count runs in float; its end shows the amount itself, which a float may not hold.
            const bool done = v >= static_cast<float>(num);
            const auto shown = done ? std::int64_t{num} : static_cast<std::int64_t>(v);
            hero_view::SetText(amount, engine::Format("x{0}", shown));
            setSlider(shown);
            if (SoundManager* sound = SoundManager::Instance()) {
                // Only food asks for the counting sound, at each step. The stop comes after the
                // play, so the last step does not start it again.
                if (type == "Food") sound->PlaySound(kCountUpSound, SoundPlayType::Skip);
                if (done) sound->StopSound(kCountUpSound);
            }
        }, this);
        return;
    }
    if (auto* full = hero_view::Find<engine::Image>(self, "Rect_Full")) full->set_color({1, 1, 1, 1});
    hero_view::SetText(amount, engine::Format("x{0}", num));
    setSlider(num);
}

void TokenForPvpBattleResult::OnDestroy() { engine::Tweens::Kill(this); }

// Draws the bar for the amount counted so far. The stock is read as already holding the reward, so
// the bar starts below it and ends on it: stock 500, cap 1000 and reward 200 run from 300 (0.3) to
// 500 (0.5).
void TokenForPvpBattleResult::setSlider(std::int64_t shown) {
    const auto kind = KindOf(getTokenType(name_));
    auto* slider = hero_view::Find<engine::Slider>(&gameObject(), "Slider_Tok");
    if (!kind || !slider) return;
    // The test uses the final stock, not the counted one, so a full store is marked from the first
    // step and its bar is left untouched. Exp keeps its bar even at the cap.
    if (kind->stock >= kind->cap && getTokenType(name_) != "Exp") {
        hero_view::Show(hero_view::Find(&gameObject(), "Rect_Full"), true);
        setGray();
        return;
    }
    // A cap of 0 reads as an empty bar rather than a division by zero.
    const std::int64_t value = kind->stock + shown - tokennum_;
    slider->set_value(kind->cap > 0 ? static_cast<float>(value) / static_cast<float>(kind->cap) : 0.0f);
}

void TokenForPvpBattleResult::setGray() {
    for (const char* part : {"Image_Icon", "Text_Nums"})
        if (auto* g = hero_view::Find<engine::Graphic>(&gameObject(), part)) g->set_color(kGray);
}

void TokenForPvpBattleResult::onHandleTips() {
    const auto kind = KindOf(getTokenType(name_));
    if (!kind) return;
    const auto at = transform().position();
    TipManager::Instance().ShowCommonTip(feature_text::Lang(kind->tipTitle), feature_text::Lang(kind->tipText), {at.x, at.y - 0.7f}, 0.5f);
}

// Counts UTF-16 units, not bytes: a Chinese character of three bytes counts once, an emoji beyond
// the basic plane twice. 15 units give 55, 16 to 20 give 40, 21 give 30.
int Window_PvpBattleResultScript::SetPlayerFontSize(const std::string& name) {
    const std::size_t length = engine::Utf8::ToUtf16(name).size();
    if (length > 20) return 30;
    if (length >= 16) return 40;
    return 55;
}

void Window_PvpBattleResultScript::OnInit() {
    OnClick(Bind<GameButton>("gameButton_Next"), [this] { onNext(); });
    OnClick(Bind<GameButton>("gameButton_Rematch"), [this] { onRematch(); });
}

void Window_PvpBattleResultScript::OnData() {
    ReadParam(param_);
    if (StateHooks::RequestAllRankData.IsInstalled()) StateHooks::RequestAllRankData();
}

void Window_PvpBattleResultScript::OnOpen() {
    DialogWindow::OnOpen();
    const std::int32_t rebattles = RaidsModel::Instance().rebattleAmount;
    auto* rematch = Bind<GameButton>("gameButton_Rematch");
    if (rematch) rematch->SetButtonEnable(rebattles != 0);
    auto* count = Bind<engine::Text>("reBattleTime");
    if (count) count->set_color(rebattles != 0 ? UIColor::blue1 : UIColor::red3);
    fillPanel(Bind("player"), true);
    fillPanel(Bind("other_player"), false);
    SetText(count, feature_text::Lang("raid_battle_report_desc_006", rebattles, kRebattleLimit));
    SetShown(rematch, !param_.isWin);
    SetShown(count, !param_.isWin);
    SetAnchoredX(Bind<GameButton>("gameButton_Next"), param_.isWin ? 0.0f : 248.0f);
    // The win is tested first, so the fled flag matters only after a loss.
    const char* title = param_.isWin ? "battle_report_lose_tips_004"
                        : BattleManager::Instance().isFledBattle ? "battle_report_lose_tips_005"
                                                                 : "battle_report_lose_tips_001";
    SetText(Bind<engine::Text>("Rect_Top/title"), feature_text::Lang(title));
    tokReqs_.clear();
    // Both resources are listed even at an amount of 0, which shows as x0. A missing table row
    // leaves the icon name empty, and the cell then has no kind.
    for (const auto& [sn, num] : {std::pair{kFoodRow, param_.dDropInfo.food()}, {kIronRow, param_.dDropInfo.iron()}}) {
        const auto& row = ConfGameResource::Get(sn);
        tokReqs_.push_back({sn, num, row ? std::string(row->resIcon) : std::string()});
    }
    engine::SceneObject* layout = Bind("floor/Rect_Token/Rect_LayoutToken");
    OrbexUtil::DestoryAllChild(layout ? &layout->transform() : nullptr);
    hero_view::Show(Bind("floor/Rect_Token/empty"), false);
    // A new number for each opening makes the timers of an earlier one drop out in revealNext, as
    // they would add their cells to this list.
    const int run = ++revealRun_;
    if (!param_.IsShowEffect) {
        for (const auto& req : tokReqs_)
            if (auto* cell = TokenForPvpBattleResult::GetTokenItem(layout)) cell->InitUI(req.icon, req.num, false);
        hero_view::Show(Bind("floor/Rect_Token/empty"), layout && layout->transform().childCount() == 0);
    } else {
        revealNext(0, run);
    }
    sendAnalytics();
}

// Adds one cell per timer step and then calls itself for the next index. With two rewards the
// cells come after one and two steps of kRevealStep, and the call with index 2 only settles the
// empty mark.
void Window_PvpBattleResultScript::revealNext(std::size_t next, int run) {
    engine::SceneObject* layout = Bind("floor/Rect_Token/Rect_LayoutToken");
    if (next >= tokReqs_.size()) {
        hero_view::Show(Bind("floor/Rect_Token/empty"), layout && layout->transform().childCount() == 0);
        return;
    }
    OrbexUtil::SetTimeOut(kRevealStep, [this, next, run] {
        // The chain ends here if the window has been opened again, since tokReqs_ was rebuilt for
        // the new run, or if it is no longer loaded.
        if (run != revealRun_ || !IsLoaded()) return;
        if (auto* cell = TokenForPvpBattleResult::GetTokenItem(Bind("floor/Rect_Token/Rect_LayoutToken")))
            cell->InitUI(tokReqs_[next].icon, tokReqs_[next].num, true);
        revealNext(next + 1, run);
    });
}

void Window_PvpBattleResultScript::fillPanel(engine::SceneObject* panel, bool own) {
    // own equals isWin for just one of the two panels: after a loss the player's own gives false
    // and the opponent's true. The light is moved onto that panel.
    const bool shownWinner = own == param_.isWin;
    if (shownWinner)
        if (engine::SceneObject* light = Bind("raid_effect_winer_light"); light && panel)
            light->transform().SetLocalPosition(panel->transform().localPosition());
    const RaidsModel& model = RaidsModel::Instance();
    // Without match info the opponent's side is filled from a blank card.
    PlayerCard card = own ? PlayerCard::Own() : model.dMatchInfo ? PlayerCard::Of(*model.dMatchInfo) : PlayerCard{};
    engine::SceneObject* name = hero_view::Find(panel, "name");
    if (auto* text = hero_view::Find<engine::Text>(panel, "name")) {
        text->set_text(card.name);
        text->set_fontSize(SetPlayerFontSize(card.name));
    }
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "icon_bg/level_bg/level"), std::to_string(card.level));
    CommonUtil::SetPlayerBg(hero_view::Find<engine::Image>(panel, "icon_bg/bg"), card.avatarInfo);
    CommonUtil::SetPlayerPin(hero_view::Find<engine::Image>(panel, "icon_bg/icon/pin"), card.avatarInfo);
    if (auto* head = hero_view::Find<engine::Image>(panel, "icon_bg/icon")) head->set_sprite(CommonUtil::GetPlayerIcon(card.imageId));
    CommonUtil::SetPlayerMedalImg(hero_view::Find<engine::Image>(panel, "icon_bg/medal"), card.medalLv);
    hero_view::Show(hero_view::Find(panel, "alliance"), !card.alliance.empty());
    hero_view::SetText(hero_view::Find<engine::Text>(panel, "alliance"), card.alliance);
    SetLocalY(name, card.alliance.empty() ? 0.0f : kNameY);
    hero_view::Show(hero_view::Find(panel, "cup"), own);
    hero_view::Show(hero_view::Find(panel, "winner"), shownWinner);
    hero_view::Show(hero_view::Find(panel, "gold"), shownWinner);
    if (!own) return;
    const std::string change = std::to_string(param_.medalChange);
    auto* cups = hero_view::Find<engine::Text>(panel, "cup/cup_num");
    if (param_.isWin) {
        hero_view::SetText(cups, feature_text::Lang("raid_battle_report_desc_002", param_.medalChange));
        // The width follows the length of the number. A win leaves room for one character more, so
        // 28 gives 3 * 30 = 90; a loss of 15 is "-15", whose minus is already counted, and also
        // gives 90.
        SetWidth(hero_view::Find(panel, "cup/cup_num"), static_cast<float>(change.size() + 1) * kCupCharWidth);
    } else {
        hero_view::SetText(cups, change);
        SetWidth(hero_view::Find(panel, "cup/cup_num"), static_cast<float>(change.size()) * kCupCharWidth);
    }
    const PlayerModel& p = PlayerModel::Instance();
    // MedalNum already includes the change, so the former rank comes from subtracting it: 1010
    // after a win of 30 means 980 before. Widening first keeps the subtraction from overflowing.
    // The rank line shows for a rise and a fall alike.
    const int before = ConfRaidRank::CalculateMedalLv(std::int64_t{p.MedalNum} - param_.medalChange);
    auto* rank = Bind<engine::Text>("medal_change");
    SetShown(rank, before != p.MedalLevel);
    if (before != p.MedalLevel)
        SetText(rank, feature_text::Lang("battle_report_lose_tips_006", feature_text::Lang("raid_rank_name_00" + std::to_string(before)),
                                       feature_text::Lang("raid_rank_name_00" + std::to_string(p.MedalLevel))));
}

// Reports both players' trophies and ranks before and after the battle. The opponent is given the
// opposite change, worked out here: with +30, an opponent at 500 is recorded as 500 and then 470.
// Without match info the starting figure is 0.
void Window_PvpBattleResultScript::sendAnalytics() {
    const PlayerModel& p = PlayerModel::Instance();
    const auto& opponent = RaidsModel::Instance().dMatchInfo;
    DataCollectionManager::RaidTrophies raid;
    // The record holds an int32: clamped, not wrapped, for a change far off the count.
    raid.attackPlayerPrimitiveTrophy = Clamp32(std::int64_t{p.MedalNum} - param_.medalChange);
    raid.attackPlayerChangedTrophy = p.MedalNum;
    raid.attackPlayerPrimitiveRank = ConfRaidRank::CalculateMedalLv(raid.attackPlayerPrimitiveTrophy);
    raid.attackPlayerChangedRank = ConfRaidRank::CalculateMedalLv(raid.attackPlayerChangedTrophy);
    raid.attackedPlayerPrimitiveTrophy = opponent ? opponent->medal() : 0;
    raid.attackedPlayerChangedTrophy = raid.attackedPlayerPrimitiveTrophy - param_.medalChange;
    raid.attackedPlayerPrimitiveRank = ConfRaidRank::CalculateMedalLv(raid.attackedPlayerPrimitiveTrophy);
    raid.attackedPlayerChangedRank = ConfRaidRank::CalculateMedalLv(raid.attackedPlayerChangedTrophy);
    raid.battleResult = param_.isWin ? 1 : 2;
    DataCollectionManager::Instance().RaidDataCollection(kAnalyticsRow, raid);
}

// Serves the Next button and OnBack, and picks the destination by where the battle came from. A
// type not listed returns before HideWindow, so the window stays open.
void Window_PvpBattleResultScript::onNext() {
    switch (static_cast<PvpBattleType>(param_.pvpBattleType)) {
        case PvpBattleType::BattleLog:
            JumpManager::Instance().EnterHomeScreen(false, true);
            UITwoManager::ShowWindow(WindowType::Window_WatchTower);
            break;
        case PvpBattleType::PvpStage: {
            const auto level = static_cast<std::int32_t>(static_cast<std::uint32_t>(param_.pvpBattleParam));
            auto& world = Window_BattleResultScript::Models();
            // The map points are refreshed before the map screen is entered. Without the hook the
            // level counts as not the last, and the jump goes to its chapter; a level with no
            // table row just closes the window.
            if (world.WorldMapModelIsLastLevel.IsInstalled() && world.WorldMapModelIsLastLevel(level)) {
                if (world.WorldMapModelRefreshWorldMapPoint.IsInstalled()) world.WorldMapModelRefreshWorldMapPoint();
                if (level == kGuideLevel && StateHooks::SetDediva.IsInstalled()) StateHooks::SetDediva(kGuide);
                JumpManager::Instance().EnterMapScreen(false, 0, false);
            } else if (const auto& row = ConfLevelInfo::Get(level)) {
                JumpManager::Instance().JumpMapChapter({row->chapter});
            }
            break;
        }
        case PvpBattleType::Raids:
            JumpManager::Instance().EnterHomeScreen(false, true);
            UITwoManager::ShowWindow(WindowType::WINDOW_RADIS);
            break;
        default: return;
    }
    UITwoManager::HideWindow(Id);
}

// Takes the battle type from RaidsModel, not from param_. For the three listed types the home
// screen is entered before the ready window is shown. The count is tested here too, because the
// method is public and can be called without the button.
void Window_PvpBattleResultScript::onRematch() {
    if (RaidsModel::Instance().rebattleAmount == 0) return;
    const auto type = RaidsModel::Instance().pvpBattleType;
    if (type == PvpBattleType::Raids || type == PvpBattleType::PvpStage || type == PvpBattleType::BattleLog)
        JumpManager::Instance().EnterHomeScreen(false, true);
    UITwoManager::ShowWindow(WindowType::WINDOW_RAIDSREADYTOBATTLE, std::any(raid_params::ReadyToBattle{OpenRaidReadyToBattleType::FromPvpBattleResult, 0}));
    UITwoManager::HideWindow(Id);
}

void Window_PvpBattleResultScript::OnClose() {
    DialogWindow::OnClose();
    hero_view::Show(Bind("floor/Rect_Token/empty"), false);
    // The flag outlives the window, so it is cleared here; left set, a later plain loss would get
    // the fled title.
    BattleManager::Instance().isFledBattle = false;
}
