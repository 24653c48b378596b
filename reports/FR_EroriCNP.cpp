/*
 * Reads every member of the working year through QM, each with the household's locality, volume,
 * position and head. It keeps in the memory dataset fMembri the members whose trimmed CNP fails
 * CNPValid, and prints that dataset. When none are kept, the ENimicDeAratat thrown while reading
 * is caught in Tipareste and shown as a message.
 */
#include "reports/FR_EroriCNP.h"

#include "foundation/text/WinUtil.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/ListeRegistru.h"
#include "reports/VaRogAsteptati.h"

namespace glebar {

TFR_EroriCNP::TFR_EroriCNP(QObject *owner)
    : TModulRaport(QStringLiteral("EroriCNP"), TVariabilaLocalitate::Resedinta, owner)
{
    // CAP_GOSPODARIE is one member with the head's kinship code, or NULL if there is none; nulls
    // last puts households missing a locality, volume or position at the end.
    AdaugaQuery(
        QStringLiteral("QM"), QString(),
        QStringLiteral("select CL.DENUMIRE as LOCALITATE, DI.VOL, DI.POZ_NR, M.NUME, M.CNP, "
                       "(select first 1 C.NUME from COMPONENTA C where (C.AN = DI.AN) and "
                       "(C.ID_R = DI.ID_R) and (C.COD_LEG_RUDENIE = ") +
            SqlCodCapGospodarie() +
            QStringLiteral(")) as CAP_GOSPODARIE "
                           "from COMPONENTA M "
                           "join DATE_DE_IDENTIFICARE DI on (DI.AN = M.AN) and (DI.ID_R = M.ID_R) "
                           "left join CFG_LOCALITATI CL on (CL.ID_LOCALITATE = DI.ID_LOCALITATE) "
                           "where (M.AN = :AN) "
                           "order by CL.DENUMIRE nulls last, DI.VOL nulls last, DI.POZ_NR nulls last, "
                           "DI.ID_R, M.COD_LEG_RUDENIE, M.NUME"));
    membri_ = std::make_unique<reporting::MemoryDataset>(
        QStringLiteral("fMembri"),
        QStringList{QStringLiteral("LOCALITATE"), QStringLiteral("VOL"), QStringLiteral("POZ_NR"),
                    QStringLiteral("CAP_GOSPODARIE"), QStringLiteral("NUME"), QStringLiteral("CNP")});
}

TFR_EroriCNP::~TFR_EroriCNP()
{
    R1().UnregisterDatasets();
}

void TFR_EroriCNP::citesteMembri()
{
    // The dataset is emptied first, so each print lists only the members of this run.
    membri_->Close();
    membri_->ClearRows();
    Query &q = QueryDupaNume(QStringLiteral("QM"));
    const auto valoare = [&q](const char *camp) {
        Field &f = q.FieldByName(camp);
        // A NULL field stays Null in the dataset instead of becoming empty text.
        if (f.IsNull())
            return reporting::Value::Null();
        return reporting::Value::Text(f.AsString());
    };
    const auto intreg = [&q](const char *camp) {
        Field &f = q.FieldByName(camp);
        return f.IsNull() ? reporting::Value::Null() : reporting::Value::Integer(f.AsInteger());
    };
    for (q.Open(); !q.Eof(); q.Next()) {
        ContinuaSubPasi();
        // Surrounding spaces are trimmed off before the check, so spaces alone do not get a member
        // listed.
        if (CNPValid(q.FieldByName("CNP").AsStringOrEmpty().trimmed()))
            continue;
        membri_->AppendRow({valoare("LOCALITATE"), intreg("VOL"), intreg("POZ_NR"), valoare("CAP_GOSPODARIE"),
                            valoare("NUME"), valoare("CNP")});
    }
    q.Close();
}

void TFR_EroriCNP::Tipareste(const QDate &data)
{
    try {
        TiparesteRaport(
            [&] {
                // An invalid date prints DATA as empty text.
                SeteazaVariabila(QStringLiteral("DATA"),
                                 data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            },
            [this] {
                citesteMembri();
                // The throw leaves TiparesteRaport before the dataset is registered, and it is
                // caught below.
                if (membri_->RowCount() == 0)
                    throw ENimicDeAratat{
                        QStringLiteral("Nu exista membri ai gospodariilor fara CNP valid in anul %1.")
                            .arg(DM->AnulDeLucru)};
                R1().RegisterDataset(membri_.get());
            });
    } catch (const ENimicDeAratat &e) {
        Intrebari().Mesaj(e.Mesaj);
    }
}

} // namespace glebar
