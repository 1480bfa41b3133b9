/*
 * Draws the alliance's titan tab and provides the drawing helpers in titan_view that its rows use.
 * While open, the tab listens for alliance updates and rebuilds its rows from AllianceTitanData on
 * each one: an entry without a titan id becomes a count-down row, any other a full titan row.
 * Between updates, a timer tick refreshes only the time texts, at most once per second. Models
 * load asynchronously, so a row can be gone by the time its model arrives.
 */
#include "features/alliance/AllianceTitanViews.h"

#include <algorithm>
#include <cctype>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/ViewTemplate.h"
#include "features/alliance/AllianceModel.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/TipManager.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace titan_view {

void SetStars(engine::SceneObject* root, int slots, int shown) {
    // Children are named from Star1 upward. With 20 slots and 3 shown, Star1 to Star3 are visible
    // and Star4 to Star20 hidden; hiding matters because the object may have been filled before.
    for (int i = 0; i < slots; ++i) Show(Find(root, "Star" + std::to_string(i + 1)), i < shown);
}

void SetHp(engine::SceneObject* bar, std::int32_t cur, std::int32_t max) {
    if (!bar) return;
    // The share is held between 0 and 1 so the fill cannot leave its track, and a maximum of 0 or
    // less gives an empty bar. The text further down still prints the numbers as passed.
    const float share = max > 0 ? std::clamp(static_cast<float>(cur) / static_cast<float>(max), 0.F, 1.F) : 0.F;
    auto* track = bar->GetComponent<engine::RectTransform>();
    if (auto* fill = Find<engine::RectTransform>(bar, "Image_Fill"); fill && track) {
        const float width = track->sizeDelta().x;
        // On a track 400 wide, 300 of 1200 hit points give a share of 0.25: the fill becomes 100
        // wide and its x is -200 + 50 = -150. Width and position have to change together to hold
        // the left edge still.
        fill->SetSizeDelta({width * share, fill->sizeDelta().y});
        // The fill grows from the bar's left end.
        fill->SetAnchoredPosition({-width / 2 + width * share / 2, fill->anchoredPosition().y});
    }
    SetText(bar, "Text", engine::Format("{0}/{1}", cur, max));
}

// An empty result means the colour is unknown, and Tint then leaves the image as it is.
std::optional<engine::Color> FrameColor(const ConfMonsterRow& monster) {
    if (!monster) return std::nullopt;
    const auto& relation = ConfRelation::Get(monster->relation);
    if (!relation) return std::nullopt;
    return CommonUtil::GetColorFromHtml(std::string_view(relation->cardFrameColor));
}

