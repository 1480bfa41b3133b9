#pragma once
#include <memory>

#include "engine/Routine.h"
#include "features/missions/MissionParams.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;
class Window_MissionDailyCtrlScript;
class Window_MissionMainCtrlScript;
class Window_MissionGuideCtrlScript;
class MissionPageCtrl;

// The missions window (1128): the daily, main and guide-task pages over one recycling list. While
// it shows data it holds the model's change callback and rebuilds itself on every change.
class Window_MissionScript : public DialogWindow {
public:
    using Param = param::Window_MissionScript;
    static constexpr int Id = 1128;

    Window_MissionScript();
    ~Window_MissionScript() override;

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    template <class T = engine::SceneObject>
    T* Find(std::string_view path) const {
        return Bind<T>(path);
    }
    ScrollViewLoop* List() const;
    // Returns the list's rows to the pool of the template they were made from.
    void RecycleAll();
    void RefreshUI();
    void setPage(int page);

    int taskPage = Param::Daily;
    // The template of the rows the list holds now (a page switch builds the next page's from another).
    const char* rowsTemplate = "";
    Window_MissionDailyCtrlScript& DailyCtrl() { return *daily_; }
    Window_MissionMainCtrlScript& MainCtrl() { return *main_; }
    Window_MissionGuideCtrlScript& GuideCtrl() { return *guide_; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitData();
    void SetRedPoint();
    void closeUI();
    MissionPageCtrl* pageOf(int page);

    std::unique_ptr<Window_MissionDailyCtrlScript> daily_;
    std::unique_ptr<Window_MissionMainCtrlScript> main_;
    std::unique_ptr<Window_MissionGuideCtrlScript> guide_;
    engine::RoutineHandle IEUpdateTime;
    bool dataShown_ = false;
};
