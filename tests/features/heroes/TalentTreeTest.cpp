// The talent tree of the talent window and its two tips: where the nodes and lines stand, how a
// node and its lines look for what the hero learned, the info tip's heights and the order of its
// learning checks, the item tip's rows, and the equipment slot tip's two buttons.
#include "HeroWindowFixture.h"

#include "config/NamedRows.h"
#include "config/TableFixture.h"

#include "config/tables/ConfTalentClassRelation.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/RectTransform.h"
#include "features/heroes/HeroEquipItemTips.h"
#include "features/heroes/HeroesFeature.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentItem.h"
#include "features/heroes/TalentTips.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/resource.pb.h"
#include "state/TalentModel.h"
#include "ui/TipPlacement.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
// The exact tint a locked node's icon must have; colours are compared for equality, so a slightly
// different grey fails the test.
const engine::Color kGrey{0.61f, 0.61f, 0.61f, 1};
}

// Works on talent tree 1 and on one hero whose class uses it. The tree, the resources and the
// stores are singletons that outlive a test, so whatever a test changes here has to be put back in
// the destructor. The usual order is Shape, then Hero, then OpenTree, then Node.
class TalentTree : public HeroWindowTest {
protected:
    TalentTree() {
        HeroesFeature::installTips();
        auto& trees = TalentModel::Instance().talentTreeDict;
        // A copy taken before a test can call Shape, which overwrites the same entry. at() throws
        // if the tables hold no tree 1.
        savedTree_ = trees.at(1);
        // Plenty of both resources by default, so that only a test that lowers them meets a
        // shortfall.
        PlayerModel::Instance().Food = 1'000'000;
        PlayerModel::Instance().Mineral = 1'000'000;
        // The shortfall prices read the food and iron price tables.
        PlayerModel::Instance().InitDiamondPairs();
    }
    // Runs before the base destructor, so the tips are gone before the hooks are removed and the
    // stores are emptied.
    ~TalentTree() override {
        TipManager::HideAllTips();
        TalentModel::Instance().talentTreeDict.at(1) = savedTree_;
        PlayerModel::Instance().Food = 0;
        PlayerModel::Instance().Mineral = 0;
    }
    // The first hero of the store whose class has tree 1, at rank 2, with these cells learned.
    std::shared_ptr<HeroData> Hero(std::vector<int> learnt, int level = 0) {
        // The search runs once. Later calls change the same hero, which lets a test alter what an
        // open tree's hero has learned simply by calling Hero again.
        if (!heroId_)
            for (const auto& hero : HeroModel::Instance().GetSYValue())
                if (hero->ConfTalentClassRelation && hero->ConfTalentClassRelation->talentGridId == 1) {
                    heroId_ = hero->ID;
                    break;
                }
        // EXPECT and not ASSERT, because ASSERT needs a function returning void and this one
        // returns the hero.
        EXPECT_NE(heroId_, 0) << "no hero of tree 1";
        // A copy of the stored server record: it is edited here and goes back through the update
        // handler, as a server change would.
        msg::DHero d = HeroModel::Instance().KeyChaData(heroId_)->Dhero;
        d.set_rank(2);
        // Level 0 means the hero keeps the level of its record.
        if (level) d.set_level(level);
        // The list given is the whole of what is learned, not an addition: Hero({}) leaves the
        // hero with no talent at all.
        d.clear_talents();
        for (int sn : learnt) d.add_talents(sn);
        return Store(d);
    }
    // Replaces tree 1 by the given rows and columns. A cell's number in this tree is 1000 + 10 *
    // row + column, so {2, {1, 2}} makes 1021 and 1022, and {4, {0}} makes 1040. Call it before
    // OpenTree, which draws the tree from this data.
    void Shape(std::map<int, std::vector<int>> rows) {
        TalentTreeData tree(1);
        for (const auto& [row, columns] : rows)
            for (int c : columns) tree.SetNode(row, c);
        TalentModel::Instance().talentTreeDict.at(1) = tree;
    }
    // Null while window 2801 is not there or is of another type. OpenTree asserts on it, and Node
    // relies on that.
    const TalentTreeLogic* Tree() {
        auto* w = dynamic_cast<Window_Talent*>(UITwoManager::GetWindow(2801));
        return w ? w->treeLogic() : nullptr;
    }
    // Searches the drawn nodes by cell number on each call, so no pointer is kept from one opening
    // to the next. Null when the tree drew no such cell.
    TalentItem* Node(int sn) {
        for (TalentItem* item : Tree()->talentItems())
            if (item->TalentGridId() == sn) return item;
        return nullptr;
    }
    // The frame has to run before the tree is looked for. A failing ASSERT leaves only this
    // helper, not the test that called it.
    void OpenTree(const std::shared_ptr<HeroData>& hero) {
        Open(2801, std::any(WindowParams::Talent{hero}));
        Frame();
        ASSERT_NE(Tree(), nullptr);
    }
    // Reads the object's own flag, not that of its parents; a null object counts as not lit.
    static bool Lit(engine::SceneObject* o) { return o && o->activeSelf(); }

