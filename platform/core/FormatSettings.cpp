#include "platform/core/FormatSettings.h"

#include <QLocale>

namespace glebar {

namespace {

FormatSettings SetariRomanesti()
{
    FormatSettings f;
    f.shortMonthNames = {QStringLiteral("Ian"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Iun"),
                         QStringLiteral("Iul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    f.longMonthNames = {
        QStringLiteral("Ianuarie"),  QStringLiteral("Februarie"), QStringLiteral("Martie"),
        QStringLiteral("Aprilie"),   QStringLiteral("Mai"),       QStringLiteral("Iunie"),
        QStringLiteral("Iulie"),     QStringLiteral("August"),    QStringLiteral("Septembrie"),
        QStringLiteral("Octombrie"), QStringLiteral("Noiembrie"), QStringLiteral("Decembrie")};
    f.shortDayNames = {QStringLiteral("Du"), QStringLiteral("Lu"), QStringLiteral("Ma"), QStringLiteral("Mi"),
                       QStringLiteral("Jo"), QStringLiteral("Vi"), QStringLiteral("Sb")};
    f.longDayNames = {QStringLiteral("Dumunica"), QStringLiteral("Luni"), QStringLiteral("Marti"),
                      QStringLiteral("Miercuri"), QStringLiteral("Joi"),  QStringLiteral("Vineri"),
                      QStringLiteral("Sambata")};
    return f;
}

// The run's settings. They start as the Romanian ones too, so that routines
// used before start-up (tests, tools) write the same texts as the program.
FormatSettings &Setari()
{
    static FormatSettings setari = SetariRomanesti();
    return setari;
}

} // namespace

const FormatSettings &Formate()
{
    return Setari();
}

void SeteazaFormateleRomanesti()
{
    Setari() = SetariRomanesti();
    // Romanian numbers in Qt's own texts too: "." thousands, "," decimals
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
}

} // namespace glebar
