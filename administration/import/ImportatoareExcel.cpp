/*
 * Reads an Excel import's rows and checks them for the register, without a window.
 * TImportatorExcel makes one of three importers by kind and forwards the columns asked of the
 * workbook, the per-row completion, the cross-row checks and the write to it. It keeps the rows
 * itself, and AdaugaRanduri, StergeRand and InlocuiesteLocalitatea each end by calling
 * VerificaRanduri so the marks follow every change. The free functions turn number cells into
 * values or refusals, check texts against their columns, and build the messages, each naming at
 * most twenty lines.
 */
#include "administration/import/ImportatoareExcel.h"

#include "administration/import/ContextImportExcel.h"
#include "administration/import/ImportatorIdentificare.h"
#include "administration/import/ImportatorMembri.h"
#include "administration/import/ImportatorUtilizareSuprafete.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "register/CapacitatiColoane.h"
#include "register/DM.h"

#include <algorithm>
namespace glebar {

int IdLocalitateDupaNume(const QString &text)
{
    // A linear scan that returns the first locality whose name matches the text without regard to
    // case.
    for (int i = 0; i < ListaLocalitati->Count(); ++i) {
        const TLocalitate *l = ListaLocalitati->Localitate(i);
        if (QString::compare(l->Denumire, text, Qt::CaseInsensitive) == 0)
            return l->IdLocalitate;
    }
    return -1;
}

namespace {

// The most square metres an area column holds in whole metres (NUMERIC(15,4)).
constexpr std::int64_t MaximMetriPatrati = MaximColoanaSuprafata / CurrencyScale;

// The text of a number cell as the grid shows it and its refusal names it: an
// area with its unit, since the grid shows areas under "Ha" and "Ar".
QString TextCuUnitate(const QString &text, const QString &unitate)
{
    // No unit is added to an empty text or one that already ends in the unit, so "250" with "mp"
    // gives "250 mp" while "250mp" stays as it is.
    if (unitate.isEmpty() || text.isEmpty() || text.endsWith(unitate, Qt::CaseInsensitive))
        return text;
    return text + QLatin1Char(' ') + unitate;
}

// A plain whole number (digits only, blanks around) of at most maxim; else
// empty, and motiv says why, naming the value in its unit ("mp": unitate).
std::optional<std::int64_t> NumarSimplu(const QString &text, std::int64_t maxim, const QString &unitate,
                                        QString &motiv)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        motiv = QStringLiteral("celula este goala");
        return std::nullopt;
    }
    const QString citat = TextCuUnitate(t, unitate);
    // For a text NumaiCifre refuses, a leading minus followed by a decimal number (comma
    // separator) is reported as negative: "-3" is negative, while "17 bis" or "2,5" is not a whole
    // number.
    if (!NumaiCifre(t)) {
        const bool negativ = t.startsWith(QLatin1Char('-')) &&
                             NumarZecimal::DinText(QStringView(t).mid(1), QLatin1Char(',')).has_value();
        motiv = negativ
                    ? QStringLiteral("\"%1\" este negativ").arg(citat)
                    : QStringLiteral("\"%1\" nu este un numar intreg%2")
                          .arg(citat, unitate.isEmpty() ? QString() : QStringLiteral(" de metri patrati"));
        return std::nullopt;
    }
    // Leading zeros are dropped first, so the length test counts only significant digits. More
    // than 18 digits could overflow toLongLong, so such a text is treated as above maxim instead
    // of being parsed.
    const QStringView cifre = FaraZerouriInFata(t);
    const std::int64_t valoare = cifre.size() <= 18 ? cifre.toLongLong() : maxim + 1;
    if (valoare > maxim) {
        motiv =
            QStringLiteral("\"%1\" depaseste %2").arg(citat, TextCuUnitate(QString::number(maxim), unitate));
        return std::nullopt;
    }
    return valoare;
}

