#pragma once

// Helpers for calling the server functions the way the server does.

#include <QByteArray>

#include <cstdlib>

namespace glebar::test {

// Copies a text result and frees its buffer (ib_util_malloc allocates with malloc);
// a null result (SQL NULL) gives a null QByteArray.
inline QByteArray takeResult(char *result)
{
    if (result == nullptr)
        return QByteArray();
    QByteArray text(result);
    std::free(result);
    return text;
}

} // namespace glebar::test
