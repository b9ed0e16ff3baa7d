#pragma once
// Who and where this workstation is: user, computer and network address, and the record-lock
// identity made from them.

#include <string>

namespace lumenta {

struct WorkstationInfo {
    std::string userName;      // login name
    std::string computerName;  // host name
    std::string macAddress;    // "00-1A-2B-3C-4D-5E", empty when no adapter answers
};

// Reads $USER (else the password database), the host name and the first non-loopback
// interface under `netDir` (normally /sys/class/net).
WorkstationInfo readWorkstationInfo(const std::string& netDir = "/sys/class/net");

// "aa:bb:cc:dd:ee:ff" -> "AA-BB-CC-DD-EE-FF"; empty for an all-zero or malformed address.
std::string formatMacAddress(const std::string& sysfsAddress);

// The lock identity: the MAC address, else computer name followed by user name; at most 50
// characters (the width of the lock field).
std::string workstationIdentity(const WorkstationInfo& info);

}  // namespace lumenta
