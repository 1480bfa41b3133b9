#pragma once
#include "protocol/schema/item.pb.h"
#include "state/HandlerTable.h"

// The item pushes: the bag and the inventory badge.
class SCItemHandler : public HandlerTable<SCItemHandler> {
public:
    SCItemHandler();

    void OnSCItemInit(const msg::SCItemInit& msg);
    void OnSCItemChange(const msg::SCItemChange& msg);
    void OnSCItemUse(const msg::SCItemUse& msg);
};
