// The maze board on its packaged screen template: the cell states' entry steps, the battle cell,
// the random events' guards, the tip player's timing, the token's crouch and jump on the virtual
// clock with the move it sends, the next layer's cost, and the board drawn offscreen.
#include <algorithm>
#include <cmath>
#include <limits>

#include "MazeFixture.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazePlayerCtrl.h"
#include "features/maze/MazePlayerJumpCtrl.h"
#include "features/maze/Screen_MazeScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/UTweener.h"
#include "protocol/schema/item.pb.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"

class MazeBoard : public MazeTest {
protected:
    MazeBoard() {
        UIOneManager::RegistScreen<Screen_MazeScript>(8, "Maze/Screen_MazeEnter", "Maze/Screen_MazeEnter", AlignType::Center);
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        StateHooks::IsGuide.Install([] { return false; });
        StateHooks::SetDediva.Install([](std::int32_t) { return false; });
        // A guidepost of two colours, so that the line's marks can be seen to move.
        DialogServices::GetIconSprite.Install([](IconType, const std::string& name) -> engine::SpritePtr {
            if (name != "maze_icon_guidepost") return nullptr;
            auto texture = std::make_shared<engine::Texture2D>(2, 1);
            texture->SetPixel(0, 0, {255, 0, 0, 255});
            texture->SetPixel(1, 0, {0, 0, 255, 255});
            texture->Apply();
            return engine::Sprite::Create(texture);
        });
        UIOneManager::ShowScreen(8);
        CompleteLoads();
        Frame();
    }
    ~MazeBoard() override {
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
        StateHooks::IsGuide.Install(nullptr);
        StateHooks::SetDediva.Install(nullptr);
        DialogServices::GetIconSprite.Install(nullptr);
    }
    Screen_MazeScript* Screen() { return dynamic_cast<Screen_MazeScript*>(UIOneManager::GetScreen(8)); }
    MazeGridCtrl& Grid() { return *Screen()->grid(); }
    // A run of plain cells announced and swirled into.
    void Run(int count = 8, int type = 0) {
        EnterRun(count, type);
        for (int i = 0; i < 70; ++i) Frame(1.0 / 60);
        heardNames.clear();
    }
    static msg::SCMazeMove Reached(int index, int type, bool passed = true) {
        msg::SCMazeMove move;
        move.set_result(true);
        move.mutable_cellinfo()->set_cellindex(index);
        move.mutable_cellinfo()->set_celltype(type);
        move.mutable_cellinfo()->set_cellstatus(passed);
        return move;
    }
    // The reply applied and the board's events run out: the state's own notifications reach
    // their listeners a bus pass later.
    void Deliver(const msg::SCMazeMove& move) {
        Model().MazeMove(move);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame(1.0 / 60);
    }
    MazeTile TileOf(int index) { return Model().GetMazeNodeDate(index)->CurPos; }
};

TEST_F(MazeBoard, TheAnnouncedRunIsLaidOnTheBoardWithTheTokenOnItsCell) {
    Run(8, 1);
    ASSERT_TRUE(Grid().root()->activeInHierarchy());
    EXPECT_EQ(Grid().GetTile(TileOf(0)), MazeGridCtrl::TileKind::Liang);
    EXPECT_EQ(Grid().GetTile(TileOf(3)), MazeGridCtrl::TileKind::An);
    // 10 cells: 1 + 5 * 9 line points, starting at the start cell's anchor.
    EXPECT_EQ(Grid().pos.size(), 46u);
    ASSERT_NE(Grid().pathLine, nullptr);
    EXPECT_EQ(Grid().pathLine->positionCount(), 46);
    EXPECT_EQ(Grid().pathLine->GetPosition(0), Grid().pos.front());
    EXPECT_EQ(Grid().pathLine->GetPosition(45), Grid().pos.back());
    EXPECT_EQ(Grid().pathLine->sharedMaterial()->shader()->name(), "Cool/CoolMove");
    EXPECT_EQ(Grid().pathLine->sharedMaterial()->GetFloat("_Speed"), 2.0f);
    const auto token = Grid().player->transform().localPosition();
    const auto anchor = Grid().GetIconPos(Model().GetMazeNodeDate(0));
    EXPECT_NEAR(token.x, anchor.x, 1e-3);
    EXPECT_NEAR(token.y, anchor.y, 1e-3);
    EXPECT_EQ(token.z, -100);
    EXPECT_EQ(Model().GetMazeNodeDate(0)->IconAni, nullptr);  // the start cell has no icon
    EXPECT_NE(Model().GetMazeNodeDate(1)->IconAni, nullptr);  // a battle does

    // The line follows the map once it has moved by more than 0.01 world units, in that frame.
    engine::Transform& map = Grid().root()->transform();
    const engine::Vector3 first = Grid().pos.front();
    map.SetPosition(map.position() + engine::Vector3{0.005f, 0, 0});
    Frame(1.0 / 60);
    EXPECT_EQ(Grid().pos.front(), first);
    map.SetPosition(map.position() + engine::Vector3{0.5f, 0, 0});
    Frame(1.0 / 60);
    EXPECT_NEAR(Grid().pos.front().x, first.x + 0.505f, 1e-4);
    EXPECT_EQ(Grid().pathLine->GetPosition(0), Grid().pos.front());
}

