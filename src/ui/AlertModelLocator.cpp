/*
 * Stores named on/off switches in a static list and passes each change on to the model's bound
 * callbacks. changeState and Load both go through set, while Bind only adds a missing switch; Save
 * writes the whole list out.
 */
#include "ui/AlertModelLocator.h"

#include <variant>

AlertModelLocator& AlertModelLocator::Singleton() {
    if (!instance) instance = ModelStoreable::Create<AlertModelLocator>();
    return *instance;
}

// Destroys the model, so a reference kept from Singleton() dangles afterwards.
void AlertModelLocator::Reset() { instance.reset(); }

std::pair<std::string, bool>* AlertModelLocator::find(const std::string& key) {
    for (auto& entry : alertMap)
        if (entry.first == key) return &entry;
    return nullptr;
}

bool AlertModelLocator::getState(int alertId) {
    const auto* entry = find(std::to_string(alertId));
    return entry ? entry->second : true;
}

void AlertModelLocator::set(const std::string& key, bool state) {
    if (auto* entry = find(key))
        entry->second = state;
    else
        alertMap.emplace_back(key, state);
    // Comes after the list is updated, so a callback that calls getState reads the new state.
    SetProperty(key, state);
}

void AlertModelLocator::changeState(int alertId, bool state) { set(std::to_string(alertId), state); }

void AlertModelLocator::Bind(const std::string& property, const void* target, BindTarget::Callback callback) {
    Model::Bind(property, target, std::move(callback));
    if (!find(property)) alertMap.emplace_back(property, true);
}

void AlertModelLocator::Load(Record& data) {
    ModelStoreable::Load(data);
    // Values that are not bool are skipped.
    for (const auto& [key, value] : data)
        if (const bool* state = std::get_if<bool>(&value)) set(key, *state);
}

void AlertModelLocator::Save(Record& data) {
    ModelStoreable::Save(data);
    for (const auto& [key, state] : alertMap) data.Set(key, state);
}
