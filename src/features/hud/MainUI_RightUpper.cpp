/*
 * Shows the upper-right corner of the main screen: resource counters, the summon button with its
 * free-summon countdown, and a switch between two season maps that can first download the second
 * map's files. MainUI_RightUpper copies the amounts from PlayerModel at Show, then adds to its own
 * copies as harvest icons land, until the next Show reads the model again. The constructor asks
 * for the summon data, and the first update of it sets the badge and may queue a prompt.
 * MainUI_Season, owned by the panel, listens to RunTimer while a download needs its progress
 * drawn. Listeners are bound to the raw objects, so Hide and the destructors have to take them
 * off.
 */
#include "features/hud/MainUI_RightUpper.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "assets/update/DownloadManager.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/PanelWidgets.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/summon.pb.h"
#include "shell/DataCollectionManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Ties the red dot to its number: AddDian, SetDianShu and RemoveDian must all be given this same
// id.
constexpr int kSummonBadge = 501;
// Resource codes as they arrive in the first value of the harvest notification; the sender has to
// use the same numbers, and HarvestResAnimCallback ignores others.
constexpr int kHarvestFood = 2, kHarvestIron = 3, kHarvestGem = 4;

using hud::UnscaledNow;

// Slider value for an amount against its capacity. A capacity of 0 or less gives 0 instead of a
// division by zero, and the division runs in double before narrowing. The result is not capped:
// 150 of 100 gives 1.5.
float Fraction(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)) : 0.0f;
}

// Both season buttons ignore taps while this holds, so a second map switch cannot start in the
// middle of a transition.
bool BlackTransitionRuns() { return BlackTransitionsManager::Instance().State() != TransitionsState::None; }

// Places the tip 0.7 world units below the button. A negative dx moves it to the left, as the gem
// and recruit tips do.
void Tip(GameButton* button, const std::string& title, const std::string& content, float dx) {
    const engine::Vector3 p = hud::WorldPosition(button);
    TipManager::Instance().ShowCommonTip(title, content, {p.x + dx, p.y - 0.7f}, 0.5f);
}

// A cached constant read as a whole number: a value that does not parse leaves 0, so the next
// read tries again.
int CachedConstant(int& cache, const char* name) {
    if (cache > 0) return cache;
    cache = ConfConstants::GetIntOr0(name, ConfConstants::Need::Optional);
    return cache;
}

// Reads one value of a notification without throwing: an index past the end or another stored type
// gives null. The type must match exactly, so a long does not read as an int.
template <class T>
const T* Value(const std::vector<std::any>& values, std::size_t i) {
    return i < values.size() ? std::any_cast<T>(&values[i]) : nullptr;
}

}  // namespace

// ---- the season switch

MainUI_Season::MainUI_Season(engine::SceneObject* root) : root_(root) {
    // Show tests this stored answer and does not ask for the switch again.
    IsOpen = ApplicationModel::Instance().GetSwitch("s2_map_open") == "1";
    seasonGroup = hud::Child(root, "SeasonBg");
    GameButton_S1 = hud::Get<GameButton>(root, "SeasonBg/GameButton_S1");
    GameButton_S2 = hud::Get<GameButton>(root, "SeasonBg/GameButton_S2");
    Image_S1 = hud::Get<engine::Image>(root, "SeasonBg/GameButton_S1");
    Image_S2 = hud::Get<engine::Image>(root, "SeasonBg/GameButton_S2");
    downloadGroup = hud::Child(root, "SliderGroup");
    downloadButton = hud::Get<GameButton>(root, "SliderGroup");
    downloadSlider = hud::Get<engine::Slider>(root, "SliderGroup/Slider");
    sliderText = hud::Get<engine::Text>(root, "SliderGroup/Text_Slider");
    hud::OnClick(GameButton_S1, {this, &MainUI_Season::OnClickS1});
    hud::OnClick(GameButton_S2, {this, &MainUI_Season::OnClickS2});
    // A locked S2 button is disabled, yet its taps go to the same handler, which then tells the
    // player which chapter unlocks it.
    hud::OnDisabledClick(GameButton_S2, {this, &MainUI_Season::OnClickS2});
    hud::OnClick(downloadButton, {this, &MainUI_Season::OnClickDownload});
}

