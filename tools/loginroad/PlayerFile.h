// Where the loopback servers keep the player they serve between runs: one file in the player's
// folder, in parts (the player's records, the mail, the chat lines, the alliance), each written by
// the server whose scripts change it. A folder without the file serves the sample player; a file
// that does not read whole is set aside and the sample served, so a damaged file never stops a run
// nor half-restores a player.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "loopserver/LoopServer.h"

namespace loginroad {

struct SamplePlayer;

class PlayerFile {
public:
    // Reads the file when there is one.
    explicit PlayerFile(std::filesystem::path file);
    PlayerFile(const PlayerFile&) = delete;
    PlayerFile& operator=(const PlayerFile&) = delete;

    const std::filesystem::path& path() const { return file_; }
    // The part as the last run left it; null when it kept none (or the file was set aside).
    const nlohmann::json* Part(const std::string& name) const;
    // Keeps the part: the file is written again, whole, when the part differs from what it holds.
    void Keep(const std::string& name, nlohmann::json part);
    // A part that a road of the game server keeps beside the player's records: `snapshot` runs on
    // the server's thread after each of its scripts, and what it gives is kept.
    void Source(const std::string& name, std::function<nlohmann::json()> snapshot);
    void KeepSources();
    // A part its owner cannot use: the file is set aside as "<file>.damaged" with a warning that
    // names why, and every part is forgotten, so that the owners serve the sample.
    void SetAside(const std::string& why);

private:
    void write();

    std::filesystem::path file_;
    mutable std::mutex lock_;
    nlohmann::json parts_ = nlohmann::json::object();
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sources_;
};

// A message as a part's text and back; false for bytes that are not one.
std::string MessageText(const google::protobuf::Message& message);
bool ReadMessage(const nlohmann::json& text, google::protobuf::Message& message);

// Messages in their order as an array of texts, and back: `into` holds them all when it returns
// true, and is not to be used when false.
template <class Messages>
nlohmann::json MessageTexts(const Messages& messages) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& m : messages) out.push_back(MessageText(m));
    return out;
}
template <class M>
bool ReadMessages(const nlohmann::json& texts, std::vector<M>& into) {
    if (!texts.is_array()) return false;
    into.clear();
    for (const auto& text : texts)
        if (!ReadMessage(text, into.emplace_back())) return false;
    return true;
}

// A record a road keeps as a part of its own: the kept one in place of `record` when the file
// holds it (the file is set aside when it does not read), and `record` kept from now on. The
// record is read and written on the game server's thread only, as the roads answer there.
void KeepRecord(PlayerFile& file, const std::string& name, google::protobuf::Message& record);

// The parts the roads keep beside the records, and whether each reads (defined by its road): a
// restore takes the whole player or none of it.
struct KeptPart {
    static constexpr const char* Mail = "mail";
    static constexpr const char* Chat = "chat";
    static constexpr const char* Alliance = "alliance";
};
bool MailPartReads(const nlohmann::json& part);
bool ChatPartReads(const nlohmann::json& part);
bool AlliancePartReads(const nlohmann::json& part);

// The player's records and home as the last run left them in the file, in place of the sample's;
// false, and the player as it was, when the file kept none or they do not read (the file is then
// set aside). Before the roads are taught: they share what the player holds, and find the file
// for their own parts in `player.kept`.
bool RestorePlayer(SamplePlayer& player, PlayerFile& file, std::int64_t nowMs);
// Keeps the player in the file as it stands, when it changed.
void KeepNow(SamplePlayer& player, PlayerFile& file);
// From now on every request the game server answers keeps the player in the file when it changed.
void KeepPlayer(loopserver::LoopServer& game, SamplePlayer& player, PlayerFile& file);

}  // namespace loginroad
