/*
 * Lets the player pick which held altar skill gives way to the chosen one. OnOpen takes the held
 * skills from the model and looks up their rows into a parallel list, so one index addresses the
 * toggle, the held skill and its row. A toggle event leads through ToggleChange to SetSelect,
 * which records the row, and OK sends it together with the chosen skill. The window then stays
 * open until the MAZE_SKILLSElECT notification closes it.
 */
#include "features/maze/Window_MazeReplaceScript.h"

#include "assets/managers/IconType.h"
#include "engine/Format.h"
#include "features/maze/Window_MazeSelectScript.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {

void ShowSkillBox(engine::SceneObject* box, const ConfMazeCellSkill& row, int steps) {
    if (!box) return;
    DialogServices::SetIcon(box, IconType::Buff, row.icon);
    auto text = [box](const char* path) {
        engine::Transform* t = box->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    };
    DialogWindow::SetText(text("Text"), row.GetMazeSkillDes(steps));
    DialogWindow::SetText(text("lvText"), LanguageManager::Instance().GetLanguageText("UI_Window_HeroAscension_02", row.skillLv));
}

}  // namespace

void Window_MazeReplaceScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [this] { Close(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_OK"), [this] { OK(); });
    for (int i = 0; i < kToggles; ++i) {
        toggles[i] = Bind<engine::Toggle>(engine::Format("Image_Bg/InfoBg/ToggleGroup/Toggle{0}", i));
        if (toggles[i]) toggles[i]->onValueChanged.AddListener([this, i](bool on) { ToggleChange(on, i); });
    }
}

void Window_MazeReplaceScript::OnData() { ReadParam(param_); }

void Window_MazeReplaceScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &Window_MazeReplaceScript::skillSelected));
    altarSkillIds = MazeModel::Instance().AltarSkillIds();
    confMazeCells.clear();
    // A skill without a row still takes its place as null, since dropping it would shift every
    // later index away from its toggle.
    for (const auto& s : altarSkillIds) confMazeCells.push_back(ConfMazeCellSkill::Get(s->mazeskillsn()));
    if (param_.selectSkill) ShowSkillBox(Bind("Image_Bg/targetBg/targetIcon"), *param_.selectSkill, param_.selectSkill->steps);
    const int held = static_cast<int>(altarSkillIds.size());
    for (int i = 0; i < kToggles; ++i) {
        if (!toggles[i]) continue;
        const bool shown = i < held;
        toggles[i]->gameObject().SetActive(shown);
        if (shown && confMazeCells[static_cast<std::size_t>(i)])
            maze_skill_view::ShowSkill(&toggles[i]->gameObject(), *confMazeCells[static_cast<std::size_t>(i)]);
        // Undoes the lock that an earlier opening with a fixed index may have left.
        toggles[i]->set_interactable(true);
    }
    // A negative ReplaceIndex means that no skill is fixed, and the first one starts selected.
    const int k = param_.ReplaceIndex >= 0 ? param_.ReplaceIndex : 0;
    if (k < held && toggles[k]) {
        // Setting a toggle that is already on is no change, so the handler is run by hand for the
        // held toggles. Otherwise the change event does the work.
        if (toggles[k]->isOn()) {
            for (int i = 0; i < held; ++i)
                if (toggles[i]) ToggleChange(toggles[i]->isOn(), i);
        } else {
            toggles[k]->set_isOn(true);
        }
    }
    if (param_.ReplaceIndex >= 0)
        for (auto* t : toggles)
            if (t) t->set_interactable(false);
}

void Window_MazeReplaceScript::ToggleChange(bool on, int index) {
    // Turning off only shrinks the icon; curSelect stays until another toggle turns on.
    if (on) SetSelect(index);
    else maze_skill_view::ScaleIcon(toggles[index] ? &toggles[index]->gameObject() : nullptr, 1);
}

void Window_MazeReplaceScript::SetSelect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= confMazeCells.size() || !confMazeCells[static_cast<std::size_t>(index)]) return;
    curSelect = confMazeCells[static_cast<std::size_t>(index)];
    maze_skill_view::ScaleIcon(toggles[index] ? &toggles[index]->gameObject() : nullptr, 1.2f);
    // The steps come from the held skill itself, while the chosen skill's box uses those of its
    // table row.
    ShowSkillBox(Bind("Image_Bg/selectBg/selectIcon"), *curSelect, altarSkillIds[static_cast<std::size_t>(index)]->steps());
}

void Window_MazeReplaceScript::OK() {
    if (!param_.selectSkill || !curSelect) return;
    maze_skill_view::SendSelect(param_.selectSkill->sn, curSelect->sn);
}

void Window_MazeReplaceScript::Close() { UITwoManager::HideWindow(Id); }

void Window_MazeReplaceScript::OnClose() {
    NotificationManager::Instance().Remove(ApplicationCMD::MAZE_SKILLSElECT, MsgCallback(this, &Window_MazeReplaceScript::skillSelected));
    DialogWindow::OnClose();
}
