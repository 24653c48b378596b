/*
 * Saves and restores a QObject's settings through its Qt meta-properties. TZubRTTIShell lists the
 * object's own properties (those declared above QObject), classes each by type kind, sorts them by
 * name and reads or writes them as integer or text variants. TZubRegistryClass builds such a shell
 * on every load or save and copies its integer and text properties to or from a registry key.
 * TQuickZubRegistryClass derives that key from the program path and the bare class name. The
 * program path can be overridden process-wide under a mutex.
 */
#include "foundation/config/ZubQuickRegStuff.h"

#include "foundation/text/ZubCaractere.h"
#include "platform/core/Exceptions.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace glebar {

namespace {

TTypeKind tipProprietate(const QMetaProperty &meta)
{
    // Flags are tested first, so a flag property is classed as a set before the enumeration test.
    if (meta.isFlagType())
        return TTypeKind::tkSet;
    if (meta.isEnumType())
        return TTypeKind::tkEnumeration;
    const QMetaType type = meta.metaType();
    switch (type.id()) {
    // A bool is classed as an enumeration, so it counts as an integer kind for storage.
    // esteEnumerare excludes it, so it is not handled as a raw-sized enum.
    case QMetaType::Bool:
        return TTypeKind::tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TTypeKind::tkInteger;
    case QMetaType::Long: // 64 bits here
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TTypeKind::tkInt64;
    case QMetaType::QChar:
        return TTypeKind::tkWChar;
    case QMetaType::QString:
        return TTypeKind::tkWString;
    case QMetaType::Float:
    case QMetaType::Double:
        return TTypeKind::tkFloat;
    case QMetaType::QVariant:
        return TTypeKind::tkVariant;
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return TTypeKind::tkDynArray;
    // Types the switch does not list fall back to their meta-type flags: registered enumerations,
    // QObject pointers and gadgets.
    default:
        break;
    }
    if (type.flags() & QMetaType::IsEnumeration)
        return TTypeKind::tkEnumeration;
    if (type.flags() & QMetaType::PointerToQObject)
        return TTypeKind::tkClass;
    if (type.flags() & QMetaType::IsGadget)
        return TTypeKind::tkRecord;
    // Properties of unknown kind are neither integer nor text, so TransferaProprietatile skips
    // them.
    return TTypeKind::tkUnknown;
}

// Enumerations and flags hold an integer of their own size; their value is
// taken and given as that integer.
qlonglong intregDinEnumerare(const QVariant &value)
{
    // The raw storage is read at the type's own size and sign-extended. A 1-byte enum holding 200
    // reads as -56, and enumerareDinIntreg narrows it back to the same byte. Sizes other than 1, 2
    // or 8 are read as 32 bits.
    const void *data = value.constData();
    switch (value.metaType().sizeOf()) {
    case 1:
        return *static_cast<const qint8 *>(data);
    case 2:
        return *static_cast<const qint16 *>(data);
    case 8:
        return *static_cast<const qint64 *>(data);
    default:
        return *static_cast<const qint32 *>(data);
    }
}

// The inverse: the integer is narrowed to the type's size and the variant is built from those raw
// bytes.
QVariant enumerareDinIntreg(QMetaType type, qlonglong value)
{
    switch (type.sizeOf()) {
    case 1: {
        const auto raw = static_cast<qint8>(value);
        return QVariant(type, &raw);
    }
    case 2: {
        const auto raw = static_cast<qint16>(value);
        return QVariant(type, &raw);
    }
    case 8: {
        const auto raw = static_cast<qint64>(value);
        return QVariant(type, &raw);
    }
    default: {
        const auto raw = static_cast<qint32>(value);
        return QVariant(type, &raw);
    }
    }
}

// The mutex lets threads share the override that SetCaleProgram sets and CaleProgram reads.
QMutex caleMutex;
QString caleProgramImpusa; // guarded by caleMutex

} // namespace

// These kinds are stored as integers: plain integers, enumerations (bool included), sets and
// 64-bit integers.
bool EsteTipIntreg(TTypeKind kind)
{
    return kind == TTypeKind::tkInteger || kind == TTypeKind::tkEnumeration || kind == TTypeKind::tkSet ||
           kind == TTypeKind::tkInt64;
}

// Of these kinds, tipProprietate produces only tkWChar and tkWString.
bool EsteTipText(TTypeKind kind)
{
    return kind == TTypeKind::tkChar || kind == TTypeKind::tkString || kind == TTypeKind::tkWChar ||
           kind == TTypeKind::tkLString || kind == TTypeKind::tkWString;
}

