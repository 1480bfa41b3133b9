#pragma once
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "foundation/EnumHelper.h"
#include "foundation/Reflect.h"

const ModuleInfo& ReflectModule_foundation();

// Classes of the client's own code by base class and full name, their public fields and
// properties by name, and new instances, from the layers' generated class tables. The foundation's
// own table is always there; a layer above adds its table with AddModule when it starts.
class AssemblyHelper {
public:
    static void AddModule(const ModuleInfo& module);
    // Every class of the known modules, in module and declaration order.
    static std::vector<const ClassInfo*> AllClasses();
    static const ClassInfo* FindClass(std::type_index type);
    static const ClassInfo* FindClass(std::string_view fullName);

    // Classes whose direct base is the given one (deeper descendants are not included).
    static std::vector<const ClassInfo*> GetTypesByBaseClassType(std::type_index type);

    // The value of the public field, or empty when the class has no such field.
    static std::any ReflectField(const ClassInfo& objType, const void* obj, std::string_view fieldName);
    template <class T, class C>
    static std::optional<T> ReflectField(const C& obj, std::string_view fieldName) {
        return as<T>(ReflectField(classOf(typeid(C)), &obj, fieldName));
    }
    static std::any ReflectProperty(const ClassInfo& type, const void* obj, std::string_view propertyName);
    template <class T, class C>
    static std::optional<T> ReflectProperty(const C& obj, std::string_view propertyName) {
        return as<T>(ReflectProperty(classOf(typeid(C)), &obj, propertyName));
    }

    // A new instance made by the constructor that fits the arguments; only the constructor
    // without arguments is described.
    static std::any CreateInstanceByFullName(const ClassInfo& type, const std::vector<std::any>& args);
    template <class T>
    static std::shared_ptr<T> CreateInstanceByFullName(std::string_view fullName, const std::vector<std::any>& args) {
        const ClassInfo* type = FindClass(fullName);
        if (!type) throw std::invalid_argument("Could not load type '" + std::string(fullName) + "'.");
        // An instance of a class derived from T is a T: walk up the described bases until T.
        std::any made = CreateInstanceByFullName(*type, args);
        for (const ClassInfo* at = type;;) {
            if (auto* asT = std::any_cast<std::shared_ptr<T>>(&made)) return *asT;
            if (!at || !at->ToBase) throw std::bad_any_cast();
            made = at->ToBase(made);
            at = at->BaseType ? FindClass(*at->BaseType) : nullptr;
        }
    }

    template <class A>
    static const A* GetAttribute(const MemberInfo* fi) { return EnumHelper::GetAttribute<A>(fi); }
    template <class A>
    static std::vector<const A*> GetAttributes(const MemberInfo* fi) { return EnumHelper::GetAttributes<A>(fi); }
    static const FieldInfo* GetField(const ClassInfo& type, std::string_view name);

    static std::vector<std::any> GetClassFieldValues(const ClassInfo& type, const void* obj);
    // Texts stay; any other entry becomes none.
    static std::vector<std::optional<std::string>> ToArray(const std::vector<std::any>& values);

private:
    static const ClassInfo& classOf(std::type_index type);
    template <class T>
    static std::optional<T> as(const std::any& value) {
        if (!value.has_value()) return std::nullopt;
        return std::any_cast<T>(value);
    }
};

// The base of records that name the enumeration value a class stands for.
class ClassTargetEnumValueAttribute : public Attribute {
public:
    std::int64_t TargetEnumValue() const { return targetEnumValue; }

protected:
    template <class E>
    void setEnum(E value) { targetEnumValue = static_cast<std::int64_t>(value); }
    std::int64_t targetEnumValue = 0;
};

// From enumeration value to the class that declares it.
class ClassTargetEnumValueHelper {
public:
    // reflect enum ClassTargetEnumValueHelper::TestEnumType
    enum class TestEnumType { None = 0, One = 1, Two = 2 };

    class ClassTestTypeAttribute : public ClassTargetEnumValueAttribute {
    public:
        explicit ClassTestTypeAttribute(TestEnumType type) { setEnum(type); }
    };

    // reflect class ClassTargetEnumValueHelper::TestClass
    // @ClassTestType(ClassTargetEnumValueHelper::TestEnumType::One)
    class TestClass {};

    // The first record of T on each class that carries one itself; two classes with one value throw.
    template <class T>
    static std::map<std::int64_t, const ClassInfo*> GetTargetEnumClassType() {
        std::map<std::int64_t, const ClassInfo*> table;
        for (const ClassInfo* type : AssemblyHelper::AllClasses()) {
            const T* record = nullptr;
            for (const auto& a : type->Attributes)
                if ((record = dynamic_cast<const T*>(a.get()))) break;
            if (!record) continue;
            if (!table.emplace(record->TargetEnumValue(), type).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        }
        return table;
    }
};

using ClassTestTypeAttribute = ClassTargetEnumValueHelper::ClassTestTypeAttribute;
