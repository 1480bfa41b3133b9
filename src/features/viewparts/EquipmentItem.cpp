/*
 * Builds, pools and fills the row that shows one equipment piece, and carries out the taps on it.
 * A row comes from the pool or the template, gets its listeners in bind, and InitUI then stores
 * the piece, open type and action that later taps work with. RecycleEquipmentItem parks a row for
 * the next GetEquipItemByPool. All rows share the pool, the light last handled and the list of
 * chosen pieces in Window_EquipLevelUp, which taps change and InitUI reads.
 */
#include "features/viewparts/EquipmentItem.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "config/tables/ConfEquip.h"
#include "engine/RectTransform.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/EventHelper.h"
#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/StateHooks.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Parked rows, oldest first. The references are weak, so a row destroyed while parked leaves an
// empty entry that the readers have to skip.
std::vector<engine::WeakRef<EquipmentItem>>& equipmentPool() {
    static std::vector<engine::WeakRef<EquipmentItem>> rows;
    return rows;
}

// The parent of parked rows, made on first use and again if it was destroyed. It outlives scene
// loads, so the rows under it do too.
engine::SceneObject* equipmentPoolHolder() {
    static engine::WeakRef<engine::SceneObject> holder;
    if (!holder) {
        engine::SceneObject* o = engine::SceneObject::Create("EquipmentItemPools");
        engine::SceneObject::DontDestroyOnLoad(o);
        holder = o;
    }
    return holder.get();
}

// The light of the row that last went through SetItemBright, shared by all rows.
engine::WeakRef<engine::SceneObject>& lastLight() {
    static engine::WeakRef<engine::SceneObject> light;
    return light;
}

// Pieces are matched by ID, not by pointer, so another object for the same piece counts as chosen
// too.
bool chosen(std::int32_t id) {
    const auto& list = Window_EquipLevelUp::ReturnEquipDatas;
    return std::any_of(list.begin(), list.end(), [id](const auto& p) { return p && p->ID == id; });
}

// Teams hold heroes: a piece's team numbers are those of the hero wearing it.
std::vector<std::int32_t> wearerTeams(std::int32_t pieceId) {
    const std::int32_t wearer = EquipData::WearerId(pieceId);
    // A wearer of 0 means nobody wears the piece, so there is no hero to look up.
    if (wearer == 0) return {};
    return EditTeamNewModel::Instance().GetHeroInTeamList(wearer, true).value_or(std::vector<std::int32_t>{});
}

bool wearerDefends(std::int32_t pieceId) {
    const std::int32_t wearer = EquipData::WearerId(pieceId);
    return wearer != 0 && EditTeamNewModel::Instance().IsInAllianceWarDefTeam(wearer, true);
}

}  // namespace

EquipmentItem* EquipmentItem::GetHeroItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<EquipmentItem>();
    // A template without the component still works: the row gets it here.
    if (!row) row = root->AddComponent<EquipmentItem>();
    if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -18});
    row->bind();
    return row;
}

EquipmentItem* EquipmentItem::GetEquipItemByPool(engine::SceneObject* parent) {
    auto& rows = equipmentPool();
    // Takes rows from the front and drops the entries of destroyed ones on the way. The entry is
    // erased before the row is handed out, so the pool no longer lists a row in use.
    while (!rows.empty()) {
        EquipmentItem* row = rows.front().get();
        rows.erase(rows.begin());
        if (!row) continue;
        hero_view::Adopt(*row, parent);
        row->transform().SetLocalRotation({});
        // A reused row keeps its listeners and its last piece and action until InitUI fills it
        // again.
        return row;
    }
    return GetHeroItem(parent);
}

// Each call adds an entry, so a row is handed back once per use and not touched by its user
// afterwards.
void EquipmentItem::RecycleEquipmentItem(EquipmentItem* row) {
    if (!row) return;
    row->gameObject().SetActive(false);
    row->transform().SetParent(&equipmentPoolHolder()->transform(), false);
    equipmentPool().emplace_back(row);
}

std::size_t EquipmentItem::PooledCount() {
    std::size_t n = 0;
    // Entries of destroyed rows stay in the list until a later take removes them, so they are left
    // out of the count.
    for (const auto& r : equipmentPool()) n += r ? 1 : 0;
    return n;
}

engine::SceneObject* EquipmentItem::GetObj() { return lastLight().get(); }

engine::SceneObject* EquipmentItem::child(const char* path) const {
    return hero_view::Find(const_cast<engine::SceneObject*>(&gameObject()), path);
}

