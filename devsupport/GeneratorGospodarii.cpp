/*
 * Fills a register database with synthetic households that are always the same for the same seed
 * and options. Ruleaza checks the options and prepares the reference data: localities, kinship
 * codes, building materials, standard rows and each year's nomenclatures. It then reserves a block
 * of ids from G_ID_R and draws each household with Deseneaza from its own Aleator stream. Each
 * household is written once per year through Scrie, with SchimbaAnul changing it between years.
 * Writes go through prepared Insert statements on one shared transaction, committed in batches.
 * Chapter values are kept per nomenclature row, and the totals rows are recomputed from the leaf
 * rows before they are inserted.
 */
#include "devsupport/GeneratorGospodarii.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/CatalogCapitole.h"
#include "register/HelperCapitole.h"
#include "register/schema/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <vector>

namespace glebar {

namespace {

// ---- Random stream ----------------------------------------------------------------

// SplitMix64: small, fast and the same on every platform (the distributions of
// the standard library are not).
class Aleator
{
public:
    // The whole stream is fixed by the seed: two Aleator objects built with the same seed give the
    // same sequence of numbers.
    explicit Aleator(std::uint64_t samanta) : stare_(samanta) {}

    std::uint64_t Urmator()
    {
        // The state moves forward by a fixed odd step, wrapping modulo 2^64. The new state is then
        // mixed by xor-shifts and multiplications, so only integer arithmetic decides the output
        // on every platform.
        std::uint64_t z = (stare_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from de to panaLa, both included.
    int Intre(int de, int panaLa) { return de + int(Urmator() % std::uint64_t(panaLa - de + 1)); }
    // True procente times out of a hundred.
    bool Sansa(int procente) { return Intre(1, 100) <= procente; }
    // One element of a list.
    template <typename C> const auto &Alege(const C &c) { return c[Intre(0, int(c.size()) - 1)]; }
    // An index drawn by weight.
    int DupaPondere(std::initializer_list<int> ponderi)
    {
        // Walks the weights, taking each weight away from a draw in 1..total. Example with {840,
        // 120, 25, 15}: total is 1000. A draw of 900 is above 840, so 60 remains; 60 <= 120 gives
        // index 1.
        int total = 0;
        for (int p : ponderi)
            total += p;
        int x = Intre(1, total);
        int i = 0;
        for (int p : ponderi) {
            if (x <= p)
                return i;
            x -= p;
            ++i;
        }
        // Only a fallback to the last index: with positive weights the loop always returns first,
        // because the draw never exceeds the total.
        return i - 1;
    }

private:
    std::uint64_t stare_;
};

// Each household's stream depends only on the run seed and the household's position (index + 1
// times an odd constant, xor-ed in, then one mixing step). Drawing more or fewer numbers for one
// household therefore leaves every other household unchanged.
std::uint64_t SamantaGospodarie(std::uint64_t samanta, int index)
{
    Aleator a(samanta ^ (0xD1B54A32D192ED03ULL * std::uint64_t(index + 1)));
    return a.Urmator();
}

// ---- Fixed data of the commune --------------------------------------------------------

QStringList Texte(std::initializer_list<const char *> texte)
{
    // Turns UTF-8 literals into QStrings. The lists below call it inside function-local statics,
    // so each list is built once, on its first use.
    QStringList lista;
    for (const char *t : texte)
        lista.append(QString::fromUtf8(t));
    return lista;
}

// Judet is the short county code written to CFG_LOCALITATI.JUDET; NumeJudet is the full name used
// in CONFIGURARE and for the units seated in the commune.
const QString Judet = QStringLiteral("HD");
const QString NumeJudet = QStringLiteral("Hunedoara");
// The county part of most CNPs: Persoana uses it 85 times in a hundred and otherwise draws a
// county number from 1 to 46.
constexpr int CodJudetCnp = 20;

struct DefinitieLocalitate
{
    const char *Denumire;
    // Rank 0 marks the seat: only there do households get flats (block, stair, floor, apartment),
    // and a seat read from the table defaults to no addresses without a street.
    int Rang;
    int BazaSiruta; // the SIRUTA code without its control digit
    int Pondere;    // share of the households
    int FaraStrada; // percentage of addresses without a street name
    // Place names inserted into LOCURI under the locality, only when CFG_LOCALITATI starts empty.
    std::vector<const char *> Locuri;
    std::vector<const char *> Strazi;
};

// The first definition is the seat of the commune: PregatesteLocalitati writes its name into
// CONFIGURARE, and type 3 units are seated there.
const std::vector<DefinitieLocalitate> &DefinitiiLocalitati()
{
    static const std::vector<DefinitieLocalitate> definitii = {
        {"Valea Şoimului",
         0,
         87410,
         45,
         0,
         {"La Fântână", "Dealul Morii", "Şesul Mare"},
         {"Principală", "Morii", "Bisericii", "Şcolii", "Livezii", "Mihai Eminescu", "Avram Iancu", "Ţarinii",
          "Florilor", "Izvorului", "Decebal", "Horea, Cloşca şi Crişan", "Împăratului Traian"}},
        {"Sălcuţa", 1, 87412, 20, 60, {"După Grădini", "Valea Ţapului"}, {"Principală", "Văii", "Fântânii"}},
        {"Poiana Mărului",
         1,
         87414,
         15,
         50,
         {"Faţa Lunii", "Poiana Mare", "Cracul Ursului"},
         {"Principală", "Pădurii"}},
        {"Răchiţele", 1, 87416, 12, 70, {"Coasta Însorită", "Pârâul Rece"}, {"Principală"}},
        {"Izvoru Rece", 2, 87418, 8, 80, {"Lunca"}, {"Izvorului"}},
    };
    return definitii;
}

const QStringList &StraziGenerice()
{
    static const QStringList strazi = Texte({"Principală", "Morii", "Bisericii", "Şcolii", "Văii"});
    return strazi;
}

// A code and name pair of a small nomenclature, written as is into the nomenclature table.
struct DefinitieNomenclator
{
    const char *Cod;
    const char *Denumire;
};

// Inserted for each year that has no building materials yet. Its size also caps the material index
// drawn for a house.
const std::vector<DefinitieNomenclator> Materiale = {
    {"01", "Cărămidă"}, {"02", "Lemn"}, {"03", "Chirpici"}, {"04", "Beton armat"}, {"05", "Piatră"},
};

const QStringList &NumeFamilie()
{
    static const QStringList nume = Texte(
        {"Popescu",    "Ionescu", "Muntean",  "Oprea",      "Stănescu",  "Dumitrescu", "Păun",     "Bălan",
         "Ţurcanu",    "Şerban",  "Neagu",    "Lăzărescu",  "Moldovan",  "Rusu",       "Munteanu", "Câmpeanu",
         "Vlădulescu", "Sârbu",   "Toma",     "Dobre",      "Iancu",     "Ştefănescu", "Tătaru",   "Florea",
         "Nistor",     "Cîrstea", "Andrei",   "Constantin", "Gheorghiu", "Mihăilă",    "Băcilă",   "Bârsan",
         "Coman",      "Işfan",   "Pătraşcu", "Roman",      "Crişan",    "Avram",      "Hărăguş",  "Dragomir",
         "Ursu",       "Lupu",    "Pîrvu",    "Gligor",     "Herţeg",    "Bogdan",     "Cioban",   "Onea"});
    return nume;
}

const QStringList &PrenumeBarbati()
{
    static const QStringList nume =
        Texte({"Ion",   "Gheorghe", "Vasile",    "Nicolae", "Constantin", "Ştefan",  "Mihai",   "Dumitru",
               "Petru", "Ioan",     "Alexandru", "Andrei",  "Florin",     "Cătălin", "Costică", "Răzvan",
               "Tudor", "Iulian",   "Sorin",     "Marin",   "Traian",     "Aurel",   "Ovidiu",  "Teodor"});
    return nume;
}

const QStringList &PrenumeFemei()
{
    static const QStringList nume = Texte(
        {"Maria",   "Elena",    "Ioana",       "Ana",      "Floarea",  "Gheorghiţa", "Mariana",  "Ştefania",
         "Rodica",  "Viorica",  "Lăcrămioara", "Irina",    "Andreea",  "Cristina",   "Mihaela",  "Ileana",
         "Domniţa", "Tudoriţa", "Aurelia",     "Niculina", "Anişoara", "Paraschiva", "Lucreţia", "Daniela"});
    return nume;
}

const QStringList &OraseDomiciliu()
{
    static const QStringList orase = Texte(
        {"Deva", "Hunedoara", "Petroşani", "Orăştie", "Timişoara", "Cluj-Napoca", "Bucureşti", "Braşov"});
    return orase;
}

const QStringList &JudeteDomiciliu()
{
    // The county of each town of OraseDomiciliu, in the same order.
    static const QStringList judete = Texte({"HD", "HD", "HD", "HD", "TM", "CJ", "B", "BV"});
    return judete;
}

const QStringList &FeluriUnitati()
{
    static const QStringList feluri = Texte(
        {"SC Agro", "SC Ferma", "SC Zootehnia", "SC Pomicola", "Asociaţia Agricolă", "SC Legume Proaspete"});
    return feluri;
}

// A SIRUTA code with its control digit.
QString SirutaPentru(int baza)
{
    // Appends each digit from 0 to 9 to the base and keeps the first code CodSirutaValid accepts.
    // Example: base 87410 tries "874100", then "874101", and so on. If no digit passes, the base
    // with "0" is returned.
    const QString prefix = QString::number(baza);
    for (int cifra = 0; cifra < 10; ++cifra) {
        const QString cod = prefix + QString::number(cifra);
        if (CodSirutaValid(cod))
            return cod;
    }
    return prefix + QLatin1Char('0');
}

// ---- Chapter nomenclatures of one year ---------------------------------------------

// Values of one nomenclature row of a household: up to three columns
// (surfaces in square metres times 10,000, or head counts).
using Valori = std::array<std::int64_t, 3>;

// The rows of a year's chapter nomenclature, with the order in which the
// totals rows are recomputed and the rows each of their terms covers.
class Nomenclator
{
public:
    // The nomenclature of the catalogue row's data table.
    void Incarca(Query &q, const TTabelCapitol &capitol, int an, bool cuFormule)
    {
        // Rows are ordered by COD_RAND_INT and then by id, so row indexes follow the code order.
        // The formulas' row references are matched against these codes.
        q.SetSQL(
            QStringLiteral("select %1, COD_RAND, FORMULA from %2 where AN = :AN order by COD_RAND_INT, %1")
                .arg(QLatin1String(capitol.ColoanaId), QLatin1String(capitol.Nomenclator)));
        q.ParamByName("AN").SetAsInteger(an);
        QStringList coduri, formule;
        for (q.Open(); !q.Eof(); q.Next()) {
            ids_.push_back(q.Fields(0).AsInteger());
            coduri.append(q.Fields(1).AsStringOrEmpty());
            formule.append(q.Fields(2).AsStringOrEmpty());
            const int cod = CodRandCaNumar(coduri.last());
            // When two rows share a numeric code, Index returns the first; the later ones are
            // reachable only by position.
            if (!indexDupaCod_.contains(cod))
                indexDupaCod_.insert(cod, int(ids_.size()) - 1);
        }
        q.Close();
        // The formulas are kept even without totals, because the building nomenclature uses them
        // to tell dwelling houses from annexes.
        formule_ = formule;
        if (!cuFormule)
            return;
        // The numeric code of every row, by index, so each formula term can be matched against all
        // rows.
        std::vector<int> numere;
        for (const QString &cod : coduri)
            numere.push_back(CodRandCaNumar(cod));
        // OrdineRecalculare gives the totals rows in dependency order. A total made of other
        // totals is computed after them, and so sees their new values.
        for (int i : OrdineRecalculare(coduri, formule)) {
            Total total{i, {}};
            // Each term becomes a sign and the indexes of every row whose code it covers; a term
            // that covers no row adds nothing.
            for (const TTermenFormula &termen : TermeniFormula(formule[i])) {
                Termen t{termen.Minus, {}};
                for (int j = 0; j < int(numere.size()); ++j)
                    if (termen.Cuprinde(numere[std::size_t(j)]))
                        t.Randuri.push_back(j);
                total.Termeni.push_back(std::move(t));
            }
            totaluri_.push_back(std::move(total));
        }
    }

    int Count() const { return int(ids_.size()); }
    int Id(int index) const { return ids_[std::size_t(index)]; }
    const QString &Formula(int index) const { return formule_[index]; }
    // The row index of a code, -1 when the year has no such row.
    int Index(int cod) const { return indexDupaCod_.value(cod, -1); }

    // Recomputes the totals rows from the leaf values, as the chapter pages do.
    void CalculeazaTotaluri(std::vector<Valori> &valori) const
    {
        for (const Total &total : totaluri_) {
            // The total's own value is zeroed and rebuilt, so whatever the caller set on a totals
            // row is replaced. Example: terms +{rows a, b} and −{row c} with values 10, 20 and 5
            // give 25, column by column.
            Valori &v = valori[std::size_t(total.Rand)];
            v = {};
            for (const Termen &termen : total.Termeni)
                for (int j : termen.Randuri)
                    for (std::size_t c = 0; c < v.size(); ++c)
                        v[c] += termen.Minus ? -valori[std::size_t(j)][c] : valori[std::size_t(j)][c];
        }
    }

private:
    // One term of a totals formula: the rows it covers, added or taken away.
    struct Termen
    {
        bool Minus;
        std::vector<int> Randuri;
    };
    // A totals row (Rand is its index) and the terms that add up to it.
    struct Total
    {
        int Rand;
        std::vector<Termen> Termeni;
    };

    std::vector<int> ids_;
    QStringList formule_;
    // Numeric row code to row index, holding only the first row of each code.
    QHash<int, int> indexDupaCod_;
    // Filled only when Incarca is asked for formulas, in recomputation order; empty,
    // CalculeazaTotaluri changes nothing.
    std::vector<Total> totaluri_;
};

// One per year of the range, kept in ani_ from AnDeLa to AnPanaLa, so the year's index matches the
// order in which Scrie runs.
struct NomenclatoareAn
{
    int An = 0;
    Nomenclator Teren;          // 02
    Nomenclator Utilizare;      // 03
    Nomenclator Animale;        // 07
    Nomenclator Constructii;    // 11.02: FORMULA "1" a dwelling house, else an annex
    std::vector<int> Materiale; // ids of CFG_MATERIAL_CONSTR, in code order
};

// ---- A household ------------------------------------------------------------------------

struct Membru
{
    QString Nume;
    QString Cnp;
    int Sex = 1;
    QString Rudenie;
    int AnNastere = 0;
    // Scrie leaves the member out from the year of death on.
    int AnDeces = 0; // 0: alive through the range
    // Both ID card fields stay empty for anyone under 14 in the last year; Scrie also checks the
    // age year by year.
    QString AiSerie;
    QString AiNumar;
};

struct Casa
{
    int Suprafata = 0; // square metres
    int Anul = 0;
    // Clamped again at write time to the materials the year actually has.
    int Material = 0; // index into NomenclatoareAn::Materiale
};

struct Gospodarie
{
    // Set after drawing, from the block reserved from G_ID_R: the first id plus the household's
    // position.
    int IdR = 0;
    // 1 to 4, drawn by weight. Types 3 and 4 get unit data and no members; type 2 gets a domicile
    // elsewhere.
    int Tip = 1;
    // Vol and PozNr place the household after the highest volume of its type found before the run,
    // with 100 positions per volume.
    int Vol = 0;
    int PozNr = 0;
    int Localitate = 0; // index into the generator's localities
    QString Strada, Nr, Bl, Sc, Et, Ap;
    QString DsJudet, DsLocalitate, DsStr, DsNr, DsSiruta;
    QString DenUnit, JudetUnit, LocalitateUnit, CodFiscal, CodSirues, ReprLegal;
    std::vector<Membru> Membri;
    // The values are already surface units: whole square metres times 10,000, as AdaugaTeren and
    // SchimbaAnul store them.
    std::map<int, std::array<std::int64_t, 2>> Teren; // chapter 02 code: local and elsewhere, square metres
    std::int64_t Primita = 0;                         // chapter 03 row 03: received in tenancy
    std::int64_t Data = 0;                            // chapter 03 row 10: given in tenancy
    std::map<int, std::array<int, 2>> Animale;        // chapter 07 code: head counts of the two half-years
    std::vector<Casa> Case;
    // Written as SUPRAFATA times CurrencyScale. Keys at or above a year's number of annex rows are
    // never written.
    std::map<int, int> Anexe; // annex ordinal (0-based among the annex rows): square metres
};

struct LocalitateGen
{
    // The CFG_LOCALITATI id written to DATE_DE_IDENTIFICARE.ID_LOCALITATE.
    int Id = 0;
    int Rang = 0;
    // Weight for picking the locality. 10 is kept only for localities not found among the
    // definitions.
    int Pondere = 10;
    int FaraStrada = 0;
    // The streets drawn for addresses: the definition's own, or the generic list.
    QStringList Strazi;
};

// ---- Prepared inserts ----------------------------------------------------------------------

// "insert into T (columns) values (...)", prepared once. The values of a row
// are set column by column (by position), then Adauga runs the statement.
class Insert
{
public:
    // Each column gets a parameter of the same name. The statement is prepared once, and its
    // parameters are cached in column order so that operator[] goes by position.
    Insert(Transaction &tr, const char *tabela, std::initializer_list<const char *> coloane) : q_(tr)
    {
        QStringList nume, valori;
        for (const char *c : coloane) {
            nume.append(QLatin1String(c));
            valori.append(QLatin1Char(':') + QLatin1String(c));
        }
        q_.SetSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QLatin1String(tabela), nume.join(QLatin1String(", ")),
                           valori.join(QLatin1String(", "))));
        q_.Prepare();
        for (const QString &c : nume)
            p_.push_back(&q_.ParamByName(c));
    }

