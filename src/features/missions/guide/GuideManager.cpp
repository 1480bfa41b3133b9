/*
 * Drives the tutorial as a chain of table rows. nowId is the step wanted and nowData the row last
 * performed; Update compares them through CheckGuide and performs a step once when they differ.
 * Next, Skip and SetGuideId only move nowId, save progress and send events, so the new step
 * appears at the following Update. Views register their targets by step id in objDic, and button
 * steps wait for them. The main guide and the feature guides share this path but save differently:
 * the main guide stores its step, a feature guide a mark in the done list.
 */
#include "features/missions/guide/GuideManager.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfGuideSever.h"
#include "config/tables/ConfHero.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "features/missions/guide/Window_GuideMask.h"
#include "features/missions/MissionParams.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "features/summon/SummonParams.h"
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/system.pb.h"
#include "shell/SDKManager.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/JumpManager.h"
#include "config/rules/eBuildingType.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "ui/TimerClock.h"
#include "ui/TimerManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
using Kind = ConfGuideClient::eGuideType;
using Operate = ConfGuideClient::eGuideBattleOperate;

constexpr int kTransparentCoverClock = 11;
constexpr int kEventUserGuideStart = 1004;
constexpr int kRewardShowWindow = 999;
constexpr int kEditTeamWindow = 1209, kNamingWindow = 1140, kBagWindow = 1201, kBagGeneral = 3;
constexpr int kDrawShowWindow = 2103, kHeroLevelUpWindow = 1205;
constexpr int kBattleMusic = 1, kGuideMusic = 2030;

// The cast is unchecked: a type the enum lacks ends in the default case of perform.
Kind KindOf(const ConfGuideClient& row) { return static_cast<Kind>(row.type); }

// Empty team slots, and heroes without a config row, are passed over.
bool TeamHolds(std::int32_t heroSn) {
    for (const auto& hero : EditTeamNewModel::Instance().GetTeamHeroList(1))
        if (hero && hero->ConfHero && hero->ConfHero->sn == heroSn) return true;
    return false;
}

// A constant missing from the table reads as 0 and is not treated as an error.
std::int32_t ConstantId(std::string_view name) { return ConfConstants::GetInt(name, 0, ConfConstants::Need::Optional); }
}  // namespace

GuideManager& GuideManager::Instance() {
    static GuideManager manager;
    return manager;
}

// Makes a setting belong to one player: for player 42, CurrentGuideId_{0} becomes
// CurrentGuideId_42. The player's ID must therefore be known before progress is read or saved.
std::string GuideManager::key(const char* format) const { return engine::Format(format, PlayerModel::Instance().ID); }

// Can run again: the mask and dialog are made only once, while the ids are read anew. Make may
// give null, so the other methods check both before use.
void GuideManager::Init() {
    if (!guideMask) {
        guideMask = Window_GuideMask::Make();
        if (guideMask) guideMask->Clear();
    }
    if (!guideDialog) {
        guideDialog = Window_GuideDialog::Make();
        if (guideDialog) guideDialog->Close();
    }
    GuideId::Guide_Hero0 = ConstantId("GUIDE_STEP_FIGHT1_HERO_ID");
    GuideId::Guide_Hero1 = ConstantId("GUIDE_STEP_HERO_CHANGE_ID");
    GuideId::Guide_Hero2 = ConstantId("GUIDE_STEP_HERO_LEVEL_UP_ID");
    GuideId::Guide_Hero3 = ConstantId("GUIDE_STEP_HERO_CHANGE2_ID");
    GuideId::Guide_Hero4 = ConstantId("GUIDE_STEP_HERO_LEVELUP2_ID");
    // Cleared first, so a missing or unreadable constant leaves an empty list and not the old one.
    GuideId::Guide_HeroList.clear();
    if (auto list = ConfConstants::GetText("GUIDE_STEP_HERO_MATERIAL_ID"))
        if (auto ids = ConfConstants::ParseIntList(*list)) GuideId::Guide_HeroList = *ids;
    // Runs last, because resuming can already end the guide, which clears the mask and closes the
    // dialog made above.
    CheckGuideId();
}

