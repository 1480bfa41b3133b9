/*
 * Lets the player pick troops to feed to one target and previews the outcome before anything is
 * sent. setData collects the candidates, Pick moves them in and out of the static
 * ReturnTroopDatas, and setProperty works out price, experience, reachable levels and stat gains
 * from that list after each pick. The level-up button passes up to two confirmations, then either
 * sends the request or offers gems for the missing food. Store updates come back through
 * refreshUI. The chosen list and the gains are static because the result window reads them too.
 */
#include "features/viewparts/LevelUpConfirm.h"
#include "features/teams/TeamRows.h"
#include "features/teams/Window_TroopLevelUpScript.h"

#include <algorithm>
#include <cstdint>
#include <any>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "engine/Format.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Selectable.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/SliderJinduScript.h"
#include "features/teams/TroopBuffScript.h"
#include "features/teams/TroopRules.h"
#include "features/teams/TroopsItem_New.h"
#include "foundation/NumHelper.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/troop.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

// The troops chosen to be eaten, in the order they were tapped. OnData empties the list, so a
// choice does not carry over into the next opening.
std::vector<std::shared_ptr<TroopData>> Window_TroopLevelUpScript::ReturnTroopDatas;
// Stat gains of the previewed level-up by column name. Only gains above zero are stored, so a
// missing key means no gain.
std::map<std::string, int> Window_TroopLevelUpScript::addbuff;
// Set from the last preview. While it is true, Pick refuses further troops but still lets chosen
// ones go.
bool Window_TroopLevelUpScript::IsMax = false;

namespace {
constexpr int kGemExchange = 1514;
constexpr std::int32_t kFood = 2;
const char* const kInfo = "Image_Bgbb/Rect_TroopInfo/";
const char* const kBg = "Image_Bgbb/Rect_TroopInfo/Image_Bg/";
const engine::Color kRaisedGreen = hero_view::Html("#ADFF31");
const engine::Color kPriceShort = hero_view::Html("#D0706D");

std::int64_t SupplyOf(const TroopData& troop) {
    const ConfTroopsUpLevel* row = ConfTroopsUpLevel::Find(troop.Star, troop.Level);
    return row ? row->supplyExp : 0;
}

// Troops are matched by ID rather than by pointer, so another record object of the same troop
// still counts as chosen.
bool Selected(const std::shared_ptr<TroopData>& troop) {
    const auto& list = Window_TroopLevelUpScript::ReturnTroopDatas;
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->ID == troop->ID; });
}

// A troop that may never be eaten: in a normal team, locked, or defending in the alliance war.
bool Protected(const TroopData& troop) {
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    // The lock is tested first and spares both team lookups. A troop without a team list is
    // treated as being in no team.
    return troop.IsLock || !teams.GetTroopInTeamList(troop.ID, true).value_or(std::vector<std::int32_t>{}).empty() ||
           teams.IsTroopInAllianceWarDefTeam(troop.ID, true);
}

constexpr const char* kNoCapText = "barracks_level_up_panel_desc_004";

void SetBar(engine::Slider* bar, std::int64_t exp, std::int64_t need) {
    // A level that asks for nothing shows full rather than dividing by zero.
    if (bar) bar->set_value(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
}
}  // namespace

void Window_TroopLevelUpScript::Open(const std::shared_ptr<TroopData>& troop) {
    UITwoManager::ShowWindow(Id, std::any(Param{troop}));
}

int Window_TroopLevelUpScript::getAddBuffNum(const std::string& key) {
    // A find instead of the index operator keeps a mere question from adding a zero entry to the
    // map.
    const auto it = addbuff.find(key);
    return it == addbuff.end() ? 0 : it->second;
}

Window_TroopLevelUpScript::~Window_TroopLevelUpScript() {
    TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_);
}

