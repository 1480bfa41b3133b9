/*
 * Builds the tarot's reward choice: groups of reward rows, each group with a limit on how many may
 * be picked. A group creates its rows, and a tap on one comes back through the row's action to
 * OnSelect, which drops the pick, refuses it at the limit, asks first for food and iron, or takes
 * it. Changes then pass through SetSelectReward, which keeps the group's list, the model's list,
 * the row's mark and the title in step. InitData must run before taps can work, as it supplies the
 * rows, their actions and the limit.
 */
#include "features/gifts/TarotSelectGroupItem.h"

#include <algorithm>
#include <any>

#include "assets/managers/AssetItemManager.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "features/FeatureText.h"
#include "features/gifts/ActivityModel.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "state/PlayerModel.h"
#include "ui/DialogWindow.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/RichTextEscape.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr int kConfirm = 1114;
constexpr std::int32_t kAvatar = 5;

// Yields null when the view cannot be loaded or there is no parent, and both GetItem functions
// pass that null on to their caller.
engine::SceneObject* Made(engine::SceneObject* parent, const char* view) {
    const auto made = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(view));
    return made && parent ? UGUIHelper::AddChild(parent, made.get(), true) : nullptr;
}

using feature_text::Lang;

bool Has(const std::vector<std::int32_t>& list, std::int32_t sn) { return std::find(list.begin(), list.end(), sn) != list.end(); }

}  // namespace

// ---- a reward

engine::SceneObject* TarotSelectItem::part(const char* path) const { return hero_view::Find(&gameObject(), path); }

TarotSelectItem* TarotSelectItem::GetItem(engine::SceneObject* parent) {
    engine::SceneObject* row = Made(parent, "Window_Tarot/TarotSelectItem");
    return row ? row->AddComponent<TarotSelectItem>() : nullptr;
}

// May run again on the same row. The action and serial are replaced each time, but the clicks are
// attached once, guarded by bound_; a second listener would make one tap select and at once
// deselect. The select handler reads both members at tap time, so it follows the latest data.
void TarotSelectItem::InitData(const msg::DActivityTarotRewardPoolConf* row, std::function<void(std::int32_t)> action) {
    if (!row) return;
    selectRewardAction = std::move(action);
    rewardSn = row->sn();
    auto* cell = hero_view::Find<AwardItemScript1>(&gameObject(), "AwardItem");
    if (!bound_) {
        bound_ = true;
        DialogWindow::OnClick(hero_view::Find<GameButton>(&gameObject(), "GameButton_Select"), [this] {
            DialogWindow::Run([this] {
                if (selectRewardAction) selectRewardAction(rewardSn);
            });
        });
        DialogWindow::OnClick(hero_view::Find<GameButton>(&gameObject(), "GameButton_Info"), [cell] {
            if (cell) cell->ShowItemTip();
        });
    }
    hero_view::Show(part("effect"), row->blink() == 1);
    auto* num = hero_view::Find<engine::Text>(&gameObject(), "Text_Num");
    DialogWindow::SetText(num, "<color=#A1CAEC>x</color> " + std::to_string(row->bonusamount()));
    int stars = 0;
    if (cell) {
        cell->SetItemData(row->bonustype(), row->bonussn(), 0, row->bonustype() == kAvatar ? 0.71f : 0.9f, 1, false);
        // The star count has to be read between these two calls: SetItemData comes first, and
        // SetItemStars(0) then clears the cell's own stars, as the row shows them in its Stars
        // part.
        stars = cell->ItemStar;
        cell->SetItemStars(0);
    }
    hero_view::ShowFirst(part("Stars"), stars);
    // The count text is narrowed to 50 when stars are shown and widened to 180 otherwise; its
    // height is kept.
    if (auto* rect = num ? num->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        rect->SetSizeDelta({stars != 0 ? 50.0f : 180.0f, rect->sizeDelta().y});
}

void TarotSelectItem::SetSelect(bool selected) { hero_view::Show(part("Selected"), selected); }

// The mark's active state is the only record of the selection in the row; a row without the mark
// reads as not selected.
bool TarotSelectItem::Selected() const {
    engine::SceneObject* mark = part("Selected");
    return mark && mark->activeSelf();
}

// ---- a group

engine::SceneObject* TarotSelectGroupItem::part(const char* path) const { return hero_view::Find(&gameObject(), path); }

TarotSelectGroupItem* TarotSelectGroupItem::GetItem(engine::SceneObject* parent, std::function<void()> callback) {
    engine::SceneObject* row = Made(parent, "Window_Tarot/TarotSelectGroupItem");
    auto* item = row ? row->AddComponent<TarotSelectGroupItem>() : nullptr;
    if (item) item->selectCallback = std::move(callback);
    return item;
}

TarotSelectItem* TarotSelectGroupItem::Item(std::int32_t sn) const {
    const auto at = selectItemDict.find(sn);
    return at == selectItemDict.end() ? nullptr : at->second;
}

// The group's picks are rebuilt from the model's list, limited to the serials in these rows, so
// picks made in other groups do not count towards this limit.
void TarotSelectGroupItem::InitData(std::int32_t groupSn, const std::vector<msg::DActivityTarotRewardPoolConf>& rows) {
    selectedList.clear();
    group = groupSn;
    ActivityModel& model = ActivityModel::Instance();
    for (const auto& row : rows) {
        // The reference points into the dictionary, so a newly made row is stored by the
        // assignment and reused on the next call. If making it failed, the null entry stays and is
        // tried again next time.
        TarotSelectItem*& item = selectItemDict[row.sn()];
        if (!item) item = TarotSelectItem::GetItem(part("RewardGrid/Content"));
        if (!item) continue;
        item->InitData(&row, [this](std::int32_t sn) { OnSelect(sn); });
        const bool picked = Has(model.GetSelectRewardList(), row.sn());
        item->SetSelect(picked);
        if (picked) selectedList.push_back(row.sn());
    }
    const auto* conf = model.GetGroupCountConfig(group);
    // Without a group configuration the rows are already filled, but the limit, name and icon keep
    // their earlier values.
    if (!conf) return;
    maxSelectCount = conf->count();
    groupName = conf->name();
    if (auto* icon = hero_view::Find<engine::Image>(&gameObject(), "Image_GroupIcon"))
        icon->set_sprite(AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(IconType::Activity, conf->icon()));
    DialogWindow::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_SelectNum"),
                          LanguageManager::Instance().GetLanguageText("UI_Window_tarot_suits_select_info", maxSelectCount));
    refreshGroupName();
}

