#pragma once
#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/AppManager.h"

// C++ has no reflection, so an object whose members can be read, written and bound by name lists
// them in a table: name, kind and accessors. A member is a field (read and written directly,
// instance or class-wide) or a property (a getter and/or setter).
class PropertySource;

class PropertyTable {
public:
    enum class Kind { Boolean, Text, Other };
    struct Member {
        std::string name;
        Kind kind = Kind::Other;
        bool isField = false;
        std::function<std::any(const PropertySource&)> get;  // empty: not readable
        std::function<bool(PropertySource&, const std::any&)> set;  // empty: not writable
    };

    const Member* Find(std::string_view name) const;
    const std::vector<Member>& Members() const { return members_; }

protected:
    std::vector<Member> members_;
};

class PropertySource {
public:
    virtual ~PropertySource() = default;
    virtual const PropertyTable& Properties() const;
};

// Conversions a bound write applies: a flag member takes any value as a flag, a text member
// takes any value as its text ("5" for 5).
namespace PropertyValue {
bool ToBoolean(const std::any& value);
std::string ToText(const std::any& value);
// Value equality for the plain types a model holds; values of other types never compare equal.
bool Equal(const std::any& a, const std::any& b);
// The value as a number, when it holds one of the arithmetic types a model uses.
bool AsDouble(const std::any& value, double& out);
bool AsInteger(const std::any& value, long long& out);  // a fraction is truncated; false past long long
// A value the member's type cannot hold (NaN or an infinity into a whole number, a number past
// the type's range) is refused rather than wrapped, and the member keeps what it had.
template <class V>
bool ToNumber(const std::any& value, V& out) {
    if constexpr (std::is_integral_v<V>) {
        long long n = 0;
        if (!AsInteger(value, n) || !std::in_range<V>(n)) return false;
        out = static_cast<V>(n);
    } else {
        double n = 0;
        if (!AsDouble(value, n)) return false;
        if (std::isfinite(n) && std::fabs(n) > static_cast<double>(std::numeric_limits<V>::max())) return false;
        out = static_cast<V>(n);
    }
    return true;
}
}  // namespace PropertyValue

// The table of one type T, built fluently once (a function-local static in T::Properties()).
template <class T>
class PropertyTableOf : public PropertyTable {
public:
    template <class V>
    PropertyTableOf& Field(std::string name, V T::*member) {
        members_.push_back({std::move(name), kindOf<V>(), true,
                            [member](const PropertySource& s) { return std::any(static_cast<const T&>(s).*member); },
                            [member](PropertySource& s, const std::any& v) { return assign(static_cast<T&>(s).*member, v); }});
        return *this;
    }
    template <class V>
    PropertyTableOf& ClassField(std::string name, V* member) {
        members_.push_back({std::move(name), kindOf<V>(), true, [member](const PropertySource&) { return std::any(*member); },
                            [member](PropertySource&, const std::any& v) { return assign(*member, v); }});
        return *this;
    }
    // A property with a getter and/or setter; pass nullptr for the half it lacks.
    template <class V>
    PropertyTableOf& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        Member m{std::move(name), kindOf<V>(), false, {}, {}};
        if (getter) m.get = [getter](const PropertySource& s) { return std::any((static_cast<const T&>(s).*getter)()); };
        if (setter)
            m.set = [setter](PropertySource& s, const std::any& v) {
                V value{};
                if (!assign(value, v)) return false;
                (static_cast<T&>(s).*setter)(std::move(value));
                return true;
            };
        members_.push_back(std::move(m));
        return *this;
    }

private:
    template <class V>
    static Kind kindOf() {
        if constexpr (std::is_same_v<V, bool>) return Kind::Boolean;
        else if constexpr (std::is_same_v<V, std::string>) return Kind::Text;
        else return Kind::Other;
    }
    // No value resets the member; a value of another type it cannot take leaves it as it was.
    template <class V>
    static bool assign(V& member, const std::any& v) {
        if (!v.has_value()) {
            member = V{};
            return true;
        }
        if constexpr (std::is_same_v<V, bool>) {
            member = PropertyValue::ToBoolean(v);
            return true;
        } else if constexpr (std::is_same_v<V, std::string>) {
            member = PropertyValue::ToText(v);
            return true;
        } else {
            if (const V* same = std::any_cast<V>(&v)) {
                member = *same;
                return true;
            }
            if constexpr (std::is_arithmetic_v<V>) return PropertyValue::ToNumber(v, member);
            return false;
        }
    }
};

