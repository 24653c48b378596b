/*
 * Imports identification data into DATE_DE_IDENTIFICARE: fifteen address and domicile texts, with
 * SIRUTA written beside DS_SIRUTA from the same text. Pregateste picks the columns some row fills
 * and builds an update that overwrites the address but keeps a stored domicile where the row is
 * blank. It also builds an insert of the filled columns and reserves one generator id per new
 * position key. Scrie then calls ScrieInPozitie for the positions the year holds and PozitieNoua
 * for the others, and both bind the row's texts through LeagaTexte.
 */
#include "administration/import/ImportatorIdentificare.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace glebar {

TImportatorIdentificare::TImportatorIdentificare()
    : TImportatorGeneric("DATE_DE_IDENTIFICARE",
                         {"ADR_STR", "ADR_NR", "ADR_BL", "ADR_SC", "ADR_ET", "ADR_AP", "DS_JUDET",
                          "DS_LOCALITATE", "DS_STR", "DS_NR", "DS_BL", "DS_SC", "DS_ET", "DS_AP",
                          "DS_SIRUTA"},
                         {{QStringLiteral("Strada"), QStringLiteral("AdrStr")},
                          {QStringLiteral("Nr. casa"), QStringLiteral("AdrNr")},
                          {QStringLiteral("Bloc"), QStringLiteral("AdrBl")},
                          {QStringLiteral("Scara"), QStringLiteral("AdrSc")},
                          {QStringLiteral("Etaj"), QStringLiteral("AdrEt")},
                          {QStringLiteral("Apartament"), QStringLiteral("AdrAp")},
                          {QStringLiteral("Domiciliu stabil: Judet"), QStringLiteral("DsJudet")},
                          {QStringLiteral("Domiciliu stabil: Localitate"), QStringLiteral("DsLoc")},
                          {QStringLiteral("Domiciliu stabil: Strada"), QStringLiteral("DsStr")},
                          {QStringLiteral("Domiciliu stabil: Numar"), QStringLiteral("DsNr")},
                          {QStringLiteral("Domiciliu stabil: Bloc"), QStringLiteral("DsBl")},
                          {QStringLiteral("Domiciliu stabil: Scara"), QStringLiteral("DsSc")},
                          {QStringLiteral("Domiciliu stabil: Etaj"), QStringLiteral("DsEt")},
                          {QStringLiteral("Domiciliu stabil: Apartament"), QStringLiteral("DsAp")},
                          {QStringLiteral("Domiciliu stabil: Siruta"), QStringLiteral("DsSiruta")}})
{
    // the texts' columns, and SIRUTA beside DS_SIRUTA, as the household
    // editor's one SIRUTA field of the domicile writes both
    for (const char *c : Coloane())
        coloaneScrise_ << QLatin1String(c);
    // With the fifteen columns, DS_SIRUTA is index 14 and SIRUTA becomes index 15, so toate_ holds
    // 0 to 15.
    siruta_ = coloaneScrise_.indexOf(QStringLiteral("DS_SIRUTA"));
    coloaneScrise_ << QStringLiteral("SIRUTA");
    toate_.resize(size_t(coloaneScrise_.size()));
    std::iota(toate_.begin(), toate_.end(), 0);
}

void TImportatorIdentificare::LeagaTexte(Query &q, const TOpGeneric &r,
                                         const std::vector<qsizetype> &coloane) const
{
    const qsizetype proprii = qsizetype(Coloane().size());
    for (const qsizetype i : coloane)
        q.ParamByName(coloaneScrise_[i]).SetAsString(r.Texte.value(i < proprii ? i : siruta_));
}