void Window_TroopLevelUpScript::OnInit() {
    DialogWindow::OnInit();
    grid_ = Bind<ScrollViewLoop>("scrollViewLoop_TroopLoopList");
    ut_ = Bind<UTweenScale>(std::string(kBg) + "Image_HeroLevel/Text_TroopLevel");
    if (!ut_)
        if (engine::SceneObject* level = Bind(std::string(kBg) + "Image_HeroLevel/Text_TroopLevel")) {
            // Built only when the level text has no tween of its own: it grows from 1 to 1.3 in
            // 0.2 seconds. It starts disabled so that nothing moves until setProperty previews a
            // gain.
            ut_ = level->AddComponent<UTweenScale>();
            ut_->from = {1, 1, 1};
            ut_->to = {1.3f, 1.3f, 1};
            ut_->m_duration = 0.2f;
            ut_->SetEnabled(false);
        }
    // The grown level text settles back once the tween ends.
    if (ut_)
        ut_->onFinished.Add([this] {
            ut_->SetEnabled(false);
            ut_->transform().SetLocalScale({1, 1, 1});
        });
    // kInfo ends in a slash because it serves as a prefix. The panel itself is bound by the same
    // path without its last character, Image_Bgbb/Rect_TroopInfo.
    if (engine::SceneObject* holder = Bind(std::string(kInfo).substr(0, std::string(kInfo).size() - 1))) {
        slider_ = holder->GetComponent<SliderJinduScript>();
        if (!slider_) slider_ = holder->AddComponent<SliderJinduScript>();
        slider_->Slider = Bind<engine::Slider>(std::string(kBg) + "Slider_SliderExp");
        slider_->Slider_qian = Bind<engine::Slider>(std::string(kBg) + "Slider_qian");
        slider_->Text_Slider = Bind<engine::Text>(std::string(kBg) + "Text_SliderExp");
        slider_->Text_Level = Bind<engine::Text>(std::string(kBg) + "Image_HeroLevel/Text_TroopLevel");
    }
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>(std::string(kInfo) + "GameButton_LevelUp"), [this] { OnClickTroopUpgrade(); });
    OnClick(Bind<GameButton>("Rect_Tok"), [this] { onHandleFoodTips(); });
    // Removing first keeps a single registration even if the delegate was already added; twice
    // would run refreshUI twice for one update.
    TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_);
    TroopModel::Instance().OnGengxin.Add(onTroopUpdate_);
}

void Window_TroopLevelUpScript::OnData() {
    DialogWindow::OnData();
    param_ = Param{};
    ReadParam(param_);
    ReturnTroopDatas.clear();
    IsMax = false;
    haveTok_ = PlayerModel::Instance().Food;
    // The last previewed gain starts at 0, so the first pick that brings a level plays the tween.
    levelUpNum_ = 0;
    setData();
}

// Rebuilds the candidates: troops that share the target's relation, without the target itself. The
// old list is cleared before the target is checked, so a missing target leaves an empty grid
// rather than a stale one.
void Window_TroopLevelUpScript::setData() {
    troopDatasNoMy_.clear();
    ishavethree_ = false;
    IsMax = false;
    const auto& target = param_.TroopData;
    if (!target || !target->ConfTroops) return;
    for (const auto& troop : TroopModel::Instance().GetSYValue())
        if (troop->ID != target->ID && troop->ConfTroops->relation == target->ConfTroops->relation)
            troopDatasNoMy_.push_back(troop);
    // The grid addresses troops by their position in this list, so the sorted order is also the
    // order on screen.
    troop_rules::SortForLevelUp(troopDatasNoMy_);
}

void Window_TroopLevelUpScript::OnOpen() {
    DialogWindow::OnOpen();
    // Set only around this one initUI call. It makes setProperty place the bar directly, where
    // later calls animate it.
    isFirstOpen_ = true;
    initUI();
    isFirstOpen_ = false;
}

// The experience the target needs to leave its present level. Zero stands both for a level that
// asks for nothing and for a missing row, and callers show the two alike.
std::int64_t Window_TroopLevelUpScript::r0() const {
    const auto& t = param_.TroopData;
    const ConfTroopsUpLevel* row = t ? ConfTroopsUpLevel::Find(t->Star, t->Level) : nullptr;
    return row ? row->upgradeExp : 0;
}

void Window_TroopLevelUpScript::initUI() {
    hero_view::SetIcon(Bind("Rect_Tok/Image_Tok"), IconType::Token, "icon_resource_food");
    hero_view::SetIcon(Bind(std::string(kInfo) + "Rect_Tok/Image_CostTok"), IconType::Token, "icon_resource_food");
    const auto& target = param_.TroopData;
    if (!target || !target->ConfTroops) return;
    SetText(Bind<engine::Text>(std::string(kInfo) + "Text_TroopName"), team_rows::Text(std::string(target->ConfTroops->name)));
    // Must come before setProperty, which limits the preview by the maxAddLevel_ and hasCap_ set
    // here.
    setCanAddLevel();
    initHeroList();
    setTroopInfo();
    SetText(Bind<engine::Text>(std::string(kBg) + "Image_HeroLevel/Text_TroopLevel"), std::to_string(target->Level));
    SetBar(Bind<engine::Slider>(std::string(kBg) + "Slider_SliderExp"), target->Exp, r0());
    setProperty();
    if (slider_) slider_->Init();
}

