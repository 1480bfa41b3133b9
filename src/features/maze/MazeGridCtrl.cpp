/*
 * Runs the maze board: the tiles, the cell icons, the token, the path line and the toasts. Init
 * builds them by walking the model's linked cells from StartMapNode and has to run before MazeMove
 * can play a reply. MazeMove then hands the reply to the cell machine, whose states call back into
 * this class to light tiles, move the token, rebuild icons and queue toasts. The class is no
 * component itself, so a MazeGridHost on the root object passes on the frame tick and runs its
 * coroutines. Cell positions are worked out in the tile map's space and converted to the icon
 * layer's.
 */
#include "features/maze/MazeGridCtrl.h"

#include <algorithm>
#include <cmath>

#include "assets/managers/IconType.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Tilemap.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/maze/MazeCellStates.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazePlayerCtrl.h"
#include "foundation/GameUtility.h"
#include "foundation/GlobalConstants.h"
#include "shell/SDKManager.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// The window id of the event dialog; DefaultTips uses it both to show and to hide the window.
constexpr int kTipDialog = 1210;
constexpr int kMazeItemType = 12;
// Pieces per stretch between two cells: a path of 3 cells gives 1 + 2 * 5 = 11 points.
constexpr int kLineSteps = 5;

// Tiles lie on layer 0 of the map, whatever the rest of the MazeTile holds.
engine::Vector3Int CellOf(MazeTile tile) { return {tile.x, tile.y, 0}; }

// Without a config row the name is empty, and SkillSelect still shows its toast.
std::string SkillName(const msg::DMazeSkill& skill) {
    const auto& row = ConfMazeCellSkill::Get(skill.mazeskillsn());
    return row ? LanguageManager::Instance().GetLanguageText(row->name) : std::string();
}

}  // namespace

void MazeGridHost::Update() {
    // The host can outlive the grid; the grid's destructor clears this pointer.
    if (grid) grid->OnUpdate();
}

// Finds the parts of the board by path and adds components that are missing. Most parts may be
// absent, so the methods check them before use.
MazeGridCtrl::MazeGridCtrl(engine::SceneObject* root) : root_(root), rootRef_(root) {
    tilemap = hero_view::Find(root, "Tilemap");
    if (tilemap) {
        map_ = tilemap->GetComponent<engine::Tilemap>();
        if (!map_) map_ = tilemap->AddComponent<engine::Tilemap>();
    }
    MazeIcon = hero_view::Find(root, "MazeIcon");
    line = hero_view::Find(root, "MazeIcon/line");
    player = hero_view::Find(root, "MazeIcon/player");
    next = hero_view::Find(root, "MazeIcon/next");
    if (engine::SceneObject* icon = hero_view::Find(root, "MazeIcon/iconTemplate")) {
        iconScriptObj = icon->GetComponent<MazeIconAniScript>();
        if (!iconScriptObj) iconScriptObj = icon->AddComponent<MazeIconAniScript>();
        // The template stays hidden and serves only as the source for the icons GetIcon hands out.
        icon->SetActive(false);
    }
    if (root_) {
        auto* h = root_->GetComponent<MazeGridHost>();
        if (!h) h = root_->AddComponent<MazeGridHost>();
        h->grid = this;
    }
    // The tile map is the grid's one clickable element.
    if (auto* button = tilemap ? tilemap->GetComponent<GameButton>() : nullptr)
        button->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] { mazePlayerCtrl->Click(); }));
    // Needs `line` from above. The points are filled in later by UpdateLine, once Init has
    // collected the path.
    InitLine();
    mazePlayerCtrl = std::make_unique<MazePlayerCtrl>(this, player);
}

MazeGridCtrl::~MazeGridCtrl() {
    if (subscribed_) {
        auto& bus = NotificationManager::Instance();
        // Removal builds the callback from the same object and method as the Add in Init, which is
        // how the bus can match the two.
        bus.Remove(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &MazeGridCtrl::SkillSelect));
        bus.Remove(ApplicationCMD::SPEED_CARD_USE_OVER, MsgCallbackForVoid(this, &MazeGridCtrl::UseMazeItem));
    }
    // At the application's end the scene may go before the screen that holds the board.
    if (MazeGridHost* h = host()) h->grid = nullptr;
}

MazeGridHost* MazeGridCtrl::host() const {
    // Goes through `rootRef_` and not `root_`, because the root object may already be gone while
    // the grid still exists.
    engine::SceneObject* root = rootRef_.get();
    return root ? root->GetComponent<MazeGridHost>() : nullptr;
}

