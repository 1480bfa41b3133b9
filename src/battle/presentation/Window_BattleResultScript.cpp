#include "battle/presentation/Window_BattleResultScript.h"

#include <algorithm>
#include <cmath>

#include "assets/media/SoundManager.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineRandom.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "foundation/UTweener.h"
#include "protocol/schema/records.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kWindowLevelUp = 1143, kWindowTwiceNotarize = 1114, kWindowGemConfirm = 1118, kWindowEditTeam = 1209,
              kWindowShop = 2301;
constexpr int kUnitSound = 2016;
const engine::Color kShort{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1}, kEnough{173 / 255.0f, 1, 49 / 255.0f, 1};

float lerp(const float& a, const float& b, float t) { return a + (b - a) * t; }
void setAnchored(engine::SceneObject* o, float x, float y) {
    if (auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr) rt->SetAnchoredPosition({x, y});
}
void destroyChildren(engine::SceneObject* o) {
    if (!o) return;
    for (int i = o->transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&o->transform().GetChild(i)->gameObject());
}
bool guideRuns() { return StateHooks::IsGuide(); }
}  // namespace

void Window_BattleResultScript::OnInit() {
    Text_ChapterNum = Bind<engine::Text>("Rect_Top/Text_ChapterNum");
    Text_MissionName = Bind<engine::Text>("Rect_Top/Text_MissionName");
    Rect_VicTory = Bind("Rect_VicTory");
    Rect_Defeat = Bind("Rect_Defeat");
    GameButton_Replay = Bind<GameButton>("GameButton_Replay");
    GameButton_Next = Bind<GameButton>("GameButton_Next");
    GameButton_QuestNext = Bind<GameButton>("GameButton_QuestNext");
    Rect_LayoutToken = Bind("Rect_VicTory/Rect_Token/Rect_LayoutToken");
    Scroll_ItemsContent = Bind("Rect_VicTory/Rect_Items/Scroll_Items/Content");
    Text_NoHeroOrTroop = Bind("Rect_VicTory/Rect_HeroAndTroop/Text_NoHeroOrTroop");
    GameButton_Fight = Bind<GameButton>("Rect_Defeat/GameButton_Fight");
    Text_NeedGemNum = Bind<engine::Text>("Rect_Defeat/GameButton_Fight/Text_NeedGemNum");
    GameButton_GiveUp = Bind<GameButton>("Rect_Defeat/GameButton_GiveUp");
    Rect_layTra = Bind("Rect_Defeat/Rect_Tok/Rect_layTra");
    Text_Gem = Bind<engine::Text>("Rect_Defeat/Rect_Gem/Text_Gem");
    GameButton_EffectBg = Bind<GameButton>("GameButton_EffectBg");
    DialogServices::SetIcon(Bind("Rect_Defeat/GameButton_Fight/Image_Gem"), IconType::Token, "icon_resource_gem");
    DialogServices::SetIcon(Bind("Rect_Defeat/Rect_Gem/Image_Gem"), IconType::Token, "icon_resource_gem");
    OnClick(GameButton_Replay, [this] { onHandleReplay(); });
    OnClick(GameButton_Next, [this] { onHandleNext(); });
    OnClick(GameButton_QuestNext, [this] { onHandleQuestNext(); });
    OnClick(GameButton_Fight, [this] { onHandleFight(); });
    OnClick(GameButton_GiveUp, [this] { onHandleGiveUp(); });
    OnClick(GameButton_EffectBg, [this] { closeEffect(); });
}

void Window_BattleResultScript::OnData() {
    ReadParam(param_);
    if (!param_.IsShowEffect) return;
    if (param_.BattleType == BattleType::STAGE_LEVEL)
        StateHooks::ZorvikVukoEventSend(param_.IsWin ? "tga_level_victory" : "tga_level_failed", {});
    olditempos = newitempos = 0;
    const bool win = param_.IsWin;
    const bool quest = param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL;
    if (Rect_VicTory) Rect_VicTory->SetActive(win);
    SetShown(GameButton_Replay, win && !quest);
    SetShown(GameButton_Next, win && !quest);
    SetShown(GameButton_QuestNext, win && quest);
    if (Rect_Defeat) Rect_Defeat->SetActive(!win);
    if (!win) SetShown(GameButton_Fight, !BattleServerModel::Instance().IsWin());
    showSkip(win);
}

void Window_BattleResultScript::OnOpen() {
    DialogWindow::OnOpen();
    initUI();
    engine::SceneObject* next = GameButton_Next ? &GameButton_Next->gameObject() : nullptr;
    for (int step : GuideSteps) DialogServices::GuideManagerAdd(step, next);
}

void Window_BattleResultScript::OnClose() {
    DialogWindow::OnClose();
    for (int step : GuideSteps) DialogServices::GuideManagerRemove(step);
}

