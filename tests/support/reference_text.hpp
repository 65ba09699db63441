// The program's texts built the slow, obvious way, with snprintf and the format strings, to
// check the fast paths against.
#pragma once

#include <cstdio>
#include <string>

#include "search/geometry.hpp"
#include "search/search.hpp"

namespace windschief::testing {

// "x1= %.0f + r*%.0f\n" for g, with s for h.
inline std::string coordinateLine(int coordinate, char parameter, double point, double direction)
{
    char text[1024];
    const int n = std::snprintf(text, sizeof text, "x%d= %.0f + %c*%.0f\n", coordinate, point,
                                parameter, direction);
    return std::string(text, static_cast<std::size_t>(n));
}

inline std::string referenceBlock(const LinePair& t)
{
    std::string s = "Die 2 windschiefen Geraden mit der Parameterform:\n(g):\n";
    s += coordinateLine(1, 'r', t.a.x1, t.u.x1);
    s += coordinateLine(2, 'r', t.a.x2, t.u.x2);
    s += coordinateLine(3, 'r', t.a.x3, t.u.x3);
    s += "(h):\n";
    s += coordinateLine(1, 's', t.b.x1, t.w.x1);
    s += coordinateLine(2, 's', t.b.x2, t.w.x2);
    s += coordinateLine(3, 's', t.b.x3, t.w.x3);
    char text[1024];
    const int n = std::snprintf(text, sizeof text,
                                "haben keinen Schnittpunkt und den Abstand %f \n", t.distance);
    s.append(text, static_cast<std::size_t>(n));
    s += "Weitere Aufgabe mit Loesung: Bitte Taste druecken\n\n";
    return s;
}

// The introduction up to the bounds question, which always shows the default bounds.
inline std::string referenceIntroduction()
{
    return "Dies ist ein A U F G A B E N - G E N E R A T O R (Aufgaben-Erstellungsprogramm)\n"
           "fuer Aufgaben der folgenden Form:\n\n"
           "Gegeben sind zwei windschiefe Geraden g und h mit ihren Parameterdarstellungen\n"
           "Berechnen Sie Ihre Schnittpunkte (es gibt keine).\n"
           "FAST alle gegebenen und gesuchten Werte sind \"schoene\", ganze Zahlen\n"
           "d.h. liegen zwischen den Grenzen -5 und 5\n"
           "Wollen Sie die Grenzen aendern (j/n)?\n";
}

// Every exercise block of a search and the closing lines with their count.
inline std::string referenceExercisesAndCount(const SearchBounds& bounds)
{
    std::string s;
    long long count = 0;
    searchExercises(bounds, [&](const LinePair& t) {
        s += referenceBlock(t);
        ++count;
    });
    s += "Es gibt " + std::to_string(count) + " Aufgaben zum Ueben\n";
    s += "\n\nBitte Programm beenden mit ENTER\n";
    return s;
}

}  // namespace windschief::testing
