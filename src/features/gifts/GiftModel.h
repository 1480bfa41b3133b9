#pragma once
#include <cstdint>
#include <vector>

#include "protocol/schema/records.pb.h"

// The gift packs the player holds, in the order the server sent them, fed by the gift pushes;
// after each it tells "ApplicationCMD_MAIN_UI_GIFT_UPDATE". Main thread.
class GiftModel {
public:
    static GiftModel& Instance();

    std::vector<msg::DGiftInfo> gifts;
    // How many buttons the HUD's left gift row shows (read by its update button).
    std::int32_t MainUILeftGiftCount = 0;

    // New lists of the held packs whose sell row stands in the left (1) or right (2) row, in the
    // model's order; a pack without a sell row is left out.
    std::vector<msg::DGiftInfo> GetLeftGift() const { return atPosition(1); }
    std::vector<msg::DGiftInfo> GetRightGift() const { return atPosition(2); }

    void Clear();

private:
    std::vector<msg::DGiftInfo> atPosition(std::int32_t position) const;
};
