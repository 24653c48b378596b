/*
 * Shares the Excel import's write among the importers. The constructor puts four position requests
 * (locality, person type, volume, number) before the importer's own and reads the text lengths of
 * the target table's columns from the database's system tables. Scrie runs in one transaction: it
 * checks the rows through VerificaRanduri, RanduriInvalide and TexteRefuzate, reads the year's
 * positions once and lets the derived Pregateste build its statements through Interogare. It then
 * sends each row to ScrieInPozitie or PozitieNoua by its position key, and after the commit
 * recomputes index statistics and shows Rezumat with the rows no position took.
 */
#include "administration/import/ImportatorGeneric.h"

#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <algorithm>

namespace glebar {

bool NumaiCifre(QStringView text)
{
    // Only ASCII 0 to 9 count, so signs, spaces or other Unicode digits make it false, and an
    // empty view is false too.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QStringView FaraZerouriInFata(QStringView cifre)
{
    // The size check always keeps the last character, so "000" gives "0" and an empty view stays
    // empty.
    while (cifre.size() > 1 && cifre.front() == u'0')
        cifre = cifre.mid(1);
    return cifre;
}

namespace {

// The number of characters each text column of the table holds.
QHash<QString, int> LungimiColoane(Transaction &tr, const QString &tabela)
{
    // Column names come back padded, hence the trim. Columns with no character length, such as
    // numbers or dates, are left out, so a later lookup of one of them yields 0 from QHash::value.
    Query q(tr);
    q.SetSQL(QStringLiteral("select trim(RF.RDB$FIELD_NAME) as \"COLOANA\", F.RDB$CHARACTER_LENGTH as "
                            "\"LUNGIME\" from RDB$RELATION_FIELDS RF join RDB$FIELDS F on "
                            "(F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) where (RF.RDB$RELATION_NAME = :TABELA) "
                            "and (F.RDB$CHARACTER_LENGTH is not null)"));
    q.ParamByName("TABELA").SetAsString(tabela);
    QHash<QString, int> lungimi;
    for (q.Open(); !q.Eof(); q.Next())
        lungimi[q.FieldByName("COLOANA").AsString()] = q.FieldByName("LUNGIME").AsInteger();
    q.Close();
    return lungimi;
}

} // namespace

TImportatorGeneric::TImportatorGeneric(const char *tabela, std::vector<const char *> coloane,
                                       const TSolicitari &solicitari, size_t primaText)
    : tabela_(tabela), coloane_(std::move(coloane)), primaText_(primaText)
{
    // The lengths are read in a guarded transaction of their own when the importer is built.
    TransactionGuard garda(*gTr);
    // the characters of each text column the rows go to
    lungimi_ = LungimiColoane(*gTr, QLatin1String(tabela_));
    // The four position requests always come first, so with the default primaText of 4 the
    // importer's requests start at index 4.
    solicitari_ = {{QStringLiteral("Localitatea"), QStringLiteral("Localitate")},
                   {QStringLiteral("Tip pers. (1, 2, 3 sau 4)"), QStringLiteral("TipPers")},
                   {QStringLiteral("Volum"), QStringLiteral("Vol")},
                   {QStringLiteral("Poz. nr."), QStringLiteral("PozNr")}};
    solicitari_.insert(solicitari_.end(), solicitari.begin(), solicitari.end());
}

TImportatorGeneric::~TImportatorGeneric() = default;

std::vector<QString> TImportatorGeneric::Denumiri() const
{
    std::vector<QString> denumiri;
    for (const auto &s : solicitari_)
        denumiri.push_back(s.first);
    return denumiri;
}

std::vector<TColoanaText> TImportatorGeneric::ColoaneTexte() const
{
    std::vector<TColoanaText> coloane;
    // Request i from primaText_ on goes to column coloane_[i - primaText_]. A request past the end
    // of coloane_, or a column missing from lungimi_, gets length 0, and the flag marks the
    // request keyed "Mentiuni".
    for (size_t i = primaText_; i < solicitari_.size(); ++i) {
        const size_t t = i - primaText_;
        coloane.push_back({solicitari_[i].first,
                           t < coloane_.size() ? lungimi_.value(QLatin1String(coloane_[t]), 0) : 0,
                           solicitari_[i].second == QLatin1String("Mentiuni")});
    }
    return coloane;
}

void TImportatorGeneric::CompleteazaRand(TOpGeneric &) const {}

QString TImportatorGeneric::CheiePozitie(int idLocalitate, int tip, int vol, int pozNr)
{
    // For example, locality 12, type 1, volume 3 and number 45 give "12|1|3|45".
    return QStringLiteral("%1|%2|%3|%4").arg(idLocalitate).arg(tip).arg(vol).arg(pozNr);
}

QString TImportatorGeneric::CheiePozitie(const TOpGeneric &r)
{
    return CheiePozitie(r.IdLocalitate, r.TipPers, r.Vol, r.PozNr);
}

int TImportatorGeneric::PozitieNoua(const TOpGeneric &)
{
    // The default makes no position, so Scrie lists every row whose key the year lacks.
    return 0;
}

QStringList TImportatorGeneric::TabeleScrise() const
{
    return {QString::fromLatin1(tabela_)};
}

Query &TImportatorGeneric::Interogare(Transaction &tr, const QString &sql)
{
    // Each Query sits behind a unique_ptr, so the returned reference stays valid when the vector
    // grows. Derived classes keep such pointers until Scrie clears interogari_.
    interogari_.push_back(std::make_unique<Query>(tr));
    interogari_.back()->SetSQL(sql);
    return *interogari_.back();
}

QString TImportatorGeneric::PastreazaDacaLipseste(const QString &coloana) const
{
    // For a column DS_STR of 40 characters this yields "DS_STR = coalesce(nullif(cast(:DS_STR as
    // varchar(40)), ''), DS_STR)": an empty parameter turns into NULL and the stored value stays.
    // The max keeps the length at least 1 for a column not in lungimi_.
    return QStringLiteral("%1 = coalesce(nullif(cast(:%1 as varchar(%2)), ''), %1)")
        .arg(coloana)
        .arg(std::max(lungimi_.value(coloana), 1));
}

TImportatorGeneric::TPozitii TImportatorGeneric::CitestePozitii(Transaction &tr, int an)
{
    // the first ID_R of each key, as a lookup row by row would find it
    TPozitii pozitii;
    Query q(tr);
    q.SetSQL(
        QStringLiteral("select ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR from DATE_DE_IDENTIFICARE where AN = "
                       ":AN and ID_LOCALITATE is not null and TIP is not null and VOL is not null and "
                       "POZ_NR is not null order by ID_R"));
    q.ParamByName("AN").SetAsInteger(an);
    // Rows arrive by ascending ID_R and try_emplace ignores later duplicates, so a key held by
    // ID_R 7 and 9 maps to 7.
    for (q.Open(); !q.Eof(); q.Next())
        pozitii.try_emplace(CheiePozitie(q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                                         q.Fields(3).AsInteger(), q.Fields(4).AsInteger()),
                            q.Fields(0).AsInteger());
    return pozitii;
}

void TImportatorGeneric::RedenumesteSolicitarea(size_t index, const QString &denumire)
{
    // at throws std::out_of_range for an index past the requests.
    solicitari_.at(index).first = denumire;
}

void TImportatorGeneric::VerificaRanduri(std::vector<TOpGeneric> &) {}

bool TImportatorGeneric::Scrie(std::vector<TOpGeneric> &randuri, const std::function<bool(int, int)> &progres)
{
    // If a check fails, the write rolls back, shows the message and returns false before anything
    // is written.
    TransactionGuard garda(*gTr);
    // what the register holds now, another workstation's writes included
    VerificaRanduri(randuri);
    const QString invalide = RanduriInvalide(randuri, Denumiri());
    if (!invalide.isEmpty()) {
        garda.Rollback();
        Intrebari().Mesaj(invalide);
        return false;
    }
    {
        // Texts their columns cannot hold are named before anything is written.
        const QString refuzate = TexteRefuzate(randuri, ColoaneTexte());
        if (!refuzate.isEmpty()) {
            garda.Rollback();
            Intrebari().Mesaj(refuzate);
            return false;
        }
    }
    // the statements go before the transaction ends, however the write ends
    const TLaIesire elibereaza([this] { interogari_.clear(); });
    an_ = DM->AnulDeLucru;
    adaugate_ = 0;
    inlocuite_ = 0;
    // The positions of the year, read once; the positions created are added as they come.
    TPozitii pozitii = CitestePozitii(*gTr, an_);
    Pregateste(*gTr, randuri, pozitii);

    std::vector<const TOpGeneric *> faraPozitie;
    const int total = int(randuri.size());
    for (int i = 0; i < total; ++i) {
        if (progres && !progres(i, total))
            return false; // the guard rolls everything back
        const TOpGeneric &r = randuri[size_t(i)];
        const QString k = CheiePozitie(r);
        // A found key is written into its position. Otherwise PozitieNoua may make one, and its id
        // is added so that later rows with the same key are written into it rather than making
        // another.
        const auto gasita = pozitii.find(k);
        if (gasita != pozitii.end()) {
            ScrieInPozitie(r, gasita->second);
        } else if (const int nou = PozitieNoua(r)) {
            pozitii.emplace(k, nou);
        } else {
            faraPozitie.push_back(&r);
        }
    }
    if (progres)
        progres(total, total);
    // Index statistics are recomputed only after the commit, and the message follows them.
    garda.Commit();
    RecomputeIndexStatistics(*gTr, TabeleScrise());
    QString mesaj = Rezumat();
    const QString lipsa = RanduriFaraPozitie(faraPozitie, an_);
    if (!lipsa.isEmpty())
        mesaj += (mesaj.isEmpty() ? QString() : QStringLiteral("\n\n")) + lipsa;
    Intrebari().Mesaj(mesaj);
    return true;
}

} // namespace glebar