void LoadModel(engine::SceneObject* anchor, const std::string& model, engine::Vector2 at, float scale) {
    if (!anchor) return;
    // DestroyImmediate shrinks the child list at once, so the loop runs from the last child down;
    // counting up would skip every other one.
    for (int i = anchor->transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&anchor->transform().GetChild(i)->gameObject());
    if (auto* rect = anchor->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
    // Without a started asset layer (tools, tests) there is nothing to load from.
    if (model.empty() || !ResourcesManager::instance().IsInit()) return;
    // The load may finish after the row has been destroyed. The weak reference then yields null in
    // the callback, where a raw pointer would dangle.
    engine::WeakRef<engine::SceneObject> target(anchor);
    AssetItemManager_Spine::Instance().LoadOneAssetItemAsync(
        model,
        AssetItemCallback([target, model, scale](const LoadAssetItemPtr& item) {
            engine::SceneObject* parent = target.get();
            auto tmpl = item && item->Obj ? item->Obj->As<engine::ViewTemplate>() : nullptr;
            engine::SceneObject* prototype = tmpl ? tmpl->Prototype() : nullptr;
            // Nothing is created if the anchor is gone, the asset is not a view template, or the
            // item delivered belongs to another model name.
            if (!parent || !prototype || item->FileName != model) return;
            engine::SceneObject* instance = engine::SceneObject::Instantiate(*prototype, parent, false);
            if (!instance) return;
            instance->SetActive(true);
            instance->transform().SetLocalScale({scale, scale, scale});
            // The offset was already given to the anchor itself, so the instance sits at its
            // origin.
            instance->transform().SetLocalPosition({0, 0, 0});
            // The stand-in figure beside the anchor gives way to the model.
            if (engine::Transform* holder = parent->transform().parent())
                if (engine::Transform* figure = holder->Find("Image_Picture")) Show(&figure->gameObject(), false);
        }),
        AssetLoadedEvents::none);
}

void ShowSkillTip(const ConfMonsterRow& monster, std::int32_t skillId, engine::Vector2 at) {
    if (!monster) return;
    const auto& skill = ConfSkill::Get(skillId);
    if (!skill) return;
    std::string name = Lang(std::string_view(skill->name));
    // Each byte goes through unsigned char because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The tip takes a single list: effects on enemies come first, followed by those on friends.
    std::vector<int> impacts(skill->impactEnemy.begin(), skill->impactEnemy.end());
    impacts.insert(impacts.end(), skill->impactFriend.begin(), skill->impactFriend.end());
    // A skill level below 1 in the table is shown as level 1.
    TipManager::Instance().ShowBigSkillTip(name, impacts, std::max(1, static_cast<int>(monster->skillLv)), at, true, std::nullopt);
}

// Takes seconds, not the milliseconds the titan data holds. The result is zero or negative once
// the time has passed.
std::int64_t Remaining(std::int64_t endSeconds) { return endSeconds - PlayerInfoModel::Instance().CurrentTimestamp64(); }

void FillTop(RowList& rows, const std::vector<AllianceTitanEventPtr>& list) {
    rows.Clear();
    // The list must arrive ranked, since the first three entries are shown as they come and
    // numbered from 1, as in "1.Name".
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        engine::SceneObject* row = rows.Add();
        if (!row || !list[i]) continue;
        SetText(row, "Text_Name", engine::Format("{0}.{1}", i + 1, Player(list[i]->MemberName)));
        SetText(row, "Text_Damage", engine::Format("{0}", list[i]->Damage));
    }
}

void Tint(engine::SceneObject* o, const std::optional<engine::Color>& color) {
    // A missing object, a missing image component or an unknown colour each leave everything
    // untouched, so callers need no checks of their own.
    if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr; image && color) image->set_color(*color);
}

}  // namespace titan_view

namespace {

using titan_view::Tint;

// Division truncates toward zero, so the -1 that marks an alliance without a hunt becomes 0 here
// and can no longer be told from a time that is over.
std::int64_t Seconds(std::int64_t ms) { return ms / 1000; }

// A time block that shows only while time is left.
void ShowTime(engine::SceneObject* block, engine::SceneObject* text, std::int64_t endTime) {
    const std::int64_t left = titan_view::Remaining(endTime);
    Show(block, left > 0);
    Show(text, left > 0);
    // The text is set only while time is left; afterwards the old one stays behind the hidden
    // object.
    if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr; label && left > 0) label->set_text(TimeHelper::ToTimeText4(left));
}

}  // namespace

// --- count-down row ---

void AllianceTitanItemScript1::SetData(std::shared_ptr<AllianceTitanInfo> titan) {
    m_AllianceTitanInfo = std::move(titan);
    if (!m_AllianceTitanInfo) return;
    m_EndTime = Seconds(m_AllianceTitanInfo->EndTime);
    // Tests the original milliseconds, because m_EndTime has already lost the -1: Seconds(-1) is
    // 0. Exactly one of the two blocks is visible.
    Show(Find(root_, "Rect_NotOpen"), m_AllianceTitanInfo->EndTime < 0);
    Show(Find(root_, "Rect_Next"), m_AllianceTitanInfo->EndTime >= 0);
    SetEndTime();
}

// This row has no separate time block, so only the text is hidden when the time runs out.
void AllianceTitanItemScript1::SetEndTime() { ShowTime(nullptr, Find(root_, "Text_Time"), m_EndTime); }

