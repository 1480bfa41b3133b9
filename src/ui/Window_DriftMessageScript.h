#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"
#include "ui/DriftMessageItem.h"
#include "ui/LanguageManager.h"

// What the two toast windows share: the item template copied for each toast, the container of the
// live items, and the clearing once the newest item has ended.
template <class Item>
class DriftMessageWindow {
public:
    engine::ObjectRef<Item> Group_Message;
    engine::ObjectRef<engine::SceneObject> MessageTra;
    // Bound in the template, not used.
    engine::ObjectRef<engine::Transform> StartPos;
    std::vector<engine::WeakRef<Item>> itemList;
    std::string Context;

    // Removes every item at once (their end actions do not run) and hides the window.
    void ClearTra();
    // An item has ended: the newest one clears the window a frame later.
    void RemoveOne(int index);

protected:
    // Cool-down of a class of toasts: false (and nothing shown) when asked too soon after the last.
    static bool accept(float& clickTime, float interval);
    // A copy of the item template in the container, below the container's start, activated.
    Item* addItem();
    // Keeps the (localised) text, moves the container to the height and adds a row that reports
    // its end; the row itself is filled by `start` with the text and the end action.
    template <class Start>
    void show(std::string context, float tipHeight, bool isKey, Start&& start) {
        if (isKey) context = LanguageManager::Instance().GetLanguageText(context);
        Context = context;
        if (auto* container = MessageTra.Get(self())) container->transform().SetLocalPosition({0, tipHeight, 0});
        Item* item = addItem();
        if (!item) return;
        const int index = static_cast<int>(itemList.size()) - 1;
        start(*item, Context, [this, index] { RemoveOne(index); });
    }
    void clearChildren();
    virtual engine::Component& self() = 0;
    virtual ~DriftMessageWindow() = default;
};

// The text toast (tip element 2).
class Window_DriftMessageScript : public engine::Copyable<Window_DriftMessageScript>,
                                  public DriftMessageWindow<DriftMessageItem> {
public:
    // Shared by the whole class: the interval of the latest request, and the unscaled time of the
    // latest toast shown.
    inline static float ClickIntervalTime = 1.0f;
    inline static float clickTime = 0.0f;

    // The cool-down as a process starts it, for a new engine run (tests, tools): the run's clock
    // starts again at 0, so a toast of the earlier run would hold back this run's for as long as
    // that run had lasted.
    static void ResetRun() {
        ClickIntervalTime = 1.0f;
        clickTime = 0.0f;
    }

    void OnOpen(std::string context, float tipHeight, bool isKey, float intervalTime);

protected:
    engine::Component& self() override { return *this; }
};

// The toast with a number line (tip element 21); its cool-down is always one second.
class Window_DriftImageMessageScript : public engine::Copyable<Window_DriftImageMessageScript>,
                                       public DriftMessageWindow<DriftImageMessageItem> {
public:
    inline static const float ClickIntervalTime = 1.0f;
    inline static float clickTime = 0.0f;
    std::string numtext;

    // As the text toast's.
    static void ResetRun() { clickTime = 0.0f; }

    void OnOpen(std::string context, const std::string& numtextIn, float tipHeight, bool isKey);

protected:
    engine::Component& self() override { return *this; }
};
