/*
 * Lets the player charge a jump by holding the token's own cell, its length growing with the hold.
 * Down starts the charge, OnUpdate builds it up, OnUp releases it through OnClickMaze, Jump plays
 * the curve, and land decides from the cell reached whether a move is sent. A drag cancels the
 * charge. Jump points are kept in map space and converted in placeToken.
 */
#include "features/maze/MazePlayerJumpCtrl.h"

#include <cmath>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "features/maze/MazeCellStates.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazePlayerCtrl.h"
#include "foundation/UTweener.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

MazePlayerJumpCtrl::MazePlayerJumpCtrl(MazeGridCtrl* grid, engine::SceneObject* tokenObject) : gridCtrl(grid), token(tokenObject) {}

engine::Vector3 MazePlayerJumpCtrl::tokenMapPos() const {
    return token ? gridCtrl->ToMap(token->transform().localPosition()) : engine::Vector3{};
}

// Keeps the token's present depth and drops the map point's own, so the z given to SetPos lasts
// through every jump.
void MazePlayerJumpCtrl::placeToken(engine::Vector3 mapPoint) {
    if (!token) return;
    engine::Vector3 at = gridCtrl->ToIconLocal(mapPoint);
    at.z = token->transform().localPosition().z;
    token->transform().SetLocalPosition(at);
}

void MazePlayerJumpCtrl::SetPos(float x, float y, float z) {
    if (token) token->transform().SetLocalPosition({x, y, z});
}

void MazePlayerJumpCtrl::Down(engine::SceneObject*, const engine::PointerEventData& pointer) {
    const auto cell = gridCtrl->CellAtScreen(pointer.position);
    if (cell) OnDownMaze(MazeModel::Instance().GetMazeNodeDate(*cell));
}

void MazePlayerJumpCtrl::BeginDrag(engine::SceneObject*) { isBeginDrag = true; }

void MazePlayerJumpCtrl::OnDownMaze(const MazeNodeData::Ptr& node) {
    // Only the token's own cell charges; the checks of a move wait for the release.
    if (startJump || !node || node->cellIndex != MazeModel::Instance().cellIndex) return;
    isStartDown = true;
    downTime = 0;
    curNode = node;
    // Read from the token and not from the cell, since a short jump may have left it off the
    // centre. A cancelled charge or a jump to a wrong cell returns here.
    playerPos = tokenMapPos();
    x_dis = y_dis = 0;
    speed = init_speed;
}

void MazePlayerJumpCtrl::endCharge() {
    isStartDown = false;
    downTime = 0;
    if (curNode) gridCtrl->SetTileOffset(curNode->CurPos, 0);
    placeToken(playerPos);
}

void MazePlayerJumpCtrl::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) placeToken(playerPos);
    if (startJump) {
        Jump();
        return;
    }
    if (!isStartDown) return;
    // endCharge clears isStartDown, so this runs once per drag; isBeginDrag stays set until the
    // release, which then does not jump.
    if (isBeginDrag) {
        endCharge();
        return;
    }
    if (downTime > maxDownTime) return;  // fully charged: it holds still
    const float dt = engine::Time::deltaTime();
    downTime += dt;
    if (curNode) {
        const float sunk = gridCtrl->TileOffset(curNode->CurPos) - dt * gridSpeed;
        gridCtrl->SetTileOffset(curNode->CurPos, sunk);
        const engine::Vector3 now = tokenMapPos();
        placeToken({now.x, playerPos.y + 0.5f * sunk, now.z});
    }
    // The speed rises steadily, so the length grows faster the longer the hold lasts: about
    // init_speed * t + add_power * t * t / 2.
    speed += add_power * dt;
    x_dis += speed * dt;
}

void MazePlayerJumpCtrl::OnUp(engine::SceneObject*, const engine::PointerEventData&) {
    if (startJump) return;
    if (isBeginDrag) {
        isBeginDrag = false;
        isStartDown = false;
        downTime = 0;
        return;
    }
    if (!isStartDown) return;
    isStartDown = false;
    OnClickMaze(curNode);
}