void GuideManager::CheckGuideId() {
    const int skip = engine::SettingsStore::GetInt(key("GuideJumpOver_{0}"), 0);
    const std::int32_t server = clientSet ? clientSet->GuideId : kFirstStep;
    const std::int32_t local = engine::SettingsStore::GetInt(key("CurrentGuideId_{0}"), 0);
    // The further of the two records wins. With 30002 on the server and 40007 on the device the
    // guide goes on from 40007, which covers a save that did not reach the server.
    const std::int32_t id = std::max(server, local);
    const auto& row = ConfGuideClient::Get(id);
    // A saved step whose nextId is 0 was the last one, so a finished guide is not started again.
    if (row && skip != 1 && id >= 1 && row->nextId != 0) nowId = GetGuideId(id);
    if (nowId == kFirstStep) SDKManager::SubmitData(kEventUserGuideStart);
    if (skip == 1 || nowId == 0) RemoveGuide();
    PlayGuideMusic();
    if (UIFaceManager::IsOpen()) UIFaceManager::Show();
}

// The step resumed can differ from the one saved, since ResumeAt picks it.
std::int32_t GuideManager::GetGuideId(std::int32_t id) {
    std::int32_t resume = ConfGuideClient::ResumeAt(id);
    // These steps point at the team editor's fight button, so the editor stands open first.
    if (resume == 100005 || resume == 240007) {
        WindowParams::EditTeam editor;
        editor.OpenEditTeamType = 0;
        // Step 100005 opens the editor for level 10103 and step 240007 for level 10105.
        editor.CombatLevelsID = resume == 100005 ? 10103 : 10105;
        editor.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
        editor.isFillItem = false;
        UITwoManager::ShowWindow(kEditTeamWindow, std::any(std::move(editor)));
    }
    return resume;
}

// The mask is moved on every call, so it follows a target that moves, while CheckGuide does work
// only when the step has changed.
void GuideManager::Update() {
    if (guideMask) guideMask->UpdatePos();
    CheckGuide();
}

void GuideManager::CheckGuide() {
    if (nowId < 1) return;
    // An equal sn means the step was already performed. Setting nowData to null is therefore the
    // way to have it performed again.
    if (nowData && nowData->sn == nowId) return;
    // Goes up before the row is read, so no click gets through between two steps.
    if (guideMask) guideMask->TransparentCover();
    nowData = ConfGuideClient::Get(nowId);
    if (!nowData) {
        // A step the table lacks can never be performed; leaving the cover on would lock the game.
        engine::EngineLog::Error(engine::Format("当前引导Id =={0}", nowId) + ": no guide row, guide removed");
        RemoveGuide();
        return;
    }
    // A copy, since performing the step can call Next or RemoveGuide, and the latter resets
    // nowData.
    const ConfGuideClient row = *nowData;
    if (KindOf(row) == Kind::BlackTransitions) {
        BlackTransitionsManager& black = BlackTransitionsManager::Instance();
        // With a transition already running the step is passed over, and its start events are not
        // sent.
        if (black.State() != TransitionsState::None) {
            Next();
            return;
        }
        // The guide moves on from the transition's callback, so nothing else has to end this step.
        black.ShowBlackAutoHide([] { GuideManager::Instance().Next(); }, nullptr, row.BlackFadeSeconds(), 0.0f, 0.16f, 52);
    } else {
        if (guideMask) guideMask->Clear();
        if (guideDialog && guideDialog->IsOpen()) {
            // Between two dialog steps the dialog is only cleared and stays open; for another kind
            // of step it is closed.
            if (KindOf(row) == Kind::Dialog)
                guideDialog->Clear();
            else
                guideDialog->Close();
        }
    }
    // Start events go out only for a step that was really performed. nowData is tested again
    // because a Next inside perform may have ended the guide and reset it.
    if (perform(row) && nowData) sendEvents(nowData->dataDotStart);
}

