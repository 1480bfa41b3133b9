// The pool list (2101) and the first-summon pop-up (2106) on their packaged template and the sample pools: one header and one row per
// pool, a request only when the opener asks for one, a row opening its pool window with the draw
// context set, and the rows drawn offscreen in their pools' art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "config/SampleGame.h"
#include "assets/managers/LoadAssetItem.h"
#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/TextGradient.h"
#include "engine/Screen.h"
#include "features/PixelCheck.h"
#include "features/viewparts/ViewElements.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "config/tables/ConfHero.h"
#include "features/summon/Window_Summon.h"
#include "features/summon/Window_SummonFirst.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "net/Net.h"
#include "ui/DialogFixture.h"

namespace {

msg::SCSummonInfo FreeSummonPools() {
    msg::SCSummonInfo info;
    for (int sn : {10001, 20001, 30001, 40001, 50001}) {
        msg::DSummonInfo& pool = *info.add_summons();
        pool.set_summonsn(sn);
        pool.set_canfree(sn == 10001);
        pool.set_leftfreetimes(sn == 10001 ? 0 : 0);
        pool.set_nextfreesummontime(sn == 10001 ? 3'600'000 : 0);
    }
    info.set_monthherosn(1);
    return info;
}

}  // namespace

class SummonListWindow : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    SummonListWindow() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        SummonModel::Instance().Reset();
        UITwoManager::RegistWindow<Window_Summon>(2101, "Window_Summon/Window_Summon", "Window_Summon/Window_Summon", true,
                                                  true, AlignType::Center, false, 1);
        for (int id : {2102, 2107, 1204, 2301}) Window(id, 1);
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
        Functions::Net::SendWait.Add(onSend);
        SummonModel::Instance().InitSummonInfo(FreeSummonPools());
    }
    ~SummonListWindow() override {
        summon_view::PictureSource = nullptr;
        Functions::Net::SendWait.Remove(onSend);
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
        SummonModel::Instance().Reset();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    Window_Summon* List() { return dynamic_cast<Window_Summon*>(UITwoManager::GetWindow(2101)); }

    std::vector<std::string> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

TEST_F(SummonListWindow, HeldDataBuildsOneHeaderAndARowPerPoolWithoutARequest) {
    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(List()->totalLen(), 6);
    ASSERT_EQ(List()->rows().size(), 5u);
    // The Atlantis pool stands first, so the header is its title card.
    EXPECT_EQ(List()->rows().front()->confSummonGroups()->sn, 50001);
    // The free pool counts down; the title of each row is its pool's name.
    engine::SceneObject* freeRow = List()->rows().back()->row();
    EXPECT_TRUE(hero_view::Find(freeRow, "TimeObj")->activeSelf());
    EXPECT_EQ(hero_view::Find<engine::Text>(freeRow, "TitleText")->text(), Lang().GetLanguageText("summon_name_daily"));
    // Its font colour runs along the title's lower edge, the upper edge left as it was.
    const auto* gradient = hero_view::Find(freeRow, "TitleText")->GetComponent<engine::TextGradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->topLeft, engine::Color::white());
    EXPECT_EQ(gradient->bottomRight, hero_view::Html("#" + List()->rows().back()->confSummonGroups()->fontColor));

    // A second pool list while open keeps one row per pool.
    SummonModel::Instance().InitSummonInfo(FreeSummonPools());
    NotificationManager::Instance().Update();
    EXPECT_EQ(List()->rows().size(), 5u);
}

TEST_F(SummonListWindow, TheHudsOpeningAsksForThePoolsAndARowOpensItsPoolWindow) {
    Open(2101, std::any(Window_Summon::Param{nullptr, true, false}));
    Frame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "msg.CSSummonInfo");
    SummonModel::Instance().InitSummonInfo(FreeSummonPools());
    NotificationManager::Instance().Update();
    ASSERT_EQ(List()->rows().size(), 5u);

    List()->rows()[1]->OnClick();  // the epic pool
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2102));
    EXPECT_EQ(*std::any_cast<int>(&Get(2102)->Data()), 1);
    const auto& model = SummonModel::Instance();
    EXPECT_FALSE(model.IsAtlan);
    EXPECT_EQ(model.CurSummonGroups->sn, 30001);
    EXPECT_EQ(model.CurCollectData, 80401);

    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    List()->rows()[0]->OnClick();  // the Atlantis pool
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2107));
    EXPECT_TRUE(SummonModel::Instance().IsAtlan);
    EXPECT_EQ(SummonModel::Instance().CurCollectData, 80701);
}

