/*
 * Shows the chapter definitions read from the program's folder as a tree: each chapter becomes a
 * bold, expanded top-level node with its year range, symbol and title, and each of its rows
 * becomes a child node with code, name and formula. The list is loaded by the member initializer
 * before the body runs, so a reading error leaves no window.
 */
#include "administration/configuration/EditorCfgGenCap.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

TEditorCfgGenCap::TEditorCfgGenCap(const QString &directorProgram, QWidget *parent)
    : TGlebarDialog(parent), capitole_(directorProgram)
{
    setWindowTitle(QStringLiteral("Editor config. generala capitole"));
    auto *asezare = new QVBoxLayout(ClientPanel);
    asezare->setContentsMargins(4, 4, 4, 4);
    VT = new QTreeWidget(ClientPanel);
    VT->setAllColumnsShowFocus(true);
    VT->setUniformRowHeights(true);
    VT->setHeaderLabels({QStringLiteral("Interval ani"), QStringLiteral("Simbol"),
                         QStringLiteral("Descriere / Categorii"), QStringLiteral("Formula")});
    // Widths in pixels for the four columns; the loop below covers exactly these four.
    const int latimi[] = {128, 96, 512, 512};
    for (int i = 0; i < 4; ++i)
        VT->setColumnWidth(i, latimi[i]);
    VT->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    VT->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    asezare->addWidget(VT);

    const auto centreaza = [](QTreeWidgetItem *nod) {
        nod->setTextAlignment(0, Qt::AlignCenter);
        nod->setTextAlignment(1, Qt::AlignCenter);
    };
    // The year column reads "AnDeLa - AnPanaLa", e.g. 2020 and 2024 give "2020 - 2024"; the
    // chapter's formula column stays empty.
    for (int i = 0; i < capitole_.Count(); ++i) {
        const TCapitol *c = capitole_.Capitol(i);
        auto *nod = new QTreeWidgetItem(
            VT, {QStringLiteral("%1 - %2").arg(c->AnDeLa).arg(c->AnPanaLa), c->Simbol, c->Titlu, QString()});
        QFont bold = nod->font(0);
        bold.setBold(true);
        for (int k = 0; k < 4; ++k)
            nod->setFont(k, bold);
        centreaza(nod);
        for (int r = 0; r < c->Linii.Count(); ++r) {
            const TLinieCapitol *l = c->Linii.Linie(r);
            // Child rows leave the year column empty; only the chapter node carries the years.
            centreaza(new QTreeWidgetItem(nod, {QString(), l->CodRand, l->Denumire, l->Formula}));
        }
        nod->setExpanded(true);
    }

    RzBitBtn2->hide(); // only a window to read
    // With the second button hidden, the first one is the only way to close the window with
    // accept.
    connect(RzBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    resize(1300, 700);
}

} // namespace glebar
