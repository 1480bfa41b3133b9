/*
 * Fills in the fixed settings of a registration and leaves run state such as State, Data and
 * Showing untouched.
 */
#include "ui/WindowData.h"

#include "ui/UIWindow.h"

void WindowData::Inject(int id, Factory contentClass, std::shared_ptr<UIWindow> content,
                        std::optional<std::vector<int>> members, AlignType align, bool hasModal, bool modalAutoHide,
                        bool manualCloseOnly, std::string resourceId, std::string resourcePath, int level) {
    Id = id;
    ContentClass = std::move(contentClass);
    Content = std::move(content);
    Align = align;
    HasModal = hasModal;
    ModalAutoHide = modalAutoHide;
    ManualCloseOnly = manualCloseOnly;
    ResourceId = std::move(resourceId);
    ResourcePath = std::move(resourcePath);
    Level = level;
    // Even an empty member list makes this a group with a fresh OpenList; without one, both lists
    // stay as they were.
    if (members) {
        FullList = std::move(members);
        OpenList = std::make_shared<ListShouJiQi<int>>();
    }
}
