#pragma once
// The user port of every benchmark: answers No, chooses nothing, counts the messages shown
// and keeps the last one, so that a benchmark can report them.

#include <optional>
#include <string>

#include "core/UserPort.h"

namespace lumenta {

class BenchPort : public UserPort {
public:
    void message(MsgKind, const std::string& text, const std::string&) override {
        ++shown;
        last = text;
    }
    bool confirm(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::optional<std::string> chooseFile(const std::string&, const std::string&, const std::string&,
                                          bool) override {
        return {};
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
    long shown = 0;
    std::string last;
};

}  // namespace lumenta
