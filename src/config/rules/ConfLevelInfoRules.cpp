/*
 * Rules of a campaign level: its mode, whether it is locked, open or passed, and the jewel weights
 * and fixed team of the tutorial's local battle. The caller says through a flag whether that
 * battle is running; without it the weights are even and the team is empty.
 */
#include <algorithm>
#include <string>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"

ConfLevelInfo::LevelMode ConfLevelInfo::Mode() const {
    // Every value of `difficult` other than 1 counts as Hard.
    return difficult == 1 ? LevelMode::Nomal : LevelMode::Hard;
}

ConfLevelInfo::LevelState ConfLevelInfo::State(const std::vector<int>& passed) const {
    const auto isPassed = [&](int id) { return std::find(passed.begin(), passed.end(), id) != passed.end(); };
    // Checked before the unlock list, so a passed level stays Pass even when none of its unlocking
    // levels was passed.
    if (isPassed(sn)) {
        return LevelState::Pass;
    }
    if (unlock.empty() || std::any_of(unlock.begin(), unlock.end(), isPassed)) {
        return LevelState::Unlock;
    }
    return LevelState::Lock;
}

bool ConfLevelInfo::IsTutorialStep(int guideStep) {
    return guideStep >= 1 && guideStep <= 90005;
}

std::vector<int> ConfLevelInfo::ColourWeights(const ConfLevelInfo* row, bool tutorialLocalBattle) {
    if (!row || !tutorialLocalBattle) {
        return {10, 10, 10, 10, 10};
    }
    std::vector<int> weights(5, 0);
    // Repeats add up: {1, 1, 3} gives {20, 0, 10, 0, 0}, and an empty `element` leaves all weights
    // at 0.
    for (int colour : row->element) {
        if (colour >= 1 && colour <= 5) {
            weights[static_cast<std::size_t>(colour - 1)] += 10;
        }
    }
    return weights;
}

std::vector<ConfLevelInfo::TutorialHero> ConfLevelInfo::TutorialTeam(bool tutorialLocalBattle) const {
    std::vector<TutorialHero> team;
    if (!tutorialLocalBattle) return team;
    for (std::size_t i = 0; i < heroTeam.size(); ++i) {
        const ConfHero* hero = ConfHero::Get(heroTeam[i]).get();
        if (hero == nullptr) {
            RuleMiss::Log("ConfLevelInfo " + std::to_string(sn) + ": tutorial hero " + std::to_string(heroTeam[i]) +
                          " has no ConfHero row");
            continue;
        }
        TutorialHero member;
        // Taken from the index in `heroTeam`, not from the size of `team`, so a skipped hero
        // leaves a gap: when the second of three has no row, the slots are 1 and 3.
        member.slot = static_cast<int>(i) + 1;
        member.heroId = heroTeam[i];
        member.troopId = hero->relation;
        team.push_back(member);
    }
    return team;
}

bool ConfLevelInfo::MakesSpecialJewels() const {
    return superElement == 0;
}

float ConfLevelInfo::BossScale() const {
    // `bossSize` is a percentage, reduced by a further fifth: 150 gives 1.5 × 0.8 = 1.2.
    return static_cast<float>(bossSize) / 100.0f * 0.8f;
}

std::pair<int, int> ConfLevelInfo::PathDot(const std::vector<int>& xy) {
    return xy.size() < 2 ? std::pair{0, 0} : std::pair{xy[0], xy[1]};
}

