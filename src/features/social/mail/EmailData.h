#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/schema/records.pb.h"

// One mail as the server last described it.
struct EmailData {
    std::string MailId;
    std::int64_t CreateTime = 0;    // ms since 1970 UTC
    std::int64_t InvalidTimer = 0;  // ms since 1970 UTC
    std::int32_t State = 0;         // 0 new, 1 read, 2 deleted
    std::int32_t MailType = 0;
    std::string Title, Content, Url, UpdateUrl;
    std::vector<msg::DIntList> Reward;
    bool IsGetReward = false;
    std::int32_t MailSubType = 0;  // 4: an update mail

    static constexpr std::int32_t UpdateMailSubType = 4;

    void InitData(const msg::DMailMessageInfo& info);
    bool HasReward() const { return !Reward.empty(); }
};

using EmailDataPtr = std::shared_ptr<EmailData>;
