// The hero card over its packaged template, on the virtual clock.
#include <gtest/gtest.h>

#include <any>

#include "battle/PackagedView.h"
#include "UnitFixture.h"
#include "UnitViewRows.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/EffectViewTypes.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfHero.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/NotificationManager.h"


// Drives a hero card built on its packaged template and checks what it shows: HP, numbers,
// flashes, tip, death and ghost looks, and its place in the screen. The card keeps a shown HP of
// its own beside the unit's real HP; tests change the unit first, as the rules would, and then
// call the card to see when it follows. Run moves the virtual clock in 50 ms frames, so timed
// effects are checked just before and just after their moment. Queued notices need an Update of
// their own to arrive.
class HeroCard : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        row = ConfHero::Get(10001);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a null row.
        ASSERT_TRUE(row);
        unit = std::make_unique<BattleHeroData>(HeroRecord(), *row, 1);
        root = engine::SceneObject::Create("HeroRow");
        // The view has to be built before init binds the slot and the unit to it.
        card.Build(root, PackagedBattleView("BattleHero"));
        ASSERT_TRUE(card.built());
        card.init(1, unit.get());
    }
    void TearDown() override {
        // The tween manager is shared, and running tweens may still point at this card's objects,
        // so they are ended before the base fixture cleans up.
        engine::TweenManager::Instance().KillAll();
        UnitTest::TearDown();
    }
    // Frames of 50 ms.
    void Run(double seconds) { Frame(0.05, static_cast<int>(seconds / 0.05 + 0.5)); }

    // Declared before the unit, which is constructed from this row. Members are destroyed in
    // reverse order, so the card goes first, then the unit, then the row.
    std::shared_ptr<const ConfHero> row;
    std::unique_ptr<BattleHeroData> unit;
    engine::SceneObject* root = nullptr;
    BattleHero card;
};