MainUI_Season::~MainUI_Season() { subscribe(false); }

int MainUI_Season::chapter() { return HudSources::CurChapterId(); }
int MainUI_Season::ShowMainUiSeasonChapter() { return CachedConstant(showMainUISeasonChapter, "S2_SHOW_NEED_MISSION"); }
int MainUI_Season::UnlockS2Chapter() { return CachedConstant(unlockS2Chapter, "S2_OPEN_NEED_MISSION"); }

void MainUI_Season::subscribe(bool on) {
    // Does nothing when the state already fits, so calls may repeat and the callback is added
    // once. With no RunTimer the flag stays as it was, which also lets the destructor run after
    // the timer is gone.
    if (on == subscribed_ || !RunTimer::Instance()) return;
    subscribed_ = on;
    if (on) RunTimer::Instance()->OnUpdate.Add({this, &MainUI_Season::OnUpdate});
    else RunTimer::Instance()->OnUpdate.Remove({this, &MainUI_Season::OnUpdate});
}

void MainUI_Season::Show() {
    if (!IsOpen) {
        hud::SetActive(root_, false);
        return;
    }
    hud::SetActive(root_, IsShowMainUISeason());
    SetSeasonImage();
    // If a download is still going, this also takes up the timer callback again that Hide dropped.
    SetDownloadState();
}

// Stops the progress drawing alone. The request itself is kept, so the next Show can pick the
// download up where it stands.
void MainUI_Season::Hide() { subscribe(false); }

void MainUI_Season::SetSeasonImage() {
    // The current season's button gets the marked frame and the other the plain one; a season
    // other than 1 or 2 leaves both plain.
    const int season = JumpManager::Instance().WorldMapSeason();
    hud::SetIcon(Image_S1, IconType::Public, season == 1 ? "Ui_common_frame_145" : "Ui_common_button_001");
    hud::SetIcon(Image_S2, IconType::Public, season == 2 ? "Ui_common_frame_145" : "Ui_common_button_001");
    if (GameButton_S2) GameButton_S2->SetButtonEnable(IsUnlockS2());
}

// The season buttons and the progress bar take turns: one group shows while the other is hidden.
// The timer callback is added here but removed in OnUpdate, once it finds no request.
void MainUI_Season::SetDownloadState() {
    const bool running = static_cast<bool>(downLoadRequest);
    hud::SetActive(seasonGroup, !running);
    hud::SetActive(downloadGroup, running);
    if (running) subscribe(true);
}

// By the time this runs, the map switch has already been asked for, as its result is the argument.
// The buttons and the map switch are refreshed whatever the result; the tween notification goes
// out if the switch began.
void MainUI_Season::switchedSeason(bool started) {
    SetSeasonImage();
    if (started) NotificationManager::Instance().Notify("ApplicationCMD_ChangeSeasonTween");
    HudSources::SetWorldMapSwitch();
}

void MainUI_Season::OnClickS1() {
    if (JumpManager::Instance().WorldMapSeason() == 1 || BlackTransitionRuns()) return;
    switchedSeason(JumpManager::Instance().EnterMapS1Screen(true, 0, false));
}