// ---- building the board ----

void MazeGridCtrl::Init() {
    // Made before the icons, which are given a plain pointer to it.
    recordRandom = std::make_unique<XRandom>();
    // The position in this list is the cell type a reply names: 0 none, 1 battle, 2 reward, 3
    // select, 4 random, 5 start, 6 end. The order must stay in step with the types.
    std::vector<std::unique_ptr<MazeState>> states;
    states.push_back(std::make_unique<MazeCellNone>(this));
    states.push_back(std::make_unique<MazeCellBattle>(this));
    states.push_back(std::make_unique<MazeCellReward>(this));
    states.push_back(std::make_unique<MazeCellSelect>(this));
    states.push_back(std::make_unique<MazeCellRandom>(this));
    states.push_back(std::make_unique<MazeCellStartPos>(this));
    states.push_back(std::make_unique<MazeCellEndPos>(this));
    cellStateMachine = std::make_unique<MazeStateMachine>(std::move(states));
    // Clears what an earlier Init left, so Init can be run again for a new layer. It also hides
    // the token, the marker and the line, which is why they are switched on after it.
    OnClose();
    for (engine::SceneObject* o : {player, next, line})
        if (o) o->SetActive(true);
    tilePos.clear();
    for (MazeNodeData::Ptr cell = MazeModel::Instance().StartMapNode; cell; cell = cell->NextNode) {
        // Dark first; InitMazeIcon then lights the cell the token stands on.
        SetTile(cell->CurPos, TileKind::An);
        InitMazeIcon(cell);
        tilePos.push_back(cell->CurPos);
    }
    // Both calls need the whole loop done: the sorting needs the finished icons, and the line
    // needs `tilePos` in path order.
    UpdateIconLayer();
    UpdateLine();
    if (!subscribed_) {
        auto& bus = NotificationManager::Instance();
        bus.Add(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &MazeGridCtrl::SkillSelect));
        bus.Add(ApplicationCMD::SPEED_CARD_USE_OVER, MsgCallbackForVoid(this, &MazeGridCtrl::UseMazeItem));
        subscribed_ = true;
    }
    const MazeModel& model = MazeModel::Instance();
    if (!model.IsShowLayer && model.IsFailing()) UITwoManager::ShowWindow(WindowType::Window_MazeUseReviveItem);
}

void MazeGridCtrl::InitMazeIcon(const MazeNodeData::Ptr& node) {
    // The old pointer may name an icon that OnClose has put back in the pool, and UpdateMazeIcon
    // leaves the field alone for cells without an icon.
    node->IconAni = nullptr;
    const int current = MazeModel::Instance().cellIndex;
    // With the token on cell 3 the marker goes to cell 4. On the last cell no node matches and the
    // marker is not moved.
    if (node->cellIndex == current + 1 && next) next->transform().SetLocalPosition(GetNextIconPos(node));
    UpdateMazeIcon(node);
    // The token covers its cell, so the icon there is made but hidden.
    if (node->cellIndex == current) {
        SetTile(node->CurPos, TileKind::Liang);
        SetPlayerPos(node);
        if (node->IconAni) node->IconAni->SetShown(false);
    }
}

void MazeGridCtrl::UpdateMazeIcon(const MazeNodeData::Ptr& node) {
    using T = MazeModel::CellType;
    // Passed, empty and start cells get no icon, so `IconAni` stays null for them and users of it
    // must check.
    if (node->isPass || node->cellType == static_cast<int>(T::None) || node->cellType == static_cast<int>(T::StartPos)) return;
    if (!iconScriptObj || !MazeIcon) return;
    MazeIconAniScript* icon = MazeIconAniScript::GetIcon(*iconScriptObj, MazeIcon, iconPool);
    node->IconAni = icon;
    icon->Init(this, node, recordRandom.get());
    icon->UpdateIcon(node->cellType, node);
}

void MazeGridCtrl::UpdateGride(const MazeNodeData::Ptr& node) {
    if (!node) return;
    // The old icon goes back to the pool before a new one is asked for. The new icon may land
    // elsewhere among its siblings, so callers run UpdateIconLayer afterwards.
    if (node->IconAni) MazeIconAniScript::RecycleIcon(node->IconAni, iconPool);
    node->IconAni = nullptr;
    UpdateMazeIcon(node);
}

