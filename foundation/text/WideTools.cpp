/*
 * Converts between 8-bit code-page bytes and QString, and checks texts before they are stored.
 * Both conversions cut their input at the first zero. When code page 1250 fails a one-time
 * round-trip check, they use the default ANSI page instead. VerificaTextDeStocat raises an
 * Exception with a Romanian message for a character code page 1250 cannot hold, or for a text over
 * the length limit.
 */
#include "foundation/text/WideTools.h"

#include "platform/core/Exceptions.h"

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
    // Code page 1250 counts as usable only if these bytes come back unchanged from a decode
    // followed by an encode.
    return EncodeCodePage(DecodeCodePage(litere, CodePage1250), CodePage1250) == litere;
}

} // namespace

QString NormalizeazaDiacritice(const QString &text)
{
    return CedillaForCommaBelow(text);
}

bool CodePage1250Disponibil()
{
    // The static local runs the check once, on the first call, and keeps the result for the rest
    // of the process.
    static const bool disponibil = VerificaCodePage1250();
    return disponibil;
}

QString PrimulCaracterNereprezentabil(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the BMP is reported at once, as both of its surrogate halves, so
        // that the message shows the whole character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return text.mid(i, 2);
        // A zero is reported too, because the 8-bit conversions end the text at a zero.
        if (c.unicode() == 0 || CodePageByte(c, CodePage1250) < 0)
            return QString(c);
    }
    return {};
}

QString MesajCaracterNereprezentabil(const QString &numeCamp, const QString &caracter)
{
    // The code point is built from one or two UTF-16 units; an empty string gives 0.
    const char32_t cod = caracter.size() == 2 ? QChar::surrogateToUcs4(caracter[0], caracter[1])
                         : caracter.isEmpty() ? 0
                                              : caracter[0].unicode();
    return QStringLiteral("Campul \"%1\" contine caracterul \"%2\" (U+%3), care nu poate fi pastrat in "
                          "registru. Folositi numai litere romanesti, cifre si semnele obisnuite!")
        .arg(numeCamp, cod < 0x20 || (cod >= 0x7F && cod <= 0x9F) ? QString() : caracter,
             QStringLiteral("%1").arg(uint(cod), 4, 16, QLatin1Char('0')).toUpper());
}

void VerificaTextDeStocat(const QString &text, const QString &numeCamp, int lungimeMaxima)
{
    const QString strain = PrimulCaracterNereprezentabil(text);
    if (!strain.isEmpty())
        throw Exception(MesajCaracterNereprezentabil(numeCamp, strain));
    // The length is counted in UTF-16 units, and a limit of 0 or less means no limit. The
    // character check runs first, so a text that fails both checks reports the character.
    if (lungimeMaxima > 0 && text.size() > lungimeMaxima)
        throw Exception(
            QStringLiteral("Campul \"%1\" poate avea cel mult %2 caractere; textul introdus are %3 "
                           "caractere!")
                .arg(numeCamp)
                .arg(lungimeMaxima)
                .arg(text.size()));
}

int CodePageEfectiv(int codePage)
{
    // Only code page 1250 falls back; every other code page is passed on as given.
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