TEST_F(HeroCard, ShownHpMovesWithTheNumbersNotWithTheRules) {
    const std::int64_t full = unit->getHp();
    // Leaves room for the steps below: with H as the full HP, the shown value goes to H - 100 and
    // H - 140 and must stay above zero until the overkill.
    ASSERT_GT(full, 300);
    int called = 0;
    unit->hp = full - 100;  // the rules have already taken the hit
    EXPECT_EQ(card.getHp(), full) << "the card lags until the number shows";
    // The first number is taken off the shown HP, the second is the one displayed. Here both are
    // 100; further down they differ on purpose.
    card.showDamageUI(100, 100, [&] { ++called; }, "", false);
    EXPECT_EQ(card.getHp(), full - 100);
    Run(0.05);
    EXPECT_EQ(called, 1);

    card.showDamageUI(40, 0, nullptr, "", false);
    EXPECT_EQ(card.getHp(), full - 140) << "a damage of 0 still lowers the shown HP";
    EXPECT_EQ(card.numbers.size(), 1u) << "but shows no number";

    // The shown value is H - 140, so taking off H more would give -140. As the unit still lives
    // with H - 100, the card falls back to that value.
    card.showDamageUI(static_cast<std::int32_t>(full), 5, nullptr, "", false);
    EXPECT_EQ(card.getHp(), unit->getHp()) << "an overkill while alive in the rules shows the unit's HP";

    // Adds H to the shown H - 100 and is cut at H. That is more than the unit really has, and
    // RefreshHp below brings the card back to the unit's value.
    card.skillRecover(static_cast<std::int32_t>(full), 0, nullptr, "", 0);
    EXPECT_EQ(card.getHp(), full) << "a heal never shows more than the maximum";

    card.RefreshHp();
    EXPECT_EQ(card.getHp(), unit->getHp());

    // A skill impact without a number: only the callback, at its damage time.
    const auto impact = MakeImpact({});
    called = 0;
    const auto before = card.numbers.size();
    // No hits, no waits and -1 for both damage values. With the damage time at 300 ms, the
    // callback is still out after 0.25 s and has come after 0.35 s.
    card.skillHurt(*impact, 0, {}, 300, -1, -1, [&] { ++called; }, nullptr);
    Run(0.25);
    EXPECT_EQ(called, 0);
    Run(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(card.numbers.size(), before);
    EXPECT_EQ(card.getHp(), unit->getHp());
}

// HP past 2^31 (the unit's HP is 64-bit) and an impact row shorter than its hit count: the card
// takes both without a lost value or a skill that never lands.
TEST_F(HeroCard, ShownHpPastTwoToTheThirtyFirstAndAShortHitRowStillLand) {
    // Above 2147483647, the largest signed 32-bit value. Taking 1,000,000,000 off must leave
    // exactly 2,000,000,000, which shows that the shown HP is held in 64 bits.
    unit->hp = 3'000'000'000;
    card.RefreshHp();
    card.showDamageUI(1'000'000'000, 5, nullptr, "", false);
    EXPECT_EQ(card.getHp(), 2'000'000'000);
    // Puts the shown HP back to 3,000,000,000, so the heal of 1 starts above the maximum and the
    // cap has to pull the value down.
    card.RefreshHp();
    card.skillRecover(1, 0, nullptr, "", 0);
    EXPECT_EQ(card.getHp(), BattleUtils::getMaxHp(*unit)) << "a heal from above the maximum is capped, not wrapped";

    unit->hp = 1000;
    card.RefreshHp();
    int landed = 0;
    // Three hits but a single wait. The second and third hit have no entry to read and count as no
    // wait, and the damage lands at 100 ms: 1000 - 10 = 990.
    card.skillHurt(*MakeImpact({}), 3, {0}, 100, 10, 10, [&] { ++landed; }, nullptr);
    EXPECT_EQ(card.flashes.size(), 3u) << "the hits the row has no wait for flash at once";
    Run(0.15);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(card.getHp(), 990);
}

TEST_F(HeroCard, NumbersCloseTogetherStackAndAPauseStartsAgain) {
    Run(0.5);
    const float y = card.view()->transform().position().y;
    // Numbers 0.1 s apart count as close together, and each stands 0.2 higher than the one before:
    // offsets 0, 0.2 and 0.4.
    for (int i = 0; i < 3; ++i) {
        card.showHurtText("miss", "purple_fnt", false);
        Run(0.1);
    }
    // With the 0.1 s at the end of the loop this makes a gap of 0.4 s since the third number,
    // enough to start again at the card's height.
    Run(0.3);
    card.showHurtText("miss", "purple_fnt", false);
    ASSERT_EQ(card.numbers.size(), 4u);
    EXPECT_FLOAT_EQ(card.numbers[0].place.y, y);
    EXPECT_FLOAT_EQ(card.numbers[1].place.y, y + 0.2f);
    EXPECT_FLOAT_EQ(card.numbers[2].place.y, y + 0.4f);
    EXPECT_FLOAT_EQ(card.numbers[3].place.y, y) << "0.25 s or more after the last one starts at the card";

    // Buff numbers stand on the resting height, 0 until it was taken 3 s after set-up.
    card.showDamageUI(10, 10, nullptr, "icon_buff", true);
    // The clock stands at about 1.1 s, before the resting height is taken, so the base is still 0:
    // the damage number stands 0.5 above it and the heal number below 0.2 above it.
    EXPECT_FLOAT_EQ(card.numbers.back().place.y, 0.5f);
    EXPECT_EQ(card.numbers.back().skin, "zengqiang_fnt");
    EXPECT_EQ(card.numbers.back().icon, "icon_buff");
    card.skillRecover(10, 0, nullptr, "icon_buff", 0);
    EXPECT_FLOAT_EQ(card.numbers.back().place.y, 0.2f);
    EXPECT_EQ(card.numbers.back().skin, "huixue_fnt");
}

TEST_F(HeroCard, EachHitOfASkillFlashesRedAtItsIntervalWithItsHold) {
    ImpactRow r;
    // How long the red of each hit is held, in milliseconds. The three differ so that a hold given
    // to the wrong hit shows up: 50, 100 and 150 ms become 0.05, 0.10 and 0.15 s.
    r.cutTime = {50, 100, 150};
    const auto impact = MakeImpact(r);
    // Hits at 0, 200 and 400 ms, damage at 500 ms. The clock is read at 0, 0.15, 0.25, 0.45 and
    // 0.55 s, which gives one, one, two and three flashes, and then the number.
    card.skillHurt(*impact, 3, {0, 200, 400}, 500, 30, 30, nullptr, nullptr);
    ASSERT_EQ(card.flashes.size(), 1u);
    Run(0.15);
    EXPECT_EQ(card.flashes.size(), 1u);
    Run(0.1);
    EXPECT_EQ(card.flashes.size(), 2u);
    Run(0.2);
    ASSERT_EQ(card.flashes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(card.flashes[i].kind, "red");
        EXPECT_FLOAT_EQ(card.flashes[i].holdSeconds, 0.05f * static_cast<float>(i + 1));
    }
    EXPECT_TRUE(card.numbers.empty());
    Run(0.1);
    EXPECT_EQ(card.numbers.size(), 1u) << "the damage shows at the damage time";

    // The red flash: the overlay goes to full red, then fades out.
    Run(2.0);
    engine::Transform* mask = card.view()->transform().Find("heroImage/heroImageMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->gameObject().GetComponent<engine::Image>()->color().a, 0.0f);

    card.ShowWhiteColor(0);
    EXPECT_EQ(card.flashes.size(), 3u) << "a white flash without hold shows nothing";
}

TEST_F(HeroCard, ALongPressShowsTheTipAndReleasingItCastsNothing) {
    // Holds one entry per notice: true when it carried a value (show the tip), false when it was
    // empty (hide it).
    std::vector<bool> notices;
    const MsgCallback listen = [&](const std::any& arg) { notices.push_back(arg.has_value()); };
    // The callback writes to a local of this test, so it has to be removed again before the test
    // returns.
    NotificationManager::Instance().Add(BattleHero::HeroTipNotice, listen);

    card.OnPointerDown();
    EXPECT_FLOAT_EQ(card.view()->transform().localScale().x, BattleHero::kPressScale);
    Run(0.2);
    // Notices are queued until Update delivers them. Without this call the empty list would prove
    // nothing about the short press.
    NotificationManager::Instance().Update();
    EXPECT_TRUE(notices.empty()) << "a short press shows no tip";
    card.OnPointerUp();
    EXPECT_FLOAT_EQ(card.view()->transform().localScale().x, BattleHero::kRestScaleX);

    card.OnPointerDown();
    // The first press of 0.2 s was too short for the tip; 0.4 s is long enough.
    Run(0.4);
    NotificationManager::Instance().Update();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0]) << "the tip names the unit";
    EXPECT_TRUE(card.isShowTip);
    card.OnPointerUp();
    NotificationManager::Instance().Update();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_FALSE(notices[1]) << "releasing hides the tip";
    EXPECT_FALSE(card.isShowTip);
    NotificationManager::Instance().Remove(BattleHero::HeroTipNotice, listen);
}

TEST_F(HeroCard, FullPowerDeathReviveAndGhostLooks) {
    unit->power = unit->maxPower;
    card.fullPower();
    EXPECT_TRUE(card.isFullPower());
    // Asks for the burst to be removed, but the card looks at the unit first and keeps it while
    // the unit lives with full power.
    card.clearPowerFullEffect();
    EXPECT_TRUE(card.isFullPower()) << "a living unit at full power keeps the burst";

    // The unit's HP goes to 0 before the card is told, the order in which the rules and the view
    // act. Its power stays full, so what ends the burst is the death.
    unit->hp = 0;
    card.setDead();
    EXPECT_FALSE(card.isFullPower());
    engine::Text* label = card.view()->transform().Find("hpLabel")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "0");
    card.fullPower();
    EXPECT_FALSE(card.isFullPower()) << "no burst below 1 HP";

    // Power is still at its maximum from the start of the test, which is why revive can bring the
    // burst back without another call to fullPower.
    unit->hp = 500;
    card.revive(500);
    EXPECT_TRUE(card.isFullPower()) << "reviving at full power shows the burst again";
    EXPECT_EQ(label->text(), "500");

    // A change of looks only: the label reads 0 and the portrait turns faint while unit->hp stays
    // 500. That is where GhostToNormal gets the 500 it shows again.
    card.DeadGhost();
    EXPECT_EQ(label->text(), "0");
    engine::Image* portrait = card.view()->transform().Find("heroImage")->gameObject().GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(portrait->color().a, 0.3f);
    card.GhostToNormal();
    EXPECT_FLOAT_EQ(portrait->color().a, 1.0f);
    EXPECT_EQ(label->text(), "500");
}

TEST_F(HeroCard, TheSkillShowEndsItsCastAfterTheRevealAndTheBulletTime) {
    bool ended = false;
    card.skillAttackMovie([&] { ended = true; });
    EXPECT_TRUE(card.isPlayerAni) << "taps are ignored during the reveal";
    // Still inside the show. The next check comes at 4.35 s, after the reveal and the slowed time,
    // when the callback must have run and taps count again.
    Run(1.35);
    EXPECT_FALSE(ended);
    Run(3.0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(card.isPlayerAni);
    EXPECT_FALSE(card.handbookShown());

    // A headless card calls back at once.
    BattleHero headless;
    // Init without Build leaves the card without a view. The cast must still end, or the battle
    // would wait for a show that nobody draws.
    headless.init(1, unit.get());
    bool headlessEnded = false;
    headless.skillAttackMovie([&] { headlessEnded = true; });
    Run(0.05);
    EXPECT_TRUE(headlessEnded);
}

TEST_F(HeroCard, ANumberShowsInItsSkinThroughTheNumberQueueBeneathTheOlderOnes) {
    // The pool hands out numbers built on their template.
    EffectViewTypes::Register();
    // Empties both the cached resources and the number pool, so the two numbers put in below are
    // the ones the card gets.
    BattlePreLoadRes::ClearResAll(false);
    EmptyDamageNumberPool();
    for (int i = 0; i < 2; ++i) BattlePreLoadRes::unSpawnDamageUIItem(PackagedBattleView("DamageUI")->Instantiate(nullptr));
    engine::SceneObject* layer = engine::SceneObject::Create("hurtTextGroup");
    card.numberLayer = layer;
    // The number queue is shared by the whole battle, so its state is set by hand here: in battle,
    // nothing waiting, clock at 0.
    BattleManager::Instance().IsInBattle = true;
    DamageUIManager::Instance().Clear();
    BattleConstants::DamageUITime = 0.0f;
    DamageUIManager::Instance().OnUpdate();  // the queue's clock starts

    // Two numbers of different kinds, one after the other, so both the drawing order and the
    // choice of label can be checked.
    card.showDamageUI(30, 30, nullptr, "", false);
    card.showHurtText("miss", DamageUI::missSkin, false);
    ASSERT_EQ(layer->transform().childCount(), 2);
    // The newer number draws beneath: it stands first in the layer.
    engine::SceneObject* miss = &layer->transform().GetChild(0)->gameObject();
    engine::SceneObject* damage = &layer->transform().GetChild(1)->gameObject();
    std::vector<DamageUI*> shown;
    // Visits the older number first, so shown[0] is the damage and shown[1] the miss, the reverse
    // of their order in the layer.
    for (engine::SceneObject* n : {damage, miss}) {
        shown.push_back(n->GetComponent<DamageUI>());
        ASSERT_NE(shown.back(), nullptr);
        EXPECT_FALSE(n->activeSelf()) << "hidden until the queue releases it";
    }
    EXPECT_TRUE(shown[0]->label()->gameObject().activeSelf()) << "the strengthened damage's label";
    EXPECT_EQ(shown[0]->label()->text(), "30");
    EXPECT_TRUE(shown[1]->labelCrit()->gameObject().activeSelf()) << "the miss word's label";
    EXPECT_EQ(shown[1]->labelCrit()->text(), "miss");
    // One reveal a queue step; a clock that starts at 0 costs the queue its first step.
    for (int i = 0; i < 3; ++i) {
        Run(0.1);
        DamageUIManager::Instance().OnUpdate();
    }
    Run(0.05);
    EXPECT_TRUE(damage->activeSelf());
    EXPECT_TRUE(miss->activeSelf());
    // A weak reference, since a number whose time is over may be switched off for reuse or
    // destroyed. The check accepts both without touching a dead object.
    engine::WeakRef<engine::SceneObject> out(damage);
    Run(1.5);
    EXPECT_FALSE(out && out->activeSelf()) << "given back after its time";
    // Battle flag, display time and pool are shared with other tests and are set back here.
    BattleManager::Instance().IsInBattle = false;
    BattleConstants::DamageUITime = 0.0f;
    BattlePreLoadRes::ClearResAll(false);
    engine::Object::Destroy(layer);
}

TEST_F(HeroCard, DuringAGuideStepALongPressOpensNoTipAndATapMovesTheWaitingStepOn) {
    std::vector<bool> notices;
    const MsgCallback listen = [&](const std::any& arg) { notices.push_back(arg.has_value()); };
    NotificationManager::Instance().Add(BattleHero::HeroTipNotice, listen);
    int step = 0, nexts = 0;
    // Both guide hooks read the local step, so a new value changes the guide state for the card
    // without installing them again. Step 0 means that no guide runs.
    Install(StateHooks::IsGuide, [&] { return step != 0; });
    Install(BattleHooks::GuideId, [&] { return step; });
    Install(StateHooks::GuideNext, [&] { ++nexts; });

    step = BattleHero::kGuideFirstFight;
    card.OnPointerDown();
    // Longer than the 0.4 s that opens the tip outside a guide, so the empty list comes from the
    // guide step and not from a short press.
    Run(0.5);
    NotificationManager::Instance().Update();
    card.OnPointerUp();
    NotificationManager::Instance().Update();
    EXPECT_TRUE(notices.empty()) << "no tip during a guide step";
    NotificationManager::Instance().Remove(BattleHero::HeroTipNotice, listen);

    struct Case {
        std::int32_t step;
        int nexts;
    };
    // The two steps that wait for a tap on the card move on once. Another step, 1030001, is left
    // alone although a guide runs, and step 0 has nothing to move.
    for (const Case c : {Case{BattleHero::kGuideFirstFight, 1}, Case{BattleHero::kGuideUseItem, 1}, Case{1030001, 0},
                         Case{0, 0}}) {
        step = c.step;
        nexts = 0;
        card.Tap();
        EXPECT_EQ(nexts, c.nexts) << "guide step " << c.step;
    }

    std::vector<std::pair<int, engine::SceneObject*>> targets;
    Install(DialogServices::GuideManagerAdd, [&](int id, engine::SceneObject* t) { targets.emplace_back(id, t); });
    // Registers the card's view with the guide under the id of the use-item step, so the guide can
    // find the card to point at.
    card.SetUseItemGuideTarget();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], std::make_pair(static_cast<int>(BattleHero::kGuideUseItem), card.view()));
}

