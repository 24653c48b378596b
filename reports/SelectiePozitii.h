#pragma once

// What the position-selection wizard writes, without a window: each page's
// condition line and summary from the clerk's choices (or the message that
// refuses them), the condition lines carried from page to page, the
// "total_sql" and "order_sql" texts the report commands append to their
// household query, and the name=value result lines. Every text put into the
// SQL is either a number the wizard converted itself or an SQL literal with
// its apostrophes doubled.

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace glebar {

inline const QString MesajFaraTipPersoana =
    QStringLiteral("Va rog bifati tipurile de pozitii pentru care doriti generarea raportului!");
inline const QString MesajFaraLocalitati =
    QStringLiteral("Va rog bifati localitatile pentru care doriti generarea raportului!");
inline const QString MesajFaraStrazi =
    QStringLiteral("Va rog bifati strazile pentru care doriti generarea raportului!");
inline const QString MesajListaStraziGoala =
    QStringLiteral("Pentru aceasta localitate nu sunt introduse strazi in baza de date.");
inline const QString MesajPrimulMaiMic =
    QStringLiteral("Primul numar trebuie sa fie mai mic decat al doilea");
inline const QString MesajFaraValori = QStringLiteral("Va rog introduceti valori pentru a putea continua.");
// A bound that is not a whole number.
QString MesajNuEsteIntreg(const QString &text);

// The outcome of "Inainte" on one page: refused with a message, or accepted
// with the condition line it adds (empty when the choice is "all") and its summary.
struct TPasSelectie
{
    QString Refuz;
    QString Conditie;
    QString Rezumat;
    bool Acceptat() const { return Refuz.isEmpty(); }
};

// Person types 1 to 4 (index 0 is type 1).
TPasSelectie PasTipPersoana(const std::array<bool, 4> &bifate);

// An entry of a check list: its text, the id it stands for, whether it is ticked.
struct TElementBifat
{
    QString Text;
    int Id = 0;
    bool Bifat = false;
};

// The summary of a check list, as the papers print it after their label
// ("Localităţi: Vadu, Lunca"): the ticked texts joined by ", "; toate when all
// are chosen.
// The summaries the index prints (localities, streets, volumes, positions)
// are written with the diacritics of the paper: "Toate localităţile",
// "Toate străzile", "Toate volumele", "volumul 3", "de la poziţia 10 până la
// poziţia 20".
QString RezumatLista(bool totul, const QString &toate, const std::vector<TElementBifat> &lista);

TPasSelectie PasLocalitati(bool toate, const std::vector<TElementBifat> &localitati);

// A street of a locality, as the streets list holds it.
struct TInfoStrada
{
    int IdLocalitate = 0;
    QString Strada;
};

struct TStradaListata
{
    TStradaListata() = default;
    TStradaListata(TInfoStrada info, QString text, bool bifat = false)
        : Info(std::move(info)), Text(std::move(text)), Bifat(bifat)
    {
    }
    TInfoStrada Info;
    QString Text; // locality name + " str. " + street
    bool Bifat = false;
    // The streets of entries left out of the list as the same text: a tick
    // selects their households too.
    std::vector<TInfoStrada> Aceleasi;
};

// The streets list: in Romanian order without regard to letter case
// (TOrdineNume: ... Izvorului, Învăţătorului, Morii, Sălciilor, Şcolii, Tei,
// Ţarinei); an entry whose text equals an earlier one without regard to case
// is left out of the list and its street kept with the earlier entry (the
// same street written "MORII" and "Morii", or two localities of one name).
std::vector<TStradaListata> ListaStrazi(std::vector<TStradaListata> intrari);

TPasSelectie PasStrazi(bool toate, const std::vector<TStradaListata> &strazi);

// House numbers: two typed texts, written into the condition as the integers read from them.
TPasSelectie PasNumere(bool toate, const QString &primul, const QString &ultimul);

enum class TAlegereVolume { Toate, Volum, Interval };
TPasSelectie PasVolume(TAlegereVolume alegere, const QString &volum, const QString &primul,
                       const QString &ultimul);

TPasSelectie PasPozitii(bool toate, const QString &prima, const QString &ultima);

// The sort order: 0 by volume and position, 1 by locality and number, 2 by
// locality, street and number.
struct TOrdineSelectie
{
    QString OrderSql;
    QString Rezumat;
};
TOrdineSelectie OrdineaDatelor(int alegere);

// The condition lines a page hands to the page it creates: its own, then,
// when it restricts the selection, " and " and its condition.
QStringList ConditiiUrmatoare(const QStringList &conditii, const QString &conditie);

// " and " followed by the condition lines, each ended by CR LF.
QString TotalSql(const QStringList &conditii);

// name=value result lines (names compared without regard to letter case).
QString ValoareRezultat(const QStringList &rezultate, const QString &nume);
void SeteazaRezultat(QStringList &rezultate, const QString &nume, const QString &valoare);

} // namespace glebar
