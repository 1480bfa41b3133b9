/*
 * Reads, writes and binds object members by name through the tables those objects list. A write
 * enters at Model::SetProperty: a bound name goes through Binder to its BindProperty, which writes
 * the source, remembers the value and hands it to its targets; an unbound name is written straight
 * through a ModelProperty. Binding also pushes the source's current value to the target at once.
 * Targets may unbind or dispose things while they run, so shared pointers and copies are held
 * across those calls. Sources and targets are kept as raw pointers, so unbind them before they
 * die.
 */
#include "ui/Model.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {
// The plain value types a model holds, read as a double when arithmetic.
template <class F>
bool visitNumber(const std::any& v, F&& f) {
    if (auto p = std::any_cast<int>(&v)) return f(*p), true;
    if (auto p = std::any_cast<std::int64_t>(&v)) return f(*p), true;
    // std::any matches exact types only, so long long needs its own test on platforms where
    // int64_t is long.
    if (auto p = std::any_cast<long long>(&v)) return f(*p), true;
    if (auto p = std::any_cast<unsigned>(&v)) return f(*p), true;
    if (auto p = std::any_cast<float>(&v)) return f(*p), true;
    if (auto p = std::any_cast<double>(&v)) return f(*p), true;
    return false;
}

// The pointer form of any_cast gives null on a type mismatch, so this answers false instead of
// throwing.
template <class N>
bool same(const std::any& a, const std::any& b) {
    auto x = std::any_cast<N>(&a);
    auto y = std::any_cast<N>(&b);
    return x && y && *x == *y;
}

// The shortest text that reads back as the same number, free of locale: 0.5 gives "0.5". 64 bytes
// hold the longest result of the types visited, and to_chars writes no terminator, so the length
// comes from r.ptr.
template <class N>
std::string numberText(N n) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}
}  // namespace

namespace PropertyValue {
// Text counts as true in three spellings only, so "1" is false while the number 1 is true. An
// empty value is false.
bool ToBoolean(const std::any& value) {
    if (auto b = std::any_cast<bool>(&value)) return *b;
    if (auto s = std::any_cast<std::string>(&value)) return *s == "true" || *s == "True" || *s == "TRUE";
    bool result = false;
    visitNumber(value, [&](auto n) { result = n != 0; });
    return result;
}

// Flags become "True" or "False", which ToBoolean reads back. A null C string, an empty value or
// an unlisted type gives empty text.
std::string ToText(const std::any& value) {
    if (auto s = std::any_cast<std::string>(&value)) return *s;
    if (auto s = std::any_cast<const char*>(&value)) return *s ? *s : "";
    if (auto b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    std::string text;
    visitNumber(value, [&](auto n) { text = numberText(n); });
    return text;
}

// The types must match before the values are compared: an int 5 and a float 5 differ, which
// IsChange then takes as a change. NaN differs even from itself.
bool Equal(const std::any& a, const std::any& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a.has_value()) return true;
    if (a.type() != b.type()) return false;
    if (auto x = std::any_cast<bool>(&a)) return *x == std::any_cast<bool>(b);
    if (auto x = std::any_cast<std::string>(&a)) return *x == std::any_cast<const std::string&>(b);
    return same<int>(a, b) || same<std::int64_t>(a, b) || same<long long>(a, b) || same<unsigned>(a, b) ||
           same<float>(a, b) || same<double>(a, b);
}

// Leaves out untouched when the value is not a number; a bool does not count as one.
bool AsDouble(const std::any& value, double& out) {
    return visitNumber(value, [&](auto n) { out = static_cast<double>(n); });
}

bool AsInteger(const std::any& value, long long& out) {
    bool held = true;
    const bool number = visitNumber(value, [&](auto n) {
        if constexpr (std::is_floating_point_v<decltype(n)>) {
            // 2^63 is exact in a double; everything from it up, NaN included, has no long long.
            held = std::isfinite(n) && n > -9223372036854775808.0 && n < 9223372036854775808.0;
            // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The range test must
            // come first, as casting an unrepresentable value is undefined.
            if (held) out = static_cast<long long>(n);
        } else {
            held = std::in_range<long long>(n);
            if (held) out = static_cast<long long>(n);
        }
    });
    return number && held;
}
}  // namespace PropertyValue

// The result points into members_, so the table must not grow while a ModelProperty keeps it.
const PropertyTable::Member* PropertyTable::Find(std::string_view name) const {
    // A name can stand as a field and as a property; the field is the one found.
    const Member* property = nullptr;
    for (const Member& m : members_) {
        if (m.name != name) continue;
        if (m.isField) return &m;
        if (!property) property = &m;
    }
    return property;
}

const PropertyTable& PropertySource::Properties() const {
    static const PropertyTable none;
    return none;
}

