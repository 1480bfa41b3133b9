/*
 * Drives the titan windows: the hunt, its damage list, the result of one battle and the results of
 * a whole hunt. All of them read the alliance's titan record through TitanData(). The hunt window
 * takes what it needs in UpdateData and draws it in UpdateView, in that order, both on opening and
 * on each alliance update, while a frame tick keeps its countdown moving. A hunt can be fought in
 * state 1; states 2 and 3 show the defeated and escaped texts. In the results window OnData has to
 * come before OnOpen, which draws the record fetched there.
 */
#include "features/alliance/Window_AllianceTitanScripts.h"

#include "assets/media/PoolInstantiater.h"
#include "assets/media/SoundManager.h"
#include "foundation/OrbexUtil.h"
#include "foundation/PoolManager.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceTitanViews.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/teams/EditTeamModes.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/system.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "ui/AspectRatioInfo.h"
#include "ui/CommonUtil.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_view;

namespace {

constexpr int kEditTeam = 1209, kResultSound = 2003;

// Looks the record up on each call and returns a reference into the model, so nothing is copied
// and a change made by the model is seen at once.
AllianceTitanData& TitanData() { return AllianceModel::Instance().MyAllianceData().GetAllianceTitanData(); }

// With no sound manager the sound is simply skipped.
void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

std::string Format2(std::string_view key, const std::string& value) { return engine::Format("{0}{1}", Lang(key), value); }

void EnergyText(engine::Text* label) {
    const auto& player = PlayerModel::Instance();
    DialogWindow::SetText(label, engine::Format("{0}/{1}", player.BossEnergy, player.Max_BossEnergy));
}

// Places the tip beside the counter: one at (2, 5) gives (2.7, 4.3), and a missing one counts as
// the origin.
void EnergyTip(engine::SceneObject* counter) {
    const engine::Vector3 p = counter ? counter->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_TitanEnergy"), Lang("ui_tips_content_TitanEnergy"), {p.x + 0.7f, p.y - 0.7f}, 0.5f);
}

// Any state but 2 and 3 writes a blank text, which also wipes what an earlier state left on the
// label.
void ShowState(engine::Text* text, int state) {
    DialogWindow::SetText(text, state == 2 ? Lang("titan_defeated_desc_001") : state == 3 ? Lang("titan_escaped_desc_001") : std::string());
}

using titan_view::Tint;

}  // namespace

// --- 1811: the hunt ---

void Window_AllianceTitanHuntScript::OnInit() {
    top_ = RowList(Bind("Rect_Top3/Scroll View/Item"), Bind("Rect_Top3/Scroll View/Viewport/Content"), 4.0f);
    log_.InitListView(Bind("Rect_Log/Scroll View"), [this](LoopListView& view, int index) { return LogRow(view, index); }, 0);
    log_.DragsOn(Bind("Rect_Log/Scroll View"));
    // The data is fetched first, because UpdateView draws from the members that UpdateData fills.
    onUpdate_ = MsgCallback(this, 1, [this](const std::any&) {
        UpdateData();
        UpdateView();
    });
    onToken_ = MsgCallbackForVoid(this, 2, [this] { UpdateTokenView(); });
    // Moves the top bar and the titan down by the notch: a y of -50 with a notch of 80 becomes
    // -130. The shift is taken from the present position, so it belongs in OnInit and not in a
    // hook that runs on every opening.
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    if (aspect && aspect->NotchHeight > 0)
        for (const char* part : {"Rect_Top", "Rect_Titan"})
            if (auto* rect = Bind<engine::RectTransform>(part))
                rect->SetAnchoredPosition({rect->anchoredPosition().x, rect->anchoredPosition().y - aspect->NotchHeight});
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Energy/GameButton_Energy"), [this] { EnergyTip(Bind("Rect_Top/Rect_Energy")); });
    OnClick(Bind<GameButton>("Rect_Titan/GameButton_Label2"), [this] {
        // The titan is looked up at the tap and not when the button is wired, as updates replace
        // it and there may be none at all.
        if (m_AllianceTitanInfo)
            if (const auto monster = m_AllianceTitanInfo->ConfMonster()) titan_view::ShowSkillTip(monster, monster->defSkill, {-136, 578});
    });
    OnClick(Bind<GameButton>("Rect_Titan/GameButton_Special"), [this] {
        if (m_AllianceTitanInfo)
            if (const auto monster = m_AllianceTitanInfo->ConfMonster()) titan_view::ShowSkillTip(monster, monster->specialSkill, {107, 578});
    });
    OnClick(Bind<GameButton>("Rect_Titan/GameButton_Drop"), [this] {
        if (!m_AllianceTitanInfo) return;
        // The titan may have no drop item; the tap then shows nothing.
        const auto item = m_AllianceTitanInfo->DropConfItem();
        if (!item) return;
        engine::SceneObject* drop = Bind("Rect_Titan/GameButton_Drop");
        const engine::Vector3 p = drop ? drop->transform().position() : engine::Vector3{};
        TipManager::Instance().ShowItemTip(item, {p.x, p.y}, item->sn, true, PageTipType::Common);
    });
    OnClick(Bind<GameButton>("Rect_Top3/GameButton_More"), [this] { WindowMemoryManager::ShowWindow(Id, Data(), 1812, {}); });
    // The rewards button tells how the hunt pays out, where it answered nothing.
    OnClick(Bind<GameButton>("GameButton_Rewards"), [] {
        TipManager::Instance().ShowBigCommonTip(Lang("titan_hunt_rewards_title"), Lang("titan_hunt_rewards_desc"), {-200, -650});
    });
    OnClick(Bind<GameButton>("GameButton_Fight"), [this] { OnFight(); });
}

