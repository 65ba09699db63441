/*
 * Builds the worked solution of a pair of lines as a list of Steps, each made of Parts: prose,
 * which is text spans with inline Math, or rows of Math, optionally marked as able to stand side
 * by side. All numbers come precomputed in the WorkedExercise and its kindSteps; the functions
 * here only arrange them into tokens, in reading order. lineSolution always opens with the
 * direction test, then appends the point test and parallel distance, or the set-equal system and
 * skew distance, according to e.kind and e.kindSteps.shown. Afterwards it reads hints and
 * firstBlock from the positions of steps it has already pushed.
 */
#include "sheet/solution/solution.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "sheet/model/kind_steps.hpp"

namespace windschief {

namespace {

// Indexed by equation 0 to 2 for the labels (I) to (III); digit is indexed by coordinate for the
// indices x₁ to x₃.
const char* const roman[] = {"I", "II", "III"};
const char* const digit[] = {"1", "2", "3"};

Big magnitude(Big v)
{
    return v < 0 ? -v : v;
}

// Euclid on the magnitudes, so the result is never negative: (6, -4) goes to (4, 2), then (2, 0),
// and returns 2; (0, 0) returns 0.
Big gcdOf(Big x, Big y)
{
    x = magnitude(x);
    y = magnitude(y);
    while (y != 0) {
        const Big rest = x % y;
        x = y;
        y = rest;
    }
    return x;
}

Part prose(std::vector<Span> spans)
{
    Part p;
    p.kind = PartKind::Prose;
    p.prose = std::move(spans);
    return p;
}

Part rows(std::vector<Row> lines)
{
    Part p;
    p.kind = PartKind::Rows;
    p.rows = std::move(lines);
    return p;
}

// Lines that may stand side by side.
Part side(std::vector<Row> lines)
{
    Part p = rows(std::move(lines));
    p.sideBySide = true;
    return p;
}

Row line(Math body)
{
    // A row without a label in front of its mathematics.
    return Row{{}, std::move(body)};
}

Math m(std::initializer_list<Token> tokens)
{
    return Math(tokens);
}

// The names of the two lines, as one-token Math, used as prose spans in every step.
const Math g{name("g")};
const Math h{name("h")};

// "(I)" as a label, "in (I):", "aus (II):".
Math equationLabel(int k, const char* before = nullptr)
{
    Math out;
    if (before != nullptr) out.push_back(text(before));
    out.push_back(label(roman[k]));
    // The colon only follows a leading word, so a bare equation label stays "(I)" while "in (I):"
    // gets one.
    if (before != nullptr) out.push_back(op(Op::Colon));
    return out;
}

// p/q as the quotient it is computed from, or nothing where it is written as its lowest terms
// already: "4/(-1)" before -4, "6/4" before 3/2, nothing before 3/4.
Math rawQuotient(Big p, Big q)
{
    // With q = 1 the quotient is always written out, so a whole result such as 4/1 still shows
    // where it came from; otherwise only when reducing changes p or q, as with 6/4 becoming 3/2.
    const Fraction lowest = fraction(p, q);
    if (q != 1 && lowest.p == p && lowest.q == q) return {};
    return quotient({whole(p)}, {factor(q)});
}

// "+ 2·x" or "- 2·x" after a term, for the coefficient c, with x as a factor; "+ x" and "- x"
// for 1 and -1, as a book writes them.
Math plusTimes(Big c, const Token& x)
{
    // The sign goes into the operator and only the magnitude is written: c = -3 gives "- 3·x" and
    // c = 1 gives "+ x". A zero coefficient is written as "+ 0·x".
    Math out{op(c < 0 ? Op::Minus : Op::Plus)};
    if (magnitude(c) != 1) out = out + whole(magnitude(c)) + op(Op::Times);
    return out + x;
}

// constant + c·x, or c·x alone for the constant 0, with x as a factor: "9 - 3·(-1)", "6·(-1)".
Math constantPlusTimes(Big constant, Big c, const Token& x)
{
    if (constant != 0) return Math{whole(constant)} + plusTimes(c, x);
    Math out = plusTimes(c, x);
    // plusTimes always starts with an operator; for a positive c the leading plus is dropped
    // ("6·(-1)"), while a negative c keeps its minus ("- 6·x").
    if (c > 0) out.erase(out.begin());
    return out;
}

// constant + c1·v1 + c2·v2 ...: the constant left out when 0, the terms as linear writes them.
Math sum(Big constant, const std::vector<std::pair<Big, Math>>& terms)
{
    bool any = false;
    // When every coefficient is 0 the constant stands alone, even when it is itself 0.
    for (const auto& term : terms) any = any || term.first != 0;
    if (!any) return {whole(constant)};
    const Math rest = linear(terms);
    if (constant == 0) return rest;
    Math out{whole(constant)};
    // linear may begin with a minus for a negative first term; then no plus is inserted, giving "3
    // - s" and not "3 + - s".
    if (rest.front().atom != Atom::Op) out.push_back(op(Op::Plus));
    return out + rest;
}

// k·x with k as a factor: x alone for k = 1, -x for k = -1.
Math scaled(const Fraction& k, const Token& x)
{
    if (k == Fraction{1, 1}) return {x};
    if (k == Fraction{-1, 1}) return {op(Op::Minus), x};
    return {factor(k), op(Op::Times), x};
}

// A point's position along a line: a + r·u, with "- 2·u" for r = -2 and "- u" for r = -1.
Math along(const char* point, const Fraction& r, const char* direction)
{
    // The sign of r goes into the operator and its magnitude into the coefficient: r = -2 gives "a
    // - 2·u", r = 1/2 gives "a + 1/2·u", r = -1 gives "a - u". Only ±1 drops the number, so r = 0
    // shows "+ 0·u".
    Math out{vec(point), op(r.p < 0 ? Op::Minus : Op::Plus)};
    if (magnitude(r.p) != 1 || r.q != 1) {
        out = out + fractionToken(Fraction{magnitude(r.p), r.q}) + op(Op::Times);
    }
    return out + vec(direction);
}

// ", also x = v" after an equation c·x = ..., where c is not 1.
Math solvedFor(const char* unknown, const Fraction& value)
{
    return m({op(Op::Comma), text("also"), name(unknown), op(Op::Equals), fractionToken(value)});
}

// The elimination of one unknown from the equations (first) and (second), c1·x + ... and
// c2·x + ...: the smallest multipliers p·(second) + q·(first) with p > 0 that cancel x, as a
// label "2·(II) - (I):" with the positive term first.
struct Elimination {
    Big p = 1;  // of the second equation
    Big q = 0;  // of the first
    Math label;
};

// "p·(second) + q·(first):" with the positive term first.
Math eliminationLabel(int first, Big q, int second, Big p)
{
    // The coefficient of a first-written label must be positive so that linear writes no leading
    // minus. With q = -1 and p = 2 the label reads "2·(II) - (I):".
    std::vector<std::pair<Big, Math>> terms;
    if (q > 0) {
        terms = {{q, equationLabel(first)}, {p, equationLabel(second)}};
    } else {
        terms = {{p, equationLabel(second)}, {q, equationLabel(first)}};
    }
    return linear(terms) + op(Op::Colon);
}

Elimination eliminate(int first, Big c1, int second, Big c2)
{
    // p = c1/d and q = -c2/d make p·c2 + q·c1 = 0. For c1 = 2, c2 = 3 this gives 2·(II) - 3·(I).
    // For c1 = -4, c2 = 6 it gives p = -2, q = -3, which the flip below turns into p = 2, q = 3,
    // and 2·6 + 3·(-4) = 0.
    const Big d = gcdOf(c1, c2);
    Elimination el;
    el.p = c1 / d;
    el.q = -c2 / d;
    if (el.p < 0) el.p = -el.p, el.q = -el.q;
    el.label = eliminationLabel(first, el.q, second, el.p);
    return el;
}

// Is w = m·u? m from the first coordinate, then tested in the others up to the first that
// fails.
Step directions(const WorkedExercise& e)
{
    // m is taken from the first nonzero coordinate of u; the search stops at the third coordinate
    // without testing it.
    int first = 0;
    while (first < 2 && component(e.u, first) == 0) ++first;
    const std::int64_t u0 = component(e.u, first);
    const std::int64_t w0 = component(e.w, first);
    const Fraction k = fraction(w0, u0);
    std::vector<Row> lines;
    const auto coordinate = [](int c) { return Math{name("x", digit[c]), op(Op::Colon)}; };
    // The first row reads "m = w_f/u_f = raw quotient = m" for that coordinate f.
    lines.push_back(Row{coordinate(first),
                        chain({m({name("m")}),
                               quotient({name("w", digit[first])}, {name("u", digit[first])}),
                               rawQuotient(w0, u0), {fractionToken(k)}})});
    bool multiples = true;
    // The loop stops after the first coordinate where k·u_c misses w_c, so later coordinates are
    // not shown. For u = (2, 1, 3) and w = (4, 2, 5), k = 2: x₂ gives 2 = w₂, x₃ gives 6 ≠ 5 = w₃,
    // and the rows end there.
    for (int c = 0; c < 3 && multiples; ++c) {
        if (c == first) continue;
        const std::int64_t uc = component(e.u, c);
        const std::int64_t wc = component(e.w, c);
        const Fraction ku = multiply(k, {uc, 1});
        Math body = chain({m({name("m"), op(Op::Times), name("u", digit[c])}),
                           m({factor(k), op(Op::Times), factor(uc)}), {fractionToken(ku)}});
        // The comparison is exact: a fractional k·u_c never equals the whole w_c.
        if (ku.q == 1 && ku.p == wc) {
            body = body + m({op(Op::Equals), name("w", digit[c])});
        } else {
            body = body + m({op(Op::NotEquals), whole(wc), op(Op::Equals), name("w", digit[c])});
            multiples = false;
        }
        lines.push_back(Row{coordinate(c), body});
    }
    // In this file the second field is true only for the steps CrossingCheck, RightAngles,
    // FormulaCheck and ParallelCheck.
    Step step{StepId::Directions, false, {}};
    step.parts.push_back(prose({{"Richtungen: Ist ", m({vec("w"), op(Op::Equals), name("m"),
                                                        op(Op::Times), vec("u")})},
                                {"?", {}}}));
    step.parts.push_back(side(std::move(lines)));
    if (multiples) {
        step.parts.push_back(prose(
            {{"Also ist ", m({vec("w"), op(Op::Equals)}) + scaled(k, vec("u"))},
             {": Die Richtungen sind Vielfache voneinander, ", g},
             {" und ", h},
             {" sind parallel oder identisch.", {}}}));
    } else {
        step.parts.push_back(prose({{"Also ist ", m({vec("w")})},
                                    {" kein Vielfaches von ", m({vec("u")})},
                                    {": ", g},
                                    {" und ", h},
                                    {" sind weder parallel noch identisch.", {}}}));
    }
    return step;
}

// B = A + t·u? t from each coordinate.
Step pointTest(const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    std::vector<Row> lines;
    // Each coordinate shows t = (b_c - a_c)/u_c, its raw quotient and the model's value l.t[c];
    // whether all three agree is taken from l.onLine, not recomputed here.
    for (int c = 0; c < 3; ++c) {
        const Math difference =
            m({name("b", digit[c]), op(Op::Minus), name("a", digit[c])});
        lines.push_back(Row{
            m({name("x", digit[c]), op(Op::Colon)}),
            chain({m({name("t")}), quotient(difference, {name("u", digit[c])}),
                   rawQuotient(component(e.ba, c), component(e.u, c)),
                   {fractionToken(l.t[static_cast<std::size_t>(c)])}})});
    }
    Step step{StepId::PointTest, false, {}};
    step.parts.push_back(prose({{"Punktprobe: Liegt ", m({name("B")})},
                                {" auf ", g},
                                {", ", m({vec("b"), op(Op::Equals), vec("a"), op(Op::Plus),
                                          name("t"), op(Op::Times), vec("u")})},
                                {"?", {}}}));
    step.parts.push_back(side(std::move(lines)));
    if (l.onLine) {
        step.parts.push_back(
            prose({{"Überall ", m({name("t"), op(Op::Equals), fractionToken(l.t[0])})},
                   {": ", m({name("B")})},
                   {" liegt auf ", g},
                   {", und da die Richtungen Vielfache voneinander sind, ist ", h},
                   {" dieselbe Gerade: ", g},
                   {" und ", h},
                   {" sind identisch.", {}}}));
        // A on h as well: a = b − t·u = b − (t/m)·w, so s = −t/m.
        const Fraction t = l.t[0];
        // -t/m as a fraction: -t.p·m.q over t.q·m.p. With t = 2 and m = -2 this gives -2/(-2) = 1.
        const Fraction sA = fraction(-t.p * l.m.q, t.q * l.m.p);
        step.parts.push_back(prose({{"Ebenso liegt ", m({name("A")})},
                                    {" auf ", h},
                                    {", ", m({vec("a"), op(Op::Equals), vec("b"), op(Op::Plus),
                                              name("s"), op(Op::Times), vec("w")})},
                                    {" mit ", m({name("s"), op(Op::Equals), op(Op::Minus)}) +
                                                  quotient({name("t")}, {name("m")})},
                                    {":", {}}}));
        // −t/m written out where it is not already s in lowest terms.
        const bool worked = t.q == 1 && l.m.q == 1 && (l.m.p < 0 || gcdOf(t.p, l.m.p) != 1);
        const std::array<Fraction, 3> aColumn{Fraction{e.a.x1, 1}, Fraction{e.a.x2, 1},
                                              Fraction{e.a.x3, 1}};
        step.parts.push_back(side(
            {line(chain({m({name("s")}),
                         worked ? Math{op(Op::Minus)} + quotient({factor(t)}, {factor(l.m)}) : Math{},
                         {fractionToken(sA)}})),
             line(along("b", sA, "w") + op(Op::Equals) + column(aColumn))}));
    } else {
        step.parts.push_back(prose({{"Die Werte von ", m({name("t")})},
                                    {" sind verschieden: ", m({name("B")})},
                                    {" liegt nicht auf ", g},
                                    {". Die Geraden ", g},
                                    {" und ", h},
                                    {" sind echt parallel.", {}}}));
    }
    return step;
}

// a + r·u = b + s·w, solved for r and s from the equations i and j and tested in the third.
void setEqual(Solution& out, const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    const auto u = [&](int c) -> Big { return component(e.u, c); };
    const auto w = [&](int c) -> Big { return component(e.w, c); };
    const auto ba = [&](int c) -> Big { return component(e.ba, c); };
    std::vector<Row> lines;
    // a + r·u = b + s·w rearranged per coordinate gives u_c·r - w_c·s = (b - a)_c, which are
    // equations (I) to (III).
    for (int c = 0; c < 3; ++c) {
        lines.push_back(Row{equationLabel(c),
                            linear({{u(c), {name("r")}}, {-w(c), {name("s")}}}) +
                                op(Op::Equals) + whole(ba(c))});
    }
    // The elimination the model chose, then the unknown eliminated from the equation `from`.
    const char* const y = l.eliminatesR ? "s" : "r";
    // y is the unknown left after the model's elimination and x the one eliminated; l.c and l.f
    // are the combined equation's coefficient and right side.
    const char* const x = l.eliminatesR ? "r" : "s";
    Math yLine = linear({{l.c, {name(y)}}}) + op(Op::Equals) + whole(l.f);
    if (l.c != 1) yLine = yLine + solvedFor(y, l.eliminatesR ? l.s : l.r);
    lines.push_back(Row{eliminationLabel(l.i, l.q, l.j, l.p), yLine});
    // In equation `from`, r has coefficient u and s has coefficient -w, so cx and cy swap with the
    // choice of eliminated unknown.
    const Big cx = l.eliminatesR ? u(l.from) : -w(l.from);
    const Big cy = l.eliminatesR ? -w(l.from) : u(l.from);
    // cx·x = (b - a)_from - cy·y, with y as the known value. For instance, 9 - 3·(-1) for (b - a)
    // = 9, cy = 3 and y = -1, and l.back as its value.
    Math xLine = linear({{cx, {name(x)}}}) + op(Op::Equals) +
                 constantPlusTimes(ba(l.from), -cy, factor(l.eliminatesR ? l.s : l.r)) +
                 op(Op::Equals) + fractionToken(l.back);
    if (cx != 1) xLine = xLine + solvedFor(x, l.eliminatesR ? l.r : l.s);
    lines.push_back(Row{equationLabel(l.from, "in"), xLine});
    // The third equation k is evaluated with both values; l.third is compared with (b - a)_k,
    // either confirmed or shown unequal.
    Math test = m({factor(u(l.k)), op(Op::Times), factor(l.r)}) + plusTimes(-w(l.k), factor(l.s)) +
                op(Op::Equals) + fractionToken(l.third);
    if (l.meets) {
        test = test + m({op(Op::Comma), text("stimmt")});
    } else {
        test = test + m({op(Op::NotEquals), whole(ba(l.k))});
    }
    lines.push_back(Row{equationLabel(l.k, "in"), test});
    Step step{StepId::SetEqual, false, {}};
    step.parts.push_back(
        prose({{"Gleichsetzen ", m({vec("a"), op(Op::Plus), name("r"), op(Op::Times), vec("u"),
                                    op(Op::Equals), vec("b"), op(Op::Plus), name("s"),
                                    op(Op::Times), vec("w")})},
               {", Koordinate für Koordinate geordnet:", {}}}));
    step.parts.push_back(rows(std::move(lines)));
    // Without a solution the step ends with the skew conclusion and returns, so no intersection
    // point and no CrossingCheck step are pushed.
    if (!l.meets) {
        step.parts.push_back(prose(
            {{"Widerspruch: Das System hat keine Lösung, ", g},
             {" und ", h},
             {" schneiden sich nicht. Da ihre Richtungen keine Vielfachen voneinander sind, "
              "sind sie windschief.",
              {}}}));
        out.steps.push_back(std::move(step));
        return;
    }
    step.parts.push_back(prose({{"Das System hat eine Lösung. Mit ",
                                 m({name("r"), op(Op::Equals), fractionToken(l.r)})},
                                {" in ", g},
                                {":", {}}}));
    step.parts.push_back(rows({line(m({vec("OS"), op(Op::Equals)}) + along("a", l.r, "u") +
                                    op(Op::Equals) + column(l.point))}));
    step.parts.push_back(prose({{"Die Geraden ", g},
                                {" und ", h},
                                {" schneiden sich im Punkt ", m({point("S", "", l.point)})},
                                {".", {}}}));
    out.steps.push_back(std::move(step));
    // A separate check step puts s into h and must reach the same point S.
    Step check{StepId::CrossingCheck, true, {}};
    check.parts.push_back(prose({{"Probe mit ", m({name("s"), op(Op::Equals),
                                                  fractionToken(l.s)})},
                                 {" in ", h},
                                 {":", {}}}));
    check.parts.push_back(rows({line(along("b", l.s, "w") + op(Op::Equals) + column(l.point) +
                                     m({op(Op::Comma), text("stimmt")}))}));
    out.steps.push_back(std::move(check));
}

// The distance of skew lines from the feet of their common perpendicular, and its checks.
void skewDistance(Solution& out, const WorkedExercise& e, bool mixed)
{
    const Token fgfh = difference("F_g", "F_h");
    Step normal{StepId::Normal, false, {}};
    // In a mixed solution the set-equal step came first, so the distance gets its own heading.
    if (mixed) normal.parts.push_back(prose({{"Ihr Abstand:", {}}}));
    // The cross product worked out coordinate by coordinate, n₁ = u₂·w₃ − u₃·w₂ and on, in numbers.
    std::vector<Row> coordinates;
    for (int c = 0; c < 3; ++c) {
        // Cyclic indices: c = 0 uses u₂w₃ - u₃w₂, c = 1 uses u₃w₁ - u₁w₃, and c = 2 uses u₁w₂ -
        // u₂w₁.
        const int p = (c + 1) % 3;
        const int q = (c + 2) % 3;
        coordinates.push_back(line(m({name("n", digit[c]), op(Op::Equals)}) +
                                   product(component(e.u, p), component(e.w, q)) +
                                   op(Op::Minus) + product(component(e.u, q), component(e.w, p)) +
                                   op(Op::Equals) + whole(component(e.n, c))));
    }
    Math n = m({vec("n"), op(Op::Equals), vec("u"), op(Op::Cross), vec("w"), op(Op::Equals),
                column(e.n)});
    // Where n has a common factor, n is also written as that factor times the shorter vector.
    if (e.nFactor != 1) n = n + m({op(Op::Equals), whole(e.nFactor), op(Op::Times), column(e.nShort)});
    normal.parts.push_back(prose({{"Normalenvektor ", m({vec("n"), op(Op::Equals), vec("u"),
                                                         op(Op::Cross), vec("w")})},
                                  {":", {}}}));
    normal.parts.push_back(side(std::move(coordinates)));
    normal.parts.push_back(prose({{"Also ", n}, {".", {}}}));
    out.steps.push_back(std::move(normal));

    Step system{StepId::FeetSystem, false, {}};
    system.parts.push_back(prose(
        {{"Lotfußpunkte ", m({name("F", "g"), op(Op::Equals), vec("a"), op(Op::Plus), name("r"),
                              op(Op::Times), vec("u")})},
         {" und ", m({name("F", "h"), op(Op::Equals), vec("b"), op(Op::Plus), name("s"),
                      op(Op::Times), vec("w")})},
         {": ", m({fgfh})},
         {" steht senkrecht auf ", m({vec("u")})},
         {" und ", m({vec("w")})},
         {", also ", m({fgfh, op(Op::Times), vec("u"), op(Op::Equals), whole(0)})},
         {" und ", m({fgfh, op(Op::Times), vec("w"), op(Op::Equals), whole(0)})},
         {":", {}}}));
    // Each product written out before it is ordered: F_h − F_g = (b − a) + s·w − r·u.
    const Math bMinusA{vec("b"), op(Op::Minus), vec("a")};
    const Math bracketed = Math{atom(Atom::ParenOpen)} + bMinusA + atom(Atom::ParenClose);
    // (F_h - F_g)·u = (b - a)·u + s·(w·u) - r·(u·u), written with the given constant and products.
    // Moving the constant over gives equation (I), uu·r - uw·s = e1; the same with w gives (II).
    const auto dotLine = [&](const char* by, Big constant, Big sw, Big ru) {
        return line(m({fgfh, op(Op::Times), vec(by), op(Op::Equals)}) +
                    sum(constant, {{sw, {name("s")}}, {-ru, {name("r")}}}) + op(Op::Equals) +
                    whole(0));
    };
    system.parts.push_back(rows(
        {line(m({fgfh, op(Op::Equals)}) + bracketed +
              m({op(Op::Plus), name("s"), op(Op::Times), vec("w"), op(Op::Minus), name("r"),
                 op(Op::Times), vec("u")})),
         dotLine("u", e.e1, e.uw, e.uu), dotLine("w", e.e2, e.ww, e.uw),
         Row{equationLabel(0), linear({{e.uu, {name("r")}}, {-e.uw, {name("s")}}}) +
                                   op(Op::Equals) + whole(e.e1)},
         Row{equationLabel(1), linear({{e.uw, {name("r")}}, {-e.ww, {name("s")}}}) +
                                   op(Op::Equals) + whole(e.e2)}}));
    out.steps.push_back(std::move(system));

    Step solved{StepId::FeetSolved, false, {}};
    std::vector<Row> lines;
    const Fraction r{e.r, 1};
    const Fraction s{e.s, 1};
    // With uw = 0 the equations do not couple: (I) gives r and (II) gives s directly. The s line
    // always gets its ", also s = ..." tail.
    if (e.uw == 0) {
        Math rLine = linear({{e.uu, {name("r")}}}) + op(Op::Equals) + whole(e.e1);
        if (e.uu != 1) rLine = rLine + solvedFor("r", r);
        Math sLine = linear({{-e.ww, {name("s")}}}) + op(Op::Equals) + whole(e.e2);
        sLine = sLine + solvedFor("s", s);
        lines = {Row{equationLabel(0, "aus"), rLine}, Row{equationLabel(1, "aus"), sLine}};
    } else {
        // (I) uu·r − uw·s = e1, (II) uw·r − ww·s = e2: r or s eliminated, whichever takes the
        // smaller multipliers; the other then from the equation where its coefficient is smaller.
        const Big cr[] = {e.uu, e.uw};
        const Big cs[] = {-e.uw, -e.ww};
        const Big rhs[] = {e.e1, e.e2};
        const Elimination byR = eliminate(0, cr[0], 1, cr[1]);
        const Elimination byS = eliminate(0, cs[0], 1, cs[1]);
        const auto most = [](const Elimination& el) {
            return std::max(magnitude(el.p), magnitude(el.q));
        };
        // Ties go to eliminating r. For uu = 14, uw = 7, ww = 9, eliminating r takes 2·(II) - (I),
        // largest 2, and eliminating s takes 7·(II) - 9·(I), largest 9, so r is eliminated.
        const bool eliminatesR = most(byR) <= most(byS);
        const Elimination& el = eliminatesR ? byR : byS;
        const Big* cx = eliminatesR ? cr : cs;
        const Big* cy = eliminatesR ? cs : cr;
        const char* const x = eliminatesR ? "r" : "s";
        const char* const y = eliminatesR ? "s" : "r";
        const Big xv = eliminatesR ? e.r : e.s;
        const Big yv = eliminatesR ? e.s : e.r;
        // The coefficient and right side of p·(II) + q·(I), in which x cancels.
        const Big c = el.p * cy[1] + el.q * cy[0];
        const Big f = el.p * rhs[1] + el.q * rhs[0];
        Math yLine = linear({{c, {name(y)}}}) + op(Op::Equals) + whole(f);
        if (c != 1) yLine = yLine + solvedFor(y, {yv, 1});
        // The equation with the smaller coefficient of x is used to get x back; on a tie, (I).
        const int from = magnitude(cx[1]) < magnitude(cx[0]) ? 1 : 0;
        Math xLine = linear({{cx[from], {name(x)}}}) + op(Op::Equals) +
                     constantPlusTimes(rhs[from], -cy[from], factor(yv)) + op(Op::Equals) +
                     whole(cx[from] * xv);
        if (cx[from] != 1) xLine = xLine + solvedFor(x, {xv, 1});
        lines = {Row{el.label, yLine}, Row{equationLabel(from, "in"), xLine}};
    }
    solved.parts.push_back(rows(std::move(lines)));
    out.steps.push_back(std::move(solved));

    Step feet{StepId::Feet, false, {}};
    feet.parts.push_back(side(
        {line(m({name("F", "g"), op(Op::Equals)}) + along("a", r, "u") + op(Op::Equals) +
              column(e.footG)),
         line(m({name("F", "h"), op(Op::Equals)}) + along("b", s, "w") + op(Op::Equals) +
              column(e.footH)),
         line(m({fgfh, op(Op::Equals), column(e.d)}))}));
    feet.parts.push_back(prose({{"Die Lotfußpunkte sind ", m({point("F", "g", e.footG)})},
                                {" und ", m({point("F", "h", e.footH)})},
                                {".", {}}}));
    out.steps.push_back(std::move(feet));

    Step right{StepId::RightAngles, true, {}};
    right.parts.push_back(side(
        {Row{m({text("Probe:")}), m({fgfh, op(Op::Times), vec("u"), op(Op::Equals)}) +
                                     dotTerms(e.d, e.u) + op(Op::Equals) + whole(0)},
         Row{{}, m({fgfh, op(Op::Times), vec("w"), op(Op::Equals)}) + dotTerms(e.d, e.w) +
                     op(Op::Equals) + whole(0)}}));
    out.steps.push_back(std::move(right));

    const Fraction squared{static_cast<Big>(e.distanceSquared), 1};
    Step distance{StepId::Distance, false, {}};
    // |F_gF_h| = √(sum of squares) = √d² = exact form; chain drops a piece equal to the one before
    // it, such as √9 followed by 3.
    Math d = chain({m({name("d")}), absolute({fgfh}), root(squareTerms(e.d)),
                    root({whole(squared.p)}), rootForm(squared)});
    // The decimal is added only when the root is not whole.
    if (e.root.inside != 1) d = d + op(Op::About) + decimalToken(e.distanceText);
    distance.parts.push_back(rows({Row{m({text("Abstand:")}), d}}));
    out.steps.push_back(std::move(distance));

    // A mixed solution already named the lines skew in the set-equal step, so only the pure skew
    // solution gets this conclusion.
    if (!mixed) {
        Step conclusion{StepId::Conclusion, false, {}};
        conclusion.parts.push_back(
            prose({{"Die Richtungen sind keine Vielfachen voneinander, und der Abstand ist "
                    "nicht 0: ",
                    g},
                   {" und ", h},
                   {" sind windschief.", {}}}));
        out.steps.push_back(std::move(conclusion));
    }

    // The check by the distance formula, the way it is taught with the Hesse normal form.
    Step check{StepId::FormulaCheck, true, {}};
    // n* for the shortest whole multiple of n: n₀ is the unit normal in German books.
    const Token n0 = vec("n", "*");
    check.parts.push_back(prose(
        {{"Probe mit der Abstandsformel ",
          m({name("d"), op(Op::Equals)}) +
              quotient(absolute(bracketed + op(Op::Times) + n0), absolute({n0}))},
         {"; ", m({n0})},
         {" ist das kürzeste ganzzahlige Vielfache von ", m({vec("n")})},
         {":", {}}}));
    const Fraction n0Squared{static_cast<Big>(e.n0Squared), 1};
    const Math n0Length = rootForm(n0Squared);
    // d = |D|/(k√m) = |D|·√m/(k·m), simplified: 9/√3 = 9√3/3 = 3√3.
    const Big dot0 = magnitude(e.dotN0);
    // A negative (b - a)·n* is shown inside absolute bars first, then resolved to its magnitude in
    // the chain.
    const Math dotAbs = e.dotN0 < 0 ? absolute({whole(e.dotN0)}) : Math{whole(dot0)};
    const auto k0 = static_cast<Big>(e.n0Root.outside);
    const auto m0 = static_cast<Big>(e.n0Root.inside);
    // The chain goes from |D|/|n*| through the resolved sign to the rationalised form when m0 ≠ 1.
    // For dotN0 = -12 with |n*| = 2√3: |-12|/(2√3) = 12/(2√3) = 12√3/6 = 2√3, matching rootForm of
    // d² = 12.
    Math d0 = chain({m({name("d")}), quotient(dotAbs, n0Length),
                     e.dotN0 < 0 ? quotient({whole(dot0)}, n0Length) : Math{},
                     m0 == 1 ? Math{}
                             : quotient(Math{whole(dot0)} + root({whole(m0)}), {whole(k0 * m0)}),
                     rootForm(squared)});
    check.parts.push_back(side({line(m({n0, op(Op::Equals), column(e.nShort)})),
                                line(bMinusA + op(Op::Equals) + column(e.ba))}));
    check.parts.push_back(rows(
        {line(bracketed + op(Op::Times) + n0 + op(Op::Equals) + dotTerms(e.ba, e.nShort) +
              op(Op::Equals) + whole(e.dotN0)),
         line(chain({absolute({n0}), root(squareTerms(e.nShort)), root({whole(n0Squared.p)}),
                     n0Length})),
         line(d0 + m({op(Op::Comma), text("wie oben")}))}));
    out.steps.push_back(std::move(check));
}

// The distance of parallel lines: the foot F of B on g, d = |FB|, and the check by the formula.
void parallelDistance(Solution& out, const WorkedExercise& e)
{
    const KindSteps& l = e.kindSteps;
    const Big dotBaU = dot(e.ba, e.u);
    const Big uu = dot(e.u, e.u);
    const Fraction& t = l.footT;
    const std::array<Fraction, 3>& foot = l.foot;
    std::array<Fraction, 3> fb{};
    for (int c = 0; c < 3; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // FB = b - F, computed exactly in fractions since F may have fractional coordinates.
        fb[k] = add({component(e.b, c), 1}, multiply({-1, 1}, foot[k]));
    }
    const Math bMinusA{vec("b"), op(Op::Minus), vec("a")};
    const Math bracketed = Math{atom(Atom::ParenOpen)} + bMinusA + atom(Atom::ParenClose);
    Step footStep{StepId::ParallelFoot, false, {}};
    footStep.parts.push_back(prose(
        {{"Abstand: Lotfußpunkt ", m({name("F")})},
         {" von ", m({name("B")})},
         {" auf ", g},
         {", ", m({name("F"), op(Op::Equals), vec("a"), op(Op::Plus), name("t"), op(Op::Times),
                   vec("u")})},
         {" mit ", m({vec("FB"), op(Op::Times), vec("u"), op(Op::Equals), whole(0)})},
         {", also ", m({name("t"), op(Op::Equals)}) +
                         quotient(bracketed + op(Op::Times) + vec("u"),
                                  m({vec("u"), op(Op::Times), vec("u")}))},
         {":", {}}}));
    // t = (b - a)·u / u·u, in terms, raw and reduced, followed by F = a + t·u and the vector FB.
    footStep.parts.push_back(side(
        {line(chain({m({name("t")}), quotient(dotTerms(e.ba, e.u), squareTerms(e.u)),
                     rawQuotient(dotBaU, uu), {fractionToken(t)}})),
         line(m({name("F"), op(Op::Equals)}) + along("a", t, "u") + op(Op::Equals) +
              column(foot)),
         line(m({vec("FB"), op(Op::Equals), column(fb)}))}));
    footStep.parts.push_back(
        prose({{"Der Lotfußpunkt ist ", m({point("F", "", foot)})}, {".", {}}}));
    out.steps.push_back(std::move(footStep));

    Step distance{StepId::ParallelDistance, false, {}};
    Math d = chain({m({name("d")}), absolute({vec("FB")}), root(squareTerms(fb)),
                    root({fractionToken(l.quotient)}), rootForm(l.quotient)});
    // As in the skew case, the decimal follows only a root that is not whole.
    if (l.inside != 1) d = d + op(Op::About) + decimalToken(e.distanceText);
    distance.parts.push_back(rows({line(d)}));
    out.steps.push_back(std::move(distance));

    Step check{StepId::ParallelCheck, true, {}};
    const Math crossed = bracketed + op(Op::Cross) + vec("u");
    check.parts.push_back(
        prose({{"Probe mit der Abstandsformel ",
                m({name("d"), op(Op::Equals)}) + quotient(absolute(crossed), absolute({vec("u")}))},
               {":", {}}}));
    const Fraction crossSquared{static_cast<Big>(l.crossSquared), 1};
    const Fraction uSquared{static_cast<Big>(l.uSquared), 1};
    check.parts.push_back(side({line(bMinusA + op(Op::Equals) + column(e.ba)),
                                line(crossed + op(Op::Equals) + column(l.baCrossU))}));
    // The formula check runs |(b - a) × u|, then |u|, then their quotient, ending at the same
    // exact form as the distance step.
    check.parts.push_back(rows(
        {line(chain({absolute(crossed), root(squareTerms(l.baCrossU)),
                     root({whole(crossSquared.p)}), rootForm(crossSquared)})),
         line(chain({absolute({vec("u")}), root(squareTerms(e.u)), root({whole(uSquared.p)}),
                     rootForm(uSquared)})),
         line(chain({m({name("d")}),
                     quotient(root({whole(crossSquared.p)}), root({whole(uSquared.p)})),
                     rootForm(l.quotient)}) +
              m({op(Op::Comma), text("wie oben")}))}));
    out.steps.push_back(std::move(check));
}

// The index just past the first step with this id, or the number of steps when none has it. With
// the steps Directions, Normal, FeetSystem, after(Normal) is 2.
std::size_t after(const Solution& s, StepId id)
{
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        if (s.steps[k].id == id) return k + 1;
    }
    return s.steps.size();
}

}  // namespace

