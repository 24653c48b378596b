#pragma once

// How an export runs: no exception ever leaves it. Header only, so that each library
// carries its own hidden copy.

#include "server-functions/common/UdfResultString.h"

#include <mutex>
#include <string>

namespace glebar::udf {

// Runs operation(state) with the state's mutex held. Any error, also one while the
// state is created on first use, answers onError.
template <typename Result, typename State, typename Operation>
Result lockedCall(State &(*state)(), Result onError, Operation operation) noexcept
{
    try {
        State &shared = state();
        std::lock_guard lock(shared.mutex);
        return operation(shared);
    } catch (...) {
        return onError;
    }
}

// Hands the text the operation makes to the server; nullptr (SQL NULL) when the text
// cannot be made.
template <typename Operation> char *textResult(Operation operation) noexcept
{
    try {
        return UdfResultString(operation());
    } catch (...) {
        return nullptr;
    }
}

} // namespace glebar::udf