void EquipmentItem::bind() {
    // InitUI calls this on every fill, but the listeners may be added only once: with two, one tap
    // would choose a piece and drop it again.
    if (bound_) return;
    bound_ = true;
    if (auto* bg = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg"))
        bg->onEnableClick().AddListener([this] { onHandleClick(); });
    if (auto* info = hero_view::Find<GameButton>(&gameObject(), "GameButton_Info"))
        info->onEnableClick().AddListener([this] { showInfo(); });
}

void EquipmentItem::SetItemBright(bool isShow) {
    engine::SceneObject* light = child("Rect_Light");
    hero_view::Show(light, isShow);
    // Recorded when the light goes off as well as on, so GetObj returns the last light handled,
    // not necessarily a lit one.
    lastLight() = light;
}

void EquipmentItem::OnHandleClickEdit(bool value) {
    SetItemBright(value);
    // The button is the reverse of the light: a lit row cannot be tapped again until this is
    // called with false.
    if (auto* bg = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) bg->SetButtonEnable(!value);
}

bool EquipmentItem::covered() const {
    engine::SceneObject* cover = child("Image_NoTouch");
    // Looks at the cover's own switch, so the answer does not depend on whether the row's parents
    // are active.
    return cover && cover->activeSelf();
}

void EquipmentItem::InitUI(std::shared_ptr<EquipData> data, OpenEquipItemType type, bool isShowTeam, std::int32_t limitStar,
                           int position, Action action) {
    bind();
    const bool has = data && data->ConfEquipData;
    // The mark needs both a piece still flagged as new and the equipment list as the place it is
    // shown.
    hero_view::Show(child("Rect_New"), has && data->IsNew && type == OpenEquipItemType::FromEquipsList);
    hero_view::Show(child("ImgNoData"), !has);
    hero_view::Show(child("Image_NoTouch"), has);
    hero_view::Show(child("GameButton_Bg"), has);
    // Everything below reads the piece and its config row, so a row without either stops here with
    // only its empty picture set.
    if (!has) return;
    openEquipItemType_ = type;
    // The ID is read before the move two lines of work later leaves data empty; from there on the
    // piece is reached through equipData_.
    equipID_ = data->ID;
    equipData_ = std::move(data);
    IsShowTeam_ = isShowTeam;
    action_ = std::move(action);
    const EquipData& piece = *equipData_;
    const ConfEquip& row = *piece.ConfEquipData;
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    if (type == OpenEquipItemType::FromEditTeam)
        SetItemBright(isShowTeam ? piece.ID == teams.OperateDataId : position == teams.OperatePosition);
    else
        SetItemBright(false);
    hero_view::Show(child("GameButton_Info"), isShowTeam);
    hero_view::SetIcon(child("Image_EquipsIcon"), IconType::Equip, std::string(row.icon));
    // The frame follows the piece's own star, so a star of 5 gives "Ui_common_frame_05".
    hero_view::SetIcon(child("Image_Bg"), IconType::Public, "Ui_common_frame_0" + std::to_string(piece.Star));
    hero_view::ShowFirst(child("Image_BlackStar"), row.maxTitle);
    hero_view::ShowFirst(child("Image_YellowStar"), piece.Deuip.rank());
    hero_view::ShowFirst(child("Rect_Stars"), row.star);
    LanguageManager& lang = LanguageManager::Instance();
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_Level"),
                       lang.GetLanguageText("UI_Window_EditTeamScript_15", piece.Level));
    auto* teamText = hero_view::Find<engine::Text>(&gameObject(), "Text_Team");
    const std::vector<std::int32_t> numbers = wearerTeams(piece.ID);
    hero_view::Show(teamText, isShowTeam && !numbers.empty());
    if (teamText && isShowTeam && !numbers.empty()) {
        std::string joined;
        // Numbers are joined with single blanks: teams 1 and 3 give "1 3".
        for (std::int32_t n : numbers) joined += (joined.empty() ? "" : " ") + std::to_string(n);
        teamText->set_text(lang.GetLanguageText("UI_Window_HeroListScript_02", joined));
        // Five or more team numbers get the smaller font to keep the longer line short.
        teamText->set_fontSize(numbers.size() >= 5 ? 22 : 26);
    }
    auto* coverText = hero_view::Find<engine::Text>(&gameObject(), "Image_NoTouch/Text_NoTouch");
    // The cover starts lowered, so one raised for a previous piece does not stay; the two checks
    // below raise it again where needed.
    hero_view::Show(child("Image_NoTouch"), false);
    // With a limit of 4, a piece of star 5 is covered and one of star 4 stays open.
    if (row.star > limitStar) {
        hero_view::Show(child("Image_NoTouch"), true);
        hero_view::SetText(coverText, lang.GetLanguageText("special_team_troop_allowed_txt"));
    }
    if (type == OpenEquipItemType::FromEquipLevelUp) {
        if (auto* bg = hero_view::Find<GameButton>(&gameObject(), "GameButton_Bg")) bg->SetButtonEnable(isShowTeam);
        // Runs after the star check, so for a piece that fails both, the war team text replaces
        // the star text.
        if (isShowTeam && wearerDefends(piece.ID)) {
            hero_view::Show(child("Image_NoTouch"), true);
            hero_view::SetText(coverText, lang.GetLanguageText("alliance_war_troop_in_war_team_txt"));
        }
    }
    hero_view::Show(child("Rect_Light"), chosen(piece.ID));
    if (auto* box = hero_view::Find<engine::RectTransform>(&gameObject(), "blackRankTf")) {
        const engine::Vector2 size = box->sizeDelta();
        // The box grows with maxTitle: 5 gives 5 * 15 + 10 = 85. The product is formed in 64 bits,
        // and the width is kept.
        box->SetSizeDelta({size.x, static_cast<float>(std::int64_t{row.maxTitle} * 15 + 10)});
    }
}

