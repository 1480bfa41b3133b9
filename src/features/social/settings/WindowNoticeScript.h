#pragma once
// The maintenance notice (2401) during start-up: the text, a count-down to its end, and a link to
// its page. When the count-down ends or the player closes it, the update check starts again.
#include <cstdint>
#include <string>

#include "ui/DialogWindow.h"
#include "ui/ShellParams.h"

class TimerClock;

class WindowNoticeScript : public DialogWindow {
public:
    static constexpr int Id = 2401;
    static constexpr int ClockId = 13;
    static constexpr int TapsToDismiss = 8;
    using Param = param::Window_Notice;
    ~WindowNoticeScript() override;

    std::int64_t leftTime() const { return leftTime_; }
    void SetClockTime();
    void onClickCloseBtn();
    void onClickClock();
    void onHandleClickNotarize();
    // The clock's font: smaller once the text shows days.
    static int ClockFontSize(const std::string& clockText) { return clockText.size() > 8 ? 36 : 50; }

protected:
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void StopClock();
    void OnStep(float);

    Param param_;
    std::int64_t leftTime_ = 0;
    std::string noticeUrl;
    TimerClock* clock_ = nullptr;
    int clickClockTime = 0;
};
