/*
 * Moves the token one cell per tap. OnDownMaze accepts the tap and starts the charge, OnUpdate
 * sinks the tile until the time is up, OnClickMaze sets up the curve, Jump plays it and SendMove
 * asks the server or opens the end-of-layer dialog. The flags isStartDown, startJump and
 * isSendMove mark these phases, and each blocks a new tap. downTime is first the charge clock and
 * then the jump clock.
 */
#include "features/maze/MazePlayerCtrl.h"

#include "assets/media/SoundManager.h"
#include "config/tables/ConfMazeInfo.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "features/maze/MazeCellStates.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr int kCrouchSound = 2062, kLandSound = 2063;

}  // namespace

// The notification lifts isSendMove. The callback is bound to this object, so the destructor has
// to remove the same pair.
MazePlayerCtrl::MazePlayerCtrl(MazeGridCtrl* grid, engine::SceneObject* tokenObject) : gridCtrl(grid), token(tokenObject) {
    NotificationManager::Instance().Add(ApplicationCMD::MAZE_CAN_JUMP, MsgCallbackForVoid(this, &MazePlayerCtrl::canJump));
}

MazePlayerCtrl::~MazePlayerCtrl() {
    NotificationManager::Instance().Remove(ApplicationCMD::MAZE_CAN_JUMP, MsgCallbackForVoid(this, &MazePlayerCtrl::canJump));
}

engine::Vector3 MazePlayerCtrl::tokenMapPos() const {
    return token ? gridCtrl->ToMap(token->transform().localPosition()) : engine::Vector3{};
}

void MazePlayerCtrl::Click() {
    if (startJump) return;
    const engine::Vector3 input = OrbexUtil::GetInputPos();
    const auto cell = gridCtrl->CellAtScreen({input.x, input.y});
    if (!cell) return;
    OnDownMaze(MazeModel::Instance().GetMazeNodeDate(*cell));
}

// Only the cell right after the token's is accepted: with the model on cell 4, a tap on 5 starts a
// charge and a tap on 6 does nothing. The index is tested before the failed run, so other taps do
// not open the revive window.
void MazePlayerCtrl::OnDownMaze(const MazeNodeData::Ptr& node) {
    if (isSendMove || isStartDown || startJump || !node) return;
    MazeModel& model = MazeModel::Instance();
    if (node->cellIndex != model.cellIndex + 1) return;
    if (model.IsFailing()) {
        UITwoManager::ShowWindow(WindowType::Window_MazeUseReviveItem);
        return;
    }
    if (!model.MazeBattleStart) return;
    downTime = 0;
    isStartDown = true;
    // The tile that sinks is the one under the token, the tapped node's predecessor.
    curNode = node->LastNode.lock();
    playerPos = tokenMapPos();
}

void MazePlayerCtrl::SetPos(float x, float y, float) {
    if (token) token->transform().SetLocalPosition({x, y, -100});
}

