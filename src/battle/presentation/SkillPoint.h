#pragma once

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// A unit's skill point is read from its view on first use and kept; a kept zero (asked before the
// view stood) is read again.
template <class Read>
Point3 CachedPoint(Point3& cache, Read&& read) {
    if (cache.x == 0 && cache.y == 0 && cache.z == 0) cache = read();
    return cache;
}

// Something a skill's bullet can fly from or to: a battle unit or an item slot of the battle screen.
class SkillPoint {
public:
    virtual ~SkillPoint() = default;
    virtual Point3 getSkillStartPoint() = 0;
    virtual Point3 getSkillEndPoint() = 0;
};
