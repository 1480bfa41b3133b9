#pragma once
#include <cstdint>
#include <string>

#include "foundation/AssemblyHelper.h"

struct SampleInfoAttribute : Attribute {
    SampleInfoAttribute(std::string text, int number) : text(std::move(text)), number(number) {}
    std::string text;
    int number;
};

// Declared out of value order, with two names for one value.
// reflect enum SampleColor
enum class SampleColor : int {
    Blue = 4,
    Red = 1,  // @SampleInfo("red", 1) @SampleInfo("second", 2)
    Green = 2,
    Crimson = 1,
    Huge = -1,  // above every other value when taken unsigned
};

enum class SampleFlags : std::int64_t { None = 0, A = 1, B = 2, C = 4, Negative = -8 };

// reflect class SampleBase
struct SampleBase {
    int id = 7;
};

// reflect class SampleChild
struct SampleChild : SampleBase {
    std::string label = "child";
    int count = 3;  // @SampleInfo("count", 3)
    double ratio = 0.5;
    static constexpr int kIgnored = 1;

    int doubled() const { return count * 2; }  // reflect property
    void bump() { ++count; }

private:
    int hidden = 0;
};

// reflect class SampleGrandChild
struct SampleGrandChild : SampleChild {};

struct SampleTargetAttribute : ClassTargetEnumValueAttribute {
    explicit SampleTargetAttribute(SampleColor c) { setEnum(c); }
};

// reflect class SampleTwo
// @ClassTestType(ClassTargetEnumValueHelper::TestEnumType::Two) @SampleTarget(SampleColor::Red)
class SampleTwo {};

// reflect class SampleAlsoRed
// @SampleTarget(SampleColor::Red)
class SampleAlsoRed {};

const ModuleInfo& ReflectModule_foundation_tests();
