#include "features/hud/HudSources.h"

#include <algorithm>

#include "net/Net.h"
#include "protocol/schema/mail.pb.h"
#include "ui/JumpManager.h"
#include "ui/UITwoManager.h"

std::function<int()> HudSources::GuideId;
std::function<HudSources::Maze()> HudSources::MazeModel;
std::function<int()> HudSources::FreeSummonNum;
std::function<bool()> HudSources::IsHaveFreeSummon;
std::function<std::optional<std::int64_t>()> HudSources::NextFreeSummonTime;
std::function<std::int64_t(int)> HudSources::GiftEndTime;
std::function<int(int)> HudSources::TodayGridSn;
std::function<std::vector<int>(int)> HudSources::GridStatuses;
std::function<std::int64_t()> HudSources::TarotEndTime;
std::function<void()> HudSources::OpenTarot;
std::function<std::int64_t()> HudSources::PointsStoreEndTime;
std::function<void(engine::SceneObject*, engine::SceneObject*, engine::SceneObject*)> HudSources::SetHarvestTargets;
std::function<bool()> HudSources::WatchtowerValid;
std::function<void()> HudSources::SetBuildQueueSound;
std::function<int()> HudSources::CurChapterId;
std::function<bool()> HudSources::WorldMapIsOverview;
std::function<bool()> HudSources::QuestMapIsOverview;
std::function<bool()> HudSources::QuestMapIsOpen;
std::function<void()> HudSources::SetWorldMapSwitch;
std::function<HudSources::Chat&()> HudSources::ChatModel;
std::function<bool()> HudSources::HasLeague;
std::function<void()> HudSources::ShowAllianceWindow;
std::function<void()> HudSources::GetOperationMail;
std::function<void(bool)> HudSources::SetEmailIsGet;
std::function<bool()> HudSources::CheckTalentDediva;
std::function<void()> HudSources::CheckAllGiftMessageTip;

namespace {
const bool kDefaults = (HudSources::Reset(), true);
}

bool HudSources::MazeIsFailing(const Maze& maze, std::int64_t now) {
    const bool allDead = !maze.herosStatus.empty() &&
                         std::all_of(maze.herosStatus.begin(), maze.herosStatus.end(), [](int s) { return s == 1; });
    return maze.endTime - now < 1 || allDead;
}

void HudSources::Reset() {
    (void)kDefaults;
    GuideId = [] { return 0; };
    MazeModel = [] { return Maze{}; };
    FreeSummonNum = [] { return 0; };
    IsHaveFreeSummon = [] { return false; };
    NextFreeSummonTime = [] { return std::optional<std::int64_t>{}; };
    GiftEndTime = [](int) { return std::int64_t{0}; };
    TodayGridSn = [](int) { return 0; };
    GridStatuses = [](int) { return std::vector<int>{}; };
    TarotEndTime = [] { return std::int64_t{0}; };
    OpenTarot = [] {};
    PointsStoreEndTime = [] { return std::int64_t{0}; };
    SetHarvestTargets = [](engine::SceneObject*, engine::SceneObject*, engine::SceneObject*) {};
    WatchtowerValid = [] { return false; };
    SetBuildQueueSound = [] {};
    // The world map and alliance features install the hooks the UI layer already declares.
    CurChapterId = [] { return JumpManager::Models().WorldMapModelCurChapterId(); };
    WorldMapIsOverview = [] { return true; };
    QuestMapIsOverview = [] { return true; };
    QuestMapIsOpen = [] { return false; };
    SetWorldMapSwitch = [] {};
    static Chat none;
    none = Chat{};
    ChatModel = []() -> Chat& { return none; };
    HasLeague = [] { return JumpManager::Models().AllianceModelHasLeague(); };
    ShowAllianceWindow = [] { UITwoManager::ShowWindow(HasLeague() ? 1802 : 1801, {}, nullptr, -1, AlignType::None); };
    GetOperationMail = [] {
        msg::CSGainOperatorMailMessage request;
        Functions::Net::Send(request, true);
    };
    SetEmailIsGet = [](bool) {};
    CheckTalentDediva = [] { return false; };
    CheckAllGiftMessageTip = [] {};
}
