// The inbox at a window of SDL's dummy driver, against the loopback server: each of its tabs is
// reached by its own toggle.
#include <SDL2/SDL.h>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "engine/Selectable.h"

namespace {

using namespace window_person;

constexpr int kInbox = 1134;

TEST_F(AssembledClient, AtTheWindowTheInboxShowsItsSocialAndInviteTabs) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        ASSERT_TRUE(road.Tap(0, "GameButton_Inbox", 60));
        ASSERT_TRUE(road.Opens(kInbox));
        person.Frames(30);
        const struct {
            const char* toggle;
            const char* page;
        } tabs[] = {{"Toggle_Social", "Rect_Social"}, {"Toggle_Invite", "Rect_Invite"}, {"Toggle_Messages", "Rect_Messages"}};
        for (const auto& tab : tabs) {
            engine::SceneObject* toggle = AtPath(WindowRoot(kInbox), std::string("Rect_Top/Toggle_Group/Viewport/Content/") + tab.toggle);
            ASSERT_NE(toggle, nullptr) << tab.toggle;
            road.Tap(*toggle, 30);
            EXPECT_TRUE(toggle->GetComponent<engine::Toggle>()->isOn()) << tab.toggle << " takes the tap";
            EXPECT_NE(AtPath(WindowRoot(kInbox), tab.page), nullptr) << tab.page << " shows";
        }
        ASSERT_TRUE(road.Tap(kInbox, "Rect_Top/GameButton_Close", 30));
    });
}

}  // namespace
