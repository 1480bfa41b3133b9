/*
 * Drives the maze screen between two views, the mode list and the board, by switching the same few
 * scene objects on and off. A click on a list row leads through a confirm notice to the team
 * editor; the run itself arrives later as a notification, which swaps the list for the grid and
 * centres the map. Move replies go straight to the grid control. A battle notification starts a
 * preload whose callbacks either open the battle screen or give the connection up. The list, board
 * and battle steps share MazeModel's state, so the order of resets in OnOpen matters.
 */
#include "features/maze/Screen_MazeScript.h"

#include <algorithm>

#include "assets/loading/ResourcesManager.h"
#include "assets/media/SoundManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMazeInfo.h"
#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Material.h"
#include "engine/Swirl.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "features/teams/EditTeamModes.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "foundation/OrbexUtil.h"
#include "net/NetConnectManager.h"
#include "state/EditTeamNewModel.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/DialogWindow.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr int kMazeMusic = 2030, kConfirm = 1114, kEditTeam = 1209, kBattleScreen = 2, kLayerTips = 3206;
constexpr int kGuideNormalMaze = 1051005;
constexpr int kEditTeamLevel = 10103;
constexpr const char* kSwirlShader = engine::Swirl::Shader;

void Activate(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The callbacks that EnterClick passes hide kConfirm themselves as their first step; a null one
// adds no step of its own.
void Notice(const std::string& text, std::function<void()> ok) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.InfoID = text;
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    dialog.OK = std::move(ok);
    UITwoManager::ShowWindow(kConfirm, std::any(std::move(dialog)));
}

void GuideNextIfRunning() {
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

}  // namespace

// ---- a mode row ----

// A mode row that leaves the list (recycled or with the list hidden) is no guide target any more.
class MazeLevelItemHost : public engine::Copyable<MazeLevelItemHost> {
public:
    void OnDisable() override { DialogServices::GuideManagerRemove(kGuideNormalMaze); }
};

// The click handler captures this, so a row script must keep its address. The screen holds the
// scripts through unique_ptr, and growth of its vector therefore does not move them.
MazeLevelItemScript::MazeLevelItemScript(engine::SceneObject* row) : row_(row) {
    if (auto* button = row ? row->GetComponent<GameButton>() : nullptr) DialogWindow::OnClick(button, [this] { EnterClick(); });
    // Checked first because the row object may already carry the host, and one is enough to drop
    // the guide target.
    if (row && !row->GetComponent<MazeLevelItemHost>()) row->AddComponent<MazeLevelItemHost>();
}

void MazeLevelItemScript::SetData(int ID, std::function<void(int)> cb, std::function<void()> hide) {
    index = ID;
    callback = std::move(cb);
    hideBackObj = std::move(hide);
    IsShowShade(ID);
}

// Row objects are reused for other modes, so each known mode sets the title and all three
// overlays, including those it turns off. An unknown id leaves the row as it was.
void MazeLevelItemScript::IsShowShade(int i) {
    auto* title = hero_view::Find(row_, "text") ? hero_view::Find(row_, "text")->GetComponent<engine::Text>() : nullptr;
    engine::SceneObject* small = hero_view::Find(row_, "smallShade");
    engine::SceneObject* panel = hero_view::Find(row_, "panelShade");
    engine::SceneObject* free = hero_view::Find(row_, "freeText");
    switch (i) {
        case 0:
            if (title) title->set_text(LanguageManager::Instance().GetLanguageText("UI_Windows_putongmigong"));
            Activate(small, false);
            Activate(panel, false);
            Activate(free, MazeModel::Instance().freeNum > 0);
            // Registered on every SetData for mode 0, because disabling the row removes the target
            // again.
            DialogServices::GuideManagerAdd(kGuideNormalMaze, row_);
            break;
        case 1:
        case 2:
            if (title) title->set_text(LanguageManager::Instance().GetLanguageText(i == 1 ? "UI_Windows_damigong" : "migong_UI_41"));
            Activate(small, true);
            Activate(panel, true);
            Activate(free, false);
            break;
        default: break;
    }
}

