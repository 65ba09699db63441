/*
 * Counts and finds the exercises whose two directions are whole multiples of each other, over the
 * printable values of a pair of bounds. Counts are unsigned 128-bit numbers whose sums and
 * products report overflow, and narrow refuses a count beyond 64 bits. restrict turns the bounds
 * into an interval of whole factors, which gives the multiples of a direction and the points of a
 * line without trying each value. countFamily and familyAt walk the directions u in the same
 * ascending order, adding perBlock(primitive(u)) exercises for each multiple w, so familyAt finds
 * the k-th exercise of that count; walkParallelDirections reaches the pairs by trying every point.
 */
#include "search/whole_lines.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace windschief::lines {

namespace {

__extension__ using Wide = __int128;

// The whole t with lo <= base + t*step <= hi (step != 0), as an interval.
void restrict(I& first, I& last, I base, I step, I lo, I hi)
{
    // For step > 0 the bounds give t >= (lo - base)/step and t <= (hi - base)/step; a negative
    // step swaps them. With base 0, step -2, lo -3, hi 5: a = ceilDiv(5, -2) = -2 and b =
    // floorDiv(-3, -2) = 1, so t = -2..1 gives 4, 2, 0, -2.
    const I a = step > 0 ? ceilDiv(lo - base, step) : ceilDiv(hi - base, step);
    const I b = step > 0 ? floorDiv(hi - base, step) : floorDiv(lo - base, step);
    first = std::max(first, a);
    last = std::min(last, b);
}

}  // namespace

Values valuesOf(const SearchBounds& bounds)
{
    Values v{bounds.lower, bounds.upper, {}};
    for (I x = v.lower; x <= v.upper; ++x) {
        if (x != 0) v.all.push_back(x);
    }
    return v;
}

bool addTo(Count& sum, Count c)
{
    // The builtin returns true on overflow, leaving the wrapped value in sum, so a false result
    // must end the use of sum.
    return !__builtin_add_overflow(sum, c, &sum);
}

bool multiply(Count& product, Count c)
{
    return !__builtin_mul_overflow(product, c, &product);
}

std::optional<std::uint64_t> narrow(std::optional<Count> c)
{
    if (!c || *c > Count{~std::uint64_t{0}}) return std::nullopt;
    return static_cast<std::uint64_t>(*c);
}

Count shiftedPairs(const Values& v, I delta)
{
    // x and x + delta both lie in L..U exactly when x lies in lo..hi; then x = 0 and x = -delta
    // are removed, which delta != 0 keeps distinct. With L = -2, U = 2, delta = 1: lo..hi = -2..1,
    // n = 4, minus 0 and -1, leaving x = -2 and x = 1.
    const I lo = std::max(v.lower, v.lower - delta);
    const I hi = std::min(v.upper, v.upper - delta);
    if (lo > hi) return 0;
    I n = hi - lo + 1;
    if (lo <= 0 && 0 <= hi) --n;
    if (lo <= -delta && -delta <= hi) --n;
    return static_cast<Count>(n);
}

Whole3 primitive(const Whole3& u)
{
    // std::gcd is nonnegative, so signs stay: (-4, 6, 2) becomes (-2, 3, 1); only the zero vector
    // has g = 0.
    const I g = std::gcd(std::gcd(u[0], u[1]), u[2]);
    if (g == 0) return u;
    return {u[0] / g, u[1] / g, u[2] / g};
}

std::vector<Whole3> parallelDirections(const Values& v, const Whole3& u)
{
    const Whole3 p = primitive(u);
    // |m| <= |m*p_i|, which lies within the bounds.
    I last = std::max(std::abs(v.lower), std::abs(v.upper));
    I first = -last;
    for (std::size_t i = 0; i < 3; ++i) restrict(first, last, 0, p[i], v.lower, v.upper);
    std::vector<Whole3> ws;
    for (I m = first; m <= last; ++m) {
        if (m != 0) ws.push_back({m * p[0], m * p[1], m * p[2]});
    }
    // Ascending m gives ascending w only when p[0] > 0. With L = -3, U = 3, u = (2, -4, 2): p =
    // (1, -2, 1), the second component limits m to -1..1, giving (-1, 2, -1) and (1, -2, 1).
    if (p[0] < 0) std::reverse(ws.begin(), ws.end());
    return ws;
}

