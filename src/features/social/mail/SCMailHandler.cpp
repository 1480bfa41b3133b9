/*
 * Routes the server's mail messages to EmailModel: the constructor binds each message id to a
 * method, and each method passes its message straight on. The handler keeps no state of its own,
 * so their effects depend on EmailModel alone.
 */
#include "features/social/mail/SCMailHandler.h"

#include "features/social/mail/EmailModel.h"
#include "protocol/MsgDef.h"

SCMailHandler::SCMailHandler() {
    using D = msg::MsgDef;
    // The id and the method's parameter type must belong to the same message; a new mail message
    // needs both a method and a line here.
    bind(D::SCGainMailMessage, &SCMailHandler::OnSCGainMailMessage);
    bind(D::SCModifyMailStateMessage, &SCMailHandler::OnSCModifyMailStateMessage);
    bind(D::SCReceivingAwardsMessage, &SCMailHandler::OnSCReceivingAwardsMessage);
    bind(D::SCNewMailNotifyMessage, &SCMailHandler::OnSCNewMailNotifyMessage);
    bind(D::SCGainOperatorMailMessage, &SCMailHandler::OnSCGainOperatorMailMessage);
}

void SCMailHandler::OnSCGainMailMessage(const msg::SCGainMailMessage& msg) {
    // List messages hand over only their mail entries, while the state and award replies below are
    // passed whole.
    EmailModel::Instance().SCGainMailMessage(msg.mailmessage());
}
void SCMailHandler::OnSCModifyMailStateMessage(const msg::SCModifyMailStateMessage& msg) {
    EmailModel::Instance().SCModifyMailStateMessage(msg);
}
void SCMailHandler::OnSCReceivingAwardsMessage(const msg::SCReceivingAwardsMessage& msg) {
    EmailModel::Instance().SCReceivingAwardsMessage(msg);
}
void SCMailHandler::OnSCNewMailNotifyMessage(const msg::SCNewMailNotifyMessage& msg) {
    EmailModel::Instance().SCNewMailNotifyMessage(msg.mailmessage());
}
void SCMailHandler::OnSCGainOperatorMailMessage(const msg::SCGainOperatorMailMessage& msg) {
    EmailModel::Instance().SCGainOperatorMailMessage(msg.mailmessage());
}
