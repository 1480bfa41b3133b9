#pragma once
#include <cstdint>
#include <string>

#include "foundation/Hook.h"

// What the raid windows read of and ask of the alliance, which comes later: each read answers its
// empty value, and each request does nothing, until the alliance installs it.
struct RaidsServices {
    inline static Hook<std::string()> AllianceModelMyAllianceName{"AllianceModel.MyAllianceInfo.Name"};
    inline static Hook<std::int64_t()> AllianceModelMyAllianceId{"AllianceModel.MyAllianceInfo.Id"};
    // The player's own member rank (1 leader to 4 member) and the leader's id and rank.
    inline static Hook<std::int32_t()> AllianceModelMyMemberRank{"AllianceModel.MyAllianceMemberInfo.rank"};
    inline static Hook<std::int64_t()> AllianceModelLeaderId{"AllianceModel.MyAllianceLeaderInfo.id"};
    inline static Hook<std::int32_t()> AllianceModelLeaderRank{"AllianceModel.MyAllianceLeaderInfo.rank"};
    inline static Hook<bool()> AllianceInfoIsCanAppointCoLeader{"AllianceInfo.IsCanAppointCoLeader"};
    inline static Hook<bool()> AllianceModelIsOpenAlliance{"AllianceModel.IsOpenAlliance"};
    inline static Hook<void(std::int64_t humanId, std::int64_t leagueId)> AllianceModelCSLeagueKick{"AllianceModel.CSLeagueKick"};
    inline static Hook<void(std::int64_t humanId, std::int32_t rank, std::int64_t leagueId, std::int32_t tipCode)>
        AllianceModelCSLeagueChangeRank{"AllianceModel.CSLeagueChangeRank"};
    inline static Hook<void(std::int64_t leagueId, std::int64_t leaderId)> AllianceModelCSLeagueDismiss{
        "AllianceModel.CSLeagueDismiss"};

    template <class R, class... A>
    static R Read(Hook<R(A...)>& hook, R empty, A... args) {
        return hook.IsInstalled() ? hook(args...) : empty;
    }
    template <class... A>
    static void Ask(Hook<void(A...)>& hook, A... args) {
        if (hook.IsInstalled()) hook(args...);
    }
    // The player's alliance name, empty without an alliance.
    static std::string MyAllianceName() { return Read(AllianceModelMyAllianceName, std::string()); }
};
