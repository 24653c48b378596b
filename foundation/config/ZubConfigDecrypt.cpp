#include "foundation/config/ZubConfigDecrypt.h"

#include "foundation/text/WideTools.h"
#include "foundation/config/ZubStrongEnc.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Md5.h"

namespace glebar {

namespace {

// The lines of a text as a text list loads them: CR LF, CR and LF end a line;
// the text after the last line break, when not empty, is the last line.
QStringList ImparteInLinii(const QString &text)
{
    QStringList linii;
    qsizetype inceput = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        linii.append(text.mid(inceput, i - inceput));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        inceput = i + 1;
    }
    if (inceput < text.size())
        linii.append(text.mid(inceput));
    return linii;
}

} // namespace

QByteArray DeschidePlicConfigurare(const QString &linieCheie, const QString &linieCorp, const QString &modul,
                                   const QString &exponent)
{
    // A line read from a file written with CR LF may keep its CR; blanks are
    // never part of Base64.
    const QByteArray textCheie = DecripteazaRSA(linieCheie.trimmed(), modul, exponent);
    const QByteArray corp = crypto::Base64Decode(linieCorp.trimmed());
    if (corp.isEmpty() || corp.size() % crypto::BlowfishBlockSize != 0)
        throw Exception(QLatin1String(EroareFormatConfigurare));
    QByteArray clar = crypto::BlowfishEcbDecrypt(crypto::Md5(textCheie), corp);
    const int ramase = static_cast<unsigned char>(clar.back());
    if (ramase > crypto::BlowfishBlockSize - 1)
        throw Exception(QLatin1String(EroareFormatConfigurare));
    clar.truncate(clar.size() - crypto::BlowfishBlockSize + ramase);
    return clar;
}

void DecripteazaConfigurare(QStringList &linii)
{
    if (linii.size() < 2)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(linii.size()));
    const QByteArray clar = DeschidePlicConfigurare(linii[0], linii[1], QLatin1String(ModulCheieConfigurare),
                                                    QLatin1String(ExponentCheieConfigurare));
    linii = ImparteInLinii(AnsiToWideCP(clar, CodePageEuropaCentrala));
}

} // namespace glebar
