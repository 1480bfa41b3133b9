#pragma once
#include "protocol/schema/summon.pb.h"
#include "state/HandlerTable.h"

// The summon pool list, the draw result and the opened chest, into SummonModel.
class SCSummonHandler : public HandlerTable<SCSummonHandler> {
public:
    SCSummonHandler();
    // Registers the handler with the dispatch table (the feature's start).
    static void Start();

    void OnSCSummonInfo(const msg::SCSummonInfo& msg);
    void OnSCSummonHero(const msg::SCSummonHero& msg);
    void OnSCSummonOpenSignBox(const msg::SCSummonOpenSignBox& msg);
};
