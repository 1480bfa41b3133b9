/*
 * Fills a battle result window from the parameters it is opened with and plays a timed reveal of
 * what a victory brought. OnData reads the parameters and picks the panel, then OnOpen runs
 * initUI, which rebuilds all rows and starts two routines, one for tokens and one for drops; the
 * drop routine starts the unit routine when it is done. The row lists and the two shown flags are
 * shared by these routines and by closeEffect, which stops them and lays out the final state at
 * once. On a defeat there is no reveal, only the price of a revive and the give-up path. The
 * button handlers then close or keep the window and pass control to maps, dialogs, the shop or the
 * team editor.
 */
#include "battle/presentation/Window_BattleResultScript.h"

#include <algorithm>
#include <cmath>

#include "assets/managers/AssetManager.h"
#include "assets/media/PoolInstantiater.h"
#include "assets/media/SoundManager.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfItem.h"
#include "config/rules/eBuildingType.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Animation.h"
#include "engine/ChildLookups.h"
#include "engine/LayoutRebuilder.h"
#include "engine/ViewTemplate.h"
#include "engine/EngineRandom.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "foundation/UTweener.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/records.pb.h"
#include "state/AdNetManager.h"
#include "state/ApplicationModel.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
constexpr int kWindowLevelUp = 1143, kWindowTwiceNotarize = 1114, kWindowGemConfirm = 1118, kWindowEditTeam = 1209,
              kWindowShop = 2301, kWindowPeopleFull = 1120, kWindowPveGiveUpAd = 2704;
constexpr int kScreenWorldMapS1 = 4;
constexpr int kUnitSound = 2016;
// Drop and unit lists scroll once they hold more rows than they show.
constexpr std::size_t kRowsShown = 4;
// Colours of the revive price: kShort when the player has fewer gems than it costs, kEnough
// otherwise.
const engine::Color kShort{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1}, kEnough{173 / 255.0f, 1, 49 / 255.0f, 1};

// A null object, or one without a RectTransform, is passed over silently.
void setAnchored(engine::SceneObject* o, float x, float y) {
    if (auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr) rt->SetAnchoredPosition({x, y});
}
void destroyChildren(engine::SceneObject* o) {
    if (!o) return;
    // Goes from the last child to the first because DestroyImmediate takes a child away at once;
    // counting upwards would shift the remaining indexes and skip every second child.
    for (int i = o->transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&o->transform().GetChild(i)->gameObject());
}
bool guideRuns() { return StateHooks::IsGuide(); }
engine::RectTransform* rectOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::RectTransform>() : nullptr; }
}  // namespace

// One set of hooks serves every instance of the window. It is built on the first call, so there is
// no dependence on the order in which globals are initialised.
Window_BattleResultScript::Hooks& Window_BattleResultScript::Models() {
    static Hooks hooks;
    return hooks;
}

// unitsShown_ also covers the drops, since the unit routine starts only after the drop routine has
// added its last row. Rows that still count up keep the answer false even when both flags are set.
// A defeat has no token rows and sets both flags at once, so it counts as revealed immediately.
bool Window_BattleResultScript::Revealed() const {
    return tokensShown_ && unitsShown_ &&
           std::none_of(tokenRows_.begin(), tokenRows_.end(), [](const auto& row) { return row->Counting(); });
}

// Relies on initUI emptying the anchor before initSpine adds one copy, so the first child is the
// current banner.
engine::SceneObject* Window_BattleResultScript::Banner() const {
    if (!Rect_Sipne || Rect_Sipne->transform().childCount() == 0) return nullptr;
    return &Rect_Sipne->transform().GetChild(0)->gameObject();
}

