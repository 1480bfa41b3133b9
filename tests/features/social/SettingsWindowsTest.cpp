// The options (1131), the language list (1133) and the gift code (2521) on their packaged
// templates: the switches and what they save, unbinding that keeps one account, the developer
// taps of a release build, the language switched at once and saved, and the code's checks and
// outcome texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>

#include "ui/LanguageManager.h"
#include "state/StateHooks.h"
#include "config/SampleGame.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGameLanguage.h"
#include "engine/InputField.h"
#include "engine/SettingsStore.h"
#include "features/social/settings/DeveloperBuild.h"
#include "features/social/settings/Window_GameSettingScript.h"
#include "features/social/settings/Window_GiftCodeScript.h"
#include "features/social/settings/Window_LanguageListScript.h"
#include "features/social/settings/Window_RateScript.h"
#include "features/social/settings/Window_TwiceNotarizeForFaceBookScript.h"
#include "foundation/GameConfigManager.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "foundation/SDKConstants.h"
#include "shell/SDKManager.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"

// Opens windows through UITwoManager, presses their controls as a player would, and reads the
// result back from three places: the scene texts, the PlayerModel singleton and the messages that
// pass Functions::Net::SendWait. A fixture registers the window scripts and puts a recording
// delegate on SendWait, so a test compares what was sent without a server. Loads and notifications
// do not finish by themselves here: Frame, CompleteLoads or NotificationManager's Update has to
// run between an action and the check on it. The singletons, tables and static flags outlive a
// single test, so what a test changes is put back by the destructor or by its own last lines.
class SettingsWindows : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    SettingsWindows() {
        UITwoManager::RegistWindow<Window_GameSettingScript>(1131, "Window_GameSetting/Window_GameSetting",
                                                             "Window_GameSetting/Window_GameSetting", false, false,
                                                             AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_LanguageListScript>(1133, "Window_GameSetting/Window_LanguageList",
                                                              "Window_GameSetting/Window_LanguageList", true, true,
                                                              AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_GiftCodeScript>(2521, "Window_GameSetting/Window_GiftCode",
                                                          "Window_GameSetting/Window_GiftCode", true, false, AlignType::Center,
                                                          false, 2);
        for (int id : {1132, 2002, 1199}) Window(id, 2);
        // Subscribes the member delegate itself, because the destructor has to hand the same
        // object to Remove. Its lambda holds this, so it must be off SendWait before the fixture
        // goes.
        Functions::Net::SendWait.Add(onSend);
        PlayerModel& pd = PlayerModel::Instance();
        pd.LanguageSetting = "English";
        // The switches start on, so a single press shows up as the one false among true values in
        // the saved message.
        pd.MusicSetting = pd.SoundSetting = pd.PushSetting = true;
        // No account is bound at the start. A test that sets one name therefore has exactly one
        // bound account.
        pd.FBName = pd.GoogleName = pd.GameCenterName = "";
        pd.facebookReward = false;
        TipManager::ResetRun();
        // The language the player picks reaches the language manager as the state layer's start
        // wires it.
        StateHooks::SetLanguageType.Install([](const std::string& id) { LanguageManager::Instance().SetLanguageType(id); });
    }
    // Undoes what would outlast the fixture: the language hook, the send listener, the test
    // pattern that the version taps can turn on, and tips still showing.
    ~SettingsWindows() override {
        StateHooks::SetLanguageType.Install(nullptr);
        Functions::Net::SendWait.Remove(onSend);
        GameConfigManager::Instance().TestPattern = false;
        TipManager::ResetRun();
    }
    // Looks the window up again on each call instead of keeping a pointer, since a test may close
    // and reopen 1131 in between. The result is null when 1131 is not held as this script.
    Window_GameSettingScript* Settings() { return dynamic_cast<Window_GameSettingScript*>(UITwoManager::GetWindow(1131)); }

    std::vector<msg::CSSetConfig> configs;
    std::vector<std::string> sent;
    // Notes the type name of each message, which lets a test claim that nothing at all was sent. A
    // CSSetConfig is also copied whole, so its fields can be read after the send has returned.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName());
        if (auto* c = dynamic_cast<msg::CSSetConfig*>(&m)) configs.push_back(*c);
    }};
};

