/*
 * Chains windows by noting, under the id of the window being opened, the one to return to; hiding
 * that window uses up the note.
 */
#include "ui/WindowMemoryManager.h"

#include "ui/UITwoManager.h"

std::map<int, WindowMemoryManager::WindowData>& WindowMemoryManager::memory() {
    static std::map<int, WindowData> m_MemoryWindowDataDict;
    return m_MemoryWindowDataDict;
}

void WindowMemoryManager::ShowWindow(int curWindowId, std::any curData, int nextWindowId, std::any nextData) {
    UITwoManager::ShowWindow(nextWindowId, std::move(nextData));
    memory()[nextWindowId] = WindowData{curWindowId, std::move(curData)};
}

void WindowMemoryManager::HideWindow(int curWindowId) {
    UITwoManager::HideWindow(curWindowId);
    auto& map = memory();
    auto it = map.find(curWindowId);
    if (it == map.end()) return;
    // Moved out before the erase, which would destroy it. A WindowId of 0 or less brings nothing
    // back.
    WindowData entry = std::move(it->second);
    map.erase(it);
    if (entry.WindowId > 0) UITwoManager::ShowWindow(entry.WindowId, std::move(entry.Data));
}
