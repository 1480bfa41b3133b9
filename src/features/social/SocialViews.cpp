/*
 * Finds, shows and fills parts of a window by path, and lets missing parts pass quietly. Child
 * turns a missing root or path into null, and SetOn, Rect, NewRow and OnlyPress accept null, so
 * callers can chain them without checks of their own.
 */
#include "features/social/SocialViews.h"

#include "config/tables/ConfHero.h"
#include "engine/Animation.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "state/ApplicationModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace social_views {

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

engine::RectTransform* Rect(engine::SceneObject* o) { return o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr; }

void SetOn(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

engine::SceneObject* NewRow(engine::SceneObject* parent, const char* templateName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    return view && parent ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
}

void OnlyPress(GameButton* button, std::function<void()> press) {
    if (!button) return;
    // Earlier listeners go first; otherwise a refilled row would also run the press of the record
    // it showed before.
    button->onEnableClick().RemoveAllListeners();
    DialogWindow::OnClick(button, std::move(press));
}

void BindTabs(engine::SceneObject* root, const std::vector<std::pair<std::string, std::string>>& togglePanels) {
    for (const auto& [toggle, panel] : togglePanels)
        if (auto* t = In<engine::Toggle>(root, toggle)) {
            // The panel is looked up once, at binding. This call sets no panel itself: panels
            // follow later toggle changes.
            engine::SceneObject* shown = Child(root, panel);
            t->onValueChanged.AddListener([shown](bool on) { SetOn(shown, on); });
        }
}

void ShowHeroFigure(engine::SceneObject* view, int heroSn, const std::string& loopAnimation) {
    engine::SceneObject* body = Child(view, "HeroBodyMask/GPos/HeroBodyPos/Image_Body");
    if (!body) return;
    // The component is added on the first call and reused after that, so showing another hero on
    // the same view adds no second one.
    auto* figure = body->GetComponent<HeroDisplayHandlePool>();
    if (!figure) figure = body->AddComponent<HeroDisplayHandlePool>();
    // The callback may run after the window is gone, so it holds the figure weakly and stops if it
    // no longer exists.
    engine::WeakRef<HeroDisplayHandlePool> held(figure);
    figure->SetData(ConfHero::Get(heroSn), [held, loopAnimation] {
        HeroDisplayHandlePool* shown = held.get();
        if (!shown) return;
        // Unfreezing comes before the name test, so a figure without a named loop still moves.
        shown->SetSkeletonFreeze(false);
        if (loopAnimation.empty() || !shown->skeletonObj()) return;
        if (auto* skeleton = shown->skeletonObj()->GetComponentInChildren<engine::SkeletalAnimation>(true))
            skeleton->SetAnimation(0, loopAnimation, true);
    });
}

bool SwitchOn(const std::string& key) {
    const std::string value = ApplicationModel::Instance().GetSwitch(key);
    // std::stoi throws on text that starts with no number or is out of range, and both count as
    // off. "1" is on, "0" and "abc" are off, and "2x" is on because the leading 2 is read.
    try {
        return !value.empty() && std::stoi(value) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace social_views
