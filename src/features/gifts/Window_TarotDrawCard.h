#pragma once
// The tarot table (3002): nine cards showing the picked rewards face up until the cycle starts,
// then face down at the price of the next card. A turned card flips, shows its reward half-way
// through, and at the end of the flip plays its sound and flies its reward to the top bar: five
// icons for food and iron, whose counters grow with each arrival and snap to the real count at
// the last, one for anything else. The input is blocked while the table moves.
#include <cstdint>
#include <map>

#include "engine/Animation.h"
#include "features/gifts/TarotTopBarWindow.h"

class Window_TarotDrawCard : public TarotTopBarWindow {
public:
    Window_TarotDrawCard() : TarotTopBarWindow(Id) {}
    static constexpr int Id = 3002;
    // Each side of a card turns in this long when its template has no tween; a turn takes both.
    static constexpr float kSideTurnSeconds = 0.3f;
    // Turns the card's two sides and gives the turn's length, the sum of the two tweens'.
    static float Rotation(engine::SceneObject* card);
    // The shuffle lasts its clip; a table without that clip takes this long.
    static constexpr float kShuffleSeconds = 4.6f;
    static constexpr const char* AnimName = "Window_TarotDrawCard_1";
    float ShuffleSeconds() const;

    // The sound of a turned reward: an item by its stars, anything else the plain one.
    static int TurnSound(std::int32_t bonusType, std::int32_t stars);
    // How many icons fly for a reward: five for food and iron.
    static int FlyIcons(std::int32_t bonusType, std::int32_t bonusSn);

    // A card made from its template in a place; the record window shows its cards the same way.
    static engine::SceneObject* GetItem(engine::SceneObject* place);
    // Shows the reward of `sn` face up, claimed mark hidden; the reward's stars (`star` when the
    // pool has no such reward and the card keeps its look).
    static std::int32_t SetFrontSide(engine::SceneObject* card, std::int32_t sn, std::int32_t star);

    std::int64_t foodCount = 0, ironCount = 0;
    bool Locked() const;
    void SetInfo();
    void SetRewardItemList();
    void OpenCard(std::int32_t pos);
    void CloseUI() override;

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct Card {
        engine::SceneObject* root = nullptr;
        std::int32_t pos = 0, cost = 0, star = 0;
    };
    void setCard(Card& card, std::int32_t sn, std::int32_t cost);
    void setLock(bool locked);
    void restShuffle();
    void onShuffle();
    void onOpen(const std::any& data);
    void onHarvest(const std::any& data);
    void flyEnd();

    std::map<std::int32_t, Card> drawCardItemDict;
    engine::WeakRef<engine::Animator> shuffleAnim;
    bool listening_ = false;
};