// Shows what the step's kind asks for. False means the step could not be shown, and CheckGuide
// then sends no start events. Kinds that call Next themselves do not wait for the player.
bool GuideManager::perform(const ConfGuideClient& row) {
    Window_GuideMask* m = guideMask.get();
    auto cover = [m] {
        if (m) m->TransparentCover();
    };
    switch (KindOf(row)) {
        case Kind::Freedom:
            if (m) m->Clear();
            break;
        case Kind::Dialog:
            if (guideDialog) guideDialog->SetDialog(row);
            break;
        case Kind::BlackTransitions: break;
        case Kind::MoveToGrid:
            cover();
            JumpManager::Instance().Jump(eJumpType::HomeGrid, {std::any(row.jumpGridId), std::any(row.jumpType == 2)});
            break;
        case Kind::ButtonClick: {
            engine::SceneObject* target = GetGuideTf();
            if (!target) {
                // Tried again next frame, until the view that shows the target registers it.
                nowData = nullptr;
                return false;
            }
            // The registered object may be inactive, and the player must be able to click it.
            target->SetActive(true);
            float scale = 1.0f;
            // This target lies in the home view, which can be zoomed, so the mask is given the
            // current scale.
            if (target->name() == "Wasteland" && ScreenMoveCtl::Current) scale = ScreenMoveCtl::Current->CurrentScale();
            if (m) {
                m->SetMask(target, row.blaskMask == 0, scale, true, Window_GuideMask::HandNone);
                m->SetArrow(target, static_cast<float>(row.arrowRotate));
                // A msgPosY of 0 stands for the default height: 0 gives -160, while 40 gives 40.
                if (!row.msg.empty()) m->SetText1(row.msg, row.msgPosY == 0 ? -160.0f : static_cast<float>(row.msgPosY));
            }
            break;
        }
        case Kind::TransparentCover:
            cover();
            // With a time of 0 or less no clock is set, and the step stays until something else
            // calls Next.
            if (row.transparentCoverTime > 0) {
                // The clock id is shared by all such steps, so one left from an earlier step must
                // go first.
                TimerManager::Remove(kTransparentCoverClock);
                TimerClock* clock = TimerManager::Add(kTransparentCoverClock, row.transparentCoverTime, -1, 1, 1000);
                if (clock)
                    clock->OnComplete.Add([] {
                        // The guide may have moved on or ended before the clock fires, so it
                        // advances only if the current step is still a transparent cover.
                        if (GuideManager::Instance().IsTransparentCover()) GuideManager::Instance().Next();
                    });
            }
            break;
        case Kind::BlackBgTextDesc:
            if (m) {
                m->SetText2(row.msg, static_cast<float>(row.msgPosY));
                // The target is optional here: without one the text is shown alone, and the step
                // does not wait as a button step does.
                if (engine::SceneObject* target = GetGuideTf())
                    m->SetMask(target, row.blaskMask == 0, 1.0f, false, Window_GuideMask::HandNone);
            }
            break;
        case Kind::MoveToBuilding:
            cover();
            // A building kind, not a building id: the home base tells the two apart by the type.
            JumpManager::Instance().Jump(eJumpType::HomeBuilding,
                                         {std::any(static_cast<eBuildingType>(row.jumpBuilding)), std::any(false)});
            break;
        case Kind::JumpChapter:
            JumpManager::Instance().Jump(eJumpType::MapS1Chapter,
                                         {std::any(row.jumpChapter), std::any(false), std::any(row.jumpType == 0), std::any(row.maskType)});
            // Moves on right after asking for the jump, without waiting for the chapter to appear.
            Next();
            break;
        case Kind::OpenChangeName: {
            Window_SetNameScript::Param naming;
            naming.IconName = row.dialogBg;
            UITwoManager::ShowWindow(kNamingWindow, std::any(std::move(naming)));
            break;
        }
        case Kind::BattleOperate: {
            if (!guideBattleData) guideBattleData.emplace();
            guideBattleData->type = static_cast<Operate>(row.operateType);
            if (row.startPos.size() < 2) {
                // No cell to mark; the previous move's cells stay the only movable ones.
                return false;
            }
            GuideBattleData& move = *guideBattleData;
            move.startX = static_cast<float>(row.startPos[0]);
            move.startY = static_cast<float>(row.startPos[1]);
            // The move begins and ends on the same cell until the switch shifts one axis by one.
            // From (3, 2), L_R ends at (4, 2) and T_B at (3, 3), while Click stays at (3, 2).
            move.endX = move.startX;
            move.endY = move.startY;
            switch (move.type) {
                case Operate::L_R: move.endX += 1; break;
                case Operate::R_L: move.endX -= 1; break;
                case Operate::T_B: move.endY += 1; break;
                case Operate::B_T: move.endY -= 1; break;
                default: break;
            }
            if (m) {
                // The move is recorded even when the cell has no view; only the mask and the
                // pointer are left out.
                if (engine::SceneObject* cell = Match3Manager::CellView(row.startPos[0], row.startPos[1])) {
                    m->SetMask(cell, row.blaskMask == 0, 1.0f, true, static_cast<int>(move.type));
                    if (move.type == Operate::Click)
                        m->SetArrow(cell, static_cast<float>(row.arrowRotate));
                    else
                        m->SetHand(cell, static_cast<int>(move.type));
                }
                if (!row.msg.empty()) m->SetText1(row.msg, row.msgPosY == 0 ? -160.0f : static_cast<float>(row.msgPosY));
            }
            break;
        }
        case Kind::HideBattle:
            cover();
            NotificationManager::Instance().Notify("ApplicationCMD_Guide_HideBattleMatch");
            break;
        case Kind::RewardHero: {
            // A row without a hero to give is passed over, so the guide does not wait on a window
            // that was never opened.
            const auto hero = row.RewardHeroId();
            if (!hero) {
                Next();
                break;
            }
            param::Window_SummonShow show;
            show.OpenSummonShowType = param::Window_SummonShow::OpenSummonShowType::FromGuide;
            show.HeroID = *hero;
            UITwoManager::ShowWindow(kDrawShowWindow, std::any(std::move(show)));
            break;
        }
        // An unknown kind covers the screen, and the guide stays on it until something calls Next
        // or ends it.
        default: cover(); break;
    }
    return true;
}

