// The sheet as a complete A4 LaTeX document: vectors as pmatrix, the solutions on a new page.
// It needs only what Debian's texlive-latex-base, texlive-latex-recommended and
// texlive-lang-german provide, and compiles without warnings.
#include <fmt/format.h>

#include <set>
#include <vector>

#include "sheet/kinds/kinds.hpp"
#include "sheet/model/names.hpp"
#include "sheet/model/notation.hpp"
#include "sheet/pictures/picture.hpp"
#include "sheet/writers/overview.hpp"
#include "sheet/writers/writers.hpp"
#include "sheet/writers/tex.hpp"
#include "sheet/solution/solution.hpp"

namespace windschief {

namespace {

const Notation& math = texMath;

// A name of the family's texts: $F_g$ (plainNamed measures it).
std::string texNamed(const std::string& letter, const std::string& index)
{
    return "$" + letter + (index.empty() ? "" : "_" + index) + "$";
}

std::string columnTex(const Whole3& v)
{
    return fmt::format("\\begin{{pmatrix}}{}\\\\{}\\\\{}\\end{{pmatrix}}", number(math, v.x1),
                       number(math, v.x2), number(math, v.x3));
}

// The title of an exercise: with its number, but not on a sheet of several kinds, where the
// number (counted within its kind) could tell the kind.
std::string title(const WorkedExercise& e, bool numbered)
{
    if (!numbered) return fmt::format("\\subsection*{{Aufgabe {}}}\n", e.position);
    return fmt::format("\\subsection*{{Aufgabe {}\\quad{{\\normalfont\\small Nr.~{}}}}}\n",
                       e.position, groupedText(e.number, "\\,"));
}

// The title of a solution, which runs into the first line of its computation: on a sheet of
// several kinds with the kind, under whose numbering the number counts.
std::string solutionTitle(const WorkedExercise& e)
{
    if (!e.kindSteps.shown) {
        return fmt::format("\\loesungstitel{{Aufgabe {}}}{{Nr.~{}}}\n", e.position,
                           groupedText(e.number, "\\,"));
    }
    return fmt::format("\\loesungstitel{{Aufgabe {}}}{{{}, Nr.~{}}}\n", e.position,
                       kindName(e.kind), groupedText(e.number, "\\,"));
}

void appendExercise(std::string& out, const WorkedExercise& e, bool numbered)
{
    out += title(e, numbered);
    // The givens side by side in one display: a line as x = a + r·u with columns, an equation
    // as it is.
    std::string shown;
    for (const Given& given : familyOf(e).givens(e)) {
        if (!shown.empty()) shown += " \\qquad\\qquad ";
        shown += given.name + "\\colon\\ ";
        shown += given.parameter.empty()
                     ? texOf(given.equation, false)
                     : fmt::format("\\vec x = {} + {}\\cdot {}", columnTex(given.point),
                                   given.parameter, columnTex(given.direction));
    }
    out += "\\[ " + shown + " \\]\n\n";
}

// The steps from..to of a solution: paragraphs with inline mathematics, displayed lines as an
// array.
void appendSteps(std::string& out, const Solution& solution, std::size_t from, std::size_t to)
{
    for (std::size_t k = from; k < to; ++k) {
        const std::vector<Part>& parts = solution.steps[k].parts;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const Part& part = parts[p];
            if (part.kind == PartKind::Prose) {
                out += texProse(part, true, "$", "$") + "\\par\n";
            } else if (part.sideBySide && p + 1 < parts.size() &&
                       parts[p + 1].kind == PartKind::Rows && !parts[p + 1].sideBySide) {
                // The vectors a computation starts from stand at the left of its lines, in one
                // display, as a page of a book sets them.
                out += "\\[ " + texSideBySide(part, true, "", "", ",\\quad ") + " \\qquad " +
                       texRows(parts[++p], true) + " \\]\n";
            } else if (part.sideBySide) {
                out += texSideBySide(part, true, "$", "$", "\\qquad ") + "\\par\n";
            } else {
                out += "\\[ " + texRows(part, true) + " \\]\n";
            }
        }
    }
}

// A solution in two blocks (the environment loesungsteil of the preamble), each kept on one
// page: the first steps with the picture at their right, and the last steps. The page may turn
// between the two, so that a page holds two solutions and more.
void appendSolution(std::string& out, const WorkedExercise& e, bool withPicture)
{
    // The title runs into the first line of the computation.
    const std::string heading = solutionTitle(e);
    const Solution solution = solutionOf(e);
    out += "\\begin{loesungsteil}\n";
    if (withPicture) {
        // The picture at four fifths of its size, at most 4.8 cm by 5.2 cm.
        out += "\\begin{minipage}[t]{\\dimexpr\\linewidth-5cm\\relax}\\vspace{0pt}\n";
        // Beside the picture the steps of several kinds, with their long numbers and inline
        // fractions, are set ragged right, so that no line of them is stretched.
        if (e.kindSteps.shown) out += "\\raggedright\n";
        out += heading;
        appendSteps(out, solution, 0, solution.firstBlock);
        out += "\\end{minipage}\\hfill\n\\begin{minipage}[t]{4.8cm}\\vspace{0pt}\\centering\n";
        std::string caption;
        std::string picture = tikzPictureOf(e, caption);
        if (picture.ends_with('\n')) picture.pop_back();  // no space beside it in the box
        out += "\\scalebox{0.8}{" + picture + "}\n";
        // A view that is not the books' is named below the picture.
        if (!caption.empty()) out += "\\par " + caption + "\n";
        out += "\\end{minipage}\n";
    } else {
        out += heading;
        appendSteps(out, solution, 0, solution.firstBlock);
    }
    out += "\\end{loesungsteil}\n\\begin{loesungsteil}\n";
    appendSteps(out, solution, solution.firstBlock, solution.steps.size());
    out += "\\end{loesungsteil}\n\\smallskip\n\n";
}

// Text as LaTeX writes it: its special characters as commands. A name's letters stay UTF-8:
// inputenc's utf8 maps each settable one (names.hpp) to the T1 fonts' letter or accent (ą to
// \k{a}, Þ to \TH, ŋ to \ng).
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '\\': out += "\\textbackslash{}"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '$': out += "\\$"; break;
        case '&': out += "\\&"; break;
        case '#': out += "\\#"; break;
        case '%': out += "\\%"; break;
        case '_': out += "\\_"; break;
        case '^': out += "\\^{}"; break;
        case '~': out += "\\~{}"; break;
        case '<': out += "\\textless{}"; break;
        case '>': out += "\\textgreater{}"; break;
        case '|': out += "\\textbar{}"; break;
        case '"': out += "''"; break;
        default: out += ch;
        }
    }
    return out;
}

