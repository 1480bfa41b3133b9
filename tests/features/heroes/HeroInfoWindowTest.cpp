// The hero info (1204) with its panel: what each opening mode shows, the lock, the impact lines and
// the equipment slots and list.
#include "HeroWindowFixture.h"

#include "engine/RectTransform.h"
#include "features/heroes/EquipItem.h"
#include "features/heroes/HeroEquipItemTips.h"
#include "features/heroes/HeroesFeature.h"
#include "features/heroes/HeroInfoModes.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "ui/GameButton.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"

namespace {
// Drives the hero window through its own view: a test takes a hero record, opens window 1204 on it
// in some mode, then clicks by scene path or calls the panel handle, and checks what is shown and
// which requests were sent. Where a test needs a changed hero it edits a copy of the record's
// message and passes it to Store, and the tests count on an open window following such updates.
// Sent requests are only recorded here, so a click by itself changes no stored hero. Paths under
// the panel are built by appending to kPanel, which therefore ends in a slash.
const std::string kPanel = "Rect_SetActive2/Rect_PropertyValue/";
}

class HeroInfoWindow : public HeroWindowTest {
protected:
    // The store's first hero (who wears the first six pieces) and one who wears nothing.
    std::shared_ptr<HeroData> Dressed() { return HeroModel::Instance().KeyChaData(1000); }
    std::shared_ptr<HeroData> Bare() { return HeroModel::Instance().KeyChaData(1001); }
};

TEST_F(HeroInfoWindow, EveryModeShowsItsControls) {
    // A rank-2 hero with a class and no pieces: the talent tab may show, and the tab bar shows
    // only where the mode shows it without pieces.
    msg::DHero d = Bare()->Dhero;
    d.set_rank(2);
    const auto hero = Store(d);
    // The talent tab's expectation rests on the class, so a hero without one stops the test here
    // instead of failing once for each mode.
    ASSERT_TRUE(hero->ConfClass);
    for (int m = 0; m < OpenHeroInfoTypeCount; ++m) {
        const auto mode = static_cast<OpenHeroInfoType>(m);
        // The mode's number is the index into the table, so the table's rows must stand in the
        // order of the enum's values, with a row for every mode below the count.
        const HeroInfoMode& want = kHeroInfoModes[m];
        OpenInfo(hero, mode);
        const std::string at = "mode " + std::to_string(m);
        // The two buttons are named after the hero's state, not after what a click does:
        // GameButton_UnLock stands on an unlocked hero and GameButton_Lock on a locked one. This
        // hero is unlocked, so the second stays hidden in every mode.
        EXPECT_EQ(Shown(1204, "Rect_SetActive1/GameButton_UnLock"), want.lockAndMagnify) << at;
        EXPECT_FALSE(Shown(1204, "Rect_SetActive1/GameButton_Lock")) << at;
        EXPECT_EQ(Shown(1204, "Rect_SetActive1/GameButton_Magnify"), want.lockAndMagnify) << at;
        // summonLook 0 shows neither summon object, 1 shows SummonInfoObj alone, and 2 shows
        // SummonMonthInfoObj as well.
        EXPECT_EQ(Shown(1204, "SummonInfoObj"), want.summonLook > 0) << at;
        EXPECT_EQ(Shown(1204, "SummonMonthInfoObj"), want.summonLook == 2) << at;
        EXPECT_EQ(Shown(1204, kPanel + "Rect_TalentAndSkillBtnGroup"), want.tabBarWithoutPieces) << at;
        EXPECT_EQ(Shown(1204, kPanel + "Rect_TalentAndSkillBtnGroup/Talent"), want.talentTab) << at;
        EXPECT_EQ(Shown(1204, kPanel + "Rect_GameButtons/GameButton_LevelUp"), want.growButtons) << at;
        EXPECT_EQ(Shown(1204, kPanel + "Rect_GameButtons/GameButton_OK"), want.okButton) << at;
        const std::string level = TextAt(1204, kPanel + "Rect_SpecialInfo/Scroll View/Viewport/Content/Rect_Row/Text_SpecialSkillLevel");
        const int max = hero->ConfHero->skillMaxLv;
        // The text is level over maximum. With a skill at level 2 of 5, a mode with skillAtMax
        // reads "5/5" and any other mode "2/5".
        EXPECT_EQ(level, std::to_string(want.skillAtMax ? max : hero->Dhero.skilllevel()) + "/" + std::to_string(max)) << at;
        // Each mode starts from a closed window, so nothing the previous mode left showing can
        // pass for this one's.
        UITwoManager::HideWindow(1204);
    }
}