TEST_F(MazeBoard, EnteringAPlainCellCountsStepsMovesTheTokenAndFreesIt) {
    msg::DMazeInfo info = Info(8);
    *info.add_skillinfo() = Skill(101, 0, 0, 5);
    *info.add_skillinfo() = Skill(102, 1, 0, std::numeric_limits<int>::min());  // counted down past its end
    Model().EnterMaze(Enter(info));
    for (int i = 0; i < 75; ++i) Frame(1.0 / 60);
    heardNames.clear();
    Deliver(Reached(1, 0));
    EXPECT_EQ(Model().AllSkillIds().front()->steps(), 4);
    EXPECT_EQ(Model().AltarSkillIds().front()->steps(), 4);  // the shared record
    EXPECT_EQ(Model().RandomSkillIds().front()->steps(), std::numeric_limits<int>::min());  // held, not wrapped
    EXPECT_EQ(Model().cellIndex, 1);
    EXPECT_EQ(Grid().GetTile(TileOf(1)), MazeGridCtrl::TileKind::Liang);
    EXPECT_EQ(Grid().GetTile(TileOf(0)), MazeGridCtrl::TileKind::An);
    EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1);
    // Re-entering the same type leaves and enters the state again.
    Deliver(Reached(2, 0));
    EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 2);
    EXPECT_EQ(Model().cellIndex, 2);
}

TEST_F(MazeBoard, ABattleCellStartsItsBattleUnlessPassedOrSkippedByAnItem) {
    Run(8, 1);
    Deliver(Reached(1, 1, false));
    EXPECT_FALSE(Model().MazeBattleStart);
    EXPECT_EQ(Model().cellIndex, 0);
    EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1);

    Model().MazeBattleStart = true;
    google::protobuf::RepeatedPtrField<msg::DMazeSkill> none, item;
    *item.Add() = Skill(104, 2, -666);
    Model().SetMazeBuff(none, item);
    Deliver(Reached(1, 1, false));
    EXPECT_TRUE(Model().MazeBattleStart);
    EXPECT_EQ(Model().cellIndex, 1);
}

TEST_F(MazeBoard, MovesWithNoEventToPlayLetTheTokenGoOn) {
    Run(8, 4);
    // An unknown event, a value that is no number, and numbers that name no cell of the path.
    for (auto [type, value] : {std::pair{9, "3"}, std::pair{1, "ahead"}, std::pair{1, "99"}, std::pair{1, "-3"}}) {
        heardNames.clear();
        log.Clear();
        msg::SCMazeMove move = Reached(1, 4);
        move.set_randomtype(type);
        move.set_randomvaule(value);
        Deliver(move);
        CompleteLoads();
        EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1) << value;
        EXPECT_FALSE(UITwoManager::IsOpen(1210)) << value;
        EXPECT_FALSE(log.Of(engine::LogType::Error).empty()) << value;
        Model().cellIndex = 0;
    }
    // The empty event, and any event whose value says "none", play nothing and free the token.
    for (auto [type, value] : {std::pair{0, "5"}, std::pair{0, ""}, std::pair{1, "^-^"}}) {
        heardNames.clear();
        msg::SCMazeMove move = Reached(1, 4);
        move.set_randomtype(type);
        move.set_randomvaule(value);
        Deliver(move);
        CompleteLoads();
        EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1) << type << " " << value;
        EXPECT_FALSE(UITwoManager::IsOpen(1210)) << value;
        Model().cellIndex = 0;
    }
    // An accepted move that names no cell has no event to play either.
    heardNames.clear();
    msg::SCMazeMove bare;
    bare.set_result(true);
    Deliver(bare);
    EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1);
    // A move event opens its dialog; its OK sends the move to the named cell (the start as type 0).
    msg::SCMazeMove back = Reached(1, 4);
    back.set_randomtype(1);
    back.set_randomvaule("0");
    Deliver(back);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1210));
}

