#pragma once
// Real servers on 127.0.0.1 for the transfer tests: started by the test on a free port,
// stopped (and waited for, with a bound) when the object goes.

#include <string>
#include <vector>

namespace lumenta::test {

class LoopbackServer {
public:
    // Runs `args` (after the Python interpreter that has pyftpdlib) and waits, at most ten
    // seconds, for the line that names its port ("PORT n" or "... port n"). Its error output
    // goes to `logFile`. Throws std::runtime_error when it does not come up.
    LoopbackServer(const std::vector<std::string>& args, const std::string& logFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }

    // The FTP server of tests/support/ftp_server.py serving `root` with extra options.
    static std::vector<std::string> ftpArgs(const std::string& root,
                                            const std::vector<std::string>& options = {});
    // Python's own web server serving `directory`.
    static std::vector<std::string> httpArgs(const std::string& directory);

private:
    int pid_ = -1;
    int port_ = 0;
};

// A throwaway self-signed certificate for 127.0.0.1, made once per test process: the folder
// holds "server.pem" (key and certificate, for the server) and "cert.pem" (to trust).
std::string loopbackCertificateFolder();

}  // namespace lumenta::test
