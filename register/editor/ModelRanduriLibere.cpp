/*
 * Loads, edits and saves a household's free rows as a TDescriptorRanduriLibere describes them.
 * Load fills the grid list and records each row's record versions. Save checks those versions,
 * deletes the stored rows and inserts the non-empty ones. DupaCommit or DupaRollback then settle
 * what the save left pending. Save runs inside the caller's transaction, and DupaCommit takes over
 * a result only after a Save that no DupaRollback has cancelled.
 */
#include "register/editor/ModelRanduriLibere.h"

#include "foundation/grid/ActualizareGrid.h"
#include "platform/database/Query.h"
#include "platform/database/QueryFolosit.h"
#include "register/DM.h"

namespace glebar {

TModelRanduriLibere::TModelRanduriLibere(const TDescriptorRanduriLibere &descriptor,
                                         TZubVirtualGridList &linii)
    : d_(descriptor), linii_(linii)
{
}

TLinieLibera *TModelRanduriLibere::Linie(int i) const
{
    return static_cast<TLinieLibera *>(linii_.GetItem(i));
}

QString TModelRanduriLibere::Conditie() const
{
    // With ColoaneCheie {"ID_CONSTR"} this yields " where (AN = :AN) and (ID_R = :ID_R) and
    // (ID_CONSTR = :ID_CONSTR)".
    QString sql = QStringLiteral(" where (AN = :AN) and (ID_R = :ID_R)");
    for (const QString &c : d_.ColoaneCheie)
        sql += QStringLiteral(" and (%1 = :%1)").arg(c);
    return sql;
}

void TModelRanduriLibere::LeagaCheia(Query &q, int idR) const
{
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("ID_R").SetAsInteger(idR);
    for (qsizetype i = 0; i < d_.ColoaneCheie.size(); ++i)
        q.ParamByName(d_.ColoaneCheie[i]).SetAsInteger(Chei.at(std::size_t(i)));
}

void TModelRanduriLibere::Clear()
{
    DupaRollback();
    linii_.Clear();
    versiuni_.Goleste();
    citite_ = 0;
}

void TModelRanduriLibere::Load(int idR)
{
    Clear();
    const TActualizareGrid lot(linii_.Grid());
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    QueryFolosit folosit(q, d_.SqlIncarcare);
    LeagaCheia(q, idR);
    for (q.Open(); !q.Eof(); q.Next()) {
        std::unique_ptr<TLinieLibera> linie = d_.CreeazaLinie(linii_);
        linie->Citeste(q);
        // The first ColoaneVersiune columns of every row go to versiuni_, so two version columns
        // over three rows record six versions.
        for (int c = 0; c < d_.ColoaneVersiune; ++c)
            versiuni_.Adauga(q.Fields(c).AsInt64());
        ++citite_;
        linii_.Add(std::move(linie));
    }
}

TLinieLibera &TModelRanduriLibere::AdaugaLinie()
{
    return *linii_.Add(d_.CreeazaLinie(linii_));
}

void TModelRanduriLibere::StergeLinie(TLinieLibera &linie)
{
    ScoateLinie(linii_, linie);
}

void TModelRanduriLibere::Save(int idR)
{
    DupaRollback();
    Query q(*gTr);
    {
        QueryFolosit folosit(q, d_.SqlVersiuni.isEmpty() ? QStringLiteral("select RDB$RECORD_VERSION from ") +
                                                               d_.TabelDate + Conditie()
                                                         : d_.SqlVersiuni);
        LeagaCheia(q, idR);
        versiuni_.Verifica(q);
    }
    {
        QueryFolosit folosit(q, QStringLiteral("delete from ") + d_.TabelDate + Conditie());
        LeagaCheia(q, idR);
        if (citite_ > 0)
            ScrieRandCitit(q); // a row locked by another workstation meanwhile: refused
        else
            q.ExecQuery();
    }
    int numar = 0;
    {
        QueryFolosit folosit(q, d_.SqlInserare);
        q.Prepare();
        for (int i = 0; i < linii_.Count(); ++i) {
            const TLinieLibera &linie = *Linie(i);
            // Empty rows are skipped and numar counts only the rows stored: an empty row followed
            // by two filled ones are inserted as 1 and 2.
            if (linie.EsteGoala())
                continue;
            LeagaCheia(q, idR);
            linie.Leaga(q, ++numar);
            ScrieRandCitit(q);
        }
    }
    tranzactieSalvare_ = TranzactiaCurenta(q);
    inserate_ = numar;
}

void TModelRanduriLibere::DupaCommit()
{
    if (inserate_ >= 0) {
        versiuni_.Goleste();
        // The rewritten rows now carry the save's transaction number as their version, so each
        // inserted row contributes ColoaneVersiune copies of it.
        for (int i = 0; i < inserate_ * d_.ColoaneVersiune; ++i)
            versiuni_.Adauga(tranzactieSalvare_);
        citite_ = inserate_;
    }
    DupaRollback();
}

void TModelRanduriLibere::DupaRollback()
{
    inserate_ = -1;
}

} // namespace glebar
