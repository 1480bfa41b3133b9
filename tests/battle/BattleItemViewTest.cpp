// The item slots, the item tip and the target overlay, and the battle screen's small widgets (the
// count-down, drops, the effects' timers, the end caption), with their own view templates on the
// virtual clock.
#include <algorithm>
#include <memory>
#include <set>

#include "UnitFixture.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/BattleEndTextUI.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/DropItem.h"
#include "battle/presentation/EffectAnimation.h"
#include "battle/presentation/EffectViewTypes.h"
#include "battle/presentation/ItemUsePost.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/TenCdUI.h"
#include "battle/units/BattleEnemy.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/EngineRandom.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/UIEventListener.h"
#include "ui/ViewTemplateLoader.h"

namespace {

constexpr int kPotion = 1;    // heals one hero, carries 3
constexpr int kBomb = 2;      // hits every enemy
// SetUp puts this number and the next two into the item and skill tables, and TearDown takes them
// out again. The potion and the bomb are not put here, so the tests read them from the tables
// already loaded.
constexpr int kTwoSided = 8091;  // aims at one hero and at one enemy
constexpr int kEveryHero = 8092;  // aims at every hero
constexpr int kOneEnemy = 8093;   // aims at one enemy

// Replaces the presentation hooks with recorders, so a slot or a tip can be driven without a
// battle screen. Hook calls land in `calls` as text, the chosen slot in `chosen`, and the
// broadcast messages in `sent`.
class BattleItemView : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        EffectViewTypes::Register();
        PutItem(kTwoSided, {4}, {1});
        PutItem(kEveryHero, {6}, {});
        PutItem(kOneEnemy, {}, {1});
        Install(PresentationHooks::ClearTap, [this] { calls.push_back("clearTap"); });
        Install(PresentationHooks::SetItemChoose, [this](BattleItem* slot) { chosen = slot; });
        // Both marking hooks read `marks` when they are called, so a test can flip it between two
        // taps to play a tap that finds no target.
        Install(PresentationHooks::ItemChooseEnemy, [this] {
            calls.push_back("mark enemies");
            return marks;
        });
        Install(PresentationHooks::ItemChooseHero, [this](bool onlyDead, std::int32_t type) {
            calls.push_back("mark heroes " + std::to_string(onlyDead) + " " + std::to_string(type));
            return marks;
        });
        NotificationManager::Instance().Add("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", stage);
    }
    // The callback captures this fixture, so it must be unregistered before the fixture goes away;
    // a later broadcast would otherwise reach a dead object.
    void TearDown() override {
        NotificationManager::Instance().Remove("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", stage);
        for (int sn : {kTwoSided, kEveryHero, kOneEnemy}) {
            ConfItem::Remove(sn);
            ConfSkill::Remove(sn);
        }
        // These flags outlive the fixture. One left set would make later slots refuse their taps,
        // or make a later count-down hide as soon as it is shown.
        Match3Manager::isLocked = false;
        Match3Manager::isAutoBattle = false;
        SysModel::Instance().isMoving = false;
        BattleManager::Instance().battleFinish = false;
        engine::EngineRandom::Replace(nullptr);
        UnitTest::TearDown();
    }
    // An item whose skill (of the same sn) aims at the given friend and enemy target kinds.
    static void PutItem(int sn, std::vector<std::int32_t> friendKinds, std::vector<std::int32_t> enemyKinds) {
        // The target kinds sit on the skill, not on the item. The item below repeats its own
        // number as the link to this skill, so the two entries have to be put and removed
        // together.
        ConfSkill::Put(std::make_shared<ConfSkill>(sn, "", "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   std::vector<std::int32_t>{}, friendKinds, std::vector<std::int32_t>{}, enemyKinds,
                                                   std::vector<std::int32_t>{}));
        ConfItem::Put(std::make_shared<ConfItem>(sn, "item_name_x", "item_icon_x", "item_tips_x", "", "", "", "", "",
                                                 2, 1, 999, 3, sn, 0, 0, std::vector<std::int32_t>{},
                                                 std::vector<std::int32_t>{}, 0, 0, 0, 0));
    }
    // Gives an instance the caller must destroy, directly or through its parent. A template that
    // fails to load is recorded as a failure and replaced by a bare object, so the caller gets a
    // valid pointer and stops at its own check for the component.
    static engine::SceneObject* Make(const char* path, engine::SceneObject* parent = nullptr) {
        auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(path));
        EXPECT_NE(view, nullptr) << path;
        if (!view) return engine::SceneObject::Create(path);
        engine::SceneObject* made = view->Instantiate();
        if (parent) made->SetParent(parent, false);
        return made;
    }
    static std::string Text(engine::SceneObject& root, const char* name) {
        engine::Transform* t = root.transform().FindDescendant(name);
        engine::Text* label = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : "<none>";
    }
    static std::string Lang(const char* key) { return LanguageManager::Instance().GetLanguageText(key); }
    // Updates the notification manager after each frame, so what a tap posted has reached `stage`
    // by the time this returns. Tests step at least one frame before they look at `sent`, also
    // when they expect it to be empty.
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            Frame(seconds);
            NotificationManager::Instance().Update();
        }
    }

    bool marks = true;
    BattleItem* chosen = nullptr;
    std::vector<MsgValues> sent;
    // Keeps a copy of the values, so they can be read after the broadcast is over. A payload of
    // another type is passed over.
    MsgCallback stage{[this](const std::any& v) {
        if (const auto* values = std::any_cast<MsgValues>(&v)) sent.push_back(*values);
    }};
};

