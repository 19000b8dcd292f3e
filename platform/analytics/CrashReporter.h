#pragma once

#include <filesystem>

// Records uncaught failures as fatal crash reports in a folder: an exception that nothing caught
// (the terminate handler) and a fatal signal. The report is written with plain system calls into a
// path made beforehand, so the signal path stays async-signal-safe. The process then ends as it
// would have without the reporter.
class CrashReporter {
public:
    // Installs the handlers; a second call moves the reports to the new folder.
    static void Install(const std::filesystem::path& folder);
    static bool Installed();
    // The folder the reports go to ("<folder>/CrashReports").
    static std::filesystem::path ReportFolder(const std::filesystem::path& folder);
};
