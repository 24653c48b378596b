/*
 * Stores the town hall's localities and their places in CFG_LOCALITATI and LOCURI, through the
 * transaction the caller passes in. Saves check names and uniqueness first and throw
 * ERefuzLocalitati with a message to show. Changes to existing rows are written only over the
 * RDB$RECORD_VERSION read earlier; a mismatch is refused with MesajInregistrareDisparuta. Deletes
 * refuse while registry positions, parcels or forests still use the locality or place. A county is
 * stored by its two-letter code and handled in memory as an index into the code list.
 */
#include "administration/configuration/Localitati.h"

#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/SchimbareConfigurare.h"
#include "register/ScriereCitita.h"

#include "foundation/text/WideTools.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"

namespace glebar {

const QStringList &NumeJudete()
{
    // 41 names in the same order as the 41 codes of CoduriJudete, so index i names the same county
    // in both lists.
    static const QStringList nume{
        QStringLiteral("Alba"),      QStringLiteral("Arad"),          QStringLiteral("Arges"),
        QStringLiteral("Bacau"),     QStringLiteral("Bihor"),         QStringLiteral("Bistrita-Nasaud"),
        QStringLiteral("Botosani"),  QStringLiteral("Brasov"),        QStringLiteral("Braila"),
        QStringLiteral("Buzau"),     QStringLiteral("Caras-Severin"), QStringLiteral("Calarasi"),
        QStringLiteral("Cluj"),      QStringLiteral("Constanta"),     QStringLiteral("Covasna"),
        QStringLiteral("Dâmbovita"), QStringLiteral("Dolj"),          QStringLiteral("Galati"),
        QStringLiteral("Giurgiu"),   QStringLiteral("Gorj"),          QStringLiteral("Harghita"),
        QStringLiteral("Hunedoara"), QStringLiteral("Ialomita"),      QStringLiteral("Iasi"),
        QStringLiteral("Ilfov"),     QStringLiteral("Maramures"),     QStringLiteral("Mehedinti"),
        QStringLiteral("Mures"),     QStringLiteral("Neamt"),         QStringLiteral("Olt"),
        QStringLiteral("Prahova"),   QStringLiteral("Satu Mare"),     QStringLiteral("Salaj"),
        QStringLiteral("Sibiu"),     QStringLiteral("Suceava"),       QStringLiteral("Teleorman"),
        QStringLiteral("Timis"),     QStringLiteral("Tulcea"),        QStringLiteral("Vaslui"),
        QStringLiteral("Vâlcea"),    QStringLiteral("Vrancea")};
    return nume;
}

const QStringList &CoduriJudete()
{
    static const QStringList coduri =
        QStringLiteral("AB AR AG BC BH BN BT BV BR BZ CS CL CJ CT CV DB DJ GL GR GJ HR HD IL IS "
                       "IF MM MH MS NT OT PH SM SJ SB SV TR TM TL VS VL VN")
            .split(QLatin1Char(' '));
    return coduri;
}

QString TextRang(int rang)
{
    switch (rang) {
    case 0:
        return QStringLiteral("Resedinta");
    case 1:
        return QStringLiteral("Subordonata");
    case 2:
        return QStringLiteral("Alte localitati");
    default:
        return {};
    }
}

bool CitesteLocalitate(Transaction &tr, int id, TDateLocalitate &date)
{
    Query q(tr);
    q.SetSQL(QStringLiteral("select L.*, L.RDB$RECORD_VERSION as VERSIUNE from CFG_LOCALITATI L where "
                            "L.ID_LOCALITATE = :ID"));
    q.ParamByName("ID").SetAsInteger(id);
    q.Open();
    if (q.Eof())
        return false;
    date.Id = id;
    if (!q.FieldByName("SIRUTA").IsNull())
        date.Siruta = q.FieldByName("SIRUTA").AsString();
    // A code missing from the list, or an empty one, gives -1, meaning no county chosen.
    date.Judet = int(CoduriJudete().indexOf(q.FieldByName("JUDET").AsStringOrEmpty()));
    date.Denumire = q.FieldByName("DENUMIRE").AsStringOrEmpty();
    // A NULL rank becomes -1. A NULL SIRUTA leaves Siruta as the caller passed it.
    date.Rang = q.FieldByName("RANG").IsNull() ? -1 : q.FieldByName("RANG").AsInteger();
    date.Versiune = q.FieldByName("VERSIUNE").AsInt64();
    return true;
}

int SalveazaLocalitate(Transaction &tr, const TDateLocalitate &date)
{
    if (date.Denumire.trimmed().isEmpty())
        throw ERefuzLocalitati(QStringLiteral("Nu ati completat bine numele localitatii!"));
    // Also refuses -1, the index CitesteLocalitate gives for an unknown code.
    if (date.Judet < 0 || date.Judet >= CoduriJudete().size())
        throw ERefuzLocalitati(QStringLiteral("Nu ati ales judetul localitatii!"));
    VerificaTextDeStocat(date.Denumire, QStringLiteral("Localitate"), 128);
    VerificaTextDeStocat(date.Siruta, QStringLiteral("Siruta"), 10);
    const QString judet = CoduriJudete().at(date.Judet);
    const bool noua = date.Id < 0;
    {
        Query q(tr);
        // Name and county together must be unique. When modifying, the locality's own row is left
        // out of the search.
        q.SetSQL(
            noua ? QStringLiteral("select ID_LOCALITATE from CFG_LOCALITATI where (DENUMIRE = :DENUMIRE) and "
                                  "(JUDET = :JUDET)")
                 : QStringLiteral("select ID_LOCALITATE from CFG_LOCALITATI where (DENUMIRE = :DENUMIRE) and "
                                  "(JUDET = :JUDET) and (ID_LOCALITATE <> :ID_LOCALITATE)"));
        q.ParamByName("DENUMIRE").SetAsString(date.Denumire);
        q.ParamByName("JUDET").SetAsString(judet);
        if (!noua)
            q.ParamByName("ID_LOCALITATE").SetAsInteger(date.Id);
        q.Open();
        if (!q.Eof())
            throw ERefuzLocalitati(QStringLiteral("Localitatea ") + date.Denumire +
                                   QStringLiteral(" mai exista inca o data."));
    }
    int id = date.Id;
    if (noua) {
        Query q(tr);
        q.SetSQL(QStringLiteral("select max(ID_LOCALITATE) as \"max\" from CFG_LOCALITATI"));
        q.Open();
        // The new id is one above the largest; an empty table gives 0 + 1 = 1.
        id = q.Fields(0).AsIntegerOrZero() + 1;
    }
    // Rank 0 (Resedinta) is held by one locality at most: any other locality with rank 0 is moved
    // to rank 1 before this one is written.
    if (date.Rang == 0) {
        // not the locality saved: its own row is written once, over the version read
        Query q(tr);
        q.SetSQL(
            QStringLiteral("update CFG_LOCALITATI set RANG = 1 where (RANG = 0) and (ID_LOCALITATE <> :ID)"));
        q.ParamByName("ID").SetAsInteger(id);
        q.ExecQuery();
    }
    Query q(tr);
    q.SetSQL(
        noua ? QStringLiteral(
                   "insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG, JUDET, SIRUTA) values "
                   "(:ID_LOCALITATE, :DENUMIRE, :RANG, :JUDET, :SIRUTA)")
             : QStringLiteral("update CFG_LOCALITATI set DENUMIRE = :DENUMIRE, RANG = :RANG, JUDET = :JUDET, "
                              "SIRUTA = :SIRUTA where (CFG_LOCALITATI.ID_LOCALITATE = :ID_LOCALITATE) and "
                              "(RDB$RECORD_VERSION = :VERSIUNE)"));
    q.ParamByName("ID_LOCALITATE").SetAsInteger(id);
    q.ParamByName("DENUMIRE").SetAsString(date.Denumire);
    q.ParamByName("RANG").SetAsInteger(date.Rang);
    q.ParamByName("JUDET").SetAsString(judet);
    q.ParamByName("SIRUTA").SetAsString(date.Siruta);
    if (noua) {
        q.ExecQuery();
        return id;
    }
    q.ParamByName("VERSIUNE").SetAsInt64(date.Versiune);
    // No row matching both id and version means the row was changed or deleted since it was read.
    if (!ScrieInregistrareCitita(q))
        throw ERefuzLocalitati(MesajInregistrareDisparuta);
    return id;
}

QString UtilizareLocalitate(Transaction &tr, int id)
{
    struct Folosire
    {
        const char *sql;
        const char *unul;
        const char *multe;
    };
    // Each usage has a query counting rows, plus texts for one and for many. Parcels count both
    // direct references and references through the locality's places.
    static const Folosire folosiri[] = {
        {"select count(*) from DATE_DE_IDENTIFICARE where ID_LOCALITATE = :ID",
         "o pozitie din registrul agricol", "%1 pozitii din registrul agricol"},
        {"select count(*) from PARCELE where ID_LOCALITATE = :ID or ID_LOC in (select ID_LOC from LOCURI "
         "where "
         "ID_LOCALITATE = :ID)",
         "o parcela", "%1 parcele"},
        {"select count(*) from PADURI where ID_LOCALITATE = :ID", "o padure", "%1 paduri"},
    };
    QStringList ce;
    for (const Folosire &f : folosiri) {
        Query q(tr);
        q.SetSQL(QString::fromLatin1(f.sql));
        q.ParamByName("ID").SetAsInteger(id);
        q.Open();
        const int n = q.Fields(0).AsIntegerOrZero();
        // Zero adds nothing. For example, 1 parcel and 3 forests give "o parcela, 3 paduri", and
        // an unused locality gives an empty text.
        if (n == 1)
            ce << QString::fromLatin1(f.unul);
        else if (n > 1)
            ce << QString::fromLatin1(f.multe).arg(n);
    }
    return ce.join(QStringLiteral(", "));
}

void StergeLocalitate(Transaction &tr, int id)
{
    const QString folosire = UtilizareLocalitate(tr, id);
    if (!folosire.isEmpty())
        throw ERefuzLocalitati(
            QStringLiteral("Stergerea acestei localitati nu e posibila deoarece este folosita de: ") +
            folosire + QStringLiteral("."));
    // The places go first, so none is left referring to the removed locality.
    Query locuri(tr);
    locuri.SetSQL(QStringLiteral("delete from LOCURI where (ID_LOCALITATE = :ID)"));
    locuri.ParamByName("ID").SetAsInteger(id);
    locuri.ExecQuery();
    Query q(tr);
    q.SetSQL(QStringLiteral("delete from CFG_LOCALITATI where (ID_LOCALITATE = :ID)"));
    q.ParamByName("ID").SetAsInteger(id);
    q.ExecQuery();
}

int SalveazaLoc(Transaction &tr, int idLocalitate, int idLoc, const QString &denumire, std::int64_t &versiune)
{
    if (denumire.trimmed().isEmpty())
        throw ERefuzLocalitati(QStringLiteral("Nu ati completat numele locului!"));
    VerificaTextDeStocat(denumire, QStringLiteral("Locul"), 128);
    const bool nou = idLoc < 0;
    {
        // a name is unique within its locality, for a new place and a renamed one alike
        Query q(tr);
        // For a new place idLoc is -1, so the ID_LOC condition excludes nothing. A renamed place
        // is not compared with itself.
        q.SetSQL(QStringLiteral("select ID_LOC from LOCURI where (DENUMIRE = :DENUMIRE) and (ID_LOCALITATE = "
                                ":ID_LOCALITATE) and (ID_LOC <> :ID_LOC)"));
        q.ParamByName("DENUMIRE").SetAsString(denumire);
        q.ParamByName("ID_LOCALITATE").SetAsInteger(idLocalitate);
        q.ParamByName("ID_LOC").SetAsInteger(idLoc);
        q.Open();
        if (!q.Eof())
            throw ERefuzLocalitati(nou ? QStringLiteral("Locul ") + denumire +
                                             QStringLiteral(" mai exista in baza de date.")
                                       : QStringLiteral("Locul ") + denumire +
                                             QStringLiteral(" mai exista inca o data in baza de date."));
    }
    Query q(tr);
    if (nou) {
        // A new place takes its id from the G_ID_LOC generator.
        idLoc = int(GenId(tr, QStringLiteral("G_ID_LOC")));
        q.SetSQL(QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (:ID_LOC, "
                                ":ID_LOCALITATE, :DENUMIRE)"));
        q.ParamByName("ID_LOCALITATE").SetAsInteger(idLocalitate);
    } else {
        q.SetSQL(QStringLiteral("update LOCURI set DENUMIRE = :DENUMIRE where (ID_LOC = :ID_LOC) and "
                                "(RDB$RECORD_VERSION = :VERSIUNE)"));
        q.ParamByName("VERSIUNE").SetAsInt64(versiune);
    }
    q.ParamByName("ID_LOC").SetAsInteger(idLoc);
    q.ParamByName("DENUMIRE").SetAsString(denumire);
    if (nou)
        q.ExecQuery();
    else if (!ScrieInregistrareCitita(q))
        throw ERefuzLocalitati(MesajInregistrareDisparuta);
    // After either an insert or an update, the caller's versiune is replaced with what
    // TranzactiaCurenta gives for the query, ready for the next change.
    versiune = TranzactiaCurenta(q);
    return idLoc;
}

void StergeLoc(Transaction &tr, int idLoc)
{
    {
        Query q(tr);
        // A single parcel on the place is enough to refuse the delete.
        q.SetSQL(QStringLiteral("select ID_LOC from PARCELE where (ID_LOC = :ID_LOC)"));
        q.ParamByName("ID_LOC").SetAsInteger(idLoc);
        q.Open();
        if (!q.Eof())
            throw ERefuzLocalitati(QStringLiteral("Stergerea acestui loc nu e posibila deoarece mai "
                                                  "exista parcele inregistrate in acest loc!"));
    }
    Query q(tr);
    q.SetSQL(QStringLiteral("delete from LOCURI where (ID_LOC = :ID)"));
    q.ParamByName("ID").SetAsInteger(idLoc);
    q.ExecQuery();
}

} // namespace glebar
