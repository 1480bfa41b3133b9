/*
 * Builds the cells of a raid team from view templates and fills them with hero and troop data. A
 * factory instantiates the template under a holder and, for the hero and troop cells, wires the
 * buttons; an init call then stores the data and writes the widgets, and later clicks act on what
 * was stored last. The combined box owns no drawing of its own beyond its empty marker: it clears
 * its two holders and puts a fresh troop cell and hero cell in them. Cells can be filled again, so
 * the init code resets marks that an earlier hero or troop may have left.
 */
#include "features/viewparts/RaidsHeroItemInfoScript.h"

#include <any>
#include <array>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/EventHelper.h"
#include "state/ApplicationModel.h"
#include "state/HeroData.h"
#include "state/TalentModel.h"
#include "state/TroopData.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
// The height of one rank slot, the padding of the whole strip, and how far the talent badge is
// raised above the last slot, in local units.
constexpr float kRankStarHeight = 15.0f, kRankStripPadding = 10.0f, kTalentLift = 9.0f;

// Text colours of the empty marker: red for another player's slot, light blue for the player's
// own.
const engine::Color kOtherEmpty{178 / 255.0f, 49 / 255.0f, 61 / 255.0f, 1};
const engine::Color kOwnEmpty{161 / 255.0f, 202 / 255.0f, 236 / 255.0f, 1};

// The troop background by the troop's element; another element keeps the template's colour.
const std::array<engine::Color, 5> kElementTints{{
    {248 / 255.0f, 112 / 255.0f, 79 / 255.0f, 1},
    {104 / 255.0f, 243 / 255.0f, 149 / 255.0f, 1},
    {81 / 255.0f, 144 / 255.0f, 236 / 255.0f, 1},
    {208 / 255.0f, 112 / 255.0f, 255 / 255.0f, 1},
    {248 / 255.0f, 159 / 255.0f, 8 / 255.0f, 1},
}};

// Returns null when the template does not load or cannot be added. The scale is put back to 1, so
// callers that want another size must set it afterwards. A cell component already on the
// template's root is used; otherwise one is added, so the result is never a second component of
// the same type beside an existing one.
template <class Cell>
Cell* Instantiate(engine::SceneObject* parent, const std::string& templateName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    root->transform().SetLocalScale({1, 1, 1});
    auto* cell = root->GetComponent<Cell>();
    return cell ? cell : root->AddComponent<Cell>();
}

void ClearChildren(engine::SceneObject* holder) {
    if (!holder) return;
    // The loop ends because DestroyImmediate removes the child at once. A destroy deferred to the
    // end of the frame would leave the count unchanged and the loop would not finish.
    while (holder->transform().childCount() > 0)
        engine::Object::DestroyImmediate(&holder->transform().GetChild(0)->gameObject());
}

// The troop is another player's: the card opens without the lock.
void OpenTroopInfo(const std::shared_ptr<TroopData>& troop) {
    // A cell without a troop ignores its click.
    if (troop)
        UITwoManager::ShowWindow(WindowType::Window_TroopInfo,
                                 std::any(Window_TroopInfoScript::ParamOf(troop, OpenTroopInfoType::FromRaidsPlayerInfo)));
}
}  // namespace

RaidsHeroItemInfoScript* RaidsHeroItemInfoScript::GetHeroItem(engine::SceneObject* parent, const std::string& templateName) {
    auto* cell = Instantiate<RaidsHeroItemInfoScript>(parent, templateName);
    if (cell) cell->bind();
    return cell;
}

engine::SceneObject* RaidsHeroItemInfoScript::child(std::string_view path) const {
    return hero_view::Find(const_cast<engine::SceneObject*>(&gameObject()), path);
}

void RaidsHeroItemInfoScript::bind() {
    // Both the factory and IniUI call this, so a cell that was not made by the factory is wired
    // too. The flag keeps the second call from adding the listeners again, which would handle each
    // click twice.
    if (bound_) return;
    bound_ = true;
    // The hero's button and the empty slot's button share one handler; OnClick tells the cases
    // apart by the stored data.
    for (const char* path : {"GameButton_HeroInfo", "GameButton_NoData"})
        if (auto* button = hero_view::Find<GameButton>(&gameObject(), path))
            button->onEnableClick().AddListener([this] { OnClick(); });
}