void Window_BattleResultScript::OnBack() {
    if (param_.BattleType == BattleType::STAGE_LEVEL) onHandleNext();
    else if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) onHandleQuestNext();
}

void Window_BattleResultScript::showSkip(bool shown) { SetShown(GameButton_EffectBg, shown); }

void Window_BattleResultScript::initUI() {
    if (!param_.IsShowEffect) return;
    StopAllRoutines();
    tokenRows_.clear();
    itemRows_.clear();
    hintRows_.clear();
    destroyChildren(Rect_LayoutToken);
    destroyChildren(Scroll_ItemsContent);
    if (param_.BattleType == BattleType::STAGE_LEVEL) {
        if (const auto& level = ConfLevelInfo::Get(param_.MissonID)) {
            if (const auto& chapter = ConfChapterList::Get(level->chapter))
                SetText(Text_ChapterNum, Text(chapter->chapterNumber));
            SetText(Text_MissionName, Text(level->name));
        }
    } else if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
        if (const auto& active = ConfActiveInfo::Get(param_.MissonID)) SetText(Text_MissionName, Text(active->name));
    }
    if (param_.IsWin) {
        initToken();
        buildDrops();
        SetShown(Text_NoHeroOrTroop ? Text_NoHeroOrTroop->GetComponent<engine::RectTransform>() : nullptr, true);
        StartRoutine(initVicToryTok());
        StartRoutine(initItems());
    } else {
        initDefeatUI();
    }
}

void Window_BattleResultScript::initToken() {
    tokReqs.clear();
    constexpr std::int32_t tok = QingQiuJiChuShuJu::Token;
    if (param_.DDropInfo.ByteSizeLong() > 0) {
        const msg::DDropInfo& d = param_.DDropInfo;
        tokReqs.emplace_back(101, static_cast<std::int32_t>(d.exp()), tok);
        tokReqs.emplace_back(2, static_cast<std::int32_t>(d.food()), tok);
        tokReqs.emplace_back(3, static_cast<std::int32_t>(d.iron()), tok);
        tokReqs.emplace_back(4, static_cast<std::int32_t>(d.farmer()), tok);
        return;
    }
    // Cosmetic only: the split of the gathered material never touches the battle's streams.
    const BattleServerModel& battle = BattleServerModel::Instance();
    const float r = engine::EngineRandom::Range(0.3f, 0.7f);
    const std::int32_t total = battle.DropFoodAndIron;
    const auto food = static_cast<std::int32_t>(r * static_cast<float>(total));
    tokReqs.emplace_back(2, food, tok);
    tokReqs.emplace_back(3, total - food, tok);
    tokReqs.emplace_back(4, battle.DropRNum, tok);
    if (battle.dStageLevelBattle.ByteSizeLong() > 0) {
        const auto& s = battle.dStageLevelBattle;
        tokReqs.emplace_back(201, static_cast<std::int32_t>(s.itemamount() + s.item1amount() + s.item2amount() +
                                                              s.heroamount() + s.troopamount()),
                             tok);
    }
}

void Window_BattleResultScript::buildDrops() {
    itemReqs.clear();
    DiamondReqBaseData.reset();
    const msg::DDropInfo& d = param_.DDropInfo;
    if (d.diamond() > 0) DiamondReqBaseData.emplace(1, static_cast<std::int32_t>(d.diamond()), QingQiuJiChuShuJu::Token);
    for (const msg::DBonus& b : d.bonus()) {
        const auto sn = static_cast<std::int32_t>(b.amounttype());
        const auto amount = static_cast<std::int32_t>(b.amount());
        switch (b.type()) {
            case 2: itemReqs.emplace_back(sn, amount, QingQiuJiChuShuJu::Item); break;
            case 5: {
                const auto& photo = ConfHeadPhoto::Get(sn);
                if (!photo) break;
                const int kind = photo->type == 1   ? QingQiuJiChuShuJu::HeadBgIcon
                                 : photo->type == 2 ? QingQiuJiChuShuJu::HeroPhoto
                                 : photo->type == 3 ? QingQiuJiChuShuJu::HeadPinIcon
                                                    : 0;
                if (kind) itemReqs.emplace_back(sn, amount, kind);
                break;
            }
            case 7: itemReqs.emplace_back(sn, amount, QingQiuJiChuShuJu::Equip); break;
            default: break;
        }
    }
}

void Window_BattleResultScript::placeToken(TokenForBattleResult& row, int index) {
    setAnchored(row.Root(), 196.0f * static_cast<float>(index) - 292.0f, 6.0f);
}