TEST_F(SettingsWindows, ASwitchFlipsItsSettingAndSavesAllFiveFields) {
    // The switch's word is its template's key, read in the player's language.
    Keys({{"ui_label_off_caps", "OFF"}});
    Open(1131);
    Frame();
    const std::string panel = "Rect_Setting/Panel/";
    EXPECT_TRUE(Shown(1131, panel + "GameButton_Audio/Rect_AudioSwitch"));
    Click(1131, panel + "GameButton_Audio");
    EXPECT_FALSE(PlayerModel::Instance().SoundSetting);
    EXPECT_FALSE(Shown(1131, panel + "GameButton_Audio/Rect_AudioSwitch"));
    EXPECT_TRUE(Shown(1131, panel + "GameButton_Audio/Off"));
    EXPECT_EQ(TextAt(1131, panel + "GameButton_Audio/Off/Text"), "OFF") << "the off state reads as a word, not a bare box";
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_FALSE(configs[0].audio());
    // Only the sound was pressed, yet music and push must arrive with their current values: the
    // message carries the whole set of settings, not just the change.
    EXPECT_TRUE(configs[0].music());
    EXPECT_TRUE(configs[0].push());
    // The player's setting is the word English, while the message carries the short code en.
    EXPECT_EQ(configs[0].lang(), "en");
    EXPECT_TRUE(configs[0].has_accessibility());
    EXPECT_NE(configs[0].accessibility().find("HeroAlbumList"), std::string::npos);
    // Without the server's switch the gift code stays hidden.
    EXPECT_FALSE(Shown(1131, "Rect_Support/ImageDown/GameButton_GiftCode"));
}

TEST_F(SettingsWindows, UnbindingKeepsOneAccountAndReleaseBuildsIgnoreTheHiddenTaps) {
    // With Google and Game Center left empty by the constructor, this is the last account, the one
    // that unbinding must not take away.
    PlayerModel::Instance().FBName = "fb user";
    Open(1131);
    Frame();
    Settings()->onHandleFaceBook();  // no Google account: refused with the warning
    CompleteLoads();
    // The warning is a dialog tip, not a drift message, and it is looked for only after the
    // pending loads have been completed.
    EXPECT_TRUE(TipManager::IsShowing(TipElement::Dialog));

    // The flag is static and shared by the whole run, so its value is kept here and put back at
    // the end of the test.
    const bool developer = DeveloperBuild::On;
    DeveloperBuild::On = false;
    for (int i = 0; i < 5; ++i) Settings()->onHandleVersion();
    EXPECT_FALSE(GameConfigManager::Instance().TestPattern);
    DeveloperBuild::On = true;
    // Five taps within one opening turn the test pattern on. Four taps, a close and one more tap
    // would make five if the count survived the close, so the pattern must still be off. Four
    // further taps bring the new opening to 1 + 4 = 5, and it comes on.
    for (int i = 0; i < 4; ++i) Settings()->onHandleVersion();
    UITwoManager::HideWindow(1131);
    Open(1131);
    Settings()->onHandleVersion();
    EXPECT_FALSE(GameConfigManager::Instance().TestPattern) << "the count restarts on close";
    for (int i = 0; i < 4; ++i) Settings()->onHandleVersion();
    EXPECT_TRUE(GameConfigManager::Instance().TestPattern);
    DeveloperBuild::On = developer;
}

// The bound accounts' names come from outside the game: they show as typed.
TEST_F(SettingsWindows, BoundAccountNamesShowAsTyped) {
    Keys({{"game_setting_desc_006", "Facebook: {0}"}, {"game_setting_desc_008", "Google: {0}"}});
    // The names are shaped like rich text tags, the case in which a label would swallow part of
    // the name and turn the rest bold.
    PlayerModel::Instance().FBName = "<b>F</b>";
    PlayerModel::Instance().GoogleName = "<b>G</b>";
    Open(1131);
    Frame();
    for (const char* path : {"Rect_Setting/Panel/Text_FaceBook", "Rect_Setting/Panel/Rect_SignTitle/Text_SignTitle"}) {
        const std::string text = TextAt(1131, path);
        // Stripping must change nothing, which proves that no live tag is left in the label. The
        // next check proves that the characters were not simply removed. It looks for the end of
        // the tag only, which leaves open how the opening bracket is made harmless.
        EXPECT_EQ(engine::Text::StripRichText(text), text) << path;
        EXPECT_NE(text.find("b>"), std::string::npos) << path << ": " << text;
    }
}

// A host without the platform's accounts cannot sign in: each road to it says so instead of
// doing nothing.
TEST_F(SettingsWindows, WithoutThePlatformLoginEverySignInSaysItCannotBeDone) {
    // Set before the window opens and cleared at the end of the test, because the fixture's
    // destructor does not reset it.
    GameConfigManager::Instance().HideSDKLogin = true;
    // Gives the text of the drift message now on screen, or an empty string when there is no such
    // element, no script on it, or it is inactive. A missing tip thus fails the comparison instead
    // of dereferencing null.
    auto tip = [] {
        engine::SceneObject* t = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = t ? t->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && t->activeSelf() ? script->Context : std::string();
    };
    const std::string expected = "Signing in is not available here.";
    Keys({{"game_setting_signin_unavailable", expected}});
    Open(1131);
    Frame();
    // One road goes through the window's button, the other two straight into SDKManager, so the
    // refusal has to hold below the window as well.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"the sign-in row", [this] { Click(1131, "Rect_Setting/Panel/GameButton_GooglePlay"); }},
        {"a binding from the reward offer", [] { SDKManager::BindThirdUser(SDKConstants::TAG_FACEBOOK); }},
        {"an account switch's provider", [] { SDKManager::SwitchThirdUser(SDKConstants::TAG_GOOGLE); }},
    };
    for (const auto& [road, tap] : roads) {
        // Clears the tip of the road before, whose text is the same and would otherwise pass for
        // this one's.
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;  // each tap, not only the first, shows its tip
        tap();
        CompleteLoads();
        Frame();
        EXPECT_EQ(tip(), expected) << road;
    }
    GameConfigManager::Instance().HideSDKLogin = false;
}

