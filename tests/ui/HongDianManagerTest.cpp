#include <gtest/gtest.h>

#include <climits>

#include "engine/FrameLoop.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "ui/HongDianManager.h"
#include "ui/HongDianType.h"

namespace {

class HongDianTest : public ::testing::Test {
protected:
    HongDianTest() { dots.ResetRun(); }
    ~HongDianTest() override { dots.ResetRun(); }

    // A badge object, with a number label when asked.
    HongDian* Badge(bool withLabel = true) {
        auto* o = engine::SceneObject::Create("RedDotItem");
        auto* badge = o->AddComponent<HongDian>();
        if (withLabel) {
            auto* label = engine::SceneObject::Create("Text_Num");
            label->SetParent(o, false);
            badge->SetTextNum(label->AddComponent<engine::Text>());
        }
        return badge;
    }
    static bool Shown(HongDian* b) { return b->gameObject().activeSelf(); }
    static std::string Number(HongDian* b) { return b->Text_Num()->text(); }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    HongDianManager& dots = HongDianManager::Instance();
};

TEST_F(HongDianTest, CountsAddSetAndSubtractWithoutGoingBelowZeroAndReadAtMost99) {
    dots.SetDianShu(HongDianType::YOUJIAN, 2, 0);
    dots.SetDianShu(HongDianType::YOUJIAN, 3, -1);
    EXPECT_EQ(dots.GetDianShu(HongDianType::YOUJIAN), 0);

    // Subtracting from an id never set leaves it unset; a later add starts from nothing.
    dots.SetDianShu(HongDianType::MAZE, 5, -1);
    EXPECT_EQ(dots.GetDianShu(HongDianType::MAZE), 0);
    dots.SetDianShu(HongDianType::MAZE, 1, 1);
    EXPECT_EQ(dots.GetDianShu(HongDianType::MAZE), 1);

    dots.SetDianShu(HongDianType::ZHAOHUAN, 150, 0);
    EXPECT_EQ(dots.GetDianShu(HongDianType::ZHAOHUAN), 99);

    // At the top of the int an add stays there and the badge still reads full; a subtraction of
    // the lowest int does not wrap either.
    dots.SetDianShu(HongDianType::ZHAOHUAN, INT_MAX, 0);
    dots.SetDianShu(HongDianType::ZHAOHUAN, 1, 1);
    EXPECT_EQ(dots.GetDianShu(HongDianType::ZHAOHUAN), 99);
    dots.SetDianShu(HongDianType::ZHAOHUAN, INT_MIN, -1);
    EXPECT_EQ(dots.GetDianShu(HongDianType::ZHAOHUAN), 99);
}

TEST_F(HongDianTest, BadgesOfAnIdFollowItsCount) {
    HongDian* labelled = Badge();
    HongDian* plain = Badge(false);
    dots.AddDian(HongDianType::RENWU, labelled);
    dots.AddDian(HongDianType::RENWU, plain);
    // Registered while the id reads 0: hidden at once.
    EXPECT_FALSE(Shown(labelled));
    EXPECT_FALSE(Shown(plain));
    EXPECT_EQ(labelled->dianType, HongDianType::RENWU);

    dots.SetDianShu(HongDianType::RENWU, 1, 0);
    EXPECT_TRUE(Shown(labelled));
    EXPECT_TRUE(Shown(plain));
    EXPECT_EQ(Number(labelled), "1");

    dots.SetDianShu(HongDianType::RENWU, 150, 0);
    EXPECT_EQ(Number(labelled), "99");  // the registry reads at most 99
    labelled->ShuaXinDian(150);
    EXPECT_EQ(Number(labelled), "99+");

    dots.SetDianShu(HongDianType::RENWU, 0, 0);
    EXPECT_FALSE(Shown(labelled));
    EXPECT_FALSE(Shown(plain));

    // A badge of another id is not touched.
    HongDian* other = Badge();
    dots.SetDianShu(HongDianType::YINGXIONG, 4, 0);
    dots.AddDian(HongDianType::YINGXIONG, other);
    dots.SetDianShu(HongDianType::RENWU, 7, 0);
    EXPECT_EQ(Number(other), "4");
}

TEST_F(HongDianTest, RegistrationsAreCountedOneByOne) {
    HongDian* badge = Badge();
    dots.AddDian(HongDianType::BEIBAO, badge);
    dots.AddDian(HongDianType::BEIBAO, badge);
    dots.RemoveDian(HongDianType::BEIBAO, badge);
    dots.SetDianShu(HongDianType::BEIBAO, 3, 0);
    EXPECT_EQ(Number(badge), "3");  // one registration is left

    // Removing what is not registered, or from an id without a list, changes nothing.
    dots.RemoveDian(HongDianType::BEIBAO, Badge());
    dots.RemoveDian(HongDianType::Wheel, badge);
    dots.SetDianShu(HongDianType::BEIBAO, 5, 0);
    EXPECT_EQ(Number(badge), "5");

    dots.RemoveDian(HongDianType::BEIBAO, badge);
    dots.SetDianShu(HongDianType::BEIBAO, 8, 0);
    EXPECT_EQ(Number(badge), "5");
}

// A part of a badge's view that leaves the registry when the badge hides, and puts another badge
// in its place, as a panel that rebuilds its buttons would.
class LeavesWhenHidden : public engine::Copyable<LeavesWhenHidden> {
public:
    HongDian* badge = nullptr;
    HongDian* next = nullptr;

protected:
    void OnDisable() override {
        HongDianManager::Instance().RemoveDian(HongDianType::BEIBAO, badge);
        for (int type : {HongDianType::BEIBAO, HongDianType::YOUJIAN, HongDianType::MAZE, HongDianType::Wheel})
            HongDianManager::Instance().AddDian(type, next);
    }
};

TEST_F(HongDianTest, ABadgeThatLeavesOrJoinsWhileTheRepaintHidesItLeavesTheRepaintWhole) {
    HongDian* first = Badge();
    HongDian* second = Badge();
    HongDian* next = Badge();
    auto* leaver = first->gameObject().AddComponent<LeavesWhenHidden>();
    leaver->badge = first;
    leaver->next = next;
    dots.SetDianShu(HongDianType::BEIBAO, 2, 0);
    dots.AddDian(HongDianType::BEIBAO, first);
    dots.AddDian(HongDianType::BEIBAO, second);
    dots.SetDianShu(HongDianType::BEIBAO, 0, 0);
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(Shown(second));  // the repaint went on past the badge that left
    dots.SetDianShu(HongDianType::BEIBAO, 4, 0);
    EXPECT_EQ(Number(first), "0");  // it is registered no more
    EXPECT_EQ(Number(second), "4");
    EXPECT_EQ(Number(next), "4");
}

TEST_F(HongDianTest, GroupsSumTheirMembersCappedAndRepaintOnAnyChange) {
    dots.JiaZu(HongDianType::BEIBAO, {HongDianType::BUDUI, HongDianType::ZHANDOUDAOJU});
    HongDian* group = Badge();
    dots.AddDian(HongDianType::BEIBAO, group);
    dots.SetDianShu(HongDianType::BUDUI, 2, 0);
    EXPECT_EQ(Number(group), "2");
    dots.SetDianShu(HongDianType::ZHANDOUDAOJU, 3, 0);
    EXPECT_EQ(Number(group), "5");

    dots.SetDianShu(HongDianType::BUDUI, 60, 0);
    dots.SetDianShu(HongDianType::ZHANDOUDAOJU, 70, 0);
    EXPECT_EQ(dots.GetDianShu(HongDianType::BEIBAO), 99);

    // Groups nest: a group of the group and one more id.
    dots.JiaZu(HongDianType::RENWU, {HongDianType::BEIBAO, HongDianType::MAZE});
    dots.SetDianShu(HongDianType::BUDUI, 1, 0);
    dots.SetDianShu(HongDianType::ZHANDOUDAOJU, 0, 0);
    dots.SetDianShu(HongDianType::MAZE, 4, 0);
    EXPECT_EQ(dots.GetDianShu(HongDianType::RENWU), 5);

    // Any change repaints every group's badges, members of it or not.
    dots.SetDianShu(HongDianType::BUDUI, 0, 0);
    dots.SetDianShu(HongDianType::YOUJIAN, 1, 0);
    EXPECT_FALSE(Shown(group));
}

TEST_F(HongDianTest, ClearForgetsCountsAndBadgesButKeepsGroups) {
    dots.JiaZu(HongDianType::BEIBAO, {HongDianType::BUDUI, HongDianType::CAILIAO});
    HongDian* badge = Badge();
    dots.SetDianShu(HongDianType::YOUJIAN, 6, 0);
    dots.AddDian(HongDianType::YOUJIAN, badge);
    dots.Clear();
    EXPECT_EQ(dots.GetDianShu(HongDianType::YOUJIAN), 0);

    dots.SetDianShu(HongDianType::YOUJIAN, 2, 0);
    EXPECT_EQ(Number(badge), "6");  // no longer repainted

    dots.SetDianShu(HongDianType::BUDUI, 1, 0);
    dots.SetDianShu(HongDianType::CAILIAO, 2, 0);
    EXPECT_EQ(dots.GetDianShu(HongDianType::BEIBAO), 3);
}

}  // namespace
