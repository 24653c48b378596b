/*
 * Keeps records in memory as fixed-size byte rows whose fields lie back to back as a definition
 * text lays them out, and reads them forward through a cursor. TZubMemDataFieldList parses the
 * definition with TBasicParser, and each TZubMemDataField converts between a QVariant and its
 * bytes in a row. Open must run first: adding rows, First, Next, Last and FieldByName all go
 * through Campuri, which raises while no field list is open. Rows come from AdaugaInregistrare,
 * called directly or from OnNextOnEof when a move reaches the last row, and old rows can be
 * dropped as the cursor advances.
 */
#include "foundation/data/ZubMemDataSet.h"

#include "foundation/data/Parser.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Formatare.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace glebar {

namespace {

// Julian day of 1 January of year 1; Date and DateTime values count from it.
const qint64 kZiuaUnu = QDate(1, 1, 1).toJulianDay();

std::int32_t CitesteInt32(const QByteArray &rand, int offset)
{
    std::int32_t v = 0;
    std::memcpy(&v, rand.constData() + offset, sizeof v);
    return v;
}

void ScrieInt32(QByteArray &rand, int offset, std::int32_t v)
{
    std::memcpy(rand.data() + offset, &v, sizeof v);
}

double CitesteDouble(const QByteArray &rand, int offset)
{
    double v = 0;
    std::memcpy(&v, rand.constData() + offset, sizeof v);
    return v;
}

void ScrieDouble(QByteArray &rand, int offset, double v)
{
    std::memcpy(rand.data() + offset, &v, sizeof v);
}

} // namespace

TZubMemDataField::TZubMemDataField(QString nume, TTip tip, int offset, int lungime)
    : nume_(std::move(nume)), tip_(tip), offset_(offset), lungime_(lungime)
{
}

// Date and Time take 8 bytes like DateTime, though they store a 4-byte int32 in the first half.
int TZubMemDataField::Marime() const
{
    switch (tip_) {
    case TTip::Integer:
        return 4;
    case TTip::String:
        return lungime_;
    default:
        return 8;
    }
}

QVariant TZubMemDataField::Citeste(const QByteArray &rand) const
{
    switch (tip_) {
    case TTip::Integer:
        return CitesteInt32(rand, offset_);
    case TTip::String: {
        // The bytes run to the first NUL, or across the whole width when the text filled it (Scrie
        // writes no terminator then), and are decoded as code page 1250.
        QByteArray octeti = rand.mid(offset_, lungime_);
        const qsizetype zero = octeti.indexOf('\0');
        if (zero >= 0)
            octeti.truncate(zero);
        return DecodeCodePage(octeti, 1250);
    }
    case TTip::Date: {
        // Day 1 is 1 January of year 1, so a stored 2 reads as 2 January of year 1; 0 is null.
        const std::int32_t zi = CitesteInt32(rand, offset_);
        if (zi == 0)
            return {};
        return QDate::fromJulianDay(kZiuaUnu + zi - 1);
    }
    case TTip::Time: {
        // The int32 is milliseconds since midnight, set on 30 December 1899; 0, which is also what
        // a time of midnight writes, reads as null.
        if (CitesteInt32(rand, offset_) == 0)
            return {};
        return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(CitesteInt32(rand, offset_)));
    }
    case TTip::DateTime: {
        // The double holds milliseconds since the start of 1 January of year 1, split into days of
        // 86,400,000, so 129,600,000 reads as 2 January of year 1 at 12:00.
        if (CitesteInt32(rand, offset_) == 0)
            return {};
        const qint64 ms = qint64(CitesteDouble(rand, offset_));
        const QDate zi = QDate::fromJulianDay(kZiuaUnu + ms / 86400000);
        return QDateTime(zi, QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
    }
    case TTip::Currency:
        return CitesteDouble(rand, offset_);
    }
    return {};
}

