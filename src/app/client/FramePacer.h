#pragma once
// How the window's frames keep time. Paced, a frame starts at its deadline, one period after the
// last one started, so that a frame's own work is part of its period instead of adding to it. Where
// the display's sync holds each present back until its refresh, the frames fall in with it: a
// present that returns after the deadline starts the next frame at once, and the grid from there.
// (A renderer that claims the sync without keeping it, the software one, is paced all the same.)
// Running free (while the update downloads its files, one every few frames), frames follow each
// other at once and only the picture keeps the period, so that no transfer waits for a picture.
#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond = 60);

    // Whether the frame that runs now is to draw and show its picture.
    bool PictureDue(Clock::time_point now) const { return !freeRunning_ || now >= nextPicture_; }
    void PictureShown(Clock::time_point now) { nextPicture_ = now + period_; }

    // Once a frame, after its work: how long to wait before the next frame. A frame that overran
    // its period starts the next one at once and the grid again from there, so that a stall is
    // never followed by a burst of frames catching up.
    Clock::duration Wait(Clock::time_point now, bool freeRunning);

private:
    Clock::duration period_;
    bool freeRunning_ = false;
    Clock::time_point start_{};  // of the frame that just ran
    Clock::time_point nextPicture_{};
};