// A student's name in a heading: never hyphenated, and a word too long for the line broken
// between two letters without a hyphen, where nothing else serves (a break at a high penalty
// between each two letters; a letter and its combining marks stay together).
std::string nameText(std::string_view name)
{
    std::string out;
    std::size_t k = 0;
    bool letterBefore = false;
    while (k < name.size()) {
        // One character with the combining marks after it (U+0300 to U+036F).
        std::size_t end = k + 1;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) ++end;
        while (end + 1 < name.size() && (name[end] == '\xcc' || (name[end] == '\xcd' &&
                                         static_cast<unsigned char>(name[end + 1]) < 0xb0))) {
            end += 2;
        }
        const std::string_view ch = name.substr(k, end - k);
        const bool letter = ch != " " && ch != "-";
        if (letter && letterBefore) out += "\\penalty9999{}";
        out += escaped(ch);
        letterBefore = letter;
        k = end;
    }
    return out;
}

// Text in typewriter type, as it must be typed again (a command, an address): its special
// characters as commands, a line allowed to break after each character of breakAfter (after "/"
// only where no second "/" follows), and no two characters that the T1 fonts would join into
// one (-- into a dash, ,, into a quotation mark).
std::string texTyped(std::string_view text, std::string_view breakAfter)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        const char next = k + 1 < text.size() ? text[k + 1] : '\0';
        out += escaped(text.substr(k, 1));
        if (breakAfter.find(ch) != std::string_view::npos && !(ch == '/' && next == '/')) {
            out += "\\allowbreak{}";
        } else if (next == ch && std::string_view("-,'`").find(ch) != std::string_view::npos) {
            out += "{}";
        }
    }
    return out;
}

// ", Gruppe A", " für NAME" or nothing, after the title of a part's sheet.
std::string partSuffix(const SheetPart& part, const char* groupWord)
{
    if (!part.group.empty()) return fmt::format("{} Gruppe {}", groupWord, part.group);
    if (!part.name.empty()) return " für " + nameText(part.name);
    return {};
}

constexpr std::size_t overviewRowsAtOnce = 30;  // rows of one tabular; pages break between them

