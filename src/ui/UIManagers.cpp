/*
 * Creates the navigators of both facades on first use, one on the window layer and one on the
 * screen layer, and keeps a navigator that is already set. It also builds the season map's
 * template path.
 */
#include <algorithm>
#include <cctype>

#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
std::shared_ptr<UIWinNavigator> plainNavigator(LayerType layer) {
    return std::make_shared<UIWinNavigator>(LayerManager::Instance().GetLayerContainer(layer), 0.7f, nullptr);
}
}  // namespace

UIWinNavigator& UITwoManager::nav() {
    if (!Navigator) Navigator = plainNavigator(LayerType::WindowLayer);
    return *Navigator;
}

UIWinNavigator& UIOneManager::nav() {
    if (!Navigator) Navigator = plainNavigator(LayerType::ScreenLayer);
    return *Navigator;
}

std::string UIOneManager::GetS2MapResourcePath() {
    // Reads Navigator directly, so asking for the path creates no navigator; without a record an
    // empty resource id is used.
    WindowData* record = Navigator ? Navigator->GetWindowData(ScreenType::SELECT_GATE_S2) : nullptr;
    std::string path = ResourcePath::GetUIPrefabPath(record ? record->ResourceId : std::string());
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}
