#pragma once

// The home base's start: its message handler and the hooks of the layers below that its models
// answer.
class HomeFeature {
public:
    static void Start();
    // The player's data was dropped (disconnect prompt, kick, account switch, login failure): the
    // next account inherits no building, outpost, timer, forge or camp state.
    static void ClearAccount();
};
