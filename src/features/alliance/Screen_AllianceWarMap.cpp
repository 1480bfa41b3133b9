/*
 * Runs the alliance war map: two camps of up to 30 rows on a map that can be moved and scaled,
 * with score, timers, log and chat around it. OnData points the screen at the model's war, OnOpen
 * draws it, and notifications heard until OnClose redraw it whole or in part. Choosing a row
 * centres the map on it and decides what the main button does. An attack goes through the team
 * editor, then a marker's travel over a bridge, then the battle screen. The slot maps own the
 * rows; the by-id maps and the own and chosen row are plain pointers to them.
 */
#include "features/alliance/Screen_AllianceWarMap.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "battle/flow/BattleType.h"
#include "battle/flow/BattleWindowParams.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceViewParts.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfSkill.h"
#include "features/viewparts/ChatListItemMain.h"
#include "features/social/chat/NewChatModel.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "state/TeamData.h"
#include "ui/DialogWindow.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/CountDownTime.h"
#include "ui/ShaderManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "assets/media/SoundManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "engine/SettingsStore.h"
#include "features/FeatureText.h"

namespace {

using alliance_view::Find;
using alliance_view::Lang;

// A card the main button may fight: an enemy's with some hero standing. A beaten enemy's card may
// stay chosen after its battle, and a Fight on it only met the server's refusal.
bool IsLiveEnemy(const AllianceWarMemberItemScript* row) {
    return row && row->GetWarButtleInfo() && row->GetWarButtleInfo()->GetCampType() == CampType::Enemy && row->WarMemberInfo() &&
           !row->WarMemberInfo()->IsDeath();
}
using alliance_view::SetText;

using alliance_param::kChatWindow;
using alliance_param::kEditTeamWar;
using alliance_param::kOtherAllianceWindow;
constexpr int kWarAttackInfo = 1818, kWarDescription = 1819;
// kSlots counts the slots of one camp, not of the map. Slot numbers run from 1 to 30, as in the
// scene's node names.
constexpr int kBattleScreen = 2, kSlots = 30;
constexpr float kLookScale = 1.8F, kLookTime = 0.2F, kDropScale = 1.3F, kDropTime = 0.6F, kBlockerTime = 0.3F;
// Half the width of the middle band: a coordinate from -20 to 20 counts as lying on neither side
// when a path picks its bridge.
constexpr float kBridgeThreshold = 20.F;
constexpr const char* kChatSettingKey = "AllianceWarMapChatHidden";

using feature_text::Upper;
// Gives the map position that brings point p to the middle: the map has to move the opposite way,
// by the scaled distance. A slot at (100, -50) under scale 1.8 needs the map at (-180, 90).
engine::Vector3 Scaled(engine::Vector3 p, float s) { return {-p.x * s, -p.y * s, 0}; }
std::int64_t SecondsLeft(std::int64_t until) { return WholeSecondsLeft(until, PlayerInfoModel::Instance().CurrentTimestampMiSecond()); }
std::string Coloured(std::string_view key) { return engine::Format("<color=#FFEE2D>{0}</color>", Upper(Lang(key))); }

}  // namespace

Screen_AllianceWarMap::Screen_AllianceWarMap() = default;
// Callbacks held by timers, the team editor and markers carry a weak_ptr to alive_ and ask whether
// it still locks, so they stop once this member is released. Listeners go here as well, for a
// screen destroyed without being closed; after a normal close the call finds nothing to do.
Screen_AllianceWarMap::~Screen_AllianceWarMap() {
    *alive_ = false;
    RemoveListener();
}

// --- pure rules ---

float Screen_AllianceWarMap::GetMoveTime(int startIndex, int endIndex) {
    // The slots are counted in rows of five, rounded up: index 0 gives 0, 1 to 5 give 1, 6 to 10
    // give 2. The cast must come before the division, since 7 / 5 in integers is already 1 and
    // nothing would be left to round up.
    const auto rows = [](int index) { return static_cast<int>(std::ceil(static_cast<float>(index) / 5.F)); };
    // A base of 1.2 seconds plus 0.3 for each row at both ends. From index 7 to index 12 that is
    // 1.2 + 0.3 * 2 + 0.3 * 3 = 2.7 seconds.
    return 1.2F + 0.3F * static_cast<float>(rows(startIndex)) + 0.3F * static_cast<float>(rows(endIndex));
}

// Builds the way from one slot to another over a bridge. The bridges must come as left lower, left
// upper, right lower, right upper. From (100, -200) to (-80, 300) the way is the start,
// bridges[2], bridges[3], the end.
std::vector<engine::Vector3> Screen_AllianceWarMap::SetBridgeMovePath(engine::Vector3 start, engine::Vector3 end,
                                                                       const std::array<engine::Vector3, 4>& bridges) {
    std::vector<engine::Vector3> path{start};
    // The start's own side decides; the end's side counts just when the start lies in the middle
    // band. A start at x = -10 with an end at x = 50 goes right, while a start at x = -60 goes
    // left wherever it ends.
    const bool right = start.x > kBridgeThreshold || (std::abs(start.x) <= kBridgeThreshold && end.x > kBridgeThreshold);
    const engine::Vector3 lower = bridges[right ? 2 : 0], upper = bridges[right ? 3 : 1];
    // The bridge's near end comes first: upper for a start in the upper half, lower for one in the
    // lower half. A start within the middle band gets no bridge points, and its path is the
    // straight line from start to end.
    if (start.y > kBridgeThreshold) {
        path.push_back(upper);
        path.push_back(lower);
    } else if (start.y < -kBridgeThreshold) {
        path.push_back(lower);
        path.push_back(upper);
    }
    path.push_back(end);
    return path;
}

// --- binding and life cycle ---

engine::SceneObject* Screen_AllianceWarMap::Child(std::string_view path) const { return Find(ViewRoot(), path); }
// Paths here are relative to Rect_View. The map and the attack blocker, Rect_AttackBg, are looked
// up from the root, so they go through Child.
engine::SceneObject* Screen_AllianceWarMap::ViewChild(std::string_view path) const { return Find(Child("Rect_View"), path); }

