#pragma once

// What the report tests read from prepared pages, and the layouts they write.

#include "platform/reporting/Layout.h"
#include "platform/reporting/Pages.h"
#include "platform/reporting/Render.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <functional>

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

// The fixed texts (no expression) of a layout that do not read whole, each as
// "band/object: text": more lines than the object's height holds (the last
// ones would be cut off), or, in a heading cell (one with a fill), a word
// wider than the cell (it would be broken in the middle).
inline QStringList TexteFixeNeintregi(const reporting::Layout &layout)
{
    QStringList gresite;
    std::function<void(const reporting::LayoutBand &)> banda = [&](const reporting::LayoutBand &b) {
        for (const reporting::LayoutObject &o : b.objects) {
            if (o.kind != reporting::ObjectKind::Text || o.text.contains(QLatin1Char('[')) ||
                o.stretch != reporting::StretchMode::None || o.text.trimmed().isEmpty())
                continue;
            const double latime = o.rectMm.width() - 2 * reporting::TextPaddingMm;
            const qsizetype linii = reporting::TextLines(o.font, o.text, latime, o.wordWrap).size();
            bool intreg = linii * reporting::TextLineHeightMm(o.font) <= o.rectMm.height() + 0.01;
            if (o.fill.isValid())
                for (const QString &cuvant :
                     o.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    intreg = intreg && reporting::TextLines(o.font, cuvant, latime, true).size() == 1;
            if (!intreg)
                gresite << b.name + QLatin1Char('/') + o.name + QStringLiteral(": ") + o.text;
        }
        for (const reporting::LayoutBand &copil : b.bands)
            banda(copil);
    };
    for (const reporting::LayoutPage &pagina : layout.pages)
        for (const reporting::LayoutBand &b : pagina.bands)
            banda(b);
    return gresite;
}

// Writes the text (UTF-8) to the file, replacing it.
inline void ScrieFisier(const QString &cale, const QString &text)
{
    QFile f(cale);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

} // namespace glebar::test