TEST_F(MazeBoard, QueuedTipsPlayOneEvery1_1Seconds) {
    Run(8);
    std::vector<double> shown;
    for (int i = 0; i < 3; ++i) Grid().tips.push_back([&] { shown.push_back(engine::Time::timeAsDouble()); });
    const double start = engine::Time::timeAsDouble();
    Grid().StartPlayerTips();
    Grid().StartPlayerTips();  // a second start while it runs is ignored
    for (int i = 0; i < 300 && shown.size() < 3; ++i) Frame(0.01);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown[0] - start, 0.0, 0.02);
    EXPECT_NEAR(shown[1] - start, 1.1, 0.02);
    EXPECT_NEAR(shown[2] - start, 2.2, 0.02);

    // Closed while a tip waits: the queue keeps it and the next run's start plays it.
    for (int i = 0; i < 2; ++i) Grid().tips.push_back([&] { shown.push_back(engine::Time::timeAsDouble()); });
    Frame(1.5);
    Grid().StartPlayerTips();
    ASSERT_EQ(shown.size(), 4u);
    Grid().OnClose();
    EXPECT_FALSE(Grid().TipsRunning());
    Grid().Init();
    Grid().StartPlayerTips();
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(MazeBoard, AReplacementTipsTheRemovedSkillFirstAndOnlyAPendingMazeItemIsTipped) {
    Run(8);
    // Every text the drifting messages show, in the order they stand.
    auto drifted = [] {
        std::vector<std::string> out;
        if (engine::SceneObject* tips = TipManager::GetElement(TipElement::DriftMessage))
            for (engine::Text* t : tips->GetComponentsInChildren<engine::Text>()) out.push_back(t->text());
        return out;
    };
    auto holds = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const std::string removed = Lang().GetLanguageText("migong_UI_13", Lang().GetLanguageText("maze_skill_name_101"));
    const std::string added = Lang().GetLanguageText("migong_UI_12", Lang().GetLanguageText("maze_skill_name_102"));
    msg::SCMazeSkillSelect reply;
    *reply.mutable_delskill() = Skill(101, 0);
    *reply.mutable_addskill() = Skill(102, 0);
    Grid().SkillSelect(std::any(reply));
    Frame(0.5);
    EXPECT_TRUE(holds(drifted(), removed));
    EXPECT_FALSE(holds(drifted(), added)) << "the addition waits its turn";
    for (int i = 0; i < 10; ++i) Frame(0.1);
    EXPECT_TRUE(holds(drifted(), added));

    // An item change with no maze item pending, or a pending item that is no maze item, tips nothing.
    for (int i = 0; i < 30; ++i) Frame(0.1);
    const std::size_t before = Grid().tips.size();
    Grid().UseMazeItem();
    Model().UseMazeItemSn = 1;  // the sample's potion: not a maze item
    Grid().UseMazeItem();
    EXPECT_EQ(Model().UseMazeItemSn, 0);
    EXPECT_EQ(Grid().tips.size(), before);
    EXPECT_FALSE(Grid().TipsRunning());
}

TEST_F(MazeBoard, TheNormalModeRowIsTheGuidesTargetWhileTheListShowsIt) {
    std::vector<std::string> targets;
    DialogServices::GuideManagerAdd.Install([&](int id, engine::SceneObject*) { targets.push_back("add " + std::to_string(id)); });
    DialogServices::GuideManagerRemove.Install([&](int id) { targets.push_back("remove " + std::to_string(id)); });
    Screen()->modeList().RefreshAllShownItem();
    EXPECT_EQ(Screen()->modeList().ShownRows().size(), 3u) << "the three modes";
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back(), "add 1051005");
    targets.clear();
    Run(8);  // the board takes the list's place
    EXPECT_NE(std::find(targets.begin(), targets.end(), "remove 1051005"), targets.end());
}

// The back key leads where the screen's back button does, and only while the button is shown.
TEST_F(MazeBoard, TheBackKeyLeadsHomeFromTheModeList) {
    JumpManager::Instance().ResetRun();
    Screen()->OnBack();
    EXPECT_EQ(JumpManager::Instance().ChangeToScreen(), ScreenType::HOME_SCREEN);
}

