#pragma once

// The editors of a document's fields on the entry form: one line, one line
// with the button "Alte optiuni" that offers the type's proposals, or several
// lines. Each shows the field's title above it, with the field's hint as its
// tooltip.

#include "reports/documents/TipuriDeDate.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace glebar {

struct TInfoCimpPentruDocument;

class TFrmCimpDatePentruDocument : public QFrame
{
    Q_OBJECT
public:
    TFrmCimpDatePentruDocument(QWidget *owner, const QString &titlu, const QString &indiciu);

    const TInfoCimpPentruDocument *Camp = nullptr;
    QLabel *TitluCimp = nullptr;
    // The document cannot be stored with the field empty.
    bool Obligatoriu = false;

    // False for a required field left empty.
    virtual bool EsteValid() const;
    // The text stored for the field.
    virtual QString TextValoare() const = 0;
};

class TFrmCimpDatePentruDocument_TextSimplu : public TFrmCimpDatePentruDocument
{
    Q_OBJECT
public:
    TFrmCimpDatePentruDocument_TextSimplu(QWidget *owner, const QString &titlu, const QString &indiciu);
    QLineEdit *Edit1 = nullptr;
    QString TextValoare() const override;
};

class TFrmCimpDatePentruDocument_TextCombo : public TFrmCimpDatePentruDocument
{
    Q_OBJECT
public:
    TFrmCimpDatePentruDocument_TextCombo(QWidget *owner, const QString &titlu, const QString &indiciu);
    QLineEdit *Edit1 = nullptr;
    QToolButton *RzMenuButton1 = nullptr; // "Alte optiuni"
    QMenu *P = nullptr;
    QStringList Variante;
    // Whose each proposal is (shown beside it in the menu); may be empty.
    QStringList Titulari;
    QString TextValoare() const override;
    // Fills the menu with one item per proposal (before it opens).
    void PPopup();
    void AlegeVarianta(int index);
    // The proposal of the titular named so (a member's CNP follows the
    // member chosen in another field); empty when he has none.
    void UrmeazaTitularul(const QString &nume);
};

class TFrmCimpDatePentruDocument_TextList : public TFrmCimpDatePentruDocument
{
    Q_OBJECT
public:
    TFrmCimpDatePentruDocument_TextList(QWidget *owner, const QString &titlu, const QString &indiciu);
    QPlainTextEdit *RzMemo1 = nullptr;
    // The lines joined by CR LF.
    QString TextValoare() const override;
};

// The editor of a proposal, owned by owner.
TFrmCimpDatePentruDocument *CreeazaFrameCimp(const TPropunere &propunere, QWidget *owner,
                                             const QString &titlu, const QString &indiciu);

} // namespace glebar
