#include "register/editor/PaginaEditor.h"

#include "foundation/controls/ZubEditors.h"
#include "platform/database/Query.h"
#include "register/editor/CalculFormula.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace glebar {

namespace {

// The server's codes of a write that met another workstation's.
constexpr long CodCheieDuplicata = 335544349;      // isc_no_dup
constexpr long CodCheieUnicaIncalcata = 335544665; // isc_unique_key_violation
constexpr long CodConflictActualizare = 335544451; // isc_update_conflict

} // namespace

void ScrieRandCitit(Query &q)
{
    try {
        q.ExecQuery();
    } catch (const EDatabaseError &e) {
        if (e.HasErrorCode(CodCheieDuplicata) || e.HasErrorCode(CodCheieUnicaIncalcata) ||
            e.HasErrorCode(CodConflictActualizare))
            throw EModificatDeAltPost();
        throw;
    }
    if (q.RowsAffected() == 0)
        throw EModificatDeAltPost();
}

std::int64_t TranzactiaCurenta(Query &q)
{
    q.Close();
    q.SetSQL(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    q.Open();
    const std::int64_t numar = q.Fields(0).AsInt64();
    q.Close();
    return numar;
}

void TVersiuniCitite::Verifica(Query &q) const
{
    std::vector<std::int64_t> acum;
    for (q.Open(); !q.Eof(); q.Next())
        acum.push_back(q.Fields(0).AsInt64());
    q.Close();
    std::vector<std::int64_t> citite = versiuni_;
    std::sort(citite.begin(), citite.end());
    std::sort(acum.begin(), acum.end());
    if (acum != citite)
        throw EModificatDeAltPost();
}

TPaginaEditor::TPaginaEditor(QWidget *parent) : QWidget(parent) {}

TPaginaEditor::~TPaginaEditor() = default;

void TPaginaEditor::InitStructura() {}

void TPaginaEditor::LoadPozitie(int) {}

void TPaginaEditor::SavePozitie(int) {}

void TPaginaEditor::InsertPozitie(int) {}

void TPaginaEditor::ClearPozitie() {}

bool TPaginaEditor::ValidatePozitie(int)
{
    return true;
}

QString TPaginaEditor::ValoriCurente() const
{
    // Each value under its control's address, sorted: raising a control or a
    // panel does not reorder them.
    QStringList valori;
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
    return ValoriCurente() != valoriIncarcate_;
}

void TPaginaEditor::DupaCommit() {}

void TPaginaEditor::DupaRollback() {}

void TZubLinieGridCuFormula::Goleste()
{
    AnuleazaValori();
    Mentiuni.clear();
    Incarcata = false;
}

bool TZubLinieGridCuFormula::EsteTotal() const
{
    return !FormulaGoala(Formula);
}

} // namespace glebar
