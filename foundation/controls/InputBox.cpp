#include "foundation/controls/InputBox.h"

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

} // namespace glebar