// Looks the row up by nowId, because nowData still holds the old step until CheckGuide has run.
bool GuideManager::IsTransparentCover() const {
    const auto& row = ConfGuideClient::Get(nowId);
    return row && KindOf(*row) == Kind::TransparentCover;
}

engine::SceneObject* GuideManager::GetGuideTf() const { return TargetOf(nowId); }

// Null when no view has registered a target for the step.
engine::SceneObject* GuideManager::TargetOf(std::int32_t id) const {
    auto it = objDic.find(id);
    return it == objDic.end() ? nullptr : it->second.get();
}

bool GuideManager::IsMatchOperate() const {
    if (!IsLocalGuideBattle()) return false;
    return ConfGuideClient::IsBattleStep(nowId, true);
}

// Looks one step ahead in the local guide battle: true when the next row is a battle move, hides
// the battle or is step 60009. In other cases just two fixed steps count.
bool GuideManager::IsNextMatchOperate() const {
    if (IsLocalGuideBattle()) {
        const auto& row = ConfGuideClient::Get(nowId);
        const auto& next = row ? ConfGuideClient::Get(row->nextId) : nullptr;
        if (next) return KindOf(*next) == Kind::BattleOperate || KindOf(*next) == Kind::HideBattle || next->sn == 60009;
    }
    return nowId == 250001 || nowId == 190001;
}

// False for the start and end cells of the current guide move, true for other cells and when no
// guide move applies, so callers must go by this sense and not by the name. For a move from (3, 2)
// to (4, 2), (4, 2) gives false and (5, 2) true.
bool GuideManager::IsCanMove(std::int32_t x, std::int32_t y) const {
    if (!IsLocalGuideBattle() || !guideBattleData) return true;
    const GuideBattleData& move = *guideBattleData;
    auto at = [x, y](float cx, float cy) { return static_cast<std::int32_t>(cx) == x && static_cast<std::int32_t>(cy) == y; };
    return !(at(move.startX, move.startY) || at(move.endX, move.endY));
}