engine::Routine Window_BattleResultScript::initVicToryTok() {
    for (std::size_t i = 0; i < tokReqs.size(); ++i) {
        co_await engine::WaitForSeconds{0.3f};
        auto row = TokenForBattleResult::GetTokenItem(Rect_LayoutToken);
        row->InitUI(tokReqs[i].IconName, tokReqs[i].NeedNum, true);
        if (row->ut) row->ut->SetEnabled(true);
        placeToken(*row, static_cast<int>(i));
        tokenRows_.push_back(std::move(row));
    }
}

void Window_BattleResultScript::addItemRow(const QingQiuJiChuShuJu& entry, bool effect) {
    auto row = ItemForBattleResultScript::GetItemForBattleResult(Scroll_ItemsContent);
    row->InitUI(entry, effect);
    if (effect) row->StartAnimation();
    else row->StopAnimation();
    row->Show(true);
    itemRows_.push_back(std::move(row));
}

float Window_BattleResultScript::itemContentWidth() const {
    // The list lays its rows side by side; its content is as wide as the rows it holds.
    float width = 0;
    for (const auto& row : itemRows_)
        if (auto* rt = row->Root() ? row->Root()->GetComponent<engine::RectTransform>() : nullptr) width += rt->sizeDelta().x;
    return width;
}

void Window_BattleResultScript::scrollItemsTo(float x, float seconds) {
    auto* content = Scroll_ItemsContent ? Scroll_ItemsContent->GetComponent<engine::RectTransform>() : nullptr;
    if (!content) return;
    if (seconds <= 0) {
        content->SetAnchoredPosition({x, content->anchoredPosition().y});
        return;
    }
    if (mScoreSequence) mScoreSequence->Kill();
    engine::WeakRef<engine::RectTransform> target = content;
    mScoreSequence = engine::MakeTween<float>(
        [target] { return target ? target->anchoredPosition().x : 0.0f; },
        [target](float v) {
            if (target) target->SetAnchoredPosition({v, target->anchoredPosition().y});
        },
        x, seconds, lerp, content);
    mScoreSequence->SetEase(engine::Ease::Linear);
}

engine::Routine Window_BattleResultScript::initItems() {
    if (DiamondReqBaseData) {
        co_await engine::WaitForSeconds{0.5f};
        addItemRow(*DiamondReqBaseData, true);
    }
    for (std::size_t i = 0; i < itemReqs.size(); ++i) {
        co_await engine::WaitForSeconds{0.5f};
        const auto& item = ConfItem::Get(itemReqs[i].ListID);
        const int star = item ? item->star : 0;
        addItemRow(itemReqs[i], true);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(CommonUtil::GetItemStarSound(star));
        newitempos = -itemContentWidth();
        if (i >= 4) {
            scrollItemsTo(newitempos, 0.5f);
            olditempos = newitempos;
        }
        if (i + 1 == itemReqs.size()) showSkip(false);
        if (star >= 3 && star <= 5) co_await engine::WaitForSeconds{CommonUtil::GetDropAniTime(star)};
    }
}

void Window_BattleResultScript::closeEffect() {
    showSkip(false);
    StopAllRoutines();
    tokenRows_.clear();
    itemRows_.clear();
    for (std::size_t i = 0; i < tokReqs.size(); ++i) {
        auto row = TokenForBattleResult::GetTokenItem(Rect_LayoutToken);
        row->InitUI(tokReqs[i].IconName, tokReqs[i].NeedNum, false);
        if (row->ut) row->ut->SetEnabled(false);
        row->Show(true);
        placeToken(*row, static_cast<int>(i));
        tokenRows_.push_back(std::move(row));
    }
    if (DiamondReqBaseData) addItemRow(*DiamondReqBaseData, false);
    for (const auto& entry : itemReqs) addItemRow(entry, false);
    if (itemRows_.size() > 4) {
        if (mScoreSequence) mScoreSequence->Kill();
        scrollItemsTo(-itemContentWidth(), 0);
    }
}

std::int32_t Window_BattleResultScript::reviveCost() const {
    const BattleModel* model = BattleManager::Instance().battleInfo.get();
    const std::size_t index = static_cast<std::size_t>(std::min(model ? model->ReviveNum : 0, 4));
    if (costList_.empty()) return 0;
    // A shorter list than expected keeps its last price for the later revives.
    return std::atoi(costList_[std::min(index, costList_.size() - 1)].c_str());
}

