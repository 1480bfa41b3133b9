// The hero list (1202): its grids, the saved sort order and the pick modes of its openers.
#include "HeroWindowFixture.h"

#include <limits>
#include <map>
#include <set>

#include "config/tables/ConfClass.h"
#include "config/ConfSchema.h"
#include "config/ConfStore.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfRelation.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "features/heroes/HeroListSort.h"
#include "features/viewparts/HeroItem_New.h"
#include "state/ApplicationModel.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "tablepack/TableWriter.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

namespace {
// The hero's row of the table as an experience card or not (the sample has no experience card),
// with as many ranks as asked, or its own.
std::shared_ptr<const ConfHero> HeroRowLike(const ConfHero& like, int exp, int maxTitle = -1) {
    static ConfStore store(1 << 16);
    tablepack::TableWriter w;
    for (const ColumnSchema& column : ConfSchema::Find(ConfHero::TableName)->columns) {
        std::string cell;
        if (column.name == "sn") cell = std::to_string(like.sn);
        else if (column.name == "exp") cell = std::to_string(exp);
        else if (column.name == "relation") cell = std::to_string(like.relation);
        else if (column.name == "star") cell = std::to_string(like.star);
        else if (column.name == "maxTitle") cell = std::to_string(maxTitle < 0 ? like.maxTitle : maxTitle);
        w.WriteCell(column.type, cell);
    }
    ConfRowReader reader(std::span<const std::uint8_t>(w.Bytes()), store);
    return std::make_shared<const ConfHero>(reader);
}

std::vector<std::int32_t> RowIds(engine::SceneObject* content) {
    std::vector<std::int32_t> ids;
    for (int i = 0; content && i < content->childCount(); ++i)
        if (auto* row = content->GetChild(i)->GetComponent<HeroItem_New>(); row && content->GetChild(i)->activeSelf())
            ids.push_back(row->ID());
    return ids;
}
}  // namespace

class HeroListWindow : public HeroWindowTest {
protected:
    ScrollViewLoop* Grid() { return Find<ScrollViewLoop>(1202, "scrollViewLoop_HeroLoopList"); }
    engine::SceneObject* Cells() { return Grid() && Grid()->content() ? &Grid()->content()->gameObject() : nullptr; }
};

TEST_F(HeroListWindow, ThirtyOneHeroesMakeThirtyRowsAndTheLastLineShowsEmptyCellsUpToTheBag) {
    Login({31, 0, 0, 0});
    PlayerModel::Instance().MaxHeroBagNum = 33;
    OpenList();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->heroRows(), 30u);
    ASSERT_NE(Cells(), nullptr);
    ASSERT_EQ(Cells()->childCount(), 30);
    // Scrolled to the end: indices 5 to 34 on the 30 rows; 31 and 32 are empty slots, 33 and 34
    // lie past the bag and are hidden.
    Grid()->InitScrollView(30, true, false);
    int empty = 0, hidden = 0;
    for (int i = 0; i < Cells()->childCount(); ++i) {
        engine::SceneObject* row = Cells()->GetChild(i);
        if (!row->activeSelf()) ++hidden;
        else if (row->GetComponent<HeroItem_New>()->ID() == 0) ++empty;
    }
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(hidden, 2);
    // Rows go back to the shared pool when the window closes, and are taken again next time.
    UITwoManager::HideWindow(1202);
    EXPECT_EQ(List()->heroRows(), 0u);
    EXPECT_GE(HeroItem_New::PooledCount(), 30u);
}