// A later registration for the same step replaces the earlier one.
void GuideManager::Add(std::int32_t id, engine::SceneObject* target) { objDic[id] = target; }

void GuideManager::Remove(std::int32_t id) { objDic.erase(id); }

void GuideManager::Next() {
    // Without a performed row there is nothing to leave; this covers both no guide and a step
    // still waiting for its target.
    if (!nowData) {
        PlayGuideMusic();
        return;
    }
    // A copy, because RemoveGuide resets nowData while the row is still needed. Until CheckGuide
    // runs again nowData is the step being left, so a second call before then leads to the same
    // nextId and skips no step.
    const ConfGuideClient row = *nowData;
    // Saves the step being left, not the one arrived at, so a restart looks for its place from the
    // last step finished.
    SendGuideInfoToServer(nowId);
    if (row.nextId == 0) {
        // Sent before RemoveGuide, after which no step is current.
        sendEvents(row.dedivaDataDotEnd);
        RemoveGuide();
        SDKManager::SubmitData(GuideManager::kEventUserGuideComplete);
        PlayGuideMusic();
        return;
    }
    setNow(row.nextId);
    afterNext(nowId);
    // Reads nowId afresh, because afterNext may have sent the guide to another step or ended it.
    sendEvents(ConfGuideClient::ArriveEvents(nowId));
    PlayGuideMusic();
}

// Does the extra work tied to arriving at certain steps, such as going home or opening a window.
// Only Next calls it; a step reached through SetGuideId or Skip gets none of this.
void GuideManager::afterNext(std::int32_t id) {
    if (id == 170002 || id == 1050004 || id == 1061003) UITwoManager::ShowWindow(kRewardShowWindow);
    if (id == 60005) RemoveBeforLoadGuideBattle();
    auto home = [] { JumpManager::Instance().EnterHomeScreen(false, true); };
    switch (id) {
        case 30002: case 70001: case 150001: case 1040004: case 1051001: case 1060003: home(); break;
        case 40007: case 80001: case 230002:
            UITwoManager::HideWindow(kDrawShowWindow);
            home();
            break;
        case 160001: case 280002: UITwoManager::HideWindow(kHeroLevelUpWindow); break;
        case 100002:
            // The steps up to 100005 are left out when the hero already stands in the team. Step
            // 240004 does the same with another hero and goes to 240007.
            if (TeamHolds(GuideId::Guide_Hero2)) SetGuideId(100005);
            break;
        case 240004:
            if (TeamHolds(GuideId::Guide_Hero4)) SetGuideId(240007);
            break;
        case 140006: NotificationManager::Instance().Notify("ApplicationCMD_SET_GUIDE_BUIDE", true); break;
        case 1020002:
            // The guide ends if the item it needs is missing, but only once the item model has its
            // data; before that, a missing item proves nothing.
            if (ItemModel::Instance().IsInit() && !ItemModel::Instance().IsBaoHanKey(GuideId::Guide_BattleItemId)) RemoveGuide();
            break;
        case 1040013:
            if (!HeroModel::Instance().HeroBagIsEnough()) RemoveGuide();
            break;
        case 1200002: {
            param::Window_MissionGetRewardScript reward;
            // The player's OK moves the guide on from this step.
            reward.OK = [] { GuideManager::Instance().Next(); };
            reward.ReqBaseDatas.push_back(QingQiuJiChuShuJu(4001, 1, QingQiuJiChuShuJu::Item));
            UITwoManager::ShowWindow(WindowType::Window_MissionGetReward, std::any(std::move(reward)));
            break;
        }
        case 1200003: {
            guide_params::Window_Bag bag;
            bag.type = kBagGeneral;
            UITwoManager::ShowWindow(kBagWindow, std::any(std::move(bag)));
            break;
        }
        default: break;
    }
}

// Tells the listener which step was left, after nowId already has its new value. Setting the same
// step again is silent, and starting from no guide reports 0.
void GuideManager::setNow(std::int32_t id) {
    const std::int32_t left = nowId;
    nowId = id;
    if (left != id && OnStepLeft) OnStepLeft(left);
}