// The order of the tests matters. The lock comes first, so a locked season never offers a
// download. A running download is tested before the check for missing files, which would otherwise
// bring up the dialog again while they are still arriving. The map is entered once all of them
// pass.
void MainUI_Season::OnClickS2() {
    TipManager& tips = TipManager::Instance();
    if (!IsUnlockS2()) {
        tips.ShowErrorTip(LanguageManager::Instance().GetLanguageText("season_unlock_txt", UnlockS2Chapter()), 200, false, 1);
        return;
    }
    if (downLoadRequest) {
        tips.ShowErrorTip("season2_download_panel_desc_003", 0, true, 1);
        return;
    }
    if (JumpManager::Instance().S2ResourceNeedDownLoad()) {
        Window_TwiceNotarizeScript::Param dialog;
        dialog.TitleID = hud::Lang("season2_txt");
        dialog.InfoID = hud::Lang("season2_download_panel_desc_001");
        dialog.OKID = "season2_download_panel_btn_001";
        dialog.OpenType = OpenTwiceNotarizeType::OneOK;
        dialog.OK = [this] {
            UITwoManager::HideWindow(1114);
            DownloadS2Resource();
        };
        UITwoManager::ShowWindow(1114, dialog, nullptr, -1, AlignType::None);
        return;
    }
    if (JumpManager::Instance().WorldMapSeason() == 2 || BlackTransitionRuns()) return;
    switchedSeason(JumpManager::Instance().EnterMapS2Screen(true, 0, false, 0));
}

void MainUI_Season::OnClickDownload() {
    if (downLoadRequest) TipManager::Instance().ShowErrorTip("season2_download_panel_desc_003", 200, true, 1);
}

void MainUI_Season::DownloadS2Resource() {
    downLoadRequest = RemoteResourcesManager::Instance().DownLoadFile(UIOneManager::GetS2MapResourcePath(), ".prefab",
                                                                      engine::AssetKind::Object);
    // The list of files gets shorter as the download goes on, so its full length is taken now as
    // the total for Progress. If no request was returned, SetDownloadState leaves the season
    // buttons showing.
    if (downLoadRequest) downloadSumCount = static_cast<int>(downLoadRequest->m_fileToDownLoad.size());
    SetDownloadState();
}

void MainUI_Season::OnUpdate() {
    // This is where the callback ends: the tick that sees the download done drops the request, and
    // the following tick lands here and unsubscribes.
    if (!downLoadRequest) {
        subscribe(false);
        return;
    }
    if (downLoadRequest->isDone()) {
        hud::SetActive(seasonGroup, true);
        hud::SetActive(downloadGroup, false);
        downLoadRequest.reset();
        return;
    }
    // The bar and text are redrawn on every fifth frame, while the test for completion above runs
    // on each tick.
    if (engine::Time::frameCount() % 5 != 0) return;
    const float p = GetDownloadProgress();
    hud::SetValue(downloadSlider, p);
    // The fraction is shown as a percentage with one decimal, so 0.375 reads 37.5%.
    hud::SetText(sliderText, engine::Format("{0:f1}%", p * 100.0f));
}

// Adds the current file's part to the share of finished files, each file weighing the same
// whatever its size. With 4 files, 3 left and the next one half done, d is 1 and the result is
// 0.25 + 0.25 * 0.5 = 0.375. A total of 0 gives 0.
float MainUI_Season::Progress(int sumCount, int filesLeft, float nextFileProgress) {
    if (sumCount <= 0) return 0.0f;
    const float n = static_cast<float>(sumCount);
    const float d = static_cast<float>(sumCount - filesLeft);
    return d / n + ((d + 1.0f) / n - d / n) * nextFileProgress;
}

float MainUI_Season::GetDownloadProgress() const {
    if (!downLoadRequest) {
        engine::EngineLog::Warning("downLoadRequest is Error");
        return 0.0f;
    }
    const auto& left = downLoadRequest->m_fileToDownLoad;
    return Progress(downloadSumCount, static_cast<int>(left.size()), DownloadManager::Instance().GetDownloadProgress(left));
}

// ---- the panel

