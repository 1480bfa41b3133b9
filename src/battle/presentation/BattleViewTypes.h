#pragma once

// The battle screen's own component types, by the names its view template gives them. The battle
// layer's start registers them once; tests that build the screen's view call it too.
struct BattleViewTypes {
    static void Register();
};
