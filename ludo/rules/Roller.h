#pragma once

namespace ludo::rules {

// Whose roll it is decides how the count of rolls without a six and the run of sixes are kept.
//  Human: a six leaves the count alone; the third six in a row becomes 1 to 5 and the run restarts.
//  DuelComputer (one human against one computer): every six, natural or forced, sets the count to 0;
//      after the third six the run stays at 3 until the turn passes.
//  TrioComputer (one human against three computers): only a forced six sets the count to 0; the run
//      as for the duel computer.
// The online computer seat rolls as Human.
enum class Roller { Human, DuelComputer, TrioComputer };

// How a match is played: passing the device round, or one human (player 0) against computers.
enum class MatchMode { Local, OneComputer, ThreeComputers };

constexpr Roller rollerFor(MatchMode mode, int player) {
    if (player == 0 || mode == MatchMode::Local) return Roller::Human;
    return mode == MatchMode::OneComputer ? Roller::DuelComputer : Roller::TrioComputer;
}

}  // namespace ludo::rules
