#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ludo/rules/Roller.h"

class StorageWrapper;

// Who plays an offline match, as the menu hands it over through the settings store: the mode, the
// colours in turn order and the names the panels show. The keys come from outside the scene (a stored
// file), so they are checked before anything is built from them.
struct OfflineMatchSetup {
    // The stored hand-over keys as they were read, before any check.
    struct HandOverKeys {
        bool hasVirtualPlayer = false;
        int selectedPlayerCountVsComputer = 0;
        std::string virtualPlayerSequence;
        std::string userName;
        bool has2p = false;
        bool has3P = false;
        bool has4P = false;
        std::string twoPlayerSequence;
        std::string threePlayerSequence;
        std::string twoPlayerNames;
        std::string threePlayerNames;
        std::string fourPlayerNames;

        static HandOverKeys read(const StorageWrapper& settings);
    };

    ludo::rules::MatchMode mode = ludo::rules::MatchMode::Local;
    std::vector<int> colours;        // colour of each turn index
    std::vector<std::string> names;  // one per turn index, as the panels show them

    int playerCount() const { return static_cast<int>(colours.size()); }
    bool versusComputer() const { return mode != ludo::rules::MatchMode::Local; }

    // The first mode whose key is set decides, in the order: against the computer, two, three, four
    // local players. Nothing (and the reason in ERROR) when no mode is set, the colours are not distinct
    // colours 0 to 3, or their number is not the mode's player count.
    static std::optional<OfflineMatchSetup> fromKeys(const HandOverKeys& keys, std::string* error = nullptr);
};
