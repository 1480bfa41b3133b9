#include "loginroad/PlayerFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/EngineLog.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/LoginRoad.h"

namespace loginroad {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPlayerPart = "player";
constexpr const char* kHomePart = "home";

// The records a road changes as the player plays, under the names the file keeps them by. What
// the server makes afresh at each start (the session, the switches, the offers' schedules) is not
// kept: it is the server's, not the player's. The character comes first: its purse opens the home.
std::vector<std::pair<const char*, google::protobuf::Message*>> KeptRecords(SamplePlayer& p) {
    return {{"character", &p.character}, {"records", &p.records},     {"heroes", &p.heroes},
            {"equipment", &p.equipment}, {"items", &p.items},         {"troops", &p.troops},
            {"teams", &p.teams},         {"missions", &p.missions},   {"missionInit", &p.missionInit},
            {"gifts", &p.gifts},         {"starterOffer", &p.starterOffer}, {"giftBags", &p.giftBags},
            {"campaign", &p.campaign}};
}

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // The byte's bits, not its value as a signed char.
        const auto c = static_cast<unsigned char>(byte);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unhex(const std::string& text, std::string& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = Digit(text[i]), low = Digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<char>(high << 4 | low));
    }
    return true;
}
// A folder, a dangling link or a device in the file's place reads as a file that cannot be read:
// the stream reports some of these by throwing from within the read, not by its state.
bool ReadWhole(const fs::path& file, std::string& text) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

PlayerFile::PlayerFile(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!fs::exists(file_, error) && !fs::is_symlink(file_, error)) return;
    std::string text;
    if (!ReadWhole(file_, text)) {
        SetAside("cannot be read");
        return;
    }
    nlohmann::json read = nlohmann::json::parse(text, nullptr, false);
    if (read.is_discarded() || !read.is_object()) {
        SetAside("is not a kept player");
        return;
    }
    parts_ = std::move(read);
}

const nlohmann::json* PlayerFile::Part(const std::string& name) const {
    std::lock_guard guard(lock_);
    const auto found = parts_.find(name);
    return found == parts_.end() ? nullptr : &*found;
}

void PlayerFile::Keep(const std::string& name, nlohmann::json part) {
    std::lock_guard guard(lock_);
    if (const auto found = parts_.find(name); found != parts_.end() && *found == part) return;
    parts_[name] = std::move(part);
    write();
}

void PlayerFile::Source(const std::string& name, std::function<nlohmann::json()> snapshot) {
    std::lock_guard guard(lock_);
    sources_.emplace_back(name, std::move(snapshot));
}

void PlayerFile::KeepSources() {
    decltype(sources_) sources;
    {
        std::lock_guard guard(lock_);
        sources = sources_;
    }
    for (const auto& [name, snapshot] : sources) Keep(name, snapshot());
}

void PlayerFile::SetAside(const std::string& why) {
    std::lock_guard guard(lock_);
    parts_ = nlohmann::json::object();
    fs::path aside = file_;
    aside += ".damaged";
    std::error_code error;
    fs::rename(file_, aside, error);
    if (error) {
        // An earlier set-aside of another kind (a folder where a file was) is older news than this one.
        fs::remove_all(aside, error);
        fs::rename(file_, aside, error);
    }
    engine::EngineLog::Warning("loopback player: " + file_.string() + " " + why + "; " +
                               (error ? "it cannot be moved aside (" + error.message() + ")" : "set aside as " + aside.string()) +
                               ", serving the sample player");
}

void PlayerFile::write() {
    // Whole or not at all: a run that ends within the write leaves the earlier file.
    fs::path next = file_;
    next += ".next";
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    {
        // The file holds the player's settings beside the records: only the player reads it, from
        // before its first byte.
        fs::remove(next, error);
        const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << parts_.dump();
        if (fd < 0 || !out.flush()) {
            engine::EngineLog::Warning("loopback player: " + next.string() + " cannot be written");
            return;
        }
    }
    fs::rename(next, file_, error);
    if (error) engine::EngineLog::Warning("loopback player: " + file_.string() + " cannot be replaced: " + error.message());
}

std::string MessageText(const google::protobuf::Message& message) { return Hex(message.SerializePartialAsString()); }

bool ReadMessage(const nlohmann::json& text, google::protobuf::Message& message) {
    std::string bytes;
    return text.is_string() && Unhex(text.get<std::string>(), bytes) && message.ParsePartialFromString(bytes);
}

void KeepRecord(PlayerFile& file, const std::string& name, google::protobuf::Message& record) {
    if (const nlohmann::json* kept = file.Part(name)) {
        std::unique_ptr<google::protobuf::Message> read(record.New());
        if (ReadMessage(*kept, *read)) record.GetReflection()->Swap(&record, read.get());
        else file.SetAside("has no readable " + name);
    }
    file.Source(name, [&record] { return nlohmann::json(MessageText(record)); });
}

bool RestorePlayer(SamplePlayer& player, PlayerFile& file, std::int64_t nowMs) {
    player.kept = &file;
    const nlohmann::json* kept = file.Part(kPlayerPart);
    if (!kept) return false;
    // Read into copies first: a record that does not read leaves the sample whole.
    std::vector<std::unique_ptr<google::protobuf::Message>> read;
    for (const auto& [name, record] : KeptRecords(player)) {
        const auto found = kept->find(name);
        read.emplace_back(record->New());
        if (found == kept->end() || !ReadMessage(*found, *read.back())) {
            file.SetAside(std::string("has no readable ") + name);
            return false;
        }
    }
    const auto& human = static_cast<const msg::SCCharacterLoginResult&>(*read.front()).human();
    auto home = std::make_shared<HomeServer>(nowMs, human.food(), human.iron(), human.recruit(), human.diamond());
    if (const nlohmann::json* buildings = file.Part(kHomePart); buildings && !home->Restore(*buildings)) {
        file.SetAside("has no readable home");
        return false;
    }
    // The roads read their own parts as they are taught, too late to serve the sample instead.
    for (const auto& [name, reads] : {std::pair{KeptPart::Mail, &MailPartReads}, std::pair{KeptPart::Chat, &ChatPartReads},
                                      std::pair{KeptPart::Alliance, &AlliancePartReads}})
        if (const nlohmann::json* part = file.Part(name); part && !reads(*part)) {
            file.SetAside(std::string("has no readable ") + name);
            return false;
        }
    std::size_t at = 0;
    for (const auto& [name, record] : KeptRecords(player)) record->GetReflection()->Swap(record, read[at++].get());
    player.character.mutable_human()->set_lastlogindate(nowMs);
    player.home = std::move(home);
    player.home->HoldItems(player.items);
    player.homePushes = player.home->LoginPushes(nowMs);
    return true;
}

void KeepNow(SamplePlayer& player, PlayerFile& file) {
    player.PurseIntoRecord();
    nlohmann::json records = nlohmann::json::object();
    for (const auto& [name, record] : KeptRecords(player)) records[name] = MessageText(*record);
    file.Keep(kPlayerPart, std::move(records));
    if (player.home) file.Keep(kHomePart, player.home->Kept());
    file.KeepSources();
}

void KeepPlayer(loopserver::LoopServer& game, SamplePlayer& player, PlayerFile& file) {
    game.AfterEachScript([&player, &file] { KeepNow(player, file); });
}

}  // namespace loginroad