MainUI_RightUpper::MainUI_RightUpper(engine::SceneObject* root) : root_(root) {
    mainUI_Season = std::make_unique<MainUI_Season>(hud::Child(root, "Anim/Rect_Season"));
    uTweenPositionSeason = hud::Get<UTweenPosition>(root, "Anim/Rect_Season");
    GameButton_Gem = hud::Get<GameButton>(root, "Anim/Rect_Gem");
    GameButton_Food = hud::Get<GameButton>(root, "Anim/ResAnim/Rect_Food");
    GameButton_Mineral = hud::Get<GameButton>(root, "Anim/ResAnim/Rect_Mineral");
    GameButton_Recruit = hud::Get<GameButton>(root, "Anim/ResAnim/Rect_Recruit");
    Slider_SliderRecruit = hud::Get<engine::Slider>(hud::Object(GameButton_Recruit), "Slider_SliderRecruit");
    Slider_SliderFood = hud::Get<engine::Slider>(hud::Object(GameButton_Food), "Slider_SliderFood");
    Slider_SliderMineral = hud::Get<engine::Slider>(hud::Object(GameButton_Mineral), "Slider_SliderMineral");
    uTweenPositionUpperRight = hud::Get<UTweenPosition>(root, "Anim");
    GameButton_Summon = hud::Get<GameButton>(root, "Anim/Rect_Summon");
    uTweenPositionSummon = hud::Get<UTweenPosition>(root, "Anim/Rect_Summon");
    uTweenPositionResAnim = hud::Get<UTweenPosition>(root, "Anim/ResAnim");
    Text_SummonCountDown = hud::Get<engine::Text>(root, "Anim/Rect_Summon/Image_SummonTimeBg/Text_SummonCountDown");
    uTweenPositionGiftBag = hud::Get<UTweenPosition>(root, "Anim/Rect_GiftBag");
    Rect_GiftBag = hud::Child(root, "Anim/Rect_GiftBag");
    Text_GemNum = hud::Get<engine::Text>(hud::Object(GameButton_Gem), "Image_GemBg/Text_GemNum");
    Image_Gem = hud::Get<engine::Image>(hud::Object(GameButton_Gem), "Image_Gem");
    GameButton_Add = hud::Get<GameButton>(hud::Object(GameButton_Gem), "GameButton_Add");
    Image_FoodIcon = hud::Get<engine::Image>(hud::Object(GameButton_Food), "Image_FoodIcon");
    Text_FoodNums = hud::Get<engine::Text>(hud::Object(GameButton_Food), "Text_FoodNums");
    Image_MineralIcon = hud::Get<engine::Image>(hud::Object(GameButton_Mineral), "Image_MineralIcon");
    Text_MineralNums = hud::Get<engine::Text>(hud::Object(GameButton_Mineral), "Text_MineralNums");
    Image_RecruitIcon = hud::Get<engine::Image>(hud::Object(GameButton_Recruit), "Image_RecruitIcon");
    Text_RecruitNums = hud::Get<engine::Text>(hud::Object(GameButton_Recruit), "Text_RecruitNums");
    Image_SummonTimeBgRed = hud::Get<engine::Image>(root, "Anim/Rect_Summon/Image_SummonTimeBg/Image_SummonTimeBgRed");
    SummonRedDot = hud::Get<HongDian>(root, "Anim/Rect_Summon/RedDotItem");
    Rect_Summon = hud::Child(root, "Anim/Rect_Summon");
    // The home scene's harvest flights land on these counters.
    ResourceHarvestManager::Instance().SetTarget(hud::Object(GameButton_Food), hud::Object(GameButton_Mineral), true);
    ResourceHarvestManager::Instance().SetGemTarget(hud::Object(GameButton_Gem));
    hud::OnClick(GameButton_Gem, {this, &MainUI_RightUpper::onHandleGemTips});
    hud::OnClick(GameButton_Food, {this, &MainUI_RightUpper::onHandleFoodTips});
    hud::OnClick(GameButton_Mineral, {this, &MainUI_RightUpper::onHandleMineralTips});
    hud::OnClick(GameButton_Recruit, {this, &MainUI_RightUpper::onHandleRecruitTips});
    hud::OnClick(GameButton_Summon, {this, &MainUI_RightUpper::onHandleSummon});
    hud::OnClick(GameButton_Add, {this, &MainUI_RightUpper::onHandleClickShop});
    hud::SetText(Text_SummonCountDown, "");
    hud::SetActive(hud::Parent(Image_SummonTimeBgRed), true);
    if (SummonRedDot) HongDianManager::Instance().AddDian(kSummonBadge, SummonRedDot);
    // The listener goes on before the request is sent, so the answer cannot arrive unheard. The
    // flag records that it is registered, for OnUpdateSummonData and the destructor to take it
    // off.
    waitingSummon_ = true;
    NotificationManager::Instance().Add("ApplicationCMD_UPDATE_SUMMON_DATA",
                                        MsgCallbackForVoid(this, &MainUI_RightUpper::OnUpdateSummonData));
    msg::CSSummonInfo request;
    Functions::Net::Send(request, true);
    hud::BelowNotch(root);
}

