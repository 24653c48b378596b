#include "register/editor/ParceleGospodarie.h"

#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "foundation/text/ZubValoareDate.h"
#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

TSuprafataParcela TLinieParcela::PentruCentralizator() const
{
    TSuprafataParcela p;
    if (IdCategorie != -1)
        p.IdCatTeren = IdCategorie;
    p.Intravilan = SuprafataDinHaAri(HaIntravilan, AriIntravilan);
    p.Extravilan = SuprafataDinHaAri(HaExtravilan, AriExtravilan);
    return p;
}

TStructuraParcele StructuraParcele(int an)
{
    const std::array<bool, 3> taburi = TaburiTerenuri(an); // raises for an unknown year
    TStructuraParcele s;
    if (!taburi[1])
        return s;
    using C = TContinutParcela;
    const bool nou = an >= 2010;
    const QString denumire = nou ? QStringLiteral("Denumirea parcelei / tarlalei / solei")
                                 : QStringLiteral("Denumirea parcelei / tarlalei");
    const QString localizare = nou ? QStringLiteral("Localizare parcelei / tarla / sola")
                                   : QStringLiteral("Localizare parcela / tarla");
    const QString suprafata = QStringLiteral("Suprafata");
    s.InaltimeHeader = nou ? 96 : 64;
    s.Coloane.push_back({QStringLiteral("Instrainat"), {}, {}, taCenter, atString, 64, C::Instrainat});
    if (!nou)
        s.Coloane.push_back({QStringLiteral("Nr. crt."), {}, {}, taCenter, atInteger, 64, C::NrCrt});
    s.Coloane.push_back(
        {QStringLiteral("Localitate"), denumire, {}, taLeftJustify, atString, 128, C::Localitate});
    s.Coloane.push_back(
        {QStringLiteral("Loc (den. populara)"), denumire, {}, taLeftJustify, atString, 64, C::Loc});
    if (nou)
        s.Coloane.push_back({QStringLiteral("Cod rand"), {}, {}, taCenter, atString, 64, C::CodRand});
    for (const auto &[umbrela, ha, ari] : {std::tuple{"Intravilan", C::HaIntravilan, C::AriIntravilan},
                                           std::tuple{"Extravilan", C::HaExtravilan, C::AriExtravilan}}) {
        s.Coloane.push_back(
            {QStringLiteral("ha"), suprafata, QLatin1String(umbrela), taRightJustify, atInteger, 32, ha});
        s.Coloane.push_back({QStringLiteral("ari"), suprafata, QLatin1String(umbrela), taRightJustify,
                             atCurrency4Zecimale, 48, ari});
    }
    s.Coloane.push_back(
        {nou ? QStringLiteral(
                   "Nr. topografic al parcelei / tarlalei / solei sau denumirea locului, potrivit "
                   "toponomiei / denumirii specifice zonei respective, astfel cum este cunoscuta de "
                   "localnici")
             : QStringLiteral("Nr. topo"),
         localizare,
         {},
         taCenter,
         atString,
         nou ? 256 : 64,
         C::Top});
    s.Coloane.push_back(
        {nou ? QStringLiteral("C.F. \nNr. cadastral sau topografic si nr. de carte funciara dupa caz")
             : QStringLiteral("C.F."),
         localizare,
         {},
         taCenter,
         atString,
         nou ? 96 : 64,
         C::Cf});
    s.Coloane.push_back(
        {QStringLiteral("Categoria de folosinta"), {}, {}, taLeftJustify, atString, 176, C::Categorie});
    if (nou)
        s.Coloane.push_back({QStringLiteral("Nr. bloc fizic"), {}, {}, taCenter, atInteger, 64, C::NrBf});
    s.Coloane.push_back({QStringLiteral("Adresa / Mentiuni"), {}, {}, taCenter, atString, 128, C::Mentiuni});
    return s;
}

