// The hero tip over its packaged template, on the virtual clock.
#include "SkillFixture.h"
#include "battle/PackagedView.h"
#include "battle/presentation/BattleViewTypes.h"
#include "battle/presentation/HeroTip.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/BattleMinionData.h"
#include "config/tables/ConfMinion.h"
#include "ui/UiComponentTypes.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace {

// An impact whose description shows its value.
struct TipImpact {
    // Defaults for an immediate hit with no turns and zero amounts, so a test names just the
    // fields that matter to it with designated initialisers, which must keep the declaration order
    // sn, type, buffTime, num, rate, des.
    std::int32_t sn = 8101, type = ImpactType::HURT, buffTime = 0;
    std::vector<std::int32_t> num{0}, rate{0};
    std::string des = "value {0}";
};

// Builds a config row from the short form; the other columns stay zero or empty. The constructor
// takes its arguments by position, and many neighbours are plain integers, so a value put one
// place off still compiles and lands in another column.
std::shared_ptr<ConfImpact> Described(const TipImpact& r) {
    using L = std::vector<std::int32_t>;
    return std::make_shared<ConfImpact>(r.sn, "", r.des, "", r.type, 0, L{}, 0, L{}, 0, L{}, 0, 0, 0, L{}, L{}, 0, 0, "", 0,
                                        r.buffTime, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, r.num, r.rate, L{});
}

}  // namespace

class HeroTipTest : public SkillTest {
protected:
    // Registration comes before Instantiate because a template names its components by text. A
    // failed ASSERT here leaves SetUp at once and the test body is then skipped, so the tests can
    // use hero and tip without checking them.
    void SetUp() override {
        SkillTest::SetUp();
        BattleViewTypes::Register();
        UiComponentTypes::Register();
        hero = ConfHero::Get(10001);
        ASSERT_TRUE(hero);
        engine::SceneObject* top = engine::SceneObject::Create("TopUI");
        engine::SceneObject* made = PackagedBattleView("HeroTip")->Instantiate(top);
        tip = made->GetComponent<HeroTip>();
        ASSERT_NE(tip, nullptr);
        // Begins from the pooled state, inactive and at kParkedX, so that activity and position
        // seen later come from the fill under test.
        tip->SetPoolX();
    }
    void TearDown() override {
        for (int sn : minionSns) ConfMinion::Remove(sn);
        SkillTest::TearDown();
    }

    // Gives null when the part does not exist or carries no Text. The tests dereference the result
    // directly, so a name used here has to exist in the template.
    engine::Text* Label(std::string_view name) const {
        engine::Transform* t = tip->transform().FindDescendant(name);
        return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    }
    engine::SceneObject* Part(std::string_view name) const {
        engine::Transform* t = tip->transform().FindDescendant(name);
        return t ? &t->gameObject() : nullptr;
    }
    engine::RectTransform& Rect() const { return *tip->GetComponent<engine::RectTransform>(); }
    // Collects the text of the named label from the list's active children, in child order.
    // Inactive rows and rows without that label are passed over, and an unknown list gives an
    // empty vector, so a comparison fails instead of crashing.
    std::vector<std::string> RowTexts(std::string_view list, std::string_view label) const {
        std::vector<std::string> out;
        engine::SceneObject* rows = Part(list);
        for (int i = 0; rows && i < rows->childCount(); ++i) {
            engine::SceneObject* row = rows->GetChild(i);
            if (!row->activeSelf()) continue;
            engine::Transform* t = row->transform().FindDescendant(label);
            if (auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr) out.push_back(text->text());
        }
        return out;
    }
    // Steps the virtual clock n times by a sixtieth of a second. Several small frames matter
    // because the placement counts frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(1.0 / 60.0);
    }
    // Skills refer to impacts by number, so the row has to be in the table before the tip is
    // filled.
    void PutImpact(const TipImpact& r) {
        ConfImpact::Put(Described(r));
        impactSns.push_back(r.sn);
    }
    // Registers a minion row under sn, builds the minion from it and hands it to its godfather.
    // The hp given becomes both current and full health: 40 reads as "40/40". The number is noted
    // so that TearDown can remove the row from the shared table.
    BattleMinionData& Summon(BattleHuman& godfather, int sn, int hp) {
        ConfMinion::Put(std::make_shared<ConfMinion>(sn, "minion_icon", 3, 10, hp, 0, 0, 0, 0));
        minionSns.push_back(sn);
        BattleMinionData& m = BattleMinionData::Create(*ConfMinion::Get(sn), godfather, godfather);
        godfather.AddMinion(&m);
        return m;
    }
    // Builds a hero from a minimal server record with rank, level and skill level 1. It needs the
    // config that SetUp loads; the tests then overwrite the fighting figures they check.
    std::unique_ptr<BattleHeroData> OwnHero() {
        auto record = std::make_shared<BattleSHero>();
        record->Dhero = std::make_shared<msg::DBattleHero>();
        record->Dhero->set_rank(1);
        record->Dhero->set_level(1);
        record->Dhero->set_skilllevel(1);
        return std::make_unique<BattleHeroData>(record, *hero, 1);
    }

    // Held for the whole test because BattleEnemy::confHero is given a raw pointer to it.
    std::shared_ptr<const ConfHero> hero;
    HeroTip* tip = nullptr;
    std::vector<int> minionSns;
};

