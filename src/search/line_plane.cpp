#include "search/line_plane.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <unordered_map>

#include "search/whole_lines.hpp"

namespace windschief {

namespace {

using lines::addTo;
using lines::Count;
using lines::I;
using lines::multiply;
using lines::ceilDiv;
using lines::floorDiv;
using lines::printable;
using lines::Values;
using lines::valuesOf;
using lines::Wanted;
__extension__ using Wide = __int128;

// Bounds of one sign: n*u is a sum of three products of one sign, never 0, so every exercise
// cuts. Otherwise the bounds hold -1 and 1, and every printed value is at most N in size, so the
// products of the loops below stay far within 64 bits.
bool oneSign(const SearchBounds& b)
{
    return b.lower > 0 || b.upper < 0;
}

bool oneSign(const Values& v)
{
    return v.lower > 0 || v.upper < 0;
}

// N, the number of printable values, without listing them.
Count printableCount(const SearchBounds& b)
{
    if (b.lower > b.upper) return 0;
    return static_cast<Count>(I{b.upper} - I{b.lower} + 1 - (b.lower <= 0 && 0 <= b.upper));
}

Count cube(std::size_t n)
{
    return Count{n} * n * n;
}

// The place of a printable value in v.all.
std::size_t place(const Values& v, I x)
{
    return static_cast<std::size_t>(x - v.lower - (v.lower <= 0 && x > 0 ? 1 : 0));
}

// How many x of the printable values have m*x + s printable (m != 0).
Count solutions(const Values& v, I m, I s)
{
    I lo = m > 0 ? ceilDiv(v.lower - s, m) : ceilDiv(v.upper - s, m);
    I hi = m > 0 ? floorDiv(v.upper - s, m) : floorDiv(v.lower - s, m);
    lo = std::max(lo, v.lower);
    hi = std::min(hi, v.upper);
    if (lo > hi) return 0;
    I count = hi - lo + 1;
    if (lo <= 0 && 0 <= hi) --count;  // x = 0
    if (s != 0 && s % m == 0 && lo <= -s / m && -s / m <= hi) --count;  // m*x + s = 0
    return static_cast<Count>(count);
}

// How many x of the printable values solve m*x + s = 0 (m != 0): none or one.
Count zeros(const Values& v, I m, I s)
{
    return s % m == 0 && printable(v, -s / m);
}

// The printable c with gcd(g, c) = 1, for each g once.
struct Coprimes {
    const Values* v = nullptr;
    std::unordered_map<I, Count> known;
};

Count coprimes(Coprimes& cs, I g)
{
    if (g == 1) return cs.v->all.size();
    const auto it = cs.known.find(g);
    if (it != cs.known.end()) return it->second;
    Count c = 0;
    for (const I x : cs.v->all) c += std::gcd(g, x) == 1;
    cs.known.emplace(g, c);
    return c;
}

I gcdOf(I n1, I n2, I n3)
{
    return std::gcd(std::gcd(n1, n2), n3);
}

// The exercises of one n and the values chosen so far: nu completions of u of which zu have
// n*u = 0, na completions of a of which ea have n*a printable, cg printable c prime to the
// plane's g, unit when g = 1. Without overflow wherever the whole count fits 64 bits.
Count term(PlaneKind kind, Count nu, Count zu, Count na, Count ea, Count cg, bool unit)
{
    switch (kind) {
    case PlaneKind::Cutting: return (nu - zu) * na * cg;
    case PlaneKind::Parallel: return zu * (na * cg - (unit ? ea : 0));
    case PlaneKind::Contained: return unit ? zu * ea : 0;
    }
    return 0;
}

// The same, false when it leaves 128 bits.
bool checkedTerm(PlaneKind kind, Count nu, Count zu, Count na, Count ea, Count cg, bool unit,
                 Count& result)
{
    Count p = 1;
    switch (kind) {
    case PlaneKind::Cutting:
        result = nu - zu;
        return multiply(result, na) && multiply(result, cg);
    case PlaneKind::Parallel:
        p = na;
        if (!multiply(p, cg)) return false;
        result = zu;
        return multiply(result, p - (unit ? ea : 0));
    case PlaneKind::Contained:
        result = unit ? zu : 0;
        return multiply(result, ea);
    }
    return false;
}

// A product of factors, false once it leaves 128 bits.
bool productOf(std::initializer_list<Count> factors, Count& p)
{
    p = 1;
    for (const Count f : factors) {
        if (!multiply(p, f)) return false;
    }
    return true;
}

// True when the count of the kind is proven to exceed 64 bits, by families of exercises counted
// in closed form:
// - cutting: every a; for each n and (u2, u3) at most one u1 has n*u = 0; n1 and c = n1 + 1
//   are prime to each other, and at least N - 3 such pairs are printable;
// - parallel and contained (bounds holding -1 and 1, R printable values on the wider side, say
//   1..R): n = (1, 1, -1), u = (u1, u2, u1 + u2) with u1 + u2 <= R; for parallel every a and
//   the N - 1 values c != n*a, for contained a = (a1, a2, 1) with a1 + a2 <= R + 1 and
//   c = a1 + a2 - 1 (the other side alike, negated).
bool provenBeyond64(const SearchBounds& b, PlaneKind kind)
{
    const Count most = Count{~std::uint64_t{0}};
    const Count n = printableCount(b);
    Count bound = 0;
    if (kind == PlaneKind::Cutting) {
        if (n < 3) return false;
        if (!productOf({n, n, n, n, n, n, n, n - 1, n - 3}, bound)) return true;
        return bound > most;
    }
    if (oneSign(b)) return false;
    const Count r = static_cast<Count>(std::max(I{b.upper}, -I{b.lower}));
    const Count lines = r * (r - 1) / 2;
    const bool fits = kind == PlaneKind::Parallel ? productOf({lines, n, n, n, n - 1}, bound)
                                                  : productOf({lines, r * (r + 1) / 2}, bound);
    return !fits || bound > most;
}

}  // namespace

PlaneKind planeKindOf(const Whole3& a, const Whole3& u, const Whole3& n, std::int64_t c)
{
    const Wide nu = Wide{n[0]} * u[0] + Wide{n[1]} * u[1] + Wide{n[2]} * u[2];
    if (nu != 0) return PlaneKind::Cutting;
    const Wide na = Wide{n[0]} * a[0] + Wide{n[1]} * a[1] + Wide{n[2]} * a[2];
    return na == c ? PlaneKind::Contained : PlaneKind::Parallel;
}

namespace {

// The count; the values are listed only for bounds whose count may fit 64 bits.
std::optional<Count> countOf(const SearchBounds& bounds, PlaneKind kind,
                             const CountProgress& progress)
{
    const auto done = [&] {
        if (progress) progress(1, 1);
    };
    if (printableCount(bounds) == 0 || (oneSign(bounds) && kind != PlaneKind::Cutting)) {
        done();
        return 0;
    }
    if (provenBeyond64(bounds, kind)) {
        done();
        return std::nullopt;
    }
    const Values v = valuesOf(bounds);
    const std::size_t n = v.all.size();
    Coprimes cs{&v, {}};
    const Count n3 = cube(n);
    Count total = 0;
    bool fits = true;
    if (oneSign(v)) {
        // Every (a, u): the count is N^6 times the (n, c) in lowest terms.
        for (std::size_t i1 = 0; i1 < n && fits; ++i1) {
            if (progress) progress(i1, n);
            for (const I n2 : v.all) {
                for (const I n3v : v.all) {
                    fits = fits && addTo(total, coprimes(cs, gcdOf(v.all[i1], n2, n3v)));
                }
            }
        }
        fits = fits && multiply(total, n3) && multiply(total, n3);
        if (progress) progress(n, n);
        if (!fits) return std::nullopt;
        return total;
    }
    // For each (n1, n2) the sorted values s = n1*x1 + n2*x2 of all (x1, x2); for each n3 and x3,
    // the u with n*u = 0 are the s = -n3*x3, the a with n*a printable the s in
    // [L - n3*x3, U - n3*x3] other than -n3*x3.
    std::vector<I> sums(n * n);
    for (std::size_t i1 = 0; i1 < n && fits; ++i1) {
        if (progress) progress(i1, n);
        const I n1 = v.all[i1];
        for (const I n2 : v.all) {
            std::size_t k = 0;
            for (const I x1 : v.all) {
                for (const I x2 : v.all) sums[k++] = n1 * x1 + n2 * x2;
            }
            std::sort(sums.begin(), sums.end());
            for (const I n3v : v.all) {
                Count z = 0;
                Count a = 0;
                for (const I x3 : v.all) {
                    const I t = n3v * x3;
                    const auto [from, to] = std::equal_range(sums.begin(), sums.end(), -t);
                    const auto zt = static_cast<Count>(to - from);
                    z += zt;
                    if (kind != PlaneKind::Cutting) {
                        const auto lo = std::lower_bound(sums.begin(), sums.end(), v.lower - t);
                        const auto hi = std::upper_bound(lo, sums.end(), v.upper - t);
                        a += static_cast<Count>(hi - lo) - zt;
                    }
                }
                const I g = gcdOf(n1, n2, n3v);
                Count t = 0;
                fits = fits && checkedTerm(kind, n3, z, n3, a, coprimes(cs, g), g == 1, t) &&
                       addTo(total, t);
            }
        }
    }
    if (progress) progress(n, n);
    if (!fits) return std::nullopt;
    return total;
}

// The ten numbers in loop order: a1, a2, a3, u1, u2, u3, n1, n2, n3, c.
using Ten = std::array<I, 10>;

// What the descent keeps for each n (by its place (i1 * N + i2) * N + i3 among the n of V^3).
struct Descent {
    const Values* v = nullptr;
    PlaneKind kind = PlaneKind::Cutting;
    std::size_t size = 0;             // N
    bool mixed = false;               // bounds holding -1 and 1
    std::vector<std::uint32_t> cg;    // printable c prime to g = gcd(n1, n2, n3)
    std::vector<std::uint8_t> unit;   // g = 1
    std::vector<std::uint64_t> zAll;  // the u with n*u = 0 (mixed bounds)
    // For each u1, the sum over n of cg * (the u with this u1 and n*u = 0) (mixed bounds)
    std::vector<Count> zWeighted;
    // The u with n*u = 0 for each n and u1, at n * N + (place of u1), kept for N up to 64
    // (mixed bounds; wider ones count them again where needed)
    std::vector<std::uint32_t> zRows;
    // (n3 * u3) mod |n2| at (place of n2 * N + place of n3) * N + place of u3 (mixed bounds):
    // which u3 leave a u2 with n*u = 0, without a division for each
    std::vector<I> residues;
};

// x mod |m|, from 0 to |m| - 1.
I residue(I x, I m)
{
    const I r = x % m;
    return r < 0 ? r + (m < 0 ? -m : m) : r;
}

// Up to this many entries (64 MiB) the descent keeps the u with n*u = 0 for each n and u1.
constexpr std::size_t mostRows = std::size_t{1} << 24;

// The u with n*u = 0 and the given u1 (mixed bounds).
Count uWithU1(const Values& v, I n1, I n2, I n3, I u1)
{
    Count z = 0;
    for (const I u2 : v.all) z += zeros(v, n3, n1 * u1 + n2 * u2);
    return z;
}

// The same, from the rows where they are kept; u1 the j-th value.
Count zerosWithU1(const Descent& d, std::size_t at, I n1, I n2, I n3, std::size_t j)
{
    if (!d.zRows.empty()) return d.zRows[at * d.size + j];
    return uWithU1(*d.v, n1, n2, n3, d.v->all[j]);
}

Descent descentOf(const Values& v, PlaneKind kind, const CountProgress& progress)
{
    Descent d;
    d.v = &v;
    d.kind = kind;
    d.size = v.all.size();
    d.mixed = !oneSign(v);
    const std::size_t n = d.size;
    Coprimes cs{&v, {}};
    d.cg.resize(n * n * n);
    d.unit.resize(n * n * n);
    if (d.mixed) {
        d.zAll.assign(n * n * n, 0);
        d.zWeighted.assign(n, 0);
        if (n * n * n * n <= mostRows) d.zRows.resize(n * n * n * n);
        d.residues.resize(n * n * n);
        for (std::size_t at = 0; at < n * n * n; ++at) {
            d.residues[at] = residue(v.all[at / n % n] * v.all[at % n], v.all[at / (n * n)]);
        }
    }
    for (std::size_t i1 = 0; i1 < n; ++i1) {
        if (progress) progress(i1, n);
        for (std::size_t i2 = 0; i2 < n; ++i2) {
            for (std::size_t i3 = 0; i3 < n; ++i3) {
                const std::size_t at = (i1 * n + i2) * n + i3;
                const I n1 = v.all[i1], n2 = v.all[i2], n3 = v.all[i3];
                const I g = gcdOf(n1, n2, n3);
                d.cg[at] = static_cast<std::uint32_t>(coprimes(cs, g));
                d.unit[at] = g == 1;
                if (!d.mixed) continue;
                for (std::size_t j = 0; j < n; ++j) {
                    const Count z = uWithU1(v, n1, n2, n3, v.all[j]);
                    d.zAll[at] += static_cast<std::uint64_t>(z);
                    d.zWeighted[j] += z * d.cg[at];
                    if (!d.zRows.empty()) d.zRows[at * n + j] = static_cast<std::uint32_t>(z);
                }
            }
        }
    }
    return d;
}

// For each value of the number at place `depth` (the numbers before it chosen in x), the
// exercises of the kind that begin so.
std::vector<Count> levelCounts(const Descent& d, const Ten& x, std::size_t depth)
{
    const Values& v = *d.v;
    const std::size_t n = d.size;
    std::vector<Count> counts(n, 0);
    const bool ea = d.mixed && d.kind != PlaneKind::Cutting;
    if (depth == 9) {
        // c: the kind itself and lowest terms.
        const Whole3 a{x[0], x[1], x[2]}, u{x[3], x[4], x[5]}, nv{x[6], x[7], x[8]};
        const I g = gcdOf(nv[0], nv[1], nv[2]);
        for (std::size_t j = 0; j < n; ++j) {
            counts[j] = std::gcd(g, v.all[j]) == 1 && planeKindOf(a, u, nv, v.all[j]) == d.kind;
        }
        return counts;
    }
    if (depth >= 6) {
        // n: a and u chosen; the n that begin with the chosen ones and each value.
        const std::size_t i1 = depth > 6 ? place(v, x[6]) : 0;
        const std::size_t i2 = depth > 7 ? place(v, x[7]) : 0;
        for (std::size_t at = 0; at < n * n * n; ++at) {
            const std::size_t p1 = at / (n * n), p2 = at / n % n, p3 = at % n;
            if ((depth > 6 && p1 != i1) || (depth > 7 && p2 != i2)) continue;
            const I n1 = v.all[p1], n2 = v.all[p2], n3 = v.all[p3];
            const Count zu = d.mixed && n1 * x[3] + n2 * x[4] + n3 * x[5] == 0;
            const Count e = ea && printable(v, n1 * x[0] + n2 * x[1] + n3 * x[2]);
            counts[depth == 6 ? p1 : depth == 7 ? p2 : p3] +=
                term(d.kind, 1, zu, 1, e, d.cg[at], d.unit[at] != 0);
        }
        return counts;
    }
    if (depth == 3) {
        // u1, a chosen: cutting and parallel from the weighted sums over all n; parallel and
        // contained less and more the n with g = 1 and n*a printable.
        const Count nn = Count{n} * n;
        Count cgAll = 0;
        for (const std::uint32_t c : d.cg) cgAll += c;
        std::vector<Count> inPlane(n, 0);
        if (ea) {
            for (std::size_t at = 0; at < n * n * n; ++at) {
                const I n1 = v.all[at / (n * n)], n2 = v.all[at / n % n], n3 = v.all[at % n];
                if (!d.unit[at] || !printable(v, n1 * x[0] + n2 * x[1] + n3 * x[2])) continue;
                for (std::size_t j = 0; j < n; ++j) inPlane[j] += zerosWithU1(d, at, n1, n2, n3, j);
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            const Count weighted = d.mixed ? d.zWeighted[j] : 0;
            switch (d.kind) {
            case PlaneKind::Cutting: counts[j] = nn * cgAll - weighted; break;
            case PlaneKind::Parallel: counts[j] = weighted - inPlane[j]; break;
            case PlaneKind::Contained: counts[j] = inPlane[j]; break;
            }
        }
        return counts;
    }
    if (depth >= 4) {
        // u2 or u3, a and u1 chosen. The exercises of an n are linear in zu: each n gives its
        // term without u with n*u = 0 to every value, and the difference (modulo 2^128, which
        // the sums undo) for each u with n*u = 0 to that u's value; of those there are at most
        // N for u2 (one for each u3) and one for u3.
        const Count nu = depth == 4 ? n : 1;
        Count base = 0;
        for (std::size_t at = 0; at < n * n * n; ++at) {
            const I n1 = v.all[at / (n * n)], n2 = v.all[at / n % n], n3 = v.all[at % n];
            const bool unit = d.unit[at] != 0;
            const Count cg = d.cg[at];
            const Count e = ea && unit && printable(v, n1 * x[0] + n2 * x[1] + n3 * x[2]);
            const Count without = term(d.kind, nu, 0, 1, e, cg, unit);
            base += without;
            if (!d.mixed) continue;
            const Count with = term(d.kind, nu, 1, 1, e, cg, unit);
            if (depth == 4) {
                // u2 = y with n2*y + (n1*u1 + n3*u3) = 0: n3*u3 = -n1*u1 modulo n2
                const I want = residue(-n1 * x[3], n2);
                const I* r = &d.residues[at % (n * n) * n];
                for (std::size_t k = 0; k < n; ++k) {
                    if (r[k] != want) continue;
                    const I y = -(n1 * x[3] + n3 * v.all[k]) / n2;
                    if (printable(v, y)) counts[place(v, y)] += with - without;
                }
            } else {
                // u3 = y with n3*y + (n1*u1 + n2*u2) = 0
                const I s = n1 * x[3] + n2 * x[4];
                if (s % n3 == 0 && printable(v, -s / n3)) {
                    counts[place(v, -s / n3)] += with - without;
                }
            }
        }
        for (Count& c : counts) c += base;
        return counts;
    }
    // a1, a2 or a3: for each n and value, the a of the values chosen and this one with n*a
    // printable.
    const Count nu = cube(n);
    const Count na = depth == 0 ? Count{n} * n : depth == 1 ? n : 1;
    for (std::size_t at = 0; at < n * n * n; ++at) {
        const I n1 = v.all[at / (n * n)], n2 = v.all[at / n % n], n3 = v.all[at % n];
        const bool unit = d.unit[at] != 0;
        const Count cg = d.cg[at];
        const Count zu = d.mixed ? d.zAll[at] : 0;
        for (std::size_t j = 0; j < n; ++j) {
            const I y = v.all[j];
            Count e = 0;
            if (ea && unit) {
                if (depth == 0) {
                    for (const I a2 : v.all) e += solutions(v, n3, n1 * y + n2 * a2);
                } else if (depth == 1) {
                    e = solutions(v, n3, n1 * x[0] + n2 * y);
                } else {
                    e = printable(v, n1 * x[0] + n2 * x[1] + n3 * y);
                }
            }
            counts[j] += term(d.kind, nu, zu, na, e, cg, unit);
        }
    }
    return counts;
}

// Descends from place `depth` to the exercises with the wanted numbers (ascending, all within
// the exercises that begin with x, of which `before` come earlier).
void descend(const Descent& d, Ten& x, std::size_t depth, Count before,
             std::span<const Wanted> wanted, std::vector<LinePlane>& found)
{
    if (depth == 10) {
        const LinePlane p{d.kind, {x[0], x[1], x[2]}, {x[3], x[4], x[5]}, {x[6], x[7], x[8]},
                          x[9]};
        for (const Wanted& w : wanted) found[w.place] = p;
        return;
    }
    const std::vector<Count> counts = levelCounts(d, x, depth);
    std::size_t next = 0;
    for (std::size_t j = 0; j < counts.size() && next < wanted.size(); ++j) {
        const Count end = before + counts[j];
        std::size_t last = next;
        while (last < wanted.size() && wanted[last].k <= end) ++last;
        if (last > next) {
            x[depth] = d.v->all[j];
            descend(d, x, depth + 1, before, wanted.subspan(next, last - next), found);
            next = last;
        }
        before = end;
    }
}

}  // namespace

std::optional<std::uint64_t> countLinePlane(const SearchBounds& bounds, PlaneKind kind,
                                            const CountProgress& progress)
{
    return lines::narrow(countOf(bounds, kind, progress));
}

std::optional<std::vector<LinePlane>> linePlanesAt(const SearchBounds& bounds, PlaneKind kind,
                                                   std::span<const std::uint64_t> ks,
                                                   const CountProgress& progress)
{
    const auto n = static_cast<std::uint64_t>(std::min(printableCount(bounds), Count{1} << 40));
    const auto half = [&](std::uint64_t offset) -> CountProgress {
        if (!progress) return {};
        return [&progress, offset, n](std::uint64_t done, std::uint64_t total) {
            progress(offset + (total == 0 ? n : done * n / total), 2 * n);
        };
    };
    const std::optional<std::uint64_t> count = lines::narrow(countOf(bounds, kind, half(0)));
    if (!count) return std::nullopt;
    for (const std::uint64_t k : ks) {
        if (k == 0 || k > *count) return std::nullopt;
    }
    std::vector<LinePlane> found(ks.size());
    if (!ks.empty()) {
        const Values v = valuesOf(bounds);
        const Descent d = descentOf(v, kind, half(n));
        const std::vector<Wanted> wanted = lines::sortedWanted(ks);
        Ten x{};
        descend(d, x, 0, 0, wanted, found);
    }
    if (progress) progress(2 * n, 2 * n);
    return found;
}

void walkLinePlane(const SearchBounds& bounds, PlaneKind kind,
                   const std::function<bool(const LinePlane&)>& action)
{
    const Values v = valuesOf(bounds);
    bool going = true;
    lines::forEachDirection(v, [&](const Whole3& a) {
        lines::forEachDirection(v, [&](const Whole3& u) {
            lines::forEachDirection(v, [&](const Whole3& n) {
                const I g = gcdOf(n[0], n[1], n[2]);
                for (const I c : v.all) {
                    if (std::gcd(g, c) != 1 || planeKindOf(a, u, n, c) != kind) continue;
                    going = action({kind, a, u, n, c});
                    if (!going) break;
                }
                return going;
            });
            return going;
        });
        return going;
    });
}

double linePlaneSeconds(const SearchBounds& bounds, PlaneKind kind)
{
    const double n = static_cast<double>(printableCount(bounds));
    if (n == 0 || (oneSign(bounds) && kind != PlaneKind::Cutting) || provenBeyond64(bounds, kind)) {
        return 0;
    }
    // One sign: a gcd for each n. Otherwise for each (n1, n2) the N^2 sums sorted, then one
    // search among them for each n3 and x3 (cutting) or three. Fitted to the CPU time of the
    // release build (windschief_line_plane_bench): -10..10 in 10 and 17 ms, -20..20 in 0.22 and
    // 0.38 s.
    if (oneSign(bounds)) return n * n * n * 25e-9;
    const double perStep = kind == PlaneKind::Cutting ? 8e-9 : 14e-9;
    return n * n * n * n * std::log2(n * n + 1) * perStep;
}

}  // namespace windschief
