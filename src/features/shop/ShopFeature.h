#pragma once

// The shop's start: its message handlers, the window classes, the hooks of the layers below that
// its models answer, and the screenshot tour's stops.
class ShopFeature {
public:
    static void Start();
};
