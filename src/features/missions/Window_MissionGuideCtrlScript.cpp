/*
 * Runs the seven-day page: a strip of day boxes on top and the missions of one day below. initData
 * loads the days and topStrip paints the strip and finds curDay, the day OnPage opens on.
 * selectedDay is the day being shown, and ItemCount, FillRow and RedDotNum all read it, so it has
 * to be set before the list is built. StateOf combines a day's mark with the mission's own state,
 * and both the strip and the rows take their look from it. Chest rows about to open also run a
 * count-down, tracked per row in IEUpdateTime.
 */
#include "features/missions/Window_MissionGuideCtrlScript.h"

#include <algorithm>

#include "assets/media/SoundManager.h"
#include "config/rules/RuleMath.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/LayoutGroup.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "features/missions/Window_MissionScript.h"
#include "features/home/scene/ResourceHarvestManager.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"

using namespace mission_view;
using Mark = MissionPages::DayMark;

namespace {
constexpr int kDays = 7;
constexpr int kStripSound = 2061;
constexpr int kClaimStep = 160006;
constexpr std::int32_t kGuideClaimSn = 330103;
const engine::Color kGrey{0.45f, 0.45f, 0.45f, 1}, kNormal{1, 1, 1, 1};

void Enable(engine::SceneObject* row, std::string_view path, bool on) {
    engine::SceneObject* o = Child(row, path);
    if (auto* button = o ? o->GetComponent<GameButton>() : nullptr) button->SetButtonEnable(on);
}

// Rewrites the label once a second until the label is gone. The reference is weak and is resolved
// again after each wait, because the row can be destroyed in between.
engine::Routine ResetCountDown(engine::WeakRef<engine::SceneObject> label) {
    for (;;) {
        engine::SceneObject* o = label.get();
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text) co_return;
        text->set_text(LanguageManager::Instance().GetLanguageText(
            "newbie_trainingcamp_desc04", TimeHelper::ToTimeText10(PlayerInfoModel::Instance().CurrentTimestamp24())));
        co_await engine::WaitForSeconds{1.0f};
    }
}
}  // namespace

Window_MissionGuideCtrlScript::Window_MissionGuideCtrlScript(Window_MissionScript& window)
    : MissionPageCtrl(window, {2, "Toggle_Guide", -735, false, true, 1017.75f, 226.6f, 8, 26, 1017.75f, 226.6f,
                               "Window_Mission/GuideMissionItem", 104}) {}

void Window_MissionGuideCtrlScript::bind() {
    for (int day = 0; day < kDays; ++day) {
        const std::string toggle = engine::Format("GuideTop/Toggle_Box/Toggle{0}", day + 1);
        SetText(window.ViewRoot(), toggle + "/Label",
                LanguageManager::Instance().GetLanguageText("newbie_trainingcamp_desc05", day + 1));
        if (auto* t = window.Find<engine::Toggle>(toggle))
            t->onValueChanged.AddListener([this, day](bool on) {
                // The listener is also called for the toggle being switched off; ignoring that
                // keeps one change of day from selecting twice.
                if (on) SetSelectedDay(day);
            });
    }
    Show(window.ViewRoot(), "GuideTop/maskliang/mask", false);
}

void Window_MissionGuideCtrlScript::initData(const std::vector<MissionData>&) {
    GuideMissionDatas = MissionPages::SevenDayPage(MissionModel::Instance().Records());
    // When no day is marked Current, selectedDay keeps its earlier value.
    for (int day = 0; day < static_cast<int>(GuideMissionDatas.size()); ++day)
        if (GuideMissionDatas[static_cast<std::size_t>(day)].mark == Mark::Current) selectedDay = day;
    topStrip();
}