// Sets up what lasts over several openings: the move control, the slots, the two lists and the
// buttons. The button callbacks read m_AllianceWarInfo when clicked, not now, so they act on the
// war shown at that moment.
void Screen_AllianceWarMap::OnInit() {
    UIScreen::OnInit();
    if (engine::SceneObject* map = Child("Rect_MapRoot")) {
        m_ScreenMoveCtl = std::make_unique<ScreenMoveCtl>(&map->transform(), engine::Vector2{1.F, 1.8F}, engine::Vector2{-180.F, 180.F},
                                                          engine::Vector2{-440.F, 440.F}, 2.F);
        m_ScreenMoveCtl->moveParam().springbackMoveMinSpeed = 3;
        m_ScreenMoveCtl->moveParam().springbackMoveSpeed = 6;
        m_ScreenMoveCtl->moveParam().rectLimitScaleRateRange = {1.5F, 2.F};
    }
    // In seconds: SetEndTime brings up the large count-down once the fighting stage has this much
    // time left or less.
    m_CountDownTime = 60;
    if (engine::SceneObject* big = ViewChild("Rect_CountDownTime")) {
        m_CountDownWidget = big->AddComponent<CountDownTime>();
        m_CountDownWidget->cdText = Find<engine::Text>(big, "Text");
    }
    for (bool own : {true, false}) {
        auto& parents = own ? m_MyWarMemberItemParents : m_EnemyWarMemberItemParents;
        auto& rows = own ? m_MyWarMemberItemScripts : m_EnemyWarMemberItemScripts;
        for (int k = 1; k <= kSlots; ++k) {
            engine::SceneObject* slot = Child(engine::Format(own ? "Rect_MapRoot/Rect_MapList/Rect_Down/Item{0}" : "Rect_MapRoot/Rect_MapList/Rect_Up/Item{0}", k));
            if (!slot) continue;
            // The slot is recorded before its row is made, so PlaceSide can hide a slot even when
            // no row could be created for it.
            parents[k] = slot;
            if (auto row = AllianceWarMemberItemScript::GetAllianceWarWarMemberItem(slot)) {
                // Both camps' toggles join the one group on Rect_MapList, so a selection belongs
                // to the whole map and not to each camp by itself.
                if (auto* toggle = row->Root()->GetComponent<engine::Toggle>())
                    toggle->set_group(Find<engine::ToggleGroup>(ViewRoot(), "Rect_MapRoot/Rect_MapList"));
                rows[k] = std::move(row);
            }
        }
    }
    m_LogList.InitListView(ViewChild("Rect_Up/Rect_Log/Scroll View"), [this](LoopListView& view, int index) -> engine::SceneObject* {
        // The index is checked against the vector as it is now, because UpdateLogData replaces the
        // vector between the list's requests.
        if (index < 0 || index >= static_cast<int>(m_AllianceWarLatestLogs.size())) return nullptr;
        engine::SceneObject* row = view.NewListViewItem("Item");
        if (row)
            alliance_view::ScriptFor(m_LogRows, row).SetData(m_AllianceWarLatestLogs[static_cast<std::size_t>(index)], [] {
                UITwoManager::ShowWindow(kWarAttackInfo, {}, nullptr, -1, AlignType::None);
            });
        return row;
    }, 0);
    m_ChatList.InitListView(ViewChild("Rect_Down/Chat_Content"), [](LoopListView& view, int index) -> engine::SceneObject* {
        // Rows are filled straight from the chat model's list, with no copy held here. The list
        // may have changed since UpdateChatData set the count, and an entry may be null, so both
        // are tested before a row is taken.
        const auto& chat = NewChatModel::Instance().allianceChatList;
        if (index < 0 || index >= static_cast<int>(chat.size()) || !chat[static_cast<std::size_t>(index)]) return nullptr;
        engine::SceneObject* row = view.NewListViewItem("ItemPrefab1");
        if (row) ChatListItemMain::Fill(*row, *chat[static_cast<std::size_t>(index)], index, true);
        return row;
    }, 0);
    // The stored value means hidden: 0, which is also the default when nothing is stored, shows
    // the chat, and a different value hides it.
    alliance_view::Show(ViewChild("Rect_Down/Chat_Content"), engine::SettingsStore::GetInt(kChatSettingKey, 0) == 0);
    for (int i = 0; i < 3; ++i) GetWarMemberAttackItem()->Hide();

    // The tips stand by the buttons that open them, in world units.
    const auto at = [this](const char* path, float dx, float dy) {
        // Positions are read at the click, so a tip stands where its button is then. Without the
        // button the offset counts from the world's origin.
        engine::SceneObject* button = ViewChild(path);
        const engine::Vector3 p = button ? button->transform().position() : engine::Vector3{};
        return engine::Vector2{p.x + dx, p.y + dy};
    };
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Energy/Rect_Content"), [at] {
        TipManager::Instance().ShowCommonTip(Lang("alliance_war_energy_title"), Lang("alliance_war_energy_desc"),
                                             at("Rect_Up/Rect_Consume/Rect_Energy/Rect_Content", 0.7F, -1.1F), 0.5F);
    });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Up/Rect_Contest/GameButton_Partition"), [at] {
        TipManager::Instance().ShowCommonTip(Lang("alliance_war_tug_title"), Lang("alliance_war_tug_desc"),
                                             at("Rect_Up/Rect_Contest/GameButton_Partition", 0, -1.3F), 0.5F);
    });
    for (int side : {1, 2})
        DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), engine::Format("Rect_Up/Rect_Contest/Item{0}/IconBg", side)), [this, side] {
            if (AllianceModel::Instance().WarCloseTip() || !m_AllianceWarInfo) return;
            const WarButtleInfo& info = side == 1 ? m_AllianceWarInfo->MyWarButtleInfo() : m_AllianceWarInfo->EnemyWarButtleInfo();
            UITwoManager::ShowWindow(kOtherAllianceWindow, std::any(alliance_param::AllianceInfo{info.AllianceId, alliance_param::AllianceInfo::War, info.Energy()}),
                                     nullptr, -1, AlignType::None);
        });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Close/GameButton_Close"), [this] { OnCloseClick(); });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Up/Rect_Setting/GameButton_Setting"), [this, at] {
        TipManager::Instance().ShowAllianceWarMenuTips(
            at("Rect_Up/Rect_Setting/GameButton_Setting", 0, 0),
            [this] {
                // Flips the stored flag: a stored 0 becomes 1 and the chat goes away, anything
                // else becomes 0 and it returns. OnInit reads the same key, so the choice also
                // holds for a map built later.
                const int hidden = engine::SettingsStore::GetInt(kChatSettingKey, 0) == 0 ? 1 : 0;
                engine::SettingsStore::SetInt(kChatSettingKey, hidden);
                alliance_view::Show(ViewChild("Rect_Down/Chat_Content"), hidden == 0);
                TipManager::Instance().HideAllianceWarTips();
            },
            [] {
                TipManager::Instance().HideErrorTip();
                TipManager::Instance().HideAllianceWarTips();
                UITwoManager::ShowWindow(kWarDescription, {}, nullptr, -1, AlignType::None);
            },
            [] {
                TipManager::Instance().HideErrorTip();
                alliance_param::EditTeamAllianceWar param;
                param.teamId = 202;
                param.clearTeam = true;
                UITwoManager::ShowWindow(kEditTeamWar, std::any(std::move(param)), nullptr, -1, AlignType::None);
                TipManager::Instance().HideAllianceWarTips();
            });
    });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Down/Rect_Button/GameButton_Find"), [this] { OnFindClick(); });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Skill/GameButton_Skill"), [this, at] {
        if (!m_AllianceWarInfo) return;
        // PlaceSide hides this button when the table has no entry for the war's SkillId. The
        // look-up is made again because the tip takes its title from the entry.
        const auto& skill = ConfSkill::Get(m_AllianceWarInfo->SkillId);
        if (!skill) return;
        TipManager::Instance().ShowCommonTip(Lang(std::string_view(skill->name)), m_AllianceWarInfo->SkillDesc(),
                                             at("Rect_Up/Rect_Contest/GameButton_Partition", 1.F, -1.7F), 0.5F);
    });
    DialogWindow::OnClick(Find<GameButton>(Child("Rect_View"), "Rect_Down/Chat_Content"), [] {
        auto& chat = NewChatModel::Instance();
        if (!chat.roomInfo) return;
        // The window is opened without a parameter, so the room it is meant for has to be set on
        // the chat model beforehand.
        chat.roomType = ChatType::ALLIANCECHAT;
        UITwoManager::ShowWindow(kChatWindow, {}, nullptr, -1, AlignType::None);
        TipManager::Instance().HideErrorTip();
    });
}

