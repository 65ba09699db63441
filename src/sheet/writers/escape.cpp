/*
 * Four escapes, each copying its input byte by byte into a new string and replacing only the few
 * ASCII characters its markup layer treats as special, so UTF-8 sequences pass through unchanged;
 * the functions share no state.
 */
#include "sheet/writers/escape.hpp"

namespace windschief {

std::string xmlEscaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

std::string cdataSection(std::string_view text)
{
    // "]]>" would end the section: it is split between two sections.
    std::string out = "<![CDATA[";
    // Each "]]>" found is split so the first section ends with "]]" and the next starts with ">";
    // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>", and at skips the three matched bytes.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find("]]>", at);
        if (end == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, end - at);
        out += "]]]]><![CDATA[>";
        at = end + 3;
    }
    return out + "]]>";
}

std::string clozeEscaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        // Every member of this set gets a backslash, the backslash itself included, so "a\b"
        // becomes "a\\b".
        if (std::string_view("}#~/\"\\").find(ch) != std::string_view::npos) out += '\\';
        out += ch;
    }
    return out;
}

std::string clozeFeedbackEscaped(std::string_view html)
{
    std::string out;
    for (const char ch : html) {
        switch (ch) {
        case '}':
        case '#':
            out += '\\';
            out += ch;
            break;
        // These are written as numeric references because a backslash before them would survive
        // into the shown feedback.
        case '~':
            out += "&#126;";
            break;
        case '\\':
            out += "&#92;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

}  // namespace windschief
