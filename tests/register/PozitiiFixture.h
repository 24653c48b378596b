#pragma once

// A small register for the tests of the main list and the searches: a new
// database (working year 2012) with three localities and a few households
// whose house numbers, heads, names and NULLs show the faults.

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/HelperCapitole.h"
#include "register/schema/Schema.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace glebar::test {

class RegistruMic
{
public:
    // Localities: "Vadu" (RANG 0), "Ştefăneşti" (1), "Albeşti" (2, no position).
    enum { Vadu = 1, Stefanesti = 2, Albesti = 3 };

    // With umple false the database holds only the schema.
    explicit RegistruMic(bool umple = true)
    {
        const QString cale = QDir(dir_.path()).filePath(QStringLiteral("registru.fdb"));
        CreateRegisterDatabase(cale, 2012);
        Db.SetDatabaseName(cale);
        Db.Open();
        Tr = std::make_unique<Transaction>(Db);
        if (!umple)
            return;
        Localitate(Vadu, QStringLiteral("Vadu"), 0);
        Localitate(Stefanesti, QStringLiteral("Ştefăneşti"), 1);
        Localitate(Albesti, QStringLiteral("Albeşti"), 2);
        // the kinships the members name, so that the editor can save them
        Executa(QStringLiteral("insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values ('1', 'Cap de "
                               "gospodarie')"));
        Executa(QStringLiteral(
            "insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values ('2', 'Sot/sotie')"));

        // 2012, the working year
        Pozitie(2012, 1, Vadu, 1, 7, 5, QStringLiteral("Morii"), QStringLiteral("12A"));
        Membru(2012, 1, QStringLiteral("POPESCU IONEL"), QStringLiteral("1"),
               QStringLiteral("1750101123456"));
        Membru(2012, 1, QStringLiteral("POPESCU MARIA"), QStringLiteral("2"),
               QStringLiteral("2780202123456"));
        Pozitie(2012, 2, Vadu, 2, 1, 10, QStringLiteral("Morii"), QStringLiteral("3"));
        Membru(2012, 2, QStringLiteral("IONESCU ANA"), QStringLiteral("2"), QStringLiteral("2800303123456"));
        Membru(2012, 2, QStringLiteral("POP VASILE"), QStringLiteral("1"), QStringLiteral("1790404123456"));
        Pozitie(2012, 3, Stefanesti, 3, 2, 1, QVariant(), QVariant()); // no member
        Pozitie(2012, 4, Vadu, 4, QVariant(), 21, QStringLiteral("Gării"), QStringLiteral("fn"));
        Membru(2012, 4, QStringLiteral("ŞTEFĂNESCU O'BRIEN"), QStringLiteral("1"),
               QStringLiteral("1650505123456"));
        Pozitie(2012, 5, Vadu, 1, 1, 100, QStringLiteral("Apelor"), QStringLiteral("7"));
        Membru(2012, 5, QStringLiteral("bădescu ion"), QStringLiteral("1"), QStringLiteral("1700606123456"));

        // 2011: household 1 again, and one with three POPESCU members
        Pozitie(2011, 1, Vadu, 1, 7, 5, QStringLiteral("Morii"), QStringLiteral("12A"));
        Membru(2011, 1, QStringLiteral("POPESCU IONEL"), QStringLiteral("1"),
               QStringLiteral("1750101123456"));
        Pozitie(2011, 7, Stefanesti, 1, 1, 2, QStringLiteral("Lunca"), QStringLiteral("4"));
        for (const char *nume : {"POPESCU DAN", "POPESCU ELENA", "POPESCU RADU"})
            Membru(2011, 7, QString::fromLatin1(nume), QStringLiteral("2"), QString());
    }

    void Executa(const QString &sql, const QVariantList &valori = {})
    {
        TransactionGuard garda(*Tr);
        Query q(*Tr);
        q.SetSQL(sql);
        for (int i = 0; i < valori.size(); ++i) {
            Param &p = q.Params(i);
            if (valori[i].isNull())
                p.Clear();
            else if (valori[i].typeId() == QMetaType::Int)
                p.SetAsInteger(valori[i].toInt());
            else if (valori[i].typeId() == QMetaType::QDate)
                p.SetAsDate(valori[i].toDate());
            else
                p.SetAsString(valori[i].toString());
        }
        q.ExecQuery();
        garda.Commit();
    }

    int Numar(const QString &sql)
    {
        TransactionGuard garda(*Tr);
        Query q(*Tr);
        q.SetSQL(sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }

    void Localitate(int id, const QVariant &denumire, const QVariant &rang)
    {
        Executa(
            QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (:I, :D, :R)"),
            {id, denumire, rang});
    }

    void Pozitie(int an, int idR, const QVariant &localitate, const QVariant &tip, const QVariant &vol,
                 const QVariant &pozNr, const QVariant &strada, const QVariant &nr)
    {
        Executa(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR, "
                               "ADR_STR, ADR_NR) values (:A, :R, :L, :T, :V, :P, :S, :N)"),
                {an, idR, localitate, tip, vol, pozNr, strada, nr});
    }

    void Membru(int an, int idR, const QString &nume, const QString &codRudenie, const QVariant &cnp)
    {
        Executa(QStringLiteral(
                    "insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE, CNP) values (:A, :R, :N, "
                    ":C, :P)"),
                {an, idR, nume, codRudenie, cnp});
    }

    // The rows of the chapter of the symbol ("02": the land categories, "07":
    // the animals) the program ships (cfg_cap.bin of the build) as the year's
    // standard rows, their ids from 1001 on (clear of the ids the tests write
    // by hand).
    void NomenclatorLivrat(int an, const char *simbol)
    {
        const TListaCapitole capitole(binDir());
        for (const TNomenclatorCapitol &n : NomenclatoareCapitole) {
            if (QLatin1String(n.Simbol) != QLatin1String(simbol))
                continue;
            Executa(QStringLiteral("set generator G_%1 to 1000").arg(QLatin1String(n.ColoanaId)));
            Transaction tr(Db);
            TransactionGuard garda(tr);
            Query q1(tr), q2(tr);
            ActualizeazaRandStandard(q1, q2, an, capitole, n);
            garda.Commit();
        }
    }
    void AnimaleLivrate(int an) { NomenclatorLivrat(an, "07"); }

    // The household's heads on the standard chapter VII row of the code.
    void Animal(int an, int idR, const QString &codRand, int capete)
    {
        Executa(QStringLiteral("insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1) select AN, "
                               "cast(:R as integer), ID_ANIMAL_DOM, cast(:C as integer) from "
                               "CFG_ANIMALE_DOMESTICE where (AN = :A) and "
                               "(STANDARD = 'D') and (COD_RAND = :COD)"),
                {idR, capete, an, codRand});
    }

private:
    QTemporaryDir dir_; // outlives the connection

public:
    Database Db;
    std::unique_ptr<Transaction> Tr;
};

} // namespace glebar::test