void GuideManager::Skip() {
    if (!nowData) return;
    const ConfGuideClient row = *nowData;
    // A skipId of 1 is not a step but means that the whole guide ends.
    if (row.skipId == 1) {
        SendGuideInfoToServer(nowId);
        RemoveGuide();
        return;
    }
    setNow(row.skipId);
    // Saves the step skipped to, unlike Next, which saves the one left.
    SendGuideInfoToServer(row.skipId);
}

// Gathers the events of the steps a skip passes over, without the starting step and the one
// skipped to. With the chain 10, 11, 12, 13 and a skipId of 13 on step 10, the events of 11 and 12
// are sent.
void GuideManager::SkipSendEvent(std::int32_t id) {
    const auto& row = ConfGuideClient::Get(id);
    if (!row) return;
    std::vector<std::int32_t> events;
    for (std::int32_t step = row->nextId; step != 0 && step != row->skipId;) {
        const auto& over = ConfGuideClient::Get(step);
        // Stops at a step without a row, or when the chain comes back to where it began.
        if (!over || over->sn == id) break;
        events.insert(events.end(), over->dataDotEnd.begin(), over->dataDotEnd.end());
        events.insert(events.end(), over->dataDotStart.begin(), over->dataDotStart.end());
        step = over->nextId;
        if (events.size() > 100000) break;  // a table whose chain loops
    }
    sendEvents(events);
}

// Goes straight to a step and saves it at once; the step is shown when CheckGuide next runs.
void GuideManager::SetGuideId(std::int32_t id) {
    setNow(id);
    SendGuideInfoToServer(id);
    sendEvents(ConfGuideClient::ArriveEvents(id));
}

void GuideManager::RemoveGuide() {
    // Asked before setNow(0), while the step being ended is still the current one.
    const bool feature = IsDediva();
    // Taken out and run last: a callback that starts the next feature guide replaces the stored
    // one while it runs, and the removal must not end the guide it has just started.
    const std::function<void()> ended = std::exchange(accwizeCallback, nullptr);
    if (guideMask) guideMask->Clear();
    if (guideDialog) guideDialog->Close();
    setNow(0);
    nowData = nullptr;
    guideBattleData.reset();
    if (UIFaceManager::IsOpen()) UIFaceManager::Show();
    RemoveBeforLoadGuideBattle();
    if (feature) EventHelper::Instance.Do(ended);
}

void GuideManager::Clear() {
    // Dropped before RemoveGuide, which would otherwise run it for a feature guide cut short.
    accwizeCallback = nullptr;
    objDic.clear();
    RemoveGuide();
}

// Starts a feature guide and returns whether it began. A guide already done runs the callback at
// once and still returns false; an unknown id returns false without running it.
bool GuideManager::SetDediva(std::int32_t id, std::function<void()> callback) {
    if (id < 1 || !ConfGuideClient::Get(id)) return false;
    if (clientSet && clientSet->CompleteDedivaList) {
        const auto& done = *clientSet->CompleteDedivaList;
        // The list is filled from signId1, so a guide is recognised as done only if that mark
        // equals the id it is started with.
        if (std::find(done.begin(), done.end(), id) != done.end()) {
            EventHelper::Instance.Do(callback);
            return false;
        }
    }
    // Replaces a callback still waiting, which is then not run.
    accwizeCallback = std::move(callback);
    SetGuideId(id);
    return true;
}

// Starts a feature guide at most once per player on this device. For player 42 and guide 7 the key
// is LocalDediva_42_7. When the key is already set, the callback is not run.
bool GuideManager::SetLocalDediva(std::int32_t id, std::function<void()> callback) {
    const std::string k = engine::Format("LocalDediva_{0}_{1}", PlayerModel::Instance().ID, id);
    if (engine::SettingsStore::GetInt(k, 0) != 0) return false;
    if (!SetDediva(id, std::move(callback))) return false;
    // Written only after the guide has started, so a refused start does not use up the one run.
    engine::SettingsStore::SetInt(k, 1);
    return true;
}

// Replaces the whole record; text that cannot be read leaves none, and CheckGuideId then counts
// from the first step. It has to come before CheckGuideId to have an effect there.
void GuideManager::HandleClientSet(const std::string& text) { clientSet = ClientSet::Parse(text); }

