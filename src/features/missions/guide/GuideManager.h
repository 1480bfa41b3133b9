#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/ConfGuideClient.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "features/missions/guide/ClientSet.h"

class Window_GuideMask;
class Window_GuideDialog;

// The scripted move of a tutorial battle step: the cells that alone may be touched.
struct GuideBattleData {
    ConfGuideClient::eGuideBattleOperate type{};
    float startX = 0, startY = 0, endX = 0, endY = 0;
};

// The run-time constants of the guide that the tables give.
struct GuideId {
    inline static std::int32_t Guide_Hero0 = 0, Guide_Hero1 = 0, Guide_Hero2 = 0, Guide_Hero3 = 0, Guide_Hero4 = 0;
    inline static std::vector<std::int32_t> Guide_HeroList;
    static constexpr std::int32_t Guide_BattleLevelInfo1 = 101;
    static constexpr std::int32_t Guide_ChapterLevelInfo1 = 10101, Guide_ChapterLevelInfo2 = 10102;
    static constexpr std::int32_t Guide_BattleItemId = 601;
};

// The tutorial: a step machine over the guide table. One step is current; each frame a step that
// has become current is performed (dialog, mask over a registered target, jump, scripted move);
// features report the player's action with Next and the row's next step follows. Main-guide
// progress is kept on the device and on the server; feature guides (ids above 1000000) are
// remembered as done. Main thread.
class GuideManager {
public:
    static GuideManager& Instance();
    static constexpr std::int32_t kFirstStep = 10000;
    static constexpr std::int32_t kFeatureGuideFirstId = 1000000;
    // The platform event of a guide played to its end, or skipped from the test window.
    static constexpr std::int32_t kEventUserGuideComplete = 1005;

    // After every login: makes the views once, reads the hero constants, resumes.
    void Init();
    void CheckGuideId();
    void Update();
    std::int32_t GetGuideId(std::int32_t id);

    std::int32_t Id() const { return nowId; }
    bool IsGuide() const { return nowId > 0; }
    bool IsDediva() const { return nowId > kFeatureGuideFirstId; }
    bool IsLocalGuideBattle() const { return nowId >= 1 && nowId <= 90005; }
    bool IsLocalGuideLastBattle() const { return nowId >= 60004 && nowId <= 90005; }
    bool IsTransparentCover() const;
    engine::SceneObject* GetGuideTf() const;
    engine::SceneObject* TargetOf(std::int32_t id) const;
    bool IsMatchOperate() const;
    bool IsNextMatchOperate() const;
    // True for a cell that may NOT move: everything but the scripted move's cells in a guide battle.
    bool IsCanMove(std::int32_t x, std::int32_t y) const;

    void Add(std::int32_t id, engine::SceneObject* target);
    void Remove(std::int32_t id);

    void Next();
    void Skip();
    void SkipSendEvent(std::int32_t id);
    void SetGuideId(std::int32_t id);
    void RemoveGuide();
    void Clear();

    bool SetDediva(std::int32_t id, std::function<void()> callback = nullptr);
    bool SetLocalDediva(std::int32_t id, std::function<void()> callback = nullptr);

    // Progress storage.
    void HandleClientSet(const std::string& text);
    void SendGuideInfoToServer(std::int32_t id);
    void SendGuideInfo(std::int32_t id);
    void SendDedivaInfo(std::int32_t signId);
    // A test command for the server; test mode only.
    void SendGM();
    static void RemoveBeforLoadGuideBattle();

    static void SendGuideEvent(std::int32_t eventId);
    void PlayGuideMusic();

    const std::optional<ClientSet>& clientSetRecord() const { return clientSet; }
    const ConfGuideClient::RowPtr& performed() const { return nowData; }
    Window_GuideMask* mask() const { return guideMask.get(); }
    Window_GuideDialog* dialog() const { return guideDialog.get(); }
    const std::optional<GuideBattleData>& battleData() const { return guideBattleData; }

    // Tells the guide that it left a step by some way other than Next (for the message hold).
    std::function<void(std::int32_t left)> OnStepLeft;

    // Forgets everything but the installed listener, the views included, for a new engine run (tests).
    void ResetRun();

private:
    void CheckGuide();
    // False when the step shows nothing yet (its start events wait).
    bool perform(const ConfGuideClient& row);
    void setNow(std::int32_t id);
    void afterNext(std::int32_t id);
    static void sendEvents(const std::vector<std::int32_t>& ids);
    std::string key(const char* format) const;

    std::unique_ptr<Window_GuideMask> guideMask;
    std::unique_ptr<Window_GuideDialog> guideDialog;
    std::map<std::int32_t, engine::WeakRef<engine::SceneObject>> objDic;
    std::int32_t nowId = 0;
    ConfGuideClient::RowPtr nowData;
    std::optional<ClientSet> clientSet;
    std::optional<GuideBattleData> guideBattleData;
    std::function<void()> accwizeCallback;
};
