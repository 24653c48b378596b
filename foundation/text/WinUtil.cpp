/*
 * Text, identity-number, colour and file helpers built mostly on Qt. The three CNP routines share
 * one parser, DataDinCNP, which checks the length, the century digit, the date and the control
 * digit together, so a code is either fully accepted or yields nothing. Colour routines unpack a
 * TColor through ComponenteRgb, and the gradient goes from RGB to HSV, mixes there, then goes back
 * through HsvInRgb. The temporary folder is read once into a function-local static.
 * DirectorTemporar returns it, and the first NumeFisierTemporarUnic call trims one trailing
 * separator from it, so later DirectorTemporar calls see the trimmed text.
 */
#include "foundation/text/WinUtil.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace glebar {

namespace {

// Weights for the first twelve CNP digits; the weighted sum modulo 11 gives the control digit held
// in the thirteenth character.
constexpr std::array<int, 12> CheieCNP = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
// Weights for the first five SIRUTA digits; each product adds its digit sum, not its value.
constexpr std::array<int, 5> PonderiSiruta = {7, 5, 3, 2, 1};

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString DouaCifre(int numar)
{
    return CompleteazaLaStanga(QString::number(numar), 2, QLatin1Char('0'));
}

// The birth date of a CNP, or an invalid date when the code breaks the rule.
QDate DataDinCNP(const QString &cnp)
{
    // Only exactly thirteen ASCII digits are parsed; anything else, including a blank text, gives
    // an invalid date.
    if (cnp.size() != 13 || !std::all_of(cnp.begin(), cnp.end(), EsteCifra))
        return QDate();
    auto cifra = [&cnp](int i) { return cnp.at(i).unicode() - '0'; };
    int secol = 0;
    // The first digit fixes the century: 1 and 2 give 1900-1999, 5 and 6 give 2000-2099, and every
    // other first digit is rejected here.
    switch (cifra(0)) {
    case 1:
    case 2:
        secol = 1900;
        break;
    case 5:
    case 6:
        secol = 2000;
        break;
    default:
        return QDate();
    }
    // Digits 1-2 are the year within the century, 3-4 the month and 5-6 the day, so "175030…"
    // gives 5 March 1975; a month 13 or a 30 February makes QDate invalid.
    const QDate data(secol + cifra(1) * 10 + cifra(2), cifra(3) * 10 + cifra(4), cifra(5) * 10 + cifra(6));
    if (!data.isValid())
        return QDate();
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += cifra(i) * CheieCNP[i];
    // A remainder of 10 is written as control digit 1: a weighted sum of 252 leaves 10, so the
    // last digit must be 1.
    int rest = suma % 11;
    if (rest == 10)
        rest = 1;
    return rest == cifra(12) ? data : QDate();
}

// Zero and negative numbers give 0; 27 gives 9.
int SumaCifrelor(int numar)
{
    int suma = 0;
    for (; numar > 0; numar /= 10)
        suma += numar % 10;
    return suma;
}

// Scales 0..1 to 0..255 by truncation, not rounding, so 0.5 gives 127; values outside 0..1 are
// clamped.
int Componenta(double x)
{
    // The tiny addition keeps a component such as 50.999999999 from truncating
    // to 50, so that every colour survives the round trip through HSV.
    return std::clamp(int(x * 255.0 + 1e-7), 0, 255);
}

// Lets RgbInHsv decide which component is the maximum despite the rounding of the divisions by
// 255.
bool AproapeEgal(double a, double b)
{
    return std::fabs(a - b) < 0.001;
}

// A function-local static filled on the first call; it is returned by reference so that the first
// NumeFisierTemporarUnic call can trim it in place for every caller.
QString &DirectorTemporarPastrat()
{
    static QString director = QDir::tempPath();
    return director;
}

} // namespace

// ---- Romanian texts ----------------------------------------------------------

QString TextCuDiacritice(const QString &text)
{
    QString rezultat;
    rezultat.reserve(text.size());
    // Set by "@" and cleared by the next character; a final "@" leaves it set, so nothing is
    // appended for it. For example, "@@a@t" gives "@aţ".
    bool escape = false;
    for (const QChar c : text) {
        if (!escape) {
            if (c == QLatin1Char('@'))
                escape = true;
            else
                rezultat.append(c);
            continue;
        }
        escape = false;
        switch (c.unicode()) {
        case '@':
            rezultat.append(QLatin1Char('@'));
            break;
        case 'a':
            rezultat.append(QChar(0x0103)); // ă
            break;
        case 'A':
            rezultat.append(QChar(0x0102)); // Ă
            break;
        case 'h':
            rezultat.append(QChar(0x00E2)); // â
            break;
        case 'H':
            rezultat.append(QChar(0x00C2)); // Â
            break;
        case 'i':
            rezultat.append(QChar(0x00EE)); // î
            break;
        case 'I':
            rezultat.append(QChar(0x00CE)); // Î
            break;
        case 's':
            rezultat.append(QChar(0x015F)); // ş
            break;
        case 'S':
            rezultat.append(QChar(0x015E)); // Ş
            break;
        case 't':
            rezultat.append(QChar(0x0163)); // ţ
            break;
        case 'T':
            rezultat.append(QChar(0x0162)); // Ţ
            break;
        default:
            break; // unknown escape: dropped with its "@"
        }
    }
    return rezultat;
}

