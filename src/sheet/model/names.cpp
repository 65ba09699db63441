/*
 * Reads and checks a class's list of names, brings each name into its composed and folded forms,
 * and derives from a name its seed, its key and the entry that the class's link carries. readNames
 * checks each line's bytes with sequenceLength, then runs it through composedName, settable,
 * characterCount and foldedName to catch duplicates. foldedName is also the form that nameKey,
 * spellingBits and nameOfEntry start from. classEntry and nameOfEntry are two halves of one
 * encoding: both draw the same SpellingBits stream and must take its bits in the same order, gaps
 * and two-form letters alike, so a change to one needs the same change in the other.
 */
#include "sheet/model/names.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "sheet/model/draw.hpp"

namespace windschief {

namespace {

// The length of the UTF-8 sequence that begins at text[at], or 0 when none valid begins there
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    // Reads bytes as unsigned so that lead bytes at or above 0x80 compare correctly with the
    // ranges below; callers keep at below text.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // Leads 0xc0 and 0xc1 are left out because any two-byte form they start is overlong, and 0xf5
    // and above would start code points past U+10FFFF. The lead's low bits start the code point.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid rather than read past the end.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Each continuation byte must be 10xxxxxx; its six low bits are appended to code.
        if ((byte(at + k) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(at + k) & 0x3fu);
    }
    // This is the smallest code point that needs this many bytes, and anything lower is overlong:
    // E0 80 80 decodes to 0, which is below 0x800, so it is refused.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

// Only space and tab are trimmed from a line's ends; a no-break space stays part of the name
// there, though foldedName counts it as white.
bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// The code points of valid UTF-8 text.
std::vector<char32_t> codePoints(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        // An invalid sequence is taken as a single byte, so the loop always advances; that byte
        // then becomes the code point of its own value.
        const std::size_t length = std::max<std::size_t>(1, sequenceLength(text, at));
        const auto lead = static_cast<unsigned char>(text[at]);
        char32_t c = length == 1 ? lead
                     : length == 2 ? (lead & 0x1fu)
                     : length == 3 ? (lead & 0x0fu)
                                   : (lead & 0x07u);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3fu);
        }
        out.push_back(c);
        at += length;
    }
    return out;
}

// The branch is chosen by the size of the code point, and each continuation byte carries six bits,
// with the lowest last. For example, U+00C4 gives 0xc0|3 = C3, then 0x80|4 = 84.
void appendUtf8(std::string& out, char32_t c)
{
    const auto byte = [&](char32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xc0 | (c >> 6));
        byte(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        byte(0xe0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3f));
        byte(0x80 | (c & 0x3f));
    } else {
        byte(0xf0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3f));
        byte(0x80 | ((c >> 6) & 0x3f));
        byte(0x80 | (c & 0x3f));
    }
}

// The settable letters with an accent and their canonical decompositions (Unicode's, all of one
// ASCII letter and one combining accent): what NFC composes among settable characters.
struct Composition {
    // The ASCII letter that comes before the accent.
    char base;
    // The combining mark that follows the base.
    char32_t accent;
    // The precomposed code point that base and accent become.
    char32_t letter;
};

