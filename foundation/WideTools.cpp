#include "foundation/WideTools.h"

namespace glebar {

namespace {

// The text before its first zero, as the C strings of the 8-bit world end.
QByteArray PanaLaZero(const QByteArray &text)
{
    const qsizetype zero = text.indexOf('\0');
    return zero < 0 ? text : text.left(zero);
}

QString PanaLaZero(const QString &text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

bool VerificaCodePage1250()
{
    // No replacement is in force during the check.
    const QByteArray litere("\xE3\xBA\xFE\xE2\xEE\xC3\xAA\xDE\xC2\xCE");
    return EncodeCodePage(DecodeCodePage(litere, CodePage1250), CodePage1250) == litere;
}

} // namespace

QString NormalizeazaDiacritice(const QString &text)
{
    return CedillaForCommaBelow(text);
}

bool CodePage1250Disponibil()
{
    static const bool disponibil = VerificaCodePage1250();
    return disponibil;
}

int CodePageEfectiv(int codePage)
{
    if (codePage == CodePage1250 && !CodePage1250Disponibil())
        return CodePageAnsiImplicit;
    return codePage;
}

QString AnsiToWideCP(const QByteArray &text, int codePage)
{
    return DecodeCodePage(PanaLaZero(text), CodePageEfectiv(codePage));
}

QByteArray WideToAnsiCP(const QString &text, int codePage)
{
    return EncodeCodePage(PanaLaZero(text), CodePageEfectiv(codePage));
}

} // namespace glebar
