#pragma once

// A workbook in the .xls format read through FreeXL: the worksheets' names and
// one worksheet's used range (from the cells that hold values) as texts, each
// written as the program shows a cell: integers without decimals, "," before
// the decimals, dates dd/mm/yyyy, "#Erroare(2)" for a cell that cannot be read.

#include <QString>
#include <QStringList>

#include <vector>

namespace glebar {

struct TFoaieXls
{
    int Randuri = 0;                 // the used range: rows 1..Randuri
    int Coloane = 0;                 //                  and columns 1..Coloane
    std::vector<QStringList> Celule; // Celule[row][column], 0-based, Randuri x Coloane
};

class RegistruXls
{
public:
    // Raises Exception with a Romanian message when the file cannot be read as a workbook.
    explicit RegistruXls(const QString &cale);
    ~RegistruXls();
    RegistruXls(const RegistruXls &) = delete;
    RegistruXls &operator=(const RegistruXls &) = delete;

    const QStringList &Foi() const { return foi_; }
    // The used range of the worksheet (0-based index), at most maxRanduri rows read.
    TFoaieXls CitesteFoaia(int index, int maxRanduri) const;

private:
    QString cale_;
    const void *handle_ = nullptr;
    QStringList foi_;
};

// The text of a number as the program writes it in a cell: no decimals for an
// integer value, "," before the decimals otherwise.
QString TextNumarCelula(double valoare);
// "YYYY-MM-DD[ HH:MM:SS]" as dd/mm/yyyy[ hh:mm:ss].
QString TextDataCelula(const QString &iso);

} // namespace glebar
