/*
 * Keeps one match as plain state that changes only when called: a roll is corrected, a token is
 * chosen and moved, and the turn is passed, each in its own step. Moves by dice, by relay and by
 * the computer all end in placeToken, which settles landing, capture and finish and keeps the
 * counters in step with the token records. For each player the yard tokens, outOfHomePlayerCount_
 * and homeCount_ add up to four. A move does not hand the dice on; the turn methods do, and they
 * clear the run of sixes when it changes hands.
 */
#include "ludo/rules/LudoMatch.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "ludo/rules/Text.h"
#include "ludo/rules/TokenName.h"

namespace ludo::rules {
namespace {

constexpr int kSix = 6;
constexpr int kRollsBeforeForcedSix = 3;
constexpr int kSixesBeforeReplacement = 3;

bool isDiceValue(int dice) {
    return dice >= 1 && dice <= kSix;
}

// Each token's stored index equals its place in the array. Landing checks and computer choices
// hand out tokenIndex and placeToken uses it as a subscript, so the two must stay equal.
struct_offline_ludoPlayer playerInYard(int colour, int player) {
    struct_offline_ludoPlayer record;
    for (int token = 0; token < Board::kTokenCount; ++token) {
        auto& t = record.tokens[token];
        t.tokenIndex = token;
        t.name = TokenName{colour, token, player}.text();
        t.pathPosition = Board::kYardPosition;
        t.state = struct_offline_token::kInYard;
        t.tile = Board::yardTile(colour, token);
    }
    return record;
}

}  // namespace

LudoMatch::LudoMatch(std::vector<int> colours) {
    restart(std::move(colours));
}

bool LudoMatch::validColours(const std::vector<int>& colours) {
    if (colours.size() < 2 || colours.size() > static_cast<std::size_t>(Board::kColourCount)) return false;
    std::array<bool, Board::kColourCount> taken{};
    for (int colour : colours) {
        // The range test comes first because taken is indexed unchecked. {0, 2} passes, {0, 0}
        // fails on its second entry.
        if (!Board::isColour(colour) || taken[colour]) return false;
        taken[colour] = true;
    }
    return true;
}

std::optional<std::vector<int>> LudoMatch::parseColours(std::string_view text) {
    if (!text.empty() && text.back() == '-') return std::nullopt;
    std::vector<int> colours;
    for (const auto& part : split(text, '-')) {
        int value = 0;
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, value);
        // The whole part must be a number. from_chars skips no spaces and stops at the first
        // character that does not fit, so "0-2" gives {0, 2} while "0-2x" stops before the x and
        // is refused. A number too large for int comes back as an error.
        if (part.empty() || error != std::errc() || stop != end) return std::nullopt;
        colours.push_back(value);
    }
    if (!validColours(colours)) return std::nullopt;
    return colours;
}

LudoMatch LudoMatch::fromPositions(std::vector<int> colours,
                                   const std::vector<std::array<int, Board::kTokenCount>>& positions) {
    LudoMatch match(std::move(colours));
    if (positions.size() != match.colours_.size())
        throw std::invalid_argument("one row of positions per player is needed");
    for (int player = 0; player < match.playerCount(); ++player) {
        const int colour = match.colours_[player];
        for (int token = 0; token < Board::kTokenCount; ++token) {
            const int position = positions[player][token];
            if (position == Board::kYardPosition) continue;
            if (!Board::isPathPosition(position))
                throw std::invalid_argument("no such path position: " + std::to_string(position));
            auto& t = match.players_[player].tokens[token];
            t.pathPosition = position;
            t.state = struct_offline_token::kOutOfYard;
            t.tile = Board::pathTile(colour, position);
            // A token counts as home or as out, never both; yard tokens were skipped above and are
            // in neither counter.
            if (position == Board::kHomePosition)
                ++match.homeCount_[player];
            else
                ++match.outOfHomePlayerCount_[player];
        }
        if (match.homeCount_[player] == Board::kTokenCount) {
            match.players_[player].finished = 1;
            match.finishingOrder_.push_back(player);
        }
    }
    // A set-up can already be decided: with two of three players complete, the match starts out
    // over.
    match.stopGame();
    return match;
}

