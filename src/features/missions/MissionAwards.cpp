/*
 * Builds reward icons, recycles list rows, and wraps widget writes so that a missing child is
 * skipped. AddAward obtains an icon, fills its picture, count and hero look, then hangs a tip on
 * its button. Daily icons come from TakeRow and go back through ReturnDailyAward and ReturnRow,
 * while the other two kinds are made afresh by each call. The pools are static state keyed by
 * template name, so a row has to be returned under the name it was taken with.
 */
#include "features/missions/MissionAwards.h"

#include <map>
#include <memory>
#include <vector>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "features/viewparts/RewardView.h"
#include "state/HeroWindowParams.h"
#include "ui/ItemTipsScript.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace mission_view {
namespace {

// Holds weak references, so a row destroyed while it waits in a pool reads as null, and TakeRow
// can drop it.
std::map<std::string, std::vector<engine::WeakRef<engine::SceneObject>>, std::less<>>& Pools() {
    static std::map<std::string, std::vector<engine::WeakRef<engine::SceneObject>>, std::less<>> pools;
    return pools;
}

engine::SceneObject* Make(std::string_view rowTemplate, engine::SceneObject* parent) {
    ViewTemplateLoader::Template asset = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(rowTemplate));
    if (!asset) return nullptr;
    return UGUIHelper::AddChild(parent, asset.get());
}

const char* TemplateOf(AwardKind kind) {
    switch (kind) {
        case AwardKind::AwardForMission: return "Window_Mission/AwardForMission";
        case AwardKind::AwardForDailyMission: return "Window_Mission/AwardForDailyMission";
        case AwardKind::ItemBoxForMission: return "Window_Mission/ItemBoxForMission";
    }
    return "";
}

// Places the tip relative to where the icon stands at the click. With the icon at y = 3, an
// ItemBoxForMission tip goes to 2 for gems and items alike, while the other kinds put the gems tip
// at 3.7 and the item tip at 0.7.
void ShowTip(AwardKind kind, engine::SceneObject* icon, const QingQiuJiChuShuJu& entry) {
    const engine::Vector3 at = icon->transform().position();
    const bool box = kind == AwardKind::ItemBoxForMission;
    switch (entry.IconType) {
        case QingQiuJiChuShuJu::Token:
            TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_Gems"), Lang("ui_tips_content_Gems"),
                                                 {at.x, box ? at.y - 1.0f : at.y + 0.7f}, 0.5f);
            break;
        case QingQiuJiChuShuJu::Item:
            TipManager::Instance().ShowItemTip(ConfItem::Get(entry.ListID), {at.x, box ? at.y - 1.0f : at.y - 2.3f},
                                               box ? 0 : entry.ListID, !box, PageTipType::Common);
            break;
        case QingQiuJiChuShuJu::YXIcon:
            if (kind == AwardKind::AwardForMission) reward_view::ShowHeroInfo(entry.ListID, 1, 1, OpenHeroInfoType::FromBattleResult);
            break;
        default: break;
    }
}

// Shows either the plain picture or the hero block. A hero missing from ConfHero still gets its
// icon, but its relation frame and stars stay as they were.
void HeroLook(engine::SceneObject* icon, const QingQiuJiChuShuJu& entry) {
    const bool hero = entry.IconType == QingQiuJiChuShuJu::YXIcon;
    Show(icon, "Image_Icon", !hero);
    Show(icon, "heroItem", hero);
    if (!hero) return;
    DialogServices::SetIcon(Child(icon, "heroItem/heroIcon"), IconType::YXIcon, entry.IconName);
    const auto& row = ConfHero::Get(entry.ListID);
    if (!row) return;
    if (const auto& element = ConfRelation::Get(row->relation))
        DialogServices::SetIcon(Child(icon, "heroItem/heroRelation"), IconType::HeroFrame, element->cardFrameImage);
    engine::SceneObject* stars = Child(icon, "heroItem/Img_Stars");
    // With five pictures and a three-star hero, indexes 0 to 2 go on and 3 and 4 go off. A hero
    // with more stars than pictures lights them all.
    for (int k = 0; stars && k < stars->childCount(); ++k) stars->GetChild(k)->SetActive(k < StarsShown(row->star));
}

}  // namespace

std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

// A count of 5 reads x5 for each kind. Outside ItemBoxForMission the x alone is wrapped in a
// colour tag, so that label has to accept rich text.
std::string CountText(AwardKind kind, int count) {
    if (kind == AwardKind::ItemBoxForMission) return engine::Format("x{0}", count);
    return engine::Format("<color={0}>x</color>{1}", kCountColor, count);
}

