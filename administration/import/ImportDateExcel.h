#pragma once

// The import windows: "Import date EXCEL" reads a workbook through the import
// wizard into the grid (cells red while the register cannot take them: unknown
// locality, person type outside 1-4, volume or number 0 or not a whole number,
// an area not a whole number of square metres, a text with a character the
// register cannot hold, a second head of household; a red cell tells why in
// its tooltip; a cell written with a warning, a member's CNP missing or not
// valid, is in the warning colours with its reason in the tooltip), the
// "Localitate" group replaces a locality text found in the
// workbook by a configured locality, "Sterge linia" (or Delete) leaves a row
// out, and "Ok" writes the rows in one transaction with a progress window
// whose "Stop" writes nothing. Reading a workbook again replaces the rows;
// Enter in the grid stays in it.

#include "administration/import/ImportatoareExcel.h"
#include "foundation/controls/GlebarDialog.h"

#include <QRgb>

#include <map>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace glebar {

// A cell written with a warning: its text and its background (red is kept
// for what is not taken).
inline constexpr QRgb CuloareAvertisment = 0xFF9C5700;
inline constexpr QRgb FundalAvertisment = 0xFFFFEB9C;

class TImportDateExcel_GENERIC : public TGlebarDialog
{
    Q_OBJECT

public:
    TImportDateExcel_GENERIC(TImportatorExcel::TFel fel, QWidget *parent);

    QPushButton *RzBitBtn3 = nullptr;      // "Import date EXCEL"
    QPushButton *BtnStergeLinia = nullptr; // "Sterge linia"
    QComboBox *RzComboBox1 = nullptr;      // "Vechi:"
    QComboBox *RzComboBox2 = nullptr;      // "Nou:"
    QPushButton *RzShapeButton1 = nullptr;
    QTableWidget *G = nullptr;

    TImportatorExcel Importator;

    void RzBitBtn3Click();
    void RzBitBtn1Click();
    void RzShapeButton1Click();
    // Asks, then leaves the grid's current row out of the import.
    void StergeLiniaCurenta();
    // Fills the grid from the importer's rows.
    void AfiseazaRanduri();

private:
    QStringList TexteRand(const TOpGeneric &r) const;
    // The index in TOpGeneric::Texte of the text a grid column shows; -1 for none.
    int IndexText(int coloana) const;
    void CelulaModificata(int rand, int coloana);
    bool umple_ = false;
};

class TImportDateExcel_CG : public TImportDateExcel_GENERIC
{
    Q_OBJECT
public:
    explicit TImportDateExcel_CG(QWidget *parent = nullptr);
};

class TImportDateExcel_DI : public TImportDateExcel_GENERIC
{
    Q_OBJECT
public:
    explicit TImportDateExcel_DI(QWidget *parent = nullptr);
};

class TImportDateExcel_MUSA : public TImportDateExcel_GENERIC
{
    Q_OBJECT
public:
    explicit TImportDateExcel_MUSA(QWidget *parent = nullptr);
};

} // namespace glebar
