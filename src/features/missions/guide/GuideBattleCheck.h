#pragma once
#include <cstdint>

#include "config/tables/ConfGuideClient.h"

// Starts the guide's own battles from its dialog: the local battle of level 101 at once, the first
// two chapter battles through the server's start reply. Until the battle step is set, the dialog
// stays where it is.
class GuideBattleCheck {
public:
    static constexpr std::int32_t kLocalStep = 20001, kFirstChapterStep = 60005, kSecondChapterStep = 90003;

    ~GuideBattleCheck();
    void Open();
    void Close();
    bool CheckToBattle(std::int32_t stepId);
    bool CheckToLocalGuideBattle(const ConfGuideClient& row);
    bool CheckToChapterBattle(const ConfGuideClient& row);
    void loadjAssetBeforeBattle();
    void startUtRotation(float progress, int failCount);
    void handleOnLoadAssetFinished(bool success);
    // A refused start reply: nothing is pending any more, so the dialog's buttons work again.
    void OnStartRefused();

    std::int32_t toBattleGuideId = -1;
    std::int32_t toBattleLevelId = 0;

private:
    bool listening = false;
};
