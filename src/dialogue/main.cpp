/*
 * Runs the dialogue and returns its result as the exit status.
 */
#include "dialogue/dialogue.hpp"

int main()
{
    return windschief::runDialogue();
}
