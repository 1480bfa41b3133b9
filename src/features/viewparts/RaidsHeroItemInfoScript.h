#pragma once
// The cells of a raid team: a hero cell (portrait, level, stars, rank strip, talent badge, family
// mark, equipment lights, or an empty-slot marker), a troop cell tinted by the troop's element, and
// the box of a hero with the troop it carries, as another player's defence team shows them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "state/HeroWindowParams.h"

class HeroData;
class TroopData;
namespace engine {
class SceneObject;
}

// Whose hero a cell shows: the player's own or another player's.
enum class OpenHeroInfoFrom : std::int32_t { Own = 0, Other = 1 };

class RaidsHeroItemInfoScript : public engine::Copyable<RaidsHeroItemInfoScript> {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplateName = "Window_Raids/HeroItem";

    static RaidsHeroItemInfoScript* GetHeroItem(engine::SceneObject* parent, const std::string& templateName);

    void IniUI(std::shared_ptr<HeroData> hero, OpenHeroInfoType type, OpenHeroInfoFrom from, Action onClickHero);
    // As IniUI; a hero without hit points left shows the fallen portrait.
    void SetHeroDataHp(std::shared_ptr<HeroData> hero, std::int32_t curHp, OpenHeroInfoType type, OpenHeroInfoFrom from,
                       Action onClickHero);
    void OnClick();
    const std::shared_ptr<HeroData>& heroData() const { return heroData_; }

private:
    void bind();
    void showHero(const HeroData& hero);
    engine::SceneObject* child(std::string_view path) const;

    std::shared_ptr<HeroData> heroData_;
    OpenHeroInfoType openHeroInfoType_ = OpenHeroInfoType::None;
    OpenHeroInfoFrom curFromType_ = OpenHeroInfoFrom::Own;
    Action onClickHero_;
    bool bound_ = false;
};

class RaidsTroopsItemScript : public engine::Copyable<RaidsTroopsItemScript> {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplateName = "Window_Raids/PlayerInfoTroopsItem";

    static RaidsTroopsItemScript* GetTroopsItem(engine::SceneObject* parent, const std::string& templateName);
    // The callbacks and the index are kept for the owner; the cell never calls them.
    void InitUI(std::shared_ptr<TroopData> troop, Action action, Action showAllTroop, std::int32_t index);
    void OnClick();

private:
    std::shared_ptr<TroopData> troopData_;
    Action action_, showAllTroop_;
    bool bound_ = false;
};

class RaidHeroTroopInfoScript : public engine::Copyable<RaidHeroTroopInfoScript> {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplateName = "Window_Raids/PlayerInfoHeroTroopItem";

    static RaidHeroTroopInfoScript* GetListItemBox(engine::SceneObject* parent);
    void initUI(std::int32_t index, std::shared_ptr<HeroData> hero, Action onClickHero, Action showAllTroop);

    RaidsHeroItemInfoScript* heroItem() const { return raidsHeroItemInfoScript_; }
    RaidsTroopsItemScript* troopItem() const { return troopsItemScript_; }

private:
    std::shared_ptr<HeroData> heroData_;
    RaidsHeroItemInfoScript* raidsHeroItemInfoScript_ = nullptr;
    RaidsTroopsItemScript* troopsItemScript_ = nullptr;
    std::int32_t index_ = 1;
};
