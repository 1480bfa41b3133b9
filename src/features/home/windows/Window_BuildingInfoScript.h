#pragma once
// The building info panel (1505): name, level, details and the building's current values in the
// section of its type; its main button closes, or starts the relocation of a building that moves.
#include <memory>

#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfBuildingClass.h"
#include "engine/Component.h"
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

// One value of a storage or producer building: label, resource icon, surface and value.
class TokenForNorMalBuildScript : public engine::Copyable<TokenForNorMalBuildScript> {
public:
    static constexpr const char* TemplateName = "Window_Building/TokenForNorMalBuild";
    static TokenForNorMalBuildScript* GetTokenForNorMalBuild(engine::SceneObject* parent);
    void InitUI(const std::string& key, const ConfBuilding& conf, bool isShowSurface);
};

// The watchtower's two resources side by side.
class TokenForWatchtowerScript : public engine::Copyable<TokenForWatchtowerScript> {
public:
    static constexpr const char* TemplateName = "Window_Building/TokenForWatchtower";
    static TokenForWatchtowerScript* GetTokenForWatchtowerItem(engine::SceneObject* parent);
    void InitUI(const std::string& key, const ConfBuilding& conf, bool isShowSurface);
};

class Window_BuildingInfoScript : public DialogWindow {
public:
    using Param = Window_BuildingInfoScriptParam;
    static constexpr int Id = 1505;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;

private:
    void initData();
    void initUI();
    void initNormal();
    engine::SceneObject* section(std::string_view name, bool clear);
    void initStorageTok();
    void initMadeTok();
    void initDoubleMadeTok();
    void initOther();
    void onHandleClickOK();

    Param param;
    ConfBuildingClass::RowPtr confBuildingClass;
    ConfBuilding::RowPtr confBuilding;
    std::shared_ptr<HomeBuildingData> homeBuildingData;
};
