// The game backend as a server of its own, for several devices on a network:
//   backendserver [--host 0.0.0.0] [--port 8123] [--data DIR] [--title ID]
// The database and the signing key live in DIR (default ./backend-data). Stops on SIGINT/SIGTERM.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/backend/LocalBackend.h"

namespace {

void Usage() {
    std::fprintf(stderr, "usage: backendserver [--host H] [--port P] [--data DIR] [--title ID]\n");
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepFreedMemoryForServing();
    std::string host = "127.0.0.1";
    int port = 8123;
    std::filesystem::path data = "backend-data";
    platform::BackendServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
        } else if (arg == "--title" && hasValue) {
            options.titleId = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    std::mutex logMutex;
    options.log = [&logMutex](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::cerr << line << '\n';
    };

    // The signals are taken by sigwait on this thread, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto server = platform::OpenBackendServer(data, options);
    if (!server) {
        std::fprintf(stderr, "backendserver: cannot open the database or the key in %s\n", data.c_str());
        return 1;
    }
    if (server->Start(host, port) < 0) {
        std::fprintf(stderr, "backendserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::fprintf(stderr, "backendserver: serving %s with data in %s\n", server->Address().c_str(),
                 data.c_str());
    if (!platform::IsLoopbackHost(host))
        std::fprintf(stderr,
                     "backendserver: warning: %s is reachable from other machines and the traffic is not "
                     "encrypted (plain HTTP): session tickets and save data can be read on the way\n",
                     host.c_str());
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "backendserver: stopping\n");
    server->Stop();
    return 0;
}
