/*
 * Lets the player feed equipment to one piece, previews the result and sends the request. OnData
 * reads the parameters and builds the list of candidates, and OnOpen draws the target from that
 * state. Each change of the picks runs setProperty, which recomputes the preview and redraws cost,
 * level, bar and stats. A tap on the button passes through two optional confirmations before it
 * sends or offers an iron exchange. Store updates keep list and picks current until a request is
 * sent, after which following pauses until a refusal or a new opening.
 */
#include "features/viewparts/LevelUpConfirm.h"
#include "features/equipment/Window_EquipLevelUp.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/equipment/EquipViews.h"
#include "features/viewparts/EquipmentItem.h"
#include "features/heroes/HeroListSort.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/SliderJinduScript.h"
#include "net/Net.h"
#include "protocol/schema/equipment.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

// The picked materials, shared by the whole class. The preview, the request and the exchange all
// read this one list, so they agree on what is eaten.
std::vector<std::shared_ptr<EquipData>> Window_EquipLevelUp::ReturnEquipDatas;
bool Window_EquipLevelUp::IsMax = false;
std::shared_ptr<EquipData> Window_EquipLevelUp::oldEquipData;

namespace {
using hero_view::kGemExchange;
using hero_view::kHeroList;
using hero_view::kIron;
constexpr int kGuideStep = 150008;
const std::string kTop = "Image_Bgbb/Rect_Top/";
const std::string kInfo = "Image_Bgbb/Rect_EquipInfo/";
const std::string kBg = "Image_Bgbb/Rect_EquipInfo/Image_Bg/";
const std::string kStats = "Image_Bgbb/Rect_EquipInfo/Image_Bg/Image_Bg/";
const engine::Color kLevelUpGreen = hero_view::Html("#ADFF31");
using hero_view::kWhite;
const engine::Color kShort = hero_view::Html("#D0706D");

// The value, gain, affix and affix-gain texts of the six stats, in the order of the stat table.
using equip_views::StatTexts;
// Same order as equip_preview::Stats(). An affix gain is a child of its affix text, so its path
// contains the parent's name.
constexpr StatTexts kLevelUpTexts[6] = {
    {"Text_Attack", "Text_AddAtt", "Text_AffixAtk", "Text_AffixAtk/Text_AddAttHint"},
    {"Text_Defence", "Text_AddDef", "Text_AffixDef", "Text_AffixDef/Text_AddDefHint"},
    {"Text_Crit", "Text_AddCrit", "Text_AffixCrit", "Text_AffixCrit/Text_AffixCritHint"},
    {"Text_Hp", "Text_AddHp", "Text_AffixHp", "Text_AffixHp/Text_AffixHint"},
    {"Text_Accuracy", "Text_AddAccur", "Text_AffixAccur", "Text_AffixAccur/Text_AffixAccurHint"},
    {"Text_ManaUp", "Text_AddMana", "Text_AffixMana", "Text_AffixMana/Text_AffixManaHint"},
};

using hero_view::Lang;
using hero_view::SetBar;
}  // namespace

// Sorts by TeamSort first and uses the chosen order only between pieces equal in that. Ties fall
// through to further keys: under Power, two pieces of 900 are ordered by lower class, then by
// name. Pieces equal in everything keep their earlier order, as the sort is stable. Entries must
// not be null, since they are dereferenced.
void Window_EquipLevelUp::SortCandidates(std::vector<std::shared_ptr<EquipData>>& pieces, HeroListSortType order) {
    // A piece without a config row counts as class 0, which keeps the comparison consistent.
    auto classOf = [](const EquipData& e) { return e.ConfEquipData ? e.ConfEquipData->classA : 0; };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const auto& a, const auto& b) {
        const std::int32_t ta = EquipData::TeamSort(*a), tb = EquipData::TeamSort(*b);
        if (ta != tb) return ta < tb;
        const int name = HeroListSort::CompareName(a->Name, b->Name);
        switch (order) {
            case HeroListSortType::Element:
                if (classOf(*a) != classOf(*b)) return classOf(*a) < classOf(*b);
                if (a->FightNum != b->FightNum) return a->FightNum > b->FightNum;
                return name < 0;
            case HeroListSortType::Name:
                if (name != 0) return name < 0;
                return a->FightNum > b->FightNum;
            case HeroListSortType::Power:
            // An order the switch does not know is handled like Power.
            default:
                if (a->FightNum != b->FightNum) return a->FightNum > b->FightNum;
                if (classOf(*a) != classOf(*b)) return classOf(*a) < classOf(*b);
                return name < 0;
        }
    });
}