// Pins how an impact's figure is formed: which types scale with attack, which multiply by their
// turns, and that the sign is dropped. The unit's 333 attack does not divide evenly, so truncation
// shows: 150 x 333 / 100 is 499.5 and gives 499.
TEST_F(HeroTipTest, ImpactValuesFollowTheTurnsTheNumbersAndTheAttack) {
    TestUnit unit(1000, 333);
    struct Case {
        TipImpact impact;
        std::int64_t value;
        std::int32_t wave;
    };
    for (const Case& c : std::vector<Case>{
             {{.type = ImpactType::LAST_HURT, .rate = {150}}, 499, 1},  // 150 x 333 / 100, truncated
             {{.type = ImpactType::LAST_RECOVER, .buffTime = 3, .num = {20}}, 60, 3},
             {{.type = ImpactType::EXTRA_LASTHURT_1, .buffTime = 2, .rate = {50}}, 100, 2},  // no attack scaling
             {{.type = ImpactType::LAST_HURT_ADD, .buffTime = 3, .rate = {10}}, 33, 1},  // scaled, never multiplied
             {{.type = ImpactType::HURT, .buffTime = 3, .num = {-40}}, 40, 1},  // the absolute value
         }) {
        SCOPED_TRACE(c.impact.type);
        // ImpactValue also writes impactWave, so the wave has to be read after this call. For
        // LAST_HURT_ADD the 3 turns are ignored: 10 x 333 / 100 gives 33 with wave 1, not 99 with
        // wave 3. A buffTime of 0 counts as one wave.
        EXPECT_EQ(tip->ImpactValue(*Described(c.impact), unit), c.value);
        EXPECT_EQ(tip->impactWave, c.wave);
    }
}

