#pragma once
#include <cstdint>

#include "google/protobuf/repeated_ptr_field.h"

namespace msg {
class DEquipInfo;
}

// Six summed equipment attributes: of the pieces a hero wears, or of one piece.
class HeroEquipProperty {
public:
    std::int32_t EquipAtk = 0;
    std::int32_t EquipDef = 0;
    std::int32_t EquipCrit = 0;
    std::int32_t EquipHp = 0;
    std::int32_t EquipAccur = 0;
    std::int32_t EquipMana = 0;

    // Adds the pieces to the sums; a piece without an equipment row adds nothing.
    void SetValue(const google::protobuf::RepeatedPtrField<msg::DEquipInfo>* dEquipInfos);
    void Add(const msg::DEquipInfo& piece);
    // The sum of one kind (classA 1 attack ... 6 mana); 0 for any other.
    std::int32_t Of(std::int32_t kind) const;
};
