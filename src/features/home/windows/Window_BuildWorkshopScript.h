#pragma once
// The forge's (1701) and the training camp's (1601) formula lists: the top bar of two resources
// and one formula row per formula of the building's level, following the models' changes but not
// under the player's finger while a count is being edited.
#include <vector>

#include "engine/Delegate.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/windows/BuildWorkshopItemScript.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;

template <class View>
class Window_BuildWorkshopScript : public DialogWindow {
public:
    using Param = Window_BuildCraftScriptParam;
    using Traits = typename View::Traits;
    using Row = BuildWorkshopItemScript<View>;
    static constexpr int Id = View::WindowId;
    // Rows made for the visible part of the list; the list recycles them.
    static constexpr int kRowObjects = 5;

    // The row shown first for the formula in work: that row third, or the list's top.
    static int TopIndex(int workIndex) { return workIndex - 2 > 0 ? workIndex - 2 : 0; }
    // The outlined row: the top-level formula appended behind those within reach. The reach is
    // reckoned in 64 bits, as the list itself is: a table's level at the int's top has no row beyond.
    static bool IsLast(int buildingLevel, int index, int count) {
        return std::int64_t{buildingLevel} + 2 < View::MaxLevel() && index == count - 1;
    }

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    ScrollViewLoop* list() const { return scrollView; }
    const std::vector<Row*>& rows() const { return rows_; }
    int topIndex = 0;
    bool m_IsClick = false;
    bool m_IsLongPress = false;
    bool m_IsRefreshToken = false;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void load();
    void ProvideRow(int index, engine::SceneObject* row);
    void RefreshRows();
    void OnTimer();
    void OnRefreshToken();
    // The bar from the player's resources, as they stand.
    void DrawHeldTokens();
    // A count edit starts or ends; a resource change held back while it ran is drawn at its end.
    void Editing(bool& flag, bool on);
    void OnProjectedToken(const std::any& value);
    // The bar from these amounts; projected amounts show in short form.
    void DrawTokens(std::int64_t food, std::int64_t second, bool projected);
    void listen(bool on);

    Param m_Param;
    std::vector<std::shared_ptr<const typename Traits::Formula>> formulas;
    std::shared_ptr<typename Traits::Record> record;
    ScrollViewLoop* scrollView = nullptr;
    std::vector<Row*> rows_;
    bool listening = false;
    bool isScreenfFited = false;
    bool tokensStale_ = false;
    engine::Delegate<void()> onRows{this, &Window_BuildWorkshopScript::RefreshRows};
    engine::Delegate<void()> onTimer{this, &Window_BuildWorkshopScript::OnTimer};
    engine::Delegate<void()> onRefreshToken{this, &Window_BuildWorkshopScript::OnRefreshToken};
    engine::Delegate<void()> onCancelled{this, &Window_BuildWorkshopScript::OnCancelled};
    engine::Delegate<void(const std::any&)> onProjected{this, &Window_BuildWorkshopScript::OnProjectedToken};
    void OnCancelled() {}
};

using Window_BuildCraftScript = Window_BuildWorkshopScript<CraftView>;
using Window_BuildTrainScript = Window_BuildWorkshopScript<TrainView>;
extern template class Window_BuildWorkshopScript<CraftView>;
extern template class Window_BuildWorkshopScript<TrainView>;