void LudoMatch::restart(std::vector<int> colours) {
    // Tested before anything is written, so a bad list leaves the running match as it was.
    // colours_ is then set first, since playerCount and the new records read it.
    if (!validColours(colours))
        throw std::invalid_argument("a match needs two to four distinct colours 0 to 3");
    colours_ = std::move(colours);
    const auto count = colours_.size();
    players_.clear();
    for (int player = 0; player < playerCount(); ++player)
        players_.push_back(playerInYard(colours_[player], player));
    outOfHomePlayerCount_.assign(count, 0);
    homeCount_.assign(count, 0);
    sixCountArray_.assign(count, 0);
    finishingOrder_.clear();
    sixRun_ = 0;
    currentTurn_ = 0;
    computerKeepsTurn_ = false;
}

std::vector<int> LudoMatch::winnerArr() const {
    std::vector<int> colours;
    for (int player : finishingOrder_) colours.push_back(colours_[player]);
    return colours;
}

std::vector<int> LudoMatch::ranking() const {
    std::vector<int> order = finishingOrder_;
    if (isOver())
        for (int player = 0; player < playerCount(); ++player)
            if (!isFinished(player)) order.push_back(player);
    return order;
}

int LudoMatch::setDiceValueSix(int player, int dice, Roller roller) {
    // at() throws for an unknown player here, which the unchecked subscript further down depends
    // on.
    int& count = sixCountArray_.at(player);
    if (dice == kSix) {
        // Only the duel computer starts counting again after a natural six.
        if (roller == Roller::DuelComputer) count = 0;
        return dice;
    }
    ++count;
    // With no token out, rolls of 2, 4 and 1 bring the count to 3 and the 1 becomes a six. Rolls
    // made with tokens out are counted too, so a human's count can pass 3 without a forced six,
    // and the test for exactly 3 then stays false until the count is cleared.
    if (outOfHomePlayerCount_[player] != 0 || count != kRollsBeforeForcedSix) return dice;
    // A human's count goes on growing, so he gets one forced six until a capture empties his track; the
    // computers start counting again at once.
    if (roller != Roller::Human) count = 0;
    return kSix;
}

// A roll other than six leaves the run as it is; passing the turn is what clears it. The draw is
// used only when a six brings the run to exactly 3, so a computer's fourth six in the same turn
// makes the run 4 and stands.
int LudoMatch::replace3Times6onDice(int dice, Roller roller, const Draw& draw) {
    if (dice != kSix) return dice;
    ++sixRun_;
    if (sixRun_ != kSixesBeforeReplacement) return dice;
    const int replacement = draw(1, kSix - 1);
    if (replacement < 1 || replacement > kSix - 1)
        throw std::out_of_range("the draw gave " + std::to_string(replacement) + " for 1 to 5");
    // The computers leave the run at 3; it starts again when the turn passes.
    if (roller == Roller::Human) sixRun_ = 0;
    return replacement;
}

RollResult LudoMatch::roll(int player, int natural, Roller roller, const Draw& draw) {
    if (!isDiceValue(natural))
        throw std::invalid_argument("a roll is 1 to 6, not " + std::to_string(natural));
    RollResult result;
    // The forced six comes first so that it counts in the run of sixes and can itself be replaced.
    // With the count at 2, no token out and the run at 2, a natural 4 becomes 6 and then, say, 2,
    // and both flags are set. Each flag compares neighbouring stages, not the first roll with the
    // last.
    const int corrected = setDiceValueSix(player, natural, roller);
    result.forcedSix = corrected != natural;
    result.value = replace3Times6onDice(corrected, roller, draw);
    result.thirdSixReplaced = result.value != corrected;
    return result;
}

bool LudoMatch::canMove(int player, int token, int dice) const {
    if (!isPlayer(player) || !Board::isTokenIndex(token) || !isDiceValue(dice)) return false;
    const auto& t = players_[player].tokens[token];
    if (t.inYard()) return dice == kSix;
    // This also rules out tokens already home, since 56 plus any roll is past 56.
    return t.pathPosition + dice <= Board::kHomePosition;
}

