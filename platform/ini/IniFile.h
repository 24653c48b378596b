#pragma once

// Reader of Windows INI files (go2.ini, installinfo.ini) that answers as the
// Windows profile functions do:
// - section and key names are compared without regard to case; the first
//   section of a name and the first key of a name in it win, later repeats
//   are not seen;
// - names and values are trimmed; a value enclosed in one pair of double (or
//   single) quotes loses them; backslashes and everything else stay as
//   written, there is no escaping and no comment after a value;
// - lines beginning with ";" are comments; a line without "=" is a key
//   without a value (listed, but read as missing);
// - the text is UTF-16 with a byte-order mark, UTF-8 (with or without a
//   mark) when it is valid UTF-8, and code page 1250 otherwise;
// - a missing or unreadable file reads as an empty one.
//
// The file is read once, when the object is created; sections and keys are
// found through an index, so a file of many sections reads in linear time.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace glebar {

class IniFile
{
public:
    explicit IniFile(const QString &fileName);
    // The same reader over the contents of a file.
    static IniFile FromData(const QByteArray &data);

    const QString &FileName() const { return fileName_; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // As GetPrivateProfileInt: the optional sign and the decimal digits at the
    // start of the value (after the quotes are taken off); the default when
    // the key is missing or its value starts with no digit. Values beyond the
    // 32-bit range are held at its limits.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The key names of the section, in file order.
    QStringList ReadSection(const QString &section) const;
    // The section names, in file order.
    QStringList ReadSections() const;

    // Text of an INI file's bytes, in the encoding found as described above.
    static QString DecodeText(const QByteArray &data);

private:
    struct Entry
    {
        QString key;
        std::optional<QString> value; // none: a line without "="
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, std::size_t> index; // folded key name -> entries
    };

    IniFile() = default;
    void parse(const QString &text);
    const Section *findSection(const QString &section) const;
    const Entry *findEntry(const QString &section, const QString &key) const;

    QString fileName_;
    std::vector<Section> sections_;
    QHash<QString, std::size_t> index_; // folded section name -> sections_
};

} // namespace glebar
