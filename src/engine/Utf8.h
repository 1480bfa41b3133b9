#pragma once
// UTF-8 is the text form everywhere in memory; code that works on code points (input validation,
// unescaping "\uXXXX") converts through here so there is one encoder.
#include <cstdint>
#include <string>

namespace engine::Utf8 {

// Appends the code point's UTF-8 bytes to out.
void Append(std::string& out, char32_t cp);

// Code points of a UTF-8 text; a sequence cut short at the end takes the bytes that are there.
std::u32string Decode(const std::string& text);
std::string Encode(const std::u32string& text);

// UTF-16 units of a UTF-8 text (code points beyond the BMP as surrogate pairs),
// and back; a surrogate without its partner becomes U+FFFD, as UTF-8 cannot
// hold it.
std::u16string ToUtf16(const std::string& text);
std::string FromUtf16(const std::u16string& units);

}  // namespace engine::Utf8
