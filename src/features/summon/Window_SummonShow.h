#pragma once
// The result show (2103): what a draw gave, dealt as face-down cards that the player turns one by
// one, in turn or all at once; at the end the way back to the pool window and, after a ten-card
// show, ten more draws of the show's own pool. The month hero drawn more than once stands on one
// card with its count.
#include <map>
#include <string>
#include <vector>

#include "assets/remote/RemoteResourcesManager.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"
#include "protocol/schema/records.pb.h"
#include "features/summon/SummonParams.h"
#include "ui/DialogWindow.h"

class SummonShowCardItem;

class Window_SummonShow : public DialogWindow {
public:
    using Param = param::Window_SummonShow;
    static constexpr int Id = 2103;

    bool IsFullScreen() override { return true; }
    bool IsAutoClose() override { return false; }

    void ShowPreCard();
    void ShowGuideCard();
    void RestItem();
    void SelectOneCard(int index);
    void AutoClickCard();
    void AutoClickQuickCard();
    void TenSummon();
    void OnTenFreeBtn();
    void ShowContinueTenSummonBtn(bool isten);
    void ShowMonthNum();
    void OnBack() override;
    void Shake(float seconds, float strength);

    GameButton* GetBackButton() const { return Bind<GameButton>("BackButton"); }
    GameButton* GetAutoClickButton() const { return Bind<GameButton>("AutoClick"); }
    GameButton* GetAutoClickQuick() const { return Bind<GameButton>("AutoClickQuick"); }
    // The one-at-a-time reveal on the full-screen stage: each result's summoning effect in its
    // element's colour, then its body (or a troop's images) filling with colour under its name,
    // quality and stars; after the last, the result list (2104). No draw road starts it: the stage's
    // "ClickBtn" moves it on once it runs.
    void LoadCardRes();
    void ShowPreColor();
    void ShowOneResult();
    void OnClickNext();
    static constexpr float firstTime = 3.35f, SecondTime = 1.4f, ThirdTime = 0.23f, SecondShowFirstTime = 0.25f, LostBodyTime = 2.4f;
    // The element word of the stage's effects and icon: red, green, blue, purple, gold.
    static const char* ElementWord(int relation);
    static const char* QualityKey(int star);
    int stageIndex() const { return curShowIndex; }
    // The result whose body is being fetched from the asset server, -1 when none is.
    int stageDownloadIndex() const { return downLoadIndex; }
    bool stageRevealing() const { return stagePhase == StagePhase::Reveal; }

    const std::vector<SummonShowCardItem*>& cards() const { return mNowShowCards; }
    int monthHeroCount() const { return monthheronum; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    enum class StagePhase { Idle, Loading, Effect, Reveal, Waiting };
    void resetStage();
    static std::string stageBody(const ConfHero& hero);
    void stageAfter(float seconds, void (Window_SummonShow::*step)());
    void placeEndEffects();
    void nextResult(float wait);
    void showNext();
    bool downloadBody();
    engine::Routine awaitBody(RemoteResourcesManager::DownLoadRequestPtr request, int run);
    SummonShowCardItem* cardAt(int i);
    void build();
    Param param;
    ConfSummonGroups::RowPtr confSummonGroups;
    std::vector<SummonShowCardItem*> mAllShowCards;
    std::vector<SummonShowCardItem*> mNowShowCards;
    std::vector<int> mSelectCards;
    int mMonthheroId = 0;
    int monthheronum = 0;
    bool isContinueTenSummon = false;

    // The stage. A step scheduled for a run that a jump, a close or a new run has replaced
    // finds its run number stale and does nothing.
    StagePhase stagePhase = StagePhase::Idle;
    int stageRun = 0;
    int curShowIndex = 0;
    int curRelution = 0;
    float oldTime = 0.0f;
    bool canJump = false;
    msg::DBonus CurBonusdata;
    int downLoadIndex = -1;
    std::string downLoadName;
    engine::WeakRef<engine::SceneObject> heroBodyObj;
    std::map<std::string, std::shared_ptr<engine::ViewTemplate>> stageBodies;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
