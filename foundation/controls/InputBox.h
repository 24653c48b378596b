#pragma once
// A small dialog that asks for one line of text: a caption, a prompt above an
// edit that proposes a value, "OK" and "Renunt".
#include <QDialog>

class QLabel;
class QLineEdit;

namespace glebar {

class TInputBox : public QDialog
{
    Q_OBJECT
public:
    TInputBox(const QString &titlu, const QString &intrebare, const QString &valoare,
              QWidget *parent = nullptr);

    QString Valoare() const;

    QLabel *Intrebare = nullptr;
    QLineEdit *Edit = nullptr;
};

} // namespace glebar