// Takes the opening parameter and resets what the last visit left behind. It fetches the data but
// draws no rows or score; that waits for UpdateView in OnOpen.
void Screen_AllianceWarMap::OnData() {
    UIScreen::OnData();
    WindowParams::AllianceWarMap param;
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing
    // or foreign parameter leaves the default values in place.
    if (const auto* p = std::any_cast<WindowParams::AllianceWarMap>(&Data())) param = *p;
    m_ScreenId = param.ScreenId;
    m_IsBattle = param.IsBattle;
    AllianceModel& model = AllianceModel::Instance();
    model.WarBackScreenId = m_ScreenId;
    // On the way back from a battle this is the enemy just fought, stored by the editor's
    // OnSendFight callback. PlaceSide selects that enemy and centres the map on it; 0 means there
    // is no one to return to.
    m_WarMemberId = m_IsBattle && model.CurAtkWarMemberInfo ? model.CurAtkWarMemberInfo->Id : 0;
    if (m_ScreenMoveCtl) {
        m_ScreenMoveCtl->SetScale(1);
        m_ScreenMoveCtl->SetPoint({0, 0});
        m_ScreenMoveCtl->UpdatePosition(false, false);
    }
    // This flag lets the large count-down start once. Left set from an earlier visit, it would
    // keep the count-down from appearing in this one.
    m_IsCountDownTime = false;
    m_BattleStarting = false;
    UpdateData();
}

// Relies on OnData having run: the tip and the view read the war pointer, m_IsBattle and
// m_WarMemberId set there. Without a war pointer both leave early and the map shows no rows.
void Screen_AllianceWarMap::OnOpen() {
    UIScreen::OnOpen();
    if (m_ScreenMoveCtl) {
        m_ScreenMoveCtl->OnOpen();
        ScreenMoveCtl::Current = m_ScreenMoveCtl.get();
    }
    AddListener();
    alliance_view::Show(Child("Rect_MapRoot"), true);
    alliance_view::Show(Child("Rect_View"), true);
    UITwoManager::HideAllWindow();
    UIFaceManager::Hide();
    OpenTipView();
    UpdateView();
}

void Screen_AllianceWarMap::OnClose() {
    UIScreen::OnClose();
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->OnClose();
    RemoveListener();
    // The opening tip speaks of this map: it goes with the map however the map is left, not only
    // by its close button, so that it never drifts over the next screen.
    TipManager::Instance().HideErrorTip();
    m_ScreenId = 0;
    m_IsBattle = false;
    // Just the pointers are dropped here; the row objects live on in the slot maps. The own row is
    // found again when PlaceSide next fills the own camp, the chosen one when a row is next looked
    // at.
    m_MyselfMemberItem = nullptr;
    m_TargetMemberItem = nullptr;
}

void Screen_AllianceWarMap::OnDispose() {
    UIScreen::OnDispose();
    // The rows' views went with the map's: a later look-up by id must find none.
    m_MyWarMemberItems.clear();
    m_EnemyWarMemberItems.clear();
    m_MyselfMemberItem = nullptr;
    m_TargetMemberItem = nullptr;
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->Dispose();
    // Another control may have become Current meanwhile, so it is cleared only if it is still this
    // one. The comparison must come before reset: afterwards get() is null, and Current would go
    // on pointing at the destroyed control.
    if (ScreenMoveCtl::Current == m_ScreenMoveCtl.get()) ScreenMoveCtl::Current = nullptr;
    m_ScreenMoveCtl.reset();
}

void Screen_AllianceWarMap::AddListener() {
    // The flag keeps a second call from registering the callbacks twice. Each Add below needs its
    // Remove in RemoveListener with the same name, method and wrapper; MsgCallback is for methods
    // that take the notification's value, MsgCallbackForVoid for those that take none.
    if (m_Listening) return;
    m_Listening = true;
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_SCREEN_DOWN_EVENT", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnScreenDown));
    bus.Add("ApplicationCMD_HOME_SCREEN_MOVE", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnScreenMove));
    bus.Add("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnChat));
    bus.Add("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnChat));
    bus.Add("ApplicationCMD_AllianceWarUpdate", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnWarUpdate));
    bus.Add("ApplicationCMD_AllianceWarGridUpdate", MsgCallback(this, &Screen_AllianceWarMap::OnGridUpdate));
    bus.Add("ApplicationCMD_AllianceWarDeleteWarGrid", MsgCallback(this, &Screen_AllianceWarMap::OnDeleteGrid));
    bus.Add("ApplicationCMD_AllianceWarLockTarget", MsgCallback(this, &Screen_AllianceWarMap::OnLockTargetOrLog));
    bus.Add("ApplicationCMD_AllianceWarAttackTargetMovie", MsgCallback(this, &Screen_AllianceWarMap::OnAttackMovie));
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(engine::Delegate<void()>(this, &Screen_AllianceWarMap::OnFrame));
}

void Screen_AllianceWarMap::RemoveListener() {
    // OnClose and the destructor both come here, and the flag turns the second call into nothing.
    // A listener added above but not removed below would still be called after the map has closed.
    if (!m_Listening) return;
    m_Listening = false;
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_SCREEN_DOWN_EVENT", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnScreenDown));
    bus.Remove("ApplicationCMD_HOME_SCREEN_MOVE", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnScreenMove));
    bus.Remove("ApplicationCMD_CHAT_ROOM_ALLIANCE_GAIN_MESSAGE_LIST", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnChat));
    bus.Remove("ApplicationCMD_CHAT_ROOM_ALLIANCE_ADD_MESSAGE", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnChat));
    bus.Remove("ApplicationCMD_AllianceWarUpdate", MsgCallbackForVoid(this, &Screen_AllianceWarMap::OnWarUpdate));
    bus.Remove("ApplicationCMD_AllianceWarGridUpdate", MsgCallback(this, &Screen_AllianceWarMap::OnGridUpdate));
    bus.Remove("ApplicationCMD_AllianceWarDeleteWarGrid", MsgCallback(this, &Screen_AllianceWarMap::OnDeleteGrid));
    bus.Remove("ApplicationCMD_AllianceWarLockTarget", MsgCallback(this, &Screen_AllianceWarMap::OnLockTargetOrLog));
    bus.Remove("ApplicationCMD_AllianceWarAttackTargetMovie", MsgCallback(this, &Screen_AllianceWarMap::OnAttackMovie));
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(engine::Delegate<void()>(this, &Screen_AllianceWarMap::OnFrame));
}

// --- refresh ---

void Screen_AllianceWarMap::UpdateData() {
    // Both are pointers to the model's own objects, not copies, so later reads see the model's
    // current values. They are fetched before the log is updated, since UpdateLogData reads
    // through m_AllianceWarInfo.
    m_AllinaceWarData = &AllianceModel::Instance().MyWarData();
    m_AllianceWarInfo = &m_AllinaceWarData->GetAllianceWarInfo();
    UpdateLogData();
    UpdateChatData();
}

