#pragma once
// The version notes that ship beside the program (istoric.bin, solutii.bin,
// cerinte.bin: sealed configuration texts), their readers, and the dialog
// that shows them.
//
// Plain-text grammars, one statement a line once the envelope is opened
// (blank lines and lines beginning with "#" are skipped, keywords in any case,
// property names in capitals):
//   versiune "2026.12.12"
//   descriere "what the version brought"           (belongs to the last version)
//   solutie DATA "2026.12.12"; DESCRIERE "...";
//   cerinta DATA "2026.12.12"; STARE "..."; DESCRIERE "...";

#include "foundation/config/ZubConfigDecrypt.h"
#include "foundation/controls/GlebarDialog.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTreeWidget;

namespace glebar {

struct TLinieVersiune
{
    QString Versiune;
    QStringList Descrieri;
};
struct TLinieSolutie
{
    QString NrCrt; // "1", "2", ... in file order
    QString Data;
    QString Descriere;
};
struct TLinieCerinta
{
    QString Data;
    QString Stare;
    QString Descriere;
};
using TListaLiniiVersiuni = std::vector<TLinieVersiune>;
using TListaLiniiSolutii = std::vector<TLinieSolutie>;
using TListaLiniiCerinte = std::vector<TLinieCerinta>;

// Readers of the opened lines; an error raises "La linia n am intampinat
// eroarea:\n\r" + what is wrong.
TListaLiniiVersiuni CitesteIstoric(const QStringList &linii);
TListaLiniiSolutii CitesteSolutii(const QStringList &linii);
TListaLiniiCerinte CitesteCerinte(const QStringList &linii);

// A sealed text of the program's folder ("istoric.bin", ...) read by one of
// the readers above; every refusal names the file (CitesteFisierConfigurare).
template <typename Lista>
Lista CitesteTextVersiune(const QString &directorProgram, const QString &fisier,
                          Lista (*citeste)(const QStringList &linii))
{
    Lista lista;
    CitesteFisierConfigurare(QDir(directorProgram).filePath(fisier),
                             [&](const QStringList &linii) { lista = citeste(linii); });
    return lista;
}

// "2009.01.03" as "3 ian 2009"; a text that is not three integers with a
// month from 1 to 12 is shown as it stands.
QString FormateazaVersiune(const QString &versiune);

// One version: its date in a band over the list of what it brought.
class TFrmIstoric : public QWidget
{
    Q_OBJECT
public:
    TFrmIstoric(QWidget *parent, const TLinieVersiune &versiune);
    QLabel *Versiune = nullptr;
    QPlainTextEdit *Descriere = nullptr;
};

class TInfoVer : public TGlebarDialog
{
    Q_OBJECT
public:
    // Reads the three texts of the folder; raises when one is missing or wrong.
    explicit TInfoVer(const QString &directorProgram, QWidget *parent = nullptr);

    QTabWidget *PageControl = nullptr;
    QScrollArea *SB = nullptr;
    QTreeWidget *VT2 = nullptr; // solutions
    QTreeWidget *VT3 = nullptr; // requests

    const TListaLiniiVersiuni &Versiuni() const { return versiuni_; }

private:
    TListaLiniiVersiuni versiuni_;
    TListaLiniiSolutii solutii_;
    TListaLiniiCerinte cerinte_;
};

} // namespace glebar