MainUI_RightUpper::~MainUI_RightUpper() {
    listenHarvest(false);
    // The panel may go before the summon data has come; then the listener is still on the bus and
    // must be removed here. The season part unsubscribes in its own destructor.
    if (waitingSummon_)
        NotificationManager::Instance().Remove("ApplicationCMD_UPDATE_SUMMON_DATA",
                                               MsgCallbackForVoid(this, &MainUI_RightUpper::OnUpdateSummonData));
}

// With false, the red background is hidden and the text left alone, since RefreshSummonCountDown
// writes the remaining time there.
void MainUI_RightUpper::showFree(bool free) {
    if (free) hud::SetText(Text_SummonCountDown, hud::Lang("building_button_free_txt_001"));
    hud::SetActive(Image_SummonTimeBgRed, free);
}

namespace {
// How far apart two times are, held at the top rather than overflowing for a stored time far off.
std::int64_t DistanceOf(std::int64_t a, std::int64_t b) {
    std::int64_t d = 0;
    // INT64_MIN has no positive counterpart in 64 bits, so negating it below would overflow; it is
    // held at the top together with a subtraction that overflows.
    if (__builtin_sub_overflow(a, b, &d) || d == INT64_MIN) return INT64_MAX;
    return d < 0 ? -d : d;
}
}  // namespace

void MainUI_RightUpper::OnUpdateSummonData() {
    const int free = HudSources::FreeSummonNum();
    HongDianManager::Instance().SetDianShu(kSummonBadge, free, 0);
    showFree(free >= 1);
    UpdateSummonLightingEffect(free >= 1);
    // A one-time listener: after the first update it removes itself, and later changes are picked
    // up by Show and the countdown.
    if (waitingSummon_) {
        waitingSummon_ = false;
        NotificationManager::Instance().Remove("ApplicationCMD_UPDATE_SUMMON_DATA",
                                               MsgCallbackForVoid(this, &MainUI_RightUpper::OnUpdateSummonData));
    }
    // The player's id is part of the key, so two accounts on one device each keep their own time
    // of the last prompt.
    const std::string key = engine::Format("SummonTipTimestamp_{0}", PlayerModel::Instance().ID);
    // Held as text past 2038: cut to 32 bits it would read as long ago and queue the prompt again.
    const std::int64_t last = engine::SettingsStore::GetInt64(key, 0);
    const std::int64_t limit = ConfConstants::GetIntOr0("SUMMON_PUSH_TIME", ConfConstants::Need::Optional);
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp();
    // Prompts again once more than the limit lies between the two times. With a limit of 3600, a
    // last time of 1000 and now 5000, the distance of 4000 queues the prompt. The distance has no
    // sign, so a clock set far back also triggers it rather than silencing it for long.
    if (limit < DistanceOf(last, now)) {
        // The new time is stored along with the prompt, which starts the wait over; below the
        // limit the old time stays.
        engine::SettingsStore::SetInt64(key, now);
        MessageQueueManager::Instance().AddMessage(MessageQueueType::Summon, false);
    }
}

