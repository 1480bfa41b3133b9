/*
 * Builds config rows, a stand-alone unit and a test base so that the battle rules run without a
 * screen. A test fills an ImpactRow, UnitTest::Buff turns it into a ConfImpact that the fixture
 * owns, and the BattleBuff made from it goes to a TestUnit. What the rules then do shows in three
 * places: the unit's fields, the strings in `shown` and `view.calls`, and the battle log that
 * Entries reads back. The log and the random stream are shared state, so SetUp prepares them
 * before a test body runs.
 */
#pragma once
// Units and impact rows built in code for the rules' tests: a unit whose views record what they
// are asked, rows made field by field, and a stream seeded so that its next draws are known.
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"
#include "battle/flow/XRandom.h"
#include "config/rules/RandomBattleHook.h"
#include "config/tables/ConfImpact.h"

// Tests fill this with designated initialisers, which C++ requires in declaration order, so moving
// a field breaks the rows that name it with others.
struct ImpactRow {
    std::int32_t sn = 1;
    std::int32_t type = 0;
    std::int32_t buffTime = 2;
    std::int32_t buffAdd = 0;
    std::int32_t buffGroup = 0;
    std::int32_t buffType = 0;
    std::int32_t buffType2 = 0;
    std::int32_t buffGroup2 = 0;
    std::int32_t data1 = 0;
    std::int32_t data2 = 0;
    // One zero element, not an empty list: braces around a number choose the initializer-list
    // constructor. `cutTime` below starts with no elements.
    std::vector<std::int32_t> num{0};
    std::vector<std::int32_t> rate{0};
    std::vector<std::int32_t> cutTime{};
    std::string buffIcon = "";
};

// The constructor takes its arguments by position and many neighbours share a type, so two swapped
// integers would still compile and quietly test another rule.
inline std::shared_ptr<ConfImpact> MakeImpact(const ImpactRow& r) {
    return std::make_shared<ConfImpact>(r.sn, "", "", "tip", r.type, 0, std::vector<std::int32_t>{}, 0,
                                        std::vector<std::int32_t>{}, 0, std::vector<std::int32_t>{}, 0, 0, 0,
                                        std::vector<std::int32_t>{}, r.cutTime, 0, 0, r.buffIcon, 0, r.buffTime,
                                        r.buffAdd, r.buffGroup, 0, r.buffType, r.buffType2, r.buffGroup2, 0, r.data1,
                                        r.data2, 0, 0, 0, 0, r.num, r.rate, std::vector<std::int32_t>{});
}

class RecordingView : public IBattleUnit {
public:
    std::vector<std::string> calls;
    std::int64_t shownHp = 0;
    void showHurtText(const std::string& text, const std::string& skin, bool) override {
        calls.push_back("text " + text + " " + skin);
    }
    // Runs the first callback inside the call, so steps chained behind the animation finish before
    // the test's next line. The second callback is dropped.
    void skillHurt(const ConfImpact&, std::int32_t, const std::vector<std::int32_t>&, std::int32_t, std::int32_t,
                   std::int32_t, Action callBack, Action) override {
        if (callBack) callBack();
    }
    void showDamageUI(std::int32_t, std::int32_t, Action callBack, const std::string&, bool) override {
        if (callBack) callBack();
    }
    // Records the call but does not run its callback, unlike skillHurt; buffHurt does the same.
    void skillRecover(std::int32_t amount, std::int32_t, Action, const std::string& icon, std::int32_t) override {
        calls.push_back("recover " + std::to_string(amount) + " " + icon);
    }
    void buffHurt(std::int32_t realDamage, std::int32_t damage, Action, const std::string& icon, std::int32_t t) override {
        calls.push_back("buffHurt " + std::to_string(realDamage) + " " + std::to_string(damage) + " " + icon + " " +
                        std::to_string(t));
    }
    void ShowWhiteColor(std::int32_t) override { calls.push_back("white"); }
    // Answers the test's own figure, which does not follow the unit's `hp`.
    std::int64_t getHp() const override { return shownHp; }
    void RefreshHp() override { calls.push_back("refreshHp"); }
    engine::Transform* minionGroup = nullptr;
    engine::Transform* GetMinionGroup() override { return minionGroup; }
};

// A unit with plain numbers; the side and the minion owner are set by the test.
class TestUnit : public BattleHuman {
public:
    // The 7 and 2 set here come back as the second and third numbers of this unit's log entries,
    // as in {2, 7, 2, 1200, 0}.
    explicit TestUnit(std::int64_t hp_ = 1000, std::int32_t atk_ = 100, std::int32_t def_ = 100) {
        hp = maxHp = hp_;
        atk = atk_;
        def = def_;
        confSn = 7;
        position = 2;
    }
    RecordingView view;
    std::vector<std::string> shown;
    BattleHuman* owner = nullptr;
    // Picks the side written to the log and nothing else here; the inherited IsEnemy is a separate
    // flag that a test sets by itself.
    bool enemySide = false;
    std::vector<BattleHuman*> nearLiving, nearDead;

