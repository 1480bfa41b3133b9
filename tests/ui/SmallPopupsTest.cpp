/*
 * Opens small popups through UITwoManager by window type, reads their labels and presses their
 * buttons by path, and checks what they show, send and close. Messages the windows send are caught
 * as text in a list. The download tip is not opened as a window: its object and labels are built
 * by hand, and the tests step engine frames and the timer registry together to see when it
 * appears. Both fixtures rest on DialogTest, which supplies the player and the key texts.
 */
#include "DialogFixture.h"

#include <google/protobuf/message.h>

#include "config/tables/ConfConstants.h"
#include "protocol/schema/item.pb.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"
#include "ui/WindowDownloadTip.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {

constexpr int kLocked = WindowType::Window_FunctionOpenTip, kVit = WindowType::Window_AddVit;

class SmallPopups : public DialogTest {
protected:
    void SetUp() override {
        player.language = "English";
        Keys({{"UI_Window_HeroLevelUpResult_04", "Got it"}, {"UI_Window_BagScript_13", "Raid energy"}});
        UITwoManager::RegistWindow<Window_FunctionOpenTip>(kLocked, "Window_TwiceNotarize/Window_FunctionOpenTip",
                                                           "Window_TwiceNotarize/Window_FunctionOpenTip", true, true,
                                                           AlignType::Center, false, 11);
        UITwoManager::RegistWindow<Window_AddVitScript>(kVit, "Window_AddVit/Window_AddVit", "Window_AddVit/Window_AddVit", true,
                                                        true, AlignType::Center, false, 2);
        // The wait flag is appended to the message text, so one string comparison covers both. The
        // lambda captures the fixture, so TearDown has to uninstall it.
        DialogServices::NetSend.Install([this](const google::protobuf::Message& m, bool wait) {
            sent.push_back(m.ShortDebugString() + (wait ? " (waiting)" : ""));
        });
    }
    void TearDown() override { DialogServices::NetSend.Install(nullptr); }

    std::vector<std::string> sent;
};

TEST_F(SmallPopups, LockedFunctionTipWithoutAnActionOnlyCloses) {
    Open(kLocked, Window_FunctionOpenTip::Param{"title", "Reach level 10", "", IconType::MainUI, "icon_lock", nullptr});
    EXPECT_EQ(TextAt(kLocked, "Image_Bg/GameButton_Confirm/Text"), "Got it");
    EXPECT_EQ(TextAt(kLocked, "Image_Bg/infobg/Text_Info"), "Reach level 10");
    // Without an action there is no close button, since confirming does nothing but close.
    EXPECT_FALSE(Shown(kLocked, "Image_Bg/GameButton_Close"));
    Click(kLocked, "Image_Bg/GameButton_Confirm");
    EXPECT_FALSE(UITwoManager::IsOpen(kLocked));
}

TEST_F(SmallPopups, LockedFunctionTipClosesBeforeItsActionRunsAndRunsItOnce) {
    std::vector<bool> openWhenRun;
    Window_FunctionOpenTip::Param p{"title", "info", "UI_Window_HeroLevelUpResult_04", IconType::MainUI, "",
                                    [&] { openWhenRun.push_back(UITwoManager::IsOpen(kLocked)); }};
    Open(kLocked, p);
    EXPECT_TRUE(Shown(kLocked, "Image_Bg/GameButton_Close"));
    // Fetched before the first press, which closes the window, so the same button can be pressed
    // again. The list then holds one entry, false: the action ran once, with the window already
    // closed.
    auto* confirm = Find<GameButton>(kLocked, "Image_Bg/GameButton_Confirm");
    Press(confirm);
    Press(confirm);
    EXPECT_EQ(openWhenRun, std::vector<bool>{false});
}