// Redraws everything from the current war, on opening and at each war update. The optional parts
// are hidden first, and the steps below show again those that the stage calls for.
void Screen_AllianceWarMap::UpdateView() {
    alliance_view::Show(Child("Rect_AttackBg"), false);
    for (const char* part : {"Rect_TeamWarning", "Rect_Spectator", "Rect_CountDownTime"}) alliance_view::Show(ViewChild(part), false);
    // Its once-a-second tick runs on while hidden; a stopped widget must not hide itself later.
    if (m_CountDownWidget) {
        m_CountDownWidget->CancelInvoke();
        m_CountDownWidget->SetEnabled(false);
    }
    if (!m_AllianceWarInfo) return;
    const int own = m_AllianceWarInfo->MyWarButtleInfo().Point, enemy = m_AllianceWarInfo->EnemyWarButtleInfo().Point;
    SetText(Child("Rect_View"), "Rect_Up/Rect_Contest/Item1/Num", std::to_string(own));
    SetText(Child("Rect_View"), "Rect_Up/Rect_Contest/Item2/Num", std::to_string(enemy));
    const float ownShare = alliance_view::TugShare(own, enemy), enemyShare = alliance_view::TugShare(enemy, own);
    // The two bars share one track; the partition stands where they meet.
    constexpr float kTrack = 1000.F;
    if (auto* bar = Find<engine::RectTransform>(Child("Rect_View"), "Rect_Up/Rect_Contest/Item1/Score"))
        bar->SetSizeDelta({kTrack * ownShare, bar->sizeDelta().y});
    if (auto* bar = Find<engine::RectTransform>(Child("Rect_View"), "Rect_Up/Rect_Contest/Item2/Score"))
        bar->SetSizeDelta({kTrack * enemyShare, bar->sizeDelta().y});
    // The track runs from -500 to 500 around its centre. With an own share of 0.6 the own bar is
    // 600 wide and the partition stands at -500 + 600 = 100.
    if (auto* partition = Find<engine::RectTransform>(Child("Rect_View"), "Rect_Up/Rect_Contest/Partition"))
        partition->SetAnchoredPosition({-kTrack / 2 + kTrack * ownShare, partition->anchoredPosition().y});
    SetText(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Energy/Rect_Content/Image_Bg/Text_Energy", std::to_string(m_AllianceWarInfo->CurEnergy));
    // Must come before SetEndTime: it raises m_StageTick while a stage's clock runs, and without
    // that flag SetEndTime returns before writing the remaining time.
    SetWarStage();
    SetMyAllianceInfo();
    SetEnemyAllianceInfo();
    SetEnergyTime();
    SetEndTime();
}

void Screen_AllianceWarMap::SetFindButton(bool enabled) {
    auto* find = Find<GameButton>(Child("Rect_View"), "Rect_Down/Rect_Button/GameButton_Find");
    if (!find) return;
    find->SetButtonEnable(enabled);
    using Framework::Manager::ShaderManager;
    using Framework::Manager::ShaderType;
    ShaderManager::SetEffect(&find->transform(), enabled ? ShaderType::None : ShaderType::ImageGray);
}

// Sets the stage's title, the spectator sign and the main button. Where the clock still runs it
// leaves the time text to SetEndTime by raising m_StageTick; otherwise it writes a fixed text in
// its place.
void Screen_AllianceWarMap::SetWarStage() {
    if (!m_AllianceWarInfo) return;
    const AllianceWarInfo& war = *m_AllianceWarInfo;
    engine::SceneObject* view = Child("Rect_View");
    // Shared by a war that is over and by a fighting stage whose time has run out while WarStage
    // still says BattleBegan. In both, the main button is switched off.
    const auto finished = [&](const std::string& time) {
        SetText(view, "Rect_Up/Rect_Consume/Rect_Time/Image_Bg/Text", time);
        SetText(view, "Rect_Up/Rect_Consume/Rect_Stage/Text", Upper(Lang("alliance_war_finish_title")));
        alliance_view::Show(ViewChild("Rect_Spectator"), war.Spectator);
        SetFindButton(false);
    };
    switch (war.WarStage) {
        case AllianceWarStage::BattleEnd:
            finished(Coloured(war.WinStatus == 1   ? "alliance_war_victory_txt"
                              : war.WinStatus == 2 ? "alliance_war_defeated_txt"
                                                   : "alliance_war_draw_txt"));
            break;
        case AllianceWarStage::BattleBegan:
            // The clock has ended but the result is not in yet, so a processing text stands in for
            // it until an update brings the next stage.
            if (war.IsEndTime()) {
                finished(Coloured("event_quest_processing_txt"));
                break;
            }
            m_StageTick = true;
            SetText(view, "Rect_Up/Rect_Consume/Rect_Stage/Text", Lang("alliance_war_time_of_war_title"));
            SetFindButton(!war.Spectator);
            alliance_view::Show(ViewChild("Rect_Spectator"), war.Spectator);
            break;
        case AllianceWarStage::BattleBefore:
            // Preparation has run out but fighting has not been announced. The main button stays
            // usable for players who are not spectators, unlike at the end of the fighting stage.
            if (war.IsEndTime())
                SetText(view, "Rect_Up/Rect_Consume/Rect_Time/Image_Bg/Text", Coloured("alliance_war_start_soon"));
            else
                m_StageTick = true;
            SetText(view, "Rect_Up/Rect_Consume/Rect_Stage/Text", Lang("alliance_war_preparation_title"));
            SetFindButton(!war.Spectator);
            alliance_view::Show(ViewChild("Rect_Spectator"), war.Spectator);
            break;
        default: SetFindButton(false); break;
    }
    SetGameButtonState();
}

// True while the saved defence team is not full. The warning sign and the opening tip ask this
// during the preparation stage.
bool Screen_AllianceWarMap::DefenceTeamLacks() const {
    return !EditTeamNewModel::Instance().GetTeamData(static_cast<int>(TeamType::AllianceBattleDefTeam)).TeamHeroIsFull();
}

// Fills one camp from the war's member list: the first member goes to slot 1, the second to slot
// 2, and so on. Rows are reused, so a member may sit in another row after each call; code that
// keeps a member for later should keep its id and look the row up again.
void Screen_AllianceWarMap::PlaceSide(bool own) {
    auto& parents = own ? m_MyWarMemberItemParents : m_EnemyWarMemberItemParents;
    auto& rows = own ? m_MyWarMemberItemScripts : m_EnemyWarMemberItemScripts;
    auto& byId = own ? m_MyWarMemberItems : m_EnemyWarMemberItems;
    // All slots are hidden and the ids forgotten before the test for a war, so a shorter list
    // leaves no old members on the map, and no war leaves the camp empty.
    for (auto& [k, slot] : parents) alliance_view::Show(slot, false);
    byId.clear();
    if (own) alliance_view::Show(ViewChild("Rect_TeamWarning"), false);
    if (!m_AllianceWarInfo) return;
    WarButtleInfo& side = own ? m_AllianceWarInfo->MyWarButtleInfo() : m_AllianceWarInfo->EnemyWarButtleInfo();
    const std::string item = own ? "Rect_Up/Rect_Contest/Item1/" : "Rect_Up/Rect_Contest/Item2/";
    if (auto* bg = Find<engine::Image>(Child("Rect_View"), item + "IconBg")) bg->set_sprite(side.IconBgSprite());
    if (auto* icon = Find<engine::Image>(Child("Rect_View"), item + "IconBg/Icon")) {
        engine::SpritePtr sprite = side.IconSprite();
        icon->gameObject().SetActive(sprite != nullptr);
        if (sprite) icon->set_sprite(std::move(sprite));
    }
    SetText(Child("Rect_View"), item + "Name", alliance_view::Player(side.AllianceName));
    const AllianceWarStage stage = m_AllianceWarInfo->WarStage;
    if (!own) {
        if (auto* skill = Find<engine::Image>(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Skill/GameButton_Skill/Icon"))
            skill->set_sprite(m_AllianceWarInfo->SkillSprite());
        // An enemy without a war skill has none to tell of: its button, which would answer nothing, stays away.
        alliance_view::Show(Child("Rect_View/Rect_Up/Rect_Consume/Rect_Skill"), ConfSkill::Get(m_AllianceWarInfo->SkillId) != nullptr);
        // Before the fighting stage the enemy's name, emblem and skill are shown, but its members
        // are not placed. m_WarMemberId also stays as it is.
        if (stage != AllianceWarStage::BattleBegan && stage != AllianceWarStage::BattleEnd) return;
    }
    int k = 0;
    for (const WarMemberPtr& member : side.GetWarMemberInfos()) {
        // Members after the thirtieth have no slot and are left out.
        if (++k > kSlots) break;
        auto found = rows.find(k);
        // k follows the list even where a slot is missing. Without slot 4 the fourth member is not
        // shown, and the fifth still goes to slot 5.
        if (found == rows.end()) continue;
        AllianceWarMemberItemScript& row = *found->second;
        std::function<void()> attack;
        // Own rows get an empty callback. The captured reference outlasts byId.clear(), because
        // the row belongs to the slot map and not to the by-id map.
        if (!own) attack = [this, &row] { BeganAttack(row); };
        row.SetData(k - 1, m_AllianceWarInfo, &side, member, [this](AllianceWarMemberItemScript& r) { LookWithAnimation(r); },
                    std::move(attack));
        if (own && member->IsMySelf()) {
            m_MyselfMemberItem = &row;
            if (stage == AllianceWarStage::BattleBefore && !m_AllianceWarInfo->Spectator && DefenceTeamLacks())
                alliance_view::Show(ViewChild("Rect_TeamWarning"), true);
        }
        if (!own && member->Id == m_WarMemberId) row.SetToggleState(WarTeamItemState::Select);
        // Filled while placing, so look-ups by id find just the members now on the map. If an id
        // came twice, the later row would be the one found.
        byId[member->Id] = &row;
        alliance_view::Show(parents[k], true);
    }
    // Waits until the loop has filled the by-id map. The id is then cleared, so that a later
    // refresh does not pull the map back to the enemy of the last battle.
    if (!own && m_WarMemberId >= 1) {
        if (auto* row = GetEnemyWarMemberItemScript(m_WarMemberId)) LookPlayItem(*row, false);
        m_WarMemberId = 0;
    }
}

void Screen_AllianceWarMap::SetMyAllianceInfo() {
    // Cleared first because the player may no longer be in the list; the old pointer would then
    // lead to a row that is hidden or holds someone else.
    m_MyselfMemberItem = nullptr;
    PlaceSide(true);
}
void Screen_AllianceWarMap::SetEnemyAllianceInfo() { PlaceSide(false); }

void Screen_AllianceWarMap::OnFrame() {
    // Works on one frame in ten, which at 60 frames a second is six times a second: enough for
    // texts that change by the second.
    if (engine::Time::frameCount() % 10 != 0) return;
    SetEnergyTime();
    if (m_StageTick) SetEndTime();
    for (auto* rows : {&m_MyWarMemberItems, &m_EnemyWarMemberItems})
        for (auto& [id, row] : *rows) row->SetEndTime();
}

void Screen_AllianceWarMap::SetEndTime() {
    if (!m_AllianceWarInfo || !m_StageTick) return;
    AllianceWarInfo& war = *m_AllianceWarInfo;
    const bool fighting = war.WarStage == AllianceWarStage::BattleBegan;
    if (!fighting && war.WarStage != AllianceWarStage::BattleBefore) return;
    // The stage's time has just run out. The tick is lowered first, and SetWarStage does not raise
    // it again once the time is over, so this change is made once and not at each later tick.
    if (war.IsEndTime()) {
        m_StageTick = false;
        SetWarStage();
        if (fighting) SetEnemyAllianceInfo();
        return;
    }
    const std::int64_t s = SecondsLeft(war.EndTime);
    SetText(Child("Rect_View"), "Rect_Up/Rect_Consume/Rect_Time/Image_Bg/Text", TimeHelper::ToTimeText4(s));
    // Compares the raw times and not the whole seconds in s, so the large count-down opens only
    // while some time really remains.
    const bool someLeft = war.EndTime > PlayerInfoModel::Instance().CurrentTimestampMiSecond();
    // Starts the count-down from the seconds actually left: a player who opens the map with 45
    // seconds to go sees it begin at 45. The flag keeps the following ticks from setting the time
    // again.
    if (fighting && someLeft && s <= m_CountDownTime && !m_IsCountDownTime) {
        m_IsCountDownTime = true;
        // Within the count-down's seconds here, so the widget's int holds it.
        if (m_CountDownWidget) m_CountDownWidget->SetTime(static_cast<int>(s));
        alliance_view::Show(ViewChild("Rect_CountDownTime"), true);
        if (m_CountDownWidget) m_CountDownWidget->SetEnabled(true);
    }
}

void Screen_AllianceWarMap::SetEnergyTime() {
    if (!m_AllianceWarInfo) return;
    engine::SceneObject* energy = ViewChild("Rect_Up/Rect_Consume/Rect_Energy");
    // The time until the next energy is shown only while the fight is running. The energy number
    // itself is written by UpdateView.
    const bool fighting = m_AllianceWarInfo->WarStage == AllianceWarStage::BattleBegan && !m_AllianceWarInfo->IsEndTime();
    alliance_view::Show(Find(energy, "Text_Time"), fighting);
    if (fighting) SetText(energy, "Text_Time", TimeHelper::ToTimeText4(SecondsLeft(m_AllianceWarInfo->NextCoverTime)));
}

void Screen_AllianceWarMap::UpdateLogData() {
    // The copy is replaced before the list gets its new count, because the row callback reads this
    // vector when the list asks for rows. Without a war it is empty, and the list is cleared.
    m_AllianceWarLatestLogs = m_AllianceWarInfo ? m_AllianceWarInfo->AllianceWarLatestLogs() : std::vector<AllianceWarLogPtr>{};
    const int count = static_cast<int>(m_AllianceWarLatestLogs.size());
    m_LogList.SetListItemCount(count, false);
    m_LogList.MovePanelToItemIndex(count);
}

void Screen_AllianceWarMap::UpdateChatData() {
    const auto& chat = NewChatModel::Instance().allianceChatList;
    alliance_view::Show(ViewChild("Rect_Down/Chat_Content/Viewport/Content"), !chat.empty());
    alliance_view::Show(ViewChild("Rect_Down/Chat_Content/no_msg"), chat.empty());
    // An empty chat shows the no_msg node in place of the content, and the list behind it is left
    // untouched.
    if (chat.empty()) return;
    const int count = static_cast<int>(chat.size());
    m_ChatList.SetListItemCount(count, false);
    m_ChatList.MovePanelToItemIndex(count);
}

// Called from OnOpen alone, so a war update does not bring the tip back. Spectators get none, and
// a player returning from a battle is not told again to attack.
void Screen_AllianceWarMap::OpenTipView() {
    if (!m_AllianceWarInfo || m_AllianceWarInfo->Spectator) return;
    const char* key = nullptr;
    switch (m_AllianceWarInfo->WarStage) {
        case AllianceWarStage::BattleEnd: key = "alliance_war_finish_tips"; break;
        case AllianceWarStage::BattleBegan:
            if (!m_IsBattle) key = m_AllianceWarInfo->IsEndTime() ? "alliance_war_finish_tips" : "alliance_war_attack_opponents_tips";
            break;
        case AllianceWarStage::BattleBefore:
            if (DefenceTeamLacks()) key = "alliance_war_preparation_tips";
            break;
        default: break;
    }
    if (key) TipManager::Instance().ShowErrorTip(key, 0, true, 1);
}

// --- selection and the main button ---

void Screen_AllianceWarMap::SetGameButtonState() {
    if (!m_AllianceWarInfo) return;
    const AllianceWarInfo& war = *m_AllianceWarInfo;
    const char* key = nullptr;
    // OnFindClick makes the same test, so the label and the click agree on whether a living enemy
    // is chosen. That is why this method must run again whenever the chosen row, or the state of
    // its member, changes.
    const bool enemySelected = IsLiveEnemy(m_TargetMemberItem);
    if (war.Spectator)
        key = "alliance_war_btn_find_opponent";
    else if (war.WarStage == AllianceWarStage::BattleBefore)
        key = "alliance_war_btn_edit_def_team";
    else if (war.WarStage == AllianceWarStage::BattleBegan && !war.IsEndTime() && enemySelected)
        key = "raids_ready_fight_panel_btn_002";
    else if (war.WarStage == AllianceWarStage::BattleBegan || war.WarStage == AllianceWarStage::BattleEnd)
        key = "alliance_war_btn_find_opponent";
    // A stage without a key of its own leaves the label as it was.
    if (key) SetText(Child("Rect_View"), "Rect_Down/Rect_Button/GameButton_Find/Text", Lang(key));
}

// In the fighting stage a click attacks the chosen living enemy or, with none chosen, picks one at
// random and moves to it, so that the next click can attack. In the preparation stage it opens the
// defence team's editor.
void Screen_AllianceWarMap::OnFindClick() {
    if (!m_AllianceWarInfo || m_AllianceWarInfo->Spectator) return;
    if (m_AllianceWarInfo->WarStage == AllianceWarStage::BattleBegan) {
        if (IsLiveEnemy(m_TargetMemberItem)) {
            BeganAttack(*m_TargetMemberItem);
            return;
        }
        // Gathers the placed enemies that still have heroes standing. The enemy last looked at is
        // left out, even after it has been let go, so that repeated searches move on to another.
        std::vector<AllianceWarMemberItemScript*> alive;
        for (auto& [id, row] : m_EnemyWarMemberItems)
            if (row->WarMemberInfo() && !row->WarMemberInfo()->IsDeath() && id != m_TargetMemberId) alive.push_back(row);
        if (alive.empty()) return;
        // The result is used as an index, so the upper bound has to be exclusive: three candidates
        // ask for (0, 3) and may get 0, 1 or 2. The empty list has been turned away above.
        AllianceWarMemberItemScript* pick = alive[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(alive.size())))];
        pick->SetToggleState(WarTeamItemState::Select);
        if (m_ScreenMoveCtl) m_ScreenMoveCtl->StopMove(true);
        LookWithAnimation(*pick);
    } else if (m_AllianceWarInfo->WarStage == AllianceWarStage::BattleBefore) {
        alliance_param::EditTeamAllianceWar param;
        param.teamId = static_cast<int>(TeamType::AllianceBattleDefTeam);
        UITwoManager::ShowWindow(kEditTeamWar, std::any(std::move(param)), nullptr, -1, AlignType::None);
    }
}

// The slot, the parent of the row's root, is what has a place on the map, so its position is used
// and not the row's. Without a root or a parent the result is zero, which Scaled turns into the
// middle of the map.
engine::Vector3 Screen_AllianceWarMap::SlotPosition(const AllianceWarMemberItemScript& row) const {
    engine::SceneObject* slot = row.Root() ? row.Root()->transform().parent() ? &row.Root()->transform().parent()->gameObject() : nullptr : nullptr;
    return slot ? slot->transform().localPosition() : engine::Vector3{};
}

// Makes the row the chosen one and brings it to the middle. Its slot position is remembered so
// that OnScreenDown can zoom out around the same spot after the choice is gone.
void Screen_AllianceWarMap::LookPlayItem(AllianceWarMemberItemScript& row, bool animate) {
    m_TargetMemberItem = &row;
    m_TargetMemberId = row.WarMemberInfo() ? row.WarMemberInfo()->Id : 0;
    m_MemoryMapPosition = SlotPosition(row);
    // Position and scale use the same factor and the same time, so the row stands in the middle
    // when the zoom ends. A changed factor in one call alone would leave it off centre.
    SetMapLocalMove(Scaled(m_MemoryMapPosition, kLookScale), animate, kLookTime, false, nullptr);
    SetMapScale(kLookScale, animate, kLookTime);
    SetGameButtonState();
}

void Screen_AllianceWarMap::LookWithAnimation(AllianceWarMemberItemScript& row) {
    SetScreenMove(false);
    LookPlayItem(row, true);
    // The timer may fire after the screen is destroyed; the weak pointer is tested before this is
    // touched.
    OrbexUtil::SetTimeOut(kBlockerTime, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) SetScreenMove(true);
    });
}