// Both lookups scan the whole table from the start: settable by letter, and composedName by base
// and accent.
constexpr Composition compositions[] = {
    {'A', 0x300, 0x00c0}, {'A', 0x301, 0x00c1}, {'A', 0x302, 0x00c2}, {'A', 0x303, 0x00c3},
    {'A', 0x308, 0x00c4}, {'A', 0x30a, 0x00c5}, {'C', 0x327, 0x00c7}, {'E', 0x300, 0x00c8},
    {'E', 0x301, 0x00c9}, {'E', 0x302, 0x00ca}, {'E', 0x308, 0x00cb}, {'I', 0x300, 0x00cc},
    {'I', 0x301, 0x00cd}, {'I', 0x302, 0x00ce}, {'I', 0x308, 0x00cf}, {'N', 0x303, 0x00d1},
    {'O', 0x300, 0x00d2}, {'O', 0x301, 0x00d3}, {'O', 0x302, 0x00d4}, {'O', 0x303, 0x00d5},
    {'O', 0x308, 0x00d6}, {'U', 0x300, 0x00d9}, {'U', 0x301, 0x00da}, {'U', 0x302, 0x00db},
    {'U', 0x308, 0x00dc}, {'Y', 0x301, 0x00dd}, {'a', 0x300, 0x00e0}, {'a', 0x301, 0x00e1},
    {'a', 0x302, 0x00e2}, {'a', 0x303, 0x00e3}, {'a', 0x308, 0x00e4}, {'a', 0x30a, 0x00e5},
    {'c', 0x327, 0x00e7}, {'e', 0x300, 0x00e8}, {'e', 0x301, 0x00e9}, {'e', 0x302, 0x00ea},
    {'e', 0x308, 0x00eb}, {'i', 0x300, 0x00ec}, {'i', 0x301, 0x00ed}, {'i', 0x302, 0x00ee},
    {'i', 0x308, 0x00ef}, {'n', 0x303, 0x00f1}, {'o', 0x300, 0x00f2}, {'o', 0x301, 0x00f3},
    {'o', 0x302, 0x00f4}, {'o', 0x303, 0x00f5}, {'o', 0x308, 0x00f6}, {'u', 0x300, 0x00f9},
    {'u', 0x301, 0x00fa}, {'u', 0x302, 0x00fb}, {'u', 0x308, 0x00fc}, {'y', 0x301, 0x00fd},
    {'y', 0x308, 0x00ff}, {'A', 0x304, 0x0100}, {'a', 0x304, 0x0101}, {'A', 0x306, 0x0102},
    {'a', 0x306, 0x0103}, {'C', 0x301, 0x0106}, {'c', 0x301, 0x0107}, {'C', 0x302, 0x0108},
    {'c', 0x302, 0x0109}, {'C', 0x307, 0x010a}, {'c', 0x307, 0x010b}, {'C', 0x30c, 0x010c},
    {'c', 0x30c, 0x010d}, {'D', 0x30c, 0x010e}, {'d', 0x30c, 0x010f}, {'E', 0x304, 0x0112},
    {'e', 0x304, 0x0113}, {'E', 0x306, 0x0114}, {'e', 0x306, 0x0115}, {'E', 0x307, 0x0116},
    {'e', 0x307, 0x0117}, {'E', 0x30c, 0x011a}, {'e', 0x30c, 0x011b}, {'G', 0x302, 0x011c},
    {'g', 0x302, 0x011d}, {'G', 0x306, 0x011e}, {'g', 0x306, 0x011f}, {'G', 0x307, 0x0120},
    {'g', 0x307, 0x0121}, {'G', 0x327, 0x0122}, {'g', 0x327, 0x0123}, {'H', 0x302, 0x0124},
    {'h', 0x302, 0x0125}, {'I', 0x303, 0x0128}, {'i', 0x303, 0x0129}, {'I', 0x304, 0x012a},
    {'i', 0x304, 0x012b}, {'I', 0x306, 0x012c}, {'i', 0x306, 0x012d}, {'I', 0x307, 0x0130},
    {'J', 0x302, 0x0134}, {'j', 0x302, 0x0135}, {'K', 0x327, 0x0136}, {'k', 0x327, 0x0137},
    {'L', 0x301, 0x0139}, {'l', 0x301, 0x013a}, {'L', 0x327, 0x013b}, {'l', 0x327, 0x013c},
    {'L', 0x30c, 0x013d}, {'l', 0x30c, 0x013e}, {'N', 0x301, 0x0143}, {'n', 0x301, 0x0144},
    {'N', 0x327, 0x0145}, {'n', 0x327, 0x0146}, {'N', 0x30c, 0x0147}, {'n', 0x30c, 0x0148},
    {'O', 0x304, 0x014c}, {'o', 0x304, 0x014d}, {'O', 0x306, 0x014e}, {'o', 0x306, 0x014f},
    {'O', 0x30b, 0x0150}, {'o', 0x30b, 0x0151}, {'R', 0x301, 0x0154}, {'r', 0x301, 0x0155},
    {'R', 0x327, 0x0156}, {'r', 0x327, 0x0157}, {'R', 0x30c, 0x0158}, {'r', 0x30c, 0x0159},
    {'S', 0x301, 0x015a}, {'s', 0x301, 0x015b}, {'S', 0x302, 0x015c}, {'s', 0x302, 0x015d},
    {'S', 0x327, 0x015e}, {'s', 0x327, 0x015f}, {'S', 0x30c, 0x0160}, {'s', 0x30c, 0x0161},
    {'T', 0x327, 0x0162}, {'t', 0x327, 0x0163}, {'T', 0x30c, 0x0164}, {'t', 0x30c, 0x0165},
    {'U', 0x303, 0x0168}, {'u', 0x303, 0x0169}, {'U', 0x304, 0x016a}, {'u', 0x304, 0x016b},
    {'U', 0x306, 0x016c}, {'u', 0x306, 0x016d}, {'U', 0x30a, 0x016e}, {'u', 0x30a, 0x016f},
    {'U', 0x30b, 0x0170}, {'u', 0x30b, 0x0171}, {'W', 0x302, 0x0174}, {'w', 0x302, 0x0175},
    {'Y', 0x302, 0x0176}, {'y', 0x302, 0x0177}, {'Y', 0x308, 0x0178}, {'Z', 0x301, 0x0179},
    {'z', 0x301, 0x017a}, {'Z', 0x307, 0x017b}, {'z', 0x307, 0x017c}, {'Z', 0x30c, 0x017d},
    {'z', 0x30c, 0x017e}, {'S', 0x326, 0x0218}, {'s', 0x326, 0x0219}, {'T', 0x326, 0x021a},
    {'t', 0x326, 0x021b},
    // The ogonek, which the T1 fonts set (Polish, Lithuanian).
    {'A', 0x328, 0x0104}, {'a', 0x328, 0x0105}, {'E', 0x328, 0x0118}, {'e', 0x328, 0x0119},
    {'I', 0x328, 0x012e}, {'i', 0x328, 0x012f}, {'U', 0x328, 0x0172}, {'u', 0x328, 0x0173},
};

