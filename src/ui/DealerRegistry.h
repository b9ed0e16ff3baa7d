#pragma once
// The workstation's dealer ID, kept in $XDG_CONFIG_HOME/VTW/Version.ini (default ~/.config),
// key "DealerID", and the drawing of a new one.

#include <cstdint>
#include <optional>
#include <string>

namespace lumenta {

class DealerRegistry {
public:
    virtual ~DealerRegistry() = default;
    // The stored ID; "" when there is none (the file is never created by reading).
    virtual std::string readDealerId() = 0;
    // Stores the ID, creating the file and its folder when missing.
    virtual void writeDealerId(const std::string& id) = 0;
};

class IniDealerRegistry : public DealerRegistry {
public:
    // `configHome` empty: $XDG_CONFIG_HOME, else $HOME/.config.
    explicit IniDealerRegistry(std::string configHome = {});
    std::string readDealerId() override;
    void writeDealerId(const std::string& id) override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Six characters drawn from "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" (no zero).
std::string fNewDealerId(std::uint64_t seed);

}  // namespace lumenta
