/*
 * Takes the guide from a dialog step into a battle. CheckToBattle records the pending step and
 * level; the local battle loads its assets at once, while a chapter battle sends a start request
 * and loads when BEFORE_BATTLEUT is notified. When loading ends, the step is saved as guide
 * progress and the battle screen opens two frames later. A toBattleGuideId of 0 or less means
 * nothing is pending, and the later stages stop on it.
 */
#include "features/missions/guide/GuideBattleCheck.h"

#include <any>
#include <map>
#include <string>

#include "battle/presentation/BattlePreLoadRes.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/battle.pb.h"
#include "state/EditTeamNewModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kStageLevel = 1;

void BeforeBattle();
// Built once, so Add and Remove are given the same listener object.
const MsgCallbackForVoid& Listener() {
    static const MsgCallbackForVoid listener(&BeforeBattle);
    return listener;
}
// The listener is a plain function without an object, so it reaches the open check through this
// pointer.
GuideBattleCheck* active = nullptr;
void BeforeBattle() {
    if (active) active->loadjAssetBeforeBattle();
}
}  // namespace

GuideBattleCheck::~GuideBattleCheck() { Close(); }

void GuideBattleCheck::Open() {
    toBattleGuideId = -1;
    active = this;
    // The flag keeps a second Open without a Close from adding the listener twice.
    if (!listening) NotificationManager::Instance().Add(ApplicationCMD::BEFORE_BATTLEUT, Listener());
    listening = true;
}

void GuideBattleCheck::Close() {
    toBattleGuideId = -1;
    if (listening) NotificationManager::Instance().Remove(ApplicationCMD::BEFORE_BATTLEUT, Listener());
    listening = false;
    // Another check may have opened since; its registration as the active one must stay.
    if (active == this) active = nullptr;
}

bool GuideBattleCheck::CheckToBattle(std::int32_t stepId) {
    // A battle is already pending, so a repeated click sends no second start request.
    if (toBattleGuideId >= 1) return true;
    const auto& row = ConfGuideClient::Get(stepId);
    if (!row) return false;
    return CheckToLocalGuideBattle(*row) || CheckToChapterBattle(*row);
}

bool GuideBattleCheck::CheckToLocalGuideBattle(const ConfGuideClient& row) {
    toBattleLevelId = 0;
    if (row.sn != kLocalStep) return false;
    toBattleLevelId = GuideId::Guide_BattleLevelInfo1;
    toBattleGuideId = kLocalStep;
    loadjAssetBeforeBattle();
    return true;
}

bool GuideBattleCheck::CheckToChapterBattle(const ConfGuideClient& row) {
    toBattleLevelId = 0;
    if (row.sn != kFirstChapterStep && row.sn != kSecondChapterStep) return false;
    // Step 60005 takes the first chapter level and 90003 the second.
    toBattleLevelId = row.sn == kFirstChapterStep ? GuideId::Guide_ChapterLevelInfo1 : GuideId::Guide_ChapterLevelInfo2;
    toBattleGuideId = row.sn;
    msg::CSStageLevelBattleNew start;
    start.set_teamid(1);
    start.set_levelid(toBattleLevelId);
    Functions::Net::Send(start, true);
    // Loading waits for the notification; returning true tells the caller that a battle is on its
    // way.
    return true;
}

void GuideBattleCheck::loadjAssetBeforeBattle() {
    // The notification also comes for battles the guide did not start, and those are ignored here.
    if (toBattleGuideId <= 0) return;
    BattlePreLoadRes::preLoadRes(
        EditTeamNewModel::Instance().LastPveAttackTeamId(), toBattleLevelId,
        [this](float progress, int failCount) { startUtRotation(progress, failCount); }, nullptr,
        [this](bool success) { handleOnLoadAssetFinished(success); });
}

void GuideBattleCheck::startUtRotation(float, int) {}

void GuideBattleCheck::handleOnLoadAssetFinished(bool) {
    // The dialog closed (the guide ended, the login was cleared) while the assets loaded: the
    // battle is no longer wanted, and its step id would be saved as the guide's progress.
    if (toBattleGuideId <= 0) return;
    // Copied because the lambda runs two frames later, when the member may hold another value.
    const std::int32_t level = toBattleLevelId;
    GuideManager::Instance().SetGuideId(toBattleGuideId);
    OrbexUtil::SetFrameOut(2, [level] {
        UIFaceManager::Hide();
        UITwoManager::HideAllWindow();
        // Without the screen manager (a tool, a test of the models) there is no screen to open.
        if (!UIOneManager::Navigator) return;
        std::map<std::string, std::any> open{{"Data", std::any(level)}, {"battleType", std::any(kStageLevel)}};
        UIOneManager::ShowScreen(ScreenType::BATTLE_SCREEN, std::any(std::move(open)));
    });
}

// Clearing the step lets CheckToBattle accept the next click, which it would otherwise treat as
// already pending.
void GuideBattleCheck::OnStartRefused() {
    toBattleGuideId = -1;
    toBattleLevelId = 0;
}
