#pragma once

#include <string_view>

namespace glebar::udf {

// Copies the text into a zero-terminated buffer allocated with ib_util_malloc, which
// the server frees after use. Answers nullptr (SQL NULL) when the server has no
// memory left. Keeps no state.
char *UdfResultString(std::string_view text) noexcept;

} // namespace glebar::udf
