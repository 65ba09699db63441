// The text block of one exercise: the two lines in parametric form and their distance.
//
// The block is appended straight into the output buffer. Its text is
//
//     "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\nx1= " a1 " + r*" u1 "\nx2= "
//     a2 " + r*" u2 "\nx3= " a3 " + r*" u3 "\n(h):\nx1= " b1 " + s*" w1 "\nx2= "
//     b2 " + s*" w2 "\nx3= " b3 " + s*" w3 "\nhaben keinen Schnittpunkt und den Abstand "
//     distance " \nWeitere Aufgabe mit Loesung: Bitte Taste druecken\n\n"
//
// In search order consecutive exercises mostly differ in a3 and b3 alone (the innermost foot
// coordinate p3 moved), less often also in a2 and b2 or in a1 and b1, and only rarely in a
// direction or the distance. The texts between the numbers depend on the directions and the
// distance only, so they are made once for them. Most blocks are put together from nine pieces:
//
//     head (up to a2), a2, the text after a2, a3, middle (from a3 to b2), b2, the text after b2,
//     b3, tail (the rest)
//
// where head and middle hold a1 and b1. Each text is written with one fixed-size copy that may
// run past its end, each number (a small whole number, from a table) with one eight-byte store.
// Every piece is written after the one before it, so what a store writes beyond its end is
// overwritten by the next piece (or lies beyond the block).
//
// When a1 or b1 changed, head and middle are made anew for the blocks after it, and this block
// is put together from the smaller pieces: a sixteen-byte load of head or middle right after
// they were written, piece by piece, could not take its data from those stores and would have
// to wait until they (and all output before them) had reached the cache. For the same reason
// the numbers of the pair that the search may just have written are read one at a time.
//
// Anything else (a new direction or distance, or a number that is not a small whole number) goes
// the general way, which prints exactly as printf's "%.0f" and "%f" do.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dialogue/console.hpp"
#include "search/geometry.hpp"

namespace windschief {

namespace text {

// The whole numbers -smallLimit..smallLimit as text, each in an eight-byte slot: the digits
// (with a minus sign) first, the last byte the number of characters. An empty slot, 0, stands
// for "not a small whole number".
inline constexpr int smallLimit = 127;
inline constexpr std::size_t longestSmall = 4;  // "-127"

using Slot = std::uint64_t;

// The last byte of a slot in memory, as a value.
inline constexpr int lastByteShift = std::endian::native == std::endian::little ? 56 : 0;

inline constexpr std::size_t slotLength(Slot s)
{
    return static_cast<std::size_t>((s >> lastByteShift) & 0xff);
}

inline std::uint64_t bitsOf(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// The bit pattern of a number that may have been stored just now, read on its own. Left to
// itself the compiler may read two neighbouring numbers with one sixteen-byte load; if one of
// them was just written by an eight-byte store, that load cannot take its data from the store
// and has to wait until the store (and all output before it) has reached the cache.
inline std::uint64_t freshBitsOf(const double& v)
{
    std::uint64_t bits = bitsOf(v);
#if defined(__GNUC__)
    __asm__("" : "+r"(bits));
#endif
    return bits;
}

// The small whole numbers are found by their bit pattern, without converting between floating
// point and integers: a multiplicative hash of the pattern indexes a table of the patterns
// themselves (the multiplier is one that gives the 255 numbers 255 different entries, and small
// enough to be an immediate operand), and a pattern that is not the one in its entry is not a
// small whole number.
inline constexpr std::size_t smallTableBits = 9;
inline constexpr std::size_t smallTableSize = std::size_t{1} << smallTableBits;
inline constexpr std::uint64_t smallHash = 0x6c084aff;

inline constexpr std::size_t smallIndex(std::uint64_t bits)
{
    return static_cast<std::size_t>((bits * smallHash) >> (64 - smallTableBits));
}

// The pattern of the number of each entry and its slot (0 for an entry of no number), in two
// tables, so that an entry is found with an index scaled by eight.
struct SmallNumbers {
    std::array<std::uint64_t, smallTableSize> bits{};
    std::array<Slot, smallTableSize> slots{};
};

inline constexpr SmallNumbers smallNumbers = [] {
    SmallNumbers table;
    for (int v = -smallLimit; v <= smallLimit; ++v) {
        std::array<char, 8> bytes{};
        int m = v < 0 ? -v : v;
        char digits[4]{};
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + m % 10);
            m /= 10;
        } while (m != 0);
        std::size_t at = 0;
        if (v < 0) bytes[at++] = '-';
        while (n > 0) bytes[at++] = digits[--n];
        bytes[7] = static_cast<char>(at);
        const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(v));
        const std::size_t i = smallIndex(bits);
        if (table.slots[i] != 0) throw "two small numbers share an entry";
        table.bits[i] = bits;
        table.slots[i] = std::bit_cast<Slot>(bytes);
    }
    return table;
}();

