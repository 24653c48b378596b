/*
 * Builds a two-level menu of categories holding database entries from an INI file, whose "Entry"
 * section gives the category count Nr and NumePC. Category i reads section "i", and its entry j
 * reads section "i_j". The lists own their items through unique_ptr and hand back raw pointers,
 * which stay valid until Clear.
 */
#include "register/GoV2Parser.h"

#include "platform/ini/IniFile.h"

#include <QFileInfo>

namespace glebar {

TInregistrareMeniu *TListaInregistrariMeniu::Add(std::unique_ptr<TInregistrareMeniu> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

TCategorieMeniu *TListaCategoriiMeniu::Add(std::unique_ptr<TCategorieMeniu> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TListaCategoriiMeniu::Clear()
{
    items_.clear();
    NumePC.clear();
}

void TListaCategoriiMeniu::Incarca(const QString &fisierIni)
{
    // A missing file returns before Clear, so the categories already loaded stay as they were.
    if (!QFileInfo::exists(fisierIni))
        return;
    Incarca(IniFile(fisierIni));
}

void TListaCategoriiMeniu::Incarca(const IniFile &ini)
{
    // Clear runs first, so loading again replaces the categories instead of adding to them.
    Clear();
    const QString entry = QStringLiteral("Entry");
    const int nrCategorii = ini.ReadInteger(entry, QStringLiteral("Nr"), 0);
    NumePC = ini.ReadString(entry, QStringLiteral("NumePC"), QString());
    for (int i = 0; i < nrCategorii; ++i) {
        const QString sectiune = QString::number(i);
        auto categorie = std::make_unique<TCategorieMeniu>();
        categorie->Denumire = ini.ReadString(sectiune, QStringLiteral("Denumire"), QStringLiteral("Fara nume"));
        const int nrBaze = ini.ReadInteger(sectiune, QStringLiteral("Nr"), 0);
        for (int j = 0; j < nrBaze; ++j) {
            const QString sectiuneDb = sectiune + QLatin1Char('_') + QString::number(j);
            auto inregistrare = std::make_unique<TInregistrareMeniu>();
            inregistrare->Db = ini.ReadString(sectiuneDb, QStringLiteral("Db"), QString());
            inregistrare->Denumire = ini.ReadString(sectiuneDb, QStringLiteral("Denumire"), QString());
            // An entry without Db is dropped, but its index still counts toward Nr, so later
            // entries keep their section names; an empty Denumire falls back to Db.
            if (inregistrare->Db.isEmpty())
                continue;
            if (inregistrare->Denumire.isEmpty())
                inregistrare->Denumire = inregistrare->Db;
            categorie->Inregistrari.Add(std::move(inregistrare));
        }
        Add(std::move(categorie));
    }
}

std::vector<TInregistrareMeniu *> TListaCategoriiMeniu::Toate() const
{
    // Flattens the categories in order; the pointers stay owned by their categories.
    std::vector<TInregistrareMeniu *> toate;
    for (const auto &categorie : items_)
        for (int j = 0; j < categorie->Inregistrari.Count(); ++j)
            toate.push_back(categorie->Inregistrari.Inregistrare(j));
    return toate;
}

} // namespace glebar