// A hero's row wears its avatar's background, its name plate and its class badge (by element, the
// badge's icon by class) and, while the family system is on, its family's icon; a hero of no
// family, or the system off, shows none.
TEST_F(HeroListWindow, ARowShowsItsHerosClassBadgeAndFamilyWhileFamiliesAreOn) {
    const NamedIcons icons;
    for (const char* closed : {"0", "1"}) {
        // After the login, whose switches would otherwise be the last word.
        Login({11, 0, 0, 0});
        msg::DGameSwitch family;
        family.set_switchkey("family_system_close");
        family.set_switchvalue(closed);
        google::protobuf::RepeatedPtrField<msg::DGameSwitch> list;
        *list.Add() = family;
        ApplicationModel::Instance().SetSwitch(list);
        OpenList();
        ASSERT_NE(Cells(), nullptr);
        int families = 0;
        for (int i = 0; i < Cells()->childCount(); ++i) {
            engine::SceneObject* row = Cells()->GetChild(i);
            auto* item = row->GetComponent<HeroItem_New>();
            if (!row->activeSelf() || !item || item->ID() == 0) continue;
            const auto hero = HeroModel::Instance().GetOneHero(item->ID());
            ASSERT_TRUE(hero && hero->ConfHero);
            const bool on = std::string(closed) == "0" && hero->ConfHero->family > 0;
            auto* icon = hero_view::Find<engine::Image>(row, "Rect_Hero/FamilyIcon");
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->gameObject().activeSelf(), on) << hero->ConfHero->sn << " closed " << closed;
            if (on) {
                ++families;
                EXPECT_EQ(icon->sprite()->name, ConfFamily::Get(hero->ConfHero->family)->icon) << hero->ConfHero->sn;
            }
            auto* avatarBg = hero_view::Find<engine::Image>(row, "Rect_Hero/Image_AvatarBg");
            ASSERT_TRUE(avatarBg && avatarBg->sprite());
            EXPECT_EQ(avatarBg->sprite()->name, ConfRelation::Get(hero->ConfHero->relation)->avatarBg) << hero->ConfHero->sn;
            // The element's card frame, sliced so that its band keeps its width round the tall card.
            auto* frame = hero_view::Find<engine::Image>(row, "Rect_Hero/Image_Bg");
            ASSERT_TRUE(frame && frame->sprite());
            EXPECT_EQ(frame->sprite()->name, ConfRelation::Get(hero->ConfHero->relation)->cardFrameImage) << hero->ConfHero->sn;
            EXPECT_EQ(frame->type, engine::Image::Type::Sliced);
            auto* plate = hero_view::Find<engine::Image>(row, "Rect_Hero/Rect_Bottom");
            ASSERT_TRUE(plate && plate->sprite());
            EXPECT_EQ(plate->sprite()->name, "icon_hero_frame_namebg" + std::to_string(hero->ConfHero->relation)) << hero->ConfHero->sn;
            if (hero->ConfClass) {
                auto* cls = hero_view::Find<engine::Image>(row, "Rect_Hero/Image_Class/Image_TalentIcon");
                ASSERT_TRUE(cls && cls->sprite());
                EXPECT_EQ(cls->sprite()->name, hero->ConfClass->icon) << hero->ConfHero->sn;
                auto* frame = hero_view::Find<engine::Image>(row, "Rect_Hero/Image_Class/Image_TalentBg");
                ASSERT_TRUE(frame && frame->sprite());
                EXPECT_EQ(frame->sprite()->name, ConfRelation::Get(hero->ConfHero->relation)->heroCardClassBgFrame);
            }
        }
        EXPECT_EQ(families > 0, std::string(closed) == "0");
        UITwoManager::HideWindow(1202);
    }
}

// A hero's row names the normal teams that hold the hero on its team plate, in order and apart by
// blanks; a hero in no normal team shows no plate.
TEST_F(HeroListWindow, ARowsTeamPlateNamesEachNormalTeamOfItsHero) {
    Login({11, 0, 0, 0});
    ASSERT_GE(player.heroes.hero_size(), 2);
    const std::int32_t twice = player.heroes.hero(0).id(), none = player.heroes.hero(1).id();
    google::protobuf::RepeatedPtrField<msg::DTeam> teams;
    for (int type : {3, 1, 201}) {
        msg::DTeam& team = *teams.Add();
        team.set_teamtype(type);
        msg::DTeamItem& item = *team.add_items();
        item.set_positionid(1);
        item.set_heroid(twice);
        item.set_troopid(0);
    }
    EditTeamNewModel::Instance().SCTeamUpdate(teams);
    OpenList();
    ASSERT_NE(Cells(), nullptr);
    std::map<std::int32_t, engine::SceneObject*> rows;
    for (int i = 0; i < Cells()->childCount(); ++i)
        if (auto* item = Cells()->GetChild(i)->GetComponent<HeroItem_New>(); item && item->ID() != 0) rows[item->ID()] = Cells()->GetChild(i);
    ASSERT_TRUE(rows.count(twice) && rows.count(none));
    engine::SceneObject* plate = hero_view::Find(rows[twice], "Rect_Hero/Image_Team");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    auto* text = hero_view::Find<engine::Text>(plate, "Text_Team");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), LanguageManager::Instance().GetLanguageText("UI_Window_HeroListScript_02", std::string("1 3")));
    EXPECT_FALSE(hero_view::Find(rows[none], "Rect_Hero/Image_Team")->activeSelf());
    EditTeamNewModel::Instance().SwitchAccount();
}