// The Lösungsübersicht: a table for each part, its columns as wide as the widest cell of all.
void appendOverview(std::string& out, const Sheet& sheet, const std::vector<SheetPart>& parts)
{
    const OverviewStyle style{math, "\\,", "$", "$", texNamed, "\\textsuperscript{*}", " \\mid "};
    constexpr Notation plain{"*", "-", "(", ")", "", ""};
    const OverviewStyle measure{plain, " ", "", "", plainNamed, "*", " | "};
    const ExerciseKeys shared = sharedNumbers(parts);
    const std::vector<OverviewColumn> kinds = overviewColumnsOf(sheet);
    const std::size_t columns = kinds.size();
    // For each column the widest cell, by the length of its plain text.
    std::vector<std::string> widest(columns);
    std::vector<std::size_t> widestLength(columns, 0);
    for (const SheetPart& part : parts) {
        for (const WorkedExercise& e : part.exercises) {
            const bool mark = isShared(shared, e);
            const std::vector<std::string> plainCells = overviewCells(e, measure, mark, kinds);
            const std::vector<std::string> cells = overviewCells(e, style, mark, kinds);
            for (std::size_t c = 0; c < columns; ++c) {
                if (characterCount(plainCells[c]) > widestLength[c]) {
                    widestLength[c] = characterCount(plainCells[c]);
                    widest[c] = cells[c];
                }
            }
        }
    }
    std::string alignment = "@{}";
    std::string headings;
    for (std::size_t c = 0; c < columns; ++c) {
        const std::string heading = overviewHeading(kinds[c], style);
        const bool right = overviewRightAligned(kinds[c]);
        alignment += right ? "r" : "l";
        // The heading holds the room of the widest cell, so that every table is as wide.
        headings += fmt::format("{}\\ooalign{{{}\\cr\\hphantom{{{}}}\\cr}}", c == 0 ? "" : " & ",
                                right ? "\\hfil " + heading : heading + "\\hfil", widest[c]);
    }
    alignment += "@{}";
    out += fmt::format("\\section*{{Lösungsübersicht \\normalfont\\normalsize(Blattcode "
                       "\\texttt{{{}}})}}\n{{\\small\\setlength{{\\tabcolsep}}{{0.8em}}\n",
                       sheetCode(sheet));
    for (const SheetPart& part : parts) {
        const std::string title = overviewBlockTitle(part);
        if (!title.empty()) {
            out += fmt::format("\\subsection*{{{}}}\n",
                               part.name.empty() ? escaped(title) : nameText(title));
        }
        for (std::size_t first = 0; first < part.exercises.size(); first += overviewRowsAtOnce) {
            out += fmt::format("\\begin{{tabular}}{{{}}}\n{} \\\\ \\hline\n", alignment, headings);
            const std::size_t end = std::min(part.exercises.size(), first + overviewRowsAtOnce);
            for (std::size_t k = first; k < end; ++k) {
                const WorkedExercise& e = part.exercises[k];
                const std::vector<std::string> cells =
                    overviewCells(e, style, isShared(shared, e), kinds);
                for (std::size_t c = 0; c < columns; ++c) {
                    out += (c == 0 ? "" : " & ") + cells[c];
                }
                out += " \\\\\n";
            }
            out += "\\end{tabular}\n\n";
        }
    }
    const std::string note = sharedNote(shared, style);
    if (!note.empty()) out += note + "\n\n";
    out += "}\n";
}

}  // namespace