// A null source, an empty name or a name not in the table leaves mMember null; Get then returns an
// empty value and Set does nothing.
ModelProperty::ModelProperty(PropertySource* source, const std::string& name) : mSource(source) {
    if (!source || name.empty()) return;
    mMember = source->Properties().Find(name);
    if (!mMember) return;
    mIsBoolean = mMember->kind == PropertyTable::Kind::Boolean;
    if (!mIsBoolean) mIsInt = mMember->kind == PropertyTable::Kind::Text;
}

std::any ModelProperty::Get() const {
    if (!mMember || !mMember->get) return {};
    return mMember->get(*mSource);
}

bool ModelProperty::Set(const std::any& value) {
    if (!mMember) return false;
    // An empty value skips the conversions below and reaches the setter as it is; members listed
    // through PropertyTableOf take it as a reset to their default. The answer is false even then.
    if (!value.has_value()) {
        if (mMember->set) mMember->set(*mSource, value);
        return false;
    }
    if (!mMember->set) return false;
    // Converting first means the setter of a flag or text member receives a bool or a string: 5
    // written to a text member arrives as "5".
    if (mIsBoolean) return mMember->set(*mSource, PropertyValue::ToBoolean(value));
    if (mIsInt) return mMember->set(*mSource, PropertyValue::ToText(value));
    return mMember->set(*mSource, value);
}

BindTarget::BindTarget(PropertySource* source, const std::string& setter)
    : targetProperty(std::make_unique<ModelProperty>(source, setter)), source(source), setter(setter) {}

// Here source is not written through; the callback does all the work.
BindTarget::BindTarget(const void* source, Callback callback) : source(source), callback(std::move(callback)) {}

// After Dispose both routes are empty and this does nothing, which BindProperty::Value relies on
// for targets unbound during its pass.
void BindTarget::Execute(const std::any& value) {
    if (targetProperty) {
        targetProperty->Set(value);
    } else if (callback) {
        // The callback may unbind this very target; a copy keeps it alive until it returns.
        auto call = callback;
        call(value);
    }
}

void BindTarget::Dispose() {
    targetProperty.reset();
    source = nullptr;
    setter.clear();
    callback = nullptr;
}

// One target per address: binding the same address again keeps the first callback or setter and
// only runs it again with the current value. The local shared pointer keeps the target alive if it
// unbinds itself in Execute.
void BindProperty::bind(const void* target, const std::function<std::shared_ptr<BindTarget>()>& make) {
    auto it = std::find_if(mTargets.begin(), mTargets.end(), [&](const auto& e) { return e.first == target; });
    std::shared_ptr<BindTarget> bound = it != mTargets.end() ? it->second : nullptr;
    if (!bound) {
        bound = make();
        mTargets.emplace_back(target, bound);
    }
    bound->Execute(Get());
}

void BindProperty::Bind(const void* target, BindTarget::Callback callback) {
    // The callback is moved only if make runs, which happens when the address is not bound yet.
    bind(target, [&] { return std::make_shared<BindTarget>(target, std::move(callback)); });
}

void BindProperty::Bind(PropertySource* target, const std::string& setter) {
    bind(target, [&] { return std::make_shared<BindTarget>(target, setter); });
}

bool BindProperty::UnBind(const void* target) {
    auto it = std::find_if(mTargets.begin(), mTargets.end(), [&](const auto& e) { return e.first == target; });
    if (it != mTargets.end()) {
        // Dispose comes before the erase because a pass running in Value may hold its own pointer
        // to this target and would still call it.
        it->second->Dispose();
        mTargets.erase(it);
    }
    return !mTargets.empty();
}

// Bind does not set mOldValue, so the first write after binding counts as a change even when it
// equals the value just pushed.
bool BindProperty::IsChange(const std::any& value) const {
    if (ForceReFresh || !mOldValue.has_value()) return true;
    return !PropertyValue::Equal(mOldValue, value);
}

void BindProperty::Value(const std::any& value) {
    if (!IsChange(value)) return;
    // The source is written and the value remembered before targets run, so a target that writes
    // the same value back unforced ends here instead of looping. Targets get the value as passed
    // in, not as converted for the member: a text member stores "5" while its targets see the int
    // 5.
    Set(value);
    mOldValue = value;
    // A target may unbind itself or others while it runs; the pass goes over the targets of
    // the moment the value changed, and a target disposed meanwhile does nothing.
    auto targets = mTargets;
    for (auto& [key, target] : targets) target->Execute(value);
}

void BindProperty::Dispose() {
    for (auto& [key, target] : mTargets) target->Dispose();
    mTargets.clear();
    mTargets.shrink_to_fit();
}

std::shared_ptr<BindProperty> Binder::find(const std::string& name) const {
    for (const auto& [key, property] : propertys)
        if (key == name) return property;
    return nullptr;
}

