/*
 * Keeps one map marker in step with the alliance model. OpenData subscribes to the alliance
 * refresh, and both it and each refresh hide the marker, copy the current titan in UpdateData and
 * let UpdateView show it again if there is something to show. OnFrame only renews the countdown
 * from the copied end time and does not ask the model again. Close ends the subscription, and with
 * it the answer to presses, but leaves the marker as it is drawn.
 */
#include "features/worldmap/campaign/AllianceTitanBossItemScript.h"

#include <algorithm>
#include <any>
#include <cstdint>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceRecords.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr std::string_view kAllianceRefresh = "ApplicationCMD_ALLIANCE_REFRESH";
constexpr int kStars = 5;
}  // namespace

AllianceTitanBossItemScript::AllianceTitanBossItemScript(engine::SceneObject* marker) : marker_(marker) {
    DialogWindow::OnClick(hero_view::Find<GameButton>(marker_, "Rect_Root/GameButton_Item"), [this] {
        if (listening_) OnItemClick();
    });
}

AllianceTitanBossItemScript::~AllianceTitanBossItemScript() { Close(); }

engine::SceneObject* AllianceTitanBossItemScript::find(std::string_view path) const { return hero_view::Find(marker_, path); }

void AllianceTitanBossItemScript::Show(bool shown) { hero_view::Show(marker_, shown); }

void AllianceTitanBossItemScript::OpenData() {
    Show(false);
    // The flag keeps a second OpenData without a Close from registering the callback twice. The
    // subscription comes before the alliance check, so a player who joins an alliance later still
    // gets the marker through a refresh.
    if (!listening_) NotificationManager::Instance().Add(kAllianceRefresh, onRefresh_);
    listening_ = true;
    if (!AllianceModel::Instance().HasLeague()) return;
    UpdateData();
    UpdateView();
}

void AllianceTitanBossItemScript::Close() {
    if (listening_) NotificationManager::Instance().Remove(kAllianceRefresh, onRefresh_);
    listening_ = false;
}

// Only a value of exactly 1 shows the content; 0.99 hides it, so there is no gradual fade. It
// switches Rect_Root, not the marker itself, so it does not undo what Show decided.
void AllianceTitanBossItemScript::CrossFadeAlpha(float value) { hero_view::Show(find("Rect_Root"), value == 1.0f); }

void AllianceTitanBossItemScript::OnAllianceRefresh() {
    Show(false);
    if (!AllianceModel::Instance().HasLeague()) return;
    UpdateData();
    UpdateView();
}

void AllianceTitanBossItemScript::UpdateData() {
    m_AllianceTitanInfo = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData().GetCurAllianceTitanInfo();
    // An end time of 0 still counts as shown; only a negative one or a missing titan hides the
    // marker.
    m_IsShow = m_AllianceTitanInfo && m_AllianceTitanInfo->EndTime >= 0;
    // Divided by 1000 to match the timestamp that SetEndTime subtracts: 5,000,000 becomes 5000,
    // and at timestamp 4990 there are 10 seconds left.
    m_EndTime = m_AllianceTitanInfo ? m_AllianceTitanInfo->EndTime / 1000 : 0;
}

