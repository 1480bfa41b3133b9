/*
 * Holds the interface parts in a map by id, which shares ownership of each view, and shows or
 * hides the ones that are not separate as a group.
 */
#include "ui/UIFaceManager.h"

#include "ui/LayerManager.h"
#include "ui/ShellConstants.h"

void UIFaceManager::addUIElement(int id, std::shared_ptr<UIView> view, bool separate) {
    // A null view is refused, so the stored content can be used without a check in Show and Hide.
    if (!view || uiMap.count(id)) return;
    view->Show(LayerManager::Instance().GetLayerContainer(LayerType::FaceLayer));
    uiMap[id] = ElementData{std::move(view), separate};
}

UIView* UIFaceManager::GetUIElement(int id) {
    auto found = uiMap.find(id);
    return found == uiMap.end() ? nullptr : found->second.content.get();
}

void UIFaceManager::Show() {
    m_isOpen = true;
    for (auto& [id, part] : uiMap)
        if (!part.separate) part.content->Show(part.content->Parent());
    // Comes after the loop because addUIElement shows the new view itself; placed before it, the
    // first call would show that view twice.
    if (!uiMap.count(UIFaceType::MAINMENU)) addUIElement(UIFaceType::MAINMENU, CreateMainUI(), false);
}

void UIFaceManager::Hide() {
    m_isOpen = false;
    for (auto& [id, part] : uiMap)
        if (!part.separate) part.content->Hide();
}

void UIFaceManager::ResetRun() {
    uiMap.clear();
    m_isOpen = false;
}
