#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/ComboUI.h"
#include "engine/Delegate.h"
#include "engine/Vector3.h"
#include "ui/UIScreen.h"

class AllianceSkillSlider;
class BattleItemTip;
class BattleRound;
class HeroTip;
class MonsterTip;
class S2SkillSlider;
class UTweenAlpha;
namespace engine {
class Animation;
class Animator;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

// The battle screen (screen 2): every battle is shown on it. Opened with a level and a battle
// kind, it lays the battlefield out for the kind, starts the battle and the board, and turns the
// battle's notifications into what the player sees: the veil and lock of the board between turns,
// the road between waves, banners, sliders, tips, the end texts. A screen made without a view (the
// battle's own tests) keeps the same handlers and answers every wait of the battle all the same.
class ScreenBattle : public UIScreen {
public:
    static constexpr std::int32_t kScreenId = 2;
    // The layout's size: the standard resolution.
    inline static const engine::Vector2 kLayoutSize{1080.0f, 1920.0f};
    // The open parameters when a caller passes a record instead of the key-value table.
    struct Param {
        std::int32_t Data = 0;        // the level id
        std::int32_t battleType = 0;  // a BattleType
    };

    // The registry's instance; the kind and level come with the open parameters.
    ScreenBattle();
    // A screen on a battle of a kind and level, without a view.
    ScreenBattle(std::int32_t battleType, std::int32_t levelId);
    ~ScreenBattle() override;

    std::int32_t GetBattleType() const { return battleType; }
    std::int32_t GetLevelId() const { return LevelId; }
    // The open battle screen; null while none is open.
    static ScreenBattle* Current() { return current_; }

    // Listens to the battle as an open screen does; OnOpen runs it, a screen without a view is
    // opened with it alone (the caller starts the battle).
    void Open();
    // Stops listening and releases the board and the battle; OnClose runs it.
    void Close();

    bool isScreenfFit() override { return true; }
    void OnBack() override;

    // --- what the battle reads and calls on the screen
    std::array<std::unique_ptr<BattleHero>, 5> heroList;
    std::array<std::unique_ptr<BattleItem>, 4> battleItemList;
    // World points of the drop counters, and the board background's anchored y and height.
    engine::Vector2 material{1.0f, 1.0f}, box{2.0f, 1.0f};
    float matchBgAnchoredY = 0.0f, matchBgHeight = 0.0f;
    // The road animation's length without a view, in frames; the road end follows five frames after it.
    static constexpr int kRoadFrames = 1;
    static constexpr int kRoadEndDelayFrames = 5;
    // The nine combo sounds, one per combo step.
    static constexpr std::array<int, 9> ComboArray{11, 12, 13, 14, 15, 16, 17, 18, 19};

    engine::RectTransform* EffectGroup() const { return EffectGroup_; }
    void UpdateRound(const std::string& text, bool boss, const std::function<void()>& callBack);
    void UpdateMonthRaceRound(std::int32_t waveAmount);
    void ChangeHeroHpLayer(bool isChange);
    void UpdateAllianceBattleSlidder(std::int32_t curPower, std::int32_t maxPower);
    void ClearAllianceBattleSlider();
    void UpdateS2Slider(std::int32_t curPower, std::int32_t maxPower);
    void ResetS2Slider();
    void handleOnShowOneFinished();
    void SetBorder() {}

    // --- controls and count-downs
    void OnClickFreeBtn();
    void OnTitanFree();
    void OnClickAutoBtn();
    void OnUpdate();
    void UpdatePvpRoundTimes();
    void StopPvpUpdate();
    void StopTitanUpdate();

    // --- what the screen shows, also without a view (read by tests and the client's captures)
    struct Slider {
        std::int32_t value = 0, maximum = 0;
        bool operator==(const Slider&) const = default;
    };
    // The aiming display of an item: its side ("friend" or "enemy"), item sn, flag and slot.
    struct Aiming {
        std::string side;
        std::string itemSn, flag, slot;
    };
    std::string roundText;
    bool roundIsBoss = false;
    std::int32_t monthRaceRound = 0;
    bool boardDimmed = false;
    std::int32_t comboShown = 0;
    Slider allianceSlider, s2Slider;
    std::optional<Aiming> aiming;