// ---------------------------------------------------------------------------
// TZubRTTIShell

bool TZubRTTIShell::esteEnumerare(const Proprietate &p)
{
    // Only real enums and flags qualify. Bool is excluded so it is read as an integer and written
    // as a boolean.
    return (p.Tip == TTypeKind::tkEnumeration || p.Tip == TTypeKind::tkSet) &&
           p.Meta.metaType().id() != QMetaType::Bool;
}

// object is dereferenced at once and its pointer is kept for later reads and writes, so it must be
// non-null and outlive the shell.
TZubRTTIShell::TZubRTTIShell(QObject *object) : FObiect(object)
{
    const QMetaObject *meta = object->metaObject();
    // Starting at QObject's own property count skips the properties QObject itself declares.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A name declared again lower in the hierarchy is the lower one.
        if (meta->indexOfProperty(property.name()) != i)
            continue;
        FProprietati.push_back({QString::fromLatin1(property.name()), tipProprietate(property), property});
    }
    // The sort is case-insensitive with a case-sensitive tie-break, so the order is fixed:
    // "alpha", "Beta", "beta". Every index taken by the methods below refers to this sorted order.
    std::sort(FProprietati.begin(), FProprietati.end(), [](const Proprietate &a, const Proprietate &b) {
        const int order = a.Nume.compare(b.Nume, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.Nume < b.Nume;
    });
}

