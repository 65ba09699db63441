// Drawing exercise numbers: N distinct numbers from 1..count, every ordered choice equally likely.
//
// The generator and the way a number below a bound is drawn are fixed here, so that the same seed
// gives the same numbers on every machine and in every later version of the program.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "search/kinds.hpp"

namespace windschief {

// SplitMix64: a 64-bit state moved on by a fixed odd constant, each output a bijective mix of it.
struct Generator {
    std::uint64_t state = 0;
};

std::uint64_t nextNumber(Generator& g);

// A number in 0..bound-1 (bound >= 1), every value equally likely: outputs below 2^64 mod bound
// are drawn again, and the rest taken modulo bound.
std::uint64_t drawBelow(Generator& g, std::uint64_t bound);

// n distinct numbers from 1..count (n <= count) in the order drawn: each draw takes a number
// from all of 1..count and draws again when it was drawn before.
std::vector<std::uint64_t> drawNumbers(std::uint64_t seed, std::uint64_t count, std::size_t n);

// An exercise drawn from several kinds: its kind and its number among the exercises of that kind.
struct KindNumber {
    PairKind kind = PairKind::Skew;
    std::uint64_t number = 0;
};

// The exercises of `sheets` sheets of n exercises each (the groups of one class test), in order:
// those of the first sheet, then the second, ...; all distinct, of the kinds with their counts
// (kinds counted 0 are never drawn). Every sheet holds the same kinds, each as often as the
// others up to one: with k kinds each ⌊n/k⌋ or ⌈n/k⌉ times, which kinds get one more drawn
// evenly. Only where a kind has too few exercises for that does it appear less often and the
// others more (as evenly as the counts allow). Each sheet puts its kinds in an order of its own,
// every order equally likely; then each place takes a number evenly from all of its kind,
// drawing again when it was drawn before. With one kind the numbers are those of drawNumbers.
std::vector<KindNumber> drawKindNumbers(std::uint64_t seed,
                                        std::span<const std::pair<PairKind, std::uint64_t>> counts,
                                        std::size_t n, std::size_t sheets = 1);

// A seed from the system's random source.
std::uint64_t systemSeed();

}  // namespace windschief
