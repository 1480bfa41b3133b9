#pragma once
#include <functional>
#include <memory>

class MatchItem;

// The board's effect player: the blasts and clear effects of the match resolution. The board calls
// only these operations; the views install their implementation with Install, and until then the
// headless one stands in, whose effects take their lengths and always call back.
class MatchEffectManager {
public:
    virtual ~MatchEffectManager() = default;

    static MatchEffectManager& Current();
    // Null puts the headless implementation back.
    static void Install(std::unique_ptr<MatchEffectManager> implementation);

    // The colour-clear start: sound 10, then the follow-up at once.
    virtual void playShandianStart(float x, float y, int colour, std::function<void()> followUp) = 0;
    // The cross blast at a cell: sound 9, the cell's colour-clear list emptied, the blast shown.
    virtual void showBoomEffect(MatchItem& cell) = 0;
    // The clear effect of a cell; answers its length in seconds.
    virtual float ShowMatchNewSpine(MatchItem& cell) = 0;
    virtual void ShowMatchFanzhuanDianEff(float x, float y, int colour) = 0;
};

class HeadlessMatchEffectManager : public MatchEffectManager {
public:
    static constexpr float kClearEffectSeconds = 0.52f;

    void playShandianStart(float x, float y, int colour, std::function<void()> followUp) override;
    void showBoomEffect(MatchItem& cell) override;
    float ShowMatchNewSpine(MatchItem& cell) override { return kClearEffectSeconds; }
    void ShowMatchFanzhuanDianEff(float, float, int) override {}
};
