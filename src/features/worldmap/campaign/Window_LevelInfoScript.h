#pragma once
// The level window (1302): the chapter, the level's title, battle ground and special skill, its
// enemies and bosses, a random sample of its loot, and for a stage with a hard twin the two tabs
// with their coins. Next hands the shown level to the team editor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/managers/LoadAssetItem.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/DialogWindow.h"

class LevelInfo;
class ChapterInfo;
class ConfMonster;

class Window_LevelInfoScript : public DialogWindow {
public:
    using Param = LevelInfoParam;
    static constexpr int Id = 1302;
    static constexpr const char* kMenuKey = "Window_LevelInfoScript.SetMenuState";
    // A draw in [0, bound): the loot sample's source (each opening and tab change draws anew).
    using Draw = std::function<int(int bound)>;
    static Draw& LootDraw();

    ~Window_LevelInfoScript() override;

    bool IsFullScreen() override { return true; }
    const LevelInfo* shownLevel() const { return m_CurLevelInfo; }
    bool hardTab() const { return hardTab_; }
    const std::vector<int>& lootIds() const { return lootIds_; }
    bool lootHasEquip() const { return lootHasEquip_; }
    void OnNormalClick();
    void OnHardClick();
    void OnNextClick();
    // The tips: a loot row's item or equipment, an enemy's name or skill, the closed hard tab, the
    // difficulties' help and the special skill's impacts.
    void OnLootClick(std::size_t row);
    static void OnEnemyItem(const engine::SceneObject* row, const ConfMonster* monster, bool boss);
    void OnUnHardClick();
    static void OnQuestionClick();
    void OnSkillClick();
    // The level's battle-ground set has arrived: the picture shows its battle-ground sprite.
    void OnGroundLoaded(const LoadAssetItemPtr& item);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetMenuState(int value);
    void UpdateView();
    void SetLevelState();
    void SetEnemyItems();
    void SetLoots();
    void clearRows(const char* holder);
    // The level's battle ground: its icon set loads on its own; the picture shows when it arrives.
    void LoadGround();

    Param param_;
    const LevelInfo* m_CurLevelInfo = nullptr;
    const LevelInfo* m_NomalLevelInfo = nullptr;
    const LevelInfo* m_HardLevelInfo = nullptr;
    const ChapterInfo* m_ChapterInfo = nullptr;
    bool hardTab_ = false;
    std::vector<int> lootIds_;
    bool lootHasEquip_ = false;
    std::vector<engine::SceneObject*> lootRows_;
    std::string pendingGround_;  // the set asked for and not yet arrived, to cancel on closing
    std::string groundPicture_;  // the sprite of that set the picture shows
};
