#pragma once
// What each opening mode of the hero info window shows: the window's own controls and those of its
// skill and equipment panel, one row a mode.
#include "state/HeroWindowParams.h"

struct HeroInfoMode {
    bool lockAndMagnify;      // the lock, unlock and magnify buttons
    int summonLook;           // 0 none, 1 the summon look, 2 with its monthly part
    bool talentTab;           // the talent tab may show
    bool tabBarWithoutPieces; // the tab bar shows though the hero wears nothing
    bool growButtons;         // level-up and ascend (special-skill tab), talents (talent tab)
    bool okButton;
    bool equipList;           // the equipment list may show on the equipment tab
    bool skillAtMax;          // the special skill shows at its maximum level
};

inline constexpr HeroInfoMode kHeroInfoModes[OpenHeroInfoTypeCount] = {
    //  lock   summon talent bar    grow   OK     list   max
    {true, 0, true, false, false, false, true, false},    // None
    {true, 0, true, true, true, false, true, false},      // FromHeroList
    {true, 0, true, false, false, true, true, false},     // FromHeroLevelUp
    {true, 0, false, false, false, false, true, false},   // FromHeroAscend
    {true, 0, false, true, false, false, true, false},    // FromEditTeam
    {true, 0, false, false, false, false, true, false},   // FromChangeTroopTwice
    {false, 0, true, false, false, true, true, false},    // FromBattleResult
    {false, 0, true, true, false, true, false, false},    // FromRaids
    {false, 0, true, false, false, true, true, false},    // FromRaidsReadyToBattle
    {false, 0, true, false, false, true, true, false},    // FromRaidsPlayerInfo
    {false, 1, false, false, false, false, true, true},   // FromSummonNormal
    {false, 2, false, false, false, false, true, true},   // FromSummonMonth
    {true, 0, false, false, false, false, true, false},   // FromHeroBreakUp
    {false, 0, true, false, false, true, true, false},    // FromAllianceWarEnemy
};

// The row of a mode; a value outside the enumeration reads as None.
inline const HeroInfoMode& ModeOf(OpenHeroInfoType type) {
    const int i = static_cast<int>(type);
    return kHeroInfoModes[i >= 0 && i < OpenHeroInfoTypeCount ? i : 0];
}
