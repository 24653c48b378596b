/*
 * Copies a text into an ib_util_malloc buffer one byte longer than the text and ends it with a
 * zero, so an empty text still gives a one-byte buffer.
 */
#include "server-functions/common/UdfResultString.h"

#include <ib_util.h>

#include <cstring>

namespace glebar::udf {

char *UdfResultString(std::string_view text) noexcept
{
    auto *buffer = static_cast<char *>(ib_util_malloc(static_cast<long>(text.size() + 1)));
    if (buffer == nullptr)
        return nullptr;
    if (!text.empty())
        std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

} // namespace glebar::udf