void Window_BattleResultScript::OnInit() {
    Rect_Sipne = Bind("Rect_Top/Rect_Sipne");
    Text_ChapterNum = Bind<engine::Text>("Rect_Top/Text_ChapterNum");
    Text_MissionName = Bind<engine::Text>("Rect_Top/Text_MissionName");
    Rect_VicTory = Bind("Rect_VicTory");
    Rect_Defeat = Bind("Rect_Defeat");
    GameButton_Replay = Bind<GameButton>("GameButton_Replay");
    GameButton_Next = Bind<GameButton>("GameButton_Next");
    GameButton_QuestNext = Bind<GameButton>("GameButton_QuestNext");
    Rect_LayoutToken = Bind("Rect_VicTory/Rect_Token/Rect_LayoutToken");
    Scroll_ItemsContent = Bind("Rect_VicTory/Rect_Items/Scroll_Items/Content");
    Scroll_HerosContent = Bind("Rect_VicTory/Rect_HeroAndTroop/Scroll_Heros/Content");
    Text_NoHeroOrTroop = Bind("Rect_VicTory/Rect_HeroAndTroop/Text_NoHeroOrTroop");
    {
        // The maze's result shares this window's code with a drop panel of its own, without the line.
        const engine::ChildLookups::Optional templatesMayLackIt;
        Text_NoItems = Bind("Rect_VicTory/Rect_Items/Text_NoItems");
    }
    GameButton_Fight = Bind<GameButton>("Rect_Defeat/GameButton_Fight");
    Text_NeedGemNum = Bind<engine::Text>("Rect_Defeat/GameButton_Fight/Text_NeedGemNum");
    GameButton_GiveUp = Bind<GameButton>("Rect_Defeat/GameButton_GiveUp");
    Rect_layTra = Bind("Rect_Defeat/Rect_Tok/Rect_layTra");
    Text_Gem = Bind<engine::Text>("Rect_Defeat/Rect_Gem/Text_Gem");
    // The surface that catches a tap during the reveal; showSkip switches it on and off.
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
    // A reopening with IsShowEffect off leaves panels, buttons and positions as they are. initUI
    // makes the same check, and both must agree: resetting in one only would leave the window half
    // rebuilt. The victory or defeat event below is therefore not sent a second time either.
    if (!param_.IsShowEffect) return;
    if (param_.BattleType == BattleType::STAGE_LEVEL)
        StateHooks::ZorvikVukoEventSend(param_.IsWin ? "tga_level_victory" : "tga_level_failed", {});
    olditempos = newitempos = oldheropos = newheropos = 0;
    const bool win = param_.IsWin;
    const bool quest = param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL;
    if (Rect_VicTory) Rect_VicTory->SetActive(win);
    // Replay and Next belong to a win outside quest levels, QuestNext to a win in one. At a defeat
    // all three are hidden.
    SetShown(GameButton_Replay, win && !quest);
    SetShown(GameButton_Next, win && !quest);
    SetShown(GameButton_QuestNext, win && quest);
    if (Rect_Defeat) Rect_Defeat->SetActive(!win);
    // Revive is offered only while BattleServerModel does not report a win. initDefeatUI runs
    // later and may still hide the button when there is no price, but it never shows it again.
    if (!win) SetShown(GameButton_Fight, !BattleServerModel::Instance().IsWin());
    // Only a victory has a reveal to skip; over the defeat panel the surface would lie there
    // without a use.
    showSkip(win);
}

void Window_BattleResultScript::OnOpen() {
    DialogWindow::OnOpen();
    // Needs param_ as OnData read it, so OnData must have run before the window opens.
    initUI();
    engine::SceneObject* next = GameButton_Next ? &GameButton_Next->gameObject() : nullptr;
    for (int step : GuideSteps) DialogServices::GuideManagerAdd(step, next);
}

void Window_BattleResultScript::OnClose() {
    DialogWindow::OnClose();
    // Goes through the same GuideSteps list as OnOpen, so each registered step is taken back; a
    // step added to the list is covered on both sides.
    for (int step : GuideSteps) DialogServices::GuideManagerRemove(step);
}

// Going back takes the same way out as the matching Next button, including the level-up stop. For
// other battle types it does nothing.
void Window_BattleResultScript::OnBack() {
    if (param_.BattleType == BattleType::STAGE_LEVEL) onHandleNext();
    else if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) onHandleQuestNext();
}

void Window_BattleResultScript::showSkip(bool shown) { SetShown(GameButton_EffectBg, shown); }

