/*
 * Drives the pop-up tips on real view templates and checks where each lands, which parts it shows
 * and what its texts read. The fixture keeps one bare root object, and the tips a test asks for
 * are created under it, so destroying the root ends them together. A test loads its table rows
 * first, creates the tip, fills it through its init call and then looks up children by name. Tips
 * that wire buttons on start need a frame before a press, and dialogs they open appear once the
 * pending loads are completed.
 */
#include "DialogFixture.h"

#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "ui/ItemTipsScript.h"
#include "ui/MissionBoxTipsScript.h"
#include "ui/QuestMenuTipScript.h"
#include "ui/ShellConstants.h"
#include "ui/SkillTipsScript.h"
#include "ui/TipPlacement.h"
#include "ui/WhiteTipsScripte.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Tips as the tip manager keeps them: one instance of a view, here under a bare canvas at the
// origin, where a world point and the anchored position coincide.
class Tips : public DialogTest {
protected:
    // The root goes in as the first entry of views. Tip() parents new views to views.front() and
    // TearDown destroys that entry, so nothing may be inserted before it.
    void SetUp() override {
        player.language = "English";
        engine::SceneObject* root = engine::SceneObject::Create("TipRoot");
        root->AddComponent<engine::RectTransform>();
        views.emplace_back(root);
    }
    // The config tables are static and outlive the fixture, so both are emptied here; otherwise a
    // row loaded by one test would still be found by the next. The root is checked first because a
    // weak reference reads as null once its object is gone.
    void TearDown() override {
        if (views.front()) engine::Object::DestroyImmediate(views.front().get());
        ConfItem::Clear();
        ConfImpact::Clear();
    }
    // Instantiates the template at this path, relative to the GameUIPrefab folder, under the root
    // and returns the T on its top object. A template that does not load is recorded as a failure
    // and gives null. EXPECT is used because a fatal ASSERT cannot return from a function with a
    // result, so callers assert on the pointer themselves before using it.
    template <class T>
    T* Tip(const std::string& path) {
        auto tmpl = ViewTemplateLoader::Load("Assets/TavoskAssets/GameUIPrefab/" + path);
        EXPECT_TRUE(tmpl) << path;
        if (!tmpl) return nullptr;
        engine::SceneObject* view = tmpl->Instantiate(views.front().get());
        views.emplace_back(view);
        return view->GetComponent<T>();
    }
    static engine::Vector2 Anchored(engine::Component* tip) { return TipPlacement::RectOf(*tip)->anchoredPosition(); }
    // Reads the object's own active flag, not that of its parents. A name that is not found counts
    // as not shown.
    static bool Shown(engine::Component* tip, const char* name) {
        auto* o = TipPlacement::Named(*tip, name);
        return o && o->activeSelf();
    }

    // Weak references, since the scene owns the objects: the root comes first, then each created
    // tip in order.
    std::vector<engine::WeakRef<engine::SceneObject>> views;
};

TEST_F(Tips, PlacementBesideThePressedPointByMember) {
    // The item tip is filled with item 1 in the cases below, so that row has to exist.
    table_fixture::LoadNamed<ConfItem>({{{"sn", "1"}, {"name", "Bomb"}}});
    auto* item = Tip<ItemTipsScript>("Tips/ItemTips");
    auto* head = Tip<HeadItemTipsScript>("Tips/HeadItemTips");
    auto* menu = Tip<QuestMenuTipScript>("Tips/QuestMenuTips");
    ASSERT_TRUE(item && head && menu);
    // The pressed point, and the anchored position the tip must end at. The task flag is passed on
    // to the item tip alone.
    struct Case {
        const char* member;
        engine::Vector2 at, ends;
        bool task = false;
    };
    // One instance per kind serves several cases, so each init call has to place the tip afresh:
    // the item tip pulled in to x 200 by the first case must be back at x 0 in the second. The
    // head tip shows the limits plainly: (10, 10) stays as it is, (400, 900) is held at (300, 740)
    // and y -800 is raised to -600. The menu likewise comes down from y 1000 to 590 and in from x
    // -300 to -200.
    for (const Case& c : {Case{"item", {250, 100}, {200, 36}}, Case{"item", {0, 0}, {0, 400}},
                          Case{"item", {0, -300}, {0, 411}, true}, Case{"item", {0, -100}, {0, 295}, true},
                          Case{"head", {10, 10}, {10, 10}}, Case{"head", {400, 900}, {300, 740}},
                          Case{"head", {0, -800}, {0, -600}}, Case{"menu", {0, 1000}, {0, 590}},
                          Case{"menu", {-300, -10}, {-200, -10}}}) {
        const engine::Vector3 p{c.at.x, c.at.y, 0};
        engine::Component* tip = nullptr;
        // Wrapped in a std::string so that the text is compared; two char pointers would compare
        // by address.
        if (c.member == std::string("item")) {
            item->InitItemTipUI(nullptr, p, 1, c.task, PageTipType::Common);
            tip = item;
        } else if (c.member == std::string("head")) {
            head->InitTipUI(0, p);
            tip = head;
        } else {
            menu->InitUI(p, nullptr, nullptr);
            tip = menu;
        }
        engine::Vector2 a = Anchored(tip);
        EXPECT_EQ(a.x, c.ends.x) << c.member << " at " << c.at.x << "," << c.at.y;
        EXPECT_EQ(a.y, c.ends.y) << c.member << " at " << c.at.x << "," << c.at.y;
    }
}

