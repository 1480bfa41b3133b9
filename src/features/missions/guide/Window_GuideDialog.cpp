/*
 * Shows one dialog row of the guide: a bubble or middle text, a speaker or chapter picture, and a
 * backdrop. SetDialog fills the view and starts the animations, where a picture may slide in first
 * and SetDialogAnim then fades the text in. A tap goes through battleCheck_, which either keeps
 * the view on its row with a spinner or lets GuideManager move on. The current row in guideConfig
 * is shared by all of this; Clear drops it, and Close also hides the view and turns the screen
 * back on.
 */
#include "features/missions/guide/Window_GuideDialog.h"

#include <cmath>

#include "assets/managers/IconType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHero.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/UTweener.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/AspectRatioInfo.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
constexpr const char* kBubbles[] = {"LeftUpperDialog", "RightUpperDialog", "MiddleDialog", "ChapterAni"};
}

// Gives null when the template cannot be loaded. The binding comes after Load because its lookups
// need the root.
std::unique_ptr<Window_GuideDialog> Window_GuideDialog::Make() {
    auto view = std::make_unique<Window_GuideDialog>();
    if (!view->Load("Guide/Window_GuideDialog")) return nullptr;
    view->bind();
    return view;
}

void Window_GuideDialog::bind() {
    if (auto common = ConfConstants::GetText("GuideSceneStepCommon")) GuideSceneStepCommon = *common;
    Show(Find("RightLowerNext"), true);
    for (const char* path : {"BgImage", "BgImage/Top"})
        if (auto* image = FindComponent<engine::Image>(path)) image->set_color({1, 1, 1, 1});
    // The chapter picture and both backdrop pictures act as Next too, so a tap beside the button
    // also advances.
    for (const char* path : {"ChapterAni", "BgImage", "BgImage/Top", "RightLowerNext/NextBtn"})
        if (auto* button = FindComponent<GameButton>(path)) button->onEnableClick().AddListener([this] { OnClickNext(); });
    if (auto* skip = FindComponent<GameButton>("LeftLowerSkip/SkipBtn")) skip->onEnableClick().AddListener([this] { OnClickSkip(); });
}

void Window_GuideDialog::SetDialog(const ConfGuideClient& row) {
    // Keeps shared ownership of the table's row, or of a copy when the table has none under that
    // sn, because clicks and tween callbacks read it long after the caller's reference may have
    // ended.
    guideConfig = ConfGuideClient::Get(row.sn);
    if (!guideConfig) guideConfig = std::make_shared<const ConfGuideClient>(row);
    NotificationManager::Instance().Notify(ApplicationCMD::SET_SCREEN_ACTIVE, false);
    // Opened ahead of the wordless case, since OnClickSkip and OnClickNext both consult it.
    battleCheck_.Open();
    if (row.PassesAtOnce()) {
        // A dialog without words only carries the chain on.
        if (row.skipId != 0)
            OnClickSkip();
        else
            OnClickNext();
        return;
    }
    Show(Root(), true);
    const std::string text = LanguageManager::Instance().GetLanguageText(row.msg, PlayerModel::Instance().Name);
    // Cases 1, 2 and 4 reach SetDialogAnim through slideIn; case 3 has no picture to wait for and
    // calls it directly. Any other position shows no bubble.
    switch (row.msgPos) {
        case 1: setBubble("LeftUpperDialog", row.roleName, text); SetRole(); break;
        case 2: setBubble("RightUpperDialog", row.roleName, text); SetRole(); break;
        case 3:
            DestroyRole();
            setMiddle(text, static_cast<float>(row.msgPosY));
            SetDialogAnim();
            break;
        case 4:
            setMiddle(text, static_cast<float>(row.msgPosY));
            SetChapterAni();
            break;
        default: break;
    }
    setBackdrop();
    Show(Find("LeftLowerSkip"), row.skipId != 0);
    Show(Find("RightLowerNext/NextBtn"), true);
    // Undoes a spinner left from an earlier row that was waiting for its battle.
    Show(Find("RightLowerNext/NextBtn/Text"), true);
    Show(Find("RightLowerNext/NextBtn/Rect_Ut"), false);
}