// --- titan row ---

AllianceTitanItemScript2::AllianceTitanItemScript2(engine::SceneObject* root)
    : root_(root), top_(Find(root, "Rect_Top3/Item"), Find(root, "Rect_Top3/Viewport/Content"), 4.0f) {
    // The handlers are attached once and look up the stored callbacks at click time, so SetData
    // can replace those without attaching anything again. They capture this, which ties them to
    // the lifetime of the row script.
    OnClick(Find(root_, "GameButton_More"), [this] {
        if (m_OnMoreClick) m_OnMoreClick();
    });
    OnClick(Find(root_, "GameButton_Attack"), [this] {
        if (m_OnAttackClick) m_OnAttackClick();
    });
}

void AllianceTitanItemScript2::SetData(AllianceTitanData& data, std::shared_ptr<AllianceTitanInfo> titan, std::function<void()> onMore,
                                       std::function<void()> onAttack) {
    // Only the address is kept, so the data object has to outlive the row.
    m_AllianceTitanData = &data;
    m_AllianceTitanInfo = std::move(titan);
    m_OnMoreClick = std::move(onMore);
    m_OnAttackClick = std::move(onAttack);
    if (!m_AllianceTitanInfo) return;
    m_EndTime = Seconds(m_AllianceTitanInfo->EndTime);
    // The end time and the damage list must both be in place before UpdateView, which reads them
    // for the time block and the More button.
    m_AllianceTitanDamageList = data.GetTopAllianceTitanDamageList();
    titan_view::FillTop(top_, m_AllianceTitanDamageList);
    UpdateView();
}

// Needs a titan: it dereferences the pointer unchecked and relies on SetData having returned early
// on null.
void AllianceTitanItemScript2::UpdateView() {
    const AllianceTitanInfo& t = *m_AllianceTitanInfo;
    const bool rare = t.Type() == TitanType::Rare;
    SetText(root_, "Text_Name", t.Name());
    Show(Find(root_, "Image_Rare"), rare);
    titan_view::SetStars(Find(root_, "Rect_Stars"), 20, t.Star());
    titan_view::SetHp(Find(root_, "Slider_Hp"), t.CurHp, t.MaxHp());
    // The plain frame asks for Ordinary and not merely for not rare, so a titan of type None shows
    // neither frame.
    Show(Find(root_, "Image_Frame"), t.Type() == TitanType::Ordinary);
    Show(Find(root_, "Image_FrameRare"), rare);
    const auto color = titan_view::FrameColor(t.ConfMonster());
    Tint(Find(root_, "Image_IconEffect"), color);
    Tint(Find(root_, "Image_RareFrame2"), color);
    Show(Find(root_, "Image_RareFrame1"), rare);
    Show(Find(root_, "Image_RareFrame2"), rare);
    const auto monster = t.ConfMonster();
    // The table size is in percent and the row shows models at three quarters of it: size 120
    // gives 1.2 * 0.75 = 0.9. Without a monster row the scale is 0.75.
    titan_view::LoadModel(Find(root_, "Rect_Mask/Rect_Model"), t.Model(), {0, -110}, monster ? static_cast<float>(monster->size) / 100.F * 0.75F : 0.75F);
    const int state = m_AllianceTitanData ? m_AllianceTitanData->State : 1;
    std::string stateText, attack = Lang("ui_tips_title_Attack");
    // Once the titan is defeated or has escaped, a state text appears and the attack button gets
    // another caption. Its click still runs the same callback. In other states the text is set
    // empty, which clears an earlier one.
    if (state == 2 || state == 3) {
        stateText = Lang(state == 2 ? "titan_defeated_desc_001" : "titan_escaped_desc_001");
        attack = Lang("player_info_panel_btn_001");
    }
    SetText(root_, "Text_State", stateText);
    SetText(root_, "GameButton_Attack/Text", attack);
    const auto label = t.LabelSprite();
    Show(Find(root_, "Image_Label"), label != nullptr);
    if (auto* image = Find<engine::Image>(root_, "Image_Label"); image && label) image->set_sprite(label);
    Show(Find(root_, "Rect_Drop"), rare);
    // The drop icon is looked up only for rare titans, since its block is hidden for the others.
    if (auto* icon = Find<engine::Image>(root_, "Rect_Drop/Image_Icon"); icon && rare) icon->set_sprite(t.DropItemIconSprite());
    SetEndTime();
    // FillTop shows three entries, so the button appears only from a fourth attacker on.
    Show(Find(root_, "GameButton_More"), m_AllianceTitanDamageList.size() > 3);
}

