/*
 * Unpacks the player's frame and pin from one 64-bit avatar word and turns them into icons through
 * their config rows. It also tracks which portrait parts were bought and merges them with the free
 * ones into the list offered for a type. The catalogue is grouped by type once, in the
 * constructor, so the config table must be loaded before the first use.
 */
#include "state/PlayerAvatarModel.h"

#include <algorithm>

#include "config/tables/ConfHeadPhoto.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"

namespace {
constexpr std::int64_t DefaultFrame = 101;

// Shifts as unsigned, keeps the low 16 bits and reads them as signed. With 0x0005006600000000,
// shift 48 gives 5 and shift 32 gives 0x66, which is 102; a field of 0xFFFF gives -1.
std::int64_t Field16(std::int64_t word, int shift) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(word) >> shift));
}
}  // namespace

PlayerAvatarModel::PlayerAvatarModel() {
    for (const auto& row : ConfHeadPhoto::array) m_HeadInfoDict[row->type].push_back(row->sn);
}

std::int64_t PlayerAvatarModel::GetAcatarPinId() const {
    return Field16(m_AvatarInfo, 48);
}

std::int64_t PlayerAvatarModel::GetAcatarBgId() const {
    const std::int64_t frame = Field16(m_AvatarInfo, 32);
    // Zero or a negative id means no chosen frame and falls back to the default; the pin has no
    // such fallback.
    return frame <= 0 ? DefaultFrame : frame;
}

bool PlayerAvatarModel::IsAcatarOwned(std::int32_t sn) const {
    return std::find(m_AcatarInfoList.begin(), m_AcatarInfoList.end(), sn) != m_AcatarInfoList.end();
}

// The list is taken by value, so sorting leaves the caller's order alone. Parts are appended
// oldest first and duplicates skipped, which GetConfHeadPhotos relies on for its order.
void PlayerAvatarModel::SetAcatarInfoList(google::protobuf::RepeatedPtrField<msg::DBuyAvatar> buyAvatars) {
    std::stable_sort(buyAvatars.begin(), buyAvatars.end(),
                     [](const msg::DBuyAvatar& a, const msg::DBuyAvatar& b) { return a.owntime() < b.owntime(); });
    for (const msg::DBuyAvatar& bought : buyAvatars)
        if (!IsAcatarOwned(bought.avatarsn())) m_AcatarInfoList.push_back(bought.avatarsn());
}

std::vector<std::shared_ptr<const ConfHeadPhoto>> PlayerAvatarModel::GetConfHeadPhotos(std::int32_t type) const {
    std::vector<std::shared_ptr<const ConfHeadPhoto>> result;
    if (auto kind = m_HeadInfoDict.find(type); kind != m_HeadInfoDict.end())
        for (std::int32_t sn : kind->second)
            if (auto row = ConfHeadPhoto::Get(sn); row && row->ownType == ConfHeadPhoto::EVERYONE) result.push_back(row);
    // Each bought part goes to the front, so the last one in the list leads: free 1, 2 and bought
    // 7, then 9 give 9, 7, 1, 2.
    for (std::int32_t sn : m_AcatarInfoList)
        if (auto row = ConfHeadPhoto::Get(sn); row && row->type == type && row->ownType == ConfHeadPhoto::BOUGHT_ONLY)
            result.insert(result.begin(), row);
    return result;
}

engine::SpritePtr PlayerAvatarModel::HeadSprite() const {
    return DialogServices::GetIconSprite(IconType::HeroPhoto, PlayerModel::Instance().HeadName());
}

engine::SpritePtr PlayerAvatarModel::HeadBgSprite() const {
    auto row = ConfHeadPhoto::Get(static_cast<std::int32_t>(GetAcatarBgId()));
    return row ? DialogServices::GetIconSprite(IconType::HeadBgIcon, row->image) : nullptr;
}

engine::SpritePtr PlayerAvatarModel::HeadPinSprite() const {
    auto row = ConfHeadPhoto::Get(static_cast<std::int32_t>(GetAcatarPinId()));
    return row ? DialogServices::GetIconSprite(IconType::HeadPinIcon, row->image) : nullptr;
}
