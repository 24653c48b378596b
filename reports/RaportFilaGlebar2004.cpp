/*
 * Builds the register extract for the chosen households: a layout of child bands, one per row
 * code, and the Cursor rows that drive it. Construieste sums each chosen chapter in SQL and queues
 * band codes with a parameter, mostly the index of a TObiectBanda whose texts the layout reads
 * through the Banda dataset. When the report reaches Cursor's end, CursorNextOnEof moves the next
 * group from Cursor2. InTabele splits that group into tables and puts a 97 or 98 row carrying the
 * table's height in front of each. pregatesteRaportul hooks those rows to the space left on the
 * page, and Tipareste runs the steps in order.
 */
#include "reports/RaportFilaGlebar2004.h"

#include "reports/VaRogAsteptati.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ValoriText.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/reporting/Dataset.h"
#include "platform/reporting/Report.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/RapoarteComune.h"

#include <QDate>

#include <cmath>
#include <functional>

#include <bit>

namespace glebar {

namespace {

// A group read from Cursor2 ends just before the next row with this code.
constexpr int kMasurat = 1; // not a real band: the first code of a new group (a household)

// Whole square metres of a surface column (NUMERIC, scaled by 10,000).
std::int64_t MetriPatrati(const Field &f)
{
    // Truncates toward zero: a sum of 12.5 m² gives 12. A null sum counts as 0.
    return f.IsNull() ? 0 : f.AsCurrency() / CurrencyScale;
}

std::int64_t Cantitate(const Field &f)
{
    // A null quantity counts as 0.
    return f.IsNull() ? 0 : f.AsInt64();
}

QString Text(std::int64_t v)
{
    return QString::number(v);
}

// Land cells of one column group: hectares and ares from square metres.
void CeluleTeren(QStringList &texte, std::int64_t metri, bool faraValori)
{
    // With no values, both cells are blanks: three spaces for hectares and an empty ares text.
    if (faraValori) {
        texte << QStringLiteral("   ") << QString();
        return;
    }
    // Example: 12,345 m² gives 1 ha and a rest of 2,345 m².
    const std::int64_t hectare = metri / 10000;
    const std::int64_t rest = metri % 10000;
    // Zero hectares show as " - ". Whole hectares with no rest show the ares as "0". No hectares
    // and no rest leave " - " in both cells.
    QString ha = hectare != 0 ? Text(hectare) : QStringLiteral(" - ");
    QString ari = hectare != 0 ? QStringLiteral("0") : QStringLiteral(" - ");
    if (rest > 0)
        ari = FormateazaValoareCompact(2, rest * 100);
    texte << ha << ari;
}

// Hectares and ares as whole numbers.
void CeluleHaAri(QStringList &texte, std::int64_t metri)
{
    // Ares are whole here: 12,345 m² gives "1" and "23", and the last 45 m² are dropped.
    texte << Text(metri / 10000) << Text(metri % 10000 / 100);
}

// Square metres in one form for the whole column: "10.905,00", "9.368,50".
QString Suprafata(Currency valoare)
{
    return FormateazaValoareCompact(2, valoare);
}

// ---- the layout ----

const double kLatime = 184.6;

QString Xml(QString t)
{
    // Escapes the four characters that would break a double-quoted XML attribute. The & is
    // replaced first, so the entities added afterwards are not escaped a second time.
    return t.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// Counter behind the object names Txt1, Txt2 and so on. BenziAdaugate resets it, so each layout it
// builds is numbered from 1.
int numarText = 0;

// A framed cell; a text "[Tn]" shows the band object's n-th text. A cell of
// a row that grows (intinde) takes the row's height, so the frames of a row
// stay even when one of its texts needs more lines.
QString Celula(double x1, double x2, double sus, double inalt, const QString &text,
               const char *align = "left", bool bold = false, bool intinde = false)
{
    QString t = text;
    // Only a text of the form [T...] becomes a field of the Banda dataset, so [T3] becomes
    // [Banda.T3]. Any other text is escaped and printed as it stands.
    if (t.size() >= 3 && t.startsWith(u"[T") && t.endsWith(u']'))
        t = QStringLiteral("[Banda.%1]").arg(t.mid(1, t.size() - 2));
    else
        t = Xml(t);
    // The width is x2 - x1, so a cell spans from one column edge to the next.
    return QStringLiteral(
               "        <text name=\"Txt%1\" left=\"%2\" top=\"%3\" width=\"%4\" height=\"%5\" "
               "frame=\"all\" align=\"%6\" valign=\"center\" size=\"8\"%7 wrap=\"true\"%8 text=\"%9\"/>\n")
        .arg(++numarText)
        .arg(x1)
        .arg(sus)
        .arg(x2 - x1)
        .arg(inalt)
        .arg(QString::fromLatin1(align), bold ? QStringLiteral(" bold=\"true\"") : QString(),
             intinde ? QStringLiteral(" stretch=\"max\"") : QString(), t);
}

QString Titlu(const QString &text)
{
    // A title spans the full page width, 2 mm below the band's top, on one 10-point bold line.
    return QStringLiteral(
               "        <text name=\"Txt%1\" left=\"0\" top=\"2\" width=\"%2\" height=\"6\" size=\"10\" "
               "bold=\"true\" wrap=\"false\" text=\"%3\"/>\n")
        .arg(++numarText)
        .arg(kLatime)
        .arg(Xml(text));
}

// A band shown for the rows of code cod; a band that grows (intinde) is as
// tall as its tallest text, at least inaltime.
QString Banda(const QString &nume, int cod, double inaltime, const QString &obiecte, bool intinde = false)
{
    // The visible expression ties the band to the Cursor rows whose FEL_BANDA equals cod. Under
    // the zero-height master band, each row therefore prints only its own child band.
    return QStringLiteral(
               "      <child name=\"%1\" height=\"%2\"%3 visible=\"Cursor.FEL_BANDA = %4\">\n%5     "
               " </child>\n")
        .arg(nume)
        .arg(inaltime)
        .arg(intinde ? QStringLiteral(" stretch=\"true\"") : QString())
        .arg(cod)
        .arg(obiecte);
}

// The columns of the tables.
const std::vector<double> C4 = {0, 110, 130, 157, kLatime};
// Three columns: name, row code, quantity.
const std::vector<double> C3 = {0, 110, 135, kLatime};
// Name, row code, then the first and second half-year counts.
const std::vector<double> CEv = {0, 100, 120, 152, kLatime};
// Eight columns: category, row code, then Ha and Ari for the total, the local place and other
// localities.
const std::vector<double> C8 = {0, 60, 75, 93.2, 111.4, 129.6, 147.8, 166, 184.2};
// Columns of the houses table: caption, letter, row title, number, unit, value.
const std::vector<double> CCo = {0, 40, 48, 110, 130, 150, kLatime};

QString Cap(const std::vector<double> &c, double sus, double inalt, const QStringList &texte,
            bool bold = true)
{
    QString s;
    // texte may fill fewer columns than c has, but never more: texte[i] takes the span from c[i]
    // to c[i+1], so c needs texte.size() + 1 edges.
    for (int i = 0; i < texte.size(); ++i)
        s += Celula(c[std::size_t(i)], c[std::size_t(i) + 1], sus, inalt, texte[i], "center", bold);
    return s;
}

QString Linie(const std::vector<double> &c, int n)
{
    QString s;
    // Cell i shows the object's text Ti. The first column is left-aligned, the row code centred
    // and the figures right-aligned; every cell stretches to the row's height.
    for (int i = 0; i < n; ++i)
        s += Celula(c[std::size_t(i)], c[std::size_t(i) + 1], 0, 5, QStringLiteral("[T%1]").arg(i),
                    i == 0 ? "left" : (i == 1 ? "center" : "right"), false, true);
    return s;
}

// Total / situated in: local, other localities, each in Ha and Ari, from column 2 of C8 on.
QString CapGrupa(double sus, const QString &local, const QString &alte)
{
    // The block is 18 mm high. Total spans 13 mm beside the 5 mm "Situată în:" and the 8 mm place
    // captions, then the 5 mm Ha/Ari row sits at sus + 13. Band 5 places it at 5, so it ends at
    // 23, that band's height.
    return Celula(C8[2], C8[4], sus, 13, QStringLiteral("Total"), "center", true) +
           Celula(C8[4], C8[8], sus, 5, QStringLiteral("Situată în:"), "center", true) +
           Celula(C8[4], C8[6], sus + 5, 8, local, "center", true) +
           Celula(C8[6], C8[8], sus + 5, 8, alte, "center", true) +
           Cap({C8.begin() + 2, C8.end()}, sus + 13, 5,
               {QStringLiteral("Ha"), QStringLiteral("Ari"), QStringLiteral("Ha"), QStringLiteral("Ari"),
                QStringLiteral("Ha"), QStringLiteral("Ari")});
}

struct TBandaCod
{
    int cod;
    double inaltime;
};

// One table gives both the band heights in the layout and InTabele's height estimate, so the two
// agree. The 97 and 98 bands are 0 mm here and are sized while printing. Code 99 counts 0 mm and
// has no band in the layout.
const TBandaCod kInaltimi[] = {{4, 10}, {5, 23},  {6, 5},   {7, 16},  {8, 5},  {9, 16},  {10, 5}, {11, 16},
                               {12, 5}, {13, 26}, {14, 5},  {15, 16}, {16, 5}, {17, 16}, {18, 5}, {19, 16},
                               {20, 5}, {21, 16}, {22, 15}, {23, 5},  {97, 0}, {98, 0},  {99, 0}};

} // namespace

double TRaportFilaGlebar2004::InaltimeBanda(int cod)
{
    // Linear search. The value -1 marks a code with no known height, which InTabele rejects with
    // an exception.
    for (const TBandaCod &b : kInaltimi)
        if (b.cod == cod)
            return b.inaltime;
    return -1;
}

QString TRaportFilaGlebar2004::BenziAdaugate() const
{
    // Reset so the object names restart at Txt1 on every build.
    numarText = 0;
    const auto h = [](int cod) { return InaltimeBanda(cod); };
    const QString cod = QStringLiteral("Cod rând"), ha = QStringLiteral("Ha"), ari = QStringLiteral("Ari");
    QString b;
    b += Banda(QStringLiteral("ChildBandTerenInPropTitlu"), 4, h(4),
               Titlu(QStringLiteral("Cap. 2. Terenuri în proprietate")));
    // The top row of this header holds [T0], filled from the header object that Construieste adds
    // with "Total" as its first text. The Ha/Ari block below starts at 5 mm.
    b += Banda(
        QStringLiteral("ChildBandCapTabelTerenInProp"), 5, h(5),
        Celula(C8[0], C8[1], 0, 23, QStringLiteral("Categorii de teren"), "center", true) +
            Celula(C8[1], C8[2], 0, 23, cod, "center", true) +
            Celula(C8[2], C8[8], 0, 5, QStringLiteral("[T0]"), "center") + [] {
                QString s = CapGrupa(5, QStringLiteral("loc de domiciliu / sediu"),
                                     QStringLiteral("alte localităţi"));
                return s;
            }());
    // Chapter 2 rows use all eight texts: name, code, and Ha/Ari for the total, local and other
    // localities.
    b += Banda(QStringLiteral("ChildBandTerenInPropLinieTabel"), 6, h(6), Linie(C8, 8), true);
    // Title and column header share one band: the title at 2 mm, 6 mm high, and the header row
    // from 10 to 16 mm, which is the band's 16.
    b += Banda(QStringLiteral("ChildBandUtilSuprAgr"), 7, h(7),
               Titlu(QStringLiteral(
                   "Cap. 3. Modul de utilizare a suprafeţei agricole situate pe raza localităţii")) +
                   Cap(C4, 10, 6, {QString(), cod, ha, ari}));
    b += Banda(QStringLiteral("ChildBandUtilSuprAgrLinie"), 8, h(8), Linie(C4, 4), true);
    b += Banda(QStringLiteral("ChildBandSuprArabila"), 9, h(9),
               Titlu(QStringLiteral("Cap. 4. Suprafaţa arabilă cultivată pe raza localităţii")) +
                   Cap(C4, 10, 6, {QStringLiteral("Cultura"), cod, ha, ari}));
    b += Banda(QStringLiteral("ChildBandSuprArabilaLinie"), 10, h(10), Linie(C4, 4), true);
    b += Banda(QStringLiteral("ChildBandPomiFructiferi"), 11, h(11),
               Titlu(QStringLiteral("Cap. 5. Pomi fructiferi (în livezi şi răzleţi) pe raza localităţii")) +
                   Cap(C3, 10, 6, {QStringLiteral("Specia"), cod, QStringLiteral("Cantitate")}));
    b += Banda(QStringLiteral("ChildBandPomiFructiferiLinie"), 12, h(12), Linie(C3, 3), true);
    // 18 mm of header under the title, starting at 8 mm: 8 + 18 = 26, the band height.
    b += Banda(QStringLiteral("ChildBandSuprIrigat"), 13, h(13),
               Titlu(QStringLiteral("Cap. 6. Suprafeţe amenajate pentru irigat")) +
                   Celula(C8[0], C8[1], 8, 18, QStringLiteral("Categorii de teren"), "center", true) +
                   Celula(C8[1], C8[2], 8, 18, cod, "center", true) +
                   CapGrupa(8, QStringLiteral("localitatea de domiciliu / sediu"),
                            QStringLiteral("alte localităţi")));
    b += Banda(QStringLiteral("ChildBandSuprIrigatLinie"), 14, h(14), Linie(C8, 8), true);
    b += Banda(
        QStringLiteral("ChildBandAnimaleDomestice"), 15, h(15),
        Titlu(QStringLiteral("Cap. 7. Animale domestice - situaţia la începutul anului")) +
            Cap(C3, 10, 6, {QStringLiteral("Specie animal domestic"), cod, QStringLiteral("Cantitate")}));
    b += Banda(QStringLiteral("ChildBandAnimaleDomesticeLinie"), 16, h(16), Linie(C3, 3), true);
    b += Banda(QStringLiteral("ChildBandEvolutia"), 17, h(17),
               Titlu(QStringLiteral("Cap. 8. Evoluţia efectivelor de animale în cursul anului")) +
                   Cap(CEv, 10, 6, {QString(), cod, QStringLiteral("Sem I"), QStringLiteral("Sem II")}));
    b += Banda(QStringLiteral("ChildBandEvolutiaLinie"), 18, h(18), Linie(CEv, 4), true);
    b += Banda(
        QStringLiteral("ChildBandUtilaje"), 19, h(19),
        Titlu(QStringLiteral("Cap. 9. Utilaje, instalaţii agricole şi mijloace de transport existente la "
                             "începutul anului")) +
            Cap(C3, 10, 6, {QStringLiteral("Denumirea"), cod, QStringLiteral("Cant")}));
    b += Banda(QStringLiteral("ChildBandUtilajeLinie"), 20, h(20), Linie(C3, 3), true);
    b += Banda(QStringLiteral("ChildBandConstructii"), 21, h(21),
               Titlu(QStringLiteral("Cap. 10. Construcţii pe raza localităţii")) +
                   Cap({0, 110, 130, 150, kLatime}, 10, 6,
                       {QStringLiteral("Denumirea construcţiei"), cod, QStringLiteral("U.M."),
                        QStringLiteral("Valori")}));
    {
        // Band 22 is three 5 mm rows, 15 mm in all. Caption and letter span all three rows. Each
        // row has its title, its number (T2, T4, T6), a unit (only the first says "mp") and its
        // value (T3, T5, T7).
        QString o = Celula(CCo[0], CCo[1], 0, 15, QStringLiteral("[T0]"), "center", true) +
                    Celula(CCo[1], CCo[2], 0, 15, QStringLiteral("[T1]"), "center");
        const QStringList randuri = {QStringLiteral("Suprafaţa construită"),
                                     QStringLiteral("Cod *) material construcţie"),
                                     QStringLiteral("Anul dării în folosinţă")};
        for (int i = 0; i < 3; ++i) {
            o += Celula(CCo[2], CCo[3], 5 * i, 5, randuri[i]);
            o += Celula(CCo[3], CCo[4], 5 * i, 5, QStringLiteral("[T%1]").arg(2 + 2 * i), "center");
            o += Celula(CCo[4], CCo[5], 5 * i, 5, i == 0 ? QStringLiteral("mp") : QString(), "center");
            o += Celula(CCo[5], CCo[6], 5 * i, 5, QStringLiteral("[T%1]").arg(3 + 2 * i), "right");
        }
        b += Banda(QStringLiteral("ChildBandConstructiiCaseDelocuit"), 22, h(22), o);
    }
    // Annex rows: name T0, number T1, a fixed "mp" and the surface T2.
    b += Banda(QStringLiteral("ChildBandConstructiiAnexe"), 23, h(23),
               Celula(0, 110, 0, 5, QStringLiteral("[T0]")) +
                   Celula(110, 130, 0, 5, QStringLiteral("[T1]"), "center") +
                   Celula(130, 150, 0, 5, QStringLiteral("mp"), "center") +
                   Celula(150, kLatime, 0, 5, QStringLiteral("[T2]"), "right"));
    // The 97 and 98 bands have no objects and 0 height in the layout; pregatesteRaportul sizes
    // them while printing.
    b += Banda(QStringLiteral("ChildBand1"), 97, 0, {});
    b += Banda(QStringLiteral("ChildBand2"), 98, 0, {});
    // Every band hangs off one zero-height master band over Cursor, so only the visible child band
    // of each row takes room.
    return QStringLiteral(
               "    <masterdata name=\"DetailBand1\" dataset=\"Cursor\" height=\"0\">\n%1    </masterdata>\n")
        .arg(b);
}

// The report dataset named "Cursor" wraps the in-memory Cursor; this is the name the band
// visibility expressions use.
TRaportFilaGlebar2004::TRaportFilaGlebar2004() : cursorRaport_(QStringLiteral("Cursor"), Cursor)
{
    for (TZubMemDataSet *c : {&Cursor, &Cursor2}) {
        // Both in-memory sets hold two integers. FEL_BANDA is the band code. PARAM is an object
        // index, or for 97/98 rows a height in mm.
        c->IbLikeFieldDef = {QStringLiteral("FEL_BANDA INTEGER,"), QStringLiteral("PARAM INTEGER")};
        c->AutoDeleteOldRecords = true;
    }
    // When the report reaches Cursor's end, CursorNextOnEof appends the next group from Cursor2,
    // so rows are moved in as the report asks for them.
    Cursor.OnNextOnEof = [this](TZubMemDataSet &) { CursorNextOnEof(); };
    Cursor.Open();
    Cursor2.Open();
    // Three rows of code 0 in each set; no band is defined for code 0.
    for (int i = 0; i < 3; ++i) {
        Cursor.AdaugaInregistrare({0, 0});
        Cursor2.AdaugaInregistrare({0, 0});
    }
    // Cursor2 is left on its second row. If it has none, the constructor throws.
    Cursor2.First();
    Cursor2.Next();
    if (Cursor2.Eof())
        throw Exception(QStringLiteral("?????"));

    reporting::UserDataset::Callbacks apeluri;
    // The Banda dataset exposes T0 to T7, the most texts an object has (houses use eight).
    for (int i = 0; i < 8; ++i)
        apeluri.fields << QStringLiteral("T%1").arg(i);
    // Navigation does nothing: the dataset never ends and always answers with the object of
    // Cursor's current row.
    apeluri.first = [] {};
    apeluri.next = [] {};
    apeluri.eof = [] { return false; };
    // "T5" gives index 5. With no object, or an index past its texts, the value is an empty text,
    // so unused cells of shorter rows print blank.
    apeluri.value = [this](const QString &camp) {
        const TObiectBanda *o = obiectCurent();
        const int i = camp.mid(1).toInt();
        if (!o || i < 0 || i >= o->Texte.size())
            return reporting::Value::Text(QString());
        return reporting::Value::Text(o->Texte.at(i));
    };
    banda_ = std::make_unique<reporting::UserDataset>(QStringLiteral("Banda"), std::move(apeluri));
}

TRaportFilaGlebar2004::~TRaportFilaGlebar2004() = default;

int TRaportFilaGlebar2004::obiect(TObiectBanda o)
{
    // The returned index is what the rows showing this object carry as PARAM.
    obiecte_.push_back(std::move(o));
    return int(obiecte_.size()) - 1;
}

const TRaportFilaGlebar2004::TObiectBanda *TRaportFilaGlebar2004::obiectCurent() const
{
    // Only codes 4 to 23 carry an object index. For 97 and 98 rows PARAM is a height, so those
    // rows get no object.
    const int cod = Cursor.FieldByName(QStringLiteral("FEL_BANDA")).toInt();
    if (cod < 4 || cod > 23)
        return nullptr;
    const int i = Cursor.FieldByName(QStringLiteral("PARAM")).toInt();
    if (i < 0 || i >= int(obiecte_.size()))
        return nullptr;
    return &obiecte_.at(std::size_t(i));
}

namespace {

// How a chapter's sums become cells. Teren uses hectares and decimal ares. HaAri and Irigat use
// whole hectares and ares. Cantitate prints one count, and Evolutie prints the two half-year
// counts.
enum class TFel { Teren, HaAri, Cantitate, Irigat, Evolutie };

// A chapter of the totals: its data table (nomenclature and id column from
// the chapter catalogue), the aliases of both and the sums it prints.
struct TCapitolTotal
{
    // The chapter's bit in the capitole mask.
    int bit;
    // Band code of the chapter's title and header.
    int codTitlu;
    // Band code of each data row.
    int codLinie;
    TFel fel;
    const TTabelCapitol &tabel;
    // coloane holds the sum expressions, each named as the row loop reads it.
    QString alias, aliasCfg, coloane;
};

// The sums of the chosen households of the year in one pass over a data
// table: its rows of the year joined to the selection (a statement giving one
// column of household ids, each counted once), grouped by the nomenclature id
// (as ID). An empty selection is every household of the year: the rows of the
// year alone, each belonging to a household of the year by its foreign key.
QString SqlSumeSelectie(const QString &tabel, const QString &alias, const QString &id, const QString &sume,
                        const QString &selectie, const QString &parametruAn)
{
    // parametruAn is the name of the year parameter, so the statement uses the name its caller
    // binds (AN or An).
    if (selectie.isEmpty())
        return QStringLiteral("select %2.%3 as ID, %4 from %1 %2 where %2.AN = :%5 group by %2.%3")
            .arg(tabel, alias, id, sume, parametruAn);
    return QStringLiteral("select %2.%3 as ID, %4 from %1 %2 "
                          "join (select distinct X.ID_R from (%5) X (ID_R)) SEL on SEL.ID_R = %2.ID_R "
                          "where %2.AN = :%6 group by %2.%3")
        .arg(tabel, alias, id, sume, selectie, parametruAn);
}

// One statement per chapter: the sums of the chosen households, one row per
// nomenclature row of the year that has data, in the order of the row codes.
QString SqlCapitol(const TCapitolTotal &c, const QString &selectie)
{
    // This is an inner join. Nomenclature rows with no data for the chosen households get no row,
    // and a chapter left with no rows is skipped by Construieste.
    return QStringLiteral("select %1.COD_RAND, %1.DENUMIRE, S.* from %2 %1 join (%4) S on S.ID = %1.%3 "
                          "where %1.AN = :AN order by %1.COD_RAND_INT")
        .arg(c.aliasCfg, QLatin1String(c.tabel.Nomenclator), QLatin1String(c.tabel.ColoanaId),
             SqlSumeSelectie(QLatin1String(c.tabel.TabelDate), c.alias, QLatin1String(c.tabel.ColoanaId),
                             c.coloane, selectie, QStringLiteral("AN")));
}

// Whether the selection holds every household of the year (all types,
// localities, streets... chosen): counted against the year's households.
bool SelectiaEsteTotAnul(const QString &selectie, int an)
{
    Query q(*gTr);
    // The year's household count minus the count of the year's households found in the selection;
    // RDB$DATABASE supplies the single row. Example: 120 households, all 120 matched, gives 0.
    q.SetSQL(QStringLiteral("select (select count(*) from DATE_DE_IDENTIFICARE D where D.AN = :AN) - "
                            "(select count(*) from DATE_DE_IDENTIFICARE D join (select distinct X.ID_R from "
                            "(%1) X (ID_R)) S on S.ID_R = D.ID_R where D.AN = :AN) from RDB$DATABASE")
                 .arg(selectie));
    q.ParamByName("AN").SetAsInteger(an);
    q.Open();
    return q.Fields(0).AsInt64() == 0;
}

} // namespace

void TRaportFilaGlebar2004::Construieste(const QString &selectiaCeruta, int capitole)
{
    // every household of the year: the sums need not join the selection (half
    // the time of the register's sums)
    const QString selectie =
        SelectiaEsteTotAnul(selectiaCeruta, DM->AnulDeLucru) ? QString() : selectiaCeruta;
    const std::vector<TCapitolTotal> capitoleTotal = {
        {CapTerenuri, 4, 6, TFel::Teren, TabelCapitol("TEREN_IN_PROP_FP"), QStringLiteral("TP"),
         QStringLiteral("CCT"),
         QStringLiteral("sum(TP.SUPR_EXTRA) as \"SUPR_EXTRA\", sum(TP.SUPR_LOCAL) as \"SUPR_LOCAL\"")},
        {CapUtilizare, 7, 8, TFel::HaAri, TabelCapitol("UTILIZARE_SUPR_AGR"), QStringLiteral("USA"),
         QStringLiteral("CSA"), QStringLiteral("sum(USA.SUPR) as \"SUPR\"")},
        {CapArabil, 9, 10, TFel::HaAri, TabelCapitol("SUPR_ARABILA"), QStringLiteral("SA"),
         QStringLiteral("CSA"), QStringLiteral("sum(SA.SUPR) as \"SUPR\"")},
        {CapPomi, 11, 12, TFel::Cantitate, TabelCapitol("POMI_FRUCTIFERI"), QStringLiteral("PF"),
         QStringLiteral("CPF"), QStringLiteral("sum(PF.CANT_ROD) as \"CANT\"")},
        {CapIrigat, 13, 14, TFel::Irigat, TabelCapitol("SUPR_IRIGAT"), QStringLiteral("SI"),
         QStringLiteral("CSI"),
         QStringLiteral(
             "sum(SI.SUPR_EXTRAVILANA) as \"SUPR_EXTRA\", sum(SI.SUPR_INTRAVILANA) as \"SUPR_INTRA\"")},
        {CapAnimale, 15, 16, TFel::Cantitate, TabelCapitol("ANIMALE_DOMESTICE"), QStringLiteral("AD"),
         QStringLiteral("CAD"), QStringLiteral("sum(AD.CANT_S1) as \"CANT\"")},
        {CapEvolutie, 17, 18, TFel::Evolutie, TabelCapitol("EVOLUTIA"), QStringLiteral("E"),
         QStringLiteral("CE"),
         QStringLiteral("sum(E.CANT_S1) as \"CANT_S1\", sum(E.CANT_S2) as \"CANT_S2\"")},
        {CapUtilaje, 19, 20, TFel::Cantitate, TabelCapitol("UTILAJE"), QStringLiteral("U"),
         QStringLiteral("CU"), QStringLiteral("sum(U.CANT) as \"CANT\"")},
    };
    const int an = DM->AnulDeLucru;
    // Chapters run in this fixed order, whatever bits capitole holds.
    for (const TCapitolTotal &c : capitoleTotal) {
        if (!(capitole & c.bit))
            continue;
        // One progress step per chosen chapter. A stop ends the build, keeping the chapters
        // already queued.
        if (TPasiRaport *pasi = TPasiRaport::Curent(); pasi && !pasi->Pas(QString()))
            return;
        Query q(*gTr);
        q.SetSQL(SqlCapitol(c, selectie));
        q.ParamByName("AN").SetAsInteger(an);
        q.Open();
        // A chapter with no data adds neither its title nor any rows.
        if (q.Eof())
            continue;
        // The title row needs no object; its texts are fixed in the layout.
        adauga(c.codTitlu, 0);
        if (c.fel == TFel::Teren) {
            TObiectBanda cap;
            // Band 5 reads only T0, so this object supplies the header's "Total".
            cap.Texte = {QStringLiteral("Total"), QStringLiteral("!"), QStringLiteral("!")};
            adauga(5, obiect(std::move(cap)));
        }
        for (; !q.Eof(); q.Next()) {
            TObiectBanda o;
            // Every row object starts with name and code (T0, T1) before the figure cells.
            o.Texte = {q.FieldByName("DENUMIRE").AsStringOrEmpty(),
                       q.FieldByName("COD_RAND").AsStringOrEmpty()};
            switch (c.fel) {
            case TFel::Teren:
            case TFel::Irigat: {
                const Field &fe = q.FieldByName("SUPR_EXTRA");
                const Field &fl = q.FieldByName(c.fel == TFel::Teren ? "SUPR_LOCAL" : "SUPR_INTRA");
                // The total comes from the exact sums before truncating. For example, 0.6 m²
                // outside and 0.6 m² local give 0 and 0, but a total of 1.
                const Currency extraExact = fe.IsNull() ? 0 : fe.AsCurrency();
                const Currency localExact = fl.IsNull() ? 0 : fl.AsCurrency();
                const std::int64_t extra = extraExact / CurrencyScale;
                const std::int64_t local = localExact / CurrencyScale;
                const std::int64_t total = (extraExact + localExact) / CurrencyScale;
                // The order total, local, other localities matches the columns of C8.
                o.Sume = {total, local, extra};
                // Chapter 2 shows decimal ares, chapter 6 whole ones.
                if (c.fel == TFel::Teren)
                    for (const std::int64_t v : o.Sume)
                        CeluleTeren(o.Texte, v, false);
                else
                    for (const std::int64_t v : o.Sume)
                        CeluleHaAri(o.Texte, v);
                break;
            }
            case TFel::HaAri:
                o.Sume = {MetriPatrati(q.FieldByName("SUPR"))};
                CeluleHaAri(o.Texte, o.Sume[0]);
                break;
            case TFel::Cantitate:
                o.Sume = {Cantitate(q.FieldByName("CANT"))};
                o.Texte << Text(o.Sume[0]);
                break;
            case TFel::Evolutie:
                o.Sume = {Cantitate(q.FieldByName("CANT_S1")), Cantitate(q.FieldByName("CANT_S2"))};
                o.Texte << Text(o.Sume[0]) << Text(o.Sume[1]);
                break;
            }
            const int i = obiect(std::move(o));
            // Each data row is queued twice: once with its band code, and once with 99, which has
            // no band and counts 0 mm.
            adauga(c.codLinie, i);
            adauga(99, i);
        }
    }
    // Chapter 10 has its own progress step, taken only when its bit is set.
    if (!(capitole & CapConstructii) || (TPasiRaport::Curent() && !TPasiRaport::Curent()->Pas(QString())))
        return;
    // the dwelling houses by material, then the annexes by kind, numbered on
    // each row of a buildings statement: its surface sum and the texts made from it
    const auto cladiri = [an](const QString &sql, const char *parametru,
                              const std::function<QStringList(Query &, const QString &suprafata)> &texte) {
        // Runs the statement and makes one object per row, holding the exact surface sum and the
        // texts the callback builds from the formatted surface.
        std::vector<TObiectBanda> obiecte;
        Query q(*gTr);
        q.SetSQL(sql);
        q.ParamByName(parametru).SetAsInteger(an);
        for (q.Open(); !q.Eof(); q.Next()) {
            const Field &f = q.FieldByName("SUPRAFATA");
            TObiectBanda o;
            // A null surface counts as 0.
            o.Sume = {f.IsNull() ? 0 : f.AsCurrency()};
            o.Texte = texte(q, Suprafata(o.Sume[0]));
            obiecte.push_back(std::move(o));
        }
        return obiecte;
    };
    std::vector<TObiectBanda> case_ =
        cladiri(QStringLiteral(
                    "select CMC.COD_MAT_CONSTR, CMC.DEN_MAT_CONSTR, S.SUPRAFATA from CFG_MATERIAL_CONSTR CMC "
                    "join (%1) S on S.ID = CMC.ID_MAT_CONSTR where CMC.AN = :An "
                    // the codes as numbers: "5" before "10"
                    "order by UDF_NRCASA_TO_INT(CMC.COD_MAT_CONSTR), CMC.COD_MAT_CONSTR")
                    .arg(SqlSumeSelectie(QLatin1String(TabelCapitol("CONSTRUCTII_CU_EXP").TabelDate),
                                         QStringLiteral("CCE"), QStringLiteral("ID_MAT_CONSTR"),
                                         QStringLiteral("sum(CCE.SUPRAFATA) as \"SUPRAFATA\""), selectie,
                                         QStringLiteral("An"))),
                "An", [](Query &q, const QString &suprafata) {
                    // The material is shown as "code = name".
                    const QString material = q.FieldByName("COD_MAT_CONSTR").AsStringOrEmpty() +
                                             QStringLiteral(" = ") +
                                             q.FieldByName("DEN_MAT_CONSTR").AsStringOrEmpty();
                    // caption, letter, then number and value of the surface, material and year lines
                    return QStringList{QString(), QString(), QString(), suprafata,
                                       QString(), material,  QString(), QStringLiteral(" ")};
                });
    const TTabelCapitol &tabelAnexe = TabelCapitol("CONSTRUCTII_ANEXE");
    std::vector<TObiectBanda> anexe =
        cladiri(QStringLiteral("select CC.DENUMIRE, S.SUPRAFATA from %1 CC join (%3) S on S.ID = CC.%2 "
                               "where CC.AN = :AN order by CC.COD_RAND_INT")
                    .arg(QLatin1String(tabelAnexe.Nomenclator), QLatin1String(tabelAnexe.ColoanaId),
                         SqlSumeSelectie(QLatin1String(tabelAnexe.TabelDate), QStringLiteral("CA"),
                                         QLatin1String(tabelAnexe.ColoanaId),
                                         QStringLiteral("sum(CA.SUPRAFATA) as \"SUPRAFATA\""), selectie,
                                         QStringLiteral("AN"))),
                "AN", [](Query &q, const QString &suprafata) {
                    return QStringList{q.FieldByName("DENUMIRE").AsStringOrEmpty(), QString(), suprafata};
                });
    // When neither query returns rows, chapter 10 gets no title at all.
    if (case_.empty() && anexe.empty())
        return;
    adauga(21, 0);
    // One running number covers houses and annexes: each house takes three numbers, each annex
    // one. With two houses, the first gets 1–3, the second 4–6, and the first annex 7.
    int numar = 1;
    for (std::size_t i = 0; i < case_.size(); ++i) {
        TObiectBanda &o = case_[i];
        // Only the first house carries the caption.
        o.Texte[0] = i == 0 ? QStringLiteral("Case de locuit") : QString();
        // Letters a to z cover the first 26 houses. From the 27th on, the letter cell holds the
        // house's position: 27, 28 and so on.
        o.Texte[1] = i < 26 ? QString(QChar(u'a' + int(i))) : QString::number(i + 1);
        for (int r = 0; r < 3; ++r)
            o.Texte[2 + 2 * r] = QString::number(numar++);
        o.Ultim = i + 1 == case_.size();
        const int k = obiect(std::move(o));
        adauga(22, k);
        adauga(99, k);
    }
    for (TObiectBanda &o : anexe) {
        o.Texte[1] = QString::number(numar++);
        const int k = obiect(std::move(o));
        adauga(23, k);
        adauga(99, k);
    }
}

// Code 0 rows of Cursor2 are copied over as blanks. Then one group is taken: its first row
// whatever its code, and every following row up to, but not including, the next code 1 row.
void TRaportFilaGlebar2004::CursorNextOnEof()
{
    if (Cursor2.Eof())
        return;
    const auto cod = [this] { return Cursor2.FieldByName(QStringLiteral("FEL_BANDA")).toInt(); };
    const auto param = [this] { return Cursor2.FieldByName(QStringLiteral("PARAM")).toInt(); };
    while (!Cursor2.Eof() && cod() == 0) {
        Cursor.AdaugaInregistrare({0, 0});
        Cursor2.Next();
    }
    if (Cursor2.Eof())
        return;
    TInregistrari grup{{cod(), param()}};
    Cursor2.Next();
    while (!Cursor2.Eof() && cod() != kMasurat) {
        grup.emplace_back(cod(), param());
        Cursor2.Next();
    }
    // The group enters Cursor with its height markers. If Cursor2 was already at its end, nothing
    // is added and the report ends.
    for (const auto &[c, p] : InTabele(grup))
        Cursor.AdaugaInregistrare({c, p});
}

TRaportFilaGlebar2004::TInregistrari TRaportFilaGlebar2004::InTabele(const TInregistrari &grup)
{
    // A new table starts at each code in incepeTabel, except at the group's first row and at the
    // first code 5, which stays with the chapter 2 title.
    std::vector<TInregistrari> tabele(1);
    static const QList<int> incepeTabel = {kMasurat, 2, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21};
    bool primul5 = true;
    for (std::size_t i = 0; i < grup.size(); ++i) {
        const int c = grup[i].first;
        if (i > 0 && incepeTabel.contains(c)) {
            if (c == 5 && primul5)
                primul5 = false;
            else
                tabele.emplace_back();
        }
        tabele.back().push_back(grup[i]);
    }
    TInregistrari rezultat;
    std::vector<int> inaltimi;
    for (const TInregistrari &t : tabele) {
        double mm = 0;
        for (const auto &[c, p] : t) {
            const double h = InaltimeBanda(c);
            if (h < 0)
                throw Exception(QStringLiteral("Nu stiu lungimea benzii cu codul %1").arg(c));
            mm += h;
        }
        // Estimated height in mm is the sum of the band heights plus 5%, rounded. Title 4, header
        // 5 and two rows of 6 give 10 + 23 + 5 + 5 = 43, so 45.
        inaltimi.push_back(int(std::lround(mm * 1.05)));
    }
    // The first table's marker (97) asks for room for that table and the next one together. Each
    // later table gets a 98 marker with only its own height.
    rezultat.emplace_back(97, inaltimi[0] + (inaltimi.size() >= 2 ? inaltimi[1] : 0));
    rezultat.insert(rezultat.end(), tabele[0].begin(), tabele[0].end());
    for (std::size_t i = 1; i < tabele.size(); ++i) {
        // A table estimated above 1,000 mm asks for 500 instead.
        rezultat.emplace_back(98, inaltimi[i] <= 1000 ? inaltimi[i] : 500);
        rezultat.insert(rezultat.end(), tabele[i].begin(), tabele[i].end());
    }
    return rezultat;
}

void TRaportFilaGlebar2004::pregatesteRaportul()
{
    reporting::Report &r = QuickRep1();
    r.UnregisterDatasets();
    r.RegisterDataset(&cursorRaport_);
    r.RegisterDataset(banda_.get());
    // a table that would not fit in the space left starts a new page
    const auto pastreaza = [this](reporting::BandContext &ctx) {
        // On 97 and 98 rows, PARAM is the height asked for.
        const int necesar = Cursor.FieldByName(QStringLiteral("PARAM")).toInt();
        // Example: with 40 mm left and 45 needed, the band shows, 38 mm high (40 × 0.95). With 50
        // mm left it stays hidden.
        ctx.visible = ctx.spaceLeftMm < necesar;
        ctx.heightMm = double(std::lround(ctx.spaceLeftMm * 0.95));
    };
    r.SetBeforePrint(QStringLiteral("ChildBand1"), pastreaza);
    r.SetBeforePrint(QStringLiteral("ChildBand2"), pastreaza);
}

TRaportFilaGlebar2004::TAntet TRaportFilaGlebar2004::Antet(const QStringList &configurare, int an)
{
    // A missing configuration value reads as empty, since QStringList::value gives an empty string
    // past the end.
    const auto valoare = [&configurare](int i) { return configurare.value(i); };
    const QString virgula = QStringLiteral(", ");
    TAntet a;
    a.Primaria = TextDinParti(QString(), {{QStringLiteral("Primăria: "), valoare(0)}});
    a.LocalitateJudet = TextDinParti(
        virgula, {{QStringLiteral("Localitatea: "), valoare(1)}, {QStringLiteral("Judeţul: "), valoare(2)}});
    a.Adresa = TextDinParti(virgula, {{QStringLiteral("Strada: "), valoare(3)},
                                      {QStringLiteral("Numărul: "), valoare(4)},
                                      {QStringLiteral("Telefon: "), valoare(5)},
                                      {QStringLiteral("Fax: "), valoare(6)}});
    // The footer joins the town hall line with the year.
    a.Subsol = TextDinParti(virgula, {{QString(), a.Primaria}, {QString(), QString::number(an)}});
    return a;
}

void TRaportFilaGlebar2004::Tipareste(const QString &selectie, int capitole)
{
    TransactionGuard garda(*gTr);
    QStringList configurare;
    {
        Query q(*gTr);
        q.SetSQL(QStringLiteral("select DENUMIRE_PRIMARIE, LOCALITATE, JUDET, STRADA, NR, "
                                "TELEFON, FAX from CONFIGURARE"));
        q.Open();
        // Without a configuration row, every header field is empty.
        if (!q.Eof())
            for (int i = 0; i < q.FieldCount(); ++i)
                configurare << q.Fields(i).AsStringOrEmpty();
    }
    {
        Query selectia(*gTr);
        selectia.SetSQL(selectie);
        // The selection is run here only to check that it finds at least one row.
        selectia.Open();
        if (selectia.Eof()) {
            selectia.Close();
            Intrebari().Mesaj(QStringLiteral(
                "In baza de date nu exista nici o pozitie care sa corespunda selectiei dumneavoastra!!!"));
            return;
        }
        selectia.Close();
    }
    {
        // a step per chapter, then the pages
        TPasiRaport pasi(QStringLiteral("Se aduna datele registrului pe capitole..."),
                         std::popcount(unsigned(capitole & ToateCapitolele)) + 1);
        try {
            // A stop raised as ERaportOprit ends printing without a message.
            Construieste(selectie, capitole);
        } catch (const ERaportOprit &) {
            return;
        }
        if (!pasi.Pas(QStringLiteral("Se pregatesc paginile...")))
            return;
    }

    // the year the figures are of, whatever year CONFIGURARE still names
    const TAntet antet = Antet(configurare, DM->AnulDeLucru);
    reporting::Report &r = QuickRep1();
    RoCaption(r, QStringLiteral("RoQrLabel1"), QStringLiteral("EXTRAS  DIN  REGISTRUL  AGRICOL"));
    RoCaption(r, QStringLiteral("RoQrLabel2"), DataInLitere(QDate::currentDate()));
    RoCaption(r, QStringLiteral("RoQrLabel3"), antet.Primaria);
    RoCaption(r, QStringLiteral("RoQrLabel4"), antet.LocalitateJudet);
    RoCaption(r, QStringLiteral("RoQrLabel5"), antet.Adresa);
    RoCaption(r, QStringLiteral("RoQrLabel6"), antet.Subsol);
    // The datasets and page-fit hooks are set just before the preview.
    pregatesteRaportul();
    Previzualizeaza();
}

} // namespace glebar