// A window dropped while open still leaves the frame tick.
Window_AllianceTitanHuntScript::~Window_AllianceTitanHuntScript() {
    if (ticking_)
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(engine::Delegate<void()>(this, &Window_AllianceTitanHuntScript::OnFrame));
}

void Window_AllianceTitanHuntScript::OnBack() { WindowMemoryManager::HideWindow(Id); }

void Window_AllianceTitanHuntScript::OnData() {
    // The flag keeps OnFrame from being added twice when data arrives again before the window
    // closes. Without a timer it stays false, so the next OnData tries once more.
    if (!ticking_)
        if (RunTimer* timer = RunTimer::Instance()) {
            timer->OnUpdate.Add(engine::Delegate<void()>(this, &Window_AllianceTitanHuntScript::OnFrame));
            ticking_ = true;
        }
    UpdateData();
}

// The titan and the lists are already there from OnData, so opening just adds the listeners and
// draws. Energy has its own message and its own update, so spending it does not redraw the titan.
void Window_AllianceTitanHuntScript::OnOpen() {
    DialogWindow::OnOpen();
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    NotificationManager::Instance().Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    UpdateTokenView();
    UpdateView();
}

void Window_AllianceTitanHuntScript::OnClose() {
    DialogWindow::OnClose();
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_UPDATE", onUpdate_);
    NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    // Remove gets a newly built delegate, which has to match the added one by its object and
    // method. Clearing the flag lets the next OnData add the tick again and spares the destructor
    // a second removal.
    if (ticking_)
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(engine::Delegate<void()>(this, &Window_AllianceTitanHuntScript::OnFrame));
    ticking_ = false;
}

// Refills all the members that the drawing and the tap handlers use, then both lists on the
// screen. The titan may be missing, and the readers of m_AllianceTitanInfo test for that.
void Window_AllianceTitanHuntScript::UpdateData() {
    m_AllianceTitanData = &TitanData();
    m_AllianceTitanInfo = m_AllianceTitanData->CurAllianceTitanInfo();
    // From milliseconds to whole seconds, the unit the countdown works in: 90999 becomes 90.
    // Without a titan the end time is 0.
    m_EndTime = m_AllianceTitanInfo ? m_AllianceTitanInfo->EndTime / 1000 : 0;
    m_TopAllianceTitanDamageList = m_AllianceTitanData->GetTopAllianceTitanDamageList();
    m_AllianceTitanEventList = m_AllianceTitanData->AllianceTitanEventList();
    titan_view::FillTop(top_, m_TopAllianceTitanDamageList);
    // The log keeps its place unless it has grown shorter than where it stood.
    const int count = static_cast<int>(m_AllianceTitanEventList.size());
    // With the first visible row at 12, a log cut to 10 entries gives true and one of 30 gives
    // false. An empty log also gives true, as no row index lies below 0.
    log_.SetListItemCount(count, log_.FirstShownIndex() >= count);
}