    TalentTreeData savedTree_;
    // 0 until Hero has found one.
    std::int32_t heroId_ = 0;
};

TEST_F(TalentTree, RowsOfOneTwoTwoOneStandAtTheirHeightsWithTheirLines) {
    Shape({{1, {0}}, {2, {1, 2}}, {3, {1, 2}}, {4, {0}}});
    OpenTree(Hero({}));
    struct Case {
        int grid, lines;
        float x, y;
        std::vector<int> angles;
    };
    // The drop between rows depends on their widths: 280 between a lone cell and a pair (-150 to
    // -430, -890 to -1170) and 460 between two pairs (-430 to -890). Lines are diagonal to or from
    // a lone cell and straight between pairs; the first row has none.
    const Case cases[] = {{1010, 0, 0, -150, {}},         {1021, 1, -290, -430, {-45}}, {1022, 1, 290, -430, {45}},
                          {1031, 1, -290, -890, {0}},     {1032, 1, 290, -890, {0}},    {1040, 2, 0, -1170, {45, -45}}};
    ASSERT_EQ(Tree()->talentItems().size(), std::size(cases));
    for (const Case& c : cases) {
        TalentItem* node = Node(c.grid);
        ASSERT_NE(node, nullptr) << c.grid;
        EXPECT_EQ(node->transform().localPosition().x, c.x) << c.grid;
        EXPECT_EQ(node->transform().localPosition().y, c.y) << c.grid;
        std::vector<int> angles;
        for (TalentLineItem* line : {node->lineItem1.get(), node->lineItem2.get()})
            if (line) angles.push_back(line->angle);
        EXPECT_EQ(angles, c.angles) << c.grid;
    }
    auto* content = Find<engine::RectTransform>(2801, "ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // The lowest node stands at -1170, so the content reaches 200 past it.
    EXPECT_EQ(content->sizeDelta().y, 1370);
}

TEST_F(TalentTree, AMissingRowEndsTheTreeAndACellWithoutItsRowIsLogged) {
    // Looks the content up on each call, since the window is hidden and opened again between the
    // readings.
    auto height = [this] { return Find<engine::RectTransform>(2801, "ScrollView/Viewport/Content")->sizeDelta().y; };
    Shape({{1, {0}}, {2, {1, 2}}, {4, {0}}});
    OpenTree(Hero({}));
    // Row 3 is absent, so row 4 is not drawn although it has a cell: one node of row 1 and two of
    // row 2 remain.
    EXPECT_EQ(Tree()->talentItems().size(), 3u);
    UITwoManager::HideWindow(2801);
    // A second of virtual time passes after the hiding, before the tree is reshaped and the window
    // opened again.
    Frame(1);

    // No first row: nothing is drawn and the content takes no room.
    Shape({{2, {0}}});
    OpenTree(Hero({}));
    EXPECT_TRUE(Tree()->talentItems().empty());
    EXPECT_EQ(height(), 0);
    UITwoManager::HideWindow(2801);
    Frame(1);

    testconf::LogLines log;
    // Row 2, column 5 gives cell 1025, for which the talent table has no row. The log text below
    // says that this talent was not found.
    Shape({{1, {0}}, {2, {5}}});
    OpenTree(Hero({}));
    EXPECT_EQ(log.Count("天赋没找到,TalentGridId ==1025"), 1);
}

TEST_F(TalentTree, NodesAndLinesFollowWhatTheHeroLearned) {
    // 1021 learned: its other side 1022 is locked although its prerequisite is learned.
    const auto hero = Hero({1010, 1021});
    OpenTree(hero);
    auto icon = [this](int sn) { return hero_view::Find<engine::Image>(&Node(sn)->gameObject(), "GameButton/Icon")->color(); };
    EXPECT_EQ(icon(1021), engine::Color::white());
    EXPECT_EQ(icon(1022), kGrey);
    EXPECT_EQ(icon(1030), engine::Color::white());  // learnable: one prerequisite is enough
    EXPECT_TRUE(Lit(hero_view::Find(&Node(1021)->gameObject(), "ImageLight")));
    EXPECT_FALSE(Lit(hero_view::Find(&Node(1022)->gameObject(), "ImageLight")));
    struct Case {
        int grid;
        int line;
        const char* sprite;
        bool bg;
    };
    const Case lines[] = {{1021, 1, "Ui_Talent_frame_006", true},    // learned under a learned cell
                          {1022, 1, "Ui_Talent_frame_004", false},   // locked by its other side
                          {1030, 1, "Ui_Talent_frame_005", false},   // open towards the learned 1021
                          {1030, 2, "Ui_Talent_frame_004", false}};  // closed towards 1022
    for (const Case& c : lines) {
        TalentLineItem* line = (c.line == 1 ? Node(c.grid)->lineItem1 : Node(c.grid)->lineItem2).get();
        ASSERT_NE(line, nullptr) << c.grid;
        EXPECT_EQ(line->sprite, c.sprite) << c.grid << "/" << c.line;
        EXPECT_EQ(Lit(line->lineBgGo.get()), c.bg) << c.grid << "/" << c.line;
    }
    // A locked diagonal towards the right is mirrored.
    EXPECT_EQ(Node(1030)->lineItem2->lineImage->transform().localScale().x, -1);
}

TEST_F(TalentTree, ACellOutsideThePairColumnsIsLockedByNoOtherSide) {
    // The sample's cell 1022 moved to column 3 as 1023: learning 1021 leaves it learnable.
    struct Restore {
        // A destructor, so the sample table comes back even when an ASSERT leaves the test early;
        // later tests read the same static table.
        ~Restore() { table_fixture::LoadSample<ConfTalentGrid>(); }
    } restore;
    std::vector<table_fixture::NamedRow> rows;
    // Every row is copied out as text before LoadNamed replaces the table. For the moved cell both
    // the number and the column change, because the tree derives the one from the other: row 2,
    // column 3 is 1023.
    for (const auto& r : ConfTalentGrid::array) {
        const bool moved = r->sn == 1022;
        rows.push_back({{"sn", std::to_string(moved ? 1023 : r->sn)}, {"talentGridId", std::to_string(r->talentGridId)},
                        {"row", std::to_string(r->row)}, {"column", std::to_string(moved ? 3 : r->column)},
                        {"requirePosId1", std::to_string(r->requirePosId1)}, {"requirePosId2", std::to_string(r->requirePosId2)},
                        {"relatedTalentId", std::to_string(r->relatedTalentId)}});
    }
    table_fixture::LoadNamed<ConfTalentGrid>(rows);
    Shape({{1, {0}}, {2, {1, 3}}});
    OpenTree(Hero({1010, 1021}));
    ASSERT_NE(Node(1023), nullptr);
    // The same learned cell 1021 does lock 1022 in the test above; the lock holds between columns
    // 1 and 2 only, and column 3 stands outside that pair.
    EXPECT_FALSE(Node(1023)->mutexIsActive);
    EXPECT_EQ(hero_view::Find<engine::Image>(&Node(1023)->gameObject(), "GameButton/Icon")->color(), engine::Color::white());
}

TEST_F(TalentTree, ALoneCellUnderAPairLightsOnlyTheLineToTheSideLearned) {
    // No Shape here: the sample's own tree is used. With 1030 itself learned, its line to 1021
    // goes from the open sprite 005 to the learned 006, while the line to the unlearned 1022 stays
    // closed.
    OpenTree(Hero({1010, 1021, 1030}));
    EXPECT_EQ(Node(1030)->lineItem1->sprite, "Ui_Talent_frame_006");
    EXPECT_TRUE(Lit(Node(1030)->lineItem1->lineBgGo.get()));
    EXPECT_EQ(Node(1030)->lineItem2->sprite, "Ui_Talent_frame_004");
    EXPECT_FALSE(Lit(Node(1030)->lineItem2->lineBgGo.get()));
}

TEST_F(TalentTree, OnlyTheLargestLearnedCellShowsTheHighlightAfterARefresh) {
    OpenTree(Hero({}));
    auto* w = dynamic_cast<Window_Talent*>(UITwoManager::GetWindow(2801));
    // Collects the cells whose highlight is on, in drawing order, so a second lit cell would show
    // up in the comparison.
    auto effects = [this] {
        std::vector<int> shown;
        for (TalentItem* item : Tree()->talentItems())
            if (Lit(hero_view::Find(&item->gameObject(), "effect_ui_talent_lvup"))) shown.push_back(item->TalentGridId());
        return shown;
    };
    w->RefreshShow();
    EXPECT_TRUE(effects().empty());
    // Changes the stored hero behind the open window; the returned pointer is not needed, as the
    // refresh below makes the tree show the new state. Of 1010, 1021 and 1030 only the largest
    // number may light up.
    Hero({1010, 1021, 1030});
    w->RefreshShow();
    EXPECT_EQ(effects(), std::vector<int>{1030});
}

TEST_F(TalentTree, TheInfoTipsHeightFollowsItsState) {
    const auto hero = Hero({1010, 1021}, 60);
    OpenTree(hero);
    // Goes through the node's own click, so the node is selected as well as the tip shown.
    auto open = [this](int sn) {
        Node(sn)->OnClick();
        auto* view = TipManager::GetElement(TipElement::TalentInfoTips);
        return view ? view->GetComponent<TalentInfoTipsScript>() : nullptr;
    };
    auto shown = [](const char* name) {
        auto* view = TipManager::GetElement(TipElement::TalentInfoTips);
        engine::Transform* t = view->transform().FindDescendant(name);
        return t && t->gameObject().activeSelf();
    };
    // Measured from the text now in the tip, so the expected heights hold whatever the
    // description's length. Call it while the tip of the cell in question is up.
    auto descHeight = [] {
        auto* view = TipManager::GetElement(TipElement::TalentInfoTips);
        return view->transform().FindDescendant("talentDescText")->gameObject().GetComponent<engine::Text>()->preferredHeight();
    };
    TalentInfoTipsScript* tip = open(1021);
    ASSERT_NE(tip, nullptr);
    // A learned cell needs neither conditions nor button, which leaves the description plus 150.
    EXPECT_FLOAT_EQ(tip->height(), descHeight() + 150);
    EXPECT_FALSE(shown("requiredTf"));
    EXPECT_FALSE(shown("learnBtn"));
    // The node stays enlarged as long as its tip is up, and hiding the tip brings it back to 1.
    EXPECT_EQ(Node(1021)->transform().localScale().x, TalentItem::SelectedScale);
    TipManager::Instance().HideTalentInfoTip();
    EXPECT_EQ(Node(1021)->transform().localScale().x, 1);
    // 1022: its other side is learned; grey, three lines (rank, level, skill level) in the sample.
    tip = open(1022);
    EXPECT_FALSE(shown("learnBtn"));
    // This pointer is read again after the tip is reopened for 1030, which relies on the tip's
    // view being reused rather than rebuilt.
    auto* block = TipManager::GetElement(TipElement::TalentInfoTips)->transform().FindDescendant("requiredTf");
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(block)->anchoredPosition().y, 37);
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(block)->sizeDelta().y, 350);
    EXPECT_FLOAT_EQ(tip->height(), descHeight() + 510 - 0);
    TipManager::Instance().HideTalentInfoTip();
    tip = open(1030);
    EXPECT_TRUE(shown("learnBtn"));
    // With the learn button below it the block sits at 150 instead of 37, and the tip is 110
    // taller than for the locked cell: 620 against 510.
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(block)->anchoredPosition().y, 150);
    EXPECT_FLOAT_EQ(tip->height(), descHeight() + 620);
}

