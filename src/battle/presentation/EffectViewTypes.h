#pragma once

// The view-template component types of the board cells and the damage numbers, registered with the
// engine's template builder before their templates load.
struct EffectViewTypes {
    static void Register();
};
