#pragma once
// The hero info (1204): one hero in detail, its figure, name, power, team cost, element, class and
// family, stars, rank, level with the experience bar, attack, defence and HP with its equipment, and
// in its lower half the skill, talent and equipment panel. It locks and unlocks the player's own
// heroes and switches to a magnified view with the hero's painting.
#include <memory>

#include "engine/Delegate.h"
#include "engine/Object.h"
#include "features/heroes/HeroInfoSkillHandle.h"
#include "state/HeroWindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class HeroDisplayHandle;
class HangoverScript;

class Window_HeroInfoScript : public DialogWindow {
public:
    using Param = WindowParams::HeroInfo;
    static constexpr int Id = 1204, EditTeamId = 1209, HeroListId = 1202;
    // Lit rank mark i is child kLitMarks + i of the rank row; the row holds this many of each.
    static constexpr int kLitMarks = 4;
    // A window taken down without closing (a new engine run) must not stay on the store's updates.
    ~Window_HeroInfoScript() override;

    bool IsAutoClose() override { return false; }
    void OnBack() override;

    void closeUI();
    void onHandleLock();
    void onHandleUnLock();
    void onHandleMagnify();
    void onHandleRetreat();
    void OnCloseEquipItemTip();
    void refreshUI(const std::shared_ptr<HeroData>& hero);
    void UpdateHeroEquip();

    const Param& param() const { return param_; }
    const std::shared_ptr<HeroData>& heroData() const { return HeroData_; }
    HeroInfoSkillHandle* heroSkillHandle() const { return heroSkillHandle_.get(); }
    HeroDisplayHandle* heroDisplayHandle() const { return heroDisplayHandle_.get(); }
    float heroBodyPosy() const { return heroBodyPosy_; }
    bool magnified() const;

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initData();
    void initUI();
    void fillExperience();
    void fillStarsAndRank();
    void loadEffect();
    void setColor();
    void SetPaintingImange();
    void sendLock(bool locked);
    void showLock(bool locked);
    void bindTips();

    Param param_;
    std::shared_ptr<HeroData> HeroData_;
    OpenHeroInfoType openHeroInfoType_ = OpenHeroInfoType::None;
    engine::WeakRef<HeroDisplayHandle> heroDisplayHandle_;
    engine::WeakRef<HangoverScript> hangover_;
    std::unique_ptr<HeroInfoSkillHandle> heroSkillHandle_;
    engine::WeakRef<engine::SceneObject> BgEffect;
    engine::WeakRef<engine::SceneObject> painting_;
    float heroBodyPosy_ = -550;

    engine::Delegate<void(const std::shared_ptr<HeroData>&)> onHeroUpdate_{this, &Window_HeroInfoScript::refreshUI};
    MsgCallbackForVoid onEquipHeroUp_{this, &Window_HeroInfoScript::UpdateHeroEquip};
};
