#pragma once

// The view-template component types of the battle screen's views (board cells, damage numbers, the
// item tip, drops, the count-down, the end caption, the effects' timers), registered with the
// engine's template builder before their templates load.
struct EffectViewTypes {
    static void Register();
};