void Window_BattleResultScript::initDefeatUI() {
    if (costList_.empty()) {
        const std::string list = ConfConstants::GetText("BATTLE_RELIVE_COST").value_or("");
        std::size_t start = 0;
        while (!list.empty() && start <= list.size()) {
            const std::size_t comma = list.find(',', start);
            costList_.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    const std::int32_t cost = reviveCost();
    const std::int64_t gems = PlayerModel::Instance().Gem;
    SetText(Text_NeedGemNum, std::to_string(cost));
    if (Text_NeedGemNum) Text_NeedGemNum->set_color(gems < cost ? kShort : kEnough);
    SetText(Text_Gem, std::to_string(gems));
    initToken();
    destroyChildren(Rect_layTra);
    for (const auto& entry : tokReqs) {
        auto row = ItemForDefeatBattleResultScript::GetItemForDefeatBattleResult(Rect_layTra);
        row->InitUI(entry);
        row->Show(true);
        hintRows_.push_back(std::move(row));
    }
}

void Window_BattleResultScript::levelUpStop(std::function<void()> next) {
    PlayerModel& player = PlayerModel::Instance();
    if (player.IsLevelUp && !guideRuns()) {
        player.IsLevelUp = false;
        StateHooks::ShowWindow(kWindowLevelUp, WindowParams::PlayerLevelUp{std::move(next)});
        return;
    }
    next();
}

void Window_BattleResultScript::onHandleNext() {
    const int step = BattleHooks::GuideId();
    if (step == 190005 || step == 110001) {
        Close();
        JumpManager::Instance().EnterMapScreen(false, 0, false);
        StateHooks::GuideNext();
        return;
    }
    if (step == 250005 || step == 60012 || step == 90006 || step == 90019 || step == 100008 || step == 130008) {
        Close();
        JumpManager::Instance().EnterHomeScreen(false, true);
        StateHooks::GuideNext();
        return;
    }
    if (!guideRuns() && param_.IsWin && param_.MissonID == 10203 && StateHooks::SetDediva(1040001)) return;
    if (!guideRuns() && param_.IsWin && param_.MissonID == 10206 && StateHooks::SetDediva(1050001)) return;
    levelUpStop([this] { doNext(); });
}

void Window_BattleResultScript::onHandleQuestNext() {
    levelUpStop([this] { doNext(); });
}

bool Window_BattleResultScript::leaveForMap() {
    if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
        const std::int32_t quest = BattleHooks::CurQuestId();
        Close();
        JumpManager::Instance().Jump(eJumpType::QuestMap, {quest, param_.MissonID, false});
        return false;
    }
    if (param_.BattleType != BattleType::STAGE_LEVEL) return false;
    const std::optional<std::int32_t> chapter = BattleHooks::LevelChapter(param_.MissonID);
    Close();
    if (chapter) JumpManager::Instance().JumpMapChapter({*chapter});
    return true;
}

void Window_BattleResultScript::doNext() {
    if (!leaveForMap()) return;
    if (const auto& level = ConfLevelInfo::Get(param_.MissonID)) StateHooks::SetDediva(level->endDrama);
}

void Window_BattleResultScript::onHandleReplay() {
    Close();
    levelUpStop([this] { doReplay(); });
}

void Window_BattleResultScript::doReplay() {
    Param kept = param_;
    kept.IsShowEffect = false;
    WindowParams::EditTeam edit;
    edit.CombatLevelsID = param_.MissonID;
    edit.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    WindowMemoryManager::ShowWindow(Id, kept, kWindowEditTeam, edit);
}

void Window_BattleResultScript::openShop() {
    Param again = param_;
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    shop.CloseCallBack = [again] { StateHooks::ShowWindow(WindowType::Window_BattleResult, again); };
    StateHooks::ShowWindow(kWindowShop, shop);
    Close();
}

void Window_BattleResultScript::sendRevive() {
    if (PlayerModel::Instance().Gem < reviveCost()) {
        Window_TwiceNotarizeScript::Param p;
        p.TitleID = "UI_Window_TwiceNotarize_12";
        p.InfoID = "UI_Window_TwiceNotarize_13";
        p.OKID = "insufficient_gems_panel_btn_001";
        p.OK = [this] { openShop(); };
        p.OpenType = OpenTwiceNotarizeType::OneOK;
        StateHooks::ShowWindow(kWindowTwiceNotarize, p);
        return;
    }
    DialogServices::NetSend(msg::CSResurrectBattle{}, true);
}

void Window_BattleResultScript::onHandleFight() {
    if (PlayerModel::Instance().Gem < reviveCost()) {
        sendRevive();
        return;
    }
    Window_TwiceTokenConfirmScript::Param p;
    p.Action_Confirm = [this] { sendRevive(); };
    p.NeedGemNum = reviveCost();
    StateHooks::ShowWindow(kWindowGemConfirm, p);
}

void Window_BattleResultScript::onHandleGiveUp() {
    if (!leaveForMap()) return;
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = "defeated_panel_title_001";
    p.InfoID = "defeated_panel_desc_001";
    p.NotarizeID = "UI_Window_HeroListScript_07";
    p.NotarizeAc = [] { UITwoManager::ShowWindow(1202, {}, nullptr, 2); };
    p.CancelID = "defeated_panel_btn_001";
    p.CancelAc = [] { StateHooks::ShowWindow(2101, std::any{}); };
    p.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    StateHooks::ShowWindow(kWindowTwiceNotarize, p);
}
