/*
 * Declares the handler whose methods share one shape: a const reference to the decoded message
 * comes in and nothing is returned. The base template takes the class itself as its argument, so
 * its table can hold pointers to these members. A new message therefore needs a method here and a
 * bind line in the constructor.
 */
#pragma once
#include "protocol/schema/event_quest.pb.h"
#include "state/HandlerTable.h"

// The quest map's and the month race's messages into QuestMapModel, and the team pushes that
// travel with them into the team model.
class SCActivitybarrierHandler : public HandlerTable<SCActivitybarrierHandler> {
public:
    SCActivitybarrierHandler();
    static void Start();

    void OnSCActivityBarrierInit(const msg::SCActivityBarrierInit& msg);
    void OnSCActivityBarrierAdd(const msg::SCActivityBarrierAdd& msg);
    void OnSCActivityBarrierDel(const msg::SCActivityBarrierDel& msg);
    // Does nothing with the message; the new marks are handled through
    // OnSCClearAllActivityNewStatus.
    void OnSCClearActivityNewStatus(const msg::SCClearActivityNewStatus&) {}
    void OnSCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle& msg);
    void OnSCActivityBarrierUpdate(const msg::SCActivityBarrierUpdate& msg);
    void OnSCTeamUpdate(const msg::SCTeamUpdate& msg);
    void OnSCSaveTeam(const msg::SCSaveTeam& msg);
    void OnSCMonthBattle(const msg::SCMonthBattle& msg);
    void OnSCAllPassReward(const msg::SCAllPassReward& msg);
    void OnSCMonthRanking(const msg::SCMonthRanking& msg);
    void OnSCClearAllActivityNewStatus(const msg::SCClearAllActivityNewStatus& msg);
    void OnSCMyMonthRanking(const msg::SCMyMonthRanking& msg);
    void OnSCMonthReward(const msg::SCMonthReward& msg);
    void OnSCObtainMonthReward(const msg::SCObtainMonthReward& msg);
};
