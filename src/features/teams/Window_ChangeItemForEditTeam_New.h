#pragma once
// The item picker (1145): the four battle item slots of a team under edit above, the owned battle
// items within the team's star limit below. It edits a working copy of the slots and writes it into
// the team's edit copy when it closes; the editor that opened it is shown again then.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "features/teams/EditTeamModes.h"
#include "ui/DialogWindow.h"

class ItemData;
class ScrollViewLoop;
class TeamData;

class Window_ChangeItemForEditTeam_New : public DialogWindow {
public:
    using Param = EditTeamPicker;
    static constexpr int Id = 1145;
    static constexpr int kSlots = 4;
    static constexpr int kColumns = 3, kCells = 12;
    static constexpr std::int32_t NoLimit = 2147483647;
    static constexpr int kGuideClose = 1020003;

    bool isScreenfFit() override { return true; }
    void OnBack() override;

    std::int32_t limitStar() const { return limitStar_; }
    const std::vector<std::shared_ptr<ItemData>>& allItemList() const { return allItemList_; }
    const std::map<int, std::int32_t>& teamItemDict() const { return teamItemDict_; }

    void OnClickListItem(const std::shared_ptr<ItemData>& item);
    void OnClickDown(int position);
    void closeItemEdit();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    static std::shared_ptr<ItemData> owned(std::int32_t id);
    bool holds(std::int32_t id) const;
    bool IsFull() const;
    void ShowInfo();
    void SetTeamItemInfo();
    void SetItemList();
    void UpdateItemListInfo(int index, engine::SceneObject* row);

    Param param_;
    std::int32_t limitStar_ = NoLimit;
    TeamData* currentTeamData_ = nullptr;
    std::vector<std::shared_ptr<ItemData>> allItemList_;
    std::map<int, std::int32_t> teamItemDict_;
    engine::SceneObject* slotHolder_ = nullptr;
    engine::Text* description_ = nullptr;
    ScrollViewLoop* grid_ = nullptr;
};