void Window_BattleResultScript::initUI() {
    if (!param_.IsShowEffect) return;
    // Must come before the lists are cleared: a routine left from an earlier opening would go on
    // adding its rows to the new lists.
    StopAllRoutines();
    tokensShown_ = unitsShown_ = false;
    tokenRows_.clear();
    itemRows_.clear();
    hintRows_.clear();
    unitRows_.clear();
    destroyChildren(Rect_Sipne);
    destroyChildren(Rect_LayoutToken);
    destroyChildren(Scroll_ItemsContent);
    destroyChildren(Scroll_HerosContent);
    // A missing config row or quest name leaves the label with the text it had.
    if (param_.BattleType == BattleType::STAGE_LEVEL) {
        if (const auto& level = ConfLevelInfo::Get(param_.MissonID)) {
            if (const auto& chapter = ConfChapterList::Get(level->chapter))
                SetText(Text_ChapterNum, Text(chapter->chapterNumber));
            SetText(Text_MissionName, Text(level->name));
        }
    } else if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
        if (const std::optional<std::string> quest = Models().QuestMapModelCurQuestName()) SetText(Text_ChapterNum, *quest);
        if (const auto& active = ConfActiveInfo::Get(param_.MissonID)) SetText(Text_MissionName, Text(active->name));
    }
    if (param_.IsWin) {
        // Fills tokReqs, which initVicToryTok walks through, so it has to run before that routine
        // starts. The token and drop routines then run side by side.
        initToken();
        StartRoutine(initVicToryTok());
        StartRoutine(initItems());
    } else {
        initDefeatUI();
        // Nothing is revealed step by step here, so the window reports itself as finished at once.
        tokensShown_ = unitsShown_ = true;
    }
    initSpine();
}

// Expects an emptied anchor; initUI destroys the earlier banner first. If the asset or the anchor
// is missing the window simply goes without a banner.
void Window_BattleResultScript::initSpine() {
    const bool win = param_.IsWin;
    const char* name = win ? "shengliSpine" : "shibaiSpine";
    auto banner = AssetManager::Instance().GetAssetItem<engine::ViewTemplate>(AssetType::Spine, name);
    if (!banner || !Rect_Sipne) return;
    engine::SceneObject* copy = UGUIHelper::AddChild(Rect_Sipne, banner->Prototype(), true);
    if (!copy) return;
    // The two animations sit at different heights under the same anchor, hence one offset for a
    // win and another for a defeat.
    copy->transform().SetLocalPosition({0.0f, win ? -35.0f : -156.0f, 0.0f});
    copy->transform().SetLocalScale({70.0f, 70.0f, 70.0f});
    copy->SetActive(true);
    // Uses the component the prototype brings along, if there is one, and adds it only when it is
    // absent.
    SpineObject* order = copy->GetComponent<SpineObject>();
    if (!order) order = copy->AddComponent<SpineObject>();
    order->setParticleSystemSortingLayerByActor(21);
    auto* skeleton = copy->GetComponent<engine::SkeletalAnimation>();
    if (!skeleton) return;
    skeleton->color.a = 1.0f;
    // The banner enters 0.95 s into its animation: the window opens after the battle's own banner.
    if (engine::TrackEntry* track = skeleton->SetAnimation(1, "animation", false)) track->set_trackTime(0.95f);
}

// Builds the token entries for both panels: the victory rows and the defeat hints read the same
// tokReqs. It is virtual so that a derived window can supply its own list. Each entry takes an id,
// an amount and the token kind.
void Window_BattleResultScript::initToken() {
    tokReqs.clear();
    constexpr std::int32_t tok = QingQiuJiChuShuJu::Token;
    // An empty protobuf message serialises to zero bytes, so this asks whether the server sent any
    // drop data at all. A message that holds only bonuses passes as well and gives four token rows
    // with an amount of 0.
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
    // The cast drops the fraction, and the second share is what is left of the total, so the two
    // always add up. With a total of 101 and r = 0.5, food is 50 and the other row gets 51.
    const auto food = static_cast<std::int32_t>(r * static_cast<float>(total));
    tokReqs.emplace_back(2, food, tok);
    tokReqs.emplace_back(3, total - food, tok);
    tokReqs.emplace_back(4, battle.DropRNum, tok);
    // Without a stage record there is no chest row at all, rather than a row with 0.
    if (battle.dStageLevelBattle.ByteSizeLong() > 0) {
        const auto& s = battle.dStageLevelBattle;
        // Five counts of the server's: their sum may pass what one of them holds.
        const std::int64_t chests = std::int64_t{s.itemamount()} + s.item1amount() + s.item2amount() + s.heroamount() +
                                    s.troopamount();
        tokReqs.emplace_back(201, chests, tok);
    }
}

