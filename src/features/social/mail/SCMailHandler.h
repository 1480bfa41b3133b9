#pragma once
#include "protocol/schema/mail.pb.h"
#include "state/HandlerTable.h"

// The mail lists, state and claim replies and the new-mail push, into EmailModel.
class SCMailHandler : public HandlerTable<SCMailHandler> {
public:
    SCMailHandler();

    void OnSCGainMailMessage(const msg::SCGainMailMessage& msg);
    void OnSCModifyMailStateMessage(const msg::SCModifyMailStateMessage& msg);
    void OnSCReceivingAwardsMessage(const msg::SCReceivingAwardsMessage& msg);
    void OnSCNewMailNotifyMessage(const msg::SCNewMailNotifyMessage& msg);
    void OnSCGainOperatorMailMessage(const msg::SCGainOperatorMailMessage& msg);
};