Solution lineSolution(const WorkedExercise& e)
{
    Solution out;
    const bool mixed = e.kindSteps.shown;
    out.steps.push_back(directions(e));
    // Parallel and identical lines return here with hints {1, 2}, leaving firstBlock as the
    // Solution default.
    if (e.kind == PairKind::Identical || e.kind == PairKind::Parallel) {
        out.steps.push_back(pointTest(e));
        if (e.kind == PairKind::Parallel) parallelDistance(out, e);
        out.hints = {1, 2};
        return out;
    }
    if (mixed) setEqual(out, e);
    if (e.kind == PairKind::Skew) skewDistance(out, e, mixed);
    if (mixed) {
        out.hints = {1, 2};
    } else {
        // Without the set-equal step the steps are Directions, Normal, FeetSystem, FeetSolved and
        // so on, so these hints come to {2, 3}.
        out.hints = {after(out, StepId::Normal), after(out, StepId::FeetSystem)};
    }
    // For skew lines without set-equal, after(FeetSolved) is 4; for intersecting lines it is 1,
    // the step after Directions.
    out.firstBlock = e.kind == PairKind::Skew ? after(out, StepId::FeetSolved) : 1;
    return out;
}

// A linear search of stepTable by id; an id not in the table gives false.
bool tellsResult(StepId id)
{
    for (const StepInfo& step : stepTable) {
        if (step.id == id) return step.tellsResult;
    }
    return false;
}

// The same search, returning the step's name, or an empty string for an id not in the table.
const char* stepName(StepId id)
{
    for (const StepInfo& step : stepTable) {
        if (step.id == id) return step.name;
    }
    return "";
}

}  // namespace windschief
