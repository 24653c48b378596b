#include "reports/FR_EroriParceleCategFolMultiple.h"

#include "platform/database/Query.h"
#include "register/Intrebari.h"
#include "reports/ListeRegistru.h"
#include "reports/ProgresGospodarii.h"

namespace glebar {

TFR_EroriParceleCategFolMultiple::TFR_EroriParceleCategFolMultiple(QObject *owner)
    : TModulRaport(QStringLiteral("EroriParceleCategFolMultiple"), TVariabilaLocalitate::Resedinta, owner)
{
    AdaugaQuery(QStringLiteral("Cursor_IDR"), QString(),
                QStringLiteral("select distinct SP.ID_R, SP.AN from SUPR_PARCELA SP "
                               "where exists (select 1 from SUPR_PARCELA SP2 where (SP2.AN = SP.AN) and "
                               "(SP2.ID_R = SP.ID_R) and (SP2.ID_PARCELA = SP.ID_PARCELA) and "
                               "(SP2.ID_CAT_TEREN <> SP.ID_CAT_TEREN)) "
                               "order by SP.AN, SP.ID_R"));
    AdaugaQuery(QStringLiteral("QDI"), QStringLiteral("fDI"), SqlIdentificareGospodarie());
    AdaugaQuery(QStringLiteral("QP"), QStringLiteral("fP"), SqlParceleGospodarie());
    AdaugaQuery(QStringLiteral("QPF"), QStringLiteral("fPF"),
                SqlIdentificareGospodarie(QStringLiteral("(DI.TIP in (1,2))")));
    AdaugaQuery(QStringLiteral("QPJ"), QStringLiteral("fPJ"),
                SqlIdentificareGospodarie(QStringLiteral("(DI.TIP in (3,4))")));
}

void TFR_EroriParceleCategFolMultiple::Tipareste()
{
    gospodarii_ = 0;
    try {
        TiparestePeGospodarii({.DupaLegare = {}, .VariabileProprii = {}, .Bucla = [this] { bucla(); }});
    } catch (const ENimicDeAratat &e) {
        Intrebari().Mesaj(e.Mesaj);
    }
}

void TFR_EroriParceleCategFolMultiple::bucla()
{
    Query &cursor = QueryDupaNume(QStringLiteral("Cursor_IDR"));
    int total = 0;
    for (cursor.Open(); !cursor.Eof(); cursor.Next())
        ++total;
    cursor.Close();
    if (total == 0)
        throw ENimicDeAratat{
            QStringLiteral("Nu exista parcele inscrise cu mai multe categorii de folosinta.")};
    TProgresGospodarii progres(total);
    progres_ = &progres;
    struct TLaFinal
    {
        TProgresGospodarii *&p;
        ~TLaFinal() { p = nullptr; }
    } laFinal{progres_};
    const QStringList detalii{QStringLiteral("QDI"), QStringLiteral("QP"), QStringLiteral("QPF"),
                              QStringLiteral("QPJ")};
    bool continua = true;
    for (cursor.Open(); !cursor.Eof() && continua; cursor.Next()) {
        const int an = cursor.FieldByName("AN").AsInteger();
        const int idR = cursor.FieldByName("ID_R").AsInteger();
        for (const QString &nume : detalii) {
            Query &q = QueryDupaNume(nume);
            q.Close();
            q.ParamByName("AN").SetAsInteger(an);
            q.ParamByName("ID_R").SetAsInteger(idR);
        }
        // fPF and fPJ open when the layout first reads them
        QueryDupaNume(QStringLiteral("QDI")).Open();
        QueryDupaNume(QStringLiteral("QP")).Open();
        AdaugaPagini();
        ++gospodarii_;
        if (DupaGospodarie)
            DupaGospodarie(gospodarii_);
        continua = progres.Dupa(gospodarii_, R1().Pages().Count());
    }
    cursor.Close();
}

} // namespace glebar
