/*
 * Tests a registry-style store of keys and typed values that Registry keeps in one settings file,
 * mostly by reading back through a second object what a first one wrote. Before every function and
 * data row, init points the store at a file in a subfolder named after the function, and
 * cleanupTestCase clears that choice at the end. Besides the values, the tests read the file's raw
 * text to see how values are tagged (dword:, qword:, sz:). They watch its inode to tell whether it
 * was rewritten, check its permissions, count the copies kept of a damaged file, and check the
 * errors raised for wrong types or a folder that cannot be made.
 */
#include "platform/core/Exceptions.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QTest>
#include <sys/stat.h>

#include <limits>

using glebar::ERegistryException;
using glebar::Registry;

// Every slot makes Registry objects of its own; state passes between them only through the file
// named by file_.
class TstRegistry : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole run, removed with the test object; each function's file
    // lives in a subfolder of it.
    QTemporaryDir dir_;
    // Path of the current function's file, set by init and replaced per data row in
    // damagedFileIsKeptAsideAndRepaired.
    QString file_;

    QByteArray fileText() const
    {
        QFile file(file_);
        // A file not yet written reads as empty bytes, so the contains() checks then fail instead
        // of raising.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        // The subfolder is named after the function alone, so all data rows of one function share
        // a file; init does not create the folder, so Registry must make it on its first write.
        file_ = dir_.filePath(QStringLiteral("%1/registry.ini").arg(QTest::currentTestFunction()));
        // Set before any Registry object of the function is made, so every object of it reads and
        // writes this file.
        Registry::SetSettingsFile(file_);
    }

    // An empty path leaves the choice to GLEBAR_SETTINGS_FILE or the default location, as
    // settingsFileChoice shows.
    void cleanupTestCase() { Registry::SetSettingsFile(QString()); }

    void valuesKeepTheirTypeAcrossObjects()
    {
        {
            // Built in its own block, so it is gone before the second object opens the key and
            // must find the values in the file.
            Registry reg;
            // With true, a missing key is made.
            QVERIFY(reg.OpenKey(QStringLiteral("Software\\Zub SOFT\\Glebar\\Login"), true));
            reg.WriteInteger(QStringLiteral("Anul"), 30);
            reg.WriteInteger(QStringLiteral("Negativ"), -1);
            // Seven above the smallest 64-bit value, so every bit of a full 64-bit value must
            // survive the file.
            reg.WriteInt64(QStringLiteral("Mare"), std::numeric_limits<qint64>::min() + 7);
            // Quotes, a backslash, a comma and a line break must all come back as written.
            reg.WriteString(QStringLiteral("Nume"), QStringLiteral("Ştefan, \"zis\" C:\\x\n2"));
            // Text that reads like a tagged integer must stay text: GetDataType below returns
            // String for it.
            reg.WriteString(QStringLiteral("Capcana"), QStringLiteral("dword:0000001e"));
            reg.WriteString(QStringLiteral("Gol"), QString());
        }
        Registry reg;
        // Key and value names match without regard to case; CurrentPath gives the spelling used
        // when the key was made.
        QVERIFY(reg.OpenKey(QStringLiteral("software\\ZUB soft\\glebar\\login"), false));
        QCOMPARE(reg.CurrentPath(), QStringLiteral("Software\\Zub SOFT\\Glebar\\Login"));
        QCOMPARE(reg.ReadInteger(QStringLiteral("anul")), 30);
        QCOMPARE(reg.ReadInteger(QStringLiteral("Negativ")), -1);
        QCOMPARE(reg.ReadInt64(QStringLiteral("Mare")), std::numeric_limits<qint64>::min() + 7);
        QCOMPARE(reg.ReadString(QStringLiteral("Nume")), QStringLiteral("Ştefan, \"zis\" C:\\x\n2"));
        QCOMPARE(reg.ReadString(QStringLiteral("Capcana")), QStringLiteral("dword:0000001e"));
        QCOMPARE(reg.ReadString(QStringLiteral("Gol")), QString());
        QCOMPARE(reg.GetDataType(QStringLiteral("Anul")), Registry::DataType::Integer);
        QCOMPARE(reg.GetDataType(QStringLiteral("Mare")), Registry::DataType::Int64);
        QCOMPARE(reg.GetDataType(QStringLiteral("Capcana")), Registry::DataType::String);
        // Names come back in alphabetical order, not in the order written (Anul, Negativ, Mare,
        // Nume, Capcana, Gol).
        QCOMPARE(reg.GetValueNames(), QStringList({"Anul", "Capcana", "Gol", "Mare", "Negativ", "Nume"}));
        QVERIFY(fileText().contains("dword:0000001e"));
        // An Integer of -1 is written as its 32 bits, ffffffff, in eight hex digits after the
        // dword: tag.
        QVERIFY(fileText().contains("Negativ=dword:ffffffff"));
    }

    void rewritingKeepsTheFirstSpelling()
    {
        Registry reg;
        reg.OpenKey(QStringLiteral("Software\\A"), true);
        reg.WriteInteger(QStringLiteral("Poz"), 1);
        // Written as text under another spelling of the same name, it replaces the integer and
        // keeps the name Poz.
        reg.WriteString(QStringLiteral("POZ"), QStringLiteral("x"));
        QCOMPARE(reg.GetValueNames(), QStringList{"Poz"});
        QCOMPARE(reg.ReadString(QStringLiteral("poz")), QStringLiteral("x"));
        // The existing keys keep their first spelling; only the new key B takes the spelling given
        // here.
        QVERIFY(reg.OpenKey(QStringLiteral("SOFTWARE\\a\\B"), true));
        QCOMPARE(reg.CurrentPath(), QStringLiteral("Software\\A\\B"));
    }

    void wrongTypeOrMissingValueRaises_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("read"); // 0 integer, 1 int64, 2 string
        QTest::newRow("text as integer") << "Text" << 0;
        QTest::newRow("text as int64") << "Text" << 1;
        QTest::newRow("integer as text") << "Intreg" << 2;
        QTest::newRow("integer as int64") << "Intreg" << 1;
        QTest::newRow("int64 as integer") << "Mare" << 0;
        // Manual=12 carries no type tag, so no typed read accepts it.
        QTest::newRow("hand-written as integer") << "Manual" << 0;
        QTest::newRow("hand-written as text") << "Manual" << 2;
        QTest::newRow("missing integer") << "Lipsa" << 0;
        QTest::newRow("missing text") << "Lipsa" << 2;
    }

    void wrongTypeOrMissingValueRaises()
    {
        QFETCH(QString, name);
        QFETCH(int, read);
        {
            // init leaves the folder to Registry, and this test writes the file itself before any
            // object exists.
            QDir().mkpath(QFileInfo(file_).path());
            QFile file(file_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The same file is written again for every data row, since all rows share the
            // function's folder.
            file.write("[K]\nText=sz:12\nIntreg=dword:0000000c\nMare=qword:000000000000000c\nManual=12\n");
        }
        Registry reg;
        QVERIFY(reg.OpenKey(QStringLiteral("K"), false));
        // A value exists whatever its tag, even one read as a wrong type; only Lipsa is absent.
        QCOMPARE(reg.ValueExists(name), name != QLatin1String("Lipsa"));
        // Every typed read of a value of another type, or of no value, raises ERegistryException;
        // none converts or returns a default.
        switch (read) {
        case 0:
            QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadInteger(name));
            break;
        case 1:
            QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadInt64(name));
            break;
        default:
            QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadString(name));
        }
    }

    void keys()
    {
        Registry reg;
        // OpenKey with false neither finds nor makes the key; with true it makes it.
        QVERIFY(!reg.KeyExists(QStringLiteral("Software\\Gol")));
        QVERIFY(!reg.OpenKey(QStringLiteral("Software\\Gol"), false));
        QVERIFY(reg.OpenKey(QStringLiteral("Software\\Gol"), true));
        QVERIFY(reg.GetValueNames().isEmpty());

        // A key created without values still exists for a new object.
        Registry other;
        // A second object finds the key, in another spelling, so the key was kept in the file
        // though it holds no values.
        QVERIFY(other.KeyExists(QStringLiteral("software\\gol")));
        // Makes Sub and Adanc under the existing Gol in one call.
        QVERIFY(other.CreateKey(QStringLiteral("Software\\Gol\\Sub\\Adanc")));
        QVERIFY(other.OpenKey(QStringLiteral("Software"), false));
        // Only direct children of the open key are listed: Gol, not Gol\Sub.
        QCOMPARE(other.GetKeyNames(), QStringList{"Gol"});

        QVERIFY(reg.OpenKey(QStringLiteral("Software\\Gol\\Sub"), false));
        reg.WriteInteger(QStringLiteral("V"), 1);
        // Deleting matches the name without case; a second delete finds nothing and gives false.
        QVERIFY(reg.DeleteValue(QStringLiteral("v")));
        QVERIFY(!reg.DeleteValue(QStringLiteral("v")));
        QVERIFY(!reg.ValueExists(QStringLiteral("V")));

        // Deleting Gol removes Sub below it too.
        QVERIFY(other.DeleteKey(QStringLiteral("Software\\GOL")));
        QVERIFY(!other.KeyExists(QStringLiteral("Software\\Gol\\Sub")));
        QVERIFY(other.KeyExists(QStringLiteral("Software"))); // the key above stays
        // The key is already gone, so false.
        QVERIFY(!other.DeleteKey(QStringLiteral("Software\\Gol")));
    }

    void namesWithSeparatorsStayWhole()
    {
        Registry reg;
        reg.OpenKey(QStringLiteral("K"), true);
        // Slashes, a backslash and %2F inside a value name stay part of the name; they are not
        // read as a key path or decoded.
        reg.WriteString(QStringLiteral("a/b\\c%2F"), QStringLiteral("v"));
        QCOMPARE(reg.GetValueNames(), QStringList{"a/b\\c%2F"});
        QVERIFY(reg.GetKeyNames().isEmpty());
        QCOMPARE(reg.ReadString(QStringLiteral("A/B\\C%2f")), QStringLiteral("v"));
    }

    // The file is rewritten only when a value changes, and a batch reaches it
    // once, at its end.
    void fileWrittenOnlyOnChangeAndOncePerBatch()
    {
        // Gives the file's inode, or 0 when stat fails; a rewrite gives the file a new inode, as
        // the check after EndBatch shows, so an unchanged inode means no rewrite.
        const auto inode = [this] {
            struct stat st
            {
            };
            return ::stat(QFile::encodeName(file_).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        Registry reg;
        reg.OpenKey(QStringLiteral("K"), true);
        reg.WriteInteger(QStringLiteral("A"), 1);
        const ino_t scris = inode();
        QVERIFY(scris != 0);
        // Same value, name in another case: nothing changes, so the file is not written.
        reg.WriteInteger(QStringLiteral("a"), 1);
        QCOMPARE(inode(), scris);

        reg.BeginBatch();
        reg.WriteInteger(QStringLiteral("A"), 2);
        reg.WriteString(QStringLiteral("B"), QStringLiteral("x"));
        // Writes inside a batch stay out of the file until EndBatch.
        QCOMPARE(inode(), scris);
        QVERIFY(!fileText().contains("B="));
        reg.EndBatch();
        const ino_t dupaLot = inode();
        // The batch reached the file as one rewrite holding both values.
        QVERIFY(dupaLot != scris);
        QVERIFY(fileText().contains("B=sz:x"));
        QVERIFY(fileText().contains("A=dword:00000002"));

        // A batch whose writes change nothing leaves the file as it was.
        reg.BeginBatch();
        reg.WriteInteger(QStringLiteral("A"), 2);
        reg.WriteString(QStringLiteral("B"), QStringLiteral("x"));
        reg.EndBatch();
        QCOMPARE(inode(), dupaLot);
        // A new object reads the value from the file written by the first batch.
        Registry alta;
        alta.OpenKey(QStringLiteral("K"), false);
        QCOMPARE(alta.ReadInteger(QStringLiteral("A")), 2);
    }

    void fileIsPrivate()
    {
        Registry reg;
        // Making the object writes nothing; the file appears at the first write.
        QVERIFY(!QFile::exists(file_));
        reg.OpenKey(QStringLiteral("K"), true);
        reg.WriteString(QStringLiteral("Parola"), QStringLiteral("secret"));
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // ReadUser and WriteUser are masked out because Qt sets them from the current user's
        // rights; what remains must be read and write for the owner only.
        QCOMPARE(QFile::permissions(file_) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);

        // A file opened up by someone is closed again at the next write.
        QFile::setPermissions(file_, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The next write sets owner-only permissions again.
        reg.WriteString(QStringLiteral("Parola"), QStringLiteral("altul"));
        QCOMPARE(QFile::permissions(file_) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    }

    void settingsFileChoice()
    {
        // With no path set in code, the environment variable decides.
        Registry::SetSettingsFile(QString());
        qputenv("GLEBAR_SETTINGS_FILE", dir_.filePath(QStringLiteral("env.ini")).toLocal8Bit());
        QCOMPARE(Registry::SettingsFile(), dir_.filePath(QStringLiteral("env.ini")));
        // A path set in code wins over the environment variable.
        Registry::SetSettingsFile(file_);
        QCOMPARE(Registry::SettingsFile(), file_);
        qunsetenv("GLEBAR_SETTINGS_FILE");
        Registry::SetSettingsFile(QString());
        // With neither, the file is registry.ini in a Glebar folder.
        QVERIFY(Registry::SettingsFile().endsWith(QLatin1String("/Glebar/registry.ini")));
    }

    void damagedFileIsKeptAsideAndRepaired_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<bool>("isDamage");
        // The length is given because the bytes hold NULs.
        QTest::newRow("binary garbage") << QByteArray("\x00\x01\xff\xfe[[[=\x7f\x00", 10) << true;
        // 0xe2 0x28 0xa1 is not a valid UTF-8 sequence.
        QTest::newRow("not UTF-8") << QByteArray("[L]\nV=sz:\xe2\x28\xa1\n") << true;
        QTest::newRow("section left open") << QByteArray("[L\nV=dword:00000001\n") << true;
        // Would swallow every line after it into one value.
        QTest::newRow("quote left open") << QByteArray("[L]\nV=\"sz:x\nW=dword:00000001\n") << true;
        // A line with no equals sign.
        QTest::newRow("line without a value") << QByteArray("[L]\nfara egal\n") << true;
        // Written by hand, of no registry type: read as a wrong type, not damage.
        QTest::newRow("hand-written value") << QByteArray("[L]\nManual=12\n") << false;
    }

    // A damaged settings file does not stop the program: the file is copied
    // aside byte for byte, what can be read stays, and it is written again
    // well-formed, so that the next object finds nothing to repair.
    void damagedFileIsKeptAsideAndRepaired()
    {
        QFETCH(QByteArray, damage);
        QFETCH(bool, isDamage);
        // Each row gets a folder of its own, named by its data tag, so the damaged copies of one
        // row are counted alone.
        file_ = dir_.filePath(QStringLiteral("damaged %1/registry.ini").arg(QTest::currentDataTag()));
        Registry::SetSettingsFile(file_);
        // Two readable values come first; the damage follows them.
        const QByteArray original = QByteArray("[Bun]\nAnul=dword:000007da\nNume=\"sz:a, b\"\n") + damage;
        QDir().mkpath(QFileInfo(file_).path());
        {
            QFile file(file_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        // Damaged copies are named registry.ini.damaged- followed by a suffix.
        const auto copies = [&] {
            return QDir(QFileInfo(file_).path())
                .entryList({QStringLiteral("registry.ini.damaged-*")}, QDir::Files);
        };

        {
            Registry reg;
            QVERIFY(reg.OpenKey(QStringLiteral("Bun"), false));
            // 0x7da is 2010.
            QCOMPARE(reg.ReadInteger(QStringLiteral("Anul")), 2010);
            // The quotes around sz:a, b keep the comma inside the value.
            QCOMPARE(reg.ReadString(QStringLiteral("Nume")), QStringLiteral("a, b"));
            reg.WriteInteger(QStringLiteral("Nou"), 7); // writing works again
        }
        const QStringList kept = copies();
        // A hand-written value is not damage, so the file is not copied.
        if (!isDamage) {
            QVERIFY(kept.isEmpty());
            return;
        }
        // One copy, byte for byte the file as it was, unreadable by group and others.
        QCOMPARE(kept.size(), 1);
        QFile copy(QFileInfo(file_).dir().filePath(kept.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);
        QCOMPARE(QFile::permissions(copy.fileName()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        // The repaired file, now holding Nou, opens without a second copy being made.
        Registry again;
        QVERIFY(again.OpenKey(QStringLiteral("Bun"), false));
        QCOMPARE(again.ReadInteger(QStringLiteral("Nou")), 7);
        QCOMPARE(copies(), kept);
    }

    // Whatever this layer writes reads back as a healthy file: no copy, no value lost.
    void writtenValuesAreNeverTakenForDamage()
    {
        // Texts with quotes, a trailing backslash, separators, CR and LF, outer blanks, a lone
        // quote, brackets, a tab and comment signs, each of which a line-based file holds only if
        // it is escaped.
        const QStringList texts = {QStringLiteral("say \"hi\""),       QStringLiteral("C:\\Prog\\"),
                                   QStringLiteral("a;b,c=d"),          QStringLiteral("two\nlines\r\n"),
                                   QStringLiteral("  blanks  "),       QStringLiteral("\"odd"),
                                   QStringLiteral("Şcoala, ţară [x]"), QStringLiteral("\t#;")};
        {
            Registry reg;
            // Brackets, an equals sign and quotes in the key name as well.
            reg.OpenKey(QStringLiteral("K [1] = \"x\""), true);
            for (int i = 0; i < texts.size(); ++i)
                reg.WriteString(QStringLiteral("v%1 \"=;").arg(i), texts[i]);
        }
        Registry reg;
        QVERIFY(reg.OpenKey(QStringLiteral("K [1] = \"x\""), false));
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(reg.ReadString(QStringLiteral("v%1 \"=;").arg(i)), texts[i]);
        // Nothing written here is taken for damage.
        QCOMPARE(QDir(QFileInfo(file_).path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files),
                 QStringList());
    }

    void unwritableStoreRaises()
    {
        // The settings folder would have to be made inside a plain file.
        QFile blocker(dir_.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // blocker is a plain file, so the folder blocker/ cannot be made.
        Registry::SetSettingsFile(dir_.filePath(QStringLiteral("blocker/registry.ini")));
        Registry reg;
        // Making a key or writing a value raises ERegistryException instead of returning false.
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.OpenKey(QStringLiteral("K"), true));
        QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.WriteInteger(QStringLiteral("V"), 1));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TstRegistry)
#include "tst_registry.moc"
