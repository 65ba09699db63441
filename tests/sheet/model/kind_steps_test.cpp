// The kinds of line pairs beside skew ones on a sheet: their worked solutions checked in exact
// arithmetic, independently of how the model works them, and the drawing of kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "search/count.hpp"
#include "search/kinds.hpp"
#include "search/search.hpp"
#include "sheet/model/draw.hpp"
#include "sheet/model/kind_steps.hpp"
#include "sheet/model/sheet.hpp"
#include "sheet/practice/practice.hpp"

namespace windschief {
namespace {

// A rational number of the test's own: compared by cross-multiplication, never reduced.
struct Q {
    Big p = 0;
    Big q = 1;
};

// Equality by cross-multiplication holds for denominators of either sign without reducing first:
// 1/2 == -2/-4 because 1*(-4) == -2*2.
bool operator==(const Q& x, const Q& y)
{
    return x.p * y.q == y.p * x.q;
}

// Adds without reducing, so denominators simply multiply: 1/2 + 1/3 gives 5/6. Equality
// cross-multiplies, so unreduced sums still compare right.
Q operator+(const Q& x, const Q& y)
{
    return {x.p * y.q + y.p * x.q, x.q * y.q};
}

// Scales only the numerator. It gives a whole coefficient times a fraction, as in u[m]*r in the
// equations below.
Q operator*(Big k, const Q& x)
{
    return {k * x.p, x.q};
}

// Turns the model's Fraction into the test's own Q, so the checks below do their arithmetic apart
// from Fraction.
Q of(const Fraction& f)
{
    return {f.p, f.q};
}

// Euclid's algorithm on absolute values, so the result is never negative. Example gcdBig(-6, 4):
// (6, 4) -> (4, 2) -> (2, 0), giving 2. A zero argument gives the absolute value of the other.
Big gcdBig(Big x, Big y)
{
    if (x < 0) x = -x;
    if (y < 0) y = -y;
    while (y != 0) {
        const Big r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// In lowest terms with a positive denominator.
void expectLowest(const Fraction& f, const std::string& what)
{
    // Since gcdBig(0, q) is q, a zero passes only as 0/1. This matches the fraction case 0/-7 ->
    // 0/1 further down.
    EXPECT_GT(f.q, 0) << what;
    EXPECT_EQ(gcdBig(f.p, f.q), 1) << what;
}

using V = std::array<Big, 3>;

// V holds three coordinates, x1, x2, x3 in that order, as the index m = 0, 1, 2 used throughout.
V vec(const Whole3& v)
{
    return {v.x1, v.x2, v.x3};
}

// The usual cross product. It is the zero vector exactly when two nonzero directions are
// multiples, which is how the kind checks tell parallel from not.
V cross(const V& s, const V& t)
{
    return {s[1] * t[2] - s[2] * t[1], s[2] * t[0] - s[0] * t[2], s[0] * t[1] - s[1] * t[0]};
}

Big dot(const V& s, const V& t)
{
    return s[0] * t[0] + s[1] * t[1] + s[2] * t[2];
}

bool isZero(const V& v)
{
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

// The six-decimal text is sqrt(p/q) rounded: with X its digits without the point,
// (X - 1/2)^2 <= 10^12 p/q < (X + 1/2)^2, half a millionth rounded up.
void expectRoundedRoot(const std::string& text, Big p, Big q, const std::string& what)
{
    const std::size_t point = text.find('.');
    ASSERT_NE(point, std::string::npos) << what;
    ASSERT_EQ(text.size() - point - 1, 6u) << what;
    // X is the text read as a whole number of millionths: "1.414214" gives 1414214, and "0.000001"
    // gives 1 since stoll skips the leading zeros.
    const Big x = std::stoll(text.substr(0, point)) * Big{1000000} +
                  std::stoll(text.substr(point + 1));
    // Multiplying the bounds (X ± 1/2)^2 <= 10^12 p/q by 4q keeps them whole: (2X - 1)^2 q <=
    // 4*10^12 p < (2X + 1)^2 q. For 9/1 and "3.000000": 5999999^2 = 35999988000001 <= 36*10^12 <
    // 6000001^2 = 36000012000001.
    const Big scaled = Big{4} * 1000000 * 1000000 * p;
    EXPECT_LE((2 * x - 1) * (2 * x - 1) * q, scaled) << what;
    EXPECT_GE(x, 0) << what;
    EXPECT_GT((2 * x + 1) * (2 * x + 1) * q, scaled) << what;
}

// What every exercise of any kind shows: twelve nonzero whole numbers between the bounds.
void expectPrinted(const WorkedExercise& e, const SearchBounds& bounds, const std::string& what)
{
    // Four vectors with three coordinates each give the twelve numbers. Later divisions by u's
    // coordinates rely on these being nonzero.
    for (const Whole3* v : {&e.a, &e.u, &e.b, &e.w}) {
        for (const Big x : vec(*v)) {
            EXPECT_NE(x, 0) << what;
            EXPECT_GE(x, bounds.lower) << what;
            EXPECT_LE(x, bounds.upper) << what;
        }
    }
}

// The system a + r*u = b + s*w as the solution shows it: the two equations solved, the third
// tested, and whether it holds.
void expectSystem(const WorkedExercise& e, const std::string& what)
{
    const KindSteps& l = e.kindSteps;
    const V a = vec(e.a), u = vec(e.u), b = vec(e.b), w = vec(e.w);
    // The right side b - a of the system u*r - w*s = b - a, one entry per coordinate equation.
    const V rhs{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // i and j name the two equations solved, and k the third, tested afterwards. All three must
    // differ.
    const auto i = static_cast<std::size_t>(l.i), j = static_cast<std::size_t>(l.j);
    const auto k = static_cast<std::size_t>(l.k);
    EXPECT_FALSE(l.multiples) << what;
    EXPECT_LT(i, j) << what;
    // The 2x2 determinant of the chosen pair is nonzero, so those two equations have exactly one
    // solution (r, s).
    EXPECT_NE(u[i] * w[j], u[j] * w[i]) << what;
    EXPECT_EQ(std::set<std::size_t>({i, j, k}).size(), 3u) << what;
    expectLowest(l.r, what);
    expectLowest(l.s, what);
    const Q r = of(l.r), s = of(l.s);
    // Equation m: u_m*r - w_m*s = rhs_m. The coefficients of the unknown eliminated (x) and of
    // the other (y).
    const auto cx = [&](std::size_t m, bool byR) { return byR ? u[m] : -w[m]; };
    const auto cy = [&](std::size_t m, bool byR) { return byR ? -w[m] : u[m]; };
    // p*(J) + q*(I) removes x and leaves c*y = f, with multipliers no larger than any other
    // pair of equations and unknown needs.
    EXPECT_GT(l.p, 0) << what;
    // A positive p coprime to q pins the multipliers down. If x has coefficient 2 in J and -4 in
    // I, then p*2 + q*(-4) = 0 gives p = 2, q = 1.
    EXPECT_EQ(gcdBig(l.p, l.q), 1) << what;
    EXPECT_EQ(l.p * cx(j, l.eliminatesR) + l.q * cx(i, l.eliminatesR), 0) << what;
    EXPECT_EQ(l.c, l.p * cy(j, l.eliminatesR) + l.q * cy(i, l.eliminatesR)) << what;
    EXPECT_EQ(l.f, l.p * rhs[j] + l.q * rhs[i]) << what;
    // x is the value of the eliminated unknown, found by substituting back. y is the unknown left
    // in c*y = f.
    const Q x = l.eliminatesR ? r : s, y = l.eliminatesR ? s : r;
    EXPECT_TRUE(l.c * y == (Q{l.f, 1})) << what;
    // The larger absolute value of two multipliers. It measures how big a pair of multipliers is.
    const auto most = [](Big p, Big q) { return std::max(p < 0 ? -p : p, q < 0 ? -q : q); };
    // The solution's multipliers may be no larger than those for any other solvable pair of
    // equations and either unknown. Those are the two coefficients divided by their gcd:
    // coefficients 4 and 6 need 3 and 2, so their largest is 3.
    for (const auto& [m1, m2] : {std::pair<std::size_t, std::size_t>{0, 1}, {0, 2}, {1, 2}}) {
        // A pair of equations whose determinant is zero cannot be solved for r and s, so it sets
        // no bound.
        if (u[m1] * w[m2] == u[m2] * w[m1]) continue;
        for (const bool byR : {true, false}) {
            const Big g = gcdBig(cx(m1, byR), cx(m2, byR));
            EXPECT_LE(most(l.p, l.q), most(cx(m1, byR) / g, cx(m2, byR) / g))
                << what << ": equations " << m1 << " and " << m2;
        }
    }
    // The unknown eliminated from one of the two equations.
    const auto from = static_cast<std::size_t>(l.from);
    EXPECT_TRUE(from == i || from == j) << what;
    // back is the eliminated unknown's term in the equation it is found from, that is its
    // coefficient times its value.
    EXPECT_TRUE(of(l.back) == cx(from, l.eliminatesR) * x) << what;
    for (const std::size_t m : {i, j}) {
        // Both equations solved hold exactly at the shown r and s, checked in Q apart from the
        // model's own steps.
        EXPECT_TRUE(u[m] * r + (-w[m]) * s == (Q{rhs[m], 1})) << what << " equation " << m;
    }
    // third is the left side of the remaining equation at r and s. The lines meet exactly when it
    // equals that equation's right side.
    EXPECT_TRUE(of(l.third) == u[k] * r + (-w[k]) * s) << what;
    EXPECT_EQ(l.meets, of(l.third) == (Q{rhs[k], 1})) << what;
}

void expectIntersecting(const WorkedExercise& e, const SearchBounds& bounds,
                        const std::string& what)
{
    const KindSteps& l = e.kindSteps;
    const V a = vec(e.a), u = vec(e.u), b = vec(e.b), w = vec(e.w);
    // Intersecting lines have directions that are not multiples. Otherwise the two-equation system
    // could not be solved at all.
    EXPECT_FALSE(isZero(cross(u, w))) << what;
    expectSystem(e, what);
    // An ASSERT here returns from this helper. The point checks after it would mean nothing
    // without a common point.
    ASSERT_TRUE(l.meets) << what;
    // S on both lines with the parameters shown, whole and between the bounds; a = S + kg*u
    // and b = S + kh*w with kg = -r and kh = -s nonzero and between the bounds.
    EXPECT_EQ(l.r.q, 1) << what;
    EXPECT_EQ(l.s.q, 1) << what;
    EXPECT_EQ(e.r, l.r.p) << what;
    EXPECT_EQ(e.s, l.s.p) << what;
    const V point = vec(l.point);
    for (std::size_t m = 0; m < 3; ++m) {
        // Each coordinate of S is checked on both lines: a + r*u and b + s*w must both reach it.
        EXPECT_EQ(a[m] + e.r * u[m], point[m]) << what;
        EXPECT_EQ(b[m] + e.s * w[m], point[m]) << what;
        EXPECT_GE(point[m], bounds.lower) << what;
        EXPECT_LE(point[m], bounds.upper) << what;
    }
    // The loop variable runs over both kg = -r and kh = -s. These are the parameters of A and B
    // measured from S, so both must be usable as printed whole numbers.
    for (const Big kg : {Big{-e.r}, Big{-e.s}}) {
        EXPECT_NE(kg, 0) << what;
        EXPECT_GE(kg, bounds.lower) << what;
        EXPECT_LE(kg, bounds.upper) << what;
    }
}

// u and w multiples, and the point test of b on g.
void expectMultiples(const WorkedExercise& e, const std::string& what)
{
    const KindSteps& l = e.kindSteps;
    const V a = vec(e.a), u = vec(e.u), b = vec(e.b), w = vec(e.w);
    // Parallel and identical lines share this: directions that are multiples, seen as a zero cross
    // product.
    EXPECT_TRUE(isZero(cross(u, w))) << what;
    EXPECT_TRUE(l.multiples) << what;
    expectLowest(l.m, what);
    for (std::size_t m = 0; m < 3; ++m) {
        // w = (m.p/m.q) * u is checked in whole numbers as w*m.q == m.p*u. For u = (1, 2, 1) and w
        // = (2, 4, 2), m is 2/1.
        EXPECT_EQ(w[m] * l.m.q, l.m.p * u[m]) << what;
        expectLowest(l.t[m], what);
        // t[m] is the point test's parameter from coordinate m, (b_m - a_m)/u_m. u_m is nonzero
        // because expectPrinted ran first.
        EXPECT_TRUE(of(l.t[m]) == (Q{b[m] - a[m], u[m]})) << what;
    }
}

void expectParallel(const WorkedExercise& e, const std::string& what)
{
    expectMultiples(e, what);
    const KindSteps& l = e.kindSteps;
    const V a = vec(e.a), u = vec(e.u), b = vec(e.b);
    const V ba{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // A nonzero (b - a) x u means B is off g, so the lines are parallel and not identical.
    // Differing t values in the point test say the same.
    const V c = cross(ba, u);
    EXPECT_FALSE(isZero(c)) << what;
    EXPECT_FALSE(l.onLine) << what;
    EXPECT_FALSE(of(l.t[0]) == of(l.t[1]) && of(l.t[1]) == of(l.t[2])) << what;
    EXPECT_EQ(vec(l.baCrossU), c) << what;
    // The squared lengths the solution shows are compared with dot products computed here from the
    // printed vectors.
    EXPECT_EQ(Big{l.crossSquared}, dot(c, c)) << what;
    EXPECT_EQ(Big{l.uSquared}, dot(u, u)) << what;
    // d^2 = |(b - a) x u|^2 / |u|^2, in lowest terms, and as outside^2 * inside.
    expectLowest(l.quotient, what);
    EXPECT_TRUE(of(l.quotient) == (Q{dot(c, c), dot(u, u)})) << what;
    expectLowest(l.outside, what);
    EXPECT_GT(l.outside.p, 0) << what;
    // The distance squared is split as outside^2 * inside with whole inside. For the quotient 5/9,
    // outside is 1/3 and inside is 5, giving √5/3.
    EXPECT_TRUE(of(l.quotient) ==
                (Q{l.outside.p * l.outside.p * l.inside, l.outside.q * l.outside.q}))
        << what;
    // inside must have no square factor above 1. Every p with p^2 <= inside is tried: 8 would fail
    // at p = 2, 12 at p = 2, and for 1 the loop is empty.
    for (std::uint64_t p = 2; p * p <= l.inside; ++p) EXPECT_NE(l.inside % (p * p), 0u) << what;
    // The six-decimal distance is the root of |c|^2/|u|^2, checked against the exact quotient and
    // not against quotient's fields.
    expectRoundedRoot(e.distanceText, dot(c, c), dot(u, u), what);
}

void expectIdentical(const WorkedExercise& e, const std::string& what)
{
    expectMultiples(e, what);
    const KindSteps& l = e.kindSteps;
    const V a = vec(e.a), u = vec(e.u), b = vec(e.b);
    EXPECT_TRUE(l.onLine) << what;
    // Identical lines still come with two different support points. Otherwise the point test would
    // be trivial.
    EXPECT_NE(vec(e.a), vec(e.b)) << what;
    for (std::size_t m = 0; m < 3; ++m) {
        // Every coordinate must give the same t, and A + t*u must land exactly on B.
        EXPECT_TRUE(of(l.t[0]) == of(l.t[m])) << what;
        EXPECT_TRUE((Q{a[m], 1}) + u[m] * of(l.t[0]) == (Q{b[m], 1})) << what;
    }
}

void expectWorked(const WorkedExercise& e, const SearchBounds& bounds, const std::string& what)
{
    expectPrinted(e, bounds, what);
    // Every kind, skew included, must have its kind steps shown.
    EXPECT_TRUE(e.kindSteps.shown) << what;
    // Dispatches on the kind. A skew exercise gets only the system check, with the third equation
    // failing.
    switch (e.kind) {
    case PairKind::Intersecting:
        expectIntersecting(e, bounds, what);
        break;
    case PairKind::Parallel:
        expectParallel(e, what);
        break;
    case PairKind::Identical:
        expectIdentical(e, what);
        break;
    case PairKind::Skew:
        expectSystem(e, what);
        EXPECT_FALSE(e.kindSteps.meets) << what;
        break;
    }
}

WorkedExercise worked(const KindPair& pair, std::uint64_t number, const SearchBounds& bounds)
{
    // Non-skew pairs are worked straight from their four vectors. Skew ones are fetched again by
    // number from exerciseAt, worked as before, and only then given their kind steps by
    // addKindSteps.
    if (pair.kind != PairKind::Skew) return workKindExercise(1, number, pair);
    const std::optional<LinePair> skew = exerciseAt(bounds, number);
    WorkedExercise e = workExercise(1, number, skew.value());
    addKindSteps(e);
    return e;
}

TEST(KindWork, EveryExerciseOfEachKindOfSmallBoundsIsWorkedRight)
{
    // The bounds -1..2 are small enough to walk every pair of every kind: 31272 exercises in
    // total.
    const SearchBounds bounds{-1, 2};
    const std::map<PairKind, std::uint64_t> expected = {{PairKind::Skew, 168},
                                                        {PairKind::Intersecting, 3726},
                                                        {PairKind::Parallel, 27216},
                                                        {PairKind::Identical, 162}};
    for (const PairKind kind : pairKinds) {
        std::uint64_t number = 0;
        // Exercises are numbered from 1 in walking order, the same numbering worked() and the skew
        // lookup use.
        walkKind(bounds, kind, [&](const KindPair& pair) {
            ++number;
            EXPECT_EQ(pair.kind, kind);
            const WorkedExercise e = worked(pair, number, bounds);
            EXPECT_EQ(e.kind, kind);
            const std::string what = std::string(kindName(kind)) + " " + std::to_string(number);
            expectWorked(e, bounds, what);
            // The callback answers false as soon as any expectation in the test has failed, so one
            // broken exercise does not flood the output.
            return !::testing::Test::HasFailure();
        });
        EXPECT_EQ(number, expected.at(kind)) << kindName(kind);
        // The walk's tally and countOfKind must both match the fixed totals, so counting and
        // walking stay in step.
        EXPECT_EQ(countOfKind(bounds, kind), expected.at(kind)) << kindName(kind);
    }
}

TEST(KindWork, DrawnExercisesOfEachKindOfTheDefaultBoundsAreWorkedRight)
{
    const SearchBounds bounds{-5, 5};
    for (const PairKind kind : pairKinds) {
        const std::optional<std::uint64_t> count = countOfKind(bounds, kind);
        ASSERT_TRUE(count.has_value());
        ASSERT_GT(*count, 0u) << kindName(kind);
        // ks are 150 exercise numbers drawn with a fixed seed, so each run checks the same
        // exercises. kindPairsAt must return one pair for each of them.
        const std::vector<std::uint64_t> ks = drawNumbers(2026, *count, 150);
        const std::optional<std::vector<KindPair>> pairs = kindPairsAt(bounds, kind, ks);
        ASSERT_TRUE(pairs.has_value());
        ASSERT_EQ(pairs->size(), ks.size());
        for (std::size_t k = 0; k < ks.size(); ++k) {
            const std::string what = std::string(kindName(kind)) + " " + std::to_string(ks[k]);
            expectWorked(worked((*pairs)[k], ks[k], bounds), bounds, what);
        }
    }
}

TEST(KindWork, FractionsInLowestTermsAndRootsRoundedExactly)
{
    struct FractionCase {
        Big p, q, lowP, lowQ;
    };
    // fraction reduces and moves any sign into the numerator: 6/-4 -> -3/2, -6/-4 -> 3/2, and 0/-7
    // -> 0/1.
    for (const FractionCase& c : {FractionCase{6, 4, 3, 2}, FractionCase{-6, 4, -3, 2},
                                  FractionCase{6, -4, -3, 2}, FractionCase{-6, -4, 3, 2},
                                  FractionCase{0, -7, 0, 1}, FractionCase{5, 1, 5, 1}}) {
        const Fraction f = fraction(c.p, c.q);
        EXPECT_EQ(f.p, c.lowP);
        EXPECT_EQ(f.q, c.lowQ);
    }
    struct RootCase {
        Big p, q;
        const char* text;
    };
    // sqrt(2) = 1.41421356..., sqrt(5/9) = 0.74535599..., sqrt(1/8) = 0.35355339...,
    // sqrt(1/10^12) = 0.000001, and the half millionth sqrt(1/(4*10^12)) rounds up.
    for (const RootCase& c : {RootCase{2, 1, "1.414214"}, RootCase{5, 9, "0.745356"},
                              RootCase{1, 8, "0.353553"}, RootCase{9, 1, "3.000000"},
                              RootCase{1, 1000000000000, "0.000001"},
                              RootCase{1, 4000000000000, "0.000001"},
                              RootCase{1, 4000000000001, "0.000000"},
                              RootCase{53, 6, "2.972092"}}) {
        EXPECT_EQ(rootDecimalText(fraction(c.p, c.q)), c.text)
            << wholeText(c.p) << "/" << wholeText(c.q);
    }
    // Three decimals (the overview) are rounded from the exact root, not from six decimals:
    // sqrt(98/9) = 3.29983..., and sqrt(1.5405^2) = 1.5405 exactly rounds up, while
    // 1.2344996... must not become 1.235 by way of 1.234500.
    for (const RootCase& c : {RootCase{98, 9, "3.300"}, RootCase{2, 1, "1.414"},
                              RootCase{Big{15405} * 15405, 100000000, "1.541"},
                              RootCase{Big{12344996} * 12344996, Big{100000000000000}, "1.234"},
                              RootCase{9, 1, "3.000"}}) {
        EXPECT_EQ(rootDecimalText(fraction(c.p, c.q), 3), c.text)
            << wholeText(c.p) << "/" << wholeText(c.q);
    }
}

// The per-kind totals for bounds -1..2, the same as the map in the first test, used as input to
// the drawing tests.
const std::vector<std::pair<PairKind, std::uint64_t>> smallCounts = {
    {PairKind::Skew, 168},
    {PairKind::Intersecting, 3726},
    {PairKind::Parallel, 27216},
    {PairKind::Identical, 162}};

// The kind of every place on a sheet evenly among the four, and within a kind every exercise
// evenly. Chi-square: 3 degrees of freedom lie above 16.27 with probability 0.1 %, 161 above
// about 224. The seeds are fixed, so the test is too.
TEST(KindDraw, KindsEvenlyThenExercisesEvenlyWithinTheirKind)
{
    // 20000 sheets of three places. At each place every kind is expected 5000 times.
    constexpr int sheets = 20000;
    constexpr std::size_t perSheet = 3;
    std::map<PairKind, std::vector<double>> kindsAt;
    // Indexed by exercise number 1..162. Slot 0 stays unused, since numbers start at 1.
    std::vector<double> identical(163, 0);
    for (int seed = 0; seed < sheets; ++seed) {
        const std::vector<KindNumber> drawn =
            drawKindNumbers(static_cast<std::uint64_t>(seed) * 104729 + 11, smallCounts, perSheet);
        ASSERT_EQ(drawn.size(), perSheet);
        for (std::size_t place = 0; place < perSheet; ++place) {
            std::vector<double>& at = kindsAt[drawn[place].kind];
            // Grows a kind's tally to one slot per place on first use; later calls leave it
            // unchanged.
            at.resize(perSheet, 0);
            ++at[place];
            if (drawn[place].kind == PairKind::Identical) ++identical[drawn[place].number];
        }
    }
    for (std::size_t place = 0; place < perSheet; ++place) {
        double chi = 0;
        const double expected = sheets / 4.0;
        for (const PairKind kind : pairKinds) {
            const double n = kindsAt[kind][place];
            // Four kinds give four cells and 3 degrees of freedom, hence the bound 16.27 from the
            // comment above.
            chi += (n - expected) * (n - expected) / expected;
        }
        EXPECT_LT(chi, 16.27) << place;
    }
    double total = 0;
    for (std::size_t k = 1; k <= 162; ++k) total += identical[k];
    double chi = 0;
    for (std::size_t k = 1; k <= 162; ++k) {
        // Each of the 162 identical exercises expects an equal share of all identical draws. 162
        // cells give 161 degrees of freedom and the bound of about 224.
        const double expected = total / 162;
        chi += (identical[k] - expected) * (identical[k] - expected) / expected;
    }
    EXPECT_LT(chi, 224.0);
}

TEST(KindDraw, OneKindDrawsAsBeforeAndEmptyKindsNever)
{
    for (const std::uint64_t seed : {0ull, 1ull, 2026ull}) {
        // With one kind holding all 5952 exercises, drawing kinds must give exactly drawNumbers'
        // sequence for the same seed and count. Kinds counted 0 must never be picked.
        const std::vector<std::uint64_t> numbers = drawNumbers(seed, 5952, 7);
        for (const auto& counts :
             {std::vector<std::pair<PairKind, std::uint64_t>>{{PairKind::Skew, 5952}},
              std::vector<std::pair<PairKind, std::uint64_t>>{{PairKind::Skew, 0},
                                                              {PairKind::Parallel, 5952},
                                                              {PairKind::Identical, 0}}}) {
            const std::vector<KindNumber> drawn = drawKindNumbers(seed, counts, 7);
            ASSERT_EQ(drawn.size(), 7u);
            for (std::size_t k = 0; k < 7; ++k) {
                EXPECT_EQ(drawn[k].number, numbers[k]);
                // The single-entry list expects Skew, and the three-entry list, whose only nonzero
                // count is Parallel, expects Parallel.
                EXPECT_EQ(drawn[k].kind, counts.size() == 1 ? PairKind::Skew : PairKind::Parallel);
            }
        }
    }
}

TEST(KindDraw, AllExercisesOfSmallKindsOnceWhenAllAreDrawn)
{
    // Five places and five exercises in total (3 skew, 2 identical) force each to be drawn exactly
    // once. Intersecting, counted 0, never appears.
    const std::vector<std::pair<PairKind, std::uint64_t>> counts = {
        {PairKind::Skew, 3}, {PairKind::Intersecting, 0}, {PairKind::Identical, 2}};
    for (const std::uint64_t seed : {0ull, 5ull, 77ull}) {
        std::set<std::pair<PairKind, std::uint64_t>> seen;
        for (const KindNumber& kn : drawKindNumbers(seed, counts, 5)) {
            EXPECT_NE(kn.kind, PairKind::Intersecting);
            seen.insert({kn.kind, kn.number});
        }
        EXPECT_EQ(seen, (std::set<std::pair<PairKind, std::uint64_t>>{{PairKind::Skew, 1},
                                                                     {PairKind::Skew, 2},
                                                                     {PairKind::Skew, 3},
                                                                     {PairKind::Identical, 1},
                                                                     {PairKind::Identical, 2}}));
    }
}

// The same seed must draw the same kinds and numbers in every later version.
TEST(KindDraw, SeedsKeepTheirKindsAndNumbers)
{
    std::string drawn;
    // Pins the draw for seed 1 as text. kindName gives the names as printed, such as "identisch"
    // and "schneidend".
    for (const KindNumber& kn : drawKindNumbers(1, smallCounts, 6)) {
        drawn += std::string(kindName(kn.kind)) + " " + std::to_string(kn.number) + "\n";
    }
    EXPECT_EQ(drawn,
              "identisch 107\nschneidend 489\nschneidend 2783\nwindschief 137\nidentisch 78\n"
              "parallel 25732\n");
}

// Every sheet holds each kind as often as the others up to one, and the groups of one drawing
// the same kinds (each in an order of its own); a kind with too few exercises for that is drawn
// as often as it can be on every sheet, the others evenly in its place. The same seed draws the
// same again, and no exercise twice.
TEST(KindDraw, EverySheetHoldsTheKindsEvenly)
{
    using Counts = std::vector<std::pair<PairKind, std::uint64_t>>;
    // n places per sheet, a number of sheets, and for each kind the least and most places it may
    // take on one sheet.
    struct Case {
        Counts counts;
        std::size_t n;
        std::size_t sheets;
        std::map<PairKind, std::pair<std::size_t, std::size_t>> each;  // least and most per sheet
    };
    const auto range = [](std::size_t least, std::size_t most) { return std::pair{least, most}; };
    const Counts two = {{PairKind::Intersecting, 3726}, {PairKind::Parallel, 27216}};
    // With four kinds, 6 places split 4 + 2, so two kinds get 2 and two get 1, giving range(1, 2).
    // Two kinds on 7 places give 3 or 4.
    const Case cases[] = {
        {smallCounts, 8, 1, {{PairKind::Skew, range(2, 2)}, {PairKind::Intersecting, range(2, 2)},
                             {PairKind::Parallel, range(2, 2)}, {PairKind::Identical, range(2, 2)}}},
        {smallCounts, 6, 1, {{PairKind::Skew, range(1, 2)}, {PairKind::Intersecting, range(1, 2)},
                             {PairKind::Parallel, range(1, 2)}, {PairKind::Identical, range(1, 2)}}},
        {smallCounts, 1, 1, {{PairKind::Skew, range(0, 1)}, {PairKind::Intersecting, range(0, 1)},
                             {PairKind::Parallel, range(0, 1)}, {PairKind::Identical, range(0, 1)}}},
        {two, 5, 1, {{PairKind::Intersecting, range(2, 3)}, {PairKind::Parallel, range(2, 3)}}},
        {two, 7, 4, {{PairKind::Intersecting, range(3, 4)}, {PairKind::Parallel, range(3, 4)}}},
        {smallCounts, 4, 3, {{PairKind::Skew, range(1, 1)}, {PairKind::Intersecting, range(1, 1)},
                             {PairKind::Parallel, range(1, 1)}, {PairKind::Identical, range(1, 1)}}},
        {smallCounts, 9, 2, {{PairKind::Skew, range(2, 3)}, {PairKind::Intersecting, range(2, 3)},
                             {PairKind::Parallel, range(2, 3)}, {PairKind::Identical, range(2, 3)}}},
        // Two identical pairs for three sheets: none on any sheet; 5 identical for two sheets of
        // 12: 2 on each, the other kinds 3 or 4 in their place.
        {{{PairKind::Skew, 168}, {PairKind::Identical, 2}, {PairKind::Parallel, 27216}}, 4, 3,
         {{PairKind::Skew, range(2, 2)}, {PairKind::Identical, range(0, 0)},
          {PairKind::Parallel, range(2, 2)}}},
        {{{PairKind::Skew, 168}, {PairKind::Intersecting, 3726}, {PairKind::Parallel, 27216},
          {PairKind::Identical, 5}},
         12, 2,
         {{PairKind::Skew, range(3, 4)}, {PairKind::Intersecting, range(3, 4)},
          {PairKind::Parallel, range(3, 4)}, {PairKind::Identical, range(2, 2)}}},
        // Kinds counted 0 are left out of the mix.
        {{{PairKind::Skew, 0}, {PairKind::Intersecting, 3726}, {PairKind::Parallel, 27216}}, 3, 1,
         {{PairKind::Skew, range(0, 0)}, {PairKind::Intersecting, range(1, 2)},
          {PairKind::Parallel, range(1, 2)}}},
    };
    for (const Case& c : cases) {
        std::map<PairKind, std::set<std::size_t>> seenEach;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(::testing::Message() << "n " << c.n << ", sheets " << c.sheets
                                              << ", seed " << seed);
            // All sheets come back as one vector, sheet after sheet, n places each.
            const std::vector<KindNumber> drawn = drawKindNumbers(seed, c.counts, c.n, c.sheets);
            ASSERT_EQ(drawn.size(), c.n * c.sheets);
            std::set<std::pair<PairKind, std::uint64_t>> distinct;
            std::map<PairKind, std::size_t> first;
            for (std::size_t sheet = 0; sheet < c.sheets; ++sheet) {
                std::map<PairKind, std::size_t> kinds;
                // The places of this sheet are k in [sheet*n, (sheet + 1)*n).
                for (std::size_t k = sheet * c.n; k < (sheet + 1) * c.n; ++k) {
                    ++kinds[drawn[k].kind];
                    distinct.insert({drawn[k].kind, drawn[k].number});
                    std::uint64_t count = 0;
                    // Looks up the count of the drawn kind, keeping the last match. A kind not
                    // listed gets 0, and then the upper bound check fails for it.
                    for (const auto& [kind, n] : c.counts) count = kind == drawn[k].kind ? n : count;
                    EXPECT_GE(drawn[k].number, 1u);
                    EXPECT_LE(drawn[k].number, count);
                }
                for (const auto& [kind, limits] : c.each) {
                    EXPECT_GE(kinds[kind], limits.first) << kindName(kind);
                    EXPECT_LE(kinds[kind], limits.second) << kindName(kind);
                    // Records each per-sheet tally, so both ends of every range can be checked as
                    // reached over all seeds.
                    seenEach[kind].insert(kinds[kind]);
                }
                if (sheet == 0) first = kinds;
                // Every sheet of a drawing holds the same tally of kinds as the first sheet.
                EXPECT_EQ(kinds, first) << "sheet " << sheet;
            }
            // No (kind, number) pair repeats anywhere across the sheets of one drawing.
            EXPECT_EQ(distinct.size(), drawn.size());
            // Drawing again with the same seed and inputs must give the same kinds and numbers in
            // the same order.
            const std::vector<KindNumber> again = drawKindNumbers(seed, c.counts, c.n, c.sheets);
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                EXPECT_EQ(again[k].kind, drawn[k].kind);
                EXPECT_EQ(again[k].number, drawn[k].number);
            }
        }
        // Over the seeds each kind gets the extra places and goes without them.
        for (const auto& [kind, limits] : c.each) {
            // Over the 300 seeds the least and the most of each range both occur, so the extra
            // places move between kinds.
            EXPECT_EQ(*seenEach[kind].begin(), limits.first) << kindName(kind);
            EXPECT_EQ(*seenEach[kind].rbegin(), limits.second) << kindName(kind);
        }
    }
}

// Groups hold their kinds each in an order of their own: over the seeds the first exercise of
// group B is of another kind than that of group A about three times in four.
TEST(KindDraw, GroupsOrderTheirKindsEachOnItsOwn)
{
    int differ = 0;
    constexpr int seeds = 4000;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        // Four places with four kinds and two groups put one of each kind in each group. If the
        // orders are independent, the first kinds differ with probability 3/4: about 3000 of 4000,
        // within 150.
        const std::vector<KindNumber> drawn = drawKindNumbers(seed, smallCounts, 4, 2);
        differ += drawn[0].kind != drawn[4].kind;
    }
    EXPECT_NEAR(differ, seeds * 3 / 4, 150);
}

// Answers for sqrt(p/q), the distance of parallel lines: decimals right when rounded to each
// decimal given, at least two of them unless exact; exact roots of fractions.
TEST(KindPractice, DistanceOfParallelLinesReadsAndChecks)
{
    using A = DistanceAnswer;
    struct Case {
        Big p, q;
        const char* answer;
        A expected;
    };
    // A comma or point serves as the decimal mark. For 5/9, 0.74535599... rounds to 0,7453560 at
    // seven decimals, while 0,7453559 is the cut-off value. One decimal, or none as in "1", is too
    // few unless the root is exact, as for 9/1.
    const Case cases[] = {
        {5, 9, "0,745356", A::Right},  {5, 9, "0.75", A::Right},      {5, 9, "0,74", A::CutOff},
        {5, 9, "0,7453559", A::CutOff}, {5, 9, "0,7453560", A::Right}, {5, 9, "0,76", A::Wrong},
        {5, 9, "0,7", A::TooFewDecimals}, {5, 9, "1", A::TooFewDecimals},
        {5, 9, "2", A::Wrong},      {5, 9, " 0 , 75 ", A::Right},
        {5, 9, "", A::Empty},          {5, 9, "0,7x", A::Unreadable},
        {5, 9, ",75", A::Unreadable},  {2, 1, "1,41", A::Right},      {2, 1, "1,42", A::Wrong},
        {2, 1, "1,415", A::Wrong},     {2, 1, "1,4142", A::Right},    {9, 1, "3", A::Right},
        {9, 1, "3,00", A::Right},      {9, 1, "3,01", A::Wrong},      {9, 4, "1,5", A::Right},
        {98, 9, "3,30", A::Right},     {98, 9, "3,299832", A::Right}, {98, 9, "3,299833", A::Wrong},
        // Exact: √(5/9) = √5/3; √6; √(170/9) = √170/3 = 4,346135; √8 = 2√2.
        {5, 9, "√5/3", A::Right},      {5, 9, "√(5/9)", A::Right},    {5, 9, "√(10/18)", A::Right},
        {5, 9, "√5", A::Wrong},        {5, 9, "√5/2", A::Wrong},      {6, 1, "√6", A::Right},
        {6, 1, "sqrt(6)", A::Right},   {6, 1, "√(6)", A::Right},      {6, 1, "2√6", A::Wrong},
        {170, 9, "√(170/9)", A::Right}, {170, 9, "√170/3", A::Right}, {170, 9, "√170", A::Wrong},
        {170, 9, "4,35", A::Right},    {170, 9, "4,346", A::Right},   {170, 9, "4,34", A::CutOff},
        {170, 9, "d ≈ 4,346 LE", A::Right}, {8, 1, "2√2", A::Right},  {8, 1, "2*sqrt(2)", A::Right},
        {8, 1, "√8", A::Right},        {8, 1, "3√2", A::Wrong},       {8, 1, "2√2/", A::Unreadable},
        // Every exact form of the result, as the solutions write it and as typed.
        {529, 9, "23/3", A::Right},    {529, 9, "46/6", A::Right},    {529, 9, "d = 23/3", A::Right},
        {529, 9, "7,67", A::Right},    {529, 9, "7,66", A::CutOff},   {529, 9, "-23/3", A::Unreadable},
        {9, 1, "6/2", A::Right},       {9, 1, "9/3", A::Right},       {14, 1, "14/√14", A::Right},
        {7, 2, "√3,5", A::Right},      {7, 2, "½√14", A::Right},      {7, 2, "√14/2", A::Right},
        {14, 1, "14^0,5", A::Right},   {14, 1, "Wurzel(14)", A::Right}, {14, 1, "14^(1/2)", A::Right},
    };
    for (const Case& c : cases) {
        // The function takes the squared distance p/q, not the distance itself.
        EXPECT_EQ(checkDistanceOfSquare(c.answer, fraction(c.p, c.q)), c.expected)
            << c.answer << " for sqrt(" << wholeText(c.p) << "/" << wholeText(c.q) << ")";
    }
}

// What a check of an exercise of several kinds tells the student: the kind first, then S or
// the distance, each part named when it is wrong.
TEST(KindPractice, WhatTheStudentIsToldOfEachKind)
{
    const SearchBounds bounds{-1, 2};
    // For the parallel pair, b - a = (0, 0, 1) and (b - a) x u = (-1, 2, 0), so the squared
    // distance is 5/9, about 0.745356.
    const WorkedExercise parallel = workKindExercise(
        1, 1, KindPair{PairKind::Parallel, {1, 2, 1}, {2, 1, 2}, {1, 2, 2}, {2, 1, 2}});
    // a + r*u = (1 + r, 1 + r, 1 - r) and b + s*w = (1 - s, -1 + s, 1 + s) meet at S = (0, 0, 2)
    // with r = -1 and s = 1.
    const WorkedExercise meeting = workKindExercise(
        1, 1, KindPair{PairKind::Intersecting, {1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}});
    // b - a = (-2, -1, -2) is -1 times u, so the point test gives t = -1 in every coordinate, and
    // w = -u.
    const WorkedExercise identical = workKindExercise(
        1, 1, KindPair{PairKind::Identical, {1, 2, 1}, {2, 1, 2}, {-1, 1, -1}, {-2, -1, -2}});
    WorkedExercise skew = workExercise(1, 1, exerciseAt(bounds, 1).value());
    addKindSteps(skew);
    // Pins the first skew exercise of bounds -1..2 to distance √3, which the skew cases below rely
    // on.
    ASSERT_EQ(skew.distanceText, "1.732051");  // √3
    struct Case {
        const WorkedExercise* e;
        KindAnswer answer;
        bool counted, right;
        std::string feedback;
    };
    // A wrong kind is named by the check that decides it (mistakes.hpp).
    const std::string wrongKind = "Noch nicht richtig. Die Lage stimmt nicht. ";
    const std::string notIdentical =
        wrongKind + "B liegt nicht auf g: Die Punktprobe B = A + t·u ergibt in den Koordinaten "
                    "verschiedene t, also sind g und h nicht dieselbe Gerade.";
    const std::string solvable =
        wrongKind + "Das Gleichungssystem a + r·u = b + s·w hat eine Lösung: r und s aus zwei "
                    "Gleichungen erfüllen auch die dritte Gleichung, g und h haben einen "
                    "gemeinsamen Punkt.";
    const std::string identicalLine =
        wrongKind + "B liegt auf g: Die Punktprobe B = A + t·u ergibt in allen Koordinaten "
                    "dasselbe t, also sind g und h dieselbe Gerade.";
    const std::string thirdEquation =
        wrongKind + "g und h schneiden sich nicht: r und s aus zwei Gleichungen des "
                    "Gleichsetzens erfüllen die dritte Gleichung nicht. Prüfen Sie immer die "
                    "dritte Gleichung.";
    // counted false leaves the answer uncounted: a missing kind, a missing point or distance, or
    // an unreadable entry. counted true with right false marks a wrong answer. The feedback texts
    // are compared whole.
    const Case cases[] = {
        {&parallel, {"", "", "0,75"}, false, false, "Bitte die Lage der Geraden wählen."},
        {&parallel, {"identisch", "", "0,75"}, true, false, notIdentical},
        {&parallel, {"parallel", "", ""}, false, false,
         "Die Lage stimmt. Bitte noch den Abstand eingeben."},
        {&parallel, {"parallel", "", "0,75"}, true, true,
         "Richtig! g und h sind parallel, ihr Abstand ist ≈ 0,745356."},
        {&parallel, {"parallel", "", "0,8"}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Abstand nicht."},
        {&parallel, {"parallel", "", "0,7"}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Abstand stimmt so weit, hat aber zu wenige "
         "Nachkommastellen. " + practiceDecimalRule()},
        {&parallel, {"parallel", "", "√5/3"}, true, true,
         "Richtig! g und h sind parallel, ihr Abstand ist ≈ 0,745356."},
        {&parallel, {"parallel", "", "d ≈ 0,745"}, true, true,
         "Richtig! g und h sind parallel, ihr Abstand ist ≈ 0,745356."},
        {&parallel, {"parallel", "", "0,74"}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Abstand ist abgeschnitten statt gerundet. " +
             practiceDecimalRule()},
        {&parallel, {"parallel", "", "0,7453"}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Abstand ist abgeschnitten statt gerundet. " +
             practiceDecimalRule()},
        {&parallel, {"parallel", "", "√5/3 cm"}, false, false,
         "„√5/3 cm“ ist als Abstand nicht lesbar. Möglich sind exakte Werte wie 5√3, sqrt(75) "
         "oder 23/3. " + practiceDecimalRule()},
        {&parallel, {"parallel", "", "5/√45"}, true, true,
         "Richtig! g und h sind parallel, ihr Abstand ist ≈ 0,745356."},
        {&meeting, {"schneidend", "S(0|0|2)", ""}, true, true,
         "Richtig! g und h schneiden sich in S = (0, 0, 2)."},
        {&meeting, {"schneidend", "S = (0|0|2)", ""}, true, true,
         "Richtig! g und h schneiden sich in S = (0, 0, 2)."},
        {&meeting, {"schneidend", "0, 0, 2", ""}, true, true,
         "Richtig! g und h schneiden sich in S = (0, 0, 2)."},
        {&meeting, {"schneidend", "(0|0|2)", ""}, true, true,
         "Richtig! g und h schneiden sich in S = (0, 0, 2)."},
        {&meeting, {"schneidend", "0, 2, 0", ""}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Schnittpunkt nicht."},
        {&meeting, {"schneidend", "", ""}, false, false,
         "Die Lage stimmt. Bitte noch den Schnittpunkt eingeben."},
        {&meeting, {"schneidend", "0, 0", ""}, false, false,
         "Der Schnittpunkt „0, 0“ ist nicht lesbar: bitte drei ganze Zahlen, etwa 1, −2, 3."},
        {&meeting, {"windschief", "", "1"}, true, false, solvable},
        {&identical, {"identisch", "", ""}, true, true, "Richtig! g und h sind identisch."},
        {&identical, {"parallel", "", "0"}, true, false, identicalLine},
        {&skew, {"windschief", "", "√3"}, true, true,
         "Richtig! g und h sind windschief, ihr Abstand ist ≈ 1,732051."},
        {&skew, {"windschief", "", "1,73"}, true, true,
         "Richtig! g und h sind windschief, ihr Abstand ist ≈ 1,732051."},
        {&skew, {"windschief", "", "1,74"}, true, false,
         "Noch nicht richtig. Die Lage stimmt, der Abstand nicht."},
        {&skew, {"schneidend", "1, 2, 3", ""}, true, false, thirdEquation},
    };
    for (const Case& c : cases) {
        const PracticeCheck check = checkKindPractice(c.answer, *c.e);
        // Names the case in failure output by its three answer fields, joined with bars.
        const std::string what = c.answer.kind + " | " + c.answer.point + " | " + c.answer.distance;
        EXPECT_EQ(check.counted, c.counted) << what;
        EXPECT_EQ(check.right, c.right) << what;
        EXPECT_EQ(check.feedback, c.feedback) << what;
    }
}

}  // namespace
}  // namespace windschief
