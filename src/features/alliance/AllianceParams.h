#pragma once
// The records the alliance windows open each other with.
#include <cstdint>
#include <functional>
#include <string>

class TeamData;

namespace alliance_param {

// The windows the alliance's models and views open by id: its own (1802), another alliance's
// (1803), the war's team editor, the chat, a member's profile and the two-button confirm.
inline constexpr int kAllianceWindow = 1802, kOtherAllianceWindow = 1803, kEditTeamWar = 1221, kChatWindow = 2001,
                     kPlayerWindow = 1902, kRedTwiceNotarize = 1127;
// The red dot of the alliance war.
inline constexpr int kWarRed = 604;

// Window 1810 in full: the shell's one-button record (param::Window_AllianceTwiceNotarizeScript)
// reads as its OneOK form.
struct TwiceNotarize {
    static constexpr int TwoButton = 0, TwoButton_Blue = 1, OneOK = 2;
    std::string TitleID, InfoID;
    std::function<void()> NotarizeAc, CancelAc, BlueAc, OK;
    std::string NotarizeID, CancelID, OKID, BlueID;
    int OpenType = TwoButton;
};

// Window 1803: the alliance to fetch, and the war energy in war mode.
struct AllianceInfo {
    static constexpr int None = 0, War = 1;
    std::int64_t AllianceId = 0;
    int AllianceInfoType = None;
    std::int32_t Energy = 0;
};

// Window 1902, the other player's profile, as the alliance opens it.
struct RaidPlayerInfo {
    static constexpr int FromAlliance = 2;
    std::int64_t targetId = 0;
    int teamId = 0;
    bool isRobot = false;
    int OpenRaidPlayerInfoType = 0;
};

// Window 1221, the war's team editor: the enemy member attacked (0 for the own defence team), the
// team edited, and what the war map asks of it when the player fights, when the accepted battle's
// assets are ready, and when the editor closes without a battle.
struct EditTeamAllianceWar {
    std::int64_t playerId = 0;
    int teamId = 0;
    bool clearTeam = false;
    std::function<void(const TeamData&)> OnSendFight;
    std::function<void()> OnBeforeBattle, OnCloseWindow;
};

}  // namespace alliance_param