TEST_F(TalentTree, LearningChecksLevelRankSkillItemThenFoodAndIron) {
    const auto hero = Hero({1010}, 1);
    OpenTree(hero);
    // Empties the list of names first, so each attempt is judged by its own requests. LastSent
    // reads sentBytes, which is not emptied here.
    auto learn = [this](int sn) {
        sent.clear();
        Node(sn)->OnClick();
        TipManager::GetElement(TipElement::TalentInfoTips)->GetComponent<TalentInfoTipsScript>()->ClickLearn();
        CompleteLoads();
    };
    // Level 1 against 10: only the level is named, nothing is sent.
    learn(1021);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(UITwoManager::IsOpen(1514));
    // With the level met, the class item held and both resources short, the dialog prices food.
    Hero({1010}, 60);
    // The window is already open, so it has to be refreshed to take in the new level.
    dynamic_cast<Window_Talent*>(UITwoManager::GetWindow(2801))->RefreshShow();
    ItemModel::Instance().Qingchu();
    msg::SCItemInit items;
    auto* item = items.add_items();
    // An item number here, although the same digits name the talent cell elsewhere in this test.
    item->set_sn(1021);
    item->set_count(9);
    SCItemHandler().OnSCItemInit(items);
    // Registered as a plain window, so that the parameter passed to it can be read back from
    // Data().
    Window(1514, 2);
    PlayerModel::Instance().Food = 0;
    PlayerModel::Instance().Mineral = 0;
    learn(1021);
    ASSERT_TRUE(UITwoManager::IsOpen(1514));
    auto param = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(UITwoManager::GetWindow(1514)->Data());
    // Resource 2 is food and 3 is iron. With both short the dialog names food, yet its gem price
    // covers both.
    EXPECT_EQ(param.ConfGameResourceSn, 2);
    EXPECT_EQ(param.NeedTokenNum, 2000);
    const std::int32_t bothGems = param.NeedGemNum;
    // Runs the dialog's confirm action directly, in place of a click on its button.
    param.ac();
    ASSERT_EQ(sent.back(), "msg.CSExchangeFunc");
    auto exchange = LastSent<msg::CSExchangeFunc>();
    EXPECT_EQ(exchange.functype(), 13);
    ASSERT_EQ(exchange.params_size(), 2);
    // The pointer dates from the first Hero call, but the id still matches because Hero keeps to
    // one hero.
    EXPECT_EQ(exchange.params(0), hero->ID);
    EXPECT_EQ(exchange.params(1), 1021);
    UITwoManager::HideWindow(1514);
    // Iron alone short: the dialog prices iron and buys with function type 14.
    PlayerModel::Instance().Food = 1'000'000;
    // Iron is still 0 from the step before; only food was refilled.
    learn(1021);
    param = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(UITwoManager::GetWindow(1514)->Data());
    EXPECT_EQ(param.ConfGameResourceSn, 3);
    const std::int32_t ironGems = param.NeedGemNum;
    param.ac();
    EXPECT_EQ(LastSent<msg::CSExchangeFunc>().functype(), 14);
    UITwoManager::HideWindow(1514);
    // Food alone short: its own price; both short asks the two prices together.
    PlayerModel::Instance().Food = 0;
    PlayerModel::Instance().Mineral = 1'000'000;
    learn(1021);
    param = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(UITwoManager::GetWindow(1514)->Data());
    EXPECT_EQ(param.ConfGameResourceSn, 2);
    const std::int32_t foodGems = param.NeedGemNum;
    UITwoManager::HideWindow(1514);
    // Without these two checks the sum below would also hold if all three prices were 0.
    EXPECT_GT(foodGems, 0);
    EXPECT_GT(ironGems, 0);
    // The shortfalls match in the three attempts, since a short resource is at 0 each time, so the
    // prices must add up exactly.
    EXPECT_EQ(bothGems, foodGems + ironGems);
    PlayerModel::Instance().Food = 1'000'000;
    // Everything met: the cell is learned.
    PlayerModel::Instance().Mineral = 1'000'000;
    learn(1021);
    ASSERT_EQ(sent.back(), "msg.CSLearnTalent");
    EXPECT_EQ(LastSent<msg::CSLearnTalent>().talentsn(), 1021);
}