// Follows one slot from empty through filled to spent. Binding moves the click area out of the
// slot's own view and up to the group, which is why the label is looked up from the group and why
// destroying the group cleans up everything.
TEST_F(BattleItemView, ASlotShowsItsCappedCountAndATapSendsWhomItMarked) {
    engine::SceneObject* group = engine::SceneObject::Create("RealItems");
    engine::SceneObject* view = Make("Battle/BattleItem", group);
    BattleItem slot;
    slot.Bind(*view);
    ASSERT_NE(slot.Bg, nullptr);
    EXPECT_EQ(&slot.Bg->transform().parent()->gameObject(), group) << "the click area draws above every slot";
    EXPECT_FALSE(slot.itemIcon->gameObject().activeSelf()) << "an unfilled slot shows nothing";

    // Five are held and the potion's carry count is 3, so the slot takes the smaller number, 3.
    slot.setItem(kPotion, 5, 2);
    EXPECT_EQ(slot.amount, 3) << "no more than the item's carry count";
    EXPECT_EQ(Text(*group, "itemAmountLabel"), "3");
    EXPECT_TRUE(slot.itemIcon->gameObject().activeSelf());

    // Goes through the click area's listener rather than OnClick, which also proves that Bind
    // wired the two together.
    UIEventListener::Get(*slot.Bg)->onClick(slot.Bg);
    Frames(1, 0.02);
    EXPECT_EQ(chosen, &slot);
    // The potion aims at a living hero: the old tap is cleared first, then the heroes are marked
    // with onlyDead false and target kind 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"clearTap", "mark heroes 0 1"}));
    ASSERT_EQ(sent.size(), 1u);
    // The message carries four values in a fixed order: the side, the item number, whether a
    // target was marked, and the slot itself. Each any_cast needs the exact type, so a changed
    // type throws here.
    EXPECT_EQ(std::any_cast<std::string>(sent[0][0]), "friend");
    EXPECT_EQ(std::any_cast<std::int32_t>(sent[0][1]), kPotion);
    EXPECT_TRUE(std::any_cast<bool>(sent[0][2]));
    EXPECT_EQ(std::any_cast<BattleItem*>(sent[0][3]), &slot);

    // This item can aim at either side, yet one tap marks one side only. The enemy check comes
    // first, so the hero hook is not called.
    slot.setItem(kTwoSided, 1, 2);
    calls.clear();
    marks = false;
    // With nothing marked the tap answers false, but the message still goes out with its third
    // value false. That lets the receiver show that the item cannot be used.
    EXPECT_FALSE(slot.OnClick());
    Frames(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"clearTap", "mark enemies"})) << "enemy targets win the slot's tap";
    EXPECT_EQ(std::any_cast<std::string>(sent.back()[0]), "enemy");
    EXPECT_FALSE(std::any_cast<bool>(sent.back()[2]));

    // The amount goes from 1 to 0. The next tap is refused before clearTap, so an empty slot does
    // not disturb a choice that is already open.
    slot.reduceAmount();
    EXPECT_EQ(Text(*group, "itemAmountLabel"), "0") << "a spent slot keeps its picture and shows 0";
    calls.clear();
    EXPECT_FALSE(slot.OnClick());
    EXPECT_TRUE(calls.empty());
    engine::Object::Destroy(group);
}