void Window_GuideDialog::setBubble(const char* bubble, const std::string& nameKey, const std::string& text) {
    const std::string root(bubble);
    Show(Find(root), true);
    resetFade(root + "/Dialog");
    SetLabel(FindComponent<engine::Text>(root + "/DialogName/Text"), LanguageManager::Instance().GetLanguageText(nameKey));
    SetLabel(FindComponent<engine::Text>(root + "/Dialog/Image/DialogText"), text);
}

void Window_GuideDialog::setMiddle(const std::string& text, float y) {
    engine::SceneObject* middle = Find("MiddleDialog");
    Show(middle, true);
    resetFade("MiddleDialog");
    if (middle) {
        const engine::Vector3 local = middle->transform().localPosition();
        // Only the height comes from the row: a template position of (10, 0, 0) with y -120
        // becomes (10, -120, 0).
        middle->transform().SetLocalPosition({local.x, y, local.z});
    }
    SetLabel(FindComponent<engine::Text>("MiddleDialog/Image/DialogText"), text);
}

void Window_GuideDialog::SetRole() {
    DestroyRole();
    // The speaker stands opposite the bubble; a negative scale turns the picture round.
    const ConfGuideClient& row = *guideConfig;
    const std::string side = row.msgPos == 1 ? "RightRole" : "LeftRole";
    Show(Find(side), true);
    const std::string anim = side + "/Anim";
    UTweenPosition* tween = FindComponent<UTweenPosition>(anim);
    const engine::Vector3 stand{row.rolePosX, row.rolePosY, 0};
    if (tween) {
        // Start and end get the same height, so the speaker slides in level; the starting x stays
        // as the template has it.
        tween->from.y = row.rolePosY;
        tween->to = {row.rolePosX, row.rolePosY, tween->to.z};
    }
    if (engine::SceneObject* body = Find(anim + "/Image_Body")) {
        Show(body, true);
        // The height takes the absolute value so that a mirrored picture stays upright: -0.8 gives
        // x -0.8 and y 0.8.
        body->transform().SetLocalScale({row.roleScale, std::fabs(row.roleScale), row.roleScale});
        auto* display = body->GetComponent<HeroDisplayHandlePool>();
        if (!display) display = body->AddComponent<HeroDisplayHandlePool>();
        // A heroSn without a hero row falls back to the picture named by roleRes.
        if (const auto& hero = ConfHero::Get(row.heroSn))
            display->SetDataHandBook(hero);
        else
            display->SetMonsterHandBook(std::string(row.roleRes));
    }
    slideIn(tween, Find(anim), stand);
}

void Window_GuideDialog::SetChapterAni() {
    DestroyRole();
    engine::SceneObject* chapter = Find("ChapterAni");
    Show(chapter, true);
    Show(Find("BgImage"), false);
    UTweenPosition* tween = FindComponent<UTweenPosition>("ChapterAni");
    // The resting place is the tween's own end, or without a tween the position the picture
    // already has.
    slideIn(tween, chapter, tween ? tween->to : (chapter ? chapter->transform().localPosition() : engine::Vector3{}));
}

// Both ways end in SetDialogAnim: with dialogAnim 1 and a tween it runs when the slide finishes,
// otherwise the target is put at its end position and the fade starts at once.
void Window_GuideDialog::slideIn(UTweenPosition* tween, engine::SceneObject* target, engine::Vector3 end) {
    if (tween && guideConfig->dialogAnim == 1) {
        // The bubble fades in once its speaker (or the chapter picture) has arrived.
        tween->onFinished.Remove({this, &Window_GuideDialog::SetDialogAnim});
        // Removing first keeps a single registration, however many rows reuse the same tween.
        tween->onFinished.Add({this, &Window_GuideDialog::SetDialogAnim});
        tween->PlayForward();
        return;
    }
    if (tween) tween->Stop();
    if (target) target->transform().SetLocalPosition(end);
    SetDialogAnim();
}

void Window_GuideDialog::SetDialogAnim() {
    // A chapter slide can finish after Clear has dropped the row, as its callback stays
    // registered.
    if (!guideConfig) return;
    const char* fade = guideConfig->msgPos == 1   ? "LeftUpperDialog/Dialog"
                       : guideConfig->msgPos == 2 ? "RightUpperDialog/Dialog"
                                                  : "MiddleDialog";
    if (auto* tween = FindComponent<UTweenAlpha>(fade)) tween->PlayForward();
}

// Rewinds the fade without playing it, so the text waits at the fade's start until SetDialogAnim
// plays it.
void Window_GuideDialog::resetFade(const std::string& path) {
    if (auto* tween = FindComponent<UTweenAlpha>(path)) {
        tween->Stop();
        tween->ResetToBeginning();
    }
}