void MainUI_RightUpper::listenHarvest(bool on) {
    // Show can run several times in a row. Without this test each run would add the callback
    // again, and one landing would be counted more than once.
    if (on == listeningHarvest_) return;
    listeningHarvest_ = on;
    const MsgCallback landed(this, &MainUI_RightUpper::HarvestResAnimCallback);
    if (on) NotificationManager::Instance().Add("ApplicationCMD_HarvestResAnimCallback", landed);
    else NotificationManager::Instance().Remove("ApplicationCMD_HarvestResAnimCallback", landed);
}

void MainUI_RightUpper::Show(std::function<void()> callback) {
    if (mainUI_Season) mainUI_Season->Show();
    harvestResAnimFinishCallback = std::move(callback);
    listenHarvest(true);
    const PlayerModel& p = PlayerModel::Instance();
    // These copies are the running totals that HarvestResAnimCallback adds to. Taking them from
    // the model on each Show drops whatever was added since and starts from the true amounts.
    foodCount = p.Food;
    ironCount = p.Mineral;
    gemCount = p.Gem;
    hud::SetIcon(Image_Gem, IconType::Token, "icon_resource_gem");
    hud::SetText(Text_GemNum, std::to_string(gemCount));
    hud::SetIcon(Image_FoodIcon, IconType::Token, "icon_resource_food");
    hud::SetText(Text_FoodNums, hud::AmountText(p.Food));
    hud::SetIcon(Image_MineralIcon, IconType::Token, "icon_resource_iron");
    hud::SetText(Text_MineralNums, hud::AmountText(p.Mineral));
    hud::SetIcon(Image_RecruitIcon, IconType::Token, "icon_resource_human");
    hud::SetText(Text_RecruitNums, std::to_string(p.PeopleNum));
    hud::SetValue(Slider_SliderRecruit, Fraction(p.PeopleNum, p.Max_PeopleNum()));
    hud::SetValue(Slider_SliderFood, Fraction(foodCount, p.Max_Food()));
    hud::SetValue(Slider_SliderMineral, Fraction(ironCount, p.Max_Mineral()));
    // Publishes where the gem icon stands now, for code outside this panel.
    const engine::Vector3 gem = hud::WorldPosition(Image_Gem);
    GlobalConstants::MainGemPos = {gem.x, gem.y, gem.z};
    if (SummonRedDot) HongDianManager::Instance().AddDian(kSummonBadge, SummonRedDot);
    bool free = false;
    // At the first Show the summon data requested by the constructor may still be on its way, so
    // the badge and the free look are left to OnUpdateSummonData and the lighting starts off.
    // Later calls read the number directly.
    if (!IsFirst) {
        hud::SetActive(hud::Parent(Image_SummonTimeBgRed), true);
        const int n = HudSources::FreeSummonNum();
        HongDianManager::Instance().SetDianShu(kSummonBadge, n, 0);
        free = n >= 1;
        showFree(free);
    }
    IsFirst = false;
    UpdateSummonLightingEffect(free);
    // The summon button is the target of two guide steps; Hide has to remove both ids.
    DialogServices::GuideManagerAdd(40002, Rect_Summon);
    DialogServices::GuideManagerAdd(220004, Rect_Summon);
    // During the guide the summon button stays hidden up to and including step 30002, so it is
    // there by step 40002, which points at it. Outside the guide it shows whatever the step id.
    // The gift bag is hidden for the whole guide.
    hud::SetActive(Rect_Summon, !(HudSources::IsGuide() && HudSources::GuideId() <= 30002));
    hud::SetActive(Rect_GiftBag, !HudSources::IsGuide());
}

