#pragma once

// What the main window's commands do besides showing windows: the caption
// with the program and database versions, the year menu's years, the delete
// of a position with its question, the questions and messages of the other
// commands, the document menus' tree and issued documents, and the SQL texts
// the report commands hand to the report modules.

#include "register/CatalogCapitole.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace glebar {

class Transaction;
struct TInfoLinie;

// ---- Caption ---------------------------------------------------------------------

// "Registru agricol {vers. apl.V} {vers. db. N}".
QString TitluGlebarMain(const QString &versiuneProgram, const QString &versiuneDb);

// VERSIUNE of CONFIG_DB (empty when the table has no row). Starts and rolls
// back the transaction.
QString CitesteVersiuneDb(Transaction &tr);

// ---- Year menu ---------------------------------------------------------------------

struct TAnInregistrat
{
    int An = 0;
    bool Bifat = false; // the working year
};

// The years that hold positions or a yearly nomenclature (AniCuDate), newest
// first, the working year checked; with none at all, the year of CONFIGURARE
// alone, not checked (none when it is NULL too). Starts and rolls back the
// transaction. aniCititi: the years AniCuDate gave a moment ago, not read again.
std::vector<TAnInregistrat> AniInregistrati(Transaction &tr, int anDeLucru,
                                            std::optional<std::vector<int>> aniCititi = std::nullopt);

// After "Sterge an complet": the year the main window goes on in. The working
// year while the register still holds it (AniCuDate), else the newest year
// left; 0 when none is left. Starts and rolls back the transaction.
int AnDupaStergere(Transaction &tr, int anDeLucru);
// The working year was deleted and the window moved to another one.
QString MesajAnDeLucruMutat(int anSters, int anNou);
// The working year was deleted and no year is left to move to.
QString MesajNiciunAnRamas(int anSters);

// ---- Delete of a position ----------------------------------------------------------------

// "Sigur doriti sa stergeti pozitia vol. 7, poz. nr. 5, POPESCU ION, Vadu,
// str. Morii, nr. 12A?": the household by volume, position, head and
// address, a part that is missing left out with its label; followed, when the household has documents issued
// in the year, by how many go with it.
QString IntrebareStergerePozitie(const TInfoLinie &linie, int documenteEmise);
// The line that names the issued documents a deletion takes with it
// ("pentru aceasta pozitie in acest an", "in acest an"); empty for none.
QString DocumenteEmiseSterse(int documenteEmise, const QString &cand);

// How many documents were issued for the household in the year. Starts and
// rolls back the transaction.
int NumarDocumenteEmise(Transaction &tr, int idR, int an);

// Deletes the household's identification row of the year; its chapter rows
// and issued documents of that year go with it (cascade). Starts and commits
// the transaction, rolls it back on an error. False when there was no such row.
bool StergePozitie(Transaction &tr, int idR, int an);

// ---- Other questions and messages ----------------------------------------------------------

// "Doriti sa realizam transferul datelor in anul " + (an + 1) + "?"
QString IntrebareTransferAnual(int anDeLucru);

inline const QString MesajFisaFaraPozitie =
    QStringLiteral("Selectati o persoana pentru a-i putea emite fisa!");
inline const QString MesajDocumentFaraPozitie =
    QStringLiteral("Pentru a putea emite o adeverinta, va rog selectati o pozitie din registrul agricol!");

// ---- Report commands ------------------------------------------------------------------------

// The chapter choices of the report menus, each "Toate capitolele" first: of
// "Fisa registru agricol" (the household sheet of the chosen position), of
// the sheet printed from the household editor and of "Fise registru agricol
// (selectie)", each then one caption per chapter of the register, I to XI,
// numbered "01 - " to "11 - " (their masks are MastiFisaCapitole); of "Total
// registrul agricol", then one caption per chapter the totals print (their
// masks are TRaportFilaGlebar2004::MastiMeniu). tst_capitolemeniuri holds
// their lengths to the chapters.
extern const QStringList CapitoleFisa;
extern const QStringList CapitoleFisaGospodariei;
extern const QStringList CapitoleFiseSelectie;
extern const QStringList CapitoleTotalRegistru;

// Chapter masks of "Fisa registru agricol" and "Fise registru agricol
// (selectie)": all chapters, then each chapter of the register, I to XI (one bit each).
inline constexpr std::array<int, NumarCapitoleRegistru + 1> MastiFisaCapitole = [] {
    std::array<int, NumarCapitoleRegistru + 1> masti{(1 << NumarCapitoleRegistru) - 1};
    for (int capitol = 1; capitol <= NumarCapitoleRegistru; ++capitol)
        masti[std::size_t(capitol)] = 1 << (capitol - 1);
    return masti;
}();

// The household sheet of one position.
QString SqlFisaPozitie(int an, int idR);
// The household sheets of a selection: the wizard's total_sql and order_sql follow.
QString SqlFiseSelectie(int an, const QString &totalSql, const QString &orderSql);
// The first 50 positions of the year by type, volume and position ("Testing").
QString SqlFiseTesting(int an);

// ---- Document menus ----------------------------------------------------------------------------

// A node of the menu built from the document definitions' names, where "\"
// or "/" separate sub-menu levels.
struct TNodMeniuDocumente
{
    QString Titlu;
    // The definition's number for an item that issues it; -1 for a sub-menu.
    int Definitie = -1;
    std::vector<std::unique_ptr<TNodMeniuDocumente>> Copii;
};

// The menu tree of the definitions' names, in list order. At each level a
// sub-menu whose caption equals the segment without regard to letter case is
// reused (it keeps the caption of the first name that made it); the last
// segment (the whole name without separators) becomes a leaf with the
// definition's number. A leaf is never reused as a sub-menu.
std::unique_ptr<TNodMeniuDocumente> ConstruiesteArboreDocumente(const QStringList &numeDefinitii);

struct TDocumentEmis
{
    int IdDocument = 0;
    QString Titlu; // "Nr: N din data: dd.mm.yyyy"
};

// The documents of one type issued for the household, of every year. Starts
// and rolls back the transaction.
std::vector<TDocumentEmis> DocumenteEmise(Transaction &tr, int idR, const QString &tipDocument);

} // namespace glebar