// Works by showing or hiding Rect_AttackBg and does not touch the move control. SetIsCanMove, used
// in OnScreenDown, is a separate lock.
void Screen_AllianceWarMap::SetScreenMove(bool canMove) { alliance_view::Show(Child("Rect_AttackBg"), !canMove); }

void Screen_AllianceWarMap::SetMapLocalMove(engine::Vector3 position, bool animate, float duration, bool innerLimit,
                                            std::function<void()> done) {
    engine::SceneObject* map = Child("Rect_MapRoot");
    if (!map) return;
    // Ends a move, animated or not. The caller's callback runs first, then the control is told
    // where the map now stands, since the tween moves the transform without it. The inner limit
    // applies only at the end of an animated move.
    const auto land = [this, position, innerLimit, done = std::move(done)](bool moving) {
        if (done) done();
        if (!m_ScreenMoveCtl) return;
        m_ScreenMoveCtl->SetPoint({position.x, position.y});
        m_ScreenMoveCtl->UpdatePosition(moving && innerLimit, false);
    };
    if (!animate) {
        land(false);
        // Takes the point back from the control instead of using position directly, so the map
        // stands where the control believes it does.
        map->transform().SetLocalPosition(m_ScreenMoveCtl ? engine::Vector3{m_ScreenMoveCtl->Point().x, m_ScreenMoveCtl->Point().y, 0} : position);
        return;
    }
    // A move still running is stopped first, or two tweens would set the map's position against
    // each other.
    if (m_MoveTween) m_MoveTween->Kill();
    m_MoveTween = engine::Tweens::LocalMove(map->transform(), position, duration);
    m_MoveTween->OnComplete([land] { land(true); });
}

