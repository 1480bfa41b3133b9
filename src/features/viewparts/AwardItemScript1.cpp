/*
 * Draws one reward cell for several kinds of reward and answers a tap on it with the matching tip.
 * The setters follow one path: hide everything, fill the group that suits the type from its config
 * row, then place the stars and count; two of them also scale the cell and decide whether its
 * button is active. The stored type and id drive placement and tips, so fill has to run before
 * either. A cell whose config row is not found stays hidden, because only a successful fill shows
 * it again. Two smaller components follow: a wrapper that passes a reward to a nested cell, and a
 * glow that blinks at an interval drawn once per instance.
 */
#include "features/viewparts/AwardItemScript1.h"

#include <algorithm>
#include <any>
#include <memory>

#include "battle/presentation/BattleResultRows.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfUiHelp.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/LayoutGroup.h"
#include "engine/ViewTemplate.h"
#include "features/viewparts/RewardView.h"
#include "features/FeatureText.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/TroopData.h"
#include "ui/DialogServices.h"
#include "ui/ItemTipsScript.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {

constexpr int kTroopInfoFromSummon = 5;

}  // namespace

void AwardItemScript1::Register() { reward_view::RegisterComponent<AwardItemScript1>("AwardItemScript1"); }

AwardItemScript1* AwardItemScript1::Create(engine::SceneObject* parent) {
    return reward_view::Create<AwardItemScript1>(TemplatePath, parent);
}

// Looks up the parts by name. The uses below test for null, so a template that lacks some of these
// parts still works with the rest.
void AwardItemScript1::Awake() {
    using reward_view::Named;
    engine::SceneObject& root = gameObject();
    GameButton_Item = Named<GameButton>(root, "GameButton_Item");
    Rect_Item = Named<engine::RectTransform>(root, "Rect_Item");
    Rect_Content = Named<engine::RectTransform>(root, "Rect_Content");
    Rect_Star = Named<engine::RectTransform>(root, "Rect_Star");
    Rect_Num = Named<engine::RectTransform>(root, "Rect_Num");
    Rect_TokenItem = Named(root, "Rect_TokenItem");
    Rect_MatetialItem = Named(root, "Rect_MatetialItem");
    Rect_HeadItem = Named(root, "Rect_HeadItem");
    Rect_TroopItem = Named(root, "Rect_TroopItem");
    Rect_EquipItem = Named(root, "Rect_EquipItem");
    Image_TokenItemIcon = Named<engine::Image>(root, "Image_TokenItemIcon");
    Image_MatetialItemIcon = Named<engine::Image>(root, "Image_MatetialItemIcon");
    Image_HeadItemIcon = Named<engine::Image>(root, "Image_HeadItemIcon");
    Image_HeadItemRelation = Named<engine::Image>(root, "Image_HeadItemRelation");
    Image_AvatarBg = Named<engine::Image>(root, "Image_AvatarBg");
    // Templates without an object named Image_AvatarBg are tried by path instead, so the hero's
    // background can still be set and greyed.
    if (!Image_AvatarBg)
        if (engine::Transform* bg = root.transform().Find("Content/HeroItem/Image"))
            Image_AvatarBg = bg->gameObject().GetComponent<engine::Image>();
    Image_TroopItemIcon = Named<engine::Image>(root, "Image_TroopItemIcon");
    Image_EquipItemIcon = Named<engine::Image>(root, "Image_EquipItemIcon");
    Text_Num = Named<engine::Text>(root, "Text_Num");
    // Cleared first so that entry i is child i of the star row, which SetItemStars relies on.
    Rect_Stars.clear();
    if (Rect_Star)
        for (int i = 0; i < Rect_Star->transform().childCount(); ++i)
            Rect_Stars.emplace_back(&Rect_Star->transform().GetChild(i)->gameObject());
    if (GameButton_Item)
        GameButton_Item->onEnableClick().AddListener(engine::UIEvent<>::Handler(this, &AwardItemScript1::onTouch));
}

void AwardItemScript1::OnDestroy() {
    if (GameButton_Item)
        GameButton_Item->onEnableClick().RemoveListener(engine::UIEvent<>::Handler(this, &AwardItemScript1::onTouch));
}