// One named member of a source object.
class ModelProperty {
public:
    ModelProperty(PropertySource* source, const std::string& name);
    virtual ~ModelProperty() = default;
    std::any Get() const;
    bool Set(const std::any& value);

protected:
    PropertySource* mSource = nullptr;
    bool mIsBoolean = false;
    bool mIsInt = false;  // the member is text
    const PropertyTable::Member* mMember = nullptr;
};

// One target of a bound member: a named member of the target object, or a callback.
class BindTarget {
public:
    using Callback = std::function<void(const std::any&)>;
    BindTarget(PropertySource* source, const std::string& setter);
    BindTarget(const void* source, Callback callback);
    void Execute(const std::any& value);
    void Dispose();

private:
    std::unique_ptr<ModelProperty> targetProperty;
    const void* source = nullptr;
    std::string setter;
    Callback callback;
};

// A bound member of the binder's source, with the targets its changes go to in binding order.
class BindProperty : public ModelProperty {
public:
    BindProperty(PropertySource* source, const std::string& proptertyName) : ModelProperty(source, proptertyName) {}
    void Bind(const void* target, BindTarget::Callback callback);
    void Bind(PropertySource* target, const std::string& setter);
    // Whether any target remains.
    bool UnBind(const void* target);
    bool IsChange(const std::any& value) const;
    const std::any& Value() const { return mOldValue; }
    void Value(const std::any& value);
    void Dispose();

    bool ForceReFresh = false;

private:
    void bind(const void* target, const std::function<std::shared_ptr<BindTarget>()>& make);

    std::any mOldValue;
    std::vector<std::pair<const void*, std::shared_ptr<BindTarget>>> mTargets;
};

class IBindable {
public:
    virtual ~IBindable() = default;
    virtual void Bind(const std::string& proptertyName, PropertySource* target, const std::string& setter) = 0;
    virtual void UnBind(const void* target, const std::string& property) = 0;
    virtual void UnBind(const void* target) = 0;
};

// Pushes every change of a bound member of its source to the targets bound to it.
class Binder : public IBindable {
public:
    Binder(PropertySource* source, std::function<void()> onChange) : source(source), onChange(std::move(onChange)) {}
    void Bind(const std::string& proptertyName, PropertySource* target, const std::string& setter) override;
    void Bind(const std::string& proptertyName, const void* target, BindTarget::Callback callback);
    void UnBind(const void* target, const std::string& property) override;
    void UnBind(const void* target) override;
    // False only when the name is not bound; a bound name answers true even when nothing changed.
    bool SetProperty(const std::string& propertyName, const std::any& value, bool forceRefresh);
    void Dispose();

private:
    std::shared_ptr<BindProperty> find(const std::string& name) const;
    BindProperty& take(const std::string& name);

    PropertySource* source = nullptr;
    std::function<void()> onChange;
    std::vector<std::pair<std::string, std::shared_ptr<BindProperty>>> propertys;
};

// Reads and writes the named members of its bind source (itself unless given one) and tells
// bound targets of changes. Subclasses list their members by overriding Properties().
class Model : public PropertySource {
public:
    explicit Model(const PropertySource* source = nullptr, PropertySource* bindSource = nullptr);
    ~Model() override = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Every field of data is written by name, as unforced SetProperty calls.
    void Inject(const PropertySource& data);
    virtual void Bind(const std::string& property, PropertySource* target, const std::string& setter);
    virtual void Bind(const std::string& property, const void* target, BindTarget::Callback callback);
    // With an empty property, the target leaves every property.
    void UnBind(const void* target, const std::string& property = {});
    void SetProperty(const std::string& property, const std::any& value, bool forceRefresh = false);
    virtual void Dispose();
    void OnPropertyChange();

protected:
    std::function<void()> onChange;

private:
    PropertySource* target() { return bindSource ? bindSource : this; }

    std::shared_ptr<Binder> binder;
    PropertySource* bindSource = nullptr;
    std::unique_ptr<std::vector<std::pair<std::string, std::unique_ptr<ModelProperty>>>> properties;
};

// A model loaded from and saved to the settings record named by its path. Make it through Create,
// so the record is read once the subclass exists and its Load can run.
class ModelStoreable : public Model, public IStoreable {
public:
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        auto model = std::make_unique<T>(std::forward<Args>(args)...);
        AppManager::AddStoreable(model.get(), true);
        return model;
    }
    ModelStoreable(std::string path, PropertySource* bindSource = nullptr) : Model(nullptr, bindSource), mPath(std::move(path)) {}
    // A model dropped without Dispose must not stay in the list that is saved at every pause.
    ~ModelStoreable() override { AppManager::RemoveStoreable(this); }

    void Dispose() override;
    std::string Path() const override { return mPath; }
    void Load(Record&) override {}
    void Save(Record&) override {}

private:
    std::string mPath;
};