void TZubMemDataField::Scrie(QByteArray &rand, const QVariant &valoare) const
{
    switch (tip_) {
    case TTip::Integer:
        ScrieInt32(rand, offset_, valoare.isNull() ? 0 : std::int32_t(valoare.toInt()));
        return;
    case TTip::String: {
        // The whole field is zeroed before the encoded text, cut to the field width, is copied in,
        // so a shorter text leaves no bytes of the old value.
        const QByteArray octeti = EncodeCodePage(valoare.toString(), 1250).left(lungime_);
        std::memset(rand.data() + offset_, 0, std::size_t(lungime_));
        std::memcpy(rand.data() + offset_, octeti.constData(), std::size_t(octeti.size()));
        return;
    }
    default:
        break;
    }
    // All 8 bytes are cleared first, so a null or invalid value, or one that gives no date, leaves
    // the field reading as null.
    std::memset(rand.data() + offset_, 0, 8);
    if (!valoare.isValid() || valoare.isNull())
        return;
    if (tip_ == TTip::Currency) {
        ScrieDouble(rand, offset_, valoare.toDouble());
        return;
    }
    // a number is a day count from 30 December 1899 (AdaugaInregistrare writes
    // integers); a value that is no date stays null
    QDateTime moment;
    switch (valoare.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        moment = DataOraDinZile(valoare.toDouble());
        break;
    case QMetaType::QTime:
        moment = QDateTime(QDate(1899, 12, 30), valoare.toTime());
        break;
    default:
        moment = valoare.toDateTime();
        if (!moment.isValid())
            moment = QDateTime(valoare.toDate(), QTime(0, 0));
        break;
    }
    if (!moment.isValid())
        return;
    switch (tip_) {
    case TTip::Date:
        ScrieInt32(rand, offset_, std::int32_t(moment.date().toJulianDay() - kZiuaUnu + 1));
        break;
    case TTip::Time:
        ScrieInt32(rand, offset_, moment.time().msecsSinceStartOfDay());
        break;
    case TTip::DateTime: {
        const QDateTime &dt = moment;
        const qint64 ms = (dt.date().toJulianDay() - kZiuaUnu) * 86400000 + dt.time().msecsSinceStartOfDay();
        ScrieDouble(rand, offset_, double(ms));
        break;
    }
    default:
        break;
    }
}

// Fields take the form "name type", separated by commas, and string, char and varchar need a
// length in parentheses: "Id integer, Nume string(20), Zi date" gives offsets 0, 4 and 24 and a
// 32-byte record. Type names match in any case. An empty text gives no fields; a trailing comma
// raises as an unknown type.
TZubMemDataFieldList::TZubMemDataFieldList(const QString &text)
{
    using TTip = TZubMemDataField::TTip;
    TBasicParser p(text);
    QString simbol = p.UrmatorulSimbol();
    if (TBasicParser::EsteSfarsit(simbol))
        return;
    const QString ghilimele = QStringLiteral("\"");
    for (;;) {
        const QString nume = simbol;
        const QString tip = p.UrmatorulSimbol().toLower();
        int lungime = 0;
        TTip t;
        if (tip == u"integer")
            t = TTip::Integer;
        else if (tip == u"string" || tip == u"char" || tip == u"varchar") {
            t = TTip::String;
            if (p.UrmatorulSimbol() != u"(")
                throw Exception(QStringLiteral("Asteptam ") + ghilimele + u'(' + ghilimele);
            const QString numar = p.UrmatorulSimbol();
            bool ok = false;
            lungime = numar.toInt(&ok);
            if (!ok || !numar.at(0).isDigit())
                throw Exception(QStringLiteral("Asteptam lungimea campului"));
            if (p.UrmatorulSimbol() != u")")
                throw Exception(QStringLiteral("Asteptam ") + ghilimele + u')' + ghilimele);
        } else if (tip == u"date")
            t = TTip::Date;
        else if (tip == u"time")
            t = TTip::Time;
        else if (tip == u"datetime")
            t = TTip::DateTime;
        else if (tip == u"currency")
            t = TTip::Currency;
        else
            throw Exception(QStringLiteral("Nu cunosc tipul de date ") + ghilimele + tip + ghilimele);
        // Each field's offset is the record size so far, so fields lie back to back in definition
        // order.
        campuri_.emplace_back(nume, t, marime_, lungime);
        marime_ += campuri_.back().Marime();
        simbol = p.UrmatorulSimbol();
        if (TBasicParser::EsteSfarsit(simbol))
            return;
        if (simbol != u",")
            throw Exception(QStringLiteral("Asteptam sfarsitul textului sau virgula"));
        simbol = p.UrmatorulSimbol();
    }
}

// Names are compared trimmed and in lower case. The scan keeps the last match, so with duplicate
// names the later field wins; only names that are found go into the cache.
int TZubMemDataFieldList::IndexDupaNume(const QString &nume) const
{
    const QString cheie = nume.trimmed().toLower();
    if (auto it = cache_.constFind(cheie); it != cache_.constEnd())
        return *it;
    int gasit = -1;
    for (int i = 0; i < Count(); ++i)
        if (Camp(i).Nume().trimmed().toLower() == cheie)
            gasit = i;
    if (gasit >= 0)
        cache_.insert(cheie, gasit);
    return gasit;
}

const TZubMemDataField &TZubMemDataFieldList::DupaNume(const QString &nume) const
{
    const int i = IndexDupaNume(nume);
    if (i < 0)
        throw Exception(QStringLiteral("Nu exista field cu numele ") + nume);
    return Camp(i);
}

TZubMemDataSet::TZubMemDataSet() = default;
TZubMemDataSet::~TZubMemDataSet() = default;

void TZubMemDataSet::Open()
{
    // The new field list is parsed before anything is replaced, so a faulty definition raises and
    // leaves the set as it was. The record numbering is not restarted.
    auto campuri = std::make_unique<TZubMemDataFieldList>(IbLikeFieldDef.join(u'\n'));
    campuri_ = std::move(campuri);
    randuri_.clear();
    cursor_ = -1;
    eof_ = true;
    bof_ = true;
}