// Each "…" menu names what each of its buttons opens (the season quest's two difficulties; the
// war's chat, rules and attack team), and each button runs its own action.
TEST_F(Tips, TheMenusButtonsAreLabelledForWhatTheyRun) {
    std::vector<int> ran;
    // Builds a callback that records its own number. The number is captured by value because the
    // parameter is gone when the button is pressed, while ran is shared by reference.
    const auto action = [&ran](int n) { return [&ran, n] { ran.push_back(n); }; };
    // An ASSERT in here leaves only this lambda, so a failure in the first menu still lets the
    // second be checked.
    const auto check = [&](engine::Component& menu, std::initializer_list<const char*> labels) {
        // The size test below counts from zero for each menu, so the quest menu's two entries must
        // not carry over to the war menu.
        ran.clear();
        int i = 0;
        for (const char* label : labels) {
            ++i;
            auto* button = TipPlacement::Named<GameButton>(menu, ("GameButton" + std::to_string(i)).c_str());
            ASSERT_NE(button, nullptr) << label;
            const auto* text = button->gameObject().transform().Find("Text");
            ASSERT_NE(text, nullptr) << label;
            EXPECT_EQ(text->gameObject().GetComponent<engine::Text>()->text(), label);
            Press(button);
            Frame();
            // The size shows that one press ran exactly one action, and the last entry that it was
            // this button's own: after the second press ran holds 1, 2.
            ASSERT_EQ(ran.size(), static_cast<std::size_t>(i)) << label;
            EXPECT_EQ(ran.back(), i) << label;
        }
    };
    // The menus' words are their templates' keys, read in the player's language.
    Keys({{"ui_label_normal", "Normal"}, {"ui_label_hard", "Hard"}, {"ui_label_chat", "Chat"},
          {"ui_label_war_rules", "War rules"}, {"ui_label_attack_team", "Attack team"}});
    auto* quest = Tip<QuestMenuTipScript>("Tips/QuestMenuTips");
    auto* war = Tip<AllianceWarMenuTipScript>("Tips/AllianceWarMenuTips");
    ASSERT_TRUE(quest && war);
    Frame();  // the menus wire their buttons when they start
    quest->InitUI({0, 0, 0}, action(1), action(2));
    check(*quest, {"Normal", "Hard"});
    war->InitUI({0, 0, 0}, action(1), action(2), action(3));
    check(*war, {"Chat", "War rules", "Attack team"});
}