// A hero of n stars shows n star pictures (not n + 1, which would tell the player a star more
// than the hero will have).
int StarsShown(int heroStars) { return heroStars; }

engine::SceneObject* AddAward(AwardKind kind, engine::SceneObject* parent, const QingQiuJiChuShuJu& entry) {
    engine::SceneObject* icon = nullptr;
    if (kind == AwardKind::AwardForDailyMission) icon = TakeRow(TemplateOf(kind), parent);
    else icon = Make(TemplateOf(kind), parent);
    if (!icon) return nullptr;
    DialogServices::SetIcon(Child(icon, "Image_Icon"), static_cast<IconType>(entry.IconType), entry.IconName);
    SetText(icon, "Text_Nums", CountText(kind, entry.NeedNum));
    if (kind == AwardKind::AwardForMission) HeroLook(icon, entry);
    if (auto* button = icon->GetComponent<GameButton>()) {
        // A pooled icon still carries the listener of its last fill, which would open the old
        // reward's tip as well.
        button->onEnableClick().RemoveAllListeners();
        // The listener outlives this call, so it keeps its own copy of the entry and a weak
        // reference to the icon, tested before use.
        engine::WeakRef<engine::SceneObject> self(icon);
        button->onEnableClick().AddListener([kind, self, entry] {
            if (self) ShowTip(kind, self.get(), entry);
        });
    }
    icon->SetActive(true);
    return icon;
}

void ReturnDailyAward(engine::SceneObject* icon) {
    if (icon && icon->name().rfind("AwardForDailyMission", 0) == 0) ReturnRow(TemplateOf(AwardKind::AwardForDailyMission), icon);
}

engine::SceneObject* TakeRow(std::string_view rowTemplate, engine::SceneObject* parent) {
    auto& pool = Pools()[std::string(rowTemplate)];
    // The row returned last is taken first. Entries whose object is gone are popped and passed
    // over, and a new row is made only once the pool has run dry.
    while (!pool.empty()) {
        engine::SceneObject* row = pool.back().get();
        pool.pop_back();
        if (!row) continue;
        engine::Transform& t = row->transform();
        t.SetParent(parent ? &parent->transform() : nullptr, false);
        // A reused row still has the position, scale and layer of its last place, so these are set
        // again for the new parent.
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        if (parent) row->SetLayer(parent->layer());
        row->SetActive(true);
        return row;
    }
    engine::SceneObject* row = Make(rowTemplate, parent);
    if (row) row->SetActive(true);
    return row;
}

// Detaching the row lowers the old holder's child count at once. A taken row must be returned only
// once: the pool does not look for duplicates, and would hand the same object out twice.
void ReturnRow(std::string_view rowTemplate, engine::SceneObject* row) {
    if (!row) return;
    row->SetActive(false);
    row->transform().SetParent(nullptr, false);
    Pools()[std::string(rowTemplate)].emplace_back(row);
}

void ResetPools() { Pools().clear(); }

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// An empty path addresses the root itself.
void Show(engine::SceneObject* root, std::string_view path, bool shown) {
    if (engine::SceneObject* o = path.empty() ? root : Child(root, path)) o->SetActive(shown);
}

void SetText(engine::SceneObject* root, std::string_view path, const std::string& text) {
    engine::SceneObject* o = Child(root, path);
    if (auto* label = o ? o->GetComponent<engine::Text>() : nullptr) label->set_text(text);
}

void SetSlider(engine::SceneObject* root, std::string_view path, float value) {
    engine::SceneObject* o = Child(root, path);
    if (auto* slider = o ? o->GetComponent<engine::Slider>() : nullptr) slider->set_value(value);
}

void OnClick(engine::SceneObject* root, std::string_view path, std::function<void()> action) {
    engine::SceneObject* o = Child(root, path);
    auto* button = o ? o->GetComponent<GameButton>() : nullptr;
    if (!button) return;
    button->onEnableClick().RemoveAllListeners();
    button->onEnableClick().AddListener(std::move(action));
}

void DestroyChildren(engine::SceneObject* holder) {
    if (!holder) return;
    while (holder->childCount() > 0) {
        engine::SceneObject* child = holder->GetChild(holder->childCount() - 1);
        // Detaching first lowers the child count, which the loop needs in order to end.
        child->transform().SetParent(nullptr, false);
        engine::Object::DestroyImmediate(child);
    }
}

}  // namespace mission_view