    // The position is that of the column in the constructor's list, starting at 0.
    Param &operator[](int coloana) { return *p_[std::size_t(coloana)]; }
    void Adauga()
    {
        // Counts every successful execution; a statement that throws is not counted.
        q_.ExecQuery();
        ++randuri_;
    }
    std::int64_t Randuri() const { return randuri_; }

private:
    Query q_;
    std::vector<Param *> p_;
    std::int64_t randuri_ = 0;
};

// ---- The generator ------------------------------------------------------------------------

class Generator
{
public:
    // o_ is kept by reference, so the options must outlive the generator. tr_ is the one
    // transaction every query and insert runs on, opened and committed by guards batch by batch.
    Generator(Database &db, const OptiuniGenerare &o) : o_(o), tr_(db), q_(tr_) {}

    // Throws Exception for a negative count or a range of years outside the standard rows.
    RezultatGenerare Ruleaza();

private:
    void PregatesteReferinte();
    void PregatesteLocalitati();
    void PregatesteRudenii();
    void PregatesteMateriale(int an);
    void IncarcaNomenclatoare(int an);
    void PregatesteInserari();

    Gospodarie Deseneaza(Aleator &r);
    void AdaugaMembri(Aleator &r, Gospodarie &g);
    Membru Persoana(Aleator &r, const QString &nume, int sex, int anNastere, const QString &rudenie);
    void AdaugaTeren(Aleator &r, Gospodarie &g);
    void AdaugaAnimale(Aleator &r, Gospodarie &g);
    void AdaugaConstructii(Aleator &r, Gospodarie &g);
    void SchimbaAnul(Aleator &r, Gospodarie &g);
    void Scrie(const Gospodarie &g, const NomenclatoareAn &n);
    std::array<Insert *, 7> Inserari() const;