// Does nothing while a run is on. Modes 1 and 2 only show a notice. For mode 0 free entries come
// before tickets: freeNum 2 shows the free notice with 2, freeNum 0 with 3 tickets shows the
// ticket notice with 3, and with neither the OK button just closes the notice.
void MazeLevelItemScript::EnterClick() {
    MazeModel& model = MazeModel::Instance();
    if (model.isMaze) return;
    if (index == 1 || index == 2) {
        Notice(LanguageManager::Instance().GetLanguageText(index == 2 ? "migong_UI_42" : "migong_tips_1"), nullptr);
        return;
    }
    if (index != 0) return;
    GuideNextIfRunning();
    // The hide callback is copied in, so opening the editor does not depend on this row still
    // showing the same mode. The guide advances once for the click and once more for the OK.
    auto openEditor = [hide = hideBackObj] {
        UITwoManager::HideWindow(kConfirm);
        GuideNextIfRunning();
        WindowParams::EditTeam param;
        param.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromMaze);
        param.CombatLevelsID = kEditTeamLevel;
        param.teamId = EditTeamNewModel::Instance().LastMazeAttackTeamId();
        param.isFillItem = false;
        param.HideBackObj = hide;
        WindowMemoryManager::ShowWindow(0, {}, kEditTeam, std::any(std::move(param)));
    };
    auto& lang = LanguageManager::Instance();
    if (model.freeNum >= 1) {
        Notice(lang.GetLanguageText("migong_tips_3", model.freeNum), openEditor);
        return;
    }
    // Without a row 1 the ticket id falls back to 0 and the search below goes on with that.
    const auto& maze = ConfMazeInfo::Get(1);
    const int ticket = maze ? maze->costItemSn : 0;
    // Matches the item's own ID, not the map key, and stops at the first entry with a positive
    // count. The notice shows that entry's count, not a sum over several.
    for (const auto& [id, item] : ItemModel::Instance()) {
        if (item && item->ID == ticket && item->Num > 0) {
            Notice(lang.GetLanguageText("migong_tips_4", item->Num), openEditor);
            return;
        }
    }
    Notice(LanguageManager::Instance().GetLanguageText("migong_tips_5"), [] {
        UITwoManager::HideWindow(kConfirm);
        GuideNextIfRunning();
    });
}

// ---- the screen ----

Screen_MazeScript::Screen_MazeScript() = default;

// The flag skips the removal when OnInit never ran. The battle notification is removed here too,
// for a screen destroyed without passing through OnClose.
Screen_MazeScript::~Screen_MazeScript() {
    if (subscribed_) {
        auto& bus = NotificationManager::Instance();
        bus.Remove(ApplicationCMD::MAZE_ENTER, MsgCallbackForVoid(this, &Screen_MazeScript::MazeChangeScene));
        bus.Remove(ApplicationCMD::MAZE_MOVE, MsgCallback(this, &Screen_MazeScript::MazeMove));
        bus.Remove(ApplicationCMD::BEFORE_BATTLEUT, MsgCallbackForVoid(this, &Screen_MazeScript::loadjAssetBeforeBattle));
    }
}

engine::SceneObject* Screen_MazeScript::child(std::string_view path) const { return hero_view::Find(ViewRoot(), path); }

void Screen_MazeScript::OnInit() {
    engine::EngineLog::Log("Screen_MazeScript.OnInit");
    m_MazeLevelInfos = {0, 1, 2};
    if (engine::SceneObject* map = child("Rect_MapRoot")) {
        m_ScreenMoveCtl = std::make_unique<ScreenMoveCtl>(&map->transform(), engine::Vector2{1.0f, 1.5f}, engine::Vector2{-350.0f, 350.0f},
                                                          engine::Vector2{-200.0f, 200.0f}, 1.5f);
        m_ScreenMoveCtl->moveParam().springbackMoveMinSpeed = 10;
        m_ScreenMoveCtl->SetScale(1);
        m_ScreenMoveCtl->SetPoint({0, 0});
        m_ScreenMoveCtl->UpdatePosition(false, false);
    }
    gridCtrl = std::make_unique<MazeGridCtrl>(child("Rect_MapRoot/Grid"));
    GameButton_BackMap = child("GameButton_BackMap") ? child("GameButton_BackMap")->GetComponent<GameButton>() : nullptr;
    DialogWindow::OnClick(GameButton_BackMap, [this] { OnBackMapClick(); });
    // The mode list asks for the rows in sight; a row taken back keeps its script for reuse.
    levelList.InitListView(child("Rect_Levels/Scroll View"),
                           [this](LoopListView& list, int index) { return OnIndexByLevelItem(list, index); });
    auto& bus = NotificationManager::Instance();
    // These two stay subscribed from OnInit until destruction, unlike the battle notification,
    // which OnOpen adds and OnClose removes.
    bus.Add(ApplicationCMD::MAZE_ENTER, MsgCallbackForVoid(this, &Screen_MazeScript::MazeChangeScene));
    bus.Add(ApplicationCMD::MAZE_MOVE, MsgCallback(this, &Screen_MazeScript::MazeMove));
    subscribed_ = true;
}

