/*
 * Adapts the owner's in-memory dataset to the report layer's Dataset interface. Navigation calls
 * are passed straight through to the dataset, and each field is looked up by name and converted
 * into a report value according to the field's declared type. Open only rewinds, and IsOpen reads
 * the dataset's own active state.
 */
#include "reports/ZubMemDataSetRaport.h"

#include "foundation/data/ZubMemDataSet.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QDateTime>

namespace glebar {

TZubMemDataSetRaport::TZubMemDataSetRaport(const QString &numeUtilizator, TZubMemDataSet &date)
    : reporting::Dataset(numeUtilizator), date_(date)
{
}

// This does not activate the dataset; it only rewinds it, so the owner must have made it active
// beforehand.
void TZubMemDataSetRaport::Open()
{
    date_.First();
}

bool TZubMemDataSetRaport::IsOpen() const
{
    return date_.Active();
}

void TZubMemDataSetRaport::First()
{
    date_.First();
}

void TZubMemDataSetRaport::Next()
{
    date_.Next();
}

bool TZubMemDataSetRaport::Eof() const
{
    return date_.Eof();
}

QStringList TZubMemDataSetRaport::FieldNames() const
{
    QStringList nume;
    for (int i = 0; i < date_.Campuri().Count(); ++i)
        nume << date_.Campuri().Camp(i).Nume();
    return nume;
}

reporting::Value TZubMemDataSetRaport::FieldValue(const QString &name) const
{
    using reporting::Value;
    // An unknown field name throws, naming the dataset and the field, instead of returning null,
    // so a misspelt field in a report layout shows up as an error.
    const int i = date_.Campuri().IndexDupaNume(name);
    if (i < 0)
        throw Exception(QStringLiteral("Setul de date \"%1\" nu are campul \"%2\"").arg(UserName(), name));
    const QVariant v = date_.FieldByName(name);
    // An invalid or null variant becomes Null before the type switch, so an empty Integer field is
    // not reported as 0.
    if (!v.isValid() || v.isNull())
        return Value::Null();
    switch (date_.Campuri().Camp(i).Tip()) {
    case TZubMemDataField::TTip::Integer:
        return Value::Integer(v.toInt());
    case TZubMemDataField::TTip::String:
        return Value::Text(v.toString());
    case TZubMemDataField::TTip::Date:
        return Value::Date(v.toDate());
    case TZubMemDataField::TTip::Time:
    // Time and DateTime fields both become DateTime values.
    case TZubMemDataField::TTip::DateTime:
        return Value::DateTime(v.toDateTime());
    case TZubMemDataField::TTip::Currency:
        return Value::Float(v.toDouble());
    }
    // This is reached only for a field type outside the cases above.
    return Value::Null();
}

} // namespace glebar