// The settable letters of their own form, which no composition makes: Æ Ø ß æ ø Đ đ ı Ĳ ĳ Ł ł
// Œ œ, and Ð Þ ð þ Ŋ ŋ, which the T1 fonts have.
constexpr char32_t ownLetters[] = {0x00c6, 0x00d8, 0x00df, 0x00e6, 0x00f8, 0x0110, 0x0111,
                                   0x0131, 0x0132, 0x0133, 0x0141, 0x0142, 0x0152, 0x0153,
                                   0x00d0, 0x00de, 0x00f0, 0x00fe, 0x014a, 0x014b};

// The right single quotation mark, the only settable character above ASCII that is not a letter.
constexpr char32_t apostrophe = 0x2019;

}  // namespace

bool settable(char32_t c)
{
    // Printable ASCII runs from 0x20 up to 0x7e; 0x7f (delete) is left out.
    if ((c >= 0x20 && c < 0x7f) || c == apostrophe) return true;
    // A letter that is not in ownLetters is settable only as the result of some composition in the
    // table.
    if (std::find(std::begin(ownLetters), std::end(ownLetters), c) != std::end(ownLetters)) {
        return true;
    }
    return std::any_of(std::begin(compositions), std::end(compositions),
                       [c](const Composition& k) { return k.letter == c; });
}

// Composes against the code point just written: an accent merges with the base right before it
// when the table has that pair. The composed letter replaces out.back() and is never ASCII, so a
// second accent after it stays a separate code point, which readNames then refuses as not
// settable.
std::string composedName(std::string_view name)
{
    std::vector<char32_t> out;
    for (const char32_t c : codePoints(name)) {
        if (!out.empty()) {
            const char32_t before = out.back();
            const auto k = std::find_if(std::begin(compositions), std::end(compositions),
                                        [&](const Composition& x) {
                                            return x.accent == c &&
                                                   static_cast<char32_t>(x.base) == before;
                                        });
            if (k != std::end(compositions)) {
                out.back() = k->letter;
                continue;
            }
        }
        out.push_back(c);
    }
    std::string text;
    for (const char32_t c : out) appendUtf8(text, c);
    return text;
}