TEST_F(SettingsWindows, ALanguageChoiceSwitchesAtOnceAndIsSaved) {
    Open(1133);
    Frame();
    auto* list = dynamic_cast<Window_LanguageListScript*>(UITwoManager::GetWindow(1133));
    ASSERT_NE(list, nullptr);
    // Borrowed from the table's own array, so it is valid only as long as the table is not loaded
    // again.
    const ConfGameLanguage* german = nullptr;
    for (const auto& row : ConfGameLanguage::array)
        if (row->sn == "German") german = row.get();
    ASSERT_NE(german, nullptr);
    list->onHandleClick(*german);
    // The model keeps the row's sn, German, while both stored keys and the message carry the row's
    // serverId. Mixing the two up would break one side or the other.
    EXPECT_EQ(PlayerModel::Instance().LanguageSetting, "German");
    EXPECT_EQ(engine::SettingsStore::GetString("SaveLanguageType", ""), std::string(german->serverId));
    EXPECT_EQ(engine::SettingsStore::GetString("CurLan", ""), std::string(german->serverId));
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].lang(), std::string(german->serverId));
    EXPECT_FALSE(UITwoManager::IsOpen(1133));
    // Puts the language back while the SetLanguageType hook is still installed, as the destructor
    // takes it away.
    PlayerModel::Instance().SetLanguageSetting("en");
}

TEST_F(SettingsWindows, AGiftCodeIsCheckedByLengthAndItsAnswerNamesItsOutcome) {
    Open(2521);
    Frame();
    auto* w = dynamic_cast<Window_GiftCodeScript*>(UITwoManager::GetWindow(2521));
    ASSERT_NE(w, nullptr);
    // The sample table allows the codes the server hands out: 6 to 10 units.
    EXPECT_FALSE(w->isGoodCode("ABCDE"));
    EXPECT_TRUE(w->isGoodCode("ABCDEF"));
    EXPECT_TRUE(w->isGoodCode(std::string(10, 'A')));
    EXPECT_FALSE(w->isGoodCode(std::string(11, 'A')));
    auto* field = Find<engine::InputField>(2521, "CodeInputField");
    ASSERT_NE(field, nullptr);
    field->set_text("ABC");
    w->SendGiftCode();
    EXPECT_TRUE(sent.empty());
    // Eight units as typed and six without the spaces, so the length is within the limits either
    // way.
    field->set_text(" Code12 ");
    w->SendGiftCode();
    ASSERT_EQ(sent, (std::vector<std::string>{"msg.CSKeyActivate"}));
    // Read straight after the send with no frame in between, so 10 is the value the wait starts
    // from.
    EXPECT_EQ(w->mCdTime(), 10);

    // A success has its own text and needs no reason. Of the failures, 1 and 9 have texts of their
    // own, while 10, a reason that is not a number and an empty one share the system error, so the
    // player is told something in those cases too.
    struct Case {
        bool result;
        const char* reason;
        const char* key;
    } cases[] = {{true, "", "ui_battlepass_tip_reward_claimed_title"}, {false, "1", "CODE_NOT_STARTED"},
                 {false, "9", "CODE_REPEAT_USE"}, {false, "10", "CODE_SYSTEM_ERROR"},
                 {false, "x3", "CODE_SYSTEM_ERROR"}, {false, "", "CODE_SYSTEM_ERROR"}};
    for (const auto& c : cases) {
        msg::SCKeyActivate a;
        a.set_result(c.result);
        a.set_reason(c.reason);
        EXPECT_STREQ(Window_GiftCodeScript::OutcomeKey(a), c.key) << c.reason;
    }
    // Closing drops the typed code.
    Click(2521, "GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(2521));
    // The field is read through the pointer taken before the close, which relies on a closed
    // window keeping its objects.
    EXPECT_EQ(field->text(), "");
}

// A table without the two limits leaves the window's own (6 to 10 units), not a bound of 0 that
// would refuse every code.
TEST_F(SettingsWindows, AGiftCodeWindowWithoutTheTablesLimitsKeepsItsOwn) {
    // Replaces the whole table with a single unrelated row, so looking up either limit finds
    // nothing.
    table_fixture::Load<ConfConstants>({{"CHAT_CHARACTER_NUMBER", "100"}});
    Open(2521);
    Frame();
    auto* w = dynamic_cast<Window_GiftCodeScript*>(UITwoManager::GetWindow(2521));
    // The sample table comes back before the assertion, because a failed ASSERT leaves the test at
    // once and would hand the reduced table to the tests after it.
    table_fixture::LoadSample<ConfConstants>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isGoodCode("ABCDE"));
    EXPECT_TRUE(w->isGoodCode("ABCDEF"));
    EXPECT_TRUE(w->isGoodCode(std::string(10, 'A')));
    EXPECT_FALSE(w->isGoodCode(std::string(11, 'A')));
}

