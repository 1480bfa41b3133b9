#pragma once
// The seven-day gift (2519): one row a day, each with its day title, reward, reward text, hero
// stars on the big row and a claim button open only on today's day. A claim first checks that the
// food or iron store can take the day's reward. Rows are drawn when the window opens, and a row is
// redrawn only when the model holds a new record for its day.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class ConfDrops;
class ConfHero;

class Window_SevenDaysGift : public DialogWindow {
public:
    static constexpr int Id = 2519;

    // The tip key when the food (first) or iron store has no room for the reward; none otherwise.
    static std::optional<std::string> StoreRefusal(const msg::DDropInfo& drop);

    struct Row {
        engine::SceneObject* root = nullptr;
        std::optional<msg::DDailyGrid> shown;
        std::int32_t index = 0;
        // Today's pooled glow, given back at the row's next drawing.
        engine::WeakRef<engine::SceneObject> meffect;
    };
    const std::vector<Row>& Rows() const { return mGiftItem; }
    void PayEvent(std::size_t row);
    // A day's claim: the store check, then the calendar's purchase steps with its not-enough-gems
    // dialog. The new-login rows claim the same way.
    static void ClaimDay(const msg::DDailyGrid& cell);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetGiftInfo();
    void SetData(Row& row, const msg::DDailyGrid& cell, const std::shared_ptr<const ConfHero>& hero);

    std::vector<Row> mGiftItem;
};
