/*
 * Runs the interactive session on the process console. It shows the introduction, may read new
 * bounds, then runs the search, printing each exercise and waiting for one character after it.
 * Finally it reports the count and waits for a last key. All text goes through console().out,
 * which the reader flushes before each wait, so every block is visible before its pause.
 */
#include "dialogue/dialogue.hpp"

#include <cstdint>
#include <string>

#include "dialogue/console.hpp"
#include "dialogue/exercise_text.hpp"
#include "search/search.hpp"

namespace windschief {

void showIntroduction(const SearchBounds& bounds)
{
    OutputWriter& out = console().out;
    put(out, "Dies ist ein A U F G A B E N - G E N E R A T O R (Aufgaben-Erstellungsprogramm)\n");
    put(out, "fuer Aufgaben der folgenden Form:\n\n");
    put(out, "Gegeben sind zwei windschiefe Geraden g und h mit ihren Parameterdarstellungen\n");
    put(out, "Berechnen Sie Ihre Schnittpunkte (es gibt keine).\n");
    put(out, "FAST alle gegebenen und gesuchten Werte sind \"schoene\", ganze Zahlen\n");
    put(out, "d.h. liegen zwischen den Grenzen " + std::to_string(bounds.lower) + " und " +
                 std::to_string(bounds.upper) + "\n");
}

void askForBounds(SearchBounds& bounds)
{
    Console& io = console();
    put(io.out, "Wollen Sie die Grenzen aendern (j/n)?\n");
    // Only the first character decides. discardPendingInput then drops the rest of the line, so an
    // answer such as "ja" is never read as the lower bound. End of input gives -1, which counts as
    // no.
    const int answer = readChar(io.in);
    discardPendingInput();
    if (answer != 'j') return;
    put(io.out, "untere Grenze eingeben\n");
    // If no number follows, the bound keeps its previous value. The two bounds are not compared
    // here.
    readWholeNumber(io.in, bounds.lower);
    put(io.out, "obere Grenze eingeben\n");
    readWholeNumber(io.in, bounds.upper);
    discardPendingInput();
}

void waitForKey()
{
    // Once the input has ended and nothing of it is pending, no key will ever come.
    static bool noMoreKeys = false;
    // After the end of input, each later exercise returns at once without touching the reader.
    if (noMoreKeys) return;
    InputReader& in = console().in;
    if (in.begin == in.end && in.ended) {
        noMoreKeys = true;
        return;
    }
    readChar(in);
}

void discardPendingInput()
{
    discardLine(console().in);
}

void printExercise(const LinePair& pair)
{
    // Kept across calls so appendExercise can reuse text built for the previous exercise.
    static ExerciseText block;
    static OutputWriter* out = nullptr;  // no guard to test for every exercise
    if (out == nullptr) out = &console().out;
    appendExercise(*out, block, pair);
}

int runDialogue()
{
    SearchBounds bounds{-5, 5};
    std::int64_t exerciseCount = 0;
    OutputWriter& out = console().out;

    showIntroduction(bounds);
    askForBounds(bounds);
    put(out, "Bitte warten ........\n");
    // Makes the waiting message visible for as long as the search runs before its first exercise.
    flush(out);
    searchExercises(bounds, [&](const LinePair& pair) {
        ++exerciseCount;
        printExercise(pair);
        waitForKey();
    });
    put(out, "Es gibt " + std::to_string(exerciseCount) + " Aufgaben zum Ueben\n");
    put(out, "\n\nBitte Programm beenden mit ENTER\n");
    waitForKey();
    flush(out);
    return 0;
}

}  // namespace windschief