// Turns the drop message into display lists. All lists are emptied first, because both initItems
// and closeEffect call it and a skip in mid-reveal would otherwise double every entry.
void Window_BattleResultScript::buildDrops() {
    itemReqs.clear();
    heroDatas.clear();
    troopDatas.clear();
    DiamondReqBaseData.reset();
    const msg::DDropInfo& d = param_.DDropInfo;
    // Gems stay apart from itemReqs because they get the first row, and an amount of 0 gets none.
    if (d.diamond() > 0) DiamondReqBaseData.emplace(1, static_cast<std::int32_t>(d.diamond()), QingQiuJiChuShuJu::Token);
    for (const msg::DBonus& b : d.bonus()) {
        // The field amounttype carries the config id of the thing gained, and type decides which
        // table that id belongs to.
        const auto sn = static_cast<std::int32_t>(b.amounttype());
        const auto amount = static_cast<std::int32_t>(b.amount());
        switch (b.type()) {
            case 2: itemReqs.emplace_back(sn, amount, QingQiuJiChuShuJu::Item); break;
            case 3: {
                // A unit whose config row is missing has nothing to show: it is left out (the builder logs it).
                auto hero = std::make_shared<HeroData>();
                if (hero->InitDataBySn(sn, 1, 1)) heroDatas.push_back(std::move(hero));
                break;
            }
            case 4: {
                auto troop = std::make_shared<TroopData>();
                if (troop->InitDataByListID(sn, 1)) troopDatas.push_back(std::move(troop));
                break;
            }
            case 5: {
                const auto& photo = ConfHeadPhoto::Get(sn);
                if (!photo) break;
                // The photo's own type picks the icon kind. An unknown type gives 0, and the entry
                // is then left out instead of being shown with a wrong icon.
                const int kind = photo->type == 1   ? QingQiuJiChuShuJu::HeadBgIcon
                                 : photo->type == 2 ? QingQiuJiChuShuJu::HeroPhoto
                                 : photo->type == 3 ? QingQiuJiChuShuJu::HeadPinIcon
                                                    : 0;
                if (kind) itemReqs.emplace_back(sn, amount, kind);
                break;
            }
            case 7: itemReqs.emplace_back(sn, amount, QingQiuJiChuShuJu::Equip); break;
            // Bonus types without a case here are ignored and get no row.
            default: break;
        }
    }
}

void Window_BattleResultScript::placeToken(TokenForBattleResult& row, int index) {
    // Tokens stand 196 units apart from -292 on: index 0 is at -292, 1 at -96, 2 at 100 and 3 at
    // 296.
    setAnchored(row.Root(), 196.0f * static_cast<float>(index) - 292.0f, 6.0f);
}

engine::Routine Window_BattleResultScript::initVicToryTok() {
    for (std::size_t i = 0; i < tokReqs.size(); ++i) {
        // The pause comes before each row, so four tokens appear after 0.3, 0.6, 0.9 and 1.2
        // seconds.
        co_await engine::WaitForSeconds{0.3f};
        auto row = TokenForBattleResult::GetTokenItem(Rect_LayoutToken);
        // The last argument asks for the effect; closeEffect passes false for the same call. The
        // amount goes through Clamp32 because the chest sum is built in 64 bits.
        row->InitUI(tokReqs[i].IconName, Clamp32(tokReqs[i].NeedNum), true);
        if (row->ut) row->ut->SetEnabled(true);
        placeToken(*row, static_cast<int>(i));
        tokenRows_.push_back(std::move(row));
    }
    // Says only that every row exists; whether the numbers have finished counting is asked of the
    // rows in Revealed.
    tokensShown_ = true;
}

void Window_BattleResultScript::addItemRow(const QingQiuJiChuShuJu& entry, bool effect) {
    auto row = ItemForBattleResultScript::GetItemForBattleResult(Scroll_ItemsContent);
    row->InitUI(entry, effect);
    // The reveal adds rows with their animation, the skip adds them with it stopped. The list
    // takes ownership of the row afterwards.
    if (effect) row->StartAnimation();
    else row->StopAnimation();
    row->Show(true);
    itemRows_.push_back(std::move(row));
}

// Callers pass either a hero or a troop and null for the other.
void Window_BattleResultScript::addUnitRow(std::shared_ptr<const HeroData> hero, std::shared_ptr<const TroopData> troop,
                                           bool effect) {
    auto row = HeroOrTroopForBattleResult::GetheroOrTroopForBag(Scroll_HerosContent);
    row->InitUI(std::move(hero), std::move(troop), effect);
    if (effect) row->StartAnimation();
    else row->StopAnimation();
    row->Show(true);
    unitRows_.push_back(std::move(row));
}