// The empty face's button is a control only on the raids screen's defence team, whose owner gives
// it its action; an experience-card hero wears its mark where the rank strip would stand.
TEST_F(HeroListWindow, TheEmptyFaceAnswersOnlyOnTheRaidsScreenAndAnExperienceCardWearsItsMark) {
    HeroItem_New* row = HeroItem_New::GetHeroItem(nullptr);
    ASSERT_NE(row, nullptr);
    auto* face = hero_view::Find<GameButton>(&row->gameObject(), "Image_NoData/Image_NoDataBtn");
    ASSERT_NE(face, nullptr);
    int opened = 0;
    row->IniUI(nullptr, OpenHeroInfoType::FromRaids, false, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
    EXPECT_FALSE(face->isActiveAndEnabled()) << "no action given yet";
    // The action outlives a fill, as the owner sets it after one.
    row->SetClickNoDataAction([&opened] { ++opened; });
    for (const OpenHeroInfoType type : {OpenHeroInfoType::FromRaids, OpenHeroInfoType::FromHeroList, OpenHeroInfoType::FromEditTeam}) {
        SCOPED_TRACE(static_cast<int>(type));
        const bool raids = type == OpenHeroInfoType::FromRaids;
        row->IniUI(nullptr, type, false, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
        EXPECT_EQ(face->isActiveAndEnabled(), raids);
        const int before = opened;
        row->ClickNoData();
        EXPECT_EQ(opened - before, raids ? 1 : 0);
    }
    // A hero fills the row: the face is gone and its button with it.
    OpenList();
    ASSERT_NE(List(), nullptr);
    const auto hero = List()->heroDatas().front();
    ASSERT_TRUE(hero && hero->ConfHero);
    UITwoManager::HideWindow(1202);
    for (const int exp : {0, 1}) {
        hero->ConfHero = HeroRowLike(*hero->ConfHero, exp);
        row->IniUI(hero, OpenHeroInfoType::FromHeroList, true, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
        EXPECT_FALSE(face->gameObject().activeInHierarchy());
        EXPECT_EQ(hero_view::Find(&row->gameObject(), "Rect_Hero/Rect_ExpCard")->activeSelf(), exp == 1) << exp;
    }
    engine::Object::DestroyImmediate(&row->gameObject());
}

// The rank strip is as tall as the hero's ranks ask, and the talent badge stands above its last
// slot, clear of every slot, for each number of ranks the card holds; an experience card has none.
TEST_F(HeroListWindow, TheRankStripFitsTheRanksAndTheTalentBadgeStandsClearAboveTheLast) {
    OpenList();
    ASSERT_NE(List(), nullptr);
    const auto hero = List()->heroDatas().front();
    ASSERT_TRUE(hero && hero->ConfHero);
    UITwoManager::HideWindow(1202);
    HeroItem_New* row = HeroItem_New::GetHeroItem(nullptr);
    ASSERT_NE(row, nullptr);
    engine::SceneObject* card = &row->gameObject();
    const auto rectOf = [card](const std::string& path) {
        return hero_view::Find(card, path)->GetComponent<engine::RectTransform>()->worldRect();
    };
    for (const int ranks : {1, 2, 3, 4}) {
        SCOPED_TRACE(ranks);
        hero->ConfHero = HeroRowLike(*hero->ConfHero, 0, ranks);
        row->IniUI(hero, OpenHeroInfoType::FromHeroList, true, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
        EXPECT_TRUE(hero_view::Find(card, "Rect_Hero/Rect_Rank")->activeSelf());
        EXPECT_FLOAT_EQ(rectOf("Rect_Hero/Rect_Rank").height, static_cast<float>(ranks * 15 + 10));
        const engine::Rect badge = rectOf("Rect_Hero/Image_TalentLevel");
        const engine::Rect last = rectOf("Rect_Hero/Rect_Rank/Dark/D" + std::to_string(ranks - 1));
        EXPECT_NEAR(badge.yMin(), last.center().y + 10.0f, 0.01f);
        EXPECT_NEAR(badge.center().x, last.center().x, 0.01f);
        for (int i = 0; i < ranks; ++i) {
            const engine::Rect slot = rectOf("Rect_Hero/Rect_Rank/Dark/D" + std::to_string(i));
            EXPECT_TRUE(slot.yMax() <= badge.yMin() || slot.xMax() <= badge.xMin() || slot.xMin() >= badge.xMax()) << "slot " << i;
            EXPECT_TRUE(hero_view::Find(card, "Rect_Hero/Rect_Rank/Dark/D" + std::to_string(i))->activeSelf());
        }
    }
    hero->ConfHero = HeroRowLike(*hero->ConfHero, 1, 3);
    row->IniUI(hero, OpenHeroInfoType::FromHeroList, true, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
    EXPECT_FALSE(hero_view::Find(card, "Rect_Hero/Rect_Rank")->activeSelf());
    EXPECT_FLOAT_EQ(rectOf("Rect_Hero/Rect_Rank").height, 55.0f) << "sized even when hidden";
    engine::Object::DestroyImmediate(card);
}

TEST_F(HeroListWindow, NoHeroMakesNoRow) {
    HeroModel::Instance().JiaZai({}, {});
    OpenList();
    EXPECT_EQ(List()->heroRows(), 0u);
}

TEST_F(HeroListWindow, TheChosenOrderIsSavedAndOpensTheListAgain) {
    engine::SettingsStore::SetString("SaveHeroListType", "Whatever");
    OpenList();
    EXPECT_EQ(List()->heroListSortType(), HeroListSortType::Power);
    const auto byPower = RowIds(Cells());
    Click(1202, "gameObject_Sort/gameButton_SortByName");
    EXPECT_EQ(engine::SettingsStore::GetString("SaveHeroListType"), "Name");
    const auto byName = RowIds(Cells());
    EXPECT_NE(byName, byPower);
    // The rows follow the list's own order at once.
    std::vector<std::int32_t> expected;
    for (const auto& h : List()->heroDatas()) expected.push_back(h->ID);
    EXPECT_EQ(byName, expected);
    UITwoManager::HideWindow(1202);
    OpenList();
    EXPECT_EQ(List()->heroListSortType(), HeroListSortType::Name);
    EXPECT_EQ(RowIds(Cells()), byName);
    Click(1202, "gameObject_Sort/gameButton_SortByElement");
    EXPECT_EQ(engine::SettingsStore::GetString("SaveHeroListType"), "Element");
}

TEST_F(HeroListWindow, WhileTheGuideRunsTheListTakesTheGuideOrder) {
    guide = true;
    // The sample guide levels up the second hero row.
    msg::DHero d = HeroModel::Instance().GetSYValue().back()->Dhero;
    d.set_confid(10002);
    Store(d);
    OpenList();
    auto expected = HeroModel::Instance().GetSYValue();
    HeroListSort::HeroGuide(expected, ConfConstants::GetIntOr0("GUIDE_STEP_HERO_LEVEL_UP_ID", ConfConstants::Need::Optional));
    EXPECT_EQ(List()->heroDatas(), expected);
    EXPECT_GE(guideSteps, 1);  // opening advances the guide
}

TEST_F(HeroListWindow, EachOpenerGetsItsLayoutAndItsTap) {
    struct Case {
        const char* what;
        WindowParams::HeroList param;
        Window_HeroListScript::ToggleEnumType tab;
        bool cancelBar;
    };
    using Tab = Window_HeroListScript::ToggleEnumType;
    const Case cases[] = {
        {"browse", {}, Tab::Hero, false},
        {"talent pick, even with the equipment flag", {OnClickHeroType::ShowTalent, true, false}, Tab::Hero, true},
        {"equipment list", {OnClickHeroType::ShowEquipList, false, false}, Tab::HandBook, false},
        {"browse on the equipment tab", {OnClickHeroType::ShowInfo, true, false}, Tab::HandBook, false},
    };
    for (const Case& c : cases) {
        OpenList(c.param);
        EXPECT_EQ(List()->toggleEnumType(), c.tab) << c.what;
        EXPECT_EQ(Shown(1202, "Rect_Ut2/Rect_Cancel"), c.cancelBar) << c.what;
        EXPECT_EQ(OnScreen(1202, "Rect_HeroEquipment"), c.tab == Tab::HandBook) << c.what;
        UITwoManager::HideWindow(1202);
    }
}

TEST_F(HeroListWindow, TapsOpenTheInfoOrRefuseAPickThatDoesNotFit) {
    OpenList();
    const auto hero = List()->heroDatas().front();
    List()->ClickHero(hero);
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1204));
    const auto* info = std::any_cast<WindowParams::HeroInfo>(&UITwoManager::GetWindow(1204)->Data());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HeroData, hero);
    EXPECT_EQ(info->OpenHeroInfoType, OpenHeroInfoType::FromHeroList);
    UITwoManager::HideWindow(1204);
    UITwoManager::HideWindow(1202);

    // Talent pick: the sample heroes are of rank 1, so each is refused and nothing opens.
    OpenList({OnClickHeroType::ShowTalent, false, false});
    List()->ClickHero(hero);
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(2801));
    // A rank-2 hero opens the talent window.
    msg::DHero ranked = hero->Dhero;
    ranked.set_rank(2);
    List()->ClickHero(Store(ranked));
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2801));
    UITwoManager::HideWindow(2801);
    // In talent pick the cancel button closes the list.
    Click(1202, "Rect_Ut2/Rect_Cancel/GameButton_Cancel");
    EXPECT_FALSE(UITwoManager::IsOpen(1202));
}