void MazeGridCtrl::UpdateIconLayer() {
    if (!MazeIcon) return;
    std::vector<MazeIconAniScript*> icons;
    for (int i = 0; i < MazeIcon->transform().childCount(); ++i) {
        engine::SceneObject& child = MazeIcon->transform().GetChild(i)->gameObject();
        auto* icon = child.GetComponent<MazeIconAniScript>();
        // Keeps icons in use: the token, marker and line lack the script, and the template is
        // inactive.
        if (icon && child.activeSelf() && child.name().find("Clone") != std::string::npos) icons.push_back(icon);
    }
    // Cells further back (a larger x + y) are drawn first.
    std::stable_sort(icons.begin(), icons.end(), [](MazeIconAniScript* a, MazeIconAniScript* b) {
        // Icons with equal depth keep their present order, as the sort is stable.
        return a->transform().localPosition().z > b->transform().localPosition().z;
    });
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Three icons get the sibling places 2, 3 and 4; places 0 and 1 are left to other children
        // of the layer.
        const int want = static_cast<int>(i) + 2;
        if (icons[i]->transform().GetSiblingIndex() != want) icons[i]->transform().SetSiblingIndex(want);
    }
}

void MazeGridCtrl::OnClose() {
    // Stops a toast run that is under way. The handle is cleared as well, so StartPlayerTips can
    // start a new one; toasts still queued stay in the queue.
    if (MazeGridHost* h = host()) h->StopAllCoroutines();
    tipsTor = {};
    if (MazeIcon) {
        for (int i = 0; i < MazeIcon->transform().childCount(); ++i)
            if (auto* icon = MazeIcon->transform().GetChild(i)->gameObject().GetComponent<MazeIconAniScript>())
                MazeIconAniScript::RecycleIcon(icon, iconPool);
    }
    for (engine::SceneObject* o : {player, next, line})
        if (o) o->SetActive(false);
    if (map_) map_->ClearAllTiles();
}

// ---- geometry ----

engine::Vector3 MazeGridCtrl::CellOrigin(MazeTile tile) const { return map_ ? map_->CellToLocal(CellOf(tile)) : engine::Vector3{}; }

engine::Vector3 MazeGridCtrl::Anchor(MazeTile tile) const {
    // The point in a cell where its icon, the token and the path line sit, raised above the cell's
    // origin in map space.
    const engine::Vector3 o = CellOrigin(tile);
    return {o.x, o.y + kAnchorUp, o.z};
}

engine::Vector3 MazeGridCtrl::ToIconLocal(engine::Vector3 mapPoint) const {
    // Goes from map space to world space to the icon layer. If either object is missing, the point
    // comes back unchanged.
    if (!tilemap || !MazeIcon) return mapPoint;
    return MazeIcon->transform().InverseTransformPoint(tilemap->transform().TransformPoint(mapPoint));
}

engine::Vector3 MazeGridCtrl::ToMap(engine::Vector3 iconLocal) const {
    if (!tilemap || !MazeIcon) return iconLocal;
    return tilemap->transform().InverseTransformPoint(MazeIcon->transform().TransformPoint(iconLocal));
}

engine::Vector3 MazeGridCtrl::GetIconPos(const MazeNodeData::Ptr& node) const { return node ? ToIconLocal(Anchor(node->CurPos)) : engine::Vector3{}; }

engine::Vector3 MazeGridCtrl::GetNextIconPos(const MazeNodeData::Ptr& node) const {
    engine::Vector3 p = GetIconPos(node);
    // Only x and y follow the cell; the marker's depth is fixed.
    p.z = 100;
    return p;
}

engine::Vector3 MazeGridCtrl::GetStartPos() const {
    const MazeNodeData::Ptr node = MazeModel::Instance().GetMazeNodeDate(MazeModel::Instance().cellIndex);
    if (!node || !map_) return {};
    // A world position at the cell's centre, unlike GetIconPos, which gives the raised anchor in
    // the icon layer's space.
    return map_->GetCellCenterWorld(CellOf(node->CurPos));
}

void MazeGridCtrl::SetPlayerPos(const MazeNodeData::Ptr& node) {
    const engine::Vector3 p = GetIconPos(node);
    mazePlayerCtrl->SetPos(p.x, p.y, p.z);
}

std::optional<MazeTile> MazeGridCtrl::CellAtScreen(engine::Vector2 screen) const {
    // Gives nothing if the map has no rect or the screen point cannot be converted. A result does
    // not mean the cell is on the path.
    auto* rect = tilemap ? tilemap->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 local;
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, GlobalConstants::UICamera(), local))
        return std::nullopt;
    return CellAtMap({local.x, local.y, 0});
}