void MainUI_RightUpper::Hide() {
    gfxID_gate = -1;
    gfxID_lighting = -1;
    // Landings that happen while the panel is hidden are not added up here; the next Show reads
    // the full amounts from the model.
    listenHarvest(false);
    if (mainUI_Season) mainUI_Season->Hide();
    DialogServices::GuideManagerRemove(40002);
    DialogServices::GuideManagerRemove(220004);
    if (SummonRedDot) HongDianManager::Instance().RemoveDian(kSummonBadge, SummonRedDot);
}

void MainUI_RightUpper::OnUpdate() {
    const float now = UnscaledNow();
    // Lets the countdown run about once a second. A negative oldTime means it has not run yet, so
    // the first call goes straight through. Unscaled time keeps the pace when the game's time is
    // slowed or paused.
    if (oldTime >= 0.0f && now - oldTime < 1.0f) return;
    oldTime = now;
    RefreshSummonCountDown();
}

void MainUI_RightUpper::RefreshSummonCountDown() {
    const auto wait = HudSources::NextFreeSummonTime();
    // With no next time known, the label and background stay as they are.
    if (!wait) return;
    if (*wait <= 0 || HudSources::IsHaveFreeSummon()) {
        // The red background doubles as the sign that the free look is already on, so the text is
        // not set again each second.
        if (!hud::IsActive(Image_SummonTimeBgRed)) showFree(true);
        return;
    }
    hud::SetActive(Image_SummonTimeBgRed, false);
    // The division drops the remainder: a wait of 90500 is shown as 90.
    hud::SetText(Text_SummonCountDown, TimeHelper::ToTimeText4(*wait / 1000));
}

// Expects a list holding the type, the amount and a flag for the last icon, in that order.
// Anything that is not such a list is ignored, and a missing flag counts as not the last.
void MainUI_RightUpper::HarvestResAnimCallback(const std::any& value) {
    const auto* values = std::any_cast<std::vector<std::any>>(&value);
    if (!values) return;
    const int* type = Value<int>(*values, 0);
    const int* amount = Value<int>(*values, 1);
    const bool* last = Value<bool>(*values, 2);
    if (last && *last) {
        // The last icon's amount comes with the refresh from the model once no fly-in runs.
        EventHelper::Instance.Do(harvestResAnimFinishCallback);
        return;
    }
    if (!type || !amount) return;
    // The model supplies just the capacities here; the amounts shown are the panel's own totals,
    // so each icon raises its counter by its own share.
    const PlayerModel& p = PlayerModel::Instance();
    switch (*type) {
        case kHarvestGem:
            // Gems have no capacity and no slider, and are written out in full, while food and
            // iron go through AmountText as they do in Show.
            gemCount += *amount;
            hud::SetText(Text_GemNum, std::to_string(gemCount));
            break;
        case kHarvestIron:
            ironCount += *amount;
            hud::SetValue(Slider_SliderMineral, Fraction(ironCount, p.Max_Mineral()));
            hud::SetText(Text_MineralNums, hud::AmountText(ironCount));
            break;
        case kHarvestFood:
            foodCount += *amount;
            hud::SetText(Text_FoodNums, hud::AmountText(foodCount));
            hud::SetValue(Slider_SliderFood, Fraction(foodCount, p.Max_Food()));
            break;
        default:
            break;
    }
}

void MainUI_RightUpper::onHandleGemTips() {
    Tip(GameButton_Gem, hud::Lang("ui_tips_title_Gems"), hud::Lang("ui_tips_content_Gems"), -0.7f);
}

void MainUI_RightUpper::onHandleFoodTips() {
    Tip(GameButton_Food, hud::Lang("ui_tips_title_Food"),
        LanguageManager::Instance().GetLanguageText("ui_tips_content_Food",
                                                    hud::AmountText(PlayerModel::Instance().Max_Food())),
        0.0f);
}

void MainUI_RightUpper::onHandleMineralTips() {
    Tip(GameButton_Mineral, hud::Lang("ui_tips_title_Iron"),
        LanguageManager::Instance().GetLanguageText("ui_tips_content_Iron",
                                                    hud::AmountText(PlayerModel::Instance().Max_Mineral())),
        0.0f);
}

