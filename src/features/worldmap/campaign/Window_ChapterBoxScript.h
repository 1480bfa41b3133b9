#pragma once
// The chapter box (1303): a box's contents from its drop definition, with the claim or an OK; and
// the reward window (1304) that reveals a received drop cell by cell under a title chosen by where
// the reward came from.
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "protocol/schema/records.pb.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/DialogWindow.h"
#include "ui/ShellParams.h"

class BoxRewardScript;

class Window_ChapterBoxScript : public DialogWindow {
public:
    using Param = ChapterBoxParam;
    static constexpr int Id = 1303;
    // The rows a drop definition gives, in the box's order: tokens (id, amount), then heroes,
    // materials (id, count) and troops.
    struct Row {
        enum Kind { Token, Hero, Material, Troop } kind = Token;
        int id = 0, count = 0;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static std::vector<Row> RowsOf(int dropId);
    // The grid: four columns of 155 x 220 for up to eight rows, else two lines of 129 x 220.
    struct Grid {
        bool fixedColumns = true;
        int count = 4;
        float width = 155, height = 220;
        friend bool operator==(const Grid&, const Grid&) = default;
    };
    static Grid GridFor(std::size_t rows);

    const std::vector<Row>& rows() const { return rows_; }
    void OnClickButtonGet();
    // A row's tap: a token's help tip, a hero's or troop's info window, a material's item tip.
    static void OnRowClick(const engine::SceneObject* cell, const Row& row);

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void RefreshAllContent();
    Param param_;
    std::vector<Row> rows_;
    std::vector<engine::SceneObject*> made_;
};

class Window_ChapterBoxGetRewardScript : public DialogWindow {
public:
    using Param = param::Window_ChapterBoxGetRewardScript;
    static constexpr int Id = 1304;
    static const char* TitleKey(int fromType);
    void OnClickButtonEffectBg();
    void OnBack() override;

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void leave();
    BoxRewardScript* panel_ = nullptr;
    std::optional<msg::DDropInfo> drop_;
    std::function<void()> action_;
    engine::RoutineHandle reveal_;
};