    // Inserts the household's non-zero rows of a chapter after recomputing its
    // totals; ins has AN, ID_R, the row id and then the value columns.
    void ScrieCapitol(int an, int idR, const Nomenclator &nom, std::vector<Valori> &valori, Insert &ins,
                      int coloane, bool intregi);

    const OptiuniGenerare &o_;
    Transaction tr_;
    Query q_;
    std::vector<LocalitateGen> localitati_;
    std::vector<NomenclatoareAn> ani_;
    int anexe_ = 0;                 // annex rows of the first year's building nomenclature
    // Indexed by the household type 1 to 4; slot 0 is unused. A type with no households keeps 0,
    // so its volumes start at 1.
    std::array<int, 5> volum_{};    // highest volume per person type before the run
    // Counts advance in drawing order, so a given seed and count always give the same volumes and
    // positions.
    std::array<int, 5> numarTip_{}; // households of each type drawn so far
    // The household tables.
    std::unique_ptr<Insert> di_, comp_, teren_, util_, anim_, anexa_, casa_;
};

RezultatGenerare Generator::Ruleaza()
{
    // Checked before any writing, so options that fail leave the database unchanged.
    if (o_.Gospodarii < 0)
        throw Exception(QStringLiteral("Numarul de gospodarii nu poate fi negativ: %1").arg(o_.Gospodarii));
    if (o_.AnDeLa > o_.AnPanaLa || o_.AnDeLa < PrimulAnRanduriStandard ||
        o_.AnPanaLa > UltimulAnRanduriStandard)
        throw Exception(QStringLiteral("Anii generati trebuie sa fie intre %1 si %2: %3 - %4")
                            .arg(PrimulAnRanduriStandard)
                            .arg(UltimulAnRanduriStandard)
                            .arg(o_.AnDeLa)
                            .arg(o_.AnPanaLa));

    // Runs even when no household is asked for, so a zero run still prepares the localities,
    // kinships, materials and standard rows.
    PregatesteReferinte();

    RezultatGenerare rezultat;
    if (o_.Gospodarii == 0)
        return rezultat;
    // G_ID_R moves forward by the whole count in one step and returns its new value, the last id
    // of the block. Example: at 100 with 50 households it returns 150, so ids 101 to 150 are used.
    const int ultimul = int(GenId(tr_, QStringLiteral("G_ID_R"), o_.Gospodarii));
    rezultat.PrimulIdR = ultimul - o_.Gospodarii + 1;
    rezultat.UltimulIdR = ultimul;

    // A count below one becomes one household per transaction.
    const int peTranzactie = std::max(1, o_.GospodariiPeTranzactie);
    for (int inceput = 0; inceput < o_.Gospodarii; inceput += peTranzactie) {
        // Each batch is its own transaction; an exception in a batch leaves the earlier batches
        // committed.
        TransactionGuard garda(tr_);
        // The inserts are prepared once, inside the first batch's transaction, and reused for
        // every later batch.
        if (inceput == 0)
            PregatesteInserari();
        const int sfarsit = std::min(o_.Gospodarii, inceput + peTranzactie);
        for (int i = inceput; i < sfarsit; ++i) {
            // The household's own stream, so its data depends only on the seed and i and never on
            // the batch size.
            Aleator r(SamantaGospodarie(o_.Samanta, i));
            Gospodarie g = Deseneaza(r);
            g.IdR = rezultat.PrimulIdR + i;
            // The first year writes the drawn state. Every later year first applies SchimbaAnul to
            // the same object, so the changes add up from year to year.
            for (std::size_t a = 0; a < ani_.size(); ++a) {
                if (a > 0)
                    SchimbaAnul(r, g);
                Scrie(g, ani_[a]);
            }
        }
        garda.Commit();
    }
    // Rows counted over every table written, members and chapters included.
    for (Insert *ins : Inserari())
        rezultat.Randuri += ins->Randuri();
    // the register is read right after: the optimiser sees what was written
    RecomputeIndexStatistics(tr_);
    return rezultat;
}

// ---- Reference data ---------------------------------------------------------------------

void Generator::PregatesteReferinte()
{
    {
        // First transaction: the localities, kinship codes and each year's materials, plus the
        // highest volume per type.
        TransactionGuard garda(tr_);
        PregatesteLocalitati();
        PregatesteRudenii();
        for (int an = o_.AnDeLa; an <= o_.AnPanaLa; ++an)
            PregatesteMateriale(an);
        q_.SetSQL(QStringLiteral("select TIP, max(VOL) from DATE_DE_IDENTIFICARE group by TIP"));
        for (q_.Open(); !q_.Eof(); q_.Next()) {
            const int tip = q_.Fields(0).AsIntegerOrZero();
            // Only types 1 to 4 with a non-null maximum are kept; any other type stays at 0.
            if (tip >= 1 && tip <= 4 && !q_.Fields(1).IsNull())
                volum_[std::size_t(tip)] = q_.Fields(1).AsInteger();
        }
        q_.Close();
        garda.Commit();
    }

    // The program folder holds the chapter definitions; without an option, the running
    // executable's folder is used.
    const QString director =
        o_.DirectorProgram.isEmpty() ? QCoreApplication::applicationDirPath() : o_.DirectorProgram;
    const TListaCapitole capitole(director);
    Query q2(tr_);
    // The standard rows are brought in line year by year, before the nomenclatures are read, so
    // the rows the generator writes to exist.
    for (int an = o_.AnDeLa; an <= o_.AnPanaLa; ++an)
        SincronizeazaRandurileStandard(tr_, q_, q2, an, capitole);

    // Second transaction: the loaded nomenclatures reflect the rows synchronised above.
    TransactionGuard garda(tr_);
    for (int an = o_.AnDeLa; an <= o_.AnPanaLa; ++an)
        IncarcaNomenclatoare(an);
    garda.Commit();
}

void Generator::PregatesteLocalitati()
{
    // The localities are seeded only into an empty table; an existing list is used as it stands.
    q_.SetSQL(QStringLiteral("select count(*) from CFG_LOCALITATI"));
    q_.Open();
    const bool goala = q_.Fields(0).AsInteger() == 0;
    q_.Close();

    const std::vector<DefinitieLocalitate> &definitii = DefinitiiLocalitati();
    if (goala) {
        Query loc(tr_);
        // LOCURI ids come from G_ID_LOC, one per place.
        loc.SetSQL(QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values "
                                  "(gen_id(G_ID_LOC, 1), :ID_LOCALITATE, "
                                  ":DENUMIRE)"));
        q_.SetSQL(QStringLiteral(
            "insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, JUDET, SIRUTA, RANG, "
            "COD_RAND) values (:ID_LOCALITATE, :DENUMIRE, :JUDET, :SIRUTA, :RANG, :COD_RAND)"));
        // Locality ids and row codes are 1 to 5 in definition order, which is possible only
        // because the table was empty.
        int id = 0;
        for (const DefinitieLocalitate &d : definitii) {
            ++id;
            q_.ParamByName("ID_LOCALITATE").SetAsInteger(id);
            q_.ParamByName("DENUMIRE").SetAsString(QString::fromUtf8(d.Denumire));
            q_.ParamByName("JUDET").SetAsString(Judet);
            q_.ParamByName("SIRUTA").SetAsString(SirutaPentru(d.BazaSiruta));
            q_.ParamByName("RANG").SetAsInteger(d.Rang);
            q_.ParamByName("COD_RAND").SetAsInteger(id);
            q_.ExecQuery();
            for (const char *denumire : d.Locuri) {
                loc.ParamByName("ID_LOCALITATE").SetAsInteger(id);
                loc.ParamByName("DENUMIRE").SetAsString(QString::fromUtf8(denumire));
                loc.ExecQuery();
            }
        }
        const DefinitieLocalitate &resedinta = definitii.front();
        // Only a configuration with no town hall name is filled, so one already set up is left as
        // it is.
        q_.SetSQL(QStringLiteral(
            "update CONFIGURARE set DENUMIRE_PRIMARIE = :DENUMIRE_PRIMARIE, LOCALITATE = :LOCALITATE, "
            "JUDET = :JUDET, STRADA = :STRADA, NR = :NR, TELEFON = :TELEFON, SIRUTA = :SIRUTA "
            "where coalesce(DENUMIRE_PRIMARIE, '') = ''"));
        const QString numeResedinta = QString::fromUtf8(resedinta.Denumire);
        q_.ParamByName("DENUMIRE_PRIMARIE").SetAsString(QStringLiteral("Primăria comunei ") + numeResedinta);
        q_.ParamByName("LOCALITATE").SetAsString(numeResedinta);
        q_.ParamByName("JUDET").SetAsString(NumeJudet);
        q_.ParamByName("STRADA").SetAsString(QStringLiteral("Principală"));
        q_.ParamByName("NR").SetAsString(QStringLiteral("1"));
        q_.ParamByName("TELEFON").SetAsString(QStringLiteral("0254 710 100"));
        q_.ParamByName("SIRUTA").SetAsString(SirutaPentru(resedinta.BazaSiruta));
        q_.ExecQuery();
    }

