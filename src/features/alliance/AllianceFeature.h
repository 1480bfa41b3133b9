#pragma once
// The alliance's start: its message handler, the hooks the lower layers declare for it, its
// window classes and its stops on the screenshot tour.
class AllianceFeature {
public:
    static void Start();
    // The template part the alliance's forms carry: the length check of their inputs.
    static void RegisterTemplateParts();

private:
    static void installHooks();
    static void installHuntAndWarHooks();
    static void addTourStops();
    static void addTitanTourStops();
    static void installRaidHooks();
};
