#pragma once
// The shared hero row of the hero windows (hero list, team editor, level-up and break-up pickers):
// frame and avatar by element, level, name, power, stars, rank marks, the "new" mark and the teams
// the hero stands in; an empty slot shows the no-data picture. Rows are taken from and given back
// to one pool that outlives the windows.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "state/HeroWindowParams.h"

namespace engine {
class SceneObject;
}
class ConfHero;

// The level-up window's material selection, which the material rows add to and take from.
struct HeroLevelUpPicks {
    static constexpr std::size_t kMax = 10;
    inline static std::vector<std::shared_ptr<HeroData>> ReturnHeroDatas;
    // The target hero reaches its highest level with the picks so far.
    inline static bool IsMax = false;
};

class HeroItem_New : public engine::Copyable<HeroItem_New> {
public:
    using Action = std::function<void(const std::shared_ptr<HeroData>&)>;
    static constexpr const char* TemplateName = "Window_EditTeam/HeroItem_New";

    // A new row from the template under the parent; null when the template does not load.
    static HeroItem_New* GetHeroItem(engine::SceneObject* parent);
    // A pooled row moved under the parent (or a new one).
    static HeroItem_New* GetHeroItemByPool(engine::SceneObject* parent);
    // Back to the pool, hidden, under the pool holder "heroItemPools".
    static void RecycleHeroItem_New(HeroItem_New* row);
    static std::size_t PooledCount();

    void IniUI(std::shared_ptr<HeroData> hero, OpenHeroInfoType openType, bool showTeam, std::int32_t starLimit,
               Action clickAction, Action teamAction);
    std::int32_t ID() const;
    const std::shared_ptr<HeroData>& heroData() const { return hero_; }
    // The card's click by where the row stands; refused while the blocked overlay covers it.
    void OnClickHero();
    void ShowHeroInfo();
    void DownTeam();
    // The empty-slot face's button: only the raids screen's defence team answers it.
    void ClickNoData();
    // Set by the owner after the fill; it answers the empty-slot button and, on the raids
    // screen, the card.
    void SetClickNoDataAction(std::function<void()> action);
    void ShowEffect(bool on);
    bool IsBlocked() const;

private:
    static constexpr int kGuideChangeHero = 100002, kGuideLevelUpHero = 100003;
    static constexpr int kGuideHeroList = 150002, kGuideHeroListHero = 150003, kGuideHeroListEnd = 1060001;
    static constexpr int kGuideSecondLessonFirst = 240001, kGuideSecondLessonHero = 240005, kGuideSecondLessonLast = 240007;
    static constexpr int kGuideMaterialFirst = 150005;
    void registerGuideTargets(std::int32_t sn);
    void bindClick();

    std::shared_ptr<HeroData> hero_;
    OpenHeroInfoType openType_ = OpenHeroInfoType::None;
    void block(const char* key);
    void takeTaps();
    void editTeamReasons(bool showTeam, std::int32_t limitStar);
    void levelUpReasons();
    void levelUpPick();
    void breakUpReasons();
    void showBadges(const ConfHero& conf);
    void breakUpPick();

    Action clickAction_;
    Action updateTeam_;
    std::function<void()> clickNoDataAction_;
    bool clickBound_ = false;
    const char* blockedBy_ = nullptr;  // the cover's reason, told again on a tap
};