// The reference stays good after the local pointer goes, because the list owns the property too.
BindProperty& Binder::take(const std::string& name) {
    if (auto found = find(name)) return *found;
    propertys.emplace_back(name, std::make_shared<BindProperty>(source, name));
    return *propertys.back().second;
}

void Binder::Bind(const std::string& proptertyName, PropertySource* target, const std::string& setter) {
    take(proptertyName).Bind(target, setter);
}

void Binder::Bind(const std::string& proptertyName, const void* target, BindTarget::Callback callback) {
    take(proptertyName).Bind(target, std::move(callback));
}

// A property without targets is dropped, so later writes to that name take the direct path in
// Model::SetProperty.
void Binder::UnBind(const void* target, const std::string& property) {
    auto it = std::find_if(propertys.begin(), propertys.end(), [&](const auto& e) { return e.first == property; });
    if (it != propertys.end() && !it->second->UnBind(target)) propertys.erase(it);
}

void Binder::UnBind(const void* target) {
    // Names are gathered first because erasing inside the loop would invalidate its iterators.
    std::vector<std::string> emptied;
    for (auto& [name, property] : propertys)
        if (!property->UnBind(target)) emptied.push_back(name);
    for (const std::string& name : emptied)
        std::erase_if(propertys, [&](const auto& e) { return e.first == name; });
}

bool Binder::SetProperty(const std::string& propertyName, const std::any& value, bool forceRefresh) {
    auto property = find(propertyName);  // held: a target may dispose the binder while it runs
    if (!property) return false;
    // Overwritten on every call, so a forced refresh lasts for one write.
    property->ForceReFresh = forceRefresh;
    if (property->IsChange(value)) {
        property->Value(value);
        // Read only after the targets have run: if one disposed the binder, onChange is empty and
        // nobody is notified. The copy survives a callback that clears onChange itself.
        if (auto notify = onChange) notify();
    }
    return true;
}

void Binder::Dispose() {
    for (auto& [name, property] : propertys) property->Dispose();
    propertys.clear();
    propertys.shrink_to_fit();
    source = nullptr;
    onChange = nullptr;
}

Model::Model(const PropertySource* source, PropertySource* bindSource) : bindSource(bindSource) {
    if (source) Inject(*source);
}

// Properties with getters are skipped; only readable fields are copied. Bound targets hear of the
// changes, and names the target lacks are ignored.
void Model::Inject(const PropertySource& data) {
    for (const PropertyTable::Member& m : data.Properties().Members())
        if (m.isField && m.get) SetProperty(m.name, m.get(data), false);
}

void Model::Bind(const std::string& property, PropertySource* target, const std::string& setter) {
    // Created on the first Bind, so a model that is never bound writes its members directly.
    if (!binder) binder = std::make_shared<Binder>(this->target(), [this] { OnPropertyChange(); });
    binder->Bind(property, target, setter);
}

void Model::Bind(const std::string& property, const void* target, BindTarget::Callback callback) {
    if (!binder) binder = std::make_shared<Binder>(this->target(), [this] { OnPropertyChange(); });
    binder->Bind(property, target, std::move(callback));
}

void Model::UnBind(const void* target, const std::string& property) {
    if (!binder) return;
    if (property.empty()) binder->UnBind(target);
    else binder->UnBind(target, property);
}

void Model::SetProperty(const std::string& property, const std::any& value, bool forceRefresh) {
    // Held for the call: a bound target may dispose this model while the change runs.
    if (auto held = binder; held && held->SetProperty(property, value, forceRefresh)) return;
    // The unbound path compares nothing and does not call onChange, and forceRefresh has no effect
    // on it. Accessors are kept by name, so the table is searched once for each name.
    if (!properties) properties = std::make_unique<std::vector<std::pair<std::string, std::unique_ptr<ModelProperty>>>>();
    auto it = std::find_if(properties->begin(), properties->end(), [&](const auto& e) { return e.first == property; });
    if (it == properties->end()) {
        properties->emplace_back(property, std::make_unique<ModelProperty>(target(), property));
        it = properties->end() - 1;
    }
    it->second->Set(value);
}

void Model::OnPropertyChange() {
    if (onChange) onChange();
}

void Model::Dispose() {
    // Resetting the pointer alone is not enough: a SetProperty in progress may still own the
    // binder, and emptying it stops the remaining targets and the notification.
    if (binder) binder->Dispose();
    binder.reset();
    onChange = nullptr;
    properties.reset();
}

// The destructor calls RemoveStoreable as well, so that call must accept a model already taken off
// the list.
void ModelStoreable::Dispose() {
    Model::Dispose();
    AppManager::RemoveStoreable(this);
}
