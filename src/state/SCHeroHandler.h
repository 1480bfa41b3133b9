/*
 * Declares a handler that has one method for each hero message it takes, the pushes as well as the
 * replies to requests. Each method receives its decoded protobuf message by const reference, and
 * the class passes itself to HandlerTable as the template argument.
 */
#pragma once
#include "protocol/schema/hero.pb.h"
#include "state/HandlerTable.h"

// The hero pushes and the replies to the hero requests.
class SCHeroHandler : public HandlerTable<SCHeroHandler> {
public:
    SCHeroHandler();

    void OnSCHeroInit(const msg::SCHeroInit& msg);
    void OnSCHeroUpdate(const msg::SCHeroUpdate& msg);
    void OnSCSaveDefendHeroTeam(const msg::SCSaveDefendHeroTeam& msg);
    void OnSCHeroUpgrade(const msg::SCHeroUpgrade& msg);
    void OnSCHeroUpgradeRank(const msg::SCHeroUpgradeRank& msg);
    void OnSCBuyHeroBag(const msg::SCBuyHeroBag& msg);
    void OnSCLearnTalent(const msg::SCLearnTalent& msg);
    void OnSCResolveHero(const msg::SCResolveHero& msg);
    void OnSCResetHeroTalent(const msg::SCResetHeroTalent& msg);
    void OnSCHeroLock(const msg::SCHeroLock& msg);
};