TEST_F(HeroListWindow, TheEquipmentPickMarksTheHandOverUntilCancelled) {
    OpenList();
    Click(1202, "Rect_UT1/Rect_Bottom/gameButton_EquipSwallow");
    EXPECT_TRUE(HeroListClassValues::isCkickSwallow);
    EXPECT_EQ(List()->clickHeroType(), OnClickHeroType::ShowHeroEquip);
    Click(1202, "Rect_Ut2/Rect_Cancel/GameButton_Cancel");
    EXPECT_FALSE(HeroListClassValues::isCkickSwallow);
    EXPECT_EQ(List()->clickHeroType(), OnClickHeroType::ShowInfo);
    // Closing clears the new marks and asks the server to clear its red points.
    sent.clear();
    Click(1202, "Rect_Top/gameButton_Close");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSClearRedPoint"), 2);
}

// The two bottom bars take turns: the one slid off the screen goes, so that the one in its place
// takes the taps and Cancel's slide shows its end.
TEST_F(HeroListWindow, TheBarSlidAwayGoesAndTheOtherTakesItsPlace) {
    OpenList();
    Click(1202, "Rect_UT1/Rect_Bottom/gameButton_LevelUp");
    for (int i = 0; i < 3; ++i) Frame(0.15);
    EXPECT_FALSE(Shown(1202, "Rect_UT1/Rect_Bottom"));
    EXPECT_TRUE(Shown(1202, "Rect_Ut2/Rect_Cancel"));
    Click(1202, "Rect_Ut2/Rect_Cancel/GameButton_Cancel");
    for (int i = 0; i < 3; ++i) Frame(0.15);
    EXPECT_FALSE(Shown(1202, "Rect_Ut2/Rect_Cancel"));
    EXPECT_TRUE(Shown(1202, "Rect_UT1/Rect_Bottom"));
}

