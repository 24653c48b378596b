#include "register/HelperCapitole.h"

#include "foundation/config/ZubConfigDecrypt.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CatalogCapitole.h"
#include "register/schema/BlocarePornire.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace glebar {

namespace {

[[noreturn]] void IndexInAfaraListei(int i)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

// Codes and years are digits only: the database orders and totals rows by the
// code's number.
bool EsteCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool CaracterPermisInFormula(QChar c)
{
    static const QString permise = QStringLiteral(" '()*+-0123456789:=CMRSU");
    return permise.contains(c);
}

// The state of the parse that carries from one line to the next.
struct TStareCitire
{
    int AnDeLa = 0;
    int AnPanaLa = 0;
    QString Simbol;
    QString Titlu;
    TCapitol *Curent = nullptr;
    QSet<QString> CoduriCurente; // the codes of the current chapter so far
};

void CitesteCapitol(QString rest, TStareCitire &stare, TListaCapitole &lista)
{
    const QString separator = QStringLiteral(": ");
    const TProprietateText ani = UrmatoareaProprietate(rest, separator);
    const TProprietateText simbol = UrmatoareaProprietate(rest, separator);
    const TProprietateText titlu = ImparteProprietatea(rest.trimmed());
    if (ani.Nume == QLatin1String("ANI")) {
        const QString cifre = ValoareIntreGhilimele(ani.Valoare);
        if (cifre.size() != 4 || !std::all_of(cifre.cbegin(), cifre.cend(), EsteCifra))
            throw EConvertError(QStringLiteral("Anii capitolului nu sunt patru cifre: ") + cifre);
        stare.AnDeLa = StrToInt(QStringLiteral("20") + cifre.mid(0, 2));
        stare.AnPanaLa = StrToInt(QStringLiteral("20") + cifre.mid(2, 2));
    }
    if (simbol.Nume == QLatin1String("SIMBOL"))
        stare.Simbol = ValoareIntreGhilimele(simbol.Valoare);
    if (titlu.Nume == QLatin1String("TITLU"))
        stare.Titlu = ValoareIntreGhilimele(titlu.Valoare);
    auto capitol = std::make_unique<TCapitol>();
    capitol->AnDeLa = stare.AnDeLa;
    capitol->AnPanaLa = stare.AnPanaLa;
    capitol->Simbol = stare.Simbol;
    capitol->Titlu = stare.Titlu;
    stare.Curent = lista.Add(std::move(capitol));
    stare.CoduriCurente.clear();
}

void CitesteCamp(QString rest, TStareCitire &stare)
{
    if (!stare.Curent)
        throw Exception(QStringLiteral("Am \"cimp\" fara sa am capitol."));
    const QString separator = QStringLiteral(" ");
    const TProprietateText cod = UrmatoareaProprietate(rest, separator);
    const TProprietateText denumire = UrmatoareaProprietate(rest, separator);
    const TProprietateText formula = UrmatoareaProprietate(rest, separator);
    auto linie = std::make_unique<TLinieCapitol>();
    if (cod.Nume == QLatin1String("COD_RAND"))
        linie->CodRand = ValoareIntreGhilimele(cod.Valoare);
    if (denumire.Nume == QLatin1String("DENUMIRE"))
        linie->Denumire = ValoareIntreGhilimele(denumire.Valoare);
    if (formula.Nume == QLatin1String("FORMULA"))
        linie->Formula = ValoareIntreGhilimele(formula.Valoare);
    if (linie->CodRand.isEmpty())
        throw Exception(QStringLiteral("Randul nu are cod (COD_RAND)."));
    if (!std::all_of(linie->CodRand.cbegin(), linie->CodRand.cend(), EsteCifra))
        throw Exception(QStringLiteral("Codul randului include caractere interzise ") + linie->CodRand);
    if (stare.CoduriCurente.contains(linie->CodRand))
        throw Exception(QStringLiteral("Codul randului %1 apare de doua ori in capitolul %2.")
                            .arg(linie->CodRand, stare.Curent->Simbol));
    if (!std::all_of(linie->Formula.cbegin(), linie->Formula.cend(), CaracterPermisInFormula))
        throw Exception(QStringLiteral("Formula include caractere interzise ") + linie->Formula);
    stare.CoduriCurente.insert(linie->CodRand);
    stare.Curent->Linii.Add(std::move(linie));
}

// Sets the text only when it differs, so that a statement run again stays prepared.
void FoloesteSQL(Query &q, const QString &sql)
{
    if (q.SQL() != sql)
        q.SetSQL(sql);
}

} // namespace