// Counts each invalid byte as one character, so any text gets a count; readNames calls it only on
// composed, valid text.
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
    // The byte-order mark that some editors write at the start of UTF-8 (Notepad, a
    // spreadsheet's "CSV UTF-8") is no part of the first name.
    if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
    // Each name's folded form: the line and the name that have it.
    std::map<std::string, std::pair<std::size_t, std::string>, std::less<>> lineOf;
    // Counts every line, blank ones too, so that the numbers in the messages match the lines in an
    // editor.
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // When the last line has no newline, the rest of the text is that line, and removing all
        // of it ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The carriage return of a Windows line end goes first, so that blanks in front of it are
        // trimmed as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        // The raw bytes are checked before composing. The control test looks only at lead bytes,
        // which for multibyte sequences are at least 0xc2, so only ASCII controls are caught, a
        // tab inside a name among them.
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
        // Composition comes before the settable check, so that a base letter followed by a
        // combining accent passes as its precomposed letter.
        const std::string name = composedName(line);
        for (const char32_t c : codePoints(name)) {
            if (!settable(c)) {
                list.error = fmt::format(
                    "der Name „{}“ in Zeile {} enthält ein Zeichen, das die Blätter nicht setzen "
                    "können (U+{:04X})",
                    name, lineNumber, static_cast<std::uint32_t>(c));
                return list;
            }
        }
        // The length is counted after composition, so a decomposed accent is not counted as a
        // character of its own.
        if (characterCount(name) > longestName) {
            list.error = fmt::format("der Name in Zeile {} hat mehr als {} Zeichen", lineNumber,
                                     longestName);
            return list;
        }
        // The map is keyed by the folded form, so "Anna Maier" and "anna  maier" collide; the line
        // and spelling of the first holder are kept for the message.
        const auto [where, added] =
            lineOf.emplace(foldedName(name), std::pair(lineNumber, name));
        if (!added) {
            const auto& [firstLine, first] = where->second;
            // An identical spelling is reported as a repeat; a different spelling is reported as
            // the same name written with other capitals or spacing.
            list.error =
                first == name
                    ? fmt::format("„{}“ steht zweimal in der Liste (Zeilen {} und {})", name,
                                  firstLine, lineNumber)
                    : fmt::format("„{}“ in Zeile {} und „{}“ in Zeile {} sind derselbe Name: "
                                  "Groß- und Kleinschreibung und Leerzeichen unterscheiden "
                                  "keine Namen",
                                  first, firstLine, name, lineNumber);
            return list;
        }
        // This check runs only after the name passed every other check, so a list of exactly
        // mostNames names is accepted and the error is reported at the first name beyond it.
        if (list.names.size() == mostNames) {
            list.error = fmt::format("mehr als {} Namen", mostNames);
            return list;
        }
        list.names.push_back(name);
    }
    // An empty text, or one of blank lines only, is no list.
    if (list.names.empty()) list.error = "kein Name darin";
    return list;
}

}  // namespace

NameList readNames(std::string_view text)
{
    NameList list = readNamesOrStop(text);
    // Any error empties the names, so a caller never gets a partial list.
    if (!list.error.empty()) list.names.clear();
    return list;
}

std::uint64_t nameHash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char ch : name) {
        // Reading the bytes as unsigned makes bytes above 0x7f enter the hash as 0x80 to 0xff
        // rather than sign-extended.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211u;
    }
    return hash;
}

std::uint64_t nameSeed(std::uint64_t seed, std::string_view name)
{
    // The name is hashed as given, not folded, so the result depends on the seed and the name's
    // exact bytes.
    Generator g{seed ^ nameHash(name)};
    return nextNumber(g);
}

