#pragma once
// The battle's server exchange on the packed sample game and the virtual clock, with recording
// hooks for the models that come later and every send recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/RandomBattle.h"
#include "config/SampleGame.h"
#include "config/tables/ConfHero.h"
#include "config/rules/LevelAnalytics.h"
#include "engine/Application.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GameConfigManager.h"
#include "foundation/LogCapture.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

class BattleTest : public FoundationTest {
public:
    // A battle team of the first `heroes` sample heroes at positions 1 to n, ids 501 on.
    static msg::DBattleTeam TeamOf(int heroes) {
        msg::DBattleTeam team;
        for (int i = 1; i <= heroes; ++i) {
            msg::DBattleHero* h = team.add_battlehero();
            h->set_id(500 + i);
            h->set_sn(ConfHero::array.at(static_cast<std::size_t>(i - 1))->sn);
            h->set_position(i);
            h->set_level(3);
            h->set_rank(1);
            h->set_skilllevel(1);
            h->set_soldiersn(0);
        }
        return team;
    }


protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    void SetUp() override {
        // CTest runs the tests of this program side by side, one process each: each process keeps
        // its "BattleLog" in a folder of its own, so one test's clean-up never takes another's file.
        sharedFolder = engine::Application::persistentDataPath();
        folder = std::filesystem::path(sharedFolder) / ("battle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        if (usesBattleLogFile) {
            std::filesystem::remove(folder / "BattleLog");
            std::filesystem::remove(folder / "BattleLog.tmp");
        }
        NotificationManager::Instance().ResetRun();
        GameConfigManager::Instance() = GameConfigManager::GameConfig{};
        BattleManager::Instance().IsInBattle = false;
        BattleManager::Instance().isFledBattle = false;
        BattleManager::Instance().IsGemRevive = false;
        BattleServerModel::Instance().ResetRun();
        BattleServerModel::Instance().AppPath = folder.string();
        BattleTeamModel::Instance().ResetRun();
        Install(BattleHooks::IsLocalGuideBattle, [] { return false; });
        Install(BattleHooks::CurWave, [this] { return wave; });
        Install(BattleHooks::IsPassLevel, [](int) { return false; });
        Install(LevelAnalytics::DataCollectionManagerSend(), [this](const LevelAnalytics::Event& e) {
            calls.push_back("analytics " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.sn) +
                            (e.gemRevive.value_or(false) ? " revive" : ""));
        });
        Install(StateHooks::ShowWindow, [this](int id, std::any param) {
            calls.push_back("window " + std::to_string(id));
            windowParam = std::move(param);
        });
        Install(StateHooks::HideWindow, [this](int id) { calls.push_back("hide " + std::to_string(id)); });
        Install(StateHooks::CurrentScreen, [this] { return screen; });
        NetServices::Tips().ShowErrorTip = [this](const std::string& text, float, bool, float) {
            calls.push_back("tip " + text);
        };
        Functions::Net::SendWait.Add(recordSend);
    }

    void TearDown() override {
        Functions::Net::SendWait.Remove(recordSend);
        NetServices::ResetTips();
        BattleManager::Instance().StopBackgroundTask();
        for (auto& uninstall : installed) uninstall();
        installed.clear();
        BattleServerModel::Instance().ResetRun();
        BattleTeamModel::Instance().ResetRun();
        GameConfigManager::Instance() = GameConfigManager::GameConfig{};
        if (usesBattleLogFile) {
            std::filesystem::remove(folder / "BattleLog");
            std::filesystem::remove(folder / "BattleLog.tmp");
        }
        engine::Application::SetPersistentDataPath(sharedFolder);
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);  // only once empty: a test may keep files of its own
    }

    template <class Sig, class F>
    void Install(Hook<Sig>& hook, F&& f) {
        hook.Install(std::forward<F>(f));
        installed.push_back([&hook] { hook.Install(nullptr); });
    }

    // Records the notifications of these names as "<name>" or "<name> record".
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            NotificationManager::Instance().Add(name, MsgCallback([this, name](const std::any& v) {
                const bool record = std::any_cast<std::shared_ptr<msg::DBattleResult>>(&v) != nullptr;
                calls.push_back(record ? name + " record" : name);
            }));
        }
    }

    // The sent requests of one class, decoded.
    template <class T>
    std::vector<T> Sent() const {
        std::vector<T> out;
        for (const auto& m : sentMessages)
            if (m.first == T::descriptor()->full_name()) {
                T t;
                t.ParsePartialFromString(m.second);  // as the wire reads: a missing required field is no error
                out.push_back(t);
            }
        return out;
    }

    std::filesystem::path folder;
    // Tests that never write the local battle log leave the shared file alone, so that they can run
    // beside the ones that do.
    bool usesBattleLogFile = true;
    std::string sharedFolder;
    std::vector<std::function<void()>> installed;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> sentMessages;
    std::any windowParam;
    int wave = 1;
    int screen = 0;
    LogCapture log;
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{this, 1, [this](Utils::msg_base& m, bool) {
        sentMessages.emplace_back(m.GetDescriptor()->full_name(), m.SerializePartialAsString());
    }};
};
