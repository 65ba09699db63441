// The golden files in tests/golden: what the sheet program must print, byte for byte. After an
// intended change of the output, run the tests once with WINDSCHIEF_UPDATE_GOLDEN=1 in the
// environment: each golden test then writes what the program printed into its file (and passes),
// so that the change is one command and a diff to review.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace windschief::testing {

inline std::string goldenPath(std::string_view file)
{
    return std::string(WINDSCHIEF_GOLDEN_DIR) + "/" + std::string(file);
}

inline bool updatingGoldens()
{
    const char* update = std::getenv("WINDSCHIEF_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

inline std::string readGolden(std::string_view file)
{
    std::ifstream in(goldenPath(file), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares the output with the golden file, or writes it there when updating.
inline void expectGolden(const std::string& output, std::string_view file)
{
    if (updatingGoldens()) {
        std::ofstream(goldenPath(file), std::ios::binary) << output;
        return;
    }
    EXPECT_EQ(output, readGolden(file)) << file << " (WINDSCHIEF_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace windschief::testing
