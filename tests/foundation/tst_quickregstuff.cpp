/*
 * Qt Test cases for settings objects that keep their published Qt properties in a registry-like
 * store. Before each test, the store is pointed at its own ini file. Probe classes with protected
 * constructors are built through TZubRegistryInstance or Creeaza. Their values are loaded on
 * construction and written back when the object goes away, and the tests read the store directly
 * with Registry between those two moments. TZubRTTIShell is checked separately: it lists the
 * properties with a type kind each and reads and writes them by index. TFoo covers the quick
 * variant, whose key is built from the program path.
 */
#include "foundation/config/ZubQuickRegStuff.h"
#include "platform/core/Exceptions.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar;

namespace probe {

// One published property of each kind the shell distinguishes, plus a read-only one, so listing,
// saving and loading can be checked per kind.
class TSetari : public TZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(int Anul MEMBER Anul)
    Q_PROPERTY(QString Nume MEMBER Nume)
    Q_PROPERTY(bool Activ MEMBER Activ)
    Q_PROPERTY(Culoare Fundal MEMBER Fundal)
    Q_PROPERTY(Optiuni Marcaje READ marcaje WRITE setMarcaje)
    Q_PROPERTY(qint64 Suprafata MEMBER Suprafata)
    Q_PROPERTY(double Cota MEMBER Cota)
    Q_PROPERTY(QChar Litera MEMBER Litera)
    Q_PROPERTY(QStringList Lista MEMBER Lista)
    Q_PROPERTY(int Calculat READ Calculat)

public:
    // The enumerator values are not consecutive, so writing 7 through the shell proves that the
    // number itself is stored, not a position.
    enum Culoare { Rosu = 1, Verde = 2, Albastru = 7 };
    Q_ENUM(Culoare)
    enum Optiune { Una = 1, Doua = 2, Patru = 4 };
    // A flags type, which the shell reports as a set; Doua | Patru is 6.
    Q_DECLARE_FLAGS(Optiuni, Optiune)
    Q_FLAG(Optiuni)

    int Anul = 2004;
    // The initial values are the defaults every test expects to see when the store has nothing
    // usable.
    QString Nume = QStringLiteral("implicit");
    bool Activ = false;
    Culoare Fundal = Rosu;
    Optiuni Marcaje = Una;
    qint64 Suprafata = 0;
    double Cota = 1.5;
    QChar Litera = QLatin1Char('a');
    QStringList Lista{QStringLiteral("x")};
    // A read-only derived value: the shell refuses to set it but reads it (2005 with the default
    // year), and it is still written to the store.
    int Calculat() const { return Anul + 1; }
    Optiuni marcaje() const { return Marcaje; }
    void setMarcaje(Optiuni valoare) { Marcaje = valoare; }

protected:
    // The key defaults to the one that `cheie_` in the test class repeats, so direct Registry
    // reads look in the same place.
    explicit TSetari(const QString &cheie = QStringLiteral("Software\\Zub SOFT\\Test\\Setari"))
        : TZubRegistryClass(cheie)
    {
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSetari::Optiuni)

class TSetariDerivate : public TSetari
{
    Q_OBJECT
    Q_PROPERTY(int anterior MEMBER Anterior)

public:
    // Published under the lower-case name "anterior", which the listing test places between
    // "Activ" and "Anul", so the order ignores case.
    int Anterior = 5;

protected:
    TSetariDerivate() : TSetari(QStringLiteral("Software\\Zub SOFT\\Test\\Derivate")) {}
};

// Passes no key, so its key comes from the program path and the class name.
class TFoo : public TQuickZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(QString LastDbPath MEMBER LastDbPath)

public:
    QString LastDbPath;
};

} // namespace probe

using probe::TSetari;