TEST_F(SummonListWindow, EachRowIsDrawnInItsPoolsCardArt) {
    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    ASSERT_EQ(List()->rows().size(), 5u);
    engine::SceneObject* bg = hero_view::Find(List()->rows()[1]->row(), "ColorBgImage");
    ASSERT_NE(bg, nullptr);
    auto sample = [&] {
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const engine::Vector3 world = bg->transform().TransformPoint({-450, -100, 0});
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const engine::Color32 shown = sample();
    bg->SetActive(false);
    const engine::Color32 behind = sample();
    bg->SetActive(true);
    // The card's art covers the row's plain ground.
    EXPECT_TRUE(std::abs(shown.r - behind.r) + std::abs(shown.g - behind.g) + std::abs(shown.b - behind.b) > 24);
}

// A featured hero's painting stands at its own size, its holder where the hero's row puts it, and
// the whole painting stays inside its pool's row.
TEST_F(SummonListWindow, EachFeaturedPaintingIsPlacedByItsHeroAndFramedByItsRow) {
    const NamedIcons icons(280.0f, 360.0f);  // the sample paintings' own size
    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    engine::Canvas::ForceUpdateCanvases();
    int painted = 0;
    for (const auto& item : List()->rows()) {
        const ConfSummonGroups* pool = item->confSummonGroups().get();
        engine::SceneObject* holder = hero_view::Find(item->row(), "PosObj");
        if (!pool || !holder || !holder->activeSelf() || pool->featureHeroId.empty()) continue;
        const auto hero = ConfHero::Get(pool->featureHeroId.front());
        ASSERT_NE(hero, nullptr);
        ++painted;
        const engine::Vector3 at = holder->transform().localPosition();
        EXPECT_EQ(std::pair(at.x, at.y), std::pair(hero->summonListPosX, hero->summonListPosY)) << pool->sn;
        const engine::Vector3 scale = holder->transform().localScale();
        EXPECT_EQ(std::pair(scale.x, scale.y), std::pair(hero->summonListCardSize, std::abs(hero->summonListCardSize)))
            << pool->sn;
        auto* painting = hero_view::Find<engine::RectTransform>(item->row(), "PosObj/HeroPainting");
        ASSERT_NE(painting, nullptr);
        EXPECT_EQ(painting->sizeDelta(), (engine::Vector2{280, 360})) << pool->sn << ": the picture's own size";
        const auto in = painting->GetWorldCorners();  // lower left, upper left, upper right, lower right
        const auto out = item->row()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_TRUE(in[0].x >= out[0].x && in[0].y >= out[0].y && in[2].x <= out[2].x && in[2].y <= out[2].y) << pool->sn;
    }
    EXPECT_EQ(painted, 3) << "the pools with a featured hero";
}

// A pool's countdown stands on the background of its kind: the free draw's, or a timed pool's.
TEST_F(SummonListWindow, ACountdownTakesTheBackgroundOfItsKindOfPool) {
    msg::SCSummonInfo info = FreeSummonPools();
    for (auto& pool : *info.mutable_summons())
        if (pool.summonsn() == 30001) pool.set_lefttime(7'200'000);
    SummonModel::Instance().InitSummonInfo(info);
    const NamedIcons icons;
    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    std::map<int, std::string> backgrounds;
    for (const auto& item : List()->rows()) {
        auto* time = hero_view::Find(item->row(), "TimeObj");
        auto* bg = hero_view::Find<engine::Image>(item->row(), "TimeObj/TimeBgImage");
        if (!time || !time->activeSelf() || !item->confSummonGroups()) continue;
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->sprite(), nullptr) << item->confSummonGroups()->sn;
        backgrounds[item->confSummonGroups()->sn] = bg->sprite()->name;
    }
    EXPECT_EQ(backgrounds, (std::map<int, std::string>{{10001, "Ui_summon_frame_003"}, {30001, "Ui_summon_frame_204"}}));
}

// The first-summon pop-up on its packaged template: the hero's element picks the background, the
// title and the frame colours; OK leads to the pool list.
class SummonFirstWindow : public SummonListWindow {
protected:
    SummonFirstWindow() {
        // The hero figure never finishes loading here: the small image stays.
        HeroDisplayLoads::Load = [](const std::string&, AssetItemCallback) {};
        UITwoManager::RegistWindow<Window_SummonFirst>(2106, "Window_Summon/Window_SummonFirst", "Window_Summon/Window_SummonFirst",
                                                       true, true, AlignType::Center, false, 1);
    }
    ~SummonFirstWindow() override { HeroDisplayLoads::Load = nullptr; }
    void OpenFor(int heroSn) {
        Open(2106, std::any(Window_SummonFirst::Param{heroSn, ConfHero::Get(heroSn), ConfSummonGroups::Get(50001)}));
        Frame();
    }
    engine::Color Tint(const std::string& path) { return Find<engine::Image>(2106, path)->color(); }
};