QString FaraDiacritice(const QString &text)
{
    QString rezultat = text;
    for (QChar &c : rezultat) {
        // The comma-below letters are first mapped to their cedilla forms, so one set of cases
        // folds both; a character matching no case is kept, so the length never changes.
        switch (CedillaForCommaBelow(c).unicode()) {
        case 0x0103: // ă
        case 0x00E2: // â
            c = QLatin1Char('a');
            break;
        case 0x0102: // Ă
        case 0x00C2: // Â
            c = QLatin1Char('A');
            break;
        case 0x00EE: // î
            c = QLatin1Char('i');
            break;
        case 0x00CE: // Î
            c = QLatin1Char('I');
            break;
        case 0x015F: // ş
            c = QLatin1Char('s');
            break;
        case 0x015E: // Ş
            c = QLatin1Char('S');
            break;
        case 0x0163: // ţ
        case '?':    // a ţ lost to a code page without it
            c = QLatin1Char('t');
            break;
        case 0x0162: // Ţ
            c = QLatin1Char('T');
            break;
        default:
            break;
        }
    }
    return rezultat;
}

// ---- Splitting, padding, digits ------------------------------------------------

QStringList ImparteText(const QString &delimitatori, const QString &text, std::int32_t maxim)
{
    // Delimiters are stored by their code page 1250 byte; a delimiter without such a byte, and a
    // text character without one, never split.
    const TSetDeCaractere multime(delimitatori);
    QStringList parti;
    qsizetype inceput = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Splitting stops once maxim - 1 parts exist, leaving room for the remainder: delimiters
        // ",", text "a,b,c" and maxim 2 give "a" and "b,c"; a maxim of 1 or less keeps the whole
        // text as one part.
        if (CaracterInMultime(text.at(i), multime) && parti.size() < qsizetype(maxim) - 1) {
            parti.append(text.mid(inceput, i - inceput));
            inceput = i + 1;
        }
    }
    // The remainder is always appended, so an empty text gives one empty part and a trailing
    // delimiter gives a final empty part.
    parti.append(text.mid(inceput));
    return parti;
}

QString CompleteazaLaStanga(const QString &text, int lungime, QChar umplutura)
{
    // A text already at or over the length is returned whole, never cut.
    return text.size() >= lungime ? text : QString(lungime - text.size(), umplutura) + text;
}

QString DoarCifre(const QString &text)
{
    QString rezultat;
    std::copy_if(text.begin(), text.end(), std::back_inserter(rezultat), EsteCifra);
    return rezultat;
}

// ---- Identity numbers -----------------------------------------------------------

bool CNPValid(const QString &cnp)
{
    return DataDinCNP(cnp).isValid();
}

QString CodSexDinCNP(const QString &cnp)
{
    if (!CNPValid(cnp))
        return QString();
    const QChar prima = cnp.at(0);
    // CNPValid has already limited the first digit to 1, 2, 5 or 6: 1 and 5 give "1", while 2 and
    // 6 give "2".
    return prima == QLatin1Char('1') || prima == QLatin1Char('5') ? QStringLiteral("1") : QStringLiteral("2");
}

QString DataNasteriiDinCNP(const QString &cnp)
{
    const QDate data = DataDinCNP(cnp);
    if (!data.isValid())
        return QStringLiteral("CNP incorect");
    // The day is not padded, and the year is written in full.
    return QStringLiteral("%1 %2 %3").arg(data.day()).arg(NumeLunaScurta(data.month())).arg(data.year());
}

bool CodSirutaValid(const QString &cod)
{
    // Padding and then cutting to six makes "1017" read as 001017 and ignores anything past the
    // sixth character.
    const QString sase = CompleteazaLaStanga(cod, 6, QLatin1Char('0')).left(6);
    std::array<int, 6> cifre{};
    for (int i = 0; i < 6; ++i)
        cifre[i] = StrToInt(QString(sase.at(i)));
    int suma = 0;
    for (int i = 0; i < 5; ++i)
        suma += SumaCifrelor(cifre[i] * PonderiSiruta[i]);
    const int control = (11 - suma % 10) % 10; // 10 counts as 0, 11 as 1
    return control == cifre[5];
}