    // --- count-down fields (seconds; end times on the server clock)
    std::int32_t pvpBattleTotalTime = 0, pvpBattleCountDownTime = 0, pvpBattleShowCDTime = 0, pvpEndTime = 0;
    std::int32_t pvpBattleShowRoundTime = 0;
    float pvpBattleDmgPercent = 0.0f;
    bool alreadyShowCdPanel = false, isPvpTimeOut = false;
    std::int32_t allianceBattleTotalTime = 0, allianceBattleCountDownTime = 0, allianceBattleShowCDTime = 0,
                 allianceEndTime = 0;
    bool isAllianceBattleTimeOut = false;
    std::int32_t m_TitanTotalTime = 0, m_TitanCountDownTime = 0, TitanEndTime = 0;
    bool m_IsTitanTimeOut = false;
    bool m_IsMonthRace = false;
    std::int64_t m_BattleStartTime = 0;

    // --- parts of the layout (null without a view)
    engine::Text* pvpCdText = nullptr;
    engine::SceneObject* pvpVsPanel = nullptr;
    engine::Text *enemyNameText = nullptr, *playerNameText = nullptr, *vsText = nullptr;
    engine::Animator *enemyNameAnimation = nullptr, *playerNameAnimation = nullptr;
    engine::Image* vsImg = nullptr;
    engine::SceneObject* pvpIncreasePanel = nullptr;
    engine::Text* pvpIncreaseText = nullptr;
    engine::SceneObject* tenCdPanel = nullptr;
    engine::SceneObject* pvpPlayerInfoPanel = nullptr;
    engine::SceneObject *Rect_MonthRace = nullptr, *Rect_MonthRaceTip = nullptr;
    engine::SceneObject *GameButton_MonthRace = nullptr, *GameButton_MonthRaceTip = nullptr,
                        *GameButton_MonthRaceTipImage = nullptr;
    engine::Text *Text_MonthRaceWave = nullptr, *Text_MonthRaceTime = nullptr;
    engine::SceneObject* TitanRect = nullptr;
    engine::Text* TitanTimerText = nullptr;
    engine::SceneObject* TitanCountDownTenCdUI = nullptr;
    engine::Animation* BattleRoadAnim = nullptr;
    engine::Image *BattleRoadImage = nullptr, *Road2 = nullptr, *jiefeng1 = nullptr, *jiefeng2 = nullptr;
    UTweenAlpha* battleMatchTween = nullptr;
    engine::RectTransform* match3Group = nullptr;
    engine::Image *matchBgBlack = nullptr, *matchBg = nullptr;
    engine::Animation* matchEffAnim = nullptr;
    engine::RectTransform *commonAttItemGroup = nullptr, *hurtTextGroup = nullptr, *TuoweiGroup = nullptr,
                          *heroHeadList = nullptr;
    BattleRound* battleRound = nullptr;
    ComboUI comboUI;
    engine::Text *BattleSkillNameText = nullptr, *BattleAllianceSkillNameText = nullptr;
    engine::Animation *BattleSkillNameAnim = nullptr, *BattleAllianceSkillNameAnim = nullptr;
    engine::SceneObject *VictoryAnim = nullptr, *DefeatAnim = nullptr, *TitansVictoryAnim = nullptr;
    engine::SceneObject *StageGroup = nullptr, *ItemBg = nullptr, *heroStageBG = nullptr, *enemyStage = nullptr,
                        *clickOther = nullptr, *ItemGroup = nullptr;
    engine::SceneObject* battleResultPanel = nullptr;
    engine::Text* battleResultTxt = nullptr;
    engine::SceneObject *JumpEndSpine = nullptr, *kezhiObj = nullptr, *kezhiObjBtn = nullptr;
    engine::Text *boxAmount = nullptr, *resAmount = nullptr;
    // The boxes the enemies of this battle dropped so far; `boxAmount` shows it.
    std::int32_t dropAmount = 0;
    engine::RectTransform *boxRect = nullptr, *materialRect = nullptr;
    engine::RectTransform* TopUI = nullptr;
    engine::RectTransform *heroHpGroup = nullptr, *heroHandBookGroup = nullptr, *EnemyHpGroup = nullptr;
    BattleItemTip* battleItemTip = nullptr;
    UTweenAlpha* KezhiTip = nullptr;
    engine::RectTransform* GuideText2 = nullptr;
    engine::SceneObject *KezhiCloseBtn = nullptr, *freeBtn = nullptr, *autoBtn = nullptr;
    engine::Animation* autoBtnAnim = nullptr;
    engine::SceneObject* AutoTxt = nullptr;
    UTweenAlpha* AllianceBattleSliderTip = nullptr;
    engine::Text* AllianceBattleSliderTipText = nullptr;
    engine::SceneObject* AllianceBattleSliderTipClose = nullptr;
    MonsterTip* monsterTip = nullptr;
    HeroTip* heroTip = nullptr;
    AllianceSkillSlider* allianceSkillSlider = nullptr;
    S2SkillSlider* s2SkillSlider = nullptr;
    engine::Canvas *TopUICanvas = nullptr, *EffectGroupUICanvas = nullptr;
    engine::RectTransform* EffectGroup_ = nullptr;

