#pragma once

// What the report tests read from prepared pages, and the layouts they write.

#include "platform/reporting/Pages.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

namespace glebar::test {

// The texts of the prepared pages, page by page, in print order.
inline QList<QStringList> TextePePagini(const reporting::PreparedPages &pagini)
{
    QList<QStringList> texte;
    for (const reporting::PreparedPage &pagina : pagini.pages) {
        QStringList t;
        for (const reporting::PageItem &item : pagina.items)
            if (const auto *text = std::get_if<reporting::TextItem>(&item))
                t << text->text;
        texte << t;
    }
    return texte;
}

// Writes the text (UTF-8) to the file, replacing it.
inline void ScrieFisier(const QString &cale, const QString &text)
{
    QFile f(cale);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace glebar::test
