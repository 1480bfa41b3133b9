/*
 * Checks that the main face of the UI shows and hides its registered parts as one, creates its
 * main view only once and keeps the first view registered under an id. The manager is static, so
 * the fixture resets it on both sides of a test and supplies the main view through a hook that
 * counts its calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UiTestFixture.h"

namespace {

class UIFaceManagerTest : public UiTest {
protected:
    UIFaceManagerTest() {
        UIFaceManager::ResetRun();
        for (const char* name : {"Face/MainUI", "Face/Header", "Face/Sidebar"}) Template(name);
        UIFaceManager::CreateMainUI.Install([this] {
            ++mainUIs;
            return View("Face/MainUI");
        });
    }
    // The hook captures this fixture, so it must not stay installed after the fixture is gone.
    ~UIFaceManagerTest() override {
        UIFaceManager::ResetRun();
        UIFaceManager::CreateMainUI.Install({});
    }
    std::shared_ptr<UIView> View(const std::string& name) {
        auto view = std::make_shared<UIView>();
        view->Load(name, nullptr, nullptr, false);
        return view;
    }
    // The id must be registered already, since the lookup gives null for an unknown one.
    static bool Up(int id) { return UIFaceManager::GetUIElement(id)->IsActive(); }

    int mainUIs = 0;
};

TEST_F(UIFaceManagerTest, TheFaceShowsAndHidesItsPartsTogether) {
    EXPECT_FALSE(UIFaceManager::IsOpen());
    EXPECT_EQ(UIFaceManager::GetUIElement(UIFaceType::HEADER), nullptr);
    UIFaceManager::addUIElement(UIFaceType::HEADER, View("Face/Header"), false);
    UIFaceManager::addUIElement(UIFaceType::SIDEBAR_MENU, View("Face/Sidebar"), true);
    UIView* header = UIFaceManager::GetUIElement(UIFaceType::HEADER);
    // A second view under the same id is dropped: the pointer taken before stays the registered
    // one.
    UIFaceManager::addUIElement(UIFaceType::HEADER, View("Face/Header"), false);  // registered once
    EXPECT_EQ(UIFaceManager::GetUIElement(UIFaceType::HEADER), header);
    EXPECT_EQ(header->ViewRoot()->transform().parent(), LayerManager::Instance().GetLayerContainer(LayerType::FaceLayer));

    UIFaceManager::Show();
    // Showing twice must not build the main view again.
    UIFaceManager::Show();
    EXPECT_EQ(mainUIs, 1);
    EXPECT_TRUE(UIFaceManager::IsOpen());
    EXPECT_TRUE(Up(UIFaceType::MAINMENU) && Up(UIFaceType::HEADER));

    UIFaceManager::Hide();
    EXPECT_FALSE(UIFaceManager::IsOpen());
    EXPECT_FALSE(Up(UIFaceType::MAINMENU) || Up(UIFaceType::HEADER));
    EXPECT_TRUE(Up(UIFaceType::SIDEBAR_MENU));  // its owner's to hide
}

}  // namespace
