#include "sheet/practice/practice.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sheet/model/notation.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/solution/mistakes.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/writers.hpp"

namespace windschief {

namespace {

// Decimals of an answer beyond this many are not compared: D·10^(2k) must fit 128 bits.
constexpr std::size_t checkedDecimals = 9;

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The answer in a form that is easy to read: no spaces, ASCII letters in lower case, the root
// sign as '#' ("sqrt" and "wurzel" too), the multiplication dots as '*', the minus sign as '-',
// "≈" as '~'.
std::string normalised(std::string_view text)
{
    struct Replacement {
        std::string_view from;
        char to;  // '\0': dropped
    };
    static constexpr Replacement replacements[] = {
        {"\u221a", '#'}, {"sqrt", '#'},  {"wurzel", '#'}, {"\u00b7", '*'}, {"\u22c5", '*'},
        {"\u2212", '-'}, {"\u00a0", '\0'}, {"\u202f", '\0'}, {"\u2009", '\0'}, {" ", '\0'},
        {"\t", '\0'}, {"\u2248", '~'},
    };
    std::string lower;
    for (const char ch : text) {
        lower += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    std::string out;
    std::string_view rest = lower;
    while (!rest.empty()) {
        bool replaced = false;
        for (const Replacement& r : replacements) {
            if (rest.starts_with(r.from)) {
                if (r.to != '\0') out += r.to;
                rest.remove_prefix(r.from.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += rest.front();
            rest.remove_prefix(1);
        }
    }
    return out;
}

// Leading digits of rest, taken off it; nothing when there are none.
std::optional<std::string_view> takeDigits(std::string_view& rest)
{
    std::size_t k = 0;
    while (k < rest.size() && isDigit(rest[k])) ++k;
    if (k == 0) return std::nullopt;
    const std::string_view digits = rest.substr(0, k);
    rest.remove_prefix(k);
    return digits;
}

// The value of the digits, held at 2^100 when larger.
UnsignedBig digitValue(std::string_view digits)
{
    const UnsignedBig cap = UnsignedBig{1} << 100;
    UnsignedBig v = 0;
    for (const char ch : digits) {
        v = v * 10 + static_cast<unsigned>(ch - '0');
        if (v > cap) return cap;
    }
    return v;
}

UnsignedBig powerOfTen(std::size_t k)
{
    UnsignedBig v = 1;
    for (std::size_t i = 0; i < k; ++i) v *= 10;
    return v;
}

// a·b, or nothing when it would pass 2^127.
std::optional<UnsignedBig> product(UnsignedBig a, UnsignedBig b)
{
    if (a != 0 && b > (UnsignedBig{1} << 127) / a) return std::nullopt;
    return a * b;
}

// coefficient·√(inside/below) / under against √(p/q): coefficient²·inside·q = p·below·under².
DistanceAnswer checkRoot(UnsignedBig coefficient, UnsignedBig inside, UnsignedBig below,
                         UnsignedBig under, UnsignedBig p, UnsignedBig q)
{
    if (below == 0 || under == 0) return DistanceAnswer::Wrong;
    const auto times = [](std::optional<UnsignedBig> a, UnsignedBig b) {
        return a ? product(*a, b) : std::nullopt;
    };
    const auto left = times(times(product(coefficient, coefficient), inside), q);
    const auto right = times(times(product(under, under), below), p);
    return left && right && *left == *right ? DistanceAnswer::Right : DistanceAnswer::Wrong;
}

// A decimal against √(p/q): right when it is √(p/q) rounded to as many decimals as it has, at
// least two of them (any number when it is exactly √(p/q), 3 or 3,00 for √9). Decimals beyond
// checkedDecimals are not compared: there the first checkedDecimals may be cut off too.
DistanceAnswer checkDecimal(std::string_view whole, std::string_view decimals, UnsignedBig p,
                            UnsignedBig q)
{
    const UnsignedBig w = digitValue(whole);
    if (w > rootFloor(p / q) + 1) return DistanceAnswer::Wrong;  // rounded up, it may be one more
    // cut = floor(sqrt(p·10^2k / q)), rounded up when (2 cut + 1)² q <= 4 p·10^2k.
    const std::size_t k = std::min(decimals.size(), checkedDecimals);
    const UnsignedBig given = w * powerOfTen(k) + digitValue(decimals.substr(0, k));
    const UnsignedBig n = p * powerOfTen(2 * k);
    const UnsignedBig cut = rootFloor(n / q);
    const UnsignedBig rounded = (2 * cut + 1) * (2 * cut + 1) * q <= 4 * n ? cut + 1 : cut;
    const bool exact = cut * cut * q == n;
    const bool beyond = decimals.size() > checkedDecimals;
    if (given == rounded || (beyond && given == cut)) {
        return decimals.size() >= 2 || exact ? DistanceAnswer::Right
                                             : DistanceAnswer::TooFewDecimals;
    }
    // Cut off to fewer than two decimals: the student is told of the decimals first.
    if (given == cut && decimals.size() < 2) return DistanceAnswer::TooFewDecimals;
    return DistanceAnswer::Wrong;
}

// Reads a distance and checks it against √(p/q). Besides the number itself: "d =", "d ≈", "≈" or
// "=" before it and the unit "LE" after it. The number: a decimal, or exactly
// k·√m, k·√(m), k·√(m/n), each also divided by a whole number (√170/3 = √(170/9)).
DistanceAnswer checkDistanceAgainst(std::string_view answer, UnsignedBig p, UnsignedBig q)
{
    std::string text = normalised(answer);
    if (text.empty()) return DistanceAnswer::Empty;
    std::string_view rest = text;
    if (rest.starts_with("d=") || rest.starts_with("d~")) {
        rest.remove_prefix(2);
    } else if (rest.starts_with('=') || rest.starts_with('~')) {
        rest.remove_prefix(1);
    }
    if (rest.ends_with("le")) rest.remove_suffix(2);
    if (rest.empty()) return DistanceAnswer::Unreadable;
    const std::optional<std::string_view> first = takeDigits(rest);
    if (first && rest.empty()) return checkDecimal(*first, {}, p, q);
    if (first && (rest.front() == ',' || rest.front() == '.')) {
        rest.remove_prefix(1);
        const std::optional<std::string_view> decimals = takeDigits(rest);
        if (!decimals || !rest.empty()) return DistanceAnswer::Unreadable;
        return checkDecimal(*first, *decimals, p, q);
    }
    // k√m, k*√m, √m, √(m), √(m/n), each optionally /l.
    if (first && rest.front() == '*') rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '#') return DistanceAnswer::Unreadable;
    rest.remove_prefix(1);
    const bool parenthesis = !rest.empty() && rest.front() == '(';
    if (parenthesis) rest.remove_prefix(1);
    const std::optional<std::string_view> inside = takeDigits(rest);
    if (!inside) return DistanceAnswer::Unreadable;
    std::optional<std::string_view> below;
    if (parenthesis) {
        if (rest.starts_with('/')) {
            rest.remove_prefix(1);
            below = takeDigits(rest);
            if (!below) return DistanceAnswer::Unreadable;
        }
        if (rest.empty() || rest.front() != ')') return DistanceAnswer::Unreadable;
        rest.remove_prefix(1);
    }
    std::optional<std::string_view> under;
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        under = takeDigits(rest);
        if (!under) return DistanceAnswer::Unreadable;
    }
    if (!rest.empty()) return DistanceAnswer::Unreadable;
    return checkRoot(first ? digitValue(*first) : 1, digitValue(*inside),
                     below ? digitValue(*below) : 1, under ? digitValue(*under) : 1, p, q);
}

// The distance as the feedback names it: "√75 = 5√3 ≈ 8,660254", "√3 ≈ 1,732051", or "3"
// when it is a whole number.
std::string distanceSaid(const WorkedExercise& e)
{
    if (e.root.inside == 1) return fmt::format("{}", e.root.outside);
    static constexpr Notation plain{"·", "−", "(", ")", "√", ""};
    return fmt::format("√{}{} ≈ {}", e.distanceSquared, simplifiedRoot(plain, e.root),
                       distanceComma(e));
}

// The name a point may be written with before its coordinates: a foot F(1|2|3), Fg(1|2|3),
// F_g = ..., or the point of intersection S(1|2|3), S = (1|2|3).
std::string_view withoutFootName(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return text;
    const char name = text[first];
    if (name != 'F' && name != 'f' && name != 'S' && name != 's') return text;
    std::string_view rest = text.substr(first + 1);
    if (name == 'F' || name == 'f') {
        if (rest.starts_with('_')) rest.remove_prefix(1);
        if (rest.starts_with('g') || rest.starts_with('h') || rest.starts_with('G') ||
            rest.starts_with('H')) {
            rest.remove_prefix(1);
        }
    }
    const std::size_t next = rest.find_first_not_of(' ');
    if (next != std::string_view::npos && (rest[next] == '=' || rest[next] == ':')) {
        rest.remove_prefix(next + 1);
    }
    return rest;
}

// The exact value of a decimal written with a point ("3.316" is 3316/1000), or nothing.
std::optional<Fraction> decimalOf(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() + part.size() > 30 ||
        (point != std::string_view::npos && part.empty()) ||
        part.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    Big p = 0;
    Big q = 1;
    for (const char ch : whole) p = p * 10 + (ch - '0');
    for (const char ch : part) {
        p = p * 10 + (ch - '0');
        q *= 10;
    }
    return fraction(p, q);
}

// The typical mistakes (mistakes.hpp) that the answer typed is, as sentences to follow the plain
// feedback, with a space before them; empty when it is none of them.
std::string mistakeNote(const WorkedExercise& e, AnswerId answer, std::string_view typed)
{
    const std::optional<Whole3> p =
        answer == AnswerId::Distance || answer == AnswerId::Kind ? std::nullopt
                                                                       : readPoint(typed);
    const std::string said = normalised(typed);
    const std::string named = namedMistakes(mistakesOf(e), answer, [&](const Mistake& m) {
        switch (m.answer) {
        case AnswerId::Distance:
            // The practice takes every right rounding (two decimals too); a distance cut off
            // instead of rounded is a mistake.
            if (m.decimal) {
                if (m.id == MistakeId::RoundedTwo) return false;
                std::string digits;
                for (const char ch : said) {
                    if ((ch >= '0' && ch <= '9') || ch == ',' || ch == '.') digits += ch == ',' ? '.' : ch;
                }
                return decimalOf(digits) == m.decimal;
            }
            if (m.square.q == 1 && m.square.p <= std::numeric_limits<std::uint32_t>::max()) {
                return checkDistance(typed, static_cast<std::uint64_t>(m.square.p)) ==
                       DistanceAnswer::Right;
            }
            return checkDistanceOfSquare(typed, m.square) == DistanceAnswer::Right;
        case AnswerId::Kind:
            return said == kindName(m.kind);
        default:
            return p && p->x1 == m.point.x1 && p->x2 == m.point.x2 && p->x3 == m.point.x3;
        }
    });
    return named.empty() ? named : " " + named;
}

}  // namespace

DistanceAnswer checkDistance(std::string_view answer, std::uint64_t distanceSquared)
{
    return checkDistanceAgainst(answer, distanceSquared, 1);
}

std::optional<Whole3> readPoint(std::string_view text)
{
    // Spaces kept (they may separate the numbers), the minus sign as '-'.
    static constexpr std::pair<std::string_view, char> replacements[] = {
        {"\u2212", '-'}, {"\u00a0", ' '}, {"\u202f", ' '}, {"\u2009", ' '}, {"\t", ' '}};
    std::string spaced;
    std::string_view rest = withoutFootName(text);
    while (!rest.empty()) {
        bool replaced = false;
        for (const auto& [from, to] : replacements) {
            if (rest.starts_with(from)) {
                spaced += to;
                rest.remove_prefix(from.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            spaced += rest.front();
            rest.remove_prefix(1);
        }
    }
    const std::size_t first = spaced.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    spaced = spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
    if (spaced.size() >= 2 && ((spaced.front() == '(' && spaced.back() == ')') ||
                               (spaced.front() == '[' && spaced.back() == ']'))) {
        spaced = spaced.substr(1, spaced.size() - 2);
    }
    // The numbers: an optional sign and digits each, separated by runs of , ; | and spaces.
    std::vector<std::int64_t> values;
    std::string_view r = spaced;
    const auto separator = [](char ch) { return ch == ' ' || ch == ',' || ch == ';' || ch == '|'; };
    while (true) {
        while (!r.empty() && separator(r.front())) r.remove_prefix(1);
        if (r.empty()) break;
        bool negative = false;
        if (r.front() == '-' || r.front() == '+') {
            negative = r.front() == '-';
            r.remove_prefix(1);
        }
        const std::optional<std::string_view> digits = takeDigits(r);
        if (!digits || (!r.empty() && !separator(r.front()))) return std::nullopt;
        const UnsignedBig v = digitValue(*digits);
        if (v > static_cast<UnsignedBig>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        values.push_back(negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
    }
    if (values.size() != 3) return std::nullopt;
    return Whole3{values[0], values[1], values[2]};
}

PracticeCheck checkPractice(const PracticeAnswer& answer, const WorkedExercise& e)
{
    const DistanceAnswer distance = checkDistance(answer.distance, e.distanceSquared);
    if (distance == DistanceAnswer::Empty) return {false, false, "Bitte den Abstand eingeben."};
    if (distance == DistanceAnswer::Unreadable) {
        return {false, false,
                fmt::format("„{}“ ist als Abstand nicht lesbar. Möglich sind etwa 8,66 oder 5√3 "
                            "oder sqrt(75).",
                            answer.distance)};
    }
    struct Foot {
        const char* name;
        const std::string& given;
        const Whole3& expected;
    };
    const Foot feet[] = {{"g", answer.footG, e.footG}, {"h", answer.footH, e.footH}};
    std::vector<std::string> footNotes;
    bool feetRight = true;
    for (const Foot& f : feet) {
        const AnswerId footKind = f.name[0] == 'g' ? AnswerId::FootG : AnswerId::FootH;
        if (normalised(f.given).empty()) continue;
        const std::optional<Whole3> p = readPoint(f.given);
        if (!p) {
            return {false, false,
                    fmt::format("Der Lotfußpunkt auf {} „{}“ ist nicht lesbar: bitte drei ganze "
                                "Zahlen, etwa 1, −2, 3.",
                                f.name, f.given)};
        }
        const bool right = p->x1 == f.expected.x1 && p->x2 == f.expected.x2 &&
                           p->x3 == f.expected.x3;
        feetRight = feetRight && right;
        footNotes.push_back(fmt::format("Der Lotfußpunkt auf {} stimmt{}.{}", f.name,
                                        right ? "" : " nicht",
                                        right ? "" : mistakeNote(e, footKind, f.given)));
    }
    PracticeCheck check;
    check.counted = true;
    check.right = distance == DistanceAnswer::Right && feetRight;
    if (check.right) {
        check.feedback = fmt::format("Richtig! Der Abstand ist {}.", distanceSaid(e));
        if (footNotes.size() == 2) check.feedback += " Beide Lotfußpunkte stimmen.";
        if (footNotes.size() == 1) check.feedback += " " + footNotes.front();
        return check;
    }
    check.feedback = "Noch nicht richtig. ";
    switch (distance) {
    case DistanceAnswer::Right:
        check.feedback += "Der Abstand stimmt.";
        break;
    case DistanceAnswer::TooFewDecimals:
        check.feedback += "Der Abstand stimmt so weit, braucht aber mindestens zwei "
                          "Nachkommastellen.";
        break;
    default:
        check.feedback +=
            "Der Abstand stimmt nicht." + mistakeNote(e, AnswerId::Distance, answer.distance);
        break;
    }
    // The same mistake in both feet (swapped) is named once.
    for (const std::string& note : footNotes) {
        const std::size_t end = note.find('.') + 1;
        const std::string named = note.substr(end);
        check.feedback += " " + (!named.empty() && check.feedback.find(named) != std::string::npos
                                     ? note.substr(0, end)
                                     : note);
    }
    return check;
}

DistanceAnswer checkDistanceOfSquare(std::string_view answer, const Fraction& square)
{
    return checkDistanceAgainst(answer, static_cast<UnsignedBig>(square.p),
                                static_cast<UnsignedBig>(square.q));
}

PracticeCheck checkKindPractice(const KindAnswer& answer, const WorkedExercise& e)
{
    const std::string kind = normalised(answer.kind);
    if (kind.empty()) return {false, false, "Bitte die Lage der Geraden wählen."};
    if (kind != kindName(e.kind)) {
        const std::string named = mistakeNote(e, AnswerId::Kind, answer.kind);
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt nicht" +
                    (named.empty() ? ": vergleichen Sie zuerst die Richtungsvektoren, dann prüfen "
                                     "Sie einen Punkt oder setzen die Geraden gleich."
                                   : "." + named)};
    }
    static constexpr Notation plain{"·", "−", "(", ")", "√", ""};
    switch (e.kind) {
    case PairKind::Identical:
        return {true, true, "Richtig! g und h sind identisch."};
    case PairKind::Intersecting: {
        if (normalised(answer.point).empty()) {
            return {false, false, "Die Lage stimmt. Bitte noch den Schnittpunkt eingeben."};
        }
        const std::optional<Whole3> p = readPoint(answer.point);
        if (!p) {
            return {false, false,
                    fmt::format("Der Schnittpunkt „{}“ ist nicht lesbar: bitte drei ganze "
                                "Zahlen, etwa 1, −2, 3.",
                                answer.point)};
        }
        const Whole3& s = e.kindSteps.point;
        if (p->x1 != s.x1 || p->x2 != s.x2 || p->x3 != s.x3) {
            return {true, false,
                    "Noch nicht richtig. Die Lage stimmt, der Schnittpunkt nicht." +
                        mistakeNote(e, AnswerId::Point, answer.point)};
        }
        return {true, true,
                fmt::format("Richtig! g und h schneiden sich in S = {}.", row(plain, s))};
    }
    case PairKind::Parallel:
    case PairKind::Skew:
        break;
    }
    const DistanceAnswer distance = e.kind == PairKind::Skew
                                        ? checkDistance(answer.distance, e.distanceSquared)
                                        : checkDistanceOfSquare(answer.distance, e.kindSteps.quotient);
    if (distance == DistanceAnswer::Empty) {
        return {false, false, "Die Lage stimmt. Bitte noch den Abstand eingeben."};
    }
    if (distance == DistanceAnswer::Unreadable) {
        return {false, false,
                fmt::format("„{}“ ist als Abstand nicht lesbar. Möglich sind etwa 8,66 oder 5√3 "
                            "oder sqrt(75).",
                            answer.distance)};
    }
    if (distance == DistanceAnswer::TooFewDecimals) {
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt, der Abstand stimmt so weit, braucht aber "
                "mindestens zwei Nachkommastellen."};
    }
    if (distance == DistanceAnswer::Wrong) {
        return {true, false,
                "Noch nicht richtig. Die Lage stimmt, der Abstand nicht." +
                    mistakeNote(e, AnswerId::Distance, answer.distance)};
    }
    return {true, true,
            fmt::format("Richtig! g und h sind {}, ihr Abstand ist ≈ {}.",
                        kindName(e.kind), distanceComma(e))};
}

std::vector<std::string> practiceHints(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    std::vector<std::string> hints;
    std::size_t shown = 0;
    for (const std::size_t end : solution.hints) {
        hints.push_back(htmlSteps(solution, shown, end));
        shown = end;
    }
    return hints;
}

std::vector<bool> practiceHintsShowResult(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    std::vector<bool> shows;
    std::size_t shown = 0;
    for (const std::size_t end : solution.hints) {
        bool result = false;
        for (std::size_t k = shown; k < end; ++k) result = result || tellsResult(solution.steps[k].id);
        shows.push_back(result);
        shown = end;
    }
    return shows;
}

std::string practiceExerciseHtml(const WorkedExercise& e)
{
    if (e.kindSteps.shown) {
        // The number counts within the kind: it is left out, so as not to give the kind away.
        return fmt::format(
            "<section class=\"aufgabe\">\n<h3>Aufgabe</h3>\n"
            "<p>Untersuchen Sie die gegenseitige Lage der Geraden <var>g</var> und <var>h</var>. "
            "Berechnen Sie gegebenenfalls den Schnittpunkt oder den Abstand.</p>\n{}</section>\n",
            htmlLines(e));
    }
    return fmt::format(
        "<section class=\"aufgabe\">\n<h3>Nr.&#8239;{}</h3>\n"
        "<p>Berechnen Sie den Abstand der windschiefen Geraden <var>g</var> und <var>h</var>. "
        "Wenn Sie mögen, bestimmen Sie auch die Fußpunkte <var>F<sub>g</sub></var> auf "
        "<var>g</var> und <var>F<sub>h</sub></var> auf <var>h</var> ihres gemeinsamen "
        "Lots.</p>\n{}</section>\n",
        groupedText(e.number, "&#8239;"), htmlLines(e));
}

std::string practiceSolutionHtml(const WorkedExercise& e)
{
    const Solution solution = solutionOf(e);
    return "<section class=\"loesung\">\n<h3>Lösung</h3>\n" +
           htmlSteps(solution, 0, solution.steps.size()) + svgPicture(pictureOf(e)) +
           "</section>\n";
}

}  // namespace windschief
