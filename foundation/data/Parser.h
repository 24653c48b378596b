#pragma once

// The small tokenizer of the in-memory dataset's field definitions: blanks and
// comments ("(* *)", "/* */", "// ...") skipped; identifiers, digit runs,
// double-quoted strings (the token keeps the opening quote) and single
// characters. At the end of the text the token is the one character 0.

#include <QString>

namespace glebar {

class TBasicParser
{
public:
    explicit TBasicParser(QString text);

    QString UrmatorulSimbol();
    static bool EsteSfarsit(const QString &simbol) { return simbol == QString(QChar(0)); }

private:
    QChar citeste();
    void inapoi() { --poz_; }
    void inapoiSauSfarsit(QChar citit);
    void saripeste(QChar primul, QChar alDoilea);
    QString sir(QChar primul, bool (*inSir)(QChar));

    QString text_;
    qsizetype poz_ = 0;
};

} // namespace glebar
