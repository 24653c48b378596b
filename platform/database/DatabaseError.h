#pragma once

#include "platform/core/Exceptions.h"

#include <vector>

namespace glebar {

// An error of the database: the server's message (or the layer's own for a
// misuse such as a query on an inactive transaction) and the error codes of
// the server's status vector.
class EDatabaseError : public Exception
{
public:
    explicit EDatabaseError(const QString &message, std::vector<long> codes = {})
        : Exception(message), codes_(std::move(codes))
    {
    }
    // The server's primary error code (isc_...); 0 for errors of the layer.
    long ErrorCode() const noexcept { return codes_.empty() ? 0 : codes_.front(); }
    // Whether the code occurs anywhere in the server's status vector.
    bool HasErrorCode(long code) const noexcept
    {
        for (long c : codes_)
            if (c == code)
                return true;
        return false;
    }

private:
    std::vector<long> codes_;
};

} // namespace glebar
