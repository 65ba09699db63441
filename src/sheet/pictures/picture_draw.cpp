// The picture of a solution drawn for paper: as TikZ for pdflatex and as inline SVG for HTML.
// Both draw the same model (picture.hpp), in centimetres.
#include <fmt/format.h>

#include <cmath>
#include <tuple>

#include "sheet/pictures/picture.hpp"

namespace windschief {

namespace {

// Turns one Picture into TikZ text for pdflatex and into an inline SVG element for HTML, with
// model centimetres used directly as units and SVG's y flipped by negating it. Both writers draw
// in the same order: the axes with ticks, scale number and name, then g and h (the rear one broken
// at a skew crossing), then what each pair kind adds; Identical and Intersecting return early, so
// only Skew and Parallel reach the dashed perpendicular and the two feet. Every SVG mark also
// carries its space coordinates and its label offsets as data attributes, so that a page can turn
// the picture. Captions and the aria label come from turnWords and are empty for the textbook
// view.
struct Direction {
    double x = 0;
    double y = 0;
};

// The unit vector of the segment on paper.
Direction directionOf(const PaperSegment& s)
{
    // The segment needs distinct ends: a zero length gives n = 0 and the division yields no usable
    // direction.
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double n = std::hypot(dx, dy);
    return {dx / n, dy / n};
}

// A number of centimetres with three decimals; "-0.000" written as "0.000".
std::string cm(double v)
{
    // Any value that rounds to zero from below, e.g. -0.0004, prints as "-0.000"; it is rewritten
    // so that equal points always produce equal text in both outputs.
    std::string text = fmt::format("{:.3f}", v);
    if (text == "-0.000") text = "0.000";
    return text;
}

std::string tikzPoint(PaperPoint p)
{
    // E.g. the paper point (1.25, -0.5) becomes "(1.250,-0.500)".
    return fmt::format("({},{})", cm(p.x), cm(p.y));
}

// SVG's y runs downwards.
std::string svgX(PaperPoint p)
{
    return cm(p.x);
}

std::string svgY(PaperPoint p)
{
    // A point 2 cm above the paper origin gets y="-2.000"; the viewBox starts at -maxY to match.
    return cm(-p.y);
}

std::string svgLine(PaperPoint from, PaperPoint to, const char* cls, const std::string& data)
{
    // data is pasted straight after the coordinates, so it must begin with a space, as the strings
    // from at, fromTo and offset do.
    return fmt::format("<line class=\"{}\" x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\"{}/>\n", cls,
                       svgX(from), svgY(from), svgX(to), svgY(to), data);
}

std::string spaceText(const SpacePoint& p)
{
    // The three space coordinates separated by spaces, e.g. "1.000 -2.000 0.500", in the same
    // three-decimal form as the paper coordinates.
    return fmt::format("{} {} {}", cm(p.x1), cm(p.x2), cm(p.x3));
}

std::string at(const SpacePoint& p)
{
    return fmt::format(" data-punkt=\"{}\"", spaceText(p));
}

std::string fromTo(const SpacePoint& p, const SpacePoint& q)
{
    return fmt::format(" data-von=\"{}\" data-bis=\"{}\"", spaceText(p), spaceText(q));
}

// How far a label stands from its point on paper, in cm, y upwards.
std::string offset(PaperPoint anchor, PaperPoint label)
{
    // The offset is in paper coordinates, not SVG's: anchor (1, 1) and label (1.2, 0.7) give
    // "0.200 -0.300".
    return fmt::format(" data-versatz=\"{} {}\"", cm(label.x - anchor.x), cm(label.y - anchor.y));
}

// Where a line's name stands: at the end of the line it is nearer, so that it stays beside that
// end when the page turns the picture.
std::string nearerEnd(const PaperSegment& line, const SpacePoint& from, const SpacePoint& to,
                      PaperPoint label)
{
    // With the label 0.3 cm from line.from and 2 cm from line.to, the label is tied to from; on a
    // tie it is tied to to.
    const double toFrom = std::hypot(label.x - line.from.x, label.y - line.from.y);
    const double toTo = std::hypot(label.x - line.to.x, label.y - line.to.y);
    return toFrom < toTo ? at(from) + offset(line.from, label) : at(to) + offset(line.to, label);
}

// A name with a subscript, e.g. x with 1, in SVG text.
std::string svgText(PaperPoint p, const char* name, const char* sub, const char* cls,
                    const std::string& data)
{
    std::string text = fmt::format("<text class=\"{}\" x=\"{}\" y=\"{}\"{}>{}", cls, svgX(p),
                                   svgY(p), data, name);
    // An empty subscript adds no tspan; otherwise dy lowers the subscript by 0.08 user units,
    // which are centimetres here.
    if (*sub != '\0') {
        text += fmt::format("<tspan class=\"tief\" dy=\"0.08\">{}</tspan>", sub);
    }
    return text + "</text>\n";
}

// Indexed by axis number 0 to 2, so axis i is named x with subscript i + 1.
const char* const axisSubscript[] = {"1", "2", "3"};

const char* ariaKind(PairKind kind)
{
    switch (kind) {
    case PairKind::Intersecting:
        return "Schrägbild der Geraden g und h mit ihrem Schnittpunkt S";
    case PairKind::Parallel:
        return "Schrägbild der parallelen Geraden g und h mit dem Lot von B auf g";
    case PairKind::Identical:
        return "Schrägbild der Geraden g = h mit den Punkten A und B";
    // Skew falls through to the return after the switch, so any kind not listed above also gets
    // the skew wording.
    case PairKind::Skew:
        break;
    }
    return "Schrägbild der Geraden g und h mit dem gemeinsamen Lot";
}

std::string ariaLabel(const Picture& pic)
{
    // For the textbook view viewWords is empty, and the label is the kind's description alone.
    const std::string words = viewWords(pic);
    return words.empty() ? std::string(ariaKind(pic.kind))
                         : fmt::format("{}, {}", ariaKind(pic.kind), words);
}

// A view in words a student reads at once: a turn by how far, without a sign, and which way
// seen from above (the scene turned, x3 upright; a half turn has no way), a tilt by how far and
// whether x3 tips towards the viewer or away.
std::string turnWords(const Picture& pic, const std::string& degrees, const std::string& axis)
{
    // degrees is a format string with one placeholder, filled through fmt::runtime with the
    // unsigned angle; axis is pasted in as it stands, so the LaTeX and HTML variants pass markup.
    const PictureView v = pic.view;
    std::string out;
    if (v.aboutX3 != 0) {
        // Worked example: aboutX3 = -30 and tilt = 20 give "um 30° im Uhrzeigersinn um die
        // x3-Achse gedreht und um 20° nach hinten gekippt"; aboutX3 = 180 or -180 gives no
        // direction.
        const char* way = std::abs(v.aboutX3) == 180 ? ""
                          : v.aboutX3 > 0            ? " gegen den Uhrzeigersinn"
                                                     : " im Uhrzeigersinn";
        out = fmt::format("um {}{} um die {} gedreht",
                          fmt::format(fmt::runtime(degrees), std::abs(v.aboutX3)), way, axis);
    }
    // " und " is put in only when a turn came first, so a tilt alone starts the text directly with
    // "um".
    if (v.tilt != 0) {
        out += fmt::format("{}um {} nach {} gekippt", out.empty() ? "" : " und ",
                           fmt::format(fmt::runtime(degrees), std::abs(v.tilt)),
                           v.tilt < 0 ? "vorn" : "hinten");
    }
    // Both angles zero give an empty string.
    return out;
}

}  // namespace

std::string viewWords(const Picture& pic)
{
    // An empty string means no caption and no extra words in the aria label.
    if (pic.view.textbook()) return "";
    return turnWords(pic, "{}°", "x3-Achse");
}

std::string viewWordsLatex(const Picture& pic)
{
    if (pic.view.textbook()) return "";
    return turnWords(pic, "${}^\\circ$", "$x_3$-Achse");
}

std::string viewWordsHtml(const Picture& pic)
{
    if (pic.view.textbook()) return "";
    // The axis's name kept on one line with its hyphen.
    return turnWords(pic, "{}°",
                     "<span style=\"white-space: nowrap\"><var>x</var><sub>3</sub>-Achse</span>");
}

std::string tikzCaption(const Picture& pic)
{
    if (pic.view.textbook()) return "";
    // The words start with "um" from turnWords; dropping the first character and prepending "U"
    // starts the caption with a capital.
    return "{\\scriptsize U" + viewWordsLatex(pic).substr(1) + "\\par}";
}

namespace {

// The caption below a picture whose view is not the books'.
std::string svgCaption(const Picture& pic)
{
    if (pic.view.textbook()) return "";
    // The same capitalisation as the TikZ caption; the div follows the svg so that the style rule
    // "svg.skizze + div.ansicht" applies to it.
    return "<div class=\"ansicht\">U" + viewWordsHtml(pic).substr(1) + "</div>\n";
}

}  // namespace

std::string tikzPicture(const Picture& pic)
{
    // x=1cm and y=1cm let model centimetres be written unchanged as TikZ coordinates.
    std::string out = "\\begin{tikzpicture}[x=1cm,y=1cm,font=\\small]\n";
    // Fixing the bounding box to the model's extent makes the printed size independent of where
    // labels happen to fall.
    out += fmt::format("\\useasboundingbox ({},{}) rectangle ({},{});\n", cm(pic.minX),
                       cm(pic.minY), cm(pic.maxX), cm(pic.maxY));
    for (std::size_t i = 0; i < pic.axes.size(); ++i) {
        const PictureAxis& axis = pic.axes[i];
        out += fmt::format("\\draw[->,gray!70!black] {} -- {};\n", tikzPoint(axis.line.from),
                           tikzPoint(axis.line.to));
        const Direction d = directionOf(axis.line);
        for (const PaperPoint& t : axis.ticks) {
            // (-d.y, d.x) is the axis direction turned by 90°, so each tick stands across the axis
            // with total length 2·tickHalf; for an axis along x, d = (1, 0) and the tick runs from
            // t + (0, tickHalf) to t − (0, tickHalf).
            const PaperPoint p{t.x - d.y * tickHalf, t.y + d.x * tickHalf};
            const PaperPoint q{t.x + d.y * tickHalf, t.y - d.x * tickHalf};
            out += fmt::format("\\draw[gray!70!black] {} -- {};\n", tikzPoint(p), tikzPoint(q));
        }
        if (axis.firstTick) {
            // Doubled braces are literal braces in fmt, giving TeX's {…} around the node text.
            out += fmt::format("\\node[gray!70!black,font=\\scriptsize] at {} {{{}}};\n",
                               tikzPoint(*axis.firstTick), axis.scaleValue);
        }
        out += fmt::format("\\node at {} {{$x_{}$}};\n", tikzPoint(axis.label),
                           axisSubscript[i]);
    }
    // Where skew lines cross, the line behind is drawn in two pieces with the gap between.
    const bool gBehind = pic.crossing && !pic.crossing->gInFront;
    const bool hBehind = pic.crossing && pic.crossing->gInFront;
    const auto tikzLine = [&](const char* colour, const PaperSegment& line, bool behind) {
        if (!behind) {
            return fmt::format("\\draw[thick,{}] {} -- {};\n", colour, tikzPoint(line.from),
                               tikzPoint(line.to));
        }
        // rearPieces supplies both pieces of whichever line is behind; the segment passed in is
        // not used in this case.
        const auto [first, second] = rearPieces(pic);
        return fmt::format("\\draw[thick,{}] {} -- {} {} -- {};\n", colour,
                           tikzPoint(first.from), tikzPoint(first.to), tikzPoint(second.from),
                           tikzPoint(second.to));
    };
    out += tikzLine("blue!70!black", pic.g, gBehind);
    // For identical lines only g is drawn, with both marked points and the single label "g = h"; h
    // is never drawn.
    if (pic.kind == PairKind::Identical) {
        out += fmt::format("\\fill[blue!70!black] {} circle[radius=0.06];\n",
                           tikzPoint(pic.footG));
        out += fmt::format("\\fill[blue!70!black] {} circle[radius=0.06];\n",
                           tikzPoint(pic.footH));
        out += fmt::format("\\node[blue!70!black] at {} {{$g = h$}};\n", tikzPoint(pic.labelG));
        out += fmt::format("\\node at {} {{${}$}};\n", tikzPoint(pic.labelFootG), pic.nameG);
        out += fmt::format("\\node at {} {{${}$}};\n", tikzPoint(pic.labelFootH), pic.nameH);
        return out + "\\end{tikzpicture}\n";
    }
    out += tikzLine("red!70!black", pic.h, hBehind);
    if (pic.kind == PairKind::Intersecting) {
        // For intersecting lines footG is the intersection point, marked and named S; footH is not
        // drawn.
        out += fmt::format("\\fill {} circle[radius=0.07];\n", tikzPoint(pic.footG));
        out += fmt::format("\\node[blue!70!black] at {} {{$g$}};\n", tikzPoint(pic.labelG));
        out += fmt::format("\\node[red!70!black] at {} {{$h$}};\n", tikzPoint(pic.labelH));
        out += fmt::format("\\node at {} {{$S$}};\n", tikzPoint(pic.labelFootG));
        return out + "\\end{tikzpicture}\n";
    }
    // Only Skew and Parallel get here, so the dashed perpendicular and both coloured feet belong
    // to those two kinds.
    out += fmt::format("\\draw[thick,dashed] {} -- {};\n", tikzPoint(pic.perpendicular.from),
                       tikzPoint(pic.perpendicular.to));
    out += fmt::format("\\fill[blue!70!black] {} circle[radius=0.06];\n", tikzPoint(pic.footG));
    out += fmt::format("\\fill[red!70!black] {} circle[radius=0.06];\n", tikzPoint(pic.footH));
    out += fmt::format("\\node[blue!70!black] at {} {{$g$}};\n", tikzPoint(pic.labelG));
    out += fmt::format("\\node[red!70!black] at {} {{$h$}};\n", tikzPoint(pic.labelH));
    const auto name = [](const char* base, const char* sub) {
        // E.g. base "B" with sub "1" gives "B_1" inside the math mode; an empty sub gives just
        // "B".
        return *sub == '\0' ? std::string(base) : fmt::format("{}_{}", base, sub);
    };
    out += fmt::format("\\node at {} {{${}$}};\n", tikzPoint(pic.labelFootG),
                       name(pic.nameG, pic.subG));
    out += fmt::format("\\node at {} {{${}$}};\n", tikzPoint(pic.labelFootH),
                       name(pic.nameH, pic.subH));
    out += "\\end{tikzpicture}\n";
    return out;
}

std::string svgPicture(const Picture& pic)
{
    // The viewBox and the CSS width share these numbers, so one user unit is one centimetre on
    // screen.
    const double width = pic.maxX - pic.minX;
    const double height = pic.maxY - pic.minY;
    // Each mark carries where it lies in space (data-von, data-bis, data-punkt; a label also how
    // far it stands from that point on paper, data-versatz), so that a page can turn the picture.
    std::string out = fmt::format(
        "<svg class=\"skizze\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"{} {} {} {}\" "
        "style=\"width: {}cm; max-width: 100%; height: auto\" role=\"img\" "
        "aria-label=\"{}\" "
        "data-skala=\"{}\">\n",
        cm(pic.minX), cm(-pic.maxY), cm(width), cm(height), cm(width), ariaLabel(pic),
        pic.scale);
    if (!pic.view.textbook()) {
        // The page's turning starts from the picture's view.
        out.insert(out.size() - 2, fmt::format(" data-drehung=\"{}\"", pic.view.aboutX3));
        if (pic.view.tilt != 0) {
            out.insert(out.size() - 2, fmt::format(" data-neigung=\"{}\"", pic.view.tilt));
        }
    }
    for (std::size_t i = 0; i < pic.axes.size(); ++i) {
        const PictureAxis& axis = pic.axes[i];
        const Direction d = directionOf(axis.line);
        const PaperPoint tip = axis.line.to;
        // The shaft stops arrowLength short of the tip so that its round cap does not show through
        // the point of the arrowhead.
        const PaperPoint back{tip.x - d.x * arrowLength, tip.y - d.y * arrowLength};
        const std::string along = fmt::format(" data-achse=\"{}\"", i + 1);
        out += svgLine(axis.line.from, back, "achse",
                       along + fromTo(axisPoint(i, axis.lo), axisPoint(i, axis.hi)));
        // left and right lie arrowHalf either side of the shaft's end, making the arrowhead a
        // triangle with the tip.
        const PaperPoint left{back.x - d.y * arrowHalf, back.y + d.x * arrowHalf};
        const PaperPoint right{back.x + d.y * arrowHalf, back.y - d.x * arrowHalf};
        out += fmt::format("<polygon class=\"pfeil\" points=\"{},{} {},{} {},{}\"{}/>\n",
                           svgX(tip), svgY(tip), svgX(right), svgY(right), svgX(left), svgY(left),
                           along + fromTo(axisPoint(i, axis.lo), axisPoint(i, axis.hi)));
        for (std::size_t k = 0; k < axis.ticks.size(); ++k) {
            const PaperPoint t = axis.ticks[k];
            // The ends in the order the web page draws them, so that its first drawing of the
            // picture changes nothing.
            out += svgLine({t.x + d.y * tickHalf, t.y - d.x * tickHalf},
                           {t.x - d.y * tickHalf, t.y + d.x * tickHalf}, "strich",
                           along + at(axisPoint(i, axis.tickValues[k])));
        }
        if (axis.firstTick) {
            // t is the scale point projected anew with the picture's scale and view; the label's
            // offset is measured from it.
            const PaperPoint t = projectPoint(axisPoint(i, axis.scaleValue), pic.scale, pic.view);
            out += fmt::format("<text class=\"skala\" x=\"{}\" y=\"{}\"{}>{}</text>\n",
                               svgX(*axis.firstTick), svgY(*axis.firstTick),
                               at(axisPoint(i, axis.scaleValue)) + offset(t, *axis.firstTick),
                               axis.scaleValue);
        }
        // The axis name is tied to the axis's far end in space and to the arrow tip on paper.
        out += svgText(axis.label, "x", axisSubscript[i], "name",
                       at(axisPoint(i, axis.hi)) + offset(tip, axis.label));
    }
    // Where skew lines cross, the line behind is drawn first, then a white stroke along the line
    // in front that leaves the gap out of it, then the line in front. The stroke carries where it
    // lies in space as the lines do (the page shows it in the sheet's view only).
    const std::string lineG = svgLine(pic.g.from, pic.g.to, "g", fromTo(pic.gFrom, pic.gTo));
    const std::string lineH = svgLine(pic.h.from, pic.h.to, "h", fromTo(pic.hFrom, pic.hTo));
    if (pic.crossing) {
        const PictureCrossing& c = *pic.crossing;
        // Drawing order matters: the rear line first, then the white cover, then the front line,
        // so the cover hides only the rear line.
        out += c.gInFront ? lineH : lineG;
        out += svgLine(c.cover.from, c.cover.to, "luecke",
                       fmt::format(" stroke-width=\"{}\"", cm(c.coverWidth)) +
                           fromTo(c.coverFrom, c.coverTo));
        out += c.gInFront ? lineG : lineH;
    } else {
        // Without a crossing only g is written here; h follows after the Identical branch, so
        // identical lines never draw h.
        out += lineG;
    }
    if (pic.kind == PairKind::Identical) {
        // Both marked points are drawn in g's colour, each with its own space position for the
        // page.
        for (const auto& [p, space, name] : {std::tuple{pic.footG, pic.footGSpace, pic.nameG},
                                             std::tuple{pic.footH, pic.footHSpace, pic.nameH}}) {
            out += fmt::format("<circle class=\"fg\" cx=\"{}\" cy=\"{}\" r=\"0.07\"{}/>\n",
                               svgX(p), svgY(p), at(space));
        }
        out += svgText(pic.labelG, "g = h", "", "name g",
                       nearerEnd(pic.g, pic.gFrom, pic.gTo, pic.labelG));
        out += svgText(pic.labelFootG, pic.nameG, "", "name",
                       at(pic.footGSpace) + offset(pic.footG, pic.labelFootG));
        out += svgText(pic.labelFootH, pic.nameH, "", "name",
                       at(pic.footHSpace) + offset(pic.footH, pic.labelFootH));
        return out + "</svg>\n" + svgCaption(pic);
    }
    if (!pic.crossing) out += lineH;
    if (pic.kind == PairKind::Intersecting) {
        // The intersection point is black through class s, whose rule is in svgKindsStyle rather
        // than svgPictureStyle.
        out += fmt::format("<circle class=\"s\" cx=\"{}\" cy=\"{}\" r=\"0.08\"{}/>\n",
                           svgX(pic.footG), svgY(pic.footG), at(pic.footGSpace));
        out +=
            svgText(pic.labelG, "g", "", "name g", nearerEnd(pic.g, pic.gFrom, pic.gTo, pic.labelG));
        out +=
            svgText(pic.labelH, "h", "", "name h", nearerEnd(pic.h, pic.hFrom, pic.hTo, pic.labelH));
        out += svgText(pic.labelFootG, "S", "", "name",
                       at(pic.footGSpace) + offset(pic.footG, pic.labelFootG));
        return out + "</svg>\n" + svgCaption(pic);
    }
    // The perpendicular's space ends are the two feet, matching its paper ends as drawn in the
    // TikZ output.
    out += svgLine(pic.perpendicular.from, pic.perpendicular.to, "lot",
                   fromTo(pic.footGSpace, pic.footHSpace));
    out += fmt::format("<circle class=\"fg\" cx=\"{}\" cy=\"{}\" r=\"0.07\"{}/>\n",
                       svgX(pic.footG), svgY(pic.footG), at(pic.footGSpace));
    out += fmt::format("<circle class=\"fh\" cx=\"{}\" cy=\"{}\" r=\"0.07\"{}/>\n",
                       svgX(pic.footH), svgY(pic.footH), at(pic.footHSpace));
    out += svgText(pic.labelG, "g", "", "name g", nearerEnd(pic.g, pic.gFrom, pic.gTo, pic.labelG));
    out += svgText(pic.labelH, "h", "", "name h", nearerEnd(pic.h, pic.hFrom, pic.hTo, pic.labelH));
    out += svgText(pic.labelFootG, pic.nameG, pic.subG, "name",
                   at(pic.footGSpace) + offset(pic.footG, pic.labelFootG));
    out += svgText(pic.labelFootH, pic.nameH, pic.subH, "name",
                   at(pic.footHSpace) + offset(pic.footH, pic.labelFootH));
    out += "</svg>\n";
    return out + svgCaption(pic);
}

// The style of the SVG pictures, for the sheet's style sheet.
const char* const svgPictureStyle =
    "svg.skizze { display: block; margin: 0.6em auto; }\n"
    "svg.skizze line { stroke-linecap: round; }\n"
    "svg.skizze line.achse, svg.skizze line.strich { stroke: #555; stroke-width: 0.02; }\n"
    "svg.skizze .pfeil { fill: #555; }\n"
    "svg.skizze line.g { stroke: #1f4e9c; stroke-width: 0.045; }\n"
    "svg.skizze line.h { stroke: #a8261b; stroke-width: 0.045; }\n"
    "svg.skizze line.luecke { stroke: #fff; stroke-linecap: butt; }\n"
    "svg.skizze line.lot { stroke: #000; stroke-width: 0.035; stroke-dasharray: 0.12 0.08; }\n"
    "svg.skizze circle.fg { fill: #1f4e9c; }\n"
    "svg.skizze circle.fh { fill: #a8261b; }\n"

    "svg.skizze text { font-family: serif; font-size: 0.34px; text-anchor: middle; "
    "dominant-baseline: central; }\n"
    "svg.skizze text.g { fill: #1f4e9c; font-style: italic; }\n"
    "svg.skizze text.h { fill: #a8261b; font-style: italic; }\n"
    "svg.skizze text.name { font-style: italic; }\n"
    "svg.skizze text.skala { font-size: 0.26px; fill: #555; }\n"
    "svg.skizze tspan.tief { font-size: 0.24px; font-style: normal; }\n"
    "svg.skizze + div.ansicht { margin: 0 auto 0.4em; font-size: 0.8em; text-align: center; }\n";

// The rule for the intersection point's circle, kept apart from svgPictureStyle.
const char* const svgKindsStyle = "svg.skizze circle.s { fill: #000; }\n";

}  // namespace windschief