// Fills without a weight, so the probability line reads 0.0%. The order matters: Hide drops what a
// reused cell showed before, fill stores the type and id, and place and offerTip read them.
void AwardItemScript1::SetItemData(int type, int id, int num, float scale, int showType, bool isSpecialToken) {
    Hide();
    applyScale(scale);
    fill(type, id, num, 0, isSpecialToken);
    place(showType);
    offerTip();
}

// Same path as SetItemData, but with a weight for the probability line and without the special
// token look.
void AwardItemScript1::SetData(int type, int id, int num, int weight, float scale, int showType) {
    Hide();
    applyScale(scale);
    fill(type, id, num, weight, false);
    place(showType);
    offerTip();
}

// The cell takes a tap only where the tap has a tip to show: a reward without one (a resource no
// help text describes) is looked at, not pressed.
void AwardItemScript1::offerTip() {
    if (GameButton_Item) GameButton_Item->gameObject().SetActive(tip(false));
}

// The short form leaves the scale and the button's active state as they are, and uses the
// placement of showType 1.
void AwardItemScript1::SetData(int type, int id, int num) {
    Hide();
    fill(type, id, num, 0, false);
    place(1);
}

void AwardItemScript1::Show() { gameObject().SetActive(true); }

// Switches off the root and the five type groups. At most one group is turned on again by fill, so
// two kinds of reward never overlap in a reused cell.
void AwardItemScript1::Hide() {
    gameObject().SetActive(false);
    for (auto* group : {Rect_HeadItem.get(), Rect_TroopItem.get(), Rect_MatetialItem.get(), Rect_TokenItem.get(),
                        Rect_EquipItem.get()})
        if (group) group->SetActive(false);
}

// Star i lights when the rating is at least i + 1: a rating of 3 lights entries 0, 1 and 2. A
// rating above the number of star objects lights them all, and 0 lights none.
void AwardItemScript1::SetItemStars(int star) {
    ItemStar = star;
    for (std::size_t i = 0; i < Rect_Stars.size(); ++i)
        if (Rect_Stars[i]) Rect_Stars[i]->SetActive(star >= static_cast<int>(i) + 1);
}

// Passing true sets a null material on the icons and stars, which replaces the grey left by an
// earlier call.
void AwardItemScript1::SetRewardMaterial(bool canreward) {
    engine::MaterialPtr grey = canreward ? nullptr : GameButton::GrayMaterial();
    for (auto* image : {Image_TokenItemIcon.get(), Image_MatetialItemIcon.get(), Image_HeadItemIcon.get(),
                        Image_HeadItemRelation.get(), Image_AvatarBg.get(), Image_TroopItemIcon.get(),
                        Image_EquipItemIcon.get()})
        if (image) image->set_material(grey);
    for (const auto& star : Rect_Stars)
        if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr) image->set_material(grey);
}

