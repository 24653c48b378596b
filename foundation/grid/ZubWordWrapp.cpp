/*
 * Wraps a cell text to a width, with every width measured by the caller's function. UrmatorulAtom
 * cuts off the next token. ImparteInRanduri fills each line with whole tokens while the measured
 * line stays under the width, and cuts a token wider than the line with a trailing " -". A text
 * with line breaks is split into paragraphs, and each paragraph is wrapped by a recursive call.
 */
#include "foundation/grid/ZubWordWrapp.h"

#include "foundation/text/ZubCaractere.h"

namespace glebar {

QString UrmatorulAtom(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QChar primul = text.at(0);
    qsizetype n = 1;
    // Letters with diacritics belong to their word: "juridică" is never cut
    // before its "ă".
    if (primul.isLetter()) {
        while (n < text.size() && (text.at(n).isLetter() || EsteCifra(text.at(n))))
            ++n;
    } else if (EsteCifra(primul)) {
        // A number keeps its "," and "." so that an amount stays on one line: "12,5 lei" yields
        // "12,5".
        while (n < text.size() &&
               (text.at(n).isLetter() || EsteCifra(text.at(n)) || text.at(n) == u',' || text.at(n) == u'.'))
            ++n;
    }
    // Any other character, such as a space or a dash, is a token of its own, since n stays 1.
    return text.left(n);
}

QStringList ImparteInRanduri(const QString &text, const TZubMasoaraText &masoara, int latime)
{
    static const QString Cratima = QStringLiteral(" -");
    // A text of several lines (a remark typed on two lines): each line is
    // broken on its own, so that they never show joined.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        QString unitar = text;
        // "\r\n" is replaced first, so that the pair gives one break and not an empty line between
        // two.
        unitar.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QStringList randuri;
        for (const QString &paragraf : unitar.split(u'\n')) {
            const QStringList parti = ImparteInRanduri(paragraf, masoara, latime);
            // An empty paragraph gives no lines, so an empty line is added for it and a blank line
            // between paragraphs still shows.
            if (parti.isEmpty())
                randuri.append(QString());
            else
                randuri.append(parti);
        }
        // Trailing empty lines are dropped, so "a\n" gives just ["a"].
        while (!randuri.isEmpty() && randuri.last().isEmpty())
            randuri.removeLast();
        return randuri;
    }
    QStringList randuri;
    QString rest = text;
    rest.replace(u'\t', u' ');
    bool primul = true;
    while (!rest.isEmpty()) {
        QString linie;
        if (primul) {
            primul = false;
            qsizetype n = 0;
            while (n < rest.size() && rest.at(n) == u' ')
                ++n;
            const QString indent = rest.left(n);
            rest.remove(0, n);
            // An indent that alone reaches the width becomes an empty first line and is dropped,
            // and the text starts on the next line.
            if (!indent.isEmpty() && masoara(indent) >= latime)
                randuri.append(QString());
            else
                linie = indent;
            if (rest.isEmpty()) {
                if (!linie.isEmpty())
                    randuri.append(linie);
                break;
            }
        } else {
            // Later lines are trimmed, so that the space at which the previous line broke does not
            // start this one.
            rest = rest.trimmed();
            if (rest.isEmpty())
                break;
        }
        while (!rest.isEmpty()) {
            const QString atom = UrmatorulAtom(rest);
            // The test is strict, so every line stays narrower than latime.
            if (masoara(linie + atom) < latime) {
                linie += atom;
                rest.remove(0, atom.size());
                continue;
            }
            // A token that does not fit ends a line that already has text, and starts the next
            // line.
            if (!linie.isEmpty())
                break;
            // A token wider than the whole line: cut it, at least one character a line.
            qsizetype luate = 0;
            // Characters are taken while they still fit with " -" after them. With 10 px a
            // character and latime 50, "abcdefgh" gives "ab -" ("abc -" measures 50) and leaves
            // "cdefgh".
            while (luate < atom.size() && masoara(linie + atom.at(luate) + Cratima) < latime)
                linie += atom.at(luate++);
            // At least one character is taken, so the loop always advances, however narrow the
            // width.
            if (luate == 0)
                linie += atom.at(luate++);
            rest.remove(0, luate);
            // The " -" mark is added only when the token goes on to the next line.
            if (luate < atom.size())
                linie += Cratima;
            break;
        }
        randuri.append(linie);
    }
    return randuri;
}

} // namespace glebar
