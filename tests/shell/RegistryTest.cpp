/*
 * Checks the tables that tie window ids to a view path, a level, flags and a class name.
 * Registration and class lookup are separate: the controllers register every id, while ViewClasses
 * knows just the classes added to it, so an id can be registered and still have no window to open.
 * The fixture adds two classes and runs both controllers; one test then starts the shell layer to
 * add the rest. Missing classes are reported once each, so the reports are reset before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/LogCapture.h"
#include "shell/LoginWindow.h"
#include "shell/ShellLayer.h"
#include "shell/StartWindow.h"
#include "shell/UIControllers.h"
#include "shell/ViewClasses.h"
#include "ui/UiTestFixture.h"

namespace {

class Registry : public UiTest {
protected:
    Registry() {
        // Without this, a class already reported by an earlier test in the same process would stay
        // silent, and the counts of messages would come out too low.
        ViewClasses::ResetReports();
        ViewClasses::Add<StartWindow>("StartWindow");
        ViewClasses::Add<LoginWindow>("LoginWindow");
        UIOneController::Instance().InitController();
        UITwoController::Instance().InitController();
    }
    static int CountMessages(const LogCapture& log, const std::string& part) {
        int n = 0;
        // The comparison adds 0 or 1, so an entry counts once even if it holds the text several
        // times.
        for (const auto& e : log.Entries()) n += e.message.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(Registry, RegistersTheSevenScreensAndTheWindowsWithTheirLevelsAndFlags) {
    const std::set<int> screens{2, 3, 4, 5, 6, 7, 8};
    for (int id : screens) {
        ASSERT_TRUE(UIOneManager::HasWindow(id)) << id;
        EXPECT_EQ(UIOneManager::GetWindowData(id)->Level, 1);
    }
    EXPECT_FALSE(UIOneManager::HasWindow(1));

    std::map<int, int> byLevel;
    std::set<int> manualCloseOnly;
    for (const ViewRegistration& w : UITwoController::Windows()) {
        const WindowData* data = UITwoManager::GetWindowData(w.id);
        // ASSERT rather than EXPECT, because the next lines read through the pointer.
        ASSERT_NE(data, nullptr) << w.id;
        EXPECT_EQ(data->ResourcePath, w.viewPath);
        EXPECT_EQ(data->ResourceId, w.viewPath);
        EXPECT_EQ(data->Align, AlignType::Center);
        ++byLevel[data->Level];
        if (data->ManualCloseOnly) manualCloseOnly.insert(w.id);
    }
    EXPECT_EQ(UITwoController::Windows().size(), 191u);
    // Level to number of windows. The counts add up to the 191 above (2 + 72 + 104 + 9 + 2 + 2),
    // so adding or moving a window means changing both checks together.
    EXPECT_EQ(byLevel, (std::map<int, int>{{0, 2}, {1, 72}, {2, 104}, {3, 9}, {10, 2}, {11, 2}}));
    EXPECT_EQ(manualCloseOnly, (std::set<int>{1146, 1147}));
    for (int unregistered : {1104, 1105, 1106, 1108, 1110, 1111, 1506}) EXPECT_FALSE(UITwoManager::HasWindow(unregistered));
}

// Rows whose view names differ from the class, and the entries that share a class or a view.
TEST_F(Registry, ViewPathsFollowTheClassNameUnlessTheEntryNamesTheView) {
    const std::map<int, std::string> paths{
        {1101, "LoginWindow"},
        {1201, "Window_Bag/Window_Bag"},
        {2002, "Window_Chat/Window_ChatBlockPlayer"},
        {2305, "Window_Shop/Window_GetAward"},
        {2304, "Window_Shop/Window_GetAward"},
        {1114, "Window_TwiceNotarize/Window_TwiceNotarize"},
        {1210, "Window_TwiceNotarize/Window_TwiceNotarize"},
        {1840, "Window_Equip/Window_EquipInfo"},
        {2401, "Window_Notice/Window_Notice"},
        {2501, "Window_Gift/Window_NewDoublebieGift"},
    };
    for (const auto& [id, path] : paths) EXPECT_EQ(UITwoManager::GetWindowData(id)->ResourcePath, path) << id;
    // Ids 1114 and 1210 share one view but keep their own level and auto-hide flag, so these
    // settings belong to the id and not to the view.
    const WindowData* a = UITwoManager::GetWindowData(1114);
    const WindowData* b = UITwoManager::GetWindowData(1210);
    EXPECT_EQ(a->Level, 3);
    EXPECT_TRUE(a->ModalAutoHide);
    EXPECT_EQ(b->Level, 2);
    EXPECT_FALSE(b->ModalAutoHide);
    // Auto-hide without a blocker: no blocker click can close these two.
    for (int id : {1112, 1840}) {
        EXPECT_FALSE(UITwoManager::GetWindowData(id)->HasModal) << id;
        EXPECT_TRUE(UITwoManager::GetWindowData(id)->ModalAutoHide) << id;
    }
}

TEST_F(Registry, AWindowWhoseClassIsBuiltOpensItAndOneWithoutLogsOnceAndOpensNothing) {
    // Supplies the view for id 1102, whose class the fixture has added; the lookup can then build
    // a real StartWindow.
    Template("StartWindow");
    EXPECT_NE(dynamic_cast<StartWindow*>(UITwoManager::GetWindow(1102)), nullptr);

    // Capturing starts after the successful lookup, so the entries checked below come from id 1201
    // alone.
    LogCapture log;
    Open(1201);
    Open(1201);
    EXPECT_EQ(UITwoManager::GetWindow(1201), nullptr);
    EXPECT_FALSE(UITwoManager::IsActive(1201));
    // Two opens and two lookups of the same missing class must still give a single message, and
    // the loop below requires it to be a plain log entry, not a warning or an error.
    EXPECT_EQ(CountMessages(log, "Window_BagScript"), 1);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.type, engine::LogType::Log) << e.message;
}

// Every id resolves to its class once its layer has added it; the rest say so.
TEST_F(Registry, EveryIdOfTheClientsBuildResolvesOrLogsOnce) {
    ShellLayer::Start();
    LogCapture log;
    int built = 0;
    for (const ViewRegistration& w : UITwoController::Windows()) {
        const bool has = ViewClasses::Has(w.className);
        EXPECT_EQ(UITwoManager::GetWindow(w.id) != nullptr, has) << w.id;
        // The second lookup is deliberate: a report made per lookup instead of per class would
        // double the count checked at the end.
        UITwoManager::GetWindow(w.id);
        built += has;
    }
    EXPECT_EQ(built, 18);
    // A set, because several ids can name the same class and the message comes once per class, not
    // once per id.
    std::set<std::string> missing;
    for (const ViewRegistration& w : UITwoController::Windows())
        if (!ViewClasses::Has(w.className)) missing.insert(w.className);
    EXPECT_EQ(CountMessages(log, "which this build does not have yet"), static_cast<int>(missing.size()));
}

TEST_F(Registry, ASecondRegistrationOfAnIdKeepsTheFirst) {
    // Differs from the first entry in class, path, level and the last flag, so an overwrite of the
    // path, level or flag would show in the checks below.
    UITwoController::RegistWindow(1102, "LoginWindow", "Elsewhere/Other", 3, false, false, AlignType::Center, true);
    const WindowData* data = UITwoManager::GetWindowData(1102);
    EXPECT_EQ(data->ResourcePath, "StartWindow");
    EXPECT_EQ(data->Level, 1);
    EXPECT_FALSE(data->ManualCloseOnly);
}

}  // namespace
