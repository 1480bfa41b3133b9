#pragma once

// The equipment windows: classes, the members the upgrade replies read, the tour's stops.
class EquipmentFeature {
public:
    static void Start();

private:
    static void addTourStops();
};
