// The selection wizard's SQL fragments and summaries, without a window.

#include "reports/SelectiePozitii.h"

#include <QTest>

using namespace glebar;

// Each test calls a step function directly and compares its outputs: the SQL condition, the
// summary, and the refusal message, which stays empty when the step is accepted.
class TstSelectiePozitii : public QObject
{
    Q_OBJECT

private slots:
    void tipPersoana_data()
    {
        QTest::addColumn<int>("bifate"); // bit 0 is type 1
        QTest::addColumn<QString>("conditie");
        QTest::addColumn<QString>("rezumat");
        QTest::addColumn<QString>("refuz");
        QTest::newRow("1") << 1 << "(  (TIP = 1) )"
                           << "   PF (loc.);"
                           << "";
        // 5 sets bits 0 and 2, so types 1 and 3 are ticked and their tests are joined with " or ".
        QTest::newRow("1 and 3") << 5 << "(  (TIP = 1)  or (TIP = 3) )"
                                 << "   PF (loc.);   PJ (loc.);"
                                 << "";
        // 10 sets bits 1 and 3, which ticks types 2 and 4.
        QTest::newRow("2 and 4") << 10 << "(  (TIP = 2)  or (TIP = 4) )"
                                 << "   PF (str.)   PJ (str.);"
                                 << "";
        QTest::newRow("3") << 4 << "(  (TIP = 3) )"
                           << "   PJ (loc.)"
                           << "";
        // 15 ticks all four types.
        QTest::newRow("all") << 15 << "(  (TIP = 1)  or (TIP = 2)  or (TIP = 3)  or (TIP = 4) )"
                             << "   PF (loc.);   PF (str.);   PJ (loc.);   PJ (str.);"
                             << "";
        // With no type ticked, the step is refused with MesajFaraTipPersoana and gives no
        // condition.
        QTest::newRow("none") << 0 << ""
                              << "" << MesajFaraTipPersoana;
    }
    void tipPersoana()
    {
        QFETCH(int, bifate);
        QFETCH(QString, conditie);
        QFETCH(QString, rezumat);
        QFETCH(QString, refuz);
        // Expands the mask into four ticks, where the first tick is type 1.
        const TPasSelectie pas =
            PasTipPersoana({(bifate & 1) != 0, (bifate & 2) != 0, (bifate & 4) != 0, (bifate & 8) != 0});
        QCOMPARE(pas.Refuz, refuz);
        QCOMPARE(pas.Conditie, conditie);
        // The summary is checked only for accepted steps; the refused rows give no summary to
        // compare.
        if (pas.Acceptat())
            QCOMPARE(pas.Rezumat, rezumat);
    }

    void localitati_data()
    {
        QTest::addColumn<bool>("toate");
        QTest::addColumn<int>("bifate"); // of A (1), B (2), C (3)
        QTest::addColumn<QString>("conditie");
        QTest::addColumn<QString>("rezumat");
        QTest::addColumn<QString>("refuz");
        // With "all", the ticks are ignored: A is ticked here, yet no condition is added.
        QTest::newRow("all") << true << 1 << ""
                             << "Toate localităţile"
                             << "";
        // Mask 3 ticks A and B; their ids 1 and 2 go into one IN list, and their names are joined
        // with commas in the summary.
        QTest::newRow("A and B") << false << 3 << "(ID_LOCALITATE IN (1, 2) )"
                                 << "A, B"
                                 << "";
        // Mask 4 ticks only C, the last element.
        QTest::newRow("C, the last") << false << 4 << "(ID_LOCALITATE IN (3) )"
                                     << "C"
                                     << "";
        QTest::newRow("none ticked") << false << 0 << ""
                                     << "" << MesajFaraLocalitati;
    }
    void localitati()
    {
        QFETCH(bool, toate);
        QFETCH(int, bifate);
        QFETCH(QString, conditie);
        QFETCH(QString, rezumat);
        QFETCH(QString, refuz);
        // Each element gives a name, an id and whether it is ticked.
        const std::vector<TElementBifat> lista = {
            {"A", 1, (bifate & 1) != 0}, {"B", 2, (bifate & 2) != 0}, {"C", 3, (bifate & 4) != 0}};
        const TPasSelectie pas = PasLocalitati(toate, lista);
        QCOMPARE(pas.Refuz, refuz);
        QCOMPARE(pas.Conditie, conditie);
        if (pas.Acceptat())
            QCOMPARE(pas.Rezumat, rezumat);
    }

