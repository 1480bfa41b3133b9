#pragma once

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// Something a skill's bullet can fly from or to: a battle unit or an item slot of the battle screen.
class SkillPoint {
public:
    virtual ~SkillPoint() = default;
    virtual Point3 getSkillStartPoint() = 0;
    virtual Point3 getSkillEndPoint() = 0;
};
