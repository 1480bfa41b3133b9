#pragma once
// The speed-up card window (1524): one running building, forge or camp timer, the player's cards
// that fit it, and three ways to shorten it: a chosen number of one card, the one-click choice, or
// gems.
#include <memory>
#include <vector>

#include "config/tables/ConfItem.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/windows/SpeedCards.h"
#include "ui/DialogWindow.h"

class ItemData;
class ScrollViewLoop;

// One card record of the list; rows are pooled across windows.
class SpeedCardItem : public engine::Copyable<SpeedCardItem> {
public:
    static constexpr const char* TemplateName = "Window_SpeedCard/SpeedCardItem";
    static SpeedCardItem* GetSpeedCardItem(engine::SceneObject* parent);
    static void RecycleGrowthFundItemForFundPool(SpeedCardItem* row);
    static std::size_t PooledCount();

    void InitCardItem(ConfItem::RowPtr itemData, int haveNum, std::int32_t buildID, std::int64_t remainTime,
                      engine::RectTransform* rectTransform);
    void ShowWindowCard();
    const ConfItem::RowPtr& confItem() const { return _confItem; }

private:
    void bind();

    std::int32_t buildingID = 0;
    int itemHaveNum = 0;
    engine::RectTransform* rectTransform = nullptr;
    ConfItem::RowPtr _confItem;
};

class Window_SpeedCard : public DialogWindow {
public:
    using Param = Window_SpeedCardParam;
    static constexpr int Id = 1524;

    // The card use type of the window's timer; 0 for a combination that names none.
    int UseType() const;
    const std::vector<std::shared_ptr<ItemData>>& Cards() const;
    int remainTime() const { return _remainTime; }
    int timer = 0;
    int cardReduceTime = 0;

    void OnEnabledOneClicked();
    void GemUseDone();
    void CloseUI();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void GetCardDatas();
    void SetTime();
    void InitCardItemUI();
    void ButtonCompleteShowSetActive();
    void UpdateSpeedCardItem(int index, engine::SceneObject* row);
    void RecycleAll(engine::SceneObject* parent);
    void stop();
    engine::Routine UpdateTime();

    Param param;
    std::vector<std::shared_ptr<ItemData>> itemsBuildDatas, itemsForgeDatas, itemsTrainDatas;
    std::int64_t _remainTime = 0;
    ScrollViewLoop* scroll_SpeedList = nullptr;
    GameButton* gameButton_GemUse = nullptr;
    GameButton* gameButton_OneClick = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Text* timeText = nullptr;
    engine::RectTransform* timeTextGroup = nullptr;
    engine::RoutineHandle timeUpdate;
    bool listening = false;
    engine::Delegate<void()> onUseOver{this, &Window_SpeedCard::InitCardItemUI};
};