Count parallelCount(const Values& v, const Whole3& u)
{
    const Whole3 p = primitive(u);
    // |m| <= |m*p_i|, which lies within the bounds.
    I last = std::max(std::abs(v.lower), std::abs(v.upper));
    I first = -last;
    for (std::size_t i = 0; i < 3; ++i) restrict(first, last, 0, p[i], v.lower, v.upper);
    if (first > last) return 0;
    // The same interval as parallelDirections, so this is the size of its list; the bool removes m
    // = 0.
    return static_cast<Count>(last - first + 1 - (first <= 0 && 0 <= last));
}

std::vector<Whole3> pointsOnLine(const Values& v, const Whole3& a, const Whole3& p)
{
    // a and a + j*p both within L..U differ by at most U - L per component, so this start holds
    // every j; restrict needs every p_i nonzero.
    I first = v.lower - v.upper - 1;
    I last = v.upper - v.lower + 1;
    for (std::size_t i = 0; i < 3; ++i) restrict(first, last, a[i], p[i], v.lower, v.upper);
    std::vector<Whole3> bs;
    for (I j = first; j <= last; ++j) {
        const Whole3 b{a[0] + j * p[0], a[1] + j * p[1], a[2] + j * p[2]};
        if (j != 0 && b[0] != 0 && b[1] != 0 && b[2] != 0) bs.push_back(b);
    }
    if (p[0] < 0) std::reverse(bs.begin(), bs.end());
    return bs;
}

Count pairsOnLines(const Values& v, const Whole3& a, int fixed, const Whole3& p)
{
    const I widest = std::max({std::abs(p[0]), std::abs(p[1]), std::abs(p[2])});
    // Beyond reach the component with the largest |p_i| would move by more than U - L, so no pair
    // exists; with L = -2, U = 2, p = (1, 2, 1) reach is 2.
    const I reach = (v.upper - v.lower) / widest;
    Count sum = 0;
    for (I j = -reach; j <= reach; ++j) {
        if (j == 0) continue;
        Count product = 1;
        for (int i = 0; i < 3 && product != 0; ++i) {
            const I delta = j * p[static_cast<std::size_t>(i)];
            const std::size_t c = static_cast<std::size_t>(i);
            product *= i < fixed ? Count{printable(v, a[c] + delta)} : shiftedPairs(v, delta);
        }
        sum += product;
    }
    return sum;
}

void forEachDirection(const Values& v, const std::function<bool(const Whole3&)>& action)
{
    for (const I x : v.all) {
        for (const I y : v.all) {
            for (const I z : v.all) {
                if (!action({x, y, z})) return;
            }
        }
    }
}

bool areParallel(const Whole3& u, const Whole3& w)
{
    // The cross product is zero; a zero vector is parallel to every direction.
    return Wide{u[1]} * w[2] == Wide{u[2]} * w[1] && Wide{u[2]} * w[0] == Wide{u[0]} * w[2] &&
           Wide{u[0]} * w[1] == Wide{u[1]} * w[0];
}

Whole3 nthPoint(const Values& v, Count& j, const std::function<Count(const Whole3&, int)>& weight)
{
    Whole3 a{};
    // Fixes components one at a time: each x is skipped while j is at least its weight, which j
    // loses. If each x weighs 5 and j = 12, two values are skipped (j = 12, 7, 2) and the third is
    // chosen with j = 2.
    for (int fixed = 1; fixed <= 3; ++fixed) {
        const auto i = static_cast<std::size_t>(fixed - 1);
        for (const I x : v.all) {
            a[i] = x;
            const Count c = weight(a, fixed);
            if (j < c) break;
            j -= c;
        }
    }
    return a;
}