class TstQuickRegStuff : public QObject
{
    Q_OBJECT

private:
    // Holds one ini file per test function, removed with the directory when the test object is
    // destroyed.
    QTemporaryDir dir_;
    const QString cheie_ = QStringLiteral("Software\\Zub SOFT\\Test\\Setari");

private slots:
    // Each test function gets its own store file, so no test sees values saved by another.
    // Clearing the program path makes quick keys come from the running executable again.
    void init()
    {
        Registry::SetSettingsFile(dir_.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
        TQuickZubRegistryClass::SetCaleProgram(QString());
    }

    // Gives the store back its default location once all tests have run.
    void cleanupTestCase() { Registry::SetSettingsFile(QString()); }

    // The listing is sorted ignoring case and leaves out QObject's own objectName. Kinds follow
    // the C++ type: bool and enums are enumerations, flags a set, QStringList a dynamic array,
    // QChar a wide char, QString a wide string, qint64 Int64 and double float. An index past
    // either end throws EListError.
    void shellListsPublishedPropertiesSorted()
    {
        TZubRegistryInstance<probe::TSetariDerivate> obiect;
        obiect.setObjectName(QStringLiteral("nu se vede"));
        TZubRTTIShell shell(&obiect);
        QStringList nume;
        QList<TTypeKind> tipuri;
        for (int i = 0; i < shell.PropCount(); ++i) {
            nume << shell.PropName(i);
            tipuri << shell.PropKind(i);
        }
        QCOMPARE(nume, QStringList({"Activ", "anterior", "Anul", "Calculat", "Cota", "Fundal", "Lista",
                                    "Litera", "Marcaje", "Nume", "Suprafata"}));
        QCOMPARE(tipuri,
                 QList<TTypeKind>({TTypeKind::tkEnumeration, TTypeKind::tkInteger, TTypeKind::tkInteger,
                                   TTypeKind::tkInteger, TTypeKind::tkFloat, TTypeKind::tkEnumeration,
                                   TTypeKind::tkDynArray, TTypeKind::tkWChar, TTypeKind::tkSet,
                                   TTypeKind::tkWString, TTypeKind::tkInt64}));
        QVERIFY_THROWS_EXCEPTION(EListError, shell.PropName(shell.PropCount()));
        QVERIFY_THROWS_EXCEPTION(EListError, shell.PropKind(-1));
    }

    void shellValues()
    {
        TZubRegistryInstance<TSetari> obiect;
        TZubRTTIShell shell(&obiect);
        // Finds a property's index by name, returning -1 when it is not listed.
        const auto index = [&](const char *nume) {
            for (int i = 0; i < shell.PropCount(); ++i)
                if (shell.PropName(i) == QLatin1String(nume))
                    return i;
            return -1;
        };
        // Integers, enums, flags and bool all go in and come out as qlonglong, so 7 becomes
        // Albastru and 6 becomes Doua | Patru.
        QVERIFY(shell.SetPropValue(index("Fundal"), qlonglong(7)));
        QCOMPARE(obiect.Fundal, TSetari::Albastru);
        QVERIFY(shell.SetPropValue(index("Marcaje"), qlonglong(6)));
        QCOMPARE(obiect.Marcaje, TSetari::Optiuni(TSetari::Doua | TSetari::Patru));
        QVERIFY(shell.SetPropValue(index("Activ"), qlonglong(1)));
        QCOMPARE(obiect.Activ, true);
        // A char property takes the first character of the string it is given; the rest is
        // dropped.
        QVERIFY(shell.SetPropValue(index("Litera"), QStringLiteral("Ţx")));
        QCOMPARE(obiect.Litera, QChar(u'Ţ'));
        // Writing a read-only property reports failure with false instead of throwing.
        QVERIFY(!shell.SetPropValue(index("Calculat"), qlonglong(1)));

        QCOMPARE(shell.GetPropValue(index("Fundal")), QVariant(qlonglong(7)));
        QCOMPARE(shell.GetPropValue(index("Marcaje")), QVariant(qlonglong(6)));
        QCOMPARE(shell.GetPropValue(index("Activ")), QVariant(qlonglong(1)));
        QCOMPARE(shell.GetPropValue(index("Litera")), QVariant(QStringLiteral("Ţ")));
        QCOMPARE(shell.GetPropValue(index("Calculat")), QVariant(qlonglong(2005)));
    }

    // On a first run with an empty store, destroying the object writes every value it keeps. Cota
    // (double) and Lista (string list) are not among them, while the read-only Calculat is. The
    // enum is stored as its number, 1 for Rosu.
    void firstRunCreatesEveryKeptValue()
    {
        {
            TZubRegistryInstance<TSetari> setari;
            QCOMPARE(setari.Anul, 2004);
            QCOMPARE(setari.Nume, QStringLiteral("implicit"));
        }
        Registry reg;
        QVERIFY(reg.OpenKey(cheie_, false));
        QStringList valori = reg.GetValueNames();
        valori.sort();
        QCOMPARE(valori, QStringList({"Activ", "Anul", "Calculat", "Fundal", "Litera", "Marcaje", "Nume",
                                      "Suprafata"}));
        QCOMPARE(reg.ReadInteger(QStringLiteral("Anul")), 2004);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Fundal")), 1);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Activ")), 0);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Calculat")), 2005);
        QCOMPARE(reg.ReadInt64(QStringLiteral("Suprafata")), qint64(0));
        QCOMPARE(reg.ReadString(QStringLiteral("Nume")), QStringLiteral("implicit"));
        QCOMPARE(reg.ReadString(QStringLiteral("Litera")), QStringLiteral("a"));
    }

    void valuesComeBackButFloatingPointDoesNot()
    {
        // 2^40 + 5 does not fit in 32 bits, so getting back its negative proves the value is
        // stored at full 64-bit width and keeps its sign.
        constexpr qint64 mare = (qint64(1) << 40) + 5; // beyond 32 bits
        {
            // Creeaza hands back an owning pointer; the object saves when the pointer goes out of
            // scope at the closing brace.
            auto setari = Creeaza<TSetari>();
            setari->Anul = 2010;
            setari->Nume = QStringLiteral("Ştefan");
            setari->Activ = true;
            setari->Fundal = TSetari::Verde;
            setari->Marcaje = TSetari::Doua | TSetari::Patru;
            setari->Suprafata = -mare;
            setari->Cota = 9.25;
            setari->Litera = QChar(u'ş');
            setari->Lista = QStringList{QStringLiteral("y")};
        }
        TZubRegistryInstance<TSetari> setari;
        QCOMPARE(setari.Anul, 2010);
        QCOMPARE(setari.Nume, QStringLiteral("Ştefan"));
        QCOMPARE(setari.Activ, true);
        QCOMPARE(setari.Fundal, TSetari::Verde);
        QCOMPARE(setari.Marcaje, TSetari::Optiuni(TSetari::Doua | TSetari::Patru));
        QCOMPARE(setari.Suprafata, -mare);
        // The double and the string list come back at their defaults (1.5 and "x"), because they
        // are never saved.
        QCOMPARE(setari.Cota, 1.5);
        QCOMPARE(setari.Litera, QChar(u'ş'));
        QCOMPARE(setari.Lista, QStringList{QStringLiteral("x")});
    }

    // Deleting one value from the store only affects that property. The next load keeps its
    // default (2004) but still reads "ales" for Nume, and saving writes 2004 back.
    void deletedValueKeepsDefaultAndIsWrittenAgain()
    {
        {
            TZubRegistryInstance<TSetari> setari;
            setari.Anul = 2012;
            setari.Nume = QStringLiteral("ales");
        }
        {
            Registry reg;
            reg.OpenKey(cheie_, false);
            QVERIFY(reg.DeleteValue(QStringLiteral("Anul")));
        }
        {
            TZubRegistryInstance<TSetari> setari;
            QCOMPARE(setari.Anul, 2004);
            QCOMPARE(setari.Nume, QStringLiteral("ales"));
        }
        Registry reg;
        reg.OpenKey(cheie_, false);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Anul")), 2004);
    }

    // Values stored with the wrong type (a string for a number, a number for a string, a 32-bit
    // integer for a 64-bit one) are ignored on load, so the defaults stay. Saving then rewrites
    // them with the right type. A correctly typed value in the same key still loads.
    void wrongTypeKeepsDefaultAndIsRepaired()
    {
        {
            Registry reg;
            reg.OpenKey(cheie_, true);
            reg.WriteString(QStringLiteral("Anul"), QStringLiteral("2010"));
            reg.WriteInteger(QStringLiteral("Nume"), 3);
            reg.WriteInteger(QStringLiteral("Suprafata"), 3);
            reg.WriteInteger(QStringLiteral("Fundal"), 2);
        }
        {
            TZubRegistryInstance<TSetari> setari;
            QCOMPARE(setari.Anul, 2004);
            QCOMPARE(setari.Nume, QStringLiteral("implicit"));
            QCOMPARE(setari.Suprafata, qint64(0));
            QCOMPARE(setari.Fundal, TSetari::Verde); // the rest still loads
        }
        Registry reg;
        reg.OpenKey(cheie_, false);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Anul")), 2004);
        QCOMPARE(reg.ReadString(QStringLiteral("Nume")), QStringLiteral("implicit"));
        QCOMPARE(reg.GetDataType(QStringLiteral("Suprafata")), Registry::DataType::Int64);
    }

    // A settings file of garbage: the object starts with its defaults, the
    // damaged file is kept aside, and what is saved afterwards comes back.
    void garbageFileGivesDefaults()
    {
        // The file path set by `init` for this test function.
        const QString fisier = Registry::SettingsFile();
        {
            QFile f(fisier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The explicit length of 20 keeps the bytes after the embedded zeros; the contents are
            // not a valid settings file.
            f.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x00[Software\n=\"", 20));
        }
        {
            TZubRegistryInstance<TSetari> setari;
            QCOMPARE(setari.Anul, 2004);
            QCOMPARE(setari.Nume, QStringLiteral("implicit"));
            setari.Anul = 2013;
        }
        // Exactly one copy whose name is the store file plus ".damaged-" and a suffix must sit
        // beside it.
        QCOMPARE(QDir(QFileInfo(fisier).path())
                     .entryList({QFileInfo(fisier).fileName() + QStringLiteral(".damaged-*")}, QDir::Files)
                     .size(),
                 1);
        TZubRegistryInstance<TSetari> setari;
        QCOMPARE(setari.Anul, 2013);
    }

    // Saving into a path whose parent is an ordinary file fails; that failure must be reported as
    // a warning and not escape the destructor.
    void failedSaveStaysInTheDestructor()
    {
        // A plain file named "blocker", so "blocker/registry.ini" can never be created.
        QFile blocker(dir_.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        {
            auto setari = Creeaza<TSetari>();
            // The store is switched after the object has loaded, so only its save at the end of
            // the block meets the unusable path.
            Registry::SetSettingsFile(dir_.filePath(QStringLiteral("blocker/registry.ini")));
            // `ignoreMessage` must be registered before the warning is emitted, which happens when
            // the object is destroyed at the closing brace.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("settings not saved")));
        }
        // Loading where the store cannot be used leaves the defaults: the
        // program goes on without what it remembered.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("settings not read")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("settings not saved")));
        // The temporary object both loads and saves on the unusable path, so two warnings are
        // expected, and its year stays at the default.
        QCOMPARE(Creeaza<TSetari>()->Anul, 2004);
    }

    // Every character of the path that is not an ASCII letter or digit becomes "_", and the class
    // name is added as a last key level. For example, "C:\Prog\Ab.exe" becomes "C__Prog_Ab_exe".
    // The "ă" and the "-" in the Linux row are each replaced by one "_".
    void quickKeyFromProgramPath_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("cheie");
        QTest::newRow("windows") << "C:\\Prog\\Ab.exe"
                                 << "Software\\Zub SOFT\\Generic\\C__Prog_Ab_exe\\TFoo";
        QTest::newRow("other folder") << "D:\\Alt\\Ab.exe"
                                      << "Software\\Zub SOFT\\Generic\\D__Alt_Ab_exe\\TFoo";
        QTest::newRow("linux, non-ascii letter")
            << "/opt/glebar-1/Primărie"
            << "Software\\Zub SOFT\\Generic\\_opt_glebar_1_Prim_rie\\TFoo";
    }

    void quickKeyFromProgramPath()
    {
        QFETCH(QString, cale);
        QFETCH(QString, cheie);
        QCOMPARE(TQuickZubRegistryClass::CheieGenerica(cale, QStringLiteral("TFoo")), cheie);

        // Setting the program path makes the next quick object use the key computed above.
        // Destroying it writes LastDbPath under that key.
        TQuickZubRegistryClass::SetCaleProgram(cale);
        {
            TZubRegistryInstance<probe::TFoo> foo;
            QCOMPARE(foo.CheieRegistru(), cheie);
            foo.LastDbPath = cale;
        }
        Registry reg;
        QVERIFY(reg.OpenKey(cheie, false));
        QCOMPARE(reg.ReadString(QStringLiteral("LastDbPath")), cale);
    }

    // With the program path cleared by `init`, the key is built from this test executable's own
    // path.
    void quickKeyUsesTheRunningProgram()
    {
        TZubRegistryInstance<probe::TFoo> foo;
        QCOMPARE(foo.CheieRegistru(),
                 TQuickZubRegistryClass::CheieGenerica(QCoreApplication::applicationFilePath(), "TFoo"));
        QVERIFY(foo.CheieRegistru().contains(QLatin1String("tst_quickregstuff\\TFoo")));
    }
};

// Runs with QCoreApplication only, since no widget is created here.
QTEST_GUILESS_MAIN(TstQuickRegStuff)
#include "tst_quickregstuff.moc"
