#pragma once
// Screen 7: the battlefield of the alliance war. The own alliance in thirty slots below, the
// enemy's above, two bridges between; over the map the energy, the two scores with their tug of
// war, the stage and its countdown, the war skill, the latest log, and the main button that edits
// the defence team in preparation and finds or attacks an opponent in the fighting.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Tween.h"
#include <array>
#include "engine/Vector3.h"
#include "features/alliance/AllianceWarRows.h"
#include "ui/GameButton.h"
#include "ui/LoopListView.h"
#include "ui/UIScreen.h"

class CountDownTime;
class ScreenMoveCtl;

class Screen_AllianceWarMap : public UIScreen {
public:
    static constexpr int Id = 7;
    Screen_AllianceWarMap();
    ~Screen_AllianceWarMap() override;

    // Travel of an attack: 1.2 s and 0.3 s per slot row of either end (five slots a row).
    static float GetMoveTime(int startIndex, int endIndex);
    // From the start slot across the bridge its side and the other's place choose, to the end
    // slot; bridges holds the left lower, left upper, right lower and right upper ends.
    static std::vector<engine::Vector3> SetBridgeMovePath(engine::Vector3 start, engine::Vector3 end,
                                                          const std::array<engine::Vector3, 4>& bridges);

    void UpdateData();
    void UpdateView();
    void SetGameButtonState();
    void OnFindClick();
    void OnCloseClick();
    void BeganAttack(AllianceWarMemberItemScript& row);
    void LookPlayItem(AllianceWarMemberItemScript& row, bool animate);
    void LookWithAnimation(AllianceWarMemberItemScript& row);
    // Every tenth frame while open: the stage countdown and the energy restore countdown.
    void OnFrame();

    AllianceWarMemberItemScript* GetMyWarMemberItemScript(std::int64_t id) const;
    AllianceWarMemberItemScript* GetEnemyWarMemberItemScript(std::int64_t id) const;
    AllianceWarMemberItemScript* TargetMemberItem() const { return m_TargetMemberItem; }
    AllianceWarMemberItemScript* MyselfMemberItem() const { return m_MyselfMemberItem; }
    const std::vector<std::unique_ptr<AllianceWarMemberAttackItemScript>>& AttackItems() const { return m_WarMemberAttackItems; }
    bool IsCountDownTime() const { return m_IsCountDownTime; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnBack() override { OnCloseClick(); }
    void OnClose() override;
    void OnDispose() override;

private:
    engine::SceneObject* Child(std::string_view path) const;
    engine::SceneObject* ViewChild(std::string_view path) const;
    void AddListener();
    void RemoveListener();
    void SetWarStage();
    void SetFindButton(bool enabled);
    void SetMyAllianceInfo();
    void SetEnemyAllianceInfo();
    void PlaceSide(bool own);
    void SetEndTime();
    void SetEnergyTime();
    void UpdateLogData();
    void UpdateChatData();
    void OpenTipView();
    bool DefenceTeamLacks() const;
    void SetScreenMove(bool canMove);
    void SetMapLocalMove(engine::Vector3 position, bool animate, float duration, bool innerLimit, std::function<void()> done);
    void SetMapScale(float value, bool animate, float duration);
    void SetAttackTarget(AllianceWarMemberItemScript& target, std::function<void()> done);
    void SetAttackItemLocalMove(AllianceWarMemberItemScript& start, AllianceWarMemberItemScript& end, float duration,
                                std::function<void()> done);
    AllianceWarMemberAttackItemScript* GetWarMemberAttackItem();
    std::vector<engine::Vector3> PathBetween(AllianceWarMemberItemScript& start, AllianceWarMemberItemScript& end) const;
    engine::Vector3 SlotPosition(const AllianceWarMemberItemScript& row) const;
    AllianceWarMemberItemScript* RowOf(std::int64_t id, bool enemyFirst) const;

    void OnScreenDown();
    void OnScreenMove();
    void OnWarUpdate();
    void OnGridUpdate(const std::any& member);
    void OnDeleteGrid(const std::any& camp);
    void OnLockTargetOrLog(const std::any& message);
    void OnAttackMovie(const std::any& message);
    void OnChat();

    std::unique_ptr<ScreenMoveCtl> m_ScreenMoveCtl;
    int m_ScreenId = 0;
    bool m_IsBattle = false;
    std::int64_t m_WarMemberId = 0;
    std::map<int, engine::SceneObject*> m_MyWarMemberItemParents, m_EnemyWarMemberItemParents;
    std::map<int, std::unique_ptr<AllianceWarMemberItemScript>> m_MyWarMemberItemScripts, m_EnemyWarMemberItemScripts;
    std::map<std::int64_t, AllianceWarMemberItemScript*> m_MyWarMemberItems, m_EnemyWarMemberItems;
    AllinaceWarData* m_AllinaceWarData = nullptr;
    AllianceWarInfo* m_AllianceWarInfo = nullptr;
    AllianceWarMemberItemScript* m_MyselfMemberItem = nullptr;
    AllianceWarMemberItemScript* m_TargetMemberItem = nullptr;
    std::int64_t m_TargetMemberId = 0;
    std::vector<std::unique_ptr<AllianceWarMemberAttackItemScript>> m_WarMemberAttackItems;
    // The three latest logs and the alliance chat, lists that reuse their rows and do not scroll.
    LoopListView m_LogList, m_ChatList;
    std::vector<std::unique_ptr<AllianceWarLogItemScript>> m_LogRows;
    engine::TweenPtr m_MoveTween, m_ScaleTween;
    engine::Vector3 m_MemoryMapPosition;
    int m_CountDownTime = 60;
    bool m_IsCountDownTime = false;
    CountDownTime* m_CountDownWidget = nullptr;
    bool m_StageTick = false;
    bool m_Listening = false;
    // Set once the accepted battle is on its way: closing the team editor then keeps the lock.
    bool m_BattleStarting = false;
    std::vector<AllianceWarLogPtr> m_AllianceWarLatestLogs;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
