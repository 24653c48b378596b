#pragma once

// The database list published for the sibling program under
// "Software\Zub SOFT\AbacorRemote\<year>".

#include <QString>

#include <vector>

namespace glebar {

struct TInfoLocatie
{
    QString Nume;
    QString Fdb;
};

class TListaInfoLocatii
{
public:
    void Adauga(const QString &nume, const QString &fdb) { items_.push_back({nume, fdb}); }
    int Count() const { return int(items_.size()); }
    const TInfoLocatie &Locatie(int i) const { return items_.at(size_t(i)); }

    // Writes Count and, for every entry i, "nume"+i and "fdb"+i under the
    // year's key (created when missing). Values of a longer earlier list stay.
    void ScrieInRegistru(int an) const;
    // Reads Info/an of installinfo.ini in the program folder and, when it
    // names a year, writes the list under it.
    void PublicaDupaInstallInfo(const QString &directorProgram) const;

    static QString CheieAn(int an);

private:
    std::vector<TInfoLocatie> items_;
};

} // namespace glebar
