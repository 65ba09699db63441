/*
 * Entry point: hands the command line to runSheetProgram and returns its exit status.
 */
#include "sheet/program.hpp"

int main(int argc, char* argv[])
{
    return windschief::runSheetProgram(argc, argv);
}