// True means stuck, whatever the name suggests. It counts the tokens that would overshoot until
// they equal the tokens out: with tokens at 53 and 55 a 4 gives true, while a 3 takes the first
// exactly to 56 and gives false.
bool LudoMatch::tokenIsmovable(int player, int dice) const {
    int stuck = 0;
    for (const auto& t : players_.at(player).tokens) {
        if (!t.onTrack() || t.pathPosition + dice <= Board::kHomePosition) continue;
        if (++stuck == outOfHomePlayerCount_[player]) return true;
    }
    return false;
}

RollPlan LudoMatch::planRoll(int player, int dice) const {
    RollPlan plan;
    if (!isPlayer(player) || !isDiceValue(dice)) return plan;
    const int out = outOfHomePlayerCount_[player];
    const int home = homeCount_[player];
    const auto& tokens = players_[player].tokens;
    for (const auto& t : tokens) {
        // A single token out with a roll below six is left to automaticMoveOneToken even if it
        // would overshoot, and that method then reports it. With three tokens home, a six moves
        // the last one by itself only if it is on the track; in the yard it is highlighted for a
        // choice.
        if ((out == 1 && dice != kSix) || (home == 3 && dice == kSix && t.onTrack())) {
            plan.kind = RollPlan::Kind::AutomaticMove;
            plan.highlighted.clear();
            return plan;
        }
        if (t.inYard()) {
            if (dice == kSix) plan.highlighted.push_back(t.tokenIndex);
        } else if (t.pathPosition + dice <= Board::kHomePosition) {
            plan.highlighted.push_back(t.tokenIndex);
        }
    }
    const bool anyInYard =
        std::any_of(tokens.begin(), tokens.end(), [](const auto& t) { return t.inYard(); });
    const bool nothingOut = dice != kSix && out == 0;
    // A six is not stuck while a yard token can enter. The case of one token out is kept apart
    // because the loop has dealt with it, or a yard token can use the six.
    const bool trackStuck = tokenIsmovable(player, dice) && out != 1 && (dice != kSix || !anyInYard);
    const bool allHome = home == Board::kTokenCount;
    if (nothingOut || trackStuck || allHome) {
        plan.kind = RollPlan::Kind::PassDice;
        plan.highlighted.clear();
    } else {
        plan.kind = RollPlan::Kind::ChooseToken;
    }
    return plan;
}

Landing LudoMatch::checkTokenAtSamePosition(int player, int token, Tile tile) const {
    const int colour = colours_.at(player);
    for (int other = 0; other < playerCount(); ++other) {
        for (const auto& t : players_[other].tokens) {
            if (other == player && t.tokenIndex == token) continue;
            // Tiles are compared because positions differ by colour: position 13 of colour 0 and
            // position 0 of colour 1 are both (8, 1). The first match decides, so a landing
            // captures at most one token even where several stand together.
            if (t.tile != tile) continue;
            if (colours_[other] == colour || Board::checkSafePosition(tile))
                return {Landing::Kind::Shared, other, t.tokenIndex};
            return {Landing::Kind::Capture, other, t.tokenIndex};
        }
    }
    return {};
}

MoveResult LudoMatch::moveToken(int player, int token, int dice) {
    if (isOver() || !canMove(player, token, dice)) {
        MoveResult refused;
        refused.dice = dice;
        return refused;
    }
    const auto& t = players_[player].tokens[token];
    // A six spent on entering puts the token on 0, not on 6; otherwise the dice is added to the
    // position.
    const int from = t.inYard() ? Board::kYardPosition : t.pathPosition;
    const int to = t.inYard() ? 0 : t.pathPosition + dice;
    return placeToken(player, token, from, to, dice);
}

// No roll is checked here: any square ahead is accepted, and the result carries dice 0. A yard
// token may only go to its start square, and a destination equal to the present position is
// refused as well.
MoveResult LudoMatch::applyRelayedMove(int player, int token, int destination) {
    MoveResult refused;
    if (isOver() || !isPlayer(player) || !Board::isTokenIndex(token) || !Board::isPathPosition(destination))
        return refused;
    const auto& t = players_[player].tokens[token];
    if (t.inYard()) {
        if (destination != 0) return refused;
        return placeToken(player, token, Board::kYardPosition, 0, 0);
    }
    if (destination <= t.pathPosition) return refused;
    return placeToken(player, token, t.pathPosition, destination, 0);
}