TEST_F(HeroInfoWindow, ALockedHeroOffersUnlockAndTheButtonsFollowTheStoreOnly) {
    msg::DHero d = Dressed()->Dhero;
    d.set_locked(true);
    const auto hero = Store(d);
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    EXPECT_TRUE(Shown(1204, "Rect_SetActive1/GameButton_Lock"));
    EXPECT_FALSE(Shown(1204, "Rect_SetActive1/GameButton_UnLock"));
    Click(1204, "Rect_SetActive1/GameButton_Lock");
    ASSERT_EQ(sent.back(), "msg.CSHeroLock");
    const auto request = LastSent<msg::CSHeroLock>();
    EXPECT_EQ(request.targetid(), hero->ID);
    // The request carries the state asked for, not the present one: a locked hero sends false.
    EXPECT_FALSE(request.locked());
    EXPECT_TRUE(Shown(1204, "Rect_SetActive1/GameButton_Lock"));  // nothing moves before the server says so
    // Another hero's update leaves the window on its hero.
    msg::DHero other = Bare()->Dhero;
    // The window's hero is locked and this one is not, so a window that took any hero's update for
    // its own would switch to the unlocked button here.
    other.set_locked(false);
    Store(other);
    EXPECT_TRUE(Shown(1204, "Rect_SetActive1/GameButton_Lock"));
    // The same message with only the lock changed stands for the server's answer. The window is
    // not reopened, so the buttons must change through the store's update alone.
    d.set_locked(false);
    Store(d);
    EXPECT_FALSE(Shown(1204, "Rect_SetActive1/GameButton_Lock"));
    EXPECT_TRUE(Shown(1204, "Rect_SetActive1/GameButton_UnLock"));
}

TEST_F(HeroInfoWindow, AHeroTheStoreLacksOffersNoLock) {
    // This record is built directly and never passed to Store, so the window can show it while a
    // lookup by its id finds nothing.
    auto shown = std::make_shared<HeroData>();
    ASSERT_TRUE(shown->InitDataBySn(10003, 1, 1));
    shown->ID = 999999;
    // The record itself claims to be locked. That neither button shows below proves that the store
    // decides, not this flag.
    shown->IsLock = true;
    OpenInfo(shown, OpenHeroInfoType::None);
    // The magnify button and the lock pair share one flag in the mode table. Seeing magnify here
    // shows that the mode allows the lock, so its absence comes from the store.
    EXPECT_TRUE(Shown(1204, "Rect_SetActive1/GameButton_Magnify"));
    EXPECT_FALSE(Shown(1204, "Rect_SetActive1/GameButton_UnLock"));
    EXPECT_FALSE(Shown(1204, "Rect_SetActive1/GameButton_Lock"));
    const std::size_t before = sent.size();
    Click(1204, "Rect_SetActive1/GameButton_UnLock");
    EXPECT_EQ(sent.size(), before) << "no lock request for a hero not stored";
}

TEST_F(HeroInfoWindow, ASkillAtLevelZeroShowsItsLevelOneValuesGreyed) {
    msg::DHero d = Bare()->Dhero;
    d.set_skilllevel(0);
    OpenInfo(Store(d), OpenHeroInfoType::FromHeroList);
    // Find may return null, so the path is looked up once for the test and again for the object;
    // both copies of the path must stay the same.
    engine::SceneObject* lines = Info()->ViewRoot()->transform().Find(kPanel + "Rect_SpecialInfo/Scroll View/Viewport/Content/Rect_SkillInfo") ?
        &Info()->ViewRoot()->transform().Find(kPanel + "Rect_SpecialInfo/Scroll View/Viewport/Content/Rect_SkillInfo")->gameObject() : nullptr;
    ASSERT_NE(lines, nullptr);
    // Without at least one line the loop below would check nothing and still pass.
    ASSERT_GT(lines->childCount(), 0);
    for (int i = 0; i < lines->childCount(); ++i) {
        engine::SceneObject* line = lines->GetChild(i);
        EXPECT_FALSE(line->GetChild(0)->activeSelf());  // the marker
        auto* text = line->transform().Find("Text_SkillIntroduce")->gameObject().GetComponent<engine::Text>();
        EXPECT_FLOAT_EQ(text->color().r, 0.5f);
    }
    // Only the lines fall back to level one; the handle goes on reporting the hero's real level,
    // 0.
    EXPECT_EQ(Info()->heroSkillHandle()->skillLevel(), 0);
}