MazeTile MazeGridCtrl::CellAtMap(engine::Vector3 point) const {
    if (!map_) return {};
    const engine::Vector3Int cell = map_->LocalToCell(point);
    return MazeTile{cell.x, cell.y, 0};
}

// ---- the tile map ----

engine::TilePtr MazeGridCtrl::tileOf(TileKind kind) {
    if (kind == TileKind::None) return nullptr;
    const bool lit = kind == TileKind::Liang;
    engine::TilePtr& tile = lit ? liangTile : anTile;
    // One tile object per kind is shared by the board. If its sprite was missing when it was made,
    // the next call makes it again, so art that turns up later is used.
    if (tile && tile->sprite) return tile;
    auto made = std::make_shared<engine::Tile>();
    made->sprite = DialogServices::GetIconSprite(IconType::Maze, lit ? "maze_tile_liang" : "maze_tile_an");
    // The tint keeps the lit tile apart from the others whatever the art.
    made->color = lit ? engine::Color{1, 0.95f, 0.7f, 1} : engine::Color{0.8f, 0.92f, 0.86f, 1};
    tile = std::move(made);
    return tile;
}

void MazeGridCtrl::SetTile(MazeTile tile, TileKind kind) {
    // TileKind::None gives a null tile, which empties the cell.
    if (map_) map_->SetTile(CellOf(tile), tileOf(kind));
}

MazeGridCtrl::TileKind MazeGridCtrl::GetTile(MazeTile tile) const {
    const engine::TilePtr held = map_ ? map_->GetTile(CellOf(tile)) : nullptr;
    if (!held) return TileKind::None;
    // Tells a lit tile by comparing with the shared object, so lit tiles have to be set through
    // SetTile.
    return held == liangTile ? TileKind::Liang : TileKind::An;
}

float MazeGridCtrl::TileOffset(MazeTile tile) const { return map_ ? map_->GetTransformMatrix(CellOf(tile)).m[1][3] : 0.0f; }

void MazeGridCtrl::SetTileOffset(MazeTile tile, float offset) {
    if (!map_) return;
    // Starts from the cell's present matrix, so only the vertical shift changes and other parts of
    // the transform are kept.
    engine::Matrix4x4 tmpMatrix = map_->GetTransformMatrix(CellOf(tile));
    tmpMatrix.m[1][3] = offset;
    map_->SetTransformMatrix(CellOf(tile), tmpMatrix);
}

// ---- the path line ----

void MazeGridCtrl::UpdateLine() {
    // Rebuilds the points in world space. They are kept in `pos` even without a line renderer,
    // because OnUpdate compares against the first one.
    pos.clear();
    if (!tilemap || tilePos.empty()) return;
    auto world = [&](MazeTile t) { return tilemap->transform().TransformPoint(Anchor(t)); };
    engine::Vector3 previous = world(tilePos.front());
    pos.push_back(previous);
    for (std::size_t i = 1; i < tilePos.size(); ++i) {
        const engine::Vector3 here = world(tilePos[i]);
        // Starts at 1 because the stretch's first point is already in the list. From x = 0 to x =
        // 10 it adds 2, 4, 6, 8 and 10, ending exactly on the next cell.
        for (int s = 1; s <= kLineSteps; ++s) {
            const float k = static_cast<float>(s) / kLineSteps;
            pos.push_back({previous.x + (here.x - previous.x) * k, previous.y + (here.y - previous.y) * k,
                           previous.z + (here.z - previous.z) * k});
        }
        previous = here;
    }
    if (!pathLine || pos.empty()) return;
    pathLine->set_positionCount(static_cast<int>(pos.size()));
    pathLine->SetPositions(pos);
}

void MazeGridCtrl::InitLine() {
    if (!line) return;
    pathLine = line->GetComponent<engine::LineRenderer>();
    if (!pathLine) pathLine = line->AddComponent<engine::LineRenderer>();
    const char* name = engine::LineRenderer::ScrollShader;
    // Registers the scrolling shader the first time it is not found, with the two properties set
    // below.
    auto shader = engine::Shader::Find(name);
    if (!shader) shader = engine::Shader::Register(name, {"_MainTex", "_Speed"});
    engine::MaterialPtr material = pathLine->material();
    if (!material) {
        material = std::make_shared<engine::Material>(shader);
        pathLine->set_material(material);
    }
    // Set here too for a material the renderer already had, which may carry another shader.
    material->set_shader(shader);
    if (const engine::SpritePtr guidepost = DialogServices::GetIconSprite(IconType::Maze, "maze_icon_guidepost"))
        material->set_mainTexture(GameUtility::SpriteToTexture2D(*guidepost));
    material->SetFloat("_Speed", 2);
}

