/*
 * Builds byte sets from texts and tests characters against them, both through each character's
 * code page 1250 byte. A character without such a byte is skipped when building and never found
 * when testing. The digit and letter tests are plain ASCII ranges.
 */
#include "foundation/text/ZubCaractere.h"

#include "platform/core/CodePage.h"

namespace glebar {

TSetDeCaractere::TSetDeCaractere(const QString &caractere)
{
    for (const QChar c : caractere) {
        const int octet = CodePageByte(c, CodePage1250);
        if (octet >= 0)
            Adauga(static_cast<unsigned char>(octet));
    }
}

bool CaracterInMultime(QChar c, const TSetDeCaractere &multime)
{
    const int octet = CodePageByte(c, CodePage1250);
    return octet >= 0 && multime.Contine(static_cast<unsigned char>(octet));
}

bool EsteCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EsteLitera(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool EsteCifraSauLitera(QChar c)
{
    return EsteCifra(c) || EsteLitera(c);
}

} // namespace glebar
