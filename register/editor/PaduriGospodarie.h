#pragma once

// The private forests a household holds in the working year (chapter II,
// tab c). A forest is a shared row of PADURI (locality, production and
// management units, total surface and the surface in functional group 2 over
// 20 years, general remarks) that the forests configuration edits too; the
// household holds it through its row of ASOCIERE_PADURE (owner, the
// household's remarks, sold flag).
//
// The lines are the household's associations (TModelAsocieri over
// ASOCIERE_PADURE and PADURI), each read with its forest; a forest whose
// locality the configuration no longer knows is listed all the same, with an
// empty locality name, and keeps its locality id. A forest removed is deleted
// for good only when no other household holds it (otherwise only this
// household's association goes).

#include "platform/core/Currency.h"
#include "register/RegulaPaduri.h"
#include "register/editor/AsocieriGospodarie.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

// The columns of the forest grid.
enum TColoanaPadure {
    cpLocalitate = 0,
    cpProprietar,
    cpCodRand,
    cpUnitProductie,
    cpUnitAmenajistica,
    cpHaTotal,
    cpAriTotal,
    cpHaV20,
    cpAriV20,
    cpMentiuniGospodarie,
    cpMentiuniGenerale,
    NrColoanePadure
};

class TLiniePadure : public TLinieAsociata
{
public:
    using TLinieAsociata::TLinieAsociata;

    std::int32_t ID_PADURE = -1;    // -1: not saved yet
    std::int32_t ID_LOCALITATE = 0; // 0: none chosen
    QString Localitate, Proprietar, UnitProductie, UnitAmenajistica;
    std::int64_t HaTotal = 0;
    Currency AriTotal = 0;
    std::int64_t HaV20 = 0;
    Currency AriV20 = 0;
    QString MentiuniGospodarie, MentiuniGenerale;

    // As read: the two surfaces in square metres (written back with every
    // digit while their cells are not changed).
    Currency SuprTotalCitita = 0, SuprV20Citita = 0;

    // Never saved and nothing typed.
    bool EsteGoala() const override;
    void Citeste(Query &q) override;
    void Leaga(Query &q, int numar) const override;
    std::int32_t IdObiect() const override { return ID_PADURE; }
    QStringList Instantaneu() const override;
    void LeagaObiect(Query &q) const override;
    void DupaSalvare() override;

    Currency SuprTotal() const;
    Currency SuprV20() const;
    // A cell's value, with the column's type.
    TZubValoareDate Valoare(int coloana) const;
};

inline const QString MesajFaraLocalitati =
    QStringLiteral("Nu aveti localitati definite. Acestea se pot configura din meniul principal la sectiunea "
                   "\"Configurare \\ Localitati\" a aplicatiei!");
// Every locality of the town, in list order, chosen only from the list.
void VarianteLocalitati(TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj);
inline const QString MesajFaraComponenti =
    QStringLiteral("Nu aveti componenti gospodarie inregistrati. Completati informatii in cap. I !");

// The forests of one household without a window: lines, edits, checks and the save.
class TModelPaduri : public TModelAsocieri
{
public:
    explicit TModelPaduri(TZubVirtualGridList &linii);

    static const TDescriptorAsocieri &Descriptor();
    // The length of the column a typed text goes to (0: not typed).
    static int LungimeColoana(int coloana);
    static bool PoateEdita(int coloana) { return coloana != cpCodRand; }

    TLiniePadure *Linie(int i) const { return static_cast<TLiniePadure *>(TModelAsocieri::Linie(i)); }

    // Appends a new line numbered after the lines there are.
    TLiniePadure &AdaugaPadure();
    // Asks, and on Yes removes the line and keeps its id for the save; true
    // when removed. The question says when other households hold the forest:
    // then the save takes only this household's association away.
    bool StergePadure(TLiniePadure &linie);
    // How many other households hold the forest in the working year.
    int AlteGospodarii(const TLiniePadure &linie) const;

    // Raises what Stocheaza would refuse: a text its column cannot hold, a
    // negative number, a surface its column cannot hold.
    void VerificaValoare(const TLiniePadure &linie, int coloana, const TZubValoareDate &valoare) const;
    // Stores a typed value (a locality chosen from the list: idAles, its id).
    void Stocheaza(TLiniePadure &linie, int coloana, const TZubValoareDate &valoare, int idAles = -1);
    // The choice lists of the locality and the owner columns.
    static void Variante(int coloana, TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj);
    // The checks before saving, in grid order, with the messages and questions
    // to the clerk: a locality, a group-II surface within the total, an owner
    // of the household (or the clerk's leave).
    bool Valideaza() const;
};

} // namespace glebar
