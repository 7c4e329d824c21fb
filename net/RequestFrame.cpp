#include "net/RequestFrame.h"

#include <algorithm>

#include "net/TextCoding.h"

namespace Pawnloom {

std::string RequestFrame::build(int requestCode, int sessionId, std::string_view json) {
    // The server reads the digits and skips the spaces behind them; the field never spills into the JSON.
    std::string frame(HeaderSize, ' ');
    frame[0] = static_cast<char>('0' + (requestCode / 10) % 10);
    frame[1] = static_cast<char>('0' + requestCode % 10);
    frame[2] = '0';
    frame[3] = '0';
    const std::string session = ItoA(sessionId);
    frame.replace(SessionFieldStart, std::min(session.size(), SessionFieldSize), session, 0,
                  SessionFieldSize);
    frame += json;
    return frame;
}

std::string RequestFrame::login(std::string_view json) {
    std::string frame = "0000";
    frame += json;
    return frame;
}

}  // namespace Pawnloom
