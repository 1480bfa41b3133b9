// The talent window (2801) and the talent reset (2802): the price shown, which way the reset is
// paid, and the refusals that send nothing.
#include "HeroWindowFixture.h"

#include "protocol/schema/hero.pb.h"
#include "state/ItemData.h"
#include "ui/Window_TwiceNotarizeScript.h"

// A test stores a hero through Store, opens a window by id with its parameter wrapped in std::any,
// and then reads the labels and getters. Requests that leave the client are looked up in the
// fixture's sent list.
class TalentWindows : public HeroWindowTest {
protected:
    // A rank-2 hero of the store with the talent nodes costing 3, 2 and 2 items.
    std::shared_ptr<HeroData> Learnt() {
        // This is a copy of hero 1001's message, so the rank and the nodes are set apart from the
        // held record and reach the store only through Store.
        msg::DHero d = HeroModel::Instance().KeyChaData(1001)->Dhero;
        d.set_rank(2);
        for (int sn : {1030, 1021, 1022}) d.add_talents(sn);
        return Store(d);
    }
    void OpenReset(const std::shared_ptr<HeroData>& hero) {
        WindowParams::TalentReset reset;
        reset.heroId = hero->ID;
        reset.talentGrids.assign(hero->Dhero.talents().begin(), hero->Dhero.talents().end());
        reset.talentParam = WindowParams::Talent{hero};
        Open(2802, std::any(std::move(reset)));
    }
    Window_TalentReset* Reset() { return dynamic_cast<Window_TalentReset*>(UITwoManager::GetWindow(2802)); }
};

TEST_F(TalentWindows, TheResetShowsWhatComesBackAndPaysWithGemsWhenThereAreEnough) {
    const auto hero = Learnt();
    OpenReset(hero);
    ASSERT_NE(Reset(), nullptr);
    // 7 items × 0.8 = 5 back; 5 × 0.05 = 1 gem.
    EXPECT_EQ(Reset()->givenBack(), 5);
    // The two results round in opposite ways: 7 × 0.8 = 5.6 is cut to 5, while 5 × 0.05 = 0.25 is
    // raised to 1.
    EXPECT_EQ(Reset()->costGemNum(), 1);
    EXPECT_EQ(TextAt(2802, "GameButton_Reset/Text_TokenNum"), "1");
    PlayerModel::Instance().Gem = 1;  // exactly the price
    Click(2802, "GameButton_Reset");
    ASSERT_EQ(sent.back(), "msg.CSResetHeroTalent");
    const auto request = LastSent<msg::CSResetHeroTalent>();
    EXPECT_EQ(request.heroid(), hero->ID);
    // Type 2 is the value expected from the gem button.
    EXPECT_EQ(request.resettype(), 2);
}

TEST_F(TalentWindows, ShortOfGemsOrItemsTheResetOpensADialogAndSendsNothing) {
    OpenReset(Learnt());
    PlayerModel::Instance().Gem = 0;
    // Cleared once the window is open, so the empty check at the end covers both refused clicks
    // and the reopening between them.
    sent.clear();
    Click(2802, "GameButton_Reset");
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    const auto* dialog = std::any_cast<Window_TwiceNotarizeScript::Param>(&UITwoManager::GetWindow(1114)->Data());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OpenType, OpenTwiceNotarizeType::OneOK);
    EXPECT_EQ(dialog->OKID, "insufficient_gems_panel_btn_001");
    UITwoManager::HideWindow(1114);
    // A player without the reset item.
    ItemModel::Instance().Shanchu(30001);
    // The window is closed and opened again after the removal, so the count below is read with the
    // item already gone.
    UITwoManager::HideWindow(2802);
    OpenReset(Learnt());
    EXPECT_EQ(Reset()->haveItemNum(), 0);
    Click(2802, "Image_Bg2/GameButton_ItemReset");
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_TRUE(sent.empty());
}

TEST_F(TalentWindows, TheResetButtonNeedsALearntTalent) {
    msg::DHero d = HeroModel::Instance().KeyChaData(1001)->Dhero;
    // The rank matches Learnt's and no node is added, so the learnt talents are what differs
    // between the two openings.
    d.set_rank(2);
    const auto none = Store(d);
    Open(2801, std::any(WindowParams::Talent{none}));
    ASSERT_NE(Find<GameButton>(2801, "Rect_Info/GameButton_Reset"), nullptr);
    EXPECT_FALSE(Find<GameButton>(2801, "Rect_Info/GameButton_Reset")->IsButtonEnable);
    UITwoManager::HideWindow(2801);
    Open(2801, std::any(WindowParams::Talent{Learnt()}));
    EXPECT_TRUE(Find<GameButton>(2801, "Rect_Info/GameButton_Reset")->IsButtonEnable);
    // The class's item held, as a number.
    EXPECT_EQ(TextAt(2801, "Rect_Info/GameButton_TalentItem/Text_Num"),
              std::to_string(ItemModel::Instance().KeyChaData(none->ConfClass->classItemId)
                                 ? ItemModel::Instance().KeyChaData(none->ConfClass->classItemId)->Num
                                 : 0));
}
