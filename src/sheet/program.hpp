// The program windschief-blatt: reads its command line, draws or takes the exercises, and writes
// the whole sheet at once.
#pragma once

namespace windschief {

int runSheetProgram(int argc, char* argv[]);

}  // namespace windschief
