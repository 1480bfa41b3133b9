/*
 * Maintains the list of owned hero config ids and stores it on the server as JSON text inside the
 * settings message. InitData reads that text back, the two update methods add ids and send the
 * result, and IsHave searches the list. An unset album differs from an empty one: it is unset
 * until a text is accepted or an update creates it.
 */
#include "state/HeroAlbumModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/tables/ConfGameLanguage.h"
#include "engine/EngineLog.h"
#include "engine/JsonParse.h"
#include "engine/JsonRead.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/records.pb.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"

std::string HeroAlbumInfo::ToJson() const {
    return nlohmann::json{{"HeroAlbumList", HeroAlbumList}}.dump();
}

void HeroAlbumModel::InitData(const std::string& sc) {
    if (sc.empty()) {
        engine::EngineLog::Error("初始化英雄图鉴数据为空！");
        return;
    }
    // Parsed into a local first, so that a refusal halfway leaves the current album untouched.
    HeroAlbumInfo parsed;
    try {
        std::string refusal;
        const nlohmann::json json = engine::ParseJson(sc, &refusal);
        // Thrown so that unreadable text ends in the same catch as the other refusals.
        if (json.is_discarded()) throw std::invalid_argument(refusal);
        // The contains test has to come first, since operator[] on a const json requires the key
        // to exist. An object with a missing or null list passes as an empty album.
        if (json.is_object() && json.contains("HeroAlbumList") && !json["HeroAlbumList"].is_null()) {
            // The server's text: a hero id beyond 32 bits refuses the album rather than wrapping.
            if (!engine::ReadJson(json["HeroAlbumList"], parsed.HeroAlbumList))
                throw std::invalid_argument("HeroAlbumList is not " + engine::JsonKind<std::vector<std::int32_t>>());
        } else if (!json.is_object())
            throw std::invalid_argument("not an object");
    } catch (const std::exception& error) {
        engine::EngineLog::Error(std::string("hero album text is not an album, kept as it was: ") + error.what());
        return;
    }
    AllHeroAlbumInfo = std::move(parsed);
    // An empty album is believed only once the heroes are loaded; before that it is dropped again,
    // and IsHave answers false.
    if (!AllHeroAlbumInfo->HeroAlbumList.empty() || HeroModel::Instance().IsInit()) return;
    AllHeroAlbumInfo.reset();
    engine::EngineLog::Log("请等待英雄数据初始化！");
}

void HeroAlbumModel::UpDataDhero(const google::protobuf::RepeatedPtrField<msg::DHero>& dHeroes) {
    std::vector<std::int32_t> ids;
    for (const msg::DHero& hero : dHeroes) ids.push_back(hero.confid());
    UpDataAlbumInfo(ids);
}

void HeroAlbumModel::UpDataAlbumInfo(const std::vector<std::int32_t>& albumSn) {
    if (!AllHeroAlbumInfo) AllHeroAlbumInfo.emplace();
    // Ids are appended in arrival order and duplicates are skipped, also within one call: {3, 5}
    // with {5, 7, 7} becomes {3, 5, 7}. The settings are sent even when nothing was added.
    std::vector<std::int32_t> working = AllHeroAlbumInfo->HeroAlbumList;
    for (std::int32_t sn : albumSn)
        if (std::find(working.begin(), working.end(), sn) == working.end()) working.push_back(sn);
    AllHeroAlbumInfo->HeroAlbumList = std::move(working);
    SendSettings(ConfGameLanguage::serverLanguageId(PlayerModel::Instance().LanguageSetting));
}

void HeroAlbumModel::SendSettings(const std::string& serverLanguageId) const {
    const PlayerModel& pd = PlayerModel::Instance();
    msg::CSSetConfig save;
    save.set_lang(serverLanguageId);
    save.set_music(pd.MusicSetting);
    save.set_audio(pd.SoundSetting);
    save.set_push(pd.PushSetting);
    // The album travels in the accessibility field; when it is unset, the field carries an empty
    // list.
    save.set_accessibility(AllHeroAlbumInfo ? AllHeroAlbumInfo->ToJson() : HeroAlbumInfo{}.ToJson());
    Functions::Net::Send(save, false);
}

bool HeroAlbumModel::IsHave(std::int32_t sn) const {
    if (!AllHeroAlbumInfo) return false;
    const auto& list = AllHeroAlbumInfo->HeroAlbumList;
    return std::find(list.begin(), list.end(), sn) != list.end();
}