void EquipmentItem::onHandleClick() {
    if (!equipData_) return;
    // A covered piece may not be taken: the cover refuses the tap whatever its template lets through.
    if (covered()) return;
    // The new mark goes on any accepted tap, whatever the open type does next, and is cleared on
    // the shared piece as well as on the row.
    hero_view::Show(child("Rect_New"), false);
    equipData_->ClearNewState();
    switch (openEquipItemType_) {
        case OpenEquipItemType::None: showInfo(); break;
        case OpenEquipItemType::FromEditTeam:
        case OpenEquipItemType::FromEquipsList: runAction(); break;
        case OpenEquipItemType::FromEquipLevelUp:
            // A piece already chosen passes even when the list holds 10, since tapping it takes it
            // out; only an eleventh is refused.
            if (chosen(equipData_->ID) || Window_EquipLevelUp::ReturnEquipDatas.size() < 10) selectthis();
            else limitDialog();
            break;
        case OpenEquipItemType::FromRaid: break;
    }
}

void EquipmentItem::limitDialog() const {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.InfoID = LanguageManager::Instance().GetLanguageText("equip_ui_desc_18");
    dialog.OKID = "commander_information_btn_001";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    UITwoManager::ShowWindow(ConfirmDialogId, std::any(std::move(dialog)));
}

// Toggles the piece in the shared list. Removal is tested first, so a piece can be taken out even
// at the maximum level or with a full list. The action runs after a removal, an addition or the
// maximum tip, but not after the limit dialog.
void EquipmentItem::selectthis() {
    auto& list = Window_EquipLevelUp::ReturnEquipDatas;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p && p->ID == equipID_; });
    if (it != list.end()) {
        SetItemBright(false);
        list.erase(it);
    } else if (Window_EquipLevelUp::IsMax) {
        TipManager::Instance().ShowErrorTip("UI_Window_HeroLevelUp_06", 0.0f, true, 1.0f);
    } else if (list.size() >= 10) {
        return limitDialog();
    } else {
        // The list shares ownership of the piece, so the choice survives this row being refilled
        // or recycled.
        list.push_back(equipData_);
        SetItemBright(true);
    }
    runAction();
}

void EquipmentItem::runAction() {
    if (!action_) return;
    // The action and piece are copied and the row itself is not captured, so an action that
    // refills or recycles this row does not change the call under way.
    const Action action = action_;
    const std::shared_ptr<EquipData> piece = equipData_;
    EventHelper::Instance.Do([action, piece] { action(piece); });
}

void EquipmentItem::showInfo() {
    // The info window stays shut during a guide, and for a row that was never filled.
    if (StateHooks::IsGuide() || !equipData_) return;
    WindowParams::EquipInfo param;
    param.EquipData = equipData_;
    param.OpenEquipInfoType = OpenEquipItemType::None;
    param.isFromWhere = IsFromWhere::Equip;
    UITwoManager::ShowWindow(InfoWindowId, std::any(std::move(param)));
}
