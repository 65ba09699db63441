#include "search/cost.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "search/search.hpp"
#include "search/symmetry.hpp"

namespace windschief {

namespace {

using detail::I;
using detail::Key;
using detail::Range;
using detail::Symmetry;
using detail::Wide;

// A value of a loop variable standing for `weight` values of it: all values when the loop is
// short, spread ones when it is long.
struct Sample {
    I value;
    double weight;
};

// Up to this many values a loop is followed exactly; beyond, it is sampled at `sampled` values.
struct Sampling {
    I exact;
    I sampled;
};

// v2, and v3 along its residue class: where d is followed exactly, and where d is sampled.
constexpr Sampling secondSampling[2] = {{80, 24}, {16, 16}};
constexpr Sampling thirdSampling[2] = {{80, 16}, {12, 12}};
constexpr Sampling perpendicularSampling{0, 20};  // each component of d, when sampled
// Components of d up to this size are never sampled.
constexpr I smallComponents = 4;
// Narrow bounds (up to this many d counted) have every d counted followed exactly.
constexpr double exactPerpendiculars = 15000;

// The indices 0..count-1, or `s.sampled` of them evenly spaced (each the middle of its share).
template <class Visit>
void forEachIndex(I count, Sampling s, Visit&& visit)
{
    if (count <= 0) return;
    if (count <= s.exact) {
        for (I j = 0; j < count; ++j) visit(j, 1.0);
        return;
    }
    const double share = static_cast<double>(count) / static_cast<double>(s.sampled);
    for (I j = 0; j < s.sampled; ++j) {
        const auto at = static_cast<I>((static_cast<double>(j) + 0.5) * share);
        visit(std::min(at, count - 1), share);
    }
}

// floor and ceil of quotients far below 2^63, without the library calls.
double floorOf(double x)
{
    const auto t = static_cast<double>(static_cast<I>(x));
    return t > x ? t - 1 : t;
}

double ceilOf(double x)
{
    const auto t = static_cast<double>(static_cast<I>(x));
    return t < x ? t + 1 : t;
}

// The number of k within the bounds with every |k*v_i + offset_i| at most span (the size of
// shiftRange), in double arithmetic, which is close enough here.
double shiftCount(const SearchBounds& b, const I (&v)[3], const I (&offset)[3], double span)
{
    double lo = b.lower;
    double hi = b.upper;
    for (int i = 0; i < 3; ++i) {
        const double x = (-span - static_cast<double>(offset[i])) / static_cast<double>(v[i]);
        const double y = (span - static_cast<double>(offset[i])) / static_cast<double>(v[i]);
        lo = std::max(lo, ceilOf(std::min(x, y)));
        hi = std::min(hi, floorOf(std::max(x, y)));
    }
    return hi >= lo ? hi - lo + 1 : 0;
}

// The same without offsets: |k| at most span / max |v_i|.
double shiftCount(const SearchBounds& b, const I (&v)[3], double span)
{
    const I most = std::max({v[0] < 0 ? -v[0] : v[0], v[1] < 0 ? -v[1] : v[1],
                             v[2] < 0 ? -v[2] : v[2]});
    const double k = floorOf(span / static_cast<double>(most));
    const double lo = std::max<double>(b.lower, -k);
    const double hi = std::min<double>(b.upper, k);
    return hi >= lo ? hi - lo + 1 : 0;
}

// What the directions perpendicular to one d add up to, as forEachDirection walks them.
struct DirectionSums {
    double seconds = 0;     // values of v2 tried
    double thirds = 0;      // values of v3 tried
    double directions = 0;  // directions found: N
    double kgs = 0;         // sum of the sizes of the kg ranges of all u
    double khs = 0;         // sum of the sizes of the kh ranges of all w
    double parallelKgs = 0;  // sum over u of its kg range, once for each w parallel to u
    double parallelKhs = 0;  // sum over u of (kg range without 0) * (kh ranges of those w)
};

DirectionSums directionSums(const SearchBounds& bounds, const I (&d)[3], bool sampled)
{
    DirectionSums sums;
    const Range all{bounds.lower, bounds.upper};
    const Range n = detail::nonzeroHull(all);
    if (n.lo > n.hi) return sums;
    const double span = static_cast<double>(Wide{bounds.upper} - bounds.lower);
    const detail::WideRange firstTimesD1 = detail::times(n, d[0]);
    const Range v2s = detail::intersect(
        all, detail::quotients(detail::minus(firstTimesD1) - detail::times(n, d[2]), d[1]));
    const detail::Congruence c = detail::congruence(d[0], d[2]);
    sums.seconds = v2s.lo <= v2s.hi ? static_cast<double>(v2s.hi - v2s.lo + 1) : 0;
    forEachIndex(v2s.hi - v2s.lo + 1, secondSampling[sampled], [&](I j2, double w2) {
        const I v2 = v2s.lo + j2;
        if (v2 == 0) return;
        const Wide rest = Wide{d[1]} * v2;
        I first = 0;
        I step = 1;
        if (!detail::solve(c, rest, first, step)) return;
        const Range v3s =
            detail::intersect(all, detail::quotients(detail::minus(firstTimesD1) - rest, d[2]));
        const I start = detail::firstAtLeast(v3s.lo, first, step);
        if (start > v3s.hi) return;
        const I count = (v3s.hi - start) / step + 1;
        sums.thirds += w2 * static_cast<double>(count);
        forEachIndex(count, thirdSampling[sampled], [&](I j3, double w3) {
            const I v3 = start + j3 * step;
            if (v3 == 0) return;
            const Wide dot = -(rest + Wide{d[2]} * v3);
            const Wide v1 = dot / d[0];
            if (v1 == 0 || v1 < all.lo || v1 > all.hi) return;
            const I v[3] = {static_cast<I>(v1), v2, v3};
            const double w = w2 * w3;
            const double kg = shiftCount(bounds, v, span);
            const double kh = shiftCount(bounds, v, d, span);
            sums.directions += w;
            sums.kgs += w * kg;
            sums.khs += w * kh;
            // w = u, and w = -u when that lies within the bounds, are parallel to u: no shifts.
            double parallel = 1;
            double parallelKh = kh;
            const I opposite[3] = {-v[0], -v[1], -v[2]};
            if (std::max({opposite[0], opposite[1], opposite[2]}) <= all.hi &&
                std::min({opposite[0], opposite[1], opposite[2]}) >= all.lo) {
                parallel = 2;
                parallelKh += shiftCount(bounds, opposite, d, span);
            }
            sums.parallelKgs += w * kg * parallel;
            sums.parallelKhs += w * std::max(kg - 1, 0.0) * parallelKh;
        });
    });
    return sums;
}

// The steps countWith takes for one d: two nested walks over the directions, and for each pair
// that is not parallel the loops over kg (all of them) and kh (for each kg but 0). Of the w
// parallel to u only u and -u are left out; the rarer multiples such as 2u are few.
StepEstimate stepsOf(const DirectionSums& s)
{
    StepEstimate e;
    e.counted = 1;
    e.seconds = (1 + s.directions) * s.seconds;
    e.thirds = (1 + s.directions) * s.thirds;
    e.directions = s.directions * s.directions;
    e.kgs = std::max(s.kgs * s.directions - s.parallelKgs, 0.0);
    e.khs = std::max((s.kgs - s.directions) * s.khs - s.parallelKhs, 0.0);
    return e;
}

void add(StepEstimate& sum, const StepEstimate& e, double weight)
{
    sum.counted += weight * e.counted;
    sum.seconds += weight * e.seconds;
    sum.thirds += weight * e.thirds;
    sum.directions += weight * e.directions;
    sum.kgs += weight * e.kgs;
    sum.khs += weight * e.khs;
}

// A fixed sequence of pseudo-random numbers (splitmix64), for drawing the sampled d.
std::uint64_t nextRandom(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// The nonzero values of the bounds, numbered from 0 in increasing order.
I nonzeroValue(const SearchBounds& b, I j)
{
    const I negatives = -I{b.lower};
    return j < negatives ? I{b.lower} + j : j - negatives + 1;
}

// The number of d the count counts: with permutations those with d1 <= d2 <= d3, with signs as
// well those with 0 < d1 <= d2 <= d3.
double countedPerpendiculars(I values, I positives, Symmetry sym)
{
    const auto choose3 = [](double m) { return m * (m + 1) * (m + 2) / 6; };
    if (sym.signs) return choose3(static_cast<double>(positives));
    if (sym.permutations) return choose3(static_cast<double>(values));
    return std::pow(static_cast<double>(values), 3);
}

StepEstimate estimateSteps(const SearchBounds& bounds)
{
    StepEstimate total;
    const I values = I{bounds.upper} - bounds.lower;  // nonzero ones: 0 lies within
    const Symmetry sym = detail::symmetryOf(bounds);
    total.perpendiculars = std::pow(static_cast<double>(values), 3);
    const double counted = countedPerpendiculars(values, I{bounds.upper}, sym);

    if (counted <= exactPerpendiculars) {
        // Every d the count counts, each once.
        const I from = sym.signs ? values - I{bounds.upper} : 0;
        for (I j1 = from; j1 < values; ++j1) {
            for (I j2 = sym.permutations ? j1 : from; j2 < values; ++j2) {
                for (I j3 = sym.permutations ? j2 : from; j3 < values; ++j3) {
                    const I d[3] = {nonzeroValue(bounds, j1), nonzeroValue(bounds, j2),
                                    nonzeroValue(bounds, j3)};
                    add(total, stepsOf(directionSums(bounds, d, false)), 1);
                }
            }
        }
        return total;
    }

    // d of the whole cube, one from each of `sampled` equal shares of each component, each
    // standing for its share of the cube; each counts as its representative does, shared among
    // the d of its orbit. The place within a share is drawn (from a fixed sequence) separately
    // for each component: evenly spaced values would share divisors and put the diagonal
    // d1 = d2 = d3, whose planes hold the most directions, into the sample far too often.
    // Small components, where d has the most directions and its share would weigh most, are
    // all taken, each for itself.
    const I negatives = std::min<I>(smallComponents, -I{bounds.lower});
    const I positives = std::min<I>(smallComponents, bounds.upper);
    const I largeNegatives = -I{bounds.lower} - negatives;
    const I large = values - negatives - positives;
    std::vector<Sample> samples[3];
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    for (std::vector<Sample>& list : samples) {
        for (I v = -negatives; v <= positives; ++v) {
            if (v != 0) list.push_back({v, 1});
        }
        const I count = std::min<I>(large, perpendicularSampling.sampled);
        if (count == 0) continue;
        const double share = static_cast<double>(large) / static_cast<double>(count);
        for (I j = 0; j < count; ++j) {
            const double place = static_cast<double>(nextRandom(state) >> 11) * 0x1p-53;
            const auto at =
                std::min(static_cast<I>((static_cast<double>(j) + place) * share), large - 1);
            const I v = at < largeNegatives ? I{bounds.lower} + at
                                            : smallComponents + 1 + (at - largeNegatives);
            list.push_back({v, share});
        }
    }
    std::map<Key, StepEstimate> known;
    for (const Sample& s1 : samples[0]) {
        for (const Sample& s2 : samples[1]) {
            for (const Sample& s3 : samples[2]) {
                const I d[3] = {s1.value, s2.value, s3.value};
                const Key key = detail::canonical(d, sym);
                auto it = known.find(key);
                if (it == known.end()) {
                    const I k[3] = {key[0], key[1], key[2]};
                    it = known.emplace(key, stepsOf(directionSums(bounds, k, true))).first;
                }
                add(total, it->second,
                    s1.weight * s2.weight * s3.weight / detail::orbitSize(key, sym));
            }
        }
    }
    return total;
}

}  // namespace

double countSeconds(const StepEstimate& s)
{
    // Nanoseconds per step of the kh loop and per d tried, fitted to the CPU times of
    // release-built counts (see the README, "Counting and numbering"). The steps of the other
    // loops grow in proportion to those of the kh loop (a tenth to a fifth of them), so their
    // time is part of its 15 ns; a leaf is counted in about every second of these steps.
    constexpr double perKh = 15.0;
    constexpr double perPerpendicular = 2.0;
    return 1e-9 * (perKh * s.khs + perPerpendicular * s.perpendiculars);
}

CountCost estimateCountCost(const SearchBounds& bounds)
{
    CountCost cost;
    // Bounds of one sign (0 included) have no exercise, and the count sees that at once.
    if (bounds.lower >= 0 || bounds.upper <= 0) return cost;
    cost.steps = estimateSteps(bounds);
    cost.seconds = countSeconds(cost.steps);
    cost.exceeds64Bits = exceeds64Bits(bounds);
    return cost;
}

namespace {

__extension__ using Big = unsigned __int128;

// Products and sums that stop growing at a cap far above 2^64, so that a lower bound stays a
// lower bound without overflowing.
constexpr Big cap = Big{1} << 100;

Big capped(Big x)
{
    return std::min(x, cap);
}

Big times(Big a, Big b)
{
    if (a == 0 || b == 0) return 0;
    return a > cap / b ? cap : a * b;
}

// The nonzero k within the bounds with |k| <= m.
Big smallShifts(const SearchBounds& b, Wide m)
{
    return static_cast<Big>(std::min<Wide>(m, -Wide{b.lower}) + std::min<Wide>(m, b.upper));
}

}  // namespace

// For directions u and w with components in {-2, -1, 1, 2} (those within the bounds) that are
// not parallel, every d = t*c, c = (u × w)/gcd, with its components nonzero within the bounds,
// is perpendicular to both; u1 and w1 are then whole and every product involved is exact in
// double arithmetic, so the search accepts each such (d, u, w, kg, kh, p) whose printed numbers
// lie within the bounds and are nonzero. For 0 < |kg| <= m and 0 < |kh| <= m the foot range of
// component i keeps at least L - m*|u_i| - m*|w_i| - |d_i| - 2 values (L = upper - lower + 1):
// p_i, a_i = p_i + kg*u_i and b_i = p_i + kh*w_i + d_i must all lie within the bounds, and a_i
// and b_i must not be 0. The t are taken in blocks 2^j <= |t| < 2^(j+1), each with the largest
// |d_i| of its block. All these exercises differ, so their number is a lower bound of the count.
bool exceeds64Bits(const SearchBounds& bounds)
{
    if (bounds.lower >= 0 || bounds.upper <= 0) return false;
    const Wide length = Wide{bounds.upper} - bounds.lower + 1;
    std::vector<std::array<I, 3>> directions;
    for (I x = -2; x <= 2; ++x) {
        for (I y = -2; y <= 2; ++y) {
            for (I z = -2; z <= 2; ++z) {
                const bool within = std::min({x, y, z}) >= bounds.lower &&
                                    std::max({x, y, z}) <= bounds.upper;
                if (x != 0 && y != 0 && z != 0 && within) directions.push_back({x, y, z});
            }
        }
    }
    Big total = 0;
    for (const auto& u : directions) {
        for (const auto& w : directions) {
            std::array<I, 3> c = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                      u[0] * w[1] - u[1] * w[0]};
            if (c[0] == 0 || c[1] == 0 || c[2] == 0) continue;  // parallel, or d with a zero
            const I g = std::gcd(std::gcd(c[0], c[1]), c[2]);
            for (I& ci : c) ci /= g;
            for (const int sign : {1, -1}) {
                // The t of this sign with every t*c_i within the bounds: |t| <= most.
                Wide most = length;
                for (const I ci : c) {
                    const Wide limit = (ci * sign > 0) ? Wide{bounds.upper} : -Wide{bounds.lower};
                    most = std::min(most, limit / (ci < 0 ? -ci : ci));
                }
                for (Wide t = 1; t <= most; t *= 2) {
                    const Wide last = std::min(most, 2 * t - 1);
                    const Big ts = static_cast<Big>(last - t + 1);
                    Big best = 0;
                    for (Wide m = 1; m <= length; m *= 2) {
                        Big feet = 1;
                        for (std::size_t i = 0; i < 3; ++i) {
                            const Wide keep = length - m * (u[i] < 0 ? -u[i] : u[i]) -
                                              m * (w[i] < 0 ? -w[i] : w[i]) -
                                              last * (c[i] < 0 ? -c[i] : c[i]) - 2;
                            feet = keep > 0 ? times(feet, static_cast<Big>(keep)) : 0;
                        }
                        const Big shifts = smallShifts(bounds, m);
                        best = std::max(best, times(times(shifts, shifts), feet));
                    }
                    total = capped(total + times(best, ts));
                }
            }
        }
    }
    return total > ~std::uint64_t{0};
}

double countAndFindSeconds(const CountCost& cost, std::size_t numbers)
{
    if (numbers == 0) return cost.seconds;
    return cost.seconds * (2.5 + static_cast<double>(numbers) / 90);
}

std::int32_t widestSymmetricWithin(double seconds, std::size_t numbers)
{
    // The cost grows with n, and the estimate of narrow bounds takes milliseconds.
    std::int32_t n = 0;
    while (n < (1 << 16) &&
           countAndFindSeconds(estimateCountCost({-(n + 1), n + 1}), numbers) <= seconds) {
        ++n;
    }
    return n;
}

}  // namespace windschief
