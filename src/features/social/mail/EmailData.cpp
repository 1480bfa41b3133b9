/*
 * Copies one server mail message into a plain record, field by field, so that a record filled
 * twice keeps nothing of its earlier mail.
 */
#include "features/social/mail/EmailData.h"

#include <algorithm>
#include <limits>

namespace {
// The minimum is taken while the value is still unsigned, before the cast: 2^63 + 5 becomes 2^63 -
// 1 instead of a negative number.
std::int64_t TimeOf(std::uint64_t ms) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(ms, std::numeric_limits<std::int64_t>::max()));
}
}  // namespace

void EmailData::InitData(const msg::DMailMessageInfo& info) {
    MailId = info.mailid();
    // Times at or past 2^63 ms are held there: cast, they would read as long past.
    CreateTime = TimeOf(info.createtime());
    InvalidTimer = TimeOf(info.invalidtimer());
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
