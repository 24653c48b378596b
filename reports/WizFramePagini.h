#pragma once

// The pages of the position-selection wizard, in the order the clerk meets
// them: person type, localities, streets, house numbers, volumes, positions,
// sort order, summary. Each page is made by the one before it, which hands
// it its condition lines; the choices become conditions and summaries through
// SelectiePozitii. AlegePozitii is what a report command calls.

#include "reports/SelectiePozitii.h"
#include "reports/WffGeneric.h"

#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace glebar {

class TZubNumEdit;

// ---- What a report command gets ------------------------------------------------

struct TSelectiePozitii
{
    QStringList Rezultate; // the wizard's name=value lines
    QString TotalSql;      // " and " + the conditions, to append to a query that has a WHERE clause
    QString OrderSql;
    // The summaries: tip_pers, localitate, strazi, numere, vol, poz_nr, order.
    QString TipPers, Localitati, Strazi, Numere, Volume, Pozitii, Ordine;

    // The households of the working year: "select distinct(DI.ID_R), DI.AN from
    // DATE_DE_IDENTIFICARE DI where (AN = an)" with TotalSql and, with cuOrdine, OrderSql.
    QString SqlGospodarii(int an, bool cuOrdine = true) const;
    // Only the households' ids: "select distinct(DI.ID_R) from ..." with TotalSql.
    QString SqlIdGospodarii(int an) const;

    static TSelectiePozitii DinRezultate(const QStringList &rezultate);
};

// Runs the wizard (through the prompt); empty when the clerk gave up.
std::optional<TSelectiePozitii> AlegePozitii(QWidget *parinte = nullptr);

// ---- The pages ------------------------------------------------------------------

class TWizFramePagTipPers : public TWizFrameGeneric
{
    Q_OBJECT
public:
    explicit TWizFramePagTipPers(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
    QWidget *PrimulControl() const override;
    QCheckBox *Tip[4] = {};
};

// A page of a radio choice "all" or a check list.
class TWizFrameLista : public TWizFrameGeneric
{
    Q_OBJECT
public:
    TWizFrameLista(TWFFGENERIC &wizard, const QString &titlu, const QString &toate, const QString &alese);
    QWidget *PrimulControl() const override;
    QRadioButton *RadioToate = nullptr;
    QRadioButton *RadioAlese = nullptr;
    QListWidget *Lista = nullptr;
    // The entries with their ids (item data) and ticks.
    std::vector<TElementBifat> Elemente() const;
    void AdaugaElement(const QString &text, int id);

protected:
    virtual void LaAlegere() {}
};

class TWizFramePagLocalitati : public TWizFrameLista
{
    Q_OBJECT
public:
    // Fills the list from CFG_LOCALITATI.
    explicit TWizFramePagLocalitati(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
    QListWidget *&RzCheckListLoc = Lista;
};

class TWizFrameStrazi : public TWizFrameLista
{
    Q_OBJECT
public:
    // Fills the list with the streets of the localities chosen on the localities page.
    TWizFrameStrazi(TWFFGENERIC &wizard, TWizFramePagLocalitati &paginaLocalitati);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
    QListWidget *&RzCheckListStr = Lista;
    std::vector<TStradaListata> Strazi() const;

protected:
    void LaAlegere() override;

private:
    std::vector<TStradaListata> strazi_; // in the list's order
};

// A page of "all" or a range of two bounds.
class TWizFrameInterval : public TWizFrameGeneric
{
    Q_OBJECT
public:
    TWizFrameInterval(TWFFGENERIC &wizard, const QString &titlu, const QString &toate, const QString &deLa,
                      const QString &panaLa, bool numeric);
    QWidget *PrimulControl() const override;
    QRadioButton *RadioToate = nullptr;
    QRadioButton *RadioInterval = nullptr;
    QWidget *EditPrimul = nullptr; // QLineEdit or TZubNumEdit
    QWidget *EditUltimul = nullptr;
    QString TextPrimul() const;
    QString TextUltimul() const;
    void SeteazaInterval(const QString &primul, const QString &ultimul);

protected:
    QGridLayout *Grila = nullptr;
    void ActualizeazaEditari();
};

class TWizFrameNumere : public TWizFrameInterval
{
    Q_OBJECT
public:
    explicit TWizFrameNumere(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
};

class TWizFrameVolume : public TWizFrameInterval
{
    Q_OBJECT
public:
    explicit TWizFrameVolume(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
    QRadioButton *RadioVolum = nullptr;
    TZubNumEdit *EditVolum = nullptr;
};

class TWizFramePozitii : public TWizFrameInterval
{
    Q_OBJECT
public:
    explicit TWizFramePozitii(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
};

class TWizFrameOrdineaDatelor : public TWizFrameGeneric
{
    Q_OBJECT
public:
    explicit TWizFrameOrdineaDatelor(TWFFGENERIC &wizard);
    TPasWizard PaginaUrmatoare(TWizFrameGeneric *&pagina) override;
    QWidget *PrimulControl() const override;
    QRadioButton *Ordine[3] = {};
};

class TWizFrameUltimaPag : public TWizFrameGeneric
{
    Q_OBJECT
public:
    explicit TWizFrameUltimaPag(TWFFGENERIC &wizard);
    bool EsteUltimaPagina() const override { return true; }
    QLabel *Valoare(const QString &nume) const; // the value shown for a result line
};

} // namespace glebar
