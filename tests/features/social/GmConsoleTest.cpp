// The developers' console (1122): the command line's grammar, the item button and the map switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputField.h"
#include "engine/SettingsStore.h"
#include "features/social/settings/DeveloperBuild.h"
#include "features/social/settings/Window_GmScript.h"
#include "foundation/GameConfigManager.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"

namespace {
// Drives window 1122 through its fields and buttons and compares the commands that reach the
// network layer with the expected ones. The fixture registers the window and hangs a delegate on
// SendWait that copies each CSGmCmd into sent, which the tests read after a click. Plain turns
// those messages, and the ones Window_GmScript::Orders builds, into Order values that can be
// compared with literal lists.
struct Order {
    int type;
    std::vector<std::string> params;
    bool operator==(const Order&) const = default;
};
std::vector<Order> Plain(const std::vector<msg::CSGmCmd>& orders) {
    std::vector<Order> out;
    for (const auto& o : orders) out.push_back({o.operatetype(), {o.params().begin(), o.params().end()}});
    return out;
}
}  // namespace

class GmConsole : public DialogTest {
protected:
    GmConsole() {
        DeveloperBuild::On = true;
        UITwoManager::RegistWindow<Window_GmScript>(1122, "Window_Gm/Window_Gm", "Window_Gm/Window_Gm", true, true, AlignType::Center, false, 2);
        Functions::Net::SendWait.Add(onSend);
    }
    ~GmConsole() override {
        // The delegate captures this, so it has to leave the global event before the fixture's
        // members are destroyed.
        Functions::Net::SendWait.Remove(onSend);
        DeveloperBuild::On = developer_;
        PlayerModel::Instance().ID = 0;
    }
    void Type(const std::string& path, const std::string& text) { Find<engine::InputField>(1122, path)->set_text(text); }

    std::vector<msg::CSGmCmd> sent;
    // The cast drops every other message type, so the size of sent counts console commands alone.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        if (auto* c = dynamic_cast<msg::CSGmCmd*>(&m)) sent.push_back(*c);
    }};

private:
    // Member initialisers run before the constructor body, so this holds the flag as it was before
    // the fixture set it.
    const bool developer_ = DeveloperBuild::On;
};

TEST_F(GmConsole, TheCommandLineMakesOneRequestPerEntryAndLeavesOutWhatDoesNotFit) {
    const struct Case {
        const char* text;
        std::vector<Order> orders;
    } cases[] = {
        {"1,1001,50", {{1, {"1001", "50"}}}},
        {"12;13,x", {{12, {}}, {13, {"x"}}}},
        {"26 a,b,c", {{26, {"a,b,c"}}}},
        // A doubled ";", a one-digit entry and a first field that is no number are left out, the rest sent.
        {"12;;7;ab,1;14", {{12, {}}, {14, {}}}},
        {"26", {}},
        {"26 ", {{26, {""}}}},
    };
    // A space after the number makes the rest a single parameter, commas included: "26 a,b,c"
    // gives type 26 with "a,b,c". A bare "26" gives no request, while "26 " gives one with an
    // empty parameter.
    for (const Case& c : cases) EXPECT_EQ(Plain(Window_GmScript::Orders(c.text)), c.orders) << c.text;
}

TEST_F(GmConsole, ButtonsSendTheirCommandsAndTheMapSwitchIsThePlayersOwn) {
    Open(1122);
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(1122));
    Type("InputField_Order", "12;13,x");
    Click(1122, "GameButton_Order");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].operatetype(), 13);

    // The auto-battle steps take the text after "99 ", and nothing is sent.
    Type("InputField_Order", "99 x");
    Click(1122, "GameButton_Order");
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(log.Count("SetAutoBattleStep: skipped 'x'"), 1);

    Type("InputField_ItemID", "1001");
    Click(1122, "GameButton_Item");
    EXPECT_EQ(sent.size(), 2u) << "no amount, no request";
    Type("InputField_ItemNum", "50");
    Click(1122, "GameButton_Item");
    ASSERT_EQ(sent.size(), 3u);
    // The item button builds the same request as typing "1,1001,50": type 1, then the id, then the
    // amount.
    EXPECT_EQ(Plain({sent[2]}), (std::vector<Order>{{1, {"1001", "50"}}}));
    Click(1122, "Rect_Bag/GameButton_ClearBag");
    EXPECT_EQ(sent.back().operatetype(), 5);

    // The id is part of the settings key, so 42 gives "WorldMapUnlock42". The default of -1 tells
    // a key that was never written from a stored 0.
    PlayerModel::Instance().ID = 42;
    Click(1122, "Rect_Map/GameButton_MapUnlock");
    EXPECT_EQ(engine::SettingsStore::GetInt("WorldMapUnlock42", -1), 1);
    Click(1122, "Rect_Map/GameButton_MapRecover");
    EXPECT_EQ(engine::SettingsStore::GetInt("WorldMapUnlock42", -1), 0);
}

// A release build opens the console only in the test mode the game configuration was read with.
TEST_F(GmConsole, AReleaseBuildOpensItOnlyInTestMode) {
    DeveloperBuild::On = false;
    bool& testMode = GameConfigManager::Instance().TestPattern;
    const bool before = testMode;
    testMode = false;
    Open(1122);
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(1122));
    EXPECT_EQ(log.Count("gm: the console exists only in test mode and developer builds"), 1);

    // DeveloperBuild::On is still false here, so test mode alone lets the window open.
    testMode = true;
    Open(1122);
    Frame();
    EXPECT_TRUE(UITwoManager::IsOpen(1122)) << "test mode opens the console its HUD button names";
    Type("InputField_Order", "2,1");
    Click(1122, "GameButton_Order");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].operatetype(), 2);
    testMode = before;
}