// A cap of 30 and a troop at 27 leave 3 levels; a troop above its cap gives a negative number,
// which setProperty treats as not raisable. hasCap_ is kept apart because a troop at its cap and a
// troop without one both end with 0.
void Window_TroopLevelUpScript::setCanAddLevel() {
    const auto cap = troop_rules::LevelCap(*param_.TroopData);
    const auto sn = troop_rules::LevelCapFormulaSn();
    hasCap_ = cap.has_value();
    // Without a magic building or its formula row nothing can be raised: the level-up stays off.
    // A level from the wire far below the cap is held at the int's top rather than wrapped.
    maxAddLevel_ = cap ? static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(*cap) - param_.TroopData->Level,
                                                                           INT32_MIN, INT32_MAX))
                       : 0;
    // Without a cap the text says why no level can be gained instead of staying empty.
    SetText(Bind<engine::Text>(std::string(kBg) + "Text_Info"),
            cap && sn ? team_rows::Text("barracks_level_up_panel_desc_001", *cap, *sn) : team_rows::Text(kNoCapText));
}

void Window_TroopLevelUpScript::initHeroList() {
    TroopsItem_New::FillGrid(grid_, static_cast<int>(troopDatasNoMy_.size()), kColumns, kCells, 2.3f,
                             [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); });
}

void Window_TroopLevelUpScript::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<TroopsItem_New>() : nullptr;
    if (!item) return;
    // A cell whose index lies outside the candidates is hidden. The row is switched on again below
    // because the same object may have been hidden for an earlier index.
    if (index < 0 || index >= static_cast<int>(troopDatasNoMy_.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    const auto& troop = troopDatasNoMy_[index];
    item->InitUI(troop, OpenTroopItemType::FromTroopLevelUp, true, TroopsItem_New::NoLimit, 0,
                 [this](const std::shared_ptr<TroopData>& t) { Pick(t); });
    // The cell does not remember the choice; its highlight is read from the chosen list on each
    // fill, so it stays right when a row is reused for another troop.
    item->SetItemBright(Selected(troop));
}

void Window_TroopLevelUpScript::setTroopInfo() {
    engine::SceneObject* holder = Bind(std::string(kInfo) + "Rect_Troop");
    if (!holder) return;
    // The target's own row is created once and reused on later openings. It gets no tap callback,
    // so the target cannot be picked as food.
    TroopsItem_New* row = holder->childCount() > 0 ? holder->GetChild(0)->GetComponent<TroopsItem_New>() : nullptr;
    if (!row) row = TroopsItem_New::GetTroopsItem(holder, TroopsItem_New::TemplateName);
    if (!row) return;
    row->gameObject().SetActive(true);
    row->InitUI(param_.TroopData, OpenTroopItemType::FromTroopLevelUp, false, TroopsItem_New::NoLimit, 0, nullptr);
}

void Window_TroopLevelUpScript::Pick(const std::shared_ptr<TroopData>& troop) {
    if (!troop) return;
    auto& list = ReturnTroopDatas;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t->ID == troop->ID; });
    // Taking a troop out comes before every other test, so a chosen troop can always be released,
    // even if it has since been locked or the preview has reached the top.
    if (it != list.end()) {
        list.erase(it);
    } else {
        if (Protected(*troop)) return;
        if (IsMax) {
            TipManager::Instance().ShowErrorTip("UI_Window_HeroLevelUp_06", 0, true, 1);
            return;
        }
        // A full selection ignores the tap without a message, unlike the top level above, which
        // shows a tip.
        if (static_cast<int>(list.size()) >= canEatNums) return;
        list.push_back(troop);
    }
    setProperty();
    if (grid_ && grid_->content()) {
        engine::SceneObject& content = grid_->content()->gameObject();
        // Only the cells now in the grid are repainted; one filled later takes its highlight from
        // UpdateHeroItemInfo.
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* item = content.GetChild(i)->GetComponent<TroopsItem_New>(); item && item->troopData())
                item->SetItemBright(Selected(item->troopData()));
    }
}

// The food price depends on the target's star and level and on how many troops are chosen, not on
// which ones. Without a level row it is 0.
std::int64_t Window_TroopLevelUpScript::cost() const {
    const auto& t = param_.TroopData;
    const ConfTroopsUpLevel* row = t ? ConfTroopsUpLevel::Find(t->Star, t->Level) : nullptr;
    return row ? row->LevelUpFood(static_cast<int>(ReturnTroopDatas.size())) : 0;
}

