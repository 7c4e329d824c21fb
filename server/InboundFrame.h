#pragma once

#include <optional>
#include <string>

#include "net/wire/Frame.h"

namespace standin {

// One frame a client sent: the login ("0000" and its JSON) or a request (its code, the session field and
// its JSON). The session is empty when the field holds no number.
struct InboundFrame {
    static constexpr int kLoginCode = Pawnloom::wire::LoginCode;

    bool login = false;
    int code = kLoginCode;
    std::optional<long long> session;
    std::string json;
};

}  // namespace standin
