#pragma once
// The lower half of the hero info window: three tabs (the hero's special skill, its talent skill
// and its equipment), the impact lines of the skill shown, the six worn slots with the sliding list
// of the player's pieces, and the buttons that lead to level-up, ascend, talents and closing.
// A plain object the window builds once over its element "Rect_SetActive2/Rect_PropertyValue".
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/ConfStore.h"
#include "config/tables/ConfImpact.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "features/heroes/EquipItem.h"
#include "state/HeroWindowParams.h"
#include "ui/NotificationManager.h"

class ConfRelation;
class ConfSkill;
class EquipData;
class GameButton;
class ScrollViewLoop;
class UIWindow;
namespace engine {
class SceneObject;
class ScrollRect;
}

class HeroInfoSkillHandle : public EquipItemOwner {
public:
    enum class SkillType : std::int32_t { SpecialSkill = 0, Talent = 1, Equip = 2 };
    using EquipPosition = ::EquipPosition;
    static constexpr int kLevelUpWindow = 1205, kAscendWindow = 1207, kTalentWindow = 2801, kHeroListWindow = 1202;
    static constexpr int kGuideTargets[] = {150004, 1040013, 1060007, 1060008, 1061006};
    static constexpr int kListRows = 18;
    static constexpr float kArrowsAbove = 232;

    // The value an impact line shows at a skill level (the table's line rule), the lasting types
    // being the large skill tip's.
    using ImpactNumbers = ConfImpact::LineNumbers;
    static std::int32_t ImpactValue(const ImpactNumbers& impact, std::int32_t skillLevel, bool talentTab, std::int32_t attack);
    static std::int32_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, bool talentTab, std::int32_t attack);
    // The font size of the skill's level and mana texts by their joint length in characters.
    static int ManaFontSize(std::size_t characters);

    HeroInfoSkillHandle(UIWindow* window, engine::SceneObject* root, std::function<void()> closeAction);
    ~HeroInfoSkillHandle() override;

    void Open(std::shared_ptr<HeroData> hero, OpenHeroInfoType mode);
    void Init();
    void Close();
    void SetColor(const ConfRelation& row);

    void ClickSpecialSkill();
    void ClickTalent();
    void ClickEquip();
    void levelUp();
    void heroAscende();
    void heroTalent();
    void WearEquips();
    void StripEquips();
    void UpdateEquipItem();
    void handleScrollView();

    void SelectOnrItem(int index, int equipType) override;
    void ShowTypeEquipItems(int equipType) override;

    // What the tests and the window read.
    SkillType skillType() const { return skillType_; }
    std::int32_t skillLevel() const { return skillLevel_; }
    std::int32_t skillMaxLevel() const { return skillMaxLevel_; }
    const std::vector<int>& ids() const { return ids_; }
    const std::vector<engine::WeakRef<EquipItem>>& showEquipItems() const { return showEquipItems_; }
    const std::vector<engine::WeakRef<EquipItem>>& bagEquipItem() const { return bagEquipItem_; }
    const std::vector<std::shared_ptr<EquipData>>& typeEquips() const { return typeEquips_; }
    const std::shared_ptr<HeroData>& heroData() const { return heroData_; }
    bool talentTabPossible() const { return talentPossible_; }

private:
    engine::SceneObject* find(std::string_view name) const;
    void SetSkillGroupInfo();
    void setSkillInfo(const ConfSkill& skill);
    void SetButtonActive();
    void SetButtonState();
    void SetHeroEquipItem();
    void InitScrollEquipItems();
    void UpdateEquipItemInfo(int index, engine::SceneObject* row);
    void setFontSize();
    void tabColours();
    void send(std::int32_t targetId);

    UIWindow* window_;
    engine::SceneObject* root_;
    std::shared_ptr<HeroData> heroData_;
    OpenHeroInfoType mode_ = OpenHeroInfoType::None;
    SkillType skillType_ = SkillType::SpecialSkill;
    std::int32_t skillLevel_ = 0, skillMaxLevel_ = 0;
    std::vector<int> ids_;
    int impactWave = 1;
    bool talentPossible_ = false;
    std::vector<engine::WeakRef<EquipItem>> showEquipItems_;
    std::vector<engine::WeakRef<EquipItem>> bagEquipItem_;
    std::vector<std::shared_ptr<EquipData>> typeEquips_;
    EquipPosition equipPosition = EquipPosition::None;
    ScrollViewLoop* equipList_ = nullptr;
    engine::ScrollRect* skillScroll_ = nullptr;
    engine::Delegate<void(engine::Vector2)> onScroll_;
    MsgCallbackForVoid onEquipHeroUp_{this, &HeroInfoSkillHandle::UpdateEquipItem};
};
