#pragma once

// The common part of every report data module: one report whose layout is
// loaded from Rapoarte/<name>_rp.bin beside the program, the queries that
// feed it (bound to the data module's connection and transaction and exposed
// to the layout as datasets under their user names), the two-way check of the
// layout's variables, and the two ways a module runs: one report over all its
// data, or one run per household appended to the pages. Every run rolls the
// shared transaction back and frees its per-run lists on every path.

#include "platform/reporting/Dataset.h"
#include "platform/reporting/Report.h"
#include "platform/reportingdb/QueryDataset.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class Query;
class Transaction;

// The text as a quoted text literal of a layout expression: between two
// apostrophes, every apostrophe inside doubled ("" gives '').
QString IntreApostrofuri(const QString &text);

// A sorted list of names without duplicates; names compare without regard to
// case (the first spelling added is kept).
class TListaVariabile
{
public:
    // Adds the name unless it is there; returns whether it was added.
    bool Adauga(const QString &nume);
    bool Contine(const QString &nume) const;
    void Clear() { nume_.clear(); }
    int Count() const { return int(nume_.size()); }
    const QString &operator[](int i) const { return nume_.at(i); }
    const QStringList &Nume() const { return nume_; }

private:
    // The position of the name, or where it would go (with *gasit set).
    qsizetype pozitie(const QString &nume, bool *gasit) const;
    QStringList nume_;
};

// The first standard variable a module sets: the town hall's locality under
// the name its layouts use.
enum class TVariabilaLocalitate { Denumire, Resedinta, Niciuna };

class TModulRaport : public QObject
{
    Q_OBJECT
public:
    // Loads the layout numeLayout (nothing when empty) from
    // DM->ReportTemplatePath; a missing or damaged file leaves the report
    // empty and raises nothing.
    TModulRaport(const QString &numeLayout, TVariabilaLocalitate localitate, QObject *owner = nullptr);
    ~TModulRaport() override;

    reporting::Report &R1() { return raport_; }
    const QString &NumeLayout() const { return numeLayout_; }

    // A query of the module by its component name (e.g. "QDI"); raises for an
    // unknown name.
    Query &QueryDupaNume(const QString &nume) const;
    QStringList NumeQueryuri() const;
    // The emblems dataset "fEmbleme" (nullptr for modules without emblems).
    reporting::MemoryDataset *Embleme() const { return embleme_.get(); }

    // The per-run lists: nullptr outside a run.
    const TListaVariabile *VariabileLayout() const { return variabileLayout_.get(); }
    const TListaVariabile *VariabileSetate() const { return variabileSetate_.get(); }

protected:
    // Loads another layout (modules that choose theirs at print time).
    void IncarcaLayout(const QString &numeLayout);
    // The layout's name in the messages of the variable check, when it is not
    // the name the layout was loaded by.
    void SeteazaNumeInMesaje(const QString &nume) { numeInMesaje_ = nume; }

    // Adds a query bound to the shared transaction, exposed to the layout as
    // numeDataset (not exposed when empty, e.g. a household cursor); sql is
    // the text stored with the module (may be empty).
    Query &AdaugaQuery(const QString &nume, const QString &numeDataset, const QString &sql = QString());
    // Gives the module the one-record dataset "fEmbleme" (pictures Nationala
    // and Resedinta), filled at the start of every run.
    void FolosesteEmbleme();

    // ---- The pieces of a run (the composed runs below use them in order) ----

    // Closes every query and binds it to the shared connection and transaction.
    void LeagaQueryurile();
    // The same for the per-household runs: a query found active stops the
    // print with "De ce este <name> active?".
    void VerificaSiLeagaQueryurile();

    // The per-run lists and the shared transaction: made and started on
    // creation; on destruction the queries close, the transaction (when this
    // run started it) rolls back and the lists are freed, whatever the path.
    class TRulare
    {
    public:
        explicit TRulare(TModulRaport &modul);
        ~TRulare();
        TRulare(const TRulare &) = delete;
        TRulare &operator=(const TRulare &) = delete;
        // Ends the run now (the destructor then has nothing left to do).
        void Incheie();

    private:
        TModulRaport &modul_;
        bool activa_ = true;
    };

    // Collects the layout's variables, sets the standard ones and then the
    // module's own (proprii), and checks that every declared variable was set.
    void SeteazaVariabilele(const std::function<void()> &proprii = {});
    void ColecteazaVariabileLayout();
    void SeteazaVariabileStandard();
    // Raises for a declared variable left unset; with faraValoareProprie only
    // for one the layout gives no value of its own.
    void VerificaVariabileSetate(bool faraValoareProprie = false) const;
    // Sets a layout variable to the text: the layout must declare it.
    void SeteazaVariabila(const QString &nume, const QString &text);

    // Fills "fEmbleme" with the emblems NATIONALA and RESEDINTA, inside the
    // shared transaction.
    void UmpleEmbleme();
    // Sets the parameter AN of every query that has one to the working year.
    void SeteazaAnul();
    // Prepares the report once more, its pages following those already
    // prepared. In every print, once PaginiInMemorie pages are held they move
    // to the run's temporary pages file.
    void AdaugaPagini() { raport_.Prepare(true); }
    static inline int PaginiInMemorie = 64;
    // The preview of the prepared pages (modal); verifica runs before each of
    // its prints and exports (reporting::OutputCheck).
    void ArataPagini(const reporting::OutputCheck &verifica = {});

    // ---- The two runs ----

    // One report over all the data: the queries bound, the run started, the
    // variables set and checked, the parameters set (AN, then parametri), the
    // report prepared and shown; the queries closed, the transaction rolled
    // back and the lists freed on every path.
    // inaintePreview, after the pages are prepared: false leaves the preview out.
    void TiparesteRaport(const std::function<void()> &variabileProprii = {},
                         const std::function<void()> &parametri = {},
                         const std::function<bool()> &inaintePreview = {});

    struct TPasiPeGospodarii
    {
        // After the queries are bound, before the run starts.
        std::function<void()> DupaLegare;
        std::function<void()> VariabileProprii;
        // The loop over the households: prepares each run with AdaugaPagini.
        std::function<void()> Bucla;
        // After the run ended (the transaction rolled back), before the preview.
        std::function<void()> InaintePreview = {};
    };
    // One run per household: the queries checked and bound, the run started,
    // the emblems filled, the variables set and checked, the pages cleared and
    // the loop run; then the queries closed, the transaction rolled back and
    // the lists freed before the preview of the pages opens.
    void TiparestePeGospodarii(const TPasiPeGospodarii &pasi);

private:
    struct TQueryModul
    {
        QString nume;
        QString numeDataset;
        std::unique_ptr<Query> query;
        std::unique_ptr<reporting::QueryDataset> dataset;
    };
    TQueryModul &intrare(const QString &nume) const;
    void leaga(TQueryModul &q);
    void inregistreazaDataseturi();
    void inchideQueryurile() noexcept;

    QString numeLayout_;
    QString numeInMesaje_;
    TVariabilaLocalitate localitate_;
    reporting::Report raport_;
    std::vector<std::unique_ptr<TQueryModul>> queryuri_;
    std::unique_ptr<reporting::MemoryDataset> embleme_;
    std::unique_ptr<TListaVariabile> variabileLayout_;
    std::unique_ptr<TListaVariabile> variabileSetate_;
};

} // namespace glebar