TEST_F(MazeBoard, TheBackKeyDoesNothingDuringARun) {
    Run(8);  // the board takes the back button's place
    const int before = JumpManager::Instance().ChangeToScreen();
    Screen()->OnBack();
    EXPECT_EQ(JumpManager::Instance().ChangeToScreen(), before);
    EXPECT_EQ(UIOneManager::CurrentScreen(), 8);
}

TEST_F(MazeBoard, TheEntrySwirlsOverTheScreensPictureForASecondThenAnnouncesTheLayer) {
    EnterRun(8);  // a new layer: its banner follows the swirl
    engine::SceneObject* swirl = &Screen()->ViewRoot()->transform().Find("ChangeScene")->gameObject();
    auto* image = swirl->GetComponent<engine::Image>();
    ASSERT_TRUE(swirl->activeSelf());
    EXPECT_NE(image->sprite(), nullptr) << "the picture of the screen as it stood";
    EXPECT_TRUE(Grid().root()->activeInHierarchy()) << "the board is built behind the picture";
    EXPECT_FALSE(UITwoManager::IsOpen(3206));
    const float angle = image->material()->GetFloat("_Angle");
    Frame(0.3);
    EXPECT_GT(image->material()->GetFloat("_Angle"), angle);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Radius"), image->material()->GetFloat("_Angle") + 0.1f);
    for (int i = 0; i < 12; ++i) Frame(0.1);
    EXPECT_FALSE(swirl->activeSelf());
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(3206));
}

TEST_F(MazeBoard, ATapCrouchesHalfASecondThenJumpsOntoTheNextCellAndSendsItsMove) {
    Run(8);
    MazePlayerCtrl& token = Grid().playerCtrl();
    token.OnDownMaze(Model().GetMazeNodeDate(2));  // not the next cell
    EXPECT_FALSE(token.isStartDown);
    token.OnDownMaze(Model().GetMazeNodeDate(1));
    token.OnDownMaze(Model().GetMazeNodeDate(1));
    EXPECT_TRUE(token.isStartDown);
    for (int i = 0; i < 29; ++i) Frame(1.0 / 60);
    EXPECT_TRUE(token.isStartDown);
    EXPECT_LT(Grid().TileOffset(TileOf(0)), 0.0f);
    for (int i = 0; i < 3 && token.isStartDown; ++i) Frame(1.0 / 60);
    EXPECT_TRUE(token.startJump);
    EXPECT_EQ(Grid().TileOffset(TileOf(0)), 0.0f);
    const auto target = token.p2;
    // The token spins once, clockwise towards the right.
    auto* spin = Grid().player->GetComponent<UTweenRotation>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->to.z, token.p2.x > token.p0.x ? -360.0f : 360.0f);
    for (int i = 0; i < 15; ++i) Frame(1.0 / 60);
    EXPECT_LT(std::abs(Grid().player->transform().localRotation().w), 0.9f) << "turned part of the way";
    for (int i = 0; i < 40 && token.startJump; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(token.startJump);
    EXPECT_GT(std::abs(Grid().player->transform().localRotation().w), 0.999f) << "a whole turn";
    EXPECT_EQ(Grid().player->transform().localPosition().x, target.x);
    EXPECT_EQ(Grid().player->transform().localPosition().y, target.y);
    EXPECT_TRUE(token.isSendMove);
    ASSERT_FALSE(sent.empty());
    const auto* move = dynamic_cast<const msg::CSMazeMove*>(sent.back().get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->cellindex(), 1);
    // Locked until the cell's event ends.
    token.OnDownMaze(Model().GetMazeNodeDate(1));
    EXPECT_FALSE(token.isStartDown);
    Deliver(Reached(1, 0));
    EXPECT_FALSE(token.isSendMove);
}

