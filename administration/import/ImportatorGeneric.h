#pragma once

// What the three importers from Excel share (TImportatorMembri,
// TImportatorIdentificare, TImportatorUtilizareSuprafete): the four requests
// naming a position, the table the texts go to and its columns' lengths, and
// the write in one transaction (all rows or none): the checks before it, the
// positions of the year read once, the progress and its Stop, the commit,
// the index statistics and the summary. Each importer gives its own requests,
// its statements and how one row is written.

#include "administration/import/ImportatoareExcel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glebar {

class Query;
class Transaction;

// Digits only, at least one.
bool NumaiCifre(QStringView text);
// The digits without the zeros before the first other one ("007" is "7", "0" stays).
QStringView FaraZerouriInFata(QStringView cifre);

class TImportatorGeneric
{
public:
    using TSolicitari = std::vector<std::pair<QString, QString>>;

    virtual ~TImportatorGeneric();
    TImportatorGeneric(const TImportatorGeneric &) = delete;
    TImportatorGeneric &operator=(const TImportatorGeneric &) = delete;

    // (caption, key) of every column asked of the workbook, in order.
    const TSolicitari &Solicitari() const { return solicitari_; }
    // The captions of the requests, in order.
    std::vector<QString> Denumiri() const;
    // The columns the texts of the rows go to (see TImportatorExcel::ColoaneTexte).
    std::vector<TColoanaText> ColoaneTexte() const;
    // A row just read (its texts in the order of the requests after the
    // four of the position): the importer takes its own cells from them.
    virtual void CompleteazaRand(TOpGeneric &rand) const;
    // Marks the rows the register cannot take for what it already holds or
    // for one another (the members import: a second head of household),
    // reading the register in the data module's transaction (joined when one
    // is active). Nothing by default.
    virtual void VerificaRanduri(std::vector<TOpGeneric> &randuri);
    // The write of TImportatorExcel::Scrie; checks the rows again in its
    // transaction first.
    bool Scrie(std::vector<TOpGeneric> &randuri, const std::function<bool(int, int)> &progres);

protected:
    // tabela and coloane: where the texts go, in the order of TOpGeneric::Texte
    // (a text not written has none); solicitari: the importer's requests after
    // the four of the position; primaText: the first request read into the
    // texts' columns.
    TImportatorGeneric(const char *tabela, std::vector<const char *> coloane, const TSolicitari &solicitari,
                       size_t primaText = 4);

    using TPozitii = std::unordered_map<QString, int>;
    // A position's key among TPozitii (locality, person type, volume, number).
    static QString CheiePozitie(int idLocalitate, int tip, int vol, int pozNr);
    static QString CheiePozitie(const TOpGeneric &r);
    // The positions of year an in tr's active transaction: the first ID_R of each key.
    static TPozitii CitestePozitii(Transaction &tr, int an);
    // Gives request index (as TSolicitari counts them) another caption.
    void RedenumesteSolicitarea(size_t index, const QString &denumire);

    // Before the rows: the importer's statements (made with Interogare) and
    // whatever it reads once, in the write's transaction.
    virtual void Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                            const TPozitii &pozitii) = 0;
    // Writes a row whose position the year holds (idR).
    virtual void ScrieInPozitie(const TOpGeneric &r, int idR) = 0;
    // A row whose position the year does not hold: the id of the position
    // made for it, or 0 when the row is left out (named after the write).
    virtual int PozitieNoua(const TOpGeneric &r);
    // The message after the write: the rows added and replaced in the year.
    virtual QString Rezumat() const = 0;
    // The tables whose index statistics the write changes.
    virtual QStringList TabeleScrise() const;

    // A statement of the write, kept until the write ends.
    Query &Interogare(Transaction &tr, const QString &sql);
    // "C = :C" for a text column C of the table, except that a blank value
    // keeps the one stored.
    QString PastreazaDacaLipseste(const QString &coloana) const;

    const std::vector<const char *> &Coloane() const { return coloane_; }

    // The year written, and the rows added and replaced so far (the
    // importer counts them as it writes).
    int An() const { return an_; }
    int Adaugate() const { return adaugate_; }
    int Inlocuite() const { return inlocuite_; }
    void NumaraAdaugat() { ++adaugate_; }
    void NumaraInlocuit() { ++inlocuite_; }

private:
    int an_ = 0;
    int adaugate_ = 0;
    int inlocuite_ = 0;
    const char *tabela_;
    std::vector<const char *> coloane_;
    TSolicitari solicitari_;
    size_t primaText_;
    QHash<QString, int> lungimi_; // the characters of each text column of the table
    std::vector<std::unique_ptr<Query>> interogari_;
};

} // namespace glebar
