/*
 * Formats an exercise block, two lines in parametric form and their distance, into an
 * OutputWriter. It reuses text cached in ExerciseText from the previous block.
 * appendExerciseChanged compares the directions and distance bitwise with the cached ones; if they
 * match and all six point coordinates have a filled slot, only the text around the points is
 * written. Otherwise appendAnew rebuilds the cached pieces and tail, or falls back to
 * appendRendered, which prints each number. The static_asserts keep the fixed-size copies and
 * eight-byte slot stores within the cached arrays.
 */
#include "dialogue/exercise_text.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace windschief {

namespace {

using text::Slot;
using text::slotLength;
using text::slotOf;

constexpr std::string_view headText = "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\nx1= ";
constexpr std::string_view distanceHead = "\nhaben keinen Schnittpunkt und den Abstand ";
constexpr std::string_view lastLines = " \nWeitere Aufgabe mit Loesung: Bitte Taste druecken\n\n";
// text:: counts on the head being exactly firstLinesLength bytes.
static_assert(headText.size() == text::firstLinesLength);

// The longest text "%.0f" or "%f" makes of a double, and the longest block.
constexpr std::size_t longestNumber = 320;
// Thirteen numbers (twelve coordinates and the distance), each with eight bytes of slack, plus 256
// bytes for the fixed text.
constexpr std::size_t longestBlock = 13 * (longestNumber + 8) + 256;

// The pieces must fit their copies even for the longest small numbers, and each piece must
// cover what the eight-byte store of the number before it wrote beyond the number.
static_assert(5 + text::longestSmall + 5 <= ExerciseText::pieceCopy);
static_assert(5 + text::longestSmall + 10 <= ExerciseText::longPieceCopy);
static_assert(ExerciseText::room >= text::firstLinesLength + 6 * text::longestSmall +
                                        4 * 14 + 19 + ExerciseText::tailCopy);
static_assert(text::firstLinesLength + text::longestSmall + 14 <= ExerciseText::headCopy);
static_assert(19 + text::longestSmall + 14 <= ExerciseText::middleCopy);

bool filled(Slot s)
{
    // Slot 0 means slotOf has no prepared text for the value.
    return s != 0;
}

char* append(char* out, std::string_view s)
{
    std::memcpy(out, s.data(), s.size());
    return out + s.size();
}

// Appends a number as "%.0f" prints it; it may write up to seven bytes beyond the end returned.
char* appendWhole(char* out, double v)
{
    if (const Slot s = slotOf(v); filled(s)) {
        text::storeSlot(out, s);
        return out + slotLength(s);
    }
    // Integral, below 2^63 in magnitude so the int64 cast is defined, and not -0, which "%.0f"
    // prints as "-0". Examples: 3.0 is printed digit by digit, while 2.5 and -0.0 go through
    // snprintf.
    const bool plainWhole =
        v == std::trunc(v) && std::fabs(v) < 0x1p63 && !(v == 0 && std::signbit(v));
    if (!plainWhole) {  // fractions, huge values, -0, infinities and NaN
        char number[longestNumber + 80];
        const int n = std::snprintf(number, sizeof number, "%.0f", v);
        return append(out, std::string_view(number, static_cast<std::size_t>(n)));
    }
    const auto whole = static_cast<std::int64_t>(v);
    std::uint64_t magnitude =
        whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    if (whole < 0) *out++ = '-';
    char digits[20];
    int n = 0;
    // Digits are collected least significant first, then written in reverse: -42 gives '-', then
    // "42".
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

// Fills a piece: before, the number of the slot, after. Returns its length.
template <std::size_t n>
std::size_t makePiece(std::array<char, n>& piece, std::string_view before, Slot s,
                      std::string_view after)
{
    // Zeroed so the fixed n-byte copy below reads defined bytes past the text; n must be at most
    // 64.
    char scratch[64]{};
    char* at = append(scratch, before);
    text::storeSlot(at, s);
    at = append(at + slotLength(s), after);
    const auto length = static_cast<std::size_t>(at - scratch);
    std::memcpy(piece.data(), scratch, n);
    return length;
}

// Brings the distance text up to date.
void showDistance(ExerciseText& block, double distance)
{
    // Compared by bit pattern, so a distance is formatted again only when its bits change;
    // distanceKnown covers the first call.
    if (block.distanceKnown && block.distanceShown == text::bitsOf(distance)) return;
    const int n = std::snprintf(block.distanceText.data(), block.distanceText.size(), "%f", distance);
    block.distanceLength = static_cast<std::size_t>(n);
    block.distanceShown = text::bitsOf(distance);
    block.distanceKnown = true;
}

// The whole block, number by number, for pairs that do not fit the pieces.
void appendRendered(OutputWriter& out, const ExerciseText& block, const LinePair& t)
{
    // Reserving the worst case up front means no per-number check; commit then claims only the
    // bytes written.
    char* const start = reserve(out, longestBlock);
    char* at = append(start, headText);
    at = appendWhole(at, t.a.x1);
    at = append(at, " + r*");
    at = appendWhole(at, t.u.x1);
    at = append(at, "\nx2= ");
    at = appendWhole(at, t.a.x2);
    at = append(at, " + r*");
    at = appendWhole(at, t.u.x2);
    at = append(at, "\nx3= ");
    at = appendWhole(at, t.a.x3);
    at = append(at, " + r*");
    at = appendWhole(at, t.u.x3);
    at = append(at, "\n(h):\nx1= ");
    at = appendWhole(at, t.b.x1);
    at = append(at, " + s*");
    at = appendWhole(at, t.w.x1);
    at = append(at, "\nx2= ");
    at = appendWhole(at, t.b.x2);
    at = append(at, " + s*");
    at = appendWhole(at, t.w.x2);
    at = append(at, "\nx3= ");
    at = appendWhole(at, t.b.x3);
    at = append(at, " + s*");
    at = appendWhole(at, t.w.x3);
    at = append(at, distanceHead);
    at = append(at, std::string_view(block.distanceText.data(), block.distanceLength));
    at = append(at, lastLines);
    commit(out, static_cast<std::size_t>(at - start));
}

// The block of a pair with new directions or distance, or a number that is not small.
void appendAnew(OutputWriter& out, ExerciseText& block, const LinePair& t)
{
    showDistance(block, t.distance);
    const Slot a1 = slotOf(t.a.x1), u1 = slotOf(t.u.x1), a2 = slotOf(t.a.x2),
               u2 = slotOf(t.u.x2), a3 = slotOf(t.a.x3), u3 = slotOf(t.u.x3),
               b1 = slotOf(t.b.x1), w1 = slotOf(t.w.x1), b2 = slotOf(t.b.x2),
               w2 = slotOf(t.w.x2), b3 = slotOf(t.b.x3), w3 = slotOf(t.w.x3);
    bool allSmall = true;
    for (const Slot s : {a1, u1, a2, u2, a3, u3, b1, w1, b2, w2, b3, w3}) allSmall = allSmall && filled(s);
    // " + s*" (5 bytes), then w3's text, the distance head, the distance and the last lines:
    // everything after the last point coordinate.
    const std::size_t tailLength = 5 + slotLength(w3) + distanceHead.size() +
                                   block.distanceLength + lastLines.size();
    if (!allSmall || tailLength > ExerciseText::tailCopy) {
        // An all-ones stale word makes the next distance comparison in appendExerciseChanged
        // nonzero. The next pair therefore comes back here rather than using pieces that were not
        // rebuilt.
        block.distanceAndStale[1] = ~std::uint64_t{0};
        appendRendered(out, block, t);
        return;
    }

    // Each piece is the text between one point coordinate and the next; afterLength records its
    // real length within the fixed copy.
    block.afterLength[0] = makePiece(block.afterA1, " + r*", u1, "\nx2= ");
    block.afterLength[1] = makePiece(block.afterA2, " + r*", u2, "\nx3= ");
    block.afterLength[2] = makePiece(block.afterA3, " + r*", u3, "\n(h):\nx1= ");
    block.afterLength[3] = makePiece(block.afterB1, " + s*", w1, "\nx2= ");
    block.afterLength[4] = makePiece(block.afterB2, " + s*", w2, "\nx3= ");
    block.afterLength[5] = tailLength;

    // Assembled in zeroed scratch and copied at the fixed tailCopy size, as the pieces are.
    char tail[512]{};
    char* at = append(tail, " + s*");
    text::storeSlot(at, w3);
    at = append(at + slotLength(w3), distanceHead);
    at = append(at, std::string_view(block.distanceText.data(), block.distanceLength));
    at = append(at, lastLines);
    std::memcpy(block.tail.data(), tail, ExerciseText::tailCopy);

    using text::bitsOf;
    block.directions = {text::pairAt(t, text::directionsAt),
                        text::pairAt(t, text::directionsAt + 16),
                        text::pairAt(t, text::directionsAt + 32)};
    // A zero stale word lets the next call take the fast path.
    block.distanceAndStale = text::Pair{bitsOf(t.distance), 0};
    block.a1 = bitsOf(t.a.x1);
    block.b1 = bitsOf(t.b.x1);
    text::appendPieces(out, block, a1, a2, a3, b1, b2, b3);
    append(block.head.data(), headText);
    text::rebuildFirst(block, a1, b1);
}

}  // namespace

void appendExerciseChanged(OutputWriter& out, ExerciseText& block, const LinePair& t)
{
    using text::bitsOf;
    using text::pairAt;
    // Each XOR is zero only where the new bits equal the cached ones. The OR is zero only if all
    // three direction words match.
    const text::Pair directions = (pairAt(t, text::directionsAt) ^ block.directions[0]) |
                                  (pairAt(t, text::directionsAt + 16) ^ block.directions[1]) |
                                  (pairAt(t, text::directionsAt + 32) ^ block.directions[2]);
    const text::Pair distance = text::Pair{bitsOf(t.distance), 0} ^ block.distanceAndStale;
    // frame is zero only when directions and distance are bitwise unchanged and no stale mark is
    // set.
    const std::uint64_t frame = directions[0] | directions[1] | distance[0] | distance[1];
    const Slot a1 = slotOf(t.a.x1);
    const Slot a2 = slotOf(t.a.x2);
    const Slot a3 = slotOf(t.a.x3);
    const Slot b1 = slotOf(t.b.x1);
    const Slot b2 = slotOf(t.b.x2);
    const Slot b3 = slotOf(t.b.x3);
    // Fast path: only the six point coordinates are new, and each has a slot.
    if (frame == 0 && a1 != 0 && a2 != 0 && a3 != 0 && b1 != 0 && b2 != 0 && b3 != 0) {
        text::appendPieces(out, block, a1, a2, a3, b1, b2, b3);
        // a1 and b1 are cached as bits for rebuildFirst and for the next block.
        block.a1 = bitsOf(t.a.x1);
        block.b1 = bitsOf(t.b.x1);
        text::rebuildFirst(block, a1, b1);
        return;
    }
    appendAnew(out, block, t);
}

}  // namespace windschief
