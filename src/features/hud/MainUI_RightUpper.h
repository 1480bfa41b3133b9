#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "assets/remote/RemoteResourcesManager.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "foundation/UTweener.h"
#include "ui/GameButton.h"
#include "ui/HongDian.h"

// The season switch between the two world maps, and the season 2 map's download.
class MainUI_Season {
public:
    explicit MainUI_Season(engine::SceneObject* root);
    ~MainUI_Season();
    MainUI_Season(const MainUI_Season&) = delete;
    MainUI_Season& operator=(const MainUI_Season&) = delete;

    void Show();
    void Hide();
    void SetSeasonImage();
    void SetDownloadState();
    void OnClickS1();
    void OnClickS2();
    void OnClickDownload();
    void DownloadS2Resource();
    void OnUpdate();
    float GetDownloadProgress() const;
    // d / N + ((d + 1) / N − d / N) × f in single precision, with d of N files fetched and f the
    // progress of the next; 0 when there is nothing to fetch.
    static float Progress(int sumCount, int filesLeft, float nextFileProgress);

    int ShowMainUiSeasonChapter();
    int UnlockS2Chapter();
    bool IsShowMainUISeason() { return chapter() >= ShowMainUiSeasonChapter(); }
    bool IsUnlockS2() { return chapter() >= UnlockS2Chapter(); }

    engine::SceneObject* seasonGroup = nullptr;
    GameButton *GameButton_S1 = nullptr, *GameButton_S2 = nullptr;
    engine::Image *Image_S1 = nullptr, *Image_S2 = nullptr;
    engine::SceneObject* downloadGroup = nullptr;
    GameButton* downloadButton = nullptr;
    engine::Slider* downloadSlider = nullptr;
    engine::Text* sliderText = nullptr;
    RemoteResourcesManager::DownLoadRequestPtr downLoadRequest;
    int downloadSumCount = 0;
    bool IsOpen = false;

private:
    static int chapter();
    void subscribe(bool on);
    void switchedSeason(bool started);

    engine::SceneObject* root_;
    int showMainUISeasonChapter = 0;
    int unlockS2Chapter = 0;
    bool subscribed_ = false;
};

// The upper-right panel: gems, food, iron and recruits with their bars, the summon button with
// its badge and free count-down, the gift-bag button and the season switch. It is where the
// resource fly-ins land: while they fly the HUD leaves the counters alone and this panel counts
// each landing amount up.
class MainUI_RightUpper {
public:
    explicit MainUI_RightUpper(engine::SceneObject* root);
    ~MainUI_RightUpper();
    MainUI_RightUpper(const MainUI_RightUpper&) = delete;
    MainUI_RightUpper& operator=(const MainUI_RightUpper&) = delete;

    void Show(std::function<void()> harvestResAnimFinishCallback);
    void Hide();
    void OnUpdate();
    void OnUpdateSummonData();
    void HarvestResAnimCallback(const std::any& value);
    void UpdateSummonLightingEffect(bool) {}
    void PlayTween(bool show);
    void ResetPosition(bool isFrom);
    void ResetBtnPosition(bool isFrom);
    void GoMap();
    void GoTown();
    void EnterMapBtnTween();
    void EnterHomeBtnTween();
    void EnterQuestsBtnTween(bool isFrom);
    void EnterMazeBtnTween(bool isFrom);

    std::unique_ptr<MainUI_Season> mainUI_Season;
    UTweenPosition *uTweenPositionSeason = nullptr, *uTweenPositionUpperRight = nullptr, *uTweenPositionSummon = nullptr,
                   *uTweenPositionResAnim = nullptr, *uTweenPositionGiftBag = nullptr;
    GameButton *GameButton_Gem = nullptr, *GameButton_Food = nullptr, *GameButton_Mineral = nullptr,
               *GameButton_Recruit = nullptr, *GameButton_Summon = nullptr, *GameButton_Add = nullptr;
    engine::Slider *Slider_SliderRecruit = nullptr, *Slider_SliderFood = nullptr, *Slider_SliderMineral = nullptr;
    engine::Text *Text_SummonCountDown = nullptr, *Text_GemNum = nullptr, *Text_FoodNums = nullptr,
                 *Text_MineralNums = nullptr, *Text_RecruitNums = nullptr;
    engine::Image *Image_Gem = nullptr, *Image_FoodIcon = nullptr, *Image_MineralIcon = nullptr,
                  *Image_RecruitIcon = nullptr, *Image_SummonTimeBgRed = nullptr;
    engine::SceneObject *Rect_Summon = nullptr, *Rect_GiftBag = nullptr;
    HongDian* SummonRedDot = nullptr;
    bool IsFirst = true;
    std::int64_t foodCount = 0, ironCount = 0, gemCount = 0;
    int gfxID_gate = -1, gfxID_lighting = -1;
    float oldTime = -1.0f;

    // The summon count-down now (public for the tests' clock).
    void RefreshSummonCountDown();

private:
    void listenHarvest(bool on);
    void showFree(bool free);
    void onHandleGemTips();
    void onHandleFoodTips();
    void onHandleMineralTips();
    void onHandleRecruitTips();
    void onHandleSummon();
    void onHandleClickShop();

    engine::SceneObject* root_;
    std::function<void()> harvestResAnimFinishCallback;
    bool listeningHarvest_ = false;
    bool waitingSummon_ = false;
};
