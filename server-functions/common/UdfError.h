#pragma once

// What the server libraries share besides the result routine: their error type,
// the reading of by-reference arguments and the integer reading of texts. Header
// only, so that each library carries its own hidden copy.

#include <charconv>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace glebar::udf {

// An error raised inside a server function, with the class name it is reported under.
class UdfError : public std::exception
{
public:
    UdfError(std::string className, std::string message)
        : className_(std::move(className)), message_(std::move(message))
    {
    }
    const char *what() const noexcept override { return message_.c_str(); }
    const std::string &className() const noexcept { return className_; }
    const std::string &message() const noexcept { return message_; }

private:
    std::string className_;
    std::string message_;
};

// An index outside a list.
inline UdfError listIndexError(long long index)
{
    return UdfError("EListError", "List index out of bounds (" + std::to_string(index) + ")");
}

// A text that is not an integer.
inline UdfError integerConversionError(std::string_view text)
{
    return UdfError("EConvertError", "'" + std::string(text) + "' is not a valid integer value");
}

// Class name and message of the exception being handled; call only inside a catch block.
struct ErrorText
{
    std::string className;
    std::string message;
};

inline ErrorText currentError()
{
    try {
        throw;
    } catch (const UdfError &e) {
        return {e.className(), e.message()};
    } catch (const std::bad_alloc &) {
        return {"EOutOfMemory", "Out of memory"};
    } catch (const std::exception &e) {
        return {"Exception", e.what()};
    } catch (...) {
        return {"Exception", "Eroare necunoscuta"};
    }
}

// By-reference arguments: a declaration with NULL passes a null pointer for SQL NULL,
// which reads as an empty text or as 0.
inline std::string_view textArg(const char *value)
{
    return value != nullptr ? std::string_view(value) : std::string_view();
}

inline int intArg(const int *value)
{
    return value != nullptr ? *value : 0;
}

// A 32-bit integer written as an optional sign and decimal digits, nothing else.
inline bool readInt32(std::string_view text, int &value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (magnitude > (negative ? std::uint64_t{2147483648u} : std::uint64_t{2147483647u}))
        return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

} // namespace glebar::udf
