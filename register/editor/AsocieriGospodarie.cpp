/*
 * Edits a household's associations with shared object rows, following a TDescriptorAsocieri that
 * supplies the generator, the statements and the id column. Load fills the lines through randuri_
 * and keeps a text snapshot, which Modificata compares against. Save runs in the caller's
 * transaction: it inserts new shared rows with fresh ids, rewrites the associations, updates each
 * stored object against its read version and deletes the removed ones. DupaCommit or DupaRollback
 * must follow, to adopt or drop the ids and versions the save set.
 */
#include "register/editor/AsocieriGospodarie.h"

#include "foundation/text/WinUtil.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/ScriereCitita.h"

namespace glebar {

namespace {

QString NumarLinie(int numar)
{
    // The ordinal is padded to two digits: 3 gives "03".
    return CompleteazaLaStanga(QString::number(numar), 2, QLatin1Char('0'));
}

} // namespace

TModelAsocieri::TModelAsocieri(const TDescriptorAsocieri &descriptor, TZubVirtualGridList &linii)
    : d_(descriptor), randuri_(descriptor.Asocieri, linii)
{
}

TLinieAsociata *TModelAsocieri::Linie(int i) const
{
    return static_cast<TLinieAsociata *>(randuri_.Linie(i));
}

QString TModelAsocieri::Instantaneu() const
{
    QStringList linii;
    for (int i = 0; i < Count(); ++i)
        linii << Linie(i)->Instantaneu().join(QChar(0x1f));
    // Control characters 0x1f and 0x1e separate fields and lines, so ordinary typed text cannot
    // blur the boundaries between them.
    return linii.join(QChar(0x1e));
}

void TModelAsocieri::Clear()
{
    idR_ = -1;
    // DupaRollback runs while the lines still exist, so their IdNou can be reset.
    DupaRollback();
    randuri_.Clear();
    liniiSterse_ = 0;
    idSterse_.clear();
    instantaneu_ = Instantaneu();
}

void TModelAsocieri::Load(int idR)
{
    Clear();
    idR_ = idR;
    randuri_.Load(idR);
    // Lines are numbered after loading, from 01 upward in row order.
    for (int i = 0; i < Count(); ++i)
        Linie(i)->NrCrt = NumarLinie(i + 1);
    DupaIncarcare(idR);
    instantaneu_ = Instantaneu();
}

bool TModelAsocieri::Modificata() const
{
    // Deletions count on their own: removing a line and adding an identical one leaves the
    // snapshot unchanged, but the change must still be saved.
    return liniiSterse_ > 0 || Instantaneu() != instantaneu_;
}

TLinieAsociata &TModelAsocieri::AdaugaLinie()
{
    // The number is the count before adding, plus one: with 3 lines the new one gets 04.
    const int numar = Count() + 1;
    auto &linie = static_cast<TLinieAsociata &>(randuri_.AdaugaLinie());
    linie.NrCrt = NumarLinie(numar);
    return linie;
}

void TModelAsocieri::StergeLinie(TLinieAsociata &linie)
{
    ++liniiSterse_;
    // Only a line with a stored object queues a delete; a line added and removed before saving
    // leaves nothing to delete.
    if (linie.IdObiect() != -1)
        idSterse_.push_back(linie.IdObiect());
    randuri_.StergeLinie(linie);
}

void TModelAsocieri::Save(int idR)
{
    // Clears any IdNou left by an earlier save that was not committed.
    DupaRollback();
    if (!Modificata())
        return;
    salvat_ = true;
    Query q(*gTr);
    // New shared rows first: an association needs its row.
    for (int i = 0; i < Count(); ++i) {
        TLinieAsociata &l = *Linie(i);
        // Lines that already have an object and blank lines get no new row; blank lines are
        // skipped on commit too.
        if (l.IdObiect() != -1 || l.EsteGoala())
            continue;
        {
            QueryFolosit folosit(
                q, QStringLiteral("select GEN_ID(%1, 1) as \"ID\" from RDB$DATABASE").arg(d_.Generator));
            q.Open();
            // The new id is kept in IdNou until commit, so a rollback leaves the line without an
            // id.
            l.IdNou = q.FieldByName("ID").AsInteger();
        }
        QueryFolosit folosit(q, d_.SqlInserareObiect);
        l.LeagaObiect(q);
        q.ExecQuery();
    }
    // Checks the versions read, then writes the household's associations anew.
    randuri_.Save(idR);
    {
        QueryFolosit folosit(q, d_.SqlActualizareObiect);
        q.Prepare();
        for (int i = 0; i < Count(); ++i) {
            const TLinieAsociata &l = *Linie(i);
            if (l.IdObiect() == -1)
                continue;
            l.LeagaObiect(q);
            q.ParamByName("VERSIUNE").SetAsInt64(l.VersiuneObiect);
            // Raises EModificatDeAltPost when another workstation changed the object after it was
            // read.
            ScrieRandCitit(q);
        }
    }
    SalveazaProprii(q, idR);
    {
        QueryFolosit folosit(q, d_.SqlStergereObiect);
        q.Prepare();
        // Removed objects are deleted only after the associations are rewritten, each by the
        // working year and its id.
        for (const std::int32_t id : idSterse_) {
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            q.ParamByName(d_.ColoanaId).SetAsInteger(id);
            q.ExecQuery();
        }
    }
    // Kept for DupaCommit, which gives every stored line this transaction's number as its new
    // version.
    tranzactie_ = TranzactiaCurenta(q);
}

void TModelAsocieri::DupaCommit()
{
    if (salvat_) {
        randuri_.DupaCommit();
        for (int i = 0; i < Count(); ++i) {
            TLinieAsociata &l = *Linie(i);
            if (l.EsteGoala())
                continue; // not stored
            l.DupaSalvare();
            l.IdNou = -1;
            l.VersiuneObiect = tranzactie_;
        }
        liniiSterse_ = 0;
        idSterse_.clear();
        instantaneu_ = Instantaneu();
    }
    // Runs in both cases, so IdNou and the save flag are reset even when nothing was saved.
    DupaRollback();
}

void TModelAsocieri::DupaRollback()
{
    randuri_.DupaRollback();
    for (int i = 0; i < Count(); ++i)
        Linie(i)->IdNou = -1;
    salvat_ = false;
}

} // namespace glebar
