#include "sheet/model/draw.hpp"

#ifdef __EMSCRIPTEN__
#include <unistd.h>  // getentropy: WebAssembly's C library has no getrandom
#else
#include <sys/random.h>
#endif

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <unordered_set>

namespace windschief {

std::uint64_t nextNumber(Generator& g)
{
    g.state += 0x9e3779b97f4a7c15;
    std::uint64_t z = g.state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

std::uint64_t drawBelow(Generator& g, std::uint64_t bound)
{
    // 2^64 mod bound, computed in 64 bits.
    const std::uint64_t rejected = (0 - bound) % bound;
    std::uint64_t x = nextNumber(g);
    while (x < rejected) x = nextNumber(g);
    return x % bound;
}

std::vector<std::uint64_t> drawNumbers(std::uint64_t seed, std::uint64_t count, std::size_t n)
{
    Generator g{seed};
    std::vector<std::uint64_t> drawn;
    drawn.reserve(n);
    std::unordered_set<std::uint64_t> seen;
    while (drawn.size() < n) {
        const std::uint64_t k = drawBelow(g, count) + 1;
        if (seen.insert(k).second) drawn.push_back(k);
    }
    return drawn;
}

std::vector<KindNumber> drawKindNumbers(std::uint64_t seed,
                                        std::span<const std::pair<PairKind, std::uint64_t>> counts,
                                        std::size_t n, std::size_t sheets)
{
    std::vector<std::pair<PairKind, std::uint64_t>> kinds;
    for (const auto& kc : counts) {
        if (kc.second != 0) kinds.push_back(kc);
    }
    std::vector<KindNumber> drawn;
    if (kinds.size() == 1) {
        for (const std::uint64_t k : drawNumbers(seed, kinds[0].second, n * sheets)) {
            drawn.push_back({kinds[0].first, k});
        }
        return drawn;
    }
    Generator g{seed};
    const auto below = [&g](std::size_t bound) {
        return static_cast<std::size_t>(drawBelow(g, bound));
    };
    // How often each kind is on every sheet: one more for each kind in turn, and where fewer
    // places are left than kinds could take one, those kinds drawn evenly among them. A kind
    // is full when every sheet holds as many of it as its count has for each.
    std::vector<std::size_t> each(kinds.size(), 0);
    std::size_t left = n;
    while (left > 0) {
        std::vector<std::size_t> open;
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            if ((each[c] + 1) * sheets <= kinds[c].second) open.push_back(c);
        }
        if (open.empty()) break;
        const std::size_t take = std::min(left, open.size());
        for (std::size_t t = 0; t < take; ++t) {
            std::swap(open[t], open[t + below(open.size() - t)]);
            ++each[open[t]];
        }
        left -= take;
    }
    std::vector<std::uint64_t> used(kinds.size(), 0);
    for (std::size_t c = 0; c < kinds.size(); ++c) used[c] = each[c] * sheets;
    std::vector<std::unordered_set<std::uint64_t>> seen(kinds.size());
    drawn.reserve(n * sheets);
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        std::vector<std::size_t> places;
        for (std::size_t c = 0; c < kinds.size(); ++c) places.insert(places.end(), each[c], c);
        // Places the counts left over: each a kind evenly among those with exercises to spare.
        while (places.size() < n) {
            std::vector<std::size_t> spare;
            for (std::size_t c = 0; c < kinds.size(); ++c) {
                if (used[c] < kinds[c].second) spare.push_back(c);
            }
            const std::size_t c = spare[below(spare.size())];
            ++used[c];
            places.push_back(c);
        }
        for (std::size_t p = places.size(); p > 1; --p) std::swap(places[p - 1], places[below(p)]);
        for (const std::size_t c : places) {
            while (true) {
                const std::uint64_t k = drawBelow(g, kinds[c].second) + 1;
                if (seen[c].insert(k).second) {
                    drawn.push_back({kinds[c].first, k});
                    break;
                }
            }
        }
    }
    return drawn;
}

std::uint64_t systemSeed()
{
    std::uint64_t seed = 0;
#ifdef __EMSCRIPTEN__
    // The page's crypto.getRandomValues behind it; at most 256 bytes a call.
    if (::getentropy(&seed, sizeof seed) == 0) return seed;
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(t.tv_nsec);
#else
    auto* bytes = reinterpret_cast<unsigned char*>(&seed);
    std::size_t got = 0;
    while (got < sizeof seed) {
        const ssize_t n = ::getrandom(bytes + got, sizeof seed - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // No random source: the clock is a poor but usable stand-in; the seed is printed.
            timespec t{};
            ::clock_gettime(CLOCK_REALTIME, &t);
            return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u +
                   static_cast<std::uint64_t>(t.tv_nsec);
        }
    }
    return seed;
#endif
}

}  // namespace windschief
