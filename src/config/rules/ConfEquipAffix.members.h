// This affix's columns of `stat` (classA 1 to 6); all zero for any other value.
struct EquipStatColumns Columns(int stat) const;
