/*
 * Turns the model's pool list into a scrolling column: a header card, then one clickable row for
 * each pool. Opening either draws from the model at once or sends a request, and
 * ApplicationCMD_UPDATE_SUMMON_DATA then runs OnUpdateSummonData, which drops the old rows and
 * clones new ones from hidden templates. A timer callback drives the rows, which limit themselves
 * to one step a second and request a fresh list when a pool's time runs out. A tap records the
 * pool in SummonModel and opens its window with the row's zero-based index. Buttons hold raw
 * pointers to the row items, so both are rebuilt together.
 */
#include "features/summon/Window_Summon.h"

#include <any>
#include <cmath>

#include "assets/managers/IconType.h"
#include "config/rules/RowColor.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfMonthHero.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/TextGradient.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/RewardView.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/summon.pb.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kShop = 2301;
constexpr float kHeaderHeight = 300.0f, kRowHeight = 270.0f;

using summon_view::Child;
using summon_view::Lang;
using summon_view::SendPoolList;
using summon_view::SetIconOfSet;
using summon_view::TextAt;

// The hero info of a hero at its highest rank and level.
void OpenHeroInfo(std::int32_t heroSn, OpenHeroInfoType type) {
    // The last entry of titleLv is taken as the level, and an empty list falls back to level 1. A
    // hero without a config row opens nothing.
    if (const auto& row = ConfHero::Get(heroSn))
        reward_view::ShowHeroInfo(heroSn, row->titleLv.empty() ? 1 : row->titleLv.back(), row->maxTitle, type);
}

// The first pool's row when it is an Atlantis pool: the header is then its title card.
ConfSummonGroups::RowPtr AtlantisHeadPool(const msg::SCSummonInfo& info) {
    // The empty list has to be ruled out before summons(0) is read. Only the first pool counts: an
    // Atlantis pool further down still leaves the month hero's header in place.
    if (info.summons_size() == 0) return nullptr;
    auto pool = ConfSummonGroups::Get(info.summons(0).summonsn());
    return pool && pool->mutex == 5 ? pool : nullptr;
}

}  // namespace

// The caller counts from 1 and the row keeps a zero-based index: the first pool arrives as 1 and
// is stored as 0, which is what OnClick passes to the pool window.
SummonListItem::SummonListItem(engine::SceneObject* row, std::shared_ptr<msg::DSummonInfo> data, int index)
    : row_(row), data_(std::move(data)), Index(index - 1) {}

