#pragma once

namespace Pawnloom {

// The int result that reaches every listener call and the result field of the records. Any other value is
// the server's own result, passed on unchanged.
enum ResultCode : int {
    ResultOk = 0,
    ResultBadRequest = 4,
    ResultConnectionError = 5,
};

}  // namespace Pawnloom