// The slot of the number with this bit pattern if it is one of the small whole numbers, else 0.
// -0 is not one (it prints as "-0"), nor is NaN: their patterns are in no entry.
inline Slot slotOfBits(std::uint64_t bits)
{
    const std::size_t i = smallIndex(bits);
    return smallNumbers.bits[i] == bits ? smallNumbers.slots[i] : 0;
}

inline Slot slotOf(double v)
{
    return slotOfBits(bitsOf(v));
}

inline void storeSlot(char* at, Slot s)
{
    std::memcpy(at, &s, 4);
}

// Two neighbouring numbers of a LinePair by bit pattern, compared two at a time.
using Pair = std::uint64_t __attribute__((vector_size(16)));

// The directions u and w lie next to each other in a LinePair, as three pairs of numbers.
inline constexpr std::size_t directionsAt = offsetof(LinePair, u);
static_assert(offsetof(LinePair, w) == directionsAt + 3 * sizeof(double));

inline Pair pairAt(const LinePair& t, std::size_t offset)
{
    Pair p;
    std::memcpy(&p, reinterpret_cast<const char*>(&t) + offset, sizeof p);
    return p;
}

// The start of every block, up to a1, in a whole number of sixteen-byte copies.
inline constexpr std::size_t firstLinesLength = 59;
inline constexpr std::array<char, 64> firstLines = [] {
    constexpr char text[] = "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\nx1= ";
    static_assert(sizeof text - 1 == firstLinesLength);
    std::array<char, 64> a{};
    for (std::size_t i = 0; i < firstLinesLength; ++i) a[i] = text[i];
    return a;
}();

}  // namespace text

struct ExerciseText {
    // The copies of the texts between the numbers: 16 bytes, 32 for the one after a3 (it
    // holds "(h):"), 128 for the tail.
    static constexpr std::size_t pieceCopy = 16;
    static constexpr std::size_t longPieceCopy = 32;
    static constexpr std::size_t tailCopy = 128;
    // The room a block put together from the pieces needs in the output buffer.
    static constexpr std::size_t room = 64 + 6 * 8 + 4 * pieceCopy + longPieceCopy + tailCopy;

    // The directions and the distance the pieces show, by bit pattern (u1 u2, u3 w1, w2 w3 as
    // they lie in a LinePair), the distance with a mark beside it: 0 when the pieces are ready,
    // all ones when the next block must go the general way.
    std::array<text::Pair, 3> directions{};
    text::Pair distanceAndStale{0, ~std::uint64_t{0}};

    // a1 and b1 as last shown, by bit pattern.
    std::uint64_t a1 = 0;
    std::uint64_t b1 = 0;

