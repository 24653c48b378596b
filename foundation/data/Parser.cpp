/*
 * Splits text into tokens, each UrmatorulSimbol call reading on from where the last one stopped.
 * Past the end, citeste returns QChar(0) and parks the position one beyond the end, so the
 * one-character push back inapoi lands on the end again. Each token reader pushes back the
 * character that ended its token.
 */
#include "foundation/data/Parser.h"

namespace glebar {

TBasicParser::TBasicParser(QString text) : text_(std::move(text)) {}

QChar TBasicParser::citeste()
{
    if (poz_ >= text_.size()) {
        poz_ = text_.size() + 1; // one past, so that a push back lands on the end again
        return QChar(0);
    }
    return text_.at(poz_++);
}

// Skips up to and including the two characters that close a block comment.
void TBasicParser::saripeste(QChar primul, QChar alDoilea)
{
    QChar p;
    // p starts null, so "(*)" does not close the comment it opens; an unclosed comment runs to the
    // end of the text.
    for (QChar x = citeste(); !x.isNull(); x = citeste()) {
        if (p == primul && x == alDoilea)
            return;
        p = x;
    }
}

// The rest of a run of characters that satisfy the test; the one after it is pushed back.
QString TBasicParser::sir(QChar primul, bool (*inSir)(QChar))
{
    QString s(primul);
    for (QChar x = citeste();; x = citeste()) {
        if (!x.isNull() && inSir(x)) {
            s += x;
            continue;
        }
        inapoiSauSfarsit(x);
        return s;
    }
}

// A real character goes back to be read next; QChar(0) leaves the position on the end rather than
// one past it.
void TBasicParser::inapoiSauSfarsit(QChar citit)
{
    if (!citit.isNull())
        inapoi();
    else
        poz_ = text_.size();
}

QString TBasicParser::UrmatorulSimbol()
{
    for (;;) {
        const QChar c = citeste();
        if (c.isNull()) {
            poz_ = text_.size();
            return QString(QChar(0));
        }
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c == u'(' || c == u'/') {
            const QChar d = citeste();
            if (c == u'(' && d == u'*') {
                saripeste(u'*', u')');
                continue;
            }
            if (c == u'/' && d == u'*') {
                saripeste(u'*', u'/');
                continue;
            }
            if (c == u'/' && d == u'/') {
                for (QChar x = citeste(); !x.isNull() && x != u'\n'; x = citeste()) {
                }
                continue;
            }
            inapoiSauSfarsit(d);
            return QString(c);
        }
        // Identifiers may hold digits after the first letter or underscore, so "a1" is one token,
        // while "12ab" gives "12" then "ab".
        if (c.isLetter() || c == u'_')
            return sir(c, [](QChar x) { return x.isLetterOrNumber() || x == u'_'; });
        if (c.isDigit())
            return sir(c, [](QChar x) { return x.isDigit(); });
        // A doubled quote gives one quote; /" , /n and /r give a quote, a newline and a carriage
        // return, and any other pair stays as both characters. For "a""b" the token is "a"b, and
        // an unclosed string is returned as read so far.
        if (c == u'"') {
            QString s(c);
            for (QChar x = citeste(); !x.isNull(); x = citeste()) {
                if (x == u'"') {
                    const QChar y = citeste();
                    if (y == u'"') {
                        s += u'"';
                        continue;
                    }
                    inapoiSauSfarsit(y);
                    return s;
                }
                if (x == u'/') {
                    const QChar y = citeste();
                    if (y == u'"')
                        s += u'"';
                    else if (y == u'n')
                        s += u'\n';
                    else if (y == u'r')
                        s += u'\r';
                    else if (!y.isNull()) {
                        s += x;
                        s += y;
                    } else {
                        s += x;
                        break;
                    }
                    continue;
                }
                s += x;
            }
            poz_ = text_.size();
            return s;
        }
        return QString(c);
    }
}

} // namespace glebar