namespace {

QString Text(Query &q, const char *camp)
{
    Field &f = q.FieldByName(QLatin1String(camp));
    return f.IsNull() ? QString() : f.AsString();
}

std::optional<std::int32_t> Numar(Query &q, const char *camp)
{
    Field &f = q.FieldByName(QLatin1String(camp));
    return f.IsNull() ? std::nullopt : std::optional<std::int32_t>(f.AsInteger());
}

} // namespace

void IncarcaParcele(TZubVirtualGridList &linii, int idR)
{
    static const QString sqlParcele = QStringLiteral(
        "select P.ID_PARCELA, P.ID_LOCALITATE, P.ID_LOC, P.CF, P.TOP, P.NR_PARCELA, P.NR_TARLA, "
        "P.NR_CADASTRAL, "
        "P.VECIN_N, P.VECIN_S, P.VECIN_E, P.VECIN_V, P.TITLU_PROP_NR, P.TITLU_PROP_SERIA, P.DATE_TEHNICE, "
        "P.MENT_MOD_DETINERE, P.MENT_ACT_DOBANDIRE, P.MENT_ACT_INSTRAINARE, P.MENT_ARABIL_INTRA_HA, "
        "P.MENT_ARABIL_INTRA_ARI, P.NR_BF, AP.MENTIUNI, AP.VANDUT, CL.DENUMIRE as LOCALITATE, L.DENUMIRE as "
        "LOCUL "
        "from PARCELE P inner join ASOCIERE_PARCELA AP on (AP.ID_PARCELA = P.ID_PARCELA) and (AP.AN = P.AN) "
        "left join CFG_LOCALITATI CL on P.ID_LOCALITATE = CL.ID_LOCALITATE "
        "left join LOCURI L on P.ID_LOC = L.ID_LOC "
        "where (P.AN = :AN) and (AP.ID_R = :ID_R) order by P.ID_PARCELA");
    // the household's first surface row of the parcel; one of a category the year does not know comes last
    static const QString sqlSuprafete = QStringLiteral(
        "select first 1 SP.SUPR_IV, SP.SUPR_EV, CCT.ID_CAT_TEREN, CCT.COD_RAND, CCT.DENUMIRE from "
        "SUPR_PARCELA SP "
        "left join CFG_CATEG_TEREN CCT on (SP.AN = CCT.AN) and (SP.ID_CAT_TEREN = CCT.ID_CAT_TEREN) "
        "where (SP.AN = :AN) and (SP.ID_R = :ID_R) and (SP.ID_PARCELA = :ID_PARCELA) "
        "order by CCT.COD_RAND_INT nulls last, CCT.COD_RAND nulls last");
    TActualizareGrid actualizare(linii.Grid());
    {
        linii.Clear();
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        std::vector<TLinieParcela *> citite;
        {
            Query &q = *gQ1;
            QueryFolosit folosit(q, sqlParcele);
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            q.ParamByName("ID_R").SetAsInteger(idR);
            for (q.Open(); !q.Eof(); q.Next()) {
                auto l = std::make_unique<TLinieParcela>(linii);
                l->NrCrt = CompleteazaLaStanga(QString::number(linii.Count() + 1), 2, QLatin1Char('0'));
                l->ID_PARCELA = q.FieldByName("ID_PARCELA").AsInteger();
                l->ID_LOCALITATE = Numar(q, "ID_LOCALITATE").value_or(-1);
                l->ID_LOC = Numar(q, "ID_LOC").value_or(-1);
                l->Localitate = Text(q, "LOCALITATE");
                l->Loc = Text(q, "LOCUL");
                l->CF = Text(q, "CF");
                l->TOP = Text(q, "TOP");
                l->NR_PARCELA = Text(q, "NR_PARCELA");
                l->NR_TARLA = Text(q, "NR_TARLA");
                l->NR_CADASTRAL = Text(q, "NR_CADASTRAL");
                l->VECIN_N = Text(q, "VECIN_N");
                l->VECIN_S = Text(q, "VECIN_S");
                l->VECIN_E = Text(q, "VECIN_E");
                l->VECIN_V = Text(q, "VECIN_V");
                l->TITLU_PROP_NR = Text(q, "TITLU_PROP_NR");
                l->TITLU_PROP_SERIA = Text(q, "TITLU_PROP_SERIA");
                l->DATE_TEHNICE = Text(q, "DATE_TEHNICE");
                l->MENT_MOD_DETINERE = Text(q, "MENT_MOD_DETINERE");
                l->MENT_ACT_DOBANDIRE = Text(q, "MENT_ACT_DOBANDIRE");
                l->MENT_ACT_INSTRAINARE = Text(q, "MENT_ACT_INSTRAINARE");
                l->MENT_ARABIL_INTRA_HA = Numar(q, "MENT_ARABIL_INTRA_HA");
                l->MENT_ARABIL_INTRA_ARI = Numar(q, "MENT_ARABIL_INTRA_ARI");
                l->NR_BF = Numar(q, "NR_BF");
                l->Mentiuni = Text(q, "MENTIUNI");
                l->Vandut = Text(q, "VANDUT") == QLatin1String("DA");
                citite.push_back(linii.Add(std::move(l)));
            }
        }
        Query &q = *gQ2;
        QueryFolosit folosit(q, sqlSuprafete);
        for (TLinieParcela *l : citite) {
            q.Close();
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            q.ParamByName("ID_R").SetAsInteger(idR);
            q.ParamByName("ID_PARCELA").SetAsInteger(l->ID_PARCELA);
            q.Open();
            if (q.Eof())
                continue;
            if (!q.Fields(2).IsNull()) {
                l->IdCategorie = q.Fields(2).AsInteger();
                l->Categorie = Text(q, "COD_RAND") + QStringLiteral(" | ") + Text(q, "DENUMIRE");
            }
            const Currency iv = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsCurrency();
            const Currency ev = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsCurrency();
            l->HaIntravilan = HaDinSuprafata(iv);
            l->AriIntravilan = AriDinSuprafata(iv);
            l->HaExtravilan = HaDinSuprafata(ev);
            l->AriExtravilan = AriDinSuprafata(ev);
        }
    }
}

