#pragma once

// TZubMemDataSet: a read-forward dataset kept in memory. Its fields come from
// a short definition text (IbLikeFieldDef: "NAME TYPE, NAME varchar(20), ...");
// it holds only the rows its owner appends, and asks the owner for more
// (OnNextOnEof) whenever a reader moves past the last row it holds, so a
// report can walk rows produced while it prints. With AutoDeleteOldRecords at
// most ten rows behind the cursor are kept.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace glebar {

class TZubMemDataField
{
public:
    enum class TTip { Integer, String, Date, Time, DateTime, Currency };

    TZubMemDataField(QString nume, TTip tip, int offset, int lungime = 0);

    const QString &Nume() const { return nume_; }
    TTip Tip() const { return tip_; }
    int Offset() const { return offset_; }
    // Bytes in the row: 4 for integers, the length for texts, 8 otherwise.
    int Marime() const;
    // The length of a text field, 0 for the others.
    int MarimeDefinitie() const { return tip_ == TTip::String ? lungime_ : 0; }

    QVariant Citeste(const QByteArray &rand) const;
    void Scrie(QByteArray &rand, const QVariant &valoare) const;

private:
    QString nume_;
    TTip tip_;
    int offset_;
    int lungime_;
};

// The fields of a definition text, back to back in declaration order. A
// faulty text raises an Exception with its message.
class TZubMemDataFieldList
{
public:
    explicit TZubMemDataFieldList(const QString &text);

    int Count() const { return int(campuri_.size()); }
    const TZubMemDataField &Camp(int i) const { return campuri_.at(std::size_t(i)); }
    int MarimeInregistrare() const { return marime_; }
    // By name without regard to case or surrounding blanks; the last one of
    // that name wins. None raises "Nu exista field cu numele ...".
    const TZubMemDataField &DupaNume(const QString &nume) const;
    int IndexDupaNume(const QString &nume) const; // -1 when none

private:
    std::vector<TZubMemDataField> campuri_;
    mutable QHash<QString, int> cache_;
    int marime_ = 0;
};

class TZubMemDataSet
{
public:
    using TZubMemDataOnNextOnEof = std::function<void(TZubMemDataSet &)>;

    TZubMemDataSet();
    ~TZubMemDataSet();
    TZubMemDataSet(const TZubMemDataSet &) = delete;
    TZubMemDataSet &operator=(const TZubMemDataSet &) = delete;

    QStringList IbLikeFieldDef;
    TZubMemDataOnNextOnEof OnNextOnEof;
    bool AutoDeleteOldRecords = true;

    // Open reads the field definitions (a faulty text raises and leaves the
    // dataset closed); no row is held, the data stands at its end until rows
    // are appended. Close frees the fields and the rows.
    void Open();
    void Close();
    bool Active() const { return campuri_ != nullptr; }
    const TZubMemDataFieldList &Campuri() const;

    // Appends one row; values past the field count are not read, fields past
    // the values stay 0. The dataset must be open.
    // In a date, time or date-time field an integer is a day count from 30 December 1899.
    void AdaugaInregistrare(std::initializer_list<std::int32_t> valori);
    void AdaugaInregistrare(const std::vector<std::int32_t> &valori);

    void First();
    void Next();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    // The current row's field (Exception for an unknown name; an invalid
    // QVariant for a null date, or with no current row).
    QVariant FieldByName(const QString &nume) const;
    // The current row's number (1 for the first row ever appended), -1 with none.
    int NumarInregistrare() const;

    int _NrLiniiDate() const { return Active() ? int(randuri_.size()) : -1; }

    // Not supported: they raise with their messages.
    [[noreturn]] void Cancel();
    [[noreturn]] void Post();
    [[noreturn]] void Append();
    [[noreturn]] void Delete();
    [[noreturn]] void SetFieldData(const QString &nume, const QVariant &valoare);
    [[noreturn]] bool Locate(const QString &campuri, const QVariant &valori);
    [[noreturn]] QVariant Lookup(const QString &campuri, const QVariant &valori, const QString &rezultat);

private:
    struct TRand
    {
        QByteArray date;
        int numar = -1;
    };
    bool urmatorul();
    void stergeRanduriVechi();
    void adauga(const std::int32_t *valori, std::size_t n);

    std::unique_ptr<TZubMemDataFieldList> campuri_;
    std::deque<TRand> randuri_;
    int cursor_ = -1;
    int urmatorulNumar_ = 1;
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace glebar
