#pragma once
// The construction list (1502) of an empty grid: the building classes the grid takes, buildable
// ones first, each row with its build time and cost, and the player's food and iron over the list.
#include <cstdint>
#include <vector>

#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfGameResource.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class ScrollViewLoop;

// One building class of the list; its parts are the row template's.
class ConstrustListItemScript : public engine::Copyable<ConstrustListItemScript> {
public:
    static constexpr const char* TemplateName = "Window_Building/ConstrustListItem";
    static ConstrustListItemScript* GetConstrustListItem(engine::SceneObject* parent);

    void InitUI(const ConfBuilding::RowPtr& conf, std::int32_t gridId);
    void onhandleClick();
    bool islock = false;
    const ConfBuilding::RowPtr& confBuilding() const { return confBuilding_; }

private:
    void bind();
    engine::SceneObject* part(std::string_view path) const;

    ConfBuilding::RowPtr confBuilding_;
    ConfGameResource::RowPtr confGameResource;
    eBuildingType buildingType = eBuildingType::None;
    std::int32_t gridID = 0;
};

class Window_ConstrustListScript : public DialogWindow {
public:
    using Param = Window_ConstrustListScriptParam;
    static constexpr int Id = 1502;
    static constexpr int kRowObjects = 6;
    ~Window_ConstrustListScript() override;

    // The classes a grid of this kind lists: those at their final cap dropped, those the current
    // stronghold allows first, each group in table order.
    static std::vector<ConfBuilding::RowPtr> ListedClasses(eBuildingGrid grid);
    const std::vector<ConfBuilding::RowPtr>& confBuildings() const { return confBuildings_; }
    ScrollViewLoop* list() const { return ScrollView_Build; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initScrollViewUI();
    void UpdateConstrustListItem(int index, engine::SceneObject* row);
    void refreshTok();
    void onHandleFoodTips();
    void onHandleMineralTips();

    Param param;
    std::vector<ConfBuilding::RowPtr> confBuildings_;
    ScrollViewLoop* ScrollView_Build = nullptr;
    engine::Text* Text_FoodNum = nullptr;
    engine::Text* Text_MineralNum = nullptr;
    engine::Slider* Slider_SliderFood = nullptr;
    engine::Slider* Slider_SliderMineral = nullptr;
    GameButton* GameButton_Food = nullptr;
    GameButton* GameButton_Mineral = nullptr;
    bool listening = false;
    engine::Delegate<void()> onTokenChange{this, &Window_ConstrustListScript::refreshTok};
};
