#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Model.h"

// On/off alert switches by alert id, kept in the settings record "alertModel". A switch never
// bound or set reads as on. Main thread.
class AlertModelLocator : public ModelStoreable {
public:
    AlertModelLocator() : ModelStoreable("alertModel") {}

    // The single model, made (and loaded from its record) on first use.
    static AlertModelLocator& Singleton();
    // Forgets the model; the next use makes a fresh one. The switches stay.
    static void Reset();

    static bool getState(int alertId);
    void changeState(int alertId, bool state);
    // Binds as the model does, and enters the switch as on when it has no state yet.
    void Bind(const std::string& property, const void* target, BindTarget::Callback callback) override;
    using Model::Bind;

    void Load(Record& data) override;
    void Save(Record& data) override;

    // The switches in the order they were first entered; kept across Reset.
    inline static std::vector<std::pair<std::string, bool>> alertMap;

private:
    // Writes the switch and tells its bound callbacks: the switches are the model's bind source,
    // so what is set is what getState reads and Save writes.
    void set(const std::string& key, bool state);
    static std::pair<std::string, bool>* find(const std::string& key);

    inline static std::unique_ptr<AlertModelLocator> instance;
};