engine::SceneObject* Window_AllianceTitanHuntScript::LogRow(LoopListView& view, int index) {
    engine::SceneObject* row = alliance_view::ItemRow(view, index, m_AllianceTitanEventList.size());
    if (!row) return nullptr;
    const AllianceTitanEventPtr& event = m_AllianceTitanEventList[static_cast<std::size_t>(index)];
    if (!event) return row;
    // The age is worked out when the row is drawn, so it moves on only when the list draws the row
    // again.
    const std::string age = TimeHelper::GetDateText3(TimeHelper::JavaLongTimeToDateTime(event->LogTime).ToLocalTime());
    alliance_view::SetText(row, "Text",
            LanguageManager::Instance().GetLanguageText("titan_hunt_panel_desc_003", age, Player(event->MemberName),
                                                        std::to_string(event->Damage)));
    return row;
}

// Hands the effect now shown back to the pool and puts the named one in its place. The order
// matters: the old one must be out of the anchor before the anchor's children are cleared.
void Window_AllianceTitanHuntScript::SetBossEffect(engine::SceneObject* anchor, const std::string& name) {
    if (engine::SceneObject* old = m_BossBodyEffect.get()) {
        PoolInstantiater::UnSpawn(true, old);
        // Moves the returned effect out from under the anchor. Left there, it would be destroyed
        // by ClearChildrenImmediate below while the pool still counted on it.
        if (auto* pools = BattleFramework::PoolManager::SingleTon()) old->transform().SetParent(&pools->transform(), false);
        old->SetActive(true);
    }
    // Let go before the early returns, so that a missing anchor or effect leaves no hold on an
    // object the pool may hand out again.
    m_BossBodyEffect = nullptr;
    if (!anchor) return;
    OrbexUtil::ClearChildrenImmediate(&anchor->transform());
    engine::SceneObject* effect = PoolInstantiater::GetPoolObject(name, {0, 0, 0}, true, true, 1, false, -1);
    if (!effect) return;
    m_BossBodyEffect = effect;
    anchor->transform().SetLocalPosition({0, -180, 0});
    // Parent first, then scale and position, since both local values are measured against the
    // parent.
    effect->transform().SetParent(&anchor->transform(), false);
    effect->transform().SetLocalScale({200, 200, 200});
    effect->transform().SetLocalPosition({1, 1, 0});
    // A held effect leaves the pool as the pool keeps it: the copy made up front when the pool
    // was created is inactive, so the first drawing would place an effect nobody sees.
    effect->SetActive(true);
}