std::string nameKey(std::uint64_t seed, std::string_view name)
{
    // "klasse" in ASCII: the keys are drawn apart from the names' own seeds.
    Generator g{seed ^ nameHash(name) ^ 0x6b6c61737365u};
    // Keeps the top 24 bits of the output, which {:06x} prints as exactly six hex digits, leading
    // zeros included; keyLength relies on that width.
    return fmt::format("{:06x}", nextNumber(g) >> 40);
}

// In Latin-1, each capital from À to Þ lies 0x20 below its small form, except 0xd7. In 0x100 to
// 0x137, 0x14a to 0x177 and 0x218 to 0x21b the capital is the even code point (0x100 gives 0x101).
// In 0x139 to 0x148 and 0x179 to 0x17e it is the odd one (0x139 gives 0x13a). 0x138 and 0x149 lie
// outside every range and stay as they are.
char32_t smallLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xc0 && c <= 0xde && c != 0xd7) return c + 0x20;  // À to Þ, not ×
    if (c == 0x178) return 0xff;                               // Ÿ
    if (c == 0x130 || c == 0x131) return c;                    // İ, ı
    // Latin Extended-A and the Romanian comma below: pairs, the capital first.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14a && c <= 0x177) || (c >= 0x218 && c <= 0x21b)) {
        return c % 2 == 0 ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e)) return c % 2 == 1 ? c + 1 : c;
    return c;
}

// Mirrors smallLetter. nameOfEntry rebuilds a capital as capitalLetter of the folded small letter,
// so the two functions must stay inverse on each pair. 0xff has to be handled apart, because its
// capital lies at 0x178.
char32_t capitalLetter(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xe0 && c <= 0xfe && c != 0xf7) return c - 0x20;
    if (c == 0xff) return 0x178;
    if (c == 0x130 || c == 0x131) return c;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14a && c <= 0x177) || (c >= 0x218 && c <= 0x21b)) {
        return c % 2 == 1 ? c - 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e)) return c % 2 == 0 ? c - 1 : c;
    return c;
}

namespace {

// Besides space, tab and line ends, this also counts the no-break space and the narrow no-break
// space as white space.
bool isWhite(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0xa0 || c == 0x202f;
}

bool hasTwoForms(char32_t c)
{
    // True for both members of a case pair, so each such letter records one case bit; ß, İ, ı,
    // digits and other characters give false and record nothing.
    return smallLetter(c) != capitalLetter(c);
}

// The spelling's bits, XORed with SplitMix64's outputs from the folded name and the seed.
struct SpellingBits {
    // The key stream, seeded by spellingBits.
    Generator g;
    // The unused bits of the current output, lowest first.
    std::uint64_t mask = 0;
    // How many bits of mask remain; at 0 the next call draws a fresh output.
    int left = 0;

    // XORs one spelling bit with the next key bit. XOR is its own inverse, so the same call
    // encodes in classEntry and decodes in nameOfEntry, as long as both draw bits in the same
    // order.
    bool next(bool bit)
    {
        if (left == 0) mask = nextNumber(g), left = 64;
        const bool key = (mask & 1u) != 0;
        mask >>= 1;
        --left;
        return bit != key;
    }
};

SpellingBits spellingBits(std::uint64_t seed, std::string_view folded)
{
    // "Schreibung" in ASCII, its last eight letters.
    return SpellingBits{Generator{seed ^ nameHash(folded) ^ 0x6872656962756e67u}};
}

// A value v from 0 to 63 picks a character; nameOfEntry turns a character back into its value with
// find.
constexpr std::string_view base64url =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The width of nameKey's hexadecimal output at the start of an entry.
constexpr std::size_t keyLength = 6;
// The bits that hold the extra count of a gap of two or more white characters.
constexpr unsigned gapBits = 6;

}  // namespace

std::string foldedName(std::string_view name)
{
    std::string out;
    bool gap = false;
    for (const char32_t c : codePoints(composedName(name))) {
        if (isWhite(c)) {
            gap = true;
            continue;
        }
        // A space is written only before the next non-white character, and only once something has
        // been written, so white at either end disappears: " Anna  Maier " folds to "anna maier".
        if (gap && !out.empty()) out += ' ';
        gap = false;
        appendUtf8(out, smallLetter(c));
    }
    return out;
}