    void strazi_data()
    {
        QTest::addColumn<bool>("toate");
        QTest::addColumn<int>("bifate"); // of Morii (locality 1), O'Neil (locality 2)
        QTest::addColumn<QString>("conditie");
        QTest::addColumn<QString>("rezumat");
        QTest::addColumn<QString>("refuz");
        QTest::newRow("all") << true << 0 << ""
                             << "Toate străzile"
                             << "";
        // The apostrophe is doubled inside the SQL literal but shown once in the summary; pairing
        // the street with its locality keeps a street of the same name in another locality out.
        QTest::newRow("apostrophe") << false << 2 << "(((ID_LOCALITATE = 2) AND (ADR_STR = 'O''Neil')))"
                                    << "Lunca str. O'Neil"
                                    << "";
        // Two ticked streets become two locality-and-street pairs joined with OR inside one outer
        // pair of parentheses.
        QTest::newRow("two") << false << 3
                             << "(((ID_LOCALITATE = 1) AND (ADR_STR = 'Morii')) OR ((ID_LOCALITATE = 2) AND "
                                "(ADR_STR = 'O''Neil')))"
                             << "Vadu str. Morii, Lunca str. O'Neil"
                             << "";
        QTest::newRow("none ticked") << false << 0 << ""
                                     << "" << MesajFaraStrazi;
    }
    void strazi()
    {
        QFETCH(bool, toate);
        QFETCH(int, bifate);
        QFETCH(QString, conditie);
        QFETCH(QString, rezumat);
        QFETCH(QString, refuz);
        // Each listed street gives its locality id and name, the text shown for it, and whether it
        // is ticked.
        const std::vector<TStradaListata> lista = {{{1, "Morii"}, "Vadu str. Morii", (bifate & 1) != 0},
                                                   {{2, "O'Neil"}, "Lunca str. O'Neil", (bifate & 2) != 0}};
        const TPasSelectie pas = PasStrazi(toate, lista);
        QCOMPARE(pas.Refuz, refuz);
        QCOMPARE(pas.Conditie, conditie);
        if (pas.Acceptat())
            QCOMPARE(pas.Rezumat, rezumat);
    }

    // In Romanian order (î after i, ş after s, ţ after t), not in the order
    // of the characters' codes.
    void listaStraziInOrdineRomaneasca()
    {
        std::vector<TStradaListata> intrari;
        for (const char *strada :
             {"Izvorului", "Morii", "Sălciilor", "Tei", "Învăţătorului", "Şcolii", "Ţarinei"})
            intrari.push_back({{1, QString::fromUtf8(strada)}, "Satu Nou str. " + QString::fromUtf8(strada)});
        QStringList texte;
        for (const TStradaListata &s : ListaStrazi(std::move(intrari)))
            texte << s.Info.Strada;
        // Î comes after I, Ş after S and Ţ after T, whereas ordering by character code would put
        // them after every plain letter.
        QCOMPARE(texte, QStringList({"Izvorului", "Învăţătorului", "Morii", "Sălciilor", "Şcolii", "Tei",
                                     "Ţarinei"}));
    }

    // Sorted without regard to case; texts equal but for case appear once.
    void listaStrazi()
    {
        const std::vector<TStradaListata> lista = ListaStrazi({{{1, "Morii"}, "Vadu str. Morii", false},
                                                               {{1, "apelor"}, "Vadu str. apelor", false},
                                                               {{1, "MORII"}, "Vadu str. MORII", false},
                                                               {{1, "Gării"}, "Vadu str. Gării", false}});
        QStringList texte;
        for (const TStradaListata &s : lista)
            texte << s.Text;
        // "MORII" is dropped and the earlier "Morii" entry is kept, which lands third after
        // "apelor" and "Gării".
        QCOMPARE(texte, QStringList({"Vadu str. apelor", "Vadu str. Gării", "Vadu str. Morii"}));
        // a tick on the entry left selects the households of both spellings
        QCOMPARE(lista[2].Aceleasi.size(), size_t(1));
        std::vector<TStradaListata> bifate = {lista[2]};
        bifate[0].Bifat = true;
        // Ticking the one kept entry produces a pair for each spelling, joined with OR.
        QCOMPARE(PasStrazi(false, bifate).Conditie,
                 QStringLiteral("(((ID_LOCALITATE = 1) AND (ADR_STR = 'Morii')) OR ((ID_LOCALITATE = 1) AND "
                                "(ADR_STR = 'MORII')))"));
    }

