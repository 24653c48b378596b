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
                // "(*" to "*)"
                QChar p;
                for (QChar x = citeste(); !x.isNull(); x = citeste()) {
                    if (p == u'*' && x == u')')
                        break;
                    p = x;
                }
                continue;
            }
            if (c == u'/' && d == u'*') {
                QChar p;
                for (QChar x = citeste(); !x.isNull(); x = citeste()) {
                    if (p == u'*' && x == u'/')
                        break;
                    p = x;
                }
                continue;
            }
            if (c == u'/' && d == u'/') {
                for (QChar x = citeste(); !x.isNull() && x != u'\n'; x = citeste()) {
                }
                continue;
            }
            if (!d.isNull())
                inapoi();
            else
                poz_ = text_.size();
            return QString(c);
        }
        if (c.isLetter() || c == u'_') {
            QString s(c);
            for (QChar x = citeste();; x = citeste()) {
                if (x.isLetterOrNumber() || x == u'_') {
                    s += x;
                    continue;
                }
                if (!x.isNull())
                    inapoi();
                else
                    poz_ = text_.size();
                return s;
            }
        }
        if (c.isDigit()) {
            QString s(c);
            for (QChar x = citeste();; x = citeste()) {
                if (x.isDigit()) {
                    s += x;
                    continue;
                }
                if (!x.isNull())
                    inapoi();
                else
                    poz_ = text_.size();
                return s;
            }
        }
        if (c == u'"') {
            QString s(c);
            for (QChar x = citeste(); !x.isNull(); x = citeste()) {
                if (x == u'"') {
                    const QChar y = citeste();
                    if (y == u'"') {
                        s += u'"';
                        continue;
                    }
                    if (!y.isNull())
                        inapoi();
                    else
                        poz_ = text_.size();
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
