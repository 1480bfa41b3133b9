// A piece's attributes at the top of its previous rank, on the sample sword (atk 30, atkUpLv 1.25,
// atkUpTitle 15, titleLv 10|20|30) and its affixes 601 (atk 5, 0.5 / 3 per level / rank) and 602
// (defence 4, 0.25 / 2).
#include "BattleFixture.h"
#include "battle/rules/BattleUtils.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "state/EquipData.h"

namespace {

class EquipRank : public BattleTest {
protected:
    EquipRank() { usesBattleLogFile = false; }

    static EquipData Piece(int rank, int affix) {
        EquipData d;
        d.ConfEquipData = ConfEquip::Get(40201);
        d.ConfAffix = ConfEquipAffix::Get(affix);
        d.Deuip.set_configid(40201);
        d.Deuip.set_rank(rank);
        d.Deuip.set_level(5);
        d.Deuip.set_basepro(32.5f);
        d.Deuip.set_affixpro(4.0f);  // never read: the rank's values come without the affix roll
        d.EquipProperty.EquipAtk = 999;
        d.EquipProperty.EquipCrit = 7;
        return d;
    }
    static std::vector<int> Fields(const EquipData& d) {
        const HeroEquipProperty& p = d.EquipProperty;
        return {p.EquipAtk, p.EquipDef, p.EquipCrit, p.EquipHp, p.EquipAccur, p.EquipMana};
    }
};

TEST_F(EquipRank, ARankedUpPieceShowsTheTopOfItsPreviousRank) {
    ASSERT_TRUE(ConfEquip::Get(40201) && ConfEquipAffix::Get(601) && ConfEquipAffix::Get(602));
    struct Case {
        int rank, affix;
        std::vector<int> fields;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             // rank 2, level 20: trunc(12 + ((32.5 + 1.25 x 19) + 15 x 1)) = trunc(83.25)
             {3, 0, {83, 0, 0, 0, 0, 0}, "no affix"},
             // + 5 + trunc(0.5 x 19 + 3 x 1) = 17 of the affix
             {3, 601, {100, 0, 0, 0, 0, 0}, "the affix grows the same stat"},
             // defence carried by the affix alone still takes the base roll: trunc(2 + 6 + 32.5)
             {3, 602, {83, 40, 0, 0, 0, 0}, "the affix carries a stat the piece lacks"},
             // rank 1, level 10: trunc(32.5 + 1.25 x 9)
             {2, 0, {43, 0, 0, 0, 0, 0}, "one rank up"},
         }) {
        EquipData piece = Piece(c.rank, c.affix);
        EXPECT_EQ(BattleUtils::GetRank(piece), &piece) << c.why;
        EXPECT_EQ(Fields(piece), c.fields) << c.why;
    }
}

TEST_F(EquipRank, APieceWithoutAPreviousRankOrRowIsLeftAlone) {
    for (int rank : {1, 0, 5}) {
        EquipData piece = Piece(rank, 601);
        EXPECT_EQ(BattleUtils::GetRank(piece), nullptr) << "rank " << rank;
        EXPECT_EQ(Fields(piece), (std::vector<int>{999, 0, 7, 0, 0, 0}));
    }
    EquipData rowless = Piece(3, 601);
    rowless.ConfEquipData.reset();
    EXPECT_EQ(BattleUtils::GetRank(rowless), nullptr);
    EXPECT_EQ(Fields(rowless), (std::vector<int>{999, 0, 7, 0, 0, 0}));
}

}  // namespace