// Fills the cloned row once, right after construction. A pool without a config row leaves
// confSummonGroups_ null, and Tick and OnClick then return at once, so such a row keeps its
// template looks and ignores taps.
void SummonListItem::Init() {
    confSummonGroups_ = ConfSummonGroups::Get(data_->summonsn());
    if (!confSummonGroups_) return;
    const ConfSummonGroups& c = *confSummonGroups_;
    const bool feature = !c.cardFeaturBg.empty();
    hero_view::Show(Child(row_, "SpecailObj"), feature);
    if (feature) hero_view::SetIcon(Child(row_, "SpecailObj/SpecailObjImg"), IconType::Summon, c.cardFeaturBg);
    hero_view::Show(Child(row_, "MonthActiveObj"), false);
    // Priority 7 has a frame of its own and wins over cardSide. Other pools show the side picture
    // if they name one, and no frame at all if they don't.
    const bool atlantisFrame = c.priority == 7;
    hero_view::Show(Child(row_, "AtlanColorKuangImage"), atlantisFrame);
    hero_view::Show(Child(row_, "ColorKuangImage"), !atlantisFrame && !c.cardSide.empty());
    if (!atlantisFrame && !c.cardSide.empty()) hero_view::SetIcon(Child(row_, "ColorKuangImage"), IconType::Summon, c.cardSide);
    // The troop picture and the hero painting exclude each other, with the troop kind deciding
    // first. A pool that is neither a troop pool nor has a featured hero shows neither.
    const bool troopPool = c.priority == ConfSummonGroups::kTroopPriority;
    hero_view::Show(Child(row_, "PosObj"), !troopPool && !c.featureHeroId.empty());
    hero_view::Show(Child(row_, "TroopImage"), troopPool);
    if (!troopPool && !c.featureHeroId.empty()) {
        if (const auto& hero = ConfHero::Get(c.featureHeroId.front())) {
            hero_view::SetText(TextAt(row_, "SpecailObj/FeatureHeroName"), Lang(hero->name));
            engine::SceneObject* painting = Child(row_, "PosObj/HeroPainting");
            hero_view::SetIcon(painting, IconType::HeroPainting, hero->paintingName);
            auto* image = painting ? painting->GetComponent<engine::Image>() : nullptr;
            if (image && image->overrideSprite()) image->SetNativeSize();
            // The painting keeps its own size; the hero's row columns place and scale its holder,
            // a negative size mirroring it.
            if (engine::SceneObject* holder = Child(row_, "PosObj")) {
                // With a summonListCardSize of -0.8 the holder's scale is -0.8 across and 0.8 up,
                // so the hero is mirrored but stays upright. The sign must therefore be dropped
                // for the height only.
                const float size = hero->summonListCardSize;
                holder->transform().SetLocalPosition({hero->summonListPosX, hero->summonListPosY, 0.0f});
                holder->transform().SetLocalScale({size, std::abs(size), std::abs(hero->cardSize)});
            }
        }
    }
    if (c.priority == ConfSummonGroups::kFreePriority) SummonModel::Instance().FreeDSummonInfo = data_;
    // Adding a second to the current time, with oldTime at zero, gets this first tick past the
    // one-second check, so the row never waits for its count-down. It also puts oldTime a second
    // ahead: a row filled at time 10 ticks as 11, and its next step comes at 12 or later.
    frameCount = 0;
    oldTime = 0.0f;
    Tick(engine::Time::unscaledTime() + 1.0f);
    hero_view::SetText(TextAt(row_, "DescText"), Lang(c.tip));
    hero_view::SetText(TextAt(row_, "TitleText"), Lang(c.name));
    // The title's gradient keeps its upper corners; the pool's font colour takes the lower ones.
    if (auto* title = TextAt(row_, "TitleText")) {
        auto* gradient = title->gameObject().GetComponent<engine::TextGradient>();
        if (!gradient) gradient = title->gameObject().AddComponent<engine::TextGradient>();
        gradient->bottomLeft = gradient->bottomRight = RowColor::FromDigits(c.fontColor);
    }
    hero_view::Show(Child(row_, "ColorTitleImage"), !c.colorStrip.empty());
    if (!c.colorStrip.empty()) hero_view::SetIcon(Child(row_, "ColorTitleImage"), IconType::Summon, c.colorStrip);
    const auto held = SummonModel::HeldItem(c.tokenSn);
    // With no free draw left, the marker depends on holding tokens that are enough for a draw.
    // With a free draw in hand it shows too, except while the guide is running.
    const bool available = data_->leftfreetimes() < 1 ? held && c.CanDrawWithTokens(*held) : !HudSources::IsGuide();
    hero_view::Show(Child(row_, "FreeObj"), available);
    // These two guide entries point at this row's scene object. Window_Summon::OnClose takes both
    // out again, so a new number added here needs its removal there.
    if (c.mutex == 1) DialogServices::GuideManagerAdd(40003, row_);
    if (c.mutex == 3) DialogServices::GuideManagerAdd(220005, row_);
    SetIconOfSet(Child(row_, "ColorBgImage"), c.CardBgSet(), c.cardBg);
}

// The box and its background are set on each call, but the text only when frameCount is 0 or has
// reached 31. Counting from a fresh row, that is the 1st, 32nd and 63rd call. The time comes in
// milliseconds and is cut to whole seconds, so 61500 is shown as 61 seconds.
void SummonListItem::showTime(std::string_view key, std::int64_t ms, const char* background) {
    hero_view::Show(Child(row_, "TimeObj"), true);
    hero_view::SetIcon(Child(row_, "TimeObj/TimeBgImage"), IconType::Summon, background);
    if (frameCount == 0 || frameCount >= 31) {
        frameCount = 0;
        hero_view::SetText(TextAt(row_, "TimeObj/TimeText"),
                           engine::Format("{0} {1}", Lang(key), TimeHelper::ToTimeText4(ms / 1000)));
    }
    ++frameCount;
}