void GuideManager::SendGuideInfoToServer(std::int32_t id) {
    const auto& row = ConfGuideClient::Get(id);
    if (IsDediva()) {
        if (!row) return;
        // Most rows need no mark: a feature guide is recorded as done at the row that carries a
        // positive signId1.
        if (row->signId1 > 0) SendDedivaInfo(row->signId1);
    } else {
        // The main guide saves the step even when the table has no row for it; only the report
        // below needs the row.
        SendGuideInfo(id);
        if (!row) return;
    }
    if (row->specialId > 0) {
        msg::CSSetGuide report;
        report.set_guideid(row->specialId);
        Functions::Net::Send(report, false);
    }
}

namespace {
// Sends the full record each time, so callers change the held clientSet and pass it whole; a
// partly filled one would lose the other field.
void SaveClientSet(const ClientSet& set) {
    msg::CSSaveClientSet save;
    save.set_settings(set.ToJson());
    Functions::Net::Send(save, false);
}
}  // namespace

void GuideManager::SendGuideInfo(std::int32_t id) {
    // The device keeps the step as well, and CheckGuideId compares the two at the next start.
    engine::SettingsStore::SetInt(key("CurrentGuideId_{0}"), id);
    if (!clientSet) clientSet.emplace();
    clientSet->GuideId = id;
    SaveClientSet(*clientSet);
}

void GuideManager::SendDedivaInfo(std::int32_t signId) {
    if (!clientSet) clientSet.emplace();
    if (!clientSet->CompleteDedivaList) clientSet->CompleteDedivaList.emplace();
    auto& done = *clientSet->CompleteDedivaList;
    // A mark already in the list is neither added nor sent a second time.
    if (std::find(done.begin(), done.end(), signId) != done.end()) return;
    done.push_back(signId);
    SaveClientSet(*clientSet);
}

void GuideManager::SendGM() {
    // Does nothing unless the game runs in its test mode.
    if (!GameConfigManager::Instance().TestPattern) return;
    msg::CSGmCmd command;
    command.set_operatetype(7);
    command.add_params("10104");
    Functions::Net::Send(command, true);
}

// The key holds no player ID, so the flag is shared by all players on the device.
void GuideManager::RemoveBeforLoadGuideBattle() { engine::SettingsStore::SetInt("BeforLoadGuideBattle", 1); }

void GuideManager::sendEvents(const std::vector<std::int32_t>& ids) {
    for (std::int32_t id : ids) SendGuideEvent(id);
}

// The event goes to SendEvent whatever its id; the ids listed below send a second, named event
// too.
void GuideManager::SendGuideEvent(std::int32_t eventId) {
    SDKManager::SendEvent(eventId);
    switch (eventId) {
        case 10106: SDKManager::ZorvikAllEventSend("Lv1", std::nullopt); break;
        case 10210: SDKManager::ZorvikVukoEventSend("tga_level_first_win", std::nullopt); break;
        case 12216: SDKManager::ZorvikAllEventSend("1 EpicSummon", std::nullopt); break;
        case 5000000: SDKManager::ZorvikAllEventSend("5 Building", std::nullopt); break;
        default: break;
    }
}

void GuideManager::PlayGuideMusic() {
    // An open battle screen takes its own music even with no guide running. Outside a battle the
    // guide's music needs a current step, and without one the music is left as it is.
    const bool battle = UIOneManager::Navigator && UIOneManager::IsOpen(ScreenType::BATTLE_SCREEN);
    if (!battle && nowId < 1) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(battle ? kBattleMusic : kGuideMusic);
}

// Drops the state directly, without RemoveGuide: no callback runs, OnStepLeft is not told and no
// setting is written. The mask and dialog are freed, so Init must run again before a step can be
// shown.
void GuideManager::ResetRun() {
    guideMask.reset();
    guideDialog.reset();
    objDic.clear();
    nowId = 0;
    nowData = nullptr;
    clientSet.reset();
    guideBattleData.reset();
    accwizeCallback = nullptr;
}
