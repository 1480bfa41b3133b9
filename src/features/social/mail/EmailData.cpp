#include "features/social/mail/EmailData.h"

void EmailData::InitData(const msg::DMailMessageInfo& info) {
    MailId = info.mailid();
    CreateTime = static_cast<std::int64_t>(info.createtime());
    InvalidTimer = static_cast<std::int64_t>(info.invalidtimer());
    State = static_cast<std::int32_t>(info.state());
    MailType = static_cast<std::int32_t>(info.mailtype());
    Title = info.content().title();
    Content = info.content().content();
    Url = info.content().url();
    Reward.assign(info.content().reward().begin(), info.content().reward().end());
    UpdateUrl = info.content().updateurl();
    IsGetReward = info.reward();
    MailSubType = static_cast<std::int32_t>(info.mailsubtype());
}