// One tip is refilled with three rows, so each fill has to switch sections both on and off. Row 1
// has a drop text but no stars and no how-to-get text, row 2 has more stars than the tip has
// images, and row 3 differs from row 2 in use type.
TEST_F(Tips, ItemSectionsFollowThePageAndTheRow) {
    table_fixture::LoadNamed<ConfItem>({{{"sn", "1"}, {"name", "Bomb"}, {"star", "0"}, {"tips", "Drops in chapter 2"}},
                                        {{"sn", "2"}, {"star", "9"}, {"increaseDes", "Buy it"}, {"type", "5"}, {"useType", "4"}},
                                        {{"sn", "3"}, {"type", "5"}, {"useType", "6"}}});
    auto* tip = Tip<ItemTipsScript>("Tips/ItemTips");
    ASSERT_TRUE(tip);
    tip->InitItemTipUI(nullptr, {}, 1, false, PageTipType::EditTeam);
    EXPECT_FALSE(Shown(tip, "Rect_StarsObj")) << "no stars, no star row";
    EXPECT_FALSE(Shown(tip, "Text_Get")) << "no how-to-get text";
    EXPECT_TRUE(Shown(tip, "Text_DropOut"));
    EXPECT_FALSE(Shown(tip, "Text_Info")) << "the team editor shows where it drops instead of the description";
    EXPECT_EQ(TipPlacement::Named<engine::Text>(*tip, "Text_DropOut")->text(), "Drops in chapter 2");

    tip->InitItemTipUI(nullptr, {}, 2, false, PageTipType::Inventory);
    EXPECT_TRUE(Shown(tip, "Text_Get"));
    // Row 2 has no tips text, so here the section is shown because of the type pair, whereas on
    // the team editor page row 1 showed it without that pair.
    EXPECT_TRUE(Shown(tip, "Text_DropOut")) << "type 5 with use type 4";
    int stars = 0;
    // Each bool adds 0 or 1, so the sum is the number of star images switched on; the row asks for
    // 9 and the tip has 5.
    for (int i = 1; i <= 5; ++i) stars += Shown(tip, ("Star" + std::to_string(i)).c_str());
    EXPECT_EQ(stars, 5) << "more stars than images shows them all";
    // Use type 6 must take away the drop section left on by row 2, and the description hidden by
    // the team editor page must be visible again.
    tip->InitItemTipUI(nullptr, {}, 3, false, PageTipType::Inventory);
    EXPECT_FALSE(Shown(tip, "Text_DropOut"));
    EXPECT_TRUE(Shown(tip, "Text_Info"));
}

TEST_F(Tips, SkillValuesByDurationTypesAndHeroAttack) {
    // Writes the case as row 1 in table text form and reads it back, so the value lists go through
    // the table's own parsing. The entries of num and rate are separated by a bar, one for each
    // skill level.
    auto impact = [](int type, int buffTime, std::string num, std::string rate) {
        table_fixture::LoadNamed<ConfImpact>(
            {{{"sn", "1"}, {"type", std::to_string(type)}, {"buffTime", std::to_string(buffTime)}, {"num", num}, {"rate", rate}}});
        return ConfImpact::Get(1);
    };
    // No attack means the skill is shown without a hero, and the rate is then used as a plain
    // number. The results small and big belong to the two lists of duration types passed below,
    // the short 2, 4, 6 and the long one with 53 to 57.
    struct Case {
        int type, buffTime;
        std::string num, rate;
        std::optional<int> attack;
        int small, big;
    };
    // Level 2 picks the second entry. Type 2 with rate 200, attack 1000 and 3 turns of buff time
    // gives 200 * 1000 * 3 / 100 = 6000. Type 6 multiplies by its time only where the list names
    // it: 200 * 2 = 400 against 200. A num of -9 is shown as 9. Type 55 leaves the attack out: 20,
    // or 20 * 2 = 40 in the long list. With attack 3,600,000 the product is 2,160,000,000 before
    // the division, too much for 32 bits, and results beyond the range stop at INT32_MAX.
    for (const Case& c : {Case{2, 3, "0", "150|200", 1000, 6000, 6000}, Case{6, 2, "0", "150|200", std::nullopt, 400, 200},
                          Case{1, 4, "-7|-9", "", std::nullopt, 9, 9}, Case{55, 2, "0", "10|20", 1000, 20, 40},
                          // Whole past 2^31 before the division, as the hero's skill panel shows it.
                          Case{2, 3, "0", "150|200", 3'600'000, 21'600'000, 21'600'000},
                          Case{2, 3, "0", "150|200", INT32_MAX, INT32_MAX, INT32_MAX},
                          // A level past the lists reads 0 there too.
                          Case{1, 1, "0", "150", std::nullopt, 0, 0}}) {
        auto row = impact(c.type, c.buffTime, c.num, c.rate);
        std::int32_t f = 0;
        EXPECT_EQ(SkillTipsScript::ImpactValue(*row, 2, c.attack, {2, 4, 6}, f), c.small) << "type " << c.type;
        EXPECT_EQ(SkillTipsScript::ImpactValue(*row, 2, c.attack, {2, 4, 53, 54, 55, 56, 57}, f), c.big) << "type " << c.type;
    }
}