void Screen_AllianceWarMap::SetMapScale(float value, bool animate, float duration) {
    if (!m_ScreenMoveCtl) return;
    if (!animate) {
        m_ScreenMoveCtl->SetScale(value);
        return;
    }
    if (m_ScaleTween) m_ScaleTween->Kill();
    // Starts from the scale the map has now, so a zoom that interrupts another goes on from there
    // without a jump.
    const float from = m_ScreenMoveCtl->CurrentScale();
    m_ScaleTween = engine::Tweens::Value(from, value, duration, [this](float v) {
        // OnDispose may have released the control while the zoom was still running, so each step
        // tests for it.
        if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetScale(v);
    });
    m_ScaleTween->OnComplete([this, value] {
        if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetScale(value);
    });
}

// A press on the map lets the chosen row go: the map draws back from scale 1.8 to 1.3 around the
// remembered slot. With nothing chosen a press changes nothing here.
void Screen_AllianceWarMap::OnScreenDown() {
    if (!m_TargetMemberItem) return;
    // Movement is barred for the 0.6 seconds of this tween. It comes back at the tween's end, or
    // earlier through OnScreenMove if the player drags.
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetIsCanMove(false);
    SetMapLocalMove(Scaled(m_MemoryMapPosition, kDropScale), true, kDropTime, true, [this] {
        if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetIsCanMove(true);
    });
    SetMapScale(kDropScale, true, kDropTime);
    m_TargetMemberItem->SetToggleState(WarTeamItemState::None);
    m_TargetMemberItem = nullptr;
    SetGameButtonState();
}

