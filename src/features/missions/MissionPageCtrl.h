#pragma once
#include <functional>
#include <string>
#include <vector>

#include "config/rules/MissionPages.h"
#include "engine/SceneObject.h"

class Window_MissionScript;
class HongDian;

// What the three pages of the missions window share: the page toggle with its badge, the list's
// shape, and the rows filled from the page's items.
class MissionPageCtrl {
public:
    struct Layout {
        int page = 0;
        const char* toggle = "";
        float upperOffsetY = 0;
        bool daily = false, guide = false;  // which header shows
        float cellW = 0, cellH = 0, spacingY = 0;
        int leftInset = 0;
        float rowW = 0, rowH = 0;
        const char* rowTemplate = "";
        int badge = 0;
    };

    MissionPageCtrl(Window_MissionScript& window, Layout layout) : window(window), layout(layout) {}
    virtual ~MissionPageCtrl() = default;

    void Init();
    virtual void initData(const std::vector<MissionData>& all) = 0;
    // The toggle went on: the headers, then the list.
    virtual void OnPage();
    virtual int ItemCount() const = 0;
    virtual void FillRow(int index, engine::SceneObject* row) = 0;
    virtual int RedDotNum() const = 0;
    virtual void OnOpen() {}

    void AttachBadge();
    void DetachBadge();
    void SetRedPoint();
    // Switches the toggle on (its change runs the page), or runs the page when it already is.
    void Choose();
    void SwitchOff();
    const Layout& layoutOf() const { return layout; }

protected:
    virtual void bind() {}
    void buildList();
    engine::SceneObject* Bind(std::string_view path) const;
    Window_MissionScript& window;
    Layout layout;

private:
    HongDian* badge = nullptr;
};