// Called far more often than it acts: calls less than a second after the last accepted one are
// dropped. A free pool shows the wait for its next free draw, another pool shows its remaining
// time, and with neither to show the time box is hidden.
void SummonListItem::Tick(float now) {
    if (!confSummonGroups_ || now - oldTime < 1.0f) return;
    oldTime = now;
    const bool free = confSummonGroups_->priority == ConfSummonGroups::kFreePriority;
    if (free && data_->leftfreetimes() < 1 && data_->nextfreesummontime() >= 1) {
        showTime("summon_main_panel_desc_003", data_->nextfreesummontime(), "Ui_summon_frame_003");
        return;
    }
    if (!free && data_->lefttime() > 0) {
        // The remaining time is counted down inside the message itself, a second per accepted
        // tick: 5000 becomes 4000 and reads as 4 seconds.
        data_->set_lefttime(data_->lefttime() - 1000);
        // At 1000 the step reaches zero, the list is requested and the tick ends. The next tick
        // finds no time left and hides the box, so one expiry sends one request from this row.
        if (data_->lefttime() <= 0) {
            SendPoolList();
            return;
        }
        showTime("summon_main_panel_desc_002", data_->lefttime(), "Ui_summon_frame_204");
        return;
    }
    hero_view::Show(Child(row_, "TimeObj"), false);
}

void SummonListItem::OnClick() {
    if (!confSummonGroups_) return;
    SummonModel& model = SummonModel::Instance();
    // IsAtlan is set before the pool window is shown, while the remaining model fields are written
    // after the call. IsGuid is read after the guide has moved on, so it holds the state following
    // that step.
    if (confSummonGroups_->mutex == 5) {
        model.IsAtlan = true;
        UITwoManager::ShowWindow(WindowType::Window_SummonAtlanInfo, std::any(Index), nullptr, -1, AlignType::None);
    } else {
        model.IsAtlan = false;
        UITwoManager::ShowWindow(WindowType::Window_SummonInfo, std::any(Index), nullptr, -1, AlignType::None);
        if (HudSources::IsGuide()) JumpManager::Models().GuideManagerNext();
    }
    model.IsGuid = HudSources::IsGuide() ? 1 : 0;
    model.CurSummonGroups = confSummonGroups_;
    // A pool without an analytics id leaves CurCollectData as it was.
    if (const auto id = confSummonGroups_->AnalyticsId()) model.CurCollectData = *id;
}

void Window_Summon::OnInit() {
    content_ = Bind("ScrollView/Content");
    // The three templates stay hidden for good. rowFrom clones them and switches on the copies
    // only.
    for (const char* name : {"Item", "Item2", "ItemAtlan"}) hero_view::Show(Bind(std::string("ScrollView/") + name), false);
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { onHandleClickClose(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem"), [this] {
        auto* gem = Bind("Rect_Top/Rect_Gem");
        const engine::Vector3 at = gem ? gem->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_Gems"), Lang("ui_tips_content_Gems"), {at.x - 0.4f, at.y - 0.7f}, 0.5f);
    });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn"), [this] {
        Window_ShopScriptParam shop;
        shop.OpenShopType = OpenShopType::Gems;
        const bool home = param.IsHomeScreenEnter;
        // The callback runs when the shop closes, so it copies the one flag it needs instead of
        // capturing this window. The list comes back without a close action and with NoRequest
        // set, drawn from what the model already holds.
        shop.CloseCallBack = [home] {
            UITwoManager::ShowWindow(Id, std::any(Param{nullptr, home, true}), nullptr, -1, AlignType::None);
        };
        UITwoManager::ShowWindow(kShop, std::any(std::move(shop)), nullptr, -1, AlignType::None);
    });
}

void Window_Summon::OnData() {
    // The cast gives null when the window was opened without a Param. The other fields then keep
    // their values from an earlier opening, which is why OnOpen also checks that there is data
    // before it follows NoRequest.
    if (const auto* p = std::any_cast<Param>(&Data())) param = *p;
    else param.CloseAc = nullptr;
}

void Window_Summon::OnOpen() {
    DialogWindow::OnOpen();
    totalLen_ = 0;
    // The list stays hidden until OnUpdateSummonData has pools to show, so rows from an earlier
    // opening are not seen while the request is under way.
    hero_view::Show(Bind("ScrollView"), false);
    auto& bus = NotificationManager::Instance();
    // Both handlers are in place before the list is requested or drawn, so the answer cannot
    // arrive unheard.
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Add("ApplicationCMD_UPDATE_SUMMON_DATA", onData_);
    InitTokenUI();
    ticking_.Start();
    if (Data().has_value() && param.NoRequest) OnUpdateSummonData();
    else SendPoolList();
}

