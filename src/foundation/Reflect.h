#pragma once
// Run-time descriptions of the client's own enumerations and classes. They are generated from
// the marked declarations of each layer (gen/gen_reflect.py): a "// reflect enum <name>" or
// "// reflect class <name>" line above the declaration, records as "// @Name(arguments)".
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// A descriptive record attached to a declaration; record classes derive from it.
struct Attribute {
    virtual ~Attribute() = default;
};
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

// The declaration of a member of an enumeration or a field of a class.
struct MemberInfo {
    std::string Name;
    AttributeList Attributes;
};

struct EnumMember : MemberInfo {
    EnumMember(std::string name, std::int64_t value, AttributeList attributes)
        : MemberInfo{std::move(name), std::move(attributes)}, Value(value) {}
    std::int64_t Value;
};

struct EnumInfo {
    std::string FullName;
    std::vector<EnumMember> Members;  // in declaration order
};

// Specialised by the generated tables; an enumeration without a marker has none and fails to build.
template <class E>
struct EnumReflect;

struct FieldInfo : MemberInfo {
    std::function<std::any(const void*)> Get;
    // Throws std::bad_any_cast for a value of another type.
    std::function<void(void*, const std::any&)> Set;
};

// A parameter of a described method.
struct ParameterInfo {
    std::string Name;
    bool IsOut = false;     // written by the invocation into its slot of the argument array
    bool IsRetval = false;  // the slot that receives a return value
};

// A method that can be invoked on a target (null for a static method) with an argument array.
struct MethodInfo : MemberInfo {
    std::vector<ParameterInfo> Parameters;
    // Writes the output parameters into their slots of the arguments and answers the result
    // (empty for none); throws for a target or arguments that do not fit.
    std::function<std::any(void* target, std::vector<std::any>& parameters)> Invoke;
};

struct PropertyInfo {
    std::string Name;
    std::function<std::any(const void*)> Get;
};

struct ClassInfo {
    std::string FullName;
    std::type_index Type;
    std::optional<std::type_index> BaseType;  // the direct base, when the class has one
    AttributeList Attributes;
    std::vector<FieldInfo> Fields;  // public fields in declaration order
    std::vector<PropertyInfo> Properties;
    // A new instance, held as std::shared_ptr of the class; throws when no constructor fits.
    std::function<std::any(const std::vector<std::any>& args)> Create;
    // The same instance made without arguments, untyped, and its typed holder.
    std::function<std::shared_ptr<void>()> New;
    std::function<std::any(const std::shared_ptr<void>&)> Hold;
    // A holder of the class as a holder of its direct base (the pointer adjusted as the language
    // converts it); empty when the class has no base.
    std::function<std::any(const std::any&)> ToBase;
};

struct ModuleInfo {
    std::string Name;
    std::vector<ClassInfo> Classes;
};

// The builders the generated tables use.
template <class C, class F>
FieldInfo ReflectField(std::string name, F C::*field, AttributeList attributes) {
    FieldInfo info{{std::move(name), std::move(attributes)}, {}, {}};
    info.Get = [field](const void* obj) -> std::any {
        if constexpr (std::is_copy_constructible_v<F>) return static_cast<const C*>(obj)->*field;
        else return {};
    };
    info.Set = [field](void* obj, const std::any& value) {
        if constexpr (std::is_copy_assignable_v<F>) static_cast<C*>(obj)->*field = std::any_cast<const F&>(value);
        else throw std::bad_any_cast();
    };
    return info;
}

template <class C, class M>
PropertyInfo ReflectProperty(std::string name, M method) {
    return {std::move(name), [method](const void* obj) -> std::any { return (static_cast<const C*>(obj)->*method)(); }};
}

template <class C, class Base = void>
ClassInfo ReflectClass(std::string fullName, std::optional<std::type_index> base, AttributeList attributes,
                       std::vector<FieldInfo> fields, std::vector<PropertyInfo> properties) {
    ClassInfo info{std::move(fullName), std::type_index(typeid(C)), base, std::move(attributes),
                   std::move(fields), std::move(properties), {}, {}, {}, {}};
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, C>);
        info.ToBase = [](const std::any& held) -> std::any {
            return std::shared_ptr<Base>(std::any_cast<const std::shared_ptr<C>&>(held));
        };
    }
    info.New = [name = info.FullName]() -> std::shared_ptr<void> {
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) return std::make_shared<C>();
        else throw std::invalid_argument("Constructor on type '" + name + "' not found.");
    };
    info.Hold = [](const std::shared_ptr<void>& obj) -> std::any { return std::static_pointer_cast<C>(obj); };
    info.Create = [name = info.FullName, make = info.New, hold = info.Hold](const std::vector<std::any>& args) {
        if (!args.empty()) throw std::invalid_argument("Constructor on type '" + name + "' not found.");
        return hold(make());
    };
    return info;
}