TEST_F(Tips, SkillLinesSkipEmptyDescriptionsAndStopAtAMissingImpact) {
    Keys({{"imp_hurt", "Burns for {0}"}, {"imp_none", ""}});
    table_fixture::LoadNamed<ConfImpact>({{{"sn", "1"}, {"impactDes", "imp_hurt"}, {"type", "2"}, {"buffTime", "3"}, {"rate", "150|200"}},
                                          {{"sn", "2"}, {"impactDes", "imp_none"}},
                                          {{"sn", "3"}, {"impactDes", "imp_hurt"}, {"num", "5|5"}}});
    auto* tip = Tip<SkillBigTipsScript>("Tips/SkillBigTips");
    ASSERT_TRUE(tip);
    // Impact 99 has no row, so the 1 after it must not produce a third line. At level 2 with
    // attack 1000 impact 1 reads 200 * 1000 * 3 / 100 = 6000, and impact 3 takes the 5 from its
    // num list.
    for (int twice = 0; twice < 2; ++twice) tip->InitSkillTipUI("Fire", {1, 2, 3, 99, 1}, 2, {0, 50}, false, 1000);
    engine::SceneObject* lines = TipPlacement::Named(*tip, "Transform_Info");
    // Counted without a frame in between, so the lines of the first fill must already be gone when
    // the second returns.
    ASSERT_EQ(lines->childCount(), 2) << "each fill makes its lines anew; impact 2 has no text; 99 ends the list";
    EXPECT_EQ(lines->GetChild(0)->GetChild(1)->GetComponent<engine::Text>()->text(), "Burns for 6000");
    EXPECT_EQ(lines->GetChild(1)->GetChild(1)->GetComponent<engine::Text>()->text(), "Burns for 5");
    EXPECT_EQ(Anchored(tip).y, 50.0f);
}

TEST_F(Tips, MissionBoxSkipPaysThroughTheGemDialogOrSaysGemsFallShort) {
    // Skipping leads to one of these two windows, so both are registered before the button is
    // pressed.
    UITwoManager::RegistWindow<Window_TwiceTokenConfirmScript>(WindowType::Window_TwiceTokenConfirm,
                                                              "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm",
                                                              "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm", true, false,
                                                              AlignType::Center, false, 2);
    UITwoManager::RegistWindow<Window_TwiceNotarizeScript>(WindowType::Window_TwiceNotarize, "Window_TwiceNotarize/Window_TwiceNotarize",
                                                           "Window_TwiceNotarize/Window_TwiceNotarize", true, true,
                                                           AlignType::Center, false, 3);
    int hidden = 0, skipped = 0;
    DialogServices::TipManagerHideMissonBosTip.Install([&] { ++hidden; });
    auto* tip = Tip<MissionBoxTipsScript>("Tips/MissionBoxTips");
    ASSERT_TRUE(tip);
    Frame();  // the tip wires its button when it starts
    auto skip = [this, tip] { Press(TipPlacement::Named<GameButton>(*tip, "GameButton_Skip")); };

    // Exactly the price: a balance of 30 against a cost of 30 is enough, so the confirm dialog
    // comes up.
    player.tok["Gem"] = 30;
    tip->InitCommonTipUI("Box", {}, [&] { ++skipped; }, 30);
    EXPECT_EQ(TipPlacement::Named<engine::Text>(*tip, "Text_Diamond")->text(), "30");
    skip();
    CompleteLoads();
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(UITwoManager::IsOpen(WindowType::Window_TwiceTokenConfirm));
    EXPECT_EQ(skipped, 0) << "the action waits for the payment";
    Click(WindowType::Window_TwiceTokenConfirm, "Image_Bg/GameButton_Confirm");
    EXPECT_EQ(skipped, 1);

    // One gem short. The other dialog opens instead, and the skip count stays at the 1 from the
    // paid round.
    player.tok["Gem"] = 29;
    skip();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(WindowType::Window_TwiceNotarize));
    EXPECT_FALSE(UITwoManager::IsOpen(WindowType::Window_TwiceTokenConfirm));
    EXPECT_EQ(skipped, 1);
    // The hook refers to a local counter and is itself static, so it is taken off before the test
    // returns.
    DialogServices::TipManagerHideMissonBosTip.Install(nullptr);
}