void RaidsHeroItemInfoScript::IniUI(std::shared_ptr<HeroData> hero, OpenHeroInfoType type, OpenHeroInfoFrom from,
                                    Action onClickHero) {
    bind();
    curFromType_ = from;
    // Stars and rank marks are cleared before the branch below, because the empty-slot path does
    // not touch them and would keep those of the previous hero.
    hero_view::ShowFirst(child("Image_Stars"), 0);
    hero_view::ShowFirst(child("blackRankTf/Image_BlackStar"), 0);
    hero_view::ShowFirst(child("blackRankTf/Image_YellowStar"), 0);
    if (auto* button = hero_view::Find<GameButton>(&gameObject(), "GameButton_HeroInfo")) button->SetButtonEnable(true);
    heroData_ = std::move(hero);
    openHeroInfoType_ = type;
    onClickHero_ = std::move(onClickHero);
    // A hero without its config row cannot be drawn and is shown as an empty slot. The stored type
    // must be set before showHero, which reads it for the equipment tip.
    if (heroData_ && heroData_->ConfHero) {
        showHero(*heroData_);
        return;
    }
    // A cell that showed a hero before keeps its talent and family marks unless they go with it:
    // on an empty slot they would peek out from under the empty marker.
    hero_view::Show(child("Image_TalentLevel"), false);
    hero_view::Show(child("Image_FamilyIcon"), false);
    hero_view::Show(child("Image_NoData"), true);
    const bool other = from == OpenHeroInfoFrom::Other;
    hero_view::SetIcon(child("Image_NoData"), IconType::Raids, other ? "Ui_raids_frame_030" : "Ui_raids_frame_029");
    if (auto* empty = hero_view::Find<engine::Text>(&gameObject(), "Image_NoData/empty")) empty->set_color(other ? kOtherEmpty : kOwnEmpty);
    hero_view::Show(child("GameButton_HeroInfo"), false);
    // The empty slot stays clickable: on the player's own team a click still runs the callback,
    // while on another player's OnClick stops at the missing hero.
    hero_view::Show(child("GameButton_NoData"), true);
}

void RaidsHeroItemInfoScript::showHero(const HeroData& hero) {
    // ConfHero must not be null here; IniUI checks it before the call.
    const ConfHero& row = *hero.ConfHero;
    hero_view::Show(child("GameButton_HeroInfo"), true);
    // The empty slot's button lies under the hero's: with a hero shown only the hero's stands.
    hero_view::Show(child("GameButton_NoData"), false);
    // Without a row for the element both frame pictures stay as they are, while the portrait and
    // the rest are still filled.
    if (const auto& element = ConfRelation::Get(row.relation)) {
        hero_view::SetIcon(child("GameButton_HeroInfo/Image_Bg"), IconType::HeroFrame, element->cardFrameImage);
        hero_view::SetIcon(child("GameButton_HeroInfo/Image_AvatarBg"), IconType::HeroFrame, element->avatarBg);
    }
    hero_view::SetIcon(child("GameButton_HeroInfo/Image_HeroIcon"), IconType::YXIcon, row.icon);
    hero_view::Show(child("Image_NoData"), false);
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "GameButton_HeroInfo/Text_HeroLevel"),
                       std::to_string(hero.Dhero.level()));
    hero_view::ShowFirst(child("Image_Stars"), row.star);
    engine::SceneObject* strip = child("blackRankTf");
    // A row with exp 1 hides the rank strip. The strip's size and the badge's place are still
    // worked out below, since the badge is a separate child of the cell and can show without the
    // strip.
    const bool ranked = row.exp != 1;
    hero_view::Show(strip, ranked);
    if (ranked) {
        // The slots come from the config and the filled marks from the hero's own rank: with
        // maxTitle 5 and rank 3, five black and three yellow stars are asked for.
        hero_view::ShowFirst(child("blackRankTf/Image_BlackStar"), row.maxTitle);
        hero_view::ShowFirst(child("blackRankTf/Image_YellowStar"), hero.Dhero.rank());
    }
    // The width is kept and the height follows the number of slots: maxTitle 5 gives 5 * 15 + 10 =
    // 85.
    if (auto* rect = strip ? strip->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({rect->sizeDelta().x, row.maxTitle * kRankStarHeight + kRankStripPadding});
    // The badge sits just above the last rank slot.
    engine::SceneObject* badge = child("Image_TalentLevel");
    engine::Transform* slots = strip ? strip->transform().Find("Image_BlackStar") : nullptr;
    // Slots are indexed from 0, so maxTitle 4 takes child 3 and needs at least four children. With
    // maxTitle 0 or too few children, the badge stays where it is.
    if (badge && slots && row.maxTitle >= 1 && slots->childCount() >= row.maxTitle) {
        engine::Transform* last = slots->GetChild(row.maxTitle - 1);
        // The badge and the slot have different parents, so the world position is copied first and
        // the lift of 9 is then added in the badge's own local space. Adding it to the world
        // position would make the lift depend on the scale of the canvas.
        badge->transform().SetPosition(last->position());
        const auto local = badge->transform().localPosition();
        badge->transform().SetLocalPosition({local.x, local.y + kTalentLift, local.z});
    }
    const int talents = hero.Dhero.talents_size();
    // The badge needs at least one talent as well as the feature switch; its number is the count
    // of talent entries, not the sum of their levels.
    hero_view::Show(badge, talents > 0 && TalentModel::Instance().TalentSwitch());
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "Image_TalentLevel/Text_TalentLevel"), std::to_string(talents));
    hero_view::Show(child("Image_FamilyIcon"), hero.IsHaveFamily && ApplicationModel::Instance().FamilySwitch());
    // The equipment tip belongs to the two raid preparation types only; for the others, such as
    // FromRaidsPlayerInfo, it is hidden even though its lights are still set below.
    hero_view::Show(child("EquipTip"), openHeroInfoType_ == OpenHeroInfoType::FromRaids ||
                                           openHeroInfoType_ == OpenHeroInfoType::FromRaidsReadyToBattle);
    engine::SceneObject* lights = child("EquipTip/Image_EquipLights");
    // The lights are all put out first, as the loop below only turns lights on.
    hero_view::ShowFirst(lights, 0);
    if (lights && hero.dEquipInfos) {
        for (const msg::DEquipInfo& piece : *hero.dEquipInfos) {
            const auto& equip = ConfEquip::Get(piece.configid());
            // classA counts from 1 and picks the light: a piece of class 3 lights child 2. Pieces
            // without a config row, or whose class has no light in the template, are skipped. Two
            // pieces of one class light the same child.
            if (!equip || equip->classA < 1 || equip->classA > lights->transform().childCount()) continue;
            lights->transform().GetChild(equip->classA - 1)->gameObject().SetActive(true);
        }
    }
}

