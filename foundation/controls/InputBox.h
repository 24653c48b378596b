#pragma once
// A small dialog that asks for one line of text: a caption, a prompt above an
// edit that proposes a value, "OK" and "Renunt".
#include <QDialog>

class QComboBox;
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
    // Offers the values in a list beside the edit, which still takes any text.
    void OferaVariante(const QStringList &variante);

    QLabel *Intrebare = nullptr;
    QLineEdit *Edit = nullptr;
    QComboBox *Variante = nullptr; // none unless values are offered
};

} // namespace glebar
