// The escapes of the markup the writers produce, each for one layer of text.
#pragma once

#include <string>
#include <string_view>

namespace windschief {

// & < > " ' as entities: text in XML and in HTML, also inside attributes.
std::string xmlEscaped(std::string_view text);
// A CDATA section holding text, split between two sections where text has "]]>".
std::string cdataSection(std::string_view text);
// Text inside one of Moodle's embedded answers: } # ~ / " \ each after a backslash.
std::string clozeEscaped(std::string_view text);
// The HTML feedback of an embedded answer, shown as written: Moodle takes the backslash away
// only before } and #, so these two are escaped with it, and ~ and \ are written as character
// references, which Moodle decodes after it has split the alternatives.
std::string clozeFeedbackEscaped(std::string_view html);

}  // namespace windschief
