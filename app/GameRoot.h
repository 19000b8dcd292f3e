#pragma once

#include <cstdint>
#include <string>

#include "engine/backend/GameMain.h"
#include "gameplay/startup/GameComposition.h"

// The whole game as a program runs it: the game's own composition, with the meta features, the
// services facades and this platform's stand-ins of the outside services (the analytics file, the
// simulated ad networks, the local store and the local backend) added on its main object. The game,
// the tools and the tests that want every layer build it here.
class GameRoot {
public:
    struct Options {
        // In a window the player answers each ad and purchase; headless they follow their settings.
        bool window = false;
        uint32_t seed = 1;
        // The game backend's address; empty starts the local backend in this process.
        std::string backendAddress;
        // The world-time host asked at start-up; empty: the game backend answers it.
        std::string worldTimeHost;
        // The geolocation endpoint of the country check; empty: the game backend answers it.
        std::string geolocationEndpoint;
        // Off: no world time is asked for, and the device clock serves (a run with a set clock).
        bool askWorldTime = true;
        // Uncaught failures become crash reports in the data folder (tests leave it off).
        bool crashReports = true;
    };

    // The settings of a program run from its command line: every layer, the window's choices.
    static GameComposition::Settings FromStart(const engine::GameStart& start);
    // Makes `settings` add every upper layer and the stand-ins when the game is composed.
    static void AddEveryLayer(GameComposition::Settings& settings, const Options& options);
};