// ---- Values, dates, times --------------------------------------------------------

QString FormateazaValoare(std::int32_t zecimale, Currency valoare)
{
    return ScrieSuma(zecimale, valoare, u", ");
}

QString FormateazaValoareCompact(std::int32_t zecimale, Currency valoare)
{
    return ScrieSuma(zecimale, valoare, u",");
}

QString DataPunct(const QDate &data)
{
    if (!data.isValid())
        return QString();
    // The year is padded to four digits, so year 812 gives "0812"; an invalid date gives an empty
    // text.
    return DouaCifre(data.day()) + QLatin1Char('.') + DouaCifre(data.month()) + QLatin1Char('.') +
           CompleteazaLaStanga(QString::number(data.year()), 4, QLatin1Char('0'));
}

QString OraInText(const QTime &ora)
{
    if (!ora.isValid())
        return QString();
    // Only the minutes and seconds are padded; an hour below 10 keeps one digit.
    return QStringLiteral("%1:%2:%3").arg(ora.hour()).arg(DouaCifre(ora.minute()), DouaCifre(ora.second()));
}

// ---- Colours ----------------------------------------------------------------------

void ComponenteRgb(TColor culoare, int &rosu, int &verde, int &albastru)
{
    // After ColorToRGB resolves system colours, red is the low byte, green the next and blue the
    // third.
    const TColor c = ColorToRGB(culoare);
    rosu = int(c & 0xFF);
    verde = int((c >> 8) & 0xFF);
    albastru = int((c >> 16) & 0xFF);
}

TColor AjusteazaCuloare(int deltaRosu, int deltaVerde, int deltaAlbastru, TColor culoare)
{
    int r = 0, g = 0, b = 0;
    ComponenteRgb(culoare, r, g, b);
    // Each component is clamped on its own: a red of 250 raised by 20 gives 255.
    return RGB(std::clamp(r + deltaRosu, 0, 255), std::clamp(g + deltaVerde, 0, 255),
               std::clamp(b + deltaAlbastru, 0, 255));
}

TColor MaiDeschis10(TColor culoare)
{
    return AjusteazaCuloare(10, 10, 10, culoare);
}

TColor MaiDeschis20(TColor culoare)
{
    return AjusteazaCuloare(20, 20, 20, culoare);
}

// The red, green and blue shades lower the other two components rather than raising their own.
TColor NuantaRosie10(TColor culoare)
{
    return AjusteazaCuloare(0, -10, -10, culoare);
}

TColor NuantaRosie20(TColor culoare)
{
    return AjusteazaCuloare(0, -20, -20, culoare);
}

TColor NuantaVerde10(TColor culoare)
{
    return AjusteazaCuloare(-10, 0, -10, culoare);
}

TColor NuantaVerde20(TColor culoare)
{
    return AjusteazaCuloare(-20, 0, -20, culoare);
}

TColor NuantaAlbastra10(TColor culoare)
{
    return AjusteazaCuloare(-10, -10, 0, culoare);
}

TColor NuantaAlbastra20(TColor culoare)
{
    return AjusteazaCuloare(-20, -20, 0, culoare);
}

void RgbInHsv(int rosu, int verde, int albastru, double &h, double &s, double &v)
{
    const double r = rosu / 255.0, g = verde / 255.0, b = albastru / 255.0;
    const double maxim = std::max({r, g, b});
    const double delta = maxim - std::min({r, g, b});
    v = maxim;
    // A grey, with all components equal, has no hue or saturation; both are set to 0, which also
    // avoids dividing by a zero delta.
    if (delta == 0) {
        h = 0;
        s = 0;
        return;
    }
    s = delta / maxim;
    // These per-component offsets place the hue inside the sector of the largest component. Pure
    // red gives dR 0.5 and dG, dB 2/3, so h = 0; pure green gives h = 1/3.
    const double dR = ((maxim - r) / 6 + delta / 2) / delta;
    const double dG = ((maxim - g) / 6 + delta / 2) / delta;
    const double dB = ((maxim - b) / 6 + delta / 2) / delta;
    if (AproapeEgal(r, maxim))
        h = dB - dG;
    else if (AproapeEgal(g, maxim))
        h = 1.0 / 3 + dR - dB;
    else
        h = 2.0 / 3 + dG - dR;
    // The differences can fall just outside 0..1, so the hue is wrapped back into range.
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
}