// Also the handler of ApplicationCMD_REFRESH_TOKEN, so the gem count follows changes while the
// window is open.
void Window_Summon::InitTokenUI() { SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(PlayerModel::Instance().Gem)); }

// Clones a template under the content and stacks it below the previous one. y is the running top
// edge and grows downward as a negative number: a card 300 high placed from 0 gets its anchor at
// -150 and leaves y at -310, the last 10 being the gap. A missing template returns null and leaves
// y alone.
engine::SceneObject* Window_Summon::rowFrom(const char* templateName, float& y) {
    engine::SceneObject* source = Bind(std::string("ScrollView/") + templateName);
    if (!source || !content_) return nullptr;
    engine::SceneObject* row = engine::SceneObject::Instantiate(*source, content_);
    row->SetActive(true);
    const float height = row->GetComponent<engine::RectTransform>() ? row->GetComponent<engine::RectTransform>()->sizeDelta().y : kRowHeight;
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, y - height / 2});
    y -= height + 10.0f;
    made_.push_back(row);
    return row;
}

void Window_Summon::OnUpdateSummonData() {
    const auto& info = SummonModel::Instance().SummonInfo;
    // Without a list in the model nothing is touched, and the scroll view stays as it is.
    if (!info) return;
    hero_view::Show(Bind("ScrollView"), true);
    totalLen_ = 1 + info->summons_size();
    // The scene objects go first, because their buttons hold raw pointers to the items in rows_.
    // Immediate destruction also empties the weak reference of an Atlantis header still waiting
    // for its picture.
    for (engine::SceneObject* row : made_) engine::Object::DestroyImmediate(row);
    made_.clear();
    rows_.clear();
    float y = 0.0f;
    const bool atlantis = AtlantisHeadPool(*info) != nullptr;
    if (engine::SceneObject* header = rowFrom(atlantis ? "ItemAtlan" : "Item2", y)) fillHeader(header, *info);
    for (int i = 0; i < info->summons_size(); ++i) {
        engine::SceneObject* row = rowFrom("Item", y);
        if (!row) break;
        auto item = std::make_unique<SummonListItem>(row, SummonModel::Instance().PoolAt(i), i + 1);
        item->Init();
        // The pointer survives the move into rows_: the vector may move its unique_ptrs when it
        // grows, but the items themselves stay where they are.
        SummonListItem* raw = item.get();
        if (auto* button = row->GetComponent<GameButton>()) OnClick(button, [raw] { raw->OnClick(); });
        rows_.push_back(std::move(item));
    }
    // y has gone below zero by the height of everything placed, so its negative is the content
    // height. A 300 header and two rows of 270 give 310 + 280 + 280 = 870, including the gap after
    // the last row.
    if (auto* rect = content_ ? content_->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({rect->sizeDelta().x, -y});
}

// The header: the Atlantis pool's title card with its two featured heroes, or the hero of the
// month with the time left of its period, both read against the server's clock.
void Window_Summon::fillHeader(engine::SceneObject* header, const msg::SCSummonInfo& info) {
    if (const auto pool = AtlantisHeadPool(info)) {
        hero_view::SetText(TextAt(header, "TitleText"), Lang(pool->name));
        const auto& others = pool->otherFeatureHeroId;
        for (int k = 0; k < 2; ++k) {
            auto* button = hero_view::Find<GameButton>(header, k == 0 ? "Hero1Btn" : "Hero2Btn");
            // The card has two hero buttons. With one featured hero the second is hidden, and with
            // none both are.
            const bool shown = static_cast<int>(others.size()) > k;
            hero_view::Show(button, shown);
            if (!shown) continue;
            const std::int32_t sn = others[static_cast<std::size_t>(k)];
            if (const auto& hero = ConfHero::Get(sn)) {
                hero_view::SetIcon(Child(header, k == 0 ? "Hero1Btn/Image" : "Hero2Btn/Image"), IconType::HeroPainting, hero->paintingName);
                hero_view::SetText(TextAt(header, k == 0 ? "Hero1Btn/Text" : "Hero2Btn/Text"), Lang(hero->name));
            }
            OnClick(button, [sn] { OpenHeroInfo(sn, OpenHeroInfoType::FromSummonNormal); });
        }
        // The number is copied out of the message, since the message may be replaced before the
        // tap. The month row is looked up at the tap, and a number without a row opens nothing.
        const std::int32_t monthHeroSn = info.monthherosn();
        OnClick(hero_view::Find<GameButton>(header, "HeroInfoBtn"), [monthHeroSn] {
            if (const auto& month = ConfMonthHero::Get(monthHeroSn)) OpenHeroInfo(month->heroId, OpenHeroInfoType::FromSummonMonth);
        });
        // The card waits for its title picture from the summon picture store; a list rebuilt
        // meanwhile has destroyed this header, and the late picture places nothing.
        header->SetActive(false);
        engine::WeakRef<engine::SceneObject> card(header);
        summon_view::LoadSummonPicture(std::string(pool->atlantisTitleBg), AssetItemCallback([card](const LoadAssetItemPtr& item) {
            engine::SceneObject* shown = card.get();
            if (!shown) return;
            // The card appears even if the picture could not be had: the sprite is then null and
            // the texts and buttons still become usable.
            if (auto* image = hero_view::Find<engine::Image>(shown, "HeroImg")) image->set_sprite(summon_view::PictureSprite(item));
            shown->SetActive(true);
        }));
        return;
    }
    // This clock is in seconds, while OpenHero below is given ticks. The two must not be swapped.
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    const auto month = ConfMonthHero::OpenHero(info.monthherosn(), summon_view::ServerNowTicks());
    const auto& hero = month ? ConfHero::Get(month->heroId) : nullptr;
    for (const char* part : {"HeroNameText", "TimeText", "MonthActiveTitle", "HeroImg", "StarObj", "ClockImage"})
        hero_view::Show(Child(header, part), hero != nullptr);
    // Without a current month hero the parts are hidden and the header shrinks to a strip 50 high.
    if (!hero) {
        if (auto* rect = header->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, 50.0f});
        return;
    }
    hero_view::SetText(TextAt(header, "HeroNameText"), Lang(hero->name));
    hero_view::SetText(TextAt(header, "MonthActiveTitle"), Lang(month->title));
    if (auto* plate = hero_view::Find<engine::Image>(header, "NameDikuang")) plate->set_color(RowColor::FromDigits(month->describeColor));
    hero_view::SetIcon(Child(header, "HeroImg"), IconType::HeroPainting, hero->paintingName);
    hero_view::ShowFirst(Child(header, "StarObj"), hero->star);
    const auto end = engine::DateTime::TryParse(month->endTime);
    // The end time is turned from ticks into seconds since the Unix epoch before now is taken off:
    // an end at 86400 with now at 80000 leaves 6400 seconds. An end that cannot be parsed counts
    // as 0, and a past one is raised to 0 below.
    const std::int64_t left = end ? (end->Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond - now : 0;
    hero_view::SetText(TextAt(header, "TimeText"), TimeHelper::ToTimeText4(std::max<std::int64_t>(left, 0)));
    const std::int32_t sn = hero->sn;
    OnClick(hero_view::Find<GameButton>(header, "ItemBtn"), [sn] { OpenHeroInfo(sn, OpenHeroInfoType::FromSummonMonth); });
}

void Window_Summon::onUpdate() {
    // The subscription may fire while the window is hidden. The rows then stand still, and no time
    // is counted off.
    if (!ViewRoot() || !ViewRoot()->activeInHierarchy()) return;
    const float now = engine::Time::unscaledTime();
    for (const auto& row : rows_) row->Tick(now);
}

// The close action runs last, once this window is hidden and marker 501 has the current number of
// free draws.
void Window_Summon::onHandleClickClose() {
    UITwoManager::HideWindow(Id);
    HongDianManager::Instance().SetDianShu(501, SummonModel::Instance().GetFreeSummonNum(), 0);
    if (param.CloseAc) Run(param.CloseAc);
}

// Undoes what OnOpen registered on the bus and what the rows added to the guide. Handlers left
// behind would keep reacting while the window is closed.
void Window_Summon::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_UPDATE_SUMMON_DATA", onData_);
    DialogServices::GuideManagerRemove(40003);
    DialogServices::GuideManagerRemove(220005);
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
