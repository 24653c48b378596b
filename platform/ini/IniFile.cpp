/*
 * Decodes an INI file's bytes to text and parses them once into sections kept in file order. Each
 * section holds its entries together with a hash from the case-folded key to the entry's position.
 * A top-level hash maps folded section names the same way. Every lookup goes through findSection
 * and findEntry, so the public readers differ only in how they present the entry found. Only the
 * first section of a name, and the first key of a name within it, is stored.
 */
#include "platform/ini/IniFile.h"

#include "platform/core/CodePage.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace glebar {

namespace {

// Windows trims blanks and tabs only.
QStringView trimBlanks(QStringView text)
{
    // Only spaces and tabs count as blanks; other whitespace, such as a form feed, stays in the
    // name or value.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Names are compared without regard to case: the index holds them folded.
QString folded(const QString &name)
{
    // Case folding makes "Setari" and "SETARI" the same key.
    return name.toCaseFolded();
}

QString withoutQuotes(const QString &value)
{
    // The quotes are removed only when the same quote character opens and closes a value of at
    // least two characters; a lone `"` stays as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName) : fileName_(fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        parse(DecodeText(file.readAll()));
}

IniFile IniFile::FromData(const QByteArray &data)
{
    IniFile ini;
    ini.parse(DecodeText(data));
    return ini;
}

QString IniFile::DecodeText(const QByteArray &data)
{
    // A UTF-16LE byte-order mark is dropped before decoding.
    if (data.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return utf16(data.mid(2));
    }
    const QByteArray body = data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    // A stateless decoder reports an invalid or truncated sequence as an error, which sends the
    // bytes to code page 1250.
    if (!utf8.hasError())
        return text;
    return DecodeCodePage(data, CodePage1250);
}

void IniFile::parse(const QString &text)
{
    Section *current = nullptr; // null before the first section and in a repeated one
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // The '\r' of a CRLF ending is removed before trimming, so it never ends up in a value.
        line = trimBlanks(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // With lastIndexOf, "[a]b]" names the section "a]b"; a '[' line without any ']' falls
            // through and is read as a key line.
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close > 0) {
                const QString name = trimBlanks(line.mid(1, close - 1)).toString();
                const QString key = folded(name);
                // Lines of a repeated section are skipped because current stays null; they are not
                // merged into the first section.
                current = nullptr;
                if (!index_.contains(key)) {
                    index_.insert(key, sections_.size());
                    sections_.push_back(Section{name, {}, {}});
                    // current points into sections_; the next push_back can reallocate, but
                    // current is reset just before it, so no stale pointer is ever used.
                    current = &sections_.back();
                }
                continue;
            }
        }
        if (current == nullptr)
            continue;
        Entry entry;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            // A line without "=" keeps its value empty: ValueExists reports true, while ReadString
            // returns the default.
            entry.key = line.toString();
        } else {
            entry.key = trimBlanks(line.left(equals)).toString();
            entry.value = trimBlanks(line.mid(equals + 1)).toString();
        }
        if (entry.key.isEmpty())
            continue;
        const QString key = folded(entry.key);
        if (!current->index.contains(key)) {
            current->index.insert(key, current->entries.size());
            current->entries.push_back(std::move(entry));
        }
    }
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto found = index_.constFind(folded(section));
    return found == index_.cend() ? nullptr : &sections_[*found];
}

const IniFile::Entry *IniFile::findEntry(const QString &section, const QString &key) const
{
    if (const Section *found = findSection(section)) {
        const auto entry = found->index.constFind(folded(key));
        if (entry != found->index.cend())
            return &found->entries[*entry];
    }
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *entry = findEntry(section, key);
    // "Key=" has an empty value that is present, so it returns "" rather than the default.
    return entry != nullptr && entry->value ? withoutQuotes(*entry->value) : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString value = ReadString(section, key, QString());
    // The value is trimmed again because removing the quotes can uncover blanks.
    QStringView digits = trimBlanks(value);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    qint64 magnitude = 0;
    qsizetype count = 0;
    for (; count < digits.size() && digits[count] >= QLatin1Char('0') && digits[count] <= QLatin1Char('9');
         ++count) {
        // The cap of INT_MAX + 1 stops long digit runs from overflowing and keeps "-2147483648"
        // exact.
        magnitude = std::min<qint64>(magnitude * 10 + (digits[count].unicode() - '0'),
                                     qint64(std::numeric_limits<int>::max()) + 1);
    }
    if (count == 0)
        return defaultValue;
    const qint64 result = negative ? -magnitude : magnitude;
    // "12abc" gives 12, "+99999999999" gives INT_MAX and "-2147483649" gives INT_MIN.
    return static_cast<int>(
        std::clamp<qint64>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = findSection(section))
        for (const Entry &entry : found->entries)
            keys << entry.key;
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section &section : sections_)
        names << section.name;
    return names;
}

} // namespace glebar