// The store and the notification manager outlive the window, so its handlers are removed before
// they could be called on a destroyed object.
Window_EquipLevelUp::~Window_EquipLevelUp() {
    follow(false);
    NotificationManager::Instance().Remove(ApplicationCMD::LEVEL_UP_REFUSED, onRefused_);
}

// Starts or stops listening to the store's updates and removals. The handlers are removed first in
// either case, so calling it with true twice, as reopening does, still leaves one registration
// each. following_ records the state for onRefused.
void Window_EquipLevelUp::follow(bool on) {
    EquipModel& store = EquipModel::Instance();
    store.OnGengxin.Remove(onEquipUpdate_);
    store.OnShanChu.Remove(onEquipRemoved_);
    if (on) {
        store.OnGengxin.Add(onEquipUpdate_);
        store.OnShanChu.Add(onEquipRemoved_);
    }
    following_ = on;
}

void Window_EquipLevelUp::OnInit() {
    DialogWindow::OnInit();
    // Removed before it is added, so a repeated OnInit does not make one refusal run the handler
    // twice.
    NotificationManager::Instance().Remove(ApplicationCMD::LEVEL_UP_REFUSED, onRefused_);
    NotificationManager::Instance().Add(ApplicationCMD::LEVEL_UP_REFUSED, onRefused_);
    grid_ = Bind<ScrollViewLoop>("scrollViewLoop_EquipLoopList");
    if (engine::SceneObject* holder = Bind(kInfo + "Image_Bg")) {
        slider_ = holder->GetComponent<SliderJinduScript>();
        // The bar's component is added only if the holder has none; its sliders and texts are then
        // bound in either case.
        if (!slider_) slider_ = holder->AddComponent<SliderJinduScript>();
        slider_->Slider = Bind<engine::Slider>(kBg + "Slider_SliderExp");
        slider_->Slider_qian = Bind<engine::Slider>(kBg + "Slider_qian");
        slider_->Text_Slider = Bind<engine::Text>(kBg + "Text_SliderExp");
        slider_->Text_Level = Bind<engine::Text>(kBg + "Image_EquipLevel/Text_EquipLevel");
    }
    if (auto* tok = Bind<GameButton>(kTop + "Rect_Tok")) tok->IsPlayAnim = false;
    OnClick(Bind<GameButton>(kTop + "gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>(kInfo + "Rect_LevelUp/GameButton_LevelUp"), [this] { OnClickHeroUpgrade(); });
    hero_view::SetIcon(Bind(kTop + "Rect_Tok/Image_Tok"), IconType::Token, "icon_resource_iron");
    hero_view::SetIcon(Bind(kInfo + "Rect_LevelUp/Rect_Tok/Image_CostTok"), IconType::Token, "icon_resource_iron");
    SetText(Bind<engine::Text>("Image_Bgbb/Rect_SortList/Text"), Lang("equip_ui_desc_02"));
    // The window keeps the hero list's saved order and offers no way to change it: its sort
    // opener would be a button that opens nothing.
    hero_view::Show(Bind("Image_Bgbb/Rect_SortList/gameButton_SortSelect"), false);
}

void Window_EquipLevelUp::OnData() {
    DialogWindow::OnData();
    param_ = Param{};
    ReadParam(param_);
    IsMax = false;
    // An opening that names no origin keeps the earlier origin and hero, so closeUI can still
    // return to the hero the player came from.
    if (param_.isFromWhere != IsFromWhere::None) {
        isFromWhere_ = param_.isFromWhere;
        heroData_ = param_.heroData;
    }
    oldEquipData = param_.EquipData;
    // Picks belong to one opening. They are cleared before setData and the first preview, which
    // would otherwise count old materials.
    ReturnEquipDatas.clear();
    setData();
    // Turned on again at each opening, because a sent request turned it off.
    follow(true);
}

// Takes the iron amount and the candidates from the models afresh. It leaves the picks alone, so
// refreshUI, onEquipRemoved and onRefused correct those themselves and then call setProperty.
void Window_EquipLevelUp::setData() {
    IsMax = false;
    haveTok_ = PlayerModel::Instance().Mineral;
    equipDatasNoMy_.clear();
    const std::int32_t targetId = param_.EquipData ? param_.EquipData->ID : 0;
    for (const auto& piece : EquipModel::Instance().GetSYValue())
        if (piece && piece->ID != targetId) equipDatasNoMy_.push_back(piece);
    const HeroListSortType order = CommonUtil::GetHeroListSortType();
    SortCandidates(equipDatasNoMy_, order);
    CommonUtil::SetHeroListSortType(order);
    SetShown(Bind<engine::Transform>("gameObject_Sort"), false);
    SetShown(Bind<engine::Transform>("gameButton_SortBg"), false);
    initEquipList();
}

// Sizes the loop list and tops up its rows. Rows are reused while scrolling, so their number is
// limited by kCells, not by the number of pieces.
void Window_EquipLevelUp::initEquipList() {
    if (!grid_ || !grid_->content()) return;
    grid_->LoopState = true;
    grid_->GroupSize = kColumns;
    grid_->MaxCount = static_cast<int>(equipDatasNoMy_.size());
    grid_->Spacing = 2.3f;
    grid_->ChildSize = {250, 300};
    engine::SceneObject& content = grid_->content()->gameObject();
    const int wanted = std::min(static_cast<int>(equipDatasNoMy_.size()), kCells);
    // Counting starts at the children already there, so a rebuild adds only the missing rows: with
    // 4 present and 10 wanted, 6 are taken from the pool.
    for (int i = content.childCount(); i < wanted; ++i)
        if (EquipmentItem* row = EquipmentItem::GetEquipItemByPool(&content)) {
            row->gameObject().SetActive(true);
            equipmentPool_.emplace_back(row);
        }
    // Set before InitScrollView, so the rows can be filled as soon as the list is built.
    grid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateEquipItemInfo(index, row); };
    if (StateHooks::IsGuide()) {
        // During a guide the list opens at its start, whatever the earlier scroll position was.
        grid_->InitScrollView(0, true, true);
    } else {
        // The first build opens at the end of the list, two rows on; a list its rows all show
        // has no end to open at.
        const bool scrolls = static_cast<int>(equipDatasNoMy_.size()) > kCells;
        // A later build starts at the first item of the current top line, so the list does not
        // jump when a store update rebuilds it. A first build of a list that fits starts at 0.
        const int start = isFirst_ && scrolls ? std::numeric_limits<int>::max() : isFirst_ ? 0 : grid_->UpIndex() * kColumns;
        grid_->InitScrollView(start, true, !scrolls);
        if (isFirst_ && scrolls) grid_->ChangePosition(600);
    }
    // Reached only once a grid was built; the early return above leaves the flag set for the next
    // try.
    isFirst_ = false;
}

// Fills one reused row for a list index. Valid indexes run from 0 to the size minus 1; with 7
// pieces, index 7 is already outside.
void Window_EquipLevelUp::UpdateEquipItemInfo(int index, engine::SceneObject* object) {
    auto* row = object ? object->GetComponent<EquipmentItem>() : nullptr;
    if (!row) return;
    if (index < 0 || index >= static_cast<int>(equipDatasNoMy_.size())) {
        object->SetActive(false);
        // A hidden row is also given no piece, so a later search by ID, as in refreshUI, does not
        // match the piece it showed before.
        row->InitUI(nullptr, OpenEquipItemType::FromEquipLevelUp, true, EquipmentItem::NoLimit, 0, nullptr);
        return;
    }
    object->SetActive(true);
    row->InitUI(equipDatasNoMy_[index], OpenEquipItemType::FromEquipLevelUp, true, EquipmentItem::NoLimit, 0,
                [this](const std::shared_ptr<EquipData>& p) { ClickEquipItem(p); });
}

void Window_EquipLevelUp::OnOpen() {
    DialogWindow::OnOpen();
    // setProperty compares each new level gain with this number, so every opening counts from 0.
    levelUpNum_ = 0;
    initUI();
    if (engine::SceneObject* button = Bind(kInfo + "Rect_LevelUp/GameButton_LevelUp"))
        DialogServices::GuideManagerAdd(kGuideStep, button);
    // The hero list is hidden after this window is drawn.
    UITwoManager::HideWindow(kHeroList);
}

// Draws the whole target side at once, without animation. A running bar animation is stopped
// first, since it could overwrite the values set here. It relies on OnData for param_ and the iron
// amount.
void Window_EquipLevelUp::initUI() {
    if (slider_) slider_->StopDongHua();
    // While this is set, setProperty writes the bar and its text directly; after it is cleared,
    // changes go through the slider's animation.
    isFirstOpen_ = true;
    setEquipInfo();
    const auto& target = param_.EquipData;
    if (target) {
        SetText(Bind<engine::Text>(kBg + "Image_EquipLevel/Text_EquipLevel"), std::to_string(target->Level));
        const ConfEquipUpLevel* own = equip_preview::LevelRow(*target, target->Level);
        // If the table has no row for the present level, the needed experience is passed as 0.
        SetBar(Bind<engine::Slider>(kBg + "Slider_SliderExp"), target->Deuip.exp(), own ? own->upgradeExp : 0);
    }
    setProperty();
    isFirstOpen_ = false;
    if (slider_) slider_->Init();
}

void Window_EquipLevelUp::setEquipInfo() {
    engine::SceneObject* holder = Bind(kInfo + "Rect_Equip");
    if (!holder) return;
    // The tile of an earlier draw is reused. Only a newly taken one joins equipmentPool_, so each
    // is handed back once.
    EquipmentItem* row = holder->childCount() > 0 ? holder->GetChild(0)->GetComponent<EquipmentItem>() : nullptr;
    if (!row) {
        row = EquipmentItem::GetEquipItemByPool(holder);
        if (row) equipmentPool_.emplace_back(row);
    }
    if (!row) return;
    row->gameObject().SetActive(true);
    // The target's tile gets no click callback, because it is display and not a choice.
    row->InitUI(param_.EquipData, OpenEquipItemType::FromEquipLevelUp, false, EquipmentItem::NoLimit, 0, nullptr);
}

// Runs after a tap on a candidate. It does not change the picks itself but redraws from
// ReturnEquipDatas as it stands.
void Window_EquipLevelUp::ClickEquipItem(const std::shared_ptr<EquipData>& piece) {
    if (piece) piece->ClearNewState();
    setProperty();
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// Writes the six rows from one set of values. With withAffix false the affix texts keep what they
// already show.
void Window_EquipLevelUp::showValues(const equip_preview::Values& values, bool withAffix) {
    for (std::size_t i = 0; i < 6; ++i) {
        const bool percent = equip_preview::Stats()[i].percent;
        SetText(Bind<engine::Text>(kStats + kLevelUpTexts[i].value), equip_preview::Number(values.base[i], percent));
        if (withAffix) SetText(Bind<engine::Text>(kStats + kLevelUpTexts[i].affix), equip_preview::Number(values.affix[i], percent));
    }
}

// The one place that turns target and picks into everything shown. It hides the gains, draws the
// iron, computes the preview, sets the button, and then either shows the present values and
// returns or shows the values after the level-up. It also updates IsMax, preview_ and levelUpNum_,
// which later calls rely on.
void Window_EquipLevelUp::setProperty() {
    for (const StatTexts& t : kLevelUpTexts) {
        SetShown(Bind<engine::Text>(kStats + t.gain), false);
        SetShown(Bind<engine::Text>(kStats + t.affixGain), false);
    }
    const auto& target = param_.EquipData;
    if (!target || !target->ConfEquipData) return;
    const ConfEquip& conf = *target->ConfEquipData;
    PlayerModel& player = PlayerModel::Instance();
    SetText(Bind<engine::Text>(kTop + "Rect_Tok/Image_TokBg/Text_TokNum"), player.GetTokText("Mineral"));
    const std::int64_t maxIron = player.Max_Mineral();
    if (auto* bar = Bind<engine::Slider>(kTop + "Rect_Tok/Image_TokBg/Slider_SliderFood"))
        bar->set_value(maxIron > 0 ? static_cast<float>(haveTok_) / static_cast<float>(maxIron) : 1.0f);
    const int n = static_cast<int>(ReturnEquipDatas.size());
    SetText(Bind<engine::Text>(kInfo + "Rect_Select/Text_Selected"), engine::Format("{0}/{1}", n, canEatNums));
    // Kept as a member because sendHeroUpgrade reads its haveThree flag when the button is tapped.
    preview_ = equip_preview::PreviewLevelUp(*target, ReturnEquipDatas);
    const auto& p = preview_;
    if (auto* cost = Bind<engine::Text>(kInfo + "Rect_LevelUp/Rect_Tok/Text_CostNums")) {
        cost->set_text(std::to_string(p.cost));
        // Lack of iron wins over the other colours: a cost of 500 with 300 held uses kShort, even
        // with materials picked. A cost that can be paid is green with picks and white without.
        cost->set_color(haveTok_ < p.cost ? kShort : n > 0 ? kLevelUpGreen : kWhite);
    }
    auto* addExp = Bind<engine::Text>(kBg + "Text_AddExp");
    SetText(addExp, Lang("UI_Window_HeroLevelUp_12", p.supply));
    auto* levelText = Bind<engine::Text>(kBg + "Image_EquipLevel/Text_EquipLevel");
    auto* addLevel = Bind<engine::Text>(kBg + "Text_AddLevel");
    auto* expText = Bind<engine::Text>(kBg + "Text_SliderExp");
    auto* button = Bind<GameButton>(kInfo + "Rect_LevelUp/GameButton_LevelUp");
    const int L = target->Level, K = target->Deuip.rank();
    const int C = L + p.M;
    // Without its rows the piece shows what it has and offers nothing to do.
    const bool stuck = n < 1 || !p.known || (L >= C && K >= conf.maxTitle);
    if (stuck) {
        // With no picks, with missing table rows, or with both level and rank at their end, there
        // is nothing to send.
        if (button) button->SetButtonEnable(false);
        // Holds only if the early return below is taken; otherwise the preview's own IsMax
        // replaces it further down.
        IsMax = true;
        if (levelText) levelText->set_color(kWhite);
    } else if (L < C) {
        if (button) button->SetButtonEnable(true);
    }
    if (!p.known || p.M <= 0) {
        // The present values are shown without their affixes, and the gains stay hidden from the
        // start of the method.
        showValues(equip_preview::Present(*target), false);
        SetShown(addLevel, false);
        SetShown(addExp, false);
        SetText(levelText, std::to_string(L));
        SetText(expText, Lang("UI_Window_HeroLevelUp_13"));
        IsMax = true;
        return;
    }
    SetShown(addLevel, p.b > 0);
    if (levelText) levelText->set_color(kWhite);
    // The level turns green only when this preview gains more than the last one did: going from 2
    // to 3 colours it, going back from 3 to 2 leaves it white.
    if (p.b > 0 && levelUpNum_ < p.b) {
        SetShown(addLevel, true);
        if (levelText) levelText->set_color(kLevelUpGreen);
    }
    levelUpNum_ = p.b;
    SetText(addLevel, Lang("UI_Window_HeroLevelUp_12", p.b));
    IsMax = p.IsMax;
    auto* bar = Bind<engine::Slider>(kBg + "Slider_SliderExp");
    // The first draw has no earlier state to animate from. With 40 experience left over and 100
    // needed, the text reads "40/100".
    if (isFirstOpen_) {
        if (IsMax) {
            SetText(expText, Lang("UI_Window_HeroLevelUp_13"));
            if (bar) bar->set_value(1.0f);
        } else {
            SetText(expText, engine::Format("{0}/{1}", p.rest, p.reachedNeed));
        }
    } else if (slider_) {
        // Ten materials can give more experience than the bar's whole numbers hold: it shows the
        // end of their range rather than a wrapped, negative remainder.
        std::vector<int> consumed;
        // Each step is limited on its own: a need of 3,000,000,000 becomes 2,147,483,647 before
        // the bar receives it.
        for (std::int64_t need : p.consumed) consumed.push_back(Clamp32(need));
        slider_->BoFangXinDongHua(p.b, target->Deuip.exp(), Clamp32(p.R0), Clamp32(p.rest), Clamp32(p.reachedNeed), L,
                                  consumed, IsMax);
    }
    SetShown(addExp, n >= 1);
    const equip_preview::Values now = equip_preview::Present(*target);
    // Rank stays as it is and only the level moves: at level 5 with p.b of 2, the values are read
    // at level 7 of the same rank.
    const equip_preview::Values then = equip_preview::ValuesAt(*target, K, L + p.b);
    showValues(then, true);
    for (std::size_t i = 0; i < 6; ++i) {
        const bool percent = equip_preview::Stats()[i].percent;
        auto* value = Bind<engine::Text>(kStats + kLevelUpTexts[i].value);
        if (value && (n < 1 || p.b > 0)) value->set_color(n < 1 ? kWhite : kLevelUpGreen);
        SetText(Bind<engine::Text>(kStats + kLevelUpTexts[i].gain),
                Lang("UI_Window_HeroLevelUp_12", equip_preview::Change(then.base[i], now.base[i], percent)));
        SetText(Bind<engine::Text>(kStats + kLevelUpTexts[i].affixGain),
                Lang("UI_Window_HeroLevelUp_12", equip_preview::Change(then.affix[i], now.affix[i], percent)));
    }
    // All gain texts were written above, but just the class's own stat shows them, and its affix
    // gain needs an affix.
    if (const auto i = equip_preview::ClassStat(*target)) {
        SetShown(Bind<engine::Text>(kStats + kLevelUpTexts[*i].gain), true);
        if (target->ConfAffix) SetShown(Bind<engine::Text>(kStats + kLevelUpTexts[*i].affixGain), true);
    }
}

// Arms both confirmations anew for each tap, so a question the player turned down earlier is asked
// again.
void Window_EquipLevelUp::OnClickHeroUpgrade() {
    checkHaveThree_ = true;
    checkInAllianceWarDefTeam_ = true;
    sendHeroUpgrade();
}

void Window_EquipLevelUp::redConfirm(const char* infoKey) {
    // Agreeing calls sendHeroUpgrade again; because the flag of that question is already cleared,
    // the run goes on to the next check.
    AskBeforeConsuming("barracks_level_up_panel_title_001", infoKey, [this] { sendHeroUpgrade(); });
}

// May run up to three times for one tap. With both warnings due, the first run asks about
// haveThree, the second about the defence team, and the third reaches the cost. Each flag is
// cleared before its question, or the same question would return forever.
void Window_EquipLevelUp::sendHeroUpgrade() {
    if (ReturnEquipDatas.empty() || !param_.EquipData) return;
    if (checkHaveThree_) {
        checkHaveThree_ = false;
        if (preview_.haveThree) return redConfirm("equip_ui_desc_17");
    }
    if (checkInAllianceWarDefTeam_) {
        checkInAllianceWarDefTeam_ = false;
        // The defence team holds heroes: a material counts when the hero wearing it defends.
        for (const auto& piece : ReturnEquipDatas) {
            const std::int32_t wearer = EquipData::WearerId(piece->ID);
            if (wearer != 0 && EditTeamNewModel::Instance().IsInAllianceWarDefTeam(wearer, false))
                return redConfirm("alliance_war_chosen_war_hero_txt");
        }
    }
    // Computed again from the present picks, since the list may have changed while a question was
    // open.
    const std::int64_t cost = equip_preview::PreviewLevelUp(*param_.EquipData, ReturnEquipDatas).cost;
    if (haveTok_ >= cost) {
        heroUpgrade();
        // From here the removals reported by the store are left unheard, so the picks stay
        // complete for the result window; onRefused turns listening on again.
        follow(false);
        return;
    }
    Window_TwiceTokenConfirmForConstrustScript::Param buy;
    buy.ConfGameResourceSn = kIron;
    // Only the missing part is priced in gems: a cost of 500 with 300 held asks for the gems of
    // 200 iron, while NeedTokenNum below carries the full 500.
    buy.NeedGemNum = PlayerModel::GetLackTokForGem(cost - haveTok_, PlayerModel::Instance().TableIron);
    buy.ac = [this] { cSExchangeEquipUpdateFunc(); };
    buy.NeedTokenNum = Clamp32(cost);
    UITwoManager::ShowWindow(kGemExchange, std::any(std::move(buy)));
}

// Sends the target and the picks by ID. sendHeroUpgrade has already checked that there is a target
// and at least one pick.
void Window_EquipLevelUp::heroUpgrade() {
    msg::CSEquipUpgrade request;
    request.set_targetid(param_.EquipData->ID);
    for (const auto& piece : ReturnEquipDatas) request.add_equipids(piece->ID);
    Functions::Net::Send(request, true);
}

void Window_EquipLevelUp::cSExchangeEquipUpdateFunc() {
    if (!param_.EquipData) return;
    // The target's ID comes first and the materials follow, so the order of this list must be
    // kept.
    std::vector<std::int64_t> params{param_.EquipData->ID};
    for (const auto& piece : ReturnEquipDatas) params.push_back(piece->ID);
    PlayerModel::CSExchangeFunc(ExchangeFuncType, params);
}

// Takes a changed record of one piece into the window. Candidates and iron are rebuilt first, then
// the piece leaves the picks and replaces the target if it has the same ID, and only then is the
// preview redrawn from the corrected state.
void Window_EquipLevelUp::refreshUI(const std::shared_ptr<EquipData>& piece) {
    if (!IsOpen || !piece) return;
    setData();
    auto& list = ReturnEquipDatas;
    // A changed piece is no longer a pick, and the player has to choose it again.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p && p->ID == piece->ID; }), list.end());
    if (param_.EquipData && param_.EquipData->ID == piece->ID) param_.EquipData = piece;
    setProperty();
    if (!grid_ || !grid_->content()) return;
    engine::SceneObject& content = grid_->content()->gameObject();
    // Only rows that exist in the grid are searched; other pieces get their present record when
    // scrolling fills a row.
    for (int i = 0; i < content.childCount(); ++i)
        if (auto* row = content.GetChild(i)->GetComponent<EquipmentItem>(); row && row->ID() == piece->ID)
            row->InitUI(piece, OpenEquipItemType::FromEquipLevelUp, true, EquipmentItem::NoLimit, 0,
                        [this](const std::shared_ptr<EquipData>& p) { ClickEquipItem(p); });
}

// A piece that leaves the store leaves the grid and the picks: a request naming it would be refused
// whole. The store's removals after a request are the eaten pieces, which the result still reads.
void Window_EquipLevelUp::onEquipRemoved(const std::shared_ptr<EquipData>& piece) {
    if (!IsOpen || !piece) return;
    auto& list = ReturnEquipDatas;
    // Dropped from the picks before the redraw, so count, cost and preview no longer include the
    // piece.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p && p->ID == piece->ID; }), list.end());
    setData();
    setProperty();
}

void Window_EquipLevelUp::OnBack() {
    DialogWindow::OnBack();
    closeUI();
}

void Window_EquipLevelUp::closeUI() {
    // Rows go back to the pool before the list is cleared, as clearing first would lose the
    // references needed to return them.
    for (auto& row : equipmentPool_) EquipmentItem::RecycleEquipmentItem(row.get());
    equipmentPool_.clear();
    ReturnEquipDatas.clear();
    UITwoManager::HideWindow(Id);
    // The return is made from the stored origin and hero, not from param_, so it still works after
    // a reopening that named neither.
    if (isFromWhere_ == IsFromWhere::HeroEquip && equip_views::ReturnToWearer(heroData_, IsFromWhere::HeroEquip)) return;
    WindowParams::HeroList list;
    list.clickHeroType = OnClickHeroType::ShowInfo;
    list.isEquipList = true;
    UITwoManager::ShowWindow(kHeroList, std::any(list));
}

// Nothing was eaten, so the player's picks stand: the window follows the store again, and a pick
// takes the store's present record or leaves the choice if the piece left the store meanwhile.
void Window_EquipLevelUp::onRefused() {
    // While the store is being followed, no request of this window is waiting, so the refusal is
    // not for it and the picks stay untouched.
    if (!IsOpen || following_) return;
    follow(true);
    std::vector<std::shared_ptr<EquipData>> kept;
    for (const auto& piece : ReturnEquipDatas)
        if (auto stored = piece ? EquipModel::Instance().KeyChaData(piece->ID) : nullptr) kept.push_back(std::move(stored));
    // The present records replace the picks before the redraw, so the new preview uses current
    // data.
    ReturnEquipDatas = std::move(kept);
    setData();
    setProperty();
}