// Redraws the whole panel from the members. Without a titan it returns at once and leaves the
// panel as it was. The parts that belong to rare titans are switched on or off on each call,
// because the same panel may have shown a titan of the other kind before.
void Window_AllianceTitanHuntScript::UpdateView() {
    if (!m_AllianceTitanInfo || !m_AllianceTitanData) return;
    const AllianceTitanInfo& t = *m_AllianceTitanInfo;
    const bool rare = t.Type() == TitanType::Rare;
    engine::SceneObject* panel = Bind("Rect_Titan");
    if (auto* label = Find<engine::Image>(panel, "Image_Label")) label->set_sprite(t.LabelSprite());
    alliance_view::Show(Find(panel, "Image_Rare"), rare);
    alliance_view::Show(Find(panel, "GameButton_Label2"), rare);
    if (auto* label = Find<engine::Image>(panel, "GameButton_Label2/Image"); label && rare) label->set_sprite(t.LabelSprite2());
    alliance_view::Show(Find(panel, "Image_RareFrame1"), rare);
    alliance_view::Show(Find(panel, "Image_RareFrame2"), rare);
    alliance_view::SetText(panel, "Text_Name", t.Name());
    titan_view::SetStars(Find(panel, "Rect_Stars"), 20, t.Star());
    Tint(Find(panel, "Image_RareFrame2"), titan_view::FrameColor(t.ConfMonster()));
    const auto monster = t.ConfMonster();
    // The size is a percentage of a base scale of 2: a size of 100 gives 2.0 and 150 gives 3.0. A
    // titan without a configuration gets the base scale.
    titan_view::LoadModel(Find(panel, "Rect_Body"), t.Model(), {0, -300}, monster ? static_cast<float>(monster->size) / 100.F * 2.F : 2.F);
    SetBossEffect(Find(panel, "Rect_Effect"), t.EffectBgName());
    const int state = m_AllianceTitanData->State;
    ShowState(Find<engine::Text>(panel, "Text_State"), state);
    alliance_view::Show(Find(panel, "GameButton_Drop"), rare);
    // The drop's icon and stars are filled only for a rare titan; for others the button is hidden,
    // so old contents do not show.
    if (rare) {
        if (auto* icon = Find<engine::Image>(panel, "GameButton_Drop/Image_Icon")) icon->set_sprite(t.DropItemIconSprite());
        titan_view::SetStars(Find(panel, "GameButton_Drop/Rect_Stars"), 5, t.DropItemStar());
    }
    // A defeated titan shows no health bar. An escaped one keeps it, with the health it had left.
    alliance_view::Show(Find(panel, "Slider_Hp"), state != 2);
    titan_view::SetHp(Find(panel, "Slider_Hp"), t.CurHp, t.MaxHp());
    SetEndTime();
    // Three entries do not bring up the button for the full list; a fourth does.
    alliance_view::Show(Bind("Rect_Top3/GameButton_More"), m_TopAllianceTitanDamageList.size() > 3);
    if (auto* fight = Bind<GameButton>("GameButton_Fight")) {
        // The button is both switched off and drawn grey outside state 1, and set back to normal
        // in it, so that look and behaviour agree after every update.
        fight->SetButtonEnable(state == 1);
        using Framework::Manager::ShaderManager;
        using Framework::Manager::ShaderType;
        ShaderManager::SetEffect(&fight->transform(), state == 1 ? ShaderType::None : ShaderType::ImageGray);
    }
}

void Window_AllianceTitanHuntScript::UpdateTokenView() { EnergyText(Bind<engine::Text>("Rect_Top/Rect_Energy/Text_Num")); }

// Called on each redraw and again by the frame tick. The countdown is hidden as soon as no time is
// left, without waiting for the server to report the escape.
void Window_AllianceTitanHuntScript::SetEndTime() {
    const std::int64_t left = titan_view::Remaining(m_EndTime);
    alliance_view::Show(Bind("Rect_Titan/Rect_Time"), left > 0);
    if (left > 0)
        SetText(Bind<engine::Text>("Rect_Titan/Rect_Time/Text"),
                LanguageManager::Instance().GetLanguageText("titan_escaped_time_desc_002", TimeHelper::ToTimeText4(left)));
}

void Window_AllianceTitanHuntScript::OnFrame() {
    // One frame in 15 is enough for a text that counts seconds: at 60 frames a second that makes
    // four updates a second.
    if (engine::Time::frameCount() % 15 == 0) SetEndTime();
}

void Window_AllianceTitanHuntScript::OnFight() {
    // Tested again at the tap, because the record is read live and its state may have changed
    // since the button was last drawn.
    if (!m_AllianceTitanData || m_AllianceTitanData->State != 1) return;
    WindowParams::EditTeam editor;
    editor.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromAllianceTitan);
    editor.CombatLevelsID = 0;
    // The editor starts from the team kept for titan attacks, so the player need not choose it
    // anew for each fight.
    editor.teamId = EditTeamNewModel::Instance().LastTitanAttackTeamId();
    editor.isFillItem = true;
    WindowMemoryManager::ShowWindow(Id, Data(), kEditTeam, std::any(std::move(editor)));
}

// --- 1812: the damage list ---

AllianceTitanDamageItemScript2::AllianceTitanDamageItemScript2(engine::SceneObject* root) : root_(root) {
    // Wired once for the row's lifetime. It calls whatever onItemClick holds at the tap, so
    // SetData can point a reused row at another player without adding a second listener.
    OnClick(root_, [this] {
        if (onItemClick) onItemClick();
    });
}

