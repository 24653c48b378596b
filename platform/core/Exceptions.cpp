/*
 * Parses the trimmed text as a decimal int, or as hexadecimal after a leading "$" ("$1F" gives
 * 31), and raises EConvertError quoting the untrimmed text.
 */
#include "platform/core/Exceptions.h"

namespace glebar {

int StrToInt(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    int value = 0;
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toInt(&ok, 16);
    else
        value = trimmed.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace glebar
