/*
 * A small agricultural register for tests of issued documents, built in one constructor. The
 * constructor fills the database of a RegistruMic: the town hall, two signature sets, land
 * categories and areas, usage rows, animals, parcels, earlier documents with their detail values,
 * and emblems. It then copies the report layouts into a temporary program folder. Last, it opens a
 * TDM on the same database, with that folder and working year 2012. Tests read the finished state
 * through the three public members.
 */
#pragma once

// A small register for the issued documents: RegistruMic (working year 2012)
// with the town hall's name, signatures, land, animals, parcels and a few
// documents issued earlier for household 1, and a data module over it whose
// program folder holds the document layouts of data/Rapoarte.

#include "register/DM.h"
#include "tests/register/EmblemeTest.h"
#include "tests/register/PozitiiFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace glebar::test {

class RegistruDocumente
{
public:
    RegistruDocumente()
    {
        RegistruMic &r = *Registru;
        r.Executa(
            QStringLiteral("update CONFIGURARE set DENUMIRE_PRIMARIE = 'Primaria Vadu', JUDET = 'Cluj', "
                           "LOCALITATE = 'Vadu'"));
        const QString semnatura = QStringLiteral(
            "insert into SEMNATURI (ID_DOCUMENT, DOCUMENT, NR, NUME_FCTIE_1, SEMN_FCTIE_1, NUME_FCTIE_2, "
            "SEMN_FCTIE_2, NUME_FCTIE_3, SEMN_FCTIE_3, NUME_FCTIE_4, SEMN_FCTIE_4, NUME_FCTIE_5, "
            "SEMN_FCTIE_5) "
            "values (:I, 'Adeverinta', :I, :N1, :S1, :N2, :S2, :N3, :S3, '', '', '', '')");
        // Row 1 has only two named functions; the null QStrings leave the third name and signature
        // empty.
        r.Executa(semnatura,
                  {1, QStringLiteral("Primar"), QStringLiteral("ION PRIMARU"), QStringLiteral("Secretar"),
                   QStringLiteral("ANA SECRETARU"), QString(), QString()});
        // Row 2 fills all three functions, so this set has a third signer where row 1 has none.
        r.Executa(semnatura, {2, QStringLiteral("Secretar"), QStringLiteral("ANA SECRETARU"),
                              QStringLiteral("Viceprimar"), QStringLiteral("DAN VICE"),
                              QStringLiteral("primar"), QStringLiteral("DAN INLOCUITOR")});

        // land categories of 2012: three leaves of the list, a total, one leaf outside the list
        const QString categorie =
            QStringLiteral("insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, FORMULA, "
                           "STANDARD, VIZIBIL) values (2012, :I, :C, "
                           ":D, :F, 'D', 'D')");
        r.Executa(categorie, {1, QStringLiteral("01"), QStringLiteral("Arabil"), QString()});
        r.Executa(categorie, {2, QStringLiteral("02"), QStringLiteral("Pasuni"), QString()});
        r.Executa(categorie, {3, QStringLiteral("07"), QStringLiteral("Vii"), QString()});
        // The Total row's formula adds codes 01, 02 and 07, so Livezi (code 08, id 5) stays
        // outside every sum.
        r.Executa(categorie, {4, QStringLiteral("10"), QStringLiteral("Total"), QStringLiteral("01+02+07")});
        r.Executa(categorie, {5, QStringLiteral("08"), QStringLiteral("Livezi"), QString()});
        const QString teren = QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR, "
                                             "MENTIUNI) values (2012, 1, :C, :S, :M)");
        // Areas are bound as strings such as "12345.6789", so they go through the driver's decimal
        // conversion rather than a float.
        r.Executa(teren, {1, QStringLiteral("12345.6789"), QStringLiteral("irigat")});
        // Category 3 gets a null area and a note of only spaces; categories 2 and 4 get no row at
        // all.
        r.Executa(teren, {3, QVariant(), QStringLiteral("  ")});
        // Land is recorded for Livezi, the category outside the total, with a null note.
        r.Executa(teren, {5, QStringLiteral("30000"), QVariant()});
        // chapter III row 01
        r.Executa(QStringLiteral("insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, "
                                 "VIZIBIL) values (2012, 1, "
                                 "'01', 'Suprafata agricola', 'D', 'D')"));
        r.Executa(
            QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, MENTIUNI) values "
                           "(2012, 1, 1, 25050.5, 'in arenda')"));
        // household 2 owns less than it uses: rows 01 and 17 differ
        r.Executa(QStringLiteral("insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, FORMULA, "
                                 "STANDARD, VIZIBIL) values (2012, 2, '17', 'Suprafata agricola utilizata "
                                 "(01+02-09)', '01+02-09', 'D', 'D')"));
        const QString utilizare =
            QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, "
                           "MENTIUNI) values (2012, 2, :M, :S, '')");
        // For household 2, row 01 stores 53415 and row 17 stores 148703, so the two rows differ.
        r.Executa(utilizare, {1, QStringLiteral("53415")});
        r.Executa(utilizare, {2, QStringLiteral("148703")});

        // chapter VII as shipped, and a row of the town hall's own beside it
        r.AnimaleLivrate(2012);
        // The extra animal row has code 73 and STANDARD 'N', beside the rows added by
        // AnimaleLivrate. Its name is bound as a parameter because it holds a non-ASCII letter.
        r.Executa(QStringLiteral("insert into CFG_ANIMALE_DOMESTICE (AN, ID_ANIMAL_DOM, COD_RAND, DENUMIRE, "
                                 "FORMULA, STANDARD, VIZIBIL) values (2012, 1, '73', :D, null, 'N', 'D')"),
                  {QStringLiteral("Struţi")});
        // household 1: three dairy cows (the totals above them as the editor
        // stores them) and a sheep
        for (const char *cod : {"01", "13", "15", "17"})
            r.Animal(2012, 1, QLatin1String(cod), 3);
        // Codes 32 and 33 each get 1, next to the value 3 stored for each of codes 01, 13, 15 and
        // 17.
        r.Animal(2012, 1, QStringLiteral("32"), 1);
        r.Animal(2012, 1, QStringLiteral("33"), 1);

        r.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (1, 1, 'La Pod')"));
        const QString parcela = QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, ID_LOC, "
                                               "NR_BF) values (2012, :P, :L, :C, :B)");
        // Parcel 10 lies in Vadu at place 1 ("La Pod") with number 77. Parcel 11 in Stefanesti has
        // neither a place nor a number.
        r.Executa(parcela, {10, RegistruMic::Vadu, 1, 77});
        r.Executa(parcela, {11, RegistruMic::Stefanesti, QVariant(), QVariant()});
        const QString asociere = QStringLiteral(
            "insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, MENTIUNI) values (2012, :P, 1, :M)");
        r.Executa(asociere, {10, QStringLiteral("mostenire")});
        r.Executa(asociere, {11, QVariant()});
        const QString suprafata = QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, "
                                                 "ID_CAT_TEREN, SUPR_IV, SUPR_EV) values (2012, 1, :P, "
                                                 ":C, :I, :E)");
        r.Executa(suprafata, {10, 1, QStringLiteral("10000"), QStringLiteral("2500")});
        // Parcel 10 also carries category 4, the Total, with 12500 inside, which equals its
        // category 1 split of 10000 plus 2500.
        r.Executa(suprafata, {10, 4, QStringLiteral("12500"), QStringLiteral("0")});
        r.Executa(suprafata, {11, 2, QStringLiteral("5000"), QVariant()}); // no part outside the village

        // documents issued earlier: two of "Tip" (the later one first by date), one of another type
        const QString document = QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, "
                                                "TIP_DOCUMENT, FISIER_RAPORT, NR, DATA) values "
                                                "(2012, 1, :I, :T, 'X.fr3', :I, :D)");
        // ID_DOCUMENT and NR again share :I. Documents 1 and 2 are of type "Tip" and document 3 is
        // of another type.
        r.Executa(document, {1, QStringLiteral("Tip"), QDate(2012, 1, 10)});
        r.Executa(document, {2, QStringLiteral("Tip"), QDate(2012, 2, 1)});
        r.Executa(document, {3, QStringLiteral("Alt tip"), QDate(2012, 3, 1)});
        const QString valoare =
            QStringLiteral("insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, "
                           "IDENTIFICATOR, VALOARE) "
                           "values (:I, :D, :N, :V)");
        // Detail ids 1 to 5 are fixed by hand: documents 1 and 2 each get a Scop and a Serviciu
        // value, document 3 only a Scop.
        r.Executa(valoare, {1, 1, QStringLiteral("Scop"), QStringLiteral("banca")});
        r.Executa(valoare, {2, 1, QStringLiteral("Serviciu"), QStringLiteral("Primaria Vadu")});
        r.Executa(valoare, {3, 2, QStringLiteral("Scop"), QStringLiteral("APIA")});
        r.Executa(valoare, {4, 2, QStringLiteral("Serviciu"), QStringLiteral("Registrul agricol")});
        r.Executa(valoare, {5, 3, QStringLiteral("Scop"), QStringLiteral("altceva")});
        // Both emblems are stored as one line (IDX_LINIE 1) of TextEmblema data for a 40 by 40
        // size, in different colours.
        const QString emblema = QStringLiteral(
            "insert into CFG_EMBLEME (COD_EMBLEMA, IDX_LINIE, DATE_EMBLEMA) values (:C, 1, :D)");
        r.Executa(emblema, {QStringLiteral("NATIONALA"), TextEmblema(QSize(40, 40), Qt::darkBlue)});
        r.Executa(emblema, {QStringLiteral("RESEDINTA"), TextEmblema(QSize(40, 40), Qt::darkRed)});
        // Both generators are raised to 100, so ids generated later start above the hand-picked
        // ids 1 to 5 used above.
        r.Executa(QStringLiteral("set generator G_ID_DOCUMENT to 100"));
        r.Executa(QStringLiteral("set generator G_ID_DOCUMENT_EMIS_DETALIU to 100"));

        // The Rapoarte subfolder is created first, because QFile::copy does not create missing
        // directories. A copy into an absent folder would fail silently here, since return values
        // are ignored.
        QDir(Program.path()).mkpath(QStringLiteral("Rapoarte"));
        const QDir rapoarte(sourceDir() + QStringLiteral("/data/Rapoarte"));
        // Every file of the source tree's data/Rapoarte is copied. The temporary folder is fresh,
        // so no destination exists yet, which QFile::copy requires.
        for (const QString &f : rapoarte.entryList(QDir::Files))
            QFile::copy(rapoarte.filePath(f), Program.filePath(QStringLiteral("Rapoarte/") + f));
        QFile::copy(binDir() + QStringLiteral("/adeverinte.bin"),
                    Program.filePath(QStringLiteral("adeverinte.bin")));

        // The data module is built only after all inserts. It takes the register's database name,
        // so it reads the same data through its own connection.
        Dm = std::make_unique<TDM>();
        Dm->DirectorProgram = Program.path();
        Dm->Db.SetDatabaseName(r.Db.DatabaseName());
        Dm->Db.Open();
        // The program folder is assigned before the module is activated, and the working year is
        // set only after activation.
        Dm->ActiveazaModul();
        Dm->AnulDeLucru = 2012;
    }

    // Members are built in declaration order, so this temporary folder exists before the
    // constructor body runs. It is destroyed last, after Dm and Registru, together with the copied
    // files.
    QTemporaryDir Program;
    // Built before the constructor body, which relies on its database being ready for Executa.
    std::unique_ptr<RegistruMic> Registru = std::make_unique<RegistruMic>();
    // Stays empty until the end of the constructor and is destroyed first, before the register
    // whose database it opened.
    std::unique_ptr<TDM> Dm;
};

} // namespace glebar::test