TEST_F(SummonFirstWindow, TheHerosElementPicksBackgroundTitleAndFrame) {
    OpenFor(10005);  // element 3: the stone takes the blue ground's colour, not the frame's
    for (const char* bg : {"ImageBg/bghong", "ImageBg/bglv", "ImageBg/bgzi", "ImageBg/bgjin"}) EXPECT_FALSE(Shown(2106, bg)) << bg;
    EXPECT_TRUE(Shown(2106, "ImageBg/bglan"));
    EXPECT_TRUE(Shown(2106, "TitleDi3Text"));
    EXPECT_FALSE(Shown(2106, "TitleDi1Text"));
    const auto* gradient = Find<engine::Text>(2106, "TitleDi3Text")->gameObject().GetComponent<engine::TextGradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->topLeft, hero_view::Html("#b6f0ff"));
    EXPECT_EQ(gradient->bottomLeft, hero_view::Html("#113e91"));
    // The pool's title is one title in two layers, its element colours edging the top layer's
    // words, not the same words a second time further down.
    const engine::Vector3 top = Find<engine::Text>(2106, "TitleUpText")->transform().localPosition();
    const engine::Vector3 edge = Find<engine::Text>(2106, "TitleDi3Text")->transform().localPosition();
    EXPECT_LE(engine::Vector3::Distance(top, edge), 10.0f);
    // The frame takes the blue but stays as clear as its template: it lies over the hero.
    const engine::Color frame = Tint("BgKuangImage");
    EXPECT_EQ((engine::Color{frame.r, frame.g, frame.b, 1}), UIColor::shopBlueFrame);
    EXPECT_EQ(frame.a, 0.0f);
    EXPECT_EQ(Tint("BgKuangImage/BgKuangStone"), UIColor::shopBlueFrameBg);
    EXPECT_EQ(Tint("ImageBg"), UIColor::shopBlueFrameBg);
    EXPECT_TRUE(Shown(2106, "StarAtlanObj"));  // an Atlantis pool's stars
    EXPECT_EQ(TextAt(2106, "NameText"), Lang().GetLanguageText("hero_name_10005"));

    Click(2106, "GameButton_Ok");
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(2106));
    EXPECT_TRUE(UITwoManager::IsOpen(2101));
}

using SummonListPixels = PixelTest<SummonListWindow>;

// The Atlantis header stays hidden until its title picture has come from the summon picture store,
// then draws it; a picture that arrives after the list was rebuilt finds its header gone.
TEST_F(SummonListPixels, TheAtlantisHeaderShowsOnceItsTitlePictureHasCome) {
    std::vector<std::pair<std::string, AssetItemCallback>> asked;
    summon_view::PictureSource = [&](const std::string& name, const AssetItemCallback& done) { asked.emplace_back(name, done); };
    Open(2101, std::any(Window_Summon::Param{nullptr, true, true}));
    Frame();
    ASSERT_FALSE(List()->rows().empty());
    auto header = [&]() -> engine::SceneObject* {
        engine::Transform* content = List()->rows().front()->row()->transform().parent();
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject().name().find("ItemAtlan") != std::string::npos) return &content->GetChild(i)->gameObject();
        return nullptr;
    };
    ASSERT_NE(header(), nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "Ui_summon_atlantis_title");
    EXPECT_FALSE(header()->activeSelf());

    SummonModel::Instance().InitSummonInfo(FreeSummonPools());
    NotificationManager::Instance().Update();
    ASSERT_EQ(asked.size(), 2u);
    asked[0].second(nullptr);  // the first header's picture, after its header went
    EXPECT_FALSE(header()->activeSelf());

    auto texture = std::make_shared<engine::Texture2D>(8, 8, "Ui_summon_atlantis_title");
    texture->SetPixels32(std::vector<engine::Color32>(64, engine::Color32{20, 200, 90, 255}));
    texture->Apply();
    auto item = std::make_shared<LoadAssetItem>();
    item->FileName = "Ui_summon_atlantis_title";
    item->Obj = engine::Asset::Make(item->FileName, texture);
    asked[1].second(item);
    EXPECT_TRUE(header()->activeSelf());
    Frame();
    Check("the title picture", hero_view::Find(header(), "HeroImg"), {-300, -50}, {20 / 255.0f, 200 / 255.0f, 90 / 255.0f, 1});
}