void TImportatorIdentificare::Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                                         const TPozitii &pozitii)
{
    const qsizetype proprii = qsizetype(Coloane().size());
    // a new position gets only the columns the workbook gives: one blank on
    // every row is not written (NULL), which also spares the server a
    // conversion of every empty text
    date_.clear();
    // SIRUTA is kept exactly when DS_SIRUTA is, since both read the same text.
    for (const qsizetype i : toate_)
        if (std::any_of(randuri.begin(), randuri.end(), [&](const TOpGeneric &r) {
                return !r.Texte.value(i < proprii ? i : siruta_).isEmpty();
            }))
            date_.push_back(i);

    // A household already in the register keeps its domicile where the
    // workbook gives none (a blank column or a blank typed value): the
    // domicile is not among the address fields every workbook has.
    QStringList atribuiri;
    for (const QString &c : coloaneScrise_)
        atribuiri << (c.startsWith(QLatin1String("DS_")) || c == QLatin1String("SIRUTA")
                          ? PastreazaDacaLipseste(c)
                          : c + QStringLiteral(" = :") + c);
    inlocuieste_ = &Interogare(tr, QStringLiteral("update DATE_DE_IDENTIFICARE set ") +
                                       atribuiri.join(QStringLiteral(", ")) +
                                       QStringLiteral(" where (AN = :AN) and (ID_R = :ID_R)"));
    QString coloane, valori;
    for (const qsizetype i : date_) {
        coloane += QStringLiteral(", ") + coloaneScrise_[i];
        valori += QStringLiteral(", :") + coloaneScrise_[i];
    }
    // AN, ID_R, TIP, VOL, POZ_NR and ID_LOCALITATE are always inserted, and the text columns
    // follow in date_ order. With only ADR_STR and ADR_NR filled, the column list ends ", ADR_STR,
    // ADR_NR".
    adauga_ = &Interogare(
        tr, QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, TIP, VOL, POZ_NR, "
                           "ID_LOCALITATE") +
                coloane + QStringLiteral(") values (:AN, :ID_R, :TIP, :VOL, :POZ_NR, :ID_LOCALITATE") +
                valori + QLatin1Char(')'));

    // the ids of the new positions, taken from the generator in one step
    urmatorulId_ = 0;
    QSet<QString> noi;
    for (const TOpGeneric &r : randuri) {
        const QString k = CheiePozitie(r);
        // noi counts distinct missing keys, which matches the number of PozitieNoua calls: Scrie
        // adds each new id to its positions and sends later rows with the same key to
        // ScrieInPozitie.
        if (!pozitii.count(k))
            noi.insert(k);
    }
    if (!noi.isEmpty()) {
        Query id(tr);
        id.SetSQL(QStringLiteral("select GEN_ID(G_ID_R, cast(:N as integer)) as \"ID\" from RDB$DATABASE"));
        id.ParamByName("N").SetAsInteger(int(noi.size()));
        id.Open();
        // GEN_ID advances G_ID_R by N and returns the last value, so the reserved ids start at
        // that value minus N plus 1. For a generator at 100 with three new keys it returns 103,
        // and the first id is 101.
        urmatorulId_ = id.Fields(0).AsInteger() - int(noi.size()) + 1;
        id.Close();
    }
}

void TImportatorIdentificare::ScrieInPozitie(const TOpGeneric &r, int idR)
{
    // Every column is bound, including those no row fills, because the update statement names them
    // all.
    LeagaTexte(*inlocuieste_, r, toate_);
    inlocuieste_->ParamByName("AN").SetAsInteger(An());
    inlocuieste_->ParamByName("ID_R").SetAsInteger(idR);
    inlocuieste_->ExecQuery();
    // A second row for a position added earlier in the same write also comes here and counts as
    // replaced.
    NumaraInlocuit();
}

int TImportatorIdentificare::PozitieNoua(const TOpGeneric &r)
{
    // Ids are handed out in row order from the reserved block.
    const int nou = urmatorulId_++;
    LeagaTexte(*adauga_, r, date_);
    adauga_->ParamByName("AN").SetAsInteger(An());
    adauga_->ParamByName("ID_R").SetAsInteger(nou);
    adauga_->ParamByName("TIP").SetAsInteger(r.TipPers);
    adauga_->ParamByName("VOL").SetAsInteger(r.Vol);
    adauga_->ParamByName("POZ_NR").SetAsInteger(r.PozNr);
    adauga_->ParamByName("ID_LOCALITATE").SetAsInteger(r.IdLocalitate);
    adauga_->ExecQuery();
    NumaraAdaugat();
    return nou;
}

QString TImportatorIdentificare::Rezumat() const
{
    return QStringLiteral("Date de identificare pe anul %1: pozitii adaugate: %2, pozitii inlocuite: %3.")
        .arg(An())
        .arg(Adaugate())
        .arg(Inlocuite());
}

} // namespace glebar