TEST_F(HeroCard, AHeroFallingInAMazeMarksItsSlotWhenTheMazeListsIt) {
    // A second child in the row gives the card an index other than 0. A slot that was fixed or
    // left at its default would not pass the check.
    engine::SceneObject::Create("OtherCard")->transform().SetParent(&root->transform(), false);
    card.view()->transform().SetAsLastSibling();  // the card stands in slot 1 of the row
    BattleManager::Instance().battleInfo = std::make_unique<BattleModel>();
    BattleManager::Instance().battleInfo->battleType = BattleType::Maze;
    struct Case {
        std::vector<std::int32_t> status;
        std::vector<std::pair<std::int32_t, std::int32_t>> marked;
    };
    // With five slots listed, index 1 exists and is marked with status 1. With one slot listed,
    // index 1 is past the end, so nothing is written. The check for a wholly fallen team runs once
    // in both cases.
    for (const Case& c : {Case{{0, 0, 0, 0, 0}, {{1, 1}}}, Case{{0}, {}}}) {
        std::vector<std::pair<std::int32_t, std::int32_t>> marked;
        int allDieChecks = 0;
        // Installed again in each round because the callbacks refer to locals of that round.
        Install(BattleHooks::MazeHerosStatus, [&] { return c.status; });
        Install(PresentationHooks::MazeSetHeroStatus, [&](std::int32_t slot, std::int32_t s) { marked.emplace_back(slot, s); });
        Install(PresentationHooks::MazeSetIsAllDie, [&] { ++allDieChecks; });
        card.setDead();
        EXPECT_EQ(marked, c.marked) << c.status.size() << " slots listed";
        EXPECT_EQ(allDieChecks, 1);
    }
    // The battle info is global; without the reset, later tests would run as a maze battle.
    BattleManager::Instance().battleInfo.reset();
}