void Window_MissionGuideCtrlScript::topStrip() {
    engine::SceneObject* root = window.ViewRoot();
    for (int day = 0; day < static_cast<int>(GuideMissionDatas.size()); ++day) {
        const MissionPages::SevenDay& d = GuideMissionDatas[static_cast<std::size_t>(day)];
        // A day's first mission stands for its box on the strip, so each day must hold at least
        // one mission here.
        const State box = StateOf(d.missions.front(), d.mark, true);
        // Lit covers claimable, open and about to open. The box picture further down is hidden
        // once claimable or claimed, and is grey while not open.
        const bool lit = box != State::Geted && box != State::NoOpen;
        Show(root, engine::Format("GuideTop/maskliang/liangGroup/liang{0}", day + 1), lit);
        Show(root, engine::Format("GuideTop/maskan/an{0}", day + 1), box != State::Geted);
        const std::string image = engine::Format("GuideTop/BoxList/Box{0}", day + 1);
        Show(root, image, box != State::CanGet && box != State::Geted);
        if (auto* picture = window.Find<engine::Image>(image)) picture->set_color(box == State::NoOpen ? kGrey : kNormal);
        // StateOf gives these two states just for a day marked Current. If several days qualify,
        // the last one wins; if none does, curDay stays as it was.
        if (box == State::CanGet || box == State::Open) curDay = day;
    }
}

void Window_MissionGuideCtrlScript::OnPage() {
    MissionPageCtrl::OnPage();
    selectedDay = curDay;
    if (auto* t = window.Find<engine::Toggle>(engine::Format("GuideTop/Toggle_Box/Toggle{0}", curDay + 1))) {
        // A toggle that is already on raises no change event, so the day is selected directly.
        // Otherwise switching it on calls the listener from bind, which selects the day.
        if (t->isOn())
            SetSelectedDay(curDay);
        else
            t->set_isOn(true);
    } else {
        SetSelectedDay(curDay);
    }
}

void Window_MissionGuideCtrlScript::SetSelectedDay(int day) {
    selectedDay = day;
    buildList();
}

// Null for a day out of range, for instance before any data has arrived; ItemCount and RedDotNum
// then give 0.
const std::vector<MissionData>* Window_MissionGuideCtrlScript::dayList() const {
    if (selectedDay < 0 || selectedDay >= static_cast<int>(GuideMissionDatas.size())) return nullptr;
    return &GuideMissionDatas[static_cast<std::size_t>(selectedDay)].missions;
}

int Window_MissionGuideCtrlScript::ItemCount() const {
    const auto* list = dayList();
    return list ? static_cast<int>(list->size()) : 0;
}

// Counts the selected day alone, so the number can change with the chosen day and not just with
// the missions.
int Window_MissionGuideCtrlScript::RedDotNum() const {
    const auto* list = dayList();
    return list ? MissionPages::Badge(*list) : 0;
}

// The day's mark decides first, and the mission's own state matters just for the current day. A
// claimable mission on a day not yet open is therefore NoOpen. On a day about to open, the chest
// gets AboutOpen and the ordinary missions NoOpen.
Window_MissionGuideCtrlScript::State Window_MissionGuideCtrlScript::StateOf(const MissionData& mission, Mark mark, bool isBox) {
    switch (mark) {
        case Mark::Claimed: return State::Geted;
        case Mark::NotOpen: return State::NoOpen;
        case Mark::AboutToOpen: return isBox ? State::AboutOpen : State::NoOpen;
        case Mark::Current: break;
    }
    if (mission.IsCanGet()) return State::CanGet;
    if (mission.IsGeted()) return State::Geted;
    return mission.Open ? State::Open : State::NoOpen;
}

