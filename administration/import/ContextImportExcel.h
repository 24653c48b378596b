#pragma once

// The import from an Excel workbook: the importer names the columns it needs
// (AdaugaColoana), Executa runs the wizard in which the clerk opens a .xls
// workbook, picks a worksheet and the rows, and for every column asked either
// a worksheet column or one value typed for all rows. ColoaneRezultat then
// holds one column per request (named by its key), one value per chosen row.

#include "administration/wizard/ZubWizard.h"
#include "platform/excel/RegistruXls.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace glebar {

struct TColoanaExcel
{
    QString Nume;
    QStringList Valori;
};
using TListaColoaneExcel = std::vector<TColoanaExcel>;

struct TSolicitareColoana
{
    QString Titlu;
    QString Instructiune;
    QString Denumire;
    QString Cheie;
};

// "A".."Z", "AA".."ZZ": the 702 column letters.
QString LiteraColoana(int index);
inline constexpr int NumarMaximColoane = 702;
inline constexpr int NumarMaximRanduri = 999;

class TContextImportExcel
{
public:
    TListaColoaneExcel ColoaneFoaie;     // the worksheet's columns as read, rows 1..N
    TListaColoaneExcel ColoaneSelectate; // the same with the chosen rows only
    TListaColoaneExcel ColoaneRezultat;  // one per request, named by its key
    std::vector<TSolicitareColoana> Solicitari;
    std::unique_ptr<RegistruXls> Registru;
    int Foaie = -1;

    void AdaugaColoana(const QString &denumire, const QString &cheie);
    // Runs the wizard; true when it ended with OK.
    bool Executa();

    // Opens the workbook (raises a Romanian message when it cannot be read:
    // no such file, a folder, or a file that is no workbook it can read).
    void DeschideRegistrul(const QString &cale);
    // Reads the chosen worksheet into ColoaneFoaie (999 rows at most, with a message beyond).
    void IncarcaFoaia();
    // The rows from the second on whose values are all non-blank.
    std::vector<int> SelectieAutomata() const;
    void SelecteazaLinii(const std::vector<int> &linii);
    int NumarLiniiSelectate() const
    {
        return ColoaneSelectate.empty() ? 0 : int(ColoaneSelectate[0].Valori.size());
    }
    void PreiaColoana(int solicitare, int coloana);
    void PreiaValoare(int solicitare, const QString &valoare);

    QString Referinta() const;
    static TContextImportExcel *DinReferinta(const QString &text);
};

class TZubWizardPageStartImportExcel : public TZubWizardPage
{
    Q_OBJECT

public:
    TZubWizardPageStartImportExcel();
    void Initializeaza(const QString &parametru) override;
    void DoPasulUrmator(TActiuneWizardPage &actiune) override;

    void Button1Click();
    // Opens the file as if chosen in the dialog (a message when it cannot be
    // read); a workbook of one worksheet has it chosen. "Inainte" (Enter)
    // opens a path typed in Edit1 the same way: one worksheet goes on to the
    // rows, several are shown in their list and the page waits for the choice.
    void DeschideFisierul(const QString &cale);

    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *ComboBox1 = nullptr;

private:
    TContextImportExcel *context_ = nullptr;
    QString deschis_; // the path opened last
};

class TZubWizardPageAlegeLinii : public TZubWizardPage
{
    Q_OBJECT

public:
    TZubWizardPageAlegeLinii();
    void Initializeaza(const QString &parametru) override;
    void DoPasulUrmator(TActiuneWizardPage &actiune) override;
    void SelectieAutomata();

    QTreeWidget *VT = nullptr;

private:
    TContextImportExcel *context_ = nullptr;
};

class TZubWizardPageSelColoanaExcel : public TZubWizardPage
{
    Q_OBJECT

public:
    TZubWizardPageSelColoanaExcel();
    void Initializeaza(const QString &parametru) override;
    void DoPasulUrmator(TActiuneWizardPage &actiune) override;
    void SelecteazaModIntroducereDate();

    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTableWidget *G = nullptr;
    QLineEdit *Edit1 = nullptr;

private:
    TContextImportExcel *context_ = nullptr;
    int index_ = 0;
};

} // namespace glebar