    // --- notification handlers
    void onLockClose();
    void onLockOpen();
    void onLockOpen2();
    void StartRunBg();
    void onRefreshFinish(const std::any& wave);
    void onShowStage(const std::any& msg);
    void onShowMonsterTip(const std::any& data);
    void onShowHeroTip(const std::any& data);
    void onShowHeroSkillName(const std::any& skillName);
    void onShowAllianceSkillName(const std::any& skillName);
    void onBattleEndText(const std::any& value);
    // The skip layer: runs the effect player's pending end step at once, outside the local guide battle.
    void JumpEndSpineFun();
    void ComboPlay(const std::any& obj);
    void ComboStop();
    void onShowBattleResult(const std::any& isWin);
    void HideBattleMatch();
    void CheckUseItemGuide();

    // The board intro's column delays in milliseconds, columns 0 to 6.
    static constexpr std::array<int, 7> kIntroColumnDelayMs{600, 400, 300, 200, 300, 400, 500};

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    // The screen keeps the size of its layout: nothing to fit after the opening.
    void OnLaterOpen() override {}
    void OnClose() override;

private:
    void buildWidgets();
    void findParts();
    void buildCardsAndSlots();
    void bindButtons();
    void setUpForType();
    void setUpVersus(bool raid);
    void startBattle();
    void boardIntro();
    void placeTopBar();
    void sendLevelEnter(std::int32_t teamId);
    void subscribe(bool add);
    void subscribeTurn(bool add);
    void parkTips();
    void setAuto(bool on);
    void bindEffects(bool bind);
    void UpdatePvpTime();
    void UpdateAllianceBattleTime();
    void OnTitanUpdate();
    void UpdateTitanTime(std::int32_t remainTime);
    void TitanFinishBattle(std::int32_t time);
    void OnMonthRaceUpdate();
    void showTenCd(engine::SceneObject* panel, bool on);
    void showPvpCountDown(std::int32_t remaining);
    void openFleeDialog(const std::string& title, const std::string& info, const std::string& quit,
                        const std::string& stay, bool titan);
    void showSkillName(engine::Text* text, engine::Animation* anim, bool resetImage);
    void showEndText(engine::SceneObject* endText, const std::string& key);
    // An action after a delay on the battle's clock that a closed screen drops.
    void after(float seconds, std::function<void()> action);
    void afterFrames(int frames, std::function<void()> action);
    float roadSeconds() const;
    void roadEnd();

    std::int32_t battleType = 0;
    std::int32_t LevelId = 0;
    bool open_ = false;
    bool turnListening_ = false;
    bool updating_ = false;
    bool effectsBound_ = false;
    bool tenCdShown_ = false, titanTenCdShown_ = false;
    // Expires at the close, so the waits a closed screen left do nothing.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    // A new skill name cancels the hide of the one before.
    std::shared_ptr<int> heroSkillNameTicket_, allianceSkillNameTicket_;
    engine::Delegate<void()> onUpdate_{this, &ScreenBattle::OnUpdate};
    inline static ScreenBattle* current_ = nullptr;
};
