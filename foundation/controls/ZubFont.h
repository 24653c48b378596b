#pragma once

#include "platform/core/Color.h"

#include <QFont>
#include <QString>

namespace glebar {

// A font as the forms describe it; the character set is kept for the record
// (Qt draws every script through Unicode).
struct TZubFont
{
    QString Name = QStringLiteral("Arial");
    int Size = 9; // points
    int Charset = 238;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    QFont ToQFont() const;
    friend bool operator==(const TZubFont &, const TZubFont &) = default;
};

} // namespace glebar
