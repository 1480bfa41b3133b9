// The hero album page on the packaged template: the colour's background with the painting under
// its parent, the name, title and stars of the definition, and the way back to the draw result
// show when the page was opened from it.
#include "HeroWindowFixture.h"

#include "features/heroes/Window_HeroAlbumInfoScript.h"

// Drives window 1203 on its packaged template: a test opens the page for a hero definition and an
// origin, then reads the built view by path. The origin handed to OpenPage decides where the back
// button leads, so window 2103 is set up beside the page and its being open or closed is what the
// tests check. The window outlives a single opening, so several tests open it twice to catch
// anything left from the first hero.
class HeroAlbumInfoWindow : public HeroWindowTest {
protected:
    HeroAlbumInfoWindow() {
        UITwoManager::UnRegistWindow(1203);
        UITwoManager::RegistWindow<Window_HeroAlbumInfoScript>(1203, "Window_Hero/Window_HeroAlbumInfo",
                                                               "Window_Hero/Window_HeroAlbumInfo", true, false,
                                                               AlignType::Center, false, 10);
        Window(2103, 2);
    }
    SampleAssets assets;
    void OpenPage(int sn, OpenHeroAlbumInfoType from) {
        WindowParams::HeroAlbumInfo page;
        page.HeroData = ConfHero::Get(sn);
        page.OpenHeroAlbumInfoType = from;
        Open(1203, std::any(page));
        Frame();
    }
    // False when the window, its view or the parent is absent. Asking for exactly one child also
    // catches a painting left behind by an earlier opening.
    static bool UnderParentOf(const char* colour) {
        UIWindow* w = UITwoManager::GetWindow(1203);
        engine::Transform* parent = w && w->ViewRoot()
                                        ? w->ViewRoot()->transform().Find(std::string("Rect_Magnify/Image_Black/") + colour + "/PaintingParent")
                                        : nullptr;
        return parent && parent->childCount() == 1 && parent->GetChild(0)->gameObject().name() == "PaintingImage";
    }
};

TEST_F(HeroAlbumInfoWindow, TheColoursBackgroundHoldsThePaintingAndTheDefinitionIsNamed) {
    // 10009 is of colour 5, gold; 10003 of colour 2, green.
    for (auto [sn, colour] : {std::pair{10009, "PaintingBg_Gold"}, std::pair{10003, "PaintingBg_Green"}}) {
        SCOPED_TRACE(sn);
        OpenPage(sn, OpenHeroAlbumInfoType::FromHeroList);
        // Checked both ways: for 10009 the gold background must show and the others must be
        // hidden, and the second pass needs gold hidden again for 10003.
        for (const char* bg : Window_HeroAlbumInfoScript::kColourBackgrounds)
            EXPECT_EQ(Shown(1203, std::string("Rect_Magnify/Image_Black/") + bg), std::string(bg) == colour) << bg;
        EXPECT_TRUE(UnderParentOf(colour));
        const auto hero = ConfHero::Get(sn);
        EXPECT_EQ(TextAt(1203, "Rect_Magnify/NameParent/Rect_Text/Text_Name"), Lang().GetLanguageText(std::string(hero->name)));
        int stars = 0;
        UIWindow* w = UITwoManager::GetWindow(1203);
        engine::Transform* row = w->ViewRoot()->transform().Find("Rect_Magnify/NameParent/Rect_Text/Rect_Stars");
        ASSERT_NE(row, nullptr);
        // Counts each star's own active flag, so the sum does not depend on whether the parents
        // are showing.
        for (int i = 0; i < row->childCount(); ++i) stars += row->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(stars, hero->star);
        Click(1203, "GameButton_Back");
        EXPECT_FALSE(UITwoManager::IsOpen(1203));
        EXPECT_FALSE(UITwoManager::IsOpen(2103));
    }
}

TEST_F(HeroAlbumInfoWindow, APageFromTheDrawResultShowReturnsToIt) {
    OpenPage(10001, OpenHeroAlbumInfoType::FromSummonShow);
    Click(1203, "GameButton_Back");
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2103));
}

TEST_F(HeroAlbumInfoWindow, EachOpeningLeavesOneLightInTheHolderFlashingItsFirstChild) {
    OpenPage(10001, OpenHeroAlbumInfoType::FromHeroList);
    Click(1203, "GameButton_Back");
    OpenPage(10003, OpenHeroAlbumInfoType::FromHeroList);
    auto* w = dynamic_cast<Window_HeroAlbumInfoScript*>(UITwoManager::GetWindow(1203));
    ASSERT_TRUE(w && w->meffect());
    engine::Transform* holder = w->ViewRoot()->transform().Find("Rect_Magnify/EffectPanel/EffectPanelDown");
    ASSERT_NE(holder, nullptr);
    int lights = 0;
    // Matched by prefix, so a suffix on an instance's name does not hide a second light from the
    // count.
    for (int i = 0; i < holder->childCount(); ++i) lights += holder->GetChild(i)->gameObject().name().starts_with("lihuiguangxiao");
    EXPECT_EQ(lights, 1);
    // Ties the one light counted to the one the window holds, so a stale light cannot pass for it.
    EXPECT_EQ(&w->meffect()->transform().parent()->gameObject(), &holder->gameObject());
    // The pool hands the light out in a holder: the light itself shows now and goes 0.9 s later.
    engine::SceneObject* flash = w->meffect()->GetChild(0);
    EXPECT_TRUE(flash->activeInHierarchy());
    // Ten frames of 0.1 s make 1.0 s, just past the 0.9 s at which the light goes.
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_FALSE(flash->activeSelf());
}
