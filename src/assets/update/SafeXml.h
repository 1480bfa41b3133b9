#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// XML that arrives over the network or from the data folder: a size cap, and a document that
// declares a DTD is refused outright, so no entity of any kind is ever expanded.
namespace SafeXml {

constexpr std::size_t MaxDocumentBytes = 16u << 20;

// False with a reason when the text is too large, not well-formed, or carries a DOCTYPE.
bool Parse(std::string_view text, pugi::xml_document& doc, std::string& error,
           std::size_t maxBytes = MaxDocumentBytes);

// The text escaped for a double-quoted attribute value.
std::string EscapeAttribute(std::string_view value);

}  // namespace SafeXml
