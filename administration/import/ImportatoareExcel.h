#pragma once

// The three imports from Excel workbooks into the register of the working
// year, without a window: the columns each asks of the import context, the
// rows read from the context's result (each names a position by locality,
// person type, volume and number), the rows' checks, and the write in one
// transaction (all rows or none; a row in red refuses the write, a cell
// with a warning is written as it stands). Each import
// is a class of its own on TImportatorGeneric (ImportatorMembri,
// ImportatorIdentificare, ImportatorUtilizareSuprafete); TImportatorExcel
// makes the one asked for and holds the rows read.

#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace glebar {

class TContextImportExcel;
class TImportatorGeneric;

// A cell that must hold a whole number and does not: the text as read and why
// it is refused ("\"17 bis\" nu este un numar intreg").
struct TCelulaRefuzata
{
    QString Text;
    QString Motiv;
};

// The requests whose cells hold numbers: the position's type, volume and
// number, the two areas of the area-use import and the kinship code of the
// members import.
enum TCerereNumerica { CerereTip = 1, CerereVol = 2, CererePoz = 3, CerereSuprafata = 4, CerereRudenie = 6 };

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
    // The number cells (by request, TCerereNumerica) whose text is not a
    // number they can hold; their value is then 0 (the kinship: the text as read).
    std::map<int, TCelulaRefuzata> Refuzate;
    // The texts (by their index in Texte) written with a warning, and why
    // (the members import: a CNP missing or not valid, the member written
    // without a sex). A warning never keeps the row from being written.
    std::map<int, QString> Avertismente;

    QString TextTip() const;
    bool LocalitateValida() const { return IdLocalitate != -1; }
    bool TipValid() const { return TipPers >= 1 && TipPers <= 4; }
    // What makes the row red in the grid: unknown locality, type outside 1-4,
    // volume or number 0, a number cell that is not a number it can hold.
    bool Valid() const
    {
        return LocalitateValida() && TipValid() && Vol != 0 && PozNr != 0 && Refuzate.empty();
    }
    // Takes the text of a number cell (type, volume, number: a plain whole
    // number; an area: whole square metres, blank for none): the value, or 0
    // and the cell refused.
    void SeteazaNumar(int cerere, const QString &text);
    // Why the row is red, one text per cell ("Poz. nr.: \"17 bis\" nu este un
    // numar intreg"), in the order of the requests; denumiri: their captions.
    QStringList Motive(const std::vector<QString> &denumiri) const;
};

// The place of a text of the rows in its table: caption, the characters its
// column holds (0: not checked), whether line breaks may stand in it.
struct TColoanaText
{
    QString Denumire;
    int Lungime = 0;
    bool CuRanduri = false;
};

class TImportatorExcel
{
public:
    enum TFel { Membri, Identificare, UtilizareSuprafete };

    explicit TImportatorExcel(TFel fel);
    ~TImportatorExcel();
    TImportatorExcel(const TImportatorExcel &) = delete;
    TImportatorExcel &operator=(const TImportatorExcel &) = delete;

    TFel Fel() const { return fel_; }
    // The members import: the kinship codes configured and their names, read
    // when the importer is made (none for the other imports).
    const std::map<QString, QString> &Rudenii() const;
    // Takes a kinship cell of the members import: a number equal to a
    // configured code is that code ("1" is "01"); anything else stays as read
    // and its row red.
    void SeteazaRudenia(TOpGeneric &rand, const QString &text) const;
    // (caption, key) of every column asked of the workbook, in order.
    const std::vector<std::pair<QString, QString>> &Solicitari() const;
    void AdaugaSolicitari(TContextImportExcel &context) const;

    // Appends one row per value of the context's result; a number cell that is
    // not a number it can hold makes its row red (TOpGeneric::Refuzate), and so
    // does what the register cannot take beside what it holds (VerificaRanduri).
    void AdaugaRanduri(const TContextImportExcel &context);
    // Marks the rows again against the register and one another after they
    // changed (the members import: a second head of household is red).
    void VerificaRanduri();
    // Leaves row index out of the import; the rows after it are numbered one less.
    void StergeRand(int index);
    // The locality texts of the rows that match no locality, once each.
    QStringList LocalitatiNecunoscute() const;
    // Gives the rows whose locality text is vechi the locality idNou.
    int InlocuiesteLocalitatea(const QString &vechi, int idNou);

    // The captions of the requests, in order.
    std::vector<QString> Denumiri() const;
    // The columns the texts of the rows go to: caption, the characters the
    // column holds, whether line breaks may stand in it (the remarks).
    std::vector<TColoanaText> ColoaneTexte() const;

    // Writes every row in one transaction of the data module. A red row or a
    // text its column cannot hold refuses the write (message naming them);
    // Progres (rows done, total) returning false stops it and nothing is
    // written. Raises on a database error (rolled back). True when written;
    // a message then says how many rows (positions, members) were added and
    // replaced (and how many members went without a valid CNP), and names
    // the rows whose position the year does not hold. A
    // blank text where a row is replaced keeps the stored one for the
    // remarks of the area use and the domicile of the identification.
    bool Scrie(const std::function<bool(int, int)> &progres = {});

    std::vector<TOpGeneric> Randuri;

private:
    TFel fel_;
    std::unique_ptr<TImportatorGeneric> importator_;
};

// The id of the locality whose name equals the text without regard to case; -1 for none.
int IdLocalitateDupaNume(const QString &text);

// Why the text of a cell cannot be stored in its column, or empty when it can:
// the check of typed text (code page 1250, no zero character, the column's
// length lungime, 0 for none), and no control character (line breaks only
// where cuRanduri, the remarks).
QString MotivTextRefuzat(const QString &text, const QString &denumire, int lungime, bool cuRanduri);

// The message refusing the write while rows are red, each named with its
// cells (denumiri: the captions of the requests); empty when none is.
QString RanduriInvalide(const std::vector<TOpGeneric> &randuri, const std::vector<QString> &denumiri);

// The message refusing the write while a text cannot be stored (a character
// code page 1250 cannot hold, a zero or control character, more characters
// than its column holds): line, column and why, the first twenty named.
// Empty when none is.
QString TexteRefuzate(const std::vector<TOpGeneric> &randuri, const std::vector<TColoanaText> &coloane);
// After a write: the rows left out because the year holds no such position
// (members and areas are added to existing positions only), the first twenty
// named. Empty when none was.
QString RanduriFaraPozitie(const std::vector<const TOpGeneric *> &randuri, int an);

} // namespace glebar
