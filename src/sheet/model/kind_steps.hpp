// The worked solutions of "Lage zweier Geraden": the steps that decide whether g and h are
// identical, parallel, intersecting or skew, and the solution of each kind beside skew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "search/kinds.hpp"
#include "sheet/model/sheet.hpp"

namespace windschief {

// The steps that show a skew exercise skew before its distance: u and w not multiples, the
// system a + r*u = b + s*w without a solution. Marks them shown.
void addKindSteps(WorkedExercise& e);

// The worked solution of an intersecting, parallel or identical exercise with the given
// position on the sheet and number among the exercises of its kind. For a parallel one the
// distance is also in distanceText (six decimals, rounded exactly).
WorkedExercise workKindExercise(std::size_t position, std::uint64_t number, const KindPair& pair);

}  // namespace windschief