void MainUI_RightUpper::onHandleRecruitTips() {
    Tip(GameButton_Recruit, hud::Lang("ui_tips_title_Recruits"),
        LanguageManager::Instance().GetLanguageText("ui_tips_content_Recruits",
                                                    std::to_string(PlayerModel::Instance().Max_PeopleNum())),
        -0.8f);
}

void MainUI_RightUpper::onHandleSummon() {
    UITwoManager::ShowWindow(2101, param::Window_Summon{nullptr, true, false}, nullptr, -1, AlignType::None);
    // During the guide the tap is itself a step, so the guide moves on once the window has been
    // asked for.
    if (HudSources::IsGuide()) JumpManager::Models().GuideManagerNext();
}

void MainUI_RightUpper::onHandleClickShop() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Gems;
    UITwoManager::ShowWindow(2301, shop, nullptr, -1, AlignType::None);
    DataCollectionManager::Instance().EnterPayDataCollection(50000, "", "");
}

// This tween sits on the Anim node, the parent of the summon, gift bag, resource and season
// groups, so it carries them all; the methods below move those groups within it.
void MainUI_RightUpper::PlayTween(bool show) { hud::PlayTween(uTweenPositionUpperRight, show); }
void MainUI_RightUpper::ResetPosition(bool isFrom) { hud::ResetPosition(uTweenPositionUpperRight, isFrom); }

void MainUI_RightUpper::ResetBtnPosition(bool isFrom) {
    hud::ResetPosition(uTweenPositionSummon, isFrom);
    hud::ResetPosition(uTweenPositionGiftBag, isFrom);
    hud::ResetPosition(uTweenPositionResAnim, isFrom);
    // On screen 6 the season group is put at its true end whatever the caller passes; the other
    // three follow the argument.
    hud::ResetPosition(uTweenPositionSeason, isFrom || UIOneManager::CurrentScreen() == 6);
}

void MainUI_RightUpper::GoMap() {
    hud::PlayTween(uTweenPositionSummon, false);
    hud::PlayTween(uTweenPositionGiftBag, false);
}

void MainUI_RightUpper::GoTown() {
    // Plays the tween just when the group rests at the opposite end, so a repeated call does not
    // start the movement over. EnterMapBtnTween is the counterpart for the other direction.
    if (hud::Near(uTweenPositionSeason, false)) hud::PlayTween(uTweenPositionSeason, true);
}

void MainUI_RightUpper::EnterMapBtnTween() {
    if (hud::Near(uTweenPositionSeason, true)) hud::PlayTween(uTweenPositionSeason, false);
}

void MainUI_RightUpper::EnterHomeBtnTween() {
    if (hud::Near(uTweenPositionSummon, false)) hud::PlayTween(uTweenPositionSummon, true);
    if (hud::Near(uTweenPositionGiftBag, false)) hud::PlayTween(uTweenPositionGiftBag, true);
    // The season group is set in place without a movement, while the summon and gift bag groups
    // above slide if they were away.
    hud::ResetPosition(uTweenPositionSeason, true);
}

void MainUI_RightUpper::EnterQuestsBtnTween(bool isFrom) {
    // The argument is turned around: true sends both groups to the same end as GoMap, and false
    // brings them back.
    hud::PlayTween(uTweenPositionSummon, !isFrom);
    hud::PlayTween(uTweenPositionGiftBag, !isFrom);
}

void MainUI_RightUpper::EnterMazeBtnTween(bool isFrom) {
    hud::PlayTween(uTweenPositionSummon, !isFrom);
    hud::PlayTween(uTweenPositionGiftBag, !isFrom);
    // The maze also moves the food, iron and recruit counters, which share the ResAnim node. The
    // gem counter hangs directly under Anim and stays where it is.
    hud::PlayTween(uTweenPositionResAnim, !isFrom);
}