    // The block up to a2 and from a3 to b2 for the directions, a1 and b1 shown, copied with 80
    // and 48 bytes.
    static constexpr std::size_t headCopy = 80;
    static constexpr std::size_t middleCopy = 48;
    std::size_t headLength = 0;
    std::size_t middleLength = 0;
    // The lengths of head, the text after a2, middle, the text after b2 and the tail, a byte
    // each from the lowest, read with one load when a block is put together.
    std::uint64_t assembledLengths = 0;
    alignas(16) std::array<char, headCopy + pieceCopy> head{};
    alignas(16) std::array<char, middleCopy + pieceCopy> middle{};

    // The texts after a1, a2, a3, b1 and b2, and after b3 to the end, with their lengths.
    alignas(16) std::array<char, pieceCopy> afterA1{};
    alignas(16) std::array<char, pieceCopy> afterA2{};
    alignas(16) std::array<char, longPieceCopy> afterA3{};
    alignas(16) std::array<char, pieceCopy> afterB1{};
    alignas(16) std::array<char, pieceCopy> afterB2{};
    alignas(16) std::array<char, tailCopy> tail{};
    std::array<std::size_t, 6> afterLength{};

    // The distance as "%f" prints it, for the distance whose bits are distanceShown.
    std::uint64_t distanceShown = 0;
    bool distanceKnown = false;
    std::size_t distanceLength = 0;
    std::array<char, 320> distanceText{};
};

// Appends the block of a pair that the fast way does not take: when a1 or b1 changed, the block
// is made from the pieces, and head and middle are made for the blocks after it (read back at
// once, they would have to wait for the stores that just wrote them); when a direction or the
// distance changed, or a number is not a small whole number, it goes the general way.
void appendExerciseChanged(OutputWriter& out, ExerciseText& block, const LinePair& pair);

namespace text {

// Appends the block from the pieces and the slots of the six numbers.
inline void appendPieces(OutputWriter& out, const ExerciseText& block, Slot a1, Slot a2, Slot a3,
                         Slot b1, Slot b2, Slot b3)
{
    char* const start = reserve(out, ExerciseText::room);
    std::memcpy(start, firstLines.data(), firstLines.size());
    char* at = start + firstLinesLength;
    storeSlot(at, a1);
    at += slotLength(a1);
    std::memcpy(at, block.afterA1.data(), ExerciseText::pieceCopy);
    at += block.afterLength[0];
    storeSlot(at, a2);
    at += slotLength(a2);
    std::memcpy(at, block.afterA2.data(), ExerciseText::pieceCopy);
    at += block.afterLength[1];
    storeSlot(at, a3);
    at += slotLength(a3);
    std::memcpy(at, block.afterA3.data(), ExerciseText::longPieceCopy);
    at += block.afterLength[2];
    storeSlot(at, b1);
    at += slotLength(b1);
    std::memcpy(at, block.afterB1.data(), ExerciseText::pieceCopy);
    at += block.afterLength[3];
    storeSlot(at, b2);
    at += slotLength(b2);
    std::memcpy(at, block.afterB2.data(), ExerciseText::pieceCopy);
    at += block.afterLength[4];
    storeSlot(at, b3);
    at += slotLength(b3);
    std::memcpy(at, block.tail.data(), ExerciseText::tailCopy);
    at += block.afterLength[5];
    commit(out, static_cast<std::size_t>(at - start));
}

// Appends the block from head, middle and tail, with a2, a3, b2 and b3 from their slots.
inline void appendAssembled(OutputWriter& out, const ExerciseText& block, Slot a2, Slot a3,
                            Slot b2, Slot b3)
{
    const std::uint64_t lengths = block.assembledLengths;
    char* const start = reserve(out, ExerciseText::room);
    char* at = start;
    std::memcpy(at, block.head.data(), ExerciseText::headCopy);
    at += lengths & 0xff;
    storeSlot(at, a2);
    at += slotLength(a2);
    std::memcpy(at, block.afterA2.data(), ExerciseText::pieceCopy);
    at += (lengths >> 8) & 0xff;
    storeSlot(at, a3);
    at += slotLength(a3);
    std::memcpy(at, block.middle.data(), ExerciseText::middleCopy);
    at += (lengths >> 16) & 0xff;
    storeSlot(at, b2);
    at += slotLength(b2);
    std::memcpy(at, block.afterB2.data(), ExerciseText::pieceCopy);
    at += (lengths >> 24) & 0xff;
    storeSlot(at, b3);
    at += slotLength(b3);
    std::memcpy(at, block.tail.data(), ExerciseText::tailCopy);
    at += lengths >> 32;
    commit(out, static_cast<std::size_t>(at - start));
}

// Makes head and middle for new a1 and b1 (filled slots).
inline void rebuildFirst(ExerciseText& block, Slot a1, Slot b1)
{
    char* at = block.head.data() + firstLinesLength;
    storeSlot(at, a1);
    at += slotLength(a1);
    std::memcpy(at, block.afterA1.data(), ExerciseText::pieceCopy);
    at += block.afterLength[0];
    block.headLength = static_cast<std::size_t>(at - block.head.data());

    at = block.middle.data();
    std::memcpy(at, block.afterA3.data(), ExerciseText::longPieceCopy);
    at += block.afterLength[2];
    storeSlot(at, b1);
    at += slotLength(b1);
    std::memcpy(at, block.afterB1.data(), ExerciseText::pieceCopy);
    at += block.afterLength[3];
    block.middleLength = static_cast<std::size_t>(at - block.middle.data());
    block.assembledLengths = block.headLength | block.afterLength[1] << 8 |
                             block.middleLength << 16 | block.afterLength[4] << 24 |
                             std::uint64_t{block.afterLength[5]} << 32;
}

}  // namespace text