const TZubRTTIShell::Proprietate &TZubRTTIShell::proprietate(int index) const
{
    // An out-of-range index raises EListError naming the index.
    if (index < 0 || index >= PropCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FProprietati[static_cast<std::size_t>(index)];
}

QString TZubRTTIShell::PropName(int index) const
{
    return proprietate(index).Nume;
}

TTypeKind TZubRTTIShell::PropKind(int index) const
{
    return proprietate(index).Tip;
}

QVariant TZubRTTIShell::GetPropValue(int index) const
{
    const Proprietate &p = proprietate(index);
    const QVariant value = p.Meta.read(FObiect);
    if (esteEnumerare(p))
        return QVariant::fromValue(intregDinEnumerare(value));
    if (EsteTipIntreg(p.Tip)) {
        // Unsigned 64-bit values are reinterpreted as signed, so 2^64 - 1 comes back as -1.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return QVariant::fromValue(static_cast<qlonglong>(value.toULongLong()));
        return QVariant::fromValue(value.toLongLong());
    }
    // A character property is returned as a one-character string.
    if (EsteTipText(p.Tip))
        return value.typeId() == QMetaType::QChar ? QVariant(QString(value.toChar()))
                                                  : QVariant(value.toString());
    return value;
}

bool TZubRTTIShell::SetPropValue(int index, const QVariant &value)
{
    const Proprietate &p = proprietate(index);
    // A read-only property returns false before any conversion is tried.
    if (!p.Meta.isWritable())
        return false;
    QVariant converted = value;
    if (esteEnumerare(p)) {
        converted = enumerareDinIntreg(p.Meta.metaType(), value.toLongLong());
    } else if (p.Meta.metaType().id() == QMetaType::Bool) {
        // Any non-zero integer writes true.
        converted = QVariant(value.toLongLong() != 0);
    } else if (p.Tip == TTypeKind::tkWChar) {
        const QString text = value.toString();
        // Only the first character of the text is kept, and an empty text writes a null character.
        converted = QVariant(text.isEmpty() ? QChar() : text.front());
    } else if (!converted.convert(p.Meta.metaType())) {
        return false;
    }
    return p.Meta.write(FObiect, converted);
}

// ---------------------------------------------------------------------------
// TZubRegistryClass

TZubRegistryClass::TZubRegistryClass(const QString &cheie, QObject *parent) : QObject(parent), FCheie(cheie)
{
}

void TZubRegistryClass::Incarca()
{
    // An empty key is filled here from the derived class's CheieImplicita, so a key given to the
    // constructor is kept.
    if (FCheie.isEmpty())
        FCheie = CheieImplicita();
    try {
        // Only ERegistryException is absorbed. Any other exception propagates.
        TransferaProprietatile(true);
    } catch (const ERegistryException &e) {
        // A store that cannot be read leaves every setting at its default:
        // the program goes on without what it remembered.
        qWarning("%s: settings not read from %s: %s", metaObject()->className(), qUtf8Printable(FCheie),
                 e.what());
    }
}

void TZubRegistryClass::Salveaza()
{
    // Unlike Incarca, errors here reach the caller.
    TransferaProprietatile(false);
}

void TZubRegistryClass::TransferaProprietatile(bool incarca)
{
    // A fresh shell lists this object's properties on each transfer, in its sorted order.
    TZubRTTIShell proprietati(this);
    Registry registru;
    registru.OpenKey(FCheie, true);
    // the object's values reach the file in one write, and only when one changed
    if (!incarca)
        registru.BeginBatch();
    for (int i = 0; i < proprietati.PropCount(); ++i) {
        const QString nume = proprietati.PropName(i);
        const TTypeKind tip = proprietati.PropKind(i);
        // Only integer and text kinds are transferred and every other property is skipped.
        if (!EsteTipIntreg(tip) && !EsteTipText(tip))
            continue;
        if (incarca) {
            // A missing value leaves the property at its current value.
            if (!registru.ValueExists(nume))
                continue;
            try {
                // The result of SetPropValue is not checked, so a value that cannot be converted
                // is passed over silently.
                if (tip == TTypeKind::tkInt64)
                    proprietati.SetPropValue(i, registru.ReadInt64(nume));
                else if (EsteTipIntreg(tip))
                    proprietati.SetPropValue(i, qlonglong(registru.ReadInteger(nume)));
                else
                    proprietati.SetPropValue(i, registru.ReadString(nume));
            } catch (const ERegistryException &) {
                // A value of another type: the property keeps its default and
                // the value is rewritten with the right type on saving.
            }
        } else {
            const QVariant valoare = proprietati.GetPropValue(i);
            if (tip == TTypeKind::tkInt64)
                registru.WriteInt64(nume, valoare.toLongLong());
            else if (EsteTipIntreg(tip))
                registru.WriteInteger(nume, static_cast<qint32>(valoare.toLongLong()));
            else
                registru.WriteString(nume, valoare.toString());
        }
    }
    if (!incarca)
        registru.EndBatch();
}

// Every exception is caught and only logged, so this can run where nothing may escape.
void TZubRegistryClass::SalveazaLaEliberare() noexcept
{
    try {
        Salveaza();
    } catch (const std::exception &e) {
        qWarning("%s: settings not saved under %s: %s", metaObject()->className(), qUtf8Printable(FCheie),
                 e.what());
    } catch (...) {
        qWarning("%s: settings not saved under %s", metaObject()->className(), qUtf8Printable(FCheie));
    }
}

// ---------------------------------------------------------------------------
// TQuickZubRegistryClass

TQuickZubRegistryClass::TQuickZubRegistryClass(QObject *parent) : TZubRegistryClass(QString(), parent) {}

// Each character that is not a digit or letter becomes "_", so ":", "\" and "." in a path all
// become "_". The key is a fixed prefix, the mangled path, a backslash and the class name.
QString TQuickZubRegistryClass::CheieGenerica(const QString &caleProgram, const QString &numeClasa)
{
    QString cale = caleProgram;
    for (QChar &c : cale)
        if (!EsteCifraSauLitera(c))
            c = QLatin1Char('_');
    return QStringLiteral("Software\\Zub SOFT\\Generic\\") + cale + QLatin1Char('\\') + numeClasa;
}

QString TQuickZubRegistryClass::CaleProgram()
{
    {
        // The lock covers only the override. It is released before the executable path is asked
        // for.
        QMutexLocker lock(&caleMutex);
        if (!caleProgramImpusa.isEmpty())
            return caleProgramImpusa;
    }
    return QCoreApplication::applicationFilePath();
}

void TQuickZubRegistryClass::SetCaleProgram(const QString &cale)
{
    QMutexLocker lock(&caleMutex);
    // An empty path restores the executable's path. It only affects keys computed afterwards, when
    // Incarca fills an empty key.
    caleProgramImpusa = cale;
}

QString TQuickZubRegistryClass::CheieImplicita() const
{
    // className includes namespace qualifiers and only the part after the last "::" is used:
    // "glebar::TFoo" gives TFoo.
    const QString clasa = QString::fromLatin1(metaObject()->className());
    const qsizetype separator = clasa.lastIndexOf(QLatin1String("::"));
    return CheieGenerica(CaleProgram(), separator < 0 ? clasa : clasa.mid(separator + 2));
}

} // namespace glebar
