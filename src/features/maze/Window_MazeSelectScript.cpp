/*
 * Shows the offered skills on toggles and decides how the selected one is taken. OnOpen turns the
 * offered ids into rows and settles the first selection, ToggleChange keeps curSelect in step with
 * the toggles, and OK either sends the choice or hands it to the replacement window. A sent choice
 * leaves the window open until MAZE_SKILLSElECT arrives and calls Close. The functions in
 * maze_skill_view hold no state and serve both skill windows.
 */
#include "features/maze/Window_MazeSelectScript.h"

#include "assets/managers/IconType.h"
#include "engine/Format.h"
#include "features/maze/MazeModel.h"
#include "net/Net.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {
// Has to stay equal to Window_MazeReplaceScript::Id.
constexpr int kReplace = 3203;
constexpr int kGuideOffer = 1052001, kGuideTaken = 1052002;
}  // namespace

namespace maze_skill_view {

void ShowSkill(engine::SceneObject* toggle, const ConfMazeCellSkill& row) {
    if (!toggle) return;
    if (engine::Transform* icon = toggle->transform().Find("Background")) DialogServices::SetIcon(&icon->gameObject(), IconType::Buff, row.icon);
    if (engine::Transform* lv = toggle->transform().Find("lvText"))
        if (auto* text = lv->gameObject().GetComponent<engine::Text>())
            text->set_text(LanguageManager::Instance().GetLanguageText("migong_UI_36", row.skillLv));
}

// A null toggle is accepted, because callers pass null for one that was not bound.
void ScaleIcon(engine::SceneObject* toggle, float scale) {
    if (engine::Transform* icon = toggle ? toggle->transform().Find("Background") : nullptr) icon->SetLocalScale({scale, scale, 1});
}

void SendSelect(int mazeSkillSn, int replaceSn) {
    msg::CSMazeSkillSelect select;
    select.set_mazeskillsn(mazeSkillSn);
    // Zero stands for no replacement, and the field is then left unset in the message.
    if (replaceSn != 0) select.set_replacesn(replaceSn);
    Functions::Net::Send(select, true);
}

}  // namespace maze_skill_view

void Window_MazeSelectScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_OK"), [this] { OK(); });
    for (int i = 0; i < kToggles; ++i) {
        toggles[i] = Bind<engine::Toggle>(engine::Format("Image_Bg/InfoBg/ToggleGroup/Toggle{0}", i));
        if (toggles[i]) toggles[i]->onValueChanged.AddListener([this, i](bool on) { ToggleChange(on, i); });
    }
}

void Window_MazeSelectScript::OnData() { ReadParam(param_); }

void Window_MazeSelectScript::OnOpen() {
    DialogWindow::OnOpen();
    StateHooks::SetDediva(kGuideOffer);
    NotificationManager::Instance().Add(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &Window_MazeSelectScript::skillSelected));
    confMazeCells.clear();
    // The choice is this offer's: one left from an earlier offer must not be taken again.
    curSelect = nullptr;
    // Ids without a row are dropped and later offers move up: if the second of three has no row,
    // the third stands on toggle 1.
    for (int sn : param_.mazeSkillSns)
        if (auto row = ConfMazeCellSkill::Get(sn)) confMazeCells.push_back(row);
    // Toggles without an offer are hidden, and the first offer starts selected: a spare toggle
    // would have no skill to show or to send.
    for (int i = 0; i < kToggles; ++i) {
        const bool offered = static_cast<std::size_t>(i) < confMazeCells.size();
        if (!toggles[i]) continue;
        toggles[i]->gameObject().SetActive(offered);
        if (offered) maze_skill_view::ShowSkill(&toggles[i]->gameObject(), *confMazeCells[static_cast<std::size_t>(i)]);
    }
    // Only toggles that carry an offer count as a selection. With two offers, a third toggle still
    // on from before is ignored and the first is turned on, silently, because the loop below runs
    // the handler anyway.
    if (!confMazeCells.empty() && toggles[0] && !(toggles[0]->isOn() || (confMazeCells.size() > 1 && toggles[1] && toggles[1]->isOn()) ||
                                                  (confMazeCells.size() > 2 && toggles[2] && toggles[2]->isOn())))
        toggles[0]->SetIsOnWithoutNotify(true);
    // Run for every bound toggle, so that curSelect, the texts and the icon sizes follow the
    // present states even where no change event was raised.
    for (int i = 0; i < kToggles; ++i)
        if (toggles[i]) ToggleChange(toggles[i]->isOn(), i);
    NotificationManager::Instance().Notify(ApplicationCMD::MAZE_CAN_JUMP);
}

void Window_MazeSelectScript::ToggleChange(bool on, int index) {
    engine::SceneObject* toggle = toggles[index] ? &toggles[index]->gameObject() : nullptr;
    if (!on) {
        maze_skill_view::ScaleIcon(toggle, 1);
        return;
    }
    // A hidden toggle can still be on and has no row here.
    if (static_cast<std::size_t>(index) >= confMazeCells.size()) return;
    maze_skill_view::ScaleIcon(toggle, 1.2f);
    curSelect = confMazeCells[static_cast<std::size_t>(index)];
    SetText(Bind<engine::Text>("Image_Bg/DesBg/NameText"), Text(curSelect->name));
    SetText(Bind<engine::Text>("Image_Bg/DesBg/DesText"), curSelect->GetMazeSkillDes(curSelect->steps));
}

void Window_MazeSelectScript::OK() {
    if (!curSelect) return;
    // The buff group is tested before the free places, so a skill of a held group replaces that
    // one even when there is room. The index passed on counts in AltarSkillIds order, the same
    // list the replacement window reads, and being zero or more it locks the choice there.
    const auto& held = MazeModel::Instance().AltarSkillIds();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto& row = ConfMazeCellSkill::Get(held[i]->mazeskillsn());
        if (row && row->buffGroup == curSelect->buffGroup) {
            UITwoManager::HideWindow(Id);
            UITwoManager::ShowWindow(kReplace, std::any(maze_param::MazeReplace{curSelect, static_cast<int>(i)}));
            return;
        }
    }
    if (held.size() < static_cast<std::size_t>(ConfMazeCellSkill::MAX_HELD)) {
        maze_skill_view::SendSelect(curSelect->sn, 0);
        return;
    }
    // No shared group and no free place: -1 leaves the player to choose which skill goes.
    UITwoManager::HideWindow(Id);
    UITwoManager::ShowWindow(kReplace, std::any(maze_param::MazeReplace{curSelect, -1}));
}

// Reached from the close button and from the server's answer alike, so both set kGuideTaken.
// Handing over to the replacement window hides this one without it.
void Window_MazeSelectScript::Close() {
    UITwoManager::HideWindow(Id);
    StateHooks::SetDediva(kGuideTaken);
}

void Window_MazeSelectScript::OnClose() {
    NotificationManager::Instance().Remove(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &Window_MazeSelectScript::skillSelected));
    DialogWindow::OnClose();
}