TEST_F(SmallPopups, EnergyWindowRefusesOnlyFullPveEnergyAndShowsTheBagCount) {
    player.tok["PveEnergy"] = player.tokMax["PveEnergy"] = 60;
    // Raid energy is full as well, yet item 4002 is still sent below; item 4001, held against the
    // full PveEnergy, is refused.
    player.tok["RaidEnergy"] = player.tokMax["RaidEnergy"] = 10;
    player.items[4002] = 3;
    Open(kVit, Window_AddVitScript::Param{4001});
    EXPECT_EQ(TextAt(kVit, "Image_Bg/Text_Nums"), "x0");
    Click(kVit, "GameButton_Use");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(UITwoManager::IsOpen(kVit));

    UITwoManager::HideWindow(kVit);
    Open(kVit, Window_AddVitScript::Param{4002});
    EXPECT_EQ(TextAt(kVit, "Rect_Top/Text_Title"), "Raid energy");
    EXPECT_EQ(TextAt(kVit, "Image_Bg/Rect_Tok/Text_TokenNum"), "10/10");
    EXPECT_EQ(TextAt(kVit, "Image_Bg/Text_Nums"), "x3");
    Click(kVit, "GameButton_Use");
    EXPECT_EQ(sent, std::vector<std::string>{"sn: 4002 count: 1 specialVal: \"\" (waiting)"});
    EXPECT_FALSE(UITwoManager::IsOpen(kVit));

    Open(kVit, Window_AddVitScript::Param{4002});
    Click(kVit, "Rect_Top/GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(kVit)) << "the close button is wired again at each opening";
}

class DownloadTip : public DialogTest {
protected:
    // The first test destroys its windows itself, which leaves the weak reference false, hence the
    // check. The constants are cleared so that one test's configured time does not reach the next.
    void TearDown() override {
        if (holder) engine::Object::DestroyImmediate(holder.get());
        ConfConstants::Clear();
    }
    WindowDownloadTip* Make() {
        // Replaces the previous reference, so an earlier window must be destroyed before the next
        // Make. Destroying the holder takes the tip beneath it along.
        holder = engine::SceneObject::Create("Window");
        engine::SceneObject* tipObject = engine::SceneObject::Create("DownloadTip");
        tipObject->SetParent(holder.get());
        for (const char* name : {"Text1", "Text2"}) {
            engine::SceneObject* label = engine::SceneObject::Create(name);
            label->AddComponent<engine::Text>();
            label->SetParent(tipObject);
        }
        return tipObject->AddComponent<WindowDownloadTip>();
    }
    // Frames of the engine with the frame engine's timer step.
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) {
            Frame(seconds);
            // One step per frame, so a clock sees n small steps instead of one large one.
            TimerManager::Update();
        }
    }
    static std::string Label(WindowDownloadTip* tip, const char* name) {
        return tip->gameObject().transform().Find(name)->gameObject().GetComponent<engine::Text>()->text();
    }

    engine::WeakRef<engine::SceneObject> holder;
};

TEST_F(DownloadTip, ShowsOnlyWhenTheDownloadOutlastsTheConfiguredTime) {
    struct Case {
        std::string value;
        int framesUntilShown;
    };
    // At 0.1 s a frame, "5" gives 5 s or 50 frames. "soon" is no number, so a fallback of 10 s
    // holds: 100 frames.
    for (const Case& c : {Case{"5", 50}, Case{"soon", 100}}) {
        table_fixture::LoadNamed<ConfConstants>({{{"sn", "Silent_Download_time"}, {"value", c.value}}});
        WindowDownloadTip* tip = Make();
        tip->StartDownload();
        tip->SetProgress(0, 12);
        EXPECT_EQ(Label(tip, "Text2"), "(0/12)");
        Frames(c.framesUntilShown - 1);
        EXPECT_FALSE(tip->gameObject().activeSelf()) << c.value;
        Frames(1);
        EXPECT_TRUE(tip->gameObject().activeSelf()) << c.value;
        // Ends the running check before the tip it belongs to is destroyed.
        tip->StopCheck();
        engine::Object::DestroyImmediate(holder.get());
    }
}

TEST_F(DownloadTip, StoppedInTimeNeverShowsAndTheDotsCycleEveryThirtyFrames) {
    WindowDownloadTip* tip = Make();
    tip->StartDownload();
    Frames(50);
    tip->StopCheck();
    // 50 + 60 frames make 11 s, past the 10 s fallback, so a check still running would have shown
    // the tip.
    Frames(60);
    EXPECT_FALSE(tip->gameObject().activeSelf());

    Keys({{"battle_download_progress_tips", "Downloading"}});
    player.language = "English";
    tip->checkTimeoutDuration = 0.5f;
    tip->StartDownload();
    Frames(5);
    ASSERT_TRUE(tip->gameObject().activeSelf());
    // (frame, dots) at every change of the label.
    std::vector<std::pair<int, int>> changes;
    std::string last = Label(tip, "Text1");
    // A change every 30 frames gives four changes in 120, wherever in the cycle the loop starts.
    for (int i = 0; i < 4 * 30; ++i) {
        Frames(1, 0.016);
        std::string text = Label(tip, "Text1");
        if (text == last) continue;
        last = text;
        ASSERT_TRUE(text.starts_with("Downloading")) << text;
        changes.emplace_back(i, static_cast<int>(std::count(text.begin(), text.end(), '.')));
    }
    ASSERT_EQ(changes.size(), 4u);
    for (std::size_t k = 1; k < changes.size(); ++k) {
        EXPECT_EQ(changes[k].first - changes[k - 1].first, 30);
        // With three dots before, 3 % 3 + 1 is 1; with one before, 1 % 3 + 1 is 2.
        EXPECT_EQ(changes[k].second, changes[k - 1].second % 3 + 1) << "1, 2, 3, then 1 again";
    }
}

}  // namespace
