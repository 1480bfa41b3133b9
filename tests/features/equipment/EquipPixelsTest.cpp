// The equipment windows drawn offscreen and checked by pixels: the marks the piece's data decides
// (its stars, its rank marks now and after the rank-up, the stat rows it carries) show their
// colour, and show something else once hidden.
#include "EquipWindowFixture.h"
#include "../PixelCheck.h"
#include "features/viewparts/ViewElements.h"

namespace {
const engine::Color kGold{1, 0.85f, 0.35f, 1};
const engine::Color kUntinted{1, 1, 1, 1};
}  // namespace

class EquipPixels : public PixelTest<EquipWindowTest> {
protected:
    engine::SceneObject* At(int id, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(id);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(EquipPixels, TheInfoShowsThePiecesStarsAndTheRowsOfItsStats) {
    WindowParams::EquipInfo param;
    param.EquipData = Piece(9600, kGloves, 3, 1, 0, 0, 2.75f);
    param.OpenEquipInfoType = OpenEquipItemType::FromEquipsList;
    Open(1840, std::any(param));
    Frame(0.5);
    Check("second star", At(1840, "Rect_Stars/Rect_Stars1"), {0, 0}, kGold);
    EXPECT_FALSE(At(1840, "Rect_Stars/Rect_Stars2")->activeSelf());
    // The row's icon is its stat's own picture, drawn untinted: white here, where no art is loaded.
    Check("crit row", At(1840, "Rect_TroopProperty/Rect_Buff3/Image"), {0, 0}, kUntinted);
}

TEST_F(EquipPixels, TheRankUpLightsOneMoreRankMarkOnTheRight) {
    Window_EquipAscended::Param param;
    param.EquipData = Piece(9601, kGloves, 10, 1, 0, 0, 2.75f);
    Open(1842, std::any(param));
    Frame(0.5);
    Check("second rank after", At(1842, "Rect_NewEquipInfo/Rect_EquipInfo/Rect_Rank/Image_RankBg/Lit1"), {0, 0}, kGold);
    engine::SceneObject* before = At(1842, "Rect_OldEquipInfo/Rect_EquipInfo/Rect_Rank/Image_RankBg/Lit1");
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(Near(Drawn(*before, {0, 0}), Byte(kGold)));
    Check("first rank now", At(1842, "Rect_OldEquipInfo/Rect_EquipInfo/Rect_Rank/Image_RankBg/Lit0"), {0, 0}, kGold);
}

TEST_F(EquipPixels, TheLevelUpShowsItsTargetsRowWithItsStars) {
    Window_EquipLevelUp::Param param;
    param.EquipData = Piece(9602, kGloves, 3, 1, 0, 0, 2.75f);
    Open(1841, std::any(param));
    Frame(0.5);
    engine::SceneObject* holder = At(1841, "Image_Bgbb/Rect_EquipInfo/Rect_Equip");
    ASSERT_TRUE(holder && holder->childCount() == 1);
    engine::SceneObject* row = holder->GetChild(0);
    Check("target's second star", hero_view::Find(row, "Rect_Stars/Rect_Stars1"), {0, 0}, kGold);
    EXPECT_FALSE(hero_view::Find(row, "Rect_Stars/Rect_Stars2")->activeSelf());
}