TEST_F(MazeBoard, TheChargeJumpLandsWhereItsChargeCarriesTheToken) {
    Run(8);
    MazePlayerJumpCtrl jump(&Grid(), Grid().player);
    const auto home = Grid().player->transform().localPosition();
    auto charge = [&](int frames) {
        jump.OnDownMaze(Model().GetMazeNodeDate(0));
        for (int i = 0; i < frames; ++i) {
            Frame(1.0 / 60);
            jump.OnUpdate();
        }
        EXPECT_LT(Grid().TileOffset(TileOf(0)), 0.0f) << "the cell sinks while charging";
        jump.OnUp(nullptr, {});
        for (int i = 0; i < 40 && jump.startJump; ++i) {
            Frame(1.0 / 60);
            jump.OnUpdate();
        }
        EXPECT_FALSE(jump.startJump);
    };
    struct Case {
        const char* what;
        int frames;
        bool sends, spins, backHome;
    };
    // The length grows as 20·t²/2: 13 frames carry it about one cell's step of 0.5 along x.
    for (const Case& c : {Case{"a short charge stays on its own cell", 2, false, false, false},
                          Case{"one cell's charge lands on the next cell", 13, true, true, false},
                          Case{"a long charge overshoots and comes back", 60, false, true, true}}) {
        sent.clear();
        Grid().SetPlayerPos(Model().GetMazeNodeDate(0));
        charge(c.frames);
        EXPECT_EQ(jump.isRoation, c.spins) << c.what;
        const auto* move = sent.empty() ? nullptr : dynamic_cast<const msg::CSMazeMove*>(sent.back().get());
        EXPECT_EQ(move != nullptr, c.sends) << c.what;
        if (move) {
            EXPECT_EQ(move->cellindex(), 1);
        }
        if (c.backHome) {
            EXPECT_NEAR(Grid().player->transform().localPosition().x, home.x, 1e-3) << c.what;
        }
    }
    // A drag during the charge calls it off: the release throws nothing.
    jump.OnDownMaze(Model().GetMazeNodeDate(0));
    Frame(1.0 / 60);
    jump.BeginDrag(nullptr);
    jump.OnUpdate();
    EXPECT_EQ(Grid().TileOffset(TileOf(0)), 0.0f);
    jump.OnUp(nullptr, {});
    EXPECT_FALSE(jump.startJump);
}

TEST_F(MazeBoard, TheNextLayerCostsItsShareOfTheEnergyCapShownAsAtLeastOne) {
    Model().sn = 1;  // costEnergy 0|10|20|30
    struct Case {
        int layer, cap, shown;
    };
    // A share of a cap past 2^31 / 100 is still its share, not a wrapped product.
    const int top = static_cast<int>(static_cast<float>(30LL * INT32_MAX) * 0.01);
    for (const Case& c : {Case{3, 80, 24}, Case{3, 4, 1}, Case{1, 2, 1}, Case{9, 60, 1}, Case{3, INT32_MAX, top}, Case{2, 200'000'000, 40'000'000}}) {
        Model().curLayerNum = c.layer;
        PlayerModel::Instance().Max_PveEnergy = c.cap;
        EXPECT_EQ(MazePlayerCtrl::NextLayerCost(), c.shown) << c.layer << " " << c.cap;
    }
}

TEST_F(MazeBoard, TheBoardIsDrawnWithItsTilesAndToken) {
    Run(8);  // plain cells: no icon stands over a tile
    auto sample = [&](engine::Vector3 local, engine::SceneObject* in) {
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const engine::Vector3 world = in->transform().TransformPoint(local);
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto differs = [](engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24; };
    // The token stands over its cell; hidden, the lit tile shows there instead.
    const engine::Vector3 at = Grid().player->transform().localPosition();
    const engine::Color32 withToken = sample(at, Grid().MazeIcon);
    Grid().player->SetActive(false);
    const engine::Color32 tileOnly = sample(at, Grid().MazeIcon);
    EXPECT_TRUE(differs(withToken, tileOnly));
    // The path line runs between the cells' anchors.
    const engine::Vector3 between = Grid().line->transform().InverseTransformPoint(Grid().pos[12]);
    const engine::Color32 withLine = sample(between, Grid().line);
    Grid().line->SetActive(false);
    EXPECT_TRUE(differs(withLine, sample(between, Grid().line)));
    Grid().line->SetActive(true);
    // The guidepost marks flow along the line: a moment later the same stretch shows them moved.
    auto stretch = [&] {
        std::vector<engine::Color32> seen;
        for (int k = 10; k < 15; ++k) seen.push_back(sample(Grid().line->transform().InverseTransformPoint(Grid().pos[k]), Grid().line));
        return seen;
    };
    const std::vector<engine::Color32> now = stretch();
    Frame(0.2);
    EXPECT_NE(stretch(), now);
    // A far cell's tile covers the layer's background.
    const engine::Vector3 far = Grid().CellOrigin(TileOf(5));
    const engine::Color32 tile = sample({far.x, far.y + 0.25f, 0}, Grid().tilemap);
    Grid().tilemap->SetActive(false);
    const engine::Color32 ground = sample({far.x, far.y + 0.25f, 0}, Grid().tilemap);
    EXPECT_TRUE(differs(tile, ground));
}