// The skill lines start at the scroll view's left edge, and the equipment tab slides in to its
// place in the panel: both were once laid far outside what the player sees.
TEST_F(HeroInfoWindow, TheSkillLinesAndTheEquipmentTabStayInThePanel) {
    OpenInfo(Dressed(), OpenHeroInfoType::FromHeroList);
    // World rectangles take in the offset of every parent, so a line displaced by any object above
    // it is caught too.
    const auto view = Find<engine::RectTransform>(1204, kPanel + "Rect_SpecialInfo/Scroll View")->worldRect();
    const auto* lines = Find<engine::RectTransform>(1204, kPanel + "Rect_SpecialInfo/Scroll View/Viewport/Content/Rect_SkillInfo");
    ASSERT_GT(lines->childCount(), 0);
    for (int i = 0; i < lines->childCount(); ++i) {
        const auto line = dynamic_cast<const engine::RectTransform*>(lines->GetChild(i))->worldRect();
        // The tolerance is one percent of the view's width: a view 600 wide allows 6 units at
        // either edge.
        EXPECT_NEAR(line.xMin(), view.xMin(), 0.01f * view.width) << i;
        EXPECT_LE(line.xMax(), view.xMax() + 0.01f * view.width) << i;
    }
    auto* list = Find<engine::RectTransform>(1204, kPanel + "Rect_EquipItems");
    // The resting place is read before the click, because the click starts the slide and moves the
    // list away from it.
    const engine::Vector3 before = list->localPosition();
    Info()->heroSkillHandle()->ClickEquip();
    // The slide must have ended within this step, as the position is compared with the resting
    // place straight after.
    Frame(0.5);
    EXPECT_TRUE(Shown(1204, kPanel + "Rect_EquipItems"));
    EXPECT_NEAR(list->localPosition().y, before.y, 0.5f);
    EXPECT_NEAR(list->localPosition().x, before.x, 0.5f);
}

TEST_F(HeroInfoWindow, SlotsShowTheWornPiecesTheLaterOfAClassWinning) {
    msg::DHero d = Dressed()->Dhero;
    // Six pieces make index 0 a valid piece to copy and the piece added below the seventh, last in
    // the list.
    ASSERT_EQ(d.equips_size(), 6);
    // A second weapon after the first: the slot shows the later one.
    msg::DEquipInfo second = d.equips(0);
    // The copy keeps everything but the id, so both pieces compete for the same slot and only the
    // id tells which one won.
    second.set_id(7777);
    *d.add_equips() = second;
    OpenInfo(Store(d), OpenHeroInfoType::FromHeroList);
    Info()->heroSkillHandle()->ClickEquip();
    const auto& slots = Info()->heroSkillHandle()->showEquipItems();
    ASSERT_EQ(slots.size(), 6u);
    ASSERT_TRUE(slots[0]->piece());
    EXPECT_EQ(slots[0]->piece()->ID, 7777);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slots are counted from 0 and equipment types from 1, so slots[0] holds type 1 and
        // slots[5] type 6.
        EXPECT_EQ(slots[i]->GetItemType(), static_cast<int>(i) + 1);
        EXPECT_FALSE(Shown(1204, kPanel + "Rect_Equipment/EquipInfo" + std::to_string(i + 1)));
    }
}

