// Every exercise of the default bounds, checked in exact integer arithmetic. It takes a few
// minutes, so it carries the label "long" and runs on request:
//     ctest --test-dir build/ci -L long
#include <gtest/gtest.h>

#include "exact_check.hpp"
#include "search/search.hpp"

namespace windschief {
namespace {

TEST(Proof, EveryExerciseOfTheDefaultBoundsIsRight)
{
    const SearchBounds bounds{};
    std::int64_t checked = 0;
    std::int64_t wrong = 0;
    searchExercises(bounds, [&](const LinePair& t) {
        const std::string problem = testing::exactProblem(t, bounds);
        if (!problem.empty() && ++wrong <= 10) {
            ADD_FAILURE() << "exercise " << checked << ": " << problem;
        }
        ++checked;
    });
    EXPECT_EQ(checked, 297318336);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace windschief