// Expects a move its callers have already checked. An entering token joins the out counter here
// and leaves it again through capture or on reaching home, so skipping any of these steps would
// upset the forced six and planRoll.
MoveResult LudoMatch::placeToken(int player, int token, int from, int to, int dice) {
    MoveResult result;
    result.moved = true;
    result.player = player;
    result.token = token;
    result.colour = colours_[player];
    result.from = from;
    result.to = to;
    result.dice = dice;
    result.tile = Board::pathTile(result.colour, to);
    result.entered = from == Board::kYardPosition;
    result.safeSquare = Board::checkSafePosition(result.tile);

    const Landing landing = checkTokenAtSamePosition(player, token, result.tile);
    auto& t = players_[player].tokens[token];
    t.pathPosition = to;
    t.state = struct_offline_token::kOutOfYard;
    t.tile = result.tile;
    if (result.entered) ++outOfHomePlayerCount_[player];

    result.shared = landing.kind == Landing::Kind::Shared;
    if (landing.kind == Landing::Kind::Capture) {
        // The victim's position has to be recorded before sendBackToYard overwrites it through the
        // same record. It is counted on the victim's own path: a colour 0 token landing on its 14
        // hits a colour 1 token that stands on its 1.
        const auto& victim = players_[landing.player].tokens[landing.token];
        result.captured =
            CapturedToken{landing.player, landing.token, colours_[landing.player], victim.pathPosition};
        sendBackToYard(landing.player, landing.token);
    }
    if (to == Board::kHomePosition) {
        result.reachedHome = true;
        checkForTokenWinPosition(player, result);
    }
    return result;
}

void LudoMatch::sendBackToYard(int player, int token) {
    auto& t = players_[player].tokens[token];
    t.pathPosition = Board::kYardPosition;
    t.state = struct_offline_token::kInYard;
    t.tile = Board::yardTile(colours_[player], token);
    // A player whose track is empty again may get a forced six again.
    if (--outOfHomePlayerCount_[player] == 0) sixCountArray_[player] = 0;
}

// Moves one token from the out counter to the home counter; only the fourth one finishes the
// player. The rank is the length of the finishing order after the player is added, so the first to
// finish gets 1. stopGame has to run before isOver is read, or the deciding move would not report
// the end.
void LudoMatch::checkForTokenWinPosition(int player, MoveResult& result) {
    ++homeCount_[player];
    --outOfHomePlayerCount_[player];
    if (homeCount_[player] != Board::kTokenCount) return;
    players_[player].finished = 1;
    finishingOrder_.push_back(player);
    result.finishedRank = static_cast<int>(finishingOrder_.size());
    stopGame();
    result.matchOver = isOver();
}

void LudoMatch::stopGame() {
    // Ends the match only when a single player is left: after the first finisher of two, or the
    // third of four.
    if (playerCount() - static_cast<int>(finishingOrder_.size()) == 1) currentTurn_ = -1;
}

// Tries tokens in index order and stops at the first that fits. With a 3, a token at 54 would
// reach 57 and is listed as overshooting, then one at 20 moves to 23. The dice is stored
// beforehand so that a result without a move still carries it.
AutomaticMove LudoMatch::automaticMoveOneToken(int player, int dice) {
    AutomaticMove automatic;
    automatic.move.dice = dice;
    if (isOver() || !isPlayer(player) || !isDiceValue(dice)) return automatic;
    for (const auto& t : players_[player].tokens) {
        if (!t.onTrack()) continue;
        if (t.pathPosition + dice > Board::kHomePosition) {
            automatic.overshooting.push_back(t.tokenIndex);
            continue;
        }
        automatic.move = moveToken(player, t.tokenIndex, dice);
        break;
    }
    return automatic;
}

std::optional<int> LudoMatch::checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(int dice, int player,
                                                                                    int opponent) const {
    if (!isPlayer(player) || !isPlayer(opponent) || opponent == player || !isDiceValue(dice))
        return std::nullopt;
    const int colour = colours_[player];
    for (const auto& t : players_[player].tokens) {
        if (t.inYard() || t.pathPosition + dice > Board::kHomePosition) continue;
        const Tile landing = Board::pathTile(colour, t.pathPosition + dice);
        // Yard tiles are never on a path and each colour has its own home square, so only an
        // opponent's token still under way can match.
        for (const auto& prey : players_[opponent].tokens)
            if (prey.tile == landing) return t.tokenIndex;
    }
    return std::nullopt;
}

