#include "battle/presentation/MatchEffectManager.h"

#include "battle/board/MatchItem.h"
#include "foundation/EventHelper.h"
#include "ui/GameButton.h"

namespace {
std::unique_ptr<MatchEffectManager>& installed() {
    static std::unique_ptr<MatchEffectManager> implementation = std::make_unique<HeadlessMatchEffectManager>();
    return implementation;
}
}  // namespace

MatchEffectManager& MatchEffectManager::Current() { return *installed(); }

void MatchEffectManager::Install(std::unique_ptr<MatchEffectManager> implementation) {
    installed() = implementation ? std::move(implementation) : std::make_unique<HeadlessMatchEffectManager>();
}

void HeadlessMatchEffectManager::playShandianStart(float, float, int, std::function<void()> followUp) {
    GameButton::SoundManagerPlaySound(10);
    EventHelper::Instance.Do(followUp);
}

void HeadlessMatchEffectManager::showBoomEffect(MatchItem& cell) {
    GameButton::SoundManagerPlaySound(9);
    cell.ClearSuperBoomArr();
}