void TarotSelectGroupItem::refreshGroupName() {
    if (groupName.empty()) return;
    const std::string count = std::to_string(selectedList.size()) + "/" + std::to_string(maxSelectCount);
    // With a limit of 3, two picks show 2/3 in #F65356 and three show 3/3 in #ADFF31.
    const bool full = static_cast<std::int32_t>(selectedList.size()) >= maxSelectCount;
    // The name key comes from the server: a key the table lacks shows as it came, without markup.
    std::string name = Lang(groupName);
    if (name == groupName) name = RichTextEscape::Escape(name);
    DialogWindow::SetText(hero_view::Find<engine::Text>(&gameObject(), "Text_GroupName"),
                          name + "  " + (full ? "<color=#ADFF31>" : "<color=#F65356>") + count + "</color>");
}

// A tap on a picked reward drops it before the limit is looked at, so a full group can still be
// changed. With a limit of 3 and three picks, a fourth reward only brings up the tip.
void TarotSelectGroupItem::OnSelect(std::int32_t sn) {
    if (Has(selectedList, sn)) return SetSelectReward(sn, false);
    if (static_cast<std::int32_t>(selectedList.size()) >= maxSelectCount) {
        TipManager::Instance().ShowErrorTip(LanguageManager::Instance().GetLanguageText("tarot_suit_over_selected_msg", maxSelectCount), 0,
                                            true, 1);
        return;
    }
    const auto* row = ActivityModel::Instance().GetRewardConfig(sn);
    if (!row) return;
    // Hiding the notice drops the record that holds this action, so what it needs is copied first.
    const DialogAction mark = [this, sn] {
        TarotSelectGroupItem* group = this;
        const std::int32_t picked = sn;
        UITwoManager::HideWindow(kConfirm);
        group->SetSelectReward(picked, true);
    };
    const bool food = row->bonussn() == 2, iron = row->bonussn() == 3;
    // Only type 1 with serial 2 or 3 needs the question; other rewards are marked at once, through
    // the same action the dialog's button uses.
    if (row->bonustype() != 1 || (!food && !iron)) return mark();
    const PlayerModel& player = PlayerModel::Instance();
    const std::int64_t storage = food ? player.Max_Food() : player.Max_Mineral();
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = Lang("out_or_storage_title_001");
    // The reward is compared with the storage's maximum, not with what it holds now. With a
    // maximum of 1000, a reward of 1500 opens the two-button warning and one of 1000 the
    // single-button notice.
    if (storage < row->bonusamount()) {
        dialog.OpenType = OpenTwiceNotarizeType::TwoButton_Ok_Cancel;
        dialog.InfoID = Lang("tarot_resource_overmax_msg2");
        // In the two-button form the roles are crossed: NotarizeAc only closes the dialog, while
        // CancelAc takes the reward. Their label keys are assigned to match.
        dialog.NotarizeAc = [] { UITwoManager::HideWindow(kConfirm); };
        dialog.CancelAc = mark;
        dialog.NotarizeID = "UI_Window_TwiceNotarize_04";
        dialog.CancelID = "commander_information_btn_001";
    } else {
        dialog.OpenType = OpenTwiceNotarizeType::OneOK;
        dialog.InfoID = Lang("tarot_resource_overmax_msg");
        dialog.OK = mark;
        dialog.OKID = "commander_information_btn_001";
    }
    // std::any holds its own copy of the parameters, so the local may go out of scope while the
    // window is open.
    UITwoManager::ShowWindow(kConfirm, std::any(dialog), nullptr, -1, AlignType::None);
}

// The model is told 1 for a pick and 0 for a drop. Repeating either is harmless to the group's
// list: a serial is added only if absent, and removing a missing one changes nothing.
void TarotSelectGroupItem::SetSelectReward(std::int32_t sn, bool selected) {
    ActivityModel& model = ActivityModel::Instance();
    if (!selected) {
        selectedList.erase(std::remove(selectedList.begin(), selectedList.end(), sn), selectedList.end());
        model.SetSelectRewardList(0, sn);
    } else {
        if (!Has(selectedList, sn)) selectedList.push_back(sn);
        model.SetSelectRewardList(1, sn);
    }
    // The mark is taken from the list rather than from the argument, so it cannot disagree with
    // the count in the title.
    if (TarotSelectItem* item = Item(sn)) item->SetSelect(Has(selectedList, sn));
    refreshGroupName();
    // The callback runs last, so whoever listens finds the list, model, mark and title already
    // updated.
    DialogWindow::Run(selectCallback);
}