    // Every locality of the table receives households; those of the commune
    // above keep their share and streets, any other gets a small share.
    q_.SetSQL(
        QStringLiteral("select ID_LOCALITATE, DENUMIRE, RANG from CFG_LOCALITATI order by ID_LOCALITATE"));
    for (q_.Open(); !q_.Eof(); q_.Next()) {
        LocalitateGen l;
        l.Id = q_.Fields(0).AsInteger();
        // A null rank is read as 2, so such a locality gets no flats and defaults to 60 percent of
        // addresses without a street.
        l.Rang = q_.Fields(2).IsNull() ? 2 : q_.Fields(2).AsInteger();
        l.Strazi = StraziGenerice();
        l.FaraStrada = l.Rang == 0 ? 0 : 60;
        const QString denumire = q_.Fields(1).AsStringOrEmpty();
        // Localities are matched by exact name. A match takes the definition's weight, street
        // share and streets; any other locality keeps the generic values.
        for (const DefinitieLocalitate &d : definitii) {
            if (denumire == QString::fromUtf8(d.Denumire)) {
                l.Pondere = d.Pondere;
                l.FaraStrada = d.FaraStrada;
                l.Strazi.clear();
                for (const char *s : d.Strazi)
                    l.Strazi.append(QString::fromUtf8(s));
            }
        }
        localitati_.push_back(l);
    }
    q_.Close();
}

void Generator::PregatesteRudenii()
{
    AdaugaRudeniiStandard(q_);
}

void Generator::PregatesteMateriale(int an)
{
    // Checked per year: a year that already has materials keeps them unchanged.
    q_.SetSQL(QStringLiteral("select count(*) from CFG_MATERIAL_CONSTR where AN = :AN"));
    q_.ParamByName("AN").SetAsInteger(an);
    q_.Open();
    const bool goala = q_.Fields(0).AsInteger() == 0;
    q_.Close();
    if (!goala)
        return;
    q_.SetSQL(
        QStringLiteral("insert into CFG_MATERIAL_CONSTR (AN, ID_MAT_CONSTR, COD_MAT_CONSTR, DEN_MAT_CONSTR) "
                       "values (:AN, gen_id(G_ID_MATERIAL_CONSTR, 1), :COD, :DENUMIRE)"));
    for (const DefinitieNomenclator &m : Materiale) {
        q_.ParamByName("AN").SetAsInteger(an);
        q_.ParamByName("COD").SetAsString(QLatin1String(m.Cod));
        q_.ParamByName("DENUMIRE").SetAsString(QString::fromUtf8(m.Denumire));
        q_.ExecQuery();
    }
}

void Generator::IncarcaNomenclatoare(int an)
{
    NomenclatoareAn n;
    n.An = an;
    // Totals formulas are loaded for chapters 02, 03 and 07. For buildings the FORMULA column only
    // marks dwelling houses, so no totals are built there.
    n.Teren.Incarca(q_, TabelCapitol("TEREN_IN_PROP_FP"), an, true);
    n.Utilizare.Incarca(q_, TabelCapitol("UTILIZARE_SUPR_AGR"), an, true);
    n.Animale.Incarca(q_, TabelCapitol("ANIMALE_DOMESTICE"), an, true);
    n.Constructii.Incarca(q_, TabelCapitol("CONSTRUCTII_ANEXE"), an, false);
    // Ordered by code so that a house's material index follows the order of Materiale.
    q_.SetSQL(QStringLiteral("select ID_MAT_CONSTR from CFG_MATERIAL_CONSTR where AN = :AN order by "
                             "COD_MAT_CONSTR, ID_MAT_CONSTR"));
    q_.ParamByName("AN").SetAsInteger(an);
    for (q_.Open(); !q_.Eof(); q_.Next())
        n.Materiale.push_back(q_.Fields(0).AsInteger());
    q_.Close();
    // The number of annexes comes from the first year only. A later year with fewer annex rows
    // skips the higher ordinals, and one with more rows leaves the extra rows empty.
    if (ani_.empty()) {
        for (int i = 0; i < n.Constructii.Count(); ++i)
            if (n.Constructii.Formula(i).trimmed() != QLatin1String("1"))
                ++anexe_;
    }
    ani_.push_back(std::move(n));
}

void Generator::PregatesteInserari()
{
    // Scrie fills these by position, so the index of each column in its list must not change
    // without changing Scrie too.
    di_ = std::make_unique<Insert>(
        tr_, "DATE_DE_IDENTIFICARE",
        std::initializer_list<const char *>{
            "AN",         "ID_R",          "ID_LOCALITATE", "TIP",         "VOL",        "POZ_NR",
            "ADR_STR",    "ADR_NR",        "ADR_BL",        "ADR_SC",      "ADR_ET",     "ADR_AP",
            "DS_JUDET",   "DS_LOCALITATE", "DS_SIRUTA",     "DS_STR",      "DS_NR",      "DEN_UNIT",
            "JUDET",      "LOCALITATE",    "SIRUTA",        "DEN_SUBUNIT", "COD_SIRUES", "COD_FISCAL",
            "REPR_LEGAL", "DS_BL",         "DS_SC",         "DS_ET",       "DS_AP",      "SEDIU_LOC"});
    comp_ = std::make_unique<Insert>(
        tr_, "COMPONENTA",
        std::initializer_list<const char *>{"AN", "ID_R", "NUME", "COD_RAND", "CNP", "COD_SEX",
                                            "COD_LEG_RUDENIE", "MENTIUNI", "AI_TIP", "AI_SERIE", "AI_NUMAR"});
    teren_ =
        std::make_unique<Insert>(tr_, "TEREN_IN_PROP_FP",
                                 std::initializer_list<const char *>{"AN", "ID_R", "ID_CAT_TEREN", "SUPR",
                                                                     "SUPR_LOCAL", "SUPR_EXTRA", "MENTIUNI"});
    util_ = std::make_unique<Insert>(
        tr_, "UTILIZARE_SUPR_AGR",
        std::initializer_list<const char *>{"AN", "ID_R", "ID_MOD_UTIL", "SUPR", "MENTIUNI"});
    anim_ = std::make_unique<Insert>(
        tr_, "ANIMALE_DOMESTICE",
        std::initializer_list<const char *>{"AN", "ID_R", "ID_ANIMAL_DOM", "CANT_S1", "CANT_S2"});
    anexa_ =
        std::make_unique<Insert>(tr_, "CONSTRUCTII_ANEXE",
                                 std::initializer_list<const char *>{"AN", "ID_R", "ID_CONSTR", "SUPRAFATA"});
    casa_ = std::make_unique<Insert>(tr_, "CONSTRUCTII_CU_EXP",
                                     std::initializer_list<const char *>{"AN", "ID_R", "ID_CONSTR", "NR",
                                                                         "SUPRAFATA", "ID_MAT_CONSTR", "ANUL",
                                                                         "MENTIUNI"});
    // Texts the generator leaves empty, set once: a parameter keeps its value between executions.
    for (int c : {21, 25, 26, 27, 28, 29}) // DEN_SUBUNIT, DS_BL, DS_SC, DS_ET, DS_AP, SEDIU_LOC
        (*di_)[c].SetAsString(QString());
    (*comp_)[7].SetAsString(QString());
    (*teren_)[6].SetAsString(QString());
    (*util_)[4].SetAsString(QString());
    (*casa_)[7].SetAsString(QString());
}

std::array<Insert *, 7> Generator::Inserari() const
{
    // The order matches the tables in PregatesteInserari; Ruleaza adds up the row counts over all
    // of them.
    return {di_.get(), comp_.get(), teren_.get(), util_.get(), anim_.get(), anexa_.get(), casa_.get()};
}

// ---- Drawing a household ------------------------------------------------------------------

Gospodarie Generator::Deseneaza(Aleator &r)
{
    Gospodarie g;
    // Weights out of 1000: type 1 in 84 cases, type 2 in 12, type 3 in 2.5 and type 4 in 1.5.
    g.Tip = 1 + r.DupaPondere({840, 120, 25, 15});
    // Example: with a highest type 1 volume of 3, the first 100 type 1 households get volume 4 and
    // positions 1 to 100; the 101st starts volume 5 at position 1.
    const int k = numarTip_[std::size_t(g.Tip)]++;
    g.Vol = volum_[std::size_t(g.Tip)] + 1 + k / 100;
    g.PozNr = k % 100 + 1;

    int pondereTotala = 0;
    for (const LocalitateGen &l : localitati_)
        pondereTotala += l.Pondere;
    // A locality is picked by weight, in the order of localitati_. max keeps the draw valid when
    // every weight is 0.
    int x = r.Intre(1, std::max(1, pondereTotala));
    for (std::size_t i = 0; i < localitati_.size(); ++i) {
        if (x <= localitati_[i].Pondere) {
            g.Localitate = int(i);
            break;
        }
        x -= localitati_[i].Pondere;
    }
    const LocalitateGen &loc = localitati_[std::size_t(g.Localitate)];
    // An address lacks a street as often as the locality's FaraStrada share says.
    if (!r.Sansa(loc.FaraStrada))
        g.Strada = r.Alege(loc.Strazi);
    // In one case in a hundred the number is "FN", in 12 a number up to 180 with a letter A to C,
    // and otherwise a plain number up to 250.
    const int felNr = r.Intre(1, 100);
    if (felNr == 1)
        g.Nr = QStringLiteral("FN");
    else if (felNr <= 13)
        g.Nr = QString::number(r.Intre(1, 180)) + QChar(char16_t(u'A' + r.Intre(0, 2)));
    else
        g.Nr = QString::number(r.Intre(1, 250));
    // Flats appear only at the seat, for type 1, six times in a hundred.
    if (loc.Rang == 0 && g.Tip == 1 && r.Sansa(6)) {
        g.Bl = QStringLiteral("A%1").arg(r.Intre(1, 6));
        g.Sc = QString::number(r.Intre(1, 2));
        g.Et = QString::number(r.Intre(0, 4));
        g.Ap = QString::number(r.Intre(1, 40));
    }

    if (g.Tip == 2) {
        // One index is used for both lists, so the town and its county stay paired.
        const int oras = r.Intre(0, int(OraseDomiciliu().size()) - 1);
        g.DsLocalitate = OraseDomiciliu()[oras];
        g.DsJudet = JudeteDomiciliu()[oras];
        g.DsStr = r.Alege(StraziGenerice());
        g.DsNr = QString::number(r.Intre(1, 120));
        // The domicile's SIRUTA is built from a random five-digit base with a valid control digit.
        g.DsSiruta = SirutaPentru(r.Intre(10000, 99999));
    } else if (g.Tip >= 3) {
        const QString &familie = r.Alege(NumeFamilie());
        g.DenUnit = r.Alege(FeluriUnitati()) + QLatin1Char(' ') + familie + QStringLiteral(" SRL");
        // Type 3 units are seated in the commune's seat; type 4 units in a town drawn from the
        // domicile list.
        if (g.Tip == 3) {
            g.JudetUnit = NumeJudet;
            g.LocalitateUnit = QString::fromUtf8(DefinitiiLocalitati().front().Denumire);
        } else {
            const int oras = r.Intre(0, int(OraseDomiciliu().size()) - 1);
            g.LocalitateUnit = OraseDomiciliu()[oras];
            g.JudetUnit = JudeteDomiciliu()[oras];
        }
        g.CodFiscal = QStringLiteral("RO%1").arg(r.Intre(1000000, 39999999));
        g.CodSirues = QString::number(r.Intre(1000000, 9999999));
        // The legal representative carries the unit's family name: a man in 70 cases out of 100.
        const bool barbat = r.Sansa(70);
        g.ReprLegal = familie + QLatin1Char(' ') + r.Alege(barbat ? PrenumeBarbati() : PrenumeFemei());
    }

    // The order of these calls fixes which draws each part uses. Changing it changes every
    // household generated from a given seed.
    AdaugaMembri(r, g);
    AdaugaTeren(r, g);
    AdaugaAnimale(r, g);
    AdaugaConstructii(r, g);
    return g;
}

Membru Generator::Persoana(Aleator &r, const QString &nume, int sex, int anNastere, const QString &rudenie)
{
    Membru m;
    const QStringList &prenume = sex == 1 ? PrenumeBarbati() : PrenumeFemei();
    m.Nume = nume + QLatin1Char(' ') + r.Alege(prenume);
    m.Sex = sex;
    m.AnNastere = anNastere;
    m.Rudenie = rudenie;
    // Days stop at 28, so every month gives a valid date.
    const QDate nascut(anNastere, r.Intre(1, 12), r.Intre(1, 28));
    const int judet = r.Sansa(85) ? CodJudetCnp : r.Intre(1, 46);
    // CnpPentru throws if no control digit passes.
    m.Cnp = CnpPentru(nascut, sex, judet, r.Intre(1, 999));
    // An ID card is drawn only for a person aged 14 by the last year; Scrie shows it only from the
    // year the person is 14.
    if (o_.AnPanaLa - anNastere >= 14) {
        m.AiSerie = r.Sansa(50) ? QStringLiteral("HD") : QStringLiteral("HZ");
        m.AiNumar = QString::number(r.Intre(100000, 999999));
    }
    return m;
}

void Generator::AdaugaMembri(Aleator &r, Gospodarie &g)
{
    if (g.Tip >= 3)
        return; // a legal person has no members
    const QStringList &familii = NumeFamilie();
    const QString familie = r.Alege(familii);
    const int sexCap = r.Sansa(78) ? 1 : 2;
    // The head is 22 to 86 years old in the first year and male 78 times in 100.
    const int anCap = o_.AnDeLa - r.Intre(22, 86);
    g.Membri.push_back(Persoana(r, familie, sexCap, anCap, QStringLiteral("01")));

    const bool sot = r.Sansa(g.Tip == 2 ? 50 : 72);
    if (sot) {
        // The spouse is up to 6 years older or 4 years younger, clamped to at most 10 years older
        // than the head and at least 18 in the first year. Example: head born 1980, first year
        // 2020 gives a range of 1970 to 2002.
        const int anSot = std::clamp(anCap + r.Intre(-6, 4), anCap - 10, o_.AnDeLa - 18);
        g.Membri.push_back(Persoana(r, familie, 3 - sexCap, anSot, QStringLiteral("02")));
    }
    // Type 2 households hold only the head and possibly a spouse.
    if (g.Tip == 2)
        return;

    // Zero to four children, weighted towards fewer.
    const int copii = r.DupaPondere({30, 25, 28, 12, 5});
    for (int c = 0; c < copii; ++c) {
        const int anCopil = anCap + r.Intre(20, 42);
        // Children not born before the last year are dropped; children born later in the range are
        // added separately below.
        if (anCopil >= o_.AnPanaLa)
            continue;
        // Children over 30 in the first year leave the household 70 times in 100.
        if (o_.AnDeLa - anCopil > 30 && r.Sansa(70))
            continue; // grown up and gone
        g.Membri.push_back(Persoana(r, familie, r.Intre(1, 2), anCopil, QStringLiteral("03")));
    }
    // Heads under 55 may have a parent living with them. A parent over 72 may die, in a year from
    // AnDeLa + 1 to AnPanaLa + 1; the last value keeps them through the range.
    if (o_.AnDeLa - anCap < 55 && r.Sansa(12)) {
        Membru parinte = Persoana(r, familie, r.Intre(1, 2), anCap - r.Intre(20, 34), QStringLiteral("04"));
        if (o_.AnDeLa - parinte.AnNastere > 72 && r.Sansa(30))
            parinte.AnDeces = r.Intre(o_.AnDeLa + 1, o_.AnPanaLa + 1);
        g.Membri.push_back(parinte);
    }
    // Heads over 55 may have a woman of another family, 22 to 30 years younger, and possibly a
    // member with the head's name, 45 to 60 years younger, born before the last year.
    if (o_.AnDeLa - anCap > 55 && r.Sansa(10)) {
        const QString altaFamilie = r.Alege(familii);
        g.Membri.push_back(Persoana(r, altaFamilie, 2, anCap + r.Intre(22, 30), QStringLiteral("07")));
        const int anNepot = anCap + r.Intre(45, 60);
        if (anNepot < o_.AnPanaLa)
            g.Membri.push_back(Persoana(r, familie, r.Intre(1, 2), anNepot, QStringLiteral("06")));
    }
    // Young couples may have a child during the range; the child appears from
    // the year after its birth.
    if (sot && o_.AnDeLa - anCap < 40 && o_.AnPanaLa > o_.AnDeLa && r.Sansa(25))
        g.Membri.push_back(
            Persoana(r, familie, r.Intre(1, 2), r.Intre(o_.AnDeLa, o_.AnPanaLa - 1), QStringLiteral("03")));
}

void Generator::AdaugaTeren(Aleator &r, Gospodarie &g)
{
    const int mp = 10000; // one square metre as a surface value
    // Gives the code a surface with the given chance, in whole square metres from de to panaLa.
    // Part of it lies elsewhere: 10 to 60 percent, with its own chance. Example: 2,000 m² with 30
    // percent elsewhere stores local 1,400 m² and elsewhere 600 m², each times 10,000.
    auto pune = [&](int cod, int procente, int de, int panaLa, int procenteAltundeva) {
        if (!r.Sansa(procente))
            return;
        std::int64_t total = std::int64_t(r.Intre(de, panaLa)) * mp;
        std::int64_t altundeva = r.Sansa(procenteAltundeva) ? total * r.Intre(10, 60) / 100 : 0;
        g.Teren[cod] = {total - altundeva, altundeva};
    };
    // Legal persons get larger surfaces and only codes 1, 2, 7 and 14.
    if (g.Tip >= 3) {
        pune(1, 90, 50000, 2000000, 20);
        pune(2, 40, 20000, 500000, 10);
        pune(7, 15, 10000, 200000, 0);
        pune(14, 80, 500, 20000, 0);
        return;
    }
    const bool strainas = g.Tip == 2;
    pune(1, strainas ? 90 : 82, 1000, 60000, 12); // arable
    pune(2, 35, 2000, 30000, 8);                  // pastures
    pune(3, 40, 1000, 25000, 8);                  // hayfields
    pune(4, 6, 300, 3000, 0);                     // vineyards
    pune(7, 20, 500, 8000, 0);                    // orchards
    pune(9, strainas ? 10 : 75, 200, 1500, 0);    // family gardens
    pune(11, 8, 2000, 30000, 20);                 // forests
    pune(14, strainas ? 40 : 92, 150, 1200, 0);   // buildings and yards
    // Code 12 always mirrors code 11; SchimbaAnul keeps the two equal.
    if (g.Teren.count(11))
        g.Teren[12] = g.Teren[11];
    // The surface given in tenancy is 30 to 100 percent of the local part of code 1; Scrie also
    // caps it at the locality's agricultural total.
    if (g.Teren.count(1) && r.Sansa(10))
        g.Data = g.Teren[1][0] * r.Intre(30, 100) / 100;
    if (!strainas && r.Sansa(5))
        g.Primita = std::int64_t(r.Intre(10000, 100000)) * mp;
}

void Generator::AdaugaAnimale(Aleator &r, Gospodarie &g)
{
    auto pune = [&](int cod, int procente, int de, int panaLa) {
        if (!r.Sansa(procente))
            return;
        const int numar = r.Intre(de, panaLa);
        // The second half-year count is 70 to 100 percent or up to 130 percent of the first,
        // rounded down. Example: 10 head with 85 gives 8.
        g.Animale[cod] = {numar, numar * r.Intre(70, 130) / 100};
    };
    // Legal persons keep animals only 40 times in 100, and then only codes 17, 33 and 48.
    if (g.Tip >= 3) {
        if (r.Sansa(40)) {
            pune(17, 60, 20, 200);
            pune(33, 50, 100, 800);
            pune(48, 20, 10, 60);
        }
        return;
    }
    // Nine in ten type 2 households have no animals.
    if (g.Tip == 2 && !r.Sansa(10))
        return;
    pune(17, 40, 1, 4);  // dairy cows
    pune(3, 20, 1, 2);   // calves
    pune(33, 20, 5, 60); // ewes
    pune(36, 10, 2, 20); // other sheep
    pune(38, 15, 1, 8);  // goats
    pune(44, 60, 1, 4);  // fattening pigs
    pune(48, 15, 1, 2);  // sows
    pune(54, 15, 1, 2);  // work horses
    pune(58, 8, 2, 20);  // rabbits
    pune(62, 85, 5, 30); // laying hens
    pune(66, 20, 2, 15); // ducks
    pune(67, 15, 2, 12); // geese
    pune(71, 5, 2, 40);  // bee families
}

void Generator::AdaugaConstructii(Aleator &r, Gospodarie &g)
{
    const int material = int(Materiale.size());
    auto casa = [&] {
        Casa c;
        c.Suprafata = r.Intre(45, 180);
        // Built between 1920 and the year before the first year generated.
        c.Anul = r.Intre(1920, o_.AnDeLa - 1);
        // Weights favour the first materials; the min keeps the index inside Materiale.
        c.Material = std::min(material - 1, r.DupaPondere({45, 25, 15, 10, 5}));
        g.Case.push_back(c);
    };
    // Legal persons get annexes of 100 to 1,500 m² and no dwelling house.
    if (g.Tip >= 3) {
        for (int a = 0; a < anexe_; ++a)
            if (r.Sansa(30))
                g.Anexe[a] = r.Intre(100, 1500);
        return;
    }
    if (r.Sansa(g.Tip == 2 ? 70 : 92)) {
        casa();
        if (r.Sansa(8))
            casa();
    }
    // The chances repeat every eight annex ordinals and are halved for type 2 by integer division:
    // 55 becomes 27.
    static const std::array<int, 8> procente = {55, 50, 40, 25, 35, 25, 15, 10};
    for (int a = 0; a < anexe_; ++a)
        if (r.Sansa(procente[std::size_t(a) % procente.size()] / (g.Tip == 2 ? 2 : 1)))
            g.Anexe[a] = r.Intre(8, 60);
}

// The changes of one year to the next: land bought or sold, animals bred or
// sold, now and then a new annex.
void Generator::SchimbaAnul(Aleator &r, Gospodarie &g)
{
    // Eight times in 100, one land entry is scaled by 70 to 130 percent and rounded down to whole
    // square metres. Example: 25,000,000 (2,500 m²) times 120 gives 30,000,000 (3,000 m²).
    if (!g.Teren.empty() && r.Sansa(8)) {
        auto it = g.Teren.begin();
        std::advance(it, r.Intre(0, int(g.Teren.size()) - 1));
        const int procent = r.Intre(70, 130);
        for (std::int64_t &v : it->second)
            v = v * procent / 100 / 10000 * 10000;
        // A changed code 11 is copied into code 12 again, so the two stay equal.
        if (it->first == 11 && g.Teren.count(12))
            g.Teren[12] = it->second;
    }
    for (auto &[cod, numar] : g.Animale) {
        Q_UNUSED(cod);
        // The new first half-year starts from last year's second half, plus or minus 20 percent
        // and one head, never below zero. The second half then follows from it as when drawn.
        numar[0] = std::max(0, numar[1] * r.Intre(80, 120) / 100 + r.Intre(-1, 1));
        numar[1] = numar[0] * r.Intre(70, 130) / 100;
    }
    // Five times in 100 an annex grows by 8 to 30 m², or is created if the household had none of
    // that kind.
    if (r.Sansa(5) && anexe_ > 0)
        g.Anexe[r.Intre(0, anexe_ - 1)] += r.Intre(8, 30);
}

// ---- Writing one year of a household -----------------------------------------------------

void Generator::ScrieCapitol(int an, int idR, const Nomenclator &nom, std::vector<Valori> &valori,
                             Insert &ins, int coloane, bool intregi)
{
    // The totals are recomputed before any row is written, so a totals row holds the sum of its
    // leaves and never a value the caller set.
    nom.CalculeazaTotaluri(valori);
    for (int i = 0; i < nom.Count(); ++i) {
        const Valori &v = valori[std::size_t(i)];
        // A row is left out when every column in use is zero; the third column is ignored for
        // chapters that use fewer.
        if (std::all_of(v.begin(), v.begin() + coloane, [](std::int64_t x) { return x == 0; }))
            continue;
        ins[0].SetAsInteger(an);
        ins[1].SetAsInteger(idR);
        ins[2].SetAsInteger(nom.Id(i));
        for (int c = 0; c < coloane; ++c) {
            // Head counts are written as integers. Surfaces are already in the scaled unit and go
            // in as raw currency values.
            if (intregi)
                ins[3 + c].SetAsInteger(int(v[std::size_t(c)]));
            else
                ins[3 + c].SetAsCurrency(v[std::size_t(c)]);
        }
        ins.Adauga();
    }
}

void Generator::Scrie(const Gospodarie &g, const NomenclatoareAn &n)
{
    const int an = n.An;
    const LocalitateGen &loc = localitati_[std::size_t(g.Localitate)];
    {
        Insert &p = *di_;
        p[0].SetAsInteger(an);
        p[1].SetAsInteger(g.IdR);
        p[2].SetAsInteger(loc.Id);
        p[3].SetAsInteger(g.Tip);
        p[4].SetAsInteger(g.Vol);
        p[5].SetAsInteger(g.PozNr);
        // These fill positions 6 to 20 in list order, which must match the columns of di_ from
        // ADR_STR to SIRUTA.
        const QString *texte[] = {
            &g.Strada,       &g.Nr,       &g.Bl,    &g.Sc,   &g.Et,      &g.Ap,        &g.DsJudet,
            &g.DsLocalitate, &g.DsSiruta, &g.DsStr, &g.DsNr, &g.DenUnit, &g.JudetUnit, &g.LocalitateUnit,
            &g.DsSiruta};
        int i = 6;
        for (const QString *t : texte)
            p[i++].SetAsString(*t);
        p[22].SetAsString(g.CodSirues);
        p[23].SetAsString(g.CodFiscal);
        p[24].SetAsString(g.ReprLegal);
        p.Adauga();
    }

    {
        Insert &p = *comp_;
        int codRand = 0;
        for (const Membru &m : g.Membri) {
            // A member is written only for years after their birth year and before their death
            // year.
            if (m.AnNastere >= an || (m.AnDeces != 0 && m.AnDeces <= an))
                continue;
            p[0].SetAsInteger(an);
            p[1].SetAsInteger(g.IdR);
            p[2].SetAsString(m.Nume);
            // Row codes are numbered 01, 02, and so on over the members written that year, so they
            // stay consecutive when someone is left out.
            p[3].SetAsString(CompleteazaLaStanga(QString::number(++codRand), 2, QLatin1Char('0')));
            p[4].SetAsString(m.Cnp);
            p[5].SetAsString(QString::number(m.Sex));
            p[6].SetAsString(m.Rudenie);
            // The ID card appears from the year the member is 14 and only if one was drawn.
            const bool act = an - m.AnNastere >= 14 && !m.AiNumar.isEmpty();
            p[8].SetAsString(act ? QStringLiteral("CI") : QString());
            p[9].SetAsString(act ? m.AiSerie : QString());
            p[10].SetAsString(act ? m.AiNumar : QString());
            p.Adauga();
        }
    }

    // Chapter II: land in ownership (SUPR, SUPR_LOCAL, SUPR_EXTRA).
    std::vector<Valori> valori(std::size_t(n.Teren.Count()));
    for (const auto &[cod, v] : g.Teren) {
        const int i = n.Teren.Index(cod);
        if (i >= 0)
            valori[std::size_t(i)] = {v[0] + v[1], v[0], v[1]};
    }
    ScrieCapitol(an, g.IdR, n.Teren, valori, *teren_, 3, false);
    std::int64_t agricolLocal = 0;
    // Read after ScrieCapitol, so this is the recomputed local column of row code 10; a year
    // without that row gives 0.
    if (const int total = n.Teren.Index(10); total >= 0)
        agricolLocal = valori[std::size_t(total)][1];

    // Chapter III: use of the agricultural land of the locality.
    valori.assign(std::size_t(n.Utilizare.Count()), Valori{});
    auto puneUtilizare = [&](int cod, std::int64_t supr) {
        if (const int i = n.Utilizare.Index(cod); i >= 0)
            valori[std::size_t(i)][0] = supr;
    };
    // Code 1 gets the local agricultural total, code 3 the surface received and code 10 the
    // surface given, capped at that total.
    puneUtilizare(1, agricolLocal);
    puneUtilizare(3, g.Primita);
    puneUtilizare(10, std::min(g.Data, agricolLocal));
    ScrieCapitol(an, g.IdR, n.Utilizare, valori, *util_, 1, false);

    // Chapter VII: animals at the start of each half-year.
    valori.assign(std::size_t(n.Animale.Count()), Valori{});
    // Codes the year's nomenclature lacks are skipped silently.
    for (const auto &[cod, numar] : g.Animale) {
        if (const int i = n.Animale.Index(cod); i >= 0)
            valori[std::size_t(i)] = {numar[0], numar[1], 0};
    }
    ScrieCapitol(an, g.IdR, n.Animale, valori, *anim_, 2, true);

    // Chapter XI: annexes by kind, dwelling houses one by one.
    int anexa = 0;
    int casaRand = -1;
    for (int i = 0; i < n.Constructii.Count(); ++i) {
        // Every dwelling house is written under the first house row.
        if (n.Constructii.Formula(i).trimmed() == QLatin1String("1")) {
            if (casaRand < 0)
                casaRand = i;
            continue;
        }
        const auto it = g.Anexe.find(anexa++);
        if (it == g.Anexe.end())
            continue;
        Insert &p = *anexa_;
        p[0].SetAsInteger(an);
        p[1].SetAsInteger(g.IdR);
        p[2].SetAsInteger(n.Constructii.Id(i));
        // Whole square metres are turned into the currency unit by CurrencyScale.
        p[3].SetAsCurrency(std::int64_t(it->second) * CurrencyScale);
        p.Adauga();
    }
    // Houses are written only when the year has a house row and at least one material.
    if (casaRand >= 0 && !n.Materiale.empty()) {
        int nr = 0;
        for (const Casa &c : g.Case) {
            Insert &p = *casa_;
            p[0].SetAsInteger(an);
            p[1].SetAsInteger(g.IdR);
            p[2].SetAsInteger(n.Constructii.Id(casaRand));
            p[3].SetAsInteger(++nr);
            p[4].SetAsCurrency(std::int64_t(c.Suprafata) * CurrencyScale);
            // The material index is clamped to the year's materials, so a year with fewer of them
            // takes its last.
            p[5].SetAsInteger(n.Materiale[std::size_t(std::min(c.Material, int(n.Materiale.size()) - 1))]);
            p[6].SetAsInteger(c.Anul);
            p.Adauga();
        }
    }
}

} // namespace

