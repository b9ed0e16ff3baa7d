#pragma once
// Every file below a folder with its bytes: "nothing in it was written".

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace lumenta::test {

inline std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    return out;
}

}  // namespace lumenta::test
