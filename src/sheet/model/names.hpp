// A sheet of its own for every student: the list of names, and each name's own drawing.
//
// The exercises of a name depend only on the seed, the bounds, the number of exercises and the
// name itself, never on the other names or their order: nameSeed mixes the seed with a fixed
// hash of the name's UTF-8 bytes, and the name's exercises are drawn from that seed as any
// sheet's are (drawNumbers in draw.hpp). Both are fixed here for all later versions, so a
// student who joins the class later gets a sheet without changing anyone else's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace windschief {

inline constexpr std::size_t mostNames = 200;
inline constexpr std::size_t longestName = 60;  // characters (Unicode code points)

// The names of a list, or why it is not one.
struct NameList {
    std::vector<std::string> names;
    std::string error;  // empty when the list is fine
};

// One name a line, in UTF-8: a byte-order mark at the start of the text is dropped, a line's
// spaces and tabs at either end (and a carriage return at its end) are not part of the name,
// and blank lines are skipped. Each name is taken in its composed form (Unicode NFC, see
// composedName), so that a name typed with combining accents is the same name, with the same
// sheet. A list needs at least one name and holds at most mostNames; a name has at most
// longestName characters, only characters that every sheet can set (settable), and stands in
// the list only once (two students of one name would get the same sheet): two names are one
// when their folded forms are the same (foldedName), so that a student who types the name
// with other capitals or spaces is known as that one name.
NameList readNames(std::string_view text);

// Whether every sheet, the LaTeX sheet too (pdflatex with inputenc's utf8 and the T1 fonts),
// can set the character: printable ASCII, the letters of Latin-1 and Latin Extended-A with an
// accent or a form of their own that those fonts have (the ogonek, Ð, Þ and Ŋ among them; not
// Ħ, Ŧ, ĸ, Ŀ, ŉ and ſ), the Romanian Ș, ș, Ț, ț and the apostrophe ’. Not a letter with two
// accents (Vietnamese ễ), whatever the T1 fonts could stack.
bool settable(char32_t c);

// The name in Unicode's composed form (NFC) as far as settable characters go: a letter followed
// by a combining accent becomes the one settable letter that is both (A + U+0308 is Ä). Text
// that is valid UTF-8 and already composed comes back unchanged.
std::string composedName(std::string_view name);

// The form in which two names are the same name: composed (composedName), each run of white
// space (spaces, tabs, no-break spaces) one space and none at either end, and every letter
// that has a capital and a small form among the settable letters small. The dotted İ and the
// dotless ı stay as they are: neither is the other form of i or I.
std::string foldedName(std::string_view name);

// A settable letter's small and capital form; other characters unchanged.
char32_t smallLetter(char32_t c);
char32_t capitalLetter(char32_t c);

// FNV-1a over the name's bytes: offset basis 14695981039346656037, prime 1099511628211.
std::uint64_t nameHash(std::string_view name);

// The seed of a name's drawing: the first output of SplitMix64 (draw.hpp) started at
// seed XOR nameHash(name).
std::uint64_t nameSeed(std::uint64_t seed, std::string_view name);

// A short key of a name under a seed, for the class's link: six hexadecimal digits (24 bits)
// of SplitMix64 started at seed XOR nameHash(name) XOR a constant of its own, so that it tells
// nothing of the name's seed. The link carries the keys of the class's names instead of the
// names: a name typed by a student is checked against them, and the names cannot be read back
// from them (24 bits fit many names; a key is no proof of one).
std::string nameKey(std::uint64_t seed, std::string_view name);

// A name of the list as the class's link carries it: the key of its folded form, nameKey(seed,
// foldedName(name)), then its spelling: for each letter with a capital and a small form
// whether it is the capital, and for each gap between words whether it is one space (0) or
// more (1 and six bits: their number less two). These bits, XORed with the outputs of
// SplitMix64 started at seed XOR nameHash(folded) XOR "Schreibung" in ASCII, low bit first,
// follow the key six to a character of base64url (A-Z a-z 0-9 - _). The spelling can be read
// back only with the name, typed in any case and spacing, and tells nothing without it.
std::string classEntry(std::uint64_t seed, std::string_view name);

// The name of the list that a typed name stands for: the spelling of the class's entry read
// back, when the typed name's folded form has the entry's key; none otherwise.
std::optional<std::string> nameOfEntry(std::uint64_t seed, std::string_view entry,
                                       std::string_view typed);

// The number of characters (code points) of valid UTF-8 text.
std::size_t characterCount(std::string_view text);

}  // namespace windschief
