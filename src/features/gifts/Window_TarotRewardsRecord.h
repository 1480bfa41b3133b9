#pragma once
// The tarot's record (3003), over the table while a cycle runs: the rewards already turned, marked
// as claimed, then the picks still face down, each reward once.
#include <cstdint>
#include <map>
#include <vector>

#include "ui/DialogWindow.h"

class Window_TarotRewardsRecord : public DialogWindow {
public:
    static constexpr int Id = 3003;
    struct Entry {
        std::int32_t sn = 0;
        bool claimed = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // One entry a card position: the turned rewards highest first, then the picks no card holds.
    static std::vector<Entry> Entries(const std::map<std::int32_t, std::int32_t>& opened, const std::vector<std::int32_t>& picks);

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    std::map<std::int32_t, engine::SceneObject*> drawCardItemDict;
};