std::optional<ComputerChoice> LudoMatch::computerPlayerChoice(int player, int dice, int opponent) const {
    if (isOver() || !isPlayer(player) || !isDiceValue(dice)) return std::nullopt;
    const auto& tokens = players_[player].tokens;
    // With a yard or home token present, a six is settled here without hunting for a capture. With
    // all four tokens out it falls through to the hunt like any other roll.
    if (dice == kSix && outOfHomePlayerCount_[player] < Board::kTokenCount) {
        const bool hasTokenHome = homeCount_[player] > 0;
        for (const auto& t : tokens) {
            if (t.inYard()) return ComputerChoice{t.tokenIndex, ComputerChoice::Reason::Enter};
            // Token order decides between moving and entering. With token 0 at 20, token 1 home
            // and token 2 in the yard, token 0 moves; were token 0 at 52, 58 would be too far and
            // token 2 would enter.
            if (hasTokenHome && t.pathPosition + kSix <= Board::kHomePosition)
                return ComputerChoice{t.tokenIndex, ComputerChoice::Reason::MoveSix};
        }
        return std::nullopt;
    }
    const auto first = std::find_if(tokens.begin(), tokens.end(), [dice](const auto& t) {
        return !t.inYard() && t.pathPosition + dice <= Board::kHomePosition;
    });
    if (first == tokens.end()) return std::nullopt;
    if (const auto hunter = checkIfNextVrtualPlayerAndCurrentPlayerAtSamePosition(dice, player, opponent))
        return ComputerChoice{*hunter, ComputerChoice::Reason::Capture};
    return ComputerChoice{first->tokenIndex, ComputerChoice::Reason::FirstMovable};
}

ComputerMove LudoMatch::computerPlayerMove(int player, int dice, int opponent) {
    ComputerMove turn;
    turn.choice = computerPlayerChoice(player, dice, opponent);
    if (turn.choice)
        turn.move = moveToken(player, turn.choice->token, dice);
    else
        turn.move.dice = dice;
    // Written on every call, even without a move, so an extra roll from an earlier turn cannot
    // linger. nextTurnInComputerChain reads it.
    computerKeepsTurn_ = !isOver() && turn.move.rollsAgainAfterComputerMove();
    return turn;
}

int LudoMatch::checkForNextTurnIndex(int turn) const {
    return turn > playerCount() - 1 ? 0 : turn;
}

// Expects at most one past the last player. With three players, a turn of 3 wraps to 0, and if
// player 0 has finished it becomes 1. The skip limit ends the loop even if nobody is unfinished,
// and each skip clears the run because the dice changes hands.
int LudoMatch::advanceToUnfinished(int turn) {
    turn = checkForNextTurnIndex(turn);
    for (int skips = 0; skips < playerCount() && isFinished(turn); ++skips) {
        turn = checkForNextTurnIndex(turn + 1);
        sixRun_ = 0;
    }
    return turn;
}

int LudoMatch::handOverToNextPlayer() {
    if (isOver()) return currentTurn_;
    sixRun_ = 0;
    currentTurn_ = advanceToUnfinished(currentTurn_ + 1);
    return currentTurn_;
}

// While a computer keeps the dice its run of sixes is kept too, so sixes from its extra rolls add
// up to the replacement. If its last move finished it, advanceToUnfinished passes on to the next
// player and clears the run. A handover counts from currentTurn_, not from the turn given.
int LudoMatch::nextTurnInComputerChain(int turn) {
    if (isOver()) return currentTurn_;
    if (!computerKeepsTurn_ || turn == 0 || !isPlayer(turn)) {
        sixRun_ = 0;
        currentTurn_ = advanceToUnfinished(currentTurn_ + 1);
    } else {
        currentTurn_ = advanceToUnfinished(turn);
    }
    return currentTurn_;
}

// Takes the player as given, without the skipping of finished players that the other turn methods
// do. An unknown index or a finished match leaves both the turn and the run unchanged.
void LudoMatch::passTurnTo(int player) {
    if (isOver() || !isPlayer(player)) return;
    currentTurn_ = player;
    sixRun_ = 0;
}

}  // namespace ludo::rules
