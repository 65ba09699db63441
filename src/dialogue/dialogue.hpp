// Everything the user sees and types: the introduction, the question for the bounds, every
// exercise with its pause, the number of exercises and the last key.
#pragma once

#include "search/geometry.hpp"

namespace windschief {

// The whole run; returns the exit status.
int runDialogue();

// What the exercises look like and which bounds they keep to.
void showIntroduction(const SearchBounds& bounds);

// Asks whether to change the bounds and, on "j", reads both.
void askForBounds(SearchBounds& bounds);

// Reads one character of input and ignores it.
void waitForKey();

// Drops the rest of the line just typed.
void discardPendingInput();

// Prints the block of one exercise.
void printExercise(const LinePair& pair);

}  // namespace windschief