// Walks the name as given, not folded, adding one bit for each white run and one for each two-form
// letter. For example, "Anna  Maier" gives A, n, n, a (4 bits), the double gap (1 plus 6 bits) and
// M, a, i, e, r (5 bits): 16 bits, packed into three characters after the key.
std::string classEntry(std::uint64_t seed, std::string_view name)
{
    const std::string folded = foldedName(name);
    SpellingBits key = spellingBits(seed, folded);
    std::vector<bool> bits;
    const std::vector<char32_t> cs = codePoints(name);
    for (std::size_t k = 0; k < cs.size(); ++k) {
        if (isWhite(cs[k])) {
            std::size_t run = 1;
            while (k + run < cs.size() && isWhite(cs[k + run])) ++run;
            // Moves k onto the last white character of the run, so that the loop's ++k lands past
            // the run.
            k += run - 1;
            bits.push_back(key.next(run > 1));
            if (run == 1) continue;
            // The longest gap of a name of longestName characters fits the six bits.
            const std::size_t more = std::min<std::size_t>(run - 2, 63);
            for (unsigned b = 0; b < gapBits; ++b) {
                bits.push_back(key.next(((more >> b) & 1u) != 0));
            }
        } else if (hasTwoForms(cs[k])) {
            // A set bit means the capital form. Characters with one form come back unchanged from
            // the folded name, so they need no bit.
            bits.push_back(key.next(cs[k] == capitalLetter(cs[k])));
        }
    }
    std::string out = nameKey(seed, folded);
    // Packs six bits to a character, low bit first; the last character may hold fewer bits, with
    // its upper bits zero.
    for (std::size_t at = 0; at < bits.size(); at += 6) {
        unsigned v = 0;
        for (unsigned b = 0; b < 6 && at + b < bits.size(); ++b) {
            v |= (bits[at + b] ? 1u : 0u) << b;
        }
        out += base64url[v];
    }
    return out;
}

// Only the typed name's folded form is used. Its key must match the entry's first six characters;
// then each space of the folded form reads a gap and each two-form letter reads its case bit, in
// classEntry's order, from the same key stream.
std::optional<std::string> nameOfEntry(std::uint64_t seed, std::string_view entry,
                                       std::string_view typed)
{
    const std::string folded = foldedName(typed);
    if (folded.empty() || entry.substr(0, keyLength) != nameKey(seed, folded)) {
        return std::nullopt;
    }
    std::vector<bool> bits;
    // std::min keeps substr in range for an entry shorter than keyLength, although such an entry
    // has already failed the key comparison.
    for (const char ch : entry.substr(std::min(keyLength, entry.size()))) {
        const std::size_t v = base64url.find(ch);
        // Any character outside base64url makes the entry unreadable.
        if (v == std::string_view::npos) return std::nullopt;
        for (unsigned b = 0; b < 6; ++b) bits.push_back(((v >> b) & 1u) != 0);
    }
    SpellingBits key = spellingBits(seed, folded);
    std::size_t at = 0;
    bool tooShort = false;
    const auto next = [&]() {
        // When the bits run out, the entry is marked too short instead of reading past the end;
        // the false returned here is then refused by the check after the loop.
        if (at == bits.size()) {
            tooShort = true;
            return false;
        }
        return key.next(bits[at++]);
    };
    std::string name;
    for (const char32_t c : codePoints(folded)) {
        if (c == U' ') {
            std::size_t run = 1;
            if (next()) {
                std::size_t more = 0;
                for (unsigned b = 0; b < gapBits; ++b) more |= (next() ? 1u : 0u) << b;
                // A set first bit means a run of the six-bit count plus 2, the inverse of
                // classEntry's run - 2.
                run = more + 2;
            }
            name.append(run, ' ');
        } else if (hasTwoForms(c)) {
            appendUtf8(name, next() ? capitalLetter(c) : c);
        } else {
            appendUtf8(name, c);
        }
    }
    // Every bit read, and the characters no longer than the bits they hold.
    if (tooShort || (bits.size() - at) >= 6) return std::nullopt;
    return name;
}

}  // namespace windschief