TEST_F(BattleItemView, ATapIsIgnoredWhileTheBoardCannotBePlayed) {
    // This slot is not bound to a view, so filling and tapping it must work without any widgets.
    BattleItem slot;
    slot.setItem(kBomb, 2, 1);
    // Each condition is raised alone and lowered again, so each of the three has to be enough by
    // itself to refuse the tap.
    for (auto block : std::vector<std::function<void(bool)>>{
             [](bool on) { Match3Manager::isAutoBattle = on; },
             [](bool on) { Match3Manager::isLocked = on; },
             [](bool on) { SysModel::Instance().isMoving = on; },
         }) {
        block(true);
        EXPECT_FALSE(slot.OnClick());
        block(false);
    }
    // A message might still be waiting to be delivered; without this frame the check that nothing
    // was sent would prove little.
    Frames(1, 0.02);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(chosen, nullptr);
    // The same slot accepts the tap once all three flags are down, so the refusals above came from
    // the flags and not from the item or its amount.
    EXPECT_TRUE(slot.OnClick());
}

// The tip derives three things from the item's target kinds and from whether anything was marked:
// whom it aims at, on which side, and the caption of its use button.
TEST_F(BattleItemView, TheTipOffersWhatTheMarkedTargetsAllow) {
    struct Case {
        int sn;
        bool marked;
        int targetType;
        bool friendItem;
        const char* useKey;
    };
    engine::SceneObject* view = Make(BattleItemTip::TemplatePath);
    auto* tip = view->GetComponent<BattleItemTip>();
    ASSERT_NE(tip, nullptr);
    BattleItem slot;
    // One tip serves all rows, so a value left over from the row before would show. The two-sided
    // row counts as a friend item although the slot's tap prefers enemies. In the last row the
    // potion has no marked target, which overrides its kinds and also drops the friend flag.
    for (const Case& c : std::vector<Case>{
             {kPotion, true, BattleItemTip::kSingle, true, "battle_tips_item_autoUse"},
             {kBomb, true, BattleItemTip::kWholeSide, false, "battle_tips_item_use"},
             {kTwoSided, true, BattleItemTip::kSingle, true, "battle_tips_item_autoUse"},
             {kEveryHero, true, BattleItemTip::kWholeSide, true, "battle_tips_item_use"},
             {kOneEnemy, true, BattleItemTip::kSingle, false, "battle_tips_item_autoUse"},
             {kPotion, false, BattleItemTip::kCannotUse, false, "battle_tips_item_notUse"},
         }) {
        slot.setItem(c.sn, 1, 1);
        tip->OnUpdate(c.sn, c.marked, &slot);
        EXPECT_EQ(tip->TargetType, c.targetType) << c.sn << " " << c.marked;
        EXPECT_EQ(tip->IsFriendItem, c.friendItem) << c.sn << " " << c.marked;
        EXPECT_EQ(Text(*view, "UseTxt"), Lang(c.useKey)) << c.sn << " " << c.marked;
        EXPECT_EQ(Text(*view, "NameTxt"), Lang(ConfItem::Get(c.sn)->name.c_str()));
    }
    engine::Object::Destroy(view);
}

