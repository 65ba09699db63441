#include <cstdint>
#include <cstdio>

#include "search/search.hpp"

int main()
{
    std::int64_t count = 0;
    windschief::searchExercises(windschief::SearchBounds{}, [&](const windschief::LinePair&) { ++count; });
    std::printf("Es gibt %lld Aufgaben zum Ueben\n", static_cast<long long>(count));
    return 0;
}
