#include "shell/SDKManager.h"

#include "config/tables/ConfDedivaGuideData.h"
#include "config/tables/ConfGuideData.h"
#include "config/tables/ConfLoadData.h"
#include "config/tables/ConfTumbraGuide.h"
#include "engine/HostBridge.h"
#include "engine/Number.h"
#include "engine/Utf8.h"

namespace {

// The code of a \uXXXX escape at `at`, or -1 when none starts there.
long EscapeAt(std::string_view text, std::size_t at) {
    if (at + 6 > text.size() || text[at] != '\\' || (text[at + 1] != 'u' && text[at + 1] != 'U')) return -1;
    long code = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = engine::HexDigitValue(text[i]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}


template <class Row>
bool SendGuideRow(std::int32_t sn) {
    const auto& row = Row::Get(sn);
    if (row == nullptr) return false;
    SDKManager::SendDefinedEvent(row->key, std::to_string(sn), row->type, row->des);
    return true;
}

}  // namespace

std::string SDKManager::UnescapeUnicode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const long code = EscapeAt(text, at);
        if (code < 0) {
            out += text[at++];
            continue;
        }
        at += 6;
        std::uint32_t cp = static_cast<std::uint32_t>(code);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            const long low = EscapeAt(text, at);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                at += 6;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        engine::Utf8::Append(out, static_cast<char32_t>(cp));
    }
    return out;
}

void SDKManager::SendEvent(std::int32_t sn) {
    if (const auto& row = ConfTumbraGuide::Get(sn)) {
        ZorvikGuideVukoEventSend(*row);
        return;
    }
    if (SendGuideRow<ConfGuideData>(sn)) return;
    SendGuideRow<ConfDedivaGuideData>(sn);
}

void SDKManager::SendEvent(std::string_view key, std::int32_t sn, std::string_view type, std::string_view des) {
    SendDefinedEvent(key, std::to_string(sn), type, UnescapeUnicode(des));
}

void SDKManager::SendDefinedEvent(std::string_view eventId, std::string_view eventItemId,
                                  std::string_view eventItemAttr, std::string_view eventAction) {
    if (DefinedEventObserver)
        DefinedEventObserver(DefinedEvent{std::string(eventId), std::string(eventItemId), std::string(eventItemAttr),
                                          std::string(eventAction)});
}

void SDKManager::ZorvikGuideVukoEventSend(const ConfTumbraGuide& row) {
    ZorvikVukoEventSend("tga_" + row.key, std::nullopt);
}

void SDKManager::SDKLouDou(const ConfLoadData& row) {
    ZorvikVukoEventSend("tga_" + row.key, std::nullopt);
}

void SDKManager::CurrencyChange(const EventParams& params) {
    ZorvikVukoEventSend("tga_CurrencyeChanger", params);
}

void SDKManager::ZorvikVukoEventSend(std::string_view name, const EventParams& params) {
    engine::HostValue list;
    if (params) list = *params;
    engine::HostBridge::Call("SDKQORVALogEvent", {std::string(name), std::move(list)});
}