    // The three pages of ranges: the bounds written as the integers read from
    // the texts, never as typed; equal or reversed bounds, missing and
    // non-numeric texts refused.
    void intervale_data()
    {
        QTest::addColumn<QString>("pagina"); // numere, vol, volum (one volume), poz
        QTest::addColumn<QString>("primul");
        QTest::addColumn<QString>("ultimul");
        QTest::addColumn<QString>("conditie");
        QTest::addColumn<QString>("rezumat");
        QTest::addColumn<QString>("refuz");
        // The summary reads "de la:" and "pana la:" around the bounds.
        QTest::newRow("numbers") << "numere"
                                 << "5"
                                 << "12"
                                 << "((5 <= ADR_NR_INT) and (ADR_NR_INT <= 12))"
                                 << "de la:5 pana la: 12"
                                 << "";
        // Spaces, leading zeros and a plus sign are accepted; the condition and the summary use
        // the converted 7 and 12, so the typed text never reaches the SQL.
        QTest::newRow("numbers as converted") << "numere"
                                              << " 007 "
                                              << "+12"
                                              << "((7 <= ADR_NR_INT) and (ADR_NR_INT <= 12))"
                                              << "de la:7 pana la: 12"
                                              << "";
        // Equal bounds are refused: the first must be strictly smaller than the last.
        QTest::newRow("numbers equal") << "numere"
                                       << "7"
                                       << "7"
                                       << ""
                                       << "" << MesajPrimulMaiMic;
        QTest::newRow("numbers reversed") << "numere"
                                          << "9"
                                          << "3"
                                          << ""
                                          << "" << MesajPrimulMaiMic;
        QTest::newRow("number missing") << "numere"
                                        << ""
                                        << "3"
                                        << ""
                                        << "" << MesajFaraValori;
        // A text of spaces alone counts as missing.
        QTest::newRow("number blank") << "numere"
                                      << "4"
                                      << "  "
                                      << ""
                                      << "" << MesajFaraValori;
        // Text carrying SQL is refused as not an integer, and the refusal quotes it back.
        QTest::newRow("number with SQL") << "numere"
                                         << "1) or (1=1"
                                         << "9"
                                         << ""
                                         << "" << MesajNuEsteIntreg("1) or (1=1");
        QTest::newRow("number with a letter") << "numere"
                                              << "1"
                                              << "12A"
                                              << ""
                                              << "" << MesajNuEsteIntreg("12A");
        // The interval choice ignores the single-volume text "99" and uses only the two bounds.
        QTest::newRow("volumes") << "vol"
                                 << "1"
                                 << "4"
                                 << "((1 <= VOL) and (VOL <= 4))"
                                 << "de la volumul 1 până la volumul 4"
                                 << "";
        QTest::newRow("volumes equal") << "vol"
                                       << "2"
                                       << "2"
                                       << ""
                                       << "" << MesajPrimulMaiMic;
        QTest::newRow("volume missing") << "vol"
                                        << "2"
                                        << ""
                                        << ""
                                        << "" << MesajFaraValori;
        // The single-volume choice uses only the first text; the bounds "1" and "2" are ignored.
        QTest::newRow("one volume") << "volum"
                                    << "3"
                                    << ""
                                    << "(VOL = 3)"
                                    << "volumul 3"
                                    << "";
        QTest::newRow("one volume missing") << "volum"
                                            << ""
                                            << ""
                                            << ""
                                            << "" << MesajFaraValori;
        QTest::newRow("positions") << "poz"
                                   << "10"
                                   << "20"
                                   << "((10 <= POZ_NR) and (POZ_NR <= 20))"
                                   << "de la poziţia 10 până la poziţia 20"
                                   << "";
        QTest::newRow("positions equal") << "poz"
                                         << "3"
                                         << "3"
                                         << ""
                                         << "" << MesajPrimulMaiMic;
        // 99999999999 does not fit in 32 bits and is refused as not an integer.
        QTest::newRow("position beyond 32 bits") << "poz"
                                                 << "1"
                                                 << "99999999999"
                                                 << ""
                                                 << "" << MesajNuEsteIntreg("99999999999");
    }
    void intervale()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, primul);
        QFETCH(QString, ultimul);
        QFETCH(QString, conditie);
        QFETCH(QString, rezumat);
        QFETCH(QString, refuz);
        TPasSelectie pas;
        // The "pagina" column picks which step function reads the two texts.
        if (pagina == "numere")
            pas = PasNumere(false, primul, ultimul);
        else if (pagina == "vol")
            pas = PasVolume(TAlegereVolume::Interval, "99", primul, ultimul);
        else if (pagina == "volum")
            pas = PasVolume(TAlegereVolume::Volum, primul, "1", "2");
        else
            pas = PasPozitii(false, primul, ultimul);
        QCOMPARE(pas.Refuz, refuz);
        QCOMPARE(pas.Conditie, conditie);
        // The summary is compared even for refused rows, where it is expected to be empty.
        QCOMPARE(pas.Rezumat, rezumat);
    }

    // "All" adds no condition, whatever stands in the edits.
    void toate()
    {
        // These texts are nonsense, empty or equal bounds, which would be refused without "all".
        for (const TPasSelectie &pas :
             {PasNumere(true, "x", ""), PasVolume(TAlegereVolume::Toate, "", "3", "3"),
              PasPozitii(true, "", "")}) {
            QVERIFY(pas.Acceptat());
            QVERIFY(pas.Conditie.isEmpty());
        }
        QCOMPARE(PasNumere(true, "", "").Rezumat, QStringLiteral("Toate numerele."));
        QCOMPARE(PasVolume(TAlegereVolume::Toate, "", "", "").Rezumat, QStringLiteral("Toate volumele"));
        QCOMPARE(PasPozitii(true, "", "").Rezumat, QStringLiteral("Toate poziţiile"));
    }

    void ordine_data()
    {
        QTest::addColumn<int>("alegere");
        QTest::addColumn<QString>("orderSql");
        QTest::addColumn<QString>("rezumat");
        // Choice 0 sorts by volume and position, 1 by locality and number, 2 by locality, street
        // and number.
        QTest::newRow("position") << 0 << "order by VOL, POZ_NR"
                                  << "Dupa pozitie";
        QTest::newRow("number") << 1 << "order by ID_LOCALITATE, ADR_NR_INT"
                                << "Dupa localitate, numar";
        QTest::newRow("street") << 2 << "order by ID_LOCALITATE, ADR_STR, ADR_NR_INT"
                                << "Dupa localitate, strada si numar";
    }
    void ordine()
    {
        QFETCH(int, alegere);
        QFETCH(QString, orderSql);
        QFETCH(QString, rezumat);
        QCOMPARE(OrdineaDatelor(alegere).OrderSql, orderSql);
        QCOMPARE(OrdineaDatelor(alegere).Rezumat, rezumat);
    }

    // The lines carried from page to page and the text the sort-order page writes.
    void totalSql()
    {
        // Starts from the condition of the person-type page with only type 1 ticked.
        QStringList conditii{PasTipPersoana({true, false, false, false}).Conditie};
        // The first condition gets " and " before it and CRLF after it on one line.
        QCOMPARE(TotalSql(conditii), QStringLiteral(" and (  (TIP = 1) )\r\n"));
        // An empty condition leaves the list as it was.
        conditii = ConditiiUrmatoare(conditii, QString()); // "all" adds nothing
        conditii = ConditiiUrmatoare(conditii, "(ID_LOCALITATE IN (1) )");
        conditii = ConditiiUrmatoare(conditii, "(VOL = 3)");
        // Each later condition puts " and " on a line of its own before the condition's own line.
        QCOMPARE(TotalSql(conditii),
                 QStringLiteral(" and (  (TIP = 1) )\r\n and \r\n(ID_LOCALITATE IN (1) )\r\n"
                                " and \r\n(VOL = 3)\r\n"));
    }

    // A name written again replaces its line, whatever the case of the name.
    void rezultate()
    {
        QStringList r;
        // Each result is stored as one name=value line.
        SeteazaRezultat(r, "order", "Dupa pozitie");
        SeteazaRezultat(r, "total_sql", " and (x)\r\n");
        // Writing "ORDER" replaces the "order" line in place; the line keeps its lower-case name
        // and its first position.
        SeteazaRezultat(r, "ORDER", "Dupa localitate, numar");
        QCOMPARE(r, QStringList({"order=Dupa localitate, numar", "total_sql= and (x)\r\n"}));
        // The lookup ignores case, and a name never written gives an empty string.
        QCOMPARE(ValoareRezultat(r, "Total_SQL"), QStringLiteral(" and (x)\r\n"));
        QCOMPARE(ValoareRezultat(r, "vol"), QString());
    }
};

// Runs with a core application and no GUI, since these step functions open no window.
QTEST_GUILESS_MAIN(TstSelectiePozitii)
#include "tst_selectiepozitii.moc"