// A worn piece's slot shows a mark for each rank the piece can reach and lights those it has; an
// empty slot shows neither its marks nor a level.
TEST_F(HeroInfoWindow, ASlotMarksItsPiecesRanksAndAnEmptyOneNone) {
    const auto marks = [](EquipItem& slot, const char* group) {
        // Counts the group's children that are switched on themselves, whatever their parents'
        // state. A group that is not found counts as 0.
        int shown = 0;
        engine::Transform* at = slot.transform().Find(std::string("Rect_Rank/") + group);
        for (int i = 0; at && i < at->childCount(); ++i) shown += at->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    for (int rank : {1, 2, 3}) {
        msg::DHero d = Dressed()->Dhero;
        // The first worn piece is the one that lands in slot 0, which is the slot read below.
        d.mutable_equips(0)->set_rank(rank);
        OpenInfo(Store(d), OpenHeroInfoType::FromHeroList);
        Info()->heroSkillHandle()->ClickEquip();
        ASSERT_FALSE(Info()->heroSkillHandle()->showEquipItems().empty());
        // The cell is fetched again on each pass, since the window has been hidden and opened anew
        // in between.
        EquipItem* worn = Info()->heroSkillHandle()->showEquipItems()[0].get();
        ASSERT_TRUE(worn && worn->piece() && worn->piece()->ConfEquipData);
        EquipItem& slot = *worn;
        engine::Transform* group = slot.transform().Find("Rect_Rank");
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->gameObject().activeSelf()) << rank;
        // The dark marks follow the most ranks the piece can have and the lit ones its present
        // rank: with maxTitle 4 and rank 2, four dark marks and two lit ones.
        EXPECT_EQ(marks(slot, "Image_BlackRankBg"), slot.piece()->ConfEquipData->maxTitle) << rank;
        EXPECT_EQ(marks(slot, "Image_LightRankBg"), rank);
        EXPECT_TRUE(slot.transform().Find("Text_EquipLevel")->gameObject().activeSelf()) << rank;
        UITwoManager::HideWindow(1204);
    }
    OpenInfo(Bare(), OpenHeroInfoType::FromHeroList);
    Info()->heroSkillHandle()->ClickEquip();
    for (const auto& weak : Info()->heroSkillHandle()->showEquipItems()) {
        EquipItem* slot = weak.get();
        // A bare hero's slots still have their cells; what is missing is the piece, and the view
        // shows its empty background instead.
        ASSERT_TRUE(slot && !slot->piece());
        EXPECT_FALSE(slot->transform().Find("Rect_Rank")->gameObject().activeSelf());
        EXPECT_FALSE(slot->transform().Find("Text_EquipLevel")->gameObject().activeSelf());
        EXPECT_TRUE(slot->transform().Find("IconMask/Img_NullBg")->gameObject().activeSelf());
    }
}

// Wear and take-off never stand on a filled cell, worn or in the bag, even where something showed
// them before the fill, and wear is left enabled; an empty slot keeps them as its view has them.
TEST_F(HeroInfoWindow, AFilledCellHidesItsWearAndTakeOffButtons) {
    const auto button = [](EquipItem& cell, const char* name) {
        return cell.transform().Find(name)->gameObject().GetComponent<GameButton>();
    };
    OpenInfo(Dressed(), OpenHeroInfoType::FromHeroList);
    HeroInfoSkillHandle& panel = *Info()->heroSkillHandle();
    panel.ClickEquip();
    std::vector<EquipItem*> cells;
    // The worn slots and one cell of the bag go into one list, so both kinds pass through the same
    // checks.
    for (const auto& weak : panel.showEquipItems()) cells.push_back(weak.get());
    // front() on an empty list is undefined, so an empty bag has to stop the test first.
    ASSERT_FALSE(panel.bagEquipItem().empty());
    cells.push_back(panel.bagEquipItem().front().get());
    for (EquipItem* cell : cells) {
        ASSERT_TRUE(cell && cell->piece());
        for (const char* name : {"GameButton_Load", "GameButton_UnLoad"}) {
            ASSERT_NE(button(*cell, name), nullptr) << name;
            // Both buttons are forced on, and wear is disabled below, so that the checks after the
            // refill can only pass if the fill itself resets them.
            button(*cell, name)->gameObject().SetActive(true);
        }
        button(*cell, "GameButton_Load")->SetButtonEnable(false);
        // The cell is refilled with the piece it already holds. Filling must therefore reset the
        // buttons even when the piece has not changed.
        cell->InitItem(&panel, OpenHeroInfoType::FromHeroList, Dressed(), cell->piece(), 0);
        EXPECT_FALSE(button(*cell, "GameButton_Load")->gameObject().activeSelf());
        EXPECT_FALSE(button(*cell, "GameButton_UnLoad")->gameObject().activeSelf());
        // Hidden and enabled are separate states: the wear button must come out of the fill
        // invisible yet able to take a click once something shows it.
        EXPECT_TRUE(button(*cell, "GameButton_Load")->IsButtonEnable);
    }
    UITwoManager::HideWindow(1204);
    OpenInfo(Bare(), OpenHeroInfoType::FromHeroList);
    Info()->heroSkillHandle()->ClickEquip();
    for (const auto& weak : Info()->heroSkillHandle()->showEquipItems()) {
        ASSERT_TRUE(weak.get() && !weak.get()->piece());
        EXPECT_FALSE(button(*weak.get(), "GameButton_Load")->gameObject().activeSelf());
        EXPECT_FALSE(button(*weak.get(), "GameButton_UnLoad")->gameObject().activeSelf());
    }
}