TEST_F(Tips, WhiteTextsStackAndTheElementHidesAFrameAfterTheNewestEnds) {
    auto* tip = Tip<WhiteTipsScripte>("Tips/WhiteTips");
    ASSERT_TRUE(tip);
    engine::SceneObject* rows = tip->MessageTra.Get(*tip);
    tip->OnOpen("first", 0, false);
    Frame(0.3);
    tip->OnOpen("second", 0, false);
    EXPECT_EQ(rows->childCount(), 2) << "no cool-down: the texts stack";
    // The first text is now 1.6 s old and gone, the second 1.3 s old and still there, so the
    // element has to stay active.
    Frame(1.3);
    EXPECT_EQ(rows->childCount(), 1);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    // The second text reaches 1.6 s and ends in this step; the element itself hides in the next
    // one.
    Frame(0.3);
    Frame(0.1);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_EQ(rows->childCount(), 0);
}

// What an item tip draws besides its texts stays small on its dark plate: the star row and the
// separators laid out by the plate's column once drew bands of white across it, the texts lost
// between them.
TEST_F(Tips, AnItemTipDrawsNoLightBandsAcrossItsPlate) {
    table_fixture::LoadNamed<ConfItem>(
        {{{"sn", "1"}, {"name", "Bomb"}, {"des", "Blows up"}, {"star", "3"}, {"increaseDes", "Buy it"}, {"tips", "Chapter 2"}}});
    for (const char* path : {"Tips/ItemTips", "Tips/FamilyTips"})
        for (PageTipType page : {PageTipType::Inventory, PageTipType::Common, PageTipType::EditTeam}) {
            auto* tip = Tip<ItemTipsScript>(path);
            ASSERT_TRUE(tip) << path;
            tip->InitItemTipUI(nullptr, {}, 1, false, page);
            auto* plate = TipPlacement::Named<engine::RectTransform>(*tip, "tipBgObj");
            ASSERT_NE(plate, nullptr);
            const float plateArea = plate->rect().width * plate->rect().height;
            for (engine::Image* image : plate->gameObject().GetComponentsInChildren<engine::Image>()) {
                // The plate's own image is in the list too and would fail against its own area;
                // parts hidden on this page draw nothing.
                if (&image->gameObject() == &plate->gameObject() || !image->gameObject().activeInHierarchy()) continue;
                const auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
                const engine::Color c = image->color();
                // Mean colour times opacity: opaque white counts 1, half transparent white 0.5,
                // and black 0 at any size. White may therefore cover less than 2% of the plate,
                // half transparent white less than 4%.
                const float light = (c.r + c.g + c.b) / 3.0f * c.a;
                EXPECT_LT(rect->rect().width * rect->rect().height * light, 0.02f * plateArea)
                    << path << " page " << static_cast<int>(page) << ": " << image->gameObject().name() << " "
                    << rect->rect().width << "x" << rect->rect().height;
            }
            for (const char* name : {"Text_Name", "Text_Info", "Text_Get", "Text_DropOut"}) {
                auto* text = TipPlacement::Named<engine::Text>(*tip, name);
                if (!text || !text->gameObject().activeInHierarchy()) continue;
                const auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
                EXPECT_GT(rect->rect().height, 0.0f) << path << " " << name;
                // Heights are measured downwards from 0, the plate's top edge, to minus the
                // plate's height; half the text's height on either side of its position gives its
                // lower and upper edge.
                EXPECT_LE(rect->anchoredPosition().y - rect->rect().height / 2, 0.0f) << path << " " << name << " within the plate";
                EXPECT_GE(rect->anchoredPosition().y + rect->rect().height / 2, -plate->rect().height) << path << " " << name;
            }
        }
}

}  // namespace
