#pragma once

// The program's exceptions. Every failure is an exception that carries the
// message to show (Romanian where the program words it), and reaches the
// application's handler; nothing escapes a Qt event handler.

#include <QString>

#include <stdexcept>

namespace glebar {

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()), mesaj_(message) {}
    // The message as shown to the clerk.
    const QString &message() const noexcept { return mesaj_; }

private:
    QString mesaj_;
};

// A text that does not convert to the number or date asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception
{
public:
    using Exception::Exception;
};

// A file that cannot be opened.
class EFOpenError : public Exception
{
public:
    using Exception::Exception;
};

// A settings store that cannot be read or written, or holds a value of another type.
class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

// Integer conversion of a text, raising EConvertError as the platform does:
// "'x' is not a valid integer value".
int StrToInt(const QString &text);

} // namespace glebar