TEST_F(SettingsWindows, TheRatingPromptSendsItsAnswerAndCloses) {
    UITwoManager::RegistWindow<Window_RateScript>(2601, "Window_Rate/Window_Rate", "Window_Rate/Window_Rate", true, false,
                                                  AlignType::Center, false, 2);
    std::vector<int> answers;
    // The delegate and the list it fills are locals, so it has to be removed from SendWait before
    // the test returns.
    const engine::Delegate<void(Utils::msg_base&, bool)> onRate{this, 9, [&answers](Utils::msg_base& m, bool) {
        if (auto* r = dynamic_cast<msg::CSGameRate*>(&m)) answers.push_back(r->raterecord());
    }};
    Functions::Net::SendWait.Add(onRate);
    // The window closes after each answer and is opened anew for the next button. The order of the
    // buttons gives the expected 1, 2, 3: closing counts as an answer of its own and is sent too.
    for (const char* button : {"GameButton_Yes", "GameButton_No", "GameButton_Close"}) {
        Open(2601);
        Frame();
        Click(2601, button);
        EXPECT_FALSE(UITwoManager::IsOpen(2601)) << button;
    }
    Functions::Net::SendWait.Remove(onRate);
    EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
}

// Runs the real script of 1132 and counts reward claims only, so other messages do not disturb the
// numbers. The bound name is cleared before and after, since it alone decides whether the offer
// starts as Connect or Collect.
class FacebookOffer : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    FacebookOffer() {
        UITwoManager::RegistWindow<Window_TwiceNotarizeForFaceBookScript>(1132, "Window_GameSetting/Window_TwiceNotarizeForFaceBook",
                                                                          "Window_GameSetting/Window_TwiceNotarizeForFaceBook", true, true,
                                                                          AlignType::Center, false, 2);
        Keys({{"game_setting_btn_facebook_connect", "Connect"}, {"Btn_Name_Collect", "Collect"}});
        PlayerModel::Instance().FBName = "";
        Functions::Net::SendWait.Add(onSend);
    }
    ~FacebookOffer() override {
        Functions::Net::SendWait.Remove(onSend);
        PlayerModel::Instance().FBName = "";
    }
    int claims = 0;
    int Claims() const { return claims; }
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        if (dynamic_cast<msg::CSObtainFacebookReward*>(&m)) ++claims;
    }};
};

TEST_F(FacebookOffer, UnboundItOnlyClosesAndBoundItsCloseClaimsAndWaitsForTheGrant) {
    Open(1132);
    Frame();
    EXPECT_EQ(TextAt(1132, "GameButton_FaceBook/Text_Num"), "+50");
    EXPECT_EQ(TextAt(1132, "GameButton_FaceBook/Text"), "Connect");
    Click(1132, "GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(1132));
    EXPECT_EQ(Claims(), 0);

    Open(1132);
    Frame();
    // The name has to be in place before the notice goes out, because the button's text is checked
    // as soon as Update has delivered it.
    PlayerModel::Instance().FBName = "fb user";
    NotificationManager::Instance().Notify(ApplicationCMD::SDK_BIND_USER_SUCCESS);
    NotificationManager::Instance().Update();
    EXPECT_EQ(TextAt(1132, "GameButton_FaceBook/Text"), "Collect");
    Click(1132, "GameButton_Close");
    EXPECT_EQ(Claims(), 1);
    EXPECT_TRUE(UITwoManager::IsOpen(1132)) << "a refused claim keeps it open";
    // The first claim is still unanswered, and the main button sends a second one: a claim does
    // not block the next, so a refused player can try again.
    Click(1132, "GameButton_FaceBook");
    EXPECT_EQ(Claims(), 2);
    // Only this notice of the grant closes the window; neither of the two claims did.
    NotificationManager::Instance().Notify(ApplicationCMD::SDK_GETFACEBOOK_AWARD);
    NotificationManager::Instance().Update();
    EXPECT_FALSE(UITwoManager::IsOpen(1132));
}