TZubValoareDate ValoareParcela(const TLinieParcela &linie, TContinutParcela continut)
{
    TZubValoareDate v;
    using C = TContinutParcela;
    switch (continut) {
    case C::Instrainat:
        v.SetAsString(linie.Vandut ? QStringLiteral("X") : QString());
        break;
    case C::NrCrt:
        v.SetAsInteger(linie.NrCrt.toInt());
        break;
    case C::CodRand:
        v.SetAsString(linie.NrCrt);
        break;
    case C::Localitate:
        v.SetAsString(linie.Localitate);
        break;
    case C::Loc:
        v.SetAsString(linie.Loc);
        break;
    case C::HaIntravilan:
        v.SetAsInteger(std::int32_t(linie.HaIntravilan));
        break;
    case C::AriIntravilan:
        v.SetAsCurrency4Zecimale(linie.AriIntravilan);
        break;
    case C::HaExtravilan:
        v.SetAsInteger(std::int32_t(linie.HaExtravilan));
        break;
    case C::AriExtravilan:
        v.SetAsCurrency4Zecimale(linie.AriExtravilan);
        break;
    case C::Top:
        v.SetAsString(linie.TOP);
        break;
    case C::Cf:
        v.SetAsString(linie.CF);
        break;
    case C::Categorie:
        v.SetAsString(linie.Categorie);
        break;
    case C::NrBf:
        v.SetAsInteger(linie.NR_BF.value_or(0));
        break;
    case C::Mentiuni:
        v.SetAsString(linie.Mentiuni);
        break;
    }
    return v;
}

} // namespace glebar