float Window_BattleResultScript::farEnd(engine::SceneObject* content) const {
    engine::RectTransform* rt = rectOf(content);
    if (!rt) return 0.0f;
    // A row added just now is not yet in the content's width; without the forced layout the
    // position would be that of the list before it.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    // The far end puts the last row at the viewport's right edge; the whole content's width would
    // move every row out of sight.
    engine::RectTransform* viewport = rectOf(content->transform().parent() ? &content->transform().parent()->gameObject() : nullptr);
    const float shown = viewport ? viewport->rect().width : 0.0f;
    // With a content width of 1000 and a viewport of 600 the answer is -400. Content that fits
    // gives 0, so a short list stays at its start. Without a viewport the whole width counts.
    return -std::max(0.0f, rt->rect().width - shown);
}

void Window_BattleResultScript::scrollTo(engine::SceneObject* content, engine::TweenPtr& tween, float x, float seconds) {
    engine::RectTransform* rt = rectOf(content);
    if (!rt) return;
    // The former tween is ended before the position is touched, otherwise two tweens would pull
    // the same list to different places.
    if (tween) tween->Kill();
    tween.reset();
    // A duration of 0 sets the position directly; closeEffect uses this. Only x changes, y keeps
    // its value.
    if (seconds <= 0) {
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        return;
    }
    // The tween may outlive the list it moves, so its callbacks hold a weak reference and do
    // nothing once the rectangle is gone.
    engine::WeakRef<engine::RectTransform> target = rt;
    tween = engine::MakeTween<float>(
        [target] { return target ? target->anchoredPosition().x : 0.0f; },
        [target](float v) {
            if (target) target->SetAnchoredPosition({v, target->anchoredPosition().y});
        },
        x, seconds, BattleResultRow::Lerp, rt);
    tween->SetEase(engine::Ease::Linear);
}

// A victory that dropped neither gems nor items says so in the drop list's panel, as the unit list
// does, rather than leaving the player an empty box.
void Window_BattleResultScript::showNoItems() {
    if (Text_NoItems) Text_NoItems->SetActive(!DiamondReqBaseData && itemReqs.empty());
}