void AllianceTitanItemScript2::SetEndTime() { ShowTime(Find(root_, "Rect_Time"), Find(root_, "Rect_Time/Text"), m_EndTime); }

// --- the tab ---

AllianceTitansScript::AllianceTitansScript(engine::SceneObject* root, int windowId)
    : UIInlineView(root, windowId), onUpdate_(this, 1, [this](const std::any&) { OnUpdateView(); }) {}

void AllianceTitansScript::OnInit() {
    item1_ = FindChild("Scroll View/Item1");
    item2_ = FindChild("Scroll View/Item2");
    // The list has no template of its own because its rows come in two kinds; each Add passes the
    // one it needs.
    list_ = RowList(nullptr, FindChild("Scroll View/Viewport/Content"), 10.0f);
}

void AllianceTitansScript::OnOpen() {
    // The flag keeps a repeated open from registering the handlers twice, and lets OnClose undo
    // exactly one registration.
    if (listening_) return;
    listening_ = true;
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(engine::Delegate<void()>(this, &AllianceTitansScript::Tick));
}

void AllianceTitansScript::OnClose() {
    if (!listening_) return;
    listening_ = false;
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    // The delegate is built anew from the same object and method as in OnOpen, so the two must be
    // changed together for the removal to match.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(engine::Delegate<void()>(this, &AllianceTitansScript::Tick));
}

void AllianceTitansScript::Clear() {
    // The scene rows are cleared before the scripts are freed, because the scripts' button
    // handlers point back at them.
    list_.Clear();
    counts_.clear();
    titans_.clear();
}

void AllianceTitansScript::OnUpdateView() {
    Clear();
    AllianceTitanData& data = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData();
    // Window id and data are copied into the click handlers, so these do not need the tab object
    // when they run.
    const int owner = WindowId();
    const std::any ownerData = Data();
    for (const auto& titan : data.GetAllianceTitanInfoList()) {
        if (!titan) continue;
        // Covers both a coming titan, whose id is never set, and an alliance without a hunt; the
        // row tells them apart by the end time.
        if (titan->Id < 1) {
            engine::SceneObject* row = list_.Add(item1_);
            if (!row) continue;
            counts_.push_back(std::make_unique<AllianceTitanItemScript1>(row));
            counts_.back()->SetData(titan);
            continue;
        }
        engine::SceneObject* row = list_.Add(item2_);
        if (!row) continue;
        titans_.push_back(std::make_unique<AllianceTitanItemScript2>(row));
        titans_.back()->SetData(
            data, titan, [owner, ownerData] { WindowMemoryManager::ShowWindow(owner, ownerData, 1812, {}); },
            [owner, ownerData, titan] { WindowMemoryManager::ShowWindow(owner, ownerData, 1811, std::any(titan)); });
    }
    // The rows have just drawn their times, so Tick can skip the rest of this second.
    lastSecond_ = PlayerInfoModel::Instance().CurrentTimestamp64();
}

void AllianceTitansScript::Tick() {
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    // The timer fires far more often than the texts change. Testing for a different second, not a
    // later one, also refreshes the rows when the clock is set back.
    if (now == lastSecond_) return;
    lastSecond_ = now;
    for (auto& row : counts_) row->SetEndTime();
    for (auto& row : titans_) row->SetEndTime();
}