TEST_F(HeroCard, TheBarTheHpTextAndTheFullArtMoveToTheScreensLayersWhereTheyStood) {
    ScreenBattle screen(1, 10101);
    const auto layer = [](const char* name) { return engine::SceneObject::Create(name)->AddComponent<engine::RectTransform>(); };
    screen.heroHpGroup = layer("heroHpGroup");
    screen.heroHandBookGroup = layer("heroHandBookGroup");
    // Sets the global scene pointer and clears it on leaving the scope, also when an ASSERT
    // returns early. Being declared after the screen it is destroyed first, so the pointer does
    // not outlive the screen.
    struct Uses {
        explicit Uses(ScreenBattle& s) { BattleManager::Instance().battleScene = &s; }
        ~Uses() { BattleManager::Instance().battleScene = nullptr; }
    } uses(screen);
    // Moves the row away from the origin. At the origin, a part that kept its local place instead
    // of its world place could still pass.
    root->transform().SetPosition({3.0f, -2.0f, 0.0f});
    // A second card, because the fixture's own was set up before the screen and its layers
    // existed.
    BattleHero other;
    other.Build(root, PackagedBattleView("BattleHero"));
    engine::SceneObject* bar = engine::SceneObject::Create("bar");
    // The bar hangs under the card's own anchor before init, so there is something to move to the
    // screen's layer.
    bar->transform().SetParent(other.view()->transform().Find("HpUIPos"), false);
    other.hpUI.Bind(bar);
    other.init(2, unit.get());
    engine::Transform* text = other.view()->transform().Find("hpLabel");
    engine::Transform* book = other.view()->transform().Find("handbook");
    ASSERT_TRUE(text && book);
    struct Part {
        engine::Transform* part;
        engine::Transform* layer;
        engine::Vector3 was;
    };
    // Notes where each part stands before any frame runs. The positions are copied into the table,
    // so the later move cannot change them.
    const Part parts[] = {{&bar->transform(), &screen.heroHpGroup->transform(), bar->transform().position()},
                          {text, &screen.heroHpGroup->transform(), text->position()},
                          {book, &screen.heroHandBookGroup->transform(), book->position()}};
    // Gives the card time to find the screen and move its parts. Afterwards the parent must be the
    // layer while x and y in the world are unchanged.
    Run(0.5);
    EXPECT_EQ(other.battleScene, &screen);
    for (const Part& p : parts) {
        EXPECT_EQ(p.part->parent(), p.layer) << p.part->gameObject().name();
        EXPECT_FLOAT_EQ(p.part->position().x, p.was.x);
        EXPECT_FLOAT_EQ(p.part->position().y, p.was.y);
    }
    engine::Object::Destroy(&screen.heroHpGroup->gameObject());
    engine::Object::Destroy(&screen.heroHandBookGroup->gameObject());
}
