/*
 * Turns the token sequence of a solution's mathematics into text for one format in a single
 * left-to-right walk. Walk::range writes each token through the matching function or string of the
 * MathStyle. Each opening bracket token finds its matching close with closing(), and the walk
 * recurses into the tokens between them. The walk decides the grammar: which minus is a sign, when
 * a root's contents need brackets, and which quotient sides count as grouped. The style supplies
 * only the characters. Closing tokens and Over are consumed by their opener and write nothing
 * themselves.
 */
#include "sheet/writers/math_writer.hpp"

namespace windschief {

namespace {

bool opens(Atom a)
{
    return a == Atom::RootOpen || a == Atom::AbsOpen || a == Atom::ParenOpen ||
           a == Atom::QuotientOpen;
}

bool closes(Atom a)
{
    return a == Atom::RootClose || a == Atom::AbsClose || a == Atom::ParenClose ||
           a == Atom::QuotientClose;
}

// The index after the bracket that opens at `at`.
std::size_t closing(const Math& math, std::size_t at)
{
    // All four bracket kinds share one depth count, which presumes math[at] itself opens; with no
    // matching close, the end of the sequence is returned.
    int depth = 0;
    for (std::size_t k = at; k < math.size(); ++k) {
        if (opens(math[k].atom)) ++depth;
        if (closes(math[k].atom) && --depth == 0) return k + 1;
    }
    return math.size();
}

struct Walk {
    const Math& math;
    const MathStyle& style;

    // The tokens from `from` up to `to` (exclusive), at one level.
    std::string range(std::size_t from, std::size_t to, bool denominator = false) const
    {
        std::string out;
        const Token* before = nullptr;
        for (std::size_t k = from; k < to;) {
            const Token& t = math[k];
            // A word gap goes between two neighbours only when neither is an operator and at least
            // one is Text or Label. After a bracket group, `before` is that group's opening token,
            // so the group counts as a non-word.
            if (before != nullptr && t.atom != Atom::Op && before->atom != Atom::Op &&
                (t.atom == Atom::Text || before->atom == Atom::Text ||
                 t.atom == Atom::Label || before->atom == Atom::Label)) {
                out += style.wordGap;
            }
            std::size_t next = k + 1;
            switch (t.atom) {
            case Atom::Number: out += style.number(t.value.p); break;
            case Atom::Factor:
                // A factor directly followed by Square is the base of a power and goes to
                // style.base instead.
                if (k + 1 < to && math[k + 1].atom == Atom::Square) {
                    out += style.base(t.value);
                } else {
                    // The denominator flag reaches the style only when the whole range is this
                    // single factor, as in the denominator of 1/3.
                    out += style.factor(t.value, denominator && to - from == 1);
                }
                break;
            case Atom::Fraction: out += style.fraction(t.value); break;
            case Atom::Decimal: out += style.decimal(t.text); break;
            case Atom::Name:
            case Atom::Vector: out += style.name(t); break;
            case Atom::Difference:
                // A difference is written as a factor when a Times stands directly after it or
                // directly before it.
                out += style.difference(t, (k + 1 < to && math[k + 1].atom == Atom::Op &&
                                            math[k + 1].op == Op::Times) ||
                                               (before != nullptr && before->atom == Atom::Op &&
                                                before->op == Op::Times));
                break;
            case Atom::Column: out += style.column(t); break;
            case Atom::Point: out += style.point(t); break;
            case Atom::Label: out += style.label(t); break;
            case Atom::Text: out += style.text(t); break;
            case Atom::Op: {
                // A minus is a sign at the start of the range or right after an operator other
                // than Times and Cross; after those two, or after any operand or group, it takes
                // its entry in ops.
                const bool isSign = t.op == Op::Minus &&
                                    (before == nullptr ||
                                     (before->atom == Atom::Op && before->op != Op::Times &&
                                      before->op != Op::Cross));
                out += isSign ? style.sign : style.ops[static_cast<int>(t.op)];
                break;
            }
            case Atom::RootOpen: {
                next = closing(math, k);
                // One token needs no brackets, unless it is a quotient itself: √(20/9).
                const bool one = next - k == 3 && math[k + 1].atom != Atom::Fraction;
                out += one ? style.rootOne : style.rootOpen;
                out += range(k + 1, next - 1);
                out += one ? style.rootOneClose : style.rootClose;
                break;
            }
            case Atom::AbsOpen:
                next = closing(math, k);
                out += style.absOpen + range(k + 1, next - 1) + style.absClose;
                break;
            case Atom::ParenOpen:
                next = closing(math, k);
                out += style.parenOpen + range(k + 1, next - 1) + style.parenClose;
                break;
            case Atom::QuotientOpen: {
                next = closing(math, k);
                // The Over of this quotient: the first at its own level.
                std::size_t over = k + 1;
                // Nested brackets are skipped whole, so an Over belonging to an inner quotient is
                // never taken; with no Over at this level, over stops at the closing token and the
                // denominator is empty.
                while (over < next - 1 && math[over].atom != Atom::Over) {
                    over = opens(math[over].atom) ? closing(math, over) : over + 1;
                }
                bool sum = false;
                for (std::size_t i = k + 1; i < over;) {
                    const Token& n = math[i];
                    // Only a top-level plus or minus that is not the first token makes a sum, so
                    // the leading sign in -3 over 4 leaves the numerator ungrouped.
                    if (n.atom == Atom::Op && (n.op == Op::Plus || n.op == Op::Minus) && i != k + 1) {
                        sum = true;
                    }
                    i = opens(n.atom) ? closing(math, i) : i + 1;
                }
                std::size_t pieces = 0;
                // Each top-level token or whole bracket group counts as one piece: 2, times, x
                // makes three pieces, while one parenthesised group makes one.
                for (std::size_t i = over + 1; i < next - 1; ++pieces) {
                    i = opens(math[i].atom) ? closing(math, i) : i + 1;
                }
                out += style.quotient(range(k + 1, over), range(over + 1, next - 1, true), sum,
                                      pieces > 1);
                break;
            }
            case Atom::Square: out += style.square; break;
            case Atom::RootClose:
            case Atom::AbsClose:
            case Atom::ParenClose:
            case Atom::Over:
            case Atom::QuotientClose: break;
            }
            // For a bracket group, `before` becomes its opening token, because k jumps past the
            // whole group.
            before = &t;
            k = next;
        }
        return out;
    }
};

}  // namespace

std::string inLineQuotient(const std::string& numerator, const std::string& denominator,
                           bool numeratorGrouped, bool denominatorGrouped)
{
    // Example: numerator a+b grouped and denominator 2 not grouped give (a+b)/2.
    return (numeratorGrouped ? "(" + numerator + ")" : numerator) + "/" +
           (denominatorGrouped ? "(" + denominator + ")" : denominator);
}

std::string writeMath(const Math& math, const MathStyle& style)
{
    return Walk{math, style}.range(0, math.size());
}

}  // namespace windschief
