// The hero windows drawn offscreen, checked by pixels: places of flat colour that
// the data decides (the info's stat plate and panel take the colours of the hero's element row)
// show that colour, and show something else once the element is hidden. The places come from
// the elements' own transforms.
#include "HeroWindowFixture.h"
#include "../PixelCheck.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "config/tables/ConfRelation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawnSurvey.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/TextLayout.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/Window_HeroAscendResultScript.h"
#include "features/heroes/Window_HeroAscendedScript.h"
#include "features/heroes/Window_HeroLevelUpResult.h"
#include "features/heroes/Window_HeroLevelUpScript.h"
#include "foundation/GlobalConstants.h"

// Adds nothing to its bases; tests under this name register no window themselves, unlike the two
// fixtures further down, whose constructors do so before the test body runs.
class HeroPixels : public PixelTest<HeroWindowTest> {};

TEST_F(HeroPixels, TheInfosStatsAndPanelTakeTheColoursOfTheHerosElement) {
    const auto hero = HeroModel::Instance().KeyChaData(1000);
    OpenInfo(hero, OpenHeroInfoType::FromHeroList);
    Frame(0.5);
    // Binding the result to a const reference keeps it alive to the end of the test even if Get
    // returns it by value. The assertion below has to come before the row's colours are read.
    const auto& row = ConfRelation::Get(hero->ConfHero->relation);
    ASSERT_TRUE(row);
    engine::SceneObject* root = Info()->ViewRoot();
    Check("panel plate", hero_view::Find(root, "Rect_SetActive2/Image_PropertyValueBg"), {-490, -440},
          hero_view::Html(row->cardBgColor));
    Check("attack plate", hero_view::Find(root, "Rect_SetActive2/Rect_PropertyValue/Image_Attack"), {-140, 0},
          hero_view::Html(row->cardTextLight));
}

// gtest builds a new fixture object for each test, so both windows are registered again before
// every test body.
class HeroLevelUpPixels : public PixelTest<HeroWindowTest> {
protected:
    HeroLevelUpPixels() {
        // Any entry that 1205 already has is dropped first, so opening that id runs
        // Window_HeroLevelUpScript.
        UITwoManager::UnRegistWindow(1205);
        UITwoManager::RegistWindow<Window_HeroLevelUpScript>(1205, "Window_Hero/Window_HeroLevelUp",
                                                             "Window_Hero/Window_HeroLevelUp", true, true, AlignType::Center,
                                                             false, 1);
        UITwoManager::RegistWindow<Window_HeroLevelUpResult>(1206, "Window_Hero/Window_HeroLevelUpResult",
                                                             "Window_Hero/Window_HeroLevelUpResult", true, true,
                                                             AlignType::Center, false, 1);
    }
    // Gives null when the path has no RectTransform, so a caller that dereferences the result must
    // assert on it first.
    static engine::SceneObject* Element(int id, const std::string& path) {
        auto* t = Find<engine::RectTransform>(id, path);
        return t ? &t->gameObject() : nullptr;
    }
    // Id and config row are fixed, so tests vary only the four numbers. They are all plain ints
    // and easily swapped: D(1, 2, 172, 1) is level 1, rank 2, 172 experience, skill level 1.
    static msg::DHero D(int level, int rank, int exp, int skill) {
        msg::DHero d;
        d.set_id(1001);
        d.set_confid(10001);
        d.set_level(level);
        d.set_rank(rank);
        d.set_exp(exp);
        d.set_skilllevel(skill);
        return d;
    }
};

TEST_F(HeroLevelUpPixels, TheExperienceBarFillsToTheHerosShareOfItsLevel) {
    // Half of the 344 that level 1 of rank 2 asks.
    WindowParams::HeroLevelUp param;
    // 172 / 344 = 0.5, so the fill should end at the middle of the bar. If the level's requirement
    // changes in the sample table, this number has to change with it.
    param.HeroData = Store(D(1, 2, 172, 1));
    Open(1205, std::any(param));
    Frame();
    const std::string bar = "Image_Bgbb/Rect_HeroInfo/Image_Bg/Slider_SliderExp";
    Check("filled half", Element(1205, bar + "/Fill"), {0, 0}, {0.35f, 0.75f, 1, 1});
    engine::SceneObject* whole = Element(1205, bar);
    ASSERT_NE(whole, nullptr);
    // A fill reaching well past half would put its light blue here, 145 units to the right; the
    // dark colour expected is the bar's own. The point is compared directly because it belongs to
    // the bar and not to the fill.
    EXPECT_TRUE(Near(Drawn(*whole, {145, 0}), Byte({0.1f, 0.1f, 0.14f, 1}))) << "the right half is empty";
}