// At scale 0.5 the cell and its button measure 75 by 100 and the content is drawn at half size.
void AwardItemScript1::applyScale(float s) {
    if (Rect_Item) Rect_Item->SetSizeDelta({150 * s, 200 * s});
    // The cell's button covers the cell as drawn: at its full size it would reach over the next cell.
    if (auto* touch = GameButton_Item ? GameButton_Item->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        touch->SetSizeDelta({150 * s, 200 * s});
    if (Rect_Content) Rect_Content->transform().SetLocalScale({s, s, s});
    // The count and the stars keep their reading size in small widgets, up to a point.
    const float c = s >= 1 ? 1.0f : std::min(1.0f / s, 1.45f);
    if (Rect_Num) Rect_Num->transform().SetLocalScale({c, c, c});
    if (!Rect_Star) return;
    // A grid layout sets the size of its children, so the stars grow through cellSize, with a
    // spacing of -4 to pull the enlarged cells together. Without a grid the whole row is scaled
    // instead.
    if (auto* grid = Rect_Star->gameObject().GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize = {25 * c, 25 * c};
        grid->spacing = c > 1 ? engine::Vector2{-4, 0} : engine::Vector2{0, 0};
    } else {
        Rect_Star->transform().SetLocalScale({c, c, c});
    }
}

// Stores the reward, then looks up its config row and shows the matching group. When the row is
// missing showGroup is not reached, so the name stays empty and the cell stays as Hide left it.
// The material reset and the probability line at the end run in either case.
void AwardItemScript1::fill(int type, int id, int num, int weight, bool isSpecialToken) {
    m_Type = type;
    m_ItemId = id;
    m_ItemNum = num;
    ItemName.clear();
    switch (type) {
        case Resource:
            if (const auto& row = ConfGameResource::Get(id)) {
                ItemName = feature_text::Lang(row->name);
                // The special token still needs its resource row for the name, but takes a fixed
                // gem icon and a count worded by the language table instead of the row's icon and
                // a plain "x" count.
                if (isSpecialToken)
                    showGroup(Rect_TokenItem.get(), Image_TokenItemIcon.get(), static_cast<int>(IconType::Shop),
                              "icon_resource_gem_002", num, true, 0);
                else
                    showGroup(Rect_TokenItem.get(), Image_TokenItemIcon.get(), static_cast<int>(IconType::Token),
                              row->resIcon, num, false, 0);
            }
            break;
        case Item:
            if (const auto& row = ConfItem::Get(id)) {
                ItemName = feature_text::Lang(row->name);
                showGroup(Rect_MatetialItem.get(), Image_MatetialItemIcon.get(), static_cast<int>(IconType::Item), row->icon,
                          num, false, row->star);
            }
            break;
        case Hero:
            if (const auto& row = ConfHero::Get(id)) {
                ItemName = feature_text::Lang(row->name);
                // Without a relation row the hero is still shown; the background and the card
                // frame then keep the sprites they had.
                if (const auto& relation = ConfRelation::Get(row->relation)) {
                    if (Image_AvatarBg)
                        DialogServices::SetIcon(&Image_AvatarBg->gameObject(), IconType::HeroFrame, relation->avatarBg);
                    if (Image_HeadItemRelation)
                        DialogServices::SetIcon(&Image_HeadItemRelation->gameObject(), IconType::HeroFrame,
                                                relation->cardFrameImage);
                }
                showGroup(Rect_HeadItem.get(), Image_HeadItemIcon.get(), static_cast<int>(IconType::YXIcon), row->icon, num,
                          false, row->star);
            }
            break;
        case Troop:
            if (const auto& row = ConfTroops::Get(id)) {
                ItemName = feature_text::Lang(row->name);
                showGroup(Rect_TroopItem.get(), Image_TroopItemIcon.get(), static_cast<int>(IconType::TroopsIcon), row->card,
                          num, false, row->star);
            }
            break;
        case Avatar:
            // The icon is the same for each avatar id, and the count of 0 hides the number
            // whatever num was passed.
            showGroup(Rect_TokenItem.get(), Image_TokenItemIcon.get(), static_cast<int>(IconType::Item), "icon_item_avatar2",
                      0, false, 0);
            break;
        case RandomHero:
            // Shown as "x1" whatever num is. The type has no case in tip, so the scaled setters
            // switch its button off.
            showGroup(Rect_TokenItem.get(), Image_TokenItemIcon.get(), static_cast<int>(IconType::Item), "icon_item_9012", 1,
                      false, 0);
            break;
        case Equip:
            // The wheel chest is tested before the equipment table because its look is fixed here:
            // a red box, a count of 1 and four stars, with num ignored.
            if (id == WheelChestId) {
                ItemName = feature_text::Lang("turntable_chest_title");
                showGroup(Rect_EquipItem.get(), Image_EquipItemIcon.get(), static_cast<int>(IconType::Item), "icon_box_red",
                          1, false, 4);
            } else if (const auto& row = ConfEquip::Get(id)) {
                ItemName = feature_text::Lang(row->name);
                showGroup(Rect_EquipItem.get(), Image_EquipItemIcon.get(), static_cast<int>(IconType::Equip), row->icon, num,
                          false, row->star);
            }
            break;
        case HeroExp:
            showGroup(Rect_TokenItem.get(), Image_TokenItemIcon.get(), static_cast<int>(IconType::Token),
                      "icon_resource_exp", num, false, 0);
            break;
        default:
            break;
    }
    // Each fill removes the grey, so a caller that wants a greyed reward has to call
    // SetRewardMaterial(false) after setting the data, not before.
    SetRewardMaterial(true);
    // The weight counts tenths of a percent: 125 becomes 12.5. With num 3 the line reads as the
    // name, "x 3" and 12.5%; with num 1 the count is left out.
    const std::string percent = engine::Format("{0:N1}", static_cast<float>(weight * 0.1));
    m_ProbabilityTip = num > 1 ? engine::Format("{0} x {1} : <color=#6ecffe>{2}%</color>", num, ItemName, percent)
                               : engine::Format("{0} : <color=#6ecffe>{1}%</color>", ItemName, percent);
    // The avatar's name is set only once its probability line is built.
    if (type == Avatar) ItemName = feature_text::Lang("avater_type_avatar_001");
}

// The common last step for each type. It ends in Show, which undoes the Hide at the start of the
// setters, so reaching this method is what makes the cell visible.
void AwardItemScript1::showGroup(engine::SceneObject* group, engine::Image* icon, int iconSet, const std::string& iconName,
                                 int count, bool specialCount, int stars) {
    if (group) group->SetActive(true);
    if (icon) DialogServices::SetIcon(&icon->gameObject(), static_cast<IconType>(iconSet), iconName);
    setCount(count, specialCount);
    SetItemStars(stars);
    Show();
}

// A count of 0 or less hides the label, and 1 is written as "x1". The label is switched on again
// here after an earlier place hid it for a hero or troop.
void AwardItemScript1::setCount(int count, bool special) {
    if (!Text_Num) return;
    Text_Num->gameObject().SetActive(count > 0);
    Text_Num->set_text(special ? LanguageManager::Instance().GetLanguageText("shop_recharge_gems_number_001",
                                                                             std::vector<std::string>{std::to_string(count)})
                               : "x" + std::to_string(count));
}

// Runs after fill because it overrides what fill set: setCount may have just switched on the count
// that is hidden here for heroes and troops. Equipment and random heroes belong to neither group,
// so their layout is left as it is.
void AwardItemScript1::place(int showType) {
    const bool flat = m_Type == Resource || m_Type == Item || m_Type == Avatar || m_Type == HeroExp;
    const bool figure = m_Type == Hero || m_Type == Troop;
    // With showType 1 only the star row is decided: on for heroes and troops, off for the flat
    // kinds, even when an item has a star rating.
    if (showType == 1) {
        if (Rect_Star && (flat || figure)) Rect_Star->gameObject().SetActive(figure);
        return;
    }
    // The other layouts swap heights: flat rewards have the count at 10 and the stars at 40, while
    // heroes and troops have the stars at 10 and the count's rect at 40 with its text hidden.
    if (flat) {
        if (Rect_Star) Rect_Star->SetAnchoredPosition({0, 40});
        if (Rect_Num) Rect_Num->SetAnchoredPosition({0, 10});
    } else if (figure) {
        if (Text_Num) Text_Num->gameObject().SetActive(false);
        if (Rect_Star) Rect_Star->SetAnchoredPosition({0, 10});
        if (Rect_Num) Rect_Num->SetAnchoredPosition({0, 40});
    }
}

// Lets other code open the tip as a tap would. It does not look at the button's state, and a
// reward without a tip simply shows nothing.
void AwardItemScript1::ShowItemTip() { onTouch(); }

void AwardItemScript1::onTouch() { tip(true); }

// Whether the reward has a tip, shown when `show`: one answer serves the tap and whether the cell
// takes taps at all.
bool AwardItemScript1::tip(bool show) {
    // The position is read at each call, so the tip opens by the cell's current place even if it
    // has moved since it was filled. The offsets below are added in the same world units.
    const engine::Vector3 p = transform().position();
    const engine::Vector2 at{p.x, p.y};
    switch (m_Type) {
        case Resource:
            if (!reward_view::HasResourceTip(m_ItemId)) return false;
            if (show) reward_view::ShowResourceTip(m_ItemId, at + engine::Vector2{0.2f, 0.9f});
            return true;
        case Item: {
            const auto& row = ConfItem::Get(m_ItemId);
            if (!row) return false;
            if (show) TipManager::Instance().ShowItemTip(row, at + engine::Vector2{0, -0.4f}, 0, false, PageTipType::Common);
            return true;
        }
        case Hero:
            if (const auto& row = ConfHero::Get(m_ItemId)) {
                // The hero is previewed at the last entry of titleLv together with maxTitle: a
                // list of 20, 40, 60 gives level 60. An empty list falls back to level 1, since
                // back() on an empty container is undefined.
                const int level = row->titleLv.empty() ? 1 : row->titleLv.back();
                if (show) reward_view::ShowHeroInfo(m_ItemId, level, row->maxTitle, OpenHeroInfoType::FromSummonNormal);
                return true;
            }
            return false;
        case Troop:
            if (const auto& row = ConfTroops::Get(m_ItemId)) {
                // Troops are likewise previewed at the top level of their row, not at a level the
                // player has reached.
                if (show) reward_view::ShowTroopInfo(m_ItemId, row->maxLevel, kTroopInfoFromSummon);
                return true;
            }
            return false;
        case Avatar:
            // No config row is checked here, so an avatar has a tip for any id and its button
            // stays active.
            if (show) TipManager::Instance().HeadItemTips(m_ItemId, at);
            return true;
        case Equip:
            // The chest id is handled first here as in fill, so its tip comes from fixed texts and
            // needs no equipment row.
            if (m_ItemId == WheelChestId) {
                if (show)
                    TipManager::Instance().ShowCommonTip(feature_text::Lang("turntable_chest_title"), feature_text::Lang("turntable_chest_tips"),
                                                         at + engine::Vector2{0, -0.7f}, 0.5f);
                return true;
            }
            if (const auto& row = ConfEquip::Get(m_ItemId)) {
                if (show) TipManager::Instance().ShowEquipTip(row, at + engine::Vector2{0, -0.4f}, row->sn, false, PageTipType::Common);
                return true;
            }
            return false;
        case HeroExp:
            if (show)
                TipManager::Instance().ShowCommonTip(feature_text::Lang("ui_tips_title_Experience"), feature_text::Lang("ui_tips_content_Experience"),
                                                     at + engine::Vector2{0, -0.7f}, 0.5f);
            return true;
        // Types without a case, RandomHero among them, have no tip. Returning false makes offerTip
        // switch the button off, so a new reward type needs a case both here and in fill.
        default:
            return false;
    }
}

// ---- the points store's reward wrapper

void RewardItemScript::Register() {
    // The wrapper's Awake searches for an AwardItemScript1 beneath it, so the cell type is
    // registered along with the wrapper.
    AwardItemScript1::Register();
    reward_view::RegisterComponent<RewardItemScript>("RewardItemScript");
}

RewardItemScript* RewardItemScript::GetRewardItem(engine::SceneObject* parent) {
    return reward_view::Create<RewardItemScript>(TemplatePath, parent);
}

void RewardItemScript::Awake() { awardItem = gameObject().GetComponentInChildren<AwardItemScript1>(true); }

// Uses the short SetData, so the nested cell keeps the scale and button state it already has.
// Without a nested cell the call does nothing.
void RewardItemScript::InitUI(int type, int id, int num) {
    if (awardItem) awardItem->SetData(type, id, num);
}

// ---- the blinking glow

void AwardItemScript2::Register() { reward_view::RegisterComponent<AwardItemScript2>("AwardItemScript2"); }

void AwardItemScript2::Awake() {
    Image_Icon = reward_view::Named<engine::Image>(gameObject(), "Image_Icon");
    Rect_Effect = reward_view::Named(gameObject(), "Rect_Effect");
}

// The interval is drawn before the coroutine starts because blink reads it for its first wait.
// Each instance draws its own, so glows that start together do not all blink in step unless their
// draws match.
void AwardItemScript2::Start() {
    m_Random = engine::EngineRandom::Range(1, 10);
    StartCoroutine(blink());
}

// Toggles first and waits after, so the glow flips as soon as the routine runs. On and off last
// equally long: an interval of 3 gives three seconds each, six for a full cycle. The wait is also
// what hands control back to the engine; without it the endless loop would never yield.
engine::Routine AwardItemScript2::blink() {
    for (;;) {
        if (Rect_Effect) Rect_Effect->SetActive(!Rect_Effect->activeSelf());
        co_await engine::WaitForSeconds{static_cast<float>(m_Random)};
    }
}
