/*
 * Builds the worked numbers of each exercise, plus the text and sheet helpers that the writers
 * share. workExercise truncates the pair's doubles to whole vectors and calls takeDirections to
 * fill n, its shortest multiple and b - a. From those it derives the dot products, the eliminated
 * system c*s = f and the check by the distance formula. The text helpers turn whole numbers into
 * digits, grouped digits or a decimal comma. The sheet helpers split the exercises into parts,
 * summarize the drawn kinds and hash the sheet's content into the code printed on matching sheets.
 */
#include "sheet/model/sheet.hpp"

#include <fmt/format.h>

#include <numeric>

namespace windschief {

namespace {

// The cast truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; only whole-valued doubles pass
// through unchanged.
std::int64_t whole(double v)
{
    return static_cast<std::int64_t>(v);
}

Whole3 wholeVector(const Vec3& v)
{
    return {whole(v.x1), whole(v.x2), whole(v.x3)};
}

}  // namespace

void takeDirections(WorkedExercise& e)
{
    e.n = cross(e.u, e.w);
    // The first pair of components whose ratios differ: n3 from x1, x2, then n2, then n1.
    if (e.n.x3 != 0) {
        e.i = 0, e.j = 1;
    } else if (e.n.x2 != 0) {
        e.i = 0, e.j = 2;
    } else {
        e.i = 1, e.j = 2;
    }
    // Takes the absolute value in unsigned arithmetic, so even the smallest int64 has a
    // representable magnitude.
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    // The gcd of the three magnitudes is 0 only when n = 0; then nFactor stays 1, so the divisions
    // below never divide by zero. Example: n = (4, -6, 2) gives g = 2 and nShort = (2, -3, 1).
    const std::uint64_t g =
        std::gcd(std::gcd(magnitude(e.n.x1), magnitude(e.n.x2)), magnitude(e.n.x3));
    e.nFactor = g == 0 ? 1 : static_cast<std::int64_t>(g);
    e.nShort = {e.n.x1 / e.nFactor, e.n.x2 / e.nFactor, e.n.x3 / e.nFactor};
    // Set here because workExercise reads ba right after this call.
    e.ba = {e.b.x1 - e.a.x1, e.b.x2 - e.a.x2, e.b.x3 - e.a.x3};
}

WorkedExercise workExercise(std::size_t position, std::uint64_t number, const LinePair& pair)
{
    WorkedExercise e;
    e.position = position;
    e.number = number;
    e.a = wholeVector(pair.a);
    e.u = wholeVector(pair.u);
    e.b = wholeVector(pair.b);
    e.w = wholeVector(pair.w);
    // Must run before the references below, because it fills e.ba, which e1, e2 and dotN0 read.
    takeDirections(e);
    const Whole3& u = e.u;
    const Whole3& w = e.w;
    const Whole3& ba = e.ba;
    e.uu = dot(u, u);
    e.uw = dot(u, w);
    e.ww = dot(w, w);
    e.e1 = dot(ba, u);
    e.e2 = dot(ba, w);
    // Example: u = (1,0,0) and w = (0,1,0) give uu = ww = 1 and uw = 0, so c = 0 - 1 = -1.
    e.c = e.uw * e.uw - e.uu * e.ww;
    e.f = e.uu * e.e2 - e.uw * e.e1;
    // r and s are the pair's kg and kh, negated and then truncated.
    e.r = whole(-pair.kg);
    e.s = whole(-pair.kh);
    e.footG = wholeVector(pair.p);
    e.footH = wholeVector(pair.q);
    e.d = wholeVector(pair.d);
    // The dot product of a vector with itself is never negative, so the cast to unsigned keeps its
    // value.
    e.distanceSquared = static_cast<std::uint64_t>(dot(e.d, e.d));
    e.root = simplifyRoot(e.distanceSquared);
    // The square goes in as the quotient distanceSquared / 1, from which rootDecimalText makes the
    // decimal text.
    e.distanceText = rootDecimalText({static_cast<Big>(e.distanceSquared), 1});
    e.dotN0 = dot(ba, e.nShort);
    e.n0Squared = static_cast<std::uint64_t>(dot(e.nShort, e.nShort));
    e.n0Root = simplifyRoot(e.n0Squared);
    return e;
}

std::string wholeText(Big v)
{
    if (v == 0) return "0";
    const bool negative = v < 0;
    // Negates in unsigned arithmetic so that the smallest Big also converts. Example: -120 gives m
    // = 120; the digits are prepended as 0, 20, 120, and the sign then makes -120.
    UnsignedBig m = negative ? 0 - static_cast<UnsignedBig>(v) : static_cast<UnsignedBig>(v);
    std::string digits;
    while (m != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

std::string groupedText(std::uint64_t v, const char* sep)
{
    const std::string digits = fmt::format("{}", v);
    std::string text;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A separator goes before digit k when the digits from k to the end number a multiple of
        // three. For 1234567 that holds at k = 1 and k = 4, giving "1 234 567" with sep " ".
        if (k != 0 && (digits.size() - k) % 3 == 0) text += sep;
        text += digits[k];
    }
    return text;
}

std::string decimalComma(const std::string& pointText)
{
    std::string text = pointText;
    for (char& ch : text) {
        if (ch == '.') ch = ',';
    }
    return text;
}

std::vector<SheetPart> sheetParts(const Sheet& sheet)
{
    const std::span<const WorkedExercise> all = sheet.exercises;
    if (!sheet.names.empty()) {
        // Each name gets all.size() / names.size() exercises in order. With 6 exercises and 3
        // names, name k gets the exercises at indices 2k and 2k + 1.
        const std::size_t each = all.size() / sheet.names.size();
        std::vector<SheetPart> parts;
        for (std::size_t k = 0; k < sheet.names.size(); ++k) {
            parts.push_back(SheetPart{{}, all.subspan(k * each, each), sheet.names[k]});
        }
        return parts;
    }
    // Without names or groups, the whole sheet is one unnamed part.
    if (sheet.groups == 0) return {SheetPart{{}, all, {}}};
    const std::size_t each = all.size() / sheet.groups;
    std::vector<SheetPart> parts;
    for (std::size_t g = 0; g < sheet.groups; ++g) {
        parts.push_back(SheetPart{groupName(g), all.subspan(g * each, each), {}});
    }
    return parts;
}

std::string groupName(std::size_t index)
{
    // The index is taken modulo 26, so 0 gives "A" and 27 gives "B".
    return std::string(1, static_cast<char>('A' + index % 26));
}

bool mixedSheet(const Sheet& sheet)
{
    // Any listed kind other than Skew counts, even one whose count is 0.
    for (const auto& [kind, count] : sheet.kinds) {
        if (kind != PairKind::Skew) return true;
    }
    return false;
}

std::string kindList(std::span<const PairKind> kinds)
{
    std::string text;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // The last kind is joined with " und " and the others with a comma, so three kinds give
        // "x, y und z".
        if (k != 0) text += k + 1 == kinds.size() ? " und " : ", ";
        text += kindName(kinds[k]);
    }
    return text;
}

bool numberedExercises(const Sheet& sheet)
{
    return sheet.solutions && !severalKinds(sheet);
}

std::string sheetCode(const Sheet& sheet)
{
    // FNV-1a over the sheet's content, 64 bits, of which the code shows 30.
    std::uint64_t h = 14695981039346656037ULL;
    // Feeds the value byte by byte, lowest byte first, each through the FNV-1a xor and multiply.
    const auto add = [&](std::uint64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= (v >> (8 * k)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    add(static_cast<std::uint64_t>(sheet.bounds.lower));
    add(static_cast<std::uint64_t>(sheet.bounds.upper));
    add(sheet.wholeDistance ? 1 : 0);
    add(sheet.groups);
    for (const std::string& name : sheet.names) {
        // Each character is fed as its own value, and each name ends with 0x100, which no
        // character byte can equal. So "ab","c" and "a","bc" hash differently.
        for (const char ch : name) add(static_cast<unsigned char>(ch));
        add(0x100);
    }
    // Only kind and number are fed, not the solutions flag, format or pictures, so the students'
    // and the teacher's sheets get the same code.
    for (const WorkedExercise& e : sheet.exercises) {
        add(static_cast<std::uint64_t>(e.kind));
        add(e.number);
    }
    constexpr char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no I, O, 0, 1
    std::string code;
    // The letters table has 32 entries, so each letter takes 5 bits; the six letters read bits 20
    // to 49 of h.
    for (int k = 0; k < 6; ++k) code += letters[(h >> (5 * k + 20)) & 31];
    return code;
}

bool severalKinds(const Sheet& sheet)
{
    std::size_t drawn = 0;
    // Counts only the kinds with a nonzero count.
    for (const auto& [kind, count] : sheet.kinds) drawn += count != 0;
    return drawn > 1;
}

std::string kindCounts(const Sheet& sheet, const char* sep)
{
    std::string text;
    std::string empty;
    std::vector<PairKind> drawn;
    // Splits the kinds into those drawn and those counted 0; the names of the latter collect in
    // empty, separated by commas.
    for (const auto& [kind, count] : sheet.kinds) {
        if (count == 0) {
            empty += fmt::format("{}{}", empty.empty() ? "" : ", ", kindName(kind));
        } else {
            drawn.push_back(kind);
        }
    }
    // Only a sheet with exactly one drawn kind shows a count, and that count is the sheet's total.
    if (drawn.size() == 1) {
        text = fmt::format("davon {} {}", kindName(drawn[0]), groupedText(sheet.total, sep));
    } else {
        text = "Lagen: " + kindList(drawn);
    }
    if (!empty.empty()) {
        text += fmt::format("; ohne Aufgaben zu diesen Grenzen und nicht dabei: {}", empty);
    }
    return text;
}

const FormatInfo& formatInfo(SheetFormat format)
{
    for (const FormatInfo& f : sheetFormats) {
        if (f.format == format) return f;
    }
    // A format without an entry falls back to the first entry, the text format.
    return sheetFormats[0];
}

}  // namespace windschief
