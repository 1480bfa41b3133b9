/*
 * Defines the HUD's slots and gives each one an answer that works before any feature has installed
 * its own. Reset fills in those answers once during static initialisation and again whenever it is
 * called. Most defaults are fixed values or do nothing, while a few ask the jump models, open a
 * window or send a request when the slot is called.
 */
#include "features/hud/HudSources.h"

#include <algorithm>

#include "net/Net.h"
#include "protocol/schema/mail.pb.h"
#include "ui/JumpManager.h"
#include "ui/UITwoManager.h"

// Each name repeats its member, since Name() is how a slot can be told apart at run time.
HudSlot<int()> HudSources::GuideId{"HudSources.GuideId"};
HudSlot<HudSources::Maze()> HudSources::MazeModel{"HudSources.MazeModel"};
HudSlot<int()> HudSources::FreeSummonNum{"HudSources.FreeSummonNum"};
HudSlot<bool()> HudSources::IsHaveFreeSummon{"HudSources.IsHaveFreeSummon"};
HudSlot<std::optional<std::int64_t>()> HudSources::NextFreeSummonTime{"HudSources.NextFreeSummonTime"};
HudSlot<std::int64_t(int)> HudSources::GiftEndTime{"HudSources.GiftEndTime"};
HudSlot<int(int)> HudSources::TodayGridSn{"HudSources.TodayGridSn"};
HudSlot<std::vector<int>(int)> HudSources::GridStatuses{"HudSources.GridStatuses"};
HudSlot<std::int64_t()> HudSources::TarotEndTime{"HudSources.TarotEndTime"};
HudSlot<void()> HudSources::OpenTarot{"HudSources.OpenTarot"};
HudSlot<std::int64_t()> HudSources::PointsStoreEndTime{"HudSources.PointsStoreEndTime"};
HudSlot<bool()> HudSources::WatchtowerValid{"HudSources.WatchtowerValid"};
HudSlot<void()> HudSources::SetBuildQueueSound{"HudSources.SetBuildQueueSound"};
HudSlot<int()> HudSources::CurChapterId{"HudSources.CurChapterId"};
HudSlot<bool()> HudSources::WorldMapIsOverview{"HudSources.WorldMapIsOverview"};
HudSlot<bool()> HudSources::QuestMapIsOverview{"HudSources.QuestMapIsOverview"};
HudSlot<bool()> HudSources::QuestMapIsOpen{"HudSources.QuestMapIsOpen"};
HudSlot<void()> HudSources::SetWorldMapSwitch{"HudSources.SetWorldMapSwitch"};
HudSlot<HudSources::Chat&()> HudSources::ChatModel{"HudSources.ChatModel"};
HudSlot<bool()> HudSources::HasLeague{"HudSources.HasLeague"};
HudSlot<void()> HudSources::ShowAllianceWindow{"HudSources.ShowAllianceWindow"};
HudSlot<void()> HudSources::GetOperationMail{"HudSources.GetOperationMail"};
HudSlot<void(bool)> HudSources::SetEmailIsGet{"HudSources.SetEmailIsGet"};
HudSlot<bool()> HudSources::CheckTalentDediva{"HudSources.CheckTalentDediva"};
HudSlot<void()> HudSources::CheckAllGiftMessageTip{"HudSources.CheckAllGiftMessageTip"};

namespace {
// Reset returns void, so the comma expression supplies the value. This line must stay below the
// slots: objects in one source file are initialised from top to bottom, and a slot constructed
// after Reset would lose its default, after which calling its empty function would throw.
const bool kDefaults = (HudSources::Reset(), true);
}

bool HudSources::MazeIsFailing(const Maze& maze, std::int64_t now) {
    // all_of is true for an empty list, so without the first test a run with no hero statuses
    // would count as all dead.
    const bool allDead = !maze.herosStatus.empty() &&
                         std::all_of(maze.herosStatus.begin(), maze.herosStatus.end(), [](int s) { return s == 1; });
    // With endTime 1000 the run is still good at 999 and failing at 1000. isMaze is not looked at,
    // and a default Maze with endTime 0 reads as failing at any current time, so callers have to
    // check for a run themselves.
    return maze.endTime - now < 1 || allDead;
}

// Every slot is overwritten and marked as not installed, so a feature's reading is gone until the
// feature installs it again.
void HudSources::Reset() {
    (void)kDefaults;
    GuideId.SetDefault([] { return 0; });
    MazeModel.SetDefault([] { return Maze{}; });
    FreeSummonNum.SetDefault([] { return 0; });
    IsHaveFreeSummon.SetDefault([] { return false; });
    NextFreeSummonTime.SetDefault([] { return std::optional<std::int64_t>{}; });
    GiftEndTime.SetDefault([](int) { return std::int64_t{0}; });
    TodayGridSn.SetDefault([](int) { return 0; });
    GridStatuses.SetDefault([](int) { return std::vector<int>{}; });
    TarotEndTime.SetDefault([] { return std::int64_t{0}; });
    OpenTarot.SetDefault([] {});
    PointsStoreEndTime.SetDefault([] { return std::int64_t{0}; });
    WatchtowerValid.SetDefault([] { return false; });
    SetBuildQueueSound.SetDefault([] {});
    // The jump models are asked when the slot is called, not here, so Reset can run during static
    // initialisation without touching them.
    CurChapterId.SetDefault([] { return JumpManager::Models().WorldMapModelCurChapterId(); });
    WorldMapIsOverview.SetDefault([] { return true; });
    QuestMapIsOverview.SetDefault([] { return true; });
    QuestMapIsOpen.SetDefault([] { return false; });
    SetWorldMapSwitch.SetDefault([] {});
    static Chat none;
    // A static is initialised only once, so this assignment is what clears lines left by an
    // earlier use. The object stays in place, and references already handed out remain valid but
    // see the emptied chat.
    none = Chat{};
    // The explicit return type keeps this a reference to the shared object. Callers can write to
    // it, and the changes last until the next Reset.
    ChatModel.SetDefault([]() -> Chat& { return none; });
    HasLeague.SetDefault([] { return JumpManager::Models().AllianceModelHasLeague(); });
    // HasLeague is read through its slot at the time of the call, so a reading installed later
    // also decides which window opens here.
    ShowAllianceWindow.SetDefault([] { UITwoManager::ShowWindow(HasLeague() ? 1802 : 1801, {}, nullptr, -1, AlignType::None); });
    GetOperationMail.SetDefault([] {
        msg::CSGainOperatorMailMessage request;
        Functions::Net::Send(request, true);
    });
    SetEmailIsGet.SetDefault([](bool) {});
    CheckTalentDediva.SetDefault([] { return false; });
    CheckAllGiftMessageTip.SetDefault([] {});
}
