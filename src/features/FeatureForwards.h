#pragma once
#include <functional>
#include <string>

#include <google/protobuf/message.h>

// The state layer hands a few messages on to the feature that keeps their model, through one hook.
// Each feature names here the messages it takes; the layer's start installs the hook once, so no
// feature's installation replaces another's.
class FeatureForwards {
public:
    using Receiver = std::function<void(const google::protobuf::Message&)>;

    // The receiver of the message type of that full name (one per type; a later one replaces it).
    static void Add(const std::string& messageType, Receiver receiver);
    template <class M>
    static void Add(std::function<void(const M&)> receiver) {
        Add(M::descriptor()->full_name(), [receiver = std::move(receiver)](const google::protobuf::Message& m) {
            if (const auto* typed = dynamic_cast<const M*>(&m)) receiver(*typed);
        });
    }
    // Passes the message to its receiver; one no feature takes is logged by its type.
    static void Forward(const google::protobuf::Message& message);
    // Installs Forward as the state layer's hook.
    static void Install();
};
