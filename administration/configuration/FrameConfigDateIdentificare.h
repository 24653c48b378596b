#pragma once
// The "Date primarie" page of the configuration window: the town hall's
// identity, the initial working year, the document signatures and the two
// emblems printed on the documents.
#include "administration/configuration/DatePrimarie.h"
#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "foundation/grid/ZubVirtualGrid.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

namespace glebar {

// One emblem: its code, the picture shown and the file bytes it stands for.
class TFrmEmblema : public QWidget
{
    Q_OBJECT
public:
    TFrmEmblema(QWidget *owner, const QString &cod);

    QString Cod() const { return cod_; }
    // The bytes saved for the emblem: what was loaded or read, the white
    // square when none.
    QByteArray Octeti() const;
    // Shows the picture of the bytes (the white square for none).
    void SetOcteti(const QByteArray &octeti);
    // The emblem as read from the database (its stored bytes, empty for none):
    // shown, and kept as what a save may replace.
    void Citeste(const QByteArray &stocati);
    // Whether the clerk loaded or cancelled the emblem since it was read or saved.
    bool Modificata() const { return modificata_; }
    // The stored bytes the emblem was read from (or last saved as).
    const QByteArray &Citite() const { return citite_; }
    // Saved: what is shown is now what is stored.
    void Salvata();

    // "Incarca": the open-file dialog, then IncarcaFisier.
    void RzBitBtn1Click();
    // Reads the file; a file that is not a JPEG or PNG emblem is refused with
    // a message and the picture shown stays.
    void IncarcaFisier(const QString &cale);
    // "Anuleaza": asks, then shows the white square.
    void RzBitBtn2Click();

    QLabel *CodEmblema = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Incarca"
    QPushButton *RzBitBtn2 = nullptr; // "Anuleaza"
    QLabel *Image1 = nullptr;

private:
    QString cod_;
    QByteArray octeti_;
    QByteArray citite_;
    bool modificata_ = false;
};

// A row of the signatures grid.
class TOpSemnatura : public TZubVirtualGridLine
{
public:
    TOpSemnatura(TZubVirtualGridList &lista, TSemnatura semnatura)
        : TZubVirtualGridLine(lista), Semnatura(std::move(semnatura))
    {
    }
    TSemnatura Semnatura;
};

// A save that met the town hall's rows held by another workstation for more
// than a few seconds: nothing written, the entries kept.
inline const QString MesajDatePrimarieOcupate = QStringLiteral(
    "Datele primariei sunt folosite chiar acum de pe alt calculator (un document in curs de emitere, anul de "
    "lucru stabilit sau o salvare a acestei pagini). Nu am salvat nimic: datele scrise au ramas in pagina; "
    "apasati din nou \"Salveaza\" peste cateva momente.");

// "Stabileste" whose year could not be stored for the other workstations:
// the town hall's row stayed taken by another one (or the register is
// read-only). This workstation works in the year all the same.
QString MesajAnInitialNescris(int an);

// "Stabileste" refuses a year the program has no chapter forms for, naming
// the working year that stays.
QString MesajAnDeLucruFaraFormulare(int an);

class TFrameConfigDateIdentificare : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrameConfigDateIdentificare(QWidget *owner, const QVariant &parametru);

    // Reads the identity, the signatures and the emblems again ("Restaureaza").
    void Incarca();
    // "Salveaza": identity, signatures and emblems in one transaction. Rows
    // another workstation holds are waited for a few seconds at most, then
    // the save is refused with MesajDatePrimarieOcupate.
    void RzButtonSalveazaClick();
    // "Stabileste": the initial working year; one the program has no chapter
    // forms for is refused (MesajAnDeLucruFaraFormulare) and nothing written;
    // one the town hall's row would not take within a few seconds is said
    // (MesajAnInitialNescris); one given up in the wait behind another
    // workstation ("Renunt") changes nothing and the page goes on.
    void RzBitBtn2Click();
    // "Adauga semnatura": a new row for the document named by the clerk.
    void AdaugaSemnatura();
    // The identity's edits differ from what was read or last saved, or a
    // signature row or an emblem was changed or added and not saved.
    bool AreModificariNesalvate() const override;

    QLineEdit *RzEdit1 = nullptr;  // "Denumire Primarie:"
    QLineEdit *RzEdit2 = nullptr;  // "Localitate:"
    QLineEdit *RzEdit3 = nullptr;  // "Judet:"
    QLineEdit *RzEdit4 = nullptr;  // "Strada:"
    QLineEdit *RzEdit5 = nullptr;  // "Nr:"
    QLineEdit *RzEdit6 = nullptr;  // "Telefon:"
    QLineEdit *RzEdit7 = nullptr;  // "Fax:"
    QLineEdit *RzEdit15 = nullptr; // "Cod SIRUTA:"
    QLineEdit *RzEdit8 = nullptr;  // "Anul curent:"
    QPushButton *RzBitBtn2 = nullptr;
    QGroupBox *ConfigurariGenerale = nullptr;
    QRadioButton *RzRadioButton1 = nullptr; // GRUPEZ_LOC_SUB "D"
    QRadioButton *RzRadioButton2 = nullptr; // GRUPEZ_LOC_SUB "N"
    QTabWidget *Taburi = nullptr;
    TZubVirtualGrid *G = nullptr;
    QPushButton *RzBitBtnAdaugaSemnatura = nullptr;
    QScrollArea *SB = nullptr;
    std::vector<TFrmEmblema *> Embleme;
    QPushButton *RzButton1 = nullptr;        // "Restaureaza"
    QPushButton *RzButtonSalveaza = nullptr; // "Salveaza"

private:
    void CreeazaGrid();
    std::vector<TSemnatura *> Semnaturi();
    // What the identity's edits hold, as the save writes them.
    QStringList IdentitateAfisata() const;

    // The identity as read, or as the last save left it.
    TDatePrimarie citite_;
    // IdentitateAfisata as read, or as the last save left it.
    QStringList identitateCitita_;
};

} // namespace glebar
