#pragma once

// The game's features (the HUD, heroes, teams, home base, maps, social, shops, events): each has a
// folder of its own beside this file, holding its models, its message handler and its windows.
// A feature's start registers its handler with the dispatch table, its window classes with the
// shell's registry, its screenshot-tour stops and the hooks of the layers below that it owns.
class FeaturesLayer {
public:
    // Bottom to top; a feature added to the build adds its start here.
    static void Start();
};
