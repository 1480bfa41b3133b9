#pragma once

// The view-template component types of the UI framework, registered with the engine's template
// builder once, before the first template loads.
struct UiComponentTypes {
    static void Register();
};