// A drag during an animated move takes over from it. Movement is allowed here because the callback
// that would have allowed it belongs to the tween being stopped. The scale tween is left to
// finish.
void Screen_AllianceWarMap::OnScreenMove() {
    if (!m_MoveTween || !m_MoveTween->IsPlaying()) return;
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetIsCanMove(true);
    m_MoveTween->Kill();
}

// --- attacks ---

void Screen_AllianceWarMap::BeganAttack(AllianceWarMemberItemScript& row) {
    if (!row.WarMemberInfo()) return;
    // Holds the member itself, because the row may be given another member while the editor is
    // open.
    const WarMemberPtr member = row.WarMemberInfo();
    AllianceModel& model = AllianceModel::Instance();
    // The lock is requested before the editor opens. It is released again in OnCloseWindow, unless
    // a battle has begun by then.
    model.CSLockTarget(member->Id);
    m_BattleStarting = false;
    alliance_param::EditTeamAllianceWar param;
    param.playerId = member->Id;
    param.teamId = static_cast<int>(TeamType::AllianceBattleAtkTeam);
    param.clearTeam = true;
    param.OnSendFight = [member](const TeamData& team) {
        // Stored before the battle request is sent, so that OnData can find this enemy when the
        // map opens again after the battle.
        AllianceModel::Instance().CurAtkWarMemberInfo = member;
        AllianceModel::Instance().CSLeagueWarBattle(team, member->Id);
    };
    // The editor may answer after the map has let its rows go (the map disposed, or placed again
    // in another order): the callbacks find the enemy's row by its id when they run.
    const std::weak_ptr<bool> alive = alive_;
    // Leads into the battle in one of three ways: at once if the map no longer exists, at once if
    // either row is missing, and otherwise after the marker's travel, with open as its last step.
    param.OnBeforeBattle = [this, alive, id = member->Id] {
        const auto open = [] {
            UIOneManager::ShowScreen(kBattleScreen, std::any(ScreenBattle::Param{0, static_cast<std::int32_t>(BattleType::ALLIANCE_BATTLE)}));
        };
        if (!alive.lock()) {
            UITwoManager::HideWindow(kEditTeamWar);
            open();
            return;
        }
        // The editor hides now, but the lock must hold until the battle is under way.
        m_BattleStarting = true;
        UITwoManager::HideWindow(kEditTeamWar);
        AllianceWarMemberItemScript* target = GetEnemyWarMemberItemScript(id);
        // Without the player's own row or the enemy's there is no travel to show: straight into the battle.
        if (!m_MyselfMemberItem || !target) {
            open();
            return;
        }
        SetAttackTarget(*target, open);
    };
    param.OnCloseWindow = [this, alive, id = member->Id] {
        // Hiding the editor for a battle may also end up here; m_BattleStarting then keeps the
        // lock. If the player merely closed the editor, the fighting sign is taken off the row and
        // the lock is given back.
        if (!alive.lock() || m_BattleStarting) return;
        if (AllianceWarMemberItemScript* row = GetEnemyWarMemberItemScript(id)) row->HideFighting();
        AllianceModel::Instance().CSReleaseLock(id);
    };
    UITwoManager::ShowWindow(kEditTeamWar, std::any(std::move(param)), nullptr, -1, AlignType::None);
}

std::vector<engine::Vector3> Screen_AllianceWarMap::PathBetween(AllianceWarMemberItemScript& start, AllianceWarMemberItemScript& end) const {
    // Item1 to Item4 must stand in the scene in the order SetBridgeMovePath expects: left lower,
    // left upper, right lower, right upper. A bridge that is not found stays at zero.
    std::array<engine::Vector3, 4> bridges{};
    const char* names[4] = {"Item1", "Item2", "Item3", "Item4"};
    for (int i = 0; i < 4; ++i)
        if (engine::SceneObject* b = Child(std::string("Rect_MapRoot/Rect_MapList/Rect_Bridge/") + names[i]))
            bridges[static_cast<std::size_t>(i)] = b->transform().localPosition();
    return SetBridgeMovePath(SlotPosition(start), SlotPosition(end), bridges);
}

// Shows the player's own attack: the marker travels over the map while the map moves with it, and
// done runs on arrival. The caller must have made sure that m_MyselfMemberItem is set, as it is
// used here without a test.
void Screen_AllianceWarMap::SetAttackTarget(AllianceWarMemberItemScript& target, std::function<void()> done) {
    SetScreenMove(false);
    const float scale = m_ScreenMoveCtl ? m_ScreenMoveCtl->CurrentScale() : 1.F;
    engine::SceneObject* map = Child("Rect_MapRoot");
    if (map) map->transform().SetLocalPosition(Scaled(SlotPosition(*m_MyselfMemberItem), scale));
    m_TargetMemberItem = &target;
    const engine::Vector3 end = Scaled(SlotPosition(target), scale);
    // The control is given the end point at the start, because the tween below moves the transform
    // alone and does not report back when it finishes.
    if (m_ScreenMoveCtl) m_ScreenMoveCtl->SetPoint({end.x, end.y});
    const float d = GetMoveTime(m_MyselfMemberItem->Index(), target.Index());
    std::vector<engine::Vector3> path = PathBetween(*m_MyselfMemberItem, target);
    // These points are positions of the map, so they are turned round and scaled. The marker,
    // which moves inside the map, gets the plain path instead. Both take the same time d, which
    // keeps the marker in view.
    for (auto& p : path) p = Scaled(p, scale);
    if (map) {
        if (m_MoveTween) m_MoveTween->Kill();
        // The tween keeps its own copy of the path and a weak reference to the map, so a step
        // after the map object is gone does nothing.
        m_MoveTween = engine::Tweens::Value(0.F, 1.F, d, [map = engine::WeakRef<engine::SceneObject>(map), path](float t) {
            if (auto* m = map.get()) m->transform().SetLocalPosition(WarPathPoint(path, t));
        });
    }
    SetAttackItemLocalMove(*m_MyselfMemberItem, target, d, [this, done = std::move(done), alive = std::weak_ptr<bool>(alive_)] {
        // If the screen was destroyed during the travel, done is not called and no battle screen
        // opens from here.
        if (!alive.lock()) return;
        SetScreenMove(true);
        if (done) done();
    });
}

