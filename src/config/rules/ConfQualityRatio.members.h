// Quality grades 1 to 5 of equipment rolls; 0 is no grade (the line stays white, no row is read).

// The grade of a roll position (roll above base / roll width). Only the two digits after the
// point of the position written with two decimals count, read back in single precision and
// compared in double precision with the grade bounds, so .01 lies just below the first bound.
static int GradeOfPosition(float position);
// The grade of a stat's roll on a piece: 5 when the stat's total is not above 0; 0 when the
// stat has no roll width to measure against.
static int RollGrade(const class ConfEquip& equip, int stat, int total, float basePro);
