#include "platform/registry/Registry.h"

#include "platform/core/Exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <utility>
#include <vector>

namespace glebar {

namespace {

QMutex fileMutex;
QString fileOverride; // guarded by fileMutex
QMutex repairMutex;   // one repair of a damaged file at a time

const QLatin1StringView tagInteger("dword:");
const QLatin1StringView tagInt64("qword:");
const QLatin1StringView tagString("sz:");

// Value written into every key when it is created, so that a key without
// values still exists. No name given by the program encodes to it.
const QLatin1StringView keyMarker("%");

const QChar keySeparator = QLatin1Char('\\');

// A key or value name as one QSettings name: "/" separates groups there and
// "\" is avoided in its names, so both are escaped (and the escape itself).
QString encodeName(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            result += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            result += QLatin1String("%2F");
        else if (c == QLatin1Char('\\'))
            result += QLatin1String("%5C");
        else
            result += c;
    }
    return result;
}

QString decodeName(const QString &stored)
{
    QString result = stored;
    result.replace(QLatin1String("%2F"), QLatin1String("/"));
    result.replace(QLatin1String("%5C"), QLatin1String("\\"));
    result.replace(QLatin1String("%25"), QLatin1String("%"));
    return result;
}

// The stored name among `names` that equals `name` ignoring case, else `name`
// encoded as a new one; `found` tells which.
QString matchName(const QStringList &names, const QString &name, bool *found)
{
    for (const QString &stored : names) {
        if (stored != keyMarker && decodeName(stored).compare(name, Qt::CaseInsensitive) == 0) {
            *found = true;
            return stored;
        }
    }
    *found = false;
    return encodeName(name);
}

QString joinGroup(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// Creates the settings file readable and writable by its owner only, and
// takes group and other rights away from an existing one.
void ensurePrivateFile(const QString &path)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.permissions() & others)
            QFile::setPermissions(path, ownerOnly);
        return;
    }
    if (!QDir().mkpath(info.absolutePath()))
        throw ERegistryException(
            QStringLiteral("Failed to create the settings folder %1").arg(info.absolutePath()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && !file.exists())
        throw ERegistryException(QStringLiteral("Failed to create the settings file %1").arg(path));
}

Registry::DataType typeOf(const QString &stored)
{
    const auto isHex = [](QStringView digits, qsizetype length) {
        if (digits.size() != length)
            return false;
        for (const QChar c : digits) {
            const char16_t u = c.unicode();
            if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
                return false;
        }
        return true;
    };
    if (stored.startsWith(tagString))
        return Registry::DataType::String;
    if (stored.startsWith(tagInteger) && isHex(QStringView(stored).mid(tagInteger.size()), 8))
        return Registry::DataType::Integer;
    if (stored.startsWith(tagInt64) && isHex(QStringView(stored).mid(tagInt64.size()), 16))
        return Registry::DataType::Int64;
    return Registry::DataType::Unknown;
}

// Whether a line of the file is one that QSettings writes: blank, a comment,
// a whole "[section]", or "name=value" with its double quotes paired.
bool wellFormedLine(QStringView line)
{
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
        return true;
    if (line.startsWith(u'['))
        return line.endsWith(u']');
    if (!line.contains(u'='))
        return false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'"')
            quoted = !quoted;
    }
    return !quoted;
}

// Whether the file's text is no longer a settings file: not UTF-8, control
// characters, or lines that are not QSettings' own. A value of no registry
// type (written by hand) is no damage: reading it raises, and a settings
// object keeps its default.
bool damaged(const QString &path, const QSettings &settings)
{
    if (settings.status() == QSettings::FormatError)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false; // missing, or unreadable: not for a repair to decide
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(file.readAll());
    if (utf8.hasError())
        return true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
            return true;
    for (const QStringView line : QStringView(text).split(u'\n'))
        if (!wellFormedLine(line))
            return true;
    return false;
}