namespace {

// How many u of the rows of ascending u have a first component below x: for the progress.
void report(const CountProgress& progress, const Values& v, I u1)
{
    if (!progress) return;
    const auto done = static_cast<std::uint64_t>(
        std::lower_bound(v.all.begin(), v.all.end(), u1) - v.all.begin());
    progress(done, v.all.size());
}

// More printable values than this give far more than 2^64 parallel and identical pairs (already
// N^6 - N^4 parallel and about N^4/2 identical ones for u = w = (x, x, x)), and N^6 no longer
// fits 128 bits.
constexpr std::size_t mostValues = std::size_t{1} << 20;

}  // namespace

std::optional<Count> countFamily(const Values& v, const ParallelFamily& family,
                                 const CountProgress& progress)
{
    if (v.all.size() > mostValues) return std::nullopt;
    Count total = 0;
    bool fits = true;
    forEachDirection(v, [&](const Whole3& u) {
        if (u[1] == v.all.front() && u[2] == v.all.front()) report(progress, v, u[0]);
        // Every multiple w of u shares primitive(u), so one block size times the number of
        // multiples counts all (u, w) of this u; an overflow ends the walk.
        Count block = family.perBlock(primitive(u));
        fits = multiply(block, parallelCount(v, u)) && addTo(total, block);
        return fits;
    });
    if (progress) progress(v.all.size(), v.all.size());
    if (!fits) return std::nullopt;
    return total;
}

std::optional<std::vector<KindPair>> familyAt(const Values& v, const ParallelFamily& family,
                                              std::span<const std::uint64_t> ks,
                                              const CountProgress& progress)
{
    if (std::find(ks.begin(), ks.end(), std::uint64_t{0}) != ks.end()) return std::nullopt;
    if (v.all.size() > mostValues) return std::nullopt;
    const std::vector<Wanted> wanted = sortedWanted(ks);
    std::vector<KindPair> found(ks.size());
    std::size_t next = 0;
    Count before = 0;
    bool fits = true;
    forEachDirection(v, [&](const Whole3& u) {
        if (next == wanted.size()) return false;
        if (u[1] == v.all.front() && u[2] == v.all.front()) report(progress, v, u[0]);
        const Count block = family.perBlock(primitive(u));
        Count all = block;
        if (!multiply(all, parallelCount(v, u))) return fits = false;
        // Every k up to before is already found, so a u holding only exercises before wanted[next]
        // is passed without its multiples; this also keeps a zero block from the division below.
        if (wanted[next].k > before + all) {
            before += all;
            return true;
        }
        const std::vector<Whole3> ws = parallelDirections(v, u);
        while (next < wanted.size() && wanted[next].k <= before + all) {
            // j is the 0-based place within this u. With before = 10, block = 4 and k = 17: j = 6,
            // so w = ws[1] and the place in its block is 2.
            const Count j = wanted[next].k - before - 1;
            found[wanted[next].place] =
                family.nth(u, ws[static_cast<std::size_t>(j / block)], j % block);
            ++next;
        }
        before += all;
        return true;
    });
    if (progress) progress(v.all.size(), v.all.size());
    if (!fits || next < wanted.size()) return std::nullopt;
    return found;
}

void walkParallelDirections(const Values& v, PairKind kind,
                            const std::function<bool(const KindPair&)>& action)
{
    bool going = true;
    forEachDirection(v, [&](const Whole3& u) {
        for (const Whole3& w : parallelDirections(v, u)) {
            forEachDirection(v, [&](const Whole3& a) {
                forEachDirection(v, [&](const Whole3& b) {
                    if (b == a) return true;
                    const bool onG = areParallel({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, u);
                    // b on the line through a along u makes the lines identical; Identical takes
                    // those pairs, any other kind the rest.
                    if (onG == (kind == PairKind::Identical)) going = action({kind, a, u, b, w});
                    return going;
                });
                return going;
            });
            if (!going) return false;
        }
        return true;
    });
}

std::vector<Wanted> sortedWanted(std::span<const std::uint64_t> ks)
{
    std::vector<Wanted> wanted;
    for (std::size_t i = 0; i < ks.size(); ++i) wanted.push_back({ks[i], i});
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& x, const Wanted& y) { return x.k < y.k; });
    return wanted;
}

}  // namespace windschief::lines
