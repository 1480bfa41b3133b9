#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "features/social/mail/EmailData.h"
#include "foundation/ShuJuZiDian.h"
#include "foundation/Singleton.h"
#include "protocol/schema/mail.pb.h"

// The mailbox: mail id to the server's latest record, in the order the server listed them, and
// the mail badge (401). The server decides every change; requests change nothing here until
// their replies arrive.
class EmailModel : public ShuJuZiDian<std::string, EmailDataPtr>, public Singleton<EmailModel> {
public:
    static constexpr int MailBadge = 401;
    static constexpr int Window_Email = 1134;

    // Raised (guarded) after a push or an applied reply; open mail windows redraw on it.
    engine::Event<void()> UpDateData;
    // False: the next operator-mail list is the silent fetch; true: the player asked for it.
    bool IsGet = false;

    void GetOperationMail();
    void CSModifyMailStateMessage(std::int32_t mailType, const std::string& mailId, std::int32_t state);
    void CSReceivingAwardsMessage(std::int32_t mailType, const std::string& mailId);

    void SCModifyMailStateMessage(const msg::SCModifyMailStateMessage& msg);
    void SCReceivingAwardsMessage(const msg::SCReceivingAwardsMessage& msg);

    // The list replies and the new-mail push (the mail handler's work).
    void SCGainOperatorMailMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails);
    void SCGainMailMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails);
    void SCNewMailNotifyMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails);

    // The HUD sets itself up: the next list is taken in silently, and a mailbox not loaded since
    // the last sign-out is asked for.
    void OnHudInit();
    // After a login: a mailbox not loaded (a new account's) is asked for, silently, once.
    void FetchSilently();
    // Signing out: another account must not see this one's mail or badge.
    void ClearData();

private:
    friend class Singleton<EmailModel>;
    EmailModel() = default;

    void Load(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails);
    // Stores the reply's state; a stored unread mail that leaves state 0 lowers the badge once,
    // however it leaves (read, claimed or deleted).
    void Apply(const std::string& mailId, std::int32_t state, bool reward);
    void Raise();

    bool silentFetchPending = false;
};
