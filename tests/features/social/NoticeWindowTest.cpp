// The notice (2401) on its packaged template: the count-down and its font, the eight taps that
// only a developer build honours; and the profile's experience share without a division by 0 and its
// alliance record.
#include <gtest/gtest.h>

#include <any>

#include "config/SampleGame.h"
#include "features/alliance/AllianceModel.h"
#include "features/social/profile/Window_SetNameAndHeadScript.h"
#include "features/social/settings/DeveloperBuild.h"
#include "features/social/settings/WindowNoticeScript.h"
#include "foundation/TimeHelper.h"
#include "net/NetConnectManager.h"
#include "ui/DialogFixture.h"
#include "ui/NotificationManager.h"
#include "ui/RichTextEscape.h"

// The tests move the clock by calling SetClockTime themselves, one second a call, so no real time
// has to pass. The developer switch is global, so its value is saved when the fixture is built and
// restored by the destructor.
class NoticeWindow : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    NoticeWindow() {
        UITwoManager::RegistWindow<WindowNoticeScript>(2401, "Window_Notice/Window_Notice", "Window_Notice/Window_Notice", false,
                                                       false, AlignType::Center, false, 2);
        NotificationManager::Instance().Add("ApplicationCMD_NO_GAME_NOTICE", onNoNotice);
    }
    ~NoticeWindow() override {
        // The callback captures this object, so it is removed before the counter it raises is
        // destroyed.
        NotificationManager::Instance().Remove("ApplicationCMD_NO_GAME_NOTICE", onNoNotice);
        DeveloperBuild::On = developer;
    }
    WindowNoticeScript* W() { return dynamic_cast<WindowNoticeScript*>(UITwoManager::GetWindow(2401)); }
    // Only the seconds vary between the tests; the notice's text is the same throughout.
    void OpenNotice(std::int64_t seconds) {
        Open(2401, std::any(WindowNoticeScript::Param{"", seconds, "Down for upgrades", ""}));
        Frame();
    }

    // Initialized before any test changes the switch, so it holds the value to go back to.
    const bool developer = DeveloperBuild::On;
    int noNotice = 0;
    MsgCallbackForVoid onNoNotice{this, 7, [this] { ++noNotice; }};
};

TEST_F(NoticeWindow, TheClockCountsDownAndShrinksForDays) {
    OpenNotice(3600);
    ASSERT_NE(W(), nullptr);
    EXPECT_EQ(TextAt(2401, "time"), TimeHelper::ToTimeText6(3600));
    W()->SetClockTime();
    EXPECT_EQ(W()->leftTime(), 3599);
    EXPECT_EQ(TextAt(2401, "time"), TimeHelper::ToTimeText6(3599));
    EXPECT_EQ(Find<engine::Text>(2401, "time")->fontSize(), 50);
    // 90,061 seconds are one day, one hour, one minute and one second. The longer text gets size
    // 36, while the hour above keeps 50.
    EXPECT_EQ(WindowNoticeScript::ClockFontSize(TimeHelper::ToTimeText6(90061)), 36);
    EXPECT_EQ(TextAt(2401, "scrollView_notice/Viewport/content"), "Down for upgrades");
}

TEST_F(NoticeWindow, TheEndOfTheCountDownClearsTheKickTipAndCloses) {
    OpenNotice(1);
    // Set after the window has opened, so it must be the end of the count-down that clears it. One
    // second is left, and the single call below brings it to 0.
    NetConnectManager::Instance().SetKickPlayerTip(true);
    W()->SetClockTime();
    EXPECT_EQ(TextAt(2401, "time"), TimeHelper::ToTimeText6(0));
    EXPECT_FALSE(NetConnectManager::Instance().IsKickPlayerTip()) << "a later kick may tip again";
    EXPECT_FALSE(UITwoManager::IsOpen(2401));
}

TEST_F(NoticeWindow, EightTapsGetPastTheNoticeOnlyInADeveloperBuild) {
    OpenNotice(600);
    DeveloperBuild::On = false;
    // Eight taps with the switch off neither close the notice nor send anything. They aren't saved
    // up either: with the switch on, seven more taps still leave it open.
    for (int i = 0; i < 8; ++i) W()->onClickClock();
    // Update runs before the count is read, so a notification that had been posted would have been
    // noticed.
    NotificationManager::Instance().Update();
    EXPECT_TRUE(UITwoManager::IsOpen(2401));
    EXPECT_EQ(noNotice, 0);
    DeveloperBuild::On = true;
    for (int i = 0; i < 7; ++i) W()->onClickClock();
    EXPECT_TRUE(UITwoManager::IsOpen(2401));
    W()->onClickClock();
    NotificationManager::Instance().Update();
    EXPECT_FALSE(UITwoManager::IsOpen(2401));
    EXPECT_EQ(noNotice, 1);
}

TEST(ProfileTest, TheExperienceShareNeverDividesByZero) {
    // 50 of 120 is 41.67 percent, and the fraction is dropped. A maximum of 0 gives 100 below
    // instead of a division.
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(50, 120), 41);
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(0, 120), 0);
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(5, 0), 100);
    // A quotient past the int is held at its top, and one below 0 reads as none.
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(INT32_MAX, 1), INT32_MAX);
    // INT32_MAX times 100 is 214,748,364,700. Even halved it is far above the int range, so the
    // product needs a wider type before the result is capped.
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(INT32_MAX, 2), INT32_MAX);
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(-5, 10), 0);
    EXPECT_EQ(Window_SetNameAndHeadScript::ExpPercent(INT32_MIN, 1), 0);
}

// The alliance's name was typed by a player: the record shows it as typed.
TEST(ProfileTest, TheOwnAlliancesNameShowsAsTyped) {
    // A plain test has no suite set-up, so it checks for the sample game itself.
    ASSERT_TRUE(sample_game::Loaded());
    msg::SCLeagueInit init;
    init.set_hasleague(true);
    init.mutable_leagueinfo()->set_name("<b>Iron</b>");
    AllianceModel::Instance().SCLeagueInit(init);
    const std::vector<std::string> records = Window_SetNameAndHeadScript::RecordTexts();
    // The model is shared, so the league is taken away again before the checks; a failed fatal
    // check then can't leave it behind for later tests.
    init.Clear();
    init.set_hasleague(false);
    AllianceModel::Instance().SCLeagueInit(init);
    // Makes sure the fourth record exists before it is read.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[3], RichTextEscape::Escape("<b>Iron</b>"));
}