void RaidsHeroItemInfoScript::SetHeroDataHp(std::shared_ptr<HeroData> hero, std::int32_t curHp, OpenHeroInfoType type,
                                            OpenHeroInfoFrom from, Action onClickHero) {
    // The normal fill must run first, since it writes the same two pictures that are replaced
    // below. With curHp 1 the usual portrait stays; with 0 or less the frame and the portrait are
    // changed. On an empty slot the change is not seen, because the fill has hidden the button
    // that holds both pictures.
    IniUI(std::move(hero), type, from, std::move(onClickHero));
    if (curHp >= 1) return;
    hero_view::SetIcon(child("GameButton_HeroInfo/Image_AvatarBg"), IconType::Alliance, "Ui_alliance war_frame_002");
    hero_view::SetIcon(child("GameButton_HeroInfo/Image_HeroIcon"), IconType::Alliance, "Ui_alliance war_frame_001");
}

void RaidsHeroItemInfoScript::OnClick() {
    // The player's own cell leaves the click to its owner, and does so before the hero is tested,
    // so that an empty slot can be clicked to fill it.
    if (curFromType_ == OpenHeroInfoFrom::Own) {
        EventHelper::Instance.Do(onClickHero_);
        return;
    }
    if (!heroData_) return;
    // For another player's hero only these types open the hero window, which receives the same
    // type; with any other type the click does nothing.
    switch (openHeroInfoType_) {
        case OpenHeroInfoType::FromRaids:
        case OpenHeroInfoType::FromRaidsReadyToBattle:
        case OpenHeroInfoType::FromRaidsPlayerInfo:
        case OpenHeroInfoType::FromAllianceWarEnemy: {
            WindowParams::HeroInfo param;
            param.HeroData = heroData_;
            param.OpenHeroInfoType = openHeroInfoType_;
            UITwoManager::ShowWindow(WindowType::WINDOW_HEROINFO, std::any(param));
            return;
        }
        default: return;
    }
}

RaidsTroopsItemScript* RaidsTroopsItemScript::GetTroopsItem(engine::SceneObject* parent, const std::string& templateName) {
    auto* cell = Instantiate<RaidsTroopsItemScript>(parent, templateName);
    // The flag guards against wiring twice when the component was already there. The listener
    // holds a plain pointer to the cell, whose object also holds the button.
    if (cell && !cell->bound_) {
        cell->bound_ = true;
        if (auto* button = hero_view::Find<GameButton>(&cell->gameObject(), "GameButton_Bg"))
            button->onEnableClick().AddListener([cell] { cell->OnClick(); });
    }
    return cell;
}

