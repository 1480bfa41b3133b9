#pragma once
#include "protocol/schema/resource.pb.h"
#include "state/HandlerTable.h"

// The resource exchange's replies: a failure is logged, the rest is taken and dropped.
class SCResourceHandler : public HandlerTable<SCResourceHandler> {
public:
    SCResourceHandler();
    void OnSCExchangeResourcesResult(const msg::SCExchangeResourcesResult& msg);
};
