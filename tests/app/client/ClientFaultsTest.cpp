// The client as its main job runs it, against faults made on purpose: one table of cases per kind
// of fault, each asserting how the run ends, its reason and what the player's folder holds after.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AssembledClient.h"
#include "engine/Application.h"
#include "loopserver/LoopServer.h"
#include "protocol/MsgDef.h"
#include "ui/TipManager.h"

namespace {

namespace fs = std::filesystem;

fs::path Own() { return fs::path(engine::Application::persistentDataPath()) / "loopback"; }

// The player an earlier test kept is put back as it was, whatever a case leaves in its place.
class KeptPlayerAside {
public:
    KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(aside_, error);
        fs::rename(file_, aside_, error);
    }
    ~KeptPlayerAside() {
        std::error_code error;
        fs::remove_all(file_, error);
        fs::remove_all(damaged_, error);
        fs::rename(aside_, file_, error);
    }
    const fs::path& File() const { return file_; }
    const fs::path& Damaged() const { return damaged_; }

private:
    fs::path file_ = Own() / "player.json";
    fs::path aside_ = Own() / "player.json.kept-by-test";
    fs::path damaged_ = Own() / "player.json.damaged";
};

// The login road's reply of this id, in the character login's answer, with a body no decoder takes;
// `logins` counts the character logins the server was sent.
void GarbleLoginReply(loopserver::LoopServer& game, std::int32_t replyId, std::shared_ptr<int> logins) {
    auto taught = game.Taught(msg::MsgDef::CSCharacterLogin);
    game.OnFrame(msg::MsgDef::CSCharacterLogin, [taught, replyId, logins](const loopserver::ReceivedFrame& frame) {
        ++*logins;
        std::vector<loopserver::Action> steps = taught(frame);
        for (auto& step : steps)
            if (step.kind == loopserver::Action::Kind::Reply && step.id == replyId) step.body = "\xff\xff\xff\xff";
        return steps;
    });
}

}  // namespace

// Something other than a file where the loopback servers keep the player: the start sets it aside,
// says so once, serves the sample player and writes the kept file anew.
TEST_F(AssembledClient, ANonFileWhereThePlayerIsKeptIsSetAsideAndTheRunGoesOn) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a link to nowhere", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "nowhere", file); }},
        {"a link to a folder",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path() / "a-folder");
             fs::create_directory_symlink(file.parent_path() / "a-folder", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptPlayerAside kept;
        c.make(kept.File());
        ClientRun::Options options;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        std::string errors;
        EXPECT_TRUE(RunKeepingErrors(options, errors)) << errors;
        EXPECT_NE(errors.find(kept.File().string() + " cannot be read; set aside as " + kept.Damaged().string()),
                  std::string::npos)
            << errors;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.File()))) << "the player is kept anew";
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept.Damaged())));
        fs::remove_all(Own() / "a-folder");
    }
}

// A login-time reply that does not decode: the client logs in again once, no sooner than the
// reconnect's spacing allows, and ends on the same fault the second time, naming it.
TEST_F(AssembledClient, ALoginReplyThatDoesNotDecodeTwiceEndsTheRunOnItsFault) {
    for (const std::int32_t reply : {msg::MsgDef::SCCharacterLoginResult, msg::MsgDef::SCRechargePackageList}) {
        const std::string name = reply == msg::MsgDef::SCCharacterLoginResult ? "SCCharacterLoginResult" : "SCRechargePackageList";
        SCOPED_TRACE(name);
        auto logins = std::make_shared<int>(0);
        ClientRun::Options options;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        options.timeoutSeconds = 60.0;
        options.teachGame = [reply, logins](loopserver::LoopServer& game, loginroad::SamplePlayer&) {
            GarbleLoginReply(game, reply, logins);
        };
        std::string errors;
        double seconds = 0;
        EXPECT_FALSE(RunKeepingErrors(options, errors, &seconds));
        EXPECT_EQ(*logins, 2) << errors;
        EXPECT_LT(seconds, 30.0) << errors;
        EXPECT_NE(errors.find("client: the start-up stopped at a dialog for the player"), std::string::npos) << errors;
        EXPECT_NE(errors.find("body of message " + name + " does not parse\n"), std::string::npos) << errors;
        // No one answers the dialog the run stopped at; the next run of this process must not find it.
        TipManager::Instance().HideDialog();
    }
}