void MazePlayerCtrl::OnUpdate() {
    if (startJump) {
        Jump();
        return;
    }
    if (!isStartDown) return;
    const float dt = engine::Time::deltaTime();
    downTime += dt;
    if (downTime >= maxDownTime) {
        if (auto* sound = SoundManager::Instance()) sound->StopSound(kCrouchSound);
        isStartDown = false;
        OnClickMaze(curNode);
        return;
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(kCrouchSound);
    if (!curNode) return;
    // Half a second at 0.25 per second sinks the tile by about 0.125. The token drops by half of
    // that, measured from the saved playerPos so that the drops do not add up.
    const float sunk = gridCtrl->TileOffset(curNode->CurPos) - dt * gridSpeed;
    gridCtrl->SetTileOffset(curNode->CurPos, sunk);
    engine::Vector3 at = gridCtrl->ToIconLocal({playerPos.x, playerPos.y + 0.5f * sunk, playerPos.z});
    at.z = -100;
    if (token) token->transform().SetLocalPosition(at);
}

// The node is the cell the token leaves, so its index must equal the model's. The run's state is
// asked again here because it can change during the charge.
bool MazePlayerCtrl::JumpAllowed(MazeGridCtrl& grid, const MazeNodeData::Ptr& node) {
    MazeModel& model = MazeModel::Instance();
    if (!node || node->cellIndex != model.cellIndex) return false;
    if (model.IsFailing()) {
        grid.SetTileOffset(node->CurPos, 0);
        UITwoManager::ShowWindow(WindowType::Window_MazeUseReviveItem);
        return false;
    }
    return model.MazeBattleStart;
}

void MazePlayerCtrl::OnClickMaze(const MazeNodeData::Ptr& node) {
    if (!JumpAllowed(*gridCtrl, node)) return;
    startJump = true;
    gridCtrl->SetTileOffset(node->CurPos, 0);
    p0 = playerPos;
    targetNode = node->NextNode;
    p2 = targetNode ? gridCtrl->Anchor(targetNode->CurPos) : p0;
    // The curve rises only half as high as its control point: from (0, 0) to (2, 1), p1 is (1,
    // 3.5) and the middle of the jump is (1, 2), 1.5 above the straight line.
    p1 = {(p0.x + p2.x) / 2, (p0.y + p2.y) / 2 + hight, (p0.z + p2.z) / 2};
    spinTarget = p2.x > p0.x ? -360.0f : 360.0f;
    if (auto* tween = token ? token->GetComponent<UTweenRotation>() : nullptr) {
        tween->to = {0, 0, spinTarget};
        tween->Play(true);
    }
    downTime = 0;
    // Everything above works in map space, the choice of spin included; the points become the
    // token's local positions only now.
    for (engine::Vector3* p : {&p0, &p1, &p2}) {
        *p = gridCtrl->ToIconLocal(*p);
        p->z = -100;
    }
    if (token) token->transform().SetLocalPosition(p0);
}

void MazePlayerCtrl::SendEnterNextLayer() {
    msg::CSMazeEnter enter;
    enter.set_teamid(EditTeamNewModel::Instance().LastMazeAttackTeamId());
    enter.set_classtype(1);
    Functions::Net::Send(enter, true);
}

void MazePlayerCtrl::SendExit() {
    msg::CSMazeExit exit;
    Functions::Net::Send(exit, true);
}

engine::Vector3 MazePlayerCtrl::Bezier(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
    const float u = 1 - t;
    auto mix = [&](float x0, float x1, float x2) { return u * (u * x0 + t * x1) + t * (u * x1 + t * x2); };
    return {mix(a.x, b.x, c.x), mix(a.y, b.y, c.y), mix(a.z, b.z, c.z)};
}

void MazePlayerCtrl::Jump() {
    // The clock is tested before it advances, so 2 * downTime stays within 1 while the curve is
    // drawn, and the last frame puts the token exactly on p2.
    if (downTime > 0.5f) {
        downTime = 0.5f;
        if (token) token->transform().SetLocalPosition(p2);
        startJump = false;
        SendMove(targetNode);
        return;
    }
    if (token) token->transform().SetLocalPosition(Bezier(p0, p1, p2, 2 * downTime));
    downTime += engine::Time::deltaTime();
}

int MazePlayerCtrl::NextLayerCost() {
    const MazeModel& model = MazeModel::Instance();
    return ConfMazeInfo::LayerEnergyCost(model.sn, model.curLayerNum, PlayerModel::Instance().Max_PveEnergy);
}

void MazePlayerCtrl::SendMove(const MazeNodeData::Ptr& node) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(kLandSound);
    if (!node) return;
    // Taps stay blocked until canJump runs after a move, or until a dialog callback clears the
    // flag at the layer's end. With cellMaxNum 17, that end is node 18 reached while the model is
    // on 17.
    isSendMove = true;
    MazeModel& model = MazeModel::Instance();
    if (node->cellType != static_cast<int>(MazeModel::CellType::EedPos) || model.cellIndex != model.cellMaxNum) {
        SendMazeMove(node->cellIndex);
        return;
    }
    auto& lang = LanguageManager::Instance();
    Window_TwiceNotarizeScript::Param dialog;
    if (model.curLayerNum == model.maxLayerNum) {
        dialog.InfoID = lang.GetLanguageText("migong_UI_33");
        dialog.OpenType = OpenTwiceNotarizeType::OneOK;
        dialog.OKID = "alliance_war_out_tips_btn";
        dialog.OK = [this] {
            SendExit();
            isSendMove = false;
        };
        // Closing counts as OK, so this dialog always ends in leaving the maze.
        dialog.CloseAc = dialog.OK;
    } else {
        dialog.InfoID = lang.GetLanguageText("migong_UI_32", NextLayerCost());
        dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
        dialog.NotarizeID = "UI_Window_HeroLevelUpResult_04";
        dialog.CancelID = "alliance_war_team_back_btn";
        dialog.NotarizeAc = [this] {
            SendEnterNextLayer();
            isSendMove = false;
        };
        dialog.CancelAc = [this] {
            isSendMove = false;
            UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
        };
        // Closing counts as cancel here: nothing is sent and taps are accepted again.
        dialog.CloseAc = dialog.CancelAc;
    }
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
}