// Reuses a hidden marker whose view still exists and makes a new one when there is none, so the
// pool grows to the number of attacks travelling at once. The markers are held through smart
// pointers, so a returned address stays valid when the vector grows.
AllianceWarMemberAttackItemScript* Screen_AllianceWarMap::GetWarMemberAttackItem() {
    for (auto& marker : m_WarMemberAttackItems)
        if (marker->Root() && !marker->IsShown()) return marker.get();
    auto marker = AllianceWarMemberAttackItemScript::GetAllianceWarMemberAttackItem(Child("Rect_MapRoot/Rect_Attack"));
    if (!marker) return nullptr;
    marker->Hide();
    m_WarMemberAttackItems.push_back(std::move(marker));
    return m_WarMemberAttackItems.back().get();
}

void Screen_AllianceWarMap::SetAttackItemLocalMove(AllianceWarMemberItemScript& start, AllianceWarMemberItemScript& end, float duration,
                                                   std::function<void()> done) {
    AllianceWarMemberAttackItemScript* marker = GetWarMemberAttackItem();
    // Without a marker the callback still runs, at once, so a battle waiting for the travel to end
    // can go ahead.
    if (!marker) {
        if (done) done();
        return;
    }
    marker->SetData(start.GetWarButtleInfo(), start.WarMemberInfo());
    std::vector<engine::Vector3> path = PathBetween(start, end);
    marker->BeganAttack(SlotPosition(start), std::move(path), duration, std::move(done));
}

AllianceWarMemberItemScript* Screen_AllianceWarMap::GetMyWarMemberItemScript(std::int64_t id) const {
    const auto found = m_MyWarMemberItems.find(id);
    return found == m_MyWarMemberItems.end() ? nullptr : found->second;
}
AllianceWarMemberItemScript* Screen_AllianceWarMap::GetEnemyWarMemberItemScript(std::int64_t id) const {
    const auto found = m_EnemyWarMemberItems.find(id);
    return found == m_EnemyWarMemberItems.end() ? nullptr : found->second;
}
// Searches one camp and then the other, so the order matters only for an id present in both.
AllianceWarMemberItemScript* Screen_AllianceWarMap::RowOf(std::int64_t id, bool enemyFirst) const {
    AllianceWarMemberItemScript* first = enemyFirst ? GetEnemyWarMemberItemScript(id) : GetMyWarMemberItemScript(id);
    return first ? first : (enemyFirst ? GetMyWarMemberItemScript(id) : GetEnemyWarMemberItemScript(id));
}

// --- notifications ---

void Screen_AllianceWarMap::OnWarUpdate() {
    // The data comes first, because the view draws through the pointers that UpdateData renews.
    UpdateData();
    UpdateView();
}

// Refreshes one member's row without placing the camp again. A value of another type, a null
// member or a member not on the map is ignored.
void Screen_AllianceWarMap::OnGridUpdate(const std::any& value) {
    const auto* member = std::any_cast<WarMemberPtr>(&value);
    if (!member || !*member) return;
    AllianceWarMemberItemScript* row = RowOf((*member)->Id, false);
    if (!row) return;
    row->SetData(*member);
    if (row == m_TargetMemberItem) SetGameButtonState();  // a chosen enemy beaten is fought no more
    if ((*member)->IsMySelf()) {
        m_MyselfMemberItem = row;
        // The player's own update may follow a change to the defence team, so the warning is
        // worked out again, both to show it and to take it away.
        if (m_AllianceWarInfo && m_AllianceWarInfo->WarStage == AllianceWarStage::BattleBefore)
            alliance_view::Show(ViewChild("Rect_TeamWarning"), !m_AllianceWarInfo->Spectator && DefenceTeamLacks());
    }
}

void Screen_AllianceWarMap::OnDeleteGrid(const std::any& value) {
    const auto* camp = std::any_cast<CampType>(&value);
    if (!camp) return;
    // The whole camp is placed again, since slots follow the order of the list: once the third
    // member has left it, the fourth moves up to slot 3.
    if (*camp == CampType::Enemy) SetEnemyAllianceInfo();
    else if (*camp == CampType::Own) SetMyAllianceInfo();
}

void Screen_AllianceWarMap::OnLockTargetOrLog(const std::any& value) {
    const auto* add = std::any_cast<msg::SCAddWarLog>(&value);
    if (!add) return;  // a lock reply shares the name
    for (const msg::DWarLog& log : add->addlogs()) {
        // The sound and the explosion belong to attacks that scored. The defender may be in either
        // camp, because the log holds the enemy's attacks as well as the own camp's.
        if (AllianceWarMemberItemScript* defender = log.point() > 0 ? RowOf(log.defenderid(), true) : nullptr) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(3002);
            defender->ShowEffectExplosion();
        }
        // The player hears what each of its own attacks scored, a lost one's nothing too.
        AllianceWarMemberItemScript* attacker = GetMyWarMemberItemScript(log.attackerid());
        // The test for null is needed: with the attacker not found and no own row on the map, both
        // pointers would be null and would compare equal.
        if (attacker && attacker == m_MyselfMemberItem)
            TipManager::Instance().ShowErrorTip(
                LanguageManager::Instance().GetLanguageText("alliance_war_get_point_txt", TruncToInt64(log.point())), 0, false, 1);
    }
    // Once, after all the new entries, so the list is rebuilt a single time for a message with
    // several logs.
    UpdateLogData();
}

void Screen_AllianceWarMap::OnAttackMovie(const std::any& value) {
    const auto* movie = std::any_cast<msg::SCAttackTargetMovie>(&value);
    if (!movie) return;
    AllianceWarMemberItemScript* attacker = RowOf(movie->attackerid(), true);
    AllianceWarMemberItemScript* defender = RowOf(movie->defenderid(), true);
    // The player's own attack is already shown by SetAttackTarget, so its marker would otherwise
    // travel twice.
    if (!attacker || !defender || !attacker->WarMemberInfo() || attacker->WarMemberInfo()->IsMySelf()) return;
    // Both rows belong to the same camp, so there is no attack across the map to show.
    if (attacker->GetWarButtleInfo() == defender->GetWarButtleInfo()) return;
    // Nothing waits for this travel and the map does not follow it; just the marker moves.
    SetAttackItemLocalMove(*attacker, *defender, GetMoveTime(attacker->Index(), defender->Index()), nullptr);
}

void Screen_AllianceWarMap::OnChat() { UpdateChatData(); }

void Screen_AllianceWarMap::OnCloseClick() {
    auto& jump = JumpManager::Instance();
    // Goes back to the screen the map was opened from, as given to OnData. With another id no
    // screen is entered here, and the steps below still run.
    if (m_ScreenId == 6) jump.EnterQuestScreen(false, 0, 0, false);
    else if (m_ScreenId == 4) jump.EnterMapScreen(false, 0, false);
    else if (m_ScreenId == 3) jump.EnterHomeScreen(false, true);
    TipManager::Instance().HideErrorTip();
    // Asked for after the jump, and only while the player still belongs to an alliance, since
    // membership may have ended while the map was open.
    if (AllianceModel::Instance().HasLeague())
        AllianceNotificationModel::Instance().ShowAllianceWindow(std::any(param::Window_AllianceScript{3}));
}
