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

// n distinct exercises of the kinds with their counts (n at most the sum of the counts; kinds
// counted 0 are never drawn). Each draw takes a kind evenly among the kinds left with exercises
// not drawn yet, then a number evenly from all of that kind, drawing the number again when it
// was drawn before. With one kind left the numbers are those of drawNumbers.
std::vector<KindNumber> drawKindNumbers(std::uint64_t seed,
                                        std::span<const std::pair<PairKind, std::uint64_t>> counts,
                                        std::size_t n);

// A seed from the system's random source.
std::uint64_t systemSeed();

}  // namespace windschief
