#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "engine/Sprite.h"
#include "google/protobuf/repeated_ptr_field.h"

class ConfHeadPhoto;
namespace msg {
class DBuyAvatar;
}

// The portrait's frame and pin, packed into the avatar word the server keeps (pin in bits 48..63,
// frame in bits 32..47, each a signed 16-bit config id), the bought parts and the catalogue.
class PlayerAvatarModel : public Singleton<PlayerAvatarModel> {
public:
    PlayerAvatarModel();

    std::int64_t AvatarInfo() const { return m_AvatarInfo; }
    void SetAvatarInfo(std::int64_t avatarInfo) { m_AvatarInfo = avatarInfo; }
    std::int64_t GetAcatarPinId() const;
    std::int64_t GetAcatarBgId() const;
    bool IsAcatarOwned(std::int32_t sn) const;
    void SetAcatarInfoList(google::protobuf::RepeatedPtrField<msg::DBuyAvatar> buyAvatars);
    void ClearAcatarInfoList() { m_AcatarInfoList.clear(); }
    std::vector<std::shared_ptr<const ConfHeadPhoto>> GetConfHeadPhotos(std::int32_t type) const;
    // The icons of the head photo, the frame and the pin; the frame and the pin are null without
    // their config row.
    engine::SpritePtr HeadSprite() const;
    engine::SpritePtr HeadBgSprite() const;
    engine::SpritePtr HeadPinSprite() const;

private:
    std::int64_t m_AvatarInfo = 0;
    std::vector<std::int32_t> m_AcatarInfoList;
    std::map<std::int32_t, std::vector<std::int32_t>> m_HeadInfoDict;
};
