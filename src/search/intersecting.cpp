#include "search/intersecting.hpp"

#include <algorithm>
#include <array>

#include "search/whole_lines.hpp"

namespace windschief {

namespace {

using namespace lines;

// One component's S with S + alpha and S + beta printable: lo..hi without the at most two
// values that make them zero.
struct SRange {
    I lo = 0;
    I hi = -1;
    I zeroA = 0;
    I zeroB = 0;
};

SRange sRange(const Values& v, I alpha, I beta)
{
    return {std::max({v.lower, v.lower - alpha, v.lower - beta}),
            std::min({v.upper, v.upper - alpha, v.upper - beta}), -alpha, -beta};
}

Count sCount(const SRange& r)
{
    if (r.lo > r.hi) return 0;
    const bool a = r.lo <= r.zeroA && r.zeroA <= r.hi;
    const bool b = r.zeroB != r.zeroA && r.lo <= r.zeroB && r.zeroB <= r.hi;
    return static_cast<Count>(r.hi - r.lo + 1 - a - b);
}

// The j-th (from 0) value of the range that passes.
I nthS(const SRange& r, Count j)
{
    I excluded[2] = {r.zeroA, r.zeroB};
    if (excluded[0] > excluded[1]) std::swap(excluded[0], excluded[1]);
    I s = r.lo + static_cast<I>(j);
    for (int e = 0; e < 2; ++e) {
        const auto x = excluded[e];
        const bool counts = (e == 0 || excluded[1] != excluded[0]) && r.lo <= x && x <= r.hi;
        if (counts && s >= x) ++s;
    }
    return s;
}

using Six = std::array<std::uint32_t, 6>;  // u1, u2, u3, w1, w2, w3 as places in the values

// Every pair of parallel directions (u, w) in ascending order, as places in the values.
std::vector<Six> parallelPairs(const Values& v)
{
    std::vector<Six> pairs;
    const auto place = [&v](I x) {
        return static_cast<std::uint32_t>(std::lower_bound(v.all.begin(), v.all.end(), x) -
                                          v.all.begin());
    };
    forEachDirection(v, [&](const Whole3& u) {
        for (const Whole3& w : parallelDirections(v, u)) {
            pairs.push_back({place(u[0]), place(u[1]), place(u[2]), place(w[0]), place(w[1]),
                             place(w[2])});
        }
        return true;
    });
    return pairs;
}

// One (kg, kh): the count f of S_i for each value of u_i and w_i, its sums, and the products
// of f over the parallel pairs, summed from the first pair on.
struct Block {
    std::size_t n = 0;
    std::vector<Count> f;  // f[x * n + y]: u_i the x-th value, w_i the y-th
    std::vector<Count> h;  // h[x]: the sum over y
    Count all = 0;         // the sum over x and y
    std::vector<Count> parallelBefore;  // the parallel products of the pairs before each place
};

Block blockOf(const Values& v, I kg, I kh, const std::vector<Six>& pairs)
{
    Block b;
    b.n = v.all.size();
    b.f.resize(b.n * b.n);
    b.h.assign(b.n, 0);
    for (std::size_t x = 0; x < b.n; ++x) {
        for (std::size_t y = 0; y < b.n; ++y) {
            const Count c = sCount(sRange(v, kg * v.all[x], kh * v.all[y]));
            b.f[x * b.n + y] = c;
            b.h[x] += c;
        }
        b.all += b.h[x];
    }
    b.parallelBefore.resize(pairs.size() + 1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Six& p = pairs[i];
        b.parallelBefore[i + 1] = b.parallelBefore[i] + b.f[p[0] * b.n + p[3]] *
                                                            b.f[p[1] * b.n + p[4]] *
                                                            b.f[p[2] * b.n + p[5]];
    }
    return b;
}

// The exercises of the block, or nothing when the count leaves 128 bits.
std::optional<Count> blockCount(const Block& b)
{
    Count cube = b.all;
    if (!multiply(cube, b.all) || !multiply(cube, b.all)) return std::nullopt;
    return cube - b.parallelBefore.back();
}

// The exercises of the block whose first `fixed` places of (u1, u2, u3, w1, w2, w3) are t's.
Count prefixCount(const Block& b, const std::vector<Six>& pairs, const Six& t, std::size_t fixed)
{
    Count product = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool uKnown = i < fixed;
        const bool wKnown = i + 3 < fixed;
        product *= wKnown ? b.f[t[i] * b.n + t[i + 3]] : uKnown ? b.h[t[i]] : b.all;
    }
    const auto less = [fixed](const Six& x, const Six& y) {
        return std::lexicographical_compare(x.begin(), x.begin() + static_cast<long>(fixed),
                                            y.begin(), y.begin() + static_cast<long>(fixed));
    };
    const auto [from, to] = std::equal_range(pairs.begin(), pairs.end(), t, less);
    return product - (b.parallelBefore[static_cast<std::size_t>(to - pairs.begin())] -
                      b.parallelBefore[static_cast<std::size_t>(from - pairs.begin())]);
}

KindPair nthOfBlock(const Values& v, const Block& b, const std::vector<Six>& pairs, I kg, I kh,
                    Count j)
{
    Six t{};
    for (std::size_t fixed = 1; fixed <= 6; ++fixed) {
        for (std::uint32_t x = 0; x < b.n; ++x) {
            t[fixed - 1] = x;
            const Count c = prefixCount(b, pairs, t, fixed);
            if (j < c) break;
            j -= c;
        }
    }
    KindPair pair{PairKind::Intersecting, {}, {}, {}, {}};
    SRange r[3];
    for (std::size_t i = 0; i < 3; ++i) {
        pair.u[i] = v.all[t[i]];
        pair.w[i] = v.all[t[i + 3]];
        r[i] = sRange(v, kg * pair.u[i], kh * pair.w[i]);
    }
    const Count n2 = sCount(r[2]);
    const Count n12 = sCount(r[1]) * n2;
    const Whole3 s{nthS(r[0], j / n12), nthS(r[1], j % n12 / n2), nthS(r[2], j % n2)};
    for (std::size_t i = 0; i < 3; ++i) {
        pair.a[i] = s[i] + kg * pair.u[i];
        pair.b[i] = s[i] + kh * pair.w[i];
    }
    return pair;
}

// Bounds of one sign where no a = S + kg*u stays within them: for positive bounds a >= L + L*L,
// for negative ones a >= L + U*U (kg*u > 0). The count ends at once for them.
bool noneMeet(const Values& v)
{
    if (v.all.empty()) return true;
    __extension__ using Wide = __int128;
    if (v.lower > 0) return Wide{v.lower} + Wide{v.lower} * v.lower > v.upper;
    if (v.upper < 0) return Wide{v.lower} + Wide{v.upper} * v.upper > v.upper;
    return false;
}

// Calls visit(kg, kh, block, count) for each (kg, kh) in order until it returns false; false
// when a count left 128 bits.
template <class Visit>
bool forEachBlock(const Values& v, const CountProgress& progress, Visit visit)
{
    if (noneMeet(v)) return true;
    const std::vector<Six> pairs = parallelPairs(v);
    const std::size_t n = v.all.size();
    for (std::size_t x = 0; x < n; ++x) {
        if (progress) progress(x, n);
        for (const I kh : v.all) {
            const Block b = blockOf(v, v.all[x], kh, pairs);
            const std::optional<Count> c = blockCount(b);
            if (!c) return false;
            if (!visit(v.all[x], kh, b, *c, pairs)) return true;
        }
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> countIntersecting(const SearchBounds& bounds,
                                               const CountProgress& progress)
{
    const Values v = valuesOf(bounds);
    Count total = 0;
    bool fits = forEachBlock(v, progress, [&](I, I, const Block&, Count c, const auto&) {
        return addTo(total, c);
    });
    if (progress) progress(v.all.size(), v.all.size());
    if (!fits) return std::nullopt;
    return narrow(total);
}

std::optional<std::vector<KindPair>> intersectingPairsAt(const SearchBounds& bounds,
                                                         std::span<const std::uint64_t> ks,
                                                         const CountProgress& progress)
{
    if (std::find(ks.begin(), ks.end(), std::uint64_t{0}) != ks.end()) return std::nullopt;
    const Values v = valuesOf(bounds);
    const std::vector<Wanted> wanted = sortedWanted(ks);
    std::vector<KindPair> found(ks.size());
    std::size_t next = 0;
    Count before = 0;
    const bool fits = forEachBlock(
        v, progress, [&](I kg, I kh, const Block& b, Count c, const std::vector<Six>& pairs) {
            while (next < wanted.size() && wanted[next].k <= before + c) {
                found[wanted[next].place] =
                    nthOfBlock(v, b, pairs, kg, kh, wanted[next].k - before - 1);
                ++next;
            }
            before += c;
            return next < wanted.size();
        });
    if (progress) progress(v.all.size(), v.all.size());
    if (!fits || next < wanted.size()) return std::nullopt;
    return found;
}

void walkIntersecting(const SearchBounds& bounds,
                      const std::function<bool(const KindPair&, const Meeting&)>& action)
{
    const Values v = valuesOf(bounds);
    for (const I kg : v.all) {
        for (const I kh : v.all) {
            bool going = true;
            forEachDirection(v, [&](const Whole3& u) {
                forEachDirection(v, [&](const Whole3& w) {
                    if (areParallel(u, w)) return true;
                    for (I s1 = v.lower; going && s1 <= v.upper; ++s1) {
                        for (I s2 = v.lower; going && s2 <= v.upper; ++s2) {
                            for (I s3 = v.lower; going && s3 <= v.upper; ++s3) {
                                const Whole3 s{s1, s2, s3};
                                KindPair p{PairKind::Intersecting, {}, u, {}, w};
                                bool nice = true;
                                for (std::size_t i = 0; i < 3; ++i) {
                                    p.a[i] = s[i] + kg * u[i];
                                    p.b[i] = s[i] + kh * w[i];
                                    nice = nice && printable(v, p.a[i]) && printable(v, p.b[i]);
                                }
                                if (nice) going = action(p, {s, kg, kh});
                            }
                        }
                    }
                    return going;
                });
                return going;
            });
            if (!going) return;
        }
    }
}

}  // namespace windschief