TEST_F(TalentTree, TheItemTipListsEachClassItemOnce) {
    TipManager::Instance().ShowTalentItemTip({0, 0});
    auto* tip = TipManager::GetElement(TipElement::TalentItemTips)->GetComponent<TalentItemTipsScript>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->rows().size(), 3u);  // warrior, mage and support items in the sample
    TipManager::Instance().HideTalentItemTip();
    // The second showing must refill the rows and not append to them, which would give six.
    TipManager::Instance().ShowTalentItemTip({0, 0});
    EXPECT_EQ(tip->rows().size(), 3u);
}

TEST_F(TalentTree, TheEquipmentTipsSecondButtonFollowsItsLabel) {
    bool details = false;
    // Shows the tip for a hero, a piece and a place, with the request list emptied first. In these
    // cases place 2 leads to an equip request and place 1 to a take-off request, though the same
    // method is called for both.
    auto show = [&](std::int64_t hero, std::int64_t piece, int place) {
        sent.clear();
        TipManager::Instance().ShowHeroEquipItemTips({0, 0}, hero, piece, place, std::any(),
                                                     [&](const std::any&) { details = true; });
        return TipManager::GetElement(TipElement::HeroEquipItemTips)->GetComponent<HeroEquipItemTips>();
    };
    HeroEquipItemTips* tip = show(1001, 7, 2);
    tip->EquipHeroDown();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastSent<msg::CSEquipHeroUp>().targetid(), 7);
    EXPECT_FALSE(TipManager::IsShowing(TipElement::HeroEquipItemTips));
    tip = show(1001, 7, 1);
    tip->EquipHeroDown();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSEquipHeroDown"});
    // No piece: nothing sent, the tip still closes.
    tip = show(1001, 0, 1);
    tip->EquipHeroDown();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(TipManager::IsShowing(TipElement::HeroEquipItemTips));
    // A label of neither kind leaves the tip up; details run the action and hide it.
    tip = show(1001, 7, 1);
    // Overwrites the button's label to show that the label, and not the piece or the place,
    // decides what the button does.
    tip->transform().GetChild(1)->GetChild(0)->gameObject().GetComponent<engine::Text>()->set_text("?");
    tip->EquipHeroDown();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(TipManager::IsShowing(TipElement::HeroEquipItemTips));
    tip->EquipHeroUp();
    EXPECT_TRUE(details);
    EXPECT_FALSE(TipManager::IsShowing(TipElement::HeroEquipItemTips));
}