TEST_F(HeroLevelUpPixels, TheResultsSkillFrameTakesTheColourOfTheHerosElement) {
    WindowParams::HeroResult result;
    // Both records carry id 1001, so the old one is fetched before Store is given the new message.
    result.OldHeroData = HeroModel::Instance().KeyChaData(1001);
    // Level 3, rank 1, no experience, skill level 2. The skill level matters: the glow holder
    // asserted below belongs to a skill that has risen.
    result.NewHeroData = Store(D(3, 1, 0, 2));
    Open(1206, std::any(result));
    Frame();
    const auto relation = ConfRelation::Get(result.OldHeroData->ConfHero->relation);
    ASSERT_NE(relation, nullptr);
    // Between the frame's edge and the skill icon only the frame is drawn, also where the risen
    // skill's glow holder lies over it: the holder holds the glow and draws nothing itself.
    ASSERT_TRUE(Shown(1206, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Rect_SkillTexiao"));
    for (const float x : {-74.0f, -62.0f})
        Check("skill frame", Element(1206, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Image_SkillBg"), {x, 0},
              hero_view::Html(std::string(relation->troopFrameColor)));
}

class HeroAscendPixels : public PixelTest<HeroWindowTest> {
protected:
    HeroAscendPixels() { RegistAscendWindows(); }
    static engine::SceneObject* Element(int id, const std::string& path) {
        auto* t = Find<engine::RectTransform>(id, path);
        return t ? &t->gameObject() : nullptr;
    }
    // The third argument is the skill level and experience is fixed at 0, whereas in
    // HeroLevelUpPixels::D the third is experience and the fourth the skill level.
    static msg::DHero D(int level, int rank, int skill) { return hero_fixture::D(1001, 10001, level, rank, 0, skill); }
    static std::shared_ptr<HeroData> Record(const msg::DHero& d) { return hero_fixture::Record(d); }
    // The colour a lit rank mark must show. Marks count from zero, so rank n lights Lit0 to
    // Lit(n-1).
    static constexpr engine::Color kLit{1, 0.85f, 0.35f, 1};
    SampleAssets assets;
};

TEST_F(HeroAscendPixels, BothPanelsDrawTheirRanksMarksAndTheSkillFrameTakesTheHerosColour) {
    // Level 10, rank 1, skill level 2: the old panel should light Lit0 alone, and the new panel,
    // one rank up, Lit0 and Lit1.
    const auto hero = Record(D(10, 1, 2));
    Open(1207, std::any(WindowParams::HeroAscend{hero}));
    Frame();
    const auto relation = ConfRelation::Get(hero->ConfHero->relation);
    ASSERT_NE(relation, nullptr);
    Check("skill frame", Element(1207, "Rect_OldHeroInfo/Image_Bg/Image_SpecialSkill/Image_SkillBg"), {0, 0},
          hero_view::Html(std::string(relation->troopFrameColor)));
    // One mark now, two after the ascension.
    Check("old mark", Element(1207, "Rect_OldHeroInfo/Rect_HeroInfo/Rect_Rank/Image_RankBg/Lit0"), {0, 0}, kLit);
    Check("new mark", Element(1207, "Rect_NewHeroInfo/Rect_HeroInfo/Rect_Rank/Image_RankBg/Lit1"), {0, 0}, kLit);
    // Without this the test would also pass if both panels drew the new rank, since Lit0 is lit at
    // rank 1 and at rank 2.
    EXPECT_FALSE(Shown(1207, "Rect_OldHeroInfo/Rect_HeroInfo/Rect_Rank/Image_RankBg/Lit1"));
}

TEST_F(HeroAscendPixels, TheResultDrawsTheNewRanksMarksAndItsSkillFrame) {
    // The new hero is level 1, rank 3, skill level 3, against level 20, rank 2, skill level 2
    // before. The pointer is kept because the expected frame colour is read from this record
    // later.
    const auto fresh = Record(D(1, 3, 3));
    WindowParams::HeroResult result;
    result.OldHeroData = Record(D(20, 2, 2));
    result.NewHeroData = fresh;
    // The old skill level travels beside the old record. 2 against the new 3 is the rise that goes
    // with the glow holder asserted below.
    result.OldHeroSkillLevel = 2;
    Open(1208, std::any(result));
    Frame();
    Check("third mark", Element(1208, "Image_RankBg/Lit2"), {0, 0}, kLit);
    // Rank 3 lights Lit0 to Lit2, so a shown Lit3 would mean one mark too many.
    EXPECT_FALSE(Shown(1208, "Image_RankBg/Lit3"));
    const auto relation = ConfRelation::Get(fresh->ConfHero->relation);
    ASSERT_NE(relation, nullptr);
    ASSERT_TRUE(Shown(1208, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Rect_SkillTexiao"));
    for (const float x : {-74.0f, -62.0f})
        Check("skill frame", Element(1208, "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/Image_SkillBg"), {x, 0},
              hero_view::Html(std::string(relation->troopFrameColor)));
}

// The sample's longest hero names, set on a card at each scale the hero lists draw their cards at
// (the hero list, the team editor's slots, the raids' defence team, the swap question, the talent
// tree, the hero picker's slot strip): every line stays within the frame's band and on the name's
// ribbon, none is left out, and each is drawn at least 16 pixels high.
TEST_F(HeroPixels, ALongNameStaysInsideTheCardFrameAtEveryCardScale) {
    // True only when this test opened the library itself. One that was already open stays open at
    // the end, as other users may still need it.
    const bool opened = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    ASSERT_TRUE(engine::FontLibrary::IsOpen());
    Open(1202, std::any());
    Frame(0.5);
    engine::SceneObject* root = UITwoManager::GetWindow(1202)->ViewRoot();
    auto hero = HeroModel::Instance().KeyChaData(1000);
    ASSERT_NE(hero, nullptr);
    // The frame sprite's band, as wide in the card's units as the sample art draws it.
    constexpr float kBand = 11.52f, kOutline = 2.0f;
    for (const std::string longName : {"Dawn Guardian", "Grove Warden"}) {
        // The last scale is 0.82 × 0.8 = 0.656, the smallest of the six and so the hardest for the
        // height rule.
        for (const float scale : {1.0f, 0.82f, 0.8f, 0.75f, 0.66f, 0.82f * 0.8f}) {
            // The name is written into the hero's record before IniUI fills the card from that
            // record.
            hero->Name = longName;
            // Each pass gets its own holder, so the scale is applied to a fresh card and nothing
            // carries over from the previous size.
            engine::SceneObject* holder = engine::SceneObject::Create("Holder");
            holder->transform().SetParent(&root->transform(), false);
            holder->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 490});
            holder->transform().SetLocalScale({scale, scale, 1});
            HeroItem_New* card = HeroItem_New::GetHeroItem(holder);
            ASSERT_NE(card, nullptr);
            card->IniUI(hero, OpenHeroInfoType::FromHeroList, false, std::numeric_limits<std::int32_t>::max(), nullptr, nullptr);
            const engine::DrawnSurvey drawn = Survey();
            engine::SceneObject* nameObject = hero_view::Find(&card->gameObject(), "Rect_Hero/Text_HeroName");
            const engine::Rect frame = drawn.placed.at(hero_view::Find(&card->gameObject(), "Rect_Hero/Image_Bg"));
            const engine::Rect ribbon = drawn.placed.at(hero_view::Find(&card->gameObject(), "Rect_Hero/Rect_Bottom"));
            // Card units are brought to the drawn size. At 0.75 the band is 8.64 and the outline
            // round(1.5) = 2; at 0.66 the outline rounds to 1, which is also its lower limit.
            const float inset = kBand * scale, edge = std::max(1.0f, std::round(kOutline * scale));
            // The survey covers the whole screen, so the name is picked by its object and not by
            // its text.
            const auto name = std::find_if(drawn.texts.begin(), drawn.texts.end(), [&](const engine::DrawnText& t) { return t.object == nameObject; });
            ASSERT_NE(name, drawn.texts.end()) << longName << " at " << scale;
            std::string shown;
            for (const auto& line : name->lines) {
                shown += line.text;
                // The outline is drawn outside the line's rectangle, so it is added on both sides
                // before comparing with the band. Half a pixel is allowed for rounding.
                EXPECT_GE(line.rect.x - edge, frame.x + inset - 0.5f) << longName << " at " << scale << ": " << line.text;
                EXPECT_LE(line.rect.xMax() + edge, frame.xMax() - inset + 0.5f) << longName << " at " << scale << ": " << line.text;
                // y grows upwards here: a smaller y than the ribbon's means the line hangs below
                // it.
                EXPECT_GE(line.rect.y, ribbon.y - 0.5f) << longName << " at " << scale << ": " << line.text << " below its ribbon";
                EXPECT_LE(line.rect.yMax(), ribbon.yMax() + 0.5f) << longName << " at " << scale << ": " << line.text << " above its ribbon";
            }
            // Compares the lines drawn with the lines the text was set into, so a line dropped for
            // lack of room is noticed even when the others fit.
            EXPECT_EQ(name->lines.size(), static_cast<std::size_t>(name->linesSet)) << longName << " at " << scale << ": a line left out";
            // A name may break at its space, and the joined lines then lack it. Removing spaces
            // gives "DawnGuardian" for one line or two; the expected text loses just its first
            // space, so the names listed above must contain exactly one.
            std::erase(shown, ' ');
            EXPECT_EQ(shown, std::string(longName).erase(longName.find(' '), 1)) << longName << " at " << scale;
            // 15.5 is 16 pixels with half a pixel for rounding. At 0.656 font size 24 gives 15.74
            // and passes, while 23 gives 15.09 and fails.
            EXPECT_GE(static_cast<float>(name->fontSize) * scale, 15.5f) << longName << " at " << scale;
            // Destroyed at once, so the next pass does not survey this card as well.
            engine::Object::DestroyImmediate(holder);
        }
    }
    if (opened) engine::FontLibrary::Close();
}
