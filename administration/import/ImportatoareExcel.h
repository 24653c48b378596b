#pragma once

// The three imports from Excel workbooks into the register of the working
// year, without a window: the columns each asks of the import context, the
// rows read from the context's result (each names a position by locality,
// person type, volume and number), the rows' checks, and the write in one
// transaction (all rows or none; a row in red refuses the write).

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class TContextImportExcel;

struct TOpGeneric
{
    int Nr = 0;
    int IdLocalitate = -1; // -1: the text matched no locality
    QString Localitate;
    int TipPers = 1;
    int Vol = 0;
    int PozNr = 0;
    QStringList Texte;                   // the importer's own text columns, in the order of its requests
    std::array<Currency, 2> Suprafete{}; // area use: owned and used, square metres (Currency)

    QString TextTip() const;
    bool LocalitateValida() const { return IdLocalitate != -1; }
    bool TipValid() const { return TipPers >= 1 && TipPers <= 4; }
    // What makes the row red in the grid: unknown locality, type outside 1-4, volume or number 0.
    bool Valid() const { return LocalitateValida() && TipValid() && Vol != 0 && PozNr != 0; }
};

class TImportatorExcel
{
public:
    enum TFel { Membri, Identificare, UtilizareSuprafete };

    explicit TImportatorExcel(TFel fel);

    TFel Fel() const { return fel_; }
    // (caption, key) of every column asked of the workbook, in order.
    const std::vector<std::pair<QString, QString>> &Solicitari() const { return solicitari_; }
    void AdaugaSolicitari(TContextImportExcel &context) const;

    // Appends one row per value of the context's result (raises EConvertError
    // for a volume that is not an integer, except for area use).
    void AdaugaRanduri(const TContextImportExcel &context);
    // The locality texts of the rows that match no locality, once each.
    QStringList LocalitatiNecunoscute() const;
    // Gives the rows whose locality text is vechi the locality idNou.
    int InlocuiesteLocalitatea(const QString &vechi, int idNou);

    // Writes every row in one transaction of the data module. A red row refuses
    // the write (message naming it); Progres (rows done, total) returning false
    // stops it and nothing is written. Raises on a database error (rolled back).
    // True when written; rows whose position the year does not hold are then
    // named in a message.
    bool Scrie(const std::function<bool(int, int)> &progres = {});

    std::vector<TOpGeneric> Randuri;

private:
    TFel fel_;
    std::vector<std::pair<QString, QString>> solicitari_;
};

// The id of the locality whose name equals the text without regard to case; -1 for none.
int IdLocalitateDupaNume(const QString &text);
// The text as an integer, or implicit when it is not one.
int IntregSau(const QString &text, int implicit);

// The message refusing the write while rows are red; empty when none is.
QString RanduriInvalide(const std::vector<TOpGeneric> &randuri);
// The message refusing the write while a text is longer than its column
// holds (lungimi[t]: the characters of text t's column, 0 when not checked;
// denumiri[t]: its caption); the first twenty are named. Empty when none is.
QString TextePreaLungi(const std::vector<TOpGeneric> &randuri, const std::vector<QString> &denumiri,
                       const std::vector<int> &lungimi);
// After a write: the rows left out because the year holds no such position
// (members and areas are added to existing positions only), the first twenty
// named. Empty when none was.
QString RanduriFaraPozitie(const std::vector<const TOpGeneric *> &randuri, int an);

} // namespace glebar