TEST_F(TalentTree, TheEquipmentTipStandsAtThePieceAndInsideTheScreen) {
    auto show = [](engine::Vector2 at) {
        TipManager::Instance().ShowHeroEquipItemTips(at, 1001, 7, 2, std::any(), {});
        return TipManager::GetElement(TipElement::HeroEquipItemTips)->GetComponent<HeroEquipItemTips>();
    };
    HeroEquipItemTips* tip = show({0, 0});
    EXPECT_FLOAT_EQ(tip->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(tip->transform().position().y, 0.0f);
    // Points far beyond the screen: first off the left edge, then off the right and the bottom at
    // once.
    for (const engine::Vector2 edge : {engine::Vector2{-1.0e5f, 0}, engine::Vector2{1.0e5f, -1.0e5f}}) {
        tip = show(edge);
        engine::RectTransform* rect = TipPlacement::RectOf(*tip);
        ASSERT_NE(rect, nullptr);
        const engine::Rect room = rect->parentRect(), own = rect->rect();
        // rect() is measured from the pivot, so adding its x and y to the local position gives the
        // lower left corner in the parent's space for any pivot. With a width of 200 and a centred
        // pivot, own.x is -100, and a tip at 300 starts at 200.
        const float x = rect->localPosition().x + own.x, y = rect->localPosition().y + own.y;
        EXPECT_GE(x, room.xMin() - 0.5f);
        EXPECT_LE(x + own.width, room.xMax() + 0.5f);
        EXPECT_GE(y, room.yMin() - 0.5f);
        EXPECT_LE(y + own.height, room.yMax() + 0.5f);
    }
    TipManager::Instance().HideHeroEquipItemTip();
}

// The class's name is written to the title and to its second layer: one title, not the name a
// second time under itself.
TEST_F(TalentTree, TheClassNameReadsOnceInItsTwoLayers) {
    Shape({{1, {0}}});
    OpenTree(Hero({}));
    auto* name = Find<engine::Text>(2801, "Rect_Info/Text_Name");
    auto* layer = Find<engine::Text>(2801, "Rect_Info/Text_Name/Image/Text_Name2");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(layer, nullptr);
    // Two empty texts would also be equal, so the title must hold something first.
    ASSERT_FALSE(name->text().empty());
    EXPECT_EQ(layer->text(), name->text());
    // World positions, because the second layer is nested below the title and its local position
    // is relative to its own parent.
    const engine::Vector3 apart = layer->transform().position() - name->transform().position();
    EXPECT_LE(apart.magnitude(), 0.001f);
    EXPECT_EQ(layer->fontSize(), name->fontSize());
}
