/*
 * Turns untrusted text into a pugixml document and plain text into attribute values. Parse checks
 * the size, then the syntax, then looks for a DOCTYPE; whichever step refuses leaves its reason in
 * `error` and the document empty. EscapeAttribute works in the other direction, for code that
 * writes XML by hand.
 */
#include "assets/update/SafeXml.h"

namespace SafeXml {

bool Parse(std::string_view text, pugi::xml_document& doc, std::string& error, std::size_t maxBytes) {
    doc.reset();
    if (text.size() > maxBytes) {
        error = "document of " + std::to_string(text.size()) + " bytes, more than " + std::to_string(maxBytes);
        return false;
    }
    // DOCTYPE nodes are kept only so that they can be found and refused; pugixml never loads or
    // expands external entities, and without a DTD there are no others.
    const auto result = doc.load_buffer(text.data(), text.size(),
                                        pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration,
                                        pugi::encoding_utf8);
    if (!result) {
        error = result.description();
        doc.reset();
        return false;
    }
    // A DOCTYPE can stand only at the top level, so looking through the document's direct children
    // is enough.
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            error = "a document type declaration is not accepted";
            doc.reset();
            return false;
        }
    }
    return true;
}

std::string EscapeAttribute(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            // Written raw, a line break or tab would be read back as a space; as a character
            // reference it survives the round trip.
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace SafeXml