// Appends the block of the pair to the output, as
//   "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n"
//   "x1= %.0f + r*%.0f\n" (a1, u1) ... "x3= %.0f + s*%.0f\n" (b3, w3)
//   "haben keinen Schnittpunkt und den Abstand %f \n"
//   "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n"
// would print it. The block keeps what the last call showed; it starts out empty.
inline void appendExercise(OutputWriter& out, ExerciseText& block, const LinePair& t)
{
    using namespace text;
    // The directions were written long before and are compared sixteen bytes at a time; the
    // coordinates of a and b may have been written just now, one by one, and are read the same
    // way.
    const Pair frame = (pairAt(t, directionsAt) ^ block.directions[0]) |
                       (pairAt(t, directionsAt + 16) ^ block.directions[1]) |
                       (pairAt(t, directionsAt + 32) ^ block.directions[2]) |
                       (Pair{bitsOf(t.distance), 0} ^ block.distanceAndStale);
    const std::uint64_t a2 = freshBitsOf(t.a.x2);
    const std::uint64_t a3 = freshBitsOf(t.a.x3);
    const std::uint64_t b2 = freshBitsOf(t.b.x2);
    const std::uint64_t b3 = freshBitsOf(t.b.x3);
    const std::size_t a2Index = smallIndex(a2);
    const std::size_t a3Index = smallIndex(a3);
    const std::size_t b2Index = smallIndex(b2);
    const std::size_t b3Index = smallIndex(b3);
    // Zero when nothing but a2, a3, b2 and b3 changed and all four are small whole numbers.
    const std::uint64_t differs =
        frame[0] | frame[1] | (freshBitsOf(t.a.x1) ^ block.a1) | (freshBitsOf(t.b.x1) ^ block.b1) |
        (smallNumbers.bits[a2Index] ^ a2) | (smallNumbers.bits[a3Index] ^ a3) |
        (smallNumbers.bits[b2Index] ^ b2) | (smallNumbers.bits[b3Index] ^ b3);
    if (differs == 0) [[likely]] {
        appendAssembled(out, block, smallNumbers.slots[a2Index], smallNumbers.slots[a3Index],
                        smallNumbers.slots[b2Index], smallNumbers.slots[b3Index]);
        return;
    }
    appendExerciseChanged(out, block, t);
}

}  // namespace windschief
