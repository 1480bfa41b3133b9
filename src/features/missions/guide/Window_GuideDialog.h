#pragma once
#include <memory>
#include <string>

#include "config/tables/ConfGuideClient.h"
#include "features/missions/guide/GuideBattleCheck.h"
#include "features/missions/guide/GuideView.h"

class UTweenPosition;

// The guide's story dialog: a speaker, a speech bubble at one of four places, a backdrop, and Next
// and Skip. When the step after it is one of the guide's battles, Next starts that battle instead.
class Window_GuideDialog : public GuideView {
public:
    static std::unique_ptr<Window_GuideDialog> Make();

    void SetDialog(const ConfGuideClient& row);
    void OnClickNext();
    void OnClickSkip();
    // The server refused the battle the dialog started: its buttons work again.
    void OnBattleRefused();
    bool IsOpen() const { return guideConfig != nullptr; }
    void Clear();
    void Close();
    void SetRole();
    void DestroyRole();
    void SetDialogAnim();
    void SetChapterAni();

    GuideBattleCheck& battleCheck() { return battleCheck_; }
    const ConfGuideClient::RowPtr& shown() const { return guideConfig; }

private:
    void bind();
    void setBubble(const char* bubble, const std::string& nameKey, const std::string& text);
    void setMiddle(const std::string& text, float y);
    // Plays the slide in (then the bubble's fade) when the row animates, else puts the target at
    // the end and fades the bubble in at once.
    void slideIn(UTweenPosition* tween, engine::SceneObject* target, engine::Vector3 end);
    void resetFade(const std::string& path);
    void setBackdrop();
    void showSpinner();

    std::string GuideSceneStepCommon = "UI_guide_scene_step_6";
    ConfGuideClient::RowPtr guideConfig;
    GuideBattleCheck battleCheck_;
};