// Turns a list position into a mode id through m_MazeLevelInfos; a position outside it yields no
// row.
engine::SceneObject* Screen_MazeScript::OnIndexByLevelItem(LoopListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(m_MazeLevelInfos.size())) return nullptr;
    engine::SceneObject* row = list.NewListViewItem("Item");
    if (!row) return nullptr;
    // Scripts are looked up by row object, not by index. A row that showed mode 0 and comes back
    // for mode 2 keeps its script and only gets new data; a second script would hook the same
    // button again.
    auto it = std::find_if(levelItems.begin(), levelItems.end(), [row](const auto& item) { return item->row() == row; });
    if (it == levelItems.end()) it = levelItems.insert(levelItems.end(), std::make_unique<MazeLevelItemScript>(row));
    (*it)->SetData(m_MazeLevelInfos[static_cast<std::size_t>(index)], nullptr, nullptr);
    return row;
}

void Screen_MazeScript::OnData() {
    UIScreen::OnData();
    engine::EngineLog::Log("Screen_MazeScript.OnData");
}

// Puts the screen back to the list view whatever it showed before, then lets a reconnected run
// replace that view.
void Screen_MazeScript::OnOpen() {
    engine::EngineLog::Log("Screen_MazeScript.OnOpen");
    levelList.RefreshAllShownItem();
    // Music streams through the resources manager; before it runs (a test's scene) there is none.
    if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(kMazeMusic);
    UIScreen::OnOpen();
    if (engine::SceneObject* map = child("Rect_MapRoot")) map->transform().SetLocalPosition({0, 0, 0});
    if (gridCtrl) gridCtrl->OnClose();
    Activate(GameButton_BackMap ? &GameButton_BackMap->gameObject() : nullptr, true);
    if (m_ScreenMoveCtl) {
        m_ScreenMoveCtl->OnOpen();
        // Published as the current control on every open; OnDispose withdraws it.
        ScreenMoveCtl::Current = m_ScreenMoveCtl.get();
    }
    UIFaceManager::Show();
    NotificationManager::Instance().Notify(ApplicationCMD::ShowMazeLevelInfo_HideMainUI, true, true);
    Activate(child("Rect_Levels"), true);
    Activate(child("Rect_MapRoot/Grid"), false);
    MazeModel& model = MazeModel::Instance();
    // Stays after the lines that show the list and hide the grid, since EnterMaze sets both the
    // other way round. Clearing the flag keeps the next open from announcing the run again.
    if (model.isReconnect) {
        model.NotifyMazeEnter();
        model.isReconnect = false;
    } else {
        SetCurMazeLayer(0);
    }
    NotificationManager::Instance().Add(ApplicationCMD::BEFORE_BATTLEUT, MsgCallbackForVoid(this, &Screen_MazeScript::loadjAssetBeforeBattle));
}

// The layer number is the child index: 0 shows the first background, 1 the second. A number past
// the last child hides them all.
void Screen_MazeScript::SetCurMazeLayer(int layer) {
    engine::SceneObject* backgrounds = child("Rect_MapRoot/Image_Map");
    if (!backgrounds) return;
    for (int i = 0; i < backgrounds->transform().childCount(); ++i) backgrounds->transform().GetChild(i)->gameObject().SetActive(i == layer);
}

void Screen_MazeScript::MazeChangeScene() {
    // Hidden before the swirl starts, which also makes the back key do nothing while the animation
    // runs.
    Activate(GameButton_BackMap ? &GameButton_BackMap->gameObject() : nullptr, false);
    auto* image = child("ChangeScene") ? child("ChangeScene")->GetComponent<engine::Image>() : nullptr;
    // Read now, so the choice to show the layer banner does not depend on what the model holds
    // when the animation ends.
    const bool showLayer = MazeModel::Instance().IsShowLayer;
    std::function<void()> end;
    if (showLayer) end = [] { UITwoManager::ShowWindow(kLayerTips); };
    // A screen that is not shown has no picture to twist.
    if (!image || !ViewRoot() || !ViewRoot()->activeInHierarchy()) {
        // The same two steps without the animation: the board is set up first, then the banner
        // opens over it.
        EnterMaze();
        if (end) end();
        return;
    }
    // The material is made once and stays on the image for later swirls; the shader is registered
    // only if it is not found by name.
    if (!image->hasCustomMaterial()) {
        auto shader = engine::Shader::Find(kSwirlShader);
        if (!shader) shader = engine::Shader::Register(kSwirlShader, {"_MainTex", "_Angle", "_Radius"});
        image->set_material(std::make_shared<engine::Material>(shader));
    }
    StartRoutine(BlackTransitionsManager::ShowWirlAni(image, 1.0f, [this] { EnterMaze(); }, end));
}