void HsvInRgb(double h, double s, double v, int &rosu, int &verde, int &albastru)
{
    double r = v, g = v, b = v;
    if (s != 0) {
        // floor(h * 6) picks one of six colour sectors, and f is the position inside it: h 0.5
        // with s 1 and v 1 lands in sector 3 with f 0, giving 0, 255, 255.
        const double hh = h * 6;
        const double i = std::floor(hh);
        const double f = hh - i;
        const double p = v * (1 - s);
        const double q = v * (1 - s * f);
        const double t = v * (1 - s * (1 - f));
        switch (int(i)) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
        }
    }
    rosu = Componenta(r);
    verde = Componenta(g);
    albastru = Componenta(b);
}

std::vector<TColor> GradientCulori(TColor c1, TColor c2, int n)
{
    std::vector<TColor> culori;
    if (n < 0)
        return culori;
    int r = 0, g = 0, b = 0;
    double h1 = 0, s1 = 0, v1 = 0, h2 = 0, s2 = 0, v2 = 0;
    ComponenteRgb(c1, r, g, b);
    RgbInHsv(r, g, b, h1, s1, v1);
    ComponenteRgb(c2, r, g, b);
    RgbInHsv(r, g, b, h2, s2, v2);
    // Colour k mixes (n + 1 - k)/(n + 1) of c1 with k/(n + 1) of c2, so k = 0 is exactly c1 and k
    // = n still keeps 1/(n + 1) of c1; n = 0 gives c1 alone. The hue is mixed linearly in 0..1, so
    // it never wraps across 0 the shorter way.
    const double pasi = n + 1.0;
    culori.reserve(std::size_t(n) + 1);
    for (int k = 0; k <= n; ++k) {
        auto amestec = [&](double x1, double x2) { return ((pasi - k) * x1 + k * x2) / pasi; };
        HsvInRgb(amestec(h1, h2), amestec(s1, s2), amestec(v1, v2), r, g, b);
        culori.push_back(RGB(r, g, b));
    }
    return culori;
}

// ---- Files and paths ---------------------------------------------------------------

QString DirectorTemporar()
{
    return DirectorTemporarPastrat();
}

QString NormalizeazaCale(const QString &cale)
{
    const QString dublu = QStringLiteral("\\\\");
    // The network prefix is set aside before collapsing, otherwise it would shrink to one
    // backslash: \\srv//a\\b gives \\srv\a\b.
    const bool retea = cale.startsWith(dublu);
    QString text = retea ? cale.mid(2) : cale;
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString rezultat;
    rezultat.reserve(text.size() + 2);
    for (const QChar c : text)
        if (c != QLatin1Char('\\') || !rezultat.endsWith(QLatin1Char('\\')))
            rezultat.append(c);
    return retea ? dublu + rezultat : rezultat;
}

QString NumeFisierTemporarUnic(const QString &prefix, const QString &extensie)
{
    // Runs once per process, before the first name is built, and strips one trailing separator
    // from the shared folder text so the join below does not double it.
    static const bool curatat = [] {
        QString &director = DirectorTemporarPastrat();
        if (director.endsWith(QLatin1Char('/')) || director.endsWith(QLatin1Char('\\')))
            director.chop(1);
        return true;
    }();
    Q_UNUSED(curatat);
    // "/" joins the name: it is the separator that the system's file calls understand.
    const QString baza = DirectorTemporarPastrat() + QLatin1Char('/') + prefix + QLatin1Char('_');
    // Counts from 1 on every call and creates nothing, so two calls made before either file is
    // written return the same name. A dangling symbolic link makes exists() false, hence the extra
    // isSymLink test.
    for (std::uint64_t n = 1;; ++n) {
        const QString nume = baza + QString::number(n) + QLatin1Char('.') + extensie;
        const QFileInfo info(nume);
        if (!info.exists() && !info.isSymLink())
            return nume;
    }
}

bool FisierDoarCitire(const QString &numeFisier)
{
    const QFileInfo info(numeFisier);
    if (!info.exists())
        return true;
    // Only the owner's write permission is looked at; group and other permissions are ignored.
    return !info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool FisiereIdentice(const QString &fisier1, const QString &fisier2)
{
    auto deschide = [](QFile &f) {
        if (!f.open(QIODevice::ReadOnly))
            throw EFOpenError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(f.fileName(), f.errorString()));
    };
    QFile f1(fisier1), f2(fisier2);
    deschide(f1);
    deschide(f2);
    // Both files are opened before their sizes are compared, so a file that cannot be opened
    // raises even when the sizes would differ.
    if (f1.size() != f2.size())
        return false;
    constexpr qint64 Bucata = 1024;
    // With equal sizes, both reads become empty together; two empty files compare equal on the
    // first pass.
    for (;;) {
        const QByteArray a = f1.read(Bucata);
        const QByteArray b = f2.read(Bucata);
        if (a != b)
            return false;
        if (a.isEmpty())
            return true;
    }
}

} // namespace glebar