// Stores the index, the event and the callback before the null test, so the tap follows the new
// entry even when there is nothing to draw. Rank counts from 1: index 0 shows as 1.
void AllianceTitanDamageItemScript2::SetData(int index, AllianceTitanEventPtr event, std::function<void()> callback) {
    m_Index = index;
    m_AllianceTitanEvent = std::move(event);
    onItemClick = std::move(callback);
    if (!m_AllianceTitanEvent) return;
    const AllianceTitanEvent& e = *m_AllianceTitanEvent;
    SetText(root_, "Text_Rank", engine::Format("{0}", m_Index + 1));
    SetPlayerHead(root_, e.AvatarInfo, e.MemberIconId, e.MemberTrophies);
    SetText(root_, "Text_Name", Player(e.MemberName));
    SetText(root_, "Text_Damage", engine::Format("{0}", e.Damage));
}

void Window_AllianceTitanDamageListScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    rows_.InitListView(Bind("Rect_Members/Scroll View"), [this](LoopListView& view, int index) { return Row(view, index); }, 0);
    rows_.DragsOn(Bind("Rect_Members/Scroll View"));
    OnClick(Bind<GameButton>("GameButton_Close"), [] { WindowMemoryManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [] { WindowMemoryManager::HideWindow(Id); });
}

void Window_AllianceTitanDamageListScript::OnData() {
    m_AllianceTitanDamageList = TitanData().GetAllianceTitanDamageList();
    // Passes true, as a newly opened list starts from its top, while the hunt's log keeps its
    // place where it can.
    rows_.SetListItemCount(static_cast<int>(m_AllianceTitanDamageList.size()), true);
}

engine::SceneObject* Window_AllianceTitanDamageListScript::Row(LoopListView& view, int index) {
    engine::SceneObject* row = alliance_view::ItemRow(view, index, m_AllianceTitanDamageList.size());
    if (!row) return nullptr;
    const AllianceTitanEventPtr& event = m_AllianceTitanDamageList[static_cast<std::size_t>(index)];
    // The id and the window's data are copied into the callback, so a tap does not reach back into
    // the list, which may have been replaced. An empty entry gives the id 0.
    const std::int64_t target = event ? event->MemberId : 0;
    const std::any data = Data();
    ScriptFor(items_, row).SetData(index, event, [target, data] { alliance_view::OpenPlayerFrom(Id, data, target); });
    return row;
}

// --- 1813: one titan battle's result ---

void Window_AllianceTitanHuntResultScript::OnInit() {
    // Close and Again both lead back to the hunt; only the Map button leaves the titan windows.
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { BackToHunt(); });
    OnClick(Bind<GameButton>("GameButton_Again"), [this] { BackToHunt(); });
    OnClick(Bind<GameButton>("GameButton_Map"), [] {
        WindowMemoryManager::HideWindow(Id);
        JumpManager::Instance().EnterMapScreen(false, 0, false);
    });
    OnClick(Bind<GameButton>("Rect_Energy/GameButton_Energy"), [this] { EnergyTip(Bind("Rect_Energy")); });
}

// Hides the result before the hunt opens. The current titan goes along as the window's data, but
// the hunt draws the one it fetches itself in UpdateData.
void Window_AllianceTitanHuntResultScript::BackToHunt() {
    WindowMemoryManager::HideWindow(Id);
    UITwoManager::ShowWindow(Window_AllianceTitanHuntScript::Id, std::any(TitanData().CurAllianceTitanInfo()));
}

