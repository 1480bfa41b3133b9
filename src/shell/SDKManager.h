#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfLoadData;
class ConfTumbraGuide;

// The platform bridge's analytics calls. Table-defined events end in SendDefinedEvent, which
// reaches no platform service; "tga_" events go to the host activity.
class SDKManager {
public:
    // Alternating keys and values, or none.
    using EventParams = std::optional<std::vector<std::string>>;

    // A tutorial step's event number: a guide-funnel row goes to the host as "tga_<key>";
    // otherwise the first of the two tutorial event tables that holds the number is sent as a
    // defined event with its description. Nothing when no table holds it.
    static void SendEvent(std::int32_t sn);

    // A table-defined event: the body's \uXXXX escapes become the characters they name, then it is
    // handed to the defined-event sink.
    static void SendEvent(std::string_view key, std::int32_t sn, std::string_view type, std::string_view des);

    // The sink of table-defined events: no platform call. The observer, when set, sees each event
    // (tests and a developer console use it).
    static void SendDefinedEvent(std::string_view eventId, std::string_view eventItemId, std::string_view eventItemAttr,
                                 std::string_view eventAction);
    struct DefinedEvent {
        std::string eventId, eventItemId, eventItemAttr, eventAction;
        friend bool operator==(const DefinedEvent&, const DefinedEvent&) = default;
    };
    inline static std::function<void(const DefinedEvent&)> DefinedEventObserver;

    // The host's analytics method, also while the platform login is hidden.
    static void ZorvikVukoEventSend(std::string_view name, const EventParams& params);
    static void ZorvikGuideVukoEventSend(const ConfTumbraGuide& row);
    // A loading-funnel step.
    static void SDKLouDou(const ConfLoadData& row);
    static void CurrencyChange(const EventParams& params);

    // Every backslash, "u" or "U" and four hexadecimal digits becomes the character of that code
    // (a high and low surrogate pair together becoming one character, a lone surrogate U+FFFD).
    static std::string UnescapeUnicode(std::string_view text);
};