    std::vector<BattleHuman*> getNearTarget(bool containDead) override { return containDead ? nearDead : nearLiving; }
    const HeroEquipProperty& getEquipProperty() const override { return EquipProperty; }
    std::int32_t getRelation() const override { return relation; }
    std::int32_t getAtk() const override { return atk; }
    std::int32_t getDef() const override { return def; }
    Point3 getSkillStartPoint() override { return {}; }
    Point3 getSkillEndPoint() override { return {}; }
    Point3 getSkillBottomPoint() override { return {}; }
    void refreshBuffUI() override { shown.push_back("refreshBuffUI"); }
    void ChangeLayer(bool) override {}
    std::int32_t getSkillLevel() const override { return 1; }
    // Reads the flag that kill sets, not the hit points, so a unit at 0 stays alive until kill is
    // called.
    bool isDead() const override { return dead; }
    const ConfBuffUp* GetTroopBuffData() override { return nullptr; }
    IBattleUnit* GetUI() override { return &view; }
    void kill(CallBackContext*) override {
        dead = true;
        shown.push_back("kill");
    }
    void addPowerMovie(std::int32_t) override { shown.push_back("addPowerMovie"); }
    void reducePowerMovie() override { shown.push_back("reducePowerMovie"); }
    void reviveMovie(std::int32_t) override {}
    engine::Transform* GetTransform() override { return nullptr; }
    void itemChoose() override {}
    void clearItemChoose() override {}
    void AddAttackRound(std::int32_t) override {}
    void ShowSilenceUI(bool on) override { shown.push_back(on ? "silence on" : "silence off"); }
    void DodgeDamage() override {}
    // A minion's hits find their way to the owner through this, so a test sets `owner` as well as
    // IsMinion.
    BattleHuman* GetGodFather() override { return owner; }
    std::int32_t LogSide() const override { return enemySide ? LogSideEnemy : LogSideOther; }
};

class UnitTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BattleServerModel::Instance()._isBattleLogPush = true;
        RandomBattle::InitRandomSeed(1);
        RandomBattle::randomNum = 0;
        // Captures the fixture, so a test can change `combo` midway and the rules see the new
        // number at their next question.
        Install(UnitHooks::ComboNum, [this] { return combo; });
        // The table rules draw through the battle stream, as the battle layer's start wires it.
        RandomBattleHook::Install([](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
            return RandomBattle::GetRandomValue(maxValue, *BattleRandomType::ByReason(reason), params);
        });
        // This hook does not go through the fixture's Install, so its removal is added to the list
        // by hand.
        installed.push_back([] { RandomBattleHook::Uninstall(); });
    }

    // The buff gets a bare pointer to its row, so the row is stored in `rows` first. Growth of
    // that vector moves the shared pointers, not the rows they point to. Without a caster the buff
    // counts as uncast.
    BattleBuffPtr Buff(const ImpactRow& r, BattleHuman* target, BattleHuman* caster = nullptr, std::int32_t level = 1) {
        rows.push_back(MakeImpact(r));
        return std::make_shared<BattleBuff>(rows.back().get(), level, caster, target);
    }

    // Seeds the stream so that its next draw below `bound` is `value`.
    static void SeedNextDraw(int bound, int value) {
        // Tries seeds from 1 upwards on a separate generator, leaving the battle stream alone
        // until one fits. `value` must be a number that nextInt(bound) can give, or the search
        // does not end.
        for (std::int64_t seed = 1;; ++seed) {
            XRandom probe(seed);
            if (probe.nextInt(bound) == value) {
                RandomBattle::InitRandomSeed(seed);
                return;
            }
        }
    }

    // The battle log's entries of one type, parameters only.
    static std::vector<std::vector<std::int32_t>> Entries(BattleLogType type) {
        std::vector<std::vector<std::int32_t>> out;
        // Entries keep the order of the log and cover the whole test so far, across all units, so
        // a later check often takes back() or a total.
        for (const auto& e : BattleServerModel::Instance().BattleResultLogList())
            if (e.logtype() == static_cast<std::int32_t>(type)) out.emplace_back(e.params().begin(), e.params().end());
        return out;
    }

    std::vector<std::shared_ptr<ConfImpact>> rows;
    int combo = 0;
};