std::string writeLatex(const Sheet& sheet)
{
    std::string out =
        "\\documentclass[a4paper,11pt]{article}\n"
        "\\usepackage[utf8]{inputenc}\n"
        // T1 fonts set an umlaut as one letter, so that a search of the PDF finds "Lösung".
        "\\usepackage[T1]{fontenc}\n"
        "\\usepackage{lmodern}\n"
        "\\usepackage[ngerman]{babel}\n"
        "\\usepackage{amsmath}\n"
        "\\usepackage[a4paper,margin=2cm]{geometry}\n";
    if (sheet.solutions && sheet.pictures) out += "\\usepackage{tikz}\n";
    // Headings that hold a name are set ragged right, as article sets them but for that: a long
    // name goes to the next line whole instead of being hyphenated or stretching the line.
    if (!sheet.names.empty()) {
        out += "\\makeatletter\n"
               "\\renewcommand\\section{\\@startsection{section}{1}{\\z@}"
               "{-3.5ex \\@plus -1ex \\@minus -.2ex}{2.3ex \\@plus.2ex}"
               "{\\normalfont\\Large\\bfseries\\raggedright}}\n"
               "\\renewcommand\\subsection{\\@startsection{subsection}{2}{\\z@}"
               "{-3.25ex\\@plus -1ex \\@minus -.2ex}{1.5ex \\@plus .2ex}"
               "{\\normalfont\\large\\bfseries\\raggedright}}\n"
               "\\makeatother\n";
    }
    out +=
        "\\setlength{\\parindent}{0pt}\n"
        "\\setlength{\\parskip}{0.5ex}\n"
        // A part of a worked solution: in one piece, a size smaller, with less room around its
        // displays.
        "\\newenvironment{loesungsteil}{\\par\\noindent\\begin{minipage}{\\linewidth}\\small\n"
        "  \\setlength{\\parskip}{0pt}\\renewcommand{\\arraystretch}{0.9}"
        "\\setlength{\\abovedisplayskip}{2pt plus 1pt}"
        "\\setlength{\\belowdisplayskip}{2pt plus 1pt}\n"
        "  \\setlength{\\abovedisplayshortskip}{0pt plus 1pt}"
        "\\setlength{\\belowdisplayshortskip}{2pt plus 1pt}}\n"
        "  {\\end{minipage}\\par}\n"
        "\\newcommand{\\loesungstitel}[2]{{\\bfseries #1}\\quad #2\\quad\\ignorespaces}\n"
        "\\begin{document}\n";
    // Each group is a sheet of its own: it begins a new page, numbered from 1 again.
    const std::vector<SheetPart> parts = sheetParts(sheet);
    const bool mixed = mixedSheet(sheet);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k != 0) out += "\\clearpage\n\\setcounter{page}{1}\n";
        out += fmt::format("\\section*{{{} -- Arbeitsblatt{}}}\n",
                           sheetTitle(sheet), partSuffix(parts[k], ","));
        if (!sheet.solutions) {
            // For students: nothing that makes the solutions (see numberedExercises).
            out += fmt::format("Grenzen: ${}$ bis ${}$\\\\\nBlattcode: \\texttt{{{}}}\\par\n",
                               sheet.bounds.lower, sheet.bounds.upper, sheetCode(sheet));
        } else {
            // The counts of several kinds are long: the head of such a sheet is set ragged right.
            if (mixed) out += "{\\raggedright\n";
            out += fmt::format("Grenzen: ${}$ bis ${}$, insgesamt ${}$ Aufgaben{}\\\\\n",
                               sheet.bounds.lower, sheet.bounds.upper, groupedText(sheet.total, "\\,"),
                               sheet.wholeDistance ? " mit ganzzahligem Abstand" : "");
            if (mixed) out += kindCounts(sheet, "\\,") + "\\\\\n";
            if (sheet.seed) {
                out += fmt::format("Startwert: {}\\\\\n", *sheet.seed);
            } else {
                out += "Aufgaben nach Nummer gewählt\\\\\n";
            }
            std::string again;
            if (sheet.repeatAddress) {
                again = "{\\small\\texttt{" + texTyped(sheet.repeatAddress->address, "/&=#?") + "}}";
                if (!sheet.repeatAddress->note.empty()) {
                    again += " " + escaped(sheet.repeatAddress->note);
                }
            } else {
                // The command breaks between its words, a long path also after its slashes.
                again = "{\\small\\texttt{" + texTyped(sheet.command, "/") + "}}";
            }
            out += fmt::format("{{\\raggedright Dasselbe Blatt noch einmal: {}\\par}}\n\n", again);
            if (mixed) out += "\\par}\n";
        }
        out += "\\medskip\n";
        out += namedText(sheetTask(sheet), texNamed) + "\n\n";
        for (const WorkedExercise& e : parts[k].exercises) {
            appendExercise(out, e, numberedExercises(sheet));
        }
    }
    // The overview heads the solutions; a sheet's solutions follow it on its page, those of
    // groups and names each begin a new page, numbered from 1 again.
    if (sheet.solutions) {
        // The pages of the solutions have narrower margins at the top and bottom, and no room
        // between paragraphs but that of the solutions' own blocks.
        out += "\\clearpage\n\\newgeometry{margin=2cm,top=1.2cm,bottom=1.8cm}\n"
               "\\setlength{\\parskip}{0pt}\n";
        if (parts.size() > 1) out += "\\setcounter{page}{1}\n";
        appendOverview(out, sheet, parts);
        for (const SheetPart& part : parts) {
            if (parts.size() > 1) out += "\\clearpage\n\\setcounter{page}{1}\n";
            out += fmt::format("\\section*{{Lösungen{}}}\n", partSuffix(part, ""));
            for (const WorkedExercise& e : part.exercises) appendSolution(out, e, sheet.pictures);
        }
    }
    out += "\\end{document}\n";
    return out;
}

}  // namespace windschief