// A Cancel whose slide was cut short, by leaving the list or by a new pick, leaves nothing behind
// that ends the next pick: its prompt and Cancel stay until the player cancels.
TEST_F(HeroListWindow, ACancelCutShortDoesNotEndTheNextPick) {
    for (const bool reopen : {true, false}) {
        SCOPED_TRACE(reopen ? "left and opened again" : "picked again at once");
        OpenList();
        Click(1202, "Rect_UT1/Rect_Bottom/gameButton_LevelUp");
        for (int i = 0; i < 3; ++i) Frame(0.15);
        Click(1202, "Rect_Ut2/Rect_Cancel/GameButton_Cancel");
        if (reopen) {
            UITwoManager::HideWindow(1202);
            OpenList();
            Click(1202, "Rect_UT1/Rect_Bottom/gameButton_EquipSwallow");
        } else {
            List()->StartConsume();
        }
        for (int i = 0; i < 6; ++i) Frame(0.15);
        EXPECT_EQ(List()->clickHeroType(), OnClickHeroType::ShowHeroEquip);
        EXPECT_TRUE(Shown(1202, "Rect_Ut2/Rect_Cancel"));
        EXPECT_FALSE(Shown(1202, "Rect_UT1/Rect_Bottom"));
        UITwoManager::HideWindow(1202);
    }
}