TEST_F(HeroInfoWindow, TheListNarrowsToAClassAndKeepsEighteenRowsForThirty) {
    Login({0, 30, 0, 0});
    OpenInfo(Bare(), OpenHeroInfoType::FromHeroList);
    HeroInfoSkillHandle& panel = *Info()->heroSkillHandle();
    panel.ClickEquip();
    EXPECT_EQ(panel.typeEquips().size(), 30u);
    // The list has fewer cells than pieces, 18 for 30, so a cell's index in bagEquipItem must not
    // be taken for a piece's index in typeEquips.
    EXPECT_EQ(panel.bagEquipItem().size(), 18u);
    panel.ShowTypeEquipItems(1);
    ASSERT_FALSE(panel.typeEquips().empty());
    for (const auto& piece : panel.typeEquips()) EXPECT_EQ(piece->ConfEquipData->classA, 1);
    // The narrowed list fits into the cells, so here each piece has one of its own.
    EXPECT_EQ(panel.bagEquipItem().size(), panel.typeEquips().size());
    // The slot tip's details leave the narrowed list as it is; its wear button closes the tip, and
    // closing it shows every piece again.
    const auto narrowed = panel.typeEquips().size();
    HeroesFeature::installTips();
    // The tip is shown anew on each call, because the button pressed on the previous one has
    // closed it.
    auto tip = [] {
        TipManager::Instance().ShowHeroEquipItemTips({0, 0}, 1000, 7, 2, std::any(), [](const std::any&) {});
        return TipManager::GetElement(TipElement::HeroEquipItemTips)->GetComponent<HeroEquipItemTips>();
    };
    tip()->EquipHeroUp();
    EXPECT_FALSE(TipManager::IsShowing(TipElement::HeroEquipItemTips));
    // Closing through the wear button must not count as an ordinary close, which would bring back
    // all thirty pieces.
    EXPECT_EQ(panel.typeEquips().size(), narrowed);
    tip()->EquipHeroDown();
    EXPECT_EQ(panel.typeEquips().size(), 30u);
}

TEST_F(HeroInfoWindow, WearAllAndStripAllAskTheServer) {
    OpenInfo(Dressed(), OpenHeroInfoType::FromHeroList);
    Info()->heroSkillHandle()->ClickEquip();
    Click(1204, kPanel + "Rect_EquipItems/GameButton_AllWear");
    auto request = LastSent<msg::CSEquipHeroUp>();
    EXPECT_EQ(sent.back(), "msg.CSEquipHeroUp");
    // Negative targets stand for the whole set instead of one piece's id: -3 wears all and -2
    // strips all. Both use the same message, so the target alone tells them apart.
    EXPECT_EQ(request.targetid(), -3);
    EXPECT_EQ(request.heroid(), 1000);
    Click(1204, kPanel + "Rect_EquipItems/GameButton_AllStrip");
    EXPECT_EQ(LastSent<msg::CSEquipHeroUp>().targetid(), -2);
}

