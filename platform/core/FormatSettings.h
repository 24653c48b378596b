#pragma once
// The process-wide number and date formats every formatting and parsing
// routine of the run uses. Set once at start-up (SeteazaFormateleRomanesti),
// before the first window exists, and never restored.
#include <QString>
#include <QStringList>

namespace glebar {

struct FormatSettings
{
    QString currencyString;
    int currencyFormat = 0;
    int negCurrFormat = 1;
    QChar thousandSeparator = QLatin1Char('.');
    QChar decimalSeparator = QLatin1Char(',');
    int currencyDecimals = 2;
    QChar dateSeparator = QLatin1Char('/');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar timeSeparator = QLatin1Char(':');
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames; // January to December
    QStringList longMonthNames;
    QStringList shortDayNames; // Sunday to Saturday
    QStringList longDayNames;
    QChar listSeparator = QLatin1Char(',');
};

// The settings of the run.
const FormatSettings &Formate();
// Assigns the Romanian settings and the matching default QLocale.
void SeteazaFormateleRomanesti();

} // namespace glebar
