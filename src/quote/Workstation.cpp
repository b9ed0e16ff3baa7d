/*
 * Gathers the workstation's user name, host name and first usable network-adapter address, and
 * builds the record-lock identity from them. readWorkstationInfo passes each interface's address
 * line to formatMacAddress in name order and keeps the first accepted one; workstationIdentity
 * prefers that address over host plus user.
 */
#include "quote/Workstation.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/Text.h"

namespace lumenta {

std::string formatMacAddress(const std::string& sysfsAddress) {
    std::string s = sysfsAddress;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    // 17 is six two-digit groups plus five separators, as in "00:1a:2b:3c:4d:5e"; any other
    // length, after trailing whitespace is cut, gives empty.
    if (s.size() != 17) return {};
    std::string out;
    bool allZero = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // Positions 2, 5, 8, 11 and 14 are separators: ':' or '-' is accepted and '-' is written.
        if (i % 3 == 2) {
            if (c != ':' && c != '-') return {};
            out += '-';
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        if (c != '0') allZero = false;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Rejecting an all-zero address makes the interface loop move on to the next interface.
    return allZero ? std::string() : out;
}

WorkstationInfo readWorkstationInfo(const std::string& netDir) {
    WorkstationInfo w;
    if (const char* u = std::getenv("USER"); u && *u) {
        w.userName = u;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) {
        w.userName = pw->pw_name;
    }
    char host[256] = {};
    // One byte is held back so the zero-filled buffer stays terminated even when the name is cut.
    if (gethostname(host, sizeof host - 1) == 0) w.computerName = host;

    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(netDir, ec)) names.push_back(e.path().filename());
    // Sorting makes the chosen interface independent of directory order.
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
        if (n == "lo") continue;
        std::ifstream f(netDir + "/" + n + "/address");
        std::string addr;
        if (f && std::getline(f, addr)) {
            std::string mac = formatMacAddress(addr);
            if (!mac.empty()) {
                w.macAddress = mac;
                break;
            }
        }
    }
    return w;
}

std::string workstationIdentity(const WorkstationInfo& info) {
    std::string id = !info.macAddress.empty() ? info.macAddress : info.computerName + info.userName;
    return utf8Prefix(id, 50);  // the width of CurrentEditor
}

}  // namespace lumenta
