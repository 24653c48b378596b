#pragma once
// The forests of the working year (PADURI) with the households associated
// with each (ASOCIERE_PADURE), as the "Paduri" configuration page reads,
// shows, changes and deletes them. Every routine runs inside the caller's
// transaction; a refusal raises ERefuzPaduri with the message for the clerk,
// before anything is written.
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace glebar {

class Transaction;

// The page's own rows (the household editor has a grid row of the same name).
namespace configurare {

class ERefuzPaduri : public Exception
{
public:
    using Exception::Exception;
};

// A household associated with a forest in the working year.
struct TLinieAsociere
{
    int IdR = 0;
    QString Tip, Vol, PozNr;
    QString CapGospodarie; // the member with the smallest kinship code
    QString Text2;         // the owner the household named for the forest
    QString Mentiuni;
};
using TListaLiniiAsocieri = std::vector<std::unique_ptr<TLinieAsociere>>;

// A forest as the dialog edits it.
struct TDatePadure
{
    int Id = -1;           // -1 for a new forest
    int IdLocalitate = -1; // -1 when none is chosen
    QString UnitProductie, UnitAmenajistica;
    std::int64_t HaTotal = 0;
    Currency AriTotal = 0;
    std::int64_t HaV20 = 0;
    Currency AriV20 = 0;
    QString Mentiuni;
    std::int64_t Versiune = 0; // RDB$RECORD_VERSION as read; a change is written only over it
};

// A forest of the list, with its households.
struct TLiniePadure : TDatePadure
{
    TListaLiniiAsocieri Asocieri;
};
using TListaLiniiPaduri = std::vector<std::unique_ptr<TLiniePadure>>;

// Empties the list and reads the forests of the year (of one locality, or of
// all for -1), each with its associations.
void CitestePaduri(Transaction &tr, int an, int filtruLocalitate, TListaLiniiPaduri &lista);

// "Toate:", "cu asociere", "fara asociere".
enum class TFiltruAsociere { Toate, CuAsociere, FaraAsociere };
bool PadureAfisata(const TLiniePadure &padure, int filtruLocalitate, TFiltruAsociere filtru);

// "2 ha, 50, 00 ar"
QString TextSuprafata(std::int64_t hectare, Currency ari);
// The five columns of the list for a forest and for an association.
QStringList TextePadure(const TLiniePadure &padure);
QStringList TexteAsociere(const TLinieAsociere &asociere);
// The question asked before a forest is deleted.
QString IntrebareStergere(const TLiniePadure &padure);

// False when the forest is not stored in the year.
bool CitestePadure(Transaction &tr, int an, int id, TDatePadure &date);
// Inserts a new forest (id from G_ID_PADURE) or updates one as it was read
// (one changed or deleted since is refused with MesajInregistrareDisparuta);
// refuses a missing locality, a zero total area, a group-II area larger than
// the total (the household editor's check, MesajSuprafataGrupaII) and a pair
// of units another forest of the year already has. Returns the forest's id.
int SalveazaPadure(Transaction &tr, int an, const TDatePadure &date);
// Deletes the forest; refuses one that households hold.
void StergePadure(Transaction &tr, int an, int id);

} // namespace configurare
} // namespace glebar