// The tip chooses one target by itself from the lists the hooks give it. The choice must use the
// engine's random stream and leave the battle's own draw count alone, because an extra draw there
// would shift every roll that follows it.
TEST_F(BattleItemView, TheTipsUsePicksARandomEligibleTargetOffTheSeededStream) {
    std::vector<std::unique_ptr<BattleEnemy>> units;
    std::vector<BattleHuman*> heroes, enemies;
    // All six units are of the enemy class, also those in the hero list. The side is settled by
    // which hook returned the list, not by the unit's type. The vector of unique_ptr owns them;
    // the two lists only borrow.
    for (int i = 0; i < 6; ++i) {
        units.push_back(std::make_unique<BattleEnemy>("npc", 1, 100, 10, 10, 0, 100));
        (i < 3 ? heroes : enemies).push_back(units.back().get());
    }
    // Both lists are captured by reference and copied at each call, so clearing one later in the
    // test is seen by the next use.
    Install(PresentationHooks::GetItemChooseHeros, [&heroes](std::int32_t) { return heroes; });
    Install(PresentationHooks::AliveEnemies, [&enemies] { return enemies; });
    std::vector<BattleHuman*> used;
    BattleItem slot;
    Install(PresentationHooks::ItemSkillAttackOn, [&](BattleItem& s, BattleHuman& target) {
        EXPECT_EQ(&s, &slot);
        used.push_back(&target);
    });
    engine::SceneObject* view = Make(BattleItemTip::TemplatePath);
    auto* tip = view->GetComponent<BattleItemTip>();

    // The tip is told that nothing was marked, so a click on its view must not reach the attack
    // hook although the slot still holds potions.
    slot.setItem(kPotion, 3, 1);
    tip->OnUpdate(kPotion, false, &slot);
    UIEventListener::Get(*view)->onClick(view);
    EXPECT_TRUE(used.empty()) << "nothing marked: the tip uses nothing";

    // A fixed seed makes the twelve picks the same on every run, so the check for more than one
    // distinct target cannot fail by chance.
    engine::EngineRandom::Seed(5);
    const int drawsBefore = RandomBattle::randomNum;
    slot.setItem(kTwoSided, 3, 1);
    tip->OnUpdate(kTwoSided, true, &slot);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(tip->ClickUseText());
    // Twelve picks have been made by now, and the battle's counter must still stand where it was.
    EXPECT_EQ(RandomBattle::randomNum, drawsBefore);
    std::set<BattleHuman*> picked(used.begin(), used.end());
    EXPECT_GT(picked.size(), 1u) << "the pick is random";
    for (BattleHuman* t : picked)
        EXPECT_NE(std::find(heroes.begin(), heroes.end(), t), heroes.end()) << "a two-sided item's tip aims at heroes";

    used.clear();
    // The slot still holds the two-sided item; the tip follows the number given to OnUpdate and
    // now aims at enemies. Even for an item that hits the whole side, the hook is handed one unit
    // as the target.
    tip->OnUpdate(kBomb, true, &slot);
    ASSERT_TRUE(tip->ClickUseText());
    EXPECT_NE(std::find(enemies.begin(), enemies.end(), used.at(0)), enemies.end());
    // The enemies were there when the tip was filled and are gone when it is clicked. The tip must
    // ask for the list again and answer false instead of picking from an empty one.
    enemies.clear();
    EXPECT_FALSE(tip->ClickUseText()) << "the side emptied since the tap";
    engine::Object::Destroy(view);
}

