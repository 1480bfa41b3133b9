#pragma once
#include <any>
#include <map>

// Remembers, for a window opened from another, which window (and data) to bring back when it closes.
class WindowMemoryManager {
public:
    struct WindowData {
        int WindowId = 0;
        std::any Data;
    };

    static void ShowWindow(int curWindowId, std::any curData, int nextWindowId, std::any nextData);
    static void HideWindow(int curWindowId);
    static void ResetRun() { memory().clear(); }

private:
    static std::map<int, WindowData>& memory();
};
