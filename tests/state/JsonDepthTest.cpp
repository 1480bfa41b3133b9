// Every reader of JSON from outside or from data files refuses a document nested too deep when it
// parses it, with a log line, before anything walks the tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/tables/ConfAllianceNotice.h"
#include "engine/Application.h"
#include "engine/CredentialStore.h"
#include "engine/JsonParse.h"
#include "engine/ViewTemplate.h"
#include "foundation/GameConfigManager.h"
#include "foundation/LogCapture.h"
#include "foundation/RunPlatformHelper.h"
#include "state/HeroAlbumModel.h"

namespace {

// `depth` arrays, one inside the other.
std::string Arrays(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }
// An object whose member holds the rest: `depth` levels in all.
std::string Member(const char* key, int depth) { return std::string("{\"") + key + "\":" + Arrays(depth - 1) + "}"; }

// The temporary stream dies at the end of the statement, which flushes and closes the file, so a
// reader that opens the path on the next line finds the whole text. Binary mode keeps the bytes as
// given.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class JsonDepth : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    JsonDepth() : dir_(std::filesystem::temp_directory_path() / ("json_depth_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    // The readers under test keep their state in statics that outlive the fixture. The paths go
    // back first, so that what is read afterwards no longer comes from the scratch directory,
    // which is removed last.
    ~JsonDepth() override {
        engine::CredentialStore::SetPath(credentials_);
        engine::Application::SetPackagedDataPath(packaged_);
        RunPlatformHelper::ResetDeviceInfo();
        LogCapture quiet;  // this run may have no packaged configuration: what it reports is not ours
        GameConfigManager::Read();
        std::filesystem::remove_all(dir_);
    }

    const std::filesystem::path dir_;

private:
    // Member initialisers run before the constructor's body and before the test, so these two hold
    // the paths as they were before a reader's lambda changes them.
    const std::string credentials_ = engine::CredentialStore::Path();
    const std::string packaged_ = engine::Application::packagedDataPath();
};

TEST_F(JsonDepth, EveryReaderRefusesADocumentNestedBeyondTheLimitAtItsParse) {
    const std::string tooDeep = "nested deeper than " + std::to_string(engine::JsonDepthLimit) + " levels";
    const std::string credentialFile = (dir_ / "credentials").string();
    struct Reader {
        const char* name;
        // Builds a text of exactly `depth` levels, the outer object counted as one: Member("nest",
        // 3) gives {"nest":[[]]}, an object and two arrays.
        std::function<std::string(int depth)> document;
        std::function<void(const std::string& text)> read;
        // Looked for as a part of a log line, so a prefix or suffix around it does no harm.
        std::string refusal;
    };
    const Reader readers[] = {
        {"view template", [](int d) { return Member("nest", d); },
         [](const std::string& text) { engine::ViewTemplate::FromText(text, "Deep"); },
         "View template Deep is malformed: template is " + tooDeep},
        {"credential store", [](int d) { return Member("nest", d); },
         [&](const std::string& text) {
             WriteText(credentialFile, text);
             engine::CredentialStore::SetPath(credentialFile);
             engine::CredentialStore::Get("token");
         },
         "credential store: " + credentialFile + " is not readable and is ignored"},
        {"alliance chat notice",
         [](int d) { return R"({"type":"TitanAttacker","params":)" + Arrays(d - 1) + "}"; },
         [](const std::string& text) { ConfAllianceNotice::FormatMessage(text, false); },
         "alliance message without a type: " + tooDeep},
        {"game configuration", [](int d) { return Member("nest", d); },
         [](const std::string& text) { GameConfigManager::ReadText(text); },
         "GameConfig is malformed: " + tooDeep + "; the defaults are used"},
        {"device table", [](int d) { return Member("nest", d); },
         [this](const std::string& text) {
             // The file and the path must be in place before the reset, and the reset before the
             // read: a table kept from the previous depth would otherwise answer without a parse
             // and log nothing.
             WriteText(dir_ / "DeviceInfo.json", text);
             engine::Application::SetPackagedDataPath(dir_.string());
             RunPlatformHelper::ResetDeviceInfo();
             RunPlatformHelper::DeviceInfo();
         },
         "DeviceInfo is refused: " + tooDeep},
        {"hero album", [](int d) { return Member("nest", d); },
         [](const std::string& text) { HeroAlbumModel::Instance().InitData(text); },
         "hero album text is not an album, kept as it was: " + tooDeep},
    };
    // At the limit the reader takes the document; beyond it, and a whole chat frame deep, it refuses.
    const struct {
        int depth;
        // How many log lines must carry the refusal. Zero does not ask for a silent reader: it may
        // still log something else about the odd content.
        int refusals;
    } depths[] = {{engine::JsonDepthLimit, 0}, {engine::JsonDepthLimit + 1, 1}, {100'000, 1}};
    for (const Reader& reader : readers) {
        for (const auto& d : depths) {
            // A new capture for each depth, so that a refusal logged at one depth is not counted
            // at the next.
            LogCapture log;
            reader.read(reader.document(d.depth));
            int refusals = 0;
            // The comparison adds 1 or 0, so a refusal logged twice fails the test just as a
            // missing one does.
            for (const std::string& line : log.Messages()) refusals += line.find(reader.refusal) != std::string::npos;
            EXPECT_EQ(refusals, d.refusals) << reader.name << " at depth " << d.depth;
        }
    }
}

}  // namespace
