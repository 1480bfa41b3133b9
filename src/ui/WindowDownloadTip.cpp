/*
 * Hides the tip when a download starts and lets a timer clock show it if the download is still
 * running at the time-out. StartDownload arms the clock, SetProgress and Update keep the two
 * labels current, and StopCheck hides the tip and removes the clock.
 */
#include "ui/WindowDownloadTip.h"

#include <string>

#include "config/tables/ConfConstants.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/TimerManager.h"
#include "ui/TipPlacement.h"

namespace {
constexpr int kClock = ClockType::LoadBattleResCheckTimeout;
}

void WindowDownloadTip::Awake() { bind(); }

// Also on first use: the tip may wait hidden in its window's view, not yet awake.
void WindowDownloadTip::bind() {
    if (bound_) return;
    bound_ = true;
    progressText = TipPlacement::Named<engine::Text>(*this, "Text2");
    descText = TipPlacement::Named<engine::Text>(*this, "Text1");
    checkTimeoutDuration = ConfConstants::GetDecimal("Silent_Download_time", 10.0f, ConfConstants::Need::Optional);
}

void WindowDownloadTip::StartDownload() {
    bind();
    gameObject().SetActive(false);
    TimerClock* clock = TimerManager::Add(kClock, checkTimeoutDuration, checkTimeoutDuration, 1, 1000);
    const engine::Delegate<void()> show(this, &WindowDownloadTip::showTip);
    // The clock is shared, so an equal handler is taken off first; repeated starts then leave one
    // subscription per tip.
    clock->OnComplete -= show;
    clock->OnComplete += show;
}

void WindowDownloadTip::showTip() { gameObject().SetActive(true); }

void WindowDownloadTip::SetProgress(int current, int max) {
    bind();
    if (!progressText) progressText = TipPlacement::Named<engine::Text>(*this, "Text2");
    if (auto* label = progressText.get()) label->set_text(engine::Format("({0}/{1})", current, max));
}

void WindowDownloadTip::Update() {
    if (engine::Time::frameCount() % 30 != 0) return;
    // Runs 1, 2, 3, 1 and so on, one step every 30 frames, giving one to three dots.
    index = index >= 3 ? 1 : index + 1;
    std::string dots;
    for (int i = 0; i < index; ++i) dots += " .";
    if (auto* label = descText.get())
        label->set_text(engine::Format("{0}{1}", LanguageManager::Instance().GetLanguageText("battle_download_progress_tips"), dots));
}

void WindowDownloadTip::StopCheck() {
    gameObject().SetActive(false);
    TimerManager::Remove(kClock);
}

// The clock can outlast this tip, so its handler must go, or completion would call into a
// destroyed object. The clock itself stays for other tips.
void WindowDownloadTip::OnDestroy() {
    if (TimerClock* clock = TimerManager::Get(kClock)) clock->OnComplete -= engine::Delegate<void()>(this, &WindowDownloadTip::showTip);
}
