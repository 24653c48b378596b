#pragma once

// The list of databases offered at start-up, read from go2.ini beside the
// program: categories in file order, each with its databases, and the name of
// the server computer.

#include <QString>

#include <memory>
#include <vector>

namespace glebar {

class IniFile;

struct TInregistrareMeniu
{
    QString Db;       // database path as the server sees it
    QString Denumire; // button caption
};

class TListaInregistrariMeniu
{
public:
    int Count() const { return int(items_.size()); }
    TInregistrareMeniu *Inregistrare(int i) const { return items_.at(size_t(i)).get(); }
    TInregistrareMeniu *Add(std::unique_ptr<TInregistrareMeniu> item);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TInregistrareMeniu>> items_;
};

struct TCategorieMeniu
{
    QString Denumire;
    TListaInregistrariMeniu Inregistrari;
};

class TListaCategoriiMeniu
{
public:
    int Count() const { return int(items_.size()); }
    TCategorieMeniu *Categorie(int i) const { return items_.at(size_t(i)).get(); }
    TCategorieMeniu *Add(std::unique_ptr<TCategorieMeniu> item);
    void Clear();

    // Empties the list and fills it from the file; a missing file leaves the
    // list as it was (empty only when it was). A file that cannot be read, is
    // not text, is empty, has no [Entry] Nr or offers no database raises
    // glebar::Exception saying so in Romanian. Counts larger than the sections
    // present are held to them.
    void Incarca(const QString &fisierIni);
    // The same from an INI reader already open; numeFisier names the file in
    // the messages.
    void Incarca(const IniFile &ini, const QString &numeFisier = QStringLiteral("go2.ini"));

    // Every database of every category, in order.
    std::vector<TInregistrareMeniu *> Toate() const;

    QString NumePC;

private:
    std::vector<std::unique_ptr<TCategorieMeniu>> items_;
};

} // namespace glebar
