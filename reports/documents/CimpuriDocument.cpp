/*
 * Builds the field editors of a document entry form. The base frame holds a vertical layout with
 * the title label. Three subclasses add a single line, a line with a proposals menu, or a
 * multi-line box beneath it. CreeazaFrameCimp picks the subclass from the proposal's kind and
 * seeds it with the proposal's text, plus the proposals and titulars for the menu kind. That menu
 * is rebuilt every time it is about to show, and choosing an item copies its proposal into the
 * line.
 */
#include "reports/documents/CimpuriDocument.h"

#include "foundation/controls/ButonMeniu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace glebar {

TFrmCimpDatePentruDocument::TFrmCimpDatePentruDocument(QWidget *owner, const QString &titlu,
                                                       const QString &indiciu)
    : QFrame(owner)
{
    // The subclasses append their widgets to this layout through layout(), so it must exist before
    // their constructors run.
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 2, 0, 2);
    l->setSpacing(2);
    TitluCimp = new QLabel(titlu, this);
    if (!indiciu.isEmpty())
        TitluCimp->setToolTip(indiciu);
    l->addWidget(TitluCimp);
}

bool TFrmCimpDatePentruDocument::EsteValid() const
{
    // A field that is not required is always valid; a required field fails when its text trims to
    // nothing, e.g. "   ".
    return !Obligatoriu || !TextValoare().trimmed().isEmpty();
}

TFrmCimpDatePentruDocument_TextSimplu::TFrmCimpDatePentruDocument_TextSimplu(QWidget *owner,
                                                                             const QString &titlu,
                                                                             const QString &indiciu)
    : TFrmCimpDatePentruDocument(owner, titlu, indiciu)
{
    Edit1 = new QLineEdit(this);
    layout()->addWidget(Edit1);
    setFixedHeight(50);
}

QString TFrmCimpDatePentruDocument_TextSimplu::TextValoare() const
{
    return Edit1->text();
}

TFrmCimpDatePentruDocument_TextCombo::TFrmCimpDatePentruDocument_TextCombo(QWidget *owner,
                                                                           const QString &titlu,
                                                                           const QString &indiciu)
    : TFrmCimpDatePentruDocument(owner, titlu, indiciu)
{
    auto *rand = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    RzMenuButton1 = new QToolButton(this);
    RzMenuButton1->setText(QStringLiteral("Alte optiuni"));
    PregatesteButonMeniu(*RzMenuButton1);
    P = new QMenu(RzMenuButton1);
    RzMenuButton1->setMenu(P);
    connect(P, &QMenu::aboutToShow, this, &TFrmCimpDatePentruDocument_TextCombo::PPopup);
    rand->addWidget(Edit1, 1);
    rand->addWidget(RzMenuButton1);
    // The cast relies on the base constructor having installed a QVBoxLayout, since addLayout is
    // not available on a plain QLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(rand);
    setFixedHeight(55);
}

QString TFrmCimpDatePentruDocument_TextCombo::TextValoare() const
{
    return Edit1->text();
}

void TFrmCimpDatePentruDocument_TextCombo::PPopup()
{
    // The menu is cleared first so that repeated openings do not pile up duplicate items; clearing
    // deletes the actions the menu owns, together with their connections.
    P->clear();
    for (int i = 0; i < Variante.size(); ++i) {
        // The titular is appended only when one exists at that index and is non-empty. For
        // example, Variante {"A","B"} with Titulari {"T1"} gives the items "A - T1" and "B".
        QAction *a = P->addAction(i < Titulari.size() && !Titulari[i].isEmpty()
                                      ? Variante[i] + QStringLiteral(" - ") + Titulari[i]
                                      : Variante[i]);
        a->setData(i);
        // The lambda captures the item's index, so each item calls AlegeVarianta with its own
        // position.
        connect(a, &QAction::triggered, this, [this, i] { AlegeVarianta(i); });
    }
}

void TFrmCimpDatePentruDocument_TextCombo::AlegeVarianta(int index)
{
    // An index outside the proposals is ignored and leaves the line unchanged.
    if (index >= 0 && index < Variante.size())
        Edit1->setText(Variante[index]);
}

void TFrmCimpDatePentruDocument_TextCombo::UrmeazaTitularul(const QString &nume)
{
    // The trimmed name must match a titular exactly; the proposal at the same index fills the
    // line. The line is cleared when the name is not found or no proposal sits at that index.
    const qsizetype i = Titulari.indexOf(nume.trimmed());
    Edit1->setText(i >= 0 && i < Variante.size() ? Variante[i] : QString());
}

TFrmCimpDatePentruDocument_TextList::TFrmCimpDatePentruDocument_TextList(QWidget *owner, const QString &titlu,
                                                                         const QString &indiciu)
    : TFrmCimpDatePentruDocument(owner, titlu, indiciu)
{
    RzMemo1 = new QPlainTextEdit(this);
    // a long line (a parcel with its remarks) wraps in the box instead of running past it
    RzMemo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout()->addWidget(RzMemo1);
    setFixedHeight(163);
}

QString TFrmCimpDatePentruDocument_TextList::TextValoare() const
{
    // Lines are rejoined with CR LF, e.g. "a\nb" becomes "a\r\nb".
    return RzMemo1->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

TFrmCimpDatePentruDocument *CreeazaFrameCimp(const TPropunere &propunere, QWidget *owner,
                                             const QString &titlu, const QString &indiciu)
{
    switch (propunere.Fel) {
    case TFelEditor::Simplu: {
        auto *f = new TFrmCimpDatePentruDocument_TextSimplu(owner, titlu, indiciu);
        f->Edit1->setText(propunere.Text);
        return f;
    }
    case TFelEditor::Variante: {
        auto *f = new TFrmCimpDatePentruDocument_TextCombo(owner, titlu, indiciu);
        f->Edit1->setText(propunere.Text);
        f->Variante = propunere.Variante;
        f->Titulari = propunere.Titulari;
        return f;
    }
    case TFelEditor::Lista: {
        auto *f = new TFrmCimpDatePentruDocument_TextList(owner, titlu, indiciu);
        // Stored CR LF breaks are turned into "\n" for the box, which is the inverse of what
        // TextValoare does on the way out.
        f->RzMemo1->setPlainText(
            QString(propunere.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return f;
    }
    }
    // This is reached only for a Fel value outside the three cases, and the caller then gets null.
    return nullptr;
}

} // namespace glebar