TEST_F(HeroListWindow, TheAlbumLaysEachStarsEntriesOutInAGridBelowItsTitle) {
    SampleAssets assets;  // the album shows only heroes with a picture
    OpenList();
    ASSERT_NE(List(), nullptr);
    int entries = 0;
    for (int star = 1; star <= 5; ++star) {
        const std::string group = "scrollViewLoop_HeroAlbum/Viewport/Content/StartTypeItem" + std::to_string(star);
        auto* images = Find<engine::RectTransform>(1202, group + "/AlbumImages");
        auto* title = Find<engine::RectTransform>(1202, group + "/TitleBg");
        ASSERT_TRUE(images && title) << star;
        std::set<std::pair<float, float>> places;
        int shown = 0;
        for (int i = 0; i < images->childCount(); ++i) {
            engine::Transform* entry = images->GetChild(i);
            if (!entry->gameObject().activeSelf()) continue;
            ++shown;
            const engine::Vector3 at = entry->position();
            EXPECT_TRUE(places.insert({at.x, at.y}).second) << "star " << star << " entry " << i << " shares its place";
            EXPECT_LT(at.y, title->position().y) << "star " << star << " entry " << i << " stands above its title";
        }
        // The grid grows with its entries, so the next group's title starts below them.
        if (shown > 0) {
            EXPECT_GT(images->rect().height, 0.0f) << star;
        }
        entries += shown;
    }
    EXPECT_GE(entries, 2);
}

// The break-up list shows every classed hero's class, whatever its rank; the other lists only from
// the second rank.
TEST_F(HeroListWindow, TheBreakUpListShowsTheClassOfAFirstRankHero) {
    OpenList();
    ASSERT_NE(List(), nullptr);
    std::shared_ptr<HeroData> hero;
    for (const auto& h : List()->heroDatas())
        if (h && h->ConfHero && h->ConfClass) hero = h;
    UITwoManager::HideWindow(1202);
    ASSERT_NE(hero, nullptr) << "a sample hero with a class";
    const int rank = hero->Dhero.rank();
    hero->Dhero.set_rank(1);
    HeroItem_New* row = HeroItem_New::GetHeroItem(nullptr);
    ASSERT_NE(row, nullptr);
    for (const OpenHeroInfoType type : {OpenHeroInfoType::FromHeroBreakUp, OpenHeroInfoType::FromHeroList}) {
        SCOPED_TRACE(static_cast<int>(type));
        row->IniUI(hero, type, true, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
        EXPECT_EQ(hero_view::Find(&row->gameObject(), "Rect_Hero/Image_Class")->activeSelf(), type == OpenHeroInfoType::FromHeroBreakUp);
    }
    hero->Dhero.set_rank(rank);
    engine::Object::DestroyImmediate(&row->gameObject());
}