void Window_AllianceTitanHuntResultScript::OnOpen() {
    DialogWindow::OnOpen();
    AllianceTitanData& data = TitanData();
    const AllianceTitanBattleResult& r = data.GetAllianceTitanBattleResult();
    EnergyText(Bind<engine::Text>("Rect_Energy/Text_Num"));
    SetText(Bind<engine::Text>("Text_Name"), r.TitanName());
    // The titan fought stands over its name as its hunt shows it, not as a figure every titan shares.
    const auto monster = AllianceTitanInfo::GetConfMonster(r.TitanId);
    alliance_view::Show(Bind("Image_Picture"), true);
    // Scaled like the hunt's model but from a base of 1.1: a size of 200 gives 2.2, and a titan
    // without a configuration gets 1.1.
    titan_view::LoadModel(Bind("Rect_Body"), monster ? std::string(monster->model) : std::string(), {0, 208},
                          monster ? static_cast<float>(monster->size) / 100.F * 1.1F : 1.1F);
    titan_view::SetHp(Bind("Slider_Hp"), r.CurTitanHp, r.MaxTitanHp());
    SetText(Bind<engine::Text>("Text_Damage"), Format2("titan_battle_result_desc_002", std::to_string(r.Damge)));
    const std::int64_t left = titan_view::Remaining(r.FinishTime / 1000);
    // Below one second a fixed text stands in, so a hunt that has run out reads 0m 0s and a
    // negative remainder is not formatted.
    SetText(Bind<engine::Text>("Text_Time"), Format2("titan_escaped_time_desc_001", left < 1 ? std::string("0m 0s") : TimeHelper::ToTimeText4(left)));
    SetText(Bind<engine::Text>("Text_Top"), Format2("titan_battle_result_desc_003", Player(r.TopName)));
    // The battle's result and the hunt's present state both have to allow another try. A titan
    // left with 500 health in a hunt that is now in state 3 brings up neither the title nor the
    // button.
    const bool again = r.CurTitanHp >= 1 && data.State == 1;
    alliance_view::Show(Bind("Rect_AttackTitle"), again);
    alliance_view::Show(Bind("GameButton_Again"), again);
}

// --- 1814: the hunt's results ---