// ---- Lists ------------------------------------------------------------------------

TLinieCapitol *TListaLiniiCapitol::Linie(int i) const
{
    if (i < 0 || i >= Count())
        IndexInAfaraListei(i);
    return items_[size_t(i)].get();
}

TLinieCapitol *TListaLiniiCapitol::Add(std::unique_ptr<TLinieCapitol> linie)
{
    items_.push_back(std::move(linie));
    return items_.back().get();
}

TCapitol *TListaCapitole::Capitol(int i) const
{
    if (i < 0 || i >= Count())
        IndexInAfaraListei(i);
    return items_[size_t(i)].get();
}

TCapitol *TListaCapitole::Add(std::unique_ptr<TCapitol> capitol)
{
    items_.push_back(std::move(capitol));
    return items_.back().get();
}

// ---- Reading the definitions ------------------------------------------------------

QString CaleDefinitiiCapitole(const QString &directorProgram)
{
    return QDir(directorProgram).filePath(QStringLiteral("cfg_cap.bin"));
}

TListaCapitole::TListaCapitole(const QString &directorProgram)
{
    IncarcaDinFisier(CaleDefinitiiCapitole(directorProgram));
}

void TListaCapitole::IncarcaDinFisier(const QString &cale)
{
    CitesteFisierConfigurare(cale, [this](const QStringList &linii) { IncarcaDinText(linii); });
}

void TListaCapitole::IncarcaDinText(const QStringList &linii)
{
    // The whole text is read into a list of its own first: a fault anywhere
    // leaves this list as it was, so that nothing of a damaged file is copied.
    TListaCapitole citite;
    TStareCitire stare;
    CitesteLiniiConfigurare(linii, [&](const QString &cuvant, const QString &rest) {
        if (cuvant == QLatin1String("capitol"))
            CitesteCapitol(rest, stare, citite);
        else if (cuvant == QLatin1String("camp"))
            CitesteCamp(rest, stare);
    });
    for (auto &capitol : citite.items_)
        items_.push_back(std::move(capitol));
}

// ---- Standard rows ----------------------------------------------------------------

// The nomenclatures of the catalogue that receive standard rows.
const std::vector<TNomenclatorCapitol> NomenclatoareCapitole = [] {
    std::vector<TNomenclatorCapitol> n;
    for (const TTabelCapitol &t : CatalogCapitole())
        if (t.Simbol)
            n.push_back({t.Simbol, t.Nomenclator, t.ColoanaId});
    return n;
}();

