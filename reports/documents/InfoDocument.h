#pragma once

// The definitions of the issued documents, read from the sealed text
// adeverinte.bin beside the program: each names a document, the layout that
// prints it and its fields, each field with a type of TListaTipuriDeDate.
//
//   # a comment
//   document "Adeverinte\Adeverinta de teren"
//   raport="AdeverintaTeren.fr3"
//   cimp Nume:dateidentificare "Numele titularului" "Membrul gospodariei"

#include "reports/documents/TipuriDeDate.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace glebar {

// The longest document type, field name and layout file the issued documents
// can store.
inline constexpr int LungimeMaximaNumeDocument = 64;

struct TInfoCimpPentruDocument
{
    QString Nume;
    QString Titlu;
    QString Indiciu;
    QString NumeTip;
    const TTipDeDateDeFolositInDocument *TipCimp = nullptr;
    QString Valoare;
};

struct TInfoDocument
{
    QString Nume;
    QString Raport;
    std::vector<std::unique_ptr<TInfoCimpPentruDocument>> Cimpuri;
};

class TListaInfoDocument
{
public:
    // Reads adeverinte.bin from the program's folder.
    explicit TListaInfoDocument(const QString &directorProgram);
    // An empty list (the tests parse texts into it).
    TListaInfoDocument();
    ~TListaInfoDocument();

    // Opens the sealed file and parses its lines; any error raises with a
    // message that names the file (CitesteFisierConfigurare).
    void IncarcaDinFisier(const QString &cale);
    // Parses plain lines (after the previous definitions); any error raises
    // "La linia <n> am intampinat eroarea:" and the message.
    void IncarcaDinLinii(const QStringList &linii);

    int Count() const { return int(documente_.size()); }
    TInfoDocument *GetDocument(int i) const { return documente_.at(std::size_t(i)).get(); }
    const TListaTipuriDeDate &TipuriDeDate() const { return tipuri_; }

private:
    TListaTipuriDeDate tipuri_;
    std::vector<std::unique_ptr<TInfoDocument>> documente_;
};

// The value between the double quotes at the start of rest; rest becomes what
// follows the closing quote, trimmed.
QString ExtrageTextIntreGhilimele(QString &rest);

} // namespace glebar
