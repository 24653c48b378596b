/*
 * Builds a label, a line edit and an OK/Renunt button box in a vertical layout. Valoare reads the
 * line edit. OferaVariante swaps the edit for an editable combo box that takes over the same
 * QLineEdit, so Edit and Valoare keep working after the swap.
 */
#include "foundation/controls/InputBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TInputBox::TInputBox(const QString &titlu, const QString &intrebare, const QString &valoare, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(titlu);
    auto *asezare = new QVBoxLayout(this);
    Intrebare = new QLabel(intrebare, this);
    asezare->addWidget(Intrebare);
    Edit = new QLineEdit(valoare, this);
    // Selecting the proposed value means the first keystroke replaces it.
    Edit->selectAll();
    asezare->addWidget(Edit);
    auto *butoane = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    butoane->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Renunt"));
    connect(butoane, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(butoane, &QDialogButtonBox::rejected, this, &QDialog::reject);
    asezare->addWidget(butoane);
    setMinimumWidth(320);
}

QString TInputBox::Valoare() const
{
    return Edit->text();
}

void TInputBox::OferaVariante(const QStringList &variante)
{
    // With no values the plain edit stays and Variante stays null.
    if (variante.isEmpty())
        return;
    const QString text = Edit->text();
    // Text and length limit are read before the swap and restored after it, so the edit keeps what
    // the caller set.
    const int maxim = Edit->maxLength();
    Variante = new QComboBox(this);
    Variante->setEditable(true);
    // Typed text is never added to the list of values.
    Variante->setInsertPolicy(QComboBox::NoInsert);
    Variante->addItems(variante);
    layout()->replaceWidget(Edit, Variante);
    Variante->setLineEdit(Edit); // the edit stays the one that holds the value
    Edit->setMaxLength(maxim);
    Edit->setText(text);
    Edit->selectAll();
}

} // namespace glebar