void MazeGridCtrl::OnUpdate() {
    if (!tilePos.empty() && !pos.empty() && tilemap) {
        const engine::Vector3 first = tilemap->transform().TransformPoint(Anchor(tilePos.front()));
        const float dx = first.x - pos.front().x, dy = first.y - pos.front().y, dz = first.z - pos.front().z;
        // The line's points are in world space and do not move with the board. When the first cell
        // is more than 0.01 from where the line was built, the line is built again. The distance
        // is measured from the last build, so slow drift adds up and is caught too.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > 0.01f) UpdateLine();
    }
    mazePlayerCtrl->OnUpdate();
}

// ---- moves ----

void MazeGridCtrl::MazeMove(const msg::SCMazeMove* reply) {
    // A reply naming no cell, or a cell type the machine lacks, plays no event, so nothing else
    // would free the token.
    if (!reply || !reply->has_cellinfo() || !cellStateMachine) {
        NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP);
        return;
    }
    const int type = reply->cellinfo().celltype();
    // The reply is copied into the `any`, and the states read it from there. With seven states,
    // types 0 to 6 are left to their state, while 7 or -1 frees the token on the next line.
    cellStateMachine->Change(type, std::any(*reply));
    if (type < 0 || type >= cellStateMachine->size()) NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP);
}

// ---- tips ----

void MazeGridCtrl::AddTip(std::string text) {
    // Only queues the toast; it is shown once StartPlayerTips runs.
    tips.push_back([text = std::move(text)] { TipManager::Instance().ShowErrorTip(text, 0, true, 1); });
}

void MazeGridCtrl::StartPlayerTips() {
    MazeGridHost* h = host();
    // One run at a time is enough, since a running one also takes toasts added later. While the
    // board is inactive the toasts wait in the queue for a later call.
    if (!h || !h->gameObject().activeInHierarchy() || tipsTor.IsRunning() || tips.empty()) return;
    tipsTor = h->StartCoroutine(PlayerTips());
}

engine::Routine MazeGridCtrl::PlayerTips() {
    while (!tips.empty()) {
        auto tip = std::move(tips.front());
        // Taken off the queue before it is shown. The pause also follows the last toast, so one
        // added meanwhile keeps its distance.
        tips.pop_front();
        if (tip) tip();
        co_await engine::WaitForSeconds{kTipInterval};
    }
}

void MazeGridCtrl::SkillSelect(const std::any& value) {
    // A notification carrying another type gives null here and is ignored.
    const auto* reply = std::any_cast<msg::SCMazeSkillSelect>(&value);
    if (!reply) return;
    if (reply->has_delskill()) AddTip(LanguageManager::Instance().GetLanguageText("migong_UI_13", SkillName(reply->delskill())));
    if (reply->has_addskill()) AddTip(LanguageManager::Instance().GetLanguageText("migong_UI_12", SkillName(reply->addskill())));
    StartPlayerTips();
}

void MazeGridCtrl::UseMazeItem() {
    MazeModel& model = MazeModel::Instance();
    // The notification can come when no maze item is waiting, and 0 stands for that.
    if (model.UseMazeItemSn == 0) return;
    const auto& item = ConfItem::Get(model.UseMazeItemSn);
    if (item && item->type == kMazeItemType) {
        SDKManager::ZorvikVukoEventSend("tga_labyrinth_item", std::vector<std::string>{"labyitem", std::to_string(model.UseMazeItemSn)});
        const std::string text = item->useType == 20 ? LanguageManager::Instance().GetLanguageText("migong_UI_35") : item->useType == 19 ? LanguageManager::Instance().GetLanguageText("migong_UI_30") : std::string();
        AddTip(text);
        StartPlayerTips();
    }
    // Cleared whether or not a toast was shown, so the next notification does not report the same
    // item again.
    model.UseMazeItemSn = 0;
}

void MazeGridCtrl::DefaultTips(const std::string& str, std::function<void()> act) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.InfoID = LanguageManager::Instance().GetLanguageText(str);
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    // Confirming and closing do the same, so the event's action runs either way and the token is
    // not left locked. The action comes first, then the dialog is hidden, then the skill toasts
    // the random cell held back are played.
    auto done = [this, act = std::move(act)] {
        if (act) act();
        UITwoManager::HideWindow(kTipDialog);
        StartPlayerTips();
    };
    dialog.OK = done;
    dialog.CloseAc = done;
    UITwoManager::ShowWindow(kTipDialog, std::any(std::move(dialog)));
}