TEST_F(HeroInfoWindow, TheEquipmentTabIsRememberedOnTheRecord) {
    // One record is held and passed to each opening, since the chosen tab is kept on it and not in
    // the window.
    const auto hero = Dressed();
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    Info()->heroSkillHandle()->ClickEquip();
    UITwoManager::HideWindow(1204);
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    EXPECT_EQ(Info()->heroSkillHandle()->skillType(), HeroInfoSkillHandle::SkillType::Equip);
    // Choosing the skill tab overwrites the remembered choice, so the last opening below can land
    // on the equipment tab only through the list's flag.
    Info()->heroSkillHandle()->ClickSpecialSkill();
    EXPECT_EQ(hero->isCkickType, CkickType::HeroDetails);
    UITwoManager::HideWindow(1204);
    // The hero list's equipment pick opens on the equipment tab whatever the record says.
    HeroListClassValues::isCkickSwallow = true;
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    EXPECT_EQ(Info()->heroSkillHandle()->skillType(), HeroInfoSkillHandle::SkillType::Equip);
}

TEST_F(HeroInfoWindow, ClosingRunsOkThenTheTeamEditorsActionOnlyInItsMode) {
    std::vector<std::string> order;
    WindowParams::HeroInfo info;
    info.HeroData = Bare();
    // Whether the window is open is asked when the callback runs, so each entry records on which
    // side of the closing it came. The window gets a copy of info, but the callbacks still write
    // to this one vector.
    info.OK = [&] { order.push_back(UITwoManager::IsOpen(1204) ? "OK while open" : "OK after"); };
    info.closeAction = [&] { order.push_back(UITwoManager::IsOpen(1204) ? "close while open" : "close after"); };
    info.OpenHeroInfoType = OpenHeroInfoType::FromEditTeam;
    Open(1204, std::any(info));
    Click(1204, "Rect_SetActive2/GameButton_Close");
    EXPECT_EQ(order, (std::vector<std::string>{"OK while open", "close after"}));
    order.clear();
    // Both callbacks stay set and only the mode changes, so the missing second entry is due to the
    // mode and not to an empty action.
    info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
    Open(1204, std::any(info));
    Click(1204, "Rect_SetActive2/GameButton_Close");
    EXPECT_EQ(order, (std::vector<std::string>{"OK while open"}));
}

TEST_F(HeroInfoWindow, TheBackKeyLeavesTheMagnifiedViewFirst) {
    OpenInfo(Dressed(), OpenHeroInfoType::FromHeroList);
    Click(1204, "Rect_SetActive1/GameButton_Magnify");
    EXPECT_TRUE(Info()->magnified());
    // The first back only ends the magnified view and leaves the window open; the second, with
    // nothing magnified, closes it.
    Info()->OnBack();
    EXPECT_FALSE(Info()->magnified());
    EXPECT_TRUE(UITwoManager::IsOpen(1204));
    Info()->OnBack();
    EXPECT_FALSE(UITwoManager::IsOpen(1204));
}

TEST_F(HeroInfoWindow, ARankPastTheTablesCapsAndMarksShowsWithoutReadingPastThem) {
    // The sample rows have three ranks and three caps; the row of marks holds four of each. A rank
    // past the row reads as its last, so the marks show three.
    msg::DHero d = Bare()->Dhero;
    d.set_rank(6);
    const auto hero = Store(d);
    // Makes sure that rank 6 really lies past the end of the caps; with six or more caps the test
    // would no longer reach the case it is for.
    ASSERT_LT(hero->ConfHero->titleLv.size(), 6u);
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    UIWindow* w = UITwoManager::GetWindow(1204);
    engine::SceneObject* marks = &w->ViewRoot()->transform().Find(kPanel + "Rect_Rank/Image_RankBg")->gameObject();
    int lit = 0;
    // The dark and lit marks are children of one row, the lit ones starting at kLitMarks. Each
    // active child adds 1 to the count.
    for (int i = Window_HeroInfoScript::kLitMarks; i < marks->childCount(); ++i) lit += marks->GetChild(i)->activeSelf();
    EXPECT_EQ(lit, 3);
    // Below the last rank's cap the bar shows the level row's experience.
    EXPECT_NE(TextAt(1204, kPanel + "Text_SliderExp"), "UI_Window_HeroLevelUp_13");
}
