#pragma once
// The upgrade panel (1503): the next level's cost, time, stronghold requirement and the gains of
// the building's values, in the section of its type; its button starts the upgrade or, with the
// stronghold too low, explains that and offers the way to the stronghold.
#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfBuildingClass.h"
#include "config/tables/ConfGameResource.h"
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class Window_BuildingUpGradeScript : public DialogWindow {
public:
    using Param = Window_BuildingUpGradeScriptParam;
    static constexpr int Id = 1503;
    static constexpr int kGuideUpgrade = 180005;

    // The row the upgrade leads to: `nextLevelSn`'s row up to level 19, the current row from 20 on
    // and wherever the next row is missing.
    static ConfBuilding::RowPtr NextRow(const ConfBuilding::RowPtr& current);
    // "+{0}" of the gain, in short number form.
    static std::string Gain(std::int64_t now, std::int64_t next);
    bool mainCityLevelEnough = false;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initData();
    void initUI();
    void initNormal();
    void initStorageTok();
    void initMadeTok();
    void initDoubleMadeTok();
    void initOther();
    void onHandleClickUpGrade();
    static void MoveToBuilding();
    void row(std::string_view icon, std::string_view now, std::string_view gain, int resourceSn, std::int64_t x, std::int64_t n);

    Param param;
    ConfBuildingClass::RowPtr confBuildingClass;
    ConfBuilding::RowPtr confBuilding;
    ConfBuilding::RowPtr nextConfBuilding;
    ConfGameResource::RowPtr confGameResourceForUpGrade;
    ConfGameResource::RowPtr confGameResourceForStored;
    std::string title, info;
};