void Window_TroopLevelUpScript::setProperty() {
    const auto& target = param_.TroopData;
    if (!target || !target->ConfTroops) return;
    PlayerModel& player = PlayerModel::Instance();
    const std::int64_t maxFood = player.Max_Food();
    SetText(Bind<engine::Text>("Rect_Tok/Image_TokBg/Text_TokNum"), player.GetTokText("Food"));
    // The bar is a fraction of the food limit, and a limit of zero shows full instead of dividing
    // by it.
    if (auto* bar = Bind<engine::Slider>("Rect_Tok/Image_TokBg/Slider_SliderFood"))
        bar->set_value(maxFood > 0 ? static_cast<float>(haveTok_) / static_cast<float>(maxFood) : 1.0f);
    const std::int64_t R0 = r0();
    auto* expText = Bind<engine::Text>(std::string(kBg) + "Text_SliderExp");
    SetText(expText, R0 == 0 ? team_rows::Text("UI_Window_HeroLevelUp_13") : engine::Format("{0}/{1}", target->Exp, R0));
    const int n = static_cast<int>(ReturnTroopDatas.size());
    SetText(Bind<engine::Text>(std::string(kInfo) + "Text_Selected"), engine::Format("{0}/{1}", n, canEatNums));
    const std::int64_t price = cost();
    if (auto* costText = Bind<engine::Text>(std::string(kInfo) + "Rect_Tok/Text_CostNums")) {
        costText->set_text(std::to_string(price));
        // Too little food wins over the other colours. Otherwise the price is green once a troop
        // is chosen and white while none is.
        costText->set_color(haveTok_ < price ? kPriceShort : n > 0 ? kRaisedGreen : engine::Color::white());
    }
    std::int64_t supply = 0;
    // Worked out anew each time, so releasing the last troop above 2 stars also drops the extra
    // confirmation in sendTroopUpgrade.
    ishavethree_ = false;
    for (const auto& troop : ReturnTroopDatas) {
        supply += SupplyOf(*troop);
        if (troop->Star > 2) ishavethree_ = true;
    }
    auto* addExp = Bind<engine::Text>(std::string(kBg) + "Text_AddExp");
    SetText(addExp, team_rows::Text("UI_Window_HeroLevelUp_12", supply));
    const std::int32_t star = target->Star;
    // The walk turns the supplied experience into levels, limited by maxAddLevel_. The lookup
    // answers nullopt for a level without a row, which keeps that case apart from a row that asks
    // for 0.
    walk_ = TroopLevelWalk::Run(target->Level, target->Exp, R0, supply, maxAddLevel_,
                                [star](std::int32_t level) -> std::optional<std::int64_t> {
                                    const ConfTroopsUpLevel* row = ConfTroopsUpLevel::Find(star, level);
                                    if (!row) return std::nullopt;
                                    return row->upgradeExp;
                                });
    auto* addLevel = Bind<engine::Text>(std::string(kBg) + "Text_AddLevel");
    SetShown(addLevel, !walk_.consumed.empty());
    auto* levelText = Bind<engine::Text>(std::string(kBg) + "Image_HeroLevel/Text_TroopLevel");
    if (levelText) levelText->set_color(engine::Color::white());
    const int b = walk_.levels;
    // The tween plays only when the preview grows: going from 1 to 2 levels triggers it, while
    // falling from 2 to 1 or staying at 2 does not.
    if (b > 0 && levelUpNum_ < b) {
        SetShown(addLevel, true);
        if (levelText) levelText->set_color(kRaisedGreen);
        if (ut_) {
            ut_->SetEnabled(true);
            ut_->Play();
        }
    }
    // Stored after the comparison above, since it is the value the next pick is measured against.
    levelUpNum_ = b;
    SetText(addLevel, team_rows::Text("UI_Window_HeroLevelUp_12", b));
    // Raising needs at least one chosen troop, at least one level below the cap and a cap that
    // could be read. If any of these fails, the button is off and the level text returns to white.
    const bool canRaise = n >= 1 && maxAddLevel_ >= 1 && hasCap_;
    if (auto* button = Bind<GameButton>(std::string(kInfo) + "GameButton_LevelUp")) button->SetButtonEnable(canRaise);
    if (!canRaise && levelText) levelText->set_color(engine::Color::white());
    // The row of the level the preview reaches: a target at 10 with 2 gained levels looks up level
    // 12.
    const ConfTroopsUpLevel* next = ConfTroopsUpLevel::Find(star, target->Level + b);
    const std::int64_t nextNeed = next ? next->upgradeExp : 0;
    IsMax = walk_.IsMax;
    auto* bar = Bind<engine::Slider>(std::string(kBg) + "Slider_SliderExp");
    // Writes the experience at the end of the preview. In the ordinary case it sets only the text,
    // since the bar is placed directly on first open and moved by the slider animation afterwards.
    // It captures locals by reference, so it must not outlive this call.
    auto showReached = [&] {
        if (!hasCap_) {
            // No cap is not the top level: the troop's own experience stands.
            SetText(expText, R0 == 0 ? team_rows::Text("UI_Window_HeroLevelUp_13") : engine::Format("{0}/{1}", target->Exp, R0));
            SetBar(bar, target->Exp, R0);
        } else if (IsMax || nextNeed == 0) {
            SetText(expText, team_rows::Text("UI_Window_HeroLevelUp_13"));
            if (bar) bar->set_value(1.0f);
        } else {
            SetText(expText, engine::Format("{0}/{1}", walk_.rest, nextNeed));
        }
    };
    if (isFirstOpen_) {
        showReached();
        if (hasCap_ && !IsMax) SetBar(bar, walk_.rest, nextNeed);
    } else if (slider_ && hasCap_) {
        // The slider takes ints, so the 64-bit amounts are held at the int range instead of
        // wrapping to a wrong sign.
        std::vector<int> consumed;
        for (std::int64_t need : walk_.consumed) consumed.push_back(Clamp32(need));
        slider_->BoFangXinDongHua(b, Clamp32(target->Exp), Clamp32(R0), Clamp32(walk_.rest), Clamp32(nextNeed), target->Level,
                                  consumed, IsMax);
    }
    SetShown(addExp, n >= 1);
    if (n >= 1) showReached();
    // The gains must be computed before the rows are drawn, because setAddObj reads them back
    // through getAddBuffNum.
    setAddNum();
    setAddObj();
}