void Window_MissionGuideCtrlScript::FillRow(int index, engine::SceneObject* row) {
    // Neither index is checked here: the caller has to pass an index below ItemCount() for the day
    // still selected.
    const MissionPages::SevenDay& day = GuideMissionDatas[static_cast<std::size_t>(selectedDay)];
    const MissionData m = day.missions[static_cast<std::size_t>(index)];
    const ConfTask& task = *m.Conf;
    const bool isBox = task.Kind() == ConfTask::TaskKind::SevenDayChest;
    const State state = StateOf(m, day.mark, isBox);
    // Called for ordinary rows too, so a row that used to show a chest about to open has its
    // count-down stopped when it is filled with something else.
    CountDown(row, isBox && state == State::AboutOpen);
    Show(row, "BoxTask", isBox);
    Show(row, "NomalTask", !isBox);
    if (state == State::CanGet && m.MissionSn == kGuideClaimSn) DialogServices::GuideManagerAdd(kClaimStep, Child(row, "NomalTask/GetButton"));
    if (isBox) {
        engine::SceneObject* stars = Child(row, "BoxTask/XinGroup");
        for (int k = 0; stars && k < stars->childCount(); ++k) {
            // Stars past the target are hidden, and those up to the progress are lit. An open
            // chest with target 3 and progress 2 shows three stars, the third one grey; a
            // claimable or claimed chest lights all three. Before the chest opens, none is shown.
            const bool has = k < AmountOrNone(task.targetNum);
            const bool lit = state == State::CanGet || state == State::Geted || (state == State::Open && k < m.Progress);
            stars->GetChild(k)->SetActive(has && (state == State::CanGet || state == State::Geted || state == State::Open));
            if (auto* star = stars->GetChild(k)->GetComponent<engine::Image>()) star->set_color(lit ? kNormal : kGrey);
        }
        Show(row, "BoxTask/GetReward", state == State::CanGet);
        Show(row, "BoxTask/JinXing", state == State::Geted || state == State::Open);
        if (state == State::Geted) SetText(row, "BoxTask/JinXing", Lang("completed_txt"));
        if (state == State::Open) SetText(row, "BoxTask/JinXing", Lang("newbie_trainingcamp_desc01"));
        Show(row, "BoxTask/StartTime", state == State::AboutOpen);
        engine::SceneObject* area = Child(row, "BoxTask/Rect_Reward");
        // A row can be filled more than once, and AddAward adds to what is there, so the old
        // rewards go first.
        DestroyChildren(ListArea::Rows(area));
        for (const auto& entry : DiaoLuoZhushou::GetQingQiuJiChuShuJu(task.dropID))
            AddAward(AwardKind::AwardForMission, ListArea::Rows(area), entry);
        ListArea::ScrollIfOutgrown(area);
        const std::int32_t sn = m.MissionSn;
        OnClick(row, "BoxTask/GetReward", [sn] { MissionModel::Instance().CSMissionComplete(sn); });
        return;
    }
    // selectedDay counts from 0, so these are the third and the seventh day.
    const bool red = selectedDay == 2 || selectedDay == 6;
    Show(row, "NomalTask/Hongdi", red);
    Show(row, "NomalTask/Landi", !red);
    SetText(row, "NomalTask/TaskDes", LanguageManager::Instance().GetLanguageText(task.taskDesc, AmountOrNone(task.targetNum)));
    Show(row, "NomalTask/GetButton", state == State::CanGet);
    // Enabled again on each fill, because the click handler below switches the button off while
    // the heart is flying.
    Enable(row, "NomalTask/GetButton", true);
    // A mission that is not open still shows its go button, but disabled; the next lines make it
    // usable for Open alone.
    Show(row, "NomalTask/GoButton", state != State::CanGet && state != State::Geted);
    Enable(row, "NomalTask/GoButton", state == State::Open);
    Show(row, "NomalTask/Done", state == State::Geted);
    // These starting values serve the claimable and claimed states: a full bar and a count such as
    // 5/5. A mission not open gets 0 and 0/5, and an open one at 2 of 5 gets 0.4 and 2/5.
    float bar = 1, opacity = 1;
    std::string count = engine::Format("{0}/{1}", AmountOrNone(task.targetNum), AmountOrNone(task.targetNum));
    if (state == State::Geted) opacity = 0.5f;
    if (state == State::NoOpen || state == State::AboutOpen) {
        bar = 0;
        count = engine::Format("0/{0}", AmountOrNone(task.targetNum));
    }
    if (state == State::Open) {
        bar = AmountOrNone(task.targetNum) > 0 ? static_cast<float>(m.Progress) / static_cast<float>(AmountOrNone(task.targetNum)) : 1.0f;
        count = engine::Format("{0}/{1}", m.Progress, AmountOrNone(task.targetNum));
    }
    SetSlider(row, "NomalTask/Slider", bar);
    SetText(row, "NomalTask/SliderText", count);
    if (auto* group = Child(row, "NomalTask") ? Child(row, "NomalTask")->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = opacity;
    const std::int32_t sn = m.MissionSn;
    // Both references are weak, since the row or the strip may be destroyed before the click or
    // during the flight. The target is the box of the day selected now, not at the time of the
    // click.
    engine::WeakRef<engine::SceneObject> button(Child(row, "NomalTask/GetButton"));
    engine::WeakRef<engine::SceneObject> target(Child(window.ViewRoot(), engine::Format("GuideTop/BoxList/Box{0}", selectedDay + 1)));
    OnClick(row, "NomalTask/GetButton", [sn, button, target] {
        // The claim waits for the heart's flight to the day box; the button stays off meanwhile.
        auto* b = button ? button->GetComponent<GameButton>() : nullptr;
        // Without both ends of the flight there is nothing to animate, and the claim is sent at
        // once so that the click is not lost.
        if (!b || !target) {
            MissionModel::Instance().CSMissionComplete(sn);
            return;
        }
        b->SetButtonEnable(false);
        ResourceHarvestManager::Instance().Play(button->transform().position(), target->transform().position(), "token_xin", 1,
                                                nullptr, [sn, button] {
                                                    // The button comes back before the claim is sent, so
                                                    // a refused claim can be tried again. The claim goes
                                                    // out even if the row has gone by then.
                                                    if (auto* again = button ? button->GetComponent<GameButton>() : nullptr)
                                                        again->SetButtonEnable(true);
                                                    MissionModel::Instance().CSMissionComplete(sn);
                                                });
    });
    const ConfTask::RowPtr conf = m.Conf;
    OnClick(row, "NomalTask/GoButton", [conf] { MissionModel::Jump(*conf); });
}

// Keeps at most one running count-down per row: it starts one when aboutOpen is set and stops it
// when it is not.
void Window_MissionGuideCtrlScript::CountDown(engine::SceneObject* row, bool aboutOpen) {
    // Entries of destroyed rows go first. Their routines need no stop, because ResetCountDown ends
    // by itself once its label is gone.
    std::erase_if(IEUpdateTime, [](const auto& entry) { return !entry.first; });
    const auto running = std::find_if(IEUpdateTime.begin(), IEUpdateTime.end(), [row](const auto& entry) { return entry.first == row; });
    if (!aboutOpen) {
        if (running == IEUpdateTime.end()) return;
        OrbexUtil::StopCoroution(running->second);
        IEUpdateTime.erase(running);
        return;
    }
    // A refilled row keeps the count-down it has; a second one would write to the same label each
    // second.
    if (running != IEUpdateTime.end()) return;
    // The routine runs on this host and not on the page, so it ends through a stop above or
    // through the loss of its label. Without a host no entry is made, and a later fill can try
    // again.
    auto* host = GameObject_DonotDestroyOnLoadScript::Instance();
    if (!host) return;
    IEUpdateTime.emplace_back(row, host->StartCoroutine(ResetCountDown(Child(row, "BoxTask/StartTime"))));
}

// Plays the opening of the strip, but just while the guide is at one of these two steps. The mask
// that bind hid takes the place of the lit group during it.
void Window_MissionGuideCtrlScript::OnOpen() {
    const std::int32_t step = GuideManager::Instance().Id();
    if (step != 160004 && step != 160005) return;
    Show(window.ViewRoot(), "GuideTop/maskliang/liangGroup", false);
    Show(window.ViewRoot(), "GuideTop/maskliang/mask", true);
    if (auto* strip = window.Find<engine::Animation>("GuideTop")) strip->Play();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kStripSound);
    // The callback captures nothing of the page, so a page destroyed within the three seconds
    // leaves it no dangling pointer.
    OrbexUtil::SetTimeOut(3.0f, [] { GuideManager::Instance().Next(); });
}