void AllianceTitanBossItemScript::UpdateView() {
    // Counted before the early return, so a redraw that finds nothing to show also makes a figure
    // still loading from an earlier draw out of date.
    ++draws_;
    if (!m_IsShow || !m_AllianceTitanInfo) return;
    const auto [x, y] = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData().CurTitanPos();
    if (marker_) marker_->transform().SetLocalPosition({x, y, 0});
    const AllianceTitanInfo& titan = *m_AllianceTitanInfo;
    // The two tests complement each other for a whole-number id, so exactly one of the two panels
    // is on: id 7 shows the titan, id 0 the wait for the next.
    hero_view::Show(find("Rect_Root/Rect_Titan"), titan.Id > 0);
    hero_view::Show(find("Rect_Root/Rect_Next"), titan.Id < 1);
    if (titan.Id > 0) {
        // A titan row without hit points shows an empty bar, not a division by zero.
        const std::int32_t maxHp = titan.MaxHp();
        if (auto* hp = hero_view::Find<engine::Slider>(marker_, "Rect_Root/Rect_Titan/Slider_Hp"))
            hp->set_value(maxHp > 0 ? static_cast<float>(titan.CurHp) / static_cast<float>(maxHp) : 0.0f);
        engine::SceneObject* parent = find("Rect_Root/Rect_Titan/Rect_IconModelParent");
        if (parent) {
            // The figure of the last draw is removed at once, before the new load starts;
            // otherwise each refresh would add another figure under the same parent.
            OrbexUtil::ClearChildrenImmediate(&parent->transform());
            parent->transform().SetLocalPosition({0, -60, 0});
        }
        const auto monster = titan.ConfMonster();
        // A monster size of 100 gives a scale of 0.45 and 200 gives 0.9; without a monster row the
        // figure takes the scale of size 100.
        const float scale = monster ? static_cast<float>(monster->size) / 100.0f * 0.45f : 0.45f;
        if (parent && ResourcesManager::instance().IsInit()) {
            engine::WeakRef<engine::SceneObject> holder(parent);
            const int draw = draws_;
            AssetItemManager_Spine::Instance().LoadOneAssetItemAsync(
                titan.Model(),
                AssetItemCallback([this, holder, draw, scale](const LoadAssetItemPtr& loaded) {
                    const auto tmpl = loaded && loaded->Obj ? loaded->Obj->As<engine::ViewTemplate>() : nullptr;
                    // The load may end after the holder is gone, without a usable template, or
                    // after a newer draw; in each case no figure is added.
                    if (!holder || !tmpl || draw != draws_) return;
                    if (engine::SceneObject* body = tmpl->Instantiate(holder.get())) {
                        body->transform().SetLocalPosition({0, 0, 0});
                        body->transform().SetLocalScale({scale, scale, scale});
                    }
                }),
                AssetLoadedEvents::none);
        }
        // With 3 stars, Image_Star1 to Image_Star3 are shown and the last two hidden, so stars of
        // an earlier titan do not linger.
        for (int i = 0; i < kStars; ++i)
            hero_view::Show(find("Rect_Root/Rect_Titan/Rect_Stars/Image_Star" + std::to_string(i + 1)), i < titan.Star());
    }
    SetEndTime();
    Show(true);
}

void AllianceTitanBossItemScript::SetEndTime() {
    const std::int64_t left = m_EndTime - PlayerInfoModel::Instance().CurrentTimestamp64();
    // The cap keeps a very long wait within 32 bits before it is formatted. Once the time has run
    // out, both labels are hidden and their text is left alone.
    const std::string text = left > 0 ? TimeHelper::ToTimeText4(std::min<std::int64_t>(left, INT32_MAX)) : "";
    for (const char* path : {"Rect_Root/Rect_Titan/Text_BossTime", "Rect_Root/Rect_Next/Text_NextTime"}) {
        auto* label = hero_view::Find<engine::Text>(marker_, path);
        hero_view::Show(label, left > 0);
        if (left > 0) hero_view::SetText(label, text);
    }
}

void AllianceTitanBossItemScript::OnFrame(float realTime) {
    // The negative start value lets the first call through at once. After a tick at 12.3 the next
    // comes at the first frame from 13.3 on.
    if (nextTick_ >= 0.0f && realTime < nextTick_) return;
    nextTick_ = realTime + 1.0f;
    SetEndTime();
}

void AllianceTitanBossItemScript::OnItemClick() {
    if (!m_AllianceTitanInfo) return;
    // Between titans the marker counts down to the next one: a tap says when it comes, where the
    // marker of a beaten titan answered nothing.
    if (m_AllianceTitanInfo->Id <= 0) {
        const std::int64_t left = m_EndTime - PlayerInfoModel::Instance().CurrentTimestamp64();
        if (left > 0)
            TipManager::Instance().ShowErrorTip(
                LanguageManager::Instance().GetLanguageText("titan_next_arrival_txt", TimeHelper::ToTimeText4(std::min<std::int64_t>(left, INT32_MAX))),
                0, false, 1);
        return;
    }
    // The record travels as a shared pointer to AllianceTitanInfo, so the window must take exactly
    // that type out of the std::any. It shares the titan with this marker, and a later refresh
    // here only replaces the marker's own pointer.
    UITwoManager::ShowWindow(WindowType::Window_AllianceTitanHunt, std::any(m_AllianceTitanInfo), nullptr, -1, AlignType::None);
}
