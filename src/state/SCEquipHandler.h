#pragma once
#include "protocol/schema/equipment.pb.h"
#include "state/HandlerTable.h"

// The equipment pushes and the replies to equipping, unequipping, levelling and ranking up.
class SCEquipHandler : public HandlerTable<SCEquipHandler> {
public:
    SCEquipHandler();

    void OnSCEquipInit(const msg::SCEquipInit& msg);
    void OnSCEquipUpdate(const msg::SCEquipUpdate& msg);
    void OnSCEquipHeroUp(const msg::SCEquipHeroUp& msg);
    void OnSCEquipHeroDown(const msg::SCEquipHeroDown& msg);
    void OnSCEquipUpgrade(const msg::SCEquipUpgrade& msg);
    void OnSCEquipUpgradeRank(const msg::SCEquipUpgradeRank& msg);
};
