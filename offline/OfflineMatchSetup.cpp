/*
 * Builds the setup of an offline match from stored settings. read copies the settings into a plain
 * record, and fromKeys picks one mode from its flags and hands over to the computer or the local
 * builder. Both check the colour sequence against the player count before they fill in mode,
 * colours and names, with one name per player. A refusal yields an empty optional and, if the
 * caller asked for it, a reason.
 */
#include "offline/OfflineMatchSetup.h"

#include "app/SettingsCatalogue.h"
#include "app/StorageWrapper.h"
#include "ludo/rules/LudoMatch.h"
#include "ludo/rules/Text.h"

namespace {

using ludo::rules::MatchMode;

constexpr const char* kComputerName = "Computer";

// The error pointer may be null, in which case the reason is dropped. On success the caller's
// string is left untouched.
std::optional<OfflineMatchSetup> refuse(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// Names for the local players: the stored names in turn order; an absent or empty name becomes
// "USER" and the player's number, so that every panel has one.
std::vector<std::string> localNames(const std::string& text, int count) {
    const std::vector<std::string> stored = ludo::rules::split(text, '-');
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The index test comes first, so a short list is never read past its end. Parts "Ann" and
        // "" with a count of 3 give "Ann", "USER2", "USER3"; stored names beyond the count are
        // ignored.
        const bool present = index < stored.size() && !stored[index].empty();
        names.push_back(present ? stored[index] : "USER" + std::to_string(i + 1));
    }
    return names;
}

// The text the menu stores when no names were typed at all: only the separators.
std::string defaultNamesWhenBlank(const std::string& text, int count) {
    // Three players with nothing typed give "--", which becomes "User1-User2-User3". Any other
    // text passes unchanged, even a wholly empty one, which localNames then fills with "USER1" and
    // so on. The count must be at least 1, or the subtraction would turn into a huge length.
    if (text != std::string(static_cast<std::size_t>(count - 1), '-')) return text;
    std::string names;
    for (int i = 1; i <= count; ++i) names += (i > 1 ? "-User" : "User") + std::to_string(i);
    return names;
}

// Text that does not parse and a sequence of the wrong length both come back empty, so the callers
// report them with one message.
std::optional<std::vector<int>> coloursOfCount(const std::string& text, int count) {
    auto colours = ludo::rules::LudoMatch::parseColours(text);
    if (!colours || static_cast<int>(colours->size()) != count) return std::nullopt;
    return colours;
}

std::optional<OfflineMatchSetup> computerMatch(const OfflineMatchSetup::HandOverKeys& keys,
                                               std::string* error) {
    const int count = keys.selectedPlayerCountVsComputer;
    // Checked before the colours, so that an unsupported count is reported as such and not as a
    // sequence that does not fit.
    if (count != 2 && count != 4)
        return refuse(error, "a match against the computer has 2 or 4 players, not " + std::to_string(count));
    auto colours = coloursOfCount(keys.virtualPlayerSequence, count);
    if (!colours)
        return refuse(error, "colour sequence \"" + keys.virtualPlayerSequence + "\" does not fit " +
                                 std::to_string(count) + " players");
    OfflineMatchSetup setup;
    setup.mode = count == 2 ? MatchMode::OneComputer : MatchMode::ThreeComputers;
    setup.colours = std::move(*colours);
    // The human takes the first place in the name list, ahead of the computer players. Only a
    // stored name is shortened.
    const std::string human = keys.userName.empty() ? "USER1" : ludo::rules::shortPlayerName(keys.userName);
    setup.names.push_back(human);
    if (count == 2) {
        setup.names.emplace_back(kComputerName);
    } else {
        // Starts at 1 because the human already fills place 0: a count of 4 adds "Computer1" to
        // "Computer3".
        for (int i = 1; i < count; ++i) setup.names.push_back(kComputerName + std::to_string(i));
    }
    return setup;
}

std::optional<OfflineMatchSetup> localMatch(const std::string& sequence, const std::string& names, int count,
                                            std::string* error) {
    auto colours = coloursOfCount(sequence, count);
    if (!colours)
        return refuse(
            error, "colour sequence \"" + sequence + "\" does not fit " + std::to_string(count) + " players");
    OfflineMatchSetup setup;
    setup.mode = MatchMode::Local;
    setup.colours = std::move(*colours);
    setup.names = localNames(defaultNamesWhenBlank(names, count), count);
    return setup;
}

}  // namespace

// Reads the values of every mode, whichever flag is set, and judges none of them. fromKeys
// therefore needs no storage and also works on a record filled by hand.
OfflineMatchSetup::HandOverKeys OfflineMatchSetup::HandOverKeys::read(const StorageWrapper& settings) {
    namespace keys = app::keys;
    HandOverKeys stored;
    stored.hasVirtualPlayer = settings.getBoolForKey(keys::hasVirtualPlayer);
    stored.selectedPlayerCountVsComputer = settings.getIntegerForKey(keys::selected_player_count_vs_computer);
    stored.virtualPlayerSequence = settings.getValueForKey(keys::VIRTUAL_PLAYER_SEQUENCE);
    stored.userName = settings.getValueForKey(keys::GET_USERNAME);
    stored.has2p = settings.getBoolForKey(keys::has2p);
    stored.has3P = settings.getBoolForKey(keys::has3P);
    stored.has4P = settings.getBoolForKey(keys::has4P);
    stored.twoPlayerSequence = settings.getValueForKey(keys::TWO_PLAYER_SEQUENCE);
    stored.threePlayerSequence = settings.getValueForKey(keys::THREE_PLAYER_SEQUENCE);
    stored.twoPlayerNames = settings.getValueForKey(keys::TWOP_USERNAMESEQUENCE);
    stored.threePlayerNames = settings.getValueForKey(keys::THRREP_USERNAMESEQUENCE);
    stored.fourPlayerNames = settings.getValueForKey(keys::FOURP_USERNAMESEQUENCE);
    return stored;
}

// The order of the tests decides when several flags are set: the computer match wins, then two,
// three and four players. If the chosen mode's values are refused, the later modes are not tried.
std::optional<OfflineMatchSetup> OfflineMatchSetup::fromKeys(const HandOverKeys& keys, std::string* error) {
    if (keys.hasVirtualPlayer) return computerMatch(keys, error);
    if (keys.has2p) return localMatch(keys.twoPlayerSequence, keys.twoPlayerNames, 2, error);
    if (keys.has3P) return localMatch(keys.threePlayerSequence, keys.threePlayerNames, 3, error);
    // Four players use a fixed sequence, so no colour setting is read for them; it still passes
    // through the same parsing and count check.
    if (keys.has4P) return localMatch("0-1-2-3", keys.fourPlayerNames, 4, error);
    return refuse(error, "no match mode is set");
}