void Screen_MazeScript::EnterMaze() {
    Activate(child("Rect_Levels"), false);
    Activate(child("Rect_MapRoot/Grid"), true);
    SetCurMazeLayer(MazeModel::Instance().curLayerNum);
    // Init comes before GetStartPos below, and after the grid has been activated.
    if (gridCtrl) gridCtrl->Init();
    Activate(GameButton_BackMap ? &GameButton_BackMap->gameObject() : nullptr, false);
    engine::SceneObject* map = child("Rect_MapRoot");
    if (!m_ScreenMoveCtl || !map || !gridCtrl) return;
    // Takes the vector from the start cell to the map root in world space, drops the depth and
    // converts it to the view root's space. With the map at (0, 0) and the cell at (3, -1) this
    // gives (-3, 1) before conversion; moving the map there brings the cell to the origin.
    const engine::Vector3 target = map->transform().position();
    const engine::Vector3 cell = gridCtrl->GetStartPos();
    const engine::Vector3 local = ViewRoot()->transform().InverseTransformPoint({target.x - cell.x, target.y - cell.y, 0});
    m_ScreenMoveCtl->SkipMoveTo({local.x, local.y}, nullptr, 10);
}

void Screen_MazeScript::MazeMove(const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing when the value holds another
    // type, and that null is passed on to the grid.
    if (gridCtrl) gridCtrl->MazeMove(std::any_cast<msg::SCMazeMove>(&value));
}

void Screen_MazeScript::OnBackMapClick() { JumpManager::Instance().EnterHomeScreen(true, true); }

void Screen_MazeScript::OnBack() {
    if (GameButton_BackMap && GameButton_BackMap->gameObject().activeInHierarchy()) OnBackMapClick();
}

// ---- the maze battle ----

void Screen_MazeScript::loadjAssetBeforeBattle() {
    // Each preload takes a new number, and its callbacks act only while that number is the latest.
    // If a second start raises preloadRun_ from 1 to 2, late reports of run 1 are dropped and
    // cannot open a battle or report a failure.
    const int run = ++preloadRun_;
    preloadFailed_ = false;
    const auto levelId = BattleServerModel::Instance().dStageLevelBattle.levelid();
    const auto& level = ConfLevelInfo::Get(levelId);
    // Loads by the level row's battleData and falls back to the level id itself when the row is
    // missing.
    BattlePreLoadRes::preLoadRes(
        EditTeamNewModel::Instance().LastMazeAttackTeamId(), level ? level->battleData : levelId,
        [this, run](float progress, int failCount) {
            if (run == preloadRun_) startUtRotation(progress, failCount);
        },
        [](int, int) {},
        [this, run](bool success) {
            if (run == preloadRun_) handleOnLoadAssetFinished(success);
        });
}

// Called with every progress report; only one with at least one failed load matters here, and the
// progress value is ignored.
void Screen_MazeScript::startUtRotation(float, int failCount) {
    if (failCount < 1) return;
    engine::EngineLog::Error(engine::Format("startUtRotation, failCount={0} ", failCount));
    LoadFailHandle();
}

void Screen_MazeScript::handleOnLoadAssetFinished(bool success) {
    if (!success) {
        engine::EngineLog::Error("handleOnLoadAssetFinished, load fail");
        LoadFailHandle();
        return;
    }
    // The delayed step captures nothing from this screen and reads the level id afresh when it
    // runs. The battle screen receives that id, not the battleData used for the preload.
    OrbexUtil::SetFrameOut(2, [] {
        UIFaceManager::Hide();
        const auto levelId = BattleServerModel::Instance().dStageLevelBattle.levelid();
        UIOneManager::ShowScreen(kBattleScreen, std::any(ScreenBattle::Param{levelId, BattleType::Maze}));
        BlackTransitionsManager::Instance().HideBlack(nullptr, 0.25f, 0.16f);
        GuideNextIfRunning();
    });
}

void Screen_MazeScript::LoadFailHandle() {
    // The progress callback keeps reporting the same failure: give the connection up once.
    if (preloadFailed_) return;
    // Set before StopLoad, so a failure reported from inside that call returns at the check above.
    // The next preload clears it.
    preloadFailed_ = true;
    BattlePreLoadRes::StopLoad();
    NetConnectManager::Instance().UnConnectTip();
}

void Screen_MazeScript::OnClose() {
    UIScreen::OnClose();
    if (gridCtrl) gridCtrl->OnClose();
    engine::EngineLog::Log("Screen_MazeScript.OnClose");
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->OnClose();
    // After this a battle notification no longer starts a preload here. Run announcements still
    // arrive, and MazeChangeScene handles a hidden view without the animation.
    NotificationManager::Instance().Remove(ApplicationCMD::BEFORE_BATTLEUT, MsgCallbackForVoid(this, &Screen_MazeScript::loadjAssetBeforeBattle));
}

void Screen_MazeScript::OnDispose() {
    // Compared before the control is released, because get() returns null afterwards. If another
    // control has become current, it is left in place.
    if (ScreenMoveCtl::Current == m_ScreenMoveCtl.get()) ScreenMoveCtl::Current = nullptr;
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->Dispose();
    m_ScreenMoveCtl.reset();
    gridCtrl.reset();
    UIScreen::OnDispose();
}