// An overlay over the whole screen and two elements under it, each covering the screen too.
class TargetOverlay : public BattleItemView {
protected:
    void SetUp() override {
        BattleItemView::SetUp();
        // A fixed screen size keeps the pointer position used by Lift inside the screen, whatever
        // window the tests run in.
        engine::Screen::SetOverride(1000, 1000);
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    void TearDown() override {
        engine::Object::Destroy(canvas);
        engine::Screen::ResetOverrides();
        BattleItemView::TearDown();
    }
    // The element is far larger than the screen, so the pointer hits it wherever it lands. The
    // image gives the raycaster something to hit. Elements under one parent stack in the order
    // they are made, the latest on top.
    engine::SceneObject* Cover(const char* name, engine::SceneObject* parent) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        auto* rt = o->AddComponent<engine::RectTransform>();
        o->SetParent(parent, false);
        rt->SetSizeDelta({20000, 20000});
        o->AddComponent<engine::Image>();
        return o;
    }
    // Writes each gesture as the object's name and the gesture, so `calls` shows who was reached
    // and also in which order.
    UIEventListener* Feel(engine::SceneObject* o) {
        UIEventListener* l = UIEventListener::Get(*o);
        l->onClick = [this, o](engine::SceneObject*) { calls.push_back(o->name() + ".click"); };
        l->onDown = [this, o](engine::SceneObject*) { calls.push_back(o->name() + ".down"); };
        l->onUp = [this, o](engine::SceneObject*) { calls.push_back(o->name() + ".up"); };
        return l;
    }
    // Must be made after the elements it should cover, since it has to lie above them to receive
    // the pointer first.
    engine::SceneObject* Overlay() {
        engine::SceneObject* o = Cover("Mask", canvas);
        o->AddComponent<ItemUsePost>();
        return o;
    }
    // Presses and lifts at one point, the middle of the 1000 by 1000 screen, with no frame in
    // between.
    void Lift() {
        engine::EventSystem& events = engine::EventSystem::current();
        events.PointerDown({500, 500});
        events.PointerUp({500, 500});
    }
    engine::SceneObject* canvas = nullptr;
};

