/*
 * Holds the value class for a column style and the plain functions that decide a data cell's look.
 * AspectCelulaDate picks the style through AlegeStil, then layers row overrides and format bits,
 * resolves colours and lets the screen adjust an unselected cell. It then blends in the hover
 * level. The caption helpers for groups and headers sit beside it.
 */
#include "foundation/grid/ZubGridStiluri.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

namespace glebar {

void AplicaFormatLinie(TZubFont &font, std::uint8_t format)
{
    if (format & 0x01)
        font.Bold = true;
    if (format & 0x02)
        font.Bold = false;
    if (format & 0x04)
        font.Italic = true;
    if (format & 0x08)
        font.Italic = false;
    if (format & 0x10)
        font.Size = 6;
    if (format & 0x20)
        font.Size = 8;
    if (format & 0x40)
        font.Size = 10;
    if (format & 0x80)
        font.Size = 11;
}

TColor SubstituieCuloare(TColor culoare)
{
    if (culoare == clNone)
        return clNone;
    const TColor rgb = ColorToRGB(culoare);
    return rgb == RGB(243, 250, 220) ? RGB(207, 216, 247) : rgb;
}

TColor CuloareHover(TColor fundal, int nivel)
{
    // For example, level 5 reads entry 4 and level 10 reads entry 9. Levels above 10 are capped at
    // entry 9.
    if (nivel <= 1 || fundal == clNone)
        return fundal;
    const std::vector<TColor> pasi = GradientCulori(fundal, NuantaAlbastra10(NuantaAlbastra10(fundal)), 9);
    return pasi[std::size_t(std::min(nivel, 10) - 1)];
}

void TZubCuloriColoana::Schimbat()
{
    if (LaSchimbare)
        LaSchimbare();
}

void TZubCuloriColoana::SetCuloareBackgroundNormal(TColor c)
{
    fundalNormal_ = c;
    Schimbat();
}

void TZubCuloriColoana::SetAliniere(TZubAliniere a)
{
    aliniere_ = a;
    Schimbat();
}

void TZubCuloriColoana::SetActiv(bool a)
{
    activ_ = a;
    Schimbat();
}

void TZubCuloriColoana::Assign(const TZubCuloriColoana &alt)
{
    fundalNormal_ = alt.fundalNormal_;
    fundalSelectat_ = alt.fundalSelectat_;
    fontNormal_ = alt.fontNormal_;
    fontSelectat_ = alt.fontSelectat_;
    aliniere_ = alt.aliniere_;
    activ_ = alt.activ_;
    Schimbat();
}

int AlegeStil(const TZubStiluriColoana &stiluri, int stilLinie)
{
    if (stilLinie < 1 || stilLinie > 10)
        throw Exception(QStringLiteral("Sunt definite stiluri de la 1 la 10"));
    // The walk stops at 2, so style 1 is the fallback whether it is active or not. For example,
    // with only style 3 active, row style 7 gives 3 and row style 2 gives 1.
    for (int s = stilLinie; s >= 2; --s)
        if (stiluri[std::size_t(s - 1)].Activ())
            return s;
    return 1;
}

TZubAspectCelula AspectCelulaDate(const TZubStiluriColoana &stiluri, const TZubFormatLinie &linie,
                                  const TZubStareCelula &stare,
                                  const std::function<void(TColor &, TZubFont &)> &formatCell)
{
    const TZubCuloriColoana &stil = stiluri[std::size_t(AlegeStil(stiluri, linie.Stil) - 1)];
    TZubAspectCelula a;
    a.CuloareLinii = stare.ColoanaFixa ? clWindowText : clBtnShadow;
    a.Fundal = stare.Selectata ? stil.CuloareBackgroundSelectat() : stil.CuloareBackgroundNormal();
    a.Font = stare.Selectata ? stil.FontSelectat() : stil.FontNormal();
    // A selected cell keeps its style's selection colours; row colours only tint unselected cells.
    if (!stare.Selectata) {
        if (linie.CuloareFundal != clNone)
            a.Fundal = linie.CuloareFundal;
        if (linie.CuloareText != clNone)
            a.Font.Color = linie.CuloareText;
    }
    // Format bits apply to selected cells as well.
    AplicaFormatLinie(a.Font, linie.Format);
    a.Aliniere = stil.Aliniere();
    // Substitution runs before the format event, so the screen receives the resolved RGB and the
    // hover blend starts from that same colour.
    a.Fundal = SubstituieCuloare(a.Fundal);
    if (!stare.Selectata) {
        if (formatCell)
            formatCell(a.Fundal, a.Font);
        a.Fundal = CuloareHover(a.Fundal, stare.NivelHover);
    }
    // This runs last, so the highlighted row wins over the selection colour, the format event and
    // the hover.
    if (stare.InRandulCurent)
        a.Fundal = ColorToRGB(clHighlight);
    return a;
}

QString TextUmbrelaVizibil(const QString &umbrela)
{
    const qsizetype bara = umbrela.indexOf(u'|');
    return bara < 0 ? umbrela : umbrela.mid(bara + 1);
}

QStringList RanduriCaptiune(const QString &captiune, const std::function<int(const QString &)> &masoara,
                            int latime)
{
    QStringList randuri;
    QString linie;
    const QStringList cuvinte = captiune.split(u' ', Qt::SkipEmptyParts);
    for (const QString &cuvant : cuvinte) {
        if (linie.isEmpty()) {
            linie = cuvant;
            continue;
        }
        const QString incercare = linie + u' ' + cuvant;
        // A word joins the line only if the joined text measures within latime; otherwise the line
        // is closed. For example, at width 50, with "Cod client" measuring 55, "Cod" ends one line
        // and "client" starts the next.
        if (masoara(incercare) <= latime) {
            linie = incercare;
        } else {
            randuri.append(linie);
            linie = cuvant;
        }
    }
    if (!linie.isEmpty())
        randuri.append(linie);
    return randuri;
}

} // namespace glebar