void RaidsTroopsItemScript::InitUI(std::shared_ptr<TroopData> troop, Action action, Action showAllTroop, std::int32_t) {
    engine::SceneObject* self = &gameObject();
    // The stars are cleared ahead of the early return below, so a missing troop or config row does
    // not leave the stars of the previous troop.
    hero_view::ShowFirst(hero_view::Find(self, "Rect_Stars"), 0);
    troopData_ = std::move(troop);
    action_ = std::move(action);
    showAllTroop_ = std::move(showAllTroop);
    if (!troopData_ || !troopData_->ConfTroops) return;
    const ConfTroops& row = *troopData_->ConfTroops;
    engine::SceneObject* card = hero_view::Find(self, "Image_TroopsIcon");
    hero_view::SetIcon(card, IconType::TroopsIcon, row.card);
    // Each card carries its own scale in the config, applied evenly on all axes.
    if (card) card->transform().SetLocalScale({row.cardScale, row.cardScale, row.cardScale});
    if (const auto& element = ConfRelation::Get(row.relation))
        hero_view::SetIcon(hero_view::Find(self, "Image_Fram"), IconType::TroopsIcon, element->troopFrameImage);
    hero_view::SetIcon(hero_view::Find(self, "Image_Professional"), IconType::HeroTypeIcon, row.typeIcon);
    hero_view::SetText(hero_view::Find<engine::Text>(self, "Text_Level"),
                       LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_15", troopData_->Level));
    hero_view::ShowFirst(hero_view::Find(self, "Rect_Stars"), row.star);
    // Elements 1 to 5 map to tints 0 to 4, so element 3 takes the blue at index 2. The range test
    // also keeps the index inside the array.
    if (row.relation >= 1 && row.relation <= 5)
        if (auto* bg = hero_view::Find<engine::Image>(self, "Image_Bg"))
            bg->set_color(kElementTints[static_cast<std::size_t>(row.relation - 1)]);
}

void RaidsTroopsItemScript::OnClick() { OpenTroopInfo(troopData_); }

RaidHeroTroopInfoScript* RaidHeroTroopInfoScript::GetListItemBox(engine::SceneObject* parent) {
    return Instantiate<RaidHeroTroopInfoScript>(parent, TemplateName);
}

void RaidHeroTroopInfoScript::initUI(std::int32_t, std::shared_ptr<HeroData> hero, Action onClickHero, Action showAllTroop) {
    engine::SceneObject* self = &gameObject();
    engine::SceneObject* troopHolder = hero_view::Find(self, "Transform_Troops");
    engine::SceneObject* heroHolder = hero_view::Find(self, "Transform_Hero");
    hero_view::Show(troopHolder, true);
    heroData_ = std::move(hero);
    // The empty marker follows the hero on every call, so a box filled again after being empty
    // hides it.
    hero_view::Show(hero_view::Find(self, "GameButton_NoData"), !heroData_);
    if (!heroData_) return;
    // With a hero present both cells are destroyed and built anew on each call. Pointers taken
    // earlier from heroItem() or troopItem() must not be used after it.
    ClearChildren(troopHolder);
    std::shared_ptr<TroopData> troop = heroData_->carryTroop;
    troopsItemScript_ = RaidsTroopsItemScript::GetTroopsItem(troopHolder, RaidsTroopsItemScript::TemplateName);
    // The lambda captures the shared pointer by value, so the troop lives as long as the callback,
    // whatever happens to the hero.
    if (troopsItemScript_) troopsItemScript_->InitUI(troop, [troop] { OpenTroopInfo(troop); }, std::move(showAllTroop), index_);
    ClearChildren(heroHolder);
    raidsHeroItemInfoScript_ = RaidsHeroItemInfoScript::GetHeroItem(heroHolder, RaidsHeroItemInfoScript::TemplateName);
    if (!raidsHeroItemInfoScript_) return;
    // The smaller size must be set after the factory, which puts the scale back to 1.
    raidsHeroItemInfoScript_->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    // Being Other with the type FromRaidsPlayerInfo, the hero cell opens the hero window on a
    // click and shows no equipment tip.
    raidsHeroItemInfoScript_->IniUI(heroData_, OpenHeroInfoType::FromRaidsPlayerInfo, OpenHeroInfoFrom::Other,
                                    std::move(onClickHero));
    raidsHeroItemInfoScript_->gameObject().SetActive(true);
}
