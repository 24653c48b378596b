#pragma once

// Settings objects kept in the registry, and the walker of published
// properties they are built on.
//
// A settings class derives from TZubRegistryClass (fixed key) or
// TQuickZubRegistryClass (key made from the program's path and the class
// name) and only declares its settings as Q_PROPERTYs with their defaults:
//
//     class TMemGlebar : public TZubRegistryClass
//     {
//         Q_OBJECT
//         Q_PROPERTY(int Anul MEMBER Anul)
//     public:
//         int Anul = 0;
//     protected:
//         TMemGlebar() : TZubRegistryClass(QStringLiteral("Software\\Zub SOFT\\Glebar")) {}
//     };
//
// Loading needs the complete object and saving must happen before any part
// of it is destroyed, which neither the base constructor nor the base
// destructor can do. So a settings object is made only through
// TZubRegistryInstance<T>, which loads at the end of its construction and
// saves at the start of its destruction:
//
//     {
//         TZubRegistryInstance<TMemGlebar> mem; // loads
//         mem.Anul = 2010;
//     }                                         // saves
//
// or, where it must outlive a scope, auto mem = Creeaza<TMemGlebar>().
// Settings classes are abstract until wrapped (the private pure virtual
// below), so a settings object that would never load or save does not
// compile.
//
// Kept properties: integer, enumeration (booleans as 0 or 1), set (flags, as
// the bit mask) as a registry integer; 64-bit integers as a 64-bit registry
// integer with their full value; characters and texts as a registry string.
// Floating-point and every other kind are not kept and keep their default.
// A stored value of the wrong type is ignored: the property keeps its
// default and is rewritten with the right type when the object is freed.
// Saving never lets an exception out of the destructor: a failure is only
// logged.

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace glebar {

enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
};

// Integer, enumeration, set or 64-bit integer.
bool EsteTipIntreg(TTypeKind kind);
// Character, short string, wide character, long string or wide string.
bool EsteTipText(TTypeKind kind);

// The published properties of an object: its Q_PROPERTYs and those of its
// ancestors (QObject's objectName excepted), one per name, sorted by name
// without regard to case.
class TZubRTTIShell
{
public:
    // The object is not owned and must outlive the shell.
    explicit TZubRTTIShell(QObject *object);

    int PropCount() const { return static_cast<int>(FProprietati.size()); }
    QString PropName(int index) const;
    TTypeKind PropKind(int index) const;
    // Integer kinds as a qlonglong (enumerations and sets as their integer
    // value, booleans as 0 or 1), characters and texts as a QString, other
    // kinds as the property gives them.
    QVariant GetPropValue(int index) const;
    // Sets the property from a value given as GetPropValue gives it; false
    // when it cannot be set (read-only, or the value does not convert).
    bool SetPropValue(int index, const QVariant &value);

private:
    struct Proprietate
    {
        QString Nume;
        TTypeKind Tip;
        QMetaProperty Meta;
    };
    const Proprietate &proprietate(int index) const;
    static bool esteEnumerare(const Proprietate &p);

    QObject *FObiect;
    std::vector<Proprietate> FProprietati;
};

// Settings object on a key under HKEY_CURRENT_USER (a registry path with
// "\" between the levels). See the top of this file for its use.
class TZubRegistryClass : public QObject
{
    Q_OBJECT

public:
    // The key the object loads from and saves to.
    const QString &CheieRegistru() const { return FCheie; }

protected:
    explicit TZubRegistryClass(const QString &cheie = QString(), QObject *parent = nullptr);

    // The key to use when the constructor was given none; asked once the
    // object is complete, before loading.
    virtual QString CheieImplicita() const { return QString(); }

    // Reads every kept property that has a value in the key (creating the
    // key when missing). A store that cannot be read is logged and leaves
    // the properties at their defaults.
    void Incarca();
    // Writes every kept property to the key.
    void Salveaza();
    // Salveaza for a destructor: a failure is logged, never thrown.
    void SalveazaLaEliberare() noexcept;

private:
    void TransferaProprietatile(bool incarca);
    // Implemented only by TZubRegistryInstance.
    virtual void DoarPrinTZubRegistryInstance() = 0;

    QString FCheie;
};

// Settings object on the key "Software\Zub SOFT\Generic\" + the program's
// path (every character other than an ASCII letter or digit turned into
// "_") + "\" + the class name without namespace.
class TQuickZubRegistryClass : public TZubRegistryClass
{
    Q_OBJECT

public:
    static QString CheieGenerica(const QString &caleProgram, const QString &numeClasa);
    // The program's full path: QCoreApplication::applicationFilePath(), or
    // the path set with SetCaleProgram.
    static QString CaleProgram();
    // Replaces the program's path in the keys made afterwards; empty returns
    // to the real one.
    static void SetCaleProgram(const QString &cale);

protected:
    explicit TQuickZubRegistryClass(QObject *parent = nullptr);
    QString CheieImplicita() const override;
};

// A settings object of class T: loaded when made, saved when destroyed.
template <class T> class TZubRegistryInstance final : public T
{
public:
    template <class... Args> explicit TZubRegistryInstance(Args &&...args) : T(std::forward<Args>(args)...)
    {
        this->Incarca();
    }
    ~TZubRegistryInstance() override { this->SalveazaLaEliberare(); }

private:
    void DoarPrinTZubRegistryInstance() override {}
};

template <class T, class... Args> std::unique_ptr<T> Creeaza(Args &&...args)
{
    return std::make_unique<TZubRegistryInstance<T>>(std::forward<Args>(args)...);
}

} // namespace glebar
