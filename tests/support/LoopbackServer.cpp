/*
 * Runs test servers as child processes of the Python interpreter and learns their port from a line
 * they print. The destructor stops them. spawn ties the child's standard output to a pipe and
 * appends its error output to a log file. The constructor reads that pipe line by line until a
 * port shows up or ten seconds pass. reap polls waitpid within a time bound for both the failure
 * path and the destructor. A self-signed certificate is also made once per process and cached in a
 * file-level path.
 */
#include "support/LoopbackServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "core/NumberText.h"
#include "support/TestDataDir.h"

// Passed to every child, so servers and openssl inherit the test's environment, such as
// XDG_CONFIG_HOME.
extern char** environ;

namespace lumenta::test {

namespace {

// The system's interpreter: the one the packaged pyftpdlib belongs to.
std::string python() {
    // Without /usr/bin/python3, the bare name is looked up on PATH by posix_spawnp.
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// A negative stdoutFd leaves the child's standard output as it is. Error output is appended, so
// earlier runs stay in the log. posix_spawnp reports failure by its return code, which becomes an
// exception here.
int spawn(const std::vector<std::string>& args, int stdoutFd, const std::string& logFile) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
    posix_spawn_file_actions_addopen(&fa, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("Cannot start " + args[0]);
    return pid;
}

// Waits for the child at most `seconds`; true when it ended.
bool reap(int pid, double seconds) {
    // Polls every 20 ms. On timeout it returns false without signalling the child; callers decide
    // whether to kill it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int portInLine(const std::string& line) {
    auto at = line.find("PORT ");
    if (at == std::string::npos) at = line.find("port ");
    if (at == std::string::npos) return 0;
    std::size_t end = at + 5;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    return parseInteger<int>(line.substr(at + 5, end - at - 5)).value_or(0);
}

}  // namespace

LoopbackServer::LoopbackServer(const std::vector<std::string>& args, const std::string& logFile) {
    int fds[2];
    // The read end is close-on-exec, so the child does not inherit it. The dup2 onto fd 1 in spawn
    // gives the child a copy without that flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // "-u" keeps Python's output unbuffered, so the port line reaches the pipe at once instead of
    // waiting in a buffer.
    std::vector<std::string> full = {python(), "-u"};
    full.insert(full.end(), args.begin(), args.end());
    pid_ = spawn(full, fds[1], logFile);
    ::close(fds[1]);
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port_ == 0 && std::chrono::steady_clock::now() < until) {
        pollfd p{fds[0], POLLIN, 0};
        // A 100 ms poll lets the ten-second deadline be checked even when the child prints
        // nothing.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        // Each complete line is checked in turn. A partial line stays in `seen` until its newline
        // arrives.
        for (std::size_t nl; port_ == 0 && (nl = seen.find('\n')) != std::string::npos; seen.erase(0, nl + 1))
            port_ = portInLine(seen.substr(0, nl));
    }
    ::close(fds[0]);
    // A child that never named its port is killed and reaped before the throw, so no process is
    // left behind.
    if (port_ == 0) {
        ::kill(pid_, SIGKILL);
        reap(pid_, 5);
        throw std::runtime_error("The loopback server did not start; see " + logFile);
    }
}

LoopbackServer::~LoopbackServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    if (!reap(pid_, 5)) {
        ::kill(pid_, SIGKILL);
        reap(pid_, 5);
    }
}

std::vector<std::string> LoopbackServer::ftpArgs(const std::string& root,
                                                 const std::vector<std::string>& options) {
    // For root "/r" and no options this gives "<data>/support/ftp_server.py --root /r".
    std::vector<std::string> a = {std::string(LUMENTA_TEST_DATA_DIR) + "/support/ftp_server.py", "--root", root};
    a.insert(a.end(), options.begin(), options.end());
    return a;
}

std::vector<std::string> LoopbackServer::httpArgs(const std::string& directory) {
    // Port "0" lets the system pick a free port. The server then prints the port it got, which
    // portInLine reads.
    return {"-m", "http.server", "--bind", "127.0.0.1", "--directory", directory, "0"};
}

namespace {
// Stays empty until the first successful call, so later calls reuse the same folder.
std::string certificateFolder;
void removeCertificateFolder() {
    std::filesystem::remove_all(certificateFolder);
}
}  // namespace

std::string loopbackCertificateFolder() {
    if (!certificateFolder.empty()) return certificateFolder;
    char dirTemplate[] = "/tmp/lumenta-cert-XXXXXX";
    const std::string dir = ::mkdtemp(dirTemplate);
    // openssl writes the key to server.pem and the certificate to cert.pem. Its standard output is
    // left alone, and its error output goes to openssl.log.
    const int pid = spawn(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir + "/server.pem", "-out", dir + "/cert.pem"},
        -1, dir + "/openssl.log");
    // Allows up to 60 seconds, because key generation can be slow.
    if (!reap(pid, 60) || !std::filesystem::exists(dir + "/cert.pem"))
        throw std::runtime_error("openssl did not make the test certificate");
    // pyftpdlib reads key and certificate from one file; curl trusts the certificate alone.
    std::FILE* out = std::fopen((dir + "/server.pem").c_str(), "ab");
    std::FILE* in = std::fopen((dir + "/cert.pem").c_str(), "rb");
    if (!out || !in) throw std::runtime_error("cannot write the test certificate");
    char buf[4096];
    // Appends cert.pem to the key in server.pem in 4 KiB chunks.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        std::fwrite(buf, 1, n, out);
    std::fclose(in);
    std::fclose(out);
    certificateFolder = dir;
    // Registered once only, since every later call returns before reaching this line.
    std::atexit(removeCertificateFolder);
    return dir;
}

}  // namespace lumenta::test