// The name for the copy of a damaged file: beside it, with the time, never
// one that exists.
QString damagedCopyName(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

[[noreturn]] void invalidType(const QString &name)
{
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

} // namespace

QString Registry::SettingsFile()
{
    {
        QMutexLocker lock(&fileMutex);
        if (!fileOverride.isEmpty())
            return fileOverride;
    }
    const QString fromEnvironment = qEnvironmentVariable("GLEBAR_SETTINGS_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1String("/Glebar/registry.ini");
}

void Registry::SetSettingsFile(const QString &path)
{
    QMutexLocker lock(&fileMutex);
    fileOverride = path;
}

Registry::Registry()
    : file_(SettingsFile()), settings_(std::make_unique<QSettings>(file_, QSettings::IniFormat))
{
    if (damaged(file_, *settings_))
        repair();
    if (settings_->status() != QSettings::NoError)
        throw ERegistryException(QStringLiteral("Failed to read the settings file %1").arg(file_));
}

// A damaged file is copied aside untouched, then written again with what
// could still be read of it; a setting whose value is lost or of no registry
// type returns to its default. Another object may have repaired it in
// the meantime, so the file is judged again under the lock.
void Registry::repair()
{
    QMutexLocker lock(&repairMutex);
    settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    if (!damaged(file_, *settings_))
        return;
    const QString copy = damagedCopyName(file_);
    if (!QFile::copy(file_, copy))
        throw ERegistryException(
            QStringLiteral("Fisierul de setari %1 este deteriorat si nu am putut pastra o copie a lui.")
                .arg(file_));
    // The copy keeps the remembered password as the file did: its owner's only.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qWarning("The settings file %s was damaged; a copy is kept as %s, unreadable settings return to their "
             "defaults.",
             qUtf8Printable(file_), qUtf8Printable(copy));

    std::vector<std::pair<QString, QVariant>> readable;
    for (const QString &key : settings_->allKeys())
        readable.emplace_back(key, settings_->value(key));
    settings_.reset();
    if (!QFile::remove(file_))
        throw ERegistryException(QStringLiteral("Failed to replace the damaged settings file %1").arg(file_));
    ensurePrivateFile(file_);
    settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    for (const auto &[key, value] : readable)
        settings_->setValue(key, value);
    settings_->sync();
}

Registry::~Registry() = default;

QStringList Registry::children(const QString &group, bool groups) const
{
    settings_->beginGroup(group);
    QStringList names = groups ? settings_->childGroups() : settings_->childKeys();
    settings_->endGroup();
    return names;
}

// The QSettings group of a registry path, in the stored spelling of every
// level that exists and encoded as given for the others; `complete` tells
// whether every level exists.
QString Registry::walkKey(const QString &key, bool *complete) const
{
    QString group;
    *complete = true;
    for (const QString &level : key.split(keySeparator, Qt::SkipEmptyParts)) {
        bool found = false;
        group = joinGroup(group, matchName(children(group, true), level, &found));
        *complete = *complete && found;
    }
    return group;
}

QString Registry::resolveKey(const QString &key) const
{
    bool complete = false;
    const QString group = walkKey(key, &complete);
    return complete ? group : QString();
}

bool Registry::KeyExists(const QString &key) const
{
    bool complete = false;
    walkKey(key, &complete);
    return complete;
}

bool Registry::OpenKey(const QString &key, bool canCreate)
{
    bool exists = false;
    // A key that is created gets the names walkKey gives for its missing levels.
    const QString group = walkKey(key, &exists);
    if (!exists) {
        if (!canCreate)
            return false;
        CreateKey(key);
    }
    group_ = group;
    return true;
}

QString Registry::CurrentPath() const
{
    QStringList levels = group_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (QString &level : levels)
        level = decodeName(level);
    return levels.join(keySeparator);
}

bool Registry::CreateKey(const QString &key)
{
    bool exists = false;
    const QString group = walkKey(key, &exists);
    // The levels above exist through the new key; the key itself needs the marker.
    if (!exists) {
        ensurePrivateFile(file_);
        settings_->setValue(joinGroup(group, keyMarker), QString());
        commit(key);
    }
    return true;
}

bool Registry::DeleteKey(const QString &key)
{
    const QString group = resolveKey(key);
    if (group.isEmpty())
        return false;
    settings_->remove(group);
    // The key above stays, also when this was all it held.
    const qsizetype slash = group.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        settings_->setValue(joinGroup(group.left(slash), keyMarker), QString());
    commit(key);
    if (group_ == group || group_.startsWith(group + QLatin1Char('/')))
        group_.clear();
    return true;
}

QStringList Registry::GetKeyNames() const
{
    QStringList names = children(group_, true);
    for (QString &name : names)
        name = decodeName(name);
    return names;
}

QString Registry::resolveValue(const QString &name) const
{
    bool found = false;
    const QString stored = matchName(children(group_, false), name, &found);
    return found ? joinGroup(group_, stored) : QString();
}

QString Registry::storedValue(const QString &name) const
{
    const QString path = resolveValue(name);
    if (path.isEmpty())
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    const QVariant value = settings_->value(path);
    // A hand-written list ("a, b") comes back as a list: of no registry type.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool Registry::ValueExists(const QString &name) const
{
    return !resolveValue(name).isEmpty();
}

Registry::DataType Registry::GetDataType(const QString &name) const
{
    return ValueExists(name) ? typeOf(storedValue(name)) : DataType::Unknown;
}

QStringList Registry::GetValueNames() const
{
    QStringList names;
    for (const QString &name : children(group_, false))
        if (name != keyMarker)
            names << decodeName(name);
    return names;
}

bool Registry::DeleteValue(const QString &name)
{
    const QString path = resolveValue(name);
    if (path.isEmpty())
        return false;
    settings_->remove(path);
    commit(name);
    return true;
}

qint32 Registry::ReadInteger(const QString &name) const
{
    const QString stored = storedValue(name);
    if (typeOf(stored) != DataType::Integer)
        invalidType(name);
    return static_cast<qint32>(QStringView(stored).mid(tagInteger.size()).toUInt(nullptr, 16));
}

qint64 Registry::ReadInt64(const QString &name) const
{
    const QString stored = storedValue(name);
    if (typeOf(stored) != DataType::Int64)
        invalidType(name);
    return static_cast<qint64>(QStringView(stored).mid(tagInt64.size()).toULongLong(nullptr, 16));
}

QString Registry::ReadString(const QString &name) const
{
    const QString stored = storedValue(name);
    if (typeOf(stored) != DataType::String)
        invalidType(name);
    return stored.mid(tagString.size());
}

void Registry::WriteInteger(const QString &name, qint32 value)
{
    writeStored(name,
                tagInteger + QStringLiteral("%1").arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0')));
}

void Registry::WriteInt64(const QString &name, qint64 value)
{
    writeStored(name,
                tagInt64 + QStringLiteral("%1").arg(static_cast<quint64>(value), 16, 16, QLatin1Char('0')));
}

void Registry::WriteString(const QString &name, const QString &value)
{
    writeStored(name, tagString + value);
}

void Registry::writeStored(const QString &name, const QString &stored)
{
    QString path = resolveValue(name);
    if (!path.isEmpty() && settings_->value(path).toString() == stored)
        return;
    ensurePrivateFile(file_);
    if (path.isEmpty())
        path = joinGroup(group_, encodeName(name));
    settings_->setValue(path, stored);
    if (batch_) {
        if (pending_.isEmpty())
            pending_ = name;
        return;
    }
    commit(name);
}

void Registry::EndBatch()
{
    batch_ = false;
    if (pending_.isEmpty())
        return;
    const QString name = std::exchange(pending_, QString());
    commit(name);
}

void Registry::commit(const QString &name)
{
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

} // namespace glebar
