/*
 * Checks reflection built on registered type tables: enum names and values, text parsing,
 * attribute records, flag sets, class lookup, creation by name, and XML. The fixture registers the
 * sample module in its constructor, so lookups by name or typeid inside a test can find the sample
 * types. The enum checks go through EnumHelper and EnumFlagsHelper, the class checks through
 * AssemblyHelper. The XML checks first fetch a class description and pass it along with the
 * object. Expected values depend on the declarations in ReflectSamples.h, so a change to a
 * sample's order, default or attribute must be matched here.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ReflectSamples.h"
#include "foundation/AssemblyHelper.h"
#include "foundation/EnumHelper.h"
#include "foundation/LogCapture.h"
#include "foundation/OutLog.h"
#include "foundation/XmlUtil.h"
#include "reflect/foundationReflect.h"
#include "reflect/foundation_testsReflect.h"

namespace {

class ReflectTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so within one process the same module is
    // added again and again. The exact counts further down, such as one direct subclass, hold only
    // while repeated adding creates no duplicate entries.
    ReflectTest() { AssemblyHelper::AddModule(ReflectModule_foundation_tests()); }
};

TEST_F(ReflectTest, NamesAndValuesInValueOrder) {
    // Red and Crimson share one value, so they stand side by side, and both names are kept.
    EXPECT_EQ(EnumHelper::GetNames<SampleColor>(),
              (std::vector<std::string>{"Red", "Crimson", "Green", "Blue", "Huge"}));
    // There is one entry per name rather than per distinct value, which is why Red appears twice
    // and the list lines up with GetNames.
    EXPECT_EQ(EnumHelper::GetEnumValues<SampleColor>(),
              (std::vector<SampleColor>{SampleColor::Red, SampleColor::Red, SampleColor::Green, SampleColor::Blue,
                                        SampleColor::Huge}));
    EXPECT_EQ(EnumHelper::GetName(SampleColor::Blue), "Blue");
    EXPECT_EQ(EnumHelper::GetName(SampleColor::Red), "Red");  // the first of the shared value
    // 3 lies between Green (2) and Blue (4) and belongs to no member. A plain name lookup does not
    // split it into Red and Green; it answers with nothing, and the record lookup with null.
    EXPECT_EQ(EnumHelper::GetName(static_cast<SampleColor>(3)), std::nullopt);
    EXPECT_EQ(EnumHelper::GetEnumFieldInfo(static_cast<SampleColor>(3)), nullptr);
    // Exclusion compares values, not names, so leaving out Red drops Crimson as well and three of
    // the five entries remain.
    EXPECT_EQ(EnumHelper::GetEnumValuesNoContainsValue(SampleColor::Red),
              (std::vector<SampleColor>{SampleColor::Green, SampleColor::Blue, SampleColor::Huge}));
    EXPECT_EQ(EnumHelper::GetEnumNamesNoContainsValue(SampleColor::Green),
              (std::vector<std::string>{"Red", "Red", "Blue", "Huge"}));  // each value by its name
    EXPECT_EQ(EnumHelper::GetNames<OutLog::LogLevel>().front(), "Log");  // a table of the layer itself
}

TEST_F(ReflectTest, ParsingNamesNumbersAndLists) {
    struct Case {
        const char* text;
        bool exactCase;  // GetEnumValues with a key
        std::optional<int> value;
    };
    // The members of a list are combined bit by bit: Red is 1 and Blue is 4, so " Red , Blue "
    // gives 5 once the spaces are trimmed, and "1,green" mixes a number with a name to give 1 | 2
    // = 3. Both ends of the int range are accepted, while empty text is an error and not zero.
    for (const Case& c : std::vector<Case>{{"Green", true, 2},
                                           {"3", true, 3},  // a number no member has
                                           {" Red , Blue ", true, 5},
                                           {"green", true, std::nullopt},
                                           {"green", false, 2},
                                           {"1,green", false, 3},
                                           {"Purple", false, std::nullopt},
                                           {"2147483647", false, 2147483647},
                                           {"-2147483648", true, INT32_MIN},
                                           {"", false, std::nullopt}}) {
        // The two entry points differ in case handling: GetEnumValues with text wants the exact
        // spelling, Parse ignores case. Wrapping the call in a lambda delays it until the check
        // runs, so an expected exception is raised inside EXPECT_THROW.
        auto parse = [&] {
            return static_cast<int>(c.exactCase ? EnumHelper::GetEnumValues<SampleColor>(std::string_view(c.text))
                                                : EnumHelper::Parse<SampleColor>(c.text));
        };
        if (c.value) EXPECT_EQ(parse(), *c.value) << c.text;
        else EXPECT_THROW(parse(), std::invalid_argument) << c.text;
    }
    // A number the int enumeration cannot hold is refused, alone or in a list, not cut to 32 bits.
    for (const char* text : {"4294967297", "2147483648", "-2147483649", "1, 4294967296", "99999999999999999999"}) {
        // Cutting to 32 bits would turn 4294967297 into 1, which is Red, and "1, 4294967296" into
        // 1 | 0 = 1, both plausible but wrong results. The last text does not fit 64 bits either
        // and has to end in the same exception type.
        EXPECT_THROW(EnumHelper::Parse<SampleColor>(text), std::overflow_error) << text;
        EXPECT_THROW(EnumHelper::GetEnumValues<SampleColor>(std::string_view(text)), std::overflow_error) << text;
    }
}

TEST_F(ReflectTest, RecordsOfMembersAndFields) {
    // Two members have this value; the record returned is that of the first, as with GetName.
    const EnumMember* red = EnumHelper::GetEnumFieldInfo(SampleColor::Red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Name, "Red");
    // Two records of this type are attached to the member. The singular call returns one of them,
    // while the plural call returns both.
    EXPECT_EQ(EnumHelper::GetAttribute<SampleInfoAttribute>(red)->text, "red");
    EXPECT_EQ(EnumHelper::GetAttributes<SampleInfoAttribute>(red).size(), 2u);
    // A member without such a record gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(EnumHelper::GetAttribute<SampleInfoAttribute>(EnumHelper::GetEnumFieldInfo(SampleColor::Blue)), nullptr);
    EXPECT_EQ(EnumHelper::GetAttribute<Attribute>(red), red->Attributes[0].get());  // a derived record counts

    const ClassInfo* child = AssemblyHelper::FindClass(typeid(SampleChild));
    ASSERT_NE(child, nullptr);
    // The lookups are chained: class by typeid, field by name, then the attribute attached to that
    // field. The helper accepts a field as the enum one accepts a member.
    EXPECT_EQ(AssemblyHelper::GetAttribute<SampleInfoAttribute>(AssemblyHelper::GetField(*child, "count"))->number, 3);
}

TEST_F(ReflectTest, FlagSets) {
    using F = SampleFlags;
    // 5 is made of the bits 1 and 4. A flag of zero asks for no bits at all, so it counts as
    // contained in any set.
    EXPECT_TRUE(EnumFlagsHelper::HasFlag(static_cast<F>(5), F::None));
    EXPECT_TRUE(EnumFlagsHelper::HasFlag(static_cast<F>(5), static_cast<F>(5)));
    EXPECT_FALSE(EnumFlagsHelper::HasFlag(static_cast<F>(5), F::B));
    EXPECT_EQ(EnumFlagsHelper::AddFlag(F::A, F::C), static_cast<F>(5));
    // Removing a flag that is not set must leave the set as it was; a toggle (exclusive or) would
    // add it here.
    EXPECT_EQ(EnumFlagsHelper::RemoveFlag(F::A, F::B), F::A);
    EXPECT_EQ(EnumFlagsHelper::GetFlags(static_cast<F>(5)), (std::vector<F>{F::A, F::C}));
    // Zero has no bits to list, so the result is empty and does not contain the None member.
    EXPECT_TRUE(EnumFlagsHelper::GetFlags(F::None).empty());
    // 0x80000000 is 2147483648, one above the largest int, so the walk over the bits has to go
    // that far to return it as a flag of its own.
    EXPECT_EQ(EnumFlagsHelper::GetFlags(static_cast<F>(0x80000000ll)), (std::vector<F>{static_cast<F>(0x80000000ll)}));
    // A negative set is refused with an exception even though the flag asked for is an ordinary
    // one.
    EXPECT_THROW(EnumFlagsHelper::HasFlag(F::Negative, F::A), std::overflow_error);
}

TEST_F(ReflectTest, ClassesFieldsPropertiesAndInstances) {
    // Only classes one step below the base are returned. SampleGrandChild can also be made as a
    // SampleBase further down, yet it is not in this list.
    const auto direct = AssemblyHelper::GetTypesByBaseClassType(typeid(SampleBase));
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0]->FullName, "SampleChild");

    SampleChild obj;
    obj.count = 9;
    EXPECT_EQ(AssemblyHelper::ReflectField<int>(obj, "count"), 9);
    // An unknown name and a non-public field both answer with nothing, whereas a known field read
    // as the wrong type throws. Callers can therefore tell a wrong name from a wrong type.
    EXPECT_EQ(AssemblyHelper::ReflectField<int>(obj, "missing"), std::nullopt);
    EXPECT_EQ(AssemblyHelper::ReflectField<int>(obj, "hidden"), std::nullopt);  // not public
    EXPECT_THROW(AssemblyHelper::ReflectField<int>(obj, "label"), std::bad_any_cast);
    // The property is computed from the object passed in, so it follows the count set above: 9 * 2
    // = 18.
    EXPECT_EQ(AssemblyHelper::ReflectProperty<int>(obj, "doubled"), 18);
    EXPECT_EQ(AssemblyHelper::ReflectProperty<int>(obj, "tripled"), std::nullopt);

    const ClassInfo& child = *AssemblyHelper::FindClass("SampleChild");
    const auto values = AssemblyHelper::GetClassFieldValues(child, &obj);
    ASSERT_EQ(values.size(), 3u);  // label, count, ratio: declaration order, no static, no private
    // ToArray turns text values into strings and leaves an empty slot for the int and the
    // floating-point field, so positions still match the field list.
    EXPECT_EQ(AssemblyHelper::ToArray(values), (std::vector<std::optional<std::string>>{"child", std::nullopt, std::nullopt}));

    // The empty braces are the constructor arguments. An unknown name and an argument list that no
    // constructor takes are reported with the same exception type.
    auto made = AssemblyHelper::CreateInstanceByFullName<SampleChild>("SampleChild", {});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 3);
    EXPECT_THROW(AssemblyHelper::CreateInstanceByFullName<SampleChild>("Nope", {}), std::invalid_argument);
    EXPECT_THROW(AssemblyHelper::CreateInstanceByFullName<SampleChild>("SampleChild", {1}), std::invalid_argument);
    // A derived class is made as its base, one or two steps up; an unrelated class is no T.
    auto asBase = AssemblyHelper::CreateInstanceByFullName<SampleBase>("SampleChild", {});
    ASSERT_NE(asBase, nullptr);
    EXPECT_EQ(asBase->id, 7);
    // The downcast is valid because the object really is a SampleChild held through its base;
    // count being 3 shows that the derived constructor ran.
    EXPECT_EQ(static_cast<const SampleChild&>(*asBase).count, 3);
    EXPECT_EQ(AssemblyHelper::CreateInstanceByFullName<SampleBase>("SampleGrandChild", {})->id, 7);
    EXPECT_EQ(AssemblyHelper::CreateInstanceByFullName<SampleChild>("SampleGrandChild", {})->label, "child");
    // The requested type must be the class itself or one of its bases. SampleBase is no
    // SampleChild and SampleTwo is no SampleBase, so both end in bad_any_cast and not in a null
    // pointer.
    EXPECT_THROW(AssemblyHelper::CreateInstanceByFullName<SampleChild>("SampleBase", {}), std::bad_any_cast);
    EXPECT_THROW(AssemblyHelper::CreateInstanceByFullName<SampleBase>("SampleTwo", {}), std::bad_any_cast);
}

TEST_F(ReflectTest, EnumValueToDeclaringClass) {
    // The map is keyed by the number of the enum value that a class declares through its
    // attribute; a nested class is listed with its scope in the name.
    const auto table = ClassTargetEnumValueHelper::GetTargetEnumClassType<ClassTestTypeAttribute>();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(1)->FullName, "ClassTargetEnumValueHelper::TestClass");
    EXPECT_EQ(table.at(2)->FullName, "SampleTwo");
    // Two classes declaring one value.
    EXPECT_THROW(ClassTargetEnumValueHelper::GetTargetEnumClassType<SampleTargetAttribute>(), std::invalid_argument);
}

TEST_F(ReflectTest, XmlByClassDescription) {
    using CsUtil::Util::XmlUtil;
    const ClassInfo& type = *AssemblyHelper::FindClass("SampleChild");
    SampleChild obj;
    // The label contains characters that are markup in XML, so the round trip below succeeds only
    // if they are escaped on writing and restored on reading.
    obj.label = "a <b> & c";
    obj.count = -4;
    // 0.125 is a power of two and exact in binary, so the value read back can be compared with
    // plain equality.
    obj.ratio = 0.125;
    const auto xml = XmlUtil::Serializer(&obj, type);
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<SampleChild>"), std::string::npos);
    EXPECT_NE(xml->find("<count>-4</count>"), std::string::npos);

    std::istringstream in(*xml);
    // The result is a std::any holding a shared_ptr to the described class; a cast to the bare
    // class would throw.
    const std::any back = XmlUtil::Deserialize(in, type);
    const auto made = std::any_cast<std::shared_ptr<SampleChild>>(back);
    EXPECT_EQ(made->label, "a <b> & c");
    EXPECT_EQ(made->count, -4);
    EXPECT_EQ(made->ratio, 0.125);

    LogCapture log;
    // Three failures follow: a number that cannot be read, a root element with another class's
    // name, and a null object. Each returns an empty result and does not throw, and each logs one
    // error, which gives the 3 counted at the end.
    EXPECT_FALSE(XmlUtil::Deserialize(std::string_view("<SampleChild><count>x</count></SampleChild>"), type).has_value());
    EXPECT_FALSE(XmlUtil::Deserialize(std::string_view("<SampleBase/>"), type).has_value());
    EXPECT_FALSE(XmlUtil::Serializer(nullptr, type));
    EXPECT_EQ(log.Of(engine::LogType::Error).size(), 3u);
}

}  // namespace