namespace {

// The rows the definitions give a nomenclature in the year: each code once,
// with the name and formula of its last definition valid in the year (a later
// chapter of the same symbol wins), in the order the codes first come.
std::vector<const TLinieCapitol *> RanduriDefinite(const TListaCapitole &capitole, int an,
                                                   const QString &simbol)
{
    std::vector<const TLinieCapitol *> randuri;
    QHash<QString, std::size_t> locCod;
    for (int c = 0; c < capitole.Count(); ++c) {
        const TCapitol &capitol = *capitole.Capitol(c);
        if (capitol.Simbol != simbol || !capitol.ValabilInAnul(an))
            continue;
        for (int r = 0; r < capitol.Linii.Count(); ++r) {
            const TLinieCapitol *linie = capitol.Linii.Linie(r);
            const auto loc = locCod.constFind(linie->CodRand);
            if (loc != locCod.cend()) {
                randuri[*loc] = linie;
            } else {
                locCod.insert(linie->CodRand, randuri.size());
                randuri.push_back(linie);
            }
        }
    }
    return randuri;
}

// Reads the standard rows of the nomenclature the definitions give in the
// year and, with q2, writes those that do not read as the definitions say.
// Without q2 it writes nothing and stops at the first such row. Returns
// whether a row was (or is to be) written.
bool ScrieRanduriStandard(Query &q1, Query *q2, int an, const TListaCapitole &capitole,
                          const TNomenclatorCapitol &nomenclator)
{
    const QString tabela = QLatin1String(nomenclator.Tabela);
    const QString coloanaId = QLatin1String(nomenclator.ColoanaId);
    const QString cauta = QStringLiteral("select ") + coloanaId +
                          QStringLiteral(", DENUMIRE, FORMULA from ") + tabela +
                          QStringLiteral(" where (AN = :AN) and (COD_RAND = :COD_RAND) and (STANDARD = 'D')");
    const QString actualizeaza =
        QStringList{QStringLiteral("update ") + tabela, QStringLiteral("set "),
                    QStringLiteral("   DENUMIRE = :DENUMIRE, FORMULA = :FORMULA "), QStringLiteral("where "),
                    QStringLiteral("   (") + coloanaId +
                        QStringLiteral("= :ID) and (AN = :AN) and (STANDARD = 'D')")}
            .join(QLatin1Char('\n'));
    const QString insereaza =
        QStringList{QStringLiteral("insert into ") + tabela,
                    QStringLiteral("(AN, ") + coloanaId +
                        QStringLiteral(", COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "),
                    QStringLiteral("values "),
                    QStringLiteral("(:AN, gen_id(G_") + coloanaId +
                        QStringLiteral(", 1), :COD_RAND, :DENUMIRE, :FORMULA, 'D', 'D')")}
            .join(QLatin1Char('\n'));

    bool scris = false;
    for (const TLinieCapitol *linie : RanduriDefinite(capitole, an, QLatin1String(nomenclator.Simbol))) {
        FoloesteSQL(q1, cauta);
        q1.ParamByName("AN").SetAsInteger(an);
        q1.ParamByName("COD_RAND").SetAsString(linie->CodRand);
        q1.Open();
        const bool exista = !q1.Eof() && !q1.Fields(0).IsNull();
        // A row that already reads as the file says is not written again:
        // every start-up passes here, on every workstation of a server.
        if (exista && !q1.Fields(1).IsNull() && q1.Fields(1).AsString() == linie->Denumire &&
            !q1.Fields(2).IsNull() && q1.Fields(2).AsString() == linie->Formula) {
            q1.Close();
            continue;
        }
        scris = true;
        if (!q2) {
            q1.Close();
            return true;
        }
        if (exista) {
            const int id = q1.Fields(0).AsInteger();
            FoloesteSQL(*q2, actualizeaza);
            q2->ParamByName("ID").SetAsInteger(id);
        } else {
            FoloesteSQL(*q2, insereaza);
            q2->ParamByName("COD_RAND").SetAsString(linie->CodRand);
        }
        q2->ParamByName("AN").SetAsInteger(an);
        q2->ParamByName("DENUMIRE").SetAsString(linie->Denumire);
        q2->ParamByName("FORMULA").SetAsString(linie->Formula);
        q2->ExecQuery();
        q1.Close();
    }
    return scris;
}

} // namespace

void ActualizeazaRandStandard(Query &q1, Query &q2, int an, const TListaCapitole &capitole,
                              const TNomenclatorCapitol &nomenclator)
{
    ScrieRanduriStandard(q1, &q2, an, capitole, nomenclator);
}

QString MotivAsteptareRanduriStandard()
{
    return QStringLiteral(
        "Alt calculator scrie acum randurile standard ale capitolelor in registru. Astept sa "
        "termine; programul continua singur.");
}

bool SincronizeazaRandurileStandard(Transaction &tr, Query &q1, Query &q2, int an,
                                    const TListaCapitole &capitole, const TAsteptare &asteapta,
                                    const std::function<bool()> &anulPrimeste)
{
    if (an < PrimulAnRanduriStandard || an > UltimulAnRanduriStandard)
        return true;
    const auto deScris = [&](Query *scrie) {
        bool scris = false;
        for (const TNomenclatorCapitol &nomenclator : NomenclatoareCapitole) {
            scris = ScrieRanduriStandard(q1, scrie, an, capitole, nomenclator) || scris;
            if (scris && !scrie)
                break;
        }
        return scris;
    };
    // Read first, without a lock: the start-ups that find every row as the
    // file says (nearly all) hold up nobody, and a read-only register is
    // left as it is.
    {
        TransactionGuard citire(tr);
        if (!deScris(nullptr) || RegistruDoarCitire(tr))
            return true;
    }
    // One workstation writes at a time, under the start-up lock; the others
    // wait for it, then read again and find its rows.
    bool primeste = true;
    SubBlocareaPornirii(tr, q1, MotivAsteptareRanduriStandard(), asteapta, [&](int) {
        primeste = !anulPrimeste || anulPrimeste();
        return primeste && deScris(&q2);
    });
    return primeste;
}

int AnDeLucruPropus(int anDeLucru, int anCalendaristic)
{
    if (anDeLucru >= PrimulAnRanduriStandard && anDeLucru <= UltimulAnRanduriStandard)
        return anDeLucru;
    return std::clamp(anCalendaristic, PrimulAnRanduriStandard, UltimulAnRanduriStandard);
}

} // namespace glebar
