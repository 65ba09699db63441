// Reads one line of windschief-blatt's JSON output: a flat object whose values are whole
// numbers, strings, null or arrays of whole numbers. Written for the tests, independently of the
// program's writer.
#pragma once

#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace windschief::testing {

// Reads one JSON line through a single cursor `at` that the helper lambdas share: each reads from
// it and moves it past what it took, and `fail` throws `std::runtime_error` naming the cursor and
// the whole line. The value's type is chosen by its first character: the word `null`, a quote, `[`
// followed by a quote, `[` alone, or else a number. No whitespace is skipped anywhere, so a space
// between tokens fails. The resulting `JsonObject` keeps a map of values plus the keys in line
// order, and its accessors throw on a missing key or a value of another type.
struct JsonNull {};
// Arrays hold whole numbers or, for points with fractions ("7/3"), strings.
using JsonValue = std::variant<JsonNull, long long, std::string, std::vector<long long>,
                               std::vector<std::string>>;

struct JsonObject {
    // Needed because the map sorts its keys; each key appears once, since repeated keys throw.
    std::vector<std::string> keys;  // in the order of the line
    std::map<std::string, JsonValue> values;

    // `at` throws `std::out_of_range` for a missing key, and `std::get` throws
    // `std::bad_variant_access` for another type. The same holds for the three accessors below.
    long long whole(const std::string& key) const { return std::get<long long>(values.at(key)); }
    const std::string& text(const std::string& key) const
    {
        return std::get<std::string>(values.at(key));
    }
    const std::vector<long long>& array(const std::string& key) const
    {
        return std::get<std::vector<long long>>(values.at(key));
    }
    const std::vector<std::string>& texts(const std::string& key) const
    {
        return std::get<std::vector<std::string>>(values.at(key));
    }
};

inline JsonObject parseJsonLine(const std::string& line)
{
    std::size_t at = 0;
    auto fail = [&](const char* what) {
        throw std::runtime_error(std::string(what) + " at " + std::to_string(at) + ": " + line);
    };
    auto expect = [&](char ch) {
        if (at >= line.size() || line[at] != ch) fail("unexpected character");
        ++at;
    };
    auto wholeNumber = [&] {
        const std::size_t start = at;
        if (at < line.size() && line[at] == '-') ++at;
        if (at >= line.size() || !std::isdigit(static_cast<unsigned char>(line[at])))
            fail("no number");
        // A zero followed by another digit is refused, so "07" fails while "0" and "-0" pass.
        if (line[at] == '0' && at + 1 < line.size() &&
            std::isdigit(static_cast<unsigned char>(line[at + 1])))
            fail("leading zero");
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
        // `std::stoll` throws `std::out_of_range` for numbers beyond `long long`.
        return std::stoll(line.substr(start, at - start));
    };
    auto text = [&] {
        expect('"');
        // A string ends at the next quote. A backslash is refused outright, so no escaped quote
        // can end the string early.
        const std::size_t end = line.find('"', at);
        if (end == std::string::npos) fail("open string");
        std::string s = line.substr(at, end - at);
        if (s.find('\\') != std::string::npos) fail("escape");
        at = end + 1;
        return s;
    };
    JsonObject object;
    expect('{');
    while (true) {
        const std::string key = text();
        expect(':');
        JsonValue value;
        if (line.compare(at, 4, "null") == 0) {
            at += 4;
            value = JsonNull{};
        } else if (line[at] == '"') {
            value = text();
        } else if (line[at] == '[' && at + 1 < line.size() && line[at + 1] == '"') {
            ++at;
            std::vector<std::string> items;
            while (true) {
                items.push_back(text());
                if (line[at] == ']') break;
                expect(',');
            }
            ++at;
            value = items;
        } else if (line[at] == '[') {
            ++at;
            std::vector<long long> items;
            while (true) {
                items.push_back(wholeNumber());
                if (line[at] == ']') break;
                expect(',');
            }
            ++at;
            value = items;
        } else {
            value = wholeNumber();
        }
        // `emplace` keeps an existing entry and returns false, so a repeated key throws.
        if (!object.values.emplace(key, value).second) fail("repeated key");
        object.keys.push_back(key);
        if (line[at] == '}') break;
        expect(',');
    }
    ++at;
    // The closing brace must be the last character of the line.
    if (at != line.size()) fail("text after the object");
    return object;
}

}  // namespace windschief::testing
