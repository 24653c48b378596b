/*
 * Gives a page's editor operations their default of doing nothing, with validation always passing.
 * ValoriCurente builds one text from every input control in the page's own window, and it is used
 * for change detection: RetineValorile stores that text after a load or clear, and Modificata
 * compares a fresh one against it. Also holds the shared grid row's Goleste and EsteTotal.
 */
#include "register/editor/PaginaEditor.h"

#include "foundation/controls/ZubEditors.h"
#include "register/CalculFormula.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace glebar {

TPaginaEditor::TPaginaEditor(QWidget *parent) : QWidget(parent) {}

TPaginaEditor::~TPaginaEditor() = default;

void TPaginaEditor::InitStructura() {}

void TPaginaEditor::LoadPozitie(int) {}

void TPaginaEditor::SavePozitie(int) {}

void TPaginaEditor::InsertPozitie(int) {}

void TPaginaEditor::ClearPozitie() {}

bool TPaginaEditor::ValidatePozitie(int)
{
    // Returning true means a page without checks never stops the OK chain.
    return true;
}

QString TPaginaEditor::ValoriCurente() const
{
    // Each value under its control's address, sorted: raising a control or a
    // panel does not reorder them.
    QStringList valori;
    // Keying by address keeps two controls that show the same text as separate entries.
    auto adauga = [&valori](const QObject *control, const QString &valoare) {
        valori << QString::number(quintptr(control), 16) + QLatin1Char('=') + valoare;
    };
    for (const QWidget *w : findChildren<QWidget *>()) {
        // forms of their own (a cell editor) are not the page's values
        if (w->window() != window())
            continue;
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            adauga(w, e->text());
        else if (auto *c = qobject_cast<const QComboBox *>(w))
            adauga(w, QString::number(c->currentIndex()) + QLatin1Char(':') + c->currentText());
        else if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
            adauga(w, b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
            adauga(w, t->toPlainText());
        else if (auto *t = qobject_cast<const QTextEdit *>(w))
            adauga(w, t->toPlainText());
        else if (auto *z = qobject_cast<const TZubCustomTextEdit *>(w))
            adauga(w, z->Text());
        else if (auto *g = qobject_cast<const TZubVirtualGrid *>(w)) {
            auto &grid = const_cast<TZubVirtualGrid &>(*g);
            QStringList celule;
            // Every cell's shown text, row by row, so adding, removing or editing a row changes
            // the grid's entry.
            for (int r = 0; r < grid.Linii().Count(); ++r)
                for (int c = 0; c < grid.Coloane().Count(); ++c)
                    celule << grid.Coloane().GetItem(c)->TextCelula(grid.Linii().GetItem(r));
            adauga(w, celule.join(QChar(0x1f)));
        }
    }
    valori.sort();
    return valori.join(QChar(0x1e));
}

void TPaginaEditor::RetineValorile()
{
    valoriIncarcate_ = ValoriCurente();
}

bool TPaginaEditor::Modificata() const
{
    // Before any RetineValorile the stored text is empty, so a page with at least one control
    // reports itself changed.
    return ValoriCurente() != valoriIncarcate_;
}

void TPaginaEditor::DupaCommit() {}

void TPaginaEditor::DupaRollback() {}

void TZubLinieGridCuFormula::Goleste()
{
    // Values are cleared first, so an override that calls this after clearing its own fields sees
    // the row fully emptied.
    AnuleazaValori();
    Mentiuni.clear();
    Incarcata = false;
}

bool TZubLinieGridCuFormula::EsteTotal() const
{
    return !FormulaGoala(Formula);
}

} // namespace glebar