void Window_GuideDialog::DestroyRole() {
    for (const char* body : {"LeftRole/Anim/Image_Body", "RightRole/Anim/Image_Body"})
        if (auto* display = FindComponent<HeroDisplayHandlePool>(body)) display->Dispose();
    for (const char* side : {"LeftRole", "RightRole"}) {
        // Without this, a slide still running for the previous speaker could start the new row's
        // fade too early.
        if (auto* tween = FindComponent<UTweenPosition>(std::string(side) + "/Anim"))
            tween->onFinished.Remove({this, &Window_GuideDialog::SetDialogAnim});
        Show(Find(side), false);
    }
}

void Window_GuideDialog::setBackdrop() {
    // Each backdrop is an icon set of its own, named like its picture.
    auto put = [this](const std::string& name, const char* image, const char* top) {
        const std::optional<IconType> set = IconTypeParse(name);
        if (!set) {
            engine::EngineLog::Log("guide dialog: no icon set " + name);
            return false;
        }
        DialogServices::SetIcon(Find(image), *set, name);
        // The top picture comes from the same set under a suffixed name: "abc" looks for "abc_1".
        if (top) DialogServices::SetIcon(Find(top), *set, name + "_1");
        return true;
    };
    // The common backdrop goes on first, so it remains when the row names none or names one
    // without an icon set.
    put(GuideSceneStepCommon, "BgImage", "BgImage/Top");
    // The backdrop and the chapter picture grow with the screen, so that a wider or taller screen
    // than the standard one shows no edge around them.
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // Without aspect information the multiple is 0 and the pictures keep their present scale.
    const float m = aspect ? aspect->EnlargeMultiple : 0.0f;
    if (m > 0.0f)
        for (const char* picture : {"BgImage", "ChapterAni"})
            if (engine::SceneObject* o = Find(picture)) o->transform().SetLocalScale({m, m, m});
    const std::string& bg = guideConfig->dialogBg;
    if (bg.empty()) return;
    if (guideConfig->msgPos == 4)
        put(bg, "ChapterAni", nullptr);
    else
        put(bg, "BgImage", "BgImage/Top");
}

void Window_GuideDialog::showSpinner() {
    Show(Find("RightLowerNext/NextBtn/Text"), false);
    Show(Find("RightLowerNext/NextBtn/Rect_Ut"), true);
}

void Window_GuideDialog::OnBattleRefused() {
    // With no battle start pending here, a refusal changes nothing on the button.
    if (battleCheck_.toBattleGuideId <= 0) return;
    battleCheck_.OnStartRefused();
    Show(Find("RightLowerNext/NextBtn/Text"), true);
    Show(Find("RightLowerNext/NextBtn/Rect_Ut"), false);
}

void Window_GuideDialog::OnClickNext() {
    if (!guideConfig) return;
    // When the check takes over, the guide stays on this step and the button shows the spinner;
    // Next is not called here.
    if (battleCheck_.CheckToBattle(guideConfig->nextId))
        showSpinner();
    else
        GuideManager::Instance().Next();
}

void Window_GuideDialog::OnClickSkip() {
    if (!guideConfig) return;
    // Reported before the battle check, so the skip event goes out even when the step then waits
    // for a battle.
    GuideManager::Instance().SkipSendEvent(guideConfig->sn);
    if (battleCheck_.CheckToBattle(guideConfig->skipId))
        showSpinner();
    else
        GuideManager::Instance().Skip();
}

void Window_GuideDialog::Clear() {
    Show(Find("BgImage"), true);
    for (const char* bubble : kBubbles) Show(Find(bubble), false);
    Show(Find("LeftLowerSkip"), false);
    Show(Find("RightLowerNext/NextBtn"), false);
    // With no row, taps and late fade callbacks do nothing until the next SetDialog. The root
    // stays visible; hiding it is left to Close.
    guideConfig = nullptr;
}

void Window_GuideDialog::Close() {
    Clear();
    DestroyRole();
    Show(Root(), false);
    battleCheck_.Close();
    // Answers the false that SetDialog sends for each row, wordless ones included; Clear alone
    // does not send it.
    NotificationManager::Instance().Notify(ApplicationCMD::SET_SCREEN_ACTIVE, true);
}
