#pragma once

namespace ludo {

// The pace of the board's animations. The defaults are the offline match's; the online match hops at
// 0.1 s a step and rolls its dice at 2/23 s a frame, so that the other device's moves stay readable.
struct BoardTiming {
    float hopStepSeconds = 0.05f;    // each of a hop's three steps: grow, jump, shrink
    float diceFrameSeconds = 0.05f;  // each of the eight rolling frames
};

}  // namespace ludo
