/*
 * Adapts a database Query to the report Dataset interface. Opening, closing and moving forward map
 * onto the query's forward-only cursor. Field values become report Values, and any field with
 * decimals is taken as an exact scaled amount. OpenForMaster copies the master's current row into
 * parameters of the same name, then reopens, so a detail query runs again for each master row.
 */
#include "platform/reportingdb/QueryDataset.h"

#include "platform/database/Query.h"

namespace glebar::reporting {

namespace {

// A Boolean goes as the integer 0 or 1. A Float goes as text with 17 significant digits, enough to
// give back the same double.
void SeteazaParametru(Param &p, const Value &v)
{
    switch (v.Kind()) {
    case ValueKind::Null:
        p.Clear();
        break;
    case ValueKind::Boolean:
        p.SetAsInteger(v.AsBoolean() ? 1 : 0);
        break;
    case ValueKind::Integer:
        p.SetAsInt64(v.AsInteger());
        break;
    case ValueKind::Currency:
        p.SetAsCurrency(v.AsInteger());
        break;
    case ValueKind::Float:
        p.SetAsString(QString::number(v.AsFloat(), 'g', 17));
        break;
    case ValueKind::Text:
        p.SetAsString(v.AsText());
        break;
    case ValueKind::Date:
        p.SetAsDate(v.AsDate());
        break;
    case ValueKind::DateTime:
        p.SetAsDateTime(v.AsDateTime());
        break;
    case ValueKind::Blob:
        p.SetAsBlob(v.AsBlob());
        break;
    }
}

} // namespace

QueryDataset::QueryDataset(const QString &userName, Query &query) : Dataset(userName), query_(query) {}

void QueryDataset::Open()
{
    // An active query is closed first, so Open always runs the statement anew from its first row.
    if (query_.Active())
        query_.Close();
    query_.Open();
}

void QueryDataset::Close()
{
    if (query_.Active())
        query_.Close();
}

bool QueryDataset::IsOpen() const
{
    return query_.Active();
}

void QueryDataset::First()
{
    // the cursor only goes forward: the statement runs again
    Open();
}

void QueryDataset::Next()
{
    query_.Next();
}

bool QueryDataset::Eof() const
{
    // A query that is not open counts as at the end.
    return !query_.Active() || query_.Eof();
}

QStringList QueryDataset::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < query_.FieldCount(); ++i)
        names << query_.Fields(i).Name();
    return names;
}

Value QueryDataset::FieldValue(const QString &name) const
{
    Field *f = query_.FindField(name);
    if (!f)
        CampNecunoscut(UserName(), name);
    if (f->IsNull())
        return {};
    // Checked before the variant type: a field with decimals always comes as an exact amount,
    // never as a double.
    if (f->Decimals() > 0)
        return Value::Amount(f->AsCurrency());
    const QVariant v = f->AsVariant();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return Value::Integer(v.toLongLong());
    case QMetaType::Double:
        return Value::Float(v.toDouble());
    case QMetaType::Bool:
        return Value::Boolean(v.toBool());
    case QMetaType::QDate:
        return Value::Date(v.toDate());
    case QMetaType::QDateTime:
        return Value::DateTime(v.toDateTime());
    case QMetaType::QByteArray:
        return Value::Blob(v.toByteArray());
    case QMetaType::QTime:
        // Value has no time kind, so a time goes as "HH:mm:ss" text.
        return Value::Text(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default:
        return Value::Text(v.toString());
    }
}

int QueryDataset::FieldDecimals(const QString &name) const
{
    Field *f = query_.FindField(name);
    if (!f)
        CampNecunoscut(UserName(), name);
    return f->Decimals();
}

void QueryDataset::OpenForMaster(const Dataset &master)
{
    // Prepared first so that the parameters are known before they are set.
    if (!query_.Prepared())
        query_.Prepare();
    for (int i = 0; i < query_.ParamCount(); ++i) {
        Param &p = query_.Params(i);
        // A parameter not named like a master field keeps the value it had.
        if (master.HasField(p.Name()))
            SeteazaParametru(p, master.FieldValue(p.Name()));
    }
    Open();
}

} // namespace glebar::reporting