// Neither name is one the overlay treats as a choice. The walk therefore goes from top to bottom,
// gives each element an up without a click, and ends by clearing the tap and hiding the overlay.
TEST_F(TargetOverlay, ALiftOverNothingChoosableReachesEverythingBelowAndClosesTheChoice) {
    Feel(Cover("Board", canvas));
    Feel(Cover("Card", canvas));
    engine::SceneObject* mask = Overlay();
    Lift();
    EXPECT_EQ(calls, (std::vector<std::string>{"Card.up", "Board.up", "clearTap"}));
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(TargetOverlay, ASlotOrAnEnemyUnderTheLiftTakesItAndTheWalkStops) {
    Feel(Cover("Board", canvas));
    // The overlay recognises a slot by this object name, so the name is taken from its constant.
    // The slot gets a click and then an up, and the board below it gets nothing.
    Feel(Cover(ItemUsePost::kItemClick, canvas));
    engine::SceneObject* mask = Overlay();
    Lift();
    EXPECT_EQ(calls, (std::vector<std::string>{"BattleItemClick.click", "BattleItemClick.up"}));
    EXPECT_TRUE(mask->activeSelf());

    // No frame passes before the next lift, so the old overlay has to go at once; one that was
    // merely queued for destruction would still lie under the pointer.
    engine::Object::DestroyImmediate(mask);
    calls.clear();
    engine::SceneObject* group = Cover(ItemUsePost::kEnemyGroup, canvas);
    Feel(group);
    // The enemy is a child of the group and lies above it, yet the group hears down and up before
    // the enemy hears its up. The board and the slot of the first half are still on the canvas
    // below, so their absence from the list shows that the walk stopped.
    Feel(Cover("Enemy", group));
    Overlay();
    Lift();
    EXPECT_EQ(calls, (std::vector<std::string>{"npcGroupClick.down", "npcGroupClick.up", "Enemy.up"}));
}

class BattleWidgets : public BattleItemView {};

TEST_F(BattleWidgets, TheCountDownPopsTenToOneAndHidesWhereTheZeroWouldShow) {
    engine::SceneObject* view = Make(TenCdUI::TemplatePath);
    auto* cd = view->GetComponent<TenCdUI>();
    ASSERT_NE(cd, nullptr);
    std::vector<std::string> shown;
    view->SetActive(true);
    shown.push_back(Text(*view, "cdText"));
    EXPECT_EQ(cd->cdText->transform().localScale().x, 1.0f);
    // Ten frames of 0.1 s make one second, and so one number. Four rounds after the opening 10
    // give the labels down to 6.
    for (int second = 0; second < 4 && view->activeSelf(); ++second) {
        Frames(10, 0.1);
        shown.push_back(Text(*view, "cdText"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6"}));

    // The label reads 6 while `times` is already 5: the field holds the number to show next. Three
    // hidden seconds must not change it, and showing the view again puts up that 5 at once.
    view->SetActive(false);
    Frames(30, 0.1);
    EXPECT_EQ(cd->times, 5) << "hidden, it stands still";
    view->SetActive(true);
    EXPECT_EQ(Text(*view, "cdText"), "5") << "shown again, it goes on from there";
    EXPECT_EQ(cd->cdText->transform().localScale().x, 1.0f);
    // Two seconds lead from 5 over 4 to 3, where the resting size changes from 1 to 1.8.
    Frames(10, 0.1);
    Frames(10, 0.1);
    EXPECT_EQ(Text(*view, "cdText"), "3");
    EXPECT_EQ(cd->cdText->transform().localScale().x, 1.8f) << "the last three rest large";
    // The pop peaks 0.3 s into the number. These 3 frames and the 17 after the check make two full
    // seconds, which lead from 3 over 2 to 1.
    Frames(3, 0.1);
    EXPECT_NEAR(cd->cdText->transform().localScale().x, 3.0f, 1e-4) << "and pop to three times";
    Frames(17, 0.1);
    EXPECT_EQ(Text(*view, "cdText"), "1");
    EXPECT_TRUE(view->activeSelf());
    Frames(10, 0.1);
    EXPECT_FALSE(view->activeSelf()) << "the 0 is never left standing";
    // Activating a spent count-down must not start it again at 10, however long it is left.
    view->SetActive(true);
    Frames(20, 0.1);
    EXPECT_EQ(cd->times, -1) << "a count-down runs once";
    // Its owner shows it by enabling it too: a spent count-down hides without a "-1".
    cd->SetEnabled(true);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(Text(*view, "cdText"), "0");
    EXPECT_EQ(cd->times, -1);
    engine::Object::Destroy(view);
}

// The finish is checked before the first number is used up, so `times` still stands at 10.
TEST_F(BattleWidgets, ACountDownShownAfterTheBattleFinishedHidesAtOnce) {
    BattleManager::Instance().battleFinish = true;
    engine::SceneObject* view = Make(TenCdUI::TemplatePath);
    view->SetActive(true);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(view->GetComponent<TenCdUI>()->times, 10);
    engine::Object::Destroy(view);
}

TEST_F(BattleWidgets, ADropFliesItsCurveToTheCounterAndIsDestroyed) {
    engine::SceneObject* view = Make(DropItem::TemplatePath);
    auto* drop = view->GetComponent<DropItem>();
    ASSERT_NE(drop, nullptr);
    // The points are the start, the control point and the end. The last argument picks the
    // picture: "box" shows the box image, and "iron" further down shows the material image.
    drop->Init({0, 0}, {50, 100}, {100, 0, 3}, "box");
    EXPECT_TRUE(drop->BoxImage->activeSelf());
    EXPECT_FALSE(drop->MaterialImage->activeSelf());
    const int drawsBefore = RandomBattle::randomNum;
    // The drop destroys itself on landing, so the loop needs a reference that turns false then;
    // the raw `drop` pointer may not be read after that.
    engine::WeakRef<engine::SceneObject> alive(view);
    drop->StartCollect(nullptr, nullptr);
    // Ten frames of 0.02 s make exactly the shortest wait, so the drop must not have moved yet.
    Frames(10, 0.02);
    EXPECT_EQ(drop->_factor, 0.0f) << "it waits at least 0.2 s";
    float highest = 0.0f;
    // Two seconds at most, so a drop that fails to land ends the loop and fails the check below.
    // The reference is tested again after the frame because the landing can happen within it.
    for (int i = 0; i < 100 && alive; ++i) {
        Frames(1, 0.02);
        if (alive) highest = std::max(highest, drop->yy);
    }
    EXPECT_FALSE(alive) << "a landed drop is destroyed";
    // Halfway along, a quadratic curve has 2 * 0.5 * 0.5 * 100 = 50 of the control height, with
    // both ends at 0. The height is sampled once a frame and can miss the exact top, hence the
    // tolerance.
    EXPECT_NEAR(highest, 50.0f, 2.0f) << "the curve's top is half its control point";
    EXPECT_EQ(RandomBattle::randomNum, drawsBefore);

    drop = Make(DropItem::TemplatePath)->GetComponent<DropItem>();
    drop->Init({0, 0}, {50, 100}, {100, 0, 3}, "iron");
    EXPECT_TRUE(drop->MaterialImage->activeSelf());
    // Factor 1 is the end of the curve, so the drop must stand exactly on the end point, its depth
    // of 3 included.
    drop->set_factor(1.0f);
    EXPECT_EQ(drop->transform().position(), (engine::Vector3{100, 0, 3}));
    // Two seconds are more than the flight above was allowed. This drop does not land, so the test
    // has to destroy it itself.
    drop->gameObject().SetActive(false);
    engine::WeakRef<engine::SceneObject> idle(&drop->gameObject());
    drop->StartCollect(nullptr, nullptr);
    Frames(100, 0.02);
    EXPECT_TRUE(idle) << "an inactive drop never flies";
    engine::Object::Destroy(&drop->gameObject());
}

TEST_F(BattleWidgets, AnEffectGoesBackAfterItsLifeUnlessItsTimerPartIsGone) {
    // Effects of no pool are destroyed where a pooled one would be parked.
    const auto effectWithLife = [](const char* name, float life) {
        engine::SceneObject* effect = engine::SceneObject::Create(name);
        effect->SetActive(false);  // as a pooled effect waits; its life is set before it shows
        engine::SceneObject* part = engine::SceneObject::Create("timer");
        part->SetParent(effect, false);
        part->AddComponent<EffectAnimation>()->DestroyTime = life;
        return effect;
    };
    engine::SceneObject* effect = effectWithLife("tx_effect", 1.0f);
    engine::SceneObject* part = &effect->transform().GetChild(0)->gameObject();
    effect->SetActive(true);
    engine::WeakRef<engine::SceneObject> shown(effect);
    // The first timer is due at 1.0 s. Switching the part off and on at 0.6 s adds one that would
    // be due at 1.6 s. The effect is still there at 0.9 s and gone at 1.2 s, so the first timer
    // ended it.
    Frames(6, 0.1);
    part->SetActive(false);
    part->SetActive(true);  // a second timer; the first still runs
    Frames(3, 0.1);
    EXPECT_TRUE(shown);
    Frames(3, 0.1);
    EXPECT_FALSE(shown) << "the first timer sends the effect back";

    engine::SceneObject* other = effectWithLife("tx_other", 0.5f);
    other->SetActive(true);
    // The timer has been started by now. One second passes, twice its life of 0.5 s, so a timer
    // that outlived its part would have taken the effect away.
    engine::Object::Destroy(other->GetComponentInChildren<EffectAnimation>());
    engine::WeakRef<engine::SceneObject> kept(other);
    Frames(10, 0.1);
    EXPECT_TRUE(kept) << "a destroyed timer part sends nothing back";
    engine::Object::Destroy(other);
}

TEST_F(BattleWidgets, TheEndCaptionShowsItsTextTwice) {
    engine::SceneObject* view = Make(BattleEndTextUI::TemplatePath);
    auto* caption = view->GetComponent<BattleEndTextUI>();
    ASSERT_NE(caption, nullptr);
    // The constant is a language key, not the caption itself. Comparing with the looked-up text
    // keeps the test independent of the loaded language.
    caption->SetText(BattleEndTextUI::kVictory);
    EXPECT_EQ(Text(*view, "text"), Lang(BattleEndTextUI::kVictory));
    EXPECT_EQ(Text(*view, "textW"), Lang(BattleEndTextUI::kVictory));
    caption->PlayAnim();
    EXPECT_TRUE(caption->anim->isPlaying());
    engine::Object::Destroy(view);
}

}  // namespace
