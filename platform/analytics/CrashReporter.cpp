/*
 * Writes one small JSON report when an exception goes uncaught or a fatal signal arrives, then
 * lets the process end. Install() does the work that allocates and leaves the folder in gFolder as
 * plain characters, so the signal path only joins text in fixed buffers. Both handlers end in
 * WriteReport(), where gWriting admits the first caller: after an uncaught exception, abort()
 * raises SIGABRT and OnSignal() finds the report already taken.
 */
#include "platform/analytics/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

namespace {

constexpr size_t kPathMax = 1024;
char gFolder[kPathMax] = {};
std::atomic<bool> gInstalled{false};
std::atomic<bool> gWriting{false};
std::terminate_handler gPreviousTerminate = nullptr;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Appends text to a fixed buffer without allocating.
struct Buffer {
    char data[2048];
    size_t size = 0;
    // Text that does not fit is cut without notice; one byte is kept back for the closing zero.
    void Add(const char* text) {
        while (*text && size + 1 < sizeof(data)) data[size++] = *text++;
        data[size] = 0;
    }
    void AddNumber(long long value) {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        // Negating as unsigned also works for the smallest long long, whose positive value does
        // not fit the signed type.
        unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : value;
        do {
            // Digits come out last first and are copied back in reverse: -42 is held as 2, 4, -
            // before the copy.
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 23);
        if (negative) digits[n++] = '-';
        while (n && size + 1 < sizeof(data)) data[size++] = digits[--n];
        data[size] = 0;
    }
    // A JSON string body: quotes, backslashes and control characters are escaped or dropped.
    void AddEscaped(const char* text) {
        // Keeps room for a two-character escape and the zero, so an escape is never cut in half.
        for (; *text && size + 3 < sizeof(data); ++text) {
            // As plain char, UTF-8 bytes above 0x7F could be negative and would be dropped as
            // control characters.
            const unsigned char c = static_cast<unsigned char>(*text);
            if (c == '"' || c == '\\') {
                data[size++] = '\\';
                data[size++] = static_cast<char>(c);
            } else if (c >= 0x20) {
                data[size++] = static_cast<char>(c);
            }
        }
        data[size] = 0;
    }
};

// Writes one report; async-signal-safe (open, write, close, time, getpid).
void WriteReport(const char* kind, const char* message, int signalNumber) {
    if (gWriting.exchange(true)) return;  // one report per crash
    const long long now = static_cast<long long>(time(nullptr));
    // Time and process id make the name: process 42 at time 1700000000 writes
    // crash-1700000000-42.json.
    Buffer path;
    path.Add(gFolder);
    path.Add("/crash-");
    path.AddNumber(now);
    path.Add("-");
    path.AddNumber(getpid());
    path.Add(".json");
    const int fd = open(path.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Buffer body;
    body.Add("{\"fatal\":true,\"kind\":\"");
    body.Add(kind);
    body.Add("\",\"time\":");
    body.AddNumber(now);
    // Zero means there was no signal, as OnTerminate() passes, and leaves the member out.
    if (signalNumber) {
        body.Add(",\"signal\":");
        body.AddNumber(signalNumber);
    }
    body.Add(",\"message\":\"");
    body.AddEscaped(message);
    body.Add("\"}\n");
    ssize_t ignored = write(fd, body.data, body.size);
    (void)ignored;
    close(fd);
}

void OnTerminate() {
    const char* message = "terminate called without an active exception";
    std::string text;
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            // Copied because the message is still needed after the catch block, when the exception
            // may be gone.
            text = e.what();
            message = text.c_str();
        } catch (...) {
            message = "uncaught exception of an unknown type";
        }
    }
    WriteReport("uncaught_exception", message, 0);
    // The earlier handler gets its turn once the report is written; abort() covers the case that
    // it returns.
    if (gPreviousTerminate && gPreviousTerminate != OnTerminate) gPreviousTerminate();
    std::abort();
}

void OnSignal(int signalNumber) {
    WriteReport("signal", "fatal signal", signalNumber);
    // The handler was installed to run once: the signal now ends the process the usual way.
    raise(signalNumber);
}

}  // namespace

std::filesystem::path CrashReporter::ReportFolder(const std::filesystem::path& folder) {
    return folder / "CrashReports";
}

bool CrashReporter::Installed() {
    return gInstalled.load();
}

void CrashReporter::Install(const std::filesystem::path& folder) {
    const std::filesystem::path reports = ReportFolder(folder);
    std::error_code ec;
    std::filesystem::create_directories(reports, ec);
    const std::string text = reports.string();
    // A path that is too long changes nothing: a first call installs no handlers, and a later one
    // keeps the earlier folder.
    if (text.size() >= kPathMax - 64) return;  // no room for the file name: no reports
    std::memcpy(gFolder, text.c_str(), text.size() + 1);
    // The folder is stored before the handlers go in, so none runs with an empty path. Later calls
    // stop here; going on would save OnTerminate as its own predecessor.
    if (gInstalled.exchange(true)) return;
    gPreviousTerminate = std::set_terminate(OnTerminate);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int s : kSignals) sigaction(s, &action, nullptr);
}
