#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "google/protobuf/repeated_ptr_field.h"

namespace msg {
class DHero;
}

struct HeroAlbumInfo {
    std::vector<std::int32_t> HeroAlbumList;
    std::string ToJson() const;
};

// Every hero config id the player has owned, kept in the server-side settings record; it only grows.
class HeroAlbumModel : public Singleton<HeroAlbumModel> {
public:
    std::optional<HeroAlbumInfo> AllHeroAlbumInfo;

    // A text that is not an album is logged and leaves the album as it was: the login goes on.
    void InitData(const std::string& sc);
    void UpDataDhero(const google::protobuf::RepeatedPtrField<msg::DHero>& dHeroes);
    void UpDataAlbumInfo(const std::vector<std::int32_t>& albumSn);
    // Saves the player's settings on the server: every sender fills all five fields, the album too.
    void SendSettings(const std::string& serverLanguageId) const;
    bool IsHave(std::int32_t sn) const;
};