void Window_TroopLevelUpScript::setAddNum() {
    // Cleared before the rows are looked up, so an early return leaves no gains rather than those
    // of the last preview.
    addbuff.clear();
    const auto& target = param_.TroopData;
    const auto now = target->ConfBuffUp ? target->ConfBuffUp : troop_rules::StatRow(*target, target->Level);
    // With a target at 10 and 2 previewed levels, the stats of level 10 are compared with those of
    // level 12. With no levels gained both sides describe the same level.
    const auto then = troop_rules::StatRow(*target, target->Level + walk_.levels);
    if (!now || !then) return;
    const std::vector<int> gains = now->Increases(*then);
    // Columns count from 1 and the gains from 0, so column 1 reads gains[0] and column 6 reads
    // gains[5].
    for (int column = 1; column <= 6; ++column)
        if (const int gain = gains[static_cast<std::size_t>(column - 1)]; gain > 0) addbuff[ConfBuffUp::ColumnName(column)] = gain;
}

void Window_TroopLevelUpScript::setAddObj() {
    engine::SceneObject* holder = ListArea::Rows(Bind("Image_Bgbb/Rect_TroopProperty"));
    if (!holder) return;
    // This runs on every pick, so the old rows are removed at once; otherwise they would stand
    // beside the new ones.
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    const auto& target = param_.TroopData;
    const auto now = target->ConfBuffUp ? target->ConfBuffUp : troop_rules::StatRow(*target, target->Level);
    if (!now) return;
    for (int column = 1; column <= 6; ++column) {
        const int value = troop_rules::StatOf(*now, column);
        // A stat the troop does not have at its present level gets no row, even if the preview
        // would raise it.
        if (value == 0) continue;
        if (TroopBuffScript* row = TroopBuffScript::GetBuffItem(holder))
            row->InitBuff(TroopBuffScript::IconOf(column), value, getAddBuffNum(ConfBuffUp::ColumnName(column)), false, true, true);
    }
    // A refill after a level may hold a row more than the last: the list is sized to its rows now,
    // not at some later rebuild, so no row stands past it meanwhile.
    if (auto* rows = dynamic_cast<engine::RectTransform*>(&holder->transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
}

// Arms both questions for this tap. Each is disarmed just before it is asked, so the confirmed
// call that re-enters sendTroopUpgrade moves on to the next step instead of asking again.
void Window_TroopLevelUpScript::OnClickTroopUpgrade() {
    checkHaveThree_ = true;
    checkInAllianceWarDefTeam_ = true;
    sendTroopUpgrade();
}

// Asks with the given text and re-enters sendTroopUpgrade on consent, which continues past the
// question just answered.
void Window_TroopLevelUpScript::redConfirm(const char* infoKey) {
    AskBeforeConsuming("barracks_level_up_panel_title_001", infoKey, [this] { sendTroopUpgrade(); });
}

// For a 3-star troop that also defends in the alliance war, the first call asks about rarity, the
// second about the war team, and the third reaches the price. A plain troop gets there in one
// call.
void Window_TroopLevelUpScript::sendTroopUpgrade() {
    if (ReturnTroopDatas.empty()) return;
    if (checkHaveThree_) {
        checkHaveThree_ = false;
        if (ishavethree_) return redConfirm("level_up_high_rarity_desc_002");
    }
    if (checkInAllianceWarDefTeam_) {
        checkInAllianceWarDefTeam_ = false;
        for (const auto& troop : ReturnTroopDatas)
            if (EditTeamNewModel::Instance().IsTroopInAllianceWarDefTeam(troop->ID, false))
                return redConfirm("alliance_war_chosen_war_troop_txt");
    }
    // The price is read after the questions, so it matches the list as it stands when the request
    // is about to go out.
    const std::int64_t price = cost();
    if (haveTok_ >= price) return troopUpgrade();
    PlayerModel& player = PlayerModel::Instance();
    Window_TwiceTokenConfirmForConstrustScript::Param buy;
    buy.ConfGameResourceSn = kFood;
    // Only the shortfall is turned into gems: a price of 500 with 320 food in hand asks for the
    // worth of 180.
    buy.NeedGemNum = PlayerModel::GetLackTokForGem(price - haveTok_, player.TableFood);
    buy.ac = [this] { cSExchangeFunc(); };
    buy.NeedTokenNum = Clamp32(price);
    UITwoManager::ShowWindow(kGemExchange, std::any(std::move(buy)));
}

// Sends only IDs and leaves the local troops untouched; changes in the store reach this window
// through refreshUI.
void Window_TroopLevelUpScript::troopUpgrade() {
    msg::CSTroopUpgrade request;
    request.set_targetid(param_.TroopData->ID);
    for (const auto& troop : ReturnTroopDatas) request.add_useids(troop->ID);
    Functions::Net::Send(request, true);
}

void Window_TroopLevelUpScript::cSExchangeFunc() {
    // The order matters: the target's ID comes first and the eaten troops follow, so target 7 fed
    // with 21 and 22 sends 7, 21, 22.
    std::vector<std::int64_t> params{param_.TroopData->ID};
    for (const auto& troop : ReturnTroopDatas) params.push_back(troop->ID);
    PlayerModel::CSExchangeFunc(ExchangeFuncType, params);
}

void Window_TroopLevelUpScript::onHandleFoodTips() {
    engine::SceneObject* at = Bind("Rect_Tok");
    // The tip is placed slightly right of and below the food display, or offset from the origin if
    // that object is not found.
    const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowCommonTip(
        team_rows::Text("ui_tips_title_Food"),
        team_rows::Text("ui_tips_content_Food", NumHelper::ToNumberString(PlayerModel::Instance().Max_Food())), {p.x + 0.4f, p.y - 0.85f},
        0.5f);
}

void Window_TroopLevelUpScript::closeUI() {
    UITwoManager::HideWindow(Id);
    // Closing by the button leads to the troop list, whichever window opened this one.
    UITwoManager::ShowWindow(WindowType::Window_TroopList);
}

// Handles an update for any troop, not just the target. The candidates are rebuilt and the updated
// troop is dropped from the choice before setProperty runs, so price and preview no longer count
// it. setData also resets IsMax, which setProperty then sets again from the new preview.
void Window_TroopLevelUpScript::refreshUI(const std::shared_ptr<TroopData>& troop) {
    if (!IsOpen || !troop) return;
    setData();
    auto& list = ReturnTroopDatas;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& t) { return t->ID == troop->ID; }), list.end());
    setProperty();
    TroopsItem_New::EachShowing(grid_, troop->ID, [&](TroopsItem_New& item) {
        item.InitUI(troop, OpenTroopItemType::FromTroopLevelUp, true, TroopsItem_New::NoLimit, 0,
                    [this](const std::shared_ptr<TroopData>& t) { Pick(t); });
        // The troop has just left the chosen list, so its cell must not stay highlighted.
        item.SetItemBright(false);
    });
}