void MazePlayerJumpCtrl::OnClickMaze(const MazeNodeData::Ptr& node) {
    if (!MazePlayerCtrl::JumpAllowed(*gridCtrl, node)) return;
    startJump = true;
    gridCtrl->SetTileOffset(node->CurPos, 0);
    placeToken(playerPos);
    p0 = playerPos;
    targetNode = node->NextNode;
    // The charge decides the length; the path's next step only gives the direction.
    const engine::Vector3 v = targetNode ? gridCtrl->Anchor(targetNode->CurPos) - p0 : engine::Vector3{};
    // x_dis is only a length so far. For a step of (2, -1) and a charge of 3 the jump becomes (3,
    // -1.5). Without a next node the step is zero and the jump goes to the right by the charged
    // length.
    x_dis = std::copysign(std::fabs(x_dis), v.x);
    y_dis = v.x != 0 ? std::copysign(std::fabs(x_dis * v.y / v.x), v.y) : 0.0f;
    p2 = {p0.x + x_dis, p0.y + y_dis, p0.z};
    const engine::Vector3 mid{(p0.x + p2.x) / 2, (p0.y + p2.y) / 2, (p0.z + p2.z) / 2};
    isRoation = engine::Vector3::Distance(p0, p2) > 0.5f;
    // downTime is still the charge time here, so it may be reset only afterwards. A charge of 0.5
    // raises the control point by hight, one of 0.25 by its square root; a short hop gets a flat
    // 0.25 and no spin.
    p1 = {mid.x, mid.y + (isRoation ? std::pow(hight, 2 * downTime) : 0.25f), mid.z};
    if (isRoation)
        if (auto* tween = token ? token->GetComponent<UTweenRotation>() : nullptr) {
            tween->to = {0, 0, p2.x > p0.x ? -360.0f : 360.0f};
            tween->Play(true);
        }
    downTime = 0;
}

void MazePlayerJumpCtrl::Jump() {
    if (downTime > 0.5f) {
        downTime = 0.5f;
        placeToken(p2);
        startJump = false;
        land();
        return;
    }
    // A jump takes half a second whatever its length, so a longer one moves faster.
    placeToken(MazePlayerCtrl::Bezier(p0, p1, p2, 2 * downTime));
    downTime += engine::Time::deltaTime();
}

// Only the cell under p2 counts, not the distance to its centre. On any cell but the token's own
// and the next one, the token goes back to where the charge began.
void MazePlayerJumpCtrl::land() {
    const MazeTile at = gridCtrl->CellAtMap(p2);
    if (curNode && at.x == curNode->CurPos.x && at.y == curNode->CurPos.y) return;  // short: it stays where it landed
    if (targetNode && at.x == targetNode->CurPos.x && at.y == targetNode->CurPos.y) {
        SendMove(targetNode);
        return;
    }
    placeToken(playerPos);
}

void MazePlayerJumpCtrl::SendMove(const MazeNodeData::Ptr& node) {
    if (!node) return;
    MazeModel& model = MazeModel::Instance();
    // The model still stands on the last server cell when the token reaches the end node: with
    // cellMaxNum 17, it holds 17 while the node is 18.
    if (node->cellType != static_cast<int>(MazeModel::CellType::EedPos) || model.cellIndex != model.cellMaxNum) {
        SendMazeMove(node->cellIndex);
        return;
    }
    // Both end-of-layer dialogs have two buttons; cancel and close only close them.
    auto& lang = LanguageManager::Instance();
    Window_TwiceNotarizeScript::Param dialog;
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    if (model.curLayerNum == model.maxLayerNum) {
        dialog.InfoID = lang.GetLanguageText("migong_UI_33");
        dialog.NotarizeID = "alliance_war_out_tips_btn";
        dialog.CancelID = "UI_Window_TwiceNotarize_04";
        // A static function, so the dialog keeps no pointer to this controller.
        dialog.NotarizeAc = &MazePlayerCtrl::SendExit;
    } else {
        dialog.InfoID = lang.GetLanguageText("migong_UI_32", MazePlayerCtrl::NextLayerCost());
        dialog.NotarizeID = "UI_Window_HeroLevelUpResult_04";
        dialog.CancelID = "alliance_war_team_back_btn";
        dialog.NotarizeAc = &MazePlayerCtrl::SendEnterNextLayer;
    }
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(std::move(dialog)));
}