void Window_AllianceTitanHuntResultsScript::OnInit() {
    top_ = RowList(Bind("Rect_Grade/Scroll View/Item"), Bind("Rect_Grade/Scroll View/Viewport/Content"), 2.0f);
    OnClick(Bind<GameButton>("Rect_Rewards/GameButton_Title"), [this] {
        engine::EngineLog::Log("OnAwardTipClick");
        // The text is chosen at the tap from the result then held, in step with the title that
        // OnOpen writes.
        TipManager::Instance().ShowBigCommonTip(Lang("ui_tips_title_titan_results"),
                                                Lang(ReasonedDefeat() ? "ui_tips_content_titan_results_002" : "ui_tips_content_titan_results_001"),
                                                {177, 72});
    });
    OnClick(Bind<GameButton>("Rect_Rewards/GameButton_Skip"), [this] { OnSkip(); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [] { WindowMemoryManager::HideWindow(Id); });
}

void Window_AllianceTitanHuntResultsScript::OnBack() { WindowMemoryManager::HideWindow(Id); }

// True for state 2 with reason 1 or 2; state 2 with another reason, or no result yet, gives false.
// The tip, the rewards title and the title button all ask here, so they cannot disagree.
bool Window_AllianceTitanHuntResultsScript::ReasonedDefeat() const {
    return m_AllianceTitanResult && m_AllianceTitanResult->State == 2 && (m_AllianceTitanResult->Reason == 1 || m_AllianceTitanResult->Reason == 2);
}

void Window_AllianceTitanHuntResultsScript::OnData() {
    PlaySound(kResultSound);
    // Keeps the address of the model's own result and no copy, so the window relies on the model
    // holding that object in place. The drop and the damage list are taken out into members of
    // their own.
    m_AllianceTitanResult = &TitanData().GetAllianceTitanResult();
    m_DropInfo = m_AllianceTitanResult->DropInfo;
    m_MemberDamageInfoList = m_AllianceTitanResult->MemberDamageInfoList();
    // Emptied first, as the rows are added one by one and those of an earlier result would
    // otherwise stay above the new ones.
    top_.Clear();
    for (const MemberDamageInfo& member : m_MemberDamageInfoList)
        if (engine::SceneObject* row = top_.Add()) alliance_view::SetText(row, "Text", engine::Format("{0}  {1}", Player(member.MemberName), member.Damage));
    if (auto* confirm = Bind<GameButton>("GameButton_Confirm")) confirm->PlaySoundNameIndex = 1;
}

void Window_AllianceTitanHuntResultsScript::OnOpen() {
    DialogWindow::OnOpen();
    // Sent on every opening, before the result is tested, so it goes out even when there is
    // nothing to draw.
    msg::CSClearBossReward clear;
    Functions::Net::Send(clear, false);
    PlaySound(kResultSound);
    if (!m_AllianceTitanResult) return;
    const AllianceTitanResult& r = *m_AllianceTitanResult;
    const bool rare = r.Type() == TitanType::Rare;
    SetText(Bind<engine::Text>("Text_Name"), r.TitanName());
    alliance_view::Show(Bind("Text_Name/Image_Rare"), rare);
    titan_view::SetStars(Bind("Rect_Stars"), 20, r.Star());
    titan_view::SetHp(Bind("Slider_Hp"), r.CurTitanHp, r.MaxTitanHp());
    SetText(Bind<engine::Text>("Rect_Grade/Text_Score"), r.ScoreRank);
    SetText(Bind<engine::Text>("Rect_Grade/Text_Damage"), engine::Format("{0}", r.Damage));
    // The two frames are tested separately, each against its own type, so a titan of any further
    // type would show neither.
    alliance_view::Show(Bind("Rect_Icon/Image_Frame"), r.Type() == TitanType::Ordinary);
    alliance_view::Show(Bind("Rect_Icon/Image_FrameRare"), rare);
    const auto color = titan_view::FrameColor(r.ConfMonster());
    Tint(Bind("Rect_Icon/Image_IconEffect"), color);
    Tint(Bind("Rect_Icon/Image_RareFrame2"), color);
    alliance_view::Show(Bind("Rect_Icon/Image_RareFrame2"), rare);
    // Three quarters of the result's own scale, to fit the masked icon: 2.0 becomes 1.5.
    titan_view::LoadModel(Bind("Rect_Icon/Rect_Mask/Rect_Model"), r.Model(), {0, -100}, r.ModelScale() * 0.75F);
    ShowState(Bind<engine::Text>("Text_State"), r.State);
    const auto label = r.LabelSprite();
    // Without a sprite the image is hidden, so a label left from an earlier titan does not show.
    alliance_view::Show(Bind("Rect_Icon/Image_Label"), label != nullptr);
    if (auto* image = Bind<engine::Image>("Rect_Icon/Image_Label"); image && label) image->set_sprite(label);
    SetText(Bind<engine::Text>("Rect_Rewards/Text_Title"),
            engine::Format("{0} - {1}", Lang(ReasonedDefeat() ? "ui_tips_title_titan_results" : "titan_hunt_results_desc_004"), r.ReducedLevel()));
    // The title works as a button, opening the tip, only when there is something to explain: an
    // escape or a defeat with one of the two known reasons.
    alliance_view::Show(Bind("Rect_Rewards/GameButton_Title"), r.State == 3 || ReasonedDefeat());
    // Switched on again for each opening, because OnSkip hides it.
    alliance_view::Show(Bind("Rect_Rewards/GameButton_Skip"), true);
    // Made on the first opening and kept for later ones.
    if (!reward_) reward_ = BoxRewardScript::Create(Bind("Rect_Rewards/Scroll View/Content"), Bind("Rect_Rewards/GameButton_Skip"));
    if (reward_) {
        // An earlier reveal is stopped before a new one starts, or two would fill the same content
        // at once. The new handle is kept so that OnSkip can stop it.
        reward_->StopCoroutine(reveal_);
        if (m_DropInfo) reveal_ = reward_->StartCoroutine(reward_->RefreshAllContent(*m_DropInfo));
        else engine::EngineLog::Log("dropInfo is null");
    }
}

// Hides its own button first, so the skip cannot be pressed twice. The running reveal must be
// stopped before the whole drop is handed over, or it would go on adding to it.
void Window_AllianceTitanHuntResultsScript::OnSkip() {
    alliance_view::Show(Bind("Rect_Rewards/GameButton_Skip"), false);
    if (!reward_) return;
    reward_->StopCoroutine(reveal_);
    if (m_DropInfo) reward_->OnClickButtonEffectBg(*m_DropInfo);
}

// Sits in the close hook, so the queue is checked whether the player leaves by the confirm button
// or by going back.
void Window_AllianceTitanHuntResultsScript::OnClose() {
    DialogWindow::OnClose();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}
