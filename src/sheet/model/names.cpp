#include "sheet/model/names.hpp"

#include <fmt/format.h>

#include <map>

#include "sheet/model/draw.hpp"

namespace windschief {

namespace {

// The length of the UTF-8 sequence that begins at text[at], or 0 when none valid begins there
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(at + k) & 0x3fu);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

}  // namespace

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        at += length == 0 ? 1 : length;
        ++count;
    }
    return count;
}

namespace {

// The names up to the first fault, and the fault.
NameList readNamesOrStop(std::string_view text)
{
    NameList list;
    std::map<std::string, std::size_t, std::less<>> lineOf;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t length = sequenceLength(line, at);
            if (length == 0) {
                list.error = fmt::format("Zeile {} ist kein gültiges UTF-8", lineNumber);
                return list;
            }
            const unsigned char ch = static_cast<unsigned char>(line[at]);
            if (ch < 0x20 || ch == 0x7f) {
                list.error = fmt::format("Zeile {} enthält ein Steuerzeichen", lineNumber);
                return list;
            }
            at += length;
        }
        if (characterCount(line) > longestName) {
            list.error = fmt::format("der Name in Zeile {} hat mehr als {} Zeichen", lineNumber,
                                     longestName);
            return list;
        }
        const auto [where, added] = lineOf.emplace(std::string(line), lineNumber);
        if (!added) {
            list.error = fmt::format("„{}“ steht zweimal in der Liste (Zeilen {} und {})", line,
                                     where->second, lineNumber);
            return list;
        }
        if (list.names.size() == mostNames) {
            list.error = fmt::format("mehr als {} Namen", mostNames);
            return list;
        }
        list.names.emplace_back(line);
    }
    if (list.names.empty()) list.error = "kein Name darin";
    return list;
}

}  // namespace

NameList readNames(std::string_view text)
{
    NameList list = readNamesOrStop(text);
    if (!list.error.empty()) list.names.clear();
    return list;
}
std::uint64_t nameHash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char ch : name) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211u;
    }
    return hash;
}

std::uint64_t nameSeed(std::uint64_t seed, std::string_view name)
{
    Generator g{seed ^ nameHash(name)};
    return nextNumber(g);
}

}  // namespace windschief