TEST_F(HeroTipTest, AnOwnHerosNumbersBonusesAndSkillShowAtTheBottomTenFramesAfterTheFill) {
    auto unit = OwnHero();
    unit->hp = 500;
    unit->maxHp = 800;
    unit->def = 100;
    unit->atk = 333;
    unit->maxPower = 100;
    PutImpact({.sn = 8101, .type = ImpactType::LAST_HURT, .rate = {150}});
    PutImpact({.sn = 8102, .des = ""});  // undescribed: no row
    PutImpact({.sn = 8103, .type = ImpactType::RECOVER, .num = {25}, .des = "heal {0}"});
    AddSkill({.sn = 9101, .impactFriend = {8103}, .impactEnemy = {8101, 8102}});
    unit->skillId = 9101;
    // One bonus for each of the three figures, with both signs among them, so the plus sign and
    // the two colours are covered.
    unit->addBuff(Buff({.sn = 8201, .type = ImpactType::MAX_HP, .num = {100}}, unit.get()));
    unit->addBuff(Buff({.sn = 8202, .type = ImpactType::DEF_BUFF, .num = {-12}}, unit.get()));
    unit->addBuff(Buff({.sn = 8203, .type = ImpactType::ATK_BUFF, .num = {20}}, unit.get()));
    Summon(*unit, 7101, 40);

    tip->OnUpdate(*unit);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(Label("HpCurTxt")->text(), "500/");
    // The bonus stands beside the base figure and is not added to it: 800 and +100, not 900.
    // Defence and attack likewise keep 100 and 333 as their totals.
    EXPECT_EQ(Label("HpTotalTxt")->text(), "800<color=#abff33>+100</color>");
    EXPECT_EQ(Label("DefendCurTxt")->text(), "-12");
    EXPECT_EQ(Label("DefendCurTxt")->color(), (engine::Color{0.96f, 0.33f, 0.33f, 1.0f}));
    EXPECT_EQ(Label("DefendTotalTxt")->text(), "100");
    EXPECT_EQ(Label("AtkCurTxt")->text(), "+20");
    EXPECT_EQ(Label("AtkCurTxt")->color(), (engine::Color{0.67f, 1.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Label("AtkTotalTxt")->text(), "333");
    EXPECT_TRUE(Part("SkillHeader")->activeSelf());
    // The 499 comes from the base attack of 333. With the +20 bonus counted in, 150 x 353 / 100
    // would have given 529.
    EXPECT_EQ(RowTexts("SkillInfoList", "SkillDes"), (std::vector<std::string>{"value 499", "heal 25"}))
        << "enemy impacts first, then friend impacts, each described one a row";
    EXPECT_EQ(RowTexts("SummonedInfo", "MinionHpText"), std::vector<std::string>{"40/40"});
    // Summoned rows begin at child 1; child 0 adds no text to the list read above.
    EXPECT_EQ(Part("SummonedInfo")->GetChild(1)->GetComponentInChildren<engine::Text>(true)->color(),
              (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(Part("RoundTxt")->activeSelf()) << "an own hero has no countdown";
    int stars = 0;
    for (int i = 0; i < Part("StarList")->childCount(); ++i) stars += Part("StarList")->GetChild(i)->activeSelf();
    // The template has a fixed number of star parts, so a hero with more stars than parts lights
    // just the parts there are.
    EXPECT_EQ(stars, std::min(hero->star, Part("StarList")->childCount()));

    Frames(9);
    // The tenth frame does the placement; nine must leave the tip where the pool put it.
    EXPECT_EQ(Rect().anchoredPosition().x, HeroTip::kParkedX) << "still parked while the layout settles";
    Frames(1);
    auto* panel = Part("BgImageAlpha")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(Rect().anchorMin(), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(Rect().anchorMax(), (engine::Vector2{0.5f, 0.0f}));
    // The vertical offset depends on the panel's laid-out height, so a panel 500 high would sit at
    // 800. That is why the placement has to wait for the layout.
    EXPECT_EQ(Rect().anchoredPosition(), (engine::Vector2{0.0f, panel->sizeDelta().y + 300.0f}));
    EXPECT_GT(panel->sizeDelta().y, 0.0f) << "the panel is laid out by its content";
    EXPECT_FLOAT_EQ(Part("BgImage")->GetComponent<engine::RectTransform>()->sizeDelta().y, panel->sizeDelta().y / 0.59f);
}

// The enemy form of the fill: anchored to the top at a fixed offset, with a countdown, and with
// sections hidden when their figure is 0.
TEST_F(HeroTipTest, AnOpponentsHeroShowsItsCountdownAndMinionsInOrangeAtTheTop) {
    BattleEnemy enemy("npc", 1, 2000, 100, 50, 1200, 300);
    enemy.confHero = hero.get();
    enemy.maxPower = 0;
    enemy.round = 2;
    enemy.TalentsSkillId = 0;
    // Different health values make the row order visible: summoned as 10, 20, 30, listed as 30,
    // 20, 10.
    Summon(enemy, 7101, 10);
    Summon(enemy, 7102, 20);
    Summon(enemy, 7103, 30);

    tip->OnUpdateEnemy(enemy);
    EXPECT_TRUE(Part("RoundTxt")->activeSelf());
    EXPECT_EQ(Label("AtkCurTxt")->text(), "") << "no bonus shows nothing";
    EXPECT_EQ(Label("RoundTxt")->text(), "2");
    EXPECT_FALSE(Part("SkillHeader")->activeSelf()) << "no power bar, no skill section";
    EXPECT_FALSE(Part("TalentInfoRect")->activeSelf());
    EXPECT_EQ(RowTexts("SummonedInfo", "MinionHpText"), (std::vector<std::string>{"30/30", "20/20", "10/10"}))
        << "in the order of the minion list, newest first";
    for (int i = 1; i < Part("SummonedInfo")->childCount(); ++i)
        EXPECT_EQ(Part("SummonedInfo")->GetChild(i)->GetComponentInChildren<engine::Text>(true)->color(),
                  (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));

    Frames(10);
    EXPECT_EQ(Rect().anchorMin(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(Rect().anchoredPosition(), (engine::Vector2{0.0f, -350.0f}));

    // A second fill clears the rows the first made.
    tip->OnUpdateEnemy(enemy);
    // Three minions filled twice must still give 3 active rows, not 6.
    EXPECT_EQ(RowTexts("SummonedInfo", "MinionHpText").size(), 3u);
}

// Returning the tip to the pool has to cancel the pending placement. The release comes at frame 5
// and ten more frames run, well past the tenth, where the placement would have moved the tip.
TEST_F(HeroTipTest, AReleaseBeforeThePlacementKeepsTheTipParked) {
    auto unit = OwnHero();
    tip->OnUpdate(*unit);
    Frames(5);
    tip->SetPoolX();
    Frames(10);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_EQ(Rect().anchoredPosition().x, HeroTip::kParkedX) << "the dropped placement brings nothing back";
}

// The monster tip fits its background to its panel at the fill and once more a frame later: content
// of the panel that settles after the fill (here a part that grows by 100) still has the background
// around it.
TEST_F(HeroTipTest, AMonsterTipsBackgroundFollowsItsPanelAgainAFrameLater) {
    // The panel's height comes from its content: the fitter replaces the 100 in sizeDelta with the
    // 448 that Late prefers. Having Late in the template lets the test change the content after
    // the fill.
    const auto view = engine::ViewTemplate::FromText(R"({"name": "MonsterTip", "components": [
        {"type": "RectTransform", "sizeDelta": [620, 760]}, {"type": "MonsterTip"}], "children": [
        {"name": "BgImage", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "BgImageAlpha", "components": [{"type": "RectTransform", "sizeDelta": [366, 100]},
            {"type": "VerticalLayoutGroup"}, {"type": "ContentSizeFitter", "verticalFit": 2}], "children": [
            {"name": "Late", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 448}]}]}]})",
                                                     "MonsterTipFixture");
    ASSERT_TRUE(view);
    engine::SceneObject* made = view->Instantiate(engine::SceneObject::Create("TopUI"));
    auto* monsterTip = made->GetComponent<MonsterTip>();
    ASSERT_NE(monsterTip, nullptr);
    BattleEnemy enemy("npc", 1, 2000, 100, 50, 1200, 300);
    enemy.maxPower = 0;
    const auto height = [made](const char* part) {
        return made->transform().Find(part)->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().y;
    };
    monsterTip->OnUpdate(enemy);
    EXPECT_FLOAT_EQ(height("BgImageAlpha"), 448.0f);
    EXPECT_FLOAT_EQ(height("BgImage"), 448.0f / 0.59f);
    // Changed after the fill and before the next frame, so only the second fitting can see 548.
    // The background then goes from about 759 to about 929.
    made->transform().Find("BgImageAlpha/Late")->gameObject().GetComponent<engine::LayoutElement>()->preferredHeightValue = 548;
    Frames(1);
    EXPECT_FLOAT_EQ(height("BgImageAlpha"), 548.0f);
    EXPECT_FLOAT_EQ(height("BgImage"), 548.0f / 0.59f) << "929 high, around the settled panel";
}
