#pragma once
// The war tab of the alliance window: the war chest and one row for the current war, waiting
// while no war is fought and the two sides' contest from the preparation on.
#include <memory>
#include <vector>

#include "features/alliance/AllianceViewParts.h"
#include "features/alliance/AllianceWarData.h"
#include "ui/NotificationManager.h"
#include "ui/UIInlineView.h"

namespace war_view {
// The countdown to a war time (ms) in whole seconds, as the rows show it.
std::string CountDown(std::int64_t endTime);
// Joining asks nothing; leaving asks first. The toggle follows at once.
void OnParticipateInWars(engine::SceneObject* row);
void SetJoin(engine::SceneObject* row, bool join);
// The tug-of-war: two bars on one track of `track` width growing from its ends, halves on a tie,
// and the partition mark where they meet.
void SetTugOfWar(engine::SceneObject* left, engine::SceneObject* right, engine::SceneObject* mark, float track, int a, int b);
// Another alliance (1803) in war mode, with its war energy.
void OpenAlliance(std::int64_t allianceId, std::int32_t energy);
// The tug-of-war's tip below the button.
void ShowTugTip(engine::SceneObject* button);
}  // namespace war_view

// The waiting row: matchmaking soon, matchmaking, or the next war.
class AllianceWarItemScript1 {
public:
    explicit AllianceWarItemScript1(engine::SceneObject* root);
    void SetData(int index, AllianceWarInfo* war);
    void UpdateView();
    void SetEndTime();
    engine::SceneObject* Root() const { return root_; }

private:
    engine::SceneObject* root_;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
};

// The contest row: both sides' flags, names and tug-of-war, the stage's time, the enemy's skill.
class AllianceWarItemScript2 {
public:
    explicit AllianceWarItemScript2(engine::SceneObject* root);
    void SetData(int index, AllianceWarInfo* war);
    void UpdateView();
    void SetEndTime();
    engine::SceneObject* Root() const { return root_; }

private:
    engine::SceneObject* root_;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
};

class AllianceWarsScript : public UIInlineView {
public:
    AllianceWarsScript(engine::SceneObject* root, int windowId);
    // A tab dropped while open still leaves the frame tick and the bus.
    ~AllianceWarsScript() override { OnClose(); }
    void OnInit() override;
    void OnOpen() override;
    void OnUpdateView() override;
    void OnClose() override;
    AllinaceWarData* AllianceWarData() const { return m_AllianceWarData; }
    const std::vector<engine::SceneObject*>& Rows() const { return list_.Rows(); }
    void OnChestClick();

private:
    void UpdateData();
    void UpdateView();
    void OnFrame();
    AllinaceWarData* m_AllianceWarData = nullptr;
    alliance_view::RowList list_;
    engine::SceneObject* item1_ = nullptr;
    engine::SceneObject* item2_ = nullptr;
    std::unique_ptr<AllianceWarItemScript1> waiting_;
    std::unique_ptr<AllianceWarItemScript2> contest_;
    MsgCallbackForVoid onWarUpdate_;
    bool listening_ = false;
};