// Reveals gems first, then the items one by one, then hands over to the units. Before any waiting
// it builds the lists and sets both "nothing here" texts, so an empty panel explains itself from
// the start.
engine::Routine Window_BattleResultScript::initItems() {
    buildDrops();
    const bool noUnits = heroDatas.empty() && troopDatas.empty();
    if (Text_NoHeroOrTroop) Text_NoHeroOrTroop->SetActive(noUnits);
    showNoItems();
    if (DiamondReqBaseData) {
        co_await engine::WaitForSeconds{0.5f};
        addItemRow(*DiamondReqBaseData, true);
        // Lays out the gem row at once; the item loop does this through farEnd, but with gems
        // alone that loop never runs.
        if (engine::RectTransform* rt = rectOf(Scroll_ItemsContent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
    for (std::size_t i = 0; i < itemReqs.size(); ++i) {
        co_await engine::WaitForSeconds{0.5f};
        const auto& item = ConfItem::Get(itemReqs[i].ListID);
        // An entry without a row in the item table counts as star 0: it still gets a sound, but no
        // extra pause.
        const int star = item ? item->star : 0;
        addItemRow(itemReqs[i], true);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(CommonUtil::GetItemStarSound(star));
        // Must follow addItemRow, since the far end is measured with the new row in place.
        newitempos = farEnd(Scroll_ItemsContent);
        if (i >= kRowsShown) {
            scrollTo(Scroll_ItemsContent, mScoreSequence, newitempos, 0.5f);
            olditempos = newitempos;
        }
        // The last item ends the reveal when no units follow, so the skip surface goes away here;
        // otherwise the unit routine removes it.
        if (noUnits && i + 1 == itemReqs.size()) showSkip(false);
        // Items of 3 to 5 stars hold back the next row for the length of their drop animation, on
        // top of the usual half second.
        if (star >= 3 && star <= 5) co_await engine::WaitForSeconds{CommonUtil::GetDropAniTime(star)};
    }
    // Started only here, so units never appear before the last item. This also runs with no units,
    // because initHeroOrTroop is what marks the reveal as done.
    StartRoutine(initHeroOrTroop());
}

engine::Routine Window_BattleResultScript::initHeroOrTroop() {
    const std::size_t total = heroDatas.size() + troopDatas.size();
    for (std::size_t i = 0; i < total; ++i) {
        co_await engine::WaitForSeconds{0.5f};
        // One index runs over both lists, heroes first. With 2 heroes and 3 troops, i = 0 and 1
        // are heroes and i = 2 to 4 are troops 0 to 2.
        if (i < heroDatas.size()) addUnitRow(heroDatas[i], nullptr, true);
        else addUnitRow(nullptr, troopDatas[i - heroDatas.size()], true);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kUnitSound);
        newheropos = farEnd(Scroll_HerosContent);
        if (unitRows_.size() > kRowsShown) {
            scrollTo(Scroll_HerosContent, heroScroll_, newheropos, 0.5f);
            oldheropos = newheropos;
        }
        if (i + 1 == total) showSkip(false);
    }
    // With no units the loop is skipped and this is set at once.
    unitsShown_ = true;
    // Once all is shown and counted there is nothing left to skip. The buttons lie over the surface
    // in the template, so NEXT takes its own tap while the rewards still count up.
    while (!Revealed()) co_await engine::NextFrame{};
    showSkip(false);
}

void Window_BattleResultScript::closeEffect() {
    showSkip(false);
    // Stops the routines before the lists are cleared, so that none of them adds another row to
    // the final layout.
    StopAllRoutines();
    tokenRows_.clear();
    itemRows_.clear();
    unitRows_.clear();
    // The drop routine builds the drop and unit lists as it starts; a skip before that builds them here.
    buildDrops();
    if (Text_NoHeroOrTroop) Text_NoHeroOrTroop->SetActive(heroDatas.empty() && troopDatas.empty());
    showNoItems();
    // tokReqs is reused from initUI and not built anew: initToken splits the gathered material at
    // random, and a second call could change numbers the player has already seen.
    for (std::size_t i = 0; i < tokReqs.size(); ++i) {
        auto row = TokenForBattleResult::GetTokenItem(Rect_LayoutToken);
        row->InitUI(tokReqs[i].IconName, Clamp32(tokReqs[i].NeedNum), false);
        if (row->ut) row->ut->SetEnabled(false);
        row->Show(true);
        placeToken(*row, static_cast<int>(i));
        tokenRows_.push_back(std::move(row));
    }
    // Keeps the order of the reveal: gems, items, heroes, troops. A skipped and a fully played
    // reveal therefore end with the same rows.
    if (DiamondReqBaseData) addItemRow(*DiamondReqBaseData, false);
    for (const auto& entry : itemReqs) addItemRow(entry, false);
    if (itemRows_.size() > kRowsShown) scrollTo(Scroll_ItemsContent, mScoreSequence, farEnd(Scroll_ItemsContent), 0);
    for (const auto& hero : heroDatas) addUnitRow(hero, nullptr, false);
    for (const auto& troop : troopDatas) addUnitRow(nullptr, troop, false);
    if (unitRows_.size() > kRowsShown) scrollTo(Scroll_HerosContent, heroScroll_, farEnd(Scroll_HerosContent), 0);
    // Ends the reveal for Revealed, as the routines that would have set the flags have been
    // stopped.
    tokensShown_ = unitsShown_ = true;
}

// The price depends on how often this battle was revived. Without battle info it is looked up for
// 0 revives. An empty answer means there is no price, which callers must not treat as free.
std::optional<std::int32_t> Window_BattleResultScript::reviveCost() const {
    const BattleModel* model = BattleManager::Instance().battleInfo.get();
    return ConfConstants::ReliveCost(model ? model->ReviveNum : 0);
}

void Window_BattleResultScript::initDefeatUI() {
    const std::optional<std::int32_t> price = reviveCost();
    // The 0 that stands in for a missing price below is only text on a hidden button.
    if (!price) SetShown(GameButton_Fight, false);
    const std::int32_t cost = price.value_or(0);
    const std::int64_t gems = PlayerModel::Instance().Gem;
    SetText(Text_NeedGemNum, std::to_string(cost));
    // Having exactly the price is enough: with a cost of 50, 50 gems give kEnough and 49 give
    // kShort.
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

// Puts the level-up window between a button and its action. The flag is cleared before the window
// opens, so one level-up is shown once, and next is handed over to run after it. While the guide
// runs, the flag stays set for later and next runs immediately.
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
    // Certain guide steps fix where Next leads: the first pair to the map screen, the second group
    // to the home screen. The guide moves on only after that screen was entered, and the usual
    // level-up stop and doNext are left out.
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
    // On these two levels a win outside the guide calls SetDediva first. If it answers true the
    // tap ends here, with the window still open and the level-up stop not yet reached.
    if (!guideRuns() && param_.IsWin && param_.MissonID == 10203 && StateHooks::SetDediva(1040001)) return;
    if (!guideRuns() && param_.IsWin && param_.MissonID == 10206 && StateHooks::SetDediva(1050001)) return;
    levelUpStop([this] { doNext(); });
}

void Window_BattleResultScript::onHandleQuestNext() {
    levelUpStop([this] { doNext(); });
}

void Window_BattleResultScript::leaveForQuestMap() {
    // The quest id is taken before Close, and the jump then uses this copy.
    const std::int32_t quest = BattleHooks::CurQuestId();
    Close();
    JumpManager::Instance().Jump(eJumpType::QuestMap, {quest, param_.MissonID, false});
}

void Window_BattleResultScript::doNext() {
    if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
        const std::int32_t quest = BattleHooks::CurQuestId();
        // The end plot needs both a current quest, whose id is not 0, and a config row for the
        // level. Leaving for the quest map happens either way.
        if (quest != 0 && ConfActiveInfo::Get(param_.MissonID)) Models().QuestInfoPlayEndPlot(quest, param_.MissonID);
        leaveForQuestMap();
        return;
    }
    if (param_.BattleType != BattleType::STAGE_LEVEL) return;
    // Over the season-1 world map the map itself goes on from the level.
    if (UIOneManager::Navigator && UIOneManager::IsOpen(kScreenWorldMapS1)) {
        Close();
        return;
    }
    // Chapter and last-level state are asked for before Close; the steps after it work with these
    // values.
    const std::optional<std::int32_t> chapter = BattleHooks::LevelChapter(param_.MissonID);
    const bool last = Models().WorldMapModelIsLastLevel(param_.MissonID);
    Close();
    // The last level of a chapter leads to the whole map, with its points refreshed first, and any
    // other level back to its own chapter. If the chapter is unknown no screen change is made.
    if (last) {
        Models().WorldMapModelRefreshWorldMapPoint();
        JumpManager::Instance().EnterMapScreen(false, 0, false);
    } else if (chapter) {
        JumpManager::Instance().JumpMapChapter({*chapter});
    }
    // Comes after the screen change, as does the dialog for full houses, so both are requested for
    // the new screen and not for the one being left.
    if (const auto& level = ConfLevelInfo::Get(param_.MissonID)) StateHooks::SetDediva(level->endDrama);
    if (PlayerModel::Instance().IsPeopleMax() && !guideRuns()) showPeopleFull();
}

void Window_BattleResultScript::showPeopleFull() { StateHooks::ShowWindow(kWindowPeopleFull, PeopleFullDialog()); }

// Builds the dialog's parameter without showing it. The cancel button is enabled by the same house
// and storage pair that its action later jumps to, so it is active only if that check finds a
// target.
std::any Window_BattleResultScript::PeopleFullDialog() {
    constexpr int house = static_cast<int>(eBuildingType::House), storage = static_cast<int>(eBuildingGrid::Storage);
    Window_TwiceNotarize2Script::Param p;
    p.TitleID = "house_full_title_001";
    p.InfoID = "house_full_desc_001";
    p.NotarizeID = "house_full_btn_002";
    p.NotarizeAc = [] {
        JumpManager::Instance().Jump(eJumpType::HomeBuilding, {static_cast<int>(eBuildingType::TrainingCamp)});
    };
    p.CancelID = "house_full_btn_001";
    p.CancelAc = [] {
        // Asked when the button is tapped, not when the dialog is built, so a guide begun in
        // between is respected.
        if (guideRuns()) StateHooks::GuideNext();
        else DialogServices::HomeModelJumpUpgradableBuildingOrGrid(house, storage);
    };
    p.IsCancelEnable = Models().HomeModelCheckJumpUpgradableBuildingOrGrid(house, storage);
    return std::any(std::move(p));
}

void Window_BattleResultScript::onHandleReplay() {
    Close();
    levelUpStop([this] { doReplay(); });
}

void Window_BattleResultScript::doReplay() {
    Param kept = param_;
    // Only the copy is changed. When the window is opened with it again, OnData and initUI return
    // early and the reveal does not play a second time.
    kept.IsShowEffect = false;
    WindowParams::EditTeam edit;
    edit.CombatLevelsID = param_.MissonID;
    edit.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    WindowMemoryManager::ShowWindow(Id, kept, kWindowEditTeam, edit);
}

void Window_BattleResultScript::openShop() {
    // The callback keeps its own copy of the parameters because this window closes below while the
    // shop is still open. Reopening with IsShowEffect set runs initDefeatUI again, which reads the
    // gem count afresh.
    Param again = param_;
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    shop.CloseCallBack = [again] { StateHooks::ShowWindow(WindowType::Window_BattleResult, again); };
    StateHooks::ShowWindow(kWindowShop, shop);
    Close();
}

void Window_BattleResultScript::sendRevive() {
    // Price and gems are checked again here, since this also runs from the confirm dialog and
    // either may have changed while that was open.
    const std::optional<std::int32_t> price = reviveCost();
    if (!price) return;
    if (PlayerModel::Instance().Gem < *price) {
        Window_TwiceNotarizeScript::Param p;
        p.TitleID = "UI_Window_TwiceNotarize_12";
        p.InfoID = "UI_Window_TwiceNotarize_13";
        p.OKID = "insufficient_gems_panel_btn_001";
        p.OK = [this] { openShop(); };
        // A single button that leads to the shop; nothing is sent to the server on this path.
        p.OpenType = OpenTwiceNotarizeType::OneOK;
        StateHooks::ShowWindow(kWindowTwiceNotarize, p);
        return;
    }
    // Only the request goes out here: no gems are deducted and the window is not closed by this
    // method.
    DialogServices::NetSend(msg::CSResurrectBattle{}, true);
}

void Window_BattleResultScript::onHandleFight() {
    const std::optional<std::int32_t> price = reviveCost();
    if (!price) return;
    // With too few gems the confirm question is left out, and sendRevive goes straight to its
    // dialog about missing gems.
    if (PlayerModel::Instance().Gem < *price) {
        sendRevive();
        return;
    }
    Window_TwiceTokenConfirmScript::Param p;
    p.Action_Confirm = [this] { sendRevive(); };
    p.NeedGemNum = *price;
    StateHooks::ShowWindow(kWindowGemConfirm, p);
}

void Window_BattleResultScript::onHandleGiveUp() {
    if (param_.BattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
        // Quest levels leave at once, with no video offer and no advice dialog.
        leaveForQuestMap();
        return;
    }
    if (param_.BattleType != BattleType::STAGE_LEVEL) return;
    // The video offer needs the switch at "1" and a use count below the limit. With a limit of 3,
    // a count of 2 still gets the offer, while 3 or 4 goes on to the chapter map. The result
    // window stays open under the offer.
    const std::int32_t limit = ConfConstants::AdReturnEnergyDailyLimit();
    // A count past the limit (the limit lowered during the day) has used the day's videos up too.
    if (ApplicationModel::Instance().GetSwitch("watch_ads_get_energy_passageway_open") == "1" &&
        Models().AdModelUseCount(static_cast<std::int32_t>(AdType::Pve)) < limit) {
        StateHooks::ShowWindow(kWindowPveGiveUpAd, WindowParams::PveGiveUpAd{param_.MissonID});
        return;
    }
    const std::optional<std::int32_t> chapter = BattleHooks::LevelChapter(param_.MissonID);
    Close();
    if (chapter) JumpManager::Instance().JumpMapChapter({*chapter});
    // The dialog shows its title and message as given, so they go to it as texts, not keys.
    Window_TwiceNotarizeScript::Param p;
    p.TitleID = Text("defeated_panel_title_001");
    p.InfoID = Text("defeated_panel_desc_001");
    p.NotarizeID = "UI_Window_HeroListScript_07";
    // Neither button action captures this, because the window has already been closed when they
    // run.
    p.NotarizeAc = [] { UITwoManager::ShowWindow(1202, {}, nullptr, 2); };
    p.CancelID = "defeated_panel_btn_001";
    p.CancelAc = [] { StateHooks::ShowWindow(2101, std::any{}); };
    p.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    StateHooks::ShowWindow(kWindowTwiceNotarize, p);
}
