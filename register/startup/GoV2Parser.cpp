/*
 * Reads the start-up database list from an INI file into categories that own their entries through
 * unique_ptr. The path overload checks that the file exists, reads its bytes once, rejects them
 * when they decode to control characters, and passes the parsed data to the IniFile overload. That
 * overload clears the list, requires [Entry] Nr, and caps each count by the section numbers that
 * LimiteSectiuni finds. It then builds category "i" from section "i" and its entries from sections
 * "i_j", dropping entries without Db. Toate flattens the result in category-then-entry order.
 */
#include "register/startup/GoV2Parser.h"

#include "platform/core/Exceptions.h"
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace glebar {

namespace {

// The number a section name stands for when it is written as the loader
// writes it ("0", "12"; not "01" nor "+1"), else -1.
int NumarSectiune(QStringView nume)
{
    bool ok = false;
    const int numar = nume.toInt(&ok);
    // The round trip rejects anything but the plain form: "07" parses as 7, but "7" differs from
    // "07", so the result is -1; "-1" parses but fails the sign test.
    return ok && numar >= 0 && QString::number(numar) == nume ? numar : -1;
}

// How many categories, and databases in each, the sections of the file can
// hold: one past the highest number present. A count in the file above it
// would only add empty entries, so the counts are held to it.
struct TLimiteSectiuni
{
    int Categorii = 0;
    QHash<int, int> Baze; // category -> one past its highest database section
};

// Sections "Entry", "0_3" and "2_x" give Categorii 1 and Baze[0] 4. "Entry" does not parse as a
// number. "2_x" is skipped whole, so category 2 is not counted. A database section alone also
// raises Categorii: "1_0" gives 2.
TLimiteSectiuni LimiteSectiuni(const IniFile &ini)
{
    TLimiteSectiuni limite;
    for (const QString &nume : ini.ReadSections()) {
        // Only the first underscore splits the name, so "1_2_3" leaves "2_3" as the database part,
        // which fails to parse and skips the section.
        const qsizetype sublinie = nume.indexOf(QLatin1Char('_'));
        const int categorie = NumarSectiune(QStringView(nume).left(sublinie < 0 ? nume.size() : sublinie));
        if (categorie < 0)
            continue;
        if (sublinie >= 0) {
            const int baza = NumarSectiune(QStringView(nume).mid(sublinie + 1));
            if (baza < 0)
                continue;
            int &baze = limite.Baze[categorie];
            baze = std::max(baze, baza + 1);
        }
        limite.Categorii = std::max(limite.Categorii, categorie + 1);
    }
    return limite;
}

// True when no character is below 0x20 apart from tab, CR and LF; empty text counts as text.
bool EsteText(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
               c != QLatin1Char('\n');
    });
}

} // namespace

TInregistrareMeniu *TListaInregistrariMeniu::Add(std::unique_ptr<TInregistrareMeniu> item)
{
    // The returned pointer stays valid until Clear or destruction, because the vector holds
    // unique_ptrs and growing it moves only the pointers.
    items_.push_back(std::move(item));
    return items_.back().get();
}

TCategorieMeniu *TListaCategoriiMeniu::Add(std::unique_ptr<TCategorieMeniu> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TListaCategoriiMeniu::Clear()
{
    items_.clear();
    // NumePC is emptied too, so a reload never keeps the server name of an earlier file.
    NumePC.clear();
}

void TListaCategoriiMeniu::Incarca(const QString &fisierIni)
{
    if (!QFileInfo::exists(fisierIni))
        return;
    QFile fisier(fisierIni);
    if (!fisier.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Nu pot citi fisierul %1: %2").arg(fisierIni, fisier.errorString()));
    const QByteArray continut = fisier.readAll();
    // The same bytes are checked here and parsed below, so the file is read once.
    if (!EsteText(IniFile::DecodeText(continut)))
        throw Exception(
            QStringLiteral("Fisierul %1 nu este un fisier text: contine caractere binare. Refaceti-l "
                           "cu sectiunea [Entry] si cate o sectiune pentru fiecare baza de date.")
                .arg(fisierIni));
    Incarca(IniFile::FromData(continut), fisierIni);
}

void TListaCategoriiMeniu::Incarca(const IniFile &ini, const QString &numeFisier)
{
    // Clearing first means an exception below leaves no entries from an earlier load.
    Clear();
    const QString entry = QStringLiteral("Entry");
    if (ini.ReadSections().isEmpty())
        throw Exception(
            QStringLiteral(
                "Fisierul %1 este gol sau nu are nicio sectiune: nu ofera nicio baza de date de lucru.")
                .arg(numeFisier));
    // The default -1 tells a missing Nr from Nr=0. Zero passes here but yields no category and
    // fails the final check. A negative Nr fails here.
    if (ini.ReadInteger(entry, QStringLiteral("Nr"), -1) < 0)
        throw Exception(QStringLiteral("Fisierul %1 nu are in sectiunea [Entry] numarul de categorii (Nr).")
                            .arg(numeFisier));
    const TLimiteSectiuni limite = LimiteSectiuni(ini);
    // With Nr=5 and highest numbered section "2" or "2_0", only three categories are built. One
    // whose own section is missing gets the name "Fara nume".
    const int nrCategorii = std::min(ini.ReadInteger(entry, QStringLiteral("Nr"), 0), limite.Categorii);
    NumePC = ini.ReadString(entry, QStringLiteral("NumePC"), QString());
    for (int i = 0; i < nrCategorii; ++i) {
        const QString sectiune = QString::number(i);
        auto categorie = std::make_unique<TCategorieMeniu>();
        categorie->Denumire =
            ini.ReadString(sectiune, QStringLiteral("Denumire"), QStringLiteral("Fara nume"));
        // value() gives 0 for a category without database sections, so its entry loop does not
        // run.
        const int nrBaze = std::min(ini.ReadInteger(sectiune, QStringLiteral("Nr"), 0), limite.Baze.value(i));
        for (int j = 0; j < nrBaze; ++j) {
            const QString sectiuneDb = sectiune + QLatin1Char('_') + QString::number(j);
            auto inregistrare = std::make_unique<TInregistrareMeniu>();
            inregistrare->Db = ini.ReadString(sectiuneDb, QStringLiteral("Db"), QString());
            inregistrare->Denumire = ini.ReadString(sectiuneDb, QStringLiteral("Denumire"), QString());
            // Skipped entries leave gaps in neither list nor flat order. A category may end up
            // empty and is still added.
            if (inregistrare->Db.isEmpty())
                continue;
            if (inregistrare->Denumire.isEmpty())
                inregistrare->Denumire = inregistrare->Db;
            categorie->Inregistrari.Add(std::move(inregistrare));
        }
        Add(std::move(categorie));
    }
    if (Toate().empty())
        throw Exception(
            QStringLiteral("Fisierul %1 nu ofera nicio baza de date: nicio sectiune "
                           "[<categorie>_<numar>] a categoriilor din [Entry] nu are cheia Db completata.")
                .arg(numeFisier));
}

// Each pointer is owned by the list. The order is the one the choice window uses to number its
// buttons.
std::vector<TInregistrareMeniu *> TListaCategoriiMeniu::Toate() const
{
    std::vector<TInregistrareMeniu *> toate;
    for (const auto &categorie : items_)
        for (int j = 0; j < categorie->Inregistrari.Count(); ++j)
            toate.push_back(categorie->Inregistrari.Inregistrare(j));
    return toate;
}

} // namespace glebar
