/*
 * Checks IniFile's reading rules with Qt data-driven tests. Each *_data slot builds rows of raw
 * INI bytes and expected results, and the matching slot fetches one row, parses it with
 * IniFile::FromData and compares a single read. Every read falls back to the default it is given,
 * so an unusual default such as "<implicit>" or -99 tells a missing entry apart from an empty one.
 * The last slot reads from disk through the path constructor, including a missing file and a
 * directory.
 */
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using glebar::IniFile;

class TstIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readString_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // default given: "<implicit>"

        // CRLF line ends and the blank-padded "NumePC = SRV " line let the first rows cover
        // Windows line ends and trimming around both key and value.
        const QByteArray go2 = "[Entry]\r\nNr=2\r\nNumePC = SRV \r\n[0_0]\r\nDb=D:\\Date\\X.FDB\r\n";
        QTest::newRow("plain") << go2 << "Entry"
                               << "Nr"
                               << "2";
        // Section and key are given in a different case from the data, so lookups must ignore
        // case.
        QTest::newRow("names without case") << go2 << "ENTRY"
                                            << "numepc"
                                            << "SRV";
        // Backslashes are not escapes; the value comes back byte for byte.
        QTest::newRow("backslashes literal") << go2 << "0_0"
                                             << "Db"
                                             << "D:\\Date\\X.FDB";
        QTest::newRow("missing key") << go2 << "Entry"
                                     << "Lipsa"
                                     << "<implicit>";
        QTest::newRow("missing section") << go2 << "1"
                                         << "Nr"
                                         << "<implicit>";
        // Spaces and tabs are trimmed at both ends of key and value, but the two blanks between a
        // and b stay.
        QTest::newRow("value trimmed, inner blanks kept") << QByteArray("[s]\n k \t=\t a  b \n") << "s"
                                                          << "k"
                                                          << "a  b";
        // One matching pair of double quotes is removed after trimming, and the blanks inside the
        // quotes survive, giving " a ".
        QTest::newRow("double quotes off") << QByteArray("[s]\nk= \" a \" \n") << "s"
                                           << "k"
                                           << " a ";
        QTest::newRow("single quotes off") << QByteArray("[s]\nk='a'\n") << "s"
                                           << "k"
                                           << "a";
        // Only the outermost pair is removed, so ""a"" becomes "a".
        QTest::newRow("one pair only") << QByteArray("[s]\nk=\"\"a\"\"\n") << "s"
                                       << "k"
                                       << "\"a\"";
        // Quotes are removed only when the first and last characters are the same quote mark;
        // otherwise the text stays as written.
        QTest::newRow("unmatched quotes stay") << QByteArray("[s]\nk=\"a'\n") << "s"
                                               << "k"
                                               << "\"a'";
        QTest::newRow("lone quote stays") << QByteArray("[s]\nk=\"\n") << "s"
                                          << "k"
                                          << "\"";
        // Two quotes alone unquote to an empty string, which is returned instead of the default.
        QTest::newRow("empty quotes") << QByteArray("[s]\nk=\"\"\n") << "s"
                                      << "k"
                                      << "";
        QTest::newRow("empty value is not missing") << QByteArray("[s]\nk=\n") << "s"
                                                    << "k"
                                                    << "";
        // A semicolon starts a comment only at the start of a line, after optional blanks as the
        // comment-line row shows; after a value it is part of the value.
        QTest::newRow("semicolon after value kept") << QByteArray("[s]\nk=a ; b\n") << "s"
                                                    << "k"
                                                    << "a ; b";
        // The key ends at the first =, and everything after it, including further = signs, is the
        // value.
        QTest::newRow("second = belongs to value") << QByteArray("[s]\nk=a=b\n") << "s"
                                                   << "k"
                                                   << "a=b";
        QTest::newRow("comment line") << QByteArray("[s]\n;k=a\n  ; k=b\n") << "s"
                                      << "k"
                                      << "<implicit>";
        // A line with no = gives ReadString no value, yet ReadSection in sectionsAndKeys still
        // lists it as a key.
        QTest::newRow("line without =") << QByteArray("[s]\nk\n") << "s"
                                        << "k"
                                        << "<implicit>";
        // When a key repeats in any case, the first occurrence wins: K=2 never replaces k=1.
        QTest::newRow("first key wins") << QByteArray("[s]\nk=1\nK=2\n") << "s"
                                        << "k"
                                        << "1";
        // A section repeated in another case is not merged: only the first [s] is searched, so j,
        // which appears only under [S], reads as missing.
        QTest::newRow("first section wins") << QByteArray("[s]\nk=1\n[S]\nk=2\nj=3\n") << "s"
                                            << "j"
                                            << "<implicit>";
        // Lines before the first header belong to no section and cannot be reached.
        QTest::newRow("keys before any section unseen") << QByteArray("k=1\n[s]\n") << "s"
                                                        << "k"
                                                        << "<implicit>";
        // Blanks around the line and inside the brackets are trimmed from the section name.
        QTest::newRow("blanks inside brackets") << QByteArray(" [ s ] \nk=1\n") << "s"
                                                << "k"
                                                << "1";
        QTest::newRow("utf-8") << QByteArray("[s]\nk=Ştefan Ţară\n") << "s"
                               << "k"
                               << "Ştefan Ţară";
        // A leading UTF-8 byte order mark is skipped, and the last line may end without a newline.
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF[s]\nk=\xC8\x98") << "s"
                                         << "k"
                                         << "\u0218";
        // Text that is not valid UTF-8 is decoded with the code page the row names instead of
        // failing.
        QTest::newRow("code page 1250")
            << QByteArray("[s]\nk=\xAA\xBA\xDE\xFE\xC3\xE3\xCE\xEE\xC2\xE2 \x80\x8A\x81\n") << "s"
            << "k"
            << "ŞşŢţĂăÎîÂâ €Š\u0081";
        // The explicit length 16 is needed because the data holds zero bytes, and a QByteArray
        // built from a bare literal would stop at the first one; the data opens with a UTF-16 byte
        // order mark.
        QTest::newRow("utf-16") << QByteArray("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x19\x02", 16) << "s"
                                << "k"
                                << "\u0219";
    }

    void readString()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini = IniFile::FromData(content);
        // The default comes back only when the section or key is absent; the empty-value rows show
        // that an existing empty value takes precedence over it.
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("<implicit>")), expected);
    }

    void readInteger_data()
    {
        // Each value is a single key line that readInteger places under an [Info] header.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QByteArray("k=42") << 42;
        // Only the leading run of digits is parsed and the rest is ignored, so 2010abc gives 2010
        // and 0x1F stops at x, giving 0.
        QTest::newRow("leading digits") << QByteArray("k=2010abc") << 2010;
        // Quotes are removed first and the blank they held is skipped, giving 7.
        QTest::newRow("quoted") << QByteArray("k=\" 7\"") << 7;
        QTest::newRow("negative") << QByteArray("k=-3") << -3;
        QTest::newRow("plus") << QByteArray("k=+3") << 3;
        // When no digit follows the optional sign, the default -99 is returned; a $ hex prefix is
        // not recognised.
        QTest::newRow("no digits") << QByteArray("k=abc") << -99;
        QTest::newRow("hex is not read") << QByteArray("k=$1F") << -99;
        QTest::newRow("0x stops at x") << QByteArray("k=0x1F") << 0;
        QTest::newRow("empty") << QByteArray("k=") << -99;
        QTest::newRow("missing") << QByteArray("j=1") << -99;
        QTest::newRow("sign only") << QByteArray("k=-") << -99;
        // Out-of-range values saturate at INT_MAX or INT_MIN instead of wrapping; -2147483647 - 1
        // spells INT_MIN without overflowing the literal.
        QTest::newRow("too large") << QByteArray("k=99999999999999999999") << 2147483647;
        QTest::newRow("too small") << QByteArray("k=-99999999999999999999") << -2147483647 - 1;
    }

    void readInteger()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        const IniFile ini = IniFile::FromData("[Info]\n" + value + "\n");
        // A lower-case section and an upper-case key against [Info] and k check that integer reads
        // ignore case too.
        QCOMPARE(ini.ReadInteger(QStringLiteral("info"), QStringLiteral("K"), -99), expected);
    }

    void sectionsAndKeys()
    {
        // The data mixes a comment line, a line without =, a key repeated in another case, an
        // empty section, and a later [entry] that repeats Entry in another case.
        const IniFile ini = IniFile::FromData("[Entry]\nNr=1\n;c=1\nNumePC\nnr=2\n[Gol]\n[0]\nDenumire=A\n"
                                              "[entry]\nAlta=1\n");
        // Sections are listed once each, in order of first appearance and with their first
        // spelling, so [entry] adds nothing.
        QCOMPARE(ini.ReadSections(), QStringList({"Entry", "Gol", "0"}));
        // Only keys of the first matching section are listed, in file order: the comment is
        // skipped, NumePC is listed although it has no =, and nr is dropped as a repeat of Nr.
        QCOMPARE(ini.ReadSection(QStringLiteral("ENTRY")), QStringList({"Nr", "NumePC"}));
        QVERIFY(ini.ReadSection(QStringLiteral("Gol")).isEmpty());
        QVERIFY(ini.ReadSection(QStringLiteral("Lipsa")).isEmpty());
        QVERIFY(ini.SectionExists(QStringLiteral("gol")));
        QVERIFY(!ini.SectionExists(QStringLiteral("Lipsa")));
        QVERIFY(ini.ValueExists(QStringLiteral("Entry"), QStringLiteral("numepc")));
        // Alta sits in the second [entry] block, which lookups never reach.
        QVERIFY(!ini.ValueExists(QStringLiteral("Entry"), QStringLiteral("Alta")));
    }

    void file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("go2.ini"));
        // A path that does not exist yet reads as empty instead of failing.
        const IniFile missing(path);
        QVERIFY(missing.ReadSections().isEmpty());
        QCOMPARE(missing.ReadInteger(QStringLiteral("Entry"), QStringLiteral("Nr"), 0), 0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CRLF line ends, as in the in-memory go2 rows, must work from disk as well.
        file.write("[Entry]\r\nNr=3\r\n");
        file.close();
        const IniFile ini(path);
        // FileName returns the constructor's path unchanged.
        QCOMPARE(ini.FileName(), path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Entry"), QStringLiteral("Nr"), 0), 3);

        // A directory path cannot be read as a file and yields no sections.
        const IniFile folder(dir.path());
        QVERIFY(folder.ReadSections().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
