/*
 * Checks that alert switches read as on until set, report changes to a bound listener, and survive
 * a save and reload. Switches, records and the app manager are static state, so the fixture clears
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "config/SettingsFixture.h"
#include "foundation/ShareObject.h"
#include "ui/AlertModelLocator.h"
#include "ui/AppManager.h"

namespace {

class AlertModelLocatorTest : public ::testing::Test {
protected:
    AlertModelLocatorTest() { forget(); }
    ~AlertModelLocatorTest() override { forget(); }
    static void forget() {
        AlertModelLocator::Reset();
        AlertModelLocator::alertMap.clear();
        Framework::Util::ShareObject::ResetRun();
        AppManager::ResetRun();
    }
    ScratchSettings settings;
};

TEST_F(AlertModelLocatorTest, SwitchesAreOnUntilSetAndComeBackFromTheirRecord) {
    EXPECT_TRUE(AlertModelLocator::getState(5));

    std::vector<bool> told;
    int owner = 0;
    AlertModelLocator& alerts = AlertModelLocator::Singleton();
    // The binding key is the switch's number as text.
    alerts.Bind("5", &owner, [&](const std::any& v) {
        if (const bool* b = std::any_cast<bool>(&v)) told.push_back(*b);
    });
    EXPECT_TRUE(AlertModelLocator::getState(5));
    alerts.changeState(5, false);
    alerts.changeState(9, false);
    EXPECT_FALSE(AlertModelLocator::getState(5));
    // Only the last report is checked, so an earlier one at binding would not matter.
    EXPECT_EQ(told.back(), false);

    AppManager::SaveStoreables();
    // Memory is emptied after the save, so the values below can come only from the record.
    AlertModelLocator::Reset();
    AlertModelLocator::alertMap.clear();
    Framework::Util::ShareObject::ResetRun();
    AlertModelLocator::Singleton();  // loads "alertModel"
    EXPECT_FALSE(AlertModelLocator::getState(5));
    EXPECT_FALSE(AlertModelLocator::getState(9));
    EXPECT_TRUE(AlertModelLocator::getState(6));
}

}  // namespace