// The first twenty lines, then how many more there are.
QString PrimeleLinii(const QString &titlu, const QStringList &linii)
{
    // With 25 lines, the message shows the first 20 and then "si inca 5.".
    constexpr int Afisate = 20;
    QString mesaj = titlu + linii.mid(0, Afisate).join(QLatin1Char('\n'));
    if (linii.size() > Afisate)
        mesaj += QStringLiteral("\nsi inca %1.").arg(linii.size() - Afisate);
    return mesaj;
}

} // namespace

QString MotivTextRefuzat(const QString &text, const QString &denumire, int lungime, bool cuRanduri)
{
    // Control characters are checked before VerificaTextDeStocat, and line breaks pass only in
    // columns that allow them. The first offending character decides the message.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control &&
            !(cuRanduri && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return MesajCaracterNereprezentabil(denumire, QString(c));
    // VerificaTextDeStocat reports a refusal by throwing, and its message becomes the reason. An
    // empty result means the text can be stored.
    try {
        VerificaTextDeStocat(text, denumire, lungime);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

QString TexteRefuzate(const std::vector<TOpGeneric> &randuri, const std::vector<TColoanaText> &coloane)
{
    QStringList locuri;
    for (const TOpGeneric &r : randuri)
        for (int t = 0; t < r.Texte.size() && t < int(coloane.size()); ++t) {
            const TColoanaText &c = coloane[size_t(t)];
            const QString motiv = MotivTextRefuzat(r.Texte[t], c.Denumire, c.Lungime, c.CuRanduri);
            if (!motiv.isEmpty())
                locuri << QStringLiteral("linia %1: %2").arg(r.Nr).arg(motiv);
        }
    if (locuri.isEmpty())
        return QString();
    return PrimeleLinii(QStringLiteral("Unele texte nu se pot pastra in registru si nu se pot prelua. "
                                       "Corectati-le:\n"),
                        locuri);
}

QString RanduriFaraPozitie(const std::vector<const TOpGeneric *> &randuri, int an)
{
    if (randuri.empty())
        return QString();
    QStringList linii;
    for (const TOpGeneric *r : randuri)
        linii << QStringLiteral("linia %1: %2, %3, vol. %4, poz. %5")
                     .arg(r->Nr)
                     .arg(r->Localitate, r->TextTip())
                     .arg(r->Vol)
                     .arg(r->PozNr);
    return PrimeleLinii(
        QStringLiteral("Datele au fost preluate, in afara liniilor de mai jos: pozitia lor nu "
                       "exista in registrul agricol pe anul %1.\n")
            .arg(an),
        linii);
}

QString TOpGeneric::TextTip() const
{
    static const QString texte[] = {QStringLiteral("PF(L)"), QStringLiteral("PF(S)"), QStringLiteral("PJ(L)"),
                                    QStringLiteral("PJ(S)")};
    // TipPers 1 to 4 picks index 0 to 3, so 3 gives "PJ(L)". Any other value is shown as "?(7)"
    // rather than indexing out of the array.
    return TipValid() ? texte[TipPers - 1] : QStringLiteral("?(%1)").arg(TipPers);
}

void TOpGeneric::SeteazaNumar(int cerere, const QString &text)
{
    // Requests from CerereSuprafata on are areas: request 4 fills Suprafete[0] and request 5 fills
    // Suprafete[1].
    const bool suprafata = cerere >= CerereSuprafata;
    // the workbook gives areas in square metres
    const QString unitate = suprafata ? QStringLiteral("mp") : QString();
    QString motiv;
    std::int64_t valoare = 0;
    // A blank area cell is not parsed, so it stays 0 with no refusal. A blank type, volume or
    // number goes through NumarSimplu and is refused as an empty cell.
    if (!suprafata || !text.trimmed().isEmpty())
        valoare =
            NumarSimplu(text, suprafata ? MaximMetriPatrati : MaximColoanaIntreg, unitate, motiv).value_or(0);
    // Erasing on success lets a corrected cell clear an earlier refusal on the same row.
    if (motiv.isEmpty())
        Refuzate.erase(cerere);
    else
        Refuzate[cerere] = {TextCuUnitate(text.trimmed(), unitate), motiv};
    switch (cerere) {
    case CerereTip:
        TipPers = int(valoare);
        break;
    case CerereVol:
        Vol = int(valoare);
        break;
    case CererePoz:
        PozNr = int(valoare);
        break;
    default:
        // Areas are stored scaled: "250" square metres becomes Currency(250) * CurrencyScale.
        // MaximMetriPatrati bounds the metres so the scaled value fits the column.
        Suprafete.at(size_t(cerere - CerereSuprafata)) = Currency(valoare) * CurrencyScale;
    }
}

QStringList TOpGeneric::Motive(const std::vector<QString> &denumiri) const
{
    // Caption 0 is the locality's, and captions past the list are empty.
    const auto denumire = [&denumiri](int cerere) {
        return cerere < int(denumiri.size()) ? denumiri[size_t(cerere)] : QString();
    };
    QStringList motive;
    if (!LocalitateValida())
        motive << QStringLiteral("%1: \"%2\" nu este o localitate configurata").arg(denumire(0), Localitate);
    // The loop reaches at least the second area request (5) and further when a higher request,
    // such as the kinship (6), was refused. A stored refusal wins over the type and zero checks,
    // so a refused volume is not also reported as 0.
    const int ultima = std::max(CerereSuprafata + 1, Refuzate.empty() ? 0 : Refuzate.rbegin()->first);
    for (int cerere = CerereTip; cerere <= ultima; ++cerere) {
        const auto refuzata = Refuzate.find(cerere);
        QString motiv;
        if (refuzata != Refuzate.end())
            motiv = refuzata->second.Motiv;
        else if (cerere == CerereTip && !TipValid())
            motiv = QStringLiteral("%1 nu este intre 1 si 4").arg(TipPers);
        else if ((cerere == CerereVol && Vol == 0) || (cerere == CererePoz && PozNr == 0))
            motiv = QStringLiteral("nu poate fi 0");
        if (!motiv.isEmpty())
            motive << denumire(cerere) + QStringLiteral(": ") + motiv;
    }
    return motive;
}

namespace {

// An unknown kind throws instead of returning no importer.
std::unique_ptr<TImportatorGeneric> Importator(TImportatorExcel::TFel fel)
{
    switch (fel) {
    case TImportatorExcel::Membri:
        return std::make_unique<TImportatorMembri>();
    case TImportatorExcel::Identificare:
        return std::make_unique<TImportatorIdentificare>();
    case TImportatorExcel::UtilizareSuprafete:
        return std::make_unique<TImportatorUtilizareSuprafete>();
    }
    throw Exception(QStringLiteral("Import necunoscut."));
}

} // namespace

TImportatorExcel::TImportatorExcel(TFel fel) : fel_(fel), importator_(Importator(fel)) {}

TImportatorExcel::~TImportatorExcel() = default;

const std::map<QString, QString> &TImportatorExcel::Rudenii() const
{
    // A static empty map gives the other imports a reference that outlives the call.
    static const std::map<QString, QString> niciuna;
    const auto *membri = dynamic_cast<const TImportatorMembri *>(importator_.get());
    return membri ? membri->Rudenii() : niciuna;
}

void TImportatorExcel::SeteazaRudenia(TOpGeneric &rand, const QString &text) const
{
    glebar::SeteazaRudenia(Rudenii(), rand, text);
}

const std::vector<std::pair<QString, QString>> &TImportatorExcel::Solicitari() const
{
    return importator_->Solicitari();
}

void TImportatorExcel::AdaugaSolicitari(TContextImportExcel &context) const
{
    for (const auto &[denumire, cheie] : Solicitari())
        context.AdaugaColoana(denumire, cheie);
}

void TImportatorExcel::AdaugaRanduri(const TContextImportExcel &context)
{
    const TListaColoaneExcel &r = context.ColoaneRezultat;
    // The row count comes from the first result column, the locality. Columns 1 to 3 are read as
    // type, volume and number, and every column must hold at least that many values.
    const int n = r.empty() ? 0 : int(r[0].Valori.size());
    for (int i = 0; i < n; ++i) {
        TOpGeneric rand;
        // Numbering continues after rows already held.
        rand.Nr = int(Randuri.size()) + 1;
        rand.Localitate = r[0].Valori[i];
        rand.IdLocalitate = IdLocalitateDupaNume(rand.Localitate);
        for (int cerere : {CerereTip, CerereVol, CererePoz})
            rand.SeteazaNumar(cerere, r[size_t(cerere)].Valori[i]);
        // Columns from index 4 on become the row's texts, in request order.
        for (size_t c = 4; c < r.size(); ++c)
            rand.Texte << r[c].Valori[i];
        // The importer completes each row as it is read, but the cross-row checks run once after
        // all rows are in.
        importator_->CompleteazaRand(rand);
        Randuri.push_back(std::move(rand));
    }
    VerificaRanduri();
}

void TImportatorExcel::VerificaRanduri()
{
    importator_->VerificaRanduri(Randuri);
}

void TImportatorExcel::StergeRand(int index)
{
    // index must name an existing row. Removing row 3 of 5 renumbers the old rows 4 and 5 as 3 and
    // 4.
    Randuri.erase(Randuri.begin() + index);
    for (size_t i = size_t(index); i < Randuri.size(); ++i)
        Randuri[i].Nr = int(i) + 1;
    VerificaRanduri();
}

QStringList TImportatorExcel::LocalitatiNecunoscute() const
{
    QStringList texte;
    // Each unmatched text is listed once, in the order of its first row.
    for (const TOpGeneric &r : Randuri)
        if (!r.LocalitateValida() && !texte.contains(r.Localitate))
            texte << r.Localitate;
    return texte;
}

int TImportatorExcel::InlocuiesteLocalitatea(const QString &vechi, int idNou)
{
    // If several localities share idNou, the last one's name wins. If none has it, the rows get an
    // empty name but the id is still set.
    QString nume;
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        if (ListaLocalitati->Localitate(i)->IdLocalitate == idNou)
            nume = ListaLocalitati->Localitate(i)->Denumire;
    int schimbate = 0;
    // Rows match vechi exactly, including case, unlike the lookup by name.
    for (TOpGeneric &r : Randuri)
        if (r.Localitate == vechi) {
            r.IdLocalitate = idNou;
            r.Localitate = nume;
            ++schimbate;
        }
    VerificaRanduri();
    return schimbate;
}

QString RanduriInvalide(const std::vector<TOpGeneric> &randuri, const std::vector<QString> &denumiri)
{
    QStringList linii;
    // A row with several bad cells gives one line per cell.
    for (const TOpGeneric &r : randuri)
        for (const QString &motiv : r.Motive(denumiri))
            linii << QStringLiteral("linia %1, %2").arg(r.Nr).arg(motiv);
    if (linii.isEmpty())
        return QString();
    return PrimeleLinii(QStringLiteral("Liniile marcate cu rosu nu se pot prelua. Corectati-le:\n"), linii);
}

std::vector<QString> TImportatorExcel::Denumiri() const
{
    return importator_->Denumiri();
}

std::vector<TColoanaText> TImportatorExcel::ColoaneTexte() const
{
    return importator_->ColoaneTexte();
}

// The rows and the progress callback go to the importer, which does the write.
bool TImportatorExcel::Scrie(const std::function<bool(int, int)> &progres)
{
    return importator_->Scrie(Randuri, progres);
}

} // namespace glebar