void TZubMemDataSet::Close()
{
    campuri_.reset();
    randuri_.clear();
    cursor_ = -1;
    eof_ = true;
    bof_ = true;
}

const TZubMemDataFieldList &TZubMemDataSet::Campuri() const
{
    if (!campuri_)
        throw Exception(QStringLiteral("Setul de date nu este deschis"));
    return *campuri_;
}

void TZubMemDataSet::adauga(const std::int32_t *valori, std::size_t n)
{
    const TZubMemDataFieldList &campuri = Campuri();
    TRand rand;
    // A new row is all zeros, so fields with no value given stay 0, which reads as null for Date,
    // Time and DateTime. Values beyond the field count are ignored, and a String field receives
    // the number's decimal text.
    rand.date = QByteArray(campuri.MarimeInregistrare(), '\0');
    for (int i = 0; i < campuri.Count() && std::size_t(i) < n; ++i)
        campuri.Camp(i).Scrie(rand.date, valori[i]);
    // Record numbers rise by one per added row and stay with the row when older rows are dropped.
    rand.numar = urmatorulNumar_++;
    randuri_.push_back(std::move(rand));
    eof_ = false;
}

void TZubMemDataSet::AdaugaInregistrare(std::initializer_list<std::int32_t> valori)
{
    adauga(valori.begin(), valori.size());
}

void TZubMemDataSet::AdaugaInregistrare(const std::vector<std::int32_t> &valori)
{
    adauga(valori.data(), valori.size());
}

void TZubMemDataSet::stergeRanduriVechi()
{
    if (!AutoDeleteOldRecords)
        return;
    // Example: with the cursor on row 15, six rows are dropped and the cursor ends on row 9, with
    // nine rows before it.
    while (cursor_ > 9) { // the row read next then has ten rows before it
        randuri_.pop_front();
        --cursor_;
    }
}

bool TZubMemDataSet::urmatorul()
{
    // On the last row, or when there are no rows, old rows are trimmed and OnNextOnEof may append
    // more before the move is tried.
    if (cursor_ >= int(randuri_.size()) - 1) {
        stergeRanduriVechi();
        if (OnNextOnEof)
            OnNextOnEof(*this);
    }
    if (cursor_ + 1 >= int(randuri_.size()))
        return false;
    ++cursor_;
    return true;
}

void TZubMemDataSet::First()
{
    Campuri();
    cursor_ = -1;
    bof_ = true;
    eof_ = !urmatorul();
}

void TZubMemDataSet::Next()
{
    Campuri();
    if (!urmatorul())
        eof_ = true;
    else {
        eof_ = false;
        bof_ = false;
    }
}

void TZubMemDataSet::Last()
{
    Campuri();
    // Keeps calling OnNextOnEof, trimming old rows each round, and stops after a call that appends
    // none, seen as the record counter not moving.
    for (;;) {
        const int numarInainte = urmatorulNumar_;
        cursor_ = int(randuri_.size()) - 1;
        stergeRanduriVechi();
        if (OnNextOnEof)
            OnNextOnEof(*this);
        if (urmatorulNumar_ == numarInainte)
            break;
    }
    // The cursor ends on the last row, or at -1 when there are no rows, with eof_ set.
    cursor_ = int(randuri_.size()) - 1;
    eof_ = true;
}

QVariant TZubMemDataSet::FieldByName(const QString &nume) const
{
    // The name is resolved before the cursor is checked, so an unknown name raises even with no
    // current row, while a known one gives null then.
    const TZubMemDataField &camp = Campuri().DupaNume(nume);
    if (cursor_ < 0 || cursor_ >= int(randuri_.size()))
        return {};
    return camp.Citeste(randuri_.at(std::size_t(cursor_)).date);
}

int TZubMemDataSet::NumarInregistrare() const
{
    if (cursor_ < 0 || cursor_ >= int(randuri_.size()))
        return -1;
    return randuri_.at(std::size_t(cursor_)).numar;
}

void TZubMemDataSet::Cancel()
{
    throw Exception(QStringLiteral("Cnacel nu este implementata"));
}

void TZubMemDataSet::Post()
{
    throw Exception(QStringLiteral("Post nu este implementata"));
}

void TZubMemDataSet::Append()
{
    throw Exception(QStringLiteral("InternalAddRecord nu este implementata"));
}

void TZubMemDataSet::Delete()
{
    throw Exception(QStringLiteral("InternalDelete nu este implementata"));
}

void TZubMemDataSet::SetFieldData(const QString &, const QVariant &)
{
    throw Exception(QStringLiteral("SetFieldData nu functioneaza"));
}

bool TZubMemDataSet::Locate(const QString &, const QVariant &)
{
    throw Exception(QStringLiteral("Locate nu este implementata"));
}

QVariant TZubMemDataSet::Lookup(const QString &, const QVariant &, const QString &)
{
    throw Exception(QStringLiteral("Lookup nu este implementata"));
}

} // namespace glebar