QString CnpPentru(const QDate &nascut, int sex, int judet, int serie)
{
    // The first digit is the sex plus 4 for people born from 2000 on. Example: a man born 7 March
    // 1985, county 20, serial 5 gives "1850307" + "20" + "005", then the control digit.
    const int secol = nascut.year() >= 2000 ? 4 : 0;
    const QString baza = QString::number(sex + secol) + QStringLiteral("%1%2%3%4%5")
                                                            .arg(nascut.year() % 100, 2, 10, QLatin1Char('0'))
                                                            .arg(nascut.month(), 2, 10, QLatin1Char('0'))
                                                            .arg(nascut.day(), 2, 10, QLatin1Char('0'))
                                                            .arg(judet, 2, 10, QLatin1Char('0'))
                                                            .arg(serie, 3, 10, QLatin1Char('0'));
    // Tries each digit from 0 to 9 and keeps the first CNP that CNPValid accepts.
    for (int control = 0; control < 10; ++control) {
        const QString cnp = baza + QString::number(control);
        if (CNPValid(cnp))
            return cnp;
    }
    throw Exception(QStringLiteral("Nu pot forma un CNP pentru ") + baza);
}

RezultatGenerare GenereazaGospodarii(Database &db, const OptiuniGenerare &optiuni)
{
    // The generator lives for one run, so its localities, nomenclatures, counters and prepared
    // inserts start empty at each call.
    Generator generator(db, optiuni);
    return generator.Ruleaza();
}

} // namespace glebar
