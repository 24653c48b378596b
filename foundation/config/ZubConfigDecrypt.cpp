#include "foundation/config/ZubConfigDecrypt.h"

#include "foundation/config/ZubStrongEnc.h"
#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/ConfigSeal.h"
#include "platform/crypto/Md5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A line of the envelope as the sealing wrote it: one CR at its end is a
// line break read by a list that splits at LF only.
QString FaraCR(const QString &linie)
{
    return linie.endsWith(QLatin1Char('\r')) ? linie.chopped(1) : linie;
}

// The bytes of a Base64 line, only when the line is exactly the text the
// sealing writes for them: a decoder reads several texts as the same bytes
// (unused bits, a short last group), and each of those would let a changed
// character pass unseen.
QByteArray DinBase64Exact(const QString &linie)
{
    QByteArray octeti;
    try {
        octeti = crypto::Base64Decode(linie);
    } catch (const Exception &) {
        throw Exception(QLatin1String(MotivPlicCaractere));
    }
    if (crypto::Base64Encode(octeti) != linie)
        throw Exception(QLatin1String(MotivPlicCaractere));
    return octeti;
}

[[noreturn]] void FisierDeteriorat(const QString &cale, const QString &motiv)
{
    throw Exception(QStringLiteral("Fisierul %1 de langa program este deteriorat: %2.")
                        .arg(QDir::toNativeSeparators(cale), motiv));
}

} // namespace

QByteArray DeschidePlicConfigurare(const QString &linieCheie, const QString &linieCorp, const QString &modul,
                                   const QString &exponent)
{
    const QString cheie = FaraCR(linieCheie);
    DinBase64Exact(cheie);
    QByteArray textCheie;
    try {
        textCheie = DecripteazaRSA(cheie, modul, exponent);
    } catch (const Exception &) {
        throw Exception(QLatin1String(MotivPlicCheie));
    }
    const QByteArray corp = DinBase64Exact(FaraCR(linieCorp));
    if (corp.isEmpty() || corp.size() % crypto::BlowfishBlockSize != 0)
        throw Exception(QLatin1String(MotivPlicLungime));
    QByteArray clar = crypto::BlowfishEcbDecrypt(crypto::Md5(textCheie), corp);
    const int ramase = static_cast<unsigned char>(clar.back());
    if (ramase > crypto::BlowfishBlockSize - 1)
        throw Exception(QLatin1String(MotivPlicLungime));
    clar.truncate(clar.size() - crypto::BlowfishBlockSize + ramase);
    if (clar.size() < crypto::SealDigestSize)
        throw Exception(QLatin1String(MotivPlicSigiliu));
    const QByteArray text = clar.mid(crypto::SealDigestSize);
    if (clar.left(crypto::SealDigestSize) != crypto::SealDigest(text))
        throw Exception(QLatin1String(MotivPlicSigiliu));
    return text;
}

void DecripteazaConfigurare(QStringList &linii)
{
    if (linii.size() < 2)
        throw Exception(QLatin1String(MotivPlicFaraLinii));
    const QByteArray clar = DeschidePlicConfigurare(linii[0], linii[1], QLatin1String(ModulCheieConfigurare),
                                                    QLatin1String(ExponentCheieConfigurare));
    linii = ImparteInLinii(AnsiToWideCP(clar, CodePageEuropaCentrala));
}

void CitesteFisierConfigurare(const QString &cale,
                              const std::function<void(const QStringList &linii)> &citeste)
{
    const QString nume = QDir::toNativeSeparators(cale);
    QFile fisier(cale);
    const QFileInfo info(cale);
    if (!info.exists())
        throw EFOpenError(QStringLiteral("Fisierul %1 lipseste de langa program.").arg(nume));
    if (!info.isFile() || !fisier.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Fisierul %1 de langa program nu poate fi citit.").arg(nume));
    // Read one byte past the limit, so that a file that only says it is
    // small (a device, a file still growing) is caught as well.
    const QByteArray continut = fisier.read(MarimeMaximaFisierConfigurare + 1);
    if (continut.size() > MarimeMaximaFisierConfigurare)
        FisierDeteriorat(cale, QStringLiteral("este mult prea mare pentru un fisier de configurare"));
    if (continut.isEmpty())
        FisierDeteriorat(cale, QStringLiteral("este gol"));
    QStringList linii = ImparteInLinii(QString::fromLatin1(continut));
    try {
        DecripteazaConfigurare(linii);
    } catch (const Exception &e) {
        FisierDeteriorat(cale, e.message());
    }
    try {
        citeste(linii);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Fisierul %1 de langa program nu poate fi folosit.\n").arg(nume) +
                        e.message());
    }
}

} // namespace glebar
