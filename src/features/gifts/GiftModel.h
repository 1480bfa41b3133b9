#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "features/gifts/GiftType.h"
#include "protocol/schema/records.pb.h"
#include "protocol/schema/shop.pb.h"

class ConfDrops;

enum class MessageQueueType : int;

// The gift packs the player holds, in the order the server sent them, fed by the gift pushes;
// after each it tells "ApplicationCMD_MAIN_UI_GIFT_UPDATE". It queues each new pack's pop-up with a
// cooldown per pack type kept in the settings store, and holds the avatar shop's offers. Main
// thread.
class GiftModel {
public:
    static GiftModel& Instance();

    // The held packs by sn, kept in arrival order (the HUD and the look-ups walk that order).
    std::vector<msg::DGiftInfo> gifts;
    // How many buttons the HUD's left gift row shows (read by its update button).
    std::int32_t MainUILeftGiftCount = 0;
    // No growth-fund pack was held after the last gift init.
    bool isDis = true;

    void OnSCGiftInit(const msg::SCGiftInit& msg);
    void OnSCGiftUpdate(const msg::SCGiftUpdate& msg);
    void OnSCAvatarGiftUpdate(const msg::SCAvatarGiftUpdate* msg);
    void OnSCBuyAvatarGift(const msg::SCBuyAvatarGift* msg);

    // Queues the pop-up of the pack's type unless, with `checkDiffTime`, one of that type was
    // considered within the row's push time.
    void CheckAddMessageTip(const msg::DGiftInfo& gift, bool checkDiffTime);
    void CheckAllMessageTip();

    const msg::DGiftInfo* GetGift(std::int32_t giftId) const;
    // The first held pack whose sell row has this type; packs without a row are skipped.
    const msg::DGiftInfo* GetGift(GiftType type) const;
    // The held packs of a type by sell priority, lowest first.
    std::vector<msg::DGiftInfo> GetGiftInfoList(GiftType type) const;
    // New lists of the held packs whose sell row stands in the left (1) or right (2) row, in the
    // model's order; a pack without a sell row is left out.
    std::vector<msg::DGiftInfo> GetLeftGift() const { return atPosition(1); }
    std::vector<msg::DGiftInfo> GetRightGift() const { return atPosition(2); }

    // The pack's rewards: the server's record when the held pack carries one, else the one built
    // once from the sell row's drop (range maximums and sure rewards); none without a drop row.
    std::optional<msg::DDropInfo> GetGiftDrop(std::int32_t sn);
    // The reward record a drop row stands for when the server sent none.
    static msg::DDropInfo DropRecord(const ConfDrops& row, bool withTroops = true);

    const std::vector<msg::DAvatarGiftInfo>& AvatarGiftInfos() const { return m_AvatarGiftInfos; }
    const msg::DAvatarGiftInfo* AvatarGiftInfo1() const { return m_AvatarGiftInfo1 ? &*m_AvatarGiftInfo1 : nullptr; }
    const msg::DAvatarGiftInfo* AvatarGiftInfo2() const { return m_AvatarGiftInfo2 ? &*m_AvatarGiftInfo2 : nullptr; }

    // The queue type a pack type pops up with; none for types that never pop up.
    static std::optional<MessageQueueType> QueueTypeOf(GiftType type);

    void Clear();

private:
    std::vector<msg::DGiftInfo> atPosition(std::int32_t position) const;
    msg::DGiftInfo* held(std::int32_t sn);

    std::map<std::int32_t, msg::DDropInfo> giftDropDict;
    std::vector<msg::DAvatarGiftInfo> m_AvatarGiftInfos;
    std::map<std::int32_t, msg::DAvatarGiftInfo> m_AvatarGiftInfoDict;
    std::optional<msg::DAvatarGiftInfo> m_AvatarGiftInfo1, m_AvatarGiftInfo2;
};
