/*
 * Keeps the stored mails and the unread badge in step with what the server reports. The request
 * methods only send; the reply handlers change the store. An operator-mail list sets the badge
 * outright, while pushes and single-mail replies move it by a difference. Two flags, IsGet and
 * silentFetchPending, decide whether such a list also opens the inbox.
 */
#include "features/social/mail/EmailModel.h"

#include <any>

#include "features/social/mail/EmailWindowParams.h"
#include "foundation/EventHelper.h"
#include "net/Net.h"
#include "ui/HongDianManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kSet = 0, kAdd = 1, kSubtract = -1;

// The two vectors run in parallel: index i of both belongs to the same mail, repeated ids
// included. The unread count is added to, not reset, so callers start it at 0.
std::pair<std::vector<std::string>, std::vector<EmailDataPtr>> Build(
    const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails, int& unread) {
    std::pair<std::vector<std::string>, std::vector<EmailDataPtr>> out;
    for (const auto& info : mails) {
        auto mail = std::make_shared<EmailData>();
        mail->InitData(info);
        if (mail->State == 0) ++unread;
        // The id is read before the next line moves the pointer away and leaves it null.
        out.first.push_back(mail->MailId);
        out.second.push_back(std::move(mail));
    }
    return out;
}

}  // namespace

void EmailModel::GetOperationMail() {
    msg::CSGainOperatorMailMessage request;
    Functions::Net::Send(request, true);
}

void EmailModel::CSModifyMailStateMessage(std::int32_t mailType, const std::string& mailId, std::int32_t state) {
    msg::CSModifyMailStateMessage request;
    request.set_mailtype(mailType);
    request.set_mailid(mailId);
    request.set_state(state);
    Functions::Net::Send(request, true);
}

void EmailModel::CSReceivingAwardsMessage(std::int32_t mailType, const std::string& mailId) {
    msg::CSReceivingAwardsMessage request;
    request.set_mailtype(mailType);
    request.set_mailid(mailId);
    Functions::Net::Send(request, true);
}

void EmailModel::Load(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails) {
    int unread = 0;
    auto [keys, values] = Build(mails, unread);
    JiaZai(keys, values);
}

void EmailModel::SCGainOperatorMailMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails) {
    int unread = 0;
    auto [keys, values] = Build(mails, unread);
    HongDianManager::Instance().SetDianShu(MailBadge, unread, kSet);
    JiaZai(keys, values);
    silentFetchPending = false;
    // A silent list uses up the false flag and stops here; the next list finds it true and opens
    // the inbox.
    if (!IsGet) {
        IsGet = true;
        return;
    }
    UITwoManager::ShowWindow(Window_Email, std::any(param::Window_EmailScript{1}));
}

void EmailModel::SCGainMailMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails) {
    Load(mails);
}

void EmailModel::SCNewMailNotifyMessage(const google::protobuf::RepeatedPtrField<msg::DMailMessageInfo>& mails) {
    int pushedUnread = 0;
    auto [keys, values] = Build(mails, pushedUnread);
    // The badge counts stored unread mails: a pushed mail counts only when its record is the one
    // stored, never when an earlier record of its id kept its place.
    int added = 0;
    // Read once, before anything is stored. An unloaded mailbox is filled in one go, and each row
    // is then matched by pointer, not by content: two unread records with one id can match once at
    // most, so the badge grows by 1, not 2.
    const bool loaded = IsInit();
    if (!loaded) JiaZai(keys, values);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool stored = loaded ? Zengjia(keys[i], values[i]) == ShuJuCaoZuoJieGuo::Success : KeyChaData(keys[i]) == values[i];
        if (stored && values[i]->State == 0) ++added;
    }
    HongDianManager::Instance().SetDianShu(MailBadge, added, kAdd);
    Raise();
}

void EmailModel::Apply(const std::string& mailId, std::int32_t state, bool reward) {
    if (!IsInit() || !IsBaoHanKey(mailId)) return;
    EmailDataPtr mail = KeyChaData(mailId);
    // Taken before State is overwritten: a repeated reply for a mail already read finds false here
    // and leaves the badge alone.
    const bool wasUnread = mail->State == 0;
    mail->State = state;
    mail->IsGetReward = reward;
    if (state == 2)
        Shanchu(mailId);
    else
        Gengxin1ShuJu(mailId, mail);
    if (wasUnread && state != 0) HongDianManager::Instance().SetDianShu(MailBadge, 1, kSubtract);
}

void EmailModel::SCModifyMailStateMessage(const msg::SCModifyMailStateMessage& msg) {
    // Any result code but 1 leaves store and badge as they were and raises nothing.
    if (msg.resultcode() != 1) return;
    Apply(msg.mailid(), msg.state(), msg.reward());
    Raise();
}

void EmailModel::SCReceivingAwardsMessage(const msg::SCReceivingAwardsMessage& msg) {
    if (msg.resultcode() != 1) return;
    TipManager::Instance().ShowErrorTip("mail_main_panel_desc_004", 0, true, 1);
    Apply(msg.mailid(), msg.state(), msg.reward());
    Raise();
}

void EmailModel::OnHudInit() {
    // Only a fetch of its own is taken in silently: with the mailbox loaded none is sent, and the
    // player's next tap on the inbox must open it.
    if (!silentFetchPending) IsGet = true;
    FetchSilently();
}

void EmailModel::FetchSilently() {
    if (IsInit() || silentFetchPending) return;
    // Both flags are set before the request goes out, so they already hold when its reply is
    // handled.
    IsGet = false;
    silentFetchPending = true;
    GetOperationMail();
}

void EmailModel::ClearData() {
    if (IsInit()) Qingchu();
    // Lets the next login fetch again even if the last silent list has not arrived.
    silentFetchPending = false;
    HongDianManager::Instance().SetDianShu(MailBadge, 0, kSet);
}

void EmailModel::Raise() { EventHelper::Instance.Do([this] { UpDateData.Invoke(); }); }
